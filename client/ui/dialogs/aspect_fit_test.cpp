#include "client/ui/dialogs/aspect_fit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

constexpr float kAspectFitCamSize = 10;

Engine::WorldSettings AspectFitScreen(int w, int h) {
  Engine::WorldSettings s;
  s.ScreenWidth = w;
  s.ScreenHeight = h;
  return s;
}

// A world with a main camera whose fit is created with the given settings
// (set before the component's creation, as a scene's are).
struct AspectFitWorld {
  AspectFitWorld(int w, int h, bool landscapeOnly = true) : world(AspectFitScreen(w, h)) {
    camObject = world.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->SetActive(false);
    cam = camObject->AddComponent<Engine::Camera>();
    cam->OrthographicSize = kAspectFitCamSize;
    fit = camObject->AddComponent<AspectFitComponent>();
    fit->landscapeModeOnly = landscapeOnly;
    fit->BackgroundColor = {0.2f, 0.1f, 0, 1};
    camObject->SetActive(true);
  }
  Engine::World world;
  Engine::SceneObject* camObject;
  Engine::Camera* cam;
  AspectFitComponent* fit;
};

TEST(AspectFitTest, TheWantedRatioIsHeldBetweenTheBounds) {
  struct Case {
    int w, h;
    float wanted;
  } cases[] = {
      {1080, 1920, 1.5f},  // every portrait screen: the narrowest
      {540, 960, 1.5f},        {1920, 1080, 16.0f / 9},
      {2400, 1080, 16.0f / 9}, {1600, 1000, 1.6f},  // between the bounds: the screen's own
      {1200, 800, 1.5f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AspectFitComponent::WantedAspectRatio(c.w, c.h, {16, 9}, {3, 2}), c.wanted) << c.w << "x" << c.h;
}

TEST(AspectFitTest, ScreensOfEachShapeGetTheirBandWidthAndBars) {
  struct Case {
    int w, h;
    bool landscapeOnly;
    float sizeFactor;
    Engine::Rect viewport;
    bool bars;
  } cases[] = {
      // 16:9 portrait: a band of 1080 x 1620, bars of 150 pixels.
      {1080, 1920, true, 1.05f, {0, 0.078125f, 1, 0.84375f}, true},
      {540, 960, true, 1.05f, {0, 0.078125f, 1, 0.84375f}, true},
      // 2:1: the widening is capped, the band is 0.75 of the height.
      {1000, 2000, true, 1.05f, {0, 0.125f, 1, 0.75f}, true},
      // Exactly the wanted 3:2: the whole screen and no bars' camera.
      {1200, 1800, true, 1, {0, 0, 1, 1}, false},
      // 4:3 portrait is shorter than wanted: whole screen, size kept, but
      // the bars' camera still clears behind it.
      {1536, 2048, true, 1, {0, 0, 1, 1}, true},
      // Measured short over long (a < 1): no widening, whole screen.
      {1080, 1920, false, 1, {0, 0, 1, 1}, true},
      // A landscape desktop window at its own wanted ratio: the whole
      // screen, though the long side still widens the view.
      {1920, 1080, true, 1.05f, {0, 0, 1, 1}, false},
      // No width: nothing to fit, nothing changed.
      {0, 960, true, 1, {0, 0, 1, 1}, false},
  };
  for (const Case& c : cases) {
    AspectFitWorld f(c.w, c.h, c.landscapeOnly);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " landscapeOnly " << c.landscapeOnly);
    EXPECT_EQ(AspectFitComponent::FittedCamera(), f.cam);
    EXPECT_FLOAT_EQ(f.cam->OrthographicSize, kAspectFitCamSize * c.sizeFactor);
    EXPECT_NEAR(f.cam->ViewportRect.x, c.viewport.x, 1e-6);
    EXPECT_NEAR(f.cam->ViewportRect.y, c.viewport.y, 1e-6);
    EXPECT_NEAR(f.cam->ViewportRect.width, c.viewport.width, 1e-6);
    EXPECT_NEAR(f.cam->ViewportRect.height, c.viewport.height, 1e-6);
    Engine::Camera* bg = AspectFitComponent::BackgroundCamera();
    ASSERT_EQ(bg != nullptr, c.bars);
    if (!bg) continue;
    EXPECT_EQ(bg->GetSceneObject().Name(), "BackgroundCam");
    EXPECT_LT(bg->Depth, f.cam->Depth);
    EXPECT_EQ(bg->Depth, -2147483648.0f);
    EXPECT_EQ(bg->CullingMask, 0);
    EXPECT_EQ(bg->ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(bg->BackgroundColor, (Engine::Color{0.2f, 0.1f, 0, 1}));
  }
}

TEST(AspectFitTest, TheQueriesMapThePointerIntoTheBand) {
  AspectFitWorld f(1080, 1920);
  EXPECT_EQ(AspectFitComponent::screenWidth(), 1080);
  EXPECT_EQ(AspectFitComponent::screenHeight(), 1620);
  EXPECT_EQ(AspectFitComponent::xOffset(), 0);
  EXPECT_EQ(AspectFitComponent::yOffset(), 150);
  EXPECT_EQ(AspectFitComponent::screenRect(), (Engine::Rect{0, 150, 1080, 1620}));
  // A click on the lower bar's top edge is at the band's bottom.
  f.world.GetInput().MovePointer({300, 150});
  f.world.Step();
  EXPECT_EQ(AspectFitComponent::mousePosition(), (Engine::Vector3{300, 0, 0}));
  // In a bar, the interface's pointer is held to the band's edge.
  f.world.GetInput().MovePointer({1200, 40});
  f.world.Step();
  EXPECT_EQ(AspectFitComponent::guiMousePosition(), (Engine::Vector2{1080, 150}));
  f.world.GetInput().MovePointer({500, 1900});
  f.world.Step();
  EXPECT_EQ(AspectFitComponent::guiMousePosition(), (Engine::Vector2{500, 1770}));
}

TEST(AspectFitTest, AScreenChangeRefitsFromTheSizeAtCreation) {
  AspectFitWorld f(1080, 1920);
  f.world.Step();
  ASSERT_NE(AspectFitComponent::BackgroundCamera(), nullptr);
  // Now exactly 3:2: the earlier bars' camera goes.
  f.world.SetScreenSize(1200, 1800);
  f.world.Step();
  f.world.Step();
  EXPECT_EQ(f.cam->ViewportRect, (Engine::Rect{0, 0, 1, 1}));
  EXPECT_EQ(AspectFitComponent::BackgroundCamera(), nullptr);
  EXPECT_EQ(f.world.Find("BackgroundCam"), nullptr);
  // Widened from the size the scene gave, not from the widened one.
  f.world.SetScreenSize(1080, 1920);
  f.world.Step();
  EXPECT_FLOAT_EQ(f.cam->OrthographicSize, kAspectFitCamSize * 1.05f);
  ASSERT_NE(AspectFitComponent::BackgroundCamera(), nullptr);
  EXPECT_NEAR(f.cam->ViewportRect.height, 0.84375f, 1e-6);
}

TEST(AspectFitTest, NoCameraAndAGoneCameraFitNothing) {
  {
    Engine::World w(AspectFitScreen(1080, 1920));
    auto* o = w.CreateObject("Fit");
    o->AddComponent<AspectFitComponent>();
    EXPECT_EQ(AspectFitComponent::FittedCamera(), nullptr);
    EXPECT_EQ(w.Find("BackgroundCam"), nullptr);
  }
  {
    auto f = std::make_unique<AspectFitWorld>(1080, 1920);
    ASSERT_NE(AspectFitComponent::FittedCamera(), nullptr);
    f.reset();  // the scene and its cameras are gone; the state stays
  }
  EXPECT_EQ(AspectFitComponent::FittedCamera(), nullptr);
  EXPECT_EQ(AspectFitComponent::BackgroundCamera(), nullptr);
  AspectFitComponent::SetCamera();
  EXPECT_EQ(AspectFitComponent::screenHeight(), 0);
  EXPECT_EQ(AspectFitComponent::mousePosition(), (Engine::Vector3{}));
}

}  // namespace
}  // namespace Vavovi

namespace Vavovi {
namespace {

// What the main screen's frame is drawn with: its camera's viewport and
// size and the camera canvas's placement.
struct DrawnFrame {
  Engine::Rect viewport;
  float cameraSize = 0;
  Engine::Vector3 canvasScale, canvasPosition;
  Engine::Vector2 canvasSize;
};

DrawnFrame Drawn(Engine::World& world) {
  DrawnFrame f;
  Engine::SceneObject* camObject = world.Find("Main Camera");
  Engine::SceneObject* canvas = world.Find("Canvas");
  if (!camObject || !canvas) return f;
  auto* cam = camObject->GetComponent<Engine::Camera>();
  f.viewport = cam->ViewportRect;
  f.cameraSize = cam->OrthographicSize;
  auto* rt = canvas->GetRectTransform();
  f.canvasScale = rt->LocalScale();
  f.canvasPosition = rt->LocalPosition();
  f.canvasSize = rt->SizeDelta();
  return f;
}

bool operator==(const DrawnFrame& a, const DrawnFrame& b) {
  return a.viewport == b.viewport && a.cameraSize == b.cameraSize && a.canvasScale == b.canvasScale &&
         a.canvasPosition == b.canvasPosition && a.canvasSize == b.canvasSize;
}

std::ostream& operator<<(std::ostream& os, const DrawnFrame& f) {
  return os << "viewport " << f.viewport.x << "," << f.viewport.y << " " << f.viewport.width << "x" << f.viewport.height
            << " camera size " << f.cameraSize << " canvas scale " << f.canvasScale.x << " canvas size "
            << f.canvasSize.x << "x" << f.canvasSize.y;
}

// The main screen is drawn in the steady frame's band from the first frame
// after a load, whether the load was asked for inside a frame (a lost
// level's way home, the restart after a language change) or outside one.
TEST(AspectFitTest, TheFirstFrameAfterALoadIsFittedAsTheSteadyOnes) {
  Engine::World world(AspectFitScreen(720, 1280));
  world.Scenes().SetFolder(DUDOD_SCENE_FOLDER);
  world.Components().Register<AspectFitComponent>("AspectFitComponent");
  ASSERT_TRUE(world.LoadScene("MainUI"));
  world.RunFrames(5);
  const DrawnFrame steady = Drawn(world);
  ASSERT_GT(steady.cameraSize, 0);
  EXPECT_EQ(steady.viewport, (Engine::Rect{0, 0.078125f, 1, 0.84375f}));

  for (bool inFrame : {true, false}) {
    SCOPED_TRACE(inFrame ? "loaded inside a frame" : "loaded outside a frame");
    ASSERT_TRUE(world.LoadScene("Vavovi"));
    world.RunFrames(3);
    if (inFrame) {
      world.LoadSceneAsync("MainUI");
      world.Step();  // still the battle scene
      world.Step();  // the load's frame
    } else {
      ASSERT_TRUE(world.LoadScene("MainUI"));
      world.Step();
    }
    ASSERT_EQ(world.ActiveSceneName(), "MainUI");
    EXPECT_EQ(Drawn(world), steady);
    world.RunFrames(3);
    EXPECT_EQ(Drawn(world), steady);
  }
}

}  // namespace
}  // namespace Vavovi
