#pragma once
// The application's tree entries the battle screens reach beyond the
// board's own (BoardZozad): the local save of a pending win, the values the
// home page shows after a game, the server-stopping flag and the door back
// to the main scene. The application owns the entries; the paths and value
// types here are its.
#include <cstdint>
#include <memory>

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/boxed.h"
#include "model/core/reward_info.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Game {

class ScreenZozad {
public:
  ScreenZozad() = delete;

  static constexpr const char* LocalLevelRequestPath = "LocalStorage.LevelRequest";
  static constexpr const char* IsGameServerStoppingPath = "GameConnection.IsGameServerStopping";
  static constexpr const char* DelayRewardsPath = "Delay.Rewards";
  static constexpr const char* DelayStarPath = "Delay.Star";
  static constexpr const char* DelayRankPath = "Delay.Rank";
  static constexpr const char* CloseDoorToMainScenePath = "Scene.Actions.CloseDoorToMainScene";
  static constexpr const char* CloseDoorToGameScenePath = "Scene.Actions.CloseDoorToGameScene";
  static constexpr const char* SubPageShowingPath = "Gui.LevelPage.SubPageShowing";
  static constexpr const char* TutorialHoldOnPath = "Tutortial.Board.TutorialHoldOn";
  static constexpr const char* GuiHighlightGameSystemPath = "Gui.HighlightGameSystem";

  static Vessa::Boxed LocalLevelRequest();
  static void SetLocalLevelRequest(const Vessa::Boxed& request);
  static bool IsGameServerStopping();
  static void SetIsGameServerStopping(bool stopping);
  static std::shared_ptr<Model::RewardInfo> DelayRewards();
  static void SetDelayRewards(const std::shared_ptr<Model::RewardInfo>& rewards);
  static std::int32_t DelayStar();
  static void SetDelayStar(std::int32_t star);
  static std::int32_t DelayRank();
  static void SetDelayRank(std::int32_t rank);
  static void CloseDoorToMainScene(Functions::PageId page);
  static void CloseDoorToGameScene();
  static bool SubPageShowing();
  static void SetSubPageShowing(bool showing);
  // The board waits that many seconds before the tutorial goes on.
  static void TutorialHoldOn(float seconds);
  static void GuiHighlightGameSystem(Model::GameSystemEnum system);
};

}  // namespace Vavovi::Game
