// libFuzzer target: a resource pack's manifest and a file of the pack, as a
// pack comes from a download. The input is the manifest, then a NUL, then
// the bytes of "art.png" (also "sound.wav"). Nothing may crash; a refused
// manifest registers nothing and says why; every sprite registered names a
// file inside the pack with the size its PNG header gives, within the pixel
// cap, its borders within the picture; every text registered holds the
// bytes of a file of the pack (never a file outside it, never a folder's
// nothing); every clip has a finite length; templates clone and run.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/audio_source.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOutside = "outside the pack";

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// <root>/pack holds the manifest, the fuzzed art, a good PNG header, a text
// and a folder; <root>/outside.txt must never be read.
const fs::path& Root() {
  static const fs::path root = [] {
    // In memory where there is one: the writes here flush to the disk.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/dudod-pack-manifest-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl.data());
    if (!made) std::abort();
    const fs::path r(made);
    static const fs::path* made_ = new fs::path(r);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*made_, ignored);
    });
    fs::create_directories(r / "pack" / "dir" / "inner");
    Write(r / "outside.txt", kOutside);
    Write(r / "pack" / "text.txt", "a text of the pack");
    Write(r / "pack" / "dir" / "inner" / "deep.txt", "deeper");
    Write(r / "pack" / "ok.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24));
    return r;
  }();
  return root;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto nul = input.find('\0');
  const std::string_view manifest = input.substr(0, nul);
  const std::string_view art = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  const fs::path pack = Root() / "pack";
  Write(pack / "pack.json", manifest);
  Write(pack / "art.png", art);
  Write(pack / "sound.wav", art);

  // The header read alone: a size it gives is a real one, within the cap.
  const Engine::PixelSize png = Engine::ReadPngSize(pack / "art.png");
  if ((png.Width == 0) != (png.Height == 0)) __builtin_trap();
  if (png.Width < 0 || png.Width > 1 << 16 || png.Height < 0 || png.Height > 1 << 16) __builtin_trap();
  if (png.Width != 0 && !art.starts_with("\x89PNG\r\n\x1a\n")) __builtin_trap();
  if (Engine::ReadPngSize(pack / "dir").Width != 0) __builtin_trap();
  const double wav = Engine::ReadWavLength(pack / "sound.wav");
  if (!(wav < 0) && !std::isfinite(wav)) __builtin_trap();

  Engine::WorldSettings settings;
  settings.RandomSeed = 1;
  settings.FrameDelta = 1.0 / 60;
  Engine::World world(settings);
  const Engine::PackLoadResult r = Engine::LoadResourcePack(world, pack);
  Engine::Resources& res = world.GetResources();
  if (!r.Loaded) {
    if (r.Warnings.empty() || r.Sprites + r.AudioClips + r.Texts + r.Templates != 0) __builtin_trap();
    if (!res.Sprites().empty()) __builtin_trap();
    return 0;
  }

  const std::string inside = pack.string() + "/";
  for (const auto& [name, sprite] : res.Sprites()) {
    if (sprite->File.empty()) continue;  // a placeholder, for a name a template asked and no pack gives
    if (!sprite->File.starts_with(inside) || sprite->File.find("/../") != std::string::npos) __builtin_trap();
    const Engine::PixelSize header = Engine::ReadPngSize(sprite->File);
    if (header.Width == 0 || sprite->Size.x != static_cast<float>(header.Width) ||
        sprite->Size.y != static_cast<float>(header.Height))
      __builtin_trap();
    if (!(sprite->PixelsPerUnit > 0) || !std::isfinite(sprite->PixelsPerUnit)) __builtin_trap();
    for (int i = 0; i < 4; ++i) {
      const float limit = i % 2 == 0 ? sprite->Size.x : sprite->Size.y;
      if (!(sprite->Border[i] >= 0 && sprite->Border[i] <= limit)) __builtin_trap();
    }
  }

  // The bytes of every file of the pack; a text must be one of them.
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(pack))
    if (entry.is_regular_file()) files.insert(Read(entry.path()));
  const auto parsed = Engine::ParseSceneJson(manifest);
  if (!parsed) __builtin_trap();  // loaded, yet it does not parse
  for (const Engine::SceneValue& e : (*parsed)["texts"].Items()) {
    const std::string* text = res.FindTextAsset(e["name"].AsString(""));
    if (text && (*text == kOutside || !files.count(*text))) __builtin_trap();
  }
  for (const Engine::SceneValue& e : (*parsed)["audio"].Items()) {
    const auto clip = res.FindAudioClip(e["name"].AsString(""));
    if (clip && !(clip->Length >= 0 && std::isfinite(clip->Length))) __builtin_trap();
  }
  for (const Engine::SceneValue& e : (*parsed)["templates"].Items()) {
    const std::string name = e["name"].AsString("");
    if (res.FindTemplate(name) && !Engine::InstantiateTemplate(world, name)) __builtin_trap();
  }
  world.RunFrames(2);
  return 0;
}
