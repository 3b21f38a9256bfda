#pragma once
// A base for engine components of which the scene holds one, made on
// demand: `class Foo final : public Singleton<Foo>` with a static
// FullTypeName(). Instance() answers the first active Foo of the loaded
// scenes, or a new object "(singleton) " + Foo::FullTypeName() kept across
// loads. Once an instance is destroyed it answers null for good: the
// application is closing. One set of statics per T; the look-up takes a
// per-T lock.
#include <atomic>
#include <mutex>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Client {

template <class T>
class Singleton : public Engine::ComponentBase<T> {
public:
  static T* Instance() {
    if (quitting_) return nullptr;
    std::lock_guard lock(lock_);
    T* current = instance_.Get();
    if (current && !current->IsPendingDestroy()) return current;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    current = world->template FindFirstOfType<T>();
    if (!current) {
      Engine::SceneObject* object = world->CreateObject("(singleton) " + std::string(T::FullTypeName()));
      current = object->template AddComponent<T>();
      world->KeepAcrossLoads(object);
    }
    instance_ = current->template GetRefAs<T>();
    return current;
  }
  static bool ApplicationIsQuitting() { return quitting_; }

protected:
  void OnDestroy() override { quitting_ = true; }

private:
  static inline std::mutex lock_;
  static inline Engine::Ref<T> instance_;
  static inline std::atomic<bool> quitting_ = false;
};

}  // namespace Vavovi::Client
