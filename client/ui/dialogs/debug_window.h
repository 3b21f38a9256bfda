#pragma once
// The developer's debug window: buttons that send cheat requests to the game
// server, edit the defence, reboot, and load or show an interstitial ad.
// The cheat senders exist only in builds with DUDOD_DEBUG_REQUESTS, so the
// component does too; it goes into development scenes only, never into the
// sample scenes. Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
}

namespace Vavovi {

// The rank a rank-level button r (counted from 1) sets: 501 for r = 1, the
// rank of entry r - 1 of the battle configuration's rank table plus 1
// otherwise; none past the end of the table, without a configuration, or
// for an entry that is missing.
std::optional<std::int32_t> DebugRankCurrencyValue(std::int32_t rankLevel);

#ifdef DUDOD_DEBUG_REQUESTS

class DebugWindowComponent final : public Engine::ComponentBase<DebugWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DebugWindowComponent"; }
  DebugWindowComponent() = default;

  std::vector<Engine::Ref<Engine::Button>> RankLevelButtons;

  static constexpr std::int32_t FirstRankValue = 501;
  static constexpr std::int32_t HotpotDuration = 3600;
  static constexpr std::string_view InterstitialPlacement = "ViewAdInterstitial";

  void DebugSetRankLevel(std::int32_t rankLevel);
  void DebugAddSlot();
  void DebugAddBattleNotify();
  // Nothing: the tower count is not the server's to change.
  void DebugIncreaseTowerCount(std::int32_t incr);
  void DebugEditLevel();
  void DebugReboot();
  void DebugLoadScreenAd();
  void DebugShowScreenAd();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

#endif  // DUDOD_DEBUG_REQUESTS

}  // namespace Vavovi
