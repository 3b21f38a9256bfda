#pragma once
// The screen tour's view of a frame: one line per element the frame draws,
// with what a player would be shown of it, for checks of a whole screen
// that no golden image is needed for (tests/check_draw.py reads it).
#include <string>

#include "platform/engine/fwd.h"

namespace Vavovi {

// Lines of "draw ..." (one per drawn element, bottom first; "cover=" names
// what is drawn over an element's centre when it is not on top), then one line
// "objects live=N active=M". Rectangles are window pixels from the top
// left corner; a text's font size is in window pixels too.
std::string DumpDraw(const Engine::World& world);

}  // namespace Vavovi
