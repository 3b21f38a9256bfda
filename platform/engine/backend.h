#pragma once
// What a backend does with a frame: draw the scene tree and play sounds. The
// headless backend does neither; the windowed backend draws the same tree.
#include <cstdint>
#include <string>

#include "platform/engine/fwd.h"

namespace Engine {

class AudioSource;

// Renders the world's scene tree after each frame.
class Renderer {
public:
  virtual ~Renderer() = default;
  virtual void RenderFrame(World& world) = 0;
};

// Plays what audio sources ask for.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void Pause(AudioSource& source) = 0;
  // Volume or mute changed.
  virtual void Update(AudioSource& source) = 0;
};

class Backend : public Renderer, public AudioOutput {
public:
  virtual std::string Name() const = 0;
};

// No window, no GPU, no sound: counts frames so tests can see it ran.
class HeadlessBackend final : public Backend {
public:
  std::string Name() const override { return "Headless"; }
  void RenderFrame(World&) override { ++FramesRendered; }
  void Play(AudioSource&) override {}
  void Stop(AudioSource&) override {}
  void Pause(AudioSource&) override {}
  void Update(AudioSource&) override {}
  std::int64_t FramesRendered = 0;
};

}  // namespace Engine
