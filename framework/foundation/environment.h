#pragma once
// The holder of the process-wide device. Every framework operation that
// reaches the host reads the current device anew at each call, so installing
// a device takes effect for every later call.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/foundation/device.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

namespace Internal {

// One installation slot with the device rules; Environment holds the
// process-wide one. Installed devices are kept alive for the life of the
// slot, so a reader on another thread never sees a device destroyed.
class DeviceSlot {
public:
  DeviceSlot();

  // Null: invalid-argument error naming "device". The installed device: no
  // change. While the installed device is exactly a DefaultDevice (not a
  // derived class) `device` replaces it; otherwise a security error and the
  // installed device stays.
  void Install(std::shared_ptr<Device> device);

  Device& Current() const { return *current_.load(std::memory_order_acquire); }

private:
  std::mutex mutex_;
  std::shared_ptr<Device> installed_;
  std::atomic<Device*> current_;
};

}  // namespace Internal

// Threads: the device is installed once, on the main thread, at start-up;
// any thread may read it afterwards.
class Environment {
public:
  Environment() = delete;

  static void InitializeDevice(std::shared_ptr<Device> device);
  static Device& CurrentDevice();

  static std::string Location() { return CurrentDevice().Location(); }
  static NullableString GetConfig(std::string_view key) { return CurrentDevice().GetEnvironmentConfig(key); }
  static std::shared_ptr<RootObject> GetService(const Type& type) { return CurrentDevice().GetService(type); }

  // The device's service for T when it is a T; null when the device has none
  // or answers with an object of another type.
  template <class T>
  static std::shared_ptr<T> GetService() {
    return std::dynamic_pointer_cast<T>(GetService(TypeOf<T>()));
  }
};

}  // namespace Vessa
