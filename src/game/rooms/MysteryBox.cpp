/*
 * Turns the start of a mimic's battle into a single draw and reveal. Update waits for the enemy
 * room's battle flag, then the draw writes the enemy's card list and hands the same cards on to be
 * built, placed and faded in. The fade, the sound and the closing run as separate routines, each
 * timed from the moment of the draw.
 */
#include "game/rooms/MysteryBox.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/inventory/CardView.h"
#include "game/map/EnemyPlatform.h"

namespace game {

void MysteryBox::Start() { folderCards = rooms_->mysteryFolder; }

void MysteryBox::Update() {
  // The mimic's battle has begun (its enemy room has loaded the enemy): open the box.
  if (opened_) return;
  const auto* enemy = node()->GetComponent<EnemyPlatform>();
  if (!enemy || !enemy->isBattle) return;
  // Raised before the draw and not lowered again, so a battle flag that stays up cannot draw
  // twice, and an empty pool is not retried every frame.
  opened_ = true;
  CreateRandomCardOutMysteryBox();
}

std::vector<const AssetItem*> MysteryBox::CreateRandomCardOutMysteryBox() {
  drawn.clear();
  // An empty pool leaves the enemy's card list and the window untouched.
  if (randomNewCards.empty()) return drawn;
  engine::IRandom& random = rooms_->map->random;
  // The upper bound is exclusive, so this gives 1 or 2; drawn[0] below therefore exists.
  const int count = random.Range(1, 3);
  for (int i = 0; i < count; ++i)
    drawn.push_back(randomNewCards[static_cast<std::size_t>(random.Range(0, static_cast<int>(randomNewCards.size())))]);
  // A mimic armed only with shields or thefts could never win or lose: if nothing drawn deals
  // damage, the first card is redrawn among the pool's damage cards.
  const auto deals = [](const AssetItem* card) { return card && card->isDamageCard(); };
  std::vector<const AssetItem*> damaging;
  std::copy_if(randomNewCards.begin(), randomNewCards.end(), std::back_inserter(damaging), deals);
  if (!damaging.empty() && std::none_of(drawn.begin(), drawn.end(), deals))
    drawn[0] = damaging[static_cast<std::size_t>(random.Range(0, static_cast<int>(damaging.size())))];
  // The mimic fights with what came out of the box.
  rooms_->Records().dataEnemy._listCards = drawn;
  if (rooms_->mysteryWindow) rooms_->mysteryWindow->SetActive(true);
  SetStandartPos(RenderCards(drawn));
  StartRoutine(PlaySoundLater(), "MysteryBox.Sound");
  StartRoutine(CloseLater(), "MysteryBox.Close");
  return drawn;
}

std::vector<engine::Ref<engine::Node>> MysteryBox::RenderCards(const std::vector<const AssetItem*>& cards) {
  std::vector<engine::Ref<engine::Node>> shown;
  if (!folderCards) return shown;
  for (const auto& child : folderCards->Children()) Destroy(child.get());
  for (const AssetItem* card : cards) {
    engine::Node* view =
        BuildCardView(*folderCards, *card, rooms_->Records().dataCards.PatternOf(*card), rooms_->map->localization);
    view->transform.scale = {kCardScale, kCardScale};
    // Invisible until EnableAlpha raises it; being closed to raycasts, the cards let taps through
    // to what lies beneath.
    auto* group = view->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.f;
    group->blocksRaycasts = false;
    shown.emplace_back(view);
    StartRoutine(EnableAlpha(view), "MysteryBox.Fade");
  }
  return shown;
}

void MysteryBox::SetStandartPos(const std::vector<engine::Ref<engine::Node>>& cards) {
  if (cards.size() == 2) {
    if (cards[0]) cards[0]->transform.position = {1100.f, 0.f};
    if (cards[1]) cards[1]->transform.position = {575.f, 0.f};
  } else if (cards.size() == 1 && cards[0]) {
    cards[0]->transform.position = {850.f, 0.f};
  }
}

// Opacity rises by 3 per second, so a card is full about a third of a second after the delay: at
// 60 frames a second each step adds 0.05. The card is held as a Ref and tested on each round
// because it may be destroyed between frames.
engine::Routine MysteryBox::EnableAlpha(engine::Ref<engine::Node> card) {
  co_await engine::Wait(kFadeDelaySeconds);
  while (card) {
    auto* group = card->GetComponent<engine::CanvasGroup>();
    if (!group) break;
    const float next = group->alpha + 3.f * runtime().time.deltaTime;
    if (next >= 1.f) {
      group->alpha = 1.f;
      break;
    }
    group->alpha = next;
    co_await engine::NextFrame();
  }
}

engine::Routine MysteryBox::PlaySoundLater() {
  co_await engine::Wait(kSoundDelaySeconds);
  rooms_->map->PlaySound(actuationCard);
}

engine::Routine MysteryBox::CloseLater() {
  co_await engine::Wait(kShowSeconds);
  if (rooms_->mysteryWindow) rooms_->mysteryWindow->SetActive(false);
}

}  // namespace game
