/*
 * Lets the player pick a hero and a foe and writes both choices into the context's options as
 * battleHero and battleEnemy. Start takes up the names already stored there; SelectHero and
 * NextEnemy change them afterwards. ShowEnemy stores the foe as well as drawing it, and the
 * language listener set in Awake runs it again to renew the name.
 */
#include "game/menus/PracticeMenu.h"

#include <string>

#include "engine/services/DataFolder.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/save/XmlFileSupport.h"

namespace game {

namespace {
constexpr engine::Color kChosen = engine::Color::Hex(0xffd36b);
constexpr engine::Color kOther = engine::Color::Hex(0x6b5a45);
}  // namespace

std::vector<const AssetHeroes*> PracticeMenu::Heroes() const {
  std::vector<const AssetHeroes*> out;
  // A hero the content lacks is left out and the later ones move up: without the Sharper, index 1
  // is the Enchantress. SelectHero's index counts in this list.
  for (const char* name : {"Knight", "Sharper", "Enchantress"})
    if (auto* h = ctx_.content.FindHero(name)) out.push_back(h);
  return out;
}

bool PracticeMenu::Open(const AssetHeroes& hero) const {
  return hero.name_en == "Knight" || ctx_.services.files.Exists(StoryFileName(hero.name_en));
}

bool PracticeMenu::SelectHero(std::size_t index) {
  const auto heroes = Heroes();
  // Refused before anything is written, so the earlier choice and its frame colours stay.
  if (index >= heroes.size() || !Open(*heroes[index])) return false;
  hero_ = index;
  for (std::size_t i = 0; i < heroFrames.size(); ++i)
    if (heroFrames[i]) heroFrames[i]->color = i == hero_ ? kChosen : kOther;
  ctx_.options.battleHero = heroes[hero_]->name_en;
  return true;
}

void PracticeMenu::NextEnemy(int step) {
  auto enemies = ctx_.content.Enemies();
  if (enemies.empty()) return;
  const int n = static_cast<int>(enemies.size());
  // C++ keeps the sign of a remainder, hence the second round: with 5 foes, one step back from 0
  // gives (-1 + 5) % 5 = 4.
  enemy_ = static_cast<std::size_t>(((static_cast<int>(enemy_) + step) % n + n) % n);
  ShowEnemy();
}

void PracticeMenu::Awake() {
  listener_ = ctx_.services.localization.AddLanguageListener([this](const std::string&) { ShowEnemy(); });
}

void PracticeMenu::OnDestroy() { ctx_.services.localization.RemoveLanguageListener(listener_); }

void PracticeMenu::Start() {
  auto enemies = ctx_.content.Enemies();
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i]->Name_En() == ctx_.options.battleEnemy) enemy_ = i;
  auto heroes = Heroes();
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < heroes.size(); ++i)
    if (heroes[i]->name_en == ctx_.options.battleHero) chosen = i;
  // The stored hero may not be open; the first in the list is tried then.
  if (!SelectHero(chosen)) SelectHero(0);
  ShowEnemy();
}

void PracticeMenu::ShowEnemy() {
  auto enemies = ctx_.content.Enemies();
  if (enemies.empty()) return;
  const AssetEnemy* e = enemies[enemy_];
  ctx_.options.battleEnemy = e->Name_En();
  const std::string term = "Enemy/Name_" + e->Name_En();
  if (enemyName) enemyName->text = ctx_.services.localization.HasTerm(term) ? ctx_.services.localization.Get(term) : e->Name_En();
  // Health and dice by their icons, so the line reads the same in every language.
  if (enemyInfo)
    enemyInfo->text = "\u2764 " + std::to_string(e->Hp()) + "    \U0001F3B2 " + std::to_string(e->NumberDicey()) +
                      (e->isBoss() ? "    \U0001F451" : "");
  // The foe looks as it will in battle: its figure when it has one, kept in proportion.
  if (enemyPicture) {
    enemyPicture->sprite = e->Figure() ? *e->Figure() : e->Sprite();
    enemyPicture->preserveAspect = true;
  }
}

}  // namespace game
