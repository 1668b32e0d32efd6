/*
 * Builds the "map" entry of the state dump by walking the scene anew each time the provider is
 * called. MapDump starts from the SetMaps component, takes its current map, then adds the hero,
 * the counters, the running events and the platforms among the map's children. Room describes what
 * lies on a platform, and RoomDetails adds the fields of particular rooms. Maps, platforms and
 * rooms whose destruction has been requested are left out, although their nodes can still be
 * reached.
 */
#include "game/scripting/MapState.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/map/DynamicCamera.h"
#include "game/map/EnemyPlatform.h"
#include "game/map/FoodPlatform.h"
#include "game/map/GlobalEvents.h"
#include "game/map/MovomentHero.h"
#include "game/map/RoomPlatform.h"
#include "game/map/SetCounterMainMap.h"
#include "game/map/SetMaps.h"
#include "game/map/SetPositionHero.h"
#include "game/map/StandartPlatform.h"
#include "game/map/TeleportPlatform.h"
#include "game/scripting/RoomsState.h"
#include "game/scripting/SceneQuery.h"
#include "game/scripting/StateDump.h"

namespace game::scripting {

using nlohmann::json;

namespace {

// Roots are searched in order and the first match wins; null when no root yields one.
template <class T>
T* FirstActive(const engine::Runtime& runtime) {
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>()) return c;
  return nullptr;
}

// The value stays text, so a script condition on map.counters.hp compares characters, not amounts.
// A label that is not set reads as null, which differs from an empty one.
json Text(const engine::Ref<engine::Text>& text) { return text ? json(text->text) : json(nullptr); }

// The room is looked for on the platform's first child only. Null stands for no child, a child
// being destroyed or a child without a RoomPlatform.
json Room(const engine::Node& platform) {
  engine::Node* object = platform.GetChild(0);
  if (!object || object->DestroyRequested()) return nullptr;
  const RoomPlatform* room = object->GetComponent<RoomPlatform>();
  if (!room) return nullptr;
  json out = {{"kind", RoomKindName(room->Kind())}};
  // The fields depend on the room's derived class, so the base pointer is cast; a plain room keeps
  // just its kind.
  if (auto* enemy = dynamic_cast<const EnemyPlatform*>(room)) {
    out["enemy"] = enemy->EnemyPattern ? json(enemy->EnemyPattern->Name_En()) : json(nullptr);
    out["isBattle"] = enemy->isBattle;
  }
  if (auto* food = dynamic_cast<const FoodPlatform*>(room)) out["hp"] = food->Hp_Food;
  if (auto* teleport = dynamic_cast<const TeleportPlatform*>(room)) out["isActiv"] = teleport->isActiv;
  // RoomDetails gives null for rooms it does not know, and update needs an object, hence the
  // check.
  if (json details = RoomDetails(*object); details.is_object()) out.update(details);
  return out;
}

json MapDump(const engine::Runtime& runtime) {
  SetMaps* maps = FirstActive<SetMaps>(runtime);
  if (!maps) return nullptr;
  json out = json::object();
  engine::Node* current = maps->CurrentMap();
  const SetPositionHero* placing = current ? current->GetComponent<SetPositionHero>() : nullptr;
  out["name"] = current ? json(current->Name()) : json(nullptr);
  out["template"] = placing ? json(placing->Template().id) : json(nullptr);
  out["level"] = maps->CurrentLevel();
  int remaining = 0;
  // The list may hold empty entries and maps about to be destroyed; neither counts as remaining.
  for (const auto& m : maps->ListMaps()) remaining += m && !m->DestroyRequested() ? 1 : 0;
  out["maps"] = remaining;
  MovomentHero* hero = FirstActive<MovomentHero>(runtime);
  out["platform"] = hero && hero->gabPlatform ? json(hero->gabPlatform->Name()) : json(nullptr);
  out["walking"] = hero && hero->isMov;
  out["warning"] = hero && hero->isWarning;
  out["cameraInput"] = DynamicCamera::CameraActive();
  // Without a hero these two keys are absent, while platform above reads null and walking and
  // warning read false.
  if (hero) {
    const engine::Vec2 p = hero->node()->transform.position;
    out["figure"] = json::array({RoundTo(p.x, 2), RoundTo(p.y, 2)});
    out["sprite"] = hero->NowSprite;
  }
  if (SetCounterMainMap* c = FirstActive<SetCounterMainMap>(runtime))
    out["counters"] = {{"hp", Text(c->counterHP_Hero)},          {"level", Text(c->counterLevel_Hero)},
                       {"dice", Text(c->counterDicey_Hero)},       {"money", Text(c->counterMoney_Hero)},
                       {"toNextLevel", Text(c->counterToTheNextLevel_Hero)},
                       {"hpBar", c->uiHP_Hero_Red ? json(RoundTo(c->uiHP_Hero_Red->transform.size.x, 1)) : json(nullptr)}};
  GlobalEvents* events = nullptr;
  // This search passes true, unlike FirstActive, and does not stop at the first root: with several
  // matches the last one is used.
  for (engine::Node* root : runtime.Roots())
    if (auto* e = root->GetComponentInChildren<GlobalEvents>(true)) events = e;
  // Made an array from the start, so that no running event gives an empty list and not null.
  json running = json::array();
  if (events && events->Running())
    for (const auto& w : {events->eventNewDice, events->eventNewSpellSlot, events->eventNewCard, events->eventNewHero})
      if (w && w->ActiveSelf()) running.push_back(w->Name());
  out["events"] = std::move(running);
  json platforms = json::array();
  if (current)
    for (auto& child : current->Children()) {
      if (child->DestroyRequested()) continue;
      // The map's children can include nodes that are no platforms; they are skipped.
      const auto* standart = child->GetComponent<StandartPlatform>();
      if (!standart) continue;
      json neighbours = json::array();
      // Unset links are dropped, so a place in this list need not match the place in
      // standart->platforms.
      for (auto& n : standart->platforms)
        if (n) neighbours.push_back(n->Name());
      platforms.push_back({{"name", child->Name()},
                           {"x", RoundTo(standart->platformPosition.x, 2)},
                           {"y", RoundTo(standart->platformPosition.y, 2)},
                           {"room", Room(*child)},
                           {"neighbours", std::move(neighbours)}});
    }
  out["platforms"] = std::move(platforms);
  return out;
}

}  // namespace

void RegisterMapState(StateProviders& providers, const engine::Runtime& runtime) {
  // The lambda keeps a reference, so the runtime must outlive the providers' use of it.
  providers.Register("map", [&runtime] { return MapDump(runtime); });
}

}  // namespace game::scripting
