#pragma once
// What the game start and the move hints ask of the pets, the stick, the HUD and the board
// view, which live above the board (game/skills, game/view). The board holds
// one IBoardStartHost (DudodBoard::StartHost); without one those steps are
// skipped and everything the board itself decides (draws, counters, layers,
// delays) still happens in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
struct PlayerPetItem;
}
namespace Vavovi::Infos {
struct LevelInfo;
struct LevelWinCondition;
}

namespace Vavovi::Game {

class IBoardStartHost {
public:
  using PetItems = std::vector<std::shared_ptr<Model::PlayerPetItem>>;
  virtual ~IBoardStartHost() = default;

  // Board view: the goal component for the level (may be null).
  virtual std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo& level) = 0;
  // A goal from one condition (level scripts change the goal), its counter
  // set up; with `previewSeconds` above 0 the goal shows its preview.
  virtual std::shared_ptr<ILevelGoal> ChangeLevelGoal(const Infos::LevelWinCondition& condition,
                                                      float previewSeconds) = 0;
  virtual void HideGoalAndPlayerBars() = 0;
  // Pet lists: skill energy refresh, then the seeding at the start, which
  // draws nothing from the board random itself.
  virtual void UpdateSkillEnergy(Model::PlayerSides side) = 0;
  virtual void SetupPetList(Model::PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) = 0;
  // The pet items of a side and the effective pet items of its buffs.
  virtual PetItems GetPetItems(Model::PlayerSides side) = 0;
  virtual PetItems GetBuffPetItems(Model::PlayerSides side) = 0;
  virtual void SetAnyFavFoodMode(Model::PlayerSides side, bool value) = 0;
  virtual bool AnyFavFoodMode(Model::PlayerSides side) = 0;
  virtual void UpdateBasicUI(bool animate) = 0;
  // The stick without pet, stick info, animation or callback.
  virtual void SetupEmptyStick() = 0;
  // HUD.
  virtual void HideStickIndicators() = 0;
  virtual void UpdateBackground(std::int32_t index, Infos::SceneColorMode colorMode) = 0;
  virtual void SetAutoFillClosed(bool closed) = 0;
  virtual void CreateRowLogicEffects() = 0;
  virtual void DestroyRowLogicEffects() = 0;
  // The side's "ClientText.PlayerTitle" with {0} the name and {1} the level.
  virtual void ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level) = 0;
  virtual void HideInfoText(Model::PlayerSides side) = 0;
  // The stick hint shows again or goes, after the automatic stick changed.
  virtual void CheckShowStickHint(bool force) = 0;
  virtual void ShowDebugLevelKey(const std::string& key) = 0;
  virtual void UpdateProfession(std::int32_t index, Model::CardProfession profession) = 0;
  // The fill's steps of the tower and upgrade rules: places the setup's
  // towers when there are any, upgrades towers and listed pieces, and
  // answers the initial tower count.
  virtual std::int32_t PlaceTowersAndUpgrade(DudodBoard& board, bool hasDefenseTowers) = 0;
  // After the fill: collect the direction groups, set up the goal's
  // counter, count the limited pieces.
  virtual void AfterFill(DudodBoard& board) = 0;
  // Zozad.DoControllerEvent with the event key.
  virtual void ControllerEvent(const std::string& key) = 0;
  // What the move hints ask: a favourite food of the side's pets on the
  // board that is not charged yet, and whether the skill panel is open.
  virtual bool ContainsFavorateFood(Model::PlayerSides side, const std::string& key) = 0;
  virtual bool IsSkillPanelOpened() = 0;
  // Reset: the view's aiming, border, goal and combo.
  virtual void ClearForReset() = 0;
  virtual void SceneEntered() = 0;
};

}  // namespace Vavovi::Game
