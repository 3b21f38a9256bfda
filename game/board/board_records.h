#pragma once
// The small records the board passes around and its shared rule helpers.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"
#include "model/core/currency_records.h"
#include "model/core/rare_value.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

using NullableKey = Vessa::NullableString;
enum class GameResults : std::int32_t;

// Values are part of replays: never renumber.
enum class BlastOptions : std::int32_t {
  None = 0, Skill = 1, Skill_Penetration = 2, Skill_FullPenetration = 3, Skill_OneAndBubble = 4,
  Skill_FullBubble = 5,
};
enum class PopResult : std::int32_t { None = 0, DefendArea = 1, QueueRainbow = 2, ReduceHp = 3, Unwrap = 4, Pop = 5 };

// One entry of the stick, or a piece queued for a blast.
class PieceRef {
public:
  // A null overrideTypeId takes the piece's type (the piece must then be set).
  PieceRef(std::shared_ptr<DudodPiece> piece, Infos::DishTypes compondDishType, Infos::LayerId layer, std::int32_t u,
           std::int32_t v, std::int32_t power, NullableKey overrideTypeId);

  std::shared_ptr<DudodPiece> Piece;
  Infos::DishTypes CompondDishType;
  Infos::LayerId Layer;
  std::int32_t U;
  std::int32_t V;
  std::int32_t Power;
  std::string OverrideTypeId;
  BlastOptions BlastOption = BlastOptions::None;
};

// Pop counts of one piece type, by intent.
class PieceRecordItem {
public:
  static constexpr std::size_t IntentCount = 11;  // one per PopIntent value
  std::string PieceKey;
  std::int32_t TotalPopCount = 0;
  std::array<std::int32_t, IntentCount> PopCounts{};
};

struct PopState {
  bool Success = false;
  PopResult Result = PopResult::None;
  std::shared_ptr<DudodPiece> Piece;

  static PopState GetSuccess(PopResult result, std::shared_ptr<DudodPiece> piece) {
    return {true, result, std::move(piece)};
  }
  static PopState GetFailed(PopResult result = PopResult::None) { return {false, result, nullptr}; }
  // The pop touched a piece even when it did not remove it.
  bool PieceHit() const {
    return Success || Result == PopResult::QueueRainbow || Result == PopResult::ReduceHp ||
           Result == PopResult::Unwrap || Result == PopResult::Pop;
  }
};

// The summary of one finished game, sent with the mode through the global
// action "FinishGameMode".
class DudodGameSimpleStat final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Model::GamePlayResult Result = Model::GamePlayResult::Complete;
  std::int32_t Score = 0;
  std::int32_t DurationSec = 0;
  std::int32_t TargetCount = 0;
  std::int32_t Star = 0;
  std::int32_t SkillTimes = 0;
  std::int32_t DefeatOpponentPetTimes = 0;
  bool IsContinue = false;
};

// The rule switches level scripts and tutorials set; all off at construction.
class DudodBoardConfig {
public:
  bool StickPierceDisabled = false;
  bool StickPopDisabled = false;
  bool StickTouchDisabled = false;
  bool SkillDisabled = false;
  bool PieceMoveDisabled = false;
  bool PopButtonDisabled = false;
  bool FinishStepDisabled = false;
  bool UndoDisabled = false;
  bool QteDisabled = false;
  bool DisableMakeDish = false;
  bool DisableMakeMoveArea = false;
  bool DisableCloseArea = false;
  bool DisableStickSiblingPop = false;
  bool DisableEnergyBall = false;
  bool DisableTurnDialog = false;
  bool PreventZeroStep = false;
  bool CustomGameLose = false;
  bool CustomGameWin = false;
  bool StepRedTextDisabled = false;
  std::optional<bool> AutoCastMySkill;

  // Most setters take the flag that enables a feature and store its negation.
  void SetStickPierceEnabled(bool enabled) { StickPierceDisabled = !enabled; }
  void SetStickPopEnabled(bool enabled) { StickPopDisabled = !enabled; }
  void SetStickTouchEnabled(bool enabled) { StickTouchDisabled = !enabled; }
  void SetCanUseSkill(bool enabled) { SkillDisabled = !enabled; }
  void SetMoveEnabled(bool enabled) { PieceMoveDisabled = !enabled; }
  void SetPopButtonEnabled(bool enabled) { PopButtonDisabled = !enabled; }
  void SetFinishStepEnabled(bool enabled) { FinishStepDisabled = !enabled; }
  void SetUndoEnabled(bool enabled) { UndoDisabled = !enabled; }
  void SetQteEnabled(bool enabled) { QteDisabled = !enabled; }
  void SetCanMakeDish(bool enabled) { DisableMakeDish = !enabled; }
  void SetCanMakeMoveArea(bool enabled) { DisableMakeMoveArea = !enabled; }
  void SetCanCloseArea(bool enabled) { DisableCloseArea = !enabled; }
  void SetCanStickSiblingPop(bool enabled) { DisableStickSiblingPop = !enabled; }
  void SetCanFillEnergyBall(bool enabled) { DisableEnergyBall = !enabled; }
  void SetCanShowTurnDialog(bool canShow) { DisableTurnDialog = !canShow; }
  void SetStepRedTextEnabled(bool enabled) { StepRedTextDisabled = !enabled; }
  // These three store the flag as given.
  void SetPreventZeroStep(bool value) { PreventZeroStep = value; }
  void SetCustomGameLose(bool value);
  void SetCustomGameWin(bool value);
  void SetAutoCastMySkill(bool value) { AutoCastMySkill = value; }
  void UnsetAutoCastMySkill() { AutoCastMySkill.reset(); }
  // The script's value when set, else the negation of the player's
  // manual-casting setting.
  bool GetAutoCastMySkill() const;
};

struct DudodHelper {
  static Model::PlayerSides Opposite(Model::PlayerSides side) {
    return side == Model::PlayerSides::MySide ? Model::PlayerSides::DefenderSide : Model::PlayerSides::MySide;
  }
  static bool IsSpecificFood(Model::PetFoodType foodType);
  static bool IsSpecificFood(std::string_view pieceKey);
  static NullableKey GetFoodKey(Model::PetFoodType foodType);
  static std::shared_ptr<Infos::PieceInfo> GetFoodInfo(Model::PetFoodType foodType);
  static std::string GetPieceName(std::string_view pieceKey);

  // Texts of the data's client texts, the empty string where the data have
  // none (the compound-dish phrase reads as its key then, formatted).
  // The text of the enumeration value's record.
  static std::string GetFoodName(Model::PetFoodType foodType);
  static std::string GetRareText(Model::RareValue rare);
  static std::string GetCurrencyText(Model::CurrencyTypes currency);
  // GetFoodName for the six food kinds; empty for the energy ball and Any.
  static std::string GetSpecificFoodName(Model::PetFoodType foodType);
  // "LineDish" for a line, horizontal or vertical dish, "CrossDish" for a
  // cross, "Dish" for none and around (and any other value).
  static std::string GetDishName(Infos::DishTypes dishType);
  static std::string GetDishName(bool crossDish);
  // For the six food kinds the phrase "Phrase_CompondDish" with {0} the
  // food's name and {1} the dish's; the dish's name alone otherwise.
  static std::string GetDishName(Model::PetFoodType foodType, Infos::DishTypes dishType);
  static std::string GetDishName(Model::PetFoodType foodType, bool crossDish);

  // Wrap rules (the piece applies the same inside its properties).
  static bool PopInstead(Infos::PieceWrapType w) { return w == Infos::PieceWrapType::Ice; }
  static bool IsAttackable(Infos::PieceWrapType w) {
    return w == Infos::PieceWrapType::None || w == Infos::PieceWrapType::Ice || w == Infos::PieceWrapType::Jam ||
           w == Infos::PieceWrapType::Light;
  }
  static bool IsObstacle(Infos::PieceWrapType w) {
    return w == Infos::PieceWrapType::Ice || w == Infos::PieceWrapType::Jam;
  }
  static bool ShouldRemoveAtBottom(Infos::PieceWrapType w) { return w == Infos::PieceWrapType::Ice; }
  static bool CanPutInStick(Infos::PieceWrapType w) {
    return w == Infos::PieceWrapType::None || w == Infos::PieceWrapType::Light;
  }
  static bool CanPopByNeignbor(Infos::PieceWrapType w) { return IsObstacle(w); }
  static bool CanAttack(Infos::PieceWrapType w) {
    return w == Infos::PieceWrapType::None || w == Infos::PieceWrapType::Dark;
  }
  static bool IgnoreStick(Infos::PieceWrapType w) {
    return w == Infos::PieceWrapType::SleepOneStep || w == Infos::PieceWrapType::Dark;
  }
  static bool StickTouchPop(Infos::PieceWrapType w) { return w == Infos::PieceWrapType::Ice; }
  static bool GetIsInvincible(Infos::PieceWrapType w) { return w == Infos::PieceWrapType::Dark; }
  static NullableKey GetPopSound(Infos::PieceWrapType w) {
    if (w == Infos::PieceWrapType::Ice) return std::string("Game_IcePop");
    return std::nullopt;
  }
};

struct StatCodeHelper {
  static std::string GetCode(GameResults result);
  static std::string GetCode(Model::RareValue rare);
};

}  // namespace Vavovi::Game
