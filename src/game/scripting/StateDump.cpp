/*
 * Assembles one JSON object from the game records, effect counters, preferences, settings and node
 * tree, and turns it into text. BuildStateDump fills every section itself, with empty placeholders
 * for the battle pieces, then lets StateProviders overwrite sections by key. A key without a
 * provider therefore keeps the value set here. The small helpers above it map absent pointers and
 * unset handles to null, so a reader finds the same keys whether or not a value is present.
 */
#include "game/scripting/StateDump.h"

#include <exception>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Json.h"
#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/scripting/SceneQuery.h"
#include "game/core/GameContext.h"

namespace game::scripting {

using nlohmann::json;

namespace {

// Only a null pointer becomes null here; any other item is written by its name, with no test for a
// null item.
json CardName(const AssetItem* item) { return item ? json(item->Name_En()) : json(nullptr); }

template <class List>
json CardNames(const List& list) {
  // Null entries are kept as null, so positions in the array match positions in the list.
  json out = json::array();
  for (const AssetItem* item : list) out.push_back(CardName(item));
  return out;
}

json Point(Vector2 v) { return json::array({RoundTo(v.x, 2), RoundTo(v.y, 2)}); }

json Platform(MapPlatformHandle h) { return h.IsSet() ? json(h.id) : json(nullptr); }

json Hero(const DataHero& h) {
  json out = json::object();
  out["Name_En"] = h.Name_En;
  out["Name_Ru"] = h.Name_Ru;
  out["IsSelectedNull"] = h.IsSelectedNull;
  out["HP"] = h.HP;
  out["maxHP"] = h.maxHP;
  out["NumberDicey"] = h.NumberDicey;
  out["Level"] = h.Level;
  out["Experience"] = h.Experience;
  out["ToTheNextLevel"] = h.ToTheNextLevel;
  out["Money"] = h.Money;
  // Writes the card's name field, while the card lists below use Name_En(), so the two need not
  // match as text.
  out["defaultCard"] = h.defaultCard ? json(h.defaultCard->name) : json(nullptr);
  out["LevelHealth"] = h.LevelHealth;
  out["LevelExperience"] = h.LevelExperience;
  out["ArrayExtraditionDice"] = h.ArrayExtraditionDice;
  out["ArrayExtraditionCards"] = h.ArrayExtraditionCards;
  out["startListCards"] = CardNames(h.startListCards);
  out["Cards_option_1"] = CardNames(h.Cards_option_1);
  out["Cards_option_2"] = CardNames(h.Cards_option_2);
  out["heroPosition"] = Point(h.heroPosition);
  out["heroMovement"] = Point(h.heroMovement);
  out["startPlatform"] = Platform(h.startPlatform);
  out["finishPlatform"] = Platform(h.finishPlatform);
  out["offsetX"] = RoundTo(h.offsetX, 2);
  out["offsetY"] = RoundTo(h.offsetY, 2);
  out["countAbility"] = h.countAbility;
  out["activAbility"] = h.activAbility;
  return out;
}

json Enemy(const DataEnemy& e) {
  json out = json::object();
  out["NowEnemy"] = e.NowEnemy ? json(e.NowEnemy->Name_En()) : json(nullptr);
  out["Enemy"] = Platform(e.Enemy);
  out["_name"] = e._name;
  out["_hp"] = e._hp;
  out["_numberDicey"] = e._numberDicey;
  out["_lvl"] = e._lvl;
  out["_money"] = e._money;
  out["_expirience"] = e._expirience;
  out["_sprite"] = e._sprite;
  // Tested before it is dereferenced: an absent figure reads as null, which keeps it apart from
  // any real value.
  out["Figure"] = e.Figure ? json(*e.Figure) : json(nullptr);
  out["_listCards"] = CardNames(e._listCards);
  return out;
}

json Effects(Content& content, bool isHero) {
  json out = json::object();
  // The index doubles as the EffectKind value, so kEffectKindNames must list its names in
  // enumerator order starting at 0. A name out of place would put a counter under the wrong key.
  for (std::size_t k = 0; k < kEffectKindNames.size(); ++k)
    out[std::string(kEffectKindNames[k])] = content.Effect(static_cast<EffectKind>(k), isHero).countEffect();
  return out;
}

json Preferences(const engine::IPreferences& prefs) {
  json out = json::object();
  // The entry's kind picks the JSON type, so an integer 5 is written as 5 and a text "5" keeps its
  // quotes.
  for (const auto& e : prefs.Entries())
    out[e.key] = e.kind == engine::PreferenceEntry::Kind::Integer ? json(e.integer) : json(e.text);
  return out;
}

// Recurses depth first. A child that is inactive or marked for destruction is skipped together
// with its whole subtree, and the survivors keep their sibling order.
json NodeEntry(const engine::Node& node) {
  const engine::Vec2 p = NodePosition(node);
  json out = json::object();
  out["name"] = node.Name();
  out["x"] = RoundTo(p.x, 2);
  out["y"] = RoundTo(p.y, 2);
  out["alpha"] = RoundTo(NodeAlpha(node), 3);
  json children = json::array();
  for (auto& child : node.Children())
    if (child->ActiveInHierarchy() && !child->DestroyRequested()) children.push_back(NodeEntry(*child));
  // A node with no surviving children has no "children" key at all, so readers must not expect an
  // empty array.
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

void StateProviders::Register(std::string key, Provider provider) { providers_[std::move(key)] = std::move(provider); }

void StateProviders::Remove(const std::string& key) { providers_.erase(key); }

void StateProviders::FillInto(json& dump) const {
  for (const auto& [key, provider] : providers_) {
    // The try sits inside the loop, so one failing provider spoils only its own key and the rest
    // still run. An empty function gives null instead of throwing. Exceptions not derived from
    // std::exception pass through to the caller.
    try {
      dump[key] = provider ? provider() : json(nullptr);
    } catch (const std::exception& e) {
      dump[key] = json{{"error", e.what()}};
    }
  }
}

json DumpNodeTree(const engine::Runtime& runtime) {
  json out = json::array();
  // Roots get the same test as children do in NodeEntry, which does not check the node it is
  // given.
  for (engine::Node* root : runtime.Roots())
    if (root->ActiveInHierarchy() && !root->DestroyRequested()) out.push_back(NodeEntry(*root));
  return out;
}

json BuildStateDump(GameContext& context, const StateProviders* providers) {
  const engine::Runtime& runtime = context.runtime;
  const GameRecords& records = context.records;
  json dump = json::object();
  dump["scene"] = runtime.ActiveScene();
  dump["frame"] = runtime.time.frameCount;
  dump["hero"] = Hero(records.dataHero);
  dump["enemy"] = Enemy(records.dataEnemy);
  dump["inventory"] = json{{"table", CardNames(records.dataInventory.Items_Parent)},
                           {"bag", CardNames(records.dataInventory.Items_Children)}};
  dump["effects"] = json{{"hero", Effects(context.content, true)}, {"enemy", Effects(context.content, false)}};
  // The battle table's pieces come from its providers; outside a battle they are empty.
  dump["dice"] = json{{"count", 0}, {"list", json::array()}};
  dump["cards"] = json::array();
  dump["step"] = nullptr;
  dump["prefs"] = Preferences(context.services.prefs);
  dump["settings"] = json{{"speed", records.settings.Speed}, {"highContrast", records.settings.HighContrast}};
  dump["run"] = json{{"seed", records.dataMap.RunSeed}};
  dump["nodes"] = DumpNodeTree(runtime);
  // Must stay last: an earlier call would have its "dice", "cards" and "step" overwritten by the
  // placeholders. A provider can replace any section above by using its key.
  if (providers) providers->FillInto(dump);
  return dump;
}

std::string StateDumpText(const json& dump) { return engine::WriteJson(dump, 2) + "\n"; }

}  // namespace game::scripting
