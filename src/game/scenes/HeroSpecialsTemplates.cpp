/*
 * Builds the node trees of the hero specials in code: the battle cards and spell book, the episode
 * rules, the coin marker, the spell chest and the inventory view of the book. The prefab makers
 * only store a lambda, which runs on the root of a copy, adds the components and then fills their
 * fields with the nodes it creates. Helpers fill arrays by index, so index i means the same cell,
 * slot or die value in each array of a component. Taps travel from a button through a checked Ref
 * to a method of the owning component. Some builders read fields that an earlier one has set, so
 * their order counts.
 */
#include "game/scenes/HeroSpecialsTemplates.h"

#include "game/scenes/UiKit.h"

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/CardActions.h"
#include "game/battle/TakeDataCards.h"
#include "game/content/ContentLoader.h"
#include "game/inventory/DiscriptionsCard.h"
#include "game/core/GameContext.h"
#include "game/data/AssetSpecials.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleTemplates.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/CombinationCell.h"
#include "game/specials/ModMidasKnight.h"
#include "game/specials/Modifier.h"
#include "game/specials/ModifierEnchantress.h"
#include "game/specials/ModifierKnight.h"
#include "game/specials/ModifierSharper.h"
#include "game/specials/OpenDiscriptionSpell.h"
#include "game/specials/SpellBook.h"
#include "game/specials/SpellBookChest.h"
#include "game/specials/SpellBookCell.h"
#include "game/specials/WinSetCardForSpellBookSlot.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kPale = Color::Hex(0xf2ede4);

const ui::TextStyle kCardText{30.f, kPale, true, Color::Black()};

std::string Term(const engine::ILocalization& localization, const std::string& term, const char* fallback) {
  return ui::Term(localization, term, fallback);
}

engine::Text* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize, std::string text) {
  return ui::Label(parent, name, position, size, std::move(text), kCardText.Sized(fontSize));
}

// A cell's gentle breathing while it waits for dice; "Stop" holds it still.
engine::Animator* IdleAnimation(Node& cell) {
  // The scale goes from 1 to 1.05 at 0.9 s and back to 1 at 1.8 s. The first and last keys are
  // equal, so the loop restarts without a jump, and both axes share the curve, so the cell keeps
  // its shape.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = CombinationCard::kIdleState;
  clip->loop = true;
  engine::AnimationCurve scale;
  scale.AddKey(0.f, 1.f);
  scale.AddKey(0.9f, 1.05f);
  scale.AddKey(1.8f, 1.f);
  clip->tracks.push_back({"", engine::AnimatedProperty::ScaleX, scale});
  clip->tracks.push_back({"", engine::AnimatedProperty::ScaleY, scale});
  auto* animator = cell.AddComponent<engine::Animator>();
  animator->AddState(CombinationCard::kIdleState, clip);
  // The state has no clip, so nothing drives the scale while it is current.
  animator->AddState(CombinationCard::kStopState);
  return animator;
}

// The descriptions of one tier: hidden texts in the description area, one per entry.
template <std::size_t N>
void Descriptions(Node& area, const engine::ILocalization& localization, int tier,
                  std::array<engine::Ref<Node>, N>& out, const std::array<const char*, N>& fallbacks) {
  // Both the term and the node name carry the tier and the index: tier 2, entry 1 reads
  // "Combination/Descr_2_1". The order of the fallbacks must therefore match the order of the
  // terms.
  for (std::size_t i = 0; i < N; ++i) {
    const std::string term = "Combination/Descr_" + std::to_string(tier) + "_" + std::to_string(i);
    engine::Text* text = Label(area, "Description_" + std::to_string(tier) + "_" + std::to_string(i), {},
                               area.transform.size, 24.f, Term(localization, term, fallbacks[i]));
    text->bold = false;
    // All entries of all tiers lie on the same spot, so they start hidden and no more than one
    // should be shown at a time.
    text->node()->SetActive(false);
    out[i] = text->node();
  }
}

// Cells 0 to 3 go round the card: lower left, upper left, upper right, lower right.
constexpr std::array<Vec2, kCombinationCells> kCellPositions{{{-61.f, -30.f}, {-61.f, 100.f}, {61.f, 100.f}, {61.f, -30.f}}};
// The centres are 122 apart across and 130 apart upwards, so cells of 116 leave gaps of 6 and 14
// and never overlap at rest. At the idle peak of 1.05 a cell is about 121.8 wide, still just under
// 122.
constexpr Vec2 kCellSize{116.f, 116.f};

// Fills four parallel arrays of the card, so that index i gives the cell, its dice holder, its
// hint and its animator. The hint and the holder are children of the cell and breathe with it. The
// holder is created after the hint, so dice placed in it are drawn over the hint.
void BuildCells(Node& root, CombinationCard& card) {
  for (std::size_t i = 0; i < kCellPositions.size(); ++i) {
    Node* cell = root.CreateChild("CombinationCell_" + std::to_string(i), kCellPositions[i], kCellSize);
    cell->AddComponent<engine::Image>("slot_all", Color::White().WithAlpha(0.85f))->raycastTarget = true;
    auto* hint = cell->CreateChild("Hint", {}, kCellSize - Vec2{18.f, 18.f})->AddComponent<engine::Image>("dice_1");
    // The hint starts fully transparent and takes no taps, which leaves the cell's own image as
    // the target for input.
    hint->color = Color::White().WithAlpha(0.f);
    hint->raycastTarget = false;
    Node* holder = cell->CreateChild("Dice", {}, kCellSize);
    card.rectCells[i] = cell;
    card.transCells[i] = holder;
    card.imageFixedCells[i] = hint;
    card.animCells[i] = IdleAnimation(*cell);
  }
}

}  // namespace

// The card's actions are bound once here and shared by the copies. The pattern and the authored
// data are captured by reference, so both must outlive the prefab, while the environment is held
// by the captured handle.
engine::Prefab MakeCombinationCardPrefab(const BattleEnv& env, const CardTemplate& pattern,
                                         const AssetCombinationCard& authored) {
  auto actions = std::make_shared<const BoundCardActions>(BindCardActions(pattern));
  return engine::Prefab("_DefaultCard", [env, &pattern, &authored, actions](Node& root) {
    const auto& loc = env->localization;
    const Vec2 size = layout::kHeroCardSize;
    root.transform.size = size;
    root.transform.position = {0.f, layout::kHeroRowY};
    // A pattern without a face picture of its own gets the common combination face.
    root.AddComponent<engine::Image>(pattern.pictureFace.empty() ? "card_face_combination" : pattern.pictureFace);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* data = root.AddComponent<TakeDataCards>(loc);
    auto* activation = root.AddComponent<ActivationCards>(env, pattern, actions);
    activation->canvasGroup = group;
    activation->takeDataCards = data;
    auto* card = root.AddComponent<CombinationCard>(env, authored);
    auto* cell = root.AddComponent<CombinationCell>();
    // The card and its drop cell need each other, so the links are set only after both components
    // exist.
    cell->combinationCard = card;
    card->combinationCell = cell;
    card->activationCards = activation;

    // The name keeps clear of the help control in the top right corner.
    data->_nameCard = Label(root, "Name", {-14.f, size.y * 0.5f - 46.f}, {size.x - 88.f, 56.f}, 26.f,
                            Term(loc, "Card/Name_" + pattern.name, pattern.name.c_str()));
    BuildCells(root, *card);

    // The cast button fades in once two dice lie on the card.
    Node* button = root.CreateChild("BtnActivation", {0.f, -125.f}, {210.f, 54.f});
    // The button spans y -152 to -98. The lower cells end at -88, which leaves 10 units above it,
    // and the description area begins exactly at -152, so moving any of the three means checking
    // the other two.
    button->AddComponent<engine::Image>("button_green");
    auto* buttonGroup = button->AddComponent<engine::CanvasGroup>();
    buttonGroup->alpha = 0.f;
    // Zero alpha alone would only hide the button. Turning interactable off as well keeps an
    // unseen button from casting.
    buttonGroup->interactable = false;
    Label(*button, "Text", {0.f, 2.f}, {190.f, 48.f}, 30.f, Term(loc, "Battle/Cast", "Cast"));
    // Both listeners below copy this Ref and test it on each tap, so a tap that finds no card does
    // nothing.
    engine::Ref<CombinationCard> target(card);
    button->AddComponent<engine::Button>()->onClick.AddListener([target] {
      if (target) target->BtnActivation();
    });
    card->btnActivation = buttonGroup;

    // The help control opens the practice board, where combinations can be tried freely.
    Node* help = root.CreateChild("BtnTutorial", {size.x * 0.5f - 30.f, size.y * 0.5f - 30.f}, {48.f, 48.f});
    // The square reaches from 54 to 6 units inside the card's right edge. The name ends 58 units
    // inside it, so 4 units stay free between them; a wider name or a bigger control would use
    // that up.
    help->AddComponent<engine::Image>("button");
    Label(*help, "Text", {0.f, 2.f}, {44.f, 44.f}, 30.f, "?");
    help->AddComponent<engine::Button>()->onClick.AddListener([target] {
      if (target) target->BtnTutorial();
    });

    Node* area = root.CreateChild("Descriptions", {0.f, -184.f}, {size.x - 16.f, 64.f});
    // Unlike the tier texts this one stays active, so a fresh card shows the general hint until
    // the card swaps it for another.
    engine::Text* standing = Label(*area, "Description_Standart", {}, area->transform.size, 24.f,
                                   Term(loc, "Combination/Descr_Standart", "Two dice make a spell, more make it stronger"));
    standing->bold = false;
    card->objStandartDescription = standing->node();
    // The number in angle brackets has to equal the length of the card's array, or the call does
    // not compile. A fallback list that is too short does compile and leaves null pointers at its
    // end, so add a text here whenever an array grows.
    Descriptions<5>(*area, loc, 1, card->description_En_1,
                    {"Fire 3 on the enemy", "Poison 4 on the enemy", "Freeze 3 on the enemy", "Two even dice",
                     "Two odd dice"});
    Descriptions<3>(*area, loc, 2, card->description_En_2, {"Heal 10", "Defence 12", "Heal 6 and a dodge"});
    Descriptions<3>(*area, loc, 3, card->description_En_3,
                    {"Hit 22 at full health, else 11", "Next roll: one value", "Hit 20, two dice back"});
  });
}

namespace {

// The book's six spells across the top of its page: each its icon, name and die value; the row
// is the book's drop cell.
void BuildSpellRow(Node& table, SpellBook& book) {
  // The row spans x -500 to 340 of the table and the throw button begins at 372, so the two keep
  // 32 units apart. Six entries of 132, set 140 apart from -350 to 350, fit inside the 840 of the
  // row.
  Node* row = ui::Panel(table, "Spells", {-80.f, 292.f}, {840.f, 140.f}, "bar_back", Color::White().WithAlpha(0.9f));
  auto* cell = row->AddComponent<SpellBookCell>();
  cell->spellBook = &book;
  // BuildSlots copies this pointer into the slot window, so the row must be built before the
  // slots.
  book.spellBookCell = cell;
  for (int v = 0; v < kSpellValues; ++v) {
    const auto i = static_cast<std::size_t>(v);
    Node* entry = ui::Element(*row, "Spell_" + std::to_string(v + 1), {-350.f + 140.f * static_cast<float>(v), 0.f}, {132.f, 132.f});
    ui::Decoration(*entry, "Value", {-46.f, 44.f}, {38.f, 38.f}, "dice_" + std::to_string(v + 1));
    book.imageSpells[i] = ui::Decoration(*entry, "Icon", {0.f, 16.f}, {70.f, 70.f}, "");
    book.imageSpells[i]->preserveAspect = true;
    book.textSpells[i] = ui::Label(*entry, "Name", {0.f, -42.f}, {132.f, 48.f}, "", kCardText.Sized(24.f));
  }
}

// Four slots for the cast spells, side by side under the row, and the window that picks one.
void BuildSlots(Node& table, SpellBook& book, const engine::ILocalization& loc) {
  // The window is created first but moved to the end of the siblings once the slots exist. Without
  // that move the slots would be drawn over its buttons.
  Node* window = ui::Element(table, "WinSetCardForSpellBookSlot", {}, table.transform.size);
  for (int s = 0; s < kSpellSlots; ++s) {
    const auto i = static_cast<std::size_t>(s);
    // The slots stand at x -390, -130, 130 and 390. The button loop below repeats this formula so
    // that each button lies on the middle of its slot; change both together.
    const Vec2 at{-390.f + 260.f * static_cast<float>(s), -66.f};
    Node* slot = ui::Element(table, "SpellSlot_" + std::to_string(s + 1), at, layout::kHeroCardSize);
    // The picture is a faint backing only and takes no taps itself.
    book.imageSpellSlots[i] = ui::Picture(*slot, "cell_any", Color::White().WithAlpha(0.35f));
    book.imageSpellSlots[i]->raycastTarget = false;
    ui::Element(*slot, "Holder", {}, layout::kHeroCardSize);
    book.rectSpellSlots[i] = slot;
  }
  window->SetAsLastSibling();
  auto* win = window->AddComponent<WinSetCardForSpellBookSlot>();
  win->spellBook = &book;
  win->spellBookCell = book.spellBookCell;
  win->title = ui::Label(*window, "Title", {-80.f, 190.f}, {700.f, 56.f}, "", kCardText.Sized(36.f));
  const ui::ButtonStyle style{kCardText.Sized(32.f), {0.f, 2.f}, {20.f, 10.f}, true};
  engine::Ref<WinSetCardForSpellBookSlot> target(win);
  for (int s = 0; s < kSpellSlots; ++s) {
    const Vec2 at{-390.f + 260.f * static_cast<float>(s), -66.f};
    auto* button = ui::MakeButton(*window, "Btn_Slot_" + std::to_string(s + 1), at, {210.f, 96.f}, "button_green",
                                  ui::Term(loc, "Battle/Put here", "Put here"), style);
    // The listener copies s, so each button passes its own slot index from 0 to 3, one less than
    // the number in its node name.
    button->onClick.AddListener([target, s] {
      if (target) target->ActivationBtnSetSlot(s);
    });
    // The group is read from the finished button and stored under the same index that the listener
    // passes, so group and slot stay matched.
    win->allImageBtnSlots[static_cast<std::size_t>(s)] = button->node()->GetComponent<engine::CanvasGroup>();
  }
  book.winSetCard = win;
  // Hidden last, when the window is complete; the book reaches it through winSetCard.
  window->SetActive(false);
}

}  // namespace

// The root is only a holder of zero size on the hero row, and the visible page is its child table.
// The book keeps that table in a field, so the page can be handled apart from the root.
engine::Prefab MakeSpellBookPrefab(const BattleEnv& env) {
  return engine::Prefab("SpellBook", [env](Node& root) {
    const auto& loc = env->localization;
    root.transform.size = {0.f, 0.f};
    root.transform.position = {0.f, layout::kHeroRowY};
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* book = root.AddComponent<SpellBook>(env);
    Node* table = ui::Panel(root, "SpesialTable", {}, {1040.f, 760.f}, "panel_dark", Color::White().WithAlpha(0.55f));
    book->SpesialTable = table;
    // This has to come before BuildSlots, which reads the drop cell stored here.
    BuildSpellRow(*table, *book);
    const ui::ButtonStyle style{kCardText.Sized(30.f), {0.f, 2.f}, {16.f, 10.f}, false};
    auto* thrower = ui::MakeButton(*table, "Btn_ThrowDice", {442.f, 292.f}, {140.f, 130.f}, "button",
                                   ui::Term(loc, "Battle/Throw", "Throw"), style);
    engine::Ref<SpellBook> target(book);
    thrower->onClick.AddListener([target] {
      if (target) target->ThrowDice();
    });
    book->btnThrowDice = thrower;
    BuildSlots(*table, *book, loc);
  });
}

// Chooses the template in a fixed order: the combination card, then the spell book, then a plain
// card. The combination test gets the address of the pattern while the book is matched by name, so
// pass the content's own pattern and not a temporary copy; the combination prefab also keeps a
// reference to it.
engine::Prefab MakeDefaultCardPrefab(const BattleEnv& env, const CardTemplate& pattern) {
  const AssetSpecials& specials = env->content.Specials();
  if (specials.IsCombinationCard(&pattern))
    return MakeCombinationCardPrefab(env, pattern, *specials.combinationCard);
  // The content may have no spell book, so the pointer is tested before the name is compared.
  if (specials.spellBook && specials.spellBook->defaultCard == pattern.name) return MakeSpellBookPrefab(env);
  return MakeCardPrefab(env, pattern, true, 1, "_DefaultCard");
}

}  // namespace game

namespace game {

// Builds the holder inactive, fills it and only then switches it on, so the modifier does not
// become active before its three rule components are in place. The children stay inactive even
// then. The environment comes in as non-const because its modifier field is written at the end.
Modifier* BuildEpisodeModifier(Node& parent, const std::shared_ptr<BattleEnvironment>& env) {
  // This handle shares the same environment object, so the rule components can see the modifier
  // that is stored in it after they are built.
  const BattleEnv shared = env;
  const AssetSpecials& specials = env->content.Specials();
  Node* holder = parent.CreateChild("Modifier");
  holder->SetActive(false);
  auto* modifier = holder->AddComponent<Modifier>(env->records.plot);
  const auto heroNode = [holder](const char* name) {
    Node* node = holder->CreateChild(name);
    node->SetActive(false);  // each rule component's object is active only while it works
    return node;
  };
  // The array positions are fixed: 0 is the Knight, 1 the Sharper, 2 the Enchantress. The text
  // passed to FindModifier must match the hero of that position, or a component would get another
  // hero's data.
  modifier->Modifiers[0] = heroNode("ModifierKnight")->AddComponent<ModifierKnight>(shared, specials.FindModifier("Knight"));
  modifier->Modifiers[1] = heroNode("ModifierSharper")->AddComponent<ModifierSharper>(shared, specials.FindModifier("Sharper"));
  modifier->Modifiers[2] =
      heroNode("ModifierEnchantress")->AddComponent<ModifierEnchantress>(shared, specials.FindModifier("Enchantress"));
  holder->SetActive(true);
  // Stored once the tree is complete, so whoever reads the field from here on finds all three
  // entries set.
  env->modifier = modifier;
  return modifier;
}

}  // namespace game

namespace game {

void DressCoinRoom(Node& roomObject, const std::shared_ptr<MapEnvironment>& env) {
  auto* coin = roomObject.AddComponent<ModMidasKnight>(env);
  // The lambda captures nothing, so the marker template depends neither on the room nor on the
  // environment.
  coin->coinTemplate = engine::Prefab("Coin", [](Node& marker) {
    marker.transform.size = {60.f, 60.f};
    auto* sprite = marker.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "coin";
    sprite->sortingOrder = 30;
  });
}

}  // namespace game

namespace game {

namespace {

// The book's page in the chest: six entries in two rows of three.
void BuildChestBook(Node& window, SpellBookChest& chest) {
  Node* book = ui::Panel(window, "SpellBookCard", {0.f, -330.f}, {600.f, 330.f}, "panel");
  // The scale also applies to the entries, so the page of 600 by 330 shows as 900 by 495. It then
  // covers y -577.5 to -82.5, between the die icons, which end at 20, and the bottom buttons,
  // which begin at -755.
  book->transform.scale = {1.5f, 1.5f};
  chest.rectSpellBookCard = book;
  for (int v = 0; v < kSpellValues; ++v) {
    const auto i = static_cast<std::size_t>(v);
    // The remainder picks the column and the comparison the row: v = 4 gives column 1 of the lower
    // row, at (0, -80).
    const Vec2 at{-190.f + 190.f * static_cast<float>(v % 3), v < 3 ? 75.f : -80.f};
    Node* entry = ui::Element(*book, "Spell_" + std::to_string(v + 1), at, {180.f, 150.f});
    ui::Decoration(*entry, "Value", {-66.f, 52.f}, {40.f, 40.f}, "dice_" + std::to_string(v + 1));
    chest.imageSpells[i] = ui::Decoration(*entry, "Icon", {0.f, 18.f}, {80.f, 80.f}, "");
    chest.textSpells[i] = ui::Label(*entry, "Name", {0.f, -50.f}, {180.f, 50.f}, "", kCardText.Sized(24.f));
    chest.spellsForCard[i] = entry;
  }
}

}  // namespace

// The component sits on a holder that stays active, and only the window below it is hidden, so the
// chest can open the window itself. The blackout animator belongs to the scene and is merely
// pointed to.
SpellBookChest* BuildSpellBookChest(Node& parent, GameRecords& records, const engine::ILocalization& loc,
                                    engine::Animator* blackout) {
  Node* holder = ui::Element(parent, "SpellBookChest", {}, engine::Canvas::kReferenceSize);
  auto* chest = holder->AddComponent<SpellBookChest>(records.dataInventory, records.dataCards, loc);
  chest->blackout = blackout;
  Node* window = ui::Panel(*holder, "WinSpellChest", {}, engine::Canvas::kReferenceSize, "", Color::Black().WithAlpha(0.8f));
  chest->objWindow = window;
  chest->mainAnim = window->AddComponent<engine::Animator>();
  // These states are registered without clips: their names can be played, but they move nothing by
  // themselves.
  chest->mainAnim->AddState("Idle");
  chest->mainAnim->AddState(SpellBookChest::kOpenReplace);
  chest->mainAnim->AddState(SpellBookChest::kCloseReplace);
  Node* receiving = ui::Element(*window, "ReceivingNewSpell", {}, engine::Canvas::kReferenceSize);
  // This group covers the title, the card folders, the die icons and the two buttons. The book
  // page is a child of the window instead, so fading this group leaves the page as it is.
  chest->canvasReceivingNewSpell = receiving->AddComponent<engine::CanvasGroup>();
  ui::Label(*receiving, "Title", {0.f, 860.f}, {960.f, 90.f}, ui::Term(loc, "Map/New spell", "A new spell"),
            kCardText.Sized(60.f));
  chest->folderNewCard = ui::Element(*receiving, "NewCard", {-250.f, 450.f}, {320.f, 440.f});
  chest->folderInventoryCard = ui::Element(*receiving, "InventoryCard", {250.f, 450.f}, {320.f, 440.f});
  for (int v = 0; v < kSpellValues; ++v) {
    Node* icon = ui::Panel(*receiving, "IconDice_" + std::to_string(v + 1), {-375.f + 150.f * static_cast<float>(v), 80.f},
                           {120.f, 120.f}, "dice_" + std::to_string(v + 1));
    chest->allIconDice[static_cast<std::size_t>(v)] = icon->GetComponent<engine::Image>();
    engine::Ref<SpellBookChest> target(chest);
    // Each icon passes its own copy of v, from 0 to 5, so the icon showing die 6 sends 5.
    icon->AddComponent<engine::Button>()->onClick.AddListener([target, v] {
      if (target) target->ActivationIconDice(v);
    });
  }
  BuildChestBook(*window, *chest);
  const ui::ButtonStyle style{kCardText.Sized(44.f), {0.f, 2.f}, {20.f, 10.f}, false};
  engine::Ref<SpellBookChest> target(chest);
  auto* set = ui::MakeButton(*receiving, "BtnSet", {-220.f, -820.f}, {380.f, 130.f}, "button_green", "SET", style);
  set->onClick.AddListener([target] {
    if (target) target->BtnSet();
  });
  // The caption is looked up by the child name "Text", so this line depends on the name MakeButton
  // gives it. The chest keeps the caption because one button serves both SET and REPLACE.
  chest->textBtnSet = set->node()->Find("Text")->GetComponent<engine::Text>();
  ui::MakeButton(*receiving, "BtnSkip", {220.f, -820.f}, {380.f, 130.f}, "button", ui::Term(loc, "Map/Skip", "Skip"), style)
      ->onClick.AddListener([target] {
        if (target) target->BtnSkip();
      });
  window->SetActive(false);
  return chest;
}

}  // namespace game

namespace game {

// Uses the same SpellBook component as the battle, but fills only its icons and names; the table,
// slots and throw button stay unset here. A tap on an entry goes to the opener, which works
// through the book and the description component linked below.
engine::Prefab MakeSpellBookViewTemplate(const BattleEnv& env) {
  return engine::Prefab("SpellBookView", [env](Node& root) {
    const auto& loc = env->localization;
    root.SetTag("Inventory");
    root.transform.size = engine::Canvas::kReferenceSize;
    auto* book = root.AddComponent<SpellBook>(env);
    auto* descriptions = root.AddComponent<DiscriptionsCard>(env->records.dataCards, loc);
    auto* opener = root.AddComponent<OpenDiscriptionSpell>(env->records.dataInventory);
    opener->spellBook = book;
    opener->discriptionsCard = descriptions;
    ui::Panel(root, "Veil", {}, engine::Canvas::kReferenceSize, "", Color::Black().WithAlpha(0.6f));
    ui::Panel(root, "Panel", {0.f, 20.f}, {1040.f, 1400.f}, "panel");
    ui::Label(root, "Title", {0.f, 600.f}, {800.f, 100.f}, Term(loc, "Card/Name_Spell Book", "Spell Book"),
              kCardText.Sized(64.f));
    engine::Ref<OpenDiscriptionSpell> target(opener);
    for (int v = 0; v < kSpellValues; ++v) {
      const auto i = static_cast<std::size_t>(v);
      // Entries of 300 by 400 stand 320 apart across and 460 apart down, leaving gaps of 20 and
      // 60. For v = 5 the result is (320, -230), the lower right entry.
      const Vec2 at{-320.f + 320.f * static_cast<float>(v % 3), v < 3 ? 230.f : -230.f};
      Node* entry = ui::Panel(root, "Spell_" + std::to_string(v + 1), at, {300.f, 400.f}, "panel_dark");
      entry->AddComponent<engine::Button>()->onClick.AddListener([target, v] {
        if (target) target->OpenSpell(v);
      });
      ui::Decoration(*entry, "Value", {-105.f, 155.f}, {70.f, 70.f}, "dice_" + std::to_string(v + 1));
      book->imageSpells[i] = ui::Decoration(*entry, "Icon", {0.f, 30.f}, {170.f, 170.f}, "");
      book->imageSpells[i]->preserveAspect = true;
      book->textSpells[i] = ui::Label(*entry, "Name", {0.f, -130.f}, {280.f, 90.f}, "", kCardText.Sized(36.f));
    }
    const ui::ButtonStyle style{kCardText.Sized(60.f), {}, {}, false};
    ui::MakeButton(root, "Btn_Close", {430.f, 650.f}, {120.f, 110.f}, "button", "X", style)->onClick.AddListener([target] {
      if (target) target->CloseInventory();
    });
    // Created last and as large as the screen, this panel lies over the entries and the close
    // button, so while it is shown a tap lands on it and ends the description.
    Node* panel = ui::Panel(root, DiscriptionsCard::kTopPanelName, {}, engine::Canvas::kReferenceSize, "",
                            Color::Black().WithAlpha(0.55f));
    engine::Ref<DiscriptionsCard> cardView(descriptions);
    panel->AddComponent<engine::Button>()->onClick.AddListener([cardView] {
      if (cardView) cardView->EndDiscriptions();
    });
    panel->SetActive(false);
    // The opener uses the same panel as its folder, so a description card placed there appears
    // above the book.
    opener->folderCard = panel;
  });
}

}  // namespace game
