#pragma once
// What the defender's placing, lock, dish and blast kinds share: their
// timers, the bound on loops a pet's value can stretch, the shaped aiming
// mark they ask of the board view, the skill's projectile and the guard
// every landing runs behind (a landing after its skill or its board is gone
// does nothing). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Game {

class DudodSkill;

namespace PieceActions {
class PieceAction;
class PieceActionRequest;
}  // namespace PieceActions

namespace DefenderKinds {

// The placer of a kind's last cast, held weakly (the board's queue owns
// it): what the tests and the view read of a cast that hands its work on.
class LastPlacer {
public:
  std::shared_ptr<PieceActions::PieceAction> Placer() const { return placer_.lock(); }

protected:
  std::weak_ptr<PieceActions::PieceAction> placer_;
};

constexpr float kFinishDelay = 0.7f;
constexpr float kPlacerTimer = 0.8f;
constexpr float kProjectileFlight = 0.75f;
constexpr float kRemoveFlight = 1.0f;
// The goal scale of a piece flying off the board.
constexpr float kRemoveScale = 0.5f;
constexpr float kDishSinkTween = 0.6f;
// No board holds this many cells: a count above it comes from broken data
// and is cut there with an error line, never looped through.
constexpr std::int32_t kMaxRepeats = 1024;

// `count` held to 0..kMaxRepeats; an error line names `kind` when cut.
std::int32_t BoundedCount(std::int64_t count, std::string_view kind);

// The pet's find option for its defender placers; None without a pet.
Model::PieceFindOptions DefendFindOption(const DudodSkill& skill);

// The lock kinds' request: SkillFocus of the skill's side, Power SkillPower,
// no delay, every other field at its default.
std::shared_ptr<PieceActions::PieceActionRequest> LockRequest(const DudodSkill& skill);
// A LockPlacer of `request`, handed `positions` when present, added to the
// placer queue started or left for the board to start.
std::shared_ptr<PieceActions::PieceAction> AddLockPlacer(DudodBoard& board,
                                                         std::shared_ptr<PieceActions::PieceActionRequest> request,
                                                         std::optional<std::vector<Int2>> positions, bool start);

// The Main-layer pieces meeting `condition` over the whole board, in scan
// order (column by column from the left, each from the top).
std::vector<PiecePtr> MainPieces(const DudodBoard& board, const PiecePredicate& condition);

// The effect's flight to a cell or to a piece's view, bent by the skill's
// curve power; without a board view it lands at once.
void FlyEffectToCell(DudodBoard& board, const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u,
                     std::int32_t v, float duration, float curvePower, FlightLanding landed);
void FlyEffectToPiece(DudodBoard& board, const std::shared_ptr<IFlyingEffect>& effect, const PiecePtr& piece,
                      float duration, float curvePower, FlightLanding landed);

// Picks each piece up, draws it above everything and flies its view to the
// skill focus anchor of the skill's side at half scale; it is destroyed on
// arrival unless something destroyed it meanwhile.
void RemoveToFocus(DudodBoard& board, const DudodSkill& skill, const std::vector<PiecePtr>& pieces);

void MarkPieceShape(const DudodSkill& skill, std::int32_t u, std::int32_t v, std::string_view pieceKey);

// The pet's defender effect actor at the SkillFocus anchor of the skill's
// side, else the view's standard image effect. Null when the view makes none.
std::shared_ptr<IFlyingEffect> CreateEffect(DudodBoard& board, const DudodSkill& skill);
void DestroyEffect(const std::shared_ptr<IFlyingEffect>& effect);

// Wraps a landing so it runs only while the skill and the board both live.
template <class Skill>
std::function<void()> Guard(Skill& skill, DudodBoard& board, std::function<void(Skill&, DudodBoard&)> land) {
  std::weak_ptr<DudodSkill> weakSkill = skill.weak_from_this();
  std::weak_ptr<char> alive = board.TurnLifeToken();
  DudodBoard* b = &board;
  return [weakSkill, alive, b, land = std::move(land)] {
    if (alive.expired()) return;
    auto self = weakSkill.lock();
    if (!self) return;
    land(static_cast<Skill&>(*self), *b);
  };
}

}  // namespace DefenderKinds
}  // namespace Vavovi::Game
