#include "game/pieces/actions/obstacle_placers.h"

#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Model::AreaModes;
using Model::PieceFindOptions;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

class ObstaclePlacersTest : public ActionsTest {
protected:
  void SetUp() override {
    ActionsTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    saved = *config;
    config->TianGouPiece = "SpecialTianGou";
    config->StoneHotPiece = "Tower1";
    config->MushroomPiece = "Rock1";
    config->EggClosedPiece = "Egg";
    config->EggOpenedPiece = "Fig";
    config->StovePiece = "Grass";
  }
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }
  // Starts the placer in the placer pass, lands it, runs the main-thread
  // queue; the cell's Main piece afterwards.
  DudodPiece* Run(const PlacerExtensions::Placer& placer, Int2 cell, Infos::LayerId layer = Infos::LayerId::Main) {
    EXPECT_FALSE(placer->IsStarted()) << "queued unstarted";
    board->UpdatePlacers();
    StepFrames(4, 0.25f);
    device->RunQueuedActions();
    board->UpdatePlacers();
    return board->GetLayer(layer)->GetPiece(cell.x, cell.y);
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
};

TEST_F(ObstaclePlacersTest, EachObstacleReplacesItsTargetAndFiresItsEvent) {
  using Create = std::function<PlacerExtensions::Placer(DudodBoard&)>;
  const auto from = OriginPositionTypes::Tower;
  const auto side = PlayerSides::DefenderSide;
  const auto all = AreaModes::All;
  const auto one = SkillOpenAreaMode::One;
  const auto food = PieceFindOptions::FoodAll;
  struct Case {
    const char* name;
    Create create;
    std::string key;
    const char* event;  // "" for none
    const char* projectile;
    std::int32_t hp;  // 0: not checked
  } cases[] = {
      {"stone", [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerStone(b, from, side, all, one, food, 1, 0); },
       config->GetStoneKey(1), "Vavovi.Functions.StonePlaced", "EffectActor.DishGarbage", 0},
      {"bubble", [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerBubble(b, from, side, all, one, food, 0); },
       "SpecialBubble", "Vavovi.Functions.BubblePlaced", "", 0},
      {"hot stone",
       [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerStoneHot(b, from, side, all, one, food, 2, 0); },
       "Tower1", "Vavovi.Functions.HotStonePlaced", "EffectActor.DishBoss", 2},
      {"mushroom, the same event",
       [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerMushroom(b, from, side, all, one, food, 1, 0); },
       "Rock1", "Vavovi.Functions.HotStonePlaced", "EffectActor.DishBoss", 0},
      {"boss",
       [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerBossTianGou(b, from, side, all, one, food, 4, 0); },
       "SpecialTianGou", "Vavovi.Functions.BossTianGouPlaced", "EffectActor.DishBoss", 4},
      {"closed egg",
       [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerEgg(b, from, side, all, one, food, false, 0); },
       "Egg", "Vavovi.Functions.EggClosedPlaced", "", 0},
      {"opened egg: no event",
       [&](DudodBoard& b) { return PlacerExtensions::CreatePlacerEgg(b, from, side, all, one, food, true, 0); },
       "Fig", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    log->Clear();
    actionView->Projectiles.clear();
    board->LastPlacedPiece = nullptr;
    Put("Apple", 2, 3);
    auto placer = c.create(*board);
    DudodPiece* placed = Run(placer, {2, 3});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->TypeId(), c.key);
    EXPECT_TRUE(placer->IsFinished());
    EXPECT_EQ(board->LastPlacedPiece.get(), placed) << "named when the queued step ran";
    EXPECT_EQ(log->Count("DoControllerEvent"), *c.event ? 1u : 0u);
    if (*c.event) {
      EXPECT_EQ(log->Count(std::string("DoControllerEvent(") + c.event), 1u);
    }
    EXPECT_EQ(log->Count("PlaySound(Game_Garbage)"), 1u);
    ASSERT_EQ(actionView->Projectiles.size(), *c.projectile ? 1u : 0u);
    if (*c.projectile) {
      EXPECT_EQ(actionView->Projectiles[0]->Name, c.projectile);
    }
    if (c.hp) {
      EXPECT_EQ(placed->Hp(), c.hp);
    }
  }
}

TEST_F(ObstaclePlacersTest, TheSearchPrefersFloatingFoodsOnlyWhenTheSwitchIsOn) {
  struct Case {
    const char* name;
    bool override;
    Int2 chosen;
  } cases[] = {
      {"switch on: the floating food", true, {5, 5}},
      {"switch off: one draw among both", false, {-1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->InitializeRandom(kSeed);
    config->OptionOverrideFloatingFood = c.override;
    Put("Apple", 1, 1);
    Put("Bean", 5, 5)->StartFloating();
    auto placer = PlacerExtensions::CreatePlacerBubble(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                       AreaModes::All, SkillOpenAreaMode::One,
                                                       PieceFindOptions::FoodAll, 0);
    Run(placer, {0, 0});
    EXPECT_EQ(Draws(), 1) << "one draw: the floating search found its piece, or only the plain search ran";
    if (c.chosen.x >= 0) {
      EXPECT_EQ(board->LayerMain().GetPiece(5, 5)->TypeId(), "SpecialBubble");
    }
  }
}

TEST_F(ObstaclePlacersTest, WithoutATargetThePlacerEndsAtOnce) {
  struct Case {
    const char* name;
    const char* layout;
    std::function<PlacerExtensions::Placer(DudodBoard&)> create;
  } cases[] = {
      {"no food", "R R\n",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerBubble(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                     AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll,
                                                     0);
       }},
      {"an egg ignores its option but takes only rows 0 to 4", ".\n.\n.\n.\n.\nA\n",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerEgg(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                  AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::None,
                                                  false, 0);
       }},
      {"a stove needs a cell with nothing below", "A\n",
       [](DudodBoard& b) {
         b.LayerDown().SetPiece(0, 0, b.CreatePiece("Grass"), false, Engine::Ease::OutBack, 0, 0, false, nullptr);
         return PlacerExtensions::CreatePlacerStove(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                    AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll,
                                                    3, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    log->Clear();
    Layout(c.layout);
    auto placer = c.create(*board);
    board->UpdatePlacers();
    EXPECT_TRUE(placer->IsFinished());
    EXPECT_EQ(log->Count("PlaySound"), 0u);
  }
}

TEST_F(ObstaclePlacersTest, AStoveGoesOnTheDownLayerWithItsStepLife) {
  Put("Apple", 3, 0);
  auto placer = PlacerExtensions::CreatePlacerStove(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                    AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll,
                                                    3, 0);
  DudodPiece* stove = Run(placer, {3, 0}, Infos::LayerId::Down);
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(stove->TypeId(), "Grass");
  ASSERT_NE(stove->GetLogic<StepLifeStandIn>(), nullptr);
  EXPECT_EQ(stove->GetLogic<StepLifeStandIn>()->RestSteps, 3);
  EXPECT_NE(board->LayerMain().GetPiece(3, 0), nullptr) << "the Main piece stays";
  EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.StovePlaced"), 1u);
  EXPECT_TRUE(actionView->Projectiles.empty());
}

TEST_F(ObstaclePlacersTest, AnUnknownObstacleKeyFailsTheStartWithOneErrorLine) {
  config->TianGouPiece = "";
  Put("Apple", 0, 0);
  const std::size_t before = ErrorLines();
  auto placer = PlacerExtensions::CreatePlacerBossTianGou(*board, OriginPositionTypes::Tower,
                                                          PlayerSides::DefenderSide, AreaModes::All,
                                                          SkillOpenAreaMode::One, PieceFindOptions::FoodAll, 3, 0);
  board->UpdatePlacers();
  EXPECT_TRUE(placer->IsFinished());
  EXPECT_EQ(ErrorLines(), before + 1);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0)->TypeId(), "Apple");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
