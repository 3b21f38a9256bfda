#include "platform/engine/frame_hash.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {

// Which of the two kinds the digest reads a component's class is, found by
// dynamic_cast once a class per digest and then by the class's type
// identity. Most objects carry neither kind, and a failed dynamic_cast
// compares the names of every base of the class on the way. The classes
// seen are few and kept in a plain array: the sanitizer trees run this
// unoptimised, where every container helper is a call.
class ComponentKinds {
public:
  struct Kinds {
    const std::type_info* Type = nullptr;
    bool IsGraphic = false;
    bool IsAudio = false;
  };
  Kinds Of(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (std::size_t i = 0; i < count_; ++i)
      if (seen_[i].Type == type) return seen_[i];
    const Kinds k{type, dynamic_cast<const Graphic*>(&c) != nullptr, dynamic_cast<const AudioSource*>(&c) != nullptr};
    if (count_ < kKept) seen_[count_++] = k;
    return k;
  }

private:
  static constexpr std::size_t kKept = 64;
  Kinds seen_[kKept];
  std::size_t count_ = 0;
};

}  // namespace

std::uint64_t FrameHash(World& w) {
  // FNV-1a over the bytes of each value, in a fixed walk order.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  ComponentKinds kinds;
  std::vector<SceneObject*> stack;
  for (auto* s : w.LoadedScenes())
    for (auto* r : s->Roots()) stack.push_back(r);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    mix(o->Name().data(), o->Name().size());
    bool active = o->ActiveInHierarchy();
    mix(&active, 1);
    Vector3 pos = o->GetTransform().Position(), scale = o->GetTransform().LocalScale();
    float rot = o->GetTransform().Rotation();
    mix(&pos, sizeof pos);
    mix(&scale, sizeof scale);
    mix(&rot, sizeof rot);
    // The first live component of each kind, as GetComponent<T> gives it,
    // in one walk of the object's components. A component's class holds one
    // Component base (the object keeps it as a shared_ptr<Component>), so
    // a class of the kind is reached from it by static_cast.
    // The transform is neither kind.
    Graphic* g = nullptr;
    AudioSource* a = nullptr;
    const Component* transform = &o->GetTransform();
    const std::vector<std::shared_ptr<Component>>& components = o->Components();
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
      Component* component = components[i].get();
      if (component == transform || component->IsDestroyed()) continue;
      const ComponentKinds::Kinds k = kinds.Of(*component);
      if (g == nullptr && k.IsGraphic) g = static_cast<Graphic*>(component);
      if (a == nullptr && k.IsAudio) a = static_cast<AudioSource*>(component);
      if (g != nullptr && a != nullptr) break;
    }
    if (g != nullptr) {
      Color c = g->GetColor();
      mix(&c, sizeof c);
    }
    if (a != nullptr) {
      float t = a->PlayTime();
      bool playing = a->IsPlaying();
      mix(&t, sizeof t);
      mix(&playing, 1);
    }
    for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
  }
  int tweens = w.Tweens().ActiveCount();
  mix(&tweens, sizeof tweens);
  return h;
}

}  // namespace Engine
