#pragma once
// Draws a world's draw list (draw_order.h) with an SDL_Renderer: sprites
// and images as textured quads (tinted and faded by their colour, flipped,
// filled), plain UI rectangles, particles, and text through SDL2_ttf, on
// canvases and in the world.
// Everything it keeps is bounded (RendererLimits): font faces by pixel
// size, textures of images by file and of text lines by text, size and
// style, the least recently used going first; text lines unused for a
// while go anyway. Only the SDL2 backend includes this.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/math.h"
#include "platform/engine/sdl/renderer_limits.h"

namespace Engine {

struct DrawItem;
struct Sprite;
class Image;
class Text;
class SpriteRenderer;

// The pieces a line of text may wrap between, in order (together the whole
// text): words with their trailing spaces, each CJK character alone, a
// closing mark kept with what it closes and an opening mark with what it
// opens, so no wrapped line starts with "，" or "」" or ends with "「".
std::vector<std::string> LineBreakUnits(const std::string& s);

class SdlRenderer {
public:
  SdlRenderer(SDL_Renderer* renderer, std::string fontFile, RendererLimits limits = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws one frame of the world into the renderer's target.
  void Draw(const World& world);
  int TexturesCached() const { return static_cast<int>(images_.size() + texts_.size()); }
  int FontFacesOpen() const { return static_cast<int>(fonts_.size()); }
  std::int64_t TextBytes() const { return textBytes_; }
  std::int64_t ImageBytes() const { return imageBytes_; }
  const RendererLimits& Limits() const { return limits_; }

  // A text of the last frame as it was laid out: the box it was given and
  // the box its lines cover (SDL pixels, y down), the pixel size it was
  // drawn at and its lines as drawn. `Object` is its scene object's
  // instance id: the renderer keeps no pointer past the frame. The ink
  // includes an edited text's caret.
  struct DrawnText {
    std::uint64_t Object = 0;
    SDL_FRect Box{}, Ink{};
    // An edited text's caret; empty otherwise.
    SDL_FRect Caret{};
    int PixelSize = 0;
    std::vector<std::string> Lines;
  };
  const std::vector<DrawnText>& DrawnTexts() const { return drawnTexts_; }

  // A piece of a line of text with one style.
  struct Span {
    std::string text;
    Color tint;
    bool bold = false, italic = false;
    const Span* source = nullptr;  // while wrapping: the span it came from
  };

private:
  struct Quad {
    SDL_FPoint corners[4];  // bottom-left, top-left, top-right, bottom-right, in SDL pixels
    SDL_FPoint uv[4];
  };
  // The line as it fits the width: itself when it fits, otherwise broken
  // after spaces and between CJK characters.
  static std::vector<std::vector<Span>> WrapLine(TTF_Font* font, const std::vector<Span>& spans, float maxWidth);
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
  };
  struct CachedImage {
    SDL_Texture* texture = nullptr;  // null: failed or refused, not tried again
    std::int64_t bytes = 0;
    std::int64_t lastUsed = 0;
  };
  struct FontFace {
    TTF_Font* font = nullptr;  // null: cannot open
    std::int64_t lastUsed = 0;
  };

  void DrawSprite(const DrawItem& item);
  void DrawParticles(const DrawItem& item);
  void DrawImage(const DrawItem& item, const Image& image);
  void DrawText(const DrawItem& item, const Text& text);
  void DrawWorldText(const DrawItem& item, const Text& text);
  // Lays the text's lines out in a screen box (SDL pixels) at the font size
  // times `pxPerUnit`, wrapped to `wrapWidth`, and draws them.
  void DrawTextIn(const Text& text, float pxPerUnit, float left, float right, float top, float bottom,
                  float wrapWidth);
  // The lines of the text at a pixel size, wrapped to `wrapWidth`.
  std::vector<std::vector<Span>> LayOutLines(const std::vector<std::vector<Span>>& logical, TTF_Font* font,
                                             float wrapWidth);
  // The pixel size a text that fits best is drawn at, from `px` down to
  // `minPx`; remembered for the text and box, so a label is measured again
  // only when its text or box changes.
  int FittedSize(const std::vector<std::vector<Span>>& logical, const std::string& key, int px, int minPx,
                 float width, float height, bool wrap);
  void DrawQuad(const Quad& q, SDL_Texture* texture, Color tint);
  void SetClip(const Rect& clip);
  SDL_FPoint ToSdl(Vector2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }
  SDL_Texture* ImageTexture(const Sprite& sprite);
  TTF_Font* Font(int pixelSize);
  const TextTexture* TextLine(const std::string& text, int pixelSize, bool bold, bool italic);
  void DropUnusedText();
  // Drops the least recently used until the cache is within its cap; with
  // `keepCurrent` nothing used in this frame goes (its texture may be about
  // to be drawn).
  void TrimText(bool keepCurrent);
  void TrimImages(bool keepCurrent);
  SDL_Texture* LoadImage(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  int width_ = 0, height_ = 0;
  // The clip last set, so that runs of items with one clip set it once.
  SDL_Rect clip_{0, 0, -1, -1};
  std::int64_t frame_ = 0;
  bool fontWarned_ = false;
  RendererLimits limits_;
  std::int64_t uses_ = 0;  // a clock of font uses, for the least recently used
  std::int64_t textBytes_ = 0, imageBytes_ = 0;
  std::map<std::string, CachedImage> images_;  // by file
  std::map<int, FontFace> fonts_;                // by pixel size
  std::map<std::tuple<std::string, int, int>, TextTexture> texts_;  // text, size, style
  struct FittedText {
    int pixelSize = 0;
    std::int64_t lastUsed = 0;
  };
  std::map<std::string, FittedText> fitted_;  // by text, sizes and box
  std::vector<DrawnText> drawnTexts_;
};

}  // namespace Engine
