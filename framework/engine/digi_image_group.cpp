/*
 * Draws a short text as a row of sprite images, one per character, cloned from a sample image.
 * UpdateText keeps the list of clones as long as the text, then sets sprites and positions;
 * OnStart uses it for the first layout. The list runs from right to left: _images[0] is the last
 * character. InitialText and InitialColor also hold the current text and colour, which later calls
 * compare against and new clones take over.
 */
#include "framework/engine/digi_image_group.h"

#include <utility>

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

// Splits UTF-8 text into its code points (a stray continuation byte stands
// alone), so a non-ASCII character takes one glyph, not one per byte.
std::vector<std::string_view> Characters(std::string_view text) {
  // The pieces are views into `text`, so the string behind it must outlive them.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    // Starts one byte on, so the loop always advances. "5é" has three bytes and gives two pieces,
    // "5" and the two-byte "é".
    std::size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

Engine::SpritePtr DigiImageGroup::GlyphFor(std::string_view c) const {
  // More than one byte means a non-ASCII character, for which there is no glyph.
  if (c.size() != 1) return SymbolSpace;
  switch (c[0]) {
    case '0': return Number0;
    case '1': return Number1;
    case '2': return Number2;
    case '3': return Number3;
    case '4': return Number4;
    case '5': return Number5;
    case '6': return Number6;
    case '7': return Number7;
    case '8': return Number8;
    case '9': return Number9;
    // A symbol left unset returns its own empty field, not SymbolSpace; only characters without a
    // case get that one.
    case '+': return SymbolPlus;
    case '-': return SymbolMinus;
    case '/': return SymbolSlash;
    case ':': return SymbolColon;
    case '.': return SymbolDot;
    case ',': return SymbolComma;
    case '(': return SymbolBracketLeft;
    case ')': return SymbolBracketRight;
    case '%': return SymbolPercent;
    default: return SymbolSpace;
  }
}

const Engine::FieldTable& DigiImageGroup::Fields() {
  using C = DigiImageGroup;
  using Engine::Field;
  // A group drawn with digits only (a level, a count) needs no symbol; a
  // character without its glyph is drawn blank.
  static const Engine::FieldTable table({
      Field("ImageSample", &C::ImageSample),
      Field("Number0", &C::Number0),
      Field("Number1", &C::Number1),
      Field("Number2", &C::Number2),
      Field("Number3", &C::Number3),
      Field("Number4", &C::Number4),
      Field("Number5", &C::Number5),
      Field("Number6", &C::Number6),
      Field("Number7", &C::Number7),
      Field("Number8", &C::Number8),
      Field("Number9", &C::Number9),
      Field("SymbolPlus", &C::SymbolPlus).Optional(),
      Field("SymbolMinus", &C::SymbolMinus).Optional(),
      Field("SymbolSlash", &C::SymbolSlash).Optional(),
      Field("SymbolColon", &C::SymbolColon).Optional(),
      Field("SymbolDot", &C::SymbolDot).Optional(),
      Field("SymbolComma", &C::SymbolComma).Optional(),
      Field("SymbolBracketLeft", &C::SymbolBracketLeft).Optional(),
      Field("SymbolBracketRight", &C::SymbolBracketRight).Optional(),
      Field("SymbolPercent", &C::SymbolPercent).Optional(),
      Field("SymbolSpace", &C::SymbolSpace).Optional(),
      Field("Width", &C::Width),
      Field("AlignMode", &C::AlignMode,
            {{"Left", AlignModes::Left}, {"Right", AlignModes::Right}, {"Center", AlignModes::Center}}),
      Field("InitialColor", &C::InitialColor),
      Field("InitialText", &C::InitialText),
  });
  // Built on the first call and shared by all groups; it holds member pointers, not any one
  // group's values.
  return table;
}

void DigiImageGroup::OnStart() {
  // ZeroColor counts as "not set", so it cannot be a starting colour.
  if (InitialColor == ZeroColor) InitialColor = Engine::Color::White();
  // The sample is only a template; each clone is switched on by itself in UpdateText.
  if (auto* sample = ImageSample.Get()) sample->GetSceneObject().SetActive(false);
  UpdateText(InitialText);
  // Set after the layout: were it set before, UpdateText would find the text unchanged and return
  // without drawing it.
  _isStarted = true;
}

void DigiImageGroup::UpdateText(const NullableString& value) {
  // Null is treated as empty text. The copy also matters because OnStart passes InitialText
  // itself, which is assigned below.
  std::string text = value.value_or(std::string());
  // Equal text is skipped only after a first layout, since until then InitialText may hold a text
  // that was never drawn.
  if (text == InitialText && (_isStarted || _laidOut)) return;
  _laidOut = true;
  InitialText = text;
  auto& world = GetWorld();
  // Glyphs destroyed elsewhere are forgotten first, so the list only holds
  // live images.
  std::erase_if(_images, [](const Engine::Ref<Engine::Image>& r) { return !r.IsAlive(); });
  if (text.empty()) {
    for (auto& img : _images)
      if (auto* p = img.Get()) world.Destroy(&p->GetSceneObject());
    _images.clear();
    return;
  }
  auto chars = Characters(text);
  const std::size_t count = chars.size();
  auto* sample = ImageSample.Get();
  // Only the shortfall is cloned: going from "12" to "123" adds one image and reuses two.
  while (_images.size() < count && sample) {
    auto* clone = world.Instantiate(&sample->GetSceneObject());
    if (!clone) break;
    clone->SetActive(true);
    clone->SetParent(&GetSceneObject(), false);
    // Clears the offset and scale copied from the sample; the final position is set in the last
    // loop.
    clone->GetTransform().SetLocalPosition({0, 0, 0});
    clone->GetTransform().SetLocalScale({1, 1, 1});
    auto* img = clone->GetComponent<Engine::Image>();
    if (!img) {
      // The sample carries no Image. Without the break the list would never grow and the loop
      // would not end.
      world.Destroy(clone);
      break;
    }
    _images.push_back(img->GetRefAs<Engine::Image>());
    // Named after the list has grown, so numbering starts with "c1", the rightmost character.
    clone->SetName("c" + std::to_string(_images.size()));
    img->SetColor(InitialColor);
  }
  // Without a sample there may be fewer images than characters: the
  // rightmost characters are drawn, as far as images go.
  for (std::size_t k = 0; k < count; ++k) {
    // Maps reading order to the list: for "1:05" the "1" (k = 0) goes to _images[3] and the "5" (k
    // = 3) to _images[0].
    std::size_t index = count - 1 - k;
    if (index >= _images.size()) continue;
    if (auto* img = _images[index].Get()) img->SetSprite(GlyphFor(chars[k]));
  }
  // Surplus images are taken from the back, which is the left end of the row.
  while (_images.size() > count) {
    if (auto* p = _images.back().Get()) world.Destroy(&p->GetSceneObject());
    _images.pop_back();
  }
  // With Width 20 and "123", Left places the images at 0, 20, 40, Right at -60, -40, -20, and
  // Center at -30, -10, 10.
  float start = 0;
  const float n = static_cast<float>(count);
  if (AlignMode == AlignModes::Right) start = -(Width * n);
  else if (AlignMode == AlignModes::Center) start = -(Width * n * 0.5f);
  // Reused images are placed again too, because the start shifts with the count for Right and
  // Center.
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t index = count - 1 - k;
    if (index >= _images.size()) continue;
    if (auto* img = _images[index].Get())
      img->GetTransform().SetLocalPosition({start + Width * static_cast<float>(k), 0, 0});
  }
}

void DigiImageGroup::UpdateColor(Engine::Color c) {
  if (c == InitialColor) return;
  // Remembered so that clones made by a later, longer text get the same colour.
  InitialColor = c;
  for (auto& img : _images)
    if (auto* p = img.Get()) p->SetColor(c);
}

}  // namespace Vessa::Extensions::Tessel
