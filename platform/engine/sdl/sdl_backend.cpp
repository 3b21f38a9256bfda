/*
 * Opens SDL video, a window or a memory surface, a renderer, fonts and sound, then moves data both
 * ways between them and a World. Create runs Open, and Attach then ties the result to a world.
 * From there PumpEvents turns queued SDL events into the world's input, and RenderFrame draws the
 * world and shows the result. Most methods branch on whether a window exists: an offscreen backend
 * has a surface instead, reads no events and presents nothing. Pixels leave as tightly packed RGBA
 * rows, from the surface directly or from a copy taken before the frame is shown.
 */
#include "platform/engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/sdl/sdl_audio.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"

namespace Engine {

// Holds the raw SDL handles, so the header needs no SDL include. A null pointer or a false flag
// means that step of Open was not reached or failed, and the destructor undoes only what is set
// here.
struct SdlBackend::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen target
  bool video = false, ttf = false;
};

namespace {

// Folds SDL keys into the engine's: both Enter keys give Return, and a key without a counterpart
// gives None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    default: break;
  }
  // SDL's codes for digits and letters are their ASCII values (SDLK_a is 97), and the cast relies
  // on KeyCode using the same numbers.
  if ((k >= SDLK_0 && k <= SDLK_9) || (k >= SDLK_a && k <= SDLK_z)) return static_cast<KeyCode>(k);
  return KeyCode::None;
}

// SDL's drivers that draw into memory only: a window of theirs shows nowhere.
bool IsShownDriver(const std::string& driver) { return driver != "offscreen" && driver != "dummy" && driver != "none"; }

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Converts any surface to bytes in R, G, B, A order and packs them without row padding. A null
// surface or a failed conversion gives empty pixels, which callers take as failure.
SdlBackend::Pixels SurfacePixels(SDL_Surface* s) {
  SdlBackend::Pixels p;
  if (!s) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return p;
  p.Width = rgba->w;
  p.Height = rgba->h;
  p.Rgba.resize(static_cast<std::size_t>(p.Width) * p.Height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < p.Height; ++y) {
    // Source rows are pitch bytes apart, which may be more than Width * 4, so rows are copied one
    // by one. At width 3, row 2 lands at byte 24 of the result whatever the pitch.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + p.Width * 4, p.Rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.Width * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return p;
}

}  // namespace

SdlBackend::SdlBackend(const SdlSettings& settings)
    : settings_(settings), sdl_(std::make_unique<Handles>()), fullScreen_(settings.FullScreen) {}

std::shared_ptr<SdlBackend> SdlBackend::Create(const SdlSettings& settings, std::string* error) {
  // The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is what
  // lets Attach call shared_from_this. If Open fails, dropping this pointer runs the destructor,
  // which releases whatever had been opened.
  std::shared_ptr<SdlBackend> b(new SdlBackend(settings));
  std::string why;
  if (!b->Open(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return b;
}

// Stores each handle as soon as it is obtained, so a failure may return at any step and leave the
// release to the destructor. The error pointer must not be null; Create passes its own string.
bool SdlBackend::Open(std::string* error) {
  auto fail = [error](std::string why) {
    *error = std::move(why);
    return false;
  };
  int w = std::max(1, settings_.Width), h = std::max(1, settings_.Height);
  if (settings_.Offscreen) {
    // The software renderer's own texture format, so copies need no conversion.
    sdl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sdl_->surface) return fail(SdlError("cannot make the offscreen surface"));
    sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->surface);
    if (!sdl_->renderer) return fail(SdlError("cannot make the offscreen renderer"));
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SdlError("no display"));
    // Set only after the subsystems have started, so that the destructor's quit matches a
    // successful init.
    sdl_->video = true;
    if (settings_.RequireShownWindow) {
      const char* d = SDL_GetCurrentVideoDriver();
      std::string driver = d ? d : "none";
      if (!IsShownDriver(driver))
        return fail("SDL chose its \"" + driver + "\" video driver, which shows nothing on a screen");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A saved size and place may come from another screen (or a bigger
    // one): fitted to the displays there are now.
    std::vector<DisplayArea> displays;
    // A display that reports no usable area is left out. If none remains, the list is empty and
    // the saved placement is only held to the minimum size.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    WindowPlacement place =
        FitWindowToDisplays({settings_.X, settings_.Y, w, h, settings_.HasPosition}, displays);
    int x = place.HasPosition ? place.X : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = place.HasPosition ? place.Y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    sdl_->window = SDL_CreateWindow(settings_.Title.c_str(), x, y, place.Width, place.Height, flags);
    if (!sdl_->window) return fail(SdlError("cannot open a window"));
    SDL_SetWindowMinimumSize(sdl_->window, kMinWindowWidth, kMinWindowHeight);
    // Smooth scaling where the renderer has it (the software one has not).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try accepts software drawing and no longer asks for vertical sync.
    if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_->renderer) return fail(SdlError("cannot make a renderer"));
    // Makes SDL send the SDL_TEXTINPUT events that PumpEvents passes on as typed text.
    SDL_StartTextInput();
  }
  if (TTF_Init() != 0) return fail(std::string("cannot start the font library: ") + TTF_GetError());
  sdl_->ttf = true;
  IMG_Init(IMG_INIT_PNG);
  renderer_ = std::make_unique<SdlRenderer>(sdl_->renderer, settings_.FontFile, settings_.Limits);
  // Sound comes last and cannot make Open fail: without a device, the SdlAudio object exists but
  // stays silent.
  if (settings_.Audio) audio_ = std::make_unique<SdlAudio>();
  return true;
}

// Releases in reverse order of dependence, also after an Open that stopped halfway. The software
// renderer draws into the surface, so it goes before the surface, and a window's renderer goes
// before its window.
SdlBackend::~SdlBackend() {
  audio_.reset();
  renderer_.reset();  // textures and fonts before the renderer and the font library
  if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
  if (sdl_->surface) SDL_FreeSurface(sdl_->surface);
  if (sdl_->window) {
    SDL_StopTextInput();
    SDL_DestroyWindow(sdl_->window);
  }
  if (sdl_->ttf) TTF_Quit();
  if (sdl_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::Name() const {
  return (settings_.Offscreen ? "SDL2 offscreen" : "SDL2") + std::string(", video driver ") + VideoDriver() +
         ", renderer " + RendererName();
}

std::string SdlBackend::VideoDriver() const {
  if (!sdl_->window) return "offscreen surface";
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info;
  if (!sdl_->renderer || SDL_GetRendererInfo(sdl_->renderer, &info) != 0 || !info.name) return "none";
  return info.name;
}

SdlBackend::CacheUse SdlBackend::RendererCacheUse() const {
  return {renderer_->FontFacesOpen(), renderer_->TextBytes(), renderer_->ImageBytes()};
}

// The window test must come first: offscreen, VideoDriver returns "offscreen surface", which
// IsShownDriver would count as shown.
bool SdlBackend::ShowsWindow() const { return sdl_->window && IsShownDriver(VideoDriver()); }

int SdlBackend::WindowX() const {
  int x = 0, y = 0;
  if (sdl_->window) SDL_GetWindowPosition(sdl_->window, &x, &y);
  return x;
}

int SdlBackend::WindowY() const {
  int x = 0, y = 0;
  if (sdl_->window) SDL_GetWindowPosition(sdl_->window, &x, &y);
  return y;
}

// Picks a display, then fits the size, then the position. Take 720 x 1280 at (1800, 100) on one
// display of 1920 x 1040 at (0, 0): the centre x of 2160 is off it, but 120 x 940 pixels overlap,
// so it is picked. The height shrinks to 1040, X is pulled back to 1920 - 720 = 1200 and Y to 0.
WindowPlacement FitWindowToDisplays(WindowPlacement wanted, const std::vector<DisplayArea>& displays) {
  WindowPlacement out = wanted;
  out.Width = std::max(kMinWindowWidth, wanted.Width);
  out.Height = std::max(kMinWindowHeight, wanted.Height);
  if (displays.empty()) return out;
  // Overlap in 64 bits: saved numbers may be anything.
  auto overlap = [](const DisplayArea& d, const WindowPlacement& p) {
    std::int64_t x0 = std::max<std::int64_t>(d.X, p.X), x1 = std::min<std::int64_t>(std::int64_t{d.X} + d.Width, std::int64_t{p.X} + p.Width);
    std::int64_t y0 = std::max<std::int64_t>(d.Y, p.Y), y1 = std::min<std::int64_t>(std::int64_t{d.Y} + d.Height, std::int64_t{p.Y} + p.Height);
    // Both extents are tested before multiplying, since two negative ones (apart on both axes)
    // would give a positive area.
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : std::int64_t{0};
  };
  std::size_t pick = 0;
  if (wanted.HasPosition) {
    std::int64_t cx = std::int64_t{wanted.X} + wanted.Width / 2, cy = std::int64_t{wanted.Y} + wanted.Height / 2;
    std::int64_t best = 0;
    bool centred = false;
    for (std::size_t i = 0; i < displays.size(); ++i) {
      const DisplayArea& d = displays[i];
      // The right and bottom edges are exclusive, so a centre on the border between two adjoining
      // displays belongs to one of them only. A display holding the centre wins over one with a
      // larger overlap.
      if (cx >= d.X && cx < std::int64_t{d.X} + d.Width && cy >= d.Y && cy < std::int64_t{d.Y} + d.Height) {
        pick = i;
        centred = true;
        break;
      }
      // Strictly greater, so on equal overlap the earlier display stays picked.
      if (std::int64_t o = overlap(d, wanted); o > best) {
        best = o;
        pick = i;
      }
    }
    // Entirely off every display: centred on the first one.
    if (!centred && best == 0) out.HasPosition = false;
  }
  const DisplayArea& d = displays[pick];
  // The minimum gives way to a display smaller than it.
  out.Width = std::clamp(wanted.Width, std::min(kMinWindowWidth, d.Width), d.Width);
  // The inner min keeps the lower bound from passing the upper one, as std::clamp requires: on a
  // display 200 high, a wanted 1280 becomes clamp(1280, 200, 200) = 200.
  out.Height = std::clamp(wanted.Height, std::min(kMinWindowHeight, d.Height), d.Height);
  if (out.HasPosition) {
    // Needs the size fitted above: out.Width is at most d.Width, so the upper bound cannot fall
    // below d.X.
    out.X = static_cast<int>(std::clamp<std::int64_t>(wanted.X, d.X, std::int64_t{d.X} + d.Width - out.Width));
    out.Y = static_cast<int>(std::clamp<std::int64_t>(wanted.Y, d.Y, std::int64_t{d.Y} + d.Height - out.Height));
  }
  return out;
}

int SdlBackend::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  return w;
}

int SdlBackend::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  return h;
}

int SdlBackend::WindowWidth() const {
  // Offscreen there are no window units, so the drawing size stands in.
  if (!sdl_->window) return Width();
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_->window, &w, &h);
  return w;
}

int SdlBackend::WindowHeight() const {
  if (!sdl_->window) return Height();
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_->window, &w, &h);
  return h;
}

// The flag is remembered even without a window. The desktop variant covers the screen without
// changing its video mode, and 0 returns to a normal window.
void SdlBackend::SetFullScreen(bool on) {
  fullScreen_ = on;
  if (sdl_->window) SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlBackend::Attach(World& world) {
  world.SetBackend(shared_from_this());
  world.SetScreenSize(Width(), Height());
  // A window's copies go to the desktop too; an offscreen run (tests,
  // screenshots) keeps the machine's clipboard as it was.
  if (!settings_.Offscreen) {
    // The world's application keeps this callback, perhaps longer than the backend lives. A weak
    // pointer neither prolongs that life nor lets a later copy reach SDL once the backend is gone.
    const std::weak_ptr<SdlBackend> self = weak_from_this();
    world.Application().SetSystemClipboard([self](const std::string& text) {
      if (self.lock()) SDL_SetClipboardText(text.c_str());
    });
  }
}

void SdlBackend::RenderFrame(World& world) {
  // Leaves before the counter, so frames skipped while drawing is off do not appear in
  // FramesRendered.
  if (!drawing_) return;
  renderer_->Draw(world);
  if (sdl_->window) {
    if (keepFrames_) kept_ = ReadTarget();
    SDL_RenderPresent(sdl_->renderer);
  }
  ++frames_;
}

void SdlBackend::Play(AudioSource& s) {
  if (audio_) audio_->Play(s);
}
void SdlBackend::Stop(AudioSource& s) {
  if (audio_) audio_->Stop(s);
}
void SdlBackend::Pause(AudioSource& s) {
  if (audio_) audio_->Pause(s);
}
void SdlBackend::Update(AudioSource& s) {
  if (audio_) audio_->Update(s);
}
// Two cases mean no sound: audio_ is null when the settings turned audio off, and it exists but is
// not available when the device did not open.
bool SdlBackend::AudioAvailable() const { return audio_ && audio_->Available(); }
bool SdlBackend::IsSounding(const AudioSource& s) const { return audio_ && audio_->IsSounding(s); }
// Channel -1 asks the mixer for the number of all playing channels; the check keeps the call to
// times when the mixer is open.
int SdlBackend::SoundsPlaying() const { return AudioAvailable() ? Mix_Playing(-1) : 0; }
double SdlBackend::DecodedClipLength(const AudioClip& clip) { return audio_ ? audio_->DecodedLength(clip) : -1; }

// Drains the whole queue, even after a close request. The request is remembered, so later calls
// return false too.
bool SdlBackend::PumpEvents(World& world) {
  if (!sdl_->window) return !closeRequested_;
  Input& in = world.GetInput();
  const float outW = static_cast<float>(Width()), outH = static_cast<float>(Height());
  // At least 1, because fromWindow divides by these.
  const float winW = static_cast<float>(std::max(1, WindowWidth())), winH = static_cast<float>(std::max(1, WindowHeight()));
  // Window units to drawing pixels (they differ on high-density screens),
  // with the origin moved to the bottom-left.
  auto fromWindow = [&](int x, int y) {
    // In a 360 x 640 window drawn at 720 x 1280, a click at (90, 160) becomes (180, 1280 - 320) =
    // (180, 960).
    return Vector2{static_cast<float>(x) * outW / winW, outH - static_cast<float>(y) * outH / winH};
  };
  // SDL gives touch positions as fractions of the window from the top-left, so only the drawing
  // size is needed: (0.25, 0.25) at 720 x 1280 is (180, 960).
  auto fromTouch = [&](float x, float y) { return Vector2{x * outW, outH - y * outH}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Asks for the drawing size again instead of using the event's numbers, which are in
        // window units.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) world.SetScreenSize(Width(), Height());
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
        break;
      case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger cases below handle
        // them, so letting these through would press the pointer twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.MovePointer(fromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          in.PressPointer(fromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          in.ReleasePointer(fromWindow(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        // Further fingers are ignored until the first one lifts; its id then picks out the motion
        // and release that count.
        if (!fingerDown_) {
          fingerDown_ = true;
          primaryFinger_ = e.tfinger.fingerId;
          in.PressPointer(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == primaryFinger_) in.MovePointer(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == primaryFinger_) {
          fingerDown_ = false;
          in.ReleasePointer(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_KEYDOWN:
        // F11 stays here and never reaches the world. Skipping repeats keeps a held key from
        // toggling full screen again and again.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          SetFullScreen(!fullScreen_);
          break;
        }
        // Auto-repeat is dropped, so a held key counts as one press until its release.
        if (!e.key.repeat)
          if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) in.PressKey(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) in.ReleaseKey(k);
        break;
      case SDL_TEXTINPUT:
        in.TypeText(e.text.text);
        break;
      default:
        break;
    }
  }
  return !closeRequested_;
}

// With a window this is empty until a frame has been drawn with SetKeepFrames on, and afterwards
// it stays at the last frame copied that way.
SdlBackend::Pixels SdlBackend::ReadPixels() const {
  if (sdl_->window) return kept_;
  return ReadTarget();
}

SdlBackend::Pixels SdlBackend::ReadTarget() const {
  // Only an offscreen backend has a surface, and its pixels can be read at any time without asking
  // the renderer.
  if (sdl_->surface) return SurfacePixels(sdl_->surface);
  Pixels p;
  p.Width = Width();
  p.Height = Height();
  p.Rgba.resize(static_cast<std::size_t>(p.Width) * p.Height * 4);
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.Rgba.data(), p.Width * 4) != 0)
    return {};
  return p;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& png, std::string* error) const {
  Pixels p = ReadPixels();
  if (p.Rgba.empty()) {
    if (error) *error = "no pixels to save";
    return false;
  }
  // The surface borrows p's bytes without copying them, so p must outlive it. Freeing the surface
  // leaves those bytes to the vector.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.Rgba.data(), p.Width, p.Height, 32, p.Width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SdlError("cannot wrap the pixels");
    return false;
  }
  bool ok = IMG_SavePNG(s, png.string().c_str()) == 0;
  if (!ok && error) *error = std::string("cannot write \"") + png.string() + "\": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

SdlBackend::Pixels LoadPngPixels(const std::filesystem::path& png, std::string* error) {
  SDL_Surface* s = IMG_Load(png.string().c_str());
  if (!s) {
    if (error) *error = std::string("cannot read \"") + png.string() + "\": " + IMG_GetError();
    return {};
  }
  SdlBackend::Pixels p = SurfacePixels(s);
  SDL_FreeSurface(s);
  return p;
}

}  // namespace Engine
