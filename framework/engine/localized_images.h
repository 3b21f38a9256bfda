#pragma once
// Art switched by the player's language (LocalizationManager::Language),
// decided once when the engine starts the component: the sprite of an image
// widget or of a sprite renderer, or an image shown instead of a text.
//
// Threads: main thread only.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/sprite.h"

namespace Vessa::Extensions::Tessel {

// One row of an art table: language codes separated by white space.
struct LocalizedImageItem {
  std::string codes;
  Engine::SpritePtr sprite;
};

// The codes of a codes text: blanks trimmed from both ends, split at every
// white-space character, empty parts dropped.
std::vector<std::string> SplitLanguageCodes(std::string_view codes);

// Code -> sprite; rows without codes or sprite are skipped, a later row wins.
std::map<std::string, Engine::SpritePtr, std::less<>> BuildLocalizedSprites(
    const std::vector<LocalizedImageItem>& items);

class LocalizedImage : public Engine::ComponentBase<LocalizedImage> {
public:
  std::string_view TypeName() const override { return "LocalizedImage"; }
  std::vector<LocalizedImageItem> sprites;
  void UpdateSprite();

protected:
  void OnStart() override;

private:
  std::map<std::string, Engine::SpritePtr, std::less<>> _sprites;
};

class LocalizedSpriteRenderer : public Engine::ComponentBase<LocalizedSpriteRenderer> {
public:
  std::string_view TypeName() const override { return "LocalizedSpriteRenderer"; }
  std::vector<LocalizedImageItem> sprites;
  void UpdateSprite();

protected:
  void OnStart() override;

private:
  std::map<std::string, Engine::SpritePtr, std::less<>> _sprites;
};

class LocalizedImageTextSwitch : public Engine::ComponentBase<LocalizedImageTextSwitch> {
public:
  std::string_view TypeName() const override { return "LocalizedImageTextSwitch"; }
  std::string imageLanguageCodes;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Text> text;

protected:
  void OnStart() override;
// The image and text are given by code, no scene key.
  void RemapReferences(const Engine::CloneMap& map) override {
    image = map.Remap(image);
    text = map.Remap(text);
  }
};

}  // namespace Vessa::Extensions::Tessel
