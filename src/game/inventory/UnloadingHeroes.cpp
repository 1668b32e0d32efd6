/*
 * Fills the shared records for a new run in a fixed order. The hero is settled first, because
 * DataHero, the map figure and the battle table all take their data from it. The start cards are
 * read from DataHero, so placing them has to wait until it is loaded and both grids are empty. The
 * modifier comes last and therefore works on the filled inventory.
 */
#include "game/inventory/UnloadingHeroes.h"

#include "engine/services/Log.h"
#include "game/data/CardLists.h"
#include "game/inventory/PathfindingForInventory.h"
#include "game/inventory/RunStartHooks.h"

namespace game {

namespace {
const AssetStory* StoryOf(const Plot& plot, const std::string& heroName) {
  if (heroName == "Knight") return plot.HeroStory_Knight;
  if (heroName == "Enchantress") return plot.HeroStory_Enchantress;
  if (heroName == "Sharper") return plot.HeroStory_Sharper;
  return nullptr;
}
constexpr std::size_t kDownRight = 1;
}  // namespace

bool UnloadingHeroes::UnloadHeroes() {
  hero = fixsedHero ? fixsedHero : plot.nowHero;
  if (!hero) {
    engine::Log::Warning("UnloadingHeroes: no hero chosen; the run was not started");
    return false;
  }
  plot.nowHero = hero;
  // A hero name that StoryOf does not know, or a null story in the plot, leaves the earlier
  // nowStory in place.
  if (const AssetStory* story = StoryOf(plot, hero->name_en)) plot.nowStory = story;

  dataHero.LoadHero(*hero);

  // The cast gives null for an unset reference as well as for a component without the interface,
  // so either case just skips the step.
  if (auto* walking = dynamic_cast<IWalkingPictures*>(movomentHero.Get())) walking->SetWalkingPictures(hero->Mov());
  if (spriteHero) spriteHero->sprite = hero->Mov()[kDownRight];

  if (auto* table = dynamic_cast<IDefaultCardTable*>(cardsBattle.Get())) table->TemplateDefaultCards(hero->DefaultCard());

  // The grids are emptied with the "Null_Item" record itself: a card left at the bag's last place
  // by the previous run must not be copied into every place.
  ClearCards(dataInventory.Items_Parent, nullItem_);
  ClearCards(dataInventory.Items_Children, nullItem_);

  PathfindingForInventory placement(dataInventory);
  for (const AssetItem* card : dataHero.startListCards) {
    placement.card(card);
    // The result is not needed: a size-2 card that finds no room is logged, and a later size-1
    // card may still fit.
    placement.Pathfinding();
  }

  if (auto* hook = dynamic_cast<IRunStartModifier*>(modifier.Get())) hook->RaiseRunStart();
  return true;
}

}  // namespace game
