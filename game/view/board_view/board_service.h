#pragma once
// The board of the battle under way, as a service: the board view provides
// its board when it starts and the registration ends with the view, so the
// script functions and the stage analytics reach the board that plays and
// never one whose view has gone. Main thread only.
#include <memory>

#include "framework/foundation/disposable.h"

namespace Vavovi::Game {

class DudodBoard;

struct DudodBoardService {
  // The board most recently provided whose registration still holds; null
  // when none does.
  static std::shared_ptr<DudodBoard> Get();
  // A null board: ArgumentNullException "board". Disposing the handle ends
  // this registration only; a later one stays.
  static std::shared_ptr<Vessa::IDisposable> Provide(const std::shared_ptr<DudodBoard>& board);
};

}  // namespace Vavovi::Game
