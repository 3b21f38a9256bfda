#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/draw_order_test_support.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

std::vector<std::string> Names(const World& w) {
  std::vector<std::string> out;
  for (const DrawItem& d : BuildDrawList(w)) {
    switch (d.Type) {
      case DrawItem::Kind::Clear: out.push_back("clear " + d.Cam->GetSceneObject().Name()); break;
      case DrawItem::Kind::Sprite: out.push_back(d.Sprite->GetSceneObject().Name()); break;
      case DrawItem::Kind::Graphic: out.push_back(d.Widget->GetSceneObject().Name()); break;
      case DrawItem::Kind::Particles: out.push_back(d.Emitter->GetSceneObject().Name()); break;
      case DrawItem::Kind::WorldText: out.push_back("text " + d.Widget->GetSceneObject().Name()); break;
    }
  }
  return out;
}

TEST(DrawOrderTest, CamerasByDepthThenSortingOrderAndDistanceThenOverlays) {
  World w;
  auto cam = [&](const char* name, float depth, int mask) {
    auto* o = w.CreateObject(name);
    o->GetTransform().SetPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    c->Depth = depth;
    c->CullingMask = mask;
    return c;
  };
  auto sprite = [&](const char* name, int order, float z, int layer = 0) {
    auto* o = w.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({0, 0, z});
    o->AddComponent<SpriteRenderer>()->SortingOrder = order;
  };
  auto overlay = w.CreateUIObject("Overlay");
  overlay->AddComponent<Canvas>()->SortingOrder = 5;
  w.CreateUIObject("over-a", overlay)->AddComponent<Image>();
  w.CreateUIObject("over-b", overlay)->AddComponent<Image>();
  auto low = w.CreateUIObject("LowOverlay");
  low->AddComponent<Canvas>()->SortingOrder = -1;
  w.CreateUIObject("low-a", low)->AddComponent<Image>();
  cam("Front", 1, 1 << 3);
  Camera* back = cam("Back", -1, -1);
  sprite("near", 0, -1);
  sprite("far", 0, 4);
  sprite("top", 2, 9);
  sprite("fx", 0, 0, 3);
  auto* cc = w.CreateUIObject("CamCanvas");
  auto* canvas = cc->AddComponent<Canvas>();
  canvas->Mode = RenderMode::ScreenSpaceCamera;
  canvas->WorldCamera = back->GetRefAs<Camera>();
  canvas->SortingOrder = 1;
  w.CreateUIObject("cam-ui", cc)->AddComponent<Image>();
  EXPECT_EQ(Names(w), (std::vector<std::string>{"clear Back", "far", "fx", "near", "cam-ui", "top", "clear Front",
                                                "fx", "low-a", "over-a", "over-b"}));
}

// A text under no canvas is drawn in the camera pass as a sprite of order 0
// is (then farther first, then scene order), not when its camera's mask
// leaves it out, and never taken by a tap; a text under a canvas, even one
// that is off, is the canvas's.
TEST(DrawOrderTest, TextsOutsideACanvasDrawInTheCameraPassAsSpritesOfOrderZero) {
  World w;
  auto* camObject = w.CreateObject("Cam");
  camObject->GetTransform().SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>()->CullingMask = ~(1 << 4);
  auto sprite = [&](const char* name, int order, float z) {
    auto* o = w.CreateObject(name);
    o->GetTransform().SetPosition({0, 0, z});
    o->AddComponent<SpriteRenderer>()->SortingOrder = order;
    return o;
  };
  auto text = [&](const char* name, float z, SceneObject* parent = nullptr) {
    auto* o = parent ? w.CreateUIObject(name, parent) : w.CreateObject(name);
    o->GetTransform().SetPosition({0, 0, z});
    o->AddComponent<Text>()->SetText(name);
    return o;
  };
  sprite("above", 1, 0);
  sprite("tie-before", 0, 0);
  text("label", 0);
  sprite("tie-after", 0, 0);
  text("far-label", 5);
  sprite("below", -1, 0);
  text("hidden-label", 0)->SetLayer(4);
  sprite("holder", 0, -1)->AddComponent<Text>()->SetText("beside a sprite");
  auto* overlay = w.CreateUIObject("Overlay");
  overlay->AddComponent<Canvas>();
  text("ui-label", 0, overlay);
  auto* off = w.CreateUIObject("Off");
  off->AddComponent<Canvas>()->SetEnabled(false);
  text("off-label", 0, off);

  EXPECT_EQ(Names(w), (std::vector<std::string>{"clear Cam", "below", "text far-label", "tie-before", "text label",
                                                "tie-after", "holder", "text holder", "above", "ui-label"}));
  std::vector<std::string> taps;
  for (const DrawItem& d : BuildDrawList(w, false))
    if (d.Type != DrawItem::Kind::Clear) taps.push_back(d.Widget->GetSceneObject().Name());
  EXPECT_EQ(taps, std::vector<std::string>{"ui-label"});
}

// Cameras of equal depth draw in the order a walk of the loaded scenes meets
// them, whatever order they were made in.
TEST(DrawOrderTest, CamerasOfEqualDepthDrawInSceneOrder) {
  auto clears = [](const World& w) {
    std::vector<std::string> out;
    for (const std::string& n : Names(w))
      if (n.starts_with("clear ")) out.push_back(n.substr(6));
    return out;
  };
  auto cam = [](World& w, const char* name, SceneObject* parent = nullptr) {
    auto* o = w.CreateObject(name, parent);
    o->AddComponent<Camera>();
    return o;
  };
  struct Case {
    const char* name;
    void (*build)(World&, decltype(cam)&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a root moved first draws first",
       [](World& w, decltype(cam)& c) {
         c(w, "B");
         c(w, "A")->SetAsFirstSibling();
       },
       {"A", "B"}},
      {"a parent's camera before its child's, made first",
       [](World& w, decltype(cam)& c) {
         auto* p = w.CreateObject("P");
         c(w, "C", p);
         p->AddComponent<Camera>();
         c(w, "Q");
       },
       {"P", "C", "Q"}},
      {"children in child order",
       [](World& w, decltype(cam)& c) {
         auto* p = w.CreateObject("P");
         c(w, "C1", p);
         c(w, "C0", p)->SetSiblingIndex(0);
       },
       {"C0", "C1"}},
      {"kept objects after the active scene",
       [](World& w, decltype(cam)& c) {
         w.KeepAcrossLoads(c(w, "Kept"));
         c(w, "Active");
       },
       {"Active", "Kept"}},
      {"inactive, disabled and destroyed cameras are left out",
       [](World& w, decltype(cam)& c) {
         auto* hidden = w.CreateObject("Hidden");
         c(w, "UnderHidden", hidden);
         hidden->SetActive(false);
         c(w, "Disabled")->GetComponent<Camera>()->SetEnabled(false);
         w.Destroy(c(w, "Gone"));
         c(w, "Shown");
       },
       {"Shown"}},
      {"a camera moved under another root takes its new place",
       [](World& w, decltype(cam)& c) {
         auto* moved = c(w, "Moved");
         auto* p = w.CreateObject("P");
         c(w, "First");
         c(w, "InP", p);
         moved->SetParent(p, false);
       },
       {"InP", "Moved", "First"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w;
    k.build(w, cam);
    EXPECT_EQ(clears(w), k.expected);
  }
}

// A 200 x 200 scroll view at the screen's centre, its content a column of
// rows of which the third is scrolled out of view.
TEST(DrawOrderTest, ScrollViewportsClipDrawingAndTaps) {
  World w;
  auto* canvasObj = w.CreateUIObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  auto* view = w.CreateUIObject("view", canvasObj);
  view->GetRectTransform()->SetSizeDelta({200, 200});
  view->GetRectTransform()->SetPosition({360, 640, 0});
  view->AddComponent<ScrollArea>();
  auto* back = w.CreateUIObject("behind", canvasObj);  // a later sibling, but outside the view
  back->GetRectTransform()->SetSizeDelta({100, 100});
  back->GetRectTransform()->SetPosition({360, 400, 0});
  back->AddComponent<Image>();
  auto* row = w.CreateUIObject("row", view);
  row->GetRectTransform()->SetSizeDelta({200, 100});
  row->GetRectTransform()->SetPosition({360, 530, 0});  // 40 of its 100 units in the view
  row->AddComponent<Image>();
  w.Step();
  Input& in = w.GetInput();
  EXPECT_EQ(in.RaycastTop({360, 560}), row);      // inside the view
  EXPECT_EQ(in.RaycastTop({360, 500}), nullptr);  // the row's clipped part
  EXPECT_EQ(in.RaycastTop({360, 400}), back);
  for (const DrawItem& d : BuildDrawList(w))
    if (d.Widget && &d.Widget->GetSceneObject() == row) {
      EXPECT_EQ(d.Clip, (Rect{260, 540, 200, 200}));
    }
}

// Each graphic is clipped by the active scroll areas above it, the nearest
// first, and never by one on its own object: nested areas, one that is off,
// one with a viewport of its own and one a level further down.
TEST(DrawOrderTest, NestedScrollAreasClipWhatIsBelowThemOnly) {
  World w;
  auto* canvasObj = w.CreateUIObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  auto place = [&](const char* name, SceneObject* parent, Vector2 size, Vector3 at) {
    auto* o = w.CreateUIObject(name, parent);
    o->GetRectTransform()->SetSizeDelta(size);
    o->GetRectTransform()->SetPosition(at);
    o->AddComponent<Image>();
    return o;
  };
  auto* outer = place("outer", canvasObj, {300, 300}, {360, 640, 0});
  outer->AddComponent<ScrollArea>();
  auto* mid = place("mid", outer, {400, 100}, {360, 560, 0});
  auto* off = place("off", mid, {50, 50}, {360, 560, 0});
  off->AddComponent<ScrollArea>()->SetEnabled(false);
  auto* own = place("own", off, {120, 400}, {300, 640, 0});
  auto* port = w.CreateUIObject("port", canvasObj);
  port->GetRectTransform()->SetSizeDelta({100, 100});
  port->GetRectTransform()->SetPosition({280, 600, 0});
  own->AddComponent<ScrollArea>()->Viewport = port->GetRectTransform()->GetRefAs<RectTransform>();
  auto* leaf = place("leaf", own, {500, 500}, {360, 640, 0});
  w.Step();
  const Rect screen{0, 0, 720, 1280};
  const Rect outerView = ScreenBounds(*outer->GetRectTransform(), nullptr);
  const Rect portView = ScreenBounds(*port->GetRectTransform(), nullptr);
  const struct {
    SceneObject* object;
    Rect clip;
  } cases[] = {
      {outer, screen},
      {mid, Intersect(screen, outerView)},
      {off, Intersect(screen, outerView)},
      {own, Intersect(screen, outerView)},
      {leaf, Intersect(Intersect(screen, portView), outerView)},
  };
  const auto list = BuildDrawList(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object->Name());
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const DrawItem& d) { return d.Widget && &d.Widget->GetSceneObject() == c.object; });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->Clip, c.clip);
  }
  EXPECT_EQ(w.GetInput().RaycastTop({290, 610}), leaf);
  EXPECT_EQ(w.GetInput().RaycastTop({250, 520}), own);  // outside the port: the leaf is cut there
}

// The hit test walks the canvases' graphics from the top down and stops at
// its first hit; it must meet them exactly as the draw list stacks them,
// whatever decides the order: cameras by depth and in scene order, world
// canvases by sorting order and distance, overlays by sorting order and
// then creation, a camera canvas without its camera among the overlays, a
// canvas inside another, scroll areas, and what is off or inactive.
TEST(DrawOrderTest, TheHitWalkMeetsTheDrawListFromTheTop) {
  World w;
  auto cam = [&](const char* name, float depth) {
    auto* o = w.CreateObject(name);
    o->GetTransform().SetPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    c->Depth = depth;
    c->OrthographicSize = 6.4f;
    return c;
  };
  auto canvas = [&](const char* name, RenderMode mode, int order, float z, Camera* camera = nullptr) {
    auto* o = w.CreateUIObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->Mode = mode;
    c->SortingOrder = order;
    if (camera) c->WorldCamera = camera->GetRefAs<Camera>();
    o->GetTransform().SetPosition({0, 0, z});
    return o;
  };
  auto image = [&](const char* name, SceneObject* parent) {
    auto* o = w.CreateUIObject(name, parent);
    o->GetRectTransform()->SetSizeDelta({100, 100});
    o->AddComponent<Image>();
    return o;
  };
  cam("Front", 1);
  Camera* back = cam("Back", -1);
  Camera* twin = cam("Twin", 1);  // the same depth as Front, later in the scene
  auto* far = canvas("Far", RenderMode::WorldSpace, 0, 5);
  auto* near = canvas("Near", RenderMode::WorldSpace, 0, 1);
  auto* high = canvas("High", RenderMode::WorldSpace, 2, 9);
  auto* onBack = canvas("OnBack", RenderMode::ScreenSpaceCamera, 0, 0, back);
  auto* onTwin = canvas("OnTwin", RenderMode::ScreenSpaceCamera, 0, 0, twin);
  auto* orphan = canvas("Orphan", RenderMode::ScreenSpaceCamera, 3, 0);  // no camera: an overlay
  auto* top = canvas("Top", RenderMode::ScreenSpaceOverlay, 5, 0);
  auto* first = canvas("First", RenderMode::ScreenSpaceOverlay, 3, 0);
  auto* low = canvas("Low", RenderMode::ScreenSpaceOverlay, -1, 0);
  for (SceneObject* c : {far, near, high, onBack, onTwin, orphan, top, first, low}) {
    auto* a = image((c->Name() + "-a").c_str(), c);
    image((c->Name() + "-a1").c_str(), a);
    image((c->Name() + "-b").c_str(), c);
  }
  // A canvas inside another is part of it; a scroll area clips below it.
  auto* inner = w.CreateUIObject("inner", top);
  inner->AddComponent<Canvas>()->SortingOrder = -50;
  image("inner-a", inner);
  auto* view = image("view", first);
  view->AddComponent<ScrollArea>();
  view->GetRectTransform()->SetPosition({360, 640, 0});
  image("row", view)->GetRectTransform()->SetPosition({360, 600, 0});
  image("row-2", view)->GetRectTransform()->SetPosition({360, 760, 0});
  image("hidden", top)->SetActive(false);
  image("off", top)->GetComponent<Image>()->SetEnabled(false);
  w.Step();
  EXPECT_TRUE(Testing::HitWalkIsTheDrawListFromTheTop(w));

  // The walk stops where it is told to.
  int met = 0;
  WalkGraphicsTopDown(w, [&met](const DrawItem&) { return ++met < 5; });
  EXPECT_EQ(met, 5);
}

TEST(DrawOrderTest, ACameraCanvasIsHitOnlyInsideItsViewport) {
  World w;
  auto* co = w.CreateObject("Main Camera");
  co->SetTag("MainCamera");
  co->GetTransform().SetPosition({0, 0, -10});
  auto* cam = co->AddComponent<Camera>();
  cam->OrthographicSize = 6.4f;
  cam->ViewportRect = {0, 0.25f, 1, 0.5f};
  auto* cc = w.CreateUIObject("Canvas");
  cc->AddComponent<Canvas>()->Mode = RenderMode::ScreenSpaceCamera;
  auto* full = w.CreateUIObject("full", cc);
  auto* r = full->GetRectTransform();
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({0, 0});
  full->AddComponent<Image>();
  w.Step();
  EXPECT_EQ(w.GetInput().RaycastTop({360, 640}), full);
  EXPECT_EQ(w.GetInput().RaycastTop({360, 1000}), nullptr);  // on the upper bar
  EXPECT_EQ(w.GetInput().RaycastTop({360, 300}), nullptr);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Effect particles are ordered by their sorting order among the sprites, as
// the effect actors rely on to put an effect over or under the board.
TEST(DrawOrderTest, ParticleEmittersTakeTheirPlaceBySortingOrderAmongSprites) {
  World w;
  auto* camObj = w.CreateObject("Cam");
  camObj->GetTransform().SetPosition({0, 0, -10});
  camObj->AddComponent<Camera>();
  for (auto [name, order] : {std::pair{"board", 1}, std::pair{"top", 9}}) {
    auto* o = w.CreateObject(name);
    o->AddComponent<SpriteRenderer>()->SortingOrder = order;
  }
  auto* fx = w.CreateObject("fx");
  auto* emitter = fx->AddComponent<ParticleEmitter>();
  emitter->Emit(3);
  for (int order : {5, 0, 12}) {
    emitter->SortingOrder = order;
    auto names = Names(w);
    std::erase_if(names, [](const std::string& n) { return n.rfind("clear", 0) == 0; });
    const std::vector<std::string> expected =
        order == 5 ? std::vector<std::string>{"board", "fx", "top"}
                   : order == 0 ? std::vector<std::string>{"fx", "board", "top"}
                                : std::vector<std::string>{"board", "top", "fx"};
    EXPECT_EQ(names, expected) << "order " << order;
  }
}

}  // namespace
}  // namespace Engine
