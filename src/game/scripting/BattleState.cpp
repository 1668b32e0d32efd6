/*
 * Turns the live battle into JSON, walking the node tree afresh on every request, so no result is
 * kept between reads. RegisterBattleState stores four closures sharing one runtime pointer; each
 * runs one builder, and the builders find their components through AllActive. With no battle in
 * the tree they still return a value: empty lists, null, or a table lacking some keys.
 */
#include "game/scripting/BattleState.h"

#include "game/battle/PlacementChoice.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/UICounter.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/BattleCardDescription.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/CellCards.h"
#include "game/battle/EndOfTurnLook.h"
#include "game/battle/LookTableCards.h"
#include "game/scripting/StateDump.h"

namespace game::scripting {

using nlohmann::json;

namespace {

// Gathers the components of type T under every root, in tree order. Nodes already marked for
// destruction are skipped, so a card on its way out is not reported.
template <class T>
std::vector<T*> AllActive(const engine::Runtime& runtime) {
  std::vector<T*> out;
  for (engine::Node* root : runtime.Roots())
    for (T* c : root->GetComponentsInChildren<T>())
      if (!c->node()->DestroyRequested()) out.push_back(c);
  return out;
}

const char* TypeCellName(TypeCell t) {
  switch (t) {
    case TypeCell::All: return "All";
    case TypeCell::Even: return "Even";
    case TypeCell::Odd: return "Odd";
  }
  return "?";
}

// Puts the dice of all pools into one list and their cell flags into another, pool after pool.
json Dice(const engine::Runtime& runtime) {
  json list = json::array();
  json cells = json::array();
  for (Dicey* pool : AllActive<Dicey>(runtime)) {
    for (bool cell : pool->ActiveDiceyCell) cells.push_back(cell);
    for (DragDropForBattle* die : pool->Dice()) {
      // Marks are tested in a fixed order, whichever came first on the die: one with Freeze and
      // Fire reads ["Fire", "Freeze"].
      json marks = json::array();
      if (DragDropForBattle::MarkOn(die->Fire)) marks.push_back("Fire");
      if (DragDropForBattle::MarkOn(die->Blind)) marks.push_back("Blind");
      if (DragDropForBattle::MarkOn(die->Freeze)) marks.push_back("Freeze");
      if (DragDropForBattle::MarkOn(die->Lock)) marks.push_back("Lock");
      list.push_back(json{{"name", die->node()->Name()}, {"value", die->numberDicey}, {"hero", die->isHero},
                          {"marks", std::move(marks)}});
    }
  }
  // Braced initializers run left to right, so the size is read before the list is moved away.
  return json{{"count", list.size()}, {"list", std::move(list)}, {"ActiveDiceyCell", std::move(cells)}};
}

json Cards(const engine::Runtime& runtime) {
  json out = json::array();
  for (ActivationCards* card : AllActive<ActivationCards>(runtime))
    out.push_back(json{{"name", card->node()->Name()},
                       {"card", card->Pattern().name},
                       {"hero", card->IsHeroCard()},
                       {"minDicey", card->minDicey},
                       {"maxDicey", card->maxDicey},
                       {"typeCell", TypeCellName(card->typeCell)},
                       {"CountLifeCard", card->CountLifeCard}});
  return out;
}

// What the player sees of the table beyond its cards: which side is shown, what floats up, the
// open description, slots that turn a die away, and whether End of turn looks ready.
json Table(const engine::Runtime& runtime) {
  json out = json::object();
  // This key, like endOfTurnReady below, exists only when its component is found; a condition
  // naming it otherwise finds no value and does not hold.
  for (LookTableCards* look : AllActive<LookTableCards>(runtime)) out["showingEnemy"] = look->ShowingEnemy();
  int enemyCards = 0;
  json refusing = json::array();
  for (ActivationCards* card : AllActive<ActivationCards>(runtime)) {
    if (!card->IsHeroCard()) ++enemyCards;
    // A card may have no cell, so the pointer is tested before the cell is asked.
    if (card->cell && card->cell->Refusing()) refusing.push_back(card->node()->Name());
  }
  out["enemyCards"] = enemyCards;
  out["refusing"] = std::move(refusing);
  json floating = json::array();
  for (BattleFeedback* feedback : AllActive<BattleFeedback>(runtime))
    for (const std::string& text : feedback->Floating()) floating.push_back(text);
  out["floating"] = std::move(floating);
  // Set to null first so that the key is present even when no description is open; chosenDie and
  // focus below follow the same rule.
  out["description"] = nullptr;
  for (BattleCardDescription* description : AllActive<BattleCardDescription>(runtime))
    if (description->Showing()) out["description"] = description->ShownCard();
  for (EndOfTurnLook* look : AllActive<EndOfTurnLook>(runtime)) out["endOfTurnReady"] = look->LooksReady();
  // Tap-to-place and the keys: the chosen die, and the card the focus ring is on once keys are used.
  out["chosenDie"] = nullptr;
  out["focus"] = nullptr;
  for (PlacementChoice* choice : AllActive<PlacementChoice>(runtime)) {
    if (DragDropForBattle* die = choice->Chosen()) out["chosenDie"] = die->node()->Name();
    // A focused card is reported only while the ring is shown; with the ring hidden, focus stays
    // null.
    if (ActivationCards* card = choice->FocusShown() ? choice->Focused() : nullptr)
      out["focus"] = card->Pattern().name;
  }
  return out;
}

// Reads the first counter in tree order; null tells "no battle" apart from a step of 0.
json Step(const engine::Runtime& runtime) {
  auto counters = AllActive<UICounter>(runtime);
  return counters.empty() ? json(nullptr) : json(counters.front()->_step);
}

}  // namespace

void RegisterBattleState(StateProviders& providers, const engine::Runtime& runtime) {
  // The closures copy this pointer and use it long after this call returns, so the runtime must
  // outlive the providers.
  const engine::Runtime* rt = &runtime;
  providers.Register("dice", [rt] { return Dice(*rt); });
  providers.Register("cards", [rt] { return Cards(*rt); });
  providers.Register("step", [rt] { return Step(*rt); });
  providers.Register("table", [rt] { return Table(*rt); });
}

}  // namespace game::scripting
