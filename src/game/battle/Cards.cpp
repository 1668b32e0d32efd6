/*
 * Lays both sides' cards on one table and keeps the lists of laid nodes. Enabling it lays the
 * hero's row and a raised row for the enemy; LoadCardsEnemy later lays the enemy's cards at their
 * own places. Render serves both sides: it resets isCards, asks the place rules for a spot, makes
 * the card a fly distance away and starts its flight. Weaken and Shock go through MarkCards, where
 * the effect rules choose the cards.
 */
#include "game/battle/Cards.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/ApplyEffectForCards.h"
#include "game/battle/CardPlaces.h"
#include "game/battle/ScrollCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/data/CardLists.h"
#include "game/rules/EffectProcedures.h"
#include "game/core/GameContext.h"

namespace game {

namespace {

engine::Routine FlyIn(engine::Ref<engine::Node> card, engine::Ref<engine::CanvasGroup> group, engine::Vec2 start,
                      engine::Vec2 end, engine::AnimationCurve curve) {
  if (!group) {
    engine::Log::Warning("StartOfTurn. canvGrup is null");
    co_return;
  }
  // The card ignores the pointer while it flies; the flag is restored after the last step.
  group->blocksRaycasts = false;
  float t = 0.f;
  while (card) {
    // At 1.2 a second the flight lasts about 0.83 s. The position is computed from the fixed
    // `start`, so the steps do not compound.
    t += card->runtime().time.deltaTime * 1.2f;
    card->transform.position = engine::Vec2::Lerp(start, end, curve.Evaluate(t));
    if (t >= 1.f) break;
    co_await engine::NextFrame();
  }
  if (group) group->blocksRaycasts = true;
}

}  // namespace

void Cards::OnEnable() {
  if (_container) _container->transform.position.x = kRowStartX;
  LoadCardsHero();
}

int Cards::GetNumberCards() const {
  int count = 0;
  for (const AssetItem* item : env_->records.dataInventory.Items_Parent)
    if (!IsEmptyCard(item)) ++count;
  return count;
}

// The end point is derived from where the card stands, so the caller must already have moved it a
// fly distance off its place: lower in y for the hero, higher for the enemy.
void Cards::StartFlyIn(engine::Node* card, bool isHero) {
  auto* group = card->GetComponent<engine::CanvasGroup>();
  const engine::Vec2 start = card->transform.position;
  const engine::Vec2 end = start + engine::Vec2{0.f, isHero ? kFlyDistance : -kFlyDistance};
  if (!group) {
    engine::Log::Warning("StartOfTurn. canvGrup is null");
    return;
  }
  group->StartRoutine(FlyIn(card, group, start, end, StartSpeedCards), "Card.FlyIn");
}

std::vector<engine::Ref<engine::Node>> Cards::Render(std::span<const AssetItem* const> items,
                                                     engine::Node* container,
                                                     std::span<const engine::Vec2> positions, bool isHero) {
  std::vector<engine::Ref<engine::Node>> result;
  if (!container) return result;
  isCards.assign(isHero ? 6 : 13, false);
  // With two cards the hero starts at place 2, so they take 2 and 3; with three cards they take 0,
  // 1 and 2.
  const int start = GetNumberCards() < 3 ? 2 : 0;
  const int count = static_cast<int>(items.size());
  const auto& patterns = isHero ? heroPatterns : enemyPatterns;
  const float shiftX = isHero ? 0.f : EnemyCentring(items, positions);
  for (int k = 0; k < count; ++k) {
    const AssetItem* item = items[static_cast<std::size_t>(k)];
    // Skipped entries take no place, but they still count in `count` and use up an index in the
    // card names.
    if (!item || item->SizeIcon() == 0) continue;
    const int idx = item->IdxPatternCard();
    // Tested before a place is taken, so a card without a template does not use one up.
    if (idx < 0 || static_cast<std::size_t>(idx) >= patterns.size() || !patterns[static_cast<std::size_t>(idx)]) {
      engine::Log::Warning("no battle template for card \"" + item->Name_En() + "\"");
      continue;
    }
    const int place = isHero ? places::TakeHeroPlace(isCards, start)
                             : places::TakeEnemyPlace(isCards, count, item->SizeIcon());
    if (place < 0 || static_cast<std::size_t>(place) >= positions.size()) continue;
    engine::Node* card = patterns[static_cast<std::size_t>(idx)].Instantiate(container);
    card->transform.position = positions[static_cast<std::size_t>(place)] +
                               engine::Vec2{shiftX, isHero ? -kFlyDistance : kFlyDistance};
    card->SetName("Card_" + std::to_string(k));
    if (auto* data = card->GetComponent<TakeDataCards>()) {
      data->Render(*item);
      data->NowCards(item);
    }
    StartFlyIn(card, isHero);
    result.emplace_back(card);
  }
  if (isHero) {
    auto& active = env_->records.dataBattle.activCards;
    // Copied before a later Render for the enemy overwrites isCards; the shorter of the two lists
    // sets the length.
    for (std::size_t i = 0; i < active.size() && i < isCards.size(); ++i) active[i] = isCards[i];
    objDefaultCards = SpawnDefaultCard();
  }
  return result;
}

float Cards::EnemyCentring(std::span<const AssetItem* const> items, std::span<const engine::Vec2> positions) const {
  // A dry run of the places the enemy's cards will take; their columns are then centred on the
  // table (places stand in columns from the left, so three columns would lean left).
  std::vector<bool> taken(13, false);
  // Includes empty entries as Render does, because the count decides which place order applies.
  const int count = static_cast<int>(items.size());
  float left = 0.f, right = 0.f;
  bool any = false;
  for (const AssetItem* item : items) {
    if (!item || item->SizeIcon() == 0) continue;
    const int place = places::TakeEnemyPlace(taken, count, item->SizeIcon());
    if (place < 0 || static_cast<std::size_t>(place) >= positions.size()) continue;
    const float x = positions[static_cast<std::size_t>(place)].x;
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  }
  // If the leftmost card is at x 400 and the rightmost at 1000, their middle is 700 and the shift
  // is 840 - 700 = 140.
  return any ? kTableCentreX - (left + right) * 0.5f : 0.f;
}

engine::Node* Cards::SpawnDefaultCard() {
  if (!templateDefaultCard || !_container) return nullptr;
  engine::Node* card = templateDefaultCard.Instantiate(_container.Get());
  // Lowered by the fly distance, so the flight ends at the template's own y.
  card->transform.position = {GetNumberCards() < 3 ? kDefaultCardFewX : kDefaultCardManyX,
                              card->transform.position.y - kFlyDistance};
  StartFlyIn(card, true);
  return card;
}

// Each SetAsLastSibling puts a card over those before it, so the order of the calls is the final
// order. Cards lying elsewhere or due to be destroyed are left alone.
void Cards::BringTableToFront(engine::Node* folder) {
  if (!folder) return;
  auto front = [folder](const engine::Ref<engine::Node>& card) {
    if (card && card->Parent() == folder && !card->DestroyRequested()) card->SetAsLastSibling();
  };
  for (const auto& card : HeroCards) front(card);
  front(objDefaultCards);
  for (const auto& card : EnemyCards) front(card);
}

void Cards::LoadCardsHero() {
  auto& inventory = env_->records.dataInventory;
  auto& enemy = env_->records.dataEnemy;
  HeroCards = Render(inventory.Items_Parent, _container.Get(), inventory.PosCards, true);
  EffectWeaken(HeroCards, true);
  EffectShock(HeroCards, true);
  // The enemy's cards first rest 3170 higher than their real places. The offset goes on a copy, so
  // the positions in the record stay as they are.
  startPosCardsEnemy.assign(enemy.PosCardsEnemy.begin(), enemy.PosCardsEnemy.end());
  for (auto& p : startPosCardsEnemy) p.y += kEnemyRestOffset;
  EnemyCards = Render(enemy._listCards, _container.Get(), startPosCardsEnemy, false);
}

void Cards::LoadCardsEnemy() { StartRoutine(LoadEnemyLater(), "Cards.LoadEnemy"); }

// The record is read after the wait, so the cards laid are those in the list at that moment.
engine::Routine Cards::LoadEnemyLater() {
  co_await engine::Wait(1.0);
  auto& enemy = env_->records.dataEnemy;
  if (_container) _container->transform.position.x = kRowStartX;
  EnemyCards = Render(enemy._listCards, _container.Get(), enemy.PosCardsEnemy, false);
  if (scrollCards) scrollCards->NowCardsEnemy = EnemyCards;
  EffectWeaken(EnemyCards, false);
  EffectShock(EnemyCards, false);
}

void Cards::EffectWeaken(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero) {
  MarkCards(cards, isHero, EffectKind::Weaken);
}
void Cards::EffectShock(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero) {
  MarkCards(cards, isHero, EffectKind::Shock);
}

// `marks` and `table` are filled in step: the rules see the plain table, and the index they return
// finds the matching component in `marks`.
void Cards::MarkCards(const std::vector<engine::Ref<engine::Node>>& cards, bool isHero, EffectKind kind) {
  ParametersEffects* effects = parametersEffects.Get();
  if (!effects || !effects->Has(kind, isHero)) return;
  std::vector<ApplyEffectForCards*> marks;
  std::vector<rules::TableCard> table;
  for (const auto& card : cards) {
    if (!card || card->DestroyRequested()) continue;
    auto* mark = card->GetComponentInChildren<ApplyEffectForCards>(true);
    rules::TableCard t;
    if (mark) {
      t.weakened = mark->IsWeakened();
      t.shocked = mark->IsShocked();
    }
    // Pushed even when null, or later indices would point at the wrong card.
    marks.push_back(mark);
    table.push_back(t);
  }
  rules::EffectState& state = effects->State(isHero);
  const rules::CardMarking marking = kind == EffectKind::Weaken ? rules::ApplyWeaken(state, table, env_->random)
                                                                : rules::ApplyShock(state, table, env_->random);
  for (const rules::CardMark& mark : marking.marks) {
    ApplyEffectForCards* target = marks[mark.card];
    if (!target || !mark.newlyMarked) continue;
    if (kind == EffectKind::Weaken)
      target->Weaken(mark.value);
    else
      target->Shock();
  }
  // The rules report their changes to the side's effects as a list, applied here after the marks,
  // even when no card was newly marked.
  for (const auto& change : marking.changes) effects->Apply(change, isHero);
}

}  // namespace game
