/*
 * Gives the two enumerations their value-name tables and the end point its runtime type and text
 * form. The tables repeat the header's numbers by hand, so a value changed there must change here
 * too.
 */
#include "client/app/app_types.h"

#include "framework/foundation/format.h"

namespace Vavovi {
namespace {
constexpr Vessa::EnumValueName kBootStatusCode[] = {
    {"None", 0},      {"RequestingUrl", 1}, {"DownloadApp", 2}, {"DownloadVersionInfo", 3}, {"DownloadAssetBundle", 4},
    {"LoginAccount", 5}, {"LoginGame", 6},
};
constexpr Vessa::EnumValueName kLevelSortModes[] = {
    {"All", 0}, {"Side", 1}, {"Uncleared", 2}, {"Not3Star", 3}, {"Uncollected", 4},
};
}  // namespace

VESSA_DEFINE_TYPE(ServerEndPoint, "Vavovi.ServerEndPoint", nullptr)

std::string ServerEndPoint::ToString() const {
  // With both texts null and port 80 this gives ":80 ", the separating space kept at the end.
  return IP.value_or("") + ":" + std::to_string(Port) + " " + DefaultResourceUrl.value_or("");
}

}  // namespace Vavovi

VESSA_DEFINE_ENUM(Vavovi::BootStatusCode, "Vavovi.BootStatusCode", Vavovi::kBootStatusCode)
VESSA_DEFINE_ENUM(Vavovi::LevelSortModes, "Vavovi.LevelSortModes", Vavovi::kLevelSortModes)
