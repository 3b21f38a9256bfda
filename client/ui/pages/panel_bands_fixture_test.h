#pragma once
// The widest band of a window's panel, across its whole width, in which
// nothing is drawn: a window that hides a group or gives a short text a tall
// box shows it as an empty strip between its rows. What a panel shows is
// what its window's objects draw over it, texts by their ink (a one-line
// text in a tall box leaves the rest of the box empty), pictures by what
// they cover; the panel and the window's backdrop, which cover the whole
// panel, are the ground they stand on. Likewise the widest strip down its
// whole height: a side kept for a picture the window does not show.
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

// What the objects under `window` drew over `panel` in the frame
// `renderer` drew last (screen pixels, origin bottom-left), texts by their
// ink, each cut to the panel.
inline std::vector<Engine::Rect> DrawnOver(const Engine::World& world, const Engine::SdlRenderer& renderer,
                                           const Engine::SceneObject& window, const Engine::SceneObject& panel,
                                           const Engine::Rect& ground) {
  const float screenHeight = static_cast<float>(world.ScreenHeight());
  std::vector<Engine::Rect> drawn;
  auto add = [&](Engine::Rect r) {
    if (r.height <= 0 || r.width <= 0) return;
    const float x0 = std::max(r.xMin(), ground.xMin()), x1 = std::min(r.xMax(), ground.xMax());
    const float y0 = std::max(r.yMin(), ground.yMin()), y1 = std::min(r.yMax(), ground.yMax());
    if (x1 > x0 && y1 > y0) drawn.push_back({x0, y0, x1 - x0, y1 - y0});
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
  return drawn;
}

// The widest gap that `spans` (lo, hi) leave in [from, to]; its lower end.
inline std::pair<float, float> WidestGap(std::vector<std::pair<float, float>> spans, float from, float to) {
  std::sort(spans.begin(), spans.end());
  float widest = 0, at = from, reached = from;
  auto gap = [&](float a, float b) {
    if (b - a > widest) widest = b - a, at = a;
  };
  for (const auto& [lo, hi] : spans) {
    if (lo > reached) gap(reached, lo);
    reached = std::max(reached, hi);
  }
  gap(reached, to);
  return {widest, at};
}

// The widest band of `panel` (screen pixels), across its whole width, in
// which the objects under `window` drew nothing in the frame `renderer`
// drew last; the margins above the first row and under the last count as
// bands too.
inline EmptyBand WidestEmptyBand(const Engine::World& world, const Engine::SdlRenderer& renderer,
                                 const Engine::SceneObject& window, const Engine::SceneObject& panel) {
  const Engine::Rect ground = Engine::Testing::SeenBounds(world, panel);
  if (ground.height <= 0) return {};
  std::vector<std::pair<float, float>> spans;
  // What covers the panel's whole height is the ground the rows stand on.
  for (const Engine::Rect& r : DrawnOver(world, renderer, window, panel, ground))
    if (r.yMin() > ground.yMin() + 0.5f || r.yMax() < ground.yMax() - 0.5f) spans.emplace_back(r.yMin(), r.yMax());
  const auto [height, low] = WidestGap(std::move(spans), ground.yMin(), ground.yMax());
  return {height, ground.yMax() - (low + height)};
}

struct EmptyColumn {
  float Width = 0;  // screen pixels
  float Left = 0;   // its left edge, from the panel's left, screen pixels
};

// The widest strip of `panel` (screen pixels), down its whole height, in
// which nothing is drawn: a side left to a picture that is not there. The
// margins left of the first column and right of the last count too.
inline EmptyColumn WidestEmptyColumn(const Engine::World& world, const Engine::SdlRenderer& renderer,
                                     const Engine::SceneObject& window, const Engine::SceneObject& panel) {
  const Engine::Rect ground = Engine::Testing::SeenBounds(world, panel);
  if (ground.width <= 0) return {};
  std::vector<std::pair<float, float>> spans;
  // What covers the panel's whole width is the ground the columns stand on.
  for (const Engine::Rect& r : DrawnOver(world, renderer, window, panel, ground))
    if (r.xMin() > ground.xMin() + 0.5f || r.xMax() < ground.xMax() - 0.5f) spans.emplace_back(r.xMin(), r.xMax());
  const auto [width, left] = WidestGap(std::move(spans), ground.xMin(), ground.xMax());
  return {width, left - ground.xMin()};
}

}  // namespace Vavovi::PanelBandsTesting
