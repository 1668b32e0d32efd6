#include "game/scenes/BattleTemplates.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/battle/DiceyMarkHint.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/ApplyEffectForCards.h"
#include "game/battle/CardActions.h"
#include "game/battle/CellCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/battle/OpenBattleCardDescription.h"
#include "engine/services/Localization.h"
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

namespace {

// How wide a character reads: Chinese, Japanese and Korean characters take about two Latin ones.
int CharUnits(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0xE1 || lead > 0xEF) return 1;  // below U+1000 or a 4-byte emoji-range character
  const unsigned cp = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6);
  return (cp >= 0x1100 && cp < 0x1200) || (cp >= 0x2E80 && cp < 0xA000) || (cp >= 0xAC00 && cp < 0xD800) ||
                 (cp >= 0xF900 && cp < 0xFB00) || (cp >= 0xFF00 && cp < 0xFF61)
             ? 2
             : 1;
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string RulesLine(const engine::ILocalization& localization, const std::string& cardName) {
  const std::string term = "Card/Descr_" + cardName;
  if (!localization.HasTerm(term)) return {};
  std::string text = localization.Get(term);
  // The slot's plaque already says which dice it takes, so a short first sentence naming them
  // goes: "Dice 1-3.", "Odd dice.", "Würfel 1-3.", "骰子1-3。", "奇数の目。".
  std::size_t end = std::string::npos, next = std::string::npos;
  for (const std::string_view stop : {". ", "\u3002", "\u0964 "}) {
    const std::size_t at = text.find(stop);
    if (at < end) {
      end = at;
      next = at + stop.size();
    }
  }
  // A sentence with a colon is a rule of its own ("Even: deal damage."), not the dice.
  const bool ruleOfItsOwn = end != std::string::npos && (text.substr(0, end).find(':') != std::string::npos ||
                                                         text.substr(0, end).find("\uff1a") != std::string::npos);
  if (end != std::string::npos && next < text.size() && end <= 48 && !ruleOfItsOwn) {
    const std::string first = LowerAscii(text.substr(0, end));
    bool dice = false;
    for (std::size_t i = 1; i + 1 < first.size(); ++i)
      dice = dice || (first[i] == '-' && std::isdigit(static_cast<unsigned char>(first[i - 1])) &&
                      std::isdigit(static_cast<unsigned char>(first[i + 1])));
    for (const char* slot : {"Battle/Slot odd", "Battle/Slot even"})
      if (localization.HasTerm(slot)) dice = dice || first.find(LowerAscii(localization.Get(slot))) != std::string::npos;
    for (const char* word : {"odd dice", "even dice", "нечётные кубики", "чётные кубики"})
      dice = dice || first == word;
    if (dice) text = text.substr(next);
  }
  // Three short lines at most; cut at a space, or between characters in scripts without spaces.
  constexpr int kLongest = 40;
  int units = 0;
  std::size_t cut = 0, lastSpace = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (units <= kLongest - 3) {
      cut = i;
      if (text[i] == ' ') lastSpace = i;
    }
    units += CharUnits(text, i);
  }
  if (units > kLongest) {
    text = text.substr(0, lastSpace != std::string::npos ? lastSpace : cut);
    for (bool trimmed = true; trimmed && !text.empty();) {
      trimmed = false;
      for (const std::string_view mark : {",", ".", ":", ";", " ", "\u3001", "\u3002", "\uff0c", "\uff1a", "\u0964"})
        if (text.ends_with(mark)) {
          text.erase(text.size() - mark.size());
          trimmed = true;
        }
    }
    text += "...";
  }
  return text;
}

std::string SlotRuleText(const CardTemplate& pattern, const engine::ILocalization* localization) {
  const bool fullRange = pattern.minDicey <= 1 && pattern.maxDicey >= 6;
  std::string range = pattern.minDicey == pattern.maxDicey
                          ? std::to_string(pattern.minDicey)
                          : std::to_string(pattern.minDicey) + "-" + std::to_string(pattern.maxDicey);
  const auto word = [localization](const char* term, const char* english) {
    return localization && localization->HasTerm(term) ? localization->Get(term) : std::string(english);
  };
  const std::string kind = pattern.typeCell == TypeCell::Even  ? word("Battle/Slot even", "even")
                           : pattern.typeCell == TypeCell::Odd ? word("Battle/Slot odd", "odd")
                                                               : std::string();
  if (fullRange) return !kind.empty() ? kind : word("Battle/Slot any", "any");
  return !kind.empty() ? range + " " + kind : range;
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
    root.AddComponent<DiceyMarkHint>()->die = die;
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

namespace {

// What one card's parts are laid out from: its side, size and the measures of its rows. Top to
// bottom: the name (right of the face's corner emblem), the rules line or the card's icon where
// there is room, the slot, the plaque with the slot's rule; uses left and the countdown in the
// lower corners. Enemy cards are smaller and have no room for the icon unless tall.
struct CardLayout {
  const BattleEnv& env;
  const CardTemplate& pattern;
  bool isHero;
  Vec2 size;
  float nameHeight, nameFont, iconSide, cellSide, plaqueWidth, plaqueHeight, ruleFont, cornerFont;
  float cornerY = 0.f, plaqueY = 0.f, cellY = 0.f;
};

CardLayout MeasureCard(const BattleEnv& env, const CardTemplate& pattern, bool isHero, int sizeIcon) {
  const Vec2 size = isHero ? layout::kHeroCardSize : sizeIcon == 2 ? layout::kEnemyTallCardSize : layout::kEnemyCardSize;
  CardLayout m = isHero ? CardLayout{env, pattern, isHero, size, 70.f, 31.f, 84.f, 144.f, 190.f, 44.f, 30.f, 28.f}
                        : CardLayout{env, pattern, isHero, size, 44.f, 26.f, 84.f, 104.f, 128.f, 38.f, 26.f, 24.f};
  // Hero cards keep a corner row under the plaque; enemy cards put the corners beside it.
  m.cornerY = -size.y * 0.5f + (isHero ? 30.f : 24.f);
  m.plaqueY = isHero ? m.cornerY + 22.f + m.plaqueHeight * 0.5f : m.cornerY + 4.f;
  return m;
}

// The face and the card's components; returns the activation.
ActivationCards* BuildCardFace(engine::Node& root, const CardLayout& m, std::shared_ptr<const BoundCardActions> actions) {
  root.transform.size = m.size;
  root.transform.position = {0.f, layout::kHeroRowY};
  auto* face = root.AddComponent<engine::Image>(
      m.pattern.pictureFace.empty() ? (m.isHero ? "card_default" : "card_enemy") : m.pattern.pictureFace);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  auto* data = root.AddComponent<TakeDataCards>(m.env->localization);
  auto* activation = root.AddComponent<ActivationCards>(m.env, m.pattern, std::move(actions));
  activation->canvasGroup = group;
  activation->takeDataCards = data;
  data->_bgCard = face;
  root.AddComponent<OpenBattleCardDescription>()->card = activation;
  return activation;
}

// The name, then the rules line (hero cards) or the icon where there is room; returns the lowest
// edge they take from the top.
float BuildCardHeader(engine::Node& root, const CardLayout& m, const std::string& icon, TakeDataCards& data) {
  const auto& loc = m.env->localization;
  const float nameTop = m.size.y * 0.5f - (m.isHero ? 18.f : 12.f);
  const std::string title =
      loc.HasTerm("Card/Name_" + m.pattern.name) ? loc.Get("Card/Name_" + m.pattern.name) : m.pattern.name;
  const float nameWidth = m.size.x - 52.f;
  data._nameCard = Label(root, "Name", {12.f, nameTop - m.nameHeight * 0.5f}, {nameWidth, m.nameHeight},
                         ui::FontForWords(title, nameWidth, m.nameFont, kMinimumCardFont), title);
  float below = nameTop - m.nameHeight;
  // Hero cards say what they do where the icon would stand: the card's description, shortened.
  const std::string rules = m.isHero ? RulesLine(loc, m.pattern.name) : std::string();
  if (!rules.empty()) {
    const float height = m.iconSide + 12.f;
    Label(root, "Rules", {0.f, below - height * 0.5f + 4.f}, {m.size.x - 28.f, height}, kMinimumCardFont, rules)->bold =
        false;
    below -= height;
  } else if (!icon.empty() && m.size.y >= 400.f) {
    engine::Node* iconNode = Child(root, "Icon", {0.f, below - m.iconSide * 0.5f}, {m.iconSide, m.iconSide});
    iconNode->AddComponent<engine::Image>(icon)->raycastTarget = false;
    below -= m.iconSide;
  }
  return below;
}

// The die slot: its picture, frame and drop rule; a die accepted raises the card's activation.
CellCards* BuildCardSlot(engine::Node& root, const CardLayout& m, ActivationCards& activation, TakeDataCards& data) {
  engine::Node* cellNode = Child(root, "Cell", {0.f, m.cellY}, {m.cellSide, m.cellSide});
  data._bgCell = cellNode->AddComponent<engine::Image>(m.pattern.pictureCell.empty() ? "slot_all" : m.pattern.pictureCell);
  auto* cell = cellNode->AddComponent<CellCards>();
  cell->card = &activation;
  const auto& loc = m.env->localization;
  cell->refusalText = (loc.HasTerm("Battle/Needs") ? loc.Get("Battle/Needs") : std::string("needs")) + " " +
                      SlotRuleText(m.pattern, &loc);
  activation.rectCell = cellNode;
  activation.cell = cell;
  Child(*cellNode, "Frame", {}, {m.cellSide + 14.f, m.cellSide + 14.f})
      ->AddComponent<engine::Image>(SlotPicture(m.pattern.typeCell))
      ->raycastTarget = false;
  Child(*cellNode, "MainCell", {}, {m.cellSide, m.cellSide});
  engine::Ref<ActivationCards> card(&activation);
  const bool up = m.isHero;
  cell->Event.AddListener([card, up] {
    if (!card) return;
    if (up)
      card->ActiveUP();
    else
      card->ActiveDAWN();
  });
  return cell;
}

// What the slot takes on a dark plaque, the refusal band (hidden until a die is turned away),
// uses left and the countdown in the corners.
void BuildCardPlaque(engine::Node& root, const CardLayout& m, ActivationCards& activation, CellCards& cell) {
  engine::Node* plaque = Child(root, "RulePlaque", {0.f, m.plaqueY}, {m.plaqueWidth, m.plaqueHeight});
  plaque->AddComponent<engine::Image>("bar_back", Color::White().WithAlpha(0.9f))->raycastTarget = false;
  Label(root, "Rule", {0.f, m.plaqueY + 1.f}, {m.plaqueWidth - 8.f, m.plaqueHeight}, m.ruleFont,
        SlotRuleText(m.pattern, &m.env->localization));
  // The refusal's words stand just above the slot, where the turned-away die does not cover them.
  const float bandY = m.cellY + m.cellSide * 0.5f + (m.isHero ? 34.f : 24.f);
  engine::Node* refusal = ui::Panel(root, "Refusal", {0.f, bandY}, {m.size.x - 16.f, m.isHero ? 60.f : 44.f}, "",
                                    Color::Black().WithAlpha(0.8f));
  refusal->GetComponent<engine::Image>()->raycastTarget = false;
  cell.refusalLabel = Label(*refusal, "Text", {}, {m.size.x - 20.f, m.isHero ? 56.f : 42.f}, m.isHero ? 28.f : 24.f);
  cell.refusalLabel->color = Color::Hex(0xff8a7a);
  refusal->SetActive(false);
  const float cornerX = m.size.x * 0.5f - (m.isHero ? 34.f : 22.f);
  activation.textUses = Label(root, "Uses", {cornerX, m.cornerY}, {60.f, 36.f}, m.cornerFont);
  if (m.pattern.isCardCounter)
    activation.textCounter = Label(root, "Counter", {-cornerX, m.cornerY}, {60.f, 36.f}, m.cornerFont,
                                   m.pattern.assetCounter ? std::to_string(m.pattern.assetCounter->MaxValue()) : "");
}

// The marks effects lay on a card: one weakened face per value, the shock overlay.
void BuildCardMarks(engine::Node& root, const CardLayout& m, ActivationCards& activation, CellCards& cell) {
  engine::Node* effectsNode = Child(root, "Effects", {}, m.size);
  auto* marks = effectsNode->AddComponent<ApplyEffectForCards>(m.env);
  marks->card = &activation;
  marks->mainCell = cell.node()->Find("MainCell");
  marks->DelFrame = cell.node()->Find("Frame");
  activation.applyEffect = marks;
  for (int v = 1; v <= 6; ++v) {
    engine::Node* marker = Child(*effectsNode, "Weaken", {0.f, m.cellY}, {m.cellSide - 14.f, m.cellSide - 14.f});
    marker->SetName("Weaken_" + std::to_string(v));
    marker->AddComponent<engine::Image>("dice_" + std::to_string(v))->raycastTarget = false;
    marker->SetActive(false);
    marks->weaken[static_cast<std::size_t>(v - 1)] = marker;
  }
  engine::Node* shock = Child(*effectsNode, "Shock", {}, m.size);
  shock->AddComponent<engine::Image>("effect_shock", Color::White().WithAlpha(0.55f))->raycastTarget = false;
  engine::Node* spark = Child(*shock, "Spark", {0.f, m.size.y * 0.25f}, {80.f, 80.f});
  spark->AddComponent<engine::Image>("effect_shock")->raycastTarget = false;
  spark->SetActive(false);
  shock->SetActive(false);
  marks->shock = shock;
}

}  // namespace

engine::Prefab MakeCardPrefab(const BattleEnv& env, const CardTemplate& pattern, bool isHero, int sizeIcon,
                              std::string prefabName, std::string icon) {
  auto actions = std::make_shared<const BoundCardActions>(BindCardActions(pattern));
  return engine::Prefab(std::move(prefabName), [env, &pattern, actions, isHero, sizeIcon, icon](engine::Node& root) {
    CardLayout m = MeasureCard(env, pattern, isHero, sizeIcon);
    ActivationCards* activation = BuildCardFace(root, m, actions);
    TakeDataCards& data = *activation->takeDataCards;
    const float below = BuildCardHeader(root, m, icon, data);
    m.cellY = (below + m.plaqueY + m.plaqueHeight * 0.5f) * 0.5f;  // the slot stands midway
    CellCards* cell = BuildCardSlot(root, m, *activation, data);
    BuildCardPlaque(root, m, *activation, *cell);
    BuildCardMarks(root, m, *activation, *cell);

  });
}

}  // namespace game
