#include "platform/engine/graphic.h"

#include <array>
#include <cstdlib>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace Engine {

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
bool Material::HasProperty(std::string_view p) const {
  return floats_.find(p) != floats_.end() || vectors_.find(p) != vectors_.end() || colors_.find(p) != colors_.end();
}

RectTransform* Graphic::GetRectTransform() const { return GetSceneObject().GetRectTransform(); }

void Graphic::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  color_ = props["color"].AsColor(color_);
  RaycastTarget = props["raycastTarget"].AsBool(RaycastTarget);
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

std::optional<Color> ColorValue(std::string_view v) {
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
          bool digits = !n.empty() && n.size() <= 4;
          for (char c : n) digits = digits && c >= '0' && c <= '9';
          if (digits) {
            flush();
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
    literal += s[i];
    ++i;
  }
  flush();
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  WalkRichText(text, base, [&](const std::string& t, Color c, bool b, bool i) {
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
  if (!RichText) return {{text_, GetColor(), false, false}};
  return ParseRichText(text_, GetColor());
}

void Text::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  Graphic::LoadProperties(props, ctx);
  text_ = props["text"].AsString(text_);
  RichText = props["richText"].AsBool(RichText);
  FontSize = props["fontSize"].AsInt(FontSize);
  Font = props["font"].AsString(Font);
  // In the order of TextAnchor's values.
  if (auto i = props["alignment"].AsName({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}))
    Alignment = static_cast<TextAnchor>(*i);
  if (auto i = props["horizontalOverflow"].AsName({"Wrap", "Overflow"}))
    HorizontalOverflow = static_cast<HorizontalWrapMode>(*i);
  if (auto i = props["verticalOverflow"].AsName({"Truncate", "Overflow"}))
    VerticalOverflow = static_cast<VerticalWrapMode>(*i);
  BestFit = props["resizeTextForBestFit"].AsBool(BestFit);
  MinFontSize = props["resizeTextMinSize"].AsInt(MinFontSize);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (auto* r = GetRectTransform()) r->SetSizeDelta(sprite_->Size);
}

void Image::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  Graphic::LoadProperties(props, ctx);
  ctx.Optional({"sprite"});
  if (auto s = ctx.ResolveSprite(props["sprite"])) sprite_ = s;
  static constexpr ImageType kTypes[] = {ImageType::Simple, ImageType::Sliced, ImageType::Tiled, ImageType::Filled};
  if (auto i = props["imageType"].AsName({"Simple", "Sliced", "Tiled", "Filled"})) Type = kTypes[*i];
  static constexpr FillMethod kMethods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                            FillMethod::Radial180, FillMethod::Radial360};
  if (auto i = props["fillMethod"].AsName({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}))
    Method = kMethods[*i];
  SetFillAmount(props["fillAmount"].AsFloat(fillAmount_));
  PreserveAspect = props["preserveAspect"].AsBool(PreserveAspect);
}

void SpriteRenderer::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  ctx.Optional({"sprite"});
  if (auto s = ctx.ResolveSprite(props["sprite"])) sprite_ = s;
  color_ = props["color"].AsColor(color_);
  SortingOrder = props["sortingOrder"].AsInt(SortingOrder);
  SortingLayerName = props["sortingLayer"].AsString(SortingLayerName);
  FlipX = props["flipX"].AsBool(FlipX);
  FlipY = props["flipY"].AsBool(FlipY);
  if (props["material"].IsString()) MaterialRef = WorldResources(ctx.GetWorld()).GetMaterial(props["material"].AsString());
}

}  // namespace Engine
