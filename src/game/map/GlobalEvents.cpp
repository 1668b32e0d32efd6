/*
 * Opens and closes the windows of the level-up events. Each opening method goes through ShowEvent,
 * which turns camera input off and activates the window; the matching closing method starts the
 * shared EndEvent routine, which turns input back on and hides the window after a wait. Show
 * activates the component's own node separately, and EndEvent hides that node once none of the
 * four windows is active. For the new-card event, the position of the take button carries the
 * choice from ChooseCard to EndEventNewCard.
 */
#include "game/map/GlobalEvents.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/inventory/CardView.h"
#include "game/map/CardPlacers.h"
#include "game/map/DynamicCamera.h"

namespace game {

void GlobalEvents::Show() { node()->SetActive(true); }

bool GlobalEvents::Running() const { return node()->ActiveSelf(); }

void GlobalEvents::ShowEvent(const engine::Ref<engine::Node>& window) {
  DynamicCamera::CameraActive(false);
  if (window) window->SetActive(true);
}

void GlobalEvents::EventNewDice() {
  // Clears the flag that EndEventNewDice set at the previous showing, since the same animator is
  // used again.
  if (Event_NewDice) Event_NewDice->SetBool("EndAnimation", false);
  ShowEvent(eventNewDice);
}

void GlobalEvents::EventNewSpellSlot() {
  if (Event_NewSpellSlot) Event_NewSpellSlot->SetBool("EndAnimation", false);
  ShowEvent(eventNewSpellSlot);
}

void GlobalEvents::EventNewHero(int idxHero) {
  // An index outside spriteHeroes keeps the picture already set, and the window still opens.
  if (spriteHero && idxHero >= 0 && static_cast<std::size_t>(idxHero) < spriteHeroes.size())
    if (auto* image = spriteHero->GetComponent<engine::Image>()) image->sprite = spriteHeroes[static_cast<std::size_t>(idxHero)];
  ShowEvent(eventNewHero);
}

void GlobalEvents::EventNewCard(const AssetItem* first, const AssetItem* second) {
  card_1 = first;
  card_2 = second;
  if (Event_NewCard) Event_NewCard->SetBool("EndAnimation", false);
  ShowEvent(eventNewCard);
  if (card_1 && ForCard_1) RenderCard(*card_1, *ForCard_1);
  if (card_2 && ForCard_2) RenderCard(*card_2, *ForCard_2);
  // Puts the button under the first card, so that its place from an earlier event does not decide
  // this one.
  ChooseCard(0);
}

engine::Node* GlobalEvents::RenderCard(const AssetItem& card, engine::Node& folder) {
  const CardTemplate* pattern = env_->records.dataCards.PatternOf(card);
  engine::Node* view = BuildCardView(folder, card, pattern, env_->localization);
  view->transform.scale = {0.9f, 0.9f};
  view->transform.position = {0.f, 0.f};
  // Called after the scale and position are set, so the hook may change them too.
  if (dressCard) dressCard(*view);
  return view;
}

void GlobalEvents::ChooseCard(int which) {
  if (!BtnTakeNewCard) return;
  const engine::Node* folder = which == 0 ? ForCard_1.Get() : ForCard_2.Get();
  // This x is the only record of the choice. EndEventNewCard reads its sign, so the first folder
  // must lie left of zero and the second must not; -1 and 1 stand in when a folder is not set.
  BtnTakeNewCard->transform.position.x = folder ? folder->transform.position.x : (which == 0 ? -1.f : 1.f);
}

void GlobalEvents::EndEventNewDice() {
  if (Event_NewDice) Event_NewDice->SetBool("EndAnimation", true);
  StartRoutine(EndEvent(eventNewDice, 1.5), "GlobalEvents.End");
}

void GlobalEvents::EndEventNewHero() {
  if (Event_NewHero) Event_NewHero->SetBool("EndAnimation", true);
  StartRoutine(EndEvent(eventNewHero, 1.0), "GlobalEvents.End");
}

void GlobalEvents::EndEventNewSpellSlot() {
  engine::IPreferences& prefs = env_->prefs;
  // Opens one slot per event, the first whose stored value is 0. With slots 1 and 2 already at 1,
  // slot 3 is written; with all four open nothing changes.
  for (int i = 1; i <= kSpellSlots; ++i) {
    const std::string key = "SpellBook_Slot_" + std::to_string(i);
    if (prefs.GetInt(key, 0) == 0) {
      prefs.SetInt(key, 1);
      break;
    }
  }
  if (Event_NewSpellSlot) Event_NewSpellSlot->SetBool("EndAnimation", true);
  StartRoutine(EndEvent(eventNewSpellSlot, 1.5), "GlobalEvents.End");
}

void GlobalEvents::EndEventNewCard() {
  for (engine::Node* folder : {ForCard_1.Get(), ForCard_2.Get()})
    if (folder)
      for (auto& child : folder->Children()) Destroy(child.get(), 4.f);
  // Without a button the second card counts as chosen. The fallback below then gives the first
  // card when the chosen one is null, as in an event with a single card.
  const AssetItem* chosen = BtnTakeNewCard && BtnTakeNewCard->transform.position.x < 0.f ? card_1 : card_2;
  if (!chosen) chosen = card_1;
  const std::string& hero = env_->records.dataHero.Name_En;
  if (hero == "Enchantress" && openEnchantressChest) {
    StartRoutine(OpenChestEnchantress(chosen), "GlobalEvents.Chest");
  } else {
    if (Event_NewCard) Event_NewCard->SetBool("EndAnimation", true);
    // Constructing the placer is what puts the card into the grids; the object is not needed
    // afterwards.
    if (chosen) Pathfinding_ForEvent placer(chosen, env_->records.dataInventory);
  }
  StartRoutine(EndEvent(eventNewCard, 0.3), "GlobalEvents.End");
}

engine::Routine GlobalEvents::OpenChestEnchantress(const AssetItem* card) {
  env_->QuickFade();
  // This wait is shorter than the 0.3 seconds of the EndEvent started alongside, so the card is
  // handed over before that routine hides the node.
  co_await engine::Wait(0.25);
  if (Event_NewCard) Event_NewCard->SetBool("EndAnimation", true);
  if (card && openEnchantressChest) openEnchantressChest(*card);
}

// The window is taken by value, so the routine keeps its own reference across the wait.
engine::Routine GlobalEvents::EndEvent(engine::Ref<engine::Node> window, double seconds) {
  // Input comes back before the wait, not after it, so an event opened meanwhile keeps the camera
  // off.
  DynamicCamera::CameraActive(true);
  co_await engine::Wait(seconds);
  if (window) window->SetActive(false);
  // Another event may have started meanwhile (two level-ups in a row): it keeps the object.
  const bool other = (eventNewDice && eventNewDice->ActiveSelf()) || (eventNewCard && eventNewCard->ActiveSelf()) ||
                     (eventNewHero && eventNewHero->ActiveSelf()) || (eventNewSpellSlot && eventNewSpellSlot->ActiveSelf());
  // If the card window opens while the dice window is closing, the node stays active, and the card
  // event's own EndEvent hides it later.
  if (!other) node()->SetActive(false);
}

}  // namespace game
