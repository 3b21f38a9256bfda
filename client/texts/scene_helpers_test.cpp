// The engine-side helpers: the routine host and the singleton base across
// destruction, finding objects by name, the scroll band, sibling order and
// rectangle placement.
#include "client/texts/scene_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/texts/coroutine_helper.h"
#include "client/texts/singleton.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Vavovi::Client {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Runs the scene helpers, the coroutine host and the singleton base against a fresh Engine::World
// in the fixture. Its listener copies the text of each logged error into errors, so tests can
// compare the exact messages, and TearDown removes it before the members its callback writes to
// are gone. Tests move time on with RunFrames, which polls the routines and lets destruction
// complete. Rectangle placement is checked by measuring the bounds again after the move.
class ScenesTest : public ::testing::Test {
protected:
  void SetUp() override {
    listener = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Error) errors.emplace_back(m.Text);
    });
  }
  void TearDown() override { Engine::RemoveLogListener(listener); }
  Engine::World world;
  std::vector<std::string> errors;
  std::uint64_t listener = 0;
};

TEST_F(ScenesTest, RoutineHostIsOneInstanceMadeAgainAfterDestruction) {
  CoroutineHelper* helper = CoroutineHelper::Instance();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(CoroutineHelper::Instance(), helper);
  EXPECT_EQ(helper->GetSceneObject().Name(), "Coroutine");
  std::vector<std::string> ran;
  helper->WaitSecond([&] { ran.push_back("first"); });
  int polls = 0;
  // A routine returns true to be polled again and false to end. This one answers false at its
  // third poll, so four frames still make three polls; it also starts a second routine from inside
  // its first poll, which must not disturb the running one.
  helper->StartRoutine([&] {
    ++polls;
    if (polls == 1) helper->StartRoutine([&] { ran.push_back("inner"); return false; });
    return polls < 3;
  });
  world.RunFrames(4);
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "inner"}));
  // Queued after the waiting list has already run, so late is not added and ran keeps its two
  // entries.
  helper->WaitSecond([&] { ran.push_back("late"); });
  world.RunFrames(2);
  EXPECT_EQ(ran.size(), 2u) << "the waiting list runs once, at the first frame";
  // A frame is run after Destroy so that the old host is gone before Instance is asked again; the
  // answer must not be a dying one.
  world.Destroy(&helper->GetSceneObject());
  world.RunFrames(1);
  CoroutineHelper* again = CoroutineHelper::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsPendingDestroy());
}

class Solo final : public Singleton<Solo> {
public:
  std::string_view TypeName() const override { return "Solo"; }
  static std::string_view FullTypeName() { return "Vavovi.Client.Solo"; }
};

TEST_F(ScenesTest, SingletonFindsOrMakesOneAndAnswersNoneAfterDestruction) {
  Engine::SceneObject* placed = world.CreateObject("placed");
  // Added by hand before the first Instance call, so the search has something to find.
  Solo* existing = placed->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), existing) << "an existing T is found, nothing new is made";
  EXPECT_EQ(Solo::Instance(), existing);
  world.Destroy(placed);
  world.RunFrames(1);
  // Unlike the coroutine host above, a destroyed singleton is not made again.
  EXPECT_EQ(Solo::Instance(), nullptr);
  EXPECT_TRUE(Solo::ApplicationIsQuitting());
}

// A type of its own, since the Solo test ends with Solo answering null and this one needs a first
// Instance call that finds nothing.
class Duo final : public Singleton<Duo> {
public:
  std::string_view TypeName() const override { return "Duo"; }
  static std::string_view FullTypeName() { return "Vavovi.Client.Duo"; }
};

TEST_F(ScenesTest, SingletonMakesOneKeptAcrossLoadsWhenNoneExists) {
  Duo* made = Duo::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetSceneObject().Name(), "(singleton) Vavovi.Client.Duo");
  EXPECT_EQ(made->GetSceneObject().GetScene(), &world.KeptScene());
  EXPECT_EQ(Duo::Instance(), made);
  EXPECT_EQ(world.FindAllOfType<Duo>().size(), 1u);
}

TEST_F(ScenesTest, FindingObjectsByName) {
  Engine::SceneObject* root = world.CreateObject("root");
  Engine::SceneObject* a = world.CreateObject("a", root);
  Engine::SceneObject* target = world.CreateObject("target", a);
  Engine::SceneObject* hidden = world.CreateObject("hidden", root);
  // This match lies under an inactive parent and must not be counted. Of the three targets two
  // remain: the one under a is returned and the other causes the single obj[] error.
  world.CreateObject("target", hidden);
  hidden->SetActive(false);
  world.CreateObject("target", root);
  EXPECT_EQ(GameObjectHelper::GetGameObject(*root, "root"), root);
  EXPECT_EQ(GameObjectHelper::GetGameObject(*root, "target"), target) << "depth first, active only";
  EXPECT_EQ(errors, (std::vector<std::string>{"obj[]"}));
  errors.clear();
  EXPECT_EQ(GameObjectHelper::GetGameObject(*root, "none"), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"not find name:none"}));
}

TEST_F(ScenesTest, ScrollBandAndSiblingOrder) {
  Engine::SceneObject* obj = world.CreateObject("row");
  int shown = 0, hidden = 0;
  const auto show = [&] { ++shown; };
  const auto hide = [&] { ++hidden; };
  obj->GetTransform().SetPosition(Vector3{0, 5, 0});
  GameObjectHelper::ScrollSetActive(*obj, 0, 10, show, hide);
  EXPECT_EQ(shown + hidden, 0) << "already shown inside the band: nothing";
  obj->GetTransform().SetPosition(Vector3{0, 0, 0});
  // y is 0, equal to minY; the band is open at both ends, so the object is hidden and hide runs.
  GameObjectHelper::ScrollSetActive(*obj, 0, 10, show, hide);
  EXPECT_FALSE(obj->ActiveSelf()) << "exactly at minY counts as outside";
  EXPECT_EQ(hidden, 1);
  GameObjectHelper::ScrollSetActive(*obj, 0, 10, show, nullptr);
  obj->GetTransform().SetPosition(Vector3{0, 9, 0});
  // y is 9, so the object is shown again, this time without a callback for it, and shown stays 0.
  GameObjectHelper::ScrollSetActive(*obj, 0, 10, nullptr, hide);
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_EQ(shown, 0);

  Engine::SceneObject* parent = world.CreateObject("parent");
  parent->GetTransform().SetPosition(Vector3{0, 100, 0});
  GameObjectHelper::ScrollSetParent(*obj, *parent, 0, 10);
  EXPECT_EQ(obj->Parent(), parent);
  obj->GetTransform().SetPosition(Vector3{0, 50, 0});
  GameObjectHelper::ScrollSetParent(*obj, *parent, 0, 10);
  EXPECT_EQ(obj->Parent(), nullptr);
  // Leaving the parent at y 100 for the scene root keeps the world height of 50.
  EXPECT_EQ(obj->GetTransform().Position().y, 50.0f);

  Engine::SceneObject* b = world.CreateObject("b", parent);
  Engine::SceneObject* c = world.CreateObject("c", parent);
  GameObjectHelper::SendToBack(*c);
  EXPECT_EQ(parent->GetChild(0), c);
  GameObjectHelper::BringToFront(*c);
  EXPECT_EQ(parent->GetChild(1), c);
  (void)b;
  GameObjectHelper::SendToBack(*parent);  // no parent: nothing
}

TEST(MathScreenHelper, BoundsOffsets) {
  const Bounds b{{0, 0, 0}, {2, 3, 0}};
  // The top left point is (-2, 3) from the centre, so the way back is (2, -3).
  EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, UGUISide::TopLeft), (Vector2{2, -3}));
  EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, UGUISide::Bottom), (Vector2{0, 3}));
  EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, UGUISide::Right), (Vector2{-2, 0}));
  // 8 is one past TopRight, the last side.
  EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, static_cast<UGUISide>(8)), (Vector2{0, 0}));
}

TEST_F(ScenesTest, RectanglesAnchorAndStayInsideTheArea) {
  Engine::SceneObject* canvas = world.CreateUIObject("canvas");
  Engine::SceneObject* a = world.CreateUIObject("a", canvas);
  Engine::SceneObject* b = world.CreateUIObject("b", canvas);
  auto* ra = a->GetRectTransform();
  auto* rb = b->GetRectTransform();
  ra->SetSizeDelta({10, 10});
  rb->SetSizeDelta({20, 20});
  const Vector2 before = ra->AnchoredPosition();
  MathScreenHelper::AnchorTo(ra, UGUISide::Left, ra, UGUISide::Right, canvas->GetTransform());
  EXPECT_EQ(ra->AnchoredPosition(), before) << "the target is the source";
  MathScreenHelper::AnchorTo(ra, UGUISide::Left, nullptr, UGUISide::Right, canvas->GetTransform());
  EXPECT_EQ(ra->AnchoredPosition(), before);
  // Half of 20 plus half of 10 puts a's centre 15 to the right of b's, where the two edges meet.
  MathScreenHelper::AnchorTo(ra, UGUISide::Left, rb, UGUISide::Right, canvas->GetTransform());
  const Bounds placed = MathScreenHelper::GetBounds(*ra, canvas->GetTransform());
  const Bounds target = MathScreenHelper::GetBounds(*rb, canvas->GetTransform());
  EXPECT_FLOAT_EQ(placed.center.x - placed.extents.x, target.center.x + target.extents.x);

  // An area 100 wide and high, centred on the canvas origin.
  const Engine::Rect area{-50, -50, 100, 100};
  rb->SetAnchoredPosition({0, 0});
  EXPECT_FALSE(MathScreenHelper::SetUIArea(*rb, area, canvas->GetTransform()));
  EXPECT_EQ(rb->AnchoredPosition(), (Vector2{0, 0}));
  // b now spans 35 to 55 in x and -58 to -38 in y, so it is pushed by -5 and +8 and ends at (40,
  // -40).
  rb->SetAnchoredPosition({45, -48});
  EXPECT_TRUE(MathScreenHelper::SetUIArea(*rb, area, canvas->GetTransform()));
  const Bounds inside = MathScreenHelper::GetBounds(*rb, canvas->GetTransform());
  EXPECT_FLOAT_EQ(inside.center.x + inside.extents.x, 50);
  EXPECT_FLOAT_EQ(inside.center.y - inside.extents.y, -50);
}

}  // namespace
}  // namespace Vavovi::Client
