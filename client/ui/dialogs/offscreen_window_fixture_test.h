#pragma once
// The window the screens' tests draw into: offscreen, so that no display is
// needed, and without sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"

namespace Vavovi::DialogsTesting {

// For the i-th of n frames a test steps in a row: only the last is drawn.
// What a test reads of the screen (pixels, texts as laid out) is the last
// frame's, and in the offscreen window's software renderer a drawn frame
// costs more than the frame's own work. Without a window: nothing to do.
inline void DrawOnlyTheLast(Engine::World& world, int i, int n) {
  if (auto* window = dynamic_cast<Engine::SdlBackend*>(&world.GetBackend())) window->SetDrawing(i + 1 == n);
}

// `n` frames of `world`, of `delta` seconds each when given, only the last
// drawn (DrawOnlyTheLast).
inline void StepFrames(Engine::World& world, int n) {
  for (int i = 0; i < n; ++i) {
    DrawOnlyTheLast(world, i, n);
    world.Step();
  }
}
inline void StepFrames(Engine::World& world, int n, double delta) {
  for (int i = 0; i < n; ++i) {
    DrawOnlyTheLast(world, i, n);
    world.Step(delta);
  }
}

// An offscreen window attached to `world`, for screenshots, pixel reads and
// what a player sees; null, with a failure naming why, where none opens.
inline std::shared_ptr<Engine::SdlBackend> AttachOffscreenWindow(Engine::World& world) {
  Engine::SdlSettings settings;
  settings.Offscreen = true;
  settings.Audio = false;
  std::string error;
  std::shared_ptr<Engine::SdlBackend> backend = Engine::SdlBackend::Create(settings, &error);
  if (!backend) {
    ADD_FAILURE() << "no offscreen window: " << error;
    return nullptr;
  }
  backend->Attach(world);
  return backend;
}

// Saves the last frame to the PNG that `variable` names, when it names one:
// a test keeps its frame for a look.
inline void KeepFrame(const Engine::SdlBackend& backend, const char* variable) {
  if (const char* path = std::getenv(variable)) {
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot(path, &error)) << error;
  }
}

}  // namespace Vavovi::DialogsTesting
