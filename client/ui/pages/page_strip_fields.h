#pragma once
// The scene keys both page strips read (the main screen's and the level
// screen's): how a drag starts, how wide a page is, where the strip starts,
// how a page glides and how a vertical fling slows, and the blocker laid
// while a page moves. Each strip's table is these rows and then its own,
// so the two cannot drift apart.
#include <utility>
#include <vector>

#include "platform/engine/fields.h"

namespace VavoviScripts::GuiComponent {

template <class Strip>
std::vector<Engine::FieldRow> PageStripFields(std::vector<Engine::FieldRow> own) {
  using Engine::Field;
  std::vector<Engine::FieldRow> rows{
      Field("StartDragHoriThreshold", &Strip::StartDragHoriThreshold),
      Field("StartDragVertThreshold", &Strip::StartDragVertThreshold),
      Field("PageWidth", &Strip::PageWidth),
      Field("StartPage", &Strip::StartPage),
      Field("PageMoveDuration", &Strip::PageMoveDuration),
      Field("PageSlideSpeedThreshold", &Strip::PageSlideSpeedThreshold),
      Field("VerticalSpeedMax", &Strip::VerticalSpeedMax),
      Field("VerticalSpeedReduce", &Strip::VerticalSpeedReduce),
      // Without one no blocker is laid.
      Field("MainHideButton", &Strip::MainHideButton).Optional(),
  };
  for (auto& row : own) rows.push_back(std::move(row));
  return rows;
}

}  // namespace VavoviScripts::GuiComponent
