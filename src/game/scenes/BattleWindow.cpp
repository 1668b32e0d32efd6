#include "game/scenes/BattleWindow.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleScrollTutorial.h"
#include "game/battle/DiceEffects.h"
#include "game/battle/Dicey.h"
#include "game/battle/FolderEffects.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/StateAnimator.h"
#include "game/battle/UICounter.h"
#include "game/cards/Cards.h"
#include "game/cards/LookTableCards.h"
#include "game/cards/ScrollCards.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/BattleEffectsView.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleTemplates.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/core/GameContext.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kGold = Color::Hex(0xf5d67a);
constexpr Color kPale = Color::Hex(0xf2ede4);
constexpr Color kBackdrop = Color::Hex(0x1b1512);  // behind everything: a warm near-black
constexpr Color kFelt = Color::Hex(0x1f3a30);      // the card table's cloth

Node* Child(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
  return parent.CreateChild(name, position, size);
}

engine::Image* Picture(Node& node, const std::string& sprite, Color tint = Color::White()) {
  return node.AddComponent<engine::Image>(sprite, tint);
}

// A drawn element that never takes taps: frames, icons, shading.
engine::Image* Decoration(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& sprite,
                          Color tint = Color::White()) {
  auto* image = Picture(*Child(parent, name, position, size), sprite, tint);
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                    std::string text = {}, Color tint = kPale) {
  auto* label = Child(parent, name, position, size)->AddComponent<engine::Text>(std::move(text), fontSize, tint);
  label->bold = true;
  label->outline = Color::Black();
  return label;
}

// A bar: the background, and a fill growing from the background's left edge (the rules size the
// fill against its parent's width).
struct Bar {
  Node* back;
  Node* fill;
};
Bar MakeBar(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& fillPicture) {
  Node* back = Child(parent, name, position, size);
  Picture(*back, "bar_back");
  Node* fill = Child(*back, "Fill", {-size.x * 0.5f, 0.f}, {size.x, size.y - 10.f});
  fill->transform.pivot = {0.f, 0.5f};
  Picture(*fill, fillPicture)->raycastTarget = false;
  return {back, fill};
}

engine::Button* MakeButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                         std::string caption, float fontSize = 50.f) {
  Node* node = Child(parent, name, position, size);
  Picture(*node, picture);
  node->AddComponent<engine::CanvasGroup>();
  if (!caption.empty()) Label(*node, "Text", {0.f, 4.f}, {size.x - 40.f, size.y - 20.f}, fontSize, std::move(caption));
  return node->AddComponent<engine::Button>();
}

// The flip button says where a tap takes the player: to the enemy's cards, or back to the hero's.
class FlipCaption final : public engine::Component {
 public:
  engine::Ref<LookTableCards> look;
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Image> icon;
  std::string toEnemy, toHero, enemyIcon, heroIcon;

 protected:
  void LateUpdate() override {
    if (!look || !caption) return;
    const bool enemy = look->ShowingEnemy();
    caption->text = enemy ? toHero : toEnemy;
    if (icon) icon->sprite = enemy ? heroIcon : enemyIcon;
  }
};

// A full-screen end panel: dimmed backdrop that takes every tap, a framed box with a ribbon title.
Node* MakeEndPanel(Node& window, const std::string& name, const std::string& title, Color titleColor,
                   const std::string& emblem) {
  Node* panel = Child(window, name, {}, layout::kCanvas);
  Picture(*panel, "", Color::Black().WithAlpha(0.72f));
  panel->AddComponent<engine::CanvasGroup>();
  const Vec2 boxSize = layout::kEndPanelSize;
  Node* box = Child(*panel, "Box", {0.f, 20.f}, boxSize);
  Picture(*box, "panel");
  Decoration(*box, "Inner", {0.f, 20.f}, {boxSize.x - 80.f, boxSize.y - 360.f}, "panel_dark");
  Decoration(*box, "Ribbon", {0.f, boxSize.y * 0.5f - 20.f}, {640.f, 150.f}, "button", titleColor);
  Label(*box, "Title", {0.f, boxSize.y * 0.5f - 16.f}, {600.f, 120.f}, 84.f, title, kPale);
  Decoration(*box, "Emblem", {0.f, 250.f}, {190.f, 190.f}, emblem);
  panel->SetActive(false);
  return panel;
}

std::string Term(const engine::ILocalization& localization, const char* term, const char* fallback) {
  return localization.HasTerm(term) ? localization.Get(term) : fallback;
}

// The frames under everything: the enemy's header and stage, the card table's cloth, the dice
// tray with one socket per die slot, and the hero's panel with the hero's name.
void BuildBackdrop(Node& window, const std::string& heroName) {
  Node* backdrop = Child(window, "Backdrop", {}, layout::kCanvas);
  Decoration(*backdrop, "Header", layout::kHeaderPanel, layout::kHeaderPanelSize, "panel");
  Decoration(*backdrop, "EnemyStage", layout::kEnemyStage, layout::kEnemyStageSize, "panel_dark");
  Decoration(*backdrop, "Table", layout::kTablePanel, layout::kTablePanelSize, "panel");
  Decoration(*backdrop, "Cloth", layout::kTablePanel, layout::kTablePanelSize - Vec2{36.f, 36.f}, "", kFelt);
  Decoration(*backdrop, "DiceTray", layout::kDiceTray, layout::kDiceTraySize, "panel");
  for (std::size_t i = 0; i < layout::kDiceHero.size(); ++i)
    Decoration(*backdrop, "Socket_" + std::to_string(i), layout::kDiceHero[i], layout::kDieSize + Vec2{10.f, 10.f},
               "bar_back", Color::White().WithAlpha(0.8f));
  Decoration(*backdrop, "HeroPanel", layout::kHeroPanel, layout::kHeroPanelSize, "panel");
  Label(*backdrop, "Text_NameHero", {0.f, layout::kHeroEffects[0].y + 4.f}, {340.f, 56.f}, 40.f, heroName, kGold);
}

// The card record a battle template belongs to (each side's templates are one per card).
const AssetItem* CardOfPattern(const Content& content, bool isHero, int idx) {
  for (const AssetItem* item : content.Cards())
    if (item->isHeroCard() == isHero && item->IdxPatternCard() == idx) return item;
  return nullptr;
}

std::vector<engine::Prefab> CardPrefabs(const BattleEnv& env, const std::vector<const CardTemplate*>& patterns,
                                        bool isHero) {
  std::vector<engine::Prefab> prefabs(patterns.size());
  for (std::size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i]) {
      const AssetItem* item = CardOfPattern(env->content, isHero, static_cast<int>(i));
      prefabs[i] = MakeCardPrefab(env, *patterns[i], isHero, item ? item->SizeIcon() : 1, "Card",
                                  item ? item->UIIcon() : std::string());
    }
  return prefabs;
}

}  // namespace

BattleWindowParts BuildBattleWindow(Node& parent, const BattleEnv& env, AccessObjects* access) {
  const auto& loc = env->localization;
  auto& records = env->records;
  BattleWindowParts parts;

  Node* window = Child(parent, "BattleWindow", {}, layout::kCanvas);
  window->SetActive(false);
  parts.window = window;
  Picture(*window, "", kBackdrop);
  BuildBackdrop(*window, records.dataHero.Name_En);

  // Controllers live on the window itself.
  auto* battle = window->AddComponent<Battle>(env);
  auto* counter = window->AddComponent<UICounter>(env);
  auto* effects = window->AddComponent<ParametersEffects>(env);
  auto* attack = window->AddComponent<AttackEnemy>(env);
  auto* windowAnimator = window->AddComponent<StateAnimator>();
  parts.battle = battle;
  parts.uiCounter = counter;
  parts.effects = effects;
  parts.attackEnemy = attack;
  battle->uiCounter = counter;
  battle->parametersEffects = effects;
  battle->attackEnemy = attack;
  counter->battle = battle;
  counter->effects = effects;
  counter->windowAnimator = windowAnimator;

  // --- the enemy, at the top ---
  Node* enemyArea = Child(*window, "EnemyArea", {}, {});
  counter->counterMov = Label(*enemyArea, "Text_Counter_Move", layout::kTurnCounter, {200.f, 64.f}, 38.f, "", kGold);
  counter->nameEnemy = Label(*enemyArea, "Text_NameEnemy", layout::kEnemyName, {560.f, 84.f}, 60.f);
  Bar enemyHp = MakeBar(*enemyArea, "HP_Enemy", layout::kEnemyHpBar, layout::kHpBarSize, "bar_fill_hp");
  counter->uiHP_Enemy = enemyHp.fill;
  counter->counterHP_Enemy = Label(*enemyHp.back, "Text_HP", {0.f, 2.f}, layout::kHpBarSize, 34.f);
  Decoration(*enemyArea, "Icon_Dice_Enemy", layout::kEnemyDiceCount - Vec2{62.f, 0.f}, {56.f, 56.f}, "dice_enemy_6");
  counter->counterDicey_Enemy =
      Label(*enemyArea, "Text_Dice_Enemy", layout::kEnemyDiceCount + Vec2{16.f, 0.f}, {90.f, 60.f}, 42.f);
  Node* figure = Child(*enemyArea, "EnemyFigure", layout::kEnemyPicture, layout::kEnemyPictureSize);
  battle->enemyPicture = Picture(*figure, "");
  figure->GetComponent<engine::Image>()->preserveAspect = true;

  Node* enemyFolderNode = Child(*window, "Folder_Effects_Enemy", {}, {});
  auto* enemyFolder = enemyFolderNode->AddComponent<FolderEffects>(false);
  enemyFolder->posEffects.assign(layout::kEnemyEffects.begin(), layout::kEnemyEffects.end());
  enemyFolder->parametersEffects = effects;
  effects->EnemyFolder = enemyFolder;

  // --- the card table, in the middle ---
  Node* view = Child(*window, "ScrollCards", layout::kTableViewPosition, layout::kTableViewSize);
  auto* scroll = view->AddComponent<ScrollCards>(env);
  Node* table = Child(*view, "Cards", {Cards::kRowStartX, 0.f}, {0.f, 0.f});
  auto* cards = table->AddComponent<Cards>(env);
  auto* look = table->AddComponent<LookTableCards>();
  parts.cards = cards;
  parts.scrollCards = scroll;
  parts.lookTable = look;
  scroll->contentRect = table;
  scroll->cards = cards;
  scroll->standartPagePosition = layout::kStandardPagePosition;
  scroll->standartPageWidth = layout::kStandardPageWidth;
  cards->_container = table;
  cards->scrollCards = scroll;
  cards->parametersEffects = effects;
  cards->heroPatterns = CardPrefabs(env, records.dataCards.Hero_PatternsCards, true);
  cards->enemyPatterns = CardPrefabs(env, records.dataCards.Enemy_PatternsCards, false);
  if (records.dataHero.defaultCard)
    cards->TemplateDefaultCards(MakeDefaultCardPrefab(env, *records.dataHero.defaultCard));
  look->folderCards = table;
  look->uiCounter = counter;
  battle->scrollCards = scroll;
  battle->_cards = cards;
  attack->cards = cards;
  attack->scrollCards = scroll;

  // --- the hero's effects and bars ---
  Node* heroFolderNode = Child(*window, "Folder_Effects_Hero", {}, {});
  auto* heroFolder = heroFolderNode->AddComponent<FolderEffects>(true);
  heroFolder->posEffects.assign(layout::kHeroEffects.begin(), layout::kHeroEffects.end());
  heroFolder->parametersEffects = effects;
  effects->HeroFolder = heroFolder;

  Node* heroArea = Child(*window, "HeroArea", {}, {});
  Bar heroHp = MakeBar(*heroArea, "HP_Hero", layout::kHeroHpBar, layout::kHpBarSize, "bar_fill_hp");
  counter->uiHP_Hero = heroHp.fill;
  counter->counterHP_Hero = Label(*heroHp.back, "Text_HP", {0.f, 2.f}, layout::kHpBarSize, 34.f);
  Decoration(*heroArea, "Icon_Dice_Hero", layout::kHeroDiceCount - Vec2{62.f, 0.f}, {56.f, 56.f}, "dice_6");
  counter->counterDicey_Hero =
      Label(*heroArea, "Text_Dice_Hero", layout::kHeroDiceCount + Vec2{16.f, 0.f}, {90.f, 60.f}, 42.f);
  Bar ability = MakeBar(*heroArea, "Bar_Ability", layout::kAbilityBar, layout::kAbilityBarSize, "bar_fill_ability");
  counter->BlackPanel = ability.back;
  counter->RedPanel = ability.fill;
  auto* abilityButton = ability.back->AddComponent<engine::Button>();
  abilityButton->onClick.AddListener([counter] { counter->StartAdility(); });
  Node* ready = Child(*ability.back, "Ready", {layout::kAbilityBarSize.x * 0.5f + 40.f, 0.f}, {60.f, 60.f});
  Picture(*ready, "icon_lightning")->raycastTarget = false;
  ready->SetActive(false);
  counter->pacticle = ready;

  // --- the dice pool ---
  Node* poolNode = Child(*window, "Dicey", {}, {});
  auto* dicey = poolNode->AddComponent<Dicey>(env);
  auto* diceEffects = poolNode->AddComponent<DiceEffects>(env);
  parts.dicey = dicey;
  dicey->DiceyTemplates = MakeDicePrefabs(env);
  dicey->PositionDiceyHero.assign(layout::kDiceHero.begin(), layout::kDiceHero.end());
  dicey->PositionDiceyEnemy.assign(layout::kDiceEnemy.begin(), layout::kDiceEnemy.end());
  dicey->parametersEffects = effects;
  dicey->diceEffects = diceEffects;
  dicey->uiCounter = counter;
  diceEffects->parametersEffects = effects;
  diceEffects->dicey = dicey;
  counter->folderDice = dicey;
  battle->_dicey = dicey;
  attack->dicey = dicey;

  // --- the controls ---
  auto* look_button = MakeButton(*window, "Btn_LookEnemyCard", layout::kLookEnemy, layout::kLookEnemySize, "button", "");
  {
    const Vec2 size = layout::kLookEnemySize;
    auto* eye = Decoration(*look_button->node(), "Icon", {-size.x * 0.5f + 70.f, 2.f}, {84.f, 96.f}, "card_enemy");
    auto* caption = Label(*look_button->node(), "Text", {48.f, 4.f}, {size.x - 130.f, size.y - 20.f}, 40.f);
    auto* flip = look_button->node()->AddComponent<FlipCaption>();
    flip->look = look;
    flip->caption = caption;
    flip->icon = eye;
    flip->toEnemy = Term(loc, "Battle/Enemy cards", "Enemy cards");
    flip->toHero = Term(loc, "Battle/Your cards", "Your cards");
    flip->enemyIcon = "card_enemy";
    flip->heroIcon = "card_default";
    caption->text = flip->toEnemy;
  }
  auto* lookAnimator = look_button->node()->AddComponent<StateAnimator>();
  look_button->onClick.AddListener([look] { look->Toggle(); });
  look->BtnTables = lookAnimator;
  attack->btnLookTable = lookAnimator;
  battle->btnLookEnemyCard = look_button;

  auto* endTurn = MakeButton(*window, "Btn_EndOfTurn", layout::kEndOfTurn, layout::kEndOfTurnSize, "button_green",
                             Term(loc, "Battle/End of turn", "End turn"));
  counter->Btn_EndOfTurn = endTurn->node()->GetComponent<engine::CanvasGroup>();
  // A closed window's End-of-turn control rests at half opacity, so the opening pulse of the
  // turn counter brings it up to full for the hero's first turn.
  if (counter->Btn_EndOfTurn) counter->Btn_EndOfTurn->alpha = 0.5f;
  dicey->Btn_NextMov = endTurn;
  look->Btn_EndOfTurn = endTurn;
  attack->Btn_EndOfTurn = endTurn;
  attack->battle = battle;
  attack->uiCounter = counter;
  battle->btnEndOfTurn = endTurn;

  // Shown during the enemy's turn; it covers the hero's controls and leaves the health in view.
  Node* endStep = Child(*window, "panel_EndStep", layout::kEndStepPanel, layout::kEndStepPanelSize);
  Picture(*endStep, "", kBackdrop);
  Decoration(*endStep, "Frame", {}, layout::kEndStepPanelSize - Vec2{16.f, 8.f}, "panel_dark");
  Decoration(*endStep, "Icon", {-380.f, -22.f}, {110.f, 110.f}, "dice_enemy_5");
  Decoration(*endStep, "Icon2", {380.f, -22.f}, {110.f, 110.f}, "dice_enemy_2");
  Label(*endStep, "Text", {0.f, -22.f}, {600.f, 110.f}, 68.f, Term(loc, "Battle/Enemy turn", "Enemy turn"), kGold);
  endStep->SetActive(false);
  battle->panel_EndStep = endStep;

  // The ending hero turn: panel, one counter step, the table sent away, the hero's leftover dice
  // out of the pool, the enemy's dice and cards, then the enemy's player (its first move comes 2 s later).
  endTurn->onClick.AddListener([endStep = engine::Ref<Node>(endStep), counter, scroll, dicey, cards, attack] {
    if (endStep) endStep->SetActive(true);
    counter->UpdateStep();
    scroll->ClearCards(true);
    dicey->ClearDicey();
    dicey->SpawnDiceyEnemy();
    cards->LoadCardsEnemy();
    attack->EnemyAttack();
  });

  // The scroll hint.
  Node* hintHolder = Child(*window, "BattleScrollTutorial", {}, {});
  auto* hint = hintHolder->AddComponent<BattleScrollTutorial>(env);
  Node* hintNode = Child(*hintHolder, "ScrollHint", {0.f, 300.f}, {520.f, 74.f});
  Picture(*hintNode, "panel", Color::White().WithAlpha(0.9f))->raycastTarget = false;
  Label(*hintNode, "Text", {}, {500.f, 64.f}, 36.f, Term(loc, "Battle/Swipe for more cards", "<  swipe for more cards  >"));
  hint->scrollTutorial = hintNode;

  // --- the end panels ---
  Node* decay = Child(*window, "Decay", {}, layout::kCanvas);
  Picture(*decay, "", Color::Black().WithAlpha(0.6f));
  decay->SetActive(false);
  battle->_decay = decay;

  // Victory: the reward rows, the experience bar, the prize button.
  Node* win = MakeEndPanel(*window, "Panel_EndBattle_HeroWin", Term(loc, "Battle/Victory", "Victory"),
                           Color::Hex(0xd9a93a), "icon_coin");
  Node* winBox = win->Find("Box");
  battle->Panel_EndBattle_HeroWin = win;
  battle->animHeroWin = win->AddComponent<StateAnimator>();
  Decoration(*winBox, "Row_Money", {0.f, 80.f}, {680.f, 100.f}, "bar_back");
  Decoration(*winBox, "Icon_Money", {-280.f, 80.f}, {80.f, 80.f}, "icon_coin");
  Label(*winBox, "Label_Money", {-60.f, 80.f}, {340.f, 80.f}, 44.f, Term(loc, "Battle/Money", "Money"))->alignment =
      engine::TextAlign::MiddleLeft;
  battle->Text_Counter_Money = Label(*winBox, "Text_Counter_Money", {230.f, 80.f}, {200.f, 80.f}, 58.f, "", kGold);
  Decoration(*winBox, "Row_Experience", {0.f, -40.f}, {680.f, 100.f}, "bar_back");
  Decoration(*winBox, "Icon_Experience", {-280.f, -40.f}, {80.f, 80.f}, "icon_hourglass");
  Label(*winBox, "Label_Experience", {-60.f, -40.f}, {340.f, 80.f}, 44.f,
        Term(loc, "Battle/Experience", "Experience"))->alignment = engine::TextAlign::MiddleLeft;
  battle->Text_Counter_Ex = Label(*winBox, "Text_Counter_Ex", {230.f, -40.f}, {200.f, 80.f}, 58.f, "", kGold);
  Label(*winBox, "Label_Level", {0.f, -130.f}, {600.f, 50.f}, 34.f, Term(loc, "Menu/Level", "Level"),
        kPale.WithAlpha(0.85f));
  Node* expBack = Child(*winBox, "expirienceBlackBar", {0.f, -185.f}, layout::kExperienceBarSize);
  Picture(*expBack, "bar_back");
  Node* expFill = Child(*expBack, "expirienceRedBar", {-layout::kExperienceBarSize.x * 0.5f, 0.f},
                        {0.f, layout::kExperienceBarSize.y - 10.f});
  expFill->transform.pivot = {0.f, 0.5f};
  Picture(*expFill, "bar_fill_xp")->raycastTarget = false;
  battle->expirienceBlackBar = expBack;
  battle->expirienceRedBar = expFill;
  auto* prize = MakeButton(*winBox, "Btn_Take_Prize", {0.f, -390.f}, {460.f, 150.f}, "button_green",
                           Term(loc, "Battle/Take", "Collect"), 56.f);
  prize->onClick.AddListener([battle] { battle->EndBattle_HeroWin(); });
  battle->Btn_Take_Prize = prize;

  // Defeat: the run is over.
  Node* loss = MakeEndPanel(*window, "Panel_EndBattle_EnemyWin", Term(loc, "Battle/Defeat", "Defeat"),
                            Color::Hex(0xb8453a), "icon_skull");
  battle->Panel_EndBattle_EnemyWin = loss;
  battle->animEnemyWin = loss->AddComponent<StateAnimator>();
  Label(*loss->Find("Box"), "Text", {0.f, -20.f}, {680.f, 200.f}, 46.f,
        Term(loc, "Battle/Defeat text", "Your hero has fallen.\nThe run is over."));
  auto* lossButton = MakeButton(*loss->Find("Box"), "Btn_EndBattle", {0.f, -390.f}, {460.f, 150.f}, "button_red",
                                Term(loc, "Menu/BACK", "Back"), 56.f);
  lossButton->onClick.AddListener([battle] { battle->EndBattle_EnemyWin(); });

  // A beaten boss: the episode is done and the next one opens.
  Node* episode = MakeEndPanel(*window, "Panel_EndBattle_NewEpisode", Term(loc, "Menu/EPISODE", "Episode"),
                               Color::Hex(0x6a4aa8), "icon_eye");
  battle->Panel_EndBattle_NewEpisode = episode;
  battle->animNewEpisode = episode->AddComponent<StateAnimator>();
  Label(*episode->Find("Box"), "Text", {0.f, -20.f}, {680.f, 200.f}, 46.f,
        Term(loc, "Battle/Episode done", "Episode complete!\nA new episode awaits."), kGold);
  auto* episodeButton = MakeButton(*episode->Find("Box"), "Btn_NewEpisode", {0.f, -390.f}, {460.f, 150.f},
                                   "button_green", Term(loc, "Battle/Next", "Continue"), 56.f);
  episodeButton->onClick.AddListener([battle] { battle->TapNewEpisode(); });

  BuildBattleEffectsView(*window, *effects);
  attack->Panel_EndStep = endStep;

  if (access) {
    access->battle = battle;
    access->cards = cards;
  }
  return parts;
}

}  // namespace game
