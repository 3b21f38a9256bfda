/*
 * Works out the login and game server end points. Each list is built anew from the current client
 * settings, and the selecting methods pick an entry by casting NetworkTarget to an index, so the
 * list order must match the enum's values. A login server found in the mapper takes precedence for
 * login only.
 */
#include "client/app/network_settings.h"

#include "client/app/client_settings.h"
#include "framework/engine/platform_logins.h"
#include "framework/reactive/rez_mapper.h"

namespace Vavovi {

namespace {

constexpr std::string_view kLoopback = "127.0.0.1";

std::shared_ptr<ServerEndPoint> EndPoint(std::string_view ip, std::int32_t port) {
  return std::make_shared<ServerEndPoint>(Vessa::NullableString(std::string(ip)), port, std::nullopt);
}

}  // namespace

std::array<std::shared_ptr<ServerEndPoint>, 3> NetworkSettings::LoginServerEndPoints() {
  const auto& host = CurrentClientSettings().LoginAddress;
  // LoginPort affects the third entry alone: with the target Release, index 2, and a LoginPort of
  // 3000, the settings' host is selected at port 3000.
  return {EndPoint(kLoopback, 2011), EndPoint(host, 2011), EndPoint(host, CurrentClientSettings().LoginPort)};
}

std::array<std::shared_ptr<ServerEndPoint>, 3> NetworkSettings::GameServerEndPoints() {
  const auto& host = CurrentClientSettings().LoginAddress;
  return {EndPoint(kLoopback, 2012), EndPoint(host, 2012), EndPoint(host, 2112)};
}

std::shared_ptr<ServerEndPoint> NetworkSettings::SelectedLoginEndPoint() {
  if (const auto server = Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::ILoginServer>()) {
    const std::string address = server->LoginAddress();
    // An empty address discards the service's port too, so its port is not paired with the
    // settings' host.
    if (!address.empty()) return EndPoint(address, server->LoginPort());
  }
  return LoginServerEndPoints()[static_cast<std::size_t>(NetworkTarget())];
}

std::shared_ptr<ServerEndPoint> NetworkSettings::SelectedGameEndPoint() {
  // Release is index 2, which gives the settings' host at port 2112.
  return GameServerEndPoints()[static_cast<std::size_t>(NetworkTarget())];
}

Vessa::NullableString NetworkSettings::DefaultResourceUrl() {
  const auto selected = SelectedLoginEndPoint();
  return selected ? selected->DefaultResourceUrl : std::nullopt;
}

bool NetworkSettings::IsPublishingPlatform() { return CurrentClientSettings().IsPublishingPlatform(); }

}  // namespace Vavovi
