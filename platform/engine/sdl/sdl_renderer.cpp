#include "platform/engine/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {
Uint8 Channel(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}
SDL_Color ToSdlColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
float Length(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }
int StyleOf(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

// Text lines are dropped after this many frames unused; a label that
// changes every frame (a countdown) does not pile up textures.
constexpr std::int64_t kTextKeepFrames = 120;
// Pixels beyond which a corner is off any screen.
constexpr float kFarAway = 1e6f;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile, RendererLimits limits)
    : renderer_(renderer), fontFile_(std::move(fontFile)), limits_(limits) {
  limits_.MaxFontFaces = std::max(1, limits_.MaxFontFaces);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [file, t] : images_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [size, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
}

void SdlRenderer::Draw(const World& world) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  ++frame_;
  drawnTexts_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = {0, 0, -1, -1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : BuildDrawList(world)) {
    if (item.Clip.width <= 0 || item.Clip.height <= 0) continue;
    SetClip(item.Clip);
    switch (item.Type) {
      case DrawItem::Kind::Clear:
        if (item.Cam->ClearFlags == CameraClearFlags::SolidColor || item.Cam->ClearFlags == CameraClearFlags::Skybox) {
          SDL_Color c = ToSdlColor(item.Cam->BackgroundColor);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
          SDL_RenderFillRect(renderer_, nullptr);
        }
        break;
      case DrawItem::Kind::Sprite:
        DrawSprite(item);
        break;
      case DrawItem::Kind::Particles:
        DrawParticles(item);
        break;
      case DrawItem::Kind::Graphic:
        if (auto* image = dynamic_cast<const Image*>(item.Widget))
          DrawImage(item, *image);
        else if (auto* text = dynamic_cast<const Text*>(item.Widget))
          DrawText(item, *text);
        break;
      case DrawItem::Kind::WorldText:
        if (auto* text = dynamic_cast<const Text*>(item.Widget)) DrawWorldText(item, *text);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 60 == 0) DropUnusedText();
  // What this frame drew may have gone past a cap; between frames nothing
  // is held, so the caps hold again before the next one.
  TrimText(false);
  TrimImages(false);
}

void SdlRenderer::SetClip(const Rect& clip) {
  int x0 = static_cast<int>(std::floor(clip.xMin())), x1 = static_cast<int>(std::ceil(clip.xMax()));
  int top = static_cast<int>(std::floor(static_cast<float>(height_) - clip.yMax()));
  int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - clip.yMin()));
  SDL_Rect r{x0, top, x1 - x0, bottom - top};
  if (r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawQuad(const Quad& q, SDL_Texture* texture, Color tint) {
  if (!(tint.a > 0)) return;
  // A placement from bad data (not a number, or far off the screen) is not
  // drawn: SDL turns coordinates into ints, which such values overflow.
  for (const SDL_FPoint& c : q.corners)
    if (!(std::fabs(c.x) < kFarAway) || !(std::fabs(c.y) < kFarAway)) return;
  SDL_Color c = ToSdlColor(tint);
  const SDL_FPoint* p = q.corners;  // bottom-left, top-left, top-right, bottom-right
  auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
  bool upright = same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[1].y, p[2].y) && same(p[0].y, p[3].y);
  if (upright) {
    // The common case, an unrotated rectangle, as a scaled copy: the
    // software renderer blits it many times faster than two triangles.
    SDL_FRect dst{std::min(p[0].x, p[2].x), std::min(p[1].y, p[0].y), std::fabs(p[2].x - p[0].x),
                  std::fabs(p[0].y - p[1].y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = q.uv[1].x, u1 = q.uv[2].x, v0 = q.uv[1].y, v1 = q.uv[0].y;  // top-left to bottom-right
    int flip = SDL_FLIP_NONE;
    // A mirrored quad or mirrored texture coordinates flip the copy.
    if ((p[2].x < p[0].x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[0].y < p[1].y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(tw))),
                 static_cast<int>(std::lround(std::min(v0, v1) * static_cast<float>(th))),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround(std::fabs(v1 - v0) * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // The plain copy unless flipped: the software renderer's copy with
    // flips goes through temporary surfaces.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], c, q.uv[i]};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

SDL_Texture* SdlRenderer::ImageTexture(const Sprite& sprite) {
  if (sprite.File.empty()) return nullptr;
  auto it = images_.find(sprite.File);
  if (it != images_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = LoadImage(sprite);
  CachedImage entry{t, 0, frame_};
  if (t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    entry.bytes = std::int64_t{w} * h * 4;
  }
  imageBytes_ += entry.bytes;
  images_[sprite.File] = entry;
  TrimImages(true);
  return t;
}

SDL_Texture* SdlRenderer::LoadImage(const Sprite& sprite) {
  auto refuse = [&](std::int64_t w, std::int64_t h) {
    LogWarning("sprite \"" + sprite.Name + "\": \"" + sprite.File + "\" is " + std::to_string(w) + " x " +
               std::to_string(h) + " pixels, more than the " + std::to_string(limits_.MaxImagePixels) +
               " an image may have; drawn as a missing image");
    return nullptr;
  };
  // The header first: decoding an oversized image is what costs the memory.
  PixelSize header = ReadPngSize(sprite.File);
  if (std::int64_t{header.Width} * header.Height > limits_.MaxImagePixels) return refuse(header.Width, header.Height);
  SDL_Surface* s = IMG_Load(sprite.File.c_str());
  if (!s) {
    LogWarning("sprite \"" + sprite.Name + "\": cannot load \"" + sprite.File + "\": " + IMG_GetError());
    return nullptr;
  }
  // Other formats tell their size only once decoded.
  if (std::int64_t{s->w} * s->h > limits_.MaxImagePixels) {
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    return refuse(w, h);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) {
    LogWarning("sprite \"" + sprite.Name + "\": cannot make a texture of \"" + sprite.File + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void SdlRenderer::TrimImages(bool keepCurrent) {
  while (imageBytes_ > limits_.MaxImageBytes) {
    auto victim = images_.end();
    for (auto it = images_.begin(); it != images_.end(); ++it) {
      if (!it->second.texture || (keepCurrent && it->second.lastUsed == frame_)) continue;
      if (victim == images_.end() || it->second.lastUsed < victim->second.lastUsed) victim = it;
    }
    if (victim == images_.end()) return;
    imageBytes_ -= victim->second.bytes;
    SDL_DestroyTexture(victim->second.texture);
    images_.erase(victim);  // loaded again when next drawn
  }
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
  const SpriteRenderer& s = *item.Sprite;
  SpritePtr sp = s.GetSprite();
  if (!sp) return;
  float ppu = sp->PixelsPerUnit > 0 ? sp->PixelsPerUnit : 100;
  // A placeholder without pixels shows as a unit square of its colour.
  float w = sp->Size.x > 0 ? sp->Size.x / ppu : 1, h = sp->Size.y > 0 ? sp->Size.y / ppu : 1;
  float x0 = -sp->Pivot.x * w, y0 = -sp->Pivot.y * h;
  const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
  Affine2D m = s.GetTransform().LocalToWorld();
  Quad q;
  const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = ToSdl(item.Cam->WorldToScreenPoint(m.Apply(local[i])).XY());
    q.uv[i] = {s.FlipX ? 1 - uv[i].x : uv[i].x, s.FlipY ? 1 - uv[i].y : uv[i].y};
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  DrawQuad(q, ImageTexture(*sp), s.GetColor());
}

void SdlRenderer::DrawParticles(const DrawItem& item) {
  const ParticleEmitter& e = *item.Emitter;
  const Sprite* sp = e.ParticleSprite.get();
  SDL_Texture* texture = sp ? ImageTexture(*sp) : nullptr;
  // The longer side of the sprite is the particle's size.
  float aspect = sp && sp->Size.x > 0 && sp->Size.y > 0 ? sp->Size.x / sp->Size.y : 1;
  float wf = aspect >= 1 ? 1 : aspect, hf = aspect >= 1 ? 1 / aspect : 1;
  float z = e.GetTransform().Position().z;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const ParticleEmitter::Particle& p : e.Particles()) {
    float size = e.SizeOf(p);
    if (!(size > 0)) continue;
    float hw = size * wf / 2, hh = size * hf / 2;
    const Vector3 corners[4] = {{p.Position.x - hw, p.Position.y - hh, z},
                                {p.Position.x - hw, p.Position.y + hh, z},
                                {p.Position.x + hw, p.Position.y + hh, z},
                                {p.Position.x + hw, p.Position.y - hh, z}};
    Quad q;
    const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = ToSdl(item.Cam->WorldToScreenPoint(corners[i]).XY());
      q.uv[i] = uv[i];
    }
    DrawQuad(q, texture, e.ColorOf(p));
  }
}

void SdlRenderer::DrawImage(const DrawItem& item, const Image& image) {
  const RectTransform* r = image.GetRectTransform();
  if (!r) return;
  Rect box = r->GetRect();
  SpritePtr sp = image.GetSprite();
  if (image.PreserveAspect && sp && sp->Size.x > 0 && sp->Size.y > 0 && box.width > 0 && box.height > 0) {
    float want = sp->Size.x / sp->Size.y;
    if (box.width / box.height > want) {
      float w = box.height * want;
      box = {box.x + (box.width - w) / 2, box.y, w, box.height};
    } else {
      float h = box.width / want;
      box = {box.x, box.y + (box.height - h) / 2, box.width, h};
    }
  }
  float u1 = 1, vTop = 0;
  if (image.Type == ImageType::Filled) {
    // Radial fills are drawn as horizontal ones.
    float a = image.FillAmount();
    if (a <= 0) return;
    if (image.Method == FillMethod::Vertical) {
      box.height *= a;
      vTop = 1 - a;
    } else {
      box.width *= a;
      u1 = a;
    }
  }
  Affine2D m = r->LocalToWorld();
  SDL_Texture* texture = sp ? ImageTexture(*sp) : nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // One cell of the rectangle (local units) showing one part of the
  // texture (u from the left, v from the top).
  auto cell = [&](float x0, float y0, float x1, float y1, float ua, float va, float ub, float vb) {
    if (x1 <= x0 || y1 <= y0) return;
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const SDL_FPoint uv[4] = {{ua, vb}, {ua, va}, {ub, va}, {ub, vb}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = ToSdl(Canvas::WorldToScreenPoint(item.Cam, m.Apply(local[i])));
      q.uv[i] = uv[i];
    }
    DrawQuad(q, texture, image.DrawnColor());
  };
  if (image.Type == ImageType::Sliced && sp && texture && sp->HasBorder() && sp->Size.x > 0 && sp->Size.y > 0) {
    // Nine cells: the corners keep their size (a pixel of the sprite is
    // 100 / pixels-per-unit canvas units), the edges stretch one way, the
    // middle both; borders shrink together when the rectangle is smaller.
    float unit = 100 / (sp->PixelsPerUnit > 0 ? sp->PixelsPerUnit : 100);
    float l = sp->Border[0] * unit, b = sp->Border[1] * unit, rr = sp->Border[2] * unit, t = sp->Border[3] * unit;
    float sx = l + rr > box.width ? box.width / (l + rr) : 1, sy = b + t > box.height ? box.height / (b + t) : 1;
    l *= sx;
    rr *= sx;
    b *= sy;
    t *= sy;
    const float xs[4] = {box.xMin(), box.xMin() + l, box.xMax() - rr, box.xMax()};
    const float ys[4] = {box.yMin(), box.yMin() + b, box.yMax() - t, box.yMax()};
    const float us[4] = {0, sp->Border[0] / sp->Size.x, 1 - sp->Border[2] / sp->Size.x, 1};
    const float vs[4] = {1, 1 - sp->Border[1] / sp->Size.y, sp->Border[3] / sp->Size.y, 0};  // from the top
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) cell(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]);
    return;
  }
  cell(box.xMin(), box.yMin(), box.xMax(), box.yMax(), 0, vTop, u1, 1);
}

TTF_Font* SdlRenderer::Font(int pixelSize) {
  ++uses_;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) {
    it->second.lastUsed = uses_;
    return it->second.font;
  }
  // One face a size, and few of them: the least recently used one closes.
  // Lines already made keep their textures; only the face goes.
  while (static_cast<int>(fonts_.size()) >= limits_.MaxFontFaces) {
    auto victim = fonts_.begin();
    for (auto f = fonts_.begin(); f != fonts_.end(); ++f)
      if (f->second.lastUsed < victim->second.lastUsed) victim = f;
    if (victim->second.font) TTF_CloseFont(victim->second.font);
    fonts_.erase(victim);
  }
  TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
  if (!f && !fontWarned_) {
    fontWarned_ = true;
    LogWarning("cannot open the font \"" + fontFile_ + "\": " + TTF_GetError() + "; text is not drawn");
  }
  fonts_[pixelSize] = {f, uses_};
  return f;
}

const SdlRenderer::TextTexture* SdlRenderer::TextLine(const std::string& text, int pixelSize, bool bold,
                                                       bool italic) {
  int style = StyleOf(bold, italic);
  auto key = std::make_tuple(text, pixelSize, style);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = Font(pixelSize);
  if (!f) return nullptr;
  TTF_SetFontStyle(f, style);
  // White glyphs; the vertex colour tints them, so one texture serves every
  // colour and fade of the same line.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  TextTexture entry{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  textBytes_ += std::int64_t{entry.width} * entry.height * 4;
  TextTexture* kept = &(texts_[key] = entry);
  TrimText(true);
  return kept;
}

void SdlRenderer::DropUnusedText() {
  for (auto it = fitted_.begin(); it != fitted_.end();)
    it = frame_ - it->second.lastUsed > kTextKeepFrames ? fitted_.erase(it) : std::next(it);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      textBytes_ -= std::int64_t{it->second.width} * it->second.height * 4;
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::TrimText(bool keepCurrent) {
  if (textBytes_ <= limits_.MaxTextBytes) return;
  // Oldest first; lines of one frame in map order, so the outcome does not
  // depend on anything but what was drawn.
  std::vector<decltype(texts_)::iterator> order;
  for (auto it = texts_.begin(); it != texts_.end(); ++it)
    if (!keepCurrent || it->second.lastUsed != frame_) order.push_back(it);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : order) {
    if (textBytes_ <= limits_.MaxTextBytes) break;
    textBytes_ -= std::int64_t{it->second.width} * it->second.height * 4;
    SDL_DestroyTexture(it->second.texture);
    texts_.erase(it);
  }
}

namespace {
// One UTF-8 code point's value and length at i (a bad byte counts as one).
std::pair<std::uint32_t, std::size_t> CodePoint(const std::string& s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : b >> 3 == 30 ? 4 : 1;
  if (i + n > s.size()) n = 1;
  std::uint32_t cp = n == 1 ? b : b & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return {cp, n};
}

// Chinese, Japanese and Korean text breaks between any two characters.
bool BreaksAnywhere(std::uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Chinese line breaking: a closing mark never starts a line and an opening
// mark never ends one, so each stays with the character it belongs to.
bool ClosesAPhrase(std::uint32_t cp) {
  static constexpr std::uint32_t marks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F,
                                            0xFF09, 0xFF3D, 0xFF5D, 0x300D, 0x300F, 0x3011, 0x300B, 0x3009,
                                            0x3015, 0x3017, 0x201D, 0x2019, 0x2026, 0x30FB, 0xFF65};
  return std::find(std::begin(marks), std::end(marks), cp) != std::end(marks);
}
bool OpensAPhrase(std::uint32_t cp) {
  static constexpr std::uint32_t marks[] = {0xFF08, 0xFF3B, 0xFF5B, 0x300C, 0x300E, 0x3010, 0x300A,
                                            0x3008, 0x3014, 0x3016, 0x201C, 0x2018};
  return std::find(std::begin(marks), std::end(marks), cp) != std::end(marks);
}

// The places a line may break: words with their trailing spaces, and each
// CJK character alone, but never before a closing mark or after an opening
// one.
std::vector<std::string> BreakUnitsOf(const std::string& s);
}  // namespace

std::vector<std::string> LineBreakUnits(const std::string& s) {
  std::vector<std::string> out;
  bool glue = false;  // the last unit ended with an opening mark
  for (std::string& unit : BreakUnitsOf(s)) {
    const std::uint32_t first = CodePoint(unit, 0).first;
    if (!out.empty() && (glue || ClosesAPhrase(first)))
      out.back() += unit;
    else
      out.push_back(std::move(unit));
    // The unit's last character: step back over continuation bytes.
    const std::string& last = out.back();
    std::size_t at = last.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(last[at]) & 0xC0) == 0x80) --at;
    glue = OpensAPhrase(CodePoint(last, at).first);
  }
  return out;
}

namespace {
std::vector<std::string> BreakUnitsOf(const std::string& s) {
  std::vector<std::string> out;
  std::string unit;
  for (std::size_t i = 0; i < s.size();) {
    auto [cp, n] = CodePoint(s, i);
    std::string ch = s.substr(i, n);
    i += n;
    if (BreaksAnywhere(cp)) {
      if (!unit.empty()) out.push_back(std::move(unit));
      unit = ch;
      out.push_back(std::move(unit));
      unit.clear();
    } else if (cp == ' ') {
      unit += ch;
      out.push_back(std::move(unit));
      unit.clear();
    } else {
      unit += ch;
    }
  }
  if (!unit.empty()) out.push_back(std::move(unit));
  return out;
}

float Measure(TTF_Font* font, const std::string& s, int style) {
  int w = 0, h = 0;
  TTF_SetFontStyle(font, style);
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  return static_cast<float>(w);
}
}  // namespace

std::vector<std::vector<SdlRenderer::Span>> SdlRenderer::WrapLine(TTF_Font* font, const std::vector<Span>& spans,
                                                                  float maxWidth) {
  float whole = 0;
  for (const Span& sp : spans) whole += Measure(font, sp.text, StyleOf(sp.bold, sp.italic));
  if (whole <= maxWidth + 0.5f) return {spans};
  // Greedy: units go on the line until the next one would pass the width;
  // a unit wider than the box has a line of its own and overflows.
  std::vector<std::vector<Span>> lines(1);
  float width = 0;
  for (const Span& sp : spans) {
    int style = StyleOf(sp.bold, sp.italic);
    for (std::string& unit : LineBreakUnits(sp.text)) {
      float w = Measure(font, unit, style);
      if (width + w > maxWidth && !lines.back().empty()) {
        lines.emplace_back();
        width = 0;
      }
      auto& line = lines.back();
      if (!line.empty() && line.back().source == &sp)
        line.back().text += unit;
      else
        line.push_back({std::move(unit), sp.tint, sp.bold, sp.italic, &sp});
      width += w;
    }
  }
  return lines;
}

void SdlRenderer::DrawText(const DrawItem& item, const Text& text) {
  const RectTransform* r = text.GetRectTransform();
  if (!r || text.GetText().empty()) return;
  Rect box = r->GetRect();
  if (box.width <= 0 || box.height <= 0) return;
  Affine2D m = r->LocalToWorld();
  auto screen = [&](float x, float y) { return ToSdl(Canvas::WorldToScreenPoint(item.Cam, m.Apply({x, y, 0}))); };
  SDL_FPoint bl = screen(box.xMin(), box.yMin()), br = screen(box.xMax(), box.yMin());
  SDL_FPoint tl = screen(box.xMin(), box.yMax());
  // Text is laid out upright in the rectangle's screen box; the font size
  // is in the rectangle's units.
  float pxPerUnit = Length(bl, br) / box.width;
  float left = std::min(bl.x, br.x), right = std::max(bl.x, br.x);
  float top = std::min(tl.y, bl.y), bottom = std::max(tl.y, bl.y);
  DrawTextIn(text, pxPerUnit, left, right, top, bottom, right - left);
}

void SdlRenderer::DrawWorldText(const DrawItem& item, const Text& text) {
  if (text.GetText().empty()) return;
  // With a rectangle it is laid out in it as on a canvas, in world units.
  if (text.GetRectTransform()) {
    DrawText(item, text);
    return;
  }
  // Without one the text has no box: its lines are not wrapped, and its
  // alignment places them around the object's position (upper left: the
  // position is the first line's top left corner). The font size is in the
  // object's units, as a sprite's size is.
  Affine2D m = text.GetTransform().LocalToWorld();
  auto screen = [&](float x, float y) { return ToSdl(item.Cam->WorldToScreenPoint(m.Apply({x, y, 0})).XY()); };
  SDL_FPoint at = screen(0, 0);
  float pxPerUnit = Length(at, screen(1, 0));
  DrawTextIn(text, pxPerUnit, at.x, at.x, at.y, at.y, INFINITY);
}

namespace {
float LineWidth(TTF_Font* font, const std::vector<SdlRenderer::Span>& line);
// The height `lines` lines take: a line's skip between them, and the last
// one's own glyph height (a skip's leading below it is no part of the text).
float LinesHeight(TTF_Font* font, std::size_t lines) {
  if (lines == 0) return 0;
  return static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines - 1) +
         static_cast<float>(TTF_FontHeight(font));
}
}  // namespace

std::vector<std::vector<SdlRenderer::Span>> SdlRenderer::LayOutLines(const std::vector<std::vector<Span>>& logical,
                                                                     TTF_Font* font, float wrapWidth) {
  std::vector<std::vector<Span>> lines;
  for (const auto& spans : logical)
    for (auto& wrapped : WrapLine(font, spans, wrapWidth)) {
      for (Span& sp : wrapped) sp.source = nullptr;  // the logical line's spans go with this call
      lines.push_back(std::move(wrapped));
    }
  return lines;
}

int SdlRenderer::FittedSize(const std::vector<std::vector<Span>>& logical, const std::string& key, int px, int minPx,
                            float width, float height, bool wrap) {
  if (auto it = fitted_.find(key); it != fitted_.end()) {
    it->second.lastUsed = frame_;
    return it->second.pixelSize;
  }
  auto fits = [&](int size) {
    TTF_Font* font = Font(size);
    if (!font) return true;  // nothing is drawn at any size
    auto lines = LayOutLines(logical, font, wrap ? width : INFINITY);
    for (const auto& line : lines)
      if (LineWidth(font, line) > width + 0.5f) return false;
    return LinesHeight(font, lines.size()) <= height + 0.5f;
  };
  int best = px;
  if (!fits(px)) {
    // Wider lines at larger sizes, so the sizes that fit are the ones below
    // some size: the largest of them by halving.
    best = minPx;
    int lo = minPx, hi = px - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  fitted_[key] = {best, frame_};
  return best;
}

namespace {
float LineWidth(TTF_Font* font, const std::vector<SdlRenderer::Span>& line) {
  float w = 0;
  for (const auto& sp : line) w += Measure(font, sp.text, StyleOf(sp.bold, sp.italic));
  return w;
}

// Cuts the line's last characters until it and an ellipsis fit the width,
// and ends it with the ellipsis; a width that holds not even the ellipsis
// keeps the ellipsis alone.
void Ellipsize(TTF_Font* font, std::vector<SdlRenderer::Span>& line, float width) {
  static const std::string kEllipsis = "\u2026";
  if (line.empty()) return;
  const SdlRenderer::Span style = line.back();
  while (!line.empty()) {
    SdlRenderer::Span& last = line.back();
    if (last.text.empty()) {
      line.pop_back();
      continue;
    }
    float w = LineWidth(font, line) + Measure(font, kEllipsis, StyleOf(last.bold, last.italic));
    if (w <= width + 0.5f) break;
    std::size_t at = last.text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(last.text[at]) & 0xC0) == 0x80) --at;
    last.text.erase(at);
  }
  // A cut word's trailing space would stand between it and the mark.
  while (!line.empty() && !line.back().text.empty() && line.back().text.back() == ' ') line.back().text.pop_back();
  if (line.empty()) line.push_back(style);
  line.back().text += kEllipsis;
}
}  // namespace

void SdlRenderer::DrawTextIn(const Text& text, float pxPerUnit, float left, float right, float top, float bottom,
                             float wrapWidth) {
  if (!(pxPerUnit > 0) || !(pxPerUnit < kFarAway)) return;
  int px = static_cast<int>(std::lround(static_cast<float>(text.FontSize) * pxPerUnit));
  if (px < 2) return;
  px = std::min(px, 512);

  // Logical lines (split at newlines) of spans with one style each, then
  // wrapped to the box's width.
  std::vector<std::vector<Span>> logical(1);
  std::vector<TextRun> runs =
      text.RichText ? text.Runs() : std::vector<TextRun>{TextRun{text.GetText(), text.GetColor(), false, false}};
  // A button's state tints its label as it tints its image.
  const Color tint = text.StateTint();
  for (TextRun& run : runs)
    run.Tint = {run.Tint.r * tint.r, run.Tint.g * tint.g, run.Tint.b * tint.b, run.Tint.a * tint.a};
  for (const TextRun& run : runs) {
    std::size_t start = 0;
    while (start <= run.Text.size()) {
      std::size_t nl = run.Text.find('\n', start);
      std::string part = run.Text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      // Texts written on other systems end their lines with "\r\n": the
      // return is part of the break, not a glyph to draw.
      if (nl != std::string::npos && !part.empty() && part.back() == '\r') part.pop_back();
      if (!part.empty()) logical.back().push_back({std::move(part), run.Tint, run.Bold, run.Italic});
      if (nl == std::string::npos) break;
      logical.emplace_back();
      start = nl + 1;
    }
  }

  const float boxWidth = right - left, boxHeight = bottom - top;
  // World text without a rectangle has no box to fit or cut to.
  const bool boxed = std::isfinite(wrapWidth) && boxWidth > 0 && boxHeight > 0;
  const bool wrap = text.HorizontalOverflow == HorizontalWrapMode::Wrap;
  if (!wrap) wrapWidth = INFINITY;
  if (text.BestFit && boxed) {
    const int minPx =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.MinFontSize) * pxPerUnit)), 2, px);
    const std::string key = text.GetText() + '\x1f' + std::to_string(px) + ' ' + std::to_string(minPx) + ' ' +
                            std::to_string(std::lround(boxWidth)) + ' ' + std::to_string(std::lround(boxHeight)) +
                            (wrap ? " w" : " o") + (text.RichText ? " r" : " p");
    px = FittedSize(logical, key, px, minPx, boxWidth, boxHeight, wrap);
  }
  TTF_Font* font = Font(px);
  if (!font) return;
  std::vector<std::vector<Span>> laid = LayOutLines(logical, font, wrapWidth);
  float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  if (text.VerticalOverflow == VerticalWrapMode::Truncate && boxed) {
    // The lines that fit the height, at least one; the last kept line says
    // with its ellipsis that more was cut, as does any line cut at the width.
    std::size_t keep = 1;
    while (keep < laid.size() && LinesHeight(font, keep + 1) <= boxHeight + 0.5f) ++keep;
    const bool cut = laid.size() > keep;
    if (cut) laid.resize(keep);
    // An edited line is not cut at its end: it scrolls, below.
    for (std::size_t i = 0; i < laid.size() && !text.EditCaret; ++i)
      if ((cut && i + 1 == laid.size()) || LineWidth(font, laid[i]) > boxWidth + 0.5f)
        Ellipsize(font, laid[i], boxWidth);
  }
  const float caretWidth = std::max(1.0f, std::round(static_cast<float>(px) / 12));
  if (text.EditCaret && boxed) {
    // Typing goes at the end: the line scrolls by whole characters until
    // its end and the caret fit the field.
    for (auto& line : laid)
      while (!line.empty() && LineWidth(font, line) + caretWidth > boxWidth + 0.5f) {
        std::string& first = line.front().text;
        if (first.empty()) {
          line.erase(line.begin());
          continue;
        }
        std::size_t n = 1;
        while (n < first.size() && (static_cast<unsigned char>(first[n]) & 0xC0) == 0x80) ++n;
        first.erase(0, n);
      }
  }

  struct Piece {
    const TextTexture* tex;
    Color tint;
  };
  std::vector<std::vector<Piece>> lines;
  DrawnText drawn;
  drawn.Object = text.GetSceneObject().InstanceId();
  drawn.Box = {left, top, boxWidth, boxHeight};
  drawn.PixelSize = px;
  for (const auto& spans : laid) {
    lines.emplace_back();
    drawn.Lines.emplace_back();
    for (const Span& sp : spans) {
      drawn.Lines.back() += sp.text;
      if (const TextTexture* t = TextLine(sp.text, px, sp.bold, sp.italic)) lines.back().push_back({t, sp.tint});
    }
  }
  float total = lineSkip * static_cast<float>(lines.size());
  int anchor = static_cast<int>(text.Alignment);
  int column = anchor % 3, row = anchor / 3;  // UpperLeft .. LowerRight
  float y = row == 0 ? top : row == 1 ? top + (bottom - top - total) / 2 : bottom - total;
  float inkLeft = INFINITY, inkTop = INFINITY, inkRight = -INFINITY, inkBottom = -INFINITY;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (auto& line : lines) {
    float width = 0;
    for (auto& p : line) width += static_cast<float>(p.tex->width);
    // The caret takes its room after the line, so the two stay together.
    if (text.EditCaret) width += caretWidth;
    float x = column == 0 ? left : column == 1 ? left + (right - left - width) / 2 : right - width;
    for (auto& p : line) {
      float w = static_cast<float>(p.tex->width), h = static_cast<float>(p.tex->height);
      Quad q{{{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}};
      DrawQuad(q, p.tex->texture, p.tint);
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x + w);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y + h);
      x += w;
    }
    if (text.EditCaret && &line == &lines.back()) {
      const float h = static_cast<float>(TTF_FontHeight(font));
      const SDL_Color c = ToSdlColor(text.DrawnColor());
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      const SDL_FRect caret{x, y, caretWidth, h};
      SDL_RenderFillRectF(renderer_, &caret);
      drawn.Caret = caret;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x + caretWidth);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y + h);
    }
    y += lineSkip;
  }
  if (inkLeft <= inkRight) drawn.Ink = {inkLeft, inkTop, inkRight - inkLeft, inkBottom - inkTop};
  drawnTexts_.push_back(std::move(drawn));
}

}  // namespace Engine
