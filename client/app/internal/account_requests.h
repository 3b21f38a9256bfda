#pragma once
// The fields every login request carries, shared by the account module's
// direct and platform logins.
#include <cstdint>
#include <memory>
#include <string>

#include "client/app/app_prefs.h"
#include "client/app/network_settings.h"
#include "client/app/op_settings.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"

namespace Vavovi::AccountRequests {

// What the requests say about the device. The headless backend runs on the
// same desktop player as the window.
struct DeviceText {
  std::int32_t Platform = static_cast<std::int32_t>(Engine::RuntimePlatform::LinuxPlayer);
  std::string Model = "Headless";
  std::string Os = "Linux";
  std::string Id = "headless-device";
};
inline DeviceText Device() {
  DeviceText d;
  if (Engine::World* world = Engine::World::Current()) {
    const auto& facts = world->Application().Device;
    if (facts.Platform != Engine::RuntimePlatform::Headless) d.Platform = static_cast<std::int32_t>(facts.Platform);
    d.Model = facts.DeviceModel;
    d.Os = facts.OperatingSystem;
    d.Id = facts.DeviceUniqueIdentifier;
  }
  return d;
}

// The common fields every login request carries; `T` names the request.
template <class T>
std::shared_ptr<T> Common() {
  auto r = std::make_shared<T>();
  const DeviceText d = Device();
  r->AppVersion = std::string(OpSettings::Version);
  r->ResourceUrl = AppPrefs::ResoureUrl();
  if constexpr (requires { r->Operator; }) r->Operator = std::string(OpSettings::OpCode);
  r->Platform = d.Platform;
  r->MachineId = d.Model;
  r->OsVersion = d.Os;
  if constexpr (requires { r->MachineCode; }) r->MachineCode = d.Id;
  r->SkipResCheck = NetworkSettings::SkipResCheck();
  return r;
}

}  // namespace Vavovi::AccountRequests
