// The battle scene's result windows and assessment on their scene objects:
// what the panels show over the settlements and the in-memory server, and
// where their buttons lead.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/viewobjects/battle_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/screen_components.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

class ResultWindowsScene : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    world = std::make_unique<Engine::World>();
    auto* screens = world->CreateObject("BattleScreens");
    windows = screens->AddComponent<BattleResultWindowsComponent>();
    auto* win = world->CreateObject("WinPanel");
    win->SetActive(false);
    windows->Win.Panel = win->GetRef();
    windows->Win.Title = Text("Title", win);
    windows->Win.Score = Text("Score", win);
    for (std::size_t i = 0; i < windows->Win.Stars.size(); ++i) {
      auto* star = world->CreateObject("Star" + std::to_string(i + 1), win);
      windows->Win.Stars[i] = star->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    }
    windows->Win.OkButton = Button("OkButton", win);
    auto* lose = world->CreateObject("LosePanel");
    lose->SetActive(false);
    windows->Lose.Panel = lose->GetRef();
    windows->Lose.Reason = Text("Reason", lose);
    windows->Lose.BackButton = Button("BackButton", lose);
    world->Step();
    ASSERT_NE(windows->Handlers(), nullptr);
    // No board view in this scene: the settlements' board is the fixture's.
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
  Engine::Ref<Engine::Text> Text(const char* name, Engine::SceneObject* parent) {
    return world->CreateObject(name, parent)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  }
  Engine::Ref<Engine::Button> Button(const char* name, Engine::SceneObject* parent) {
    return world->CreateObject(name, parent)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  }
  static bool Lit(const Engine::Ref<Engine::Image>& star) { return star.Get()->GetColor().g > 0.5f; }
  bool Shown(const Engine::Ref<Engine::SceneObject>& panel) const { return panel.Get()->ActiveSelf(); }

  std::unique_ptr<Engine::World> world;
  BattleResultWindowsComponent* windows = nullptr;
};

TEST_F(ResultWindowsScene, AWonLevelShowsItsScoreAndStarsThenItsOkButtonLeadsHome) {
  Play(GameModeEnum::Level);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
  EXPECT_TRUE(Shown(windows->Win.Panel));
  EXPECT_FALSE(windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf()) << "no way on before the count";
  EXPECT_FALSE(Shown(windows->Lose.Panel));

  auto result = std::make_shared<Protocol::FinishLevelResult>();
  result->Star = 2;
  Answer(result);
  for (int i = 0; i < 600 && !windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf(); ++i) world->Step();
  ASSERT_TRUE(windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(windows->Win.Score.Get()->GetText(), "121");
  EXPECT_TRUE(Lit(windows->Win.Stars[0]));
  EXPECT_TRUE(Lit(windows->Win.Stars[1]));
  EXPECT_FALSE(Lit(windows->Win.Stars[2])) << "a two-star win";

  log.clear();
  windows->Win.OkButton.Get()->Press();
  EXPECT_FALSE(Shown(windows->Win.Panel));
  EXPECT_EQ(std::count(log.begin(), log.end(), "door 0"), 1) << "home once, with no reward to show";
}

TEST_F(ResultWindowsScene, AGivenUpBattleShowsWhyAndItsBackButtonLeadsHome) {
  struct Case {
    const char* Name;
    GameModeEnum Mode;
    bool Popped;
  };
  const Case cases[] = {
      {"a challenge", GameModeEnum::ChallengeBattle, true},
      // A main level leaves on its own once the server has the result.
      {"a main level", GameModeEnum::Level, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    windows->Lose.Panel.Get()->SetActive(false);
    Play(c.Mode);
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
    EXPECT_EQ(Shown(windows->Lose.Panel), c.Popped);
    if (!c.Popped) continue;
    EXPECT_FALSE(windows->Lose.Reason.Get()->GetText().empty());
    log.clear();
    windows->Lose.BackButton.Get()->Press();
    EXPECT_EQ(log, std::vector<std::string>{"door 0"});
  }
}

TEST_F(ResultWindowsScene, AButtonPressedAfterItsWindowsAreGoneDoesNothing) {
  Play(GameModeEnum::ChallengeBattle);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
  ASSERT_TRUE(Shown(windows->Lose.Panel));
  const Engine::Ref<Engine::Button> back = windows->Lose.BackButton;
  world->Destroy(&windows->GetSceneObject());
  world->Step();
  log.clear();
  ASSERT_NE(back.Get(), nullptr);
  back.Get()->Press();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
