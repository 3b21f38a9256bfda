// The lose window of the battle scene itself ("Vavovi") as a player meets
// it after each kind of game the result windows serve: whether it opens,
// and the heading, the reason under it and the way home the player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/texts/text_helper.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/game_plays.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/screen_components.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

class LoseWindowScene : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    LoadBattleScene();
  }
  // Each battle loads the scene anew.
  void LoadBattleScene() {
    world.reset();
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    Frames(3);
    Engine::SceneObject* screens = world->Find("BattleScreens");
    ASSERT_NE(screens, nullptr);
    windows = screens->GetComponent<BattleResultWindowsComponent>();
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Handlers(), nullptr);
    // The game that ends is the fixture's, whose goal each case sets.
    windows->Handlers()->FindBoard = [this] {
      SettlementBoard sides;
      sides.BoardMain = board.get();
      return sides;
    };
  }
  void TearDown() override {
    world.reset();
    SettlementTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }

  std::unique_ptr<Engine::World> world;
  BattleResultWindowsComponent* windows = nullptr;
};

// Every kind of game: the battles open the window with the reason their
// settlement names (the towers left standing or the score), a guild
// adventure with the scene's own (none: the heading says it all); the
// others go home once the server has the result, with no window.
TEST_F(LoseWindowScene, EachKindOfGameShowsTheReasonItsSettlementNamesUnderTheHeading) {
  enum Goal { Open, ClearedWithoutScore };
  struct Case {
    const char* Name;
    GameModeEnum Mode;
    Goal State;
    bool GivenUp;
    bool Opens;
    const char* Reason;  // the text key under the heading; none for no line
  };
  const Case cases[] = {
      {"a main level, goal open", GameModeEnum::Level, Open, false, false, nullptr},
      {"a main level, score short", GameModeEnum::Level, ClearedWithoutScore, false, false, nullptr},
      {"a main level given up", GameModeEnum::Level, Open, true, false, nullptr},
      {"a challenge, towers left", GameModeEnum::ChallengeBattle, Open, false, true,
       "ClientText.LevelFailedReason_Tower"},
      {"a challenge, score short", GameModeEnum::ChallengeBattle, ClearedWithoutScore, false, true,
       "ClientText.LevelFailedReason_Score"},
      {"a challenge given up", GameModeEnum::ChallengeBattle, Open, true, true, "ClientText.LevelFailedReason_Tower"},
      {"a resource island, towers left", GameModeEnum::ResourceIsland, Open, false, true,
       "ClientText.LevelFailedReason_Tower"},
      {"a resource island, score short", GameModeEnum::ResourceIsland, ClearedWithoutScore, false, true,
       "ClientText.LevelFailedReason_Score"},
      {"a guild adventure", GameModeEnum::GuildAdventure, Open, false, true, nullptr},
      {"a guild adventure, score short", GameModeEnum::GuildAdventure, ClearedWithoutScore, false, true, nullptr},
      {"a solo adventure", GameModeEnum::SoloAdventure, Open, false, false, nullptr},
      {"a black-iron activity", GameModeEnum::BlackIronActivity, Open, false, false, nullptr},
      {"a custom level", GameModeEnum::Custom, Open, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(LoadBattleScene());
    Engine::SceneObject* panel = windows->Lose.Panel.Get();
    ASSERT_NE(panel, nullptr);
    Engine::Text* reason = windows->Lose.Reason.Get();
    ASSERT_NE(reason, nullptr);
    Engine::SceneObject* heading = nullptr;
    for (int i = 0; i < panel->ChildCount() && !heading; ++i)
      if (panel->GetChild(i)->Name() == "Title") heading = panel->GetChild(i);
    ASSERT_NE(heading, nullptr);
    const Engine::Text* headingText = heading->GetComponent<Engine::Text>();
    ASSERT_NE(headingText, nullptr);
    Engine::Text* back = windows->Lose.BackLabel.Get();
    ASSERT_NE(back, nullptr);
    board->StartRecording(nullptr);  // a game of its own
    board->SetGameResult(GameResults::None);
    goal->Cleared = c.State == ClearedWithoutScore;
    goal->ScoreWin = false;
    Play(c.Mode);
    client->Sent.clear();
    Vessa::Rez::RezMapper::Global()->Handle(c.GivenUp ? ClientModel::LoseVo::GiveUp() : ClientModel::LoseVo::Lose());
    Frames(2);
    if (!c.Opens) {
      EXPECT_NOT_SEEN(*world, heading);
      EXPECT_FALSE(panel->ActiveInHierarchy());
    } else {
      EXPECT_SEEN(*world, heading);
      EXPECT_FALSE(headingText->GetText().empty());
      const std::string expected = c.Reason ? Client::TextHelper::GetText(c.Reason) : std::string();
      EXPECT_EQ(reason->GetText(), expected);
      EXPECT_NE(reason->GetText(), headingText->GetText()) << "the reason says more than the heading";
      if (c.Reason) {
        EXPECT_SEEN(*world, &reason->GetSceneObject());
      }
      EXPECT_SEEN(*world, &back->GetSceneObject());
    }
    if (!client->Sent.empty()) Fail("done");  // the request answered, for the next case's
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
