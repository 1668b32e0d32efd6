/*
 * Runs one gift from opening to handover: Open sets the title and the card, RenderCard builds its
 * view and starts the rise, and StartChest locks the take button for a while. EndChest then
 * decides where the card goes, and DelayEnd clears the window after the fade. Card is a borrowed
 * pointer that must stay valid until DelayEnd resets it.
 */
#include "game/rooms/Chest.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Curve.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/inventory/CardView.h"
#include "game/map/CardPlacers.h"
#include "game/map/DynamicCamera.h"

namespace game {

namespace {
constexpr engine::Vec2 kCardRest{0.f, 0.f};
constexpr engine::Vec2 kCardInChest{0.f, -420.f};
constexpr float kCardScale = 0.85f;
constexpr float kGlowDegreesPerSecond = 18.f;
}  // namespace

void Chest::Open(const AssetItem& newCard, Giver giver) {
  node()->SetActive(true);
  DynamicCamera::CameraActive(false);
  if (title) title->text = giver == Giver::Mimic ? titleMimic : titleChest;
  card(&newCard);
  RenderCard();
  StartChest();
}

void Chest::RenderCard() {
  taking_ = false;
  if (!folderCard || !Card) return;
  for (const auto& child : folderCard->Children()) Destroy(child.get());
  const GameRecords& records = rooms_->Records();
  engine::Node* view = BuildCardView(*folderCard, *Card, records.dataCards.PatternOf(*Card), rooms_->map->localization);
  rooms_->Dress(*view);
  view->transform.position = kCardInChest;
  view->transform.scale = {0.3f, 0.3f};
  StartRoutine(RiseCard(view), "Chest.Rise");
  const bool lost = !rooms_->GivesToSpellBook() &&
                    !FitsInInventory(records.dataInventory, *Card, nullptr, rooms_->map->content.NullItem());
  if (noRoomNotice) noRoomNotice->SetActive(lost);
}

// Position and scale share one eased factor: at k = 0.5 the card is at y = -210 with scale 0.575.
// The view is tested again after the wait because a new RenderCard may have destroyed it
// meanwhile.
engine::Routine Chest::RiseCard(engine::Ref<engine::Node> view) {
  const engine::AnimationCurve ease = engine::AnimationCurve::EaseOut(0.f, 0.f, 1.f, 1.f);
  double t = 0.0;
  while (view && t < kRiseSeconds) {
    co_await engine::NextFrame();
    t += static_cast<double>(runtime().time.deltaTime);
    const float k = std::clamp(ease.Evaluate(static_cast<float>(t / kRiseSeconds)), 0.f, 1.f);
    if (!view) break;
    view->transform.position = engine::Vec2::Lerp(kCardInChest, kCardRest, k);
    const float s = 0.3f + (kCardScale - 0.3f) * k;
    view->transform.scale = {s, s};
  }
}

void Chest::StartChest() {
  SetTakeAccepted(false);
  // A guard left from an earlier opening would end sooner and unlock the button before this card's
  // full wait.
  if (guard_) StopRoutine(guard_);
  guard_ = StartRoutine(AtivationButton(), "Chest.Guard");
}

engine::Routine Chest::AtivationButton() {
  co_await engine::Wait(kTakeGuardSeconds);
  SetTakeAccepted(true);
}

void Chest::SetTakeAccepted(bool on) {
  if (!Btn_Take) return;
  Btn_Take->interactable = on;
  if (auto* group = Btn_Take->node()->GetComponent<engine::CanvasGroup>()) group->alpha = on ? 1.f : 0.5f;
}

void Chest::EndChest() {
  if (!TakeAccepted() || taking_) return;
  taking_ = true;
  SetTakeAccepted(false);
  rooms_->map->QuickFade();
  rooms_->map->PlaySound("card_pick");
  const std::string hero = rooms_->HeroName();
  const AssetItem* given = nullptr;
  bool toSpellBook = false;
  // The placer does its work in its constructor and reports success in placed. An Enchantress
  // whose cards go to the spell book skips the inventory; her card is passed on to DelayEnd.
  if (Card && (hero == "Knight" || hero == "Sharper" || (hero == "Enchantress" && !rooms_->GivesToSpellBook()))) {
    Pathfinding_Chest placer(Card, rooms_->Records().dataInventory);
    given = placer.placed ? Card : nullptr;
  } else if (Card && hero == "Enchantress") {
    given = Card;
    toSpellBook = true;
  }
  StartRoutine(DelayEnd(given, toSpellBook), "Chest.End");
}

engine::Routine Chest::DelayEnd(const AssetItem* given, bool toSpellBook) {
  co_await engine::Wait(kCloseSeconds);
  // The spell chest is opened before the window goes inactive, so this call precedes the camera
  // request in OnDisable.
  if (toSpellBook && given && rooms_->openSpellBookChest) rooms_->openSpellBookChest(*given);
  if (folderCard)
    for (const auto& child : folderCard->Children()) Destroy(child.get());
  if (noRoomNotice) noRoomNotice->SetActive(false);
  Card = nullptr;
  SetTakeAccepted(true);
  node()->SetActive(false);
}

void Chest::Update() {
  // At 18 degrees per second a full turn takes 20 s.
  if (glow) glow->transform.rotation += kGlowDegreesPerSecond * runtime().time.deltaTime;
}

void Chest::OnDisable() {
  taking_ = false;
  rooms_->CameraOnUnlessBusy();
}

}  // namespace game
