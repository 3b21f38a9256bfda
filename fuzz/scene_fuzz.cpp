// libFuzzer target: a scene description as the engine takes it from a file,
// checked, then loaded and run for a few frames. Nothing may crash or hang,
// however deep, cyclic or malformed the description; a description that is
// refused says why; checking a scene leaves no object behind; loading an
// empty scene afterwards leaves only the objects the description asked to
// keep, each of them a root of the kept scene.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace {

Engine::WorldSettings Settings() {
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  s.FrameDelta = 1.0 / 60;
  return s;
}

std::int64_t TreeSize(const Engine::SceneObject& obj) {
  std::int64_t n = 1;
  for (int i = 0; i < obj.ChildCount(); ++i) n += TreeSize(*obj.GetChild(i));
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::World world(Settings());
  std::string error;
  if (!world.Scenes().AddDescription(text, &error)) {
    if (error.empty()) __builtin_trap();  // refused without a reason
    return 0;
  }
  const auto parsed = Engine::ParseSceneJson(text);
  if (!parsed) __builtin_trap();  // taken, yet it does not parse
  const std::string name = (*parsed)["name"].AsString();

  (void)world.CheckScene(name);
  world.Step();
  if (world.LiveObjectCount() != 0) __builtin_trap();  // the check left objects behind

  if (!world.LoadScene(name)) __builtin_trap();  // taken, yet not loadable
  world.RunFrames(3);

  if (!world.Scenes().AddDescription(R"({"name":"dudod-fuzz-empty","objects":[]})")) __builtin_trap();
  if (!world.LoadScene("dudod-fuzz-empty")) __builtin_trap();
  world.RunFrames(2);
  std::int64_t kept = 0;
  for (Engine::SceneObject* root : world.KeptScene().Roots()) kept += TreeSize(*root);
  if (world.LiveObjectCount() != kept) __builtin_trap();  // something outlived its scene
  return 0;
}
