/*
 * Runs the Sharper's episode rules: dice that arrive one by one, and cards that wear out with use.
 * Uses left are kept in the preferences under the card's name. SaveSystemCard fills in missing
 * counts, then WatchCards copies them to the battle's cards and polls for changes, writing them
 * back and emptying the table place of a worn card. Both routines switch the node off when they
 * finish. RenderModSharper stands apart and only hides a card's description.
 */
#include "game/specials/ModifierSharper.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/Battle.h"
#include "game/battle/Cards.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/TakeDataCards.h"
#include "game/battle/UICounter.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"

namespace game {

ModifierSharper::ModifierSharper(BattleEnv env, const AssetHeroModifier* authored)
    : ModifierStructure(std::move(env), authored) {
  BindEpisodes();
}

std::function<void()> ModifierSharper::Operation(const std::string& name) {
  using Fn = void (ModifierSharper::*)();
  static const std::pair<const char*, Fn> kOperations[] = {
      {"SetStartSpawnDice", &ModifierSharper::SetStartSpawnDice},
      {"SaveSystemCard", &ModifierSharper::SaveSystemCard},
      {"SetUpHpEnemy_Episode_5", &ModifierSharper::SetUpHpEnemy_Episode_5},
      {"SetUpHpEnemy_Episode_6", &ModifierSharper::SetUpHpEnemy_Episode_6},
  };
  for (const auto& [opName, fn] : kOperations)
    if (name == opName) return [this, fn = fn] { (this->*fn)(); };
  return {};
}

void ModifierSharper::SetUpHpEnemy_Episode_5() { RaiseEnemyHp(0.1f); }
void ModifierSharper::SetUpHpEnemy_Episode_6() { RaiseEnemyHp(0.2f); }

bool ModifierSharper::HeroDiceLeft() const {
  Battle* battle = FindBattle();
  if (!battle || !battle->FolderDice()) return false;
  for (const DragDropForBattle* die : battle->FolderDice()->Dice())
    if (die->isHero) return true;
  return false;
}

void ModifierSharper::SetStartSpawnDice() {
  node()->SetActive(true);
  StartRoutine(SpawnOneAtATime(), "ModifierSharper.Spawn");
}

engine::Routine ModifierSharper::SpawnOneAtATime() {
  engine::Ref<Battle> battle = FindBattle();
  const int count = env_->records.dataHero.NumberDicey;
  // Odd steps are the hero's turn. The reference is tested on each call because the battle may go
  // away while the routine waits.
  const auto heroTurn = [&battle] { return battle && battle->uiCounter && battle->uiCounter->_step % 2 == 1; };
  for (int i = 0; i < count && battle && battle->FolderDice(); ++i) {
    // The turn may end while the tray is being emptied: no die arrives in the enemy's turn.
    if (!heroTurn() || battle->Ended()) break;
    Dicey* dice = battle->FolderDice();
    dice->SpawnDicey(env_->random.Range(1, 7), dice->PositionDiceyHero, true, false);
    // Waits at least once, then goes on until no hero die is left in the tray, so the next die
    // comes only after the last one has been used.
    do co_await engine::Wait(0.3);
    while (HeroDiceLeft());
  }
  node()->SetActive(false);
}

void ModifierSharper::SaveSystemCard() {
  auto& prefs = env_->prefs;
  // Only cards without a count get one, so uses already spent carry over from earlier battles.
  // Range leaves out its upper bound, so this draw always gives kCardUses.
  for (const AssetItem* card : env_->records.dataInventory.Items_Parent)
    if (!IsEmptyCard(card) && !prefs.HasKey(card->Name_En())) prefs.SetInt(card->Name_En(), env_->random.Range(kCardUses, kCardUses + 1));
  node()->SetActive(true);
  StartRoutine(WatchCards(), "ModifierSharper.Cards");
}

engine::Routine ModifierSharper::WatchCards() {
  co_await engine::Wait(0.5);
  engine::Ref<Battle> battle = FindBattle();
  engine::Ref<Cards> cards = battle ? battle->FolderCard() : nullptr;
  if (!cards) {
    node()->SetActive(false);
    co_return;
  }
  auto& prefs = env_->prefs;
  std::vector<Watched> watched;
  for (const auto& node : cards->HeroCards) {
    if (!node) continue;
    auto* data = node->GetComponent<TakeDataCards>();
    auto* activation = node->GetComponent<ActivationCards>();
    if (!data || !data->NowCards() || !activation) continue;
    // The count goes to the card and to the watch entry alike, so a later difference between the
    // two means that the card's count has changed.
    const int count = prefs.GetInt(data->NowCards()->Name_En(), kCardUses);
    activation->CountLifeCard = count;
    watched.push_back({data->NowCards(), count, activation});
  }
  const auto areaHasCards = [&cards] { return cards && cards->_container && cards->_container->ChildCount() > 0; };
  while (areaHasCards() && !watched.empty()) {
    co_await engine::Wait(0.3);
    for (auto it = watched.begin(); it != watched.end();) {
      // A changed count is stored at once and then checked below. An unchanged one skips to the
      // next card. If the activation is gone, the last known count decides, and a card with uses
      // left stays on the list.
      if (it->activation && it->activation->CountLifeCard != it->count) {
        it->count = it->activation->CountLifeCard;
        prefs.SetInt(it->card->Name_En(), it->count);
      } else if (it->activation) {
        ++it;
        continue;
      }
      if (it->count > 0) {
        ++it;
        continue;
      }
      auto& table = env_->records.dataInventory.Items_Parent;
      // The table's last card that deals damage does not wear out (a hero left without one could
      // never end a battle): its uses start over.
      const auto damaging = std::count_if(table.begin(), table.end(),
                                          [](const AssetItem* place) { return place && place->isDamageCard(); });
      // Places are counted, not different cards, so two copies of one damage card make two. With
      // two such places the first card to reach zero is removed, and the one that remains is then
      // refilled to kCardUses.
      if (it->card->isDamageCard() && damaging <= 1) {
        it->count = kCardUses;
        if (it->activation) it->activation->CountLifeCard = kCardUses;
        prefs.SetInt(it->card->Name_En(), it->count);
        ++it;
        continue;
      }
      // Worn out: the first table place with this card loses it for good.
      for (auto& place : table)
        if (place == it->card) {
          place = &env_->content.NullItem();
          break;
        }
      env_->PlaySound(audioDestroyCard);
      // With the key gone, SaveSystemCard gives the same card a full count if the hero gets it
      // again.
      prefs.DeleteKey(it->card->Name_En());
      // erase already returns the next entry, so the iterator must not be advanced here.
      it = watched.erase(it);
    }
  }
  node()->SetActive(false);
}

void ModifierSharper::RenderModSharper(engine::Node& card) const {
  // Descriptions are hidden only for the Sharper in episode 2; for other heroes or episodes the
  // card is left as it is.
  const Plot& plot = env_->records.plot;
  if (!plot.nowHero || plot.nowHero->Name_en() != "Sharper" || plot.nowEpisode != 2) return;
  engine::Node* description = card.FindDeep("Description");
  if (!description) return;
  if (auto* text = description->GetComponent<engine::Text>()) {
    text->text = kHiddenText;
    for (const auto& child : description->Children()) child->Destroy();
    return;
  }
  // Reached when the description node has no text of its own: children with text show the hidden
  // text, and the others, such as pictures, are removed.
  for (const auto& child : description->Children()) {
    if (auto* text = child->GetComponent<engine::Text>())
      text->text = kHiddenText;
    else
      child->Destroy();
  }
}

}  // namespace game
