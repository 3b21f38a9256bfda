/*
 * Reads a pack's manifest and registers what it lists in the world's Resources, then clones
 * templates from there on request. The small readers at the top check file names and take just the
 * size or length out of PNG and WAV files; no pixels or samples are kept. The lists are loaded in
 * the order sprites, audio, texts, templates, because building a template looks up sprites and
 * clips by name. A bad entry costs only itself and leaves a warning in the result, while an
 * unusable manifest ends the load before anything is registered.
 */
#include "platform/engine/resource_pack.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Engine {

SceneObject* Resources::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  // The entry holds a reference, not the object, so the result can also be null for a known name
  // once its root is gone.
  return it == templates_.end() ? nullptr : it->second.root.Get();
}

void Resources::AddAudioClip(std::shared_ptr<const AudioClip> clip) {
  // A null clip is ignored. A second clip with the same name takes the place of the first.
  if (clip) clips_[clip->Name] = std::move(clip);
}

namespace {

// False when the file cannot be read, a folder in its place included (its
// stream opens, and then every read fails).
bool ReadWhole(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buffer[16 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) out.append(buffer, static_cast<std::size_t>(in.gcount()));
  // The loop ends by running into the end of the file, which sets the fail and eof bits, so only
  // the bad bit tells a real read error from a normal end.
  return !in.bad();
}

std::uint32_t Le32(const unsigned char* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[3]) | static_cast<std::uint32_t>(p[2]) << 8 |
         static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[0]) << 24;
}

// The named entry's file, or empty with a warning.
std::filesystem::path EntryFile(const std::filesystem::path& folder, const SceneValue& entry, const char* kind,
                                std::vector<std::string>& warnings) {
  std::string file = entry["file"].AsString("");
  if (!IsSafePackPath(file)) {
    warnings.push_back(std::string(kind) + " \"" + entry["name"].AsString("") + "\": file \"" + file +
                       "\" is not a file name inside the pack");
    // The empty path is the callers' sign to skip the entry; the warning is already made here, so
    // they add none.
    return {};
  }
  return folder / file;
}

}  // namespace

bool IsSafePackPath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
  // Read as unsigned so that the bytes of UTF-8 names, 0x80 and up, are not taken for control
  // characters. The colon rules out drive names such as "C:/a.png".
  for (unsigned char c : p)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  // No part may be "." or "..", nor empty ("a//b").
  std::size_t start = 0;
  // The end itself counts as a start, so a trailing slash is caught: for "art/" the second round
  // starts at 4, finds an empty part and refuses the name.
  while (start <= p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    std::string_view part = p.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

PixelSize ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  // The signature, the first chunk's length and type, and the two sizes fill exactly 24 bytes; a
  // shorter file is no PNG.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != kSig[i]) return {};
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return {};
  std::uint32_t w = Be32(h + 16), ht = Be32(h + 20);
  // Sides up to 65536 are accepted, which also keeps both casts to int below in range.
  if (w == 0 || ht == 0 || w > 1u << 16 || ht > 1u << 16) return {};
  return {static_cast<int>(w), static_cast<int>(ht)};
}

double ReadWavLength(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadWhole(file, bytes) || bytes.size() < 12) return -1;
  auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t byteRate = 0;
  std::size_t pos = 12;
  // Chunks: the format gives bytes per second, the data chunk its size.
  while (pos + 8 <= bytes.size()) {
    std::uint32_t size = Le32(b + pos + 4);
    std::string_view id(bytes.data() + pos, 4);
    // Bytes per second stand 8 bytes into the format chunk's body, after the format tag, the
    // channel count and the sample rate.
    if (id == "fmt " && size >= 16 && pos + 8 + 16 <= bytes.size()) byteRate = Le32(b + pos + 8 + 8);
    if (id == "data") {
      if (byteRate == 0) return -1;
      std::uint64_t have = bytes.size() - (pos + 8);
      // A cut-off file counts only the bytes it has. With 4000 bytes of data at 16000 bytes a
      // second the result is 0.25.
      return static_cast<double>(std::min<std::uint64_t>(size, have)) / byteRate;
    }
    // Chunks are padded to an even size, and the padding byte is not part of the stored size: a
    // chunk of 5 bytes moves the position by 14.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  return -1;
}

PackLoadResult LoadResourcePack(World& world, const std::filesystem::path& folder) {
  PackLoadResult r;
  std::string text, error;
  // A pack that loads nothing says so: otherwise every sprite it should
  // have given turns into a placeholder without a word.
  auto refuse = [&](std::string why) {
    r.Warnings.push_back(std::move(why));
    LogWarning(r.Warnings.back());
    return r;
  };
  const std::string manifestFile = (folder / "pack.json").string();
  if (!ReadWhole(folder / "pack.json", text)) return refuse("no pack manifest \"" + manifestFile + "\"");
  auto manifest = ParseSceneJson(text, &error);
  if (!manifest) return refuse("pack manifest \"" + manifestFile + "\" does not parse: " + error);
  if (!manifest->IsObject()) return refuse("pack manifest \"" + manifestFile + "\" is not an object");
  const SceneValue& m = *manifest;
  // From here on the pack counts as loaded, even if every entry in it turns out bad.
  r.Loaded = true;
  r.Name = m["name"].AsString(folder.filename().string());
  Resources& res = world.GetResources();

  for (const SceneValue& e : m["sprites"].Items()) {
    std::string name = e["name"].AsString("");
    auto file = EntryFile(folder, e, "sprite", r.Warnings);
    if (name.empty() || file.empty()) continue;
    PixelSize size = ReadPngSize(file);
    if (size.Width == 0) {
      r.Warnings.push_back("sprite \"" + name + "\": \"" + file.string() + "\" is no readable PNG");
      continue;
    }
    auto s = std::make_shared<Sprite>();
    s->Name = name;
    s->File = file.string();
    s->Size = {static_cast<float>(size.Width), static_cast<float>(size.Height)};
    float ppu = e["pixelsPerUnit"].AsFloat(100);
    // Zero, negative and NaN values all fail the comparison and fall back to 100.
    s->PixelsPerUnit = ppu > 0 ? ppu : 100;
    s->Pivot = e["pivot"].AsVector2(s->Pivot);
    const auto& border = e["border"].Items();
    // A border with any other number of values is ignored. Even places are left and right, limited
    // by the width, odd ones bottom and top, limited by the height.
    if (border.size() == 4)
      for (int i = 0; i < 4; ++i) {
        // Clamped to the image: a border cannot be wider than the picture.
        float limit = i % 2 == 0 ? s->Size.x : s->Size.y;
        s->Border[i] = std::clamp(border[static_cast<std::size_t>(i)].AsFloat(0), 0.0f, limit);
      }
    res.AddSprite(std::move(s));
    ++r.Sprites;
  }

  for (const SceneValue& e : m["audio"].Items()) {
    std::string name = e["name"].AsString("");
    auto file = EntryFile(folder, e, "audio clip", r.Warnings);
    if (name.empty() || file.empty()) continue;
    const bool given = e.Has("length");
    // A given length is trusted without opening the file, so formats other than WAV can be listed.
    // Both sources use -1 for failure, and the negated test below also catches NaN.
    double length = given ? e["length"].AsDouble(-1) : ReadWavLength(file);
    // Kept as a float: a length beyond one would be an endless clip.
    if (!(length >= 0 && length <= std::numeric_limits<float>::max())) {
      r.Warnings.push_back(given ? "audio clip \"" + name + "\": the length given is no number of seconds"
                                 : "audio clip \"" + name + "\": no length given and \"" + file.string() +
                                       "\" is no readable WAV");
      continue;
    }
    auto c = std::make_shared<AudioClip>();
    c->Name = name;
    c->Length = static_cast<float>(length);
    c->File = file.string();
    res.AddAudioClip(std::move(c));
    ++r.AudioClips;
  }

  for (const SceneValue& e : m["texts"].Items()) {
    std::string name = e["name"].AsString("");
    auto file = EntryFile(folder, e, "text asset", r.Warnings);
    if (name.empty()) continue;
    if (file.empty()) {
      // The name is recorded as unread, so that IsUnreadTextAsset can tell a text that failed to
      // load from one no pack mentions.
      res.AddUnreadTextAsset(name);
      continue;
    }
    std::string body;
    if (!ReadWhole(file, body)) {
      r.Warnings.push_back("text asset \"" + name + "\": cannot read \"" + file.string() + "\"");
      res.AddUnreadTextAsset(name);
      continue;
    }
    res.AddTextAsset(name, std::move(body));
    ++r.Texts;
  }

  for (const SceneValue& e : m["templates"].Items()) {
    std::string name = e["name"].AsString("");
    if (name.empty()) {
      r.Warnings.push_back("a template without a name was left out");
      continue;
    }
    const SceneValue& desc = e["object"];
    SceneObject* root = world.BuildTemplate(desc, r.Warnings);
    // BuildTemplate has already added the reason to the warnings.
    if (!root) continue;
    // BuildTemplate switches the root off, so the state the description asked for is stored next
    // to it for InstantiateTemplate.
    res.AddTemplate(name, root->GetRef(), desc["active"].AsBool(true));
    ++r.Templates;
  }
  for (auto& w : r.Warnings) LogWarning("pack \"" + r.Name + "\": " + w);
  return r;
}

SceneObject* InstantiateTemplate(World& world, std::string_view name, SceneObject* parent) {
  Resources& res = world.GetResources();
  SceneObject* t = res.FindTemplate(name);
  if (!t) return nullptr;
  SceneObject* clone = world.Instantiate(t, parent);
  // The template itself is kept inactive, so a clone has to be switched on here, once it is
  // complete and under its parent.
  if (clone && res.TemplateStartsActive(name)) clone->SetActive(true);
  return clone;
}

}  // namespace Engine
