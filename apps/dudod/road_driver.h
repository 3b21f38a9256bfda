#pragma once
// The new player's road driven through the client as a finger would: the
// first main levels in turn, each started from its island on the map (the
// Islands button, then the island of the first level not yet cleared), its
// board played by the plain player (game/pieces/plain_player.h), the
// windows on the way tapped through (lessons, a condition's Start, the
// question of full hotpot slots, the win, the chest, a level-up), back on
// the main screen. A lost level is left by its Back and played again from
// the map, a few times at most: a board that draws its seed may be lost. Every tap is a press and
// a release of the world's pointer at what the target draws inside the
// window; an island off the window is first brought into it by dragging
// the map, as a finger would. The driver reads the scene only to choose
// where.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "game/pieces/stick_hints.h"
#include "platform/engine/fwd.h"
#include "platform/engine/math.h"

namespace Vavovi {

class RoadDriver {
public:
  // `busy` answers whether the client awaits a server's answer: nothing is
  // tapped meanwhile, as a player waits on a screen that has not changed.
  RoadDriver(std::int32_t levels, std::function<bool()> busy);

  // After each frame has stepped: at most one press or release.
  void AfterFrame(Engine::World& world);

  // The road's end: every level cleared in the player's records and the
  // main screen at rest.
  bool Done() const { return done_; }
  // Why the road stopped short (a level lost, nothing to tap for too long);
  // empty while it goes on or once done.
  const std::string& Failure() const { return failure_; }
  // Whether the last frame waited on the outside: a server's answer, or the
  // boot and a scene's load before a screen the road knows.
  bool Waiting() const { return waiting_; }

private:
  void PressAt(Engine::World& world, Engine::Vector2 at, std::int64_t rest);
  // Presses at `from` and moves the finger by `by` in even steps, then
  // holds it still before the lift, so the map does not coast on.
  void DragFrom(Engine::World& world, Engine::Vector2 from, Engine::Vector2 by);
  // Taps the island's button once it is drawn whole in the window and on
  // top at its centre; until then drags the map toward it, and stops the
  // road when a drag no longer moves it.
  void BringIntoViewAndTap(Engine::World& world, const Engine::SceneObject& map, const Engine::SceneObject& button,
                           const std::string& level);
  bool TapShown(Engine::World& world, const std::string& path, std::int64_t rest);
  void PlayBoard(Engine::World& world);
  void OnMainScreen(Engine::World& world);
  void Fail(const Engine::World& world, const std::string& why);

  std::int32_t levels_;
  std::function<bool()> busy_;
  std::int64_t frame_ = 0;
  std::int64_t restUntil_ = 0;
  std::int64_t lastTap_ = 0;
  bool waiting_ = false;
  // Frames in a row on a scene the road does not play (the boot, a load).
  std::int64_t elsewhere_ = 0;
  bool pressed_ = false;
  Engine::Vector2 pressedAt_{};
  std::int64_t releaseAt_ = 0;
  // The finger's moves left of a drag under way, and each move.
  std::int32_t dragMoves_ = 0;
  Engine::Vector2 dragStep_{};
  // The level whose island is being dragged into view, the island's screen
  // y before the last drag, and the drags so far.
  std::string dragFor_;
  float dragFromY_ = 0;
  std::int32_t drags_ = 0;
  // What keeps the island from a tap or a drag while the road waits.
  std::string blockedBy_;
  // The cells of the round the board is being played by, then its end.
  std::deque<Game::HintPosition> round_;
  bool roundOpen_ = false;
  std::int32_t rounds_ = 0;
  // The steps, score and goal when the last round began, and how many
  // rounds in a row found them unchanged.
  std::array<std::int64_t, 3> progress_{-1, -1, -1};
  std::int32_t stale_ = 0;
  // The level the map last started, and how often.
  std::string started_;
  std::int32_t starts_ = 0;
  std::int64_t restingSince_ = -1;
  bool done_ = false;
  std::string failure_;
};

}  // namespace Vavovi
