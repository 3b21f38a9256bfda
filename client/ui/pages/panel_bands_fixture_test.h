#pragma once
// The widest band of a window's panel, across its whole width, in which
// nothing is drawn: a window that hides a group or gives a short text a tall
// box shows it as an empty strip between its rows. What a panel shows is
// what its window's objects draw over it, texts by their ink (a one-line
// text in a tall box leaves the rest of the box empty), pictures by what
// they cover; the panel and the window's backdrop, which cover the whole
// panel, are the ground they stand on.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace Vavovi::PanelBandsTesting {

struct EmptyBand {
  float Height = 0;  // screen pixels
  float Top = 0;     // its upper edge, from the panel's top, screen pixels
};

// The widest empty band of `panel` (screen pixels), drawn by the objects
// under `window` in the frame `renderer` drew last; the margins above the
// first row and under the last count as bands too.
inline EmptyBand WidestEmptyBand(const Engine::World& world, const Engine::SdlRenderer& renderer,
                                 const Engine::SceneObject& window, const Engine::SceneObject& panel) {
  const Engine::Rect ground = Engine::Testing::SeenBounds(world, panel);
  if (ground.height <= 0) return {};
  const float screenHeight = static_cast<float>(world.ScreenHeight());
  std::vector<std::pair<float, float>> covered;  // yMin, yMax, origin bottom-left
  auto add = [&](Engine::Rect r) {
    if (r.height <= 0 || r.width <= 0) return;
    if (r.yMin() <= ground.yMin() + 0.5f && r.yMax() >= ground.yMax() - 0.5f) return;  // the ground itself
    const float lo = std::max(r.yMin(), ground.yMin()), hi = std::min(r.yMax(), ground.yMax());
    if (hi > lo) covered.emplace_back(lo, hi);
  };
  for (const Engine::DrawItem& d : Engine::BuildDrawList(world)) {
    const Engine::SceneObject* owner = Engine::ItemOwner(d);
    if (!owner || !Engine::Draws(d) || owner == &panel) continue;
    if (owner != &window && !owner->IsChildOf(window)) continue;
    if (owner->GetComponent<Engine::Text>()) {
      for (const auto& t : renderer.DrawnTexts())
        if (t.Object == owner->InstanceId() && t.Ink.w > 0)
          add({t.Ink.x, screenHeight - t.Ink.y - t.Ink.h, t.Ink.w, t.Ink.h});
      continue;
    }
    add(Engine::ItemBounds(d));
  }
  std::sort(covered.begin(), covered.end());
  EmptyBand widest;
  float reached = ground.yMin();
  auto gap = [&](float from, float to) {
    if (to - from > widest.Height) widest = {to - from, ground.yMax() - to};
  };
  for (const auto& [lo, hi] : covered) {
    if (lo > reached) gap(reached, lo);
    reached = std::max(reached, hi);
  }
  gap(reached, ground.yMax());
  return widest;
}

}  // namespace Vavovi::PanelBandsTesting
