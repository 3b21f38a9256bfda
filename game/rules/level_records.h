#pragma once
// Levels: the rows of the "Level" section, their win conditions and the level
// series record. A level's random piece picks draw from the caller's
// SeededRandom; the number and order of draws are part of each contract.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/board_kinds.h"
#include "game/rules/rule_enums.h"
#include "game/rules/rule_field.h"
#include "game/rules/rule_path.h"

namespace Vessa::Helpers {
class SeededRandom;
}

namespace Vavovi::Infos {

// The draws a level's random picks make: a whole number in [min, max). The
// board passes its SeededRandom (through the overloads that take one); tests
// pass a scripted source to pin the number and arguments of the draws.
struct RuleRandom {
  virtual ~RuleRandom() = default;
  virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
};

// The declared type of a level's win condition; the concrete kind is chosen
// by the element's "type" attribute.
struct LevelWinCondition {
  virtual ~LevelWinCondition() = default;
  virtual std::string_view KindName() const = 0;
  RulePath PathName;
};

// The base of the four kinds; it adds nothing.
struct LevelWinConditionBase : LevelWinCondition {};

struct LevelWinCondition_PopPiece final : LevelWinConditionBase {
  std::vector<std::shared_ptr<PopPieceCondition>> Pieces;
  static constexpr std::string_view TypeName = "LevelWinCondition_PopPiece";
  std::string_view KindName() const override { return TypeName; }
  static constexpr auto Fields() { return Vessa::FieldList(Field("Pieces", &LevelWinCondition_PopPiece::Pieces)); }
};

struct LevelWinCondition_Battle final : LevelWinConditionBase {
  static constexpr std::string_view TypeName = "LevelWinCondition_Battle";
  std::string_view KindName() const override { return TypeName; }
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct LevelWinCondition_DefeatBoss final : LevelWinConditionBase {
  std::vector<std::string> Pieces;
  std::int32_t Count = 0;
  static constexpr std::string_view TypeName = "LevelWinCondition_DefeatBoss";
  std::string_view KindName() const override { return TypeName; }
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Pieces", &LevelWinCondition_DefeatBoss::Pieces),
                            Field("Count", &LevelWinCondition_DefeatBoss::Count));
  }
  std::int32_t Pieces_Count() const { return static_cast<std::int32_t>(Pieces.size()); }
  // Throws ArgumentOutOfRangeException whose message is the index.
  std::shared_ptr<PieceInfo> GetPieces_Object(std::int32_t index) const;
};

struct LevelWinCondition_FreeBattle final : LevelWinConditionBase {
  static constexpr std::string_view TypeName = "LevelWinCondition_FreeBattle";
  std::string_view KindName() const override { return TypeName; }
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct LevelInfo;

// A list of level keys: a row of the optional "LevelSeries" section.
struct LevelSeriesInfo {
  RulePath PathName;
  std::string Key;
  std::vector<std::string> Levels;
  static constexpr std::string_view TypeName = "LevelSeriesInfo";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Key", &LevelSeriesInfo::Key), Field("Levels", &LevelSeriesInfo::Levels));
  }
  std::int32_t Levels_Count() const { return static_cast<std::int32_t>(Levels.size()); }
  // Throws ArgumentOutOfRangeException whose message is the index; null for an unknown key.
  std::shared_ptr<LevelInfo> GetLevels_Object(std::int32_t index) const;
};

struct LevelInfo {
  RulePath PathName;
  std::string Key;
  std::string Remark;
  std::int32_t SceneId = 0;
  SceneColorMode SceneColorStyle = SceneColorMode::Normal;
  std::int32_t BgmId = 0;
  LevelIconType Icon = LevelIconType::Normal;
  std::vector<std::shared_ptr<PieceSetup>> Pieces;
  std::vector<std::shared_ptr<PieceSetup>> PiecesA;
  std::vector<std::shared_ptr<PieceSetup>> PiecesB;
  std::vector<std::shared_ptr<PieceSetup>> PiecesC;
  std::vector<std::shared_ptr<PieceSetup>> PiecesD;
  PieceWrapType WrapType = PieceWrapType::None;
  std::int32_t WrapRate = 0;
  std::string LimitedPiece;
  std::int32_t LimitedPieceCount = 0;
  std::int32_t LimitedPieceStepSpan = 0;
  SpawnLibraryType LimitedPieceSpawn = SpawnLibraryType::None;
  std::vector<std::shared_ptr<PieceUpgradeInfo>> PieceUpgrades;
  std::int32_t UserStepLimit = 10;
  std::shared_ptr<LevelWinCondition> WinCondition;
  std::string LayerMain;
  std::string LayerDown;
  std::string LayerUP;
  std::string LayerDirection;
  std::string LayerArea;
  bool FillRandomFood = true;
  BoardFillOption FillOption = BoardFillOption::SlideDown;
  bool AutoFillOnTop = true;
  bool DoDirection = false;
  bool DisableAutoStick = false;
  RotationModes BoardRotationMode = RotationModes::None;
  RowLogicTypes Row1 = RowLogicTypes::None;
  RowLogicTypes Row2 = RowLogicTypes::None;
  RowLogicTypes Row3 = RowLogicTypes::None;
  RowLogicTypes Row4 = RowLogicTypes::None;
  RowLogicTypes Row5 = RowLogicTypes::None;
  RowLogicTypes Row6 = RowLogicTypes::None;
  RowLogicTypes Row7 = RowLogicTypes::None;
  RowLogicTypes Row8 = RowLogicTypes::None;
  std::int32_t WinSilverAdd = 0;
  std::int32_t WinGoldAdd = 0;
  std::int32_t WinVitalityAdd = 0;
  std::int32_t WinStarOne = 0;
  std::int32_t WinStarTwo = 0;
  std::int32_t WinStarThree = 0;

  static constexpr std::string_view TypeName = "LevelInfo";
  static constexpr auto Fields() {
    using R = LevelInfo;
    return Vessa::FieldList(
        Field("Key", &R::Key), Field("Remark", &R::Remark), Field("SceneId", &R::SceneId),
        Field("SceneColorStyle", &R::SceneColorStyle), Field("BgmId", &R::BgmId), Field("Icon", &R::Icon),
        Field("Pieces", &R::Pieces), Field("PiecesA", &R::PiecesA), Field("PiecesB", &R::PiecesB),
        Field("PiecesC", &R::PiecesC), Field("PiecesD", &R::PiecesD), Field("WrapType", &R::WrapType),
        Field("WrapRate", &R::WrapRate), Field("LimitedPiece", &R::LimitedPiece),
        Field("LimitedPieceCount", &R::LimitedPieceCount), Field("LimitedPieceStepSpan", &R::LimitedPieceStepSpan),
        Field("LimitedPieceSpawn", &R::LimitedPieceSpawn), Field("PieceUpgrades", &R::PieceUpgrades),
        Field("UserStepLimit", &R::UserStepLimit), Field("WinCondition", &R::WinCondition),
        Field("LayerMain", &R::LayerMain), Field("LayerDown", &R::LayerDown), Field("LayerUP", &R::LayerUP),
        Field("LayerDirection", &R::LayerDirection), Field("LayerArea", &R::LayerArea),
        Field("FillRandomFood", &R::FillRandomFood), Field("FillOption", &R::FillOption),
        Field("AutoFillOnTop", &R::AutoFillOnTop), Field("DoDirection", &R::DoDirection),
        Field("DisableAutoStick", &R::DisableAutoStick), Field("BoardRotationMode", &R::BoardRotationMode),
        Field("Row1", &R::Row1), Field("Row2", &R::Row2), Field("Row3", &R::Row3), Field("Row4", &R::Row4),
        Field("Row5", &R::Row5), Field("Row6", &R::Row6), Field("Row7", &R::Row7), Field("Row8", &R::Row8),
        Field("WinSilverAdd", &R::WinSilverAdd), Field("WinGoldAdd", &R::WinGoldAdd),
        Field("WinVitalityAdd", &R::WinVitalityAdd), Field("WinStarOne", &R::WinStarOne),
        Field("WinStarTwo", &R::WinStarTwo), Field("WinStarThree", &R::WinStarThree));
  }

  std::shared_ptr<PieceInfo> LimitedPiece_Object() const;

  // One weighted pick from library `type`; null (no draw) for None or an
  // unknown value. A pick that ends on entry k draws k + 1 times.
  std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, RuleRandom& rnd) const;
  std::string GetRandomPieceTypeId(SpawnLibraryType type, RuleRandom& rnd) const;
  // At most `retryCount` weighted picks until one passes the filter; `except`
  // empty means no exception. Null when none passes.
  std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, RuleRandom& rnd, bool mustFood,
                                                std::string_view except, std::int32_t retryCount) const;
  std::string GetRandomPieceTypeId(SpawnLibraryType type, RuleRandom& rnd, bool mustFood, std::string_view except,
                                   std::int32_t retryCount) const;
  // None draws nothing; otherwise one draw in [0, 100).
  PieceWrapType GetRandomPieceWrapType(RuleRandom& rnd) const;

  // The same, drawing from the board's generator.
  std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd) const;
  std::string GetRandomPieceTypeId(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd) const;
  std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd,
                                                bool mustFood, std::string_view except,
                                                std::int32_t retryCount) const;
  std::string GetRandomPieceTypeId(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd, bool mustFood,
                                   std::string_view except, std::int32_t retryCount) const;
  PieceWrapType GetRandomPieceWrapType(Vessa::Helpers::SeededRandom& rnd) const;

  std::shared_ptr<PieceInfo> GetPieceInfo(SpawnLibraryType type, std::int32_t index) const;
  std::vector<std::shared_ptr<PieceInfo>> GetPieceInfos(SpawnLibraryType type) const;
  RowLogicTypes GetRowLogic(std::int32_t index) const;
  // The Version of the challenge-level record stored under Key in the
  // configuration data, or 0 when there is none.
  std::int32_t GetChallengeLevelVersion() const;

private:
  // Weight sum of one library, taken on its first pick and kept for the row's life.
  struct RateInfo {
    bool Computed = false;
    std::int32_t RateAll = 0;
  };
  mutable RateInfo rates_[5];
  const std::vector<std::shared_ptr<PieceSetup>>* Library(SpawnLibraryType type, RateInfo** rate) const;
  static std::shared_ptr<PieceInfo> Pick(const std::vector<std::shared_ptr<PieceSetup>>& setups, RateInfo& rate,
                                         RuleRandom& rnd);
};

}  // namespace Vavovi::Infos
