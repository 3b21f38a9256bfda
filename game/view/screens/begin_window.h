#pragma once
// What the game begin window shows of a level before it starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/foundation/callback.h"
#include "framework/foundation/text.h"
#include "framework/types/error_result.h"
#include "model/core/chest_quality.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Game {

// The first-time reward picture: the currency's picture for the currency
// qualities (Ring, Gold, Vitality, Diamond), the chest's for the others; open
// once the level has a star.
std::string BeginChestTexture(Model::ChestQuality quality, std::int32_t star);

// The best score: its digits above 0, "-----" for none; a negative score
// leaves the shown text as it is.
std::string BestScoreText(std::int32_t highScore, const std::string& current);

// A game's vitality cost: nothing for a level that takes none.
std::int32_t BeginLevelCost(bool vitalityDisabled, std::int32_t battleVitality);

}  // namespace Vavovi::Game

namespace Vavovi::Infos {
struct LevelWinCondition;
}
namespace Vavovi::Model {
struct LevelBasicInfo;
struct PlayerLevelItem;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

struct BeginTextColour {
  float R = 1, G = 1, B = 1;
  bool operator==(const BeginTextColour&) const = default;
};
inline constexpr BeginTextColour kBeginGold{1, 0.87f, 0.416f};
inline constexpr BeginTextColour kBeginRed{1, 0, 0};

// What the window's scene objects show; the scene component copies it onto
// its texts, buttons and picture.
struct BeginShown {
  std::string LevelText;
  std::string VitalityText;
  BeginTextColour VitalityColour = kBeginGold;
  BeginTextColour StarColour = kBeginGold;
  bool StartEnabled = false;
  bool WatchEnabled = false;
  bool SeriesChest = false;
  std::string ChestTexture;
};

// GameBeginWindowComponent: the intro window of a main level. It starts the
// level (paying vitality, or diamonds for the missing vitality) or plays a
// stored replay of it. Only one press counts until its answer gives the
// buttons back.
//
// Threads: main thread only.
class GameBeginWindowComponent : public std::enable_shared_from_this<GameBeginWindowComponent> {
public:
  virtual ~GameBeginWindowComponent() = default;

  BeginShown Shown;
  Vessa::NullableString _currentLevelKey;
  bool _buttonEnabled = true;
  Vessa::Callback<void()> _closeCallBack;
  // The effects' random value in [0, 1] that picks the replay.
  std::function<float()> Random01;

  void SetupWindow(const Vessa::NullableString& levelKey, Vessa::Callback<void()> closeCallBack);
  void ChangeChestSprite(const Model::LevelBasicInfo* info, const Model::PlayerLevelItem* levelItem);
  void Gui_HandleBeginLevel();
  void HandleWatch();
  void OnHandleStarLevel(bool consumeDiamond);
  void OnStarLevelResult(const std::shared_ptr<Protocol::StartLevelResult>& result);
  void OnStarLevelError(const std::shared_ptr<Vessa::ErrorResult>& error, const char* what);
  std::shared_ptr<Model::PlayerReplayItem> GetPrimaryReplayItem(const Model::PlayerReplayData* data) const;
  void StartGameScene();
  void OnErrorHandled();
  void Close();

protected:
  // The goal panel shows the level's win condition.
  virtual void SetupLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>&) {}
  // Closes the window's pop-up.
  virtual void ClosePopUp() {}
  // Whether the active scene is the battle scene.
  virtual bool InBattleScene() const { return false; }

private:
  std::shared_ptr<Model::LevelBasicInfo> BasicInfo() const;
  std::int32_t Cost(const Model::LevelBasicInfo* info) const;
  void ShowOk(const std::string& message);
};

}  // namespace Vavovi::Game
