/*
 * Runs the anvil screen, where a card from the inventory table is chosen, shown beside its upgrade
 * and forged into it. Btn_Cell sets nowIdx and has SpawnCard build both large cards; Btn_UpCard
 * starts the forging, UpdateCard animates it, and DelayEnd writes the upgrade into the table and
 * closes the screen. Those stages look the card up through nowIdx, so it must not change between
 * them. forging_, closing_ and isActivationAnvil turn taps away meanwhile.
 */
#include "game/rooms/Anvil.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/data/CardLists.h"
#include "game/inventory/CardView.h"
#include "game/map/DynamicCamera.h"
#include "game/rooms/AnvilPlatform.h"

namespace game {

namespace {

constexpr engine::Vec2 kIconOneCell{245.f, 245.f};
constexpr engine::Vec2 kIconTwoCells{245.f, 495.f};
constexpr float kSlideAway = 700.f;
constexpr float kTwoCellDrop = 130.f;
constexpr int kStrikes = 3;

// Adds the group when the node has none, so callers can set alpha or raycasts without a null
// check.
engine::CanvasGroup* Group(engine::Node& node) {
  auto* group = node.GetComponent<engine::CanvasGroup>();
  return group ? group : node.AddComponent<engine::CanvasGroup>();
}

}  // namespace

AnvilPlatform* Anvil::ObjAnvil() const { return objAnvil.Get(); }

void Anvil::ObjAnvil(AnvilPlatform* room) { objAnvil = room; }

void Anvil::OnEnable() { DynamicCamera::CameraActive(false); }

// DelayEnd leaves forging_ set and Close leaves closing_ set; both are cleared here when the node
// is switched off, so the next opening takes taps again.
void Anvil::OnDisable() {
  forging_ = false;
  closing_ = false;
  isActivationAnvil = false;
  isImpulse = false;
  rooms_->CameraOnUnlessBusy();
}

engine::Node* Anvil::MakeIcon(const AssetItem& card, engine::Node& place) {
  const bool tall = card.SizeIcon() == 2;
  engine::Node* icon = (tall ? Card_Size2 : Card_Size1).Instantiate(&place);
  // For a tall icon the pivot below is 1 - 122.5 / 495, about 0.75, which puts the origin 122.5
  // under the top edge, the middle of a 245 cell.
  icon->transform.size = tall ? kIconTwoCells : kIconOneCell;
  // The upper cell's centre is the icon's origin: a two-cell icon reaches over the place below.
  icon->transform.pivot = {0.5f, tall ? 1.f - kIconOneCell.y * 0.5f / kIconTwoCells.y : 0.5f};
  if (engine::Node* picture = icon->FindDeep("Icon"))
    if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = card.UIIcon();
  if (engine::Node* name = icon->FindDeep("Name"))
    if (auto* text = name->GetComponent<engine::Text>()) text->text = rooms_->map->localization.Get("Card/Name_" + card.Name_En());
  DicableComponentCard(*icon);
  return icon;
}

// The icon lies over its place's button, so neither its graphics nor its group may catch the tap
// meant for that button.
void Anvil::DicableComponentCard(engine::Node& card) {
  card.transform.position = {0.f, 0.f};
  for (auto* graphic : card.GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
  Group(card)->blocksRaycasts = false;
}

void Anvil::RenderInventoryCards() {
  // Old icons go first, or a second call would leave them under the new ones.
  ClearIcons();
  const auto& table = rooms_->Records().dataInventory.Items_Parent;
  for (int i = 0; i < kTablePlaces; ++i) {
    const AssetItem* card = table[static_cast<std::size_t>(i)];
    if (IsEmptyCard(card) || !allBtnCell[static_cast<std::size_t>(i)]) continue;
    allCards[static_cast<std::size_t>(i)] = MakeIcon(*card, *allBtnCell[static_cast<std::size_t>(i)]);
  }
  if (noUpgradeNotice) noUpgradeNotice->SetActive(false);
}

void Anvil::ClearIcons() {
  for (auto& icon : allCards) {
    if (icon) Destroy(icon.Get());
    icon.Reset();
  }
}

// nowIdx is -1 while nothing is chosen, so the range is checked before the table is read.
const AssetItem* Anvil::ChosenCard() const {
  if (nowIdx < 0 || nowIdx >= kTablePlaces) return nullptr;
  const AssetItem* card = rooms_->Records().dataInventory.Items_Parent[static_cast<std::size_t>(nowIdx)];
  return IsEmptyCard(card) ? nullptr : card;
}

const AssetItem* Anvil::ChosenNextCard() const {
  const AssetItem* card = ChosenCard();
  return card ? card->NextCard() : nullptr;
}

void Anvil::Btn_Cell(int idxBtn) {
  const auto& table = rooms_->Records().dataInventory.Items_Parent;
  // The loop runs at most twice: a tap on an empty place may move up to the card that covers it,
  // and that card then passes through the same tests.
  while (!isActivationAnvil && !forging_ && !closing_ && idxBtn >= 0 && idxBtn < kTablePlaces && idxBtn != nowIdx) {
    const AssetItem* card = table[static_cast<std::size_t>(idxBtn)];
    if (!IsEmptyCard(card)) {
      nowIdx = idxBtn;
      SpawnCard(*card, true);
      return;
    }
    // A tap on the lower half of a two-cell card chooses that card.
    if (idxBtn >= 3 && !IsEmptyCard(table[static_cast<std::size_t>(idxBtn - 3)]) &&
        table[static_cast<std::size_t>(idxBtn - 3)]->SizeIcon() == 2) {
      // Rows are three wide, so place 4 becomes place 1. If place 1 is already chosen, the loop's
      // condition fails and nothing is rebuilt.
      idxBtn -= 3;
      continue;
    }
    return;
  }
}

engine::Node* Anvil::SpawnCard(const AssetItem& card, bool isPastCard) {
  if (!containerForCard) return nullptr;
  // One flag serves both large cards, so this ends the tremble of the pair on show; Ecerpt starts
  // it again for the new views.
  if (nowCard) isImpulse = false;
  engine::Node* view =
      BuildCardView(*containerForCard, card, rooms_->Records().dataCards.PatternOf(card), rooms_->map->localization);
  rooms_->Dress(*view);
  const bool tall = card.SizeIcon() == 2;
  // The chosen card stands on the left and its upgrade on the right.
  view->transform.position = tall ? engine::Vec2{isPastCard ? -300.f : 300.f, 0.f} : engine::Vec2{isPastCard ? -325.f : 325.f, 25.f};
  view->transform.scale = {kCardScale, kCardScale};
  // The chosen card must be spawned before its upgrade, because any view built while nowCard is
  // empty becomes nowCard. A new choice later destroys the whole old pair first.
  if (!nowCard) {
    if (animBtn) animBtn->Play("Anvil_Start");
    nowCard = view;
  } else if (!isPastCard) {
    nowNextCard = view;
  } else {
    Destroy(nowCard.Get());
    if (nowNextCard) Destroy(nowNextCard.Get());
    nowNextCard.Reset();
    nowCard = view;
  }
  StartRoutine(Ecerpt(view), "Anvil.Tremble");
  if (isPastCard) {
    // The recursion is one level deep: the upgrade is spawned with isPastCard false and so does
    // not build its own upgrade.
    if (card.NextCard()) SpawnCard(*card.NextCard(), false);
    if (noUpgradeNotice) noUpgradeNotice->SetActive(card.NextCard() == nullptr);
  }
  return view;
}

void Anvil::ActivImpulses(bool isStart, engine::Ref<engine::Node> card) {
  if (!isStart) {
    isImpulse = false;
    return;
  }
  speedImpulse = 1.f;
  isImpulse = true;
  if (card) StartRoutine(Impulses(card, card->transform.position.x, card->transform.position.y), "Anvil.Impulses");
}

engine::Routine Anvil::Ecerpt(engine::Ref<engine::Node> card) {
  co_await engine::Wait(kTrembleDelaySeconds);
  // Forging may have begun during the wait, and a tremble started then would pull against the
  // routines that move the cards.
  if (card && !forging_) ActivImpulses(true, card);
}

engine::Routine Anvil::Impulses(engine::Ref<engine::Node> card, float x, float y) {
  engine::IRandom& random = rooms_->map->random;
  while (card && isImpulse) {
    // Targets are drawn around the resting position passed in, not the current one, so the card
    // stays within 10 units of it on each axis and does not drift.
    const engine::Vec2 target{random.Range(x + 10.f, x - 10.f), random.Range(y + 10.f, y - 10.f)};
    float t = 0.f;
    while (card && isImpulse && t < 1.f) {
      card->transform.position =
          engine::Vec2::Lerp(card->transform.position, target, std::clamp(curveImpulses.Evaluate(t), 0.f, 1.f));
      co_await engine::NextFrame();
      t += runtime().time.deltaTime * speedImpulse;
    }
    // Both cards' routines raise the same speed, so it climbs faster with two cards: twelve raises
    // of 0.5 take it from 1 to 7, where a target lasts 1/7 s.
    if (card && isImpulse) speedImpulse = std::clamp(speedImpulse + 0.5f, 1.f, 7.f);
  }
}

void Anvil::SetInputs(bool on) {
  for (const auto& button : {btn_Back, btn_Up}) {
    if (!button) continue;
    button->interactable = on;
    // Dimmed while the forge runs: nothing takes a tap then.
    if (auto* group = button->node()->GetComponent<engine::CanvasGroup>()) group->alpha = on ? 1.f : 0.45f;
  }
  for (const auto& place : allBtnCell)
    if (place)
      if (auto* button = place->GetComponent<engine::Button>()) button->interactable = on;
}

void Anvil::Btn_UpCard() {
  if (!nowNextCard || forging_ || closing_ || isActivationAnvil) return;
  forging_ = true;
  isActivationAnvil = true;
  // Ends the tremble before the slide and the rise begin to write the same positions.
  isImpulse = false;
  SetInputs(false);
  StartRoutine(DestroyMainCard(nowCard), "Anvil.SlideAway");
  StartRoutine(UpdateCard(nowNextCard), "Anvil.Forge");
}

engine::Routine Anvil::DestroyMainCard(engine::Ref<engine::Node> card) {
  if (!card) co_return;
  const engine::Vec2 target = card->transform.position - engine::Vec2{kSlideAway, 0.f};
  float t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    // Interpolated from where the card is now, not from its start, so it closes a share of the
    // remaining way each frame.
    if (card)
      card->transform.position = engine::Vec2::Lerp(card->transform.position, target, std::clamp(curveImpulses.Evaluate(t), 0.f, 1.f));
  }
  if (card) Destroy(card.Get());
}

engine::Routine Anvil::UpdateCard(engine::Ref<engine::Node> card) {
  // Held in a local, so the later stages keep to the same place and button.
  const std::size_t place = static_cast<std::size_t>(std::clamp(nowIdx, 0, kTablePlaces - 1));
  engine::Node* placeButton = allBtnCell[place].Get();
  if (!card || !placeButton || !placeButton->Parent()) co_return;
  // The card moves under the places' own parent, so that its position and placeButton's, which it
  // later comes down to, are measured in the same space.
  card->SetParent(placeButton->Parent(), true);
  // Rise above the table, 2 s.
  float t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    if (card) card->transform.position = engine::Vec2::Lerp(card->transform.position, kRiseTarget, std::clamp(curveImpulses.Evaluate(t), 0.f, 1.f));
  }
  // Settle to full size, 1 s, then the hammer's strikes, 1.5 s.
  t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime;
    if (!card) break;
    const float s = card->transform.scale.x + (1.f - card->transform.scale.x) * std::clamp(curveImpulses.Evaluate(t), 0.f, 1.f);
    card->transform.scale = {s, s};
  }
  // The blows run beside this routine, which only waits for them and leaves the card still.
  StartRoutine(Strike(), "Anvil.Strike");
  co_await engine::Wait(kHammerSeconds);
  // Down into the table place, 2 s.
  const AssetItem* chosen = ChosenCard();
  // The table still holds the old card, so its size decides the landing point: 130 lower for a
  // two-cell card.
  const engine::Vec2 target =
      placeButton->transform.position - engine::Vec2{0.f, chosen && chosen->SizeIcon() != 1 ? kTwoCellDrop : 0.f};
  t = 0.f;
  while (card && t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    if (!card) break;
    const float c = std::clamp(curveImpulses.Evaluate(t), 0.f, 1.f);
    card->transform.position = engine::Vec2::Lerp(card->transform.position, target, c);
    const float s = card->transform.scale.x + (kIconScale - card->transform.scale.x) * c;
    card->transform.scale = {s, s};
  }
  // The large card gives way to the new icon, 1 s.
  if (card) card->SetParent(placeButton, true);
  // Taken before RenderNextCard overwrites allCards[place], or the old icon could no longer be
  // faded and destroyed.
  engine::Ref<engine::Node> oldIcon = allCards[place];
  engine::Node* icon = RenderNextCard();
  t = 0.f;
  while (t < 1.f) {
    co_await engine::NextFrame();
    t += runtime().time.deltaTime;
    // The new icon's alpha follows the curve, while the old pictures lose the curve's value every
    // frame: values of 0.1, 0.2, 0.3 and 0.4 clear them in four frames.
    const float c = curveImpulses.Evaluate(t);
    if (icon) Group(*icon)->alpha = std::clamp(c, 0.f, 1.f);
    if (card) Group(*card)->alpha = std::max(0.f, Group(*card)->alpha - c);
    if (oldIcon) Group(*oldIcon)->alpha = std::max(0.f, Group(*oldIcon)->alpha - c);
  }
  if (icon) Group(*icon)->alpha = 1.f;
  if (card) Destroy(card.Get());
  if (oldIcon) Destroy(oldIcon.Get());
  // DestroyMainCard has its own routine and may have destroyed this card already, hence the test.
  if (nowCard) Destroy(nowCard.Get());
  nowCard.Reset();
  nowNextCard.Reset();
  // forging_ stays set, so places and buttons still refuse taps through the closing delay.
  isActivationAnvil = false;
  StartRoutine(DelayEnd(), "Anvil.End");
}

engine::Routine Anvil::Strike() {
  // One blow waits 0.12 + 0.2 + 0.14 = 0.46 s, so three take about 1.38 s; the sparks are turned
  // by 0, 25 and 50 degrees.
  for (int i = 0; i < kStrikes; ++i) {
    if (hammer) {
      hammer->SetActive(true);
      hammer->transform.rotation = 35.f;
    }
    co_await engine::Wait(0.12);
    if (hammer) hammer->transform.rotation = -12.f;
    if (sparks) {
      sparks->SetActive(true);
      sparks->transform.rotation = static_cast<float>(i) * 25.f;
    }
    rooms_->map->PlaySound("forge");
    co_await engine::Wait(0.2);
    if (sparks) sparks->SetActive(false);
    if (hammer) hammer->transform.rotation = 35.f;
    co_await engine::Wait(0.14);
  }
  if (hammer) hammer->SetActive(false);
}

// Gives null when there is no chosen card, no upgrade or no place. The icon starts clear so that
// UpdateCard can fade it in.
engine::Node* Anvil::RenderNextCard() {
  const AssetItem* next = ChosenNextCard();
  const std::size_t place = static_cast<std::size_t>(std::clamp(nowIdx, 0, kTablePlaces - 1));
  if (!next || !allBtnCell[place]) return nullptr;
  engine::Node* icon = MakeIcon(*next, *allBtnCell[place]);
  Group(*icon)->alpha = 0.f;
  allCards[place] = icon;
  NewIconCard = icon;
  return icon;
}

engine::Routine Anvil::DelayEnd() {
  co_await engine::Wait(kEndSeconds);
  rooms_->map->PlaySound("level_up");
  if (objAnvil) objAnvil->Forged();
  ClearIcons();
  // Read before the table is written: afterwards the same call would give the upgrade's own
  // upgrade. A non-null result also proves nowIdx is in range for the write.
  const AssetItem* next = ChosenNextCard();
  if (next) rooms_->Records().dataInventory.Items_Parent[static_cast<std::size_t>(nowIdx)] = next;
  SetInputs(true);
  // The new icon was also in allCards, so ClearIcons has normally dealt with it; this catches one
  // that is left.
  if (NewIconCard) Destroy(NewIconCard.Get());
  NewIconCard.Reset();
  // The next anvil starts with no place chosen, so every place can be chosen there.
  nowIdx = -1;
  node()->SetActive(false);
}

void Anvil::Btn_Back() {
  if (forging_ || closing_) return;
  // Set before the fade starts, so a second tap, a new choice or a forging is refused while the
  // screen closes.
  closing_ = true;
  rooms_->map->QuickFade();
  StartRoutine(Close(), "Anvil.Close");
}

// Leaves the inventory table as it was: the cards and icons removed here are only views. The wait
// comes first, so they stay in place while the fade begins.
engine::Routine Anvil::Close() {
  co_await engine::Wait(kCloseSeconds);
  isImpulse = false;
  if (nowCard) Destroy(nowCard.Get());
  if (nowNextCard) Destroy(nowNextCard.Get());
  nowCard.Reset();
  nowNextCard.Reset();
  nowIdx = -1;
  ClearIcons();
  if (noUpgradeNotice) noUpgradeNotice->SetActive(false);
  node()->SetActive(false);
}

}  // namespace game
