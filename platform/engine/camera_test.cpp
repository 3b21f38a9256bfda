#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// A portrait 1080 x 1920 screen whose camera keeps a 3:2 band: bars of 150
// pixels above and below, the picture 1080 x 1620.
class BandFixture : public ::testing::Test {
protected:
  BandFixture() : w(Settings()) {
    auto* o = w.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition({2, 1, -10});
    cam = o->AddComponent<Camera>();
    cam->OrthographicSize = 6.4f;
    cam->ViewportRect = {0, 0.078125f, 1, 0.84375f};
  }
  static WorldSettings Settings() {
    WorldSettings s;
    s.ScreenWidth = 1080;
    s.ScreenHeight = 1920;
    return s;
  }
  World w;
  Camera* cam;
};

TEST_F(BandFixture, ConversionsMapTheWorldOntoTheViewport) {
  EXPECT_EQ(cam->PixelRect(), (Rect{0, 150, 1080, 1620}));
  EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1620.0f);
  struct Case {
    Vector3 world;
    Vector2 screen;
  };
  const float halfW = 6.4f * 1080 / 1620;
  for (Case c : {Case{{2, 1, 0}, {540, 960}}, Case{{2, 7.4f, 0}, {540, 1770}}, Case{{2, -5.4f, 0}, {540, 150}},
                 Case{{2 + halfW, 1, 0}, {1080, 960}}}) {
    Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2) << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-2) << c.world.y;
    EXPECT_NEAR(s.z, 10, 1e-5);
    Vector3 back = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
  // A tap on the lower bar's top edge is at the bottom of the picture.
  EXPECT_NEAR(cam->ScreenToViewportPoint({300, 150, 0}).y, 0, 1e-6);
  EXPECT_TRUE(cam->ViewportContainsScreenPoint({300, 150}));
  EXPECT_FALSE(cam->ViewportContainsScreenPoint({300, 100}));
}

TEST_F(BandFixture, ACameraCanvasFillsTheViewportNotTheScreen) {
  auto* co = w.CreateUIObject("Canvas");
  auto* canvas = co->AddComponent<Canvas>();
  canvas->Mode = RenderMode::ScreenSpaceCamera;
  canvas->WorldCamera = cam->GetRefAs<Camera>();
  w.Step();
  EXPECT_EQ(co->GetRectTransform()->SizeDelta(), (Vector2{1080, 1620}));
  // The canvas's top-right corner is the viewport's.
  auto corners = co->GetRectTransform()->GetWorldCorners();
  Vector3 s = cam->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(s.x, 1080, 0.05);
  EXPECT_NEAR(s.y, 1770, 0.05);
}

TEST_F(BandFixture, ViewportsOutsideTheScreenAreClamped) {
  cam->ViewportRect = {-0.5f, 0.5f, 1, 2};
  EXPECT_EQ(cam->PixelRect(), (Rect{0, 960, 540, 960}));
  cam->ViewportRect = {0.2f, 0.2f, -1, NAN};
  EXPECT_EQ(cam->PixelRect().width, 0);
  EXPECT_EQ(cam->PixelRect().height, 0);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1);  // no division by zero
}

TEST_F(BandFixture, CullingMaskSelectsLayers) {
  auto* a = w.CreateObject("a");
  auto* b = w.CreateObject("b");
  b->SetLayer(5);
  struct Case {
    int mask;
    bool a, b;
  };
  for (Case c : {Case{-1, true, true}, Case{0, false, false}, Case{1, true, false}, Case{1 << 5, false, true}}) {
    cam->CullingMask = c.mask;
    EXPECT_EQ(cam->Shows(*a), c.a) << c.mask;
    EXPECT_EQ(cam->Shows(*b), c.b) << c.mask;
  }
  b->SetLayer(40);  // no such layer: never shown
  cam->CullingMask = -1;
  EXPECT_FALSE(cam->Shows(*b));
  EXPECT_EQ(w.Instantiate(a)->Layer(), 0);
  a->SetLayer(7);
  EXPECT_EQ(w.Instantiate(a)->Layer(), 7);
}

TEST(CameraSceneTest, SettingsLoadFromADescription) {
  World w;
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Cams","objects":[
    {"name":"Back","layer":3,"components":[{"type":"Camera","depth":-2147483648,"clearFlags":"SolidColor",
      "cullingMask":0,"viewportRect":[0,0.1,1,0.8]}]},
    {"name":"Front","components":[{"type":"Camera","clearFlags":"Depth","cullingMask":4294967295}]}]})"));
  ASSERT_TRUE(w.LoadScene("Cams"));
  auto* back = w.Find("Back")->GetComponent<Camera>();
  auto* front = w.Find("Front")->GetComponent<Camera>();
  EXPECT_EQ(w.Find("Back")->Layer(), 3);
  EXPECT_EQ(back->CullingMask, 0);
  EXPECT_EQ(back->ClearFlags, CameraClearFlags::SolidColor);
  EXPECT_FLOAT_EQ(back->Depth, -2147483648.0f);
  EXPECT_EQ(back->ViewportRect, (Rect{0, 0.1f, 1, 0.8f}));
  EXPECT_EQ(front->CullingMask, -1);
  EXPECT_EQ(front->ClearFlags, CameraClearFlags::Depth);
}

// The world lists cameras and canvases as they are added, and works out
// once per class which lists a class joins: the second object of a class
// is listed as the first was, in creation order, and a class derived from
// a camera is a camera.
class PlainPart : public ComponentBase<PlainPart> {
public:
  std::string_view TypeName() const override { return "PlainPart"; }
};
class WideCamera : public ComponentBase<WideCamera, Camera> {};

TEST(WorldListsTest, EachClassJoinsTheListsOfWhatItIsEveryTime) {
  World w;
  std::vector<Camera*> cameras;
  std::vector<Canvas*> canvases;
  for (int round = 0; round < 2; ++round) {
    w.CreateObject("Plain")->AddComponent<PlainPart>();
    cameras.push_back(w.CreateObject("Camera")->AddComponent<Camera>());
    canvases.push_back(w.CreateUIObject("Canvas")->AddComponent<Canvas>());
    cameras.push_back(w.CreateObject("Wide")->AddComponent<WideCamera>());
    auto* both = w.CreateUIObject("Both");
    canvases.push_back(both->AddComponent<Canvas>());
    cameras.push_back(both->AddComponent<Camera>());
  }
  EXPECT_EQ(w.Cameras(), cameras);
  EXPECT_EQ(w.Canvases(), canvases);
  // A clone's parts are listed as made ones are.
  w.Instantiate(w.Find("Wide"));
  ASSERT_EQ(w.Cameras().size(), cameras.size() + 1);
  EXPECT_NE(dynamic_cast<WideCamera*>(w.Cameras().back()), nullptr);
}

}  // namespace
}  // namespace Engine
