#pragma once
// Whether the hit test's walk (WalkGraphicsTopDown) meets the canvas
// graphics of the draw list in exactly the reverse order, each with the
// same camera, canvas and clip: what a tap reaches must stay what is drawn
// on top, on any scene a test builds or loads.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Engine::Testing {

inline ::testing::AssertionResult HitWalkIsTheDrawListFromTheTop(const World& world) {
  std::vector<DrawItem> list;
  for (const DrawItem& d : BuildDrawList(world, false))
    if (d.Type == DrawItem::Kind::Graphic) list.push_back(d);
  std::vector<DrawItem> walked;
  WalkGraphicsTopDown(world, [&walked](const DrawItem& d) {
    walked.push_back(d);
    return true;
  });
  if (walked.size() != list.size())
    return ::testing::AssertionFailure() << "the walk met " << walked.size() << " graphics, the list holds " << list.size();
  for (std::size_t i = 0; i < walked.size(); ++i) {
    const DrawItem& a = walked[i];
    const DrawItem& b = list[list.size() - 1 - i];
    if (a.Widget != b.Widget || a.Cam != b.Cam || a.CanvasRoot != b.CanvasRoot || !(a.Clip == b.Clip))
      return ::testing::AssertionFailure() << "graphic " << i << " from the top: the walk met \""
                                           << a.Widget->GetSceneObject().Name() << "\", the list has \""
                                           << b.Widget->GetSceneObject().Name() << "\" (or its camera, canvas or clip differ)";
  }
  return ::testing::AssertionSuccess() << walked.size() << " graphics";
}

}  // namespace Engine::Testing
