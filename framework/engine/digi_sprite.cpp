/*
 * Draws a non-negative number as a row of cloned sprite renderers and a combo word as one more
 * clone, all children of the component's own object. UpdateDigi first brings the row to the digit
 * count, then gives each clone its sprite and position, while ShowImage makes the word on its
 * first call. The private counters stand for clones already made, so ClearArtFont resets them
 * along with the references and the last value.
 */
#include "framework/engine/digi_sprite.h"

#include <string>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

Engine::SpritePtr DigiSprite::DigitSprite(int digit) const {
  switch (digit) {
    case 0: return Number0;
    case 1: return Number1;
    case 2: return Number2;
    case 3: return Number3;
    case 4: return Number4;
    case 5: return Number5;
    case 6: return Number6;
    case 7: return Number7;
    case 8: return Number8;
    case 9: return Number9;
    default: return nullptr;
  }
}

const Engine::FieldTable& DigiSprite::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("DigiFontImage", &DigiSprite::DigiFontImage),
      Engine::Field("InitValue", &DigiSprite::InitValue),
  });
  return table;
}

// The combo image and the digits are the renderers it cloned, no scene key.
void DigiSprite::RemapReferences(const Engine::CloneMap& map) {
  _comboImage = map.Remap(_comboImage);
  for (auto& r : AllDigi) r = map.Remap(r);
}

// Null means no sample, no clone, or a clone without a SpriteRenderer; that last one is destroyed
// so that no undrawn child stays behind. Position and scale are reset so that the sample's own
// placement does not carry over.
Engine::SpriteRenderer* DigiSprite::CloneRenderer() {
  auto* sample = DigiFontImage.Get();
  if (!sample) return nullptr;
  auto& world = GetWorld();
  auto* clone = world.Instantiate(&sample->GetSceneObject(), &GetSceneObject(), false);
  if (!clone) return nullptr;
  clone->GetTransform().SetLocalPosition({0, 0, 0});
  clone->GetTransform().SetLocalScale({1, 1, 1});
  auto* r = clone->GetComponent<Engine::SpriteRenderer>();
  if (!r) world.Destroy(clone);
  return r;
}

void DigiSprite::UpdateDigi(int value) {
  // The last value starts at -1, which no accepted value equals, so a first 0 is still drawn.
  if (value < 0 || value == _lastValue) return;
  _lastValue = value;
  const std::string digits = std::to_string(value);
  const int n = static_cast<int>(digits.size());
  while (_cloneNum < n) {
    auto* r = CloneRenderer();
    // Without a sample renderer nothing can be drawn.
    if (!r) return;
    r->GetSceneObject().SetName("DigiFontImage" + std::to_string(_cloneNum));
    AllDigi.push_back(r->GetRefAs<Engine::SpriteRenderer>());
    ++_cloneNum;
  }
  auto& world = GetWorld();
  // Surplus clones leave from the end. The count drops even when a reference no longer resolves.
  while (_cloneNum > n && !AllDigi.empty()) {
    if (auto* r = AllDigi.back().Get()) world.Destroy(&r->GetSceneObject());
    AllDigi.pop_back();
    --_cloneNum;
  }
  for (int i = 0; i < n; ++i) {
    if (static_cast<std::size_t>(i) >= AllDigi.size()) break;
    if (auto* r = AllDigi[static_cast<std::size_t>(i)].Get()) r->SetSprite(DigitSprite(digits[static_cast<std::size_t>(i)] - '0'));
    // The last digit stays at x = -1.5 whatever the length. For 120, n is 3 and the digits land at
    // -2.5, -2 and -1.5.
    SetDigiInfo(i, -(static_cast<float>(n - i) * 0.5f + 1));
  }
}

void DigiSprite::SetDigiInfo(int i, float x) {
  if (i < 0 || static_cast<std::size_t>(i) >= AllDigi.size()) return;
  auto* r = AllDigi[static_cast<std::size_t>(i)].Get();
  if (!r) return;
  r->SetColor(Engine::Color::White());
  r->GetTransform().SetLocalPosition({x, 0, 0});
}

void DigiSprite::ShowImage() {
  if (_cloneComboNum == 0) {
    auto* r = CloneRenderer();
    if (!r) return;
    _comboImage = r->GetRefAs<Engine::SpriteRenderer>();
    r->SetSprite(Font_Combo);
    r->SetColor(Engine::Color::White());
    ++_cloneComboNum;
  }
  if (auto* r = _comboImage.Get()) r->GetSceneObject().SetName("FontComboImage");
}

void DigiSprite::ClearArtFont() {
  auto& self = GetSceneObject();
  auto& world = GetWorld();
  // Collected first: outside a frame a destroy may take effect at once and
  // shift the children.
  std::vector<Engine::Ref<Engine::SceneObject>> children;
  for (int i = 0; i < self.ChildCount(); ++i)
    if (auto* child = self.GetChild(i)) children.push_back(child->GetRef());
  for (auto& child : children)
    if (auto* c = child.Get()) world.Destroy(c);
  AllDigi.clear();
  _comboImage = nullptr;
  _cloneNum = 0;
  _cloneComboNum = 0;
  _lastValue = -1;
}

}  // namespace Vessa::Extensions::Tessel
