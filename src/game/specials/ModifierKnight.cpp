/*
 * Applies the Knight's episode rules by overwriting the run's records or acting on the current
 * battle. Operation turns a rule's name into a call on this component. The card and health rules
 * take their values from the authored asset and do nothing without it, while the curse is worked
 * out from the table as it stands when the rule runs.
 */
#include "game/specials/ModifierKnight.h"

#include "game/battle/Battle.h"
#include "game/battle/ParametersEffects.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"

namespace game {

ModifierKnight::ModifierKnight(BattleEnv env, const AssetHeroModifier* authored)
    : ModifierStructure(std::move(env), authored) {
  // Called from this constructor rather than the base one, because a virtual call to Operation
  // reaches this class's override only once the base part is built.
  BindEpisodes();
}

std::function<void()> ModifierKnight::Operation(const std::string& name) {
  using Fn = void (ModifierKnight::*)();
  static const std::pair<const char*, Fn> kOperations[] = {
      {"SetStartCard_episode2", &ModifierKnight::SetStartCard_episode2},
      {"SetCardForLevels_Episode_2", &ModifierKnight::SetCardForLevels_Episode_2},
      {"SetStartCard_Episode_3", &ModifierKnight::SetStartCard_Episode_3},
      {"SetHealth_Episode_3", &ModifierKnight::SetHealth_Episode_3},
      {"SetCardForLevels_Episode_3", &ModifierKnight::SetCardForLevels_Episode_3},
      {"SetUpHpEnemy_Episode_5", &ModifierKnight::SetUpHpEnemy_Episode_5},
      {"SetUpHpEnemy_Episode_6", &ModifierKnight::SetUpHpEnemy_Episode_6},
      {"SetStartCard_Episode_6", &ModifierKnight::SetStartCard_Episode_6},
      {"SetEffectCurse", &ModifierKnight::SetEffectCurse},
  };
  // The returned function holds this, so it must not be called after the component is gone. An
  // unknown name gives an empty function, which throws if called, so callers have to test it.
  for (const auto& [opName, fn] : kOperations)
    if (name == opName) return [this, fn = fn] { (this->*fn)(); };
  return {};
}

void ModifierKnight::SetStartCards(const std::vector<const AssetItem*>& cards) {
  auto& table = env_->records.dataInventory.Items_Parent;
  // Stops at the shorter of the two: surplus cards are dropped, and places beyond the list keep
  // what they hold. A null entry empties its place with the null item, so two cards and a null
  // change exactly three places.
  for (std::size_t i = 0; i < cards.size() && i < table.size(); ++i)
    table[i] = cards[i] ? cards[i] : &env_->content.NullItem();
}

void ModifierKnight::SetStartCard_episode2() { if (authored_) SetStartCards(authored_->startCard_Episode_2); }
void ModifierKnight::SetStartCard_Episode_3() { if (authored_) SetStartCards(authored_->startCard_Episode_3); }
void ModifierKnight::SetStartCard_Episode_6() { if (authored_) SetStartCards(authored_->startCard_Episode_6); }

void ModifierKnight::SetCardForLevels_Episode_2() {
  if (!authored_) return;
  env_->records.dataHero.Cards_option_1 = authored_->cardForLevel_option1_Episode2;
  env_->records.dataHero.Cards_option_2 = authored_->cardForLevel_option2_Episode2;
}

void ModifierKnight::SetCardForLevels_Episode_3() {
  if (!authored_) return;
  env_->records.dataHero.Cards_option_1 = authored_->cardForLevel_option1_Episode3;
  env_->records.dataHero.Cards_option_2 = authored_->cardForLevel_option2_Episode3;
}

void ModifierKnight::SetHealth_Episode_3() {
  if (authored_) env_->records.dataHero.LevelHealth = authored_->startHealth_Episode_3;
}

void ModifierKnight::SetUpHpEnemy_Episode_5() { RaiseEnemyHp(0.1f); }
void ModifierKnight::SetUpHpEnemy_Episode_6() { RaiseEnemyHp(0.2f); }

int ModifierKnight::GetNumberCards() const { return CountCards(env_->records.dataInventory.Items_Parent); }

void ModifierKnight::SetEffectCurse() {
  Battle* battle = FindBattle();
  if (ParametersEffects* effects = battle ? battle->FolderEffect() : nullptr)
    effects->Effect_Curse(GetNumberCards(), true);
}

}  // namespace game
