#pragma once
// The effect helper's flights as a headless battle view makes them: to a
// cell, to a cell's middle, to a piece (following it while it moves) and to
// an anchor of a side. Each flight lands on the first frame of `world`
// whose summed scaled time reaches its duration, never inside the call
// that started it, and is recorded with where it was aimed and where it
// came down. A flight to a piece follows the piece's cell frame by frame;
// once the piece leaves the board the flight goes on to the last cell it
// was seen in, as a goal that is gone counts as its last position.
// Landings of a flights object that is gone never run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/dudod_tile.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {

class HeadlessFlights {
public:
  enum class Goal { Cell, CellMiddle, Piece, Anchor };
  struct Flight {
    Goal goal = Goal::Cell;
    // The cell aimed at (for a piece, its cell at launch); for an anchor,
    // the anchor's type and side.
    std::int32_t u = 0, v = 0;
    float duration = 0;
    bool landed = false;
    // Where it came down: the cell aimed at, or the piece's last cell.
    std::int32_t landedU = 0, landedV = 0;
  };

  explicit HeadlessFlights(Engine::World& world) : world_(world) {}
  HeadlessFlights(const HeadlessFlights&) = delete;
  HeadlessFlights& operator=(const HeadlessFlights&) = delete;

  void ToCell(std::int32_t u, std::int32_t v, float duration, std::function<void()> landed) {
    Launch({Goal::Cell, u, v, duration}, nullptr, std::move(landed));
  }
  void ToCellMiddle(std::int32_t u, std::int32_t v, float duration, std::function<void()> landed) {
    Launch({Goal::CellMiddle, u, v, duration}, nullptr, std::move(landed));
  }
  void ToPiece(const std::shared_ptr<DudodPiece>& piece, float duration, std::function<void()> landed) {
    Flight f{Goal::Piece, -1, -1, duration};
    if (piece && piece->IsInBoard()) {
      f.u = piece->U();
      f.v = piece->V();
    }
    Launch(f, piece, std::move(landed));
  }
  void ToAnchor(std::int32_t type, std::int32_t side, float duration, std::function<void()> landed) {
    Launch({Goal::Anchor, type, side, duration}, nullptr, std::move(landed));
  }

  const std::vector<Flight>& Flights() const { return flights_; }
  std::int32_t InAir() const { return inAir_; }
  // The cells aimed at by flights of `goal`, in launch order.
  std::vector<std::pair<std::int32_t, std::int32_t>> Aimed(Goal goal) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const Flight& f : flights_)
      if (f.goal == goal) out.emplace_back(f.u, f.v);
    return out;
  }
  std::size_t Count(Goal goal) const {
    std::size_t n = 0;
    for (const Flight& f : flights_) n += f.goal == goal ? 1 : 0;
    return n;
  }

private:
  struct Follow {
    std::weak_ptr<DudodPiece> piece;
    std::int32_t u = -1, v = -1;
    void Look() {
      if (auto p = piece.lock(); p && p->IsInBoard()) {
        u = p->U();
        v = p->V();
      }
    }
  };

  // The flights keep their landings; the world's timers only name them,
  // so a flight still in the air when the flights go frees what it holds
  // (a landing may own, through its pieces and views, the world itself).
  void Launch(Flight flight, const std::shared_ptr<DudodPiece>& piece, std::function<void()> landed) {
    const std::size_t index = flights_.size();
    flights_.push_back(flight);
    ++inAir_;
    auto follow = std::make_shared<Follow>();
    follow->piece = piece;
    follow->u = flight.u;
    follow->v = flight.v;
    std::shared_ptr<Engine::Tween> watch;
    if (piece && flight.duration > 0) {
      // Looks at the piece every frame, so a piece that leaves the board
      // leaves its last cell behind.
      auto tween = Engine::Tweens::Float(world_, 0.0f, 1.0f, flight.duration, [follow](float) { follow->Look(); });
      tween->SetLoops(-1);
      watch = tween;
    }
    auto slot = std::make_shared<std::function<void()>>(std::move(landed));
    pending_.push_back(slot);
    Engine::Tweens::DelayedCall(world_, flight.duration,
                                [this, weak = std::weak_ptr<std::function<void()>>(slot), index, follow, watch] {
                                  if (watch) watch->Kill();
                                  auto landing = weak.lock();
                                  if (!landing) return;
                                  std::erase(pending_, landing);
                                  follow->Look();
                                  Flight& f = flights_[index];
                                  f.landed = true;
                                  f.landedU = follow->u;
                                  f.landedV = follow->v;
                                  --inAir_;
                                  if (*landing) (*landing)();
                                });
  }

  Engine::World& world_;
  std::vector<Flight> flights_;
  std::int32_t inAir_ = 0;
  std::vector<std::shared_ptr<std::function<void()>>> pending_;
};

}  // namespace Vavovi::Game::Testing
