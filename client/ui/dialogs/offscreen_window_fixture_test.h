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
