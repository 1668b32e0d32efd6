/*
 * Builds two JSON summaries, one of a combination card and one of a spell book, by reading live
 * components. RegisterSpecialsState stores two closures in the provider table; each call searches
 * the runtime's node trees afresh, so nothing is cached between dumps. The closures hold only a
 * pointer to the runtime, which must stay alive for as long as they can be called.
 */
#include "game/scripting/SpecialsState.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/scripting/StateDump.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/SpellBook.h"
#include "game/specials/WinSetCardForSpellBookSlot.h"

namespace game::scripting {

using nlohmann::json;

namespace {

template <class T>
T* FirstActive(const engine::Runtime& runtime) {
  // Passes over a component whose node is already marked for destruction, so a dump taken before
  // the node goes away does not report it.
  for (engine::Node* root : runtime.Roots())
    for (T* c : root->GetComponentsInChildren<T>())
      if (!c->node()->DestroyRequested()) return c;
  return nullptr;
}

json Text(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

json Combination(const engine::Runtime& runtime) {
  const CombinationCard* card = FirstActive<CombinationCard>(runtime);
  if (!card) return nullptr;
  json cells = json::array();
  for (int i = 0; i < kCombinationCells; ++i) {
    const int value = card->fixedValues[static_cast<std::size_t>(i)];
    const int die = card->DieOnCell(i);
    const bool filled = card->CellFilled(i);
    json cell = json::object();
    cell["value"] = value;
    cell["die"] = die ? json(die) : json(nullptr);
    // A cell can be filled with no die on it. Value 4, filled, die 0 gives die null, remembered
    // true, needs null; value 4 and not filled gives needs 4; value 0 and not filled gives needs
    // null.
    cell["remembered"] = filled && die == 0;
    cell["needs"] = !filled && value != 0 ? json(value) : json(nullptr);
    cells.push_back(std::move(cell));
  }
  json out = json::object();
  out["cells"] = std::move(cells);
  out["filled"] = card->CountActivCell();
  // Index 0 is a real pattern and stays a number; only a negative index reads as null.
  out["pattern"] = card->PatternIndex() < 0 ? json(nullptr) : json(card->PatternIndex());
  out["spells"] = json::array({Text(card->PatternSpell(1)), Text(card->PatternSpell(2)), Text(card->PatternSpell(3))});
  out["offer"] = card->OfferedTier() == 0 ? json(nullptr)
                                          : json{{"tier", card->OfferedTier()}, {"spell", card->OfferedSpell()}};
  out["casting"] = card->Casting();
  out["remembered"] = card->RememberedDie() ? json(card->RememberedDie()) : json(nullptr);
  return out;
}

json CardName(const AssetItem* card) {
  return card && !card->IsNullItem() ? json(card->Name_En()) : json(nullptr);
}

json Spellbook(const engine::Runtime& runtime) {
  const SpellBook* book = FirstActive<SpellBook>(runtime);
  if (!book) return nullptr;
  json spells = json::array();
  for (const AssetItem* spell : book->SpellBookCards()) spells.push_back(CardName(spell));
  json slots = json::array();
  // An empty slot still adds an entry, with card null, so array positions match slot numbers.
  for (int i = 0; i < kSpellSlots; ++i)
    slots.push_back(json{{"card", CardName(book->SlotCard(i))},
                         {"improved", book->ImprovedSpellSlots()[static_cast<std::size_t>(i)]}});
  json out = json::object();
  out["spells"] = std::move(spells);
  out["slots"] = std::move(slots);
  out["window"] = book->winSetCard && book->winSetCard->IsOpen();
  return out;
}

}  // namespace

void RegisterSpecialsState(StateProviders& providers, const engine::Runtime& runtime) {
  const engine::Runtime* rt = &runtime;
  providers.Register("combination", [rt] { return Combination(*rt); });
  providers.Register("spellbook", [rt] { return Spellbook(*rt); });
}

}  // namespace game::scripting
