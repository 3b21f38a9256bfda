#pragma once
// The application's part of the battle scene's board view: the window
// question behind `CanUserMove` (the scene's window manager, through the
// GUI service, counted by layer) and the direct start of a battle scene
// opened without the loading scene (the persistent framework object, no
// reconnection of the game client, the in-scene level tester's debug game).
// The GUI module registers it in the global mapper while it runs; the
// board view takes it from there when the scene's assembly set none.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>

#include "framework/foundation/type.h"
#include "game/view/board_view/board_view_parts.h"

namespace Vessa {
class IDisposable;
}

namespace Vavovi {

class BoardViewApplication final : public Vessa::RootObject, public Game::IBoardViewApplication {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  // 0 Normal, 1 Dialog, 2 TopDialog, as the board's turn host asks; any
  // other layer, or no window manager, counts none.
  std::int32_t OpenWindowCount(std::int32_t layer) override;
  void EnsurePersistentObject() override;
  void DisableReconnect() override;
  std::shared_ptr<GameSetups::DudodGameSetup> LevelTestSetup() override;
};

// Registers a new application in the global mapper; disposing the answer
// takes it out again.
[[nodiscard]] std::shared_ptr<Vessa::IDisposable> ProvideBoardViewApplication();

}  // namespace Vavovi
