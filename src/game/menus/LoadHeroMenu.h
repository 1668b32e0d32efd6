// The hero shown on the hero selection screen: its figure, name and description, for
// an open hero, a locked one (a dark figure, "Menu/Unknown" and "Text/Opens after completing"),
// or an index without a hero (the coming-soon figure). The last hero shown is remembered in the
// preferences ("SaveHeroMenu") and shown again when the screen starts or the language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/services/Localization.h"

namespace engine {
class IDataFolder;
class IPreferences;
class Node;
class Text;
}  // namespace engine

namespace game {

class Plot;
class Cursor;
class LoadStoryMenu;

class LoadHeroMenu : public engine::Component {
 public:
  static constexpr const char* kSaveHeroMenu = "SaveHeroMenu";

  LoadHeroMenu(Plot& plotRecord, engine::IPreferences& prefs, engine::ILocalization& localization,
               engine::IDataFolder& folder)
      : plot_(plotRecord), prefs_(prefs), localization_(localization), folder_(folder) {}

  engine::Ref<LoadStoryMenu> loadStoryMenu;
  engine::Ref<Cursor> cursor;
  engine::Ref<engine::Node> floderHero;
  engine::Ref<engine::Text> DescriptionHero;
  engine::Ref<engine::Text> NameHero;
  engine::Prefab commingSoon;
  std::vector<engine::Prefab> objHeroes;      // per index; an empty template is a missing entry
  std::vector<engine::Prefab> nullObjHeroes;  // the locked looks, per index
  std::vector<std::string> NameHeroes;        // term keys per index
  std::vector<std::string> descriptionHeroes;
  int forcedHeroId = -1;
  int idxOldHero = -1;

  void LoadHero(int idxHero);
  void Refresh();
  // The English name of the hero at the index ("Knight", ...), or "Null" when there is none.
  std::string TakeNameHero(int idxHero) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const engine::Prefab* Entry(const std::vector<engine::Prefab>& list, int index) const;
  Plot& plot_;
  engine::IPreferences& prefs_;
  engine::ILocalization& localization_;
  engine::IDataFolder& folder_;
  engine::ILocalization::ListenerId languageListener_ = 0;
};

}  // namespace game
