/*
 * Turns code lists written as text into lookups and applies the entry for the current language.
 * The two sprite components build their map in OnStart and then look the language up; a later
 * UpdateSprite repeats only the lookup, so changes to the rows after start have no effect. The
 * switch builds a set instead and gives its two scene objects opposite active states.
 */
#include "framework/engine/localized_images.h"

#include "framework/engine/localization_manager.h"
#include "platform/engine/scene_object.h"

namespace Vessa::Extensions::Tessel {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<std::string> SplitLanguageCodes(std::string_view codes) {
  while (!codes.empty() && codes.front() == ' ') codes.remove_prefix(1);
  while (!codes.empty() && codes.back() == ' ') codes.remove_suffix(1);
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < codes.size()) {
    std::size_t j = i;
    while (j < codes.size() && !IsWhiteSpace(codes[j])) ++j;
    if (j > i) out.emplace_back(codes.substr(i, j - i));
    // Steps over the separator at j. With two blanks between codes, the second pass finds j == i
    // and adds nothing; after the last code i is size + 1, which ends the loop.
    i = j + 1;
  }
  return out;
}

std::map<std::string, Engine::SpritePtr, std::less<>> BuildLocalizedSprites(
    const std::vector<LocalizedImageItem>& items) {
  std::map<std::string, Engine::SpritePtr, std::less<>> out;
  for (const auto& item : items) {
    if (item.codes.empty() || !item.sprite) continue;
    for (auto& code : SplitLanguageCodes(item.codes)) out[code] = item.sprite;
  }
  return out;
}

void LocalizedImage::OnStart() {
  _sprites = BuildLocalizedSprites(sprites);
  UpdateSprite();
}

void LocalizedImage::UpdateSprite() {
  auto it = _sprites.find(LocalizationManager::Language());
  // A language without a usable row leaves the current sprite in place.
  if (it == _sprites.end()) return;
  if (auto* img = GetComponent<Engine::Image>()) img->SetSprite(it->second);
}

void LocalizedSpriteRenderer::OnStart() {
  _sprites = BuildLocalizedSprites(sprites);
  UpdateSprite();
}

void LocalizedSpriteRenderer::UpdateSprite() {
  auto it = _sprites.find(LocalizationManager::Language());
  if (it == _sprites.end()) return;
  if (auto* r = GetComponent<Engine::SpriteRenderer>()) r->SetSprite(it->second);
}

void LocalizedImageTextSwitch::OnStart() {
  const auto codes = SplitLanguageCodes(imageLanguageCodes);
  const std::set<std::string, std::less<>> set(codes.begin(), codes.end());
  // An empty code list gives an empty set, so the text is shown in every language.
  const bool showImage = set.contains(LocalizationManager::Language());
  if (auto* img = image.Get()) img->GetSceneObject().SetActive(showImage);
  if (auto* t = text.Get()) t->GetSceneObject().SetActive(!showImage);
}

}  // namespace Vessa::Extensions::Tessel
