#pragma once
// What the stick, stick-back and replacing kinds call above the board that
// the board's own seams do not carry: the board view's aiming mark on a
// cell and its anchors, the looks of a piece taken off the board or the
// stick to fly, and the flights of a projectile that is not riding a
// piece. The battle view implements it on the object it hands the skill as
// SkillView. Without it the marks go to the plain mark of ISkillKindView
// when the view has that one, no look is drawn, anchors are the origin and
// a projectile flight lands after its duration of scaled time, so a bare
// board still finishes every cast. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/board/origin_position_types.h"
#include "model/pets/board_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class DudodSkill;
struct Int2;

class IStickKindView {
public:
  virtual ~IStickKindView() = default;
  virtual void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) = 0;
  // The anchor of `type` for `side`: world position when `global`, else
  // in the board view's space.
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) = 0;
  // The shape drawn on a piece a projectile has reached.
  virtual void DestroyShape(DudodPiece& piece) = 0;
  // A piece leaves the board or the stick to fly: its match notice hidden,
  // its shake stopped, its shape effect stopped with its scale reset, its
  // view parented under the board view keeping its world position.
  virtual void DetachForFlight(DudodPiece& piece) = 0;
  // A new piece's view under the board view at a local position.
  virtual void PlaceUnderBoardView(DudodPiece& piece, Engine::Vector3 localPosition) = 0;
  // A projectile under the board view: at a world position, or, with no
  // position, where it stands now.
  virtual void PlaceEffect(IFlyingEffect& effect, const Engine::Vector3* worldPosition) = 0;
  // The projectile flies to a position of the Main layer's space; `arrived`
  // runs on a later frame, at most once.
  virtual void CurveMoveEffectToGoal(const std::shared_ptr<IFlyingEffect>& effect, Engine::Vector3 goal, float scale,
                                     float duration, float curvePower, std::function<void()> arrived) = 0;
};

namespace StickKinds {

// How long a landed projectile stays for its impact.
constexpr float kImpactLinger = 2.0f;
// A cast never sends more pieces than the board has cells: the values that
// would ask for more are data faults, and the loops stop there.
constexpr std::int32_t kMaxFlights = 64;

IStickKindView* ViewOf(const DudodSkill& skill);
void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v);
void ClearAiming(const DudodSkill& skill);
// The key of the pet's attack effect actor; empty without one.
std::string EffectKey(const DudodSkill& skill);
void PlayCombo(DudodBoard& board);
void PlaySound(DudodBoard& board, std::string_view name);
void Impact(const std::shared_ptr<IFlyingEffect>& effect);
// The piece's view leaves the board or the stick to fly: the looks of
// IStickKindView::DetachForFlight, floating stopped, the flying render
// order, its tweens killed.
void PrepareFlight(DudodBoard& board, const DudodSkill& skill, DudodPiece& piece);
// A piece's view flies to the corner of Main cell (u, v); `arrived` runs
// when it is there (at once without an engine world).
void FlyPieceToCell(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v,
                    float duration, float curvePower, std::function<void()> arrived);
// A projectile flies to the corner of Main cell (u, v).
void FlyEffectToCell(DudodBoard& board, const DudodSkill& skill, const std::shared_ptr<IFlyingEffect>& effect,
                     std::int32_t u, std::int32_t v, float duration, float curvePower, std::function<void()> arrived);
// With `delayed`, `run` goes through a delayed call of `seconds` on
// unscaled time (0 s too: it then runs on the next frame); else at once.
void RunAfter(bool delayed, float seconds, std::function<void()> run);
// The board's life: a landing after the board is gone does nothing.
std::weak_ptr<char> BoardAlive(const DudodBoard& board);

// Wraps a landing so it runs only while the skill and the board both live.
template <class Skill>
std::function<void()> Guard(Skill& skill, DudodBoard& board, std::function<void(Skill&, DudodBoard&)> land) {
  std::weak_ptr<DudodSkill> weakSkill = skill.weak_from_this();
  std::weak_ptr<char> alive = BoardAlive(board);
  DudodBoard* b = &board;
  return [weakSkill, alive, b, land = std::move(land)] {
    if (alive.expired()) return;
    auto self = weakSkill.lock();
    if (!self) return;
    land(static_cast<Skill&>(*self), *b);
  };
}

}  // namespace StickKinds
}  // namespace Vavovi::Game
