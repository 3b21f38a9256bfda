/*
 * Looks up material properties, declares the scene fields of the drawable components and turns
 * rich text into styled runs. The field tables bind keys to members, with Graphic's table as the
 * base of those of Text and Image, while LoadProperties does what a binding cannot, such as
 * finding a material by its name. ParseRichText and StripRichText share one walker, so they agree
 * on what is a tag and what is literal text.
 */
#include "platform/engine/graphic.h"

#include <array>
#include <cstdlib>

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace Engine {

// An unset property reads as 0, the same as one set to 0; HasProperty tells the two apart.
float Material::GetFloat(std::string_view p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.0f : it->second;
}
Vector3 Material::GetVector(std::string_view p) const {
  auto it = vectors_.find(p);
  return it == vectors_.end() ? Vector3{} : it->second;
}
Color Material::GetColor(std::string_view p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? Color{} : it->second;
}
// True when any of the three maps has the name, so it does not say which getter will find it: a
// name set only as a colour still reads 0 from GetFloat.
bool Material::HasProperty(std::string_view p) const {
  return floats_.find(p) != floats_.end() || vectors_.find(p) != vectors_.end() || colors_.find(p) != colors_.end();
}

RectTransform* Graphic::GetRectTransform() const { return GetSceneObject().GetRectTransform(); }

const FieldTable& Graphic::Fields() {
  // Built on the first call and shared by later ones. The material is a bare key, not bound to a
  // member, because LoadProperties has to turn the text into a MaterialRef.
  static const FieldTable table({
      Field("color", &Graphic::color_),
      Field("raycastTarget", &Graphic::RaycastTarget),
      Key("material", FieldKind::Text),
  });
  return table;
}

void Graphic::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  // Without a text value MaterialRef keeps what it had.
  if (props["material"].IsString()) MaterialRef = WorldResources(ctx.GetWorld()).GetMaterial(props["material"].AsString());
}

namespace {
struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr std::array<NamedColor, 11> kNamedColors{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
}};

// Takes a colour value bare or in double quotes, tries it as hex and then as a name in exactly
// this lower case. With nullopt the walker leaves the tag in the text.
std::optional<Color> ColorValue(std::string_view v) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (auto c = ParseHexColor(v)) return c;
  for (auto& n : kNamedColors)
    if (n.name == v) return n.color;
  return std::nullopt;
}

enum class TagKind { Color, Bold, Italic, Size };

// Walks rich text: calls text(run) for literal text and keeps a tag stack;
// a tag that does not parse or close properly is literal text.
template <class OnText>
void WalkRichText(std::string_view s, Color base, OnText onText) {
  struct Open {
    TagKind kind;
    Color color;
  };
  std::vector<Open> stack;
  Color cur = base;
  bool bold = false, italic = false;
  // Works the style out from the whole stack instead of undoing the closed tag: with bold opened
  // twice and closed once the text stays bold, and closing an inner colour brings back the outer
  // one, or the base.
  auto recompute = [&] {
    cur = base;
    bold = italic = false;
    for (auto& o : stack) {
      if (o.kind == TagKind::Color) cur = o.color;
      if (o.kind == TagKind::Bold) bold = true;
      if (o.kind == TagKind::Italic) italic = true;
    }
  };
  std::string literal;
  // Must run before the stack changes, since the text gathered so far belongs to the old style.
  // Tags with nothing between them produce no empty run.
  auto flush = [&] {
    if (!literal.empty()) onText(literal, cur, bold, italic);
    literal.clear();
  };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      std::size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
          std::string_view name = tag.substr(1);
          TagKind k{};
          bool known = true;
          if (name == "color") k = TagKind::Color;
          else if (name == "b") k = TagKind::Bold;
          else if (name == "i") k = TagKind::Italic;
          else if (name == "size") k = TagKind::Size;
          else known = false;
          // Only the innermost open tag can be closed. With bold and then italic open, a closing
          // bold tag finds italic on top, so it stays as literal text and both styles go on.
          if (known && !stack.empty() && stack.back().kind == k) {
            flush();
            stack.pop_back();
            recompute();
            handled = true;
          }
        } else if (tag.starts_with("color=")) {
          if (auto c = ColorValue(tag.substr(6))) {
            flush();
            stack.push_back({TagKind::Color, *c});
            recompute();
            handled = true;
          }
        } else if (tag == "b" || tag == "i") {
          flush();
          stack.push_back({tag == "b" ? TagKind::Bold : TagKind::Italic, {}});
          recompute();
          handled = true;
        } else if (tag.starts_with("size=")) {
          std::string_view n = tag.substr(5);
          // One to four digits are accepted, so 24 passes while 12345 or 1.5 leaves the tag as
          // text.
          bool digits = !n.empty() && n.size() <= 4;
          for (char c : n) digits = digits && c >= '0' && c <= '9';
          if (digits) {
            flush();
            // The number itself is not passed on. The entry is there so that the closing size tag
            // has its match; it changes no style, so nothing is recomputed.
            stack.push_back({TagKind::Size, {}});
            handled = true;
          }
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, even at a '<' whose tag was refused. A stray '<' before a real
    // bold tag first reaches to that tag's '>' and fails, and the bold tag is then met on its own.
    literal += s[i];
    ++i;
  }
  // Hands over the text after the last tag; tags still open at the end keep their effect up to
  // here.
  flush();
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  WalkRichText(text, base, [&](const std::string& t, Color c, bool b, bool i) {
    // Joins neighbours of equal style: a size tag between "a" and "b" splits the walk in two, yet
    // the result is one run "ab".
    if (!runs.empty() && runs.back().Tint == c && runs.back().Bold == b && runs.back().Italic == i)
      runs.back().Text += t;
    else
      runs.push_back({t, c, b, i});
  });
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  WalkRichText(text, Color::White(), [&](const std::string& t, Color, bool, bool) { out += t; });
  return out;
}

std::vector<TextRun> Text::Runs() const {
  // With RichText off, tags show as typed. This gives one run even for empty text, where the
  // parsed way gives none.
  if (!RichText) return {{text_, GetColor(), false, false}};
  return ParseRichText(text_, GetColor());
}

const FieldTable& Text::Fields() {
  static const FieldTable table(Graphic::Fields(), {
      Field("text", &Text::text_),
      Field("richText", &Text::RichText),
      Field("fontSize", &Text::FontSize),
      Field("font", &Text::Font),
      Field("alignment", &Text::Alignment,
            {{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}}),
      Field("horizontalOverflow", &Text::HorizontalOverflow,
            {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}),
      Field("verticalOverflow", &Text::VerticalOverflow,
            {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}),
      Field("resizeTextForBestFit", &Text::BestFit),
      Field("resizeTextMinSize", &Text::MinFontSize),
  });
  return table;
}

void Image::SetNativeSize() {
  // Without a sprite there is no size to take, so the rect is left alone.
  if (!sprite_) return;
  if (auto* r = GetRectTransform()) r->SetSizeDelta(sprite_->Size);
}

const FieldTable& Image::Fields() {
  static const FieldTable table(Graphic::Fields(), {
      Field("sprite", &Image::sprite_).Optional(),
      Field("imageType", &Image::Type,
            {{"Simple", ImageType::Simple},
             {"Sliced", ImageType::Sliced},
             {"Tiled", ImageType::Tiled},
             {"Filled", ImageType::Filled}}),
      Field("fillMethod", &Image::Method,
            {{"Horizontal", FillMethod::Horizontal},
             {"Vertical", FillMethod::Vertical},
             {"Radial90", FillMethod::Radial90},
             {"Radial180", FillMethod::Radial180},
             {"Radial360", FillMethod::Radial360}}),
      Field("fillAmount", &Image::fillAmount_),
      Field("preserveAspect", &Image::PreserveAspect),
  });
  return table;
}

void Image::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  // The base reads the material key; without this call an image would ignore it.
  Graphic::LoadProperties(props, ctx);
  SetFillAmount(fillAmount_);  // the scene's amount, clamped as any other
}

const FieldTable& SpriteRenderer::Fields() {
  // Has no base table, unlike Text and Image, so colour and material are listed again here.
  static const FieldTable table({
      Field("sprite", &SpriteRenderer::sprite_).Optional(),
      Field("color", &SpriteRenderer::color_),
      Field("sortingOrder", &SpriteRenderer::SortingOrder),
      Field("sortingLayer", &SpriteRenderer::SortingLayerName),
      Field("flipX", &SpriteRenderer::FlipX),
      Field("flipY", &SpriteRenderer::FlipY),
      Key("material", FieldKind::Text),
  });
  return table;
}

void SpriteRenderer::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  if (props["material"].IsString()) MaterialRef = WorldResources(ctx.GetWorld()).GetMaterial(props["material"].AsString());
}

}  // namespace Engine
