#include "game/board/board_records.h"

#include "framework/reactive/rez_tree.h"
#include "game/board/board_test_support.h"
#include "game/board/zozad_entries.h"

namespace Vavovi::Game::Testing {
namespace {

class RecordsTest : public BoardTest {};

TEST_F(RecordsTest, PieceRefTakesThePieceTypeOnlyWithoutOverride) {
  PiecePtr a = board->CreatePiece("Apple");
  PieceRef plain(a, Infos::DishTypes::None, Infos::LayerId::Main, 1, 2, 0, std::nullopt);
  EXPECT_EQ(plain.OverrideTypeId, "Apple");
  EXPECT_EQ(plain.BlastOption, BlastOptions::None);
  PieceRef other(a, Infos::DishTypes::None, Infos::LayerId::Main, 1, 2, 0, std::string("Bean"));
  a->MakeRainbowPiece();
  EXPECT_EQ(other.OverrideTypeId, "Bean");
  EXPECT_THROW(PieceRef(nullptr, Infos::DishTypes::None, Infos::LayerId::Main, 0, 0, 0, std::nullopt),
               Vessa::NullReferenceException);
}

TEST(BoardRecords, PopStateAndRecordItem) {
  EXPECT_FALSE(PopState::GetFailed().PieceHit());
  EXPECT_TRUE(PopState::GetFailed(PopResult::ReduceHp).PieceHit());
  EXPECT_FALSE(PopState::GetFailed(PopResult::ReduceHp).Success);
  EXPECT_FALSE(PopState::GetFailed(PopResult::DefendArea).PieceHit());
  EXPECT_TRUE(PopState::GetSuccess(PopResult::None, nullptr).PieceHit());
  PieceRecordItem item;
  EXPECT_EQ(item.PopCounts.size(), 11u);
  for (auto c : item.PopCounts) EXPECT_EQ(c, 0);
}

TEST(BoardRecords, ConfigSettersStoreTheNegationExceptThree) {
  DudodBoardConfig c;
  using S = void (DudodBoardConfig::*)(bool);
  struct Row {
    S Setter;
    bool DudodBoardConfig::*Field;
    bool Negates;
  };
  const Row rows[] = {
      {&DudodBoardConfig::SetStickPierceEnabled, &DudodBoardConfig::StickPierceDisabled, true},
      {&DudodBoardConfig::SetStickPopEnabled, &DudodBoardConfig::StickPopDisabled, true},
      {&DudodBoardConfig::SetStickTouchEnabled, &DudodBoardConfig::StickTouchDisabled, true},
      {&DudodBoardConfig::SetCanUseSkill, &DudodBoardConfig::SkillDisabled, true},
      {&DudodBoardConfig::SetMoveEnabled, &DudodBoardConfig::PieceMoveDisabled, true},
      {&DudodBoardConfig::SetPopButtonEnabled, &DudodBoardConfig::PopButtonDisabled, true},
      {&DudodBoardConfig::SetFinishStepEnabled, &DudodBoardConfig::FinishStepDisabled, true},
      {&DudodBoardConfig::SetUndoEnabled, &DudodBoardConfig::UndoDisabled, true},
      {&DudodBoardConfig::SetQteEnabled, &DudodBoardConfig::QteDisabled, true},
      {&DudodBoardConfig::SetCanMakeDish, &DudodBoardConfig::DisableMakeDish, true},
      {&DudodBoardConfig::SetCanMakeMoveArea, &DudodBoardConfig::DisableMakeMoveArea, true},
      {&DudodBoardConfig::SetCanCloseArea, &DudodBoardConfig::DisableCloseArea, true},
      {&DudodBoardConfig::SetCanStickSiblingPop, &DudodBoardConfig::DisableStickSiblingPop, true},
      {&DudodBoardConfig::SetCanFillEnergyBall, &DudodBoardConfig::DisableEnergyBall, true},
      {&DudodBoardConfig::SetCanShowTurnDialog, &DudodBoardConfig::DisableTurnDialog, true},
      {&DudodBoardConfig::SetStepRedTextEnabled, &DudodBoardConfig::StepRedTextDisabled, true},
      {&DudodBoardConfig::SetPreventZeroStep, &DudodBoardConfig::PreventZeroStep, false},
      {&DudodBoardConfig::SetCustomGameLose, &DudodBoardConfig::CustomGameLose, false},
      {&DudodBoardConfig::SetCustomGameWin, &DudodBoardConfig::CustomGameWin, false},
  };
  for (const Row& r : rows) EXPECT_FALSE(c.*(r.Field)) << "off at construction";
  EXPECT_FALSE(c.AutoCastMySkill.has_value());
  for (const Row& r : rows) {
    (c.*(r.Setter))(true);
    EXPECT_EQ(c.*(r.Field), !r.Negates);
    (c.*(r.Setter))(false);
    EXPECT_EQ(c.*(r.Field), r.Negates);
  }
}

TEST(BoardRecords, AutoCastFollowsTheSettingUntilAScriptSetsIt) {
  auto tree = Vessa::Rez::RezTree::Global();
  DudodBoardConfig c;
  tree->SetData(BoardZozad::ManualSkillCastingPath, true);
  EXPECT_FALSE(c.GetAutoCastMySkill());
  tree->SetData(BoardZozad::ManualSkillCastingPath, false);
  EXPECT_TRUE(c.GetAutoCastMySkill());
  c.SetAutoCastMySkill(false);
  EXPECT_FALSE(c.GetAutoCastMySkill());
  c.UnsetAutoCastMySkill();
  EXPECT_TRUE(c.GetAutoCastMySkill());
}

TEST(BoardRecords, HelpersAndStatCodes) {
  for (auto s : {Model::PlayerSides::MySide, Model::PlayerSides::DefenderSide})
    EXPECT_EQ(DudodHelper::Opposite(DudodHelper::Opposite(s)), s);
  EXPECT_FALSE(DudodHelper::IsSpecificFood(Model::PetFoodType::EnergyBall));
  EXPECT_FALSE(DudodHelper::IsSpecificFood(Model::PetFoodType::Any));
  EXPECT_EQ(DudodHelper::GetFoodKey(Model::PetFoodType::Any), std::nullopt);
  EXPECT_EQ(DudodHelper::GetPopSound(Infos::PieceWrapType::Ice), std::string("Game_IcePop"));
  EXPECT_EQ(DudodHelper::GetPopSound(Infos::PieceWrapType::Dark), std::nullopt);
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::None), "");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::LevelClear), "clear");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::Win), "clear");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::Lose), "failed");
  EXPECT_EQ(StatCodeHelper::GetCode(GameResults::GiveUp), "giveUp");
  EXPECT_EQ(StatCodeHelper::GetCode(Model::RareValue::Legend), "legend");
}

TEST_F(RecordsTest, FoodHelpersReadTheRuleTables) {
  EXPECT_EQ(DudodHelper::GetFoodKey(Model::PetFoodType::Sushi), std::string("Bean"));
  EXPECT_TRUE(DudodHelper::IsSpecificFood("Apple"));
  EXPECT_FALSE(DudodHelper::IsSpecificFood("Rock1"));
  EXPECT_EQ(DudodHelper::GetPieceName("Nope"), "Nope");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
