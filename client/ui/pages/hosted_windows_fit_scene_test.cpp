// Every window the "MainUI" scene's hosts make, opened as the player meets
// it on each window shape the screens are fitted to, in each shipped
// language, fits the screen around the main screen's bars. The windows'
// canvas is an overlay, drawn after the camera canvas that holds the
// header and the navigation bar, so a window may reach over the bars: it
// is then drawn above both and neither bar's buttons take a tap meant for
// it. Its panel and every button it shows lie wholly on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "platform/engine/canvas.h"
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

using HostedTesting::LookName;
using HostedTesting::ShapesAndLanguages;
using HostedTesting::WindowLook;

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

// A window by its template's name.
std::string WindowName(const Engine::SceneObject& window) {
  std::string name = window.Name();
  if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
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
      const std::string name = WindowName(*window);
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

// The ship's rank detail set its close button on its foot, edge on edge,
// and the ad question and the quest detail set their corner's close on the
// frame's edge or over it. Every hosted window, opened on the reference
// screen in each shipped language, keeps what it draws clear of its
// panel's foot and its buttons inside the panel, clear of each edge, by at
// least the 8 units of the windows' corner buttons (reference units).
constexpr float kLeastMargin = 8;

// The start of an activity, the season pass and the card offer ended 68 to
// 88 units under their buttons, a bare band where the other windows keep
// 20 to 46. Below their last row the windows keep no more than this.
constexpr float kMostFoot = 48;

// Windows whose foot the suite cannot judge: it opens them bare, and what
// stands at their foot comes from what they are shown, or their panel is
// the whole screen.
struct LooseFoot {
  const char* Window;
  const char* Why;
};
constexpr LooseFoot kLooseFeet[] = {
    {"CharacterAbility", "its ability icons are the pet's"},
    {"DailyTask", "its rows are the player's tasks"},
    {"Site", "its quest rows are the site's, in a list sized to them"},
    {"ResourceIsland", "it fits its rows and its foot to the island's rewards"},
    {"QuestDetail", "its progress, prices and rewards are the quest's"},
    {"SiteChestPreview", "its row is sized to the chest's cards"},
    {"Setting", "its language and account groups show by the scene and the sign-in the platform offers"},
    {"CommonDialog", "its panel is the screen"},
    {"LoadingLock", "its panel is the screen"},
    {"SignalWeak", "its panel is the screen"},
};

bool FootFromData(const std::string& window) {
  return std::any_of(std::begin(kLooseFeet), std::end(kLooseFeet),
                     [&](const LooseFoot& l) { return window == l.Window; });
}

class HostedWindowsFrame : public HostedWindowsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostedWindowsFrame, EveryHostedWindowKeepsWhatItDrawsAMarginInsideItsFrame) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  const float toReference = 1280.f / static_cast<float>(world_->ScreenHeight());
  int measured = 0;
  std::set<std::string> loose;
  for (auto* window : HostedWindows()) {
    SCOPED_TRACE(Engine::Testing::PathOf(*window));
    ASSERT_TRUE(Open(*window)) << "a hosted window this suite cannot open: open it in the fixture";
    Seconds(8, 0.25);
    const auto* popUp = window->GetComponent<PopUpWindowComponent>();
    const auto* body = HostedTesting::WindowBody(*window, popUp ? popUp->MaskBG.Get() : nullptr);
    ASSERT_NE(body, nullptr) << "the window draws a panel";
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *body);
    // What covers the panel's whole height is the ground the rows stand on.
    float lowest = ground.yMax();
    for (const Engine::Rect& r :
         Vavovi::PanelBandsTesting::DrawnOver(*world_, backend_->Drawing(), *window, *body, ground))
      if (r.yMin() > ground.yMin() + 0.5f || r.yMax() < ground.yMax() - 0.5f) lowest = std::min(lowest, r.yMin());
    const float foot = (lowest - ground.yMin()) * toReference;
    EXPECT_GE(foot, kLeastMargin - kSlack) << "the last row stands on the panel's foot " << BoxText(ground);
    const std::string name = WindowName(*window);
    if (FootFromData(name)) {
      loose.insert(name);
    } else {
      EXPECT_LE(foot, kMostFoot + kSlack) << "a bare band of " << std::lround(foot) << " units at the foot of the panel "
                                          << BoxText(ground);
    }
    std::vector<Engine::Button*> buttons;
    window->GetComponentsInChildren<Engine::Button>(buttons);
    for (const auto* button : buttons) {
      const auto& o = button->GetSceneObject();
      if (!button->IsActiveAndEnabled() || &o == body || InScrolledContent(o, *window)) continue;
      const Engine::Rect box = Engine::Testing::SeenBounds(*world_, o);
      if (!(box.width > 0 && box.height > 0)) continue;
      const float inset = kLeastMargin / toReference;
      const Engine::Rect inside{ground.x + inset, ground.y + inset, ground.width - 2 * inset,
                                ground.height - 2 * inset};
      EXPECT_TRUE(Within(box, inside)) << Engine::Testing::PathOf(o) << " at " << BoxText(box)
                                       << " keeps inside the panel " << BoxText(ground);
    }
    ++measured;
    Close(*window);
  }
  EXPECT_GE(measured, 40);
  // A window left off the foot's cap is one the suite opens.
  for (const LooseFoot& l : kLooseFeet) EXPECT_EQ(loose.count(l.Window), 1u) << l.Window << ": " << l.Why;
}

INSTANTIATE_TEST_SUITE_P(Languages, HostedWindowsFrame, ::testing::Values("en_us", "zh_cn", "zh_tw"));

INSTANTIATE_TEST_SUITE_P(WindowShapesAndLanguages, HostedWindowsFit, ::testing::ValuesIn(ShapesAndLanguages()),
                         LookName);

// The main screen itself at every shape: what the header, the navigation
// bar and the home page's tabs draw lies wholly inside the main camera's
// band (the part of the screen the camera canvas is drawn in), and each of
// their buttons takes its own tap. Each navigation button, tapped as a
// player taps it, brings its page into the band from side to side, with
// the page's buttons between the bars inside it and taking their taps. On a
// 21:9 phone a canvas matched to the height was 548 units wide for a
// layout of 720: the header's gold bar was cut and two navigation buttons
// lay off the screen.
class MainScreenFit : public HostedWindowsFixture, public ::testing::WithParamInterface<WindowLook> {
protected:
  Engine::Rect Band() const {
    const Engine::Camera* camera = world_->MainCamera();
    return camera ? camera->PixelRect() : Engine::Rect{};
  }
  // Every part `root` draws, by its drawn box, lies in the band; every
  // button under it (its scrolled lists' rows left out, which their view
  // holds) takes the tap at its centre. Only the parts whose centre lies
  // within `rows` (a band of screen heights) are read: a page is taller
  // than the band and the bars cover its ends. A page's buttons are held
  // to the band's sides and give their taps to the page (which of its own
  // parts takes one is the page's layout, not the screen's shape).
  void ExpectInBand(const Engine::SceneObject& root, const Engine::Rect& rows, bool page = false) {
    const Engine::Rect band = Band();
    std::vector<const Engine::SceneObject*> todo{&root};
    int drawn = 0;
    while (!todo.empty()) {
      const auto* o = todo.back();
      todo.pop_back();
      if (!o->ActiveInHierarchy() || (o != &root && InScrolledContent(*o, root))) continue;
      for (int i = 0; i < o->ChildCount(); ++i) todo.push_back(o->GetChild(i));
      const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *o);
      if (!(box.width > 0 && box.height > 0)) continue;
      const float y = box.Center().y;
      if (y < rows.yMin() || y > rows.yMax()) continue;
      ++drawn;
      const bool inside = page ? box.xMin() >= band.xMin() - kSlack && box.xMax() <= band.xMax() + kSlack
                                         : Within(box, band);
      EXPECT_TRUE(inside) << Engine::Testing::PathOf(*o) << " at " << BoxText(box) << " lies in the band "
                          << BoxText(band);
      const auto* selectable = o->GetComponent<Engine::Selectable>();
      if (!selectable || !selectable->IsInteractable()) continue;
      const Engine::Rect on = Engine::Intersect(box, band);
      if (!(on.width > 0 && on.height > 0)) continue;
      const auto* hit = world_->GetInput().RaycastTop(on.Center());
      EXPECT_TRUE(Under(hit, page ? root : *o)) << Engine::Testing::PathOf(*o) << " gives its tap to "
                                  << (hit ? Engine::Testing::PathOf(*hit) : std::string("nothing"));
    }
    EXPECT_GT(drawn, 0) << Engine::Testing::PathOf(root) << " draws something in the band";
  }
};

TEST_P(MainScreenFit, TheBarsTabsAndPagesLieInTheBandAndTakeTheirOwnTaps) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam().Language, GetParam().Width, GetParam().Height));
  // As the windows' suite: pixels only for the screenshots.
  const char* prefix = std::getenv("DUDOD_MAIN_FIT_SCREENSHOT");
  if (!prefix) world_->SetBackend(nullptr);
  Seconds(8, 0.25);
  const Engine::Rect band = Band();
  ASSERT_GT(band.width, 0.f);
  ASSERT_GT(band.height, 0.f);
  auto* header = world_->Find("Canvas/MainUI/Header");
  auto* bar = world_->Find("Canvas/MainUI/NaviBar");
  auto* tabs = world_->Find("Canvas/MainUI/Pages/Strip/HomePage/Tabs");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(tabs, nullptr);
  ExpectInBand(*header, band);
  ExpectInBand(*bar, band);
  ExpectInBand(*tabs, band);
  // The six buttons' marks are seen (the buttons themselves draw a
  // transparent plate).
  for (int i = 0; i < 6; ++i) {
    const auto* icon = world_->Find("Canvas/MainUI/NaviBar/Button" + std::to_string(i) + "/Icon");
    ASSERT_NE(icon, nullptr) << i;
    EXPECT_SEEN(*world_, icon);
  }
  // Between the header's foot and the bar's top: the rows of a page that
  // the bars leave in sight.
  const Engine::Rect headerBox = Engine::Testing::SeenBounds(*world_, *header);
  const Engine::Rect barBox = Engine::Testing::SeenBounds(*world_, *bar);
  const Engine::Rect between{band.x, barBox.yMax(), band.width, headerBox.yMin() - barBox.yMax()};
  ASSERT_GT(between.height, 0.f);
  const char* pages[] = {"GuildPage", "CardPage", "HomePage", "ShopPage", "CastlePage", "LevelIsland"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(pages[i]);
    const auto* button = world_->Find("Canvas/MainUI/NaviBar/Button" + std::to_string(i));
    ASSERT_NE(button, nullptr);
    const auto tap = [&](const Engine::SceneObject& b) {
      TapAt(Engine::Intersect(Engine::ScreenBounds(*b.GetRectTransform(), world_->MainCamera()), band).Center());
      Seconds(20, 0.1);
    };
    tap(*button);
    const auto* page = world_->Find(std::string("Canvas/MainUI/Pages/Strip/") + pages[i]);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ActiveInHierarchy()) << "the bar's button " << i << " opens its page";
    const Engine::Rect box = Engine::ScreenBounds(*page->GetRectTransform(), world_->MainCamera());
    EXPECT_TRUE(box.xMin() >= band.xMin() - kSlack && box.xMax() <= band.xMax() + kSlack)
        << "the page at " << BoxText(box) << " lies in the band " << BoxText(band);
    EXPECT_NEAR(box.Center().x, band.Center().x, kSlack) << "the page stands in the band's middle";
    ExpectInBand(*page, between, true);
    if (prefix) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + std::to_string(GetParam().Width) + "x" +
                                               std::to_string(GetParam().Height) + "." + GetParam().Language + "." +
                                               pages[i] + ".png",
                                           &error))
          << error;
    }
    // Home again. The castle and the islands open over it and move the bar
    // away: the castle is left by its own back button, the islands come
    // last.
    const auto* back = i == 4 ? world_->Find("Canvas/MainUI/Pages/Strip/CastlePage/ButtonBack")
                              : world_->Find("Canvas/MainUI/NaviBar/Button2");
    ASSERT_NE(back, nullptr);
    tap(*back);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapesAndLanguages, MainScreenFit, ::testing::ValuesIn(ShapesAndLanguages()), LookName);

}  // namespace
}  // namespace VavoviScripts::GuiComponent
