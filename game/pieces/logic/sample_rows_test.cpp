// The sample rules hold a row for every behaviour the tiles implement; a
// piece made from each row gets that behaviour from the real registry.
// A row that lost its switch, or a switch that no longer attaches its
// behaviour, shows here before a level built on the row plays wrong.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/board/tile_logic.h"
#include "game/rules/game_config_info.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/pieces/tiles_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using K = PieceLogicKind;

class SampleRowsTest : public PiecesTest {
protected:
  void SetUp() override {
    PiecesTest::SetUp();
    PieceLogicFactories::Clear();
    PieceLogic::RegisterPieceLogics();
  }
  void TearDown() override {
    PieceLogicFactories::Clear();
    PiecesTest::TearDown();
  }

  // Whether the piece carries a behaviour of the class the kind's factory
  // makes.
  static bool Has(const DudodPiece& piece, PieceLogicKind kind) {
    const auto probe = PieceLogicFactories::Create(kind);
    if (!probe) return false;
    const DudodPieceLogic& wanted = *probe;
    for (const auto& logic : piece.Logics()) {
      if (!logic) continue;
      const DudodPieceLogic& attached = *logic;
      if (typeid(attached) == typeid(wanted)) return true;
    }
    return false;
  }
};

TEST_F(SampleRowsTest, EverySampleRowGetsItsBehaviour) {
  struct Case {
    const char* key;
    std::vector<PieceLogicKind> kinds;
  } cases[] = {
      {"Apple", {K::PutInStick, K::Food, K::SelfFloating}},
      {"SpecialRainBow", {K::Rainbow}},
      {"SpecialDish", {K::EmptyDish}},
      {"SpecialStake", {K::Stake}},
      {"SpecialBubble", {K::Bubble}},
      {"SpecialWater", {K::Water}},
      {"SpecialBombBubble", {K::BombBubble}},
      {"SpecialMovableBomb", {K::BombBubble, K::StoneHot}},
      {"SpecialFloatButton", {K::FloatButton}},
      {"SpecialPlaceButton", {K::PlaceButton}},
      {"SpecialDeliverButton", {K::DeliverButton}},
      {"SpecialDirectionChain", {K::Direction}},
      {"SpecialRotationButton", {K::RotationButton}},
      {"SpecialSmallButton", {K::SmallButton}},
      {"SpecialStoneHot", {K::StoneHot}},
      {"SpecialTianGou", {K::BossTianGou}},
      {"SpecialCrystal", {K::Crystal}},
      {"SpecialSeedling", {K::Seedling}},
      {"SpecialLightTower", {K::LightTower}},
      {"Freezer", {K::FoodFreeze}},
      {"HeatPop", {K::PopByHeat}},
      {"Fan", {K::RandomFan}},
      {"SpringPad", {K::Spring}},
      {"SampleSpawnPoint", {K::Spawn}},
      {"SampleSwapper", {K::Swap}},
      {"SampleDeliverer", {K::Deliver}},
      {"SamplePlant", {K::Plant}},
      {"SampleStepLife", {K::StepLife}},
      {"SampleCloneEmptyNeignborOne", {K::Clone}},
      {"SampleCloneEmptyNeignbor", {K::Clone}},
      {"SampleCloneFoodNeignbor", {K::Clone}},
      {"SampleCloneFoodNeignborOne", {K::Clone}},
      {"SampleCloneEmptyAll4", {K::Clone}},
      {"SampleCloneEmptyAll8", {K::Clone}},
      {"SampleCloneRandom", {K::Clone}},
  };
  std::vector<bool> covered(static_cast<std::size_t>(K::Count), false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const PiecePtr piece = board->CreatePiece(c.key);
    ASSERT_NE(piece, nullptr);
    for (const PieceLogicKind kind : c.kinds) {
      EXPECT_TRUE(Has(*piece, kind)) << PieceLogicKindName(kind);
      covered[static_cast<std::size_t>(kind)] = true;
    }
  }
  for (std::size_t k = 0; k < covered.size(); ++k)
    EXPECT_TRUE(covered[k]) << "no sample row for " << PieceLogicKindName(static_cast<PieceLogicKind>(k));
}

// One cloner row per mode, in the order of the modes.
TEST_F(SampleRowsTest, TheClonerRowsCoverEveryMode) {
  using M = Infos::PieceCloneModes;
  const std::pair<const char*, M> rows[] = {
      {"SampleCloneEmptyNeignborOne", M::EmptyNeignborOne}, {"SampleCloneEmptyNeignbor", M::EmptyNeignbor},
      {"SampleCloneFoodNeignbor", M::FoodNeignbor},         {"SampleCloneFoodNeignborOne", M::FoodNeignborOne},
      {"SampleCloneEmptyAll4", M::EmptyAll4},               {"SampleCloneEmptyAll8", M::EmptyAll8},
      {"SampleCloneRandom", M::Random},
  };
  for (const auto& [key, mode] : rows) {
    const auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
    ASSERT_NE(info, nullptr) << key;
    EXPECT_EQ(info->CloneMode, mode) << key;
    EXPECT_EQ(info->CloneTarget, "Apple") << key;
  }
}

// The placed kinds the game configuration names: eggs, robots, the donut
// and the marker shown while energy pieces change. Each key must name a
// row of the Main layer, or the placers that use it make nothing.
TEST_F(SampleRowsTest, TheConfiguredPlacedKindsNameRowsOfTheMainLayer) {
  const auto config = Infos::GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  using Getter = std::shared_ptr<Infos::PieceInfo> (Infos::GameConfigInfo::*)() const;
  struct Case {
    const char* name;
    const std::string Infos::GameConfigInfo::*key;
    Getter object;
    const char* expected;
  } cases[] = {
      {"closed egg", &Infos::GameConfigInfo::EggClosedPiece, &Infos::GameConfigInfo::EggClosedPiece_Object,
       "SampleEggClosed"},
      {"opened egg", &Infos::GameConfigInfo::EggOpenedPiece, &Infos::GameConfigInfo::EggOpenedPiece_Object,
       "SampleEggOpened"},
      {"energy marker", &Infos::GameConfigInfo::PowerPieceDummy, &Infos::GameConfigInfo::PowerPieceDummy_Object,
       "SamplePowerDummy"},
      {"donut", &Infos::GameConfigInfo::DonutPiece, &Infos::GameConfigInfo::DonutPiece_Object, "SampleDonut"},
      {"blue robot", &Infos::GameConfigInfo::RobotPieceBlue, &Infos::GameConfigInfo::RobotPieceBlue_Object,
       "SampleRobotBlue"},
      {"red robot", &Infos::GameConfigInfo::RobotPieceRed, &Infos::GameConfigInfo::RobotPieceRed_Object,
       "SampleRobotRed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((*config).*c.key, c.expected);
    const auto info = ((*config).*c.object)();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Layer, Infos::LayerId::Main);
    const PiecePtr piece = board->CreatePiece(c.expected);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->TypeId(), c.expected);
  }
  // The opened egg is a food the stick takes: the food hints count it.
  const auto opened = config->EggOpenedPiece_Object();
  EXPECT_TRUE(opened->IsFood);
  EXPECT_TRUE(opened->CanPutInStick);
  const PiecePtr egg = board->CreatePiece("SampleEggOpened");
  EXPECT_TRUE(Has(*egg, K::Food));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
