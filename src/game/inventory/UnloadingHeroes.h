// The start of a run on the map: copies the chosen hero into DataHero, dresses the map figure,
// hands the default card to the battle table, empties both grids and places the start cards,
// then lets the episode modifier apply its run-start rules.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetHeroes.h"
#include "game/data/DataHero.h"
#include "game/data/DataInventory.h"
#include "game/data/Plot.h"

namespace game {

class UnloadingHeroes : public engine::Component {
 public:
  UnloadingHeroes(Plot& plotRecord, DataHero& heroRecord, DataInventory& inventoryRecord, const AssetItem& nullItem)
      : plot(plotRecord), dataHero(heroRecord), dataInventory(inventoryRecord), nullItem_(nullItem) {}

  Plot& plot;
  DataHero& dataHero;
  DataInventory& dataInventory;
  engine::Ref<engine::Image> spriteHero;       // the hero figure's picture; shows down-right
  engine::Ref<engine::Component> movomentHero;  // optional; implements IWalkingPictures
  engine::Ref<engine::Component> cardsBattle;   // optional; implements IDefaultCardTable
  engine::Ref<engine::Component> modifier;      // optional; implements IRunStartModifier
  const AssetHeroes* fixsedHero = nullptr;      // when set, played instead of Plot.nowHero
  const AssetHeroes* hero = nullptr;            // the hero of this run, once started

  // The whole run start (also run by Start). Without a hero nothing changes and it answers false.
  bool UnloadHeroes();

 protected:
  void Start() override { UnloadHeroes(); }

 private:
  const AssetItem& nullItem_;
};

}  // namespace game
