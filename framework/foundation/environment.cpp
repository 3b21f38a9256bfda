#include "framework/foundation/environment.h"

#include <typeinfo>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace Internal {

DeviceSlot::DeviceSlot() : installed_(DefaultDevice::Default()), current_(installed_.get()) {}

void DeviceSlot::Install(std::shared_ptr<Device> device) {
  if (device == nullptr) throw ArgumentNullException("device");
  const std::lock_guard<std::mutex> lock(mutex_);
  if (device == installed_) return;
  // Only the built-in device itself may be replaced: a device derived from it
  // counts as installed by the host.
  const Device& current = *installed_;
  if (typeid(current) != typeid(DefaultDevice)) throw SecurityException();
  installed_ = std::move(device);
  current_.store(installed_.get(), std::memory_order_release);
}

}  // namespace Internal

namespace {
Internal::DeviceSlot& ProcessSlot() {
  // Never destroyed, like the default device, so that logging during static
  // destruction still finds a device.
  static auto* slot = new Internal::DeviceSlot();
  return *slot;
}
}  // namespace

void Environment::InitializeDevice(std::shared_ptr<Device> device) { ProcessSlot().Install(std::move(device)); }

Device& Environment::CurrentDevice() { return ProcessSlot().Current(); }

}  // namespace Vessa
