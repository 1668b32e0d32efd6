// Every enemy of the content and every hero's start table laid out on the battle window: no
// card leaves the table's cloth, and no text is smaller than can be read on a small phone.
#include "game/battle/BattleFixture.h"

namespace game::testing {
namespace {

using BattleLayoutTest = BattleFixture;

// The smallest text, in canvas units, that stays readable on a 360 x 640 screen (a third of the
// canvas: 8 pixels).
constexpr float kMinimumText = 24.f;

struct Area {
  engine::Vec2 min, max;
  bool Holds(const engine::Rect& r) const {
    return r.xMin >= min.x - 0.5f && r.yMin >= min.y - 0.5f && r.xMax <= max.x + 0.5f && r.yMax <= max.y + 0.5f;
  }
};

Area Cloth() {
  const engine::Vec2 half = layout::kClothSize * 0.5f;
  return {layout::kTablePanel - half, layout::kTablePanel + half};
}

std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(r.xMin) + ", " + std::to_string(r.yMin) + "] - [" + std::to_string(r.xMax) + ", " +
         std::to_string(r.yMax) + "]";
}

void ExpectReadable(const engine::Node& root, const std::string& where) {
  for (auto* text : root.GetComponentsInChildren<engine::Text>(true)) {
    if (text->text.empty()) continue;
    EXPECT_GE(text->fontSize, kMinimumText) << where << ": \"" << text->text << "\" on " << text->node()->Name();
  }
}

TEST_F(BattleLayoutTest, EveryEnemysCardsStayOnTheCloth) {
  for (const AssetEnemy* enemy : content.Enemies()) {
    SCOPED_TRACE(enemy->Name_En());
    rt.LoadSceneNow("Work");
    Open("Knight", enemy->Name_En().c_str());
    parts.battle->btnLookEnemyCard->Click();
    Run(3.0);
    ASSERT_TRUE(parts.lookTable->ShowingEnemy());
    const Area cloth = Cloth();
    for (const auto& card : parts.cards->EnemyCards) {
      if (!card) continue;
      const engine::Rect shown = card->WorldBounds();
      EXPECT_TRUE(cloth.Holds(shown)) << card->Name() << " shown at " << Describe(shown);
      // Laid by the enemy on its own turn, the cards stand 30 higher than when shown by the flip.
      engine::Rect laid = shown;
      laid.yMin += 30.f;
      laid.yMax += 30.f;
      EXPECT_TRUE(cloth.Holds(laid)) << card->Name() << " laid at " << Describe(laid);
      ExpectReadable(*card, card->Name());
    }
  }
}

TEST_F(BattleLayoutTest, EveryHerosTableStaysOnTheClothAtEveryPage) {
  for (const char* hero : {"Knight", "Sharper", "Enchantress"}) {
    SCOPED_TRACE(hero);
    rt.LoadSceneNow("Work");
    Open(hero, "Rat");
    std::vector<engine::Node*> cards;
    for (const auto& card : parts.cards->HeroCards)
      if (card) cards.push_back(card.Get());
    ASSERT_NE(parts.cards->ObjDefaultCards(), nullptr);
    cards.push_back(parts.cards->ObjDefaultCards());
    std::vector<float> pages;
    if (parts.scrollCards->ActivScroll)
      for (auto p : parts.scrollCards->PosBinding()) pages.push_back(p.x);
    else
      pages.push_back(parts.cards->node()->transform.position.x);
    const Area cloth = Cloth();
    for (float page : pages) {
      parts.cards->node()->transform.position.x = page;
      for (engine::Node* card : cards) {
        const engine::Rect r = card->WorldBounds();
        if (r.xMax < -540.f || r.xMin > 540.f) continue;  // on another page
        EXPECT_TRUE(cloth.Holds(r)) << card->Name() << " at page " << page << ": " << Describe(r);
      }
    }
    for (engine::Node* card : cards) ExpectReadable(*card, card->Name());
  }
}

TEST_F(BattleLayoutTest, TheWindowsOwnWordsAreReadable) {
  Open("Enchantress", "Lich King");
  for (auto* text : parts.window->GetComponentsInChildren<engine::Text>(true)) {
    if (text->text.empty()) continue;
    EXPECT_GE(text->fontSize, kMinimumText) << "\"" << text->text << "\" on " << text->node()->Name();
  }
}

}  // namespace
}  // namespace game::testing
