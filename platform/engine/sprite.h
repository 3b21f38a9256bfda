#pragma once
// Sprites and materials: shared, immutable-by-convention art handles. The
// headless backend never loads pixels; a sprite is its name and size.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {

class SceneObject;
struct AudioClip;

struct Sprite {
  std::string Name;
  // The image file (a pack's PNG), empty for a placeholder without pixels.
  std::string File;
  Vector2 Size{0, 0};  // pixels
  float PixelsPerUnit = 100;
  Vector2 Pivot{0.5f, 0.5f};
  // Edges in pixels that a sliced image keeps unstretched: left, bottom,
  // right, top.
  float Border[4] = {0, 0, 0, 0};
  bool HasBorder() const { return Border[0] > 0 || Border[1] > 0 || Border[2] > 0 || Border[3] > 0; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, Vector2 size = {0, 0}, float pixelsPerUnit = 100) {
  auto s = std::make_shared<Sprite>();
  s->Name = std::move(name);
  s->Size = size;
  s->PixelsPerUnit = pixelsPerUnit;
  return s;
}

// Shader properties set by name ("_Center", "_Radius").
class Material {
public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
  // The value set, or 0 when none was.
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, Vector3 v) { vectors_[std::string(property)] = v; }
  Vector3 GetVector(std::string_view property) const;
  void SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector3, std::less<>> vectors_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace Engine

namespace Engine {

// Named resources the scenes and code ask for: sprites and materials,
// object templates, text assets and audio clips, registered by a pack
// (LoadResourcePack) or by code. Headless, an unknown sprite name gets a
// placeholder of that name and no pixels, so scenes still load (and warn of
// the name under ReportUnknownSprites); the other kinds answer null for an
// unknown name.
class Resources {
public:
  // Set by a program whose packs give every sprite its scenes draw (the
  // client, once its boot packs are loaded): a sprite name none of them
  // gives is then misspelt or missing art, and a scene's load warns of it
  // as of a reference that names nothing. Left off, as for a scene built
  // without its art, an unknown name gets its placeholder without a word.
  bool ReportUnknownSprites = false;

  void AddSprite(SpritePtr s) {
    if (!s) return;
    placeholders_.erase(s->Name);
    sprites_[s->Name] = std::move(s);
  }
  SpritePtr FindSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
  }
  SpritePtr GetSprite(std::string_view name) {
    if (auto s = FindSprite(name)) return s;
    auto s = MakeSprite(std::string(name));
    sprites_[s->Name] = s;
    placeholders_.insert(s->Name);
    return s;
  }
  // Whether a sprite of that name was added (by a pack or by code), not
  // only made up as GetSprite's placeholder for an unknown name.
  bool HasSprite(std::string_view name) const {
    return sprites_.find(name) != sprites_.end() && placeholders_.find(name) == placeholders_.end();
  }
  // Every sprite, by name.
  const std::map<std::string, SpritePtr, std::less<>>& Sprites() const { return sprites_; }
  std::shared_ptr<Material> GetMaterial(std::string_view name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>(std::string(name));
    materials_[m->Name()] = m;
    return m;
  }

  // A template is an inactive object tree kept across scene loads; clones
  // of it are made with InstantiateTemplate (resource_pack.h). `active` is
  // whether a clone starts active.
  void AddTemplate(std::string name, const Ref<SceneObject>& root, bool active = true) {
    templates_[std::move(name)] = {root, active};
  }
  // Null for an unknown name or a template that was destroyed.
  SceneObject* FindTemplate(std::string_view name) const;
  // The templates' names, in order.
  std::vector<std::string> TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : templates_) names.push_back(name);
    return names;
  }
  bool TemplateStartsActive(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() || it->second.active;
  }

  void AddTextAsset(std::string name, std::string text) {
    unreadTexts_.erase(name);
    texts_[std::move(name)] = std::move(text);
  }
  // A text asset a pack names but whose file could not be read: a reader
  // that needs it tells a damaged pack from one that never had it.
  void AddUnreadTextAsset(std::string name) {
    if (!texts_.contains(name)) unreadTexts_.insert(std::move(name));
  }
  bool IsUnreadTextAsset(std::string_view name) const { return unreadTexts_.find(name) != unreadTexts_.end(); }
  // Null for an unknown name.
  const std::string* FindTextAsset(std::string_view name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
  }

  void AddAudioClip(std::shared_ptr<const AudioClip> clip);
  // Null for an unknown name.
  std::shared_ptr<const AudioClip> FindAudioClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
  }

private:
  struct TemplateEntry {
    Ref<SceneObject> root;
    bool active = true;
  };
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  // The names GetSprite made placeholders for, until a sprite of the name
  // is added.
  std::set<std::string, std::less<>> placeholders_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, TemplateEntry, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::set<std::string, std::less<>> unreadTexts_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace Engine
