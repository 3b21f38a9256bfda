#pragma once
// What the settlements read and write of the win and lose windows. The
// windows' scene parts (groups, buttons, texts, the goal panel's move) are
// reached through the virtual hooks, which the scene components implement
// and tests record; the rest is plain state the windows act on frame by
// frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/callback.h"
#include "framework/types/error_result.h"
#include "model/core/chest_quality.h"
#include "model/core/reward_info.h"

namespace Vavovi::Game {

class DudodBoard;
class DudodPetList;
class GameSettlement;

// The finished game as the windows hand it on: the board model and the two
// sides' pet lists (either may be absent: no keys).
struct SettlementBoard {
  DudodBoard* BoardMain = nullptr;
  const DudodPetList* MyPetList = nullptr;
  const DudodPetList* DefenderPetList = nullptr;
};

// The tower count a level goal still needs; a goal without towers has none.
class ILevelGoalTowers {
public:
  virtual ~ILevelGoalTowers() = default;
  virtual std::int32_t RestTowerCount() const = 0;
};

enum class WinWindowStages : std::int32_t { None = 0, CountScore = 1, CountTower = 2, ShowStar = 3 };

// The shown state of the window's scene objects the settlements lay out.
struct WinWindowLayout {
  bool ChallengeGroup = false;
  bool NormalLevelGroup = false;
  bool NextButton = false;
  bool BackButton = false;
  float OkButtonScale = 1;
  bool TowerCountText = false;
  std::string TowerCountTextValue;
  bool TowerCountIncrText = false;
  std::string TowerCountIncrTextValue;
  bool ChallengeText = false;
  std::string ChallengeTextValue;
};

class WinWindowComponent : public std::enable_shared_from_this<WinWindowComponent> {
public:
  virtual ~WinWindowComponent() = default;

  SettlementBoard Board;
  std::int32_t FinalScore = 0;
  Functions::PageId _backPageId = Functions::PageId::Home;
  std::shared_ptr<GameSettlement> _settlement;

  bool _buttonEnabled = false;
  std::vector<std::shared_ptr<Model::RewardInfo>> _rewardList;
  Model::ChestQuality _chestQuality = Model::ChestQuality::Quality1;
  WinWindowStages _winWindowStage = WinWindowStages::None;
  std::int32_t _rollingScore = 0;
  std::int32_t _rollingScoreFinal = 0;
  std::int32_t _rollingTower = 0;
  std::int32_t _rollingTowerFinal = 0;
  Vessa::Callback<void()> _additionalRewardAction;
  float _additionRewardRate = 0;
  float _additionButtonDelay = 0;
  std::int32_t FinishStar = 0;
  float LevelGoalMoveDuration = 0.5f;
  WinWindowLayout Layout;

  // The goal panel scales to (1.1, 1.1, 1) and moves to `position` (or by
  // it, when `relative`) over LevelGoalMoveDuration; `done` runs at the end
  // of the move.
  virtual void MoveLevelGoal(float x, float y, bool relative, std::function<void()> done) = 0;
  // The resend question after a failed win request.
  virtual void AskForResending() = 0;
  // A refusal by the server: its text is shown, then the flow goes home.
  virtual void ShowRefusal(const std::shared_ptr<Vessa::ErrorResult>& error) = 0;
};

class LoseWindowComponent : public std::enable_shared_from_this<LoseWindowComponent> {
public:
  virtual ~LoseWindowComponent() = default;

  SettlementBoard Board;
  std::int32_t FinalScore = 0;
  bool GiveUp = false;
  std::shared_ptr<GameSettlement> _settlement;
  // The shown reason and the level buttons the settlements hide.
  std::string ReasonText;
  bool LevelBackButton = true;
  bool LevelRetryButton = true;

  // The resend question after a failed lose request.
  virtual void AskForResend() = 0;
};

}  // namespace Vavovi::Game
