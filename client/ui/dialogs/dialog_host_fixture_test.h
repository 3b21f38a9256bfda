#pragma once
// A dialog host as the shipped scenes hold one, for the tests of the ui
// pack's windows: its windows made from the pack's templates and waiting to
// be asked for.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/dialogs/dialog_host.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vavovi::DialogsTesting {

// A canvas over the screen at the windows' reference size (720 by 1280,
// matched by height) with the window manager, a dialog host over all of it
// that makes the `windows` templates, and a second (four steps of a
// quarter) for the host to make them. Null, with a failure, when the canvas
// does not build without warnings or the host made another number of
// windows; `Made()` holds them in the order asked.
inline DialogHost* BuildDialogHost(Engine::World& world, std::initializer_list<std::string_view> windows) {
  std::string list;
  for (const auto window : windows) {
    if (!list.empty()) list += ",";
    list += "\"" + std::string(window) + "\"";
  }
  const auto description = Engine::ParseSceneJson(R"({"name":"Canvas","rect":{},"components":[
    {"type":"Canvas","renderMode":"ScreenSpaceOverlay","scaleMode":"ScaleWithScreenSize",
     "referenceResolution":[720,1280],"matchWidthOrHeight":1},{"type":"WindowManagerComponent"}],
    "children":[{"name":"Dialogs","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
    "components":[{"type":"DialogHost","Windows":[)" + list + R"(]}]}]})");
  if (!description) {
    ADD_FAILURE() << "the host's canvas does not parse";
    return nullptr;
  }
  std::vector<std::string> warnings;
  auto* canvas = world.BuildTemplate(*description, warnings);
  for (const auto& warning : warnings) ADD_FAILURE() << warning;
  if (!canvas || !warnings.empty()) return nullptr;
  canvas->SetActive(true);
  for (int i = 0; i < 4; ++i) world.Step(0.25);
  auto* host = canvas->GetComponentInChildren<DialogHost>();
  if (!host) {
    ADD_FAILURE() << "the canvas holds no dialog host";
    return nullptr;
  }
  if (host->Made().size() != windows.size()) {
    ADD_FAILURE() << "the host made " << host->Made().size() << " of " << windows.size() << " windows";
    return nullptr;
  }
  return host;
}

}  // namespace Vavovi::DialogsTesting
