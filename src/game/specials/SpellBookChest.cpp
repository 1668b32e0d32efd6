/*
 * Drives the window that offers a new spell and puts it into one of the bag's six spell places.
 * Open needs newCard to be set first, ActivationIconDice records the chosen place in nowIdxSell,
 * and BtnSet or BtnSkip ends the choice. Both raise closing_, which turns further taps away until
 * Close has emptied the folders, dropped newCard and hidden the window. BtnSet changes the bag at
 * once; SetSequence only animates the result.
 */
#include "game/specials/SpellBookChest.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphics.h"
#include "game/data/CardLists.h"
#include "game/inventory/CardView.h"

namespace game {

namespace {
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 0.6f};
constexpr engine::Color kDimWhite{1.f, 1.f, 1.f, 0.6f};

void Empty(engine::Node* folder) {
  if (!folder) return;
  for (const auto& child : folder->Children()) child->Destroy();
}

// Walks the whole subtree, so an entry's picture, name and nested parts fade together.
void SetAlpha(engine::Node* node, float alpha) {
  if (!node) return;
  if (auto* image = node->GetComponent<engine::Image>()) image->color = image->color.WithAlpha(alpha);
  for (const auto& child : node->Children()) SetAlpha(child.get(), alpha);
  if (auto* text = node->GetComponent<engine::Text>()) text->color = text->color.WithAlpha(alpha);
}
}  // namespace

bool SpellBookChest::HasSpell(int idx) const {
  // The index is not checked here, so callers must pass 0 to 5.
  return !IsEmptyCard(dataInventory.Items_Children[static_cast<std::size_t>(idx)]);
}

bool SpellBookChest::IsOpen() const { return objWindow && objWindow->ActiveSelf(); }

void SpellBookChest::ShowCard(engine::Node* folder, const AssetItem& card) {
  if (!folder) return;
  Empty(folder);
  BuildCardView(*folder, card, dataCards.PatternOf(card), localization_)->transform.scale = {0.6f, 0.6f};
}

void SpellBookChest::ShowSpells() {
  for (int v = 0; v < kSpellValues; ++v) {
    const auto i = static_cast<std::size_t>(v);
    const AssetItem* spell = dataInventory.Items_Children[i];
    const bool empty = IsEmptyCard(spell);
    if (textSpells[i]) textSpells[i]->text = empty ? localization_.Get("Menu2/Empty slot") : localization_.Get("Card/Name_" + spell->Name_En());
    if (imageSpells[i]) imageSpells[i]->sprite = empty ? "slot_all" : spell->UIIcon();
    SetAlpha(spellsForCard[i].Get(), empty ? 0.4f : 1.f);
  }
}

void SpellBookChest::ColourIcons() {
  for (int v = 0; v < kSpellValues; ++v)
    if (engine::Image* icon = allIconDice[static_cast<std::size_t>(v)].Get()) icon->color = HasSpell(v) ? kDimWhite : kGrey;
}

void SpellBookChest::Open() {
  if (!objWindow || !newCard) return;
  closing_ = false;
  objWindow->SetActive(true);
  if (canvasReceivingNewSpell) {
    canvasReceivingNewSpell->alpha = 1.f;
    canvasReceivingNewSpell->interactable = canvasReceivingNewSpell->blocksRaycasts = true;
  }
  ShowCard(folderNewCard.Get(), *newCard);
  ShowSpells();
  ColourIcons();
  // Close leaves nowIdxSell as it was, so the label follows the place picked last until an icon is
  // tapped.
  if (textBtnSet) textBtnSet->text = HasSpell(nowIdxSell) ? "REPLACE" : "SET";
}

void SpellBookChest::ActivationIconDice(int idxDice) {
  if (idxDice < 0 || idxDice >= kSpellValues || closing_) return;
  const bool taken = HasSpell(idxDice);
  if (textBtnSet) textBtnSet->text = taken ? "REPLACE" : "SET";
  // A taken place opens the replace view with its present spell. An empty one closes that view
  // only if it is showing, so going from one empty place to another plays nothing.
  if (taken) {
    if (mainAnim && mainAnim->HasState(kOpenReplace)) mainAnim->Play(kOpenReplace);
    ShowCard(folderInventoryCard.Get(), *dataInventory.Items_Children[static_cast<std::size_t>(idxDice)]);
    replaceShown_ = true;
  } else if (replaceShown_) {
    if (mainAnim && mainAnim->HasState(kCloseReplace)) mainAnim->Play(kCloseReplace);
    Empty(folderInventoryCard.Get());
    replaceShown_ = false;
  }
  // Resets all six icons first, so that only the one tapped ends up white.
  ColourIcons();
  if (engine::Image* icon = allIconDice[static_cast<std::size_t>(idxDice)].Get()) icon->color = engine::Color::White();
  nowIdxSell = idxDice;
}

void SpellBookChest::BtnSet() {
  if (!newCard || closing_) return;
  closing_ = true;
  dataInventory.Items_Children[static_cast<std::size_t>(nowIdxSell)] = newCard;
  // SpellBook::OnEnable copies Items_Parent[0] over the first bag place, so without this line a
  // new spell 1 would be overwritten there.
  if (nowIdxSell == 0) dataInventory.Items_Parent[0] = newCard;
  if (canvasReceivingNewSpell) canvasReceivingNewSpell->interactable = canvasReceivingNewSpell->blocksRaycasts = false;
  StartRoutine(SetSequence(), "SpellChest.Set");
}

void SpellBookChest::BtnSkip() {
  if (closing_) return;
  closing_ = true;
  if (canvasReceivingNewSpell) canvasReceivingNewSpell->interactable = canvasReceivingNewSpell->blocksRaycasts = false;
  StartRoutine(Close(), "SpellChest.Close");
}

// The new spell takes its place: the receiving panel fades, the book grows, the chosen entry
// fades out, takes the new name and fades back in, and the window closes.
engine::Routine SpellBookChest::SetSequence() {
  // Runs a step once per frame for about the given time. The steps capture locals by reference,
  // which is sound because this routine stays suspended, with its locals alive, until the awaited
  // one ends.
  const auto frames = [this](double seconds, auto each) -> engine::Routine {
    for (double t = 0.0; t < seconds; t += static_cast<double>(runtime().time.deltaTime)) {
      each(runtime().time.deltaTime);
      co_await engine::NextFrame();
    }
  };
  engine::Ref<engine::CanvasGroup> panel = canvasReceivingNewSpell;
  // Alpha falls by 1 per second, so 0.8 seconds leave the panel at roughly 0.2.
  co_await frames(0.8, [&](float dt) {
    if (panel) panel->alpha = std::max(0.f, panel->alpha - dt);
  });
  float grow = 0.f;
  co_await frames(0.8, [&](float dt) {
    grow = std::min(1.f, grow + dt * 0.5f);
    // Starts from the current scale each frame, so the growth towards 2 builds on itself and gets
    // most of the way before grow reaches 1.
    if (rectSpellBookCard) rectSpellBookCard->transform.scale = engine::Vec2::Lerp(rectSpellBookCard->transform.scale, {2.f, 2.f}, grow);
  });
  engine::Node* entry = spellsForCard[static_cast<std::size_t>(nowIdxSell)].Get();
  float alpha = 1.f;
  co_await frames(1.0, [&](float dt) {
    alpha = std::max(0.f, alpha - dt);
    SetAlpha(entry, alpha);
  });
  // The name and picture are swapped only now, after the entry has faded out.
  ShowSpells();
  SetAlpha(entry, 1.f);
  co_await engine::Wait(0.1);
  alpha = 0.f;
  co_await frames(2.0, [&](float dt) {
    alpha = std::min(1.f, alpha + dt * 0.5f);
    SetAlpha(entry, alpha);
  });
  // closing_ is still set here, so the buttons stay dead until Close clears it.
  co_await Close();
}

engine::Routine SpellBookChest::Close() {
  if (blackout) blackout->Play(kFadeState);
  co_await engine::Wait(0.25);
  Empty(folderNewCard.Get());
  Empty(folderInventoryCard.Get());
  // Open does nothing until a new card is supplied.
  newCard = nullptr;
  replaceShown_ = false;
  if (canvasReceivingNewSpell) {
    canvasReceivingNewSpell->alpha = 1.f;
    canvasReceivingNewSpell->interactable = canvasReceivingNewSpell->blocksRaycasts = true;
  }
  if (rectSpellBookCard) rectSpellBookCard->transform.scale = {1.5f, 1.5f};
  closing_ = false;
  // Hidden last, once the panel, scale and flags are back in their starting state for the next
  // Open.
  if (objWindow) objWindow->SetActive(false);
}

}  // namespace game
