/*
 * Walks the hero figure by watching the hero record. Update starts a walk when the recorded target
 * differs from the recorded position; Pathfinding then picks one neighbour and MoveHero slides the
 * figure there, and the two start each other until the target is reached or ReturnPosHero ends the
 * walk. isMov stays set throughout and keeps Update from starting a second walk. gabPlatform is
 * the platform of the current step, while startPlatform and finishPlatform are the ends of the
 * walk.
 */
#include "game/map/MovomentHero.h"

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "game/core/GameContext.h"
#include "game/map/DynamicCamera.h"
#include "game/map/RoomPlatform.h"
#include "game/map/StandartPlatform.h"
#include "game/rules/MapStep.h"

namespace game {

MovomentHero::MovomentHero(MapEnv env) : env_(std::move(env)) {}

// The order of the array is fixed: up right, down right, up left, down left.
void MovomentHero::SetWalkingPictures(const WalkingPictures& pictures) {
  Mov_Up_Right = pictures[0];
  Mov_Down_Right = pictures[1];
  Mov_Up_Left = pictures[2];
  Mov_Down_Left = pictures[3];
  NowSprite = Mov_Down_Right;
  if (rect) rect->sprite = NowSprite;
}

void MovomentHero::Start() {
  NowSprite = Mov_Down_Right;
  if (rect && !NowSprite.empty()) rect->sprite = NowSprite;
  PlaceFigure(env_->records.dataHero.heroPosition);
  // startPlatform has to be set before this runs, since the first walk is measured from
  // gabPlatform.
  gabPlatform = startPlatform;
}

Vector2 MovomentHero::FigurePosition() const { return node()->transform.position; }
void MovomentHero::PlaceFigure(Vector2 p) { node()->transform.position = p; }

// Prefers the position stored in StandartPlatform over the node's transform; a null platform gives
// the default vector.
Vector2 MovomentHero::PositionOf(const engine::Node* platform) const {
  if (!platform) return {};
  if (auto* p = platform->GetComponent<StandartPlatform>()) return p->platformPosition;
  return platform->transform.position;
}

std::vector<engine::Ref<engine::Node>> MovomentHero::GetListPlatform(const engine::Node* platform) const {
  if (!platform) return {};
  if (auto* p = platform->GetComponent<StandartPlatform>()) return p->platforms;
  return {};
}

// An empty list gives the largest float, so it never wins a comparison for the minimum.
float MovomentHero::SearchMinValue(const std::vector<float>& values) {
  float m = std::numeric_limits<float>::max();
  for (float v : values) m = std::min(m, v);
  return m;
}

void MovomentHero::RecordPlatforms() {
  DataHero& hero = env_->records.dataHero;
  hero.startPlatform = env_->objects.HandleOf(startPlatform.Get());
}

void MovomentHero::Update() {
  DataHero& hero = env_->records.dataHero;
  // The record is read only between walks. A target recorded during a walk waits until arrival,
  // and is overwritten if ReturnPosHero ends the walk first.
  if (!isMov) {
    heroPosition = hero.heroPosition;
    movPosition = hero.heroMovement;
    offsetX = hero.offsetX;
    offsetY = hero.offsetY;
    if (!rules::SamePosition(heroPosition, movPosition)) {
      isMov = true;
      finishPlatform = env_->objects.Find(hero.finishPlatform);
      StartRoutine(Pathfinding(), "MovomentHero.Pathfinding");
    }
  }
  ChangeSprite();
}

bool MovomentHero::HasDamageCard() const {
  const auto& table = env_->records.dataInventory.Items_Parent;
  // Only the first six places are searched, even if the table is longer.
  for (std::size_t i = 0; i < table.size() && i < 6; ++i)
    if (table[i] && table[i]->isDamageCard()) return true;
  return false;
}

engine::Routine MovomentHero::Pathfinding() {
  // CheckPlatform returning true means the walk must end where the hero stands.
  if (CheckPlatform()) {
    ReturnPosHero();
    co_return;
  }
  co_await engine::NextFrame();
  const Vector2 p = PositionOf(gabPlatform.Get());
  const Vector2 f = PositionOf(finishPlatform.Get());
  std::vector<Vector2> positions;
  std::vector<engine::Node*> candidates;
  // Dead references are left out of both lists together, so an index from GreedyStep fits either
  // one.
  for (auto& ref : ListStartPlatform)
    if (ref) {
      positions.push_back(PositionOf(ref.Get()));
      candidates.push_back(ref.Get());
    }
  const int chosenIndex = rules::GreedyStep(positions, p, f);
  engine::Node* chosen = chosenIndex >= 0 ? candidates[static_cast<std::size_t>(chosenIndex)] : gabPlatform.Get();
  const Vector2 chosenPosition = chosenIndex >= 0 ? positions[static_cast<std::size_t>(chosenIndex)] : Vector2{};

  const Plot& plot = env_->records.plot;
  const bool sharper = plot.nowHero && plot.nowHero->name_en == "Sharper";
  if (chosen && StandartPlatform::IsEnemyPlatform(*chosen) && chosen != finishPlatform.Get()) {
    ReturnPosHero();  // the hero stops in front of the enemy
    co_return;
  }
  // An enemy reached here is the target itself, as the case above has already returned for one on
  // the way.
  if (chosen && StandartPlatform::IsEnemyPlatform(*chosen) && !HasDamageCard() && !sharper) {
    // The flag keeps a repeated tap from starting a second warning, whose panel the first would
    // hide too early.
    if (!isWarning) StartRoutine(Warnings(), "MovomentHero.Warnings");
    ReturnPosHero();
    co_return;
  }
  // Set before the slide, because MoveHero uses gabPlatform as the platform being reached.
  gabPlatform = chosen;
  StartRoutine(MoveHero(chosenPosition + Vector2{offsetX, offsetY}), "MovomentHero.Step");
}

engine::Routine MovomentHero::MoveHero(Vector2 newPos) {
  PlaySound();
  double t = 0.0;
  while (t < kStepSeconds) {
    // Curve is keyed in seconds up to 0.25, the same as kStepSeconds, so t goes in without being
    // scaled to a fraction.
    const float c = std::clamp(Curve.Evaluate(static_cast<float>(t)), 0.f, 1.f);
    PlaceFigure(heroPosition + (newPos - heroPosition) * c);
    co_await engine::NextFrame();
    t += static_cast<double>(runtime().time.deltaTime);
  }
  // The step ends on the platform, not a last frame short of it.
  PlaceFigure(newPos);
  // Becomes the origin of the next slide and the point ChangeSprite compares with.
  heroPosition = PositionOf(gabPlatform.Get()) + Vector2{offsetX, offsetY};
  DataHero& hero = env_->records.dataHero;
  if (gabPlatform == finishPlatform) {
    startPlatform = finishPlatform;
    isMov = false;
    // The record moves only on arrival, so rooms passed on the way do not see the hero on them.
    // Matching the target also stops Update from starting the same walk again.
    hero.heroPosition = movPosition;
    ListStartPlatform = GetListPlatform(finishPlatform.Get());
    oldPlatforms.clear();
    RecordPlatforms();
    if (env_->camera) env_->camera->FollowHero(FigurePosition() / 100.f);
    co_return;
  }
  ListStartPlatform = GetListPlatform(gabPlatform.Get());
  engine::Ref<engine::Node> current = gabPlatform;
  StartRoutine(Pathfinding(), "MovomentHero.Pathfinding");
  // Added only after Pathfinding is started: entered earlier, the platform just reached would
  // count as visited and end the walk. Going A, B, A, the second arrival at A is found in the list
  // and the hero stops there.
  oldPlatforms.push_back(current);
}

// Ends a walk at gabPlatform. Position and target are recorded as the same point, so Update sees
// no walk pending, and a room on that platform can now react.
void MovomentHero::ReturnPosHero() {
  DataHero& hero = env_->records.dataHero;
  const Vector2 here = PositionOf(gabPlatform.Get()) + Vector2{offsetX, offsetY};
  hero.heroPosition = here;
  hero.heroMovement = here;
  finishPlatform = gabPlatform;
  hero.finishPlatform = env_->objects.HandleOf(gabPlatform.Get());
  isMov = false;
}

bool MovomentHero::CheckGabPlatform() {
  for (auto& p : oldPlatforms)
    if (p && p == gabPlatform) {
      // Emptied on a hit so that the next walk does not stop on platforms visited in this one.
      oldPlatforms.clear();
      return true;
    }
  return false;
}

// Tells whether the walk must end now. With the target elsewhere, that is a revisited platform or
// an enemy still on the starting platform. With the target being the current platform, it is also
// a platform whose room is gone or is a shop, trade or anvil. A room already marked for
// destruction counts as gone, so a beaten enemy does not hold the hero.
bool MovomentHero::CheckPlatform() {
  if (CheckGabPlatform()) return true;
  if (finishPlatform != gabPlatform) {
    engine::Node* from = startPlatform.Get();
    engine::Node* child = from ? from->GetChild(0) : nullptr;
    if (!child || child->DestroyRequested()) return false;
    const RoomPlatform* room = child->GetComponent<RoomPlatform>();
    return room && room->Kind() == RoomKind::Enemy;
  }
  engine::Node* here = gabPlatform.Get();
  engine::Node* child = here ? here->GetChild(0) : nullptr;
  if (!child || child->DestroyRequested()) return true;
  const RoomPlatform* room = child->GetComponent<RoomPlatform>();
  return room && (room->Kind() == RoomKind::Shop || room->Kind() == RoomKind::Trade || room->Kind() == RoomKind::Anvil);
}

void MovomentHero::ChangeSprite() {
  const Vector2 q = FigurePosition();
  dynamicPositionForSprites = q;
  if (!isMov) return;
  // Only a slanted move changes the picture: from (0, 0) towards (10, 5) gives Mov_Up_Right, while
  // a level or vertical move keeps the last one.
  if (q.x > heroPosition.x && q.y != heroPosition.y)
    NowSprite = q.y > heroPosition.y ? Mov_Up_Right : Mov_Down_Right;
  else if (q.x < heroPosition.x && q.y != heroPosition.y)
    NowSprite = q.y > heroPosition.y ? Mov_Up_Left : Mov_Down_Left;
  if (rect && !NowSprite.empty()) rect->sprite = NowSprite;
}

void MovomentHero::PlaySound() {
  // The draw still advances the generator, so removing it would change the values later draws get
  // from the same seed.
  const int index = env_->random.Range(0, kStepSounds);
  (void)index;  // every step sound is the same synthesized clip for now
  env_->PlaySound("step", 0.5f);
}

engine::Routine MovomentHero::Warnings() {
  isWarning = true;
  if (activWarnings) activWarnings->SetActive(true);
  co_await engine::Wait(kWarningSeconds);
  if (activWarnings) activWarnings->SetActive(false);
  isWarning = false;
}

}  // namespace game
