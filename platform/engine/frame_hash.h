#pragma once
// A digest of what a frame leaves in a world: every object's name,
// activity and placement, the colour of its graphic, its audio source's
// clock, and the count of running tweens. Two runs of the same world from
// the same input give the same digest at every frame, whichever backend
// draws them; the parity tests and the battle's per-frame trace compare it.
// Objects are walked depth first in child order, the active scene's roots
// first, then the kept objects'.
#include <cstdint>

namespace Engine {

class World;

std::uint64_t FrameHash(World& world);

}  // namespace Engine
