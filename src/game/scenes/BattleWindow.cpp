#include "game/scenes/BattleWindow.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/PlacementChoice.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCardDescription.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BattleScrollTutorial.h"
#include "game/battle/DiceEffects.h"
#include "game/battle/EndOfTurnLook.h"
#include "game/battle/Dicey.h"
#include "game/battle/FolderEffects.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/UICounter.h"
#include "game/battle/Cards.h"
#include "game/battle/LookTableCards.h"
#include "game/battle/ScrollCards.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/BattleEffectsView.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleTemplates.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/core/GameContext.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kGold = Color::Hex(0xf5d67a);
constexpr Color kPale = Color::Hex(0xf2ede4);
constexpr Color kBackdrop = Color::Hex(0x1b1512);  // behind everything: a warm near-black
constexpr Color kFelt = Color::Hex(0x1f3a30);      // the card table's cloth

using ui::Decoration;
using ui::Element;
using ui::Picture;
using ui::Term;

// Battle words: bold, pale, outlined in black so they read over any picture.
constexpr ui::TextStyle kText{48.f, kPale, true, Color::Black()};

engine::Text* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                    std::string text = {}, Color tint = kPale) {
  return ui::Label(parent, name, position, size, std::move(text), kText.Sized(fontSize).Coloured(tint));
}

// Battle buttons have an opacity group of their own: the rules dim them and close them to taps.
engine::Button* MakeButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                           std::string caption, float fontSize = 50.f) {
  const ui::ButtonStyle style{kText.Sized(fontSize), {0.f, 4.f}, {40.f, 20.f}, true};
  return ui::MakeButton(parent, name, position, size, picture, std::move(caption), style);
}

// A bar: the background, and a fill growing from the background's left edge (the rules size the
// fill against its parent's width).
struct Bar {
  Node* back;
  Node* fill;
};
Bar MakeBar(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& fillPicture) {
  Node* back = ui::Panel(parent, name, position, size, "bar_back");
  Node* fill = Element(*back, "Fill", {-size.x * 0.5f, 0.f}, {size.x, size.y - 10.f});
  fill->transform.pivot = {0.f, 0.5f};
  Picture(*fill, fillPicture)->raycastTarget = false;
  return {back, fill};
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

// The card description: a dimmed screen that closes on a tap, a large framed card with the name,
// the values the slot takes and what the card does.
void BuildCardDescription(Node& window, const engine::ILocalization& loc, AccessObjects* access) {
  Node* panel = ui::Panel(window, "Panel_CardDescription", {}, layout::kCanvas, "", Color::Black().WithAlpha(0.62f));
  auto* description = panel->AddComponent<BattleCardDescription>();
  description->panel = panel;
  description->localization = &loc;
  engine::Ref<BattleCardDescription> target(description);
  auto* close = panel->AddComponent<engine::Button>();
  close->pressedTint = Color::White();
  close->onClick.AddListener([target] {
    if (target) target->Close();
  });
  const Vec2 size{640.f, 880.f};
  Node* card = ui::Panel(*panel, "Card", {0.f, 60.f}, size, "card_default");
  description->face = card->GetComponent<engine::Image>();
  description->face->raycastTarget = false;
  Decoration(*card, "Inner", {0.f, -20.f}, size - Vec2{70.f, 150.f}, "panel_dark", Color::White().WithAlpha(0.85f));
  description->side = Label(*card, "Side", {0.f, size.y * 0.5f - 40.f}, {520.f, 44.f}, 32.f, "", kGold);
  description->title = Label(*card, "Title", {0.f, size.y * 0.5f - 110.f}, {560.f, 96.f}, 60.f);
  description->rule = Label(*card, "Rule", {0.f, 150.f}, {540.f, 70.f}, 44.f, "", kGold);
  description->description = Label(*card, "Description", {0.f, -110.f}, {520.f, 400.f}, 44.f);
  Label(*panel, "Hint", {0.f, -460.f}, {800.f, 60.f}, 36.f, Term(loc, "Battle/Tap to close", "Tap to close"),
        kPale.WithAlpha(0.8f));
  panel->SetActive(false);
  if (access) access->cardDescriptions = description;
}

// The window shakes sideways when the hero is hurt ("Battle_Mov"), then rests.
std::shared_ptr<const engine::AnimationClip> HurtShake() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Battle_Mov";
  engine::AnimationTrack sway;
  sway.property = engine::AnimatedProperty::PositionX;
  sway.curve = engine::AnimationCurve::Linear(0.f, 0.f, 0.05f, -16.f);
  for (auto [t, x] : {std::pair{0.12f, 13.f}, {0.19f, -9.f}, {0.26f, 5.f}, {0.33f, 0.f}}) sway.curve.AddKey(t, x);
  clip->tracks.push_back(std::move(sway));
  return clip;
}

// --- one builder per area of the screen, top to bottom, in drawing order ---

// The frames under everything: the enemy's header and stage, the card table's cloth, the dice
// tray with one socket per die slot, and the hero's panel with the hero's name.
void BuildBackdrop(Node& window, const std::string& heroName) {
  Node* backdrop = Element(window, "Backdrop", {}, layout::kCanvas);
  Decoration(*backdrop, "Header", layout::kHeaderPanel, layout::kHeaderPanelSize, "panel");
  Decoration(*backdrop, "EnemyStage", layout::kEnemyStage, layout::kEnemyStageSize, "panel_dark");
  Decoration(*backdrop, "Table", layout::kTablePanel, layout::kTablePanelSize, "panel");
  Decoration(*backdrop, "Cloth", layout::kTablePanel, layout::kClothSize, "", kFelt);
  Decoration(*backdrop, "DiceTray", layout::kDiceTray, layout::kDiceTraySize, "panel");
  for (std::size_t i = 0; i < layout::kDiceHero.size(); ++i)
    Decoration(*backdrop, "Socket_" + std::to_string(i), layout::kDiceHero[i], layout::kDieSize + Vec2{10.f, 10.f},
               "bar_back", Color::White().WithAlpha(0.8f));
  Decoration(*backdrop, "HeroPanel", layout::kHeroPanel, layout::kHeroPanelSize, "panel");
  Label(*backdrop, "Text_NameHero", {0.f, layout::kHeroEffects[0].y + 4.f}, {340.f, 56.f}, 40.f, heroName, kGold);
}

// Tap-to-place and the keys: the ring around the chosen die and the focus ring around a card,
// under the panels that cover the table.
void BuildPlacementChoice(Node& window, Battle& battle) {
  auto* choice = window.AddComponent<PlacementChoice>();
  choice->battle = &battle;
  engine::Image* chosen = Decoration(window, "ChosenDieRing", {}, layout::kDieSize, "focus_ring", kGold);
  engine::Image* focus = Decoration(window, "FocusRing", {}, layout::kHeroCardSize, "focus_ring", Color::White());
  chosen->node()->SetActive(false);
  focus->node()->SetActive(false);
  choice->chosenRing = chosen->node();
  choice->focusRing = focus->node();
}

// The controllers live on the window itself and know each other.
BattleWindowParts BuildControllers(Node& window, const BattleEnv& env) {
  BattleWindowParts parts;
  parts.window = &window;
  parts.battle = window.AddComponent<Battle>(env);
  parts.uiCounter = window.AddComponent<UICounter>(env);
  parts.effects = window.AddComponent<ParametersEffects>(env);
  parts.attackEnemy = window.AddComponent<AttackEnemy>(env);
  auto* windowAnimator = window.AddComponent<engine::Animator>();
  windowAnimator->AddState("Idle");
  windowAnimator->AddState("Battle_Mov", HurtShake());
  windowAnimator->AddTransition({"Battle_Mov", "Idle", "", true, 1.f});
  parts.battle->uiCounter = parts.uiCounter;
  parts.battle->parametersEffects = parts.effects;
  parts.battle->attackEnemy = parts.attackEnemy;
  parts.uiCounter->battle = parts.battle;
  parts.uiCounter->effects = parts.effects;
  parts.uiCounter->windowAnimator = windowAnimator;
  parts.attackEnemy->battle = parts.battle;
  parts.attackEnemy->uiCounter = parts.uiCounter;
  return parts;
}

// The header and stage: turn counter, the enemy's name, health and dice, its figure.
void BuildEnemyArea(Node& window, UICounter& counter, Battle& battle) {
  Node* area = Element(window, "EnemyArea", {}, {});
  counter.counterMov = Label(*area, "Text_Counter_Move", layout::kTurnCounter, {200.f, 64.f}, 38.f, "", kGold);
  counter.nameEnemy = Label(*area, "Text_NameEnemy", layout::kEnemyName, {560.f, 84.f}, 60.f);
  Bar hp = MakeBar(*area, "HP_Enemy", layout::kEnemyHpBar, layout::kHpBarSize, "bar_fill_hp");
  counter.uiHP_Enemy = hp.fill;
  counter.counterHP_Enemy = Label(*hp.back, "Text_HP", {0.f, 2.f}, layout::kHpBarSize, 34.f);
  Decoration(*area, "Icon_Dice_Enemy", layout::kEnemyDiceCount - Vec2{62.f, 0.f}, {56.f, 56.f}, "dice_enemy_6");
  counter.counterDicey_Enemy =
      Label(*area, "Text_Dice_Enemy", layout::kEnemyDiceCount + Vec2{16.f, 0.f}, {90.f, 60.f}, 42.f);
  Node* figure = Element(*area, "EnemyFigure", layout::kEnemyPicture, layout::kEnemyPictureSize);
  battle.enemyPicture = Picture(*figure, "");
  battle.enemyPicture->preserveAspect = true;
}


// One side's effect icons, at its places.
template <std::size_t N>
FolderEffects* BuildEffectFolder(Node& window, const char* name, bool isHero, const std::array<Vec2, N>& places,
                                 ParametersEffects& effects) {
  auto* folder = Element(window, name, {}, {})->AddComponent<FolderEffects>(isHero);
  folder->posEffects.assign(places.begin(), places.end());
  folder->parametersEffects = &effects;
  return folder;
}

// The scrolling card table in the middle: the view, the row of cards, the table flip.
void BuildCardTable(Node& window, const BattleEnv& env, BattleWindowParts& parts) {
  auto& records = env->records;
  Node* view = Element(window, "ScrollCards", layout::kTableViewPosition, layout::kTableViewSize);
  // An unseen surface, so a swipe between the cards moves the row as well as one on a card.
  Picture(*view, "", Color::Clear());
  auto* scroll = view->AddComponent<ScrollCards>(env);
  Node* table = Element(*view, "Cards", {Cards::kRowStartX, 0.f}, {0.f, 0.f});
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
  cards->parametersEffects = parts.effects;
  cards->heroPatterns = CardPrefabs(env, records.dataCards.Hero_PatternsCards, true);
  cards->enemyPatterns = CardPrefabs(env, records.dataCards.Enemy_PatternsCards, false);
  if (records.dataHero.defaultCard)
    cards->TemplateDefaultCards(MakeDefaultCardPrefab(env, *records.dataHero.defaultCard));
  look->folderCards = table;
  look->uiCounter = parts.uiCounter;
}

// The hero's panel: health, dice count, and the ability bar with its ready marker.
void BuildHeroArea(Node& window, UICounter& counter) {
  Node* area = Element(window, "HeroArea", {}, {});
  Bar hp = MakeBar(*area, "HP_Hero", layout::kHeroHpBar, layout::kHpBarSize, "bar_fill_hp");
  counter.uiHP_Hero = hp.fill;
  counter.counterHP_Hero = Label(*hp.back, "Text_HP", {0.f, 2.f}, layout::kHpBarSize, 34.f);
  Decoration(*area, "Icon_Dice_Hero", layout::kHeroDiceCount - Vec2{62.f, 0.f}, {56.f, 56.f}, "dice_6");
  counter.counterDicey_Hero =
      Label(*area, "Text_Dice_Hero", layout::kHeroDiceCount + Vec2{16.f, 0.f}, {90.f, 60.f}, 42.f);
  Bar ability = MakeBar(*area, "Bar_Ability", layout::kAbilityBar, layout::kAbilityBarSize, "bar_fill_ability");
  counter.BlackPanel = ability.back;
  counter.RedPanel = ability.fill;
  engine::Ref<UICounter> keeper(&counter);
  ability.back->AddComponent<engine::Button>()->onClick.AddListener([keeper] {
    if (keeper) keeper->StartAdility();
  });
  Node* ready = Element(*ability.back, "Ready", {layout::kAbilityBarSize.x * 0.5f + 40.f, 0.f}, {60.f, 60.f});
  Picture(*ready, "icon_lightning")->raycastTarget = false;
  ready->AddComponent<engine::CanvasGroup>();  // it fades out when the ability fires
  ready->SetActive(false);
  counter.pacticle = ready;
}

// The dice pool with its effects on dice.
Dicey* BuildDicePool(Node& window, const BattleEnv& env, ParametersEffects& effects, UICounter& counter) {
  Node* pool = Element(window, "Dicey", {}, {});
  auto* dicey = pool->AddComponent<Dicey>(env);
  auto* diceEffects = pool->AddComponent<DiceEffects>(env);
  dicey->DiceyTemplates = MakeDicePrefabs(env);
  dicey->PositionDiceyHero.assign(layout::kDiceHero.begin(), layout::kDiceHero.end());
  dicey->PositionDiceyEnemy.assign(layout::kDiceEnemy.begin(), layout::kDiceEnemy.end());
  dicey->parametersEffects = &effects;
  dicey->diceEffects = diceEffects;
  dicey->uiCounter = &counter;
  diceEffects->parametersEffects = &effects;
  diceEffects->dicey = dicey;
  return dicey;
}

// The table flip at the bottom left: its caption and icon name the side a tap shows.
engine::Button* BuildFlipButton(Node& window, const engine::ILocalization& loc, LookTableCards& look) {
  auto* button = MakeButton(window, "Btn_LookEnemyCard", layout::kLookEnemy, layout::kLookEnemySize, "button", "");
  const Vec2 size = layout::kLookEnemySize;
  auto* eye = Decoration(*button->node(), "Icon", {-size.x * 0.5f + 70.f, 2.f}, {84.f, 96.f}, "card_enemy");
  auto* caption = Label(*button->node(), "Text", {48.f, 4.f}, {size.x - 130.f, size.y - 20.f}, 40.f);
  auto* flip = button->node()->AddComponent<FlipCaption>();
  flip->look = &look;
  flip->caption = caption;
  flip->icon = eye;
  flip->toEnemy = Term(loc, "Battle/Enemy cards", "Enemy cards");
  flip->toHero = Term(loc, "Battle/Your cards", "Your cards");
  flip->enemyIcon = "card_enemy";
  flip->heroIcon = "card_default";
  caption->text = flip->toEnemy;
  auto* animator = button->node()->AddComponent<engine::Animator>();
  animator->AddState("Btn_LookEnemy_Start");
  animator->AddState("Btn_LookHero_Start");
  look.BtnTables = animator;
  engine::Ref<LookTableCards> table(&look);
  button->onClick.AddListener([table] {
    if (table) table->Toggle();
  });
  return button;
}

// End of turn, at the bottom right; it looks ready exactly while it takes taps.
engine::Button* BuildEndOfTurnButton(Node& window, const engine::ILocalization& loc) {
  auto* button = MakeButton(window, "Btn_EndOfTurn", layout::kEndOfTurn, layout::kEndOfTurnSize, "button_green",
                            Term(loc, "Battle/End of turn", "End turn"));
  auto* look = button->node()->AddComponent<EndOfTurnLook>();
  look->button = button;
  look->group = button->node()->GetComponent<engine::CanvasGroup>();
  look->group->alpha = EndOfTurnLook::kRefusing;
  return button;
}

// Shown during the enemy's turn; it covers the hero's controls and leaves the health in view.
Node* BuildEnemyTurnPanel(Node& window, const engine::ILocalization& loc) {
  Node* panel = ui::Panel(window, "panel_EndStep", layout::kEndStepPanel, layout::kEndStepPanelSize, "", kBackdrop);
  Decoration(*panel, "Frame", {}, layout::kEndStepPanelSize - Vec2{16.f, 8.f}, "panel_dark");
  Decoration(*panel, "Icon", {-380.f, -22.f}, {110.f, 110.f}, "dice_enemy_5");
  Decoration(*panel, "Icon2", {380.f, -22.f}, {110.f, 110.f}, "dice_enemy_2");
  Label(*panel, "Text", {0.f, -22.f}, {600.f, 110.f}, 68.f, Term(loc, "Battle/Enemy turn", "Enemy turn"), kGold);
  panel->SetActive(false);
  return panel;
}

// The hint that the card row scrolls.
void BuildScrollHint(Node& window, const BattleEnv& env) {
  Node* holder = Element(window, "BattleScrollTutorial", {}, {});
  auto* hint = holder->AddComponent<BattleScrollTutorial>(env);
  Node* hintNode = ui::Panel(*holder, "ScrollHint", {0.f, 300.f}, {520.f, 74.f}, "panel", Color::White().WithAlpha(0.9f));
  hintNode->GetComponent<engine::Image>()->raycastTarget = false;
  Label(*hintNode, "Text", {}, {500.f, 64.f}, 36.f,
        Term(env->localization, "Battle/Swipe for more cards", "<  swipe for more cards  >"));
  hint->scrollTutorial = hintNode;
}

// Numbers floating up from either side and the enemy figure's reactions, above the hit visuals.
void BuildFeedback(Node& window, UICounter& counter, Battle& battle) {
  auto* feedback = Element(window, "Feedback", {}, {})->AddComponent<BattleFeedback>();
  feedback->enemyAnchor = layout::kEnemyPicture + Vec2{250.f, -60.f};  // beside the figure
  feedback->heroAnchor = layout::kHeroHpBar + Vec2{0.f, 90.f};
  feedback->enemyFigure = battle.enemyPicture;
  counter.feedback = feedback;
}

// A full-screen end panel: dimmed backdrop that takes every tap, a framed box with a ribbon title,
// an animator with the panel's closing state.
Node* MakeEndPanel(Node& window, const std::string& name, const std::string& title, Color titleColor,
                   const std::string& emblem) {
  Node* panel = ui::Panel(window, name, {}, layout::kCanvas, "", Color::Black().WithAlpha(0.72f));
  panel->AddComponent<engine::CanvasGroup>();
  const Vec2 boxSize = layout::kEndPanelSize;
  Node* box = ui::Panel(*panel, "Box", {0.f, 20.f}, boxSize, "panel");
  Decoration(*box, "Inner", {0.f, 20.f}, {boxSize.x - 80.f, boxSize.y - 360.f}, "panel_dark");
  Decoration(*box, "Ribbon", {0.f, boxSize.y * 0.5f - 20.f}, {640.f, 150.f}, "button", titleColor);
  Label(*box, "Title", {0.f, boxSize.y * 0.5f - 16.f}, {600.f, 120.f}, 84.f, title, kPale);
  Decoration(*box, "Emblem", {0.f, 250.f}, {190.f, 190.f}, emblem);
  panel->SetActive(false);
  return panel;
}

engine::Animator* EndPanelAnimator(Node& panel, const char* closingState) {
  auto* animator = panel.AddComponent<engine::Animator>();
  animator->AddState("Open");
  animator->AddState(closingState);
  return animator;
}

// One reward row of the victory panel: a band, an icon, a caption and the counted value.
void RewardRow(Node& box, const char* what, float y, const char* icon, const std::string& caption) {
  const std::string w = what;
  Decoration(box, "Row_" + w, {0.f, y}, {680.f, 100.f}, "bar_back");
  Decoration(box, "Icon_" + w, {-280.f, y}, {80.f, 80.f}, icon);
  Label(box, "Label_" + w, {-60.f, y}, {340.f, 80.f}, 44.f, caption)->alignment = engine::TextAlign::MiddleLeft;
}

// Victory: the reward rows, the experience bar, the prize button.
void BuildVictoryPanel(Node& window, const engine::ILocalization& loc, Battle& battle) {
  Node* win = MakeEndPanel(window, "Panel_EndBattle_HeroWin", Term(loc, "Battle/Victory", "Victory"),
                           Color::Hex(0xd9a93a), "icon_coin");
  Node* box = win->Find("Box");
  battle.Panel_EndBattle_HeroWin = win;
  battle.animHeroWin = EndPanelAnimator(*win, "EndAnimation");
  RewardRow(*box, "Money", 80.f, "icon_coin", Term(loc, "Battle/Money", "Money"));
  battle.Text_Counter_Money = Label(*box, "Text_Counter_Money", {230.f, 80.f}, {200.f, 80.f}, 58.f, "", kGold);
  RewardRow(*box, "Experience", -40.f, "icon_hourglass", Term(loc, "Battle/Experience", "Experience"));
  battle.Text_Counter_Ex = Label(*box, "Text_Counter_Ex", {230.f, -40.f}, {200.f, 80.f}, 58.f, "", kGold);
  Label(*box, "Label_Level", {0.f, -130.f}, {600.f, 50.f}, 34.f, Term(loc, "Menu/Level", "Level"),
        kPale.WithAlpha(0.85f));
  Node* expBack = ui::Panel(*box, "expirienceBlackBar", {0.f, -185.f}, layout::kExperienceBarSize, "bar_back");
  Node* expFill = Element(*expBack, "expirienceRedBar", {-layout::kExperienceBarSize.x * 0.5f, 0.f},
                          {0.f, layout::kExperienceBarSize.y - 10.f});
  expFill->transform.pivot = {0.f, 0.5f};
  Picture(*expFill, "bar_fill_xp")->raycastTarget = false;
  battle.expirienceBlackBar = expBack;
  battle.expirienceRedBar = expFill;
  auto* prize = MakeButton(*box, "Btn_Take_Prize", {0.f, -390.f}, {460.f, 150.f}, "button_green",
                           Term(loc, "Battle/Take", "Collect"), 56.f);
  engine::Ref<Battle> owner(&battle);
  prize->onClick.AddListener([owner] {
    if (owner) owner->EndBattle_HeroWin();
  });
  battle.Btn_Take_Prize = prize;
}

// Defeat, and a beaten boss: a message and one button each.
void BuildDefeatAndEpisodePanels(Node& window, const engine::ILocalization& loc, Battle& battle) {
  engine::Ref<Battle> owner(&battle);
  Node* loss = MakeEndPanel(window, "Panel_EndBattle_EnemyWin", Term(loc, "Battle/Defeat", "Defeat"),
                            Color::Hex(0xb8453a), "icon_skull");
  battle.Panel_EndBattle_EnemyWin = loss;
  battle.animEnemyWin = EndPanelAnimator(*loss, "HeroDead_EndAnim");
  // A quick battle (no story under way) has no run to end.
  const bool quick = battle.QuickBattle();
  Label(*loss->Find("Box"), "Text", {0.f, -20.f}, {680.f, 200.f}, 46.f,
        quick ? Term(loc, "Battle/Defeat quick text", "Your hero has fallen.\nTry again, or pick another foe.")
              : Term(loc, "Battle/Defeat text", "Your hero has fallen.\nThe run is over."));
  MakeButton(*loss->Find("Box"), "Btn_EndBattle", {0.f, -390.f}, {460.f, 150.f}, "button_red",
             Term(loc, "Menu/BACK", "Back"), 56.f)
      ->onClick.AddListener([owner] {
        if (owner) owner->EndBattle_EnemyWin();
      });

  Node* episode = MakeEndPanel(window, "Panel_EndBattle_NewEpisode", Term(loc, "Menu/EPISODE", "Episode"),
                               Color::Hex(0x6a4aa8), "icon_eye");
  battle.Panel_EndBattle_NewEpisode = episode;
  battle.animNewEpisode = EndPanelAnimator(*episode, "NewEpisode_End");
  Label(*episode->Find("Box"), "Text", {0.f, -20.f}, {680.f, 200.f}, 46.f,
        Term(loc, "Battle/Episode done", "Episode complete!\nA new episode awaits."), kGold);
  MakeButton(*episode->Find("Box"), "Btn_NewEpisode", {0.f, -390.f}, {460.f, 150.f}, "button_green",
             Term(loc, "Battle/Next", "Continue"), 56.f)
      ->onClick.AddListener([owner] {
        if (owner) owner->TapNewEpisode();
      });
}

// The ending hero turn: panel, one counter step, the table sent away, the hero's leftover dice
// out of the pool, the enemy's dice and cards, then the enemy's player (its first move comes 2 s later).
void WireEndOfTurn(engine::Button& endTurn, Node& enemyTurnPanel, const BattleWindowParts& parts) {
  endTurn.onClick.AddListener([panel = engine::Ref<Node>(&enemyTurnPanel), counter = engine::Ref<UICounter>(parts.uiCounter),
                               scroll = engine::Ref<ScrollCards>(parts.scrollCards), dicey = engine::Ref<Dicey>(parts.dicey),
                               cards = engine::Ref<Cards>(parts.cards), attack = engine::Ref<AttackEnemy>(parts.attackEnemy)] {
    if (!counter || !scroll || !dicey || !cards || !attack) return;
    if (panel) panel->SetActive(true);
    counter->UpdateStep();
    scroll->ClearCards(true);
    dicey->ClearDicey();
    dicey->SpawnDiceyEnemy();
    cards->LoadCardsEnemy();
    attack->EnemyAttack();
  });
}

}  // namespace

BattleWindowParts BuildBattleWindow(Node& parent, const BattleEnv& env, AccessObjects* access) {
  const auto& loc = env->localization;
  Node* window = ui::Panel(parent, "BattleWindow", {}, layout::kCanvas, "", kBackdrop);
  window->SetActive(false);
  const std::string& heroEn = env->records.dataHero.Name_En;
  BuildBackdrop(*window, Term(loc, ("Hero/Name_" + heroEn).c_str(), heroEn.c_str()));
  BattleWindowParts parts = BuildControllers(*window, env);
  Battle& battle = *parts.battle;
  UICounter& counter = *parts.uiCounter;
  ParametersEffects& effects = *parts.effects;
  AttackEnemy& attack = *parts.attackEnemy;

  BuildEnemyArea(*window, counter, battle);
  effects.EnemyFolder = BuildEffectFolder(*window, "Folder_Effects_Enemy", false, layout::kEnemyEffects, effects);
  BuildCardTable(*window, env, parts);
  effects.HeroFolder = BuildEffectFolder(*window, "Folder_Effects_Hero", true, layout::kHeroEffects, effects);
  BuildHeroArea(*window, counter);
  parts.dicey = BuildDicePool(*window, env, effects, counter);
  engine::Button* flip = BuildFlipButton(*window, loc, *parts.lookTable);
  engine::Button* endTurn = BuildEndOfTurnButton(*window, loc);
  Node* enemyTurnPanel = BuildEnemyTurnPanel(*window, loc);
  BuildScrollHint(*window, env);
  BuildPlacementChoice(*window, battle);
  battle._decay = ui::Panel(*window, "Decay", {}, layout::kCanvas, "", Color::Black().WithAlpha(0.6f));
  battle._decay->SetActive(false);
  BuildVictoryPanel(*window, loc, battle);
  BuildDefeatAndEpisodePanels(*window, loc, battle);
  BuildBattleEffectsView(*window, effects);
  BuildFeedback(*window, counter, battle);
  BuildCardDescription(*window, loc, access);

  // Who reaches whom across the areas.
  battle.scrollCards = parts.scrollCards;
  battle._cards = parts.cards;
  battle._dicey = parts.dicey;
  battle.btnLookEnemyCard = flip;
  battle.btnEndOfTurn = endTurn;
  battle.panel_EndStep = enemyTurnPanel;
  attack.cards = parts.cards;
  attack.scrollCards = parts.scrollCards;
  attack.dicey = parts.dicey;
  attack.btnLookTable = parts.lookTable->BtnTables;
  attack.Btn_EndOfTurn = endTurn;
  attack.Panel_EndStep = enemyTurnPanel;
  counter.folderDice = parts.dicey;
  counter.Btn_EndOfTurn = endTurn->node()->GetComponent<engine::CanvasGroup>();
  parts.dicey->Btn_NextMov = endTurn;
  parts.lookTable->Btn_EndOfTurn = endTurn;
  WireEndOfTurn(*endTurn, *enemyTurnPanel, parts);

  if (access) {
    access->battle = parts.battle;
    access->cards = parts.cards;
  }
  return parts;
}

}  // namespace game
