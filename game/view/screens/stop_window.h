#pragma once
// StopWindow: the give-up of the battle's menu window. Giving up tells the
// game server the level or battle was abandoned (no record, no score) and
// goes home; a watched replay goes home sending nothing. It sends each time
// it is asked: the result windows' handlers ask it once per game, as they
// send every other end of a game (BattleResultHandlers::Quit), and again
// only after the request failed.
//
// Threads: main thread only.
#include <functional>
#include <memory>

namespace Vavovi::Game {

class StopWindow {
public:
  virtual ~StopWindow() = default;
  // `failed` runs, while the window lives, when the request fails: once the
  // error is shown, the game's end may be sent again.
  void LoseAndExitThisLevel(std::function<void()> failed = nullptr);

private:
  struct Alive {};
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace Vavovi::Game
