/*
 * Runs the spell book from being enabled to its removal. OnEnable finds the battle, copies the
 * bag's spells into cards and, with a throw control, starts SetUpTable, which lays the panel,
 * removes the first dealt card and refills the slots. ActivationSpell spends a die and hands its
 * spell to winSetCard, while RenderCard is what places a live card in a slot. RenderCard also
 * saves the slots' names, which the next book reads back. Timed work runs in routines that test
 * their references again after waiting, since nodes can vanish meanwhile.
 */
#include "game/specials/SpellBook.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/Battle.h"
#include "game/battle/Cards.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ScrollCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/battle/UICounter.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"
#include "game/specials/SpellBookCell.h"
#include "game/specials/WinSetCardForSpellBookSlot.h"

namespace game {

namespace {
constexpr float kGlideFrom = -2000.f;
constexpr float kFaintAlpha = 0.5f;
constexpr float kFaintScale = 0.7f;
}  // namespace

// saveSystem is declared before env_ and so is initialised first, while the env parameter is still
// intact. Swapping the two members would make it read env after the move.
SpellBook::SpellBook(BattleEnv env) : saveSystem(env->prefs), env_(std::move(env)) {}

void SpellBook::FindBattle() {
  engine::Node* window = runtime().FindWithTag(AccessObjects::kTag);
  auto* access = window ? window->GetComponent<AccessObjects>() : nullptr;
  // Without a battle the references stay null, and the methods that use them check for that.
  if (!access || !access->battle) return;
  battle = access->battle;
  uiCounterBattle = access->battle->uiCounter;
  scriptCard = access->battle->FolderCard();
  scriptDice = access->battle->FolderDice();
  scrollCards = access->battle->scrollCards;
}

void SpellBook::OnEnable() {
  // Set-up runs once per component. A second run on re-enabling would remove another card from the
  // front of the table.
  if (started_) return;
  started_ = true;
  FindBattle();
  auto& inventory = env_->records.dataInventory;
  // This must come before the copy below, or cards[0] would keep the bag's older first spell.
  inventory.Items_Children[0] = inventory.Items_Parent[0];
  for (int v = 0; v < kSpellValues; ++v) cards[static_cast<std::size_t>(v)] = inventory.Items_Children[static_cast<std::size_t>(v)];
  ShowSpells();
  if (!btnThrowDice) return;
  battleBook_ = true;
  improvedSpellSlot = saveSystem.ImprovedSpellSlots();
  ShowImprovements();
  btnThrowDice->interactable = false;
  StartRoutine(UnlockThrowLater(kThrowLockSeconds), "SpellBook.ThrowLock");
  StartRoutine(SetUpTable(), "SpellBook.SetUp");
}

void SpellBook::OnDestroy() {
  // The book leaves the table with the battle's end (a side fell): what its slots held is
  // forgotten, also where the battle has no spell book seam to clear it.
  if (battleBook_ && battle && battle->Ended()) {
    // A book removed while the battle goes on skips this block, so the saved names remain for the
    // next book.
    if (spellBookCell) spellBookCell->SetEnabled(false);
    saveSystem.ClearCardsInSpellBookCell();
  }
}

bool SpellBook::HasSpell(int value) const {
  if (value < 1 || value > kSpellValues) return false;
  return !IsEmptyCard(cards[static_cast<std::size_t>(value - 1)]);
}

std::string SpellBook::SpellName(const AssetItem& card) const {
  return env_->localization.Get("Card/Name_" + card.Name_En());
}

void SpellBook::ShowSpells() {
  for (int v = 0; v < kSpellValues; ++v) {
    const auto i = static_cast<std::size_t>(v);
    const AssetItem* spell = cards[i];
    const bool empty = IsEmptyCard(spell);
    if (textSpells[i]) {
      textSpells[i]->text = empty ? env_->localization.Get("Menu2/Empty slot") : SpellName(*spell);
      textSpells[i]->color = textSpells[i]->color.WithAlpha(empty ? 0.4f : 1.f);
    }
    if (imageSpells[i]) {
      imageSpells[i]->sprite = empty ? emptySpell : spell->UIIcon();
      imageSpells[i]->color = imageSpells[i]->color.WithAlpha(empty ? 0.4f : 1.f);
    }
  }
}

void SpellBook::ShowImprovements() {
  for (int i = 0; i < kSpellSlots; ++i)
    if (engine::Image* background = imageSpellSlots[static_cast<std::size_t>(i)].Get();
        background && improvedSpellSlot[static_cast<std::size_t>(i)])
      background->sprite = upSpellSlot;
}

bool SpellBook::SlotEmpty(int slot) const {
  const engine::Node* rect = rectSpellSlots[static_cast<std::size_t>(slot)].Get();
  // A slot without a node counts as taken, so SearchCleanSpellSlot does not offer it.
  if (!rect) return false;
  int live = 0;
  for (const auto& child : rect->Children()) live += child->DestroyRequested() ? 0 : 1;
  // Children already marked for destruction are not counted: the holder plus a card being
  // destroyed gives 1, so the slot is free at once, while the holder plus a live card gives 2.
  return live <= 1;
}

const AssetItem* SpellBook::SlotCard(int slot) const {
  const engine::Node* rect = rectSpellSlots[static_cast<std::size_t>(slot)].Get();
  if (!rect) return nullptr;
  // Starts at 1 to pass over the holder, which is child 0.
  for (std::size_t c = 1; c < rect->ChildCount(); ++c) {
    const engine::Node* child = rect->GetChild(c);
    if (child->DestroyRequested()) continue;
    if (auto* data = child->GetComponent<TakeDataCards>(); data && data->NowCards()) return data->NowCards();
  }
  return nullptr;
}

int SpellBook::SearchCleanSpellSlot() const {
  for (int i = 0; i < kSpellSlots; ++i)
    if (SlotEmpty(i)) return i;
  return -1;
}

SaveSystemForSpellBookCard::Slots SpellBook::LiveSlots() const {
  SaveSystemForSpellBookCard::Slots slots{};
  for (int i = 0; i < kSpellSlots; ++i) slots[static_cast<std::size_t>(i)] = SlotCard(i);
  return slots;
}

engine::Routine SpellBook::SetUpTable() {
  if (SpesialTable && scriptCard && scriptCard->_container) {
    SpesialTable->SetParent(scriptCard->_container.Get(), false);
    // The book takes the row's last page, where the other heroes' default card stands.
    float x = SpesialTable->transform.position.x;
    // The page's place is the last scroll position with its sign turned: a binding of -1800 puts
    // the book at x 1800.
    if (scrollCards && !scrollCards->PosBinding().empty()) x = -scrollCards->PosBinding().back().x;
    SpesialTable->transform.position = {x, 0.f};
    SpesialTable->SetAsFirstSibling();
  }
  // The card row gets this long to receive its first card. If it is still empty afterwards, the
  // removal below is skipped and not tried again.
  co_await engine::Wait(0.1);
  // The first card dealt to the table is spell 1: it lives in the book.
  if (scriptCard && !scriptCard->HeroCards.empty()) {
    if (scriptCard->HeroCards.front()) scriptCard->HeroCards.front()->Destroy();
    scriptCard->HeroCards.erase(scriptCard->HeroCards.begin());
  }
  co_await engine::Wait(0.3);
  // Slots that already hold a live card are passed in as filled and come back null, so nothing is
  // laid on top of them.
  const auto restored = saveSystem.LoadCardsInSpellBookCell(LiveSlots(), cards, improvedSpellSlot);
  for (int i = 0; i < kSpellSlots; ++i)
    if (const AssetItem* card = restored[static_cast<std::size_t>(i)]) RenderCard(*card, i);
  // Comes after the restore so that a remembered card in the second slot wins over spell 1.
  SpawnDefaultCard();
}

void SpellBook::SpawnDefaultCard() {
  if (!SlotEmpty(1) || IsEmptyCard(cards[0])) return;
  const AssetItem* card = cards[0];
  if (improvedSpellSlot[1] && card->NextCard()) card = card->NextCard();
  RenderCard(*card, 1);
}

void SpellBook::RenderCard(const AssetItem& card, int slot) {
  engine::Node* rect = rectSpellSlots[static_cast<std::size_t>(slot)].Get();
  if (!rect || !scriptCard) return;
  const int idx = card.IdxPatternCard();
  // FaintCopyLater uses the same pattern index without checking it again, so it may only be
  // started once this test has passed.
  if (idx < 0 || static_cast<std::size_t>(idx) >= scriptCard->heroPatterns.size() ||
      !scriptCard->heroPatterns[static_cast<std::size_t>(idx)])
    return;
  engine::Node* live = scriptCard->heroPatterns[static_cast<std::size_t>(idx)].Instantiate(rect, {0.f, kGlideFrom});
  live->SetName("SpellCard_" + std::to_string(slot));
  if (auto* data = live->GetComponent<TakeDataCards>()) {
    data->Render(card);
    // LiveSlots finds a slot's card through NowCards, so this must be set before the save below or
    // the new card's name would not be written.
    data->NowCards(&card);
  }
  StartRoutine(Glide(live), "SpellBook.Glide");
  saveSystem.SaveCardsInSpellBookCell(LiveSlots());
  StartRoutine(FaintCopyLater(&card, slot), "SpellBook.FaintCopy");
}

engine::Routine SpellBook::Glide(engine::Ref<engine::Node> card) {
  engine::Ref<engine::CanvasGroup> group = card ? card->GetComponent<engine::CanvasGroup>() : nullptr;
  // The card ignores the pointer while it flies, so it cannot be picked up before it has settled.
  if (group) group->blocksRaycasts = false;
  float t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    // The card may have been destroyed during the frame just waited for.
    if (!card) co_return;
    t = std::clamp(t + runtime().time.deltaTime, 0.f, 1.f);
    // Each frame covers the share t of the distance left, and t itself grows, so the card speeds
    // up. With frames of 0.1 seconds it goes from -2000 to -1800, then to -1440.
    card->transform.position = card->transform.position + (engine::Vec2{} - card->transform.position) * t;
  }
  if (card) card->transform.position = {};
  if (group) group->blocksRaycasts = true;
}

// What a slot last held stays in view, faint, once its card is used up.
engine::Routine SpellBook::FaintCopyLater(const AssetItem* card, int slot) {
  co_await engine::Wait(0.5);
  engine::Node* rect = rectSpellSlots[static_cast<std::size_t>(slot)].Get();
  engine::Node* holder = rect ? rect->GetChild(0) : nullptr;
  if (!holder || !scriptCard) co_return;
  // The previous faint copy goes first, so copies do not pile up. They live under the holder and
  // not under the slot, so SlotEmpty does not count them.
  for (const auto& child : holder->Children()) child->Destroy();
  const auto idx = static_cast<std::size_t>(card->IdxPatternCard());
  engine::Node* faint = scriptCard->heroPatterns[idx].Instantiate(holder, {});
  faint->SetName("FaintCard");
  faint->transform.scale = {kFaintScale, kFaintScale};
  if (auto* group = faint->GetComponent<engine::CanvasGroup>()) {
    group->alpha = kFaintAlpha;
    // The copy lets the pointer through to whatever lies behind it.
    group->blocksRaycasts = false;
  }
  if (auto* activation = faint->GetComponent<ActivationCards>()) activation->maxDicey = activation->minDicey = 0;
  if (auto* data = faint->GetComponent<TakeDataCards>()) data->Render(*card);
}

bool SpellBook::ActivationSpell(DragDropForBattle& die) {
  env_->PlaySound(spellBookCell ? spellBookCell->activationCard : std::string("spellbook_drop"));
  const int value = die.numberDicey;
  // Both conditions are tested before the die is touched, because from here on it is spent and
  // cannot be given back. The sound above plays even for a refused die.
  if (SearchCleanSpellSlot() < 0 || !HasSpell(value)) return false;
  // The tray slot is read before the die is taken apart, as FreeSlot needs it afterwards.
  const int slot = die.Slot();
  die.StopAllRoutines();
  die.SetEnabled(false);
  die.leaving = true;
  die.node()->Destroy();
  // The die's own tray is freed where it has one, otherwise the tray found through the battle.
  if (die._dicey)
    die._dicey->FreeSlot(slot);
  else if (scriptDice)
    scriptDice->FreeSlot(slot);
  StartRoutine(Pulse(value - 1), "SpellBook.Pulse");
  if (winSetCard) {
    // Die values start at 1 and cards at 0, so a 3 offers cards[2].
    winSetCard->NowCard(cards[static_cast<std::size_t>(value - 1)]);
    winSetCard->OpenWin();
  }
  return true;
}

// Fades the spell's picture and name from 1 to 0.5 and back, about half a second each way. The
// clamps make it end at exactly 1 whatever the frame times.
engine::Routine SpellBook::Pulse(int spell) {
  engine::Ref<engine::Image> image = imageSpells[static_cast<std::size_t>(spell)];
  engine::Ref<engine::Text> text = textSpells[static_cast<std::size_t>(spell)];
  const auto set = [&](float a) {
    if (image) image->color = image->color.WithAlpha(a);
    if (text) text->color = text->color.WithAlpha(a);
  };
  float alpha = 1.f;
  while (alpha > 0.5f) {
    co_await engine::NextFrame();
    alpha = std::max(0.5f, alpha - runtime().time.deltaTime);
    set(alpha);
  }
  while (alpha < 1.f) {
    co_await engine::NextFrame();
    alpha = std::min(1.f, alpha + runtime().time.deltaTime);
    set(alpha);
  }
}

void SpellBook::ThrowDice() {
  if (!scriptDice || !btnThrowDice || !btnThrowDice->interactable) return;
  std::vector<DragDropForBattle*> dice;
  // Only dice marked isHero can be thrown; the folder may hold others.
  for (DragDropForBattle* die : scriptDice->Dice())
    if (die->isHero) dice.push_back(die);
  if (dice.empty()) return;
  DragDropForBattle* die = dice[static_cast<std::size_t>(env_->random.Range(0, static_cast<int>(dice.size())))];
  scriptDice->FreeSlot(die->Slot());
  // Locked until Throw has finished, about a second and a half later, so two throws cannot
  // overlap.
  btnThrowDice->interactable = false;
  die->StopAllRoutines();
  die->SetEnabled(false);
  die->leaving = true;
  // A die with the Fire mark deals 2 damage instead of 1.
  const int damage = DragDropForBattle::MarkOn(die->Fire) ? 2 : 1;
  env_->PlaySound(throwSound);
  StartRoutine(Throw(die->node(), damage), "SpellBook.Throw");
}

// The die flies up (2000 units over a second); half way the enemy takes the hit.
engine::Routine SpellBook::Throw(engine::Ref<engine::Node> die, int damage) {
  const engine::Vec2 from = die ? die->transform.position : engine::Vec2{};
  const engine::Vec2 to = from + engine::Vec2{0.f, 2000.f};
  float t = 0.f;
  bool hit = false;
  while (t < 1.f) {
    co_await engine::NextFrame();
    t = std::min(1.f, t + runtime().time.deltaTime);
    if (die) die->transform.position = engine::Vec2::Lerp(from, to, t);
    // The flag keeps the hit to one. Testing for at least 0.5 means a long frame that jumps from
    // 0.4 to 1 still lands it, and the hit does not depend on the die's node still existing.
    if (!hit && t >= 0.5f) {
      hit = true;
      if (uiCounterBattle) uiCounterBattle->UpdateHP_Enemy(damage, false);
    }
  }
  if (die) die->Destroy();
  co_await engine::Wait(0.5);
  if (btnThrowDice) btnThrowDice->interactable = true;
}

engine::Routine SpellBook::UnlockThrowLater(float seconds) {
  co_await engine::Wait(seconds);
  if (btnThrowDice) btnThrowDice->interactable = true;
}

}  // namespace game
