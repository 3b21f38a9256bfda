// The frame animation's passes and ends, the direction wave, the level
// scripts' buttons, and the tutorial fingers' gesture cycles, frame by frame
// on a headless world.
#include "game/view/tips/board_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/direction_group.h"
#include "game/board/tile_logic.h"
#include "game/view/tile_view/tile_view_test_support.h"
#include "game/view/tips/tutorial_hands.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

using Engine::Vector3;

class BoardWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
  }
  // An animation of `count` frames named "0", "1", ... on an image.
  AnimatedImage* Animation(int count, Engine::SceneObject** objOut = nullptr) {
    Engine::SceneObject* obj = world->CreateObject("Ani");
    obj->AddComponent<Engine::Image>();
    auto* ani = obj->AddComponent<AnimatedImage>();
    for (int i = 0; i < count; ++i) ani->Sprites.push_back(Engine::MakeSprite(std::to_string(i)));
    ani->FrameTime = 0.09f;
    if (objOut) *objOut = obj;
    return ani;
  }
  static std::string Shown(AnimatedImage& ani) {
    auto sprite = ani.GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
    return sprite ? sprite->Name : "-";
  }
  // The picture after each frame step: 6 frames of 1/60 s exceed 0.09 s
  // once each (for up to 8 steps).
  std::vector<std::string> Steps(AnimatedImage& ani, int steps) {
    std::vector<std::string> out{Shown(ani)};
    for (int i = 0; i < steps; ++i) {
      for (int f = 0; f < 6; ++f) {
        world->Step();
        if (ani.IsPendingDestroy() || ani.IsDestroyed()) return out;
      }
      out.push_back(Shown(ani));
    }
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  std::unique_ptr<Engine::World> world;
};

TEST_F(BoardWidgetTest, PassesOfRepeatAndYoyo) {
  struct Case {
    const char* name;
    AnimatedImage::PlayModes mode;
    std::int32_t loop;
    std::vector<std::string> shown;
  };
  using M = AnimatedImage::PlayModes;
  const Case cases[] = {
      {"yoyo for ever", M::Yoyo, -1, {"0", "1", "2", "1", "0", "1", "2"}},
      {"repeat for ever", M::Repeat, -1, {"0", "1", "2", "0", "1"}},
      {"one pass stays on the last frame", M::Repeat, 1, {"0", "1", "2", "2", "2"}},
      {"stopped", M::Stop, -1, {"0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatedImage* ani = Animation(3);
    ani->PlayMode = c.mode;
    ani->Loop = c.loop;
    world->Step();  // starts: frame 0 shown
    EXPECT_EQ(Steps(*ani, static_cast<int>(c.shown.size()) - 1), c.shown);
    world->Destroy(&ani->GetSceneObject());
  }
}

TEST_F(BoardWidgetTest, AutoDestroyEndsTheObjectAfterItsPassesAndFramesClamp) {
  Engine::SceneObject* obj = nullptr;
  AnimatedImage* ani = Animation(3, &obj);
  ani->Loop = 1;
  ani->AutoDestroy = true;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  world->Step();
  Frames(40);
  EXPECT_EQ(ref.Get(), nullptr);

  AnimatedImage* clamp = Animation(4);
  struct Case {
    std::int32_t set, stored;
  };
  for (const Case c : {Case{10, 3}, Case{-2, 0}, Case{2, 2}, Case{0, 0}}) {
    clamp->SetFrame(c.set);
    EXPECT_EQ(clamp->Frame(), c.stored) << c.set;
  }
}

TEST_F(BoardWidgetTest, AFrameTimeOfZeroOrLessDoesNotAnimate) {
  for (const float frameTime : {0.0f, -1.0f}) {
    AnimatedImage* ani = Animation(3);
    ani->FrameTime = frameTime;
    world->Step();
    Frames(10);
    EXPECT_EQ(ani->Frame(), 0) << frameTime;
  }
}

// Revert walks the frames backwards, from the frame set before the start;
// a finite Yoyo counts each way as a pass and stops where its last pass
// ends, without showing a frame more.
TEST_F(BoardWidgetTest, RevertPassesAndAFiniteYoyo) {
  struct Case {
    const char* name;
    AnimatedImage::PlayModes mode;
    std::int32_t loop;
    std::int32_t from;
    std::vector<std::string> shown;
  };
  using M = AnimatedImage::PlayModes;
  const Case cases[] = {
      {"reverted repeat for ever", M::Repeat, -1, 0, {"0", "2", "1", "0", "2", "1"}},
      {"reverted, one pass from the last frame", M::Repeat, 1, 2, {"0", "1", "0", "0", "0"}},
      {"reverted yoyo turns forward at the first frame", M::Yoyo, -1, 0, {"0", "1", "2", "1", "0", "1"}},
      {"yoyo of two passes: there and back", M::Yoyo, 2, 0, {"0", "1", "2", "1", "0", "0", "0"}},
      {"yoyo of three passes ends on the last frame", M::Yoyo, 3, 0, {"0", "1", "2", "1", "0", "1", "2", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatedImage* ani = Animation(3);
    ani->PlayMode = c.mode;
    ani->Loop = c.loop;
    ani->Revert = c.mode == M::Repeat || std::string(c.name).starts_with("reverted");
    ani->SetFrame(c.from);
    world->Step();
    EXPECT_EQ(Steps(*ani, static_cast<int>(c.shown.size()) - 1), c.shown);
    world->Destroy(&ani->GetSceneObject());
  }
}

// A frame steps only once the time run is strictly more than FrameTime:
// at 1/64 s a frame and a FrameTime of 1/16 s (both exact in binary), four
// frames reach it exactly and do not step; the fifth does.
TEST_F(BoardWidgetTest, AFrameStepsOnlyOnceTheTimeRunIsMoreThanFrameTime) {
  Engine::WorldSettings settings;
  settings.FrameDelta = 1.0 / 64.0;
  world = std::make_unique<Engine::World>(settings);
  AnimatedImage* ani = Animation(3);
  ani->FrameTime = 1.0f / 16.0f;
  std::vector<std::int32_t> frames;
  for (int i = 0; i < 10; ++i) {
    world->Step();
    frames.push_back(ani->Frame());
  }
  // The image updates in the frame it starts in, so that frame counts too.
  EXPECT_EQ(frames, (std::vector<std::int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2}));
}

// Many steps due in one frame are walked by whole cycles, not one by one:
// each row is played at 1024 steps a frame (a FrameTime of 1/65536 s at
// 1/64 s a frame) and, on a second world, at one step a frame, and both
// must end on the same frame, direction, passes and end.
TEST_F(BoardWidgetTest, ManyStepsInOneFrameEndWhereTheyEndOneByOne) {
  struct Case {
    const char* name;
    AnimatedImage::PlayModes mode;
    std::int32_t loop;
    std::int32_t from;
    bool revert;
    bool autoDestroy;
  };
  using M = AnimatedImage::PlayModes;
  const Case cases[] = {
      {"repeat for ever", M::Repeat, -1, 0, false, false},
      {"reverted repeat for ever from the middle", M::Repeat, -1, 1, true, false},
      {"yoyo for ever", M::Yoyo, -1, 0, false, false},
      {"repeat with passes left", M::Repeat, 900, 0, false, false},
      {"repeat whose passes end", M::Repeat, 300, 2, false, false},
      {"repeat whose passes end destroys", M::Repeat, 301, 0, false, true},
      {"yoyo with passes left", M::Yoyo, 1500, 0, false, false},
      {"yoyo whose passes end", M::Yoyo, 300, 0, false, false},
      {"yoyo whose passes end destroys", M::Yoyo, 301, 3, true, true},
  };
  struct End {
    std::int32_t frame, loop;
    bool revert, gone;
    std::string shown;
    bool operator==(const End&) const = default;
  };
  const auto play = [&](const Case& c, double frameTime, int frames) {
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 64.0;
    world = std::make_unique<Engine::World>(settings);
    Engine::SceneObject* obj = nullptr;
    AnimatedImage* ani = Animation(5, &obj);
    const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
    ani->FrameTime = static_cast<float>(frameTime);
    ani->PlayMode = c.mode;
    ani->Loop = c.loop;
    ani->Revert = c.revert;
    ani->AutoDestroy = c.autoDestroy;
    ani->SetFrame(c.from);
    for (int i = 0; i < frames; ++i) world->Step();
    if (!ref.Get() || ani->IsPendingDestroy()) return End{0, 0, false, true, ""};
    return End{ani->Frame(), ani->Loop, ani->Revert, false, Shown(*ani)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1024 x 2 - 1 steps either way: the first frame of the fast one
    // reaches its FrameTime exactly once short of 1024.
    const End fast = play(c, 1.0 / 65536.0, 2);
    const End slow = play(c, 1.0 / 64.0, 2048);
    EXPECT_EQ(fast, slow) << "frame " << fast.frame << "/" << slow.frame << " loop " << fast.loop << "/"
                          << slow.loop;
  }
}

// A FrameTime that is tiny but above 0 (a scene file's 1e-30) must not
// hang the frame: the image animates, ends its passes and is destroyed
// within the first frame.
TEST_F(BoardWidgetTest, ATinyFrameTimeEndsWithinOneFrame) {
  Engine::SceneObject* obj = nullptr;
  AnimatedImage* forever = Animation(3);
  forever->FrameTime = 1e-30f;
  AnimatedImage* ends = Animation(3, &obj);
  ends->FrameTime = 1e-30f;
  ends->Loop = 3;
  ends->AutoDestroy = true;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  world->Step();
  world->Step();
  EXPECT_GE(forever->Frame(), 0);
  EXPECT_LE(forever->Frame(), 2);
  EXPECT_EQ(ref.Get(), nullptr);
}

// ---- the direction wave ----

// Each arrow's pulse, in the order the wave reached them, with the frame.
struct DirectionPulses {
  std::vector<std::pair<const DudodPiece*, int>> Log;
  int Frame = 0;
};
DirectionPulses* gPulses = nullptr;

class PulseProbe final : public DudodPieceLogic {
public:
  void DirectionIndicate() override {
    if (gPulses) gPulses->Log.emplace_back(PieceMain(), gPulses->Frame);
  }
};

class BoardDirectionMoveTest : public Testing::TileViewTest {
protected:
  void TearDown() override {
    gPulses = nullptr;
    TileViewTest::TearDown();
  }
  std::shared_ptr<DudodPiece> Arrow(const std::string& key, std::int32_t u, std::int32_t v) {
    auto p = Put(key, u, v);
    if (p) p->AddLogic<PulseProbe>();
    return p;
  }
};

// One cell every 0.03 s through each chain in turn, 3 s before the first
// wave and between waves. At 1/60 s a frame a cell takes two frames.
TEST_F(BoardDirectionMoveTest, TheWaveStepsACellEveryThreeHundredthsAndWaitsThreeSecondsBetweenWaves) {
  // Two chains: two arrows to the right on the top row, one arrow below.
  auto a = Arrow("ArrowRight", 0, 0);
  auto b = Arrow("ArrowRight", 1, 0);
  auto c = Arrow("ArrowDown", 5, 3);
  board->Directions.Collect(board->LayerDirection());
  ASSERT_EQ(board->Directions.ChainCount(), 2);
  DirectionPulses pulses;
  gPulses = &pulses;
  auto* wave = world->CreateObject("Wave")->AddComponent<BoardDirectionMove>();
  wave->Board = board.get();
  for (pulses.Frame = 1; pulses.Frame <= 400; ++pulses.Frame) world->Step();

  ASSERT_EQ(pulses.Log.size(), 6u);
  const DudodPiece* order[] = {a.get(), b.get(), c.get(), a.get(), b.get(), c.get()};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(pulses.Log[i].first, order[i]) << i;
  const auto at = [&](std::size_t i) { return pulses.Log[i].second; };
  // 3 s is 180 frames; the sum of 1/60 s in floats may land a frame either
  // way, never more.
  EXPECT_NEAR(at(0), 180, 1);
  EXPECT_EQ(at(1) - at(0), 2);
  EXPECT_EQ(at(2) - at(1), 2) << "the next chain follows at the same pace";
  EXPECT_NEAR(at(3) - at(2), 180, 1) << "3 s between waves";
  EXPECT_EQ(at(4) - at(3), 2);
  EXPECT_EQ(at(5) - at(4), 2);
}

TEST_F(BoardDirectionMoveTest, WithoutABoardOrChainsNothingPulses) {
  // Collected chains always hold a cell, so an empty chain (which would
  // stop the wave for good) cannot arise from a board; a board without
  // arrows has no chain at all.
  board->Directions.Collect(board->LayerDirection());
  EXPECT_EQ(board->Directions.ChainCount(), 0);
  auto* wave = world->CreateObject("Wave")->AddComponent<BoardDirectionMove>();
  wave->Board = board.get();
  auto* loose = world->CreateObject("Loose")->AddComponent<BoardDirectionMove>();
  Frames(400);
  EXPECT_EQ(wave->LineIndex(), 0);
  EXPECT_EQ(wave->PosIndex(), 0);
  EXPECT_EQ(loose->Board, nullptr) << "no board view on its object";
}

// ---- the level scripts' buttons ----

TEST_F(BoardWidgetTest, TheScriptButtonsShowAndHideTheirObjectsAndTheQuitReachesTheApplication) {
  Engine::SceneObject* root = world->CreateObject("BoardUI");
  auto* ui = root->AddComponent<BoardUIComponent>();
  Engine::SceneObject* setting = world->CreateObject("Setting", root);
  Engine::SceneObject* group = world->CreateObject("Items", root);
  Engine::SceneObject* area = world->CreateObject("Area", root);
  ui->SettingButton = setting->GetRef();
  ui->SkillGroup = group->GetRef();
  ui->HighlightMoveAera = area->GetRef();

  ui->SetSettingButtonVisible(false);
  EXPECT_FALSE(setting->ActiveSelf());
  EXPECT_TRUE(group->ActiveSelf());
  ui->SetMagicItemGroupVisible(false);
  EXPECT_FALSE(group->ActiveSelf());
  ui->SetSettingButtonVisible(true);
  ui->SetMagicItemGroupVisible(true);
  EXPECT_TRUE(setting->ActiveSelf());
  EXPECT_TRUE(group->ActiveSelf());

  // A clone's buttons are its own.
  Engine::SceneObject* copy = world->Instantiate(root);
  auto* copied = copy->GetComponent<BoardUIComponent>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->SettingButton.Get()->Parent(), copy);
  EXPECT_EQ(copied->SkillGroup.Get()->Parent(), copy);
  EXPECT_EQ(copied->HighlightMoveAera.Get()->Parent(), copy);
  copied->SetSettingButtonVisible(false);
  EXPECT_TRUE(setting->ActiveSelf());

  int quits = 0;
  Vessa::Rez::RezAction<> quit(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("App.Actions.OnApplicationQuit"));
  const auto listener = quit.AddActionListener([&] { ++quits; });
  ui->OnApplicationQuit();
  EXPECT_EQ(quits, 1);
  listener->Dispose();

  // Without its objects nothing is reached.
  BoardUIComponent* bare = world->CreateObject("Bare")->AddComponent<BoardUIComponent>();
  bare->SetSettingButtonVisible(true);
  bare->SetMagicItemGroupVisible(true);
}

TEST_F(BoardWidgetTest, ADragHandCyclesEvery2AndAHalfSecondsFromItsStart) {
  Engine::SceneObject* finger = world->CreateObject("Finger");
  finger->AddComponent<Engine::Image>();
  auto* ani = finger->AddComponent<AnimatedImage>();
  auto* hand = finger->AddComponent<TutorialDragBehaviour>();
  world->Step();
  const Vector3 from{1.4f, -1.5f, 0}, to{5.4f, -1.5f, 0};
  hand->Show(from, to, 0.5f, 0.5f);
  EXPECT_EQ(finger->GetTransform().Position(), from);
  EXPECT_EQ(ani->PlayMode, AnimatedImage::PlayModes::Repeat);
  EXPECT_EQ(ani->Loop, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, to.x) << "pressed 0.5 s, dragged 0.5 s";
  Frames(30);
  EXPECT_TRUE(ani->Revert) << "released";
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, from.x) << "faded out and back at the start";
  Frames(30);
  EXPECT_FLOAT_EQ(finger->GetComponent<Engine::Image>()->GetColor().a, 1.0f);
  EXPECT_FALSE(ani->Revert) << "a new press at 2.5 s";
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, to.x);
  world->Destroy(finger);
  Frames(200);
}

TEST_F(BoardWidgetTest, AMultipleTapHandTapsEachPositionInTurnOneSecondEach) {
  Engine::SceneObject* finger = world->CreateObject("Finger");
  auto* hand = finger->AddComponent<TutorialMultipleClickBehaviour>();
  world->Step();
  hand->Show({}, 0.5f, 0.5f);
  EXPECT_EQ(world->Tweens().ActiveCount(), 0) << "no positions, no gesture";
  const std::vector<Vector3> cells{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  hand->Show(cells, 0.5f, 0.5f);
  std::vector<float> visited{finger->GetTransform().Position().x};
  for (int i = 0; i < 3; ++i) {
    Frames(60);
    visited.push_back(finger->GetTransform().Position().x);
  }
  EXPECT_EQ(visited, (std::vector<float>{1, 2, 3, 1}));
}

}  // namespace
}  // namespace Vavovi::Game
