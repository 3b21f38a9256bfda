#pragma once
// A number or short text drawn with sprite glyphs on interface images: one
// clone of a sample image per character.
//
// Threads: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Vessa::Extensions::Tessel {

enum class AlignModes : int { Left = 0, Right = 1, Center = 2 };

class DigiImageGroup : public Engine::ComponentBase<DigiImageGroup> {
public:
  std::string_view TypeName() const override { return "DigiImageGroup"; }

  Engine::Color ZeroColor{0, 0, 0, 0};
  Engine::Ref<Engine::Image> ImageSample;
  Engine::SpritePtr Number0, Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9;
  Engine::SpritePtr SymbolPlus, SymbolMinus, SymbolSlash, SymbolColon, SymbolDot, SymbolComma, SymbolBracketLeft,
      SymbolBracketRight, SymbolPercent, SymbolSpace;
  float Width = 10;
  AlignModes AlignMode = AlignModes::Left;
  Engine::Color InitialColor = Engine::Color::White();
  std::string InitialText;

  const std::string& text() const { return InitialText; }
  void text(std::string_view value) { UpdateText(std::string(value)); }
  Engine::Color color() const { return InitialColor; }
  void color(Engine::Color value) { UpdateColor(value); }

  // The text's characters (UTF-8 code points), the leftmost last in the list.
  void UpdateText(const NullableString& text);
  void UpdateColor(Engine::Color c);

  // The glyph images, in reverse character order.
  const std::vector<Engine::Ref<Engine::Image>>& Images() const { return _images; }
  bool IsStarted() const { return _isStarted; }

  // The glyph of one character: digits, + - / : . , ( ) %, and the space
  // glyph for anything else.
  Engine::SpritePtr GlyphFor(std::string_view character) const;

  // A scene sets the sample image ("ImageSample", a path to an object with
  // an Image), each glyph sprite by its field name ("Number0" … "Number9",
  // "SymbolPlus" … "SymbolSpace"), "Width", "AlignMode" ("Left", "Right" or
  // "Center"), "InitialColor" and "InitialText". What it leaves out keeps
  // its default.
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void RemapReferences(const Engine::CloneMap& map) override {
    // The glyphs are children, cloned with the group.
    for (auto& glyph : _images) glyph = map.Remap(glyph);
  }

private:
  bool _isStarted = false;
  // The glyphs stand for InitialText: a hidden group never starts, and its
  // owner may set the same text on every redraw.
  bool _laidOut = false;
  std::vector<Engine::Ref<Engine::Image>> _images;
};

}  // namespace Vessa::Extensions::Tessel
