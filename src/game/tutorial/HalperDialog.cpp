/*
 * Plays the guide's lines one at a time. TextSpawn looks up the text, builds an empty bubble and
 * advances the line number; Update then types the text in, while the Guard routine holds back
 * clicks and later reveals the hint. Removal runs in a Leave routine that fades one bubble and
 * destroys it, so an old bubble can still be fading while the next one types.
 */
#include "game/tutorial/HalperDialog.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphics.h"
#include "game/tutorial/TutorialEventFireBase.h"

namespace game {

namespace {
// The first `letters` letters of a UTF-8 text.
std::string Prefix(const std::string& text, std::size_t letters) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the cut falls before a
  // lead byte and never splits a letter. Two letters of a Cyrillic word give four bytes; a text
  // shorter than asked comes back whole.
  std::size_t i = 0, seen = 0;
  while (i < text.size()) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == letters) break;
      ++seen;
    }
    ++i;
  }
  return text.substr(0, i);
}
std::size_t Letters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::string HalperDialog::LineEventName(const std::string& term) {
  if (term.empty()) return {};
  std::string name = term;
  // "Tutorial/Tap the map." loses its category, then its spaces and full stop, and ends as
  // "HelperDialog-Tapth...".
  if (const auto slash = name.find('/'); slash != std::string::npos) name = name.substr(slash + 1);
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '.'; }), name.end());
  return "HelperDialog-" + Prefix(name, 5) + "...";
}

// Comparing byte sizes is enough, because the typed text is a prefix of the line.
bool HalperDialog::Typing() const { return typed_ && typed_->text.size() < lineText_.size(); }

void HalperDialog::TextSpawn() {
  if (numberDialog < 0 || numberDialog >= MaxNumberDialog()) return;
  // One bubble at a time: a line still on screen leaves as the next comes.
  if (nowDialogObj) TextDelete();
  // A guard still waiting for the previous line would otherwise unlock clicks too early for this
  // one.
  StopRoutine(guard_);
  guard_ = StartRoutine(Guard(), "HalperDialog.Guard");
  if (helperAnim) helperAnim->Play(reactionAnimName);
  const std::string& term = mainDialog_En[static_cast<std::size_t>(numberDialog)];
  lineText_ = term.empty() ? std::string() : localization_.Get(term);
  // The authored Russian line is used just when the language is Russian, the table lacks the term
  // and the list reaches this index.
  if (localization_.CurrentLanguage() == "ru" && !localization_.HasTerm(term) &&
      numberDialog < static_cast<int>(mainDialog_Ru.size()))
    lineText_ = mainDialog_Ru[static_cast<std::size_t>(numberDialog)];
  if (objDialog && folderDialog) {
    engine::Node* bubble = objDialog(*folderDialog);
    nowDialogObj = bubble;
    engine::Node* textNode = bubble ? bubble->Find("Text") : nullptr;
    typed_ = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
    typedLetters_ = 0.f;
    if (typed_) typed_->text.clear();
  }
  if (const std::string event = LineEventName(term); !event.empty() && firebase) firebase->TutorialEvent(event);
  // Advanced last, since the lookups above use it as the index of the current line; from here on
  // it equals the index of the next one.
  ++numberDialog;
}

void HalperDialog::TextSpawn(float width, float height) {
  TextSpawn();
  if (nowDialogObj) nowDialogObj->transform.size = {width, height};
  if (engine::Node* text = nowDialogObj ? nowDialogObj->Find("Text") : nullptr)
    text->transform.size = {width - 60.f, height - 90.f};
}

void HalperDialog::TextDelete() { TextDeleteAfter(0.0); }

void HalperDialog::TextDeleteAfter(double seconds) {
  if (!nowDialogObj) return;
  // The routine gets its own reference to the bubble, so it keeps fading the old one after
  // nowDialogObj moves to a new one.
  StartRoutine(Leave(nowDialogObj, seconds), "HalperDialog.Leave");
}

void HalperDialog::TextSpawnAfter(double seconds, engine::Vec2 size) {
  StartRoutine(SpawnLater(seconds, size), "HalperDialog.Spawn");
}

engine::Routine HalperDialog::SpawnLater(double delay, engine::Vec2 size) {
  if (delay > 0.0) co_await engine::Wait(delay);
  // A width of zero or less keeps the size the bubble was built with.
  if (size.x > 0.f)
    TextSpawn(size.x, size.y);
  else
    TextSpawn();
}

engine::Routine HalperDialog::Guard() {
  guardUp_ = true;
  if (btnClick) {
    btnClick->interactable = false;
    btnClick->blocksRaycasts = false;
  }
  co_await engine::Wait(kClickGuardSeconds);
  guardUp_ = false;
  if (btnClick) {
    btnClick->interactable = true;
    btnClick->blocksRaycasts = true;
  }
  if (btnSwipe) btnSwipe->Play(startSwipeAnimName);
  if (nowDialogObj)
    if (engine::Node* hint = nowDialogObj->Find("Hint"))
      if (auto* group = hint->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
}

engine::Routine HalperDialog::Leave(engine::Ref<engine::Node> bubble, double delay) {
  if (delay > 0.0) co_await engine::Wait(delay);
  if (!bubble) co_return;
  if (btnSwipe) btnSwipe->Play(endSwipeAnimName);
  auto* group = bubble->GetComponent<engine::CanvasGroup>();
  const float rate = 1.f / static_cast<float>(kLeaveSeconds);
  double left = kLeaveSeconds;
  // The bubble may be destroyed elsewhere between frames, as the opening monologue does on
  // closing, so it is checked again after each wait.
  while (bubble && left > 0.0) {
    if (group) group->alpha = std::max(0.f, group->alpha - rate * static_cast<float>(runtime().time.deltaTime));
    left -= static_cast<double>(runtime().time.deltaTime);
    co_await engine::NextFrame();
  }
  if (bubble) Destroy(bubble.Get());
}

void HalperDialog::Update() {
  if (!typed_ || typed_->text.size() >= lineText_.size()) return;
  // The count stays fractional between frames so that short frames still add up: at 55 letters per
  // second, 0.1 s gives 5.5, which shows five letters.
  typedLetters_ += kTypingRate * static_cast<float>(runtime().time.deltaTime);
  const std::size_t letters = std::min(Letters(lineText_), static_cast<std::size_t>(typedLetters_));
  typed_->text = Prefix(lineText_, letters);
}

}  // namespace game
