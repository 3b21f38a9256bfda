// The screens' scene components: their names, and the assessment dialog's
// life on its scene object.
#include "game/view/screens/screen_components.h"

#include <gtest/gtest.h>

#include "client/viewobjects/battle_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/zozad_entries.h"
#include "game/view/battle_view_components.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/debug_keys.h"
#include "game/view/screens/defence_layout.h"
#include "game/view/screens/level_tester.h"
#include "model/guild/guild_adventure.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

// The battle view's registration is called here in place of RegisterScreenComponents, so a pass
// also shows that the screens' names are reached through it.
TEST(ScreenComponents, TheBattleViewRegistersTheScreensButNotTheDebugKeys) {
  Engine::ComponentRegistry registry;
  RegisterBattleViewComponents(registry);
  for (const char* name :
       {"BattleAssessmentDialog", "BattleResultWindows", "DefenseSetupComponent", "TurnDialogComponent",
        "StickUpgradeComponent"})
    EXPECT_TRUE(registry.Has(name)) << name;
  EXPECT_FALSE(registry.Has("GameDebugComponent"));
  EXPECT_TRUE(registry.Has("InputComponent"));
  EXPECT_TRUE(registry.Has("MainTouchComponent"));
#ifdef DUDOD_DEBUG_REQUESTS
  // Both branches assert, so a build in which this test and the registering code disagree about
  // the macro fails either way.
  EXPECT_TRUE(registry.Has("LevelTestComponent")) << "a developer build";
#else
  EXPECT_FALSE(registry.Has("LevelTestComponent")) << "not outside developer builds";
#endif
}

TEST(ScreenComponents, TheAssessmentDialogHandlesRecordsWhileItsObjectLives) {
  auto device = Vessa::Testing::ManualDevice::Install();
  Engine::World world;
  auto* object = world.CreateObject("Assessment");
  auto* component = object->AddComponent<BattleAssessmentDialogComponent>();
  // The dialog is made at the component's start, which this first step runs; Dialog() is read only
  // afterwards.
  world.Step();
  // This is a shared_ptr copy, not a reference into the component: it keeps the dialog alive after
  // the object is destroyed, so its fields can still be read at the end.
  const auto dialog = component->Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->CurrentBoard(), nullptr) << "no board view in this scene";

  // Each call builds a new record with a non-null Data, so the two sends share nothing and a null
  // _guildAdventure later can't be blamed on an empty record.
  auto record = [] {
    auto vo = std::make_shared<ClientModel::AssessmentGuildAdventureVo>();
    vo->Data = std::make_shared<GuildModel::GuildAdventureInfo>();
    return vo;
  };
  // The record goes through the global mapper, not straight to the dialog, so it arrives only if
  // the component has registered its handler there.
  Vessa::Rez::RezMapper::Global()->Handle(record());
  EXPECT_TRUE(dialog->Shown.Popped);
  EXPECT_NE(dialog->_guildAdventure, nullptr);
  // The buttons come on after a second of unscaled frames.
  for (int i = 0; i < 70 && !dialog->Shown.ButtonsEnabled; ++i) world.Step();
  // The loop above ends on the flag or after 70 steps, whichever comes first; this check tells the
  // two apart.
  EXPECT_TRUE(dialog->Shown.ButtonsEnabled);

  world.Destroy(object);
  world.Step();
  // The first record left _guildAdventure set. Without this reset the null check below would fail
  // on that old value even with the handler gone.
  dialog->Reset();
  Vessa::Rez::RezMapper::Global()->Handle(record());
  EXPECT_EQ(dialog->_guildAdventure, nullptr) << "the handler went with its object";
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST(ScreenComponents, TheResultWindowsHandleWinAndLoseWhileTheirObjectLives) {
  auto device = Vessa::Testing::ManualDevice::Install();
  Engine::World world;
  auto* object = world.CreateObject("ResultWindows");
  auto* component = object->AddComponent<BattleResultWindowsComponent>();
  world.Step();
  // The copy keeps the handlers and their windows readable once the component is gone.
  const auto handlers = component->Handlers();
  ASSERT_NE(handlers, nullptr);
  // No board view in this scene: the records reach the windows, which have
  // no board to settle and change nothing.
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
  EXPECT_TRUE(handlers->Lose->GiveUp) << "the give-up record reached the lose window";
  EXPECT_EQ(handlers->Lose->Board.BoardMain, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
  EXPECT_FALSE(handlers->Win->Shown);
  // The board's respawn offer is answered by the lose window: without ads,
  // no, from the next queue pass.
  std::vector<bool> answers;
  // The callback captures answers by reference, so it has to run while this test's locals live;
  // the queue pass below sees to that.
  BoardZozad::HandleAdRespawn(Vessa::Callback<void(bool)>([&](bool yes) { answers.push_back(yes); }));
  // Still empty at this point: the answer must not be given from inside the call.
  EXPECT_TRUE(answers.empty());
  device->RunQueuedActions();
  // The expected vector has one element, false, so no answer, a second answer or a yes would each
  // fail.
  EXPECT_EQ(answers, std::vector<bool>{false});

  world.Destroy(object);
  world.Step();
  // The first give-up left this flag true; it is cleared so that only a handler still registered
  // could set it again.
  handlers->Lose->GiveUp = false;
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
  EXPECT_FALSE(handlers->Lose->GiveUp) << "the handler went with its object";
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST(ScreenComponents, TheDefenceEditorWithoutABoardViewTakesNoInput) {
  auto device = Vessa::Testing::ManualDevice::Install();
  Engine::World world;
  // The object is merely named "Board": the editor component is the one thing added to it, so
  // there is no board view to lay out over.
  auto* component = world.CreateObject("Board")->AddComponent<DefenseSetupSceneComponent>();
  world.Step();
  ASSERT_NE(component->Editor(), nullptr);
  // The press comes after the start step, so the updates that follow run with a pointer down and
  // no board.
  world.GetInput().PressPointer({10, 10});
  world.Step();
  world.Step();
  EXPECT_EQ(component->Editor()->_board, nullptr);
  EXPECT_FALSE(component->Editor()->IsDirty());
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST(ScreenComponents, TheLevelTesterBringsTheDebugKeysOnADesktopOnce) {
  auto device = Vessa::Testing::ManualDevice::Install();
  Engine::World world;
  auto* object = world.CreateObject("Tester");
  auto* tester = object->AddComponent<LevelTestComponent>();
  // The defaults are read before the first step, so they are the values the component holds before
  // its start has run.
  EXPECT_EQ(tester->DebugLevel, "SideLevel.S_001_01");
  EXPECT_EQ(tester->TargetScore, 10000);
  EXPECT_EQ(tester->StepLimit, 30);
  EXPECT_EQ(tester->MyPetLevels[5], 1);
  world.Step();
  // The second step would expose keys added on every frame: the count below must still be 1, not
  // 2.
  world.Step();
  EXPECT_EQ(object->GetComponents<GameDebugComponent>().size(), 1u);
}

}  // namespace
}  // namespace Vavovi::Game
