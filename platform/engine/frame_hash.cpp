#include "platform/engine/frame_hash.h"

#include <cstddef>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Engine {

std::uint64_t FrameHash(World& w) {
  // FNV-1a over the bytes of each value, in a fixed walk order.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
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
    if (auto* g = o->GetComponent<Graphic>()) {
      Color c = g->GetColor();
      mix(&c, sizeof c);
    }
    if (auto* a = o->GetComponent<AudioSource>()) {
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
