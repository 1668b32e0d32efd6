#include "game/scenes/BattleWindow.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleButton.h"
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
#include "game/shell/GameContext.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kGold = Color::Hex(0xf5d67a);
constexpr Color kPale = Color::Hex(0xf2ede4);

Node* Child(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
  Node* node = parent.CreateChild(name);
  node->transform.position = position;
  node->transform.size = size;
  return node;
}

engine::Image* Picture(Node& node, const std::string& sprite, Color tint = Color::White()) {
  return node.AddComponent<engine::Image>(sprite, tint);
}

engine::Text* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                    std::string text = {}, Color tint = kPale) {
  auto* label = Child(parent, name, position, size)->AddComponent<engine::Text>(std::move(text), fontSize, tint);
  label->bold = true;
  label->outline = Color::Black();
  return label;
}

// A bar: the background, and a fill growing from the background's left edge.
struct Bar {
  Node* back;
  Node* fill;
};
Bar MakeBar(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& fillPicture) {
  Node* back = Child(parent, name, position, size);
  Picture(*back, "bar_back");
  Node* fill = Child(*back, "Fill", {-size.x * 0.5f, 0.f}, {size.x, size.y - 8.f});
  fill->transform.pivot = {0.f, 0.5f};
  Picture(*fill, fillPicture)->raycastTarget = false;
  return {back, fill};
}

BattleButton* MakeButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                         std::string caption) {
  Node* node = Child(parent, name, position, size);
  Picture(*node, picture);
  node->AddComponent<engine::CanvasGroup>();
  if (!caption.empty()) Label(*node, "Text", {}, size, 44.f, std::move(caption));
  return node->AddComponent<BattleButton>();
}

// A full-screen end panel: dimmed backdrop that takes every tap, a framed box with a title.
Node* MakeEndPanel(Node& window, const std::string& name, const std::string& title, Color titleColor) {
  Node* panel = Child(window, name, {}, layout::kCanvas);
  Picture(*panel, "panel_dark", Color::White().WithAlpha(0.78f));
  panel->AddComponent<engine::CanvasGroup>();
  Node* box = Child(*panel, "Box", {}, layout::kEndPanelSize);
  Picture(*box, "panel");
  Label(*box, "Title", {0.f, 360.f}, {700.f, 110.f}, 86.f, title, titleColor);
  panel->SetActive(false);
  return panel;
}

std::string Term(const engine::ILocalization& localization, const char* term, const char* fallback) {
  return localization.HasTerm(term) ? localization.Get(term) : fallback;
}

int CardSize(const Content& content, bool isHero, int idx) {
  for (const AssetItem* item : content.Cards())
    if (item->isHeroCard() == isHero && item->IdxPatternCard() == idx) return item->SizeIcon();
  return 1;
}

std::vector<engine::Prefab> CardPrefabs(const BattleEnv& env, const std::vector<const CardTemplate*>& patterns,
                                        bool isHero) {
  std::vector<engine::Prefab> prefabs(patterns.size());
  for (std::size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i])
      prefabs[i] = MakeCardPrefab(env, *patterns[i], isHero, CardSize(env->content, isHero, static_cast<int>(i)), "Card");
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
  Picture(*window, "panel_dark", Color::Hex(0x1d1a26));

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
  counter->counterMov = Label(*enemyArea, "Text_Counter_Move", layout::kTurnCounter, {240.f, 70.f}, 40.f, "", kGold);
  counter->nameEnemy = Label(*enemyArea, "Text_NameEnemy", layout::kEnemyName, {520.f, 80.f}, 60.f);
  Bar enemyHp = MakeBar(*enemyArea, "HP_Enemy", layout::kEnemyHpBar, layout::kHpBarSize, "bar_fill_hp");
  counter->uiHP_Enemy = enemyHp.fill;
  counter->counterHP_Enemy = Label(*enemyHp.back, "Text_HP", {}, layout::kHpBarSize, 32.f);
  counter->counterDicey_Enemy = Label(*enemyArea, "Text_Dice_Enemy", layout::kEnemyDiceCount, {120.f, 60.f}, 40.f);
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
    cards->TemplateDefaultCards(MakeCardPrefab(env, *records.dataHero.defaultCard, true, 1, "_DefaultCard"));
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
  counter->counterHP_Hero = Label(*heroHp.back, "Text_HP", {}, layout::kHpBarSize, 32.f);
  counter->counterDicey_Hero = Label(*heroArea, "Text_Dice_Hero", layout::kHeroDiceCount, {120.f, 60.f}, 40.f);
  Bar ability = MakeBar(*heroArea, "Bar_Ability", layout::kAbilityBar, layout::kAbilityBarSize, "bar_fill_ability");
  counter->BlackPanel = ability.back;
  counter->RedPanel = ability.fill;
  auto* abilityButton = ability.back->AddComponent<BattleButton>();
  abilityButton->onClick.AddListener([counter] { counter->StartAdility(); });
  Node* ready = Child(*ability.back, "Ready", {layout::kAbilityBarSize.x * 0.5f + 30.f, 0.f}, {48.f, 48.f});
  Picture(*ready, "bar_fill_ability", kGold)->raycastTarget = false;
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
  Node* eye = Child(*look_button->node(), "Icon", {}, {90.f, 90.f});
  Picture(*eye, "card_enemy")->raycastTarget = false;
  auto* lookAnimator = look_button->node()->AddComponent<StateAnimator>();
  look_button->onClick.AddListener([look] { look->Toggle(); });
  look->BtnTables = lookAnimator;
  attack->btnLookTable = lookAnimator;
  battle->btnLookEnemyCard = look_button;

  auto* endTurn = MakeButton(*window, "Btn_EndOfTurn", layout::kEndOfTurn, layout::kEndOfTurnSize, "button_green",
                             Term(loc, "Battle/End of turn", "End turn"));
  counter->Btn_EndOfTurn = endTurn->node()->GetComponent<engine::CanvasGroup>();
  dicey->Btn_NextMov = endTurn;
  look->Btn_EndOfTurn = endTurn;
  attack->Btn_EndOfTurn = endTurn;
  attack->battle = battle;
  attack->uiCounter = counter;
  battle->btnEndOfTurn = endTurn;

  // Shown during the enemy's turn; it covers the hero's controls.
  Node* endStep = Child(*window, "panel_EndStep", layout::kEndStepPanel, layout::kEndStepPanelSize);
  Picture(*endStep, "panel_dark", Color::White().WithAlpha(0.72f));
  Label(*endStep, "Text", {0.f, -40.f}, {900.f, 100.f}, 64.f, Term(loc, "Battle/Enemy turn", "Enemy turn"), kGold);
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
  Node* hintNode = Child(*hintHolder, "ScrollHint", {0.f, 200.f}, {520.f, 70.f});
  Picture(*hintNode, "panel", Color::White().WithAlpha(0.85f))->raycastTarget = false;
  Label(*hintNode, "Text", {}, {500.f, 60.f}, 36.f, "<  >");
  hint->scrollTutorial = hintNode;

  // --- the end panels ---
  Node* decay = Child(*window, "Decay", {}, layout::kCanvas);
  Picture(*decay, "panel_dark", Color::Black().WithAlpha(0.6f));
  decay->SetActive(false);
  battle->_decay = decay;

  Node* win = MakeEndPanel(*window, "Panel_EndBattle_HeroWin", Term(loc, "Battle/Victory", "Victory"), kGold);
  Node* winBox = win->Find("Box");
  battle->Panel_EndBattle_HeroWin = win;
  battle->animHeroWin = win->AddComponent<StateAnimator>();
  Label(*winBox, "Label_Money", {-150.f, 180.f}, {320.f, 70.f}, 44.f, Term(loc, "Battle/Money", "Money"));
  battle->Text_Counter_Money = Label(*winBox, "Text_Counter_Money", {170.f, 180.f}, {220.f, 70.f}, 56.f, "", kGold);
  Label(*winBox, "Label_Experience", {-150.f, 60.f}, {320.f, 70.f}, 44.f, Term(loc, "Battle/Experience", "Experience"));
  battle->Text_Counter_Ex = Label(*winBox, "Text_Counter_Ex", {170.f, 60.f}, {220.f, 70.f}, 56.f, "", kGold);
  Node* expBack = Child(*winBox, "expirienceBlackBar", {0.f, -70.f}, layout::kExperienceBarSize);
  Picture(*expBack, "bar_back");
  Node* expFill = Child(*expBack, "expirienceRedBar", {-layout::kExperienceBarSize.x * 0.5f, 0.f},
                        {0.f, layout::kExperienceBarSize.y - 8.f});
  expFill->transform.pivot = {0.f, 0.5f};
  Picture(*expFill, "bar_fill_xp")->raycastTarget = false;
  battle->expirienceBlackBar = expBack;
  battle->expirienceRedBar = expFill;
  auto* prize = MakeButton(*winBox, "Btn_Take_Prize", {0.f, -300.f}, {420.f, 140.f}, "button_green", "OK");
  prize->onClick.AddListener([battle] { battle->EndBattle_HeroWin(); });
  battle->Btn_Take_Prize = prize;

  Node* loss = MakeEndPanel(*window, "Panel_EndBattle_EnemyWin", Term(loc, "Battle/Defeat", "Defeat"), Color::Hex(0xe0685a));
  battle->Panel_EndBattle_EnemyWin = loss;
  battle->animEnemyWin = loss->AddComponent<StateAnimator>();
  auto* lossButton = MakeButton(*loss->Find("Box"), "Btn_EndBattle", {0.f, -300.f}, {420.f, 140.f}, "button_red", "OK");
  lossButton->onClick.AddListener([battle] { battle->EndBattle_EnemyWin(); });

  Node* episode = MakeEndPanel(*window, "Panel_EndBattle_NewEpisode", Term(loc, "Menu/EPISODE", "Episode"), kGold);
  battle->Panel_EndBattle_NewEpisode = episode;
  battle->animNewEpisode = episode->AddComponent<StateAnimator>();
  auto* episodeButton = MakeButton(*episode->Find("Box"), "Btn_NewEpisode", {0.f, -300.f}, {420.f, 140.f}, "button_green", "OK");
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
