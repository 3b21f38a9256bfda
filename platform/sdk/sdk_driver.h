#pragma once
// The main loop's hold on the stand-in SDKs that work across frames: a
// component that ticks each SDK it was handed once per frame, as a real
// SDK's dispatcher would post its callbacks. An SDK that has gone is
// skipped; one handed twice is ticked once.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Engine {
class SceneObject;
}

namespace Sdk {

class Tickable {
public:
  virtual ~Tickable() = default;
  // One frame of the main loop.
  virtual void Tick() = 0;
};

class SdkDriver final : public Engine::ComponentBase<SdkDriver> {
public:
  std::string_view TypeName() const override { return "SdkDriver"; }

  // The driver of `object` (added when it has none) now ticks `sdk`.
  static void Drive(Engine::SceneObject& object, const std::shared_ptr<Tickable>& sdk);

  void Add(const std::shared_ptr<Tickable>& sdk);

private:
  void OnUpdate() override;
  std::vector<std::weak_ptr<Tickable>> sdks_;
};

}  // namespace Sdk
