#pragma once
// What the attacker pop kinds share: the per-cell aiming mark (through
// ISkillKindView), the skill's projectile, the validity test, a cap worked
// out without overflow, and the guard every landing runs behind (a landing
// after its skill or its board is gone does nothing). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

class DudodSkill;

namespace PopKinds {

// The flight of the pet's projectile and of the standard image effect.
constexpr float kPieceFlightDuration = 0.75f;
constexpr float kShapeFlightDuration = 1.0f;
constexpr std::int32_t kImageSortingOrder = 2;
// How long a landed projectile stays for its impact.
constexpr float kImpactLinger = 2.0f;

// Pops one landing makes at most: a cell holds a few stacks and points, so
// a larger SkillPower (bad data) is cut here with an error line rather than
// looping for billions of pops in one frame.
constexpr std::int32_t kMaxPowerPops = 256;
std::int32_t BoundedPower(const DudodSkill& skill);

// SkillValue or SkillPower below 1.
bool ValueNotValid(const DudodSkill& skill);
// value × factor, held inside the int range (a huge SkillValue must not wrap
// into a small or negative cap).
std::int32_t ScaledCap(std::int32_t value, std::int32_t factor);

void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v);
void ClearAiming(const DudodSkill& skill);

// The pet's attack effect actor at the SkillFocus anchor of the skill's
// side; the view falls back to its standard image effect when the pet names
// none. Null when the view makes no effect.
std::shared_ptr<IFlyingEffect> CreateSkillEffect(DudodBoard& board, const DudodSkill& skill);
// The standard image effect at the SkillFocus anchor.
std::shared_ptr<IFlyingEffect> CreateImageEffect(DudodBoard& board, const DudodSkill& skill);
void Impact(const std::shared_ptr<IFlyingEffect>& effect);
void DestroyNow(const std::shared_ptr<IFlyingEffect>& effect);
void PlayCombo(DudodBoard& board);

// What the guard asks before a landing, made once for a cast of many
// flights: each flight then holds one counted reference instead of copying
// two weak ones (four atomic steps per flight, made and dropped, become two).
struct Life {
  std::weak_ptr<DudodSkill> Owner;
  std::weak_ptr<char> BoardAlive;
  DudodBoard* Board = nullptr;
};
using LifePtr = std::shared_ptr<const Life>;
LifePtr LifeOf(DudodSkill& skill, DudodBoard& board);

// Wraps a landing so it runs only while the skill and the board both live.
// The landing is kept as it is given, not in a function object of its own,
// and the wrapper is returned as it is: a flight keeps it in place (a
// FlightLanding), and only a delayed call, which takes a std::function,
// allocates for it.
template <class Skill, class Land>
auto Guard(const LifePtr& life, Land land) {
  auto guarded = [life, land = std::move(land)] {
    if (life->BoardAlive.expired()) return;
    auto self = life->Owner.lock();
    if (!self) return;
    land(static_cast<Skill&>(*self), *life->Board);
  };
  // A landing that grows past the flight's buffer would cost an allocation
  // per flight again; keep captures to references and cells.
  static_assert(FlightLanding::FitsInPlace<decltype(guarded)>);
  return guarded;
}

}  // namespace PopKinds
}  // namespace Vavovi::Game
