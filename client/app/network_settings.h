#pragma once
// NetworkSettings: the server end points of each network target and the
// development switches the account, game and data modules read.
//
// The release and test hosts are not built in: the login end point comes
// from the loading scene's override (ILoginServer) when it names an address,
// else from the client settings. With neither, the address is empty and the
// program runs the local demo mode instead (apps/dudod).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/app/app_types.h"

namespace Vavovi {

enum class NetworkTargets : std::int32_t { Local = 0, ExternalTest = 1, Release = 2 };

class NetworkSettings {
public:
  NetworkSettings() = delete;

  // Indexed by NetworkTargets. Local is the loopback address; the other
  // two take the settings' host, differing only in their ports.
  static std::array<std::shared_ptr<ServerEndPoint>, 3> LoginServerEndPoints();
  static std::array<std::shared_ptr<ServerEndPoint>, 3> GameServerEndPoints();
  static NetworkTargets NetworkTarget() { return NetworkTargets::Release; }
  // Evaluated at every call: the ILoginServer override when its address is
  // neither null nor empty, otherwise the settings' end point.
  static std::shared_ptr<ServerEndPoint> SelectedLoginEndPoint();
  static std::shared_ptr<ServerEndPoint> SelectedGameEndPoint();
  static Vessa::NullableString DefaultResourceUrl();
  static bool SkipResCheck() { return false; }
  static bool LocalResMode() { return false; }
  // False only in a development build (the settings' switch), which plays
  // the editor's role.
  static bool IsPublishingPlatform();
  static constexpr std::string_view Code_DownloadVersionError = "asibi";
};

}  // namespace Vavovi
