#pragma once
// Resource packs: a folder in data/ (or a downloaded one) with a manifest
// "pack.json" naming its sprites, audio clips, text assets and object
// templates. Loading a pack registers them in the world's Resources under
// their names; the SDL2 backend reads the files, the headless one only the
// sizes and lengths.
//
//   {"format": 1, "name": "demo",
//    "sprites":   [{"name": "ball", "file": "art/ball.png", "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//                   "border": [left, bottom, right, top]}],
//    "audio":     [{"name": "ping", "file": "sound/ping.wav"}],
//    "texts":     [{"name": "greeting", "file": "texts/greeting.txt"}],
//    "templates": [{"name": "Spark", "object": { ...an object of a scene description... }}]}
//
// File names are relative to the pack and may not leave it ("..", absolute
// paths and control characters are refused), since a pack can come from a
// download.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fwd.h"

namespace Engine {

struct PackLoadResult {
  // False when the manifest is missing or does not parse; entries that are
  // bad on their own are left out with a warning and the rest still load.
  bool Loaded = false;
  std::string Name;
  int Sprites = 0, AudioClips = 0, Texts = 0, Templates = 0;
  std::vector<std::string> Warnings;
};

PackLoadResult LoadResourcePack(World& world, const std::filesystem::path& folder);

// A clone of a named template under parent (the active scene's root when
// null), active when the template's description was; null for an unknown
// name.
SceneObject* InstantiateTemplate(World& world, std::string_view name, SceneObject* parent = nullptr);

// Whether a pack-relative file name stays inside the pack.
bool IsSafePackPath(std::string_view relative);

// Pixel size of a PNG from its header; {0, 0} when the file is no PNG.
struct PixelSize {
  int Width = 0, Height = 0;
};
PixelSize ReadPngSize(const std::filesystem::path& file);
// Seconds of sound in a PCM WAV file; negative when the file is no WAV.
double ReadWavLength(const std::filesystem::path& file);

}  // namespace Engine
