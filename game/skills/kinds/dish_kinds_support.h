#pragma once
// What the dish, dish-moving and blast kinds share: the aiming marks they
// ask of the board view, the skill's projectile, the flight of a picked-up
// piece to a cell, and the guard every landing runs behind (a landing after
// its skill or its board is gone does nothing). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Game {

class DudodSkill;
struct Int2;


namespace DishKinds {

constexpr float kFlightDuration = 0.75f;

// A dish shape exists for Horizontal, Vertical, Cross and Around only.
bool HasDishShape(Infos::DishTypes type);
// A plain mark on the cell.
void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v);
// The dish shape of `type` on the cell, or a plain mark when it has none.
void MarkDish(const DudodSkill& skill, std::int32_t u, std::int32_t v, Infos::DishTypes type);

// The skill's projectile at the SkillFocus anchor of its side: the pet's
// effect actor, else the standard image effect. Null when the view makes none.
std::shared_ptr<IFlyingEffect> CreateEffect(DudodBoard& board, const DudodSkill& skill);
void DestroyEffect(const std::shared_ptr<IFlyingEffect>& effect);
void PlaySound(DudodBoard& board, std::string_view key);

// Wraps a landing so it runs only while the skill and the board both live.
template <class Skill>
std::function<void()> Guard(Skill& skill, DudodBoard& board, std::function<void(Skill&, DudodBoard&)> land);
std::weak_ptr<int> BoardToken(DudodBoard& board);

// The first half of a piece's flight to a cell: its view goes under the
// board view keeping its world place and flies at the flying render order.
// `landed` runs when the flight ends (the piece is not placed by this).
void FlyPieceToCell(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v, float curvePower,
                    std::function<void()> landed);
// The landing of such a flight: whatever stands on the Main cell is
// destroyed, the piece is set there, normal render order, a bounce. False,
// placing nothing, for a piece destroyed meanwhile or a cell off the grid.
bool SetFlownPiece(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v);
// The goal of a flight that follows a piece: its view's place each frame,
// the last place seen once the view is gone.
std::function<Engine::Vector3()> FollowPiece(const std::shared_ptr<DudodPiece>& piece);

template <class Skill>
std::function<void()> Guard(Skill& skill, DudodBoard& board, std::function<void(Skill&, DudodBoard&)> land) {
  std::weak_ptr<DudodSkill> weakSkill = skill.weak_from_this();
  std::weak_ptr<int> alive = BoardToken(board);
  DudodBoard* b = &board;
  return [weakSkill, alive, b, land = std::move(land)] {
    if (alive.expired()) return;
    auto self = weakSkill.lock();
    if (!self) return;
    land(static_cast<Skill&>(*self), *b);
  };
}

}  // namespace DishKinds
}  // namespace Vavovi::Game
