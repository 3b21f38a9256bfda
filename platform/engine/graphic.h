#pragma once
// Drawable UI widgets: the Graphic base (colour, raycast target), Text (with
// rich-text colour tags) and Image (sprite, colour, fill amount).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"

namespace Engine {

class Graphic : public Component {
public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) {
    ++tDisplayWrites;
    color_ = c;
  }
  // The tint of a widget's state (a button under the pointer, pressed,
  // disabled), set by the selectable that targets this graphic; drawn
  // multiplied with the colour, which it never changes.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }
  // The colour as drawn: the colour times the state's tint.
  Color DrawnColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
  }
  // Whether the pointer can hit this widget.
  bool RaycastTarget = true;
  std::shared_ptr<Material> MaterialRef;
  RectTransform* GetRectTransform() const;

  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;
  const Graphic* AsGraphic() const final { return this; }

protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
};

// A run of text with one colour, from the rich-text tags.
struct TextRun {
  std::string Text;
  Color Tint;
  bool Bold = false;
  bool Italic = false;
};

// Splits rich text into runs: <color=#RRGGBB>, <color=#RRGGBBAA> and
// <color=name> (red, green, blue, white, black, yellow, cyan, magenta, grey,
// orange, purple) up to </color>, <b>..</b>, <i>..</i> and <size=n>..</size>.
// A tag that does not parse, or a closing tag without its opening one, is
// kept as literal text, as text engines show it.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without the tags ParseRichText understands.
std::string StripRichText(std::string_view text);

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// Wrap: lines break to the rectangle's width. Overflow: each line stays one
// line however wide it is.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Overflow: what does not fit the rectangle is drawn past it. Truncate: it
// is cut at the rectangle, and a cut line ends in an ellipsis.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public ComponentBase<Text, Graphic> {
public:
  std::string_view TypeName() const override { return "Text"; }
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) {
    ++tDisplayWrites;
    text_ = std::move(text);
  }
  bool RichText = true;
  int FontSize = 14;
  std::string Font;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode VerticalOverflow = VerticalWrapMode::Overflow;
  // A text that does not fit its rectangle at FontSize is drawn at the
  // largest size down to MinFontSize that fits; below that it is cut when
  // VerticalOverflow says so. Text of other players and typed lines have no
  // length the layout can plan for.
  bool BestFit = false;
  int MinFontSize = 10;
  // Set while an input field edits this text: its end, where typing goes,
  // stays in view (a line wider than the rectangle is drawn from the first
  // character that lets its end fit) and a caret is drawn after it.
  bool EditCaret = false;
  // What a reader sees: the text with its tags applied.
  std::string DisplayedText() const { return RichText ? StripRichText(text_) : text_; }
  std::vector<TextRun> Runs() const;

  static const FieldTable& Fields();

private:
  std::string text_;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public ComponentBase<Image, Graphic> {
public:
  std::string_view TypeName() const override { return "Image"; }
  SpritePtr GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr s) {
    ++tDisplayWrites;
    sprite_ = std::move(s);
  }
  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1; not a number counts as 0.
  void SetFillAmount(float v) {
    ++tDisplayWrites;
    fillAmount_ = v > 0 ? (v < 1 ? v : 1) : 0;
  }
  bool PreserveAspect = false;
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

private:
  SpritePtr sprite_;
  float fillAmount_ = 1;
};

// A world-space sprite (the battle scene's pieces and digits), drawn by
// sorting order: higher on top.
class SpriteRenderer : public ComponentBase<SpriteRenderer> {
public:
  std::string_view TypeName() const override { return "SpriteRenderer"; }
  SpritePtr GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr s) {
    ++tDisplayWrites;
    sprite_ = std::move(s);
  }
  Color GetColor() const { return color_; }
  void SetColor(Color c) {
    ++tDisplayWrites;
    color_ = c;
  }
  int SortingOrder = 0;
  std::string SortingLayerName = "Default";
  bool FlipX = false, FlipY = false;
  std::shared_ptr<Material> MaterialRef;

  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

private:
  SpritePtr sprite_;
  Color color_ = Color::White();
};

}  // namespace Engine
