// The stand-ins keep the contracts of the client's services: what a key
// places, which log line a bad key writes, a projectile's hit, fingers by
// cell, and a yes/no question answered from the next queue pass.
#include "testing/battle/battle_stand_ins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/gui_stand_ins.h"

namespace Vavovi::Game::Testing {
namespace {

// Gives each test its own world, the error lines logged while it runs, and a parent object to
// place batches under.
class StandIns : public ::testing::Test {
protected:
  void SetUp() override {
    // The singleton is not part of the world, so it is reset on its own, here and again once the
    // world has ended.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Engine::WorldSettings s;
    // One Step() is 1/60 s, so waits in these tests are counted in frames.
    s.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(s);
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Error) errors.push_back(std::string(m.Text));
    });
    parent = world->CreateObject("parent");
    // Away from the origin, because there a local and a global placement would give the same spot
    // and the test could not tell them apart.
    parent->GetTransform().SetPosition({10, 20, 0});
  }
  void TearDown() override {
    // The listener captures this fixture, so it must go before the fixture does. Errors logged
    // while the world ends are therefore not collected.
    Engine::RemoveLogListener(logId);
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  std::unique_ptr<Engine::World> world;
  std::uint64_t logId = 0;
  std::vector<std::string> errors;
  // Owned by the world, so it is not to be used after TearDown resets that.
  Engine::SceneObject* parent = nullptr;
};

// Sends each key through two batches, one object and one projectile, and compares both what was
// placed and what was logged.
TEST_F(StandIns, EffectActorsPlaceTheirKeyOrWriteTheServicesLine) {
  EffectActorStandIn actors(*world, {"EffectActor.Unknown"});
  struct Case {
    std::string key;
    bool placed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"EffectActor.Spark", true, {}},
      {"", false, {"Effect actor key is empty."}},
      {"EffectActor.Unknown", false, {"Effect actor key not found : EffectActor.Unknown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (const bool global : {false, true}) {
      errors.clear();
      // Batches of earlier passes are still under the parent, so the count is taken afresh: the
      // known key goes from 0 to 1, then from 1 to 2, and the new child is at index before.
      const int before = parent->ChildCount();
      actors.StartBatch(parent, c.key, {1, 2, 0}, 2, global);
      EXPECT_EQ(errors, c.lines);
      // An ASSERT, since GetChild(before) below relies on the child being there.
      ASSERT_EQ(parent->ChildCount(), before + (c.placed ? 1 : 0));
      if (!c.placed) continue;
      Engine::SceneObject* made = parent->GetChild(before);
      EXPECT_EQ(made->Name(), c.key);
      EXPECT_EQ(global ? made->GetTransform().Position() : made->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 0}));
    }
    errors.clear();
    Engine::SceneObject* object = actors.StartAsObject(c.key);
    EXPECT_EQ(object != nullptr, c.placed);
    if (object) {
      EXPECT_EQ(object->Parent(), nullptr);
    }
    Engine::SceneObject* projectile = actors.StartAsProjectile(c.key, true);
    EXPECT_EQ(projectile != nullptr, c.placed);
    // StartAsObject and StartAsProjectile each write the line after errors was cleared, so a bad
    // key gives it twice; for the known key the doubled list is still empty.
    std::vector<std::string> twice = c.lines;
    twice.insert(twice.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(errors, twice);
  }
  EXPECT_THROW(actors.StartBatch(nullptr, "EffectActor.Spark", {}, 1, false), Vessa::ArgumentNullException);
  // A batch lasts the effect's life span.
  Frames(61);
  // 61 frames are about 1.017 s, just past the 1 s given to Destroy. Children already removed pass
  // as well, as the loop then has nothing to look at.
  for (int i = 0; i < parent->ChildCount(); ++i) EXPECT_TRUE(parent->GetChild(i)->IsPendingDestroy());
}

TEST_F(StandIns, AProjectileGoesOnItsHitAndCountsItOnce) {
  EffectActorStandIn actors(*world);
  Engine::SceneObject* projectile = actors.StartAsProjectile("EffectActor.Shot", false);
  ASSERT_NE(projectile, nullptr);
  // SendMessage gives the number of takers here: ImpactTaker returns false for any other name, so
  // 0.
  EXPECT_EQ(projectile->SendMessage("Other"), 0);
  EXPECT_EQ(projectile->SendMessage("Impact"), 1);
  // No frame has run since the first hit, so this holds whether or not the object is still there
  // to hear it.
  EXPECT_EQ(projectile->SendMessage("Impact"), 0) << "once";
  EXPECT_EQ(actors.Impacts(), 1);
  // The hit only asks for the destruction; after this frame the object can no longer be found by
  // its key.
  Frames(1);
  EXPECT_EQ(world->Find("EffectActor.Shot"), nullptr);
}

TEST_F(StandIns, FingersAreFoundByTheirCellUntilClosed) {
  FingerTipsStandIn fingers(*world);
  fingers.ShowFingerTips({0, 0, 0}, 1);
  fingers.ShowFingerTips({1, 0, 0}, 2, 3, 1);
  fingers.ShowFingerTips({2, 0, 0}, 2, 3, 1);  // the earlier one of the cell stays on show
  EXPECT_EQ(fingers.Count(), 3);
  // Removes the third finger, the one the map holds for the cell. The second is still on show
  // there, yet the next call is false because the entry has been erased.
  EXPECT_TRUE(fingers.RemovePosition(2, 3));
  EXPECT_FALSE(fingers.RemovePosition(2, 3));
  EXPECT_FALSE(fingers.RemovePosition(0, 0));
  // The first and second fingers are left. No frame has run, so the removed one is left out for
  // being pending.
  EXPECT_EQ(fingers.Count(), 2);
  fingers.Close();
  EXPECT_EQ(fingers.Count(), 0);
}

TEST_F(StandIns, AYesNoQuestionIsAnsweredByScriptFromTheNextQueuePass) {
  // Handle queues the answer only if there is an application instance; without one no callback
  // would run.
  Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
  Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
  YesNoDialogs dialogs;
  // Two answers for three questions, so the third falls back to no.
  dialogs.Answers = {true, false};
  std::vector<std::string> answers;
  for (const char* question : {"first", "second", "third"}) {
    auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
    vo->Message = question;
    // The question pointer is captured by value and points to a string literal, so it is still
    // good when the callback runs in a later frame.
    vo->OnYes = Vessa::Callback<void()>([&answers, question] { answers.push_back(std::string(question) + ":yes"); });
    vo->OnNo = Vessa::Callback<void()>([&answers, question] { answers.push_back(std::string(question) + ":no"); });
    dialogs.Handle(vo);
    // Looks for an answer that begins with this question: when "second" has just been asked the
    // last entry is "first:yes", which passes.
    EXPECT_TRUE(answers.empty() || answers.back().rfind(question, 0) != 0) << "not inside the asker's call";
    Frames(1);
  }
  EXPECT_EQ(dialogs.Asked, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(answers, (std::vector<std::string>{"first:yes", "second:no", "third:no"})) << "no answers left: no";
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
}

TEST_F(StandIns, AnUnansweredYesNoQuestionIsAnOpenDialogWindow) {
  using Functions::WindowLayers;
  Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
  Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
  auto gui = std::make_shared<GuiStandIn>(*world);
  YesNoDialogs dialogs;
  dialogs.CountIn(gui);
  // Only "first" gets a yes; "second" finds the script empty, so its OnYes never runs.
  dialogs.Answers = {true};
  // Starts at -1 so that an answer that never ran cannot be mistaken for the expected count of 0.
  std::int32_t openWhenAnswered = -1;
  auto ask = [&](const char* question) {
    auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
    vo->Message = question;
    // Captures by reference, so openWhenAnswered and gui must live until the queue has run, as
    // they do in this test.
    vo->OnYes = Vessa::Callback<void()>([&] {
      openWhenAnswered = gui ? gui->Manager().GetWindowCount(WindowLayers::Dialog) : -1;
    });
    dialogs.Handle(vo);
  };
  ask("first");
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 1) << "open while its answer waits";
  EXPECT_TRUE(gui->Manager().IsWindowPopped(WindowLayers::Dialog));
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Normal), 0);
  // The queue drains in a fixed step, which the first 1/60 s frame may lack.
  Frames(2);
  EXPECT_EQ(openWhenAnswered, 0) << "closed before the answer runs";
  EXPECT_EQ(gui->Manager().GetWindowCount(WindowLayers::Dialog), 0);
  // A closed window stays in Windows(), so its name and text can still be read after the count is
  // back to 0.
  ASSERT_EQ(gui->Windows().size(), 1u);
  EXPECT_EQ(gui->Windows()[0].Name, "YesNoDialogVo");
  EXPECT_EQ(gui->Windows()[0].Text, "first");

  // The window manager going first leaves the queued answer to run alone.
  ask("second");
  // Drops the only owning pointer, as the dialogs hold a weak one. The queued action then fails to
  // lock it and skips the close.
  gui.reset();
  Frames(2);
  EXPECT_EQ(dialogs.Asked, (std::vector<std::string>{"first", "second"}));
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
