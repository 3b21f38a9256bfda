// Every window the "MainUI" scene's hosts make, opened as the player meets
// it on each window shape the screens are fitted to, in each shipped
// language, fits the screen around the main screen's bars. The windows'
// canvas is an overlay, drawn after the camera canvas that holds the
// header and the navigation bar, so a window may reach over the bars: it
// is then drawn above both and neither bar's buttons take a tap meant for
// it. Its panel and every button it shows lie wholly on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/layout.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using HostedTesting::HostedWindowsFixture;
using Vavovi::PopUpWindowComponent;

struct WindowLook {
  int Width, Height;
  const char* Language;
};

void PrintTo(const WindowLook& look, std::ostream* os) {
  *os << look.Width << "x" << look.Height << " " << look.Language;
}

// Within a pixel: the boxes are sums of scaled floats.
constexpr float kSlack = 1.f;

bool Within(const Engine::Rect& inner, const Engine::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Under(const Engine::SceneObject* o, const Engine::SceneObject& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// Under a scroll area's content: a list's row, which the list scrolls into
// its view (the view itself is held to the screen).
bool InScrolledContent(const Engine::SceneObject& o, const Engine::SceneObject& window) {
  for (const Engine::SceneObject* p = o.Parent(); p && p != &window; p = p->Parent())
    if (const auto* scroll = p->GetComponent<Engine::ScrollArea>())
      if (const auto* content = scroll->Content.Get(); content && Under(&o, content->GetSceneObject())) return true;
  return false;
}

std::string BoxText(const Engine::Rect& r) {
  const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(r.x) + ", " + n(r.y) + ") " + n(r.width) + " x " + n(r.height);
}

class HostedWindowsFit : public HostedWindowsFixture, public ::testing::WithParamInterface<WindowLook> {
protected:
  // The panel, the scroll areas' views and the buttons of an open window
  // on the screen; over the bars, the window drawn on top and taking the
  // taps.
  void ExpectFits(const Engine::SceneObject& window) {
    const Engine::Rect screen{0, 0, static_cast<float>(world_->ScreenWidth()),
                              static_cast<float>(world_->ScreenHeight())};
    const auto* popUp = window.GetComponent<PopUpWindowComponent>();
    const auto* body = HostedTesting::WindowBody(window, popUp ? popUp->MaskBG.Get() : nullptr);
    ASSERT_NE(body, nullptr) << "the window draws a panel";
    // The panel and each button by what they draw, each list by its view.
    std::vector<std::pair<const Engine::SceneObject*, Engine::Rect>> parts{
        {body, Engine::Testing::SeenBounds(*world_, *body)}};
    std::vector<Engine::ScrollArea*> scrolls;
    window.GetComponentsInChildren<Engine::ScrollArea>(scrolls);
    for (const auto* scroll : scrolls) {
      if (!scroll->IsActiveAndEnabled()) continue;
      const Engine::RectTransform* view =
          scroll->Viewport.Get() ? scroll->Viewport.Get() : scroll->GetSceneObject().GetRectTransform();
      if (view) parts.emplace_back(&view->GetSceneObject(), Engine::ScreenBounds(*view, nullptr));
    }
    std::vector<Engine::Button*> buttons;
    window.GetComponentsInChildren<Engine::Button>(buttons);
    std::vector<const Engine::SceneObject*> pressed;
    for (const auto* button : buttons) {
      const auto& o = button->GetSceneObject();
      if (!button->IsActiveAndEnabled() || InScrolledContent(o, window)) continue;
      const Engine::Rect box = Engine::Testing::SeenBounds(*world_, o);
      if (!(box.width > 0 && box.height > 0)) continue;
      parts.emplace_back(&o, box);
      pressed.push_back(&o);
    }
    for (const auto& [part, box] : parts)
      EXPECT_TRUE(Within(box, screen)) << Engine::Testing::PathOf(*part) << " at " << BoxText(box) << " lies on the screen "
                                       << BoxText(screen);
    // Each button takes its own tap.
    for (const auto* button : pressed) {
      const Engine::Rect box = Engine::Intersect(Engine::Testing::SeenBounds(*world_, *button), screen);
      if (!(box.width > 0 && box.height > 0)) continue;
      const auto* hit = world_->GetInput().RaycastTop(box.Center());
      EXPECT_TRUE(Under(hit, window)) << Engine::Testing::PathOf(*button) << " gives its tap to "
                                      << (hit ? Engine::Testing::PathOf(*hit) : std::string("nothing"));
    }
    // Where the panel reaches over a bar, neither the bar's drawing nor its
    // buttons come through, at points closer than any bar's button is wide.
    const Engine::Rect panel = Engine::Intersect(Engine::Testing::SeenBounds(*world_, *body), screen);
    for (const char* barPath : {"Canvas/MainUI/Header", "Canvas/MainUI/NaviBar"}) {
      const auto* bar = world_->Find(barPath);
      ASSERT_NE(bar, nullptr) << barPath;
      const Engine::Rect over = Engine::Intersect(Engine::Testing::SeenBounds(*world_, *bar), panel);
      if (!(over.width > 0 && over.height > 0)) continue;
      int through = 0;
      std::string first;
      for (float y = over.y + 4; y < over.y + over.height; y += 40)
        for (float x = over.x + 4; x < over.x + over.width; x += 40) {
          const auto* drawn = Engine::Testing::TopmostDrawnAt(*world_, {x, y});
          const auto* hit = world_->GetInput().RaycastTop({x, y});
          if (Under(drawn, *bar) || Under(hit, *bar)) {
            if (!through++)
              first = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ") " +
                      (Under(drawn, *bar) ? "drawn " + Engine::Testing::PathOf(*drawn)
                                          : "tapped " + Engine::Testing::PathOf(*hit));
          }
        }
      EXPECT_EQ(through, 0) << barPath << " comes through the panel " << BoxText(panel) << " at " << through
                            << " points, first " << first;
    }
  }
};

TEST_P(HostedWindowsFit, EveryHostedWindowLiesOnTheScreenAndAboveTheBarsItReaches) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam().Language, GetParam().Width, GetParam().Height));
  ASSERT_EQ(world_->ScreenWidth(), GetParam().Width);
  ASSERT_EQ(world_->ScreenHeight(), GetParam().Height);
  // The window's pixels are drawn only for the screenshots: the places and
  // the taps are the engine's own, and drawing each frame of 39 screens at
  // up to 1080x2520 in software is most of the suite's time.
  const char* prefix = std::getenv("DUDOD_WINDOW_FIT_SCREENSHOT");
  if (!prefix) world_->SetBackend(nullptr);
  int opened = 0;
  for (auto* window : HostedWindows()) {
    SCOPED_TRACE(Engine::Testing::PathOf(*window));
    ASSERT_TRUE(Open(*window)) << "a hosted window this suite cannot open: open it in the fixture";
    // Past every window's opening, in long frames: the suite walks every
    // shape and language, and only where each window comes to rest counts.
    Seconds(8, 0.25);
    ++opened;
    ExpectFits(*window);
    // DUDOD_WINDOW_FIT_SCREENSHOT=/tmp/fit keeps /tmp/fit.<shape>.<language>.<window>.png.
    if (prefix) {
      std::string name = window->Name();
      if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + std::to_string(GetParam().Width) + "x" +
                                               std::to_string(GetParam().Height) + "." + GetParam().Language + "." +
                                               name + ".png",
                                           &error))
          << error;
    }
    Close(*window);
  }
  EXPECT_GE(opened, 40);
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapesAndLanguages, HostedWindowsFit, ::testing::ValuesIn([] {
      std::vector<WindowLook> looks;
      // dudod's window and the screens' tests' own, a little wider and a
      // little taller than 9:16, 2:3, a tablet, the long phones up to 21:9,
      // a square window and a landscape one.
      struct Shape {
        int Width, Height;
      };
      for (const Shape shape : {Shape{720, 1280}, Shape{360, 640}, Shape{180, 320}, Shape{720, 1260}, Shape{720, 1300},
                                Shape{1200, 1800}, Shape{720, 1134}, Shape{768, 1024}, Shape{1080, 2340},
                                Shape{1080, 2400}, Shape{1080, 2520}, Shape{1024, 1024}, Shape{1280, 720}})
        for (const char* language : {"en_us", "zh_cn", "zh_tw"}) looks.push_back({shape.Width, shape.Height, language});
      return looks;
    }()),
    [](const ::testing::TestParamInfo<WindowLook>& info) {
      return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) + "_" + info.param.Language;
    });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
