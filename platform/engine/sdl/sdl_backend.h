#pragma once
// The SDL2 backend: draws the world's scene tree into a window or into an
// offscreen surface, plays audio sources through SDL2_mixer and turns
// window events (mouse, touch, keys, text entry, resizes, close) into the
// world's input for the next frame. It shares the scene tree with the
// headless backend and changes nothing in it but the input and the screen
// size, so a run with taps from a script ends the same either way.
//
// Offscreen needs no display: the renderer draws into a memory surface with
// SDL's software renderer, which is what screenshots and tests use. Without
// an audio device (CI has none) sound is switched off with one warning and
// audio sources keep their clocks as headless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.h"
#include "platform/engine/sdl/renderer_limits.h"

namespace Engine {

// A window's place on the desktop, in window units.
struct WindowPlacement {
  int X = 0, Y = 0, Width = 720, Height = 1280;
  bool HasPosition = false;  // otherwise centred on the first display
};
struct DisplayArea {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
// The smallest window the client opens.
inline constexpr int kMinWindowWidth = 240, kMinWindowHeight = 320;
// A saved placement made to fit the displays there are now: the display
// under its centre (or the one it overlaps most, or the first one), a size
// between the minimum and that display's usable area, and a position that
// keeps the whole window on it. Without displays it is kept as it is, only
// held to the minimum.
WindowPlacement FitWindowToDisplays(WindowPlacement wanted, const std::vector<DisplayArea>& displays);

struct SdlSettings {
  // Draw into a memory surface of Width x Height; no window, no events.
  bool Offscreen = false;
  int Width = 720, Height = 1280;
  // Where to open the window; the placement is first fitted to the
  // displays (FitWindowToDisplays). Without it the window is centred.
  bool HasPosition = false;
  int X = 0, Y = 0;
  bool FullScreen = false;
  // Fail (before sound is opened) when SDL can only give a window no one
  // sees (its offscreen or dummy video driver); see ShowsWindow.
  bool RequireShownWindow = false;
  std::string Title = "Dudod";
  // Open the audio device; when it cannot be opened the backend is silent.
  bool Audio = true;
  // What the renderer may keep (font faces, text and image textures).
  RendererLimits Limits;
  // A font that covers Chinese, Japanese and Korean as well as Latin.
  std::string FontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

class SdlRenderer;
class SdlAudio;
struct AudioClip;

class SdlBackend final : public Backend, public std::enable_shared_from_this<SdlBackend> {
public:
  // Null with a reason when SDL cannot give a window (no display) or a
  // renderer.
  static std::shared_ptr<SdlBackend> Create(const SdlSettings& settings, std::string* error = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Makes this the world's backend and gives the world the drawing size.
  void Attach(World& world);

  std::string Name() const override;
  void RenderFrame(World& world) override;
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Pause(AudioSource& source) override;
  void Update(AudioSource& source) override;

  // Window events become the world's input for its next frame. Returns
  // false once the window has asked to close. Offscreen: nothing to read.
  bool PumpEvents(World& world);
  bool CloseRequested() const { return closeRequested_; }

  bool IsOffscreen() const { return settings_.Offscreen; }
  // SDL's video driver ("x11", "wayland", ...; "offscreen surface" for an
  // offscreen backend) and the renderer drawing ("opengl", "software", ...).
  std::string VideoDriver() const;
  std::string RendererName() const;
  // Whether the window can be seen: false offscreen, and when SDL could only
  // give a window of its offscreen or dummy driver (no display there, or a
  // DISPLAY that names none), which draws into memory no one sees.
  bool ShowsWindow() const;
  // The window's position on the desktop (window units).
  int WindowX() const;
  int WindowY() const;
  // Drawing size in pixels (the window's drawable size).
  int Width() const;
  int Height() const;
  // The window's size in window units, for the preferences.
  int WindowWidth() const;
  int WindowHeight() const;
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);

  // A window's frame can be read back only before it is shown: with this
  // on, each frame is copied first (a cost per frame), so ReadPixels and
  // SaveScreenshot give the last frame shown. Offscreen needs no copy.
  void SetKeepFrames(bool keep) { keepFrames_ = keep; }
  // The last frame, as RGBA bytes top row first.
  struct Pixels {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
  };
  Pixels ReadPixels() const;
  bool SaveScreenshot(const std::filesystem::path& png, std::string* error = nullptr) const;

  bool AudioAvailable() const;
  // Whether the mixer is playing this source's clip now.
  bool IsSounding(const AudioSource& source) const;
  // Mixer channels playing now.
  int SoundsPlaying() const;
  // The length of a clip's sound as the mixer decoded it; negative when the
  // clip has no sound file or it does not load.
  double DecodedClipLength(const AudioClip& clip);

  // With drawing off the world's frames still run but none is drawn (nor
  // shown, nor counted): a test that reads only the last of a run of
  // frames draws that one, since in software each drawn frame costs more
  // than the frame's own work. On by default.
  void SetDrawing(bool on) { drawing_ = on; }
  std::int64_t FramesRendered() const { return frames_; }
  // What the renderer keeps now.
  struct CacheUse {
    int FontFaces = 0;
    std::int64_t TextBytes = 0, ImageBytes = 0;
  };
  CacheUse RendererCacheUse() const;
  // What draws the frames: where it laid out the last frame's texts.
  const SdlRenderer& Drawing() const { return *renderer_; }

private:
  explicit SdlBackend(const SdlSettings& settings);
  Pixels ReadTarget() const;
  bool Open(std::string* error);

  SdlSettings settings_;
  struct Handles;
  std::unique_ptr<Handles> sdl_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  bool closeRequested_ = false;
  bool keepFrames_ = false;
  bool drawing_ = true;
  Pixels kept_;
  bool fullScreen_ = false;
  std::int64_t frames_ = 0;
  // The primary touch: only the first finger down moves the pointer.
  std::int64_t primaryFinger_ = -1;
  bool fingerDown_ = false;
};

// Loads a PNG as RGBA bytes top row first; empty pixels when it cannot.
SdlBackend::Pixels LoadPngPixels(const std::filesystem::path& png, std::string* error = nullptr);

}  // namespace Engine
