#pragma once
// StopWindow: the battle's menu window. Giving up tells the game server the
// level or battle was abandoned (no record, no score) and goes home; a
// watched replay goes home sending nothing. Only one press counts until a
// failure gives the control back.
//
// Threads: main thread only.
#include <memory>

namespace Vavovi::Game {

class StopWindow {
public:
  virtual ~StopWindow() = default;
  bool _buttonEnabled = true;
  void LoseAndExitThisLevel();

private:
  struct Alive {};
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace Vavovi::Game
