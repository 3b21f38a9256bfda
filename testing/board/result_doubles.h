#pragma once
// Doubles of the result part's seams: a host recording the HUD, stick, pet
// and view calls as "Name(args)" in a shared call log; a level setup whose
// step, shield, clock and respawn answers the test sets; a level goal that
// reports the result the test gives it; and a stand-in of the respawn offer
// on "Ads.HandleAdRespawn" that answers yes or no, or keeps the answer for
// the test to give later.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/callback.h"
#include "game/board/board_result_host.h"
#include "game/board/board_views.h"
#include "game/board/setups/dudod_game_setup.h"
#include "testing/board/sides_doubles.h"

namespace Vessa::Rez {
class RezNodeListener;
}

namespace Vavovi::Game::Testing {

class FakeResultHost final : public IBoardResultHost {
public:
  explicit FakeResultHost(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  float Frame = 1.0f / 60.0f;
  bool AutomationWorking = false;
  // The answer of TakeWinBonusPets.
  std::vector<OriginPositionTypes> WinBonusPets;
  // Run by StickMatchPop and UndoStickActions after they are logged.
  std::function<void(bool)> OnStickMatchPop;
  // The last figures shown.
  std::optional<std::int32_t> StepTimeShown;
  std::int32_t StepsShown = -1;
  // The board's DisableMakeDish at each bonus dish.
  std::vector<bool> DishDisabledAtBonus;

  float FrameTime() const override { return Frame; }
  void ShowSteps(std::int32_t steps, bool red) override;
  void ShowStepShield(std::int32_t shield, bool animate) override;
  void ShowStickCount(std::int32_t count, std::int32_t size) override;
  void HideStickCount() override;
  void ShowDishLength(std::int32_t length) override;
  void ShowScoreRate(float rate) override;
  void ShowStepTime(std::int32_t seconds) override;
  void HideStepTime() override;
  void ShowBattleRestTime(Vessa::TimeSpan rest) override;
  void ShowBattleExtraTime(Vessa::TimeSpan extra) override;
  void HideBattleRestTime() override;
  void HideStickIndicators() override;
  void ShowLevelClear() override;
  void ShakeMainBody(float strength) override;
  void ShowLostStep() override;
  void ShakeSteps(float strength) override;
  void CreateReduceStepPop(std::int32_t damaged) override;
  void SetSettingsButtonVisible(bool visible) override;
  bool IsStickAutomationWorking() const override { return AutomationWorking; }
  void StickMatchPop(bool forceFinishStep) override;
  void UndoStickActions() override;
  void SetPetsForLevelClear() override;
  std::vector<OriginPositionTypes> TakeWinBonusPets() override;
  void FinishPreviewAllPets(Model::PlayerSides side) override;
  void CreateBonusDish(DudodBoard& board, OriginPositionTypes from, Infos::DishTypes dishType, float score) override;
  void HandleWinFinal() override;
  void HandleLoseFinal() override;
  void SetupBattleStart() override;
  void UpdateScore() override;
  void HideMyBar() override;
  void CheckShowStickHint(bool force) override;
};

class ResultSetup final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Infos::LevelInfo> Level;
  std::int32_t Steps = 10;
  std::int32_t Shield = 4;
  bool ShieldEnabled = true;
  std::int32_t ThreeStarScore = 1000;
  bool AdRespawn = false;
  bool StepTime = false;
  Vessa::TimeSpan BattleSpan;
  bool Prolong = false;
  bool BonusDish = true;
  std::shared_ptr<Model::BattleMatchInfo> Match;
  // OnGameFinish's answers, in order.
  std::vector<bool> Finished;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return Steps; }
  std::int32_t StepShield() const override { return Shield; }
  bool StepShieldEnabled() const override { return ShieldEnabled; }
  std::int32_t GetStarScore(std::int32_t star) const override { return star == 3 ? ThreeStarScore : 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  bool SupportAdRespawn() const override { return AdRespawn; }
  bool RequireStepTime() const override { return StepTime; }
  Vessa::TimeSpan BattleTimeSpan() const override { return BattleSpan; }
  bool CanProlongBattleTime() const override { return Prolong; }
  bool CreateBonusDish() const override { return BonusDish; }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return Match; }
  void OnGameFinish(bool win) override { Finished.push_back(win); }
};

class ResultGoal final : public ILevelGoal, public ILevelGoalResult {
public:
  bool Cleared = false;
  bool ScoreWin = false;
  std::int32_t Rest = 0;
  std::int32_t Counters = 0;

  bool IsTargetPiece(const DudodPiece&) const override { return false; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  std::int32_t RestTargetCount() const override { return Rest; }
  bool CalculateLevelClear() override { return Cleared; }
  bool IsLevelCleared() const override { return Cleared; }
  bool CheckScoreWin() const override { return ScoreWin; }
  void SetupCounter() override { ++Counters; }
};

// Listens on the respawn offer while it lives. With an answer set it answers
// at once (`Times` times); without one it keeps the answer callback.
class RespawnOffer {
public:
  explicit RespawnOffer(std::optional<bool> answer = std::nullopt, std::int32_t times = 1);
  ~RespawnOffer();
  RespawnOffer(const RespawnOffer&) = delete;
  RespawnOffer& operator=(const RespawnOffer&) = delete;

  std::optional<bool> Answer;
  std::int32_t Times;
  std::int32_t Offers = 0;
  // The last answer callback kept.
  Vessa::Callback<void(bool)> Pending;

private:
  std::shared_ptr<Vessa::Rez::RezNodeListener> listener_;
};

// Writes the global entries the result part fires into a call log while it
// lives: "Event(name)", "PlaySound(key)", "StopSoundLoop(key)",
// "StopAllBgm()", "ClosePopupWindows()".
class ZozadRecorder {
public:
  explicit ZozadRecorder(std::shared_ptr<CallLog> log);
  ~ZozadRecorder();
  ZozadRecorder(const ZozadRecorder&) = delete;
  ZozadRecorder& operator=(const ZozadRecorder&) = delete;

private:
  std::shared_ptr<CallLog> log_;
  std::vector<std::shared_ptr<Vessa::Rez::RezNodeListener>> listeners_;
};

}  // namespace Vavovi::Game::Testing
