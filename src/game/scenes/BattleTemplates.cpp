#include "game/scenes/BattleTemplates.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/ApplyEffectForCards.h"
#include "game/battle/CardActions.h"
#include "game/battle/CellCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/data/AssetEffect.h"
#include "game/data/CardTemplate.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

engine::Node* Child(engine::Node& parent, const char* name, Vec2 position, Vec2 size) {
  return ui::Element(parent, name, position, size);
}

// Card words: bold white, outlined in black.
engine::Text* Label(engine::Node& parent, const char* name, Vec2 position, Vec2 size, float fontSize,
                    std::string text = {}) {
  return ui::Label(parent, name, position, size, std::move(text), {fontSize, Color::White(), true, Color::Black()});
}

const char* SlotPicture(TypeCell type) {
  switch (type) {
    case TypeCell::Even: return "slot_even";
    case TypeCell::Odd: return "slot_odd";
    case TypeCell::All: break;
  }
  return "slot_all";
}

}  // namespace

std::string SlotRuleText(const CardTemplate& pattern) {
  const bool fullRange = pattern.minDicey <= 1 && pattern.maxDicey >= 6;
  std::string range = pattern.minDicey == pattern.maxDicey
                          ? std::to_string(pattern.minDicey)
                          : std::to_string(pattern.minDicey) + "-" + std::to_string(pattern.maxDicey);
  const char* kind = pattern.typeCell == TypeCell::Even ? "even" : pattern.typeCell == TypeCell::Odd ? "odd" : "";
  if (fullRange) return *kind ? kind : "any";
  return *kind ? range + " " + kind : range;
}

engine::Prefab MakeDiePrefab(const BattleEnv& env, int value) {
  return engine::Prefab("Dicey", [env, value](engine::Node& root) {
    root.transform.size = layout::kDieSize;
    root.AddComponent<engine::Image>("dice_" + std::to_string(value));
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* die = root.AddComponent<DragDropForBattle>(env);
    die->numberDicey = value;
    die->canvasGroup = group;
    const std::array<std::pair<const char*, const char*>, 4> marks = {
        {{"Fire", "mark_fire"}, {"Blind", "mark_blind"}, {"Freeze", "mark_freeze"}, {"Lock", "mark_lock"}}};
    std::array<engine::Node*, 4> made{};
    for (std::size_t i = 0; i < marks.size(); ++i) {
      engine::Node* mark = Child(root, marks[i].first, {}, layout::kDieSize);
      auto* image = mark->AddComponent<engine::Image>(marks[i].second);
      image->raycastTarget = false;
      mark->SetActive(false);
      made[i] = mark;
    }
    die->Fire = made[0];
    die->Blind = made[1];
    die->Freeze = made[2];
    die->Lock = made[3];
  });
}

std::array<engine::Prefab, 6> MakeDicePrefabs(const BattleEnv& env) {
  std::array<engine::Prefab, 6> dice;
  for (int v = 1; v <= 6; ++v) dice[static_cast<std::size_t>(v - 1)] = MakeDiePrefab(env, v);
  return dice;
}

engine::Prefab MakeCardPrefab(const BattleEnv& env, const CardTemplate& pattern, bool isHero, int sizeIcon,
                              std::string prefabName, std::string icon) {
  auto actions = std::make_shared<const BoundCardActions>(BindCardActions(pattern));
  return engine::Prefab(std::move(prefabName), [env, &pattern, actions, isHero, sizeIcon, icon](engine::Node& root) {
    const Vec2 size = isHero ? layout::kHeroCardSize : sizeIcon == 2 ? layout::kEnemyTallCardSize : layout::kEnemyCardSize;
    // Top to bottom: the name (right of the face's corner emblem), the card's icon where there
    // is room, the slot, the plaque with the slot's rule; uses left and the countdown in the
    // lower corners. Enemy cards are smaller and have no room for the icon unless tall.
    struct Metrics {
      float nameHeight, nameFont, iconSide, cellSide, plaqueWidth, plaqueHeight, ruleFont, cornerFont;
    };
    const Metrics m = isHero ? Metrics{70.f, 31.f, 84.f, 144.f, 190.f, 44.f, 30.f, 28.f}
                             : Metrics{44.f, 26.f, 84.f, 112.f, 128.f, 38.f, 26.f, 24.f};
    const float top = size.y * 0.5f;
    const float bottom = -top;
    const bool showIcon = !icon.empty() && size.y >= 400.f;
    root.transform.size = size;
    root.transform.position = {0.f, layout::kHeroRowY};
    auto* face = root.AddComponent<engine::Image>(pattern.pictureFace.empty() ? (isHero ? "card_default" : "card_enemy")
                                                                              : pattern.pictureFace);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* data = root.AddComponent<TakeDataCards>(env->localization);
    auto* activation = root.AddComponent<ActivationCards>(env, pattern, actions);
    activation->canvasGroup = group;
    activation->takeDataCards = data;
    data->_bgCard = face;

    const float nameTop = top - (isHero ? 18.f : 12.f);
    auto* name = Label(root, "Name", {12.f, nameTop - m.nameHeight * 0.5f}, {size.x - 52.f, m.nameHeight}, m.nameFont,
                       pattern.name);
    data->_nameCard = name;
    float below = nameTop - m.nameHeight;  // the lowest edge taken from the top
    if (showIcon) {
      engine::Node* iconNode = Child(root, "Icon", {0.f, below - m.iconSide * 0.5f}, {m.iconSide, m.iconSide});
      iconNode->AddComponent<engine::Image>(icon)->raycastTarget = false;
      below -= m.iconSide;
    }
    // Hero cards keep a corner row under the plaque; enemy cards put the corners beside it.
    const float cornerY = bottom + (isHero ? 30.f : 24.f);
    const float plaqueY = isHero ? cornerY + 22.f + m.plaqueHeight * 0.5f : cornerY + 4.f;
    const float cellY = (below + plaqueY + m.plaqueHeight * 0.5f) * 0.5f;

    engine::Node* cellNode = Child(root, "Cell", {0.f, cellY}, {m.cellSide, m.cellSide});
    auto* cellImage = cellNode->AddComponent<engine::Image>(pattern.pictureCell.empty() ? "slot_all" : pattern.pictureCell);
    data->_bgCell = cellImage;
    auto* cell = cellNode->AddComponent<CellCards>();
    cell->card = activation;
    activation->rectCell = cellNode;
    activation->cell = cell;
    engine::Node* frame = Child(*cellNode, "Frame", {}, {m.cellSide + 14.f, m.cellSide + 14.f});
    frame->AddComponent<engine::Image>(SlotPicture(pattern.typeCell))->raycastTarget = false;
    engine::Node* mainCell = Child(*cellNode, "MainCell", {}, {m.cellSide, m.cellSide});
    if (isHero)
      cell->Event.AddListener([activation] { activation->ActiveUP(); });
    else
      cell->Event.AddListener([activation] { activation->ActiveDAWN(); });

    // What the slot takes, on a dark plaque so it reads over any face.
    engine::Node* plaque = Child(root, "RulePlaque", {0.f, plaqueY}, {m.plaqueWidth, m.plaqueHeight});
    plaque->AddComponent<engine::Image>("bar_back", Color::White().WithAlpha(0.9f))->raycastTarget = false;
    Label(root, "Rule", {0.f, plaqueY + 1.f}, {m.plaqueWidth - 8.f, m.plaqueHeight}, m.ruleFont, SlotRuleText(pattern));
    const float cornerX = size.x * 0.5f - (isHero ? 34.f : 22.f);
    activation->textUses = Label(root, "Uses", {cornerX, cornerY}, {60.f, 36.f}, m.cornerFont);
    if (pattern.isCardCounter) {
      activation->textCounter = Label(root, "Counter", {-cornerX, cornerY}, {60.f, 36.f}, m.cornerFont,
                                      pattern.assetCounter ? std::to_string(pattern.assetCounter->MaxValue()) : "");
    }

    engine::Node* effectsNode = Child(root, "Effects", {}, size);
    auto* marks = effectsNode->AddComponent<ApplyEffectForCards>(env);
    marks->card = activation;
    marks->mainCell = mainCell;
    marks->DelFrame = frame;
    activation->applyEffect = marks;
    for (int v = 1; v <= 6; ++v) {
      engine::Node* marker = Child(*effectsNode, "Weaken", {0.f, cellY}, {m.cellSide - 14.f, m.cellSide - 14.f});
      marker->SetName("Weaken_" + std::to_string(v));
      marker->AddComponent<engine::Image>("dice_" + std::to_string(v))->raycastTarget = false;
      marker->SetActive(false);
      marks->weaken[static_cast<std::size_t>(v - 1)] = marker;
    }
    engine::Node* shock = Child(*effectsNode, "Shock", {}, size);
    auto* shockImage = shock->AddComponent<engine::Image>("effect_shock", Color::White().WithAlpha(0.55f));
    shockImage->raycastTarget = false;
    engine::Node* spark = Child(*shock, "Spark", {0.f, size.y * 0.25f}, {80.f, 80.f});
    spark->AddComponent<engine::Image>("effect_shock")->raycastTarget = false;
    spark->SetActive(false);
    shock->SetActive(false);
    marks->shock = shock;
  });
}

}  // namespace game
