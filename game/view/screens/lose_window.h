#pragma once
// LoseWindow: the lose window's flow. A lost or given-up game runs the
// mode's settlement, pops the window up for the battles and reports the
// game; its buttons go home or start the level again; and it answers the
// board's respawn offer.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/foundation/callback.h"
#include "framework/foundation/text.h"
#include "game/board/economy_services.h"
#include "game/view/screens/battle_windows.h"

namespace Vavovi::Game {

// The economy's vitality test: Enough at once when the player has the
// vitality, else the diamond offer's answer.
class IVitalityGate {
public:
  virtual ~IVitalityGate() = default;
  virtual void TestVitalityOrDiamond(std::int32_t vitality, Vessa::Callback<void(ConsumeState)> callback) = 0;
};

class LoseWindow : public LoseWindowComponent {
public:
  // The level the retry starts again (a value of the scene).
  Vessa::NullableString CurrentLevelKey;
  std::shared_ptr<IVitalityGate> Economy;
  // Whether ads may be offered (the platform's settings and the ad
  // configuration's respawn switch together): by default, read from the
  // social and the ad configurations at each offer.
  static bool RespawnOfferedByConfiguration();
  std::function<bool()> RespawnOffered = RespawnOfferedByConfiguration;
  // How long a respawn offer waits for its ad, from the player's yes,
  // before the board is told no.
  float RespawnAnswerTimeout = 90.0f;

  // The lose flow for LoseVo.
  void HandleLose(bool cancelled);
  void AskForResend() override;
  void HandleBackButton();
  void HandleRetryButton();
  void HandleStartLevel(bool consumeDiamond);
  // Answers `callBack` exactly once. A newer offer ends this one with no
  // respawn and closes its question if the player has not answered it.
  void HandleAdRespawn(Vessa::Callback<void(bool)> callBack);
  // Unscaled frame time: ends a respawn offer whose ad, shown at the
  // player's yes, has not answered within RespawnAnswerTimeout.
  void Update(float unscaledDelta);

protected:
  // Shows the window over the others, centred.
  virtual void PopUp() {}

private:
  struct RespawnOffer;
  std::shared_ptr<RespawnOffer> offer_;
};

}  // namespace Vavovi::Game
