#pragma once
// A persistent engine component on which code without a component of its
// own runs frame-polled routines (the resource downloader's). There is one
// instance: made on first use, kept across scene loads, and made again after
// it was destroyed; its routines end with it. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Vavovi::Client {

class CoroutineHelper final : public Engine::ComponentBase<CoroutineHelper> {
public:
  std::string_view TypeName() const override { return "CoroutineHelper"; }

  // The instance in World::Current(): a new object "Coroutine" when there is
  // none. Null without a world.
  static CoroutineHelper* Instance();

  // Adds an action to the waiting list. The list runs once, in order, at the
  // component's first frame; later additions never run.
  void WaitSecond(std::function<void()> func);
  // A routine polled once per frame until it answers false. Routines added
  // by a routine start at the next frame.
  void StartRoutine(std::function<bool()> step);
  std::size_t RoutineCount() const { return routines_.size(); }

protected:
  void OnUpdate() override;

private:
  float waiting_ = 1;
  std::vector<std::function<void()>> waitingList_;
  std::vector<std::function<bool()>> routines_;
};

}  // namespace Vavovi::Client
