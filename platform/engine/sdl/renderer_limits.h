#pragma once
#include <cstdint>

namespace Engine {

// Caps on what the renderer keeps. A label whose scale is tweened asks for
// a new font size every frame, and dialogs scale every label they hold:
// without caps each size's face and each line's texture would stay.
struct RendererLimits {
  int MaxFontFaces = 8;
  std::int64_t MaxTextBytes = 32 << 20;
  std::int64_t MaxImageBytes = 256 << 20;
  // An image with more pixels is refused with a warning (decoded it would
  // take four bytes a pixel) and drawn as a missing image.
  std::int64_t MaxImagePixels = 4096 * 4096;
};

}  // namespace Engine
