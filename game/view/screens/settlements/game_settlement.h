#pragma once
// GameSettlement: what ends a game of one mode. The win and lose windows
// know no modes; each asks GetSettlement for the current mode's settlement
// and hands itself to it. A settlement builds the mode's finish request from
// the finished board, sends it, applies the result to the window and the
// home page's values, and leaves the battle scene.
//
// The continuations a settlement attaches hold the window and the
// settlement weakly: a window that went meanwhile is never reached.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_records.h"
#include "game/view/screens/battle_windows.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Game {

class GameSettlement : public std::enable_shared_from_this<GameSettlement> {
public:
  virtual ~GameSettlement() = default;

  virtual bool ShowWindow() const { return true; }
  virtual void HandleLoseRequest(LoseWindowComponent&) {}
  virtual void HandleWinRequest(WinWindowComponent&) {}
  virtual void FinishWinRequest(WinWindowComponent&) {}
  virtual void SetupLoseRequest(LoseWindowComponent&) {}
  virtual void SetupWinRequest(WinWindowComponent&) {}

  // Fires the finish of the game mode with a summary of the game.
  static void ReportFinishGamePlay(const DudodBoard& board, Model::GamePlayResult result, std::int32_t finalScore,
                                   std::int32_t star);

  // A new settlement for the modes 1 to 7; Empty for any other value.
  static std::shared_ptr<GameSettlement> GetSettlement(Model::GameModeEnum gameMode);
  // The settlement of an unknown mode: it overrides nothing.
  static const std::shared_ptr<GameSettlement>& Empty();
  // Whether a failed request's status names a failure of the transport or
  // the request itself (the framework's status codes), which a resend may
  // mend, rather than a refusal by the server.
  static bool IsTransportFailure(const std::shared_ptr<Vessa::ErrorResult>& error);
};

// The float sum of the two scores, truncated toward zero (saturated past
// the 32-bit range).
std::int32_t TruncatedScore(float score);

}  // namespace Vavovi::Game
