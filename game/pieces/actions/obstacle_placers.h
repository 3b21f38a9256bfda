#pragma once
// The defender's obstacles: each replaces one random Main piece by an
// obstacle through the shared replacement (the stove is placed on a free
// Down cell instead), closes the attack area at the landing cell and then,
// through the main-thread queue, names the piece the last placed one and
// fires its controller event.
#include <memory>
#include <string>
#include <string_view>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

// Queues the step of a placed piece on the main-thread queue: it names the
// piece the board's LastPlacedPiece and fires `event` (none when empty).
// It holds the board weakly.
void QueuePlacedPiece(DudodBoard& board, DudodPiece& piece, std::string_view event);

class ObstaclePlacer : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  // Floating non-energy targets first when OptionOverrideFloatingFood is on
  // (one more search), then any non-energy target; none: finished at once.
  void OnStart() override;
  void OnPiecePlaced(DudodPiece& piece) override;

  // The obstacle's piece key; an empty or unknown key fails the start.
  virtual std::string Key() const = 0;
  // The controller event of a landing; empty fires none.
  virtual std::string_view Event() const = 0;
  virtual Model::PieceFindOptions SearchOption() const { return Request().FindOption; }
  virtual bool FloatingFirst() const { return true; }
  virtual bool ClosesArea() const { return true; }
  // Hp := Power on the new piece.
  virtual bool TakesPowerAsHp() const { return false; }
};

class GarbagePlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
};

class IcePlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
};

class StonePlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
};

// Leaves the attack area alone.
class BubblePlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
  bool ClosesArea() const override { return false; }
};

// The request's TypeHint with Power as its Hp; every monster fires
// HotStonePlaced.
class MonsterPlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
  bool TakesPowerAsHp() const override { return true; }
};

class BossTianGouPlacer final : public ObstaclePlacer {
public:
  using ObstaclePlacer::ObstaclePlacer;

protected:
  std::string Key() const override;
  std::string_view Event() const override;
  bool TakesPowerAsHp() const override { return true; }
};

// Foods in rows 0 to 4 whatever FindOption says, no floating step; the
// opened egg fires no event but is still the last placed piece.
class EggPlacer final : public ObstaclePlacer {
public:
  EggPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool opened);

protected:
  std::string Key() const override;
  std::string_view Event() const override;
  Model::PieceFindOptions SearchOption() const override { return Model::PieceFindOptions::FoodUp5; }
  bool FloatingFirst() const override { return false; }

private:
  bool opened_;
};

// The stove goes on a Main piece's cell with nothing on the Down layer; a
// positive Power is its step life.
class StovePlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;
  void OnPiecePlaced(DudodPiece& piece) override;
};

}  // namespace Vavovi::Game::PieceActions
