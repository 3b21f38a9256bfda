#include "client/texts/coroutine_helper.h"

#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Client {
namespace {
// A handle, so a destroyed instance reads as absent and is made again.
Engine::Ref<CoroutineHelper>& Kept() {
  static Engine::Ref<CoroutineHelper> instance;
  return instance;
}
}  // namespace

CoroutineHelper* CoroutineHelper::Instance() {
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  CoroutineHelper* current = Kept().Get();
  if (current && !current->IsPendingDestroy() && &current->GetWorld() == world) return current;
  Engine::SceneObject* object = world->CreateObject("Coroutine");
  CoroutineHelper* helper = object->AddComponent<CoroutineHelper>();
  world->KeepAcrossLoads(object);
  Kept() = helper->GetRefAs<CoroutineHelper>();
  return helper;
}

void CoroutineHelper::WaitSecond(std::function<void()> func) {
  if (func) waitingList_.push_back(std::move(func));
}

void CoroutineHelper::StartRoutine(std::function<bool()> step) {
  if (step) routines_.push_back(std::move(step));
}

void CoroutineHelper::OnUpdate() {
  if (waiting_ == 1) {
    waiting_ = 0;
    // A copy: an action may add to the list, which never runs again.
    const auto actions = waitingList_;
    for (const auto& action : actions) action();
  }
  // This frame's routines only, by index: a routine may start another.
  const std::size_t count = routines_.size();
  std::vector<std::function<bool()>> going;
  for (std::size_t i = 0; i < count; ++i) {
    // Moved out first: a routine that starts another may grow the list
    // under its own feet.
    auto step = std::move(routines_[i]);
    if (step()) going.push_back(std::move(step));
  }
  for (std::size_t i = count; i < routines_.size(); ++i) going.push_back(std::move(routines_[i]));
  routines_ = std::move(going);
}

}  // namespace Vavovi::Client
