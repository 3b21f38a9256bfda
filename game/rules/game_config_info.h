/*
 * Describes one row of battle configuration: plain values with their starting defaults, a field
 * list that pairs each data name with its member, and methods that interpret the row. References
 * to pieces, groups and levels are stored as string keys and resolved only when an accessor is
 * called, so a row can exist before the tables it points to. Callers normally start from the
 * shared "default" row and then read members directly or go through the accessors. Ability upgrade
 * tables are nested in the row and are reached by type first, then by level.
 */
#pragma once
// The battle's rule switches and constants: rows of the "Config" section; the
// row "default" is the configuration in force (GameConfigInfo::Default).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/rule_enums.h"
#include "model/core/rare_value.h"
#include "game/rules/rule_field.h"
#include "game/rules/rule_path.h"

namespace Vavovi::Infos {

// Declarations are enough here because the accessors only return shared_ptr to these types. Code
// that looks inside a returned object must include the full definition.
struct PieceInfo;
struct PieceGroup;
struct LevelInfo;

// One level of an ability level-up table.
struct AbilityLevelUpItem {
  // Not part of Fields(), so code that walks the field list neither sees nor sets it.
  RulePath PathName;
  std::int32_t CardCount = 0;
  std::int32_t Silver = 0;
  static constexpr std::string_view TypeName = "AbilityLevelUpItem";
  // Pairs a data name with a member pointer. The string is independent of the C++ name, so
  // renaming a member leaves the data name as it is unless the string is changed too.
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("CardCount", &AbilityLevelUpItem::CardCount),
                            Field("Silver", &AbilityLevelUpItem::Silver));
  }
};

// The level-up table of one ability type, one item per level from level 0.
struct AbilityLevelUpInfo {
  RulePath PathName;
  // A table whose type is never set counts as the Stick table, so FindAbilityLevelUp(Stick) can
  // return it if it comes first.
  AbilityTypes AbilityType = AbilityTypes::Stick;
  // The position is the level, so inserting or removing an item shifts the levels after it. Slots
  // may hold null, which keeps the later levels in place.
  std::vector<std::shared_ptr<AbilityLevelUpItem>> LevelUps;
  static constexpr std::string_view TypeName = "AbilityLevelUpInfo";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("AbilityType", &AbilityLevelUpInfo::AbilityType),
                            Field("LevelUps", &AbilityLevelUpInfo::LevelUps));
  }
  // The item of that level (possibly a null item), or null outside the table.
  std::shared_ptr<AbilityLevelUpItem> FindLevelUpItem(std::int32_t level) const;
};

// The initializers are the values of a row that nothing has filled in yet, so they act as the
// defaults for settings that are never assigned. The members are public and unchecked: ranges, and
// keys that must exist in other tables, are not verified here. The row from Default() is shared by
// its callers, so a change made through that pointer is seen by all of them.
struct GameConfigInfo {
  RulePath PathName;
  // The name of the row in its table. Default() asks for the key "default", so a row under any
  // other key is not picked up by it.
  std::string Key;
  std::int32_t OverflowPunish = 5;
  // Keys of LevelInfo rows. The position in this list is the index that GetAllLevels_Object and
  // MainLevelIndex take and that MainToAllLevel returns, so reordering the list changes the
  // meaning of stored indexes.
  std::vector<std::string> AllLevels;
  // Also LevelInfo keys, with positions of its own: a level generally has a different index here
  // than in AllLevels. Convert with MainLevelIndex or MainToAllLevel instead of passing one list's
  // index to the other.
  std::vector<std::string> MainLevels;
  std::int32_t DefaultVitalityConsume = 0;
  std::int32_t AttackInitialDishLength = 2;
  std::int32_t DefendInitialDishLength = 1;
  // Every bool in this struct starts as false, so a switch is on only after it has been assigned.
  bool OptionTwoStepStove = false;
  bool OptionOverrideFloatingFood = false;
  bool OptionRemoveButtomLock = false;
  bool OptionProtectTargetFromDefendArea = false;
  bool OptionAutoFillEmpty = false;
  bool OptionCloseDirection = false;
  bool OptionDishFoodFloating = false;
  bool MoveDishBlast = false;
  bool CanMoveFloatingPiece = false;
  std::int32_t FillFoodCountEachStep = 3;
  // Starts at 0.3, a fraction rather than the neutral 1, so leaving it unset still has a scaling
  // effect wherever it is multiplied in.
  float InitialStepShieldMultiplier = 0.3f;
  bool ShieldAbsorbGroupAttack = false;
  bool AutoCastMySkill = false;
  bool CanManualCastMySkill = false;
  bool ShowDefenderCards = false;
  bool StepTimeUpPunishment = false;
  bool EnergyPieceSleepOneStep = false;
  bool BombPieceSleepOneStep = false;
  bool EnsureOnDishAbility = false;
  bool StickOverflowLost = false;
  bool StickOverflowClearAll = false;
  bool StickOverflowReduceStep = false;
  bool StickFullIndicator = false;
  bool AutoStickEnabled = false;
  bool NewStepRemoveOneStickPiece = false;
  bool OptionAreaModeEnabled = false;
  bool OptionCanCreateAttackArea = false;
  bool CreateAttackAreaFar = false;
  bool CreateAttackAreaBomb = false;
  bool CreateAttackAreaStick = false;
  bool CreateAttackAreaPopTarget = false;
  bool CreateAttackAreaDish = false;
  bool CreateAttackAreaRainbow = false;
  bool CreateAttackAreaSkillPop = false;
  bool CreateAttackAreaSkillPlace = false;
  bool OptionScoreGrowArea = false;
  std::int32_t BuffCountMax = 8;
  bool BuffIsUniqueInBoard = false;
  bool AttackerBuffSleep = false;
  bool DefenderBuffSleep = false;
  bool AbilityBuffSleep = false;
  bool BuffReduceHpEachStep = false;
  bool BuffShieldAccumulate = false;
  bool BuffRestAttackTower = false;
  bool BuffRestAttackStep = false;
  bool BuffAbilityOrder = false;
  bool BuffHalfAttackCounter = false;
  // An enumeration rather than a switch: it starts at None, and code that tests it should compare
  // with named values, since the number 0 is not a named value of this type.
  BuffAutoAttackLevels BuffAttackLevel = BuffAutoAttackLevels::None;
  std::int32_t AttackerInitialEnergy = 3;
  std::int32_t DefenderInitialEnergy = 3;
  std::int32_t AttackerIncreaseEnergyEachStep = 1;
  std::int32_t DefenderIncreaseEnergyEachStep = 1;
  std::int32_t IncreaseEnergyEmptyRound = 1;
  std::int32_t IncreaseEnergyRestRounds = 1;
  std::int32_t StorageEnergyMax = 10;
  bool DefenderInitMaxEnergy = false;
  bool SameFoodEnergyShare = false;
  bool StickIncreaseMyEnergyOnly = false;
  bool PopTowerIncreaseMyEnergy = false;
  bool PopLandscapeIncreaseMyEnergy = false;
  bool CloseAreaAddMyEnergy = false;
  bool CloseAreaAddDefenderEnergy = false;
  bool FillMyPetsBeforeFinishStep = false;
  bool FillEnergyBallPetFirst = false;
  std::int32_t LightTowerEmitCount = 3;
  std::int32_t MaxShield = 50;
  // The factors from here to BoardRainbowTimes start at 0, not at the neutral 1 that
  // CloseAreaTimes and AttackMonsterTimes have. One that is left unset therefore wipes out any
  // product it enters.
  float BaseScore = 0.0f;
  float BonusTimes = 0.0f;
  float TotalComboTimes = 0.0f;
  float StickCountTimes = 0.0f;
  float RoundStickPopTimes = 0.0f;
  float SpecialTimes = 0.0f;
  float PowerTimes = 0.0f;
  float RainbowTimes = 0.0f;
  float BoardPopTimes = 0.0f;
  float BoardLineDishTimes = 0.0f;
  float BoardCrossDishTimes = 0.0f;
  float BoardRainbowTimes = 0.0f;
  // Starts at 10 while the factors before it start at 0, so an unset row still has a nonzero value
  // here.
  float ComboTimesMax = 10.0f;
  float CloseAreaTimes = 1.0f;
  float AttackMonsterTimes = 1.0f;
  // The four amounts are chosen by GetEnergyAdd. This one is also the fallback for a rarity
  // without a case of its own, so it affects more than the normal rarity.
  std::int32_t PetDefeatedAddEnergy_Normal = 0;
  std::int32_t PetDefeatedAddEnergy_Rare = 0;
  std::int32_t PetDefeatedAddEnergy_Epic = 0;
  std::int32_t PetDefeatedAddEnergy_Legend = 0;
  // The five keys from here to VinePieces name PieceGroup rows, not single pieces. A group
  // supplies a piece key for a given stack level, so putting a piece key here makes the lookup
  // search the wrong table.
  std::string StonePieces;
  std::string LockPieces;
  std::string GarbagePieces;
  std::string IcePieces;
  std::string VinePieces;
  // Keys of PieceInfo rows, reached by position. The spelling is repeated in the field list and in
  // the accessor names, so a change in the field list's string also changes the data name.
  std::vector<std::string> FavorateFoods;
  // From here to ClosedAreaPiece, each member holds the key of one PieceInfo row for one role.
  // They start empty, and the matching _Object accessor gives null until a key with a row is set.
  std::string LeafPiece;
  std::string StoneHotPiece;
  std::string EggClosedPiece;
  std::string EggOpenedPiece;
  std::string PowerPieceDummy;
  std::string RainbowPiece;
  std::string DonutPiece;
  std::string DishHori;
  std::string DishVert;
  std::string DishAutoLine;
  std::string DishAround;
  std::string BombPiece;
  std::string BombGarbagePiece;
  std::string BubblePiece;
  std::string StovePiece;
  std::string LightSourcePiece;
  std::string TianGouPiece;
  std::string RobotPieceBlue;
  std::string RobotPieceRed;
  std::string BoarPiece;
  std::string MushroomPiece;
  // A single piece, unlike VinePieces above, which names a group. The two are looked up in
  // different tables and are not interchangeable.
  std::string VinePiece;
  std::string AttackAreaPiece;
  std::string DefendAreaPiece;
  std::string ClosedAreaPiece;
  // Order matters only when a type occurs twice: FindAbilityLevelUp returns the first entry. Null
  // entries are allowed and skipped.
  std::vector<std::shared_ptr<AbilityLevelUpInfo>> AbilityLevelUp;
  bool TestMode = false;
  // A LevelInfo key. TestLevel_Object resolves it without looking at TestMode, so a caller that
  // wants the level only in test mode has to check the flag itself.
  std::string TestLevel;
  bool AllTestMode = false;
  bool SetStepTo100 = false;
  std::int32_t TestMaxStickPieces = 0;
  std::int32_t TestDishPower = 0;
  std::int32_t AroundCombo = 0;
  std::int32_t AroundDishNum = 0;
  std::int32_t AroundDishPop = 0;
  std::int32_t AroundRainbowPop = 0;
  std::int32_t AroundRainbowNum = 0;
  std::int32_t RankingOne = 0;
  std::int32_t RankingTwo = 0;
  std::int32_t RankingThree = 0;

  static constexpr std::string_view TypeName = "GameConfigInfo";
  // Being static and built from member pointers, the list belongs to the type and serves every
  // row; a value is reached by applying a pointer to a particular object.
  static constexpr auto Fields() {
    using R = GameConfigInfo;
    // Follows the order of declaration and covers every data member except PathName. A new member
    // needs an entry here too; without one, code that works through this list does not know it,
    // and the member keeps its initializer.
    return Vessa::FieldList(
        Field("Key", &R::Key),
        Field("OverflowPunish", &R::OverflowPunish), Field("AllLevels", &R::AllLevels),
        Field("MainLevels", &R::MainLevels), Field("DefaultVitalityConsume", &R::DefaultVitalityConsume),
        Field("AttackInitialDishLength", &R::AttackInitialDishLength),
        Field("DefendInitialDishLength", &R::DefendInitialDishLength),
        Field("OptionTwoStepStove", &R::OptionTwoStepStove),
        Field("OptionOverrideFloatingFood", &R::OptionOverrideFloatingFood),
        Field("OptionRemoveButtomLock", &R::OptionRemoveButtomLock),
        Field("OptionProtectTargetFromDefendArea", &R::OptionProtectTargetFromDefendArea),
        Field("OptionAutoFillEmpty", &R::OptionAutoFillEmpty),
        Field("OptionCloseDirection", &R::OptionCloseDirection),
        Field("OptionDishFoodFloating", &R::OptionDishFoodFloating), Field("MoveDishBlast", &R::MoveDishBlast),
        Field("CanMoveFloatingPiece", &R::CanMoveFloatingPiece),
        Field("FillFoodCountEachStep", &R::FillFoodCountEachStep),
        Field("InitialStepShieldMultiplier", &R::InitialStepShieldMultiplier),
        Field("ShieldAbsorbGroupAttack", &R::ShieldAbsorbGroupAttack), Field("AutoCastMySkill", &R::AutoCastMySkill),
        Field("CanManualCastMySkill", &R::CanManualCastMySkill), Field("ShowDefenderCards", &R::ShowDefenderCards),
        Field("StepTimeUpPunishment", &R::StepTimeUpPunishment),
        Field("EnergyPieceSleepOneStep", &R::EnergyPieceSleepOneStep),
        Field("BombPieceSleepOneStep", &R::BombPieceSleepOneStep),
        Field("EnsureOnDishAbility", &R::EnsureOnDishAbility), Field("StickOverflowLost", &R::StickOverflowLost),
        Field("StickOverflowClearAll", &R::StickOverflowClearAll),
        Field("StickOverflowReduceStep", &R::StickOverflowReduceStep),
        Field("StickFullIndicator", &R::StickFullIndicator), Field("AutoStickEnabled", &R::AutoStickEnabled),
        Field("NewStepRemoveOneStickPiece", &R::NewStepRemoveOneStickPiece),
        Field("OptionAreaModeEnabled", &R::OptionAreaModeEnabled),
        Field("OptionCanCreateAttackArea", &R::OptionCanCreateAttackArea),
        Field("CreateAttackAreaFar", &R::CreateAttackAreaFar),
        Field("CreateAttackAreaBomb", &R::CreateAttackAreaBomb),
        Field("CreateAttackAreaStick", &R::CreateAttackAreaStick),
        Field("CreateAttackAreaPopTarget", &R::CreateAttackAreaPopTarget),
        Field("CreateAttackAreaDish", &R::CreateAttackAreaDish),
        Field("CreateAttackAreaRainbow", &R::CreateAttackAreaRainbow),
        Field("CreateAttackAreaSkillPop", &R::CreateAttackAreaSkillPop),
        Field("CreateAttackAreaSkillPlace", &R::CreateAttackAreaSkillPlace),
        Field("OptionScoreGrowArea", &R::OptionScoreGrowArea), Field("BuffCountMax", &R::BuffCountMax),
        Field("BuffIsUniqueInBoard", &R::BuffIsUniqueInBoard), Field("AttackerBuffSleep", &R::AttackerBuffSleep),
        Field("DefenderBuffSleep", &R::DefenderBuffSleep), Field("AbilityBuffSleep", &R::AbilityBuffSleep),
        Field("BuffReduceHpEachStep", &R::BuffReduceHpEachStep),
        Field("BuffShieldAccumulate", &R::BuffShieldAccumulate),
        Field("BuffRestAttackTower", &R::BuffRestAttackTower), Field("BuffRestAttackStep", &R::BuffRestAttackStep),
        Field("BuffAbilityOrder", &R::BuffAbilityOrder), Field("BuffHalfAttackCounter", &R::BuffHalfAttackCounter),
        Field("BuffAttackLevel", &R::BuffAttackLevel), Field("AttackerInitialEnergy", &R::AttackerInitialEnergy),
        Field("DefenderInitialEnergy", &R::DefenderInitialEnergy),
        Field("AttackerIncreaseEnergyEachStep", &R::AttackerIncreaseEnergyEachStep),
        Field("DefenderIncreaseEnergyEachStep", &R::DefenderIncreaseEnergyEachStep),
        Field("IncreaseEnergyEmptyRound", &R::IncreaseEnergyEmptyRound),
        Field("IncreaseEnergyRestRounds", &R::IncreaseEnergyRestRounds),
        Field("StorageEnergyMax", &R::StorageEnergyMax), Field("DefenderInitMaxEnergy", &R::DefenderInitMaxEnergy),
        Field("SameFoodEnergyShare", &R::SameFoodEnergyShare),
        Field("StickIncreaseMyEnergyOnly", &R::StickIncreaseMyEnergyOnly),
        Field("PopTowerIncreaseMyEnergy", &R::PopTowerIncreaseMyEnergy),
        Field("PopLandscapeIncreaseMyEnergy", &R::PopLandscapeIncreaseMyEnergy),
        Field("CloseAreaAddMyEnergy", &R::CloseAreaAddMyEnergy),
        Field("CloseAreaAddDefenderEnergy", &R::CloseAreaAddDefenderEnergy),
        Field("FillMyPetsBeforeFinishStep", &R::FillMyPetsBeforeFinishStep),
        Field("FillEnergyBallPetFirst", &R::FillEnergyBallPetFirst),
        Field("LightTowerEmitCount", &R::LightTowerEmitCount), Field("MaxShield", &R::MaxShield),
        Field("BaseScore", &R::BaseScore), Field("BonusTimes", &R::BonusTimes),
        Field("TotalComboTimes", &R::TotalComboTimes), Field("StickCountTimes", &R::StickCountTimes),
        Field("RoundStickPopTimes", &R::RoundStickPopTimes), Field("SpecialTimes", &R::SpecialTimes),
        Field("PowerTimes", &R::PowerTimes), Field("RainbowTimes", &R::RainbowTimes),
        Field("BoardPopTimes", &R::BoardPopTimes), Field("BoardLineDishTimes", &R::BoardLineDishTimes),
        Field("BoardCrossDishTimes", &R::BoardCrossDishTimes), Field("BoardRainbowTimes", &R::BoardRainbowTimes),
        Field("ComboTimesMax", &R::ComboTimesMax), Field("CloseAreaTimes", &R::CloseAreaTimes),
        Field("AttackMonsterTimes", &R::AttackMonsterTimes),
        Field("PetDefeatedAddEnergy_Normal", &R::PetDefeatedAddEnergy_Normal),
        Field("PetDefeatedAddEnergy_Rare", &R::PetDefeatedAddEnergy_Rare),
        Field("PetDefeatedAddEnergy_Epic", &R::PetDefeatedAddEnergy_Epic),
        Field("PetDefeatedAddEnergy_Legend", &R::PetDefeatedAddEnergy_Legend), Field("StonePieces", &R::StonePieces),
        Field("LockPieces", &R::LockPieces), Field("GarbagePieces", &R::GarbagePieces),
        Field("IcePieces", &R::IcePieces), Field("VinePieces", &R::VinePieces),
        Field("FavorateFoods", &R::FavorateFoods), Field("LeafPiece", &R::LeafPiece),
        Field("StoneHotPiece", &R::StoneHotPiece), Field("EggClosedPiece", &R::EggClosedPiece),
        Field("EggOpenedPiece", &R::EggOpenedPiece), Field("PowerPieceDummy", &R::PowerPieceDummy),
        Field("RainbowPiece", &R::RainbowPiece), Field("DonutPiece", &R::DonutPiece),
        Field("DishHori", &R::DishHori), Field("DishVert", &R::DishVert), Field("DishAutoLine", &R::DishAutoLine),
        Field("DishAround", &R::DishAround), Field("BombPiece", &R::BombPiece),
        Field("BombGarbagePiece", &R::BombGarbagePiece), Field("BubblePiece", &R::BubblePiece),
        Field("StovePiece", &R::StovePiece), Field("LightSourcePiece", &R::LightSourcePiece),
        Field("TianGouPiece", &R::TianGouPiece), Field("RobotPieceBlue", &R::RobotPieceBlue),
        Field("RobotPieceRed", &R::RobotPieceRed), Field("BoarPiece", &R::BoarPiece),
        Field("MushroomPiece", &R::MushroomPiece), Field("VinePiece", &R::VinePiece),
        Field("AttackAreaPiece", &R::AttackAreaPiece), Field("DefendAreaPiece", &R::DefendAreaPiece),
        Field("ClosedAreaPiece", &R::ClosedAreaPiece), Field("AbilityLevelUp", &R::AbilityLevelUp),
        Field("TestMode", &R::TestMode), Field("TestLevel", &R::TestLevel), Field("AllTestMode", &R::AllTestMode),
        Field("SetStepTo100", &R::SetStepTo100), Field("TestMaxStickPieces", &R::TestMaxStickPieces),
        Field("TestDishPower", &R::TestDishPower), Field("AroundCombo", &R::AroundCombo),
        Field("AroundDishNum", &R::AroundDishNum), Field("AroundDishPop", &R::AroundDishPop),
        Field("AroundRainbowPop", &R::AroundRainbowPop), Field("AroundRainbowNum", &R::AroundRainbowNum),
        Field("RankingOne", &R::RankingOne), Field("RankingTwo", &R::RankingTwo),
        Field("RankingThree", &R::RankingThree));
  }

  // The row "default" of the configuration table in force, or null before one
  // is loaded. Follows every reload of the table.
  static std::shared_ptr<GameConfigInfo> Default();

  // Obstacle piece keys by stack level (clamped into the group); "" when the group is missing or empty.
  std::string GetStoneKey(std::int32_t stack) const;
  std::string GetLockKey(std::int32_t stack) const;
  std::string GetGarbageKey(std::int32_t stack) const;
  std::string GetIceKey(std::int32_t stack) const;
  std::string GetVineKey(std::int32_t stack) const;
  // The primary keys take no stack level: the group itself decides which piece is its primary one.
  // As with the keys by level, a missing group gives "", so test for an empty key before using it.
  std::string PrimaryStoneKey() const;
  std::string PrimaryLockKey() const;
  std::string PrimaryGarbageKey() const;

  // Returns the configured amount as it stands, without clamping. If only the Epic amount is set,
  // to 4, then Epic gives 4 and every other rarity gives 0.
  std::int32_t GetEnergyAdd(Vavovi::Model::RareValue rare) const;
  // The first step of a two-step lookup; FindLevelUpItem on the result is the second. Either step
  // can give null, so a caller must check the table before asking it for a level, and then check
  // the item.
  std::shared_ptr<AbilityLevelUpInfo> FindAbilityLevelUp(AbilityTypes type) const;
  // Positions between AllLevels and MainLevels; -1 when none matches. An index
  // outside its list throws ArgumentOutOfRangeException (message: the index).
  std::int32_t MainLevelIndex(std::int32_t index) const;
  // Takes an index into AllLevels, not MainLevels. It runs the whole search, with table lookups
  // for each main level tried, so keep the result when it is needed repeatedly. A level without a
  // row counts as not main.
  bool IsMainLevel(std::int32_t index) const { return MainLevelIndex(index) >= 0; }
  // Takes an index into MainLevels and returns one into AllLevels. Check for -1 before passing the
  // result on, because GetAllLevels_Object throws for it.
  std::int32_t MainToAllLevel(std::int32_t index) const;

  // The group accessors give the whole group where the key methods give only one piece key. They
  // look the group up on each call and return null when there is none, so check the result before
  // use.
  std::shared_ptr<PieceGroup> StonePieces_Object() const;
  std::shared_ptr<PieceGroup> LockPieces_Object() const;
  std::shared_ptr<PieceGroup> GarbagePieces_Object() const;
  std::shared_ptr<PieceGroup> IcePieces_Object() const;
  std::shared_ptr<PieceGroup> VinePieces_Object() const;
  // The piece each role field names, looked up on every call; null for an
  // empty or unknown key.
  std::shared_ptr<PieceInfo> LeafPiece_Object() const;
  std::shared_ptr<PieceInfo> StoneHotPiece_Object() const;
  std::shared_ptr<PieceInfo> EggClosedPiece_Object() const;
  std::shared_ptr<PieceInfo> EggOpenedPiece_Object() const;
  std::shared_ptr<PieceInfo> PowerPieceDummy_Object() const;
  std::shared_ptr<PieceInfo> RainbowPiece_Object() const;
  std::shared_ptr<PieceInfo> DonutPiece_Object() const;
  std::shared_ptr<PieceInfo> DishHori_Object() const;
  std::shared_ptr<PieceInfo> DishVert_Object() const;
  std::shared_ptr<PieceInfo> DishAutoLine_Object() const;
  std::shared_ptr<PieceInfo> DishAround_Object() const;
  std::shared_ptr<PieceInfo> BombPiece_Object() const;
  std::shared_ptr<PieceInfo> BombGarbagePiece_Object() const;
  std::shared_ptr<PieceInfo> BubblePiece_Object() const;
  std::shared_ptr<PieceInfo> StovePiece_Object() const;
  std::shared_ptr<PieceInfo> LightSourcePiece_Object() const;
  std::shared_ptr<PieceInfo> TianGouPiece_Object() const;
  std::shared_ptr<PieceInfo> RobotPieceBlue_Object() const;
  std::shared_ptr<PieceInfo> RobotPieceRed_Object() const;
  std::shared_ptr<PieceInfo> BoarPiece_Object() const;
  std::shared_ptr<PieceInfo> MushroomPiece_Object() const;
  std::shared_ptr<PieceInfo> VinePiece_Object() const;
  std::shared_ptr<PieceInfo> AttackAreaPiece_Object() const;
  std::shared_ptr<PieceInfo> DefendAreaPiece_Object() const;
  std::shared_ptr<PieceInfo> ClosedAreaPiece_Object() const;
  // The count is the exclusive upper bound for GetFavorateFoods_Object: with three keys the valid
  // indexes are 0, 1 and 2. Keys without a piece are counted too, so a loop over the count still
  // has to handle null.
  std::int32_t FavorateFoods_Count() const { return static_cast<std::int32_t>(FavorateFoods.size()); }
  std::shared_ptr<PieceInfo> GetFavorateFoods_Object(std::int32_t index) const;
  std::int32_t AllLevels_Count() const { return static_cast<std::int32_t>(AllLevels.size()); }
  // Throws for an index outside AllLevels, but gives null when the key at that index has no level
  // row. A caller therefore needs both a valid index and a null check.
  std::shared_ptr<LevelInfo> GetAllLevels_Object(std::int32_t index) const;
  std::int32_t MainLevels_Count() const { return static_cast<std::int32_t>(MainLevels.size()); }
  // The index counts within MainLevels. For a position in AllLevels, convert it with
  // MainLevelIndex first and handle -1, which would throw here.
  std::shared_ptr<LevelInfo> GetMainLevels_Object(std::int32_t index) const;
  // Null when TestLevel is empty or names no level, so a null check also covers a row without a
  // test level.
  std::shared_ptr<LevelInfo> TestLevel_Object() const;
};

}  // namespace Vavovi::Infos
