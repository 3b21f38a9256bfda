#include "framework/foundation/device.h"

#include <array>

namespace Vessa {
namespace {
constexpr std::array<EnumValueName, 5> kLogMessageType{{
    {"Debug", 1},
    {"Info", 2},
    {"Warning", 4},
    {"Error", 8},
    {"All", 15},
}};

constexpr std::array<EnumValueName, 7> kEntityActionTypes{{
    {"CreateEntity", 0},
    {"DestroyEntity", 1},
    {"AddOrReplaceValue", 2},
    {"RemoveValue", 3},
    {"AddedToLogic", 4},
    {"RemovedFromLogic", 5},
    {"Message", 6},
}};
}  // namespace

// The wall clock directly, not the virtual UtcNow: a derived device that
// answers another UTC time must not skew this clock.
DefaultDevice::DefaultDevice() : startTime_(DateTime::UtcNow()) {}

const std::shared_ptr<DefaultDevice>& DefaultDevice::Default() {
  // Never destroyed: objects built or logging during static destruction
  // still find a device.
  static const auto* instance = new std::shared_ptr<DefaultDevice>(std::make_shared<DefaultDevice>());
  return *instance;
}

float DefaultDevice::Time() const {
  const std::int64_t ticks = (DateTime::UtcNow() - startTime_).Ticks;
  return static_cast<float>(static_cast<double>(ticks) * 1e-7);
}

void DefaultDevice::QueueAction(Callback<void()> action) {
  if (action) action();
}

}  // namespace Vessa

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Device, "Vessa.Device", nullptr)
VESSA_DEFINE_TYPE(Vessa::DefaultDevice, "Vessa.DefaultDevice", &Vessa::Device::StaticType())
VESSA_DEFINE_ENUM(Vessa::LogMessageType, "Vessa.LogMessageType", Vessa::kLogMessageType)
VESSA_DEFINE_ENUM(Vessa::EntityActionTypes, "Vessa.EntityActionTypes", Vessa::kEntityActionTypes)
