/*
 * Shows one hero at a time and keeps the story menu, the cursor and the saved preference in step
 * with it. Refresh decides the index and LoadHero does the work: it clears the old figure, picks
 * open, locked or coming-soon content, then passes the index on. A hero counts as open when its
 * story file exists.
 */
#include "game/menus/LoadHeroMenu.h"

#include "engine/core/Node.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"
#include "game/menus/Cursor.h"
#include "game/menus/LoadStoryMenu.h"
#include "game/save/XmlFileSupport.h"

namespace game {

void LoadHeroMenu::Start() {
  Refresh();
  languageListener_ = localization_.AddLanguageListener([this](const std::string&) { Refresh(); });
  if (!plot_.nowStory || !plot_.nowHero || !folder_.Exists(StoryFileName(plot_.nowHero->name_en))) {
    // Stored before Refresh, which reads it back to choose the first hero; a forcedHeroId still
    // wins.
    prefs_.SetInt(kSaveHeroMenu, 0);
    Refresh();
  }
}

void LoadHeroMenu::OnDestroy() {
  // The listener captures this component, so it must be removed before the component is gone; id 0
  // means none is registered.
  if (languageListener_) localization_.RemoveLanguageListener(languageListener_);
  languageListener_ = 0;
}

void LoadHeroMenu::Refresh() {
  int index = 0;
  if (forcedHeroId >= 0) {
    index = forcedHeroId;
  } else if (prefs_.HasKey(kSaveHeroMenu)) {
    const int saved = prefs_.GetInt(kSaveHeroMenu);
    // Only 0 to 2 are accepted, so a saved 3 falls back to hero 0.
    if (saved >= 0 && saved <= 2) index = saved;
  }
  LoadHero(index);
}

const engine::Prefab* LoadHeroMenu::Entry(const std::vector<engine::Prefab>& list, int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  const engine::Prefab& p = list[static_cast<std::size_t>(index)];
  // The pointer leads into the list itself and holds only while that list is unchanged; an empty
  // template counts as no entry.
  return p ? &p : nullptr;
}

std::string LoadHeroMenu::TakeNameHero(int idxHero) const {
  const engine::Prefab* p = Entry(objHeroes, idxHero);
  return p ? p->Name() : "Null";
}

void LoadHeroMenu::LoadHero(int idxHero) {
  // 1. The figure shown before goes (hidden now, so one frame never shows two).
  if (floderHero) {
    for (auto& child : floderHero->Children()) {
      child->SetActive(false);
      child->Destroy();
    }
  } else {
    engine::Log::Error("ClearFolder. folder is null");
  }
  // 2. An open hero, a locked one, or none.
  const engine::Prefab* figure = nullptr;
  std::string nameTerm, descriptionTerm;
  if (const engine::Prefab* hero = Entry(objHeroes, idxHero)) {
    if (folder_.Exists(StoryFileName(hero->Name()))) {
      figure = hero;
      // A term list shorter than the hero list yields an empty key instead of a read past its end.
      nameTerm = idxHero < static_cast<int>(NameHeroes.size()) ? NameHeroes[static_cast<std::size_t>(idxHero)] : "";
      descriptionTerm = idxHero < static_cast<int>(descriptionHeroes.size())
                            ? descriptionHeroes[static_cast<std::size_t>(idxHero)]
                            : "";
    } else {
      // This may be null when no locked look exists; the texts are still set and no figure is
      // created.
      figure = Entry(nullObjHeroes, idxHero);
      nameTerm = "Menu/Unknown";
      descriptionTerm = "Text/Opens after completing";
    }
  } else {
    figure = commingSoon ? &commingSoon : nullptr;
    nameTerm = descriptionTerm = "Menu2/Comming Soon";
  }
  // 3. Texts and the figure.
  if (NameHero) NameHero->text = localization_.Get(nameTerm);
  if (DescriptionHero) DescriptionHero->text = localization_.Get(descriptionTerm);
  if (figure && floderHero) figure->Instantiate(floderHero.Get());
  // 4 to 6.
  if (loadStoryMenu) loadStoryMenu->SetStory(idxHero);
  // StartCursore calls back into TakeNameHero, which only reads objHeroes, so this does not loop.
  if (cursor) cursor->StartCursore(idxHero);
  idxOldHero = idxHero;
  prefs_.SetInt(kSaveHeroMenu, idxHero);
}

}  // namespace game
