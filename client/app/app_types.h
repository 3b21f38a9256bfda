#pragma once
// Small types of the application skeleton that global entries carry: the
// boot state, a server end point and the level page's sort mode.
// Enumerations are written by value name: keep names and values.
#include <cstdint>
#include <string>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vavovi {

// The boot state published in Zozad::BootStatus. DownloadApp is declared and
// never entered.
enum class BootStatusCode : std::int32_t {
  None = 0, RequestingUrl = 1, DownloadApp = 2, DownloadVersionInfo = 3, DownloadAssetBundle = 4, LoginAccount = 5,
  LoginGame = 6,
};

// The level page's sort modes.
enum class LevelSortModes : std::int32_t { All = 0, Side = 1, Uncleared = 2, Not3Star = 3, Uncollected = 4 };

// A server address: host, port and the default resource URL.
class ServerEndPoint final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  ServerEndPoint() = default;
  ServerEndPoint(Vessa::NullableString ip, std::int32_t port, Vessa::NullableString defaultResourceUrl)
      : IP(std::move(ip)), Port(port), DefaultResourceUrl(std::move(defaultResourceUrl)) {}

  Vessa::NullableString IP;
  std::int32_t Port = 0;
  Vessa::NullableString DefaultResourceUrl;

  // "{0}:{1} {2}": ip, port, resource URL (a null text as empty).
  std::string ToString() const;
};

}  // namespace Vavovi

VESSA_DECLARE_ENUM(Vavovi::BootStatusCode)
VESSA_DECLARE_ENUM(Vavovi::LevelSortModes)
