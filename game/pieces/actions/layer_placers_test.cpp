/*
 * Runs the freeze, light source and cover placers on a test board, stepping quarter-second frames
 * until their flights land, then checks the wraps, the Up layer, the logged calls and whether the
 * placer finished. Most tests create a placer through its factory and start it with UpdatePlacers;
 * the lock test builds and starts one by hand, and the light source starts by itself. All of them
 * share a fixture that changes the default game config and puts it back afterwards.
 */
#include "game/pieces/actions/layer_placers.h"

#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Infos::PieceWrapType;
using Model::AreaModes;
using Model::PieceFindOptions;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

class LayerPlacersTest : public ActionsTest {
protected:
  // The config is the shared default object, not a copy, so the whole value is saved before the
  // first change. The vine group is left to the tests that use it.
  void SetUp() override {
    ActionsTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    saved = *config;
    config->IcePieces = "RockGroup";
    config->LightSourcePiece = "Fig";
  }
  // Assigns the saved value back into the same object, so whoever else holds the pointer sees the
  // old settings again and no change leaks into the next test.
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }
  // Four frames of 0.25 s add up to the 1 s flight of lights and covers. The device's queued
  // actions run afterwards, before a test reads the log or the last placed piece.
  void Land(std::int32_t frames = 4) {
    StepFrames(frames, 0.25f);
    device->RunQueuedActions();
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
};

// The old lock has StackNum 2. Power 1 is refused because 2 > 1; Power 2 replaces it because 2 > 2
// is false, which pins the equal case.
TEST_F(LayerPlacersTest, ALockStrongerThanThePowerStays) {
  struct Case {
    std::int32_t power;
    bool replaced;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    // Both cases use the same cell and count log entries, so the layer and the log start empty
    // each time.
    board->LayerUp().Clear();
    log->Clear();
    ASSERT_EQ(Put("Chain2", 3, 3)->Info().StackNum, 2) << "the chain group's second stack";
    auto r = std::make_shared<PieceActionRequest>();
    r->FindOption = PieceFindOptions::FixedPosition;
    r->FixedPosition = {3, 3};
    r->Power = c.power;
    // Built directly and not queued on the board, so the test calls Start itself. The flag is
    // checked before that, as the constructor is what sets it.
    auto placer = std::make_shared<LockPlacer>(board.get(), r);
    EXPECT_EQ(r->AdditionalFlag, PieceFindAdditonalFlags::LayerUpEmpty);
    placer->Start();
    Land();
    EXPECT_TRUE(placer->IsFinished()) << "a refused flight still counts";
    DudodPiece* now = board->LayerUp().GetPiece(3, 3);
    ASSERT_NE(now, nullptr);
    // Piece, event and gravity pop go together: a refusal leaves Chain2 in place with no event and
    // no pop, a replacement gives one of each.
    EXPECT_EQ(now->TypeId(), c.replaced ? config->GetLockKey(c.power) : std::string("Chain2"));
    EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.LockPlaced"), c.replaced ? 1u : 0u);
    EXPECT_EQ(log->Count("GravityPop(Chain2"), c.replaced ? 1u : 0u);
  }
}

TEST_F(LayerPlacersTest, VinesCoverCountedCellsAndFireTheLockEvent) {
  config->VinePieces = "ChainGroup";
  Layout("A B\n");
  // Covers the second food, so the LayerUpEmpty flag leaves (0, 0) as the only cell to choose and
  // the random pick has one outcome.
  Put("Chain1", 1, 0);
  auto placer = PlacerExtensions::CreatePlacerVine(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                   AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll,
                                                   1, 0);
  board->UpdatePlacers();
  Land();
  EXPECT_TRUE(placer->IsFinished());
  ASSERT_NE(board->LayerUp().GetPiece(0, 0), nullptr) << "the only food without an Up piece";
  EXPECT_EQ(board->LayerUp().GetPiece(0, 0)->TypeId(), config->GetVineKey(1));
  EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.LockPlaced"), 1u);
  // The last placed piece is the vine on the Up layer, not the food beneath it.
  EXPECT_EQ(board->LastPlacedPiece.get(), board->LayerUp().GetPiece(0, 0));
}

// The covers' row is looked up once per placement: a key that names no row
// (no vine group configured, or a group the rules do not have) fails the
// start before any cover is made, and the placer ends.
TEST_F(LayerPlacersTest, ACoverWithoutARowFailsTheStart) {
  Layout("A B\n");
  const char* const groups[] = {"", "NoSuchGroup"};
  for (const char* group : groups) {
    SCOPED_TRACE(group);
    config->VinePieces = group;
    auto placer = PlacerExtensions::CreatePlacerVine(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                     AreaModes::All, SkillOpenAreaMode::One,
                                                     PieceFindOptions::FoodAll, 1, 0);
    // The failed start does not escape from this call. The frames are stepped all the same, to
    // show that no cover arrives later.
    board->UpdatePlacers();
    Land();
    EXPECT_TRUE(placer->IsFinished());
    EXPECT_EQ(board->LayerUp().GetPiece(0, 0), nullptr);
    EXPECT_EQ(board->LayerUp().GetPiece(1, 0), nullptr);
    EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.LockPlaced"), 0u);
  }
}

TEST_F(LayerPlacersTest, TheFreezeWrapsOnlyAnUnwrappedPiece) {
  PiecePtr apple = Put("Apple", 1, 1);
  auto placer = PlacerExtensions::CreateFreezeFood(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                   AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll,
                                                   3, 0.5f);
  board->UpdatePlacers();
  // The sound belongs to the start and is not held back by the delay.
  EXPECT_EQ(log->Count("PlaySound(Game_Garbage)"), 1u);
  // Five frames make 1.25 s, which is still too early; the sixth, at 1.5 s, lands the ice.
  Land(5);
  EXPECT_FALSE(placer->IsFinished()) << "the delay, then a flight of the request's duration";
  Land(1);
  EXPECT_TRUE(placer->IsFinished());
  EXPECT_EQ(apple->WrapType(), PieceWrapType::Ice);
  board->UpdatePlacers();

  // The apple is the only piece and now wears ice, so the second freeze finds no target and
  // finishes during its start, with no frame stepped.
  auto none = PlacerExtensions::CreateFreezeFood(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                 AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::FoodAll, 1,
                                                 0);
  board->UpdatePlacers();
  EXPECT_TRUE(none->IsFinished()) << "every candidate already wears a wrap";
}

// The dark food reaches the landing although the placer's own filter asks for unwrapped foods,
// because the cell (2, 5) is named by the caller.
TEST_F(LayerPlacersTest, TheLightSourceActsByTheTargetsWrap) {
  struct Case {
    const char* name;
    PieceWrapType before, after;
  } cases[] = {
      {"a dark food is cleared, not lit", PieceWrapType::Dark, PieceWrapType::None},
      {"a plain food is lit", PieceWrapType::None, PieceWrapType::Light},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LastPlacedPiece = nullptr;
    PiecePtr food = Put("Apple", 2, 5);
    food->SetWrap(c.before, false);
    board->PieceActions->CreateLightSourcePlacer(*board, {9, 9, 0}, {2, 5}, PlayerSides::MySide, 1);
    EXPECT_EQ(board->PlacerCount(), 1u) << "queued and started at once";
    Land();
    EXPECT_EQ(food->WrapType(), c.after);
    // Set when the light was sent, so this shows that the landing released the piece.
    EXPECT_FALSE(food->IsOperating);
    EXPECT_EQ(board->LastPlacedPiece, food);
    // A finished placer stays in the count until the next update removes it.
    board->UpdatePlacers();
    EXPECT_EQ(board->PlacerCount(), 0u);
  }
}

// With the find option None the factory returns null and queues nothing, so its callers have to
// expect null.
TEST_F(LayerPlacersTest, ALockOnTargetNeedsATarget) {
  EXPECT_EQ(PlacerExtensions::CreatePlacerLockOnTarget(*board, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                       AreaModes::All, SkillOpenAreaMode::One, PieceFindOptions::None,
                                                       1, 0),
            nullptr);
  EXPECT_EQ(board->PlacerCount(), 0u);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
