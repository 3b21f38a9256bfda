#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPlacementThroughRotatedScaledParents) {
  World w;
  auto* p = w.CreateObject("p");
  p->GetTransform().SetPosition({10, 0, 0});
  p->GetTransform().SetLocalRotation(90);
  p->GetTransform().SetLocalScale({2, 2, 1});
  auto* c = w.CreateObject("c", p);
  c->GetTransform().SetLocalPosition({1, 0, 0});
  ExpectNear(c->GetTransform().Position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(c->GetTransform().Rotation(), 90);
  ExpectNear(c->GetTransform().LossyScale(), {2, 2, 1});
  c->GetTransform().SetPosition({10, 4, 0});
  ExpectNear(c->GetTransform().LocalPosition(), {2, 0, 0});
  ExpectNear(p->GetTransform().InverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

TEST(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
  World w;
  auto* a = w.CreateObject("a");
  a->GetTransform().SetPosition({5, 5, 0});
  a->GetTransform().SetLocalScale({2, 2, 1});
  auto* o = w.CreateObject("o");
  o->GetTransform().SetPosition({7, 9, 0});
  ASSERT_TRUE(o->SetParent(a, true));
  ExpectNear(o->GetTransform().Position(), {7, 9, 0});
  ExpectNear(o->GetTransform().LocalPosition(), {1, 2, 0});
  ExpectNear(o->GetTransform().LocalScale(), {0.5f, 0.5f, 1});
  auto* b = w.CreateObject("b");
  b->GetTransform().SetPosition({-1, 0, 0});
  ASSERT_TRUE(o->SetParent(b, false));
  ExpectNear(o->GetTransform().Position(), {0, 2, 0});
  ASSERT_TRUE(o->SetParent(nullptr, true));
  EXPECT_EQ(o->GetScene(), &w.ActiveScene());
  ExpectNear(o->GetTransform().Position(), {0, 2, 0});
}

TEST(TransformTest, HierarchyRulesAndLookups) {
  World w;
  auto* root = w.CreateObject("root");
  auto* a = w.CreateObject("a", root);
  auto* b = w.CreateObject("b", root);
  auto* deep = w.CreateObject("deep", a);
  EXPECT_FALSE(root->SetParent(deep));  // no cycles
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(root->Find("a/deep"), deep);
  EXPECT_EQ(root->Find("deep"), nullptr);  // paths name direct children
  EXPECT_EQ(root->FindDescendant("deep"), deep);
  for (const char* bad : {"", "/a", "a/", "a//deep", "x/deep"}) EXPECT_EQ(root->Find(bad), nullptr) << bad;
  EXPECT_EQ(b->SiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  b->SetSiblingIndex(99);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(2), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
  EXPECT_EQ(w.Find("root/a/deep"), deep);
  EXPECT_EQ(w.Find("/root/a/deep"), deep);
  a->SetActive(false);
  EXPECT_FALSE(deep->ActiveInHierarchy());
  EXPECT_TRUE(deep->ActiveSelf());
  EXPECT_EQ(w.Find("deep"), nullptr);
  deep->SetParent(b);
  EXPECT_TRUE(deep->ActiveInHierarchy());
}

// The world matrix built afresh from the chain, in the chain's order. The
// chain is walked through the objects, not the transforms' own links to
// their parents, so that a stale link shows as a different matrix.
Affine2D FreshWorld(const Transform& t) {
  Affine2D m = t.LocalMatrix();
  for (const SceneObject* o = t.GetSceneObject().Parent(); o; o = o->Parent())
    m = o->GetTransform().LocalMatrix() * m;
  return m;
}

// A transform's parent is its object's parent's transform.
void ExpectParentLink(const SceneObject& o, const std::string& what) {
  const SceneObject* p = o.Parent();
  EXPECT_EQ(o.GetTransform().Parent(), p ? &p->GetTransform() : nullptr) << what;
}

void ExpectSameBits(const Affine2D& kept, const Affine2D& fresh, const std::string& what) {
  const float k[] = {kept.a, kept.b, kept.c, kept.d, kept.tx, kept.ty, kept.zs, kept.tz};
  const float f[] = {fresh.a, fresh.b, fresh.c, fresh.d, fresh.tx, fresh.ty, fresh.zs, fresh.tz};
  EXPECT_EQ(0, std::memcmp(k, f, sizeof k)) << what;
}

// Every transform's world matrix is read (so each keeps one), then one thing
// changes somewhere in the tree, then every transform must answer what a
// fresh build from the chain answers, to the bit.
TEST(TransformTest, KeptWorldMatrixFollowsEveryChangeAboveIt) {
  World w;
  auto* root = w.CreateObject("root");
  auto* mid = w.CreateObject("mid", root);
  auto* canvas = w.CreateUIObject("canvas", mid);
  auto* panel = w.CreateUIObject("panel", canvas);
  auto* item = w.CreateUIObject("item", panel);
  auto* leaf = w.CreateObject("leaf", item);
  auto* other = w.CreateObject("other");
  root->GetTransform().SetPosition({3.1f, -2.7f, 1});
  root->GetTransform().SetLocalRotation(33);
  mid->GetTransform().SetLocalScale({1.7f, 0.6f, 1});
  mid->GetTransform().SetLocalPosition({0.3f, 0.9f, 0});
  canvas->GetRectTransform()->SetSizeDelta({640, 480});
  // The panel stretches over part of the canvas and the item sits in a
  // corner of it, so both local positions are made of their parents' sizes.
  panel->GetRectTransform()->SetAnchorMin({0.1f, 0.2f});
  panel->GetRectTransform()->SetAnchorMax({0.7f, 0.9f});
  item->GetRectTransform()->SetAnchorMin({1, 1});
  item->GetRectTransform()->SetAnchorMax({1, 1});
  item->GetRectTransform()->SetAnchoredPosition({-12.5f, 7.25f});
  other->GetTransform().SetPosition({-40, 11, 0});
  other->GetTransform().SetLocalRotation(-71);
  const std::vector<SceneObject*> all{root, mid, canvas, panel, item, leaf, other};
  RectTransform& canvasRect = *canvas->GetRectTransform();
  RectTransform& panelRect = *panel->GetRectTransform();
  RectTransform& itemRect = *item->GetRectTransform();

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"leaf local position", [&] { leaf->GetTransform().SetLocalPosition({0.5f, -0.25f, 2}); }},
      {"root local rotation", [&] { root->GetTransform().SetLocalRotation(71.5f); }},
      {"root local scale", [&] { root->GetTransform().SetLocalScale({0.8f, 1.3f, 2}); }},
      {"root world position", [&] { root->GetTransform().SetPosition({-9, 4.5f, 0}); }},
      {"mid world rotation", [&] { mid->GetTransform().SetRotation(10); }},
      {"mid local position", [&] { mid->GetTransform().SetLocalPosition({1.1f, 2.2f, 0.5f}); }},
      {"canvas size", [&] { canvasRect.SetSizeDelta({800, 600}); }},
      {"canvas size on one axis", [&] { canvasRect.SetSizeWithCurrentAnchors(Axis::Vertical, 333); }},
      {"panel anchor min", [&] { panelRect.SetAnchorMin({0.05f, 0.3f}); }},
      {"panel anchor max", [&] { panelRect.SetAnchorMax({0.95f, 0.6f}); }},
      {"panel pivot", [&] { panelRect.SetPivot({0, 1}); }},
      {"panel size", [&] { panelRect.SetSizeDelta({-20, 15}); }},
      {"item anchored position", [&] { itemRect.SetAnchoredPosition({3, -4}); }},
      {"item local position", [&] { itemRect.SetLocalPosition({5, 6, 7}); }},
      {"item world position", [&] { itemRect.SetPosition({1, 2, 3}); }},
      {"mid placement copied", [&] { mid->GetTransform().CopyPlacementFrom(other->GetTransform()); }},
      {"mid moved under other, world kept", [&] { ASSERT_TRUE(mid->SetParent(other, true)); }},
      {"mid moved back under root, local kept", [&] { ASSERT_TRUE(mid->SetParent(root, false)); }},
      {"mid made a root", [&] { ASSERT_TRUE(mid->SetParent(nullptr, false)); }},
      {"mid under root again", [&] { ASSERT_TRUE(mid->SetParent(root, false)); }},
      {"root under other", [&] { ASSERT_TRUE(root->SetParent(other, false)); }},
      {"other rotated above everything", [&] { other->GetTransform().SetLocalRotation(12); }},
  };
  for (const Change& c : changes) {
    for (SceneObject* o : all) o->GetTransform().LocalToWorld();
    c.make();
    for (SceneObject* o : all) {
      ExpectSameBits(o->GetTransform().LocalToWorld(), FreshWorld(o->GetTransform()),
                     std::string(c.what) + ": " + o->Name());
      ExpectParentLink(*o, std::string(c.what) + ": " + o->Name());
    }
  }

  // A clone's transforms start from the original's placement, not from
  // anything the original kept: they sit under a different parent.
  for (SceneObject* o : all) o->GetTransform().LocalToWorld();
  SceneObject* copy = w.Instantiate(panel, other);
  ASSERT_NE(copy, nullptr);
  for (SceneObject* o : {copy, copy->GetChild(0), copy->GetChild(0)->GetChild(0)}) {
    ExpectSameBits(o->GetTransform().LocalToWorld(), FreshWorld(o->GetTransform()), "clone " + o->Name());
    ExpectParentLink(*o, "clone " + o->Name());
  }
  // A clone made as a root, and its parts under it.
  SceneObject* rootCopy = w.Instantiate(mid, nullptr);
  ASSERT_NE(rootCopy, nullptr);
  for (SceneObject* o : {rootCopy, rootCopy->GetChild(0), rootCopy->GetChild(0)->GetChild(0)})
    ExpectParentLink(*o, "root clone " + o->Name());
}

TEST(RectTransformTest, AnchorsPivotsAndSizes) {
  World w;
  auto* parent = w.CreateUIObject("parent");
  parent->GetRectTransform()->SetSizeDelta({400, 200});
  auto* child = w.CreateUIObject("child", parent);
  auto* r = child->GetRectTransform();
  // Stretched across the top half with 10 units of margin.
  r->SetAnchorMin({0, 0.5f});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({-20, -20});
  r->SetPivot({0, 1});
  r->SetAnchoredPosition({10, -10});
  EXPECT_EQ(r->GetRect(), (Rect{0, -80, 380, 80}));
  // The anchor reference for pivot (0, 1) is the parent's top-left.
  ExpectNear(r->LocalPosition(), {-190, 90, 0});
  auto corners = r->GetWorldCorners();
  ExpectNear(corners[0], {-190, 10, 0});
  ExpectNear(corners[2], {190, 90, 0});
  // A resized parent keeps the anchored position, not the local one.
  parent->GetRectTransform()->SetSizeDelta({600, 200});
  EXPECT_EQ(r->AnchoredPosition(), (Vector2{10, -10}));
  ExpectNear(r->LocalPosition(), {-290, 90, 0});
  r->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(r->GetRect().width, 100);
}

TEST(RectTransformTest, BoundsRelativeToAnotherTransform) {
  World w;
  auto* canvas = w.CreateUIObject("canvas");
  canvas->GetTransform().SetPosition({360, 640, 0});
  canvas->GetTransform().SetLocalScale({2, 2, 1});
  auto* panel = w.CreateUIObject("panel", canvas);
  panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  auto* item = w.CreateUIObject("item", panel);
  auto* r = item->GetRectTransform();
  r->SetSizeDelta({40, 20});
  r->SetPivot({0, 0});
  r->SetAnchoredPosition({100, -60});
  auto& root = canvas->GetTransform();
  // Through the half-scaled panel: 20 x 10 canvas units from (50, -30).
  EXPECT_EQ(r->GetBoundsRelativeTo(root), (Rect{50, -30, 20, 10}));
  EXPECT_EQ(r->GetBoundsRelativeTo(item->GetTransform()), (Rect{0, 0, 40, 20}));

  // A quarter turn swaps the extents; the box stays axis-aligned.
  item->GetTransform().SetLocalRotation(90);
  Rect turned = r->GetBoundsRelativeTo(root);
  EXPECT_NEAR(turned.x, 40, 1e-4);
  EXPECT_NEAR(turned.y, -30, 1e-4);
  EXPECT_NEAR(turned.width, 10, 1e-4);
  EXPECT_NEAR(turned.height, 20, 1e-4);

  // A root that is not an ancestor, and one with a zero scale.
  auto* other = w.CreateUIObject("other");
  other->GetTransform().SetPosition({360, 640, 0});
  item->GetTransform().SetLocalRotation(0);
  EXPECT_EQ(r->GetBoundsRelativeTo(other->GetTransform()), (Rect{100, -60, 40, 20}));
  other->GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(r->GetBoundsRelativeTo(other->GetTransform()), (Rect{0, 0, 0, 0}));
}

TEST(CameraTest, OrthographicWorldUnitsMatchTheDesignsNumbers) {
  WorldSettings s;
  s.ScreenWidth = 720;
  s.ScreenHeight = 1280;
  World w(s);
  auto* o = w.CreateObject("cam");
  o->SetTag("MainCamera");
  o->GetTransform().SetPosition({0, 0, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->OrthographicSize = 6.4f;  // 12.8 units over 1280 pixels: 100 per unit
  EXPECT_EQ(w.MainCamera(), cam);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
  ExpectNear(cam->WorldToScreenPoint({1, -2, 0}), {460, 440, 10});
  ExpectNear(cam->ScreenToWorldPoint({460, 440, 10}), {1, -2, 0});
  Rect view = cam->ViewRect();
  EXPECT_NEAR(view.width, 7.2f, 1e-5);
  EXPECT_NEAR(view.height, 12.8f, 1e-5);
}

TEST(CanvasTest, ScreenPointsConvertForOverlayAndCameraCanvases) {
  WorldSettings s;
  s.ScreenWidth = 1440;
  s.ScreenHeight = 2560;
  World w(s);
  auto* camObj = w.CreateObject("cam");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->OrthographicSize = 6.4f;

  auto* overlay = w.CreateUIObject("overlay");
  auto* oc = overlay->AddComponent<Canvas>();
  oc->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  oc->ReferenceResolution = {720, 1280};
  oc->MatchWidthOrHeight = 1;
  oc->UpdateRect();
  EXPECT_FLOAT_EQ(oc->ScaleFactor(), 2);
  EXPECT_EQ(overlay->GetRectTransform()->GetRect().Size(), (Vector2{720, 1280}));
  auto* panel = w.CreateUIObject("panel", overlay);
  panel->GetRectTransform()->SetSizeDelta({100, 100});
  panel->GetRectTransform()->SetAnchoredPosition({50, 0});
  auto local = Canvas::ScreenPointToLocalPointInRectangle(*panel->GetRectTransform(), {820, 1280}, nullptr);
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 0, 1e-3);  // the panel's centre is 100 pixels right of the screen's
  EXPECT_TRUE(Canvas::RectangleContainsScreenPoint(*panel->GetRectTransform(), {900, 1300}, nullptr));
  EXPECT_FALSE(Canvas::RectangleContainsScreenPoint(*panel->GetRectTransform(), {700, 1300}, nullptr));

  auto* inCam = w.CreateUIObject("camcanvas");
  auto* cc = inCam->AddComponent<Canvas>();
  cc->Mode = RenderMode::ScreenSpaceCamera;
  cc->UpdateRect();
  // The canvas fills the camera's view: its top-right corner is the view's.
  auto corners = inCam->GetRectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 3.6f, 1e-4);
  EXPECT_NEAR(corners[2].y, 6.4f, 1e-4);
  auto p = Canvas::ScreenPointToLocalPointInRectangle(*inCam->GetRectTransform(), {1440, 2560}, cam);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 720, 1e-2);
  EXPECT_NEAR(p->y, 1280, 1e-2);
  // A zero scale has no inverse: the conversion fails instead of dividing.
  panel->GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(Canvas::ScreenPointToLocalPointInRectangle(*panel->GetRectTransform(), {0, 0}, nullptr));
}

// An Expand canvas keeps its whole reference box on every screen: one side
// of the canvas is the reference's, the other at least as long; on a screen
// at least as wide as the reference's shape it is the height-matched canvas,
// and on a narrower one it is the width-matched one. Each pair of screens
// walks one side of the reference shape.
TEST(CanvasTest, AnExpandCanvasKeepsItsWholeReferenceBoxOnEveryScreen) {
  struct Screen {
    int Width, Height;
  };
  const Screen screens[] = {{720, 1280}, {1440, 2560}, {360, 640},  {720, 1260},  {720, 1300}, {1080, 2520},
                            {1080, 2340}, {768, 1024}, {1536, 2048}, {1024, 1024}, {1280, 720}, {1, 1000}};
  for (const Screen screen : screens) {
    SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
    WorldSettings s;
    s.ScreenWidth = screen.Width;
    s.ScreenHeight = screen.Height;
    World w(s);
    auto* expandObj = w.CreateUIObject("expand");
    auto* expand = expandObj->AddComponent<Canvas>();
    auto* matchObj = w.CreateUIObject("match");
    auto* match = matchObj->AddComponent<Canvas>();
    for (Canvas* c : {expand, match}) {
      c->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
      c->ReferenceResolution = {720, 1280};
    }
    expand->ScreenMatchMode = CanvasScreenMatchMode::Expand;
    // The blend is not read by Expand.
    expand->MatchWidthOrHeight = 0.3f;
    const bool wide = screen.Width * 1280 >= screen.Height * 720;
    match->MatchWidthOrHeight = wide ? 1.f : 0.f;
    expand->UpdateRect();
    match->UpdateRect();
    const Vector2 size = expandObj->GetRectTransform()->GetRect().Size();
    EXPECT_GE(size.x, 720 - 1e-3f);
    EXPECT_GE(size.y, 1280 - 1e-3f);
    EXPECT_TRUE(std::abs(size.x - 720) < 1e-3f || std::abs(size.y - 1280) < 1e-3f) << size.x << " x " << size.y;
    EXPECT_FLOAT_EQ(expand->ScaleFactor(), match->ScaleFactor());
    // The box is on the screen: canvas units times the scale are pixels.
    EXPECT_LE(720 * expand->ScaleFactor(), static_cast<float>(screen.Width) + 1e-3f);
    EXPECT_LE(1280 * expand->ScaleFactor(), static_cast<float>(screen.Height) + 1e-3f);
  }
}

}  // namespace
}  // namespace Engine
