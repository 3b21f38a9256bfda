#pragma once
// The operator settings: how the client names itself to the login server
// and in error reports, its login mode, and the ad and purchase switches,
// which follow the social configuration. The battle and the client
// vocabulary read the switches through IOperatorSettings (client/texts),
// which RegisterOperatorSettings provides in the global mapper.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/foundation/disposable.h"

namespace Vavovi {

// The account login modes; meanings are the boot's.
enum class LoginMode : std::int32_t {
  None = 0, Password = 1, CPAndroid = 2, MachineCode = 3, IosGameCenter = 4, FaceBook = 5, GooglePlay = 6, UWP = 7,
  MobShare = 8, Lumaro = 9,
};

class OpSettings {
public:
  OpSettings() = delete;

  static constexpr std::string_view Version = "1.02";
  static constexpr std::string_view OpCode = "mob";
  static constexpr float DebugGlobalTimeScale = 1.0f;
  static constexpr bool DebugOpponentInfoTextHidden = false;
  static constexpr bool DebugReplaySpeedButtonHidden = false;
  static constexpr bool DebugClearLastLogin = false;
  static constexpr LoginMode DefaultLoginMode = LoginMode::MobShare;

  // The login mode setting: MobShare unless set (the local mode sets
  // MachineCode).
  static LoginMode GetLoginMode();
  static void SetLoginMode(LoginMode mode);

  // Read SocialConfig's Default at every call: false before data.
  static bool AdsEnabled();
  static bool InAppPurchaseEnabled();
};

// Provides the switches in the global mapper as IOperatorSettings.
[[nodiscard]] std::shared_ptr<Vessa::IDisposable> RegisterOperatorSettings();

}  // namespace Vavovi
