/*
 * Hands SDKs their per-frame call: Drive finds or adds an object's driver, Add stores the SDK
 * weakly, and OnUpdate ticks the live ones in the order they came.
 */
#include "platform/sdk/sdk_driver.h"

#include "platform/engine/scene_object.h"

namespace Sdk {

void SdkDriver::Drive(Engine::SceneObject& object, const std::shared_ptr<Tickable>& sdk) {
  auto* driver = object.GetComponent<SdkDriver>();
  if (!driver) driver = object.AddComponent<SdkDriver>();
  driver->Add(sdk);
}

void SdkDriver::Add(const std::shared_ptr<Tickable>& sdk) {
  if (!sdk) return;
  for (const auto& s : sdks_)
    if (s.lock() == sdk) return;
  sdks_.push_back(sdk);
}

void SdkDriver::OnUpdate() {
  // A tick may hand this driver another SDK: walk a copy.
  const auto sdks = sdks_;
  for (const auto& weak : sdks)
    if (const auto sdk = weak.lock()) sdk->Tick();
  // Pruned after the walk, which runs over its own copy.
  std::erase_if(sdks_, [](const std::weak_ptr<Tickable>& w) { return w.expired(); });
}

}  // namespace Sdk
