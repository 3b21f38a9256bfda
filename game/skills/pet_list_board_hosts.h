#pragma once
// The board's start, result, defence and touch hosts with their pet-list
// and buff-row operations served by the two lists (DudodPetListSides) and
// everything else handed on to the battle view's host, as PetListTurnHost
// does for the turn machine. The lists are held weakly through the sides:
// a gone list answers as an absent one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_defense_host.h"
#include "game/board/board_result_host.h"
#include "game/board/board_start.h"
#include "game/board/stick_touch_host.h"
#include "game/skills/pet_list_hosts.h"

namespace Vavovi::Game {

// The game start's host: the pet lists' part (skill energies, the lists'
// seeds and decks, the pet items the abilities are calculated from, the
// any-favourite-food switch, the move hints' favourite food) served by the
// two lists, every other call handed to `inner` (none: skipped, with the
// answers of an absent host).
class PetListStartHost final : public IBoardStartHost {
public:
  PetListStartHost(std::shared_ptr<IBoardStartHost> inner, std::shared_ptr<DudodPetListSides> sides);

  std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo& level) override;
  std::shared_ptr<ILevelGoal> ChangeLevelGoal(const Infos::LevelWinCondition& condition, float previewSeconds) override;
  void HideGoalAndPlayerBars() override;
  void UpdateSkillEnergy(Model::PlayerSides side) override;
  void SetupPetList(Model::PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) override;
  PetItems GetPetItems(Model::PlayerSides side) override;
  PetItems GetBuffPetItems(Model::PlayerSides side) override;
  void SetAnyFavFoodMode(Model::PlayerSides side, bool value) override;
  bool AnyFavFoodMode(Model::PlayerSides side) override;
  void UpdateBasicUI(bool animate) override;
  void SetupEmptyStick() override;
  void HideStickIndicators() override;
  void UpdateBackground(std::int32_t index, Infos::SceneColorMode colorMode) override;
  void SetAutoFillClosed(bool closed) override;
  void CreateRowLogicEffects() override;
  void DestroyRowLogicEffects() override;
  void ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level) override;
  void HideInfoText(Model::PlayerSides side) override;
  void CheckShowStickHint(bool force) override;
  void ShowDebugLevelKey(const std::string& key) override;
  void UpdateProfession(std::int32_t index, Model::CardProfession profession) override;
  std::int32_t PlaceTowersAndUpgrade(DudodBoard& board, bool hasDefenseTowers) override;
  void AfterFill(DudodBoard& board) override;
  void ControllerEvent(const std::string& key) override;
  bool ContainsFavorateFood(Model::PlayerSides side, const std::string& key) override;
  bool IsSkillPanelOpened() override;
  void ClearForReset() override;
  void SceneEntered() override;

private:
  DudodPetList* List(Model::PlayerSides side) const { return sides_ ? sides_->GetSkillList(side) : nullptr; }

  std::shared_ptr<IBoardStartHost> inner_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The result host: the level-clear states of both hands, the win check's
// bonus cards and the previews' end served by the lists; every other call
// handed to `inner`.
class PetListResultHost final : public IBoardResultHost {
public:
  PetListResultHost(std::shared_ptr<IBoardResultHost> inner, std::shared_ptr<DudodPetListSides> sides);

  float FrameTime() const override;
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
  bool IsStickAutomationWorking() const override;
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

private:
  DudodPetList* List(Model::PlayerSides side) const { return sides_ ? sides_->GetSkillList(side) : nullptr; }

  std::shared_ptr<IBoardResultHost> inner_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The defence set-up's host: the defender deck's rebuild and energy and the
// cards' presses served by the lists; every other call handed to `inner`.
class PetListDefenseHost final : public IBoardDefenseHost {
public:
  PetListDefenseHost(std::shared_ptr<IBoardDefenseHost> inner, std::shared_ptr<DudodPetListSides> sides);

  void ReloadAllPets(Model::PlayerSides side, std::int32_t seed) override;
  void SetInitialEnergy(Model::PlayerSides side) override;
  void FadeInDefenderCards(std::function<void()> finished) override;
  bool HasPet(Model::PlayerSides side, std::int32_t index) override;
  bool IsCardPressed(Model::PlayerSides side, std::int32_t index) override;
  void PressCard(Model::PlayerSides side, std::int32_t index) override;
  void UnpressCards(Model::PlayerSides side) override;
  bool RequireUndoStickAction(std::int32_t index) override;
  void ShowPetSkillPanel(Model::PlayerSides side, std::int32_t index) override;
  void SetStickEnabled(bool enabled) override;
  void HideStickCount() override;
  void ShowDefenseEditStart() override;
  void ClearMyBorder() override;
  void SetupDefenseSetup() override;

private:
  DudodPetList* List(Model::PlayerSides side) const { return sides_ ? sides_->GetSkillList(side) : nullptr; }

  std::shared_ptr<IBoardDefenseHost> inner_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The stick touch's host: the weapon buffs of the sides' rows and the
// energy for every card served by the lists and rows; every other call
// handed to `inner`.
class PetListTouchHost final : public IStickTouchHost {
public:
  PetListTouchHost(std::shared_ptr<IStickTouchHost> inner, std::shared_ptr<DudodPetListSides> sides);

  bool HasWeaponBuff(Model::PlayerSides side) override;
  void RemoveWeaponBuff(Model::PlayerSides side) override;
  std::int32_t WeaponBuffCount(Model::PlayerSides side) override;
  void DefenderStickAttack(std::int32_t index) override;
  void FillEnergyAll(Model::PlayerSides side, std::int32_t count) override;
  void ShakeHud(float strength) override;
  void ShowLostStep() override;
  void ShowNotice(std::string_view textKey, bool small) override;
  void ShowScoreReduce(std::int32_t value) override;
  void ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) override;
  void CheckShowStickHint() override;
  bool IsStickAutomationWorking() const override;
  void WrongMoveShake(DudodPiece& piece, float strength, float duration) override;
  void ShakePiece(DudodPiece& piece, float strength) override;
  void ShowSideBlocking(DudodPiece& piece) override;
  std::optional<Int2> GetMouseUVPosition() override;
  void UpdateMyBorder() override;
  void TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) override;
  void TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId, std::int32_t direction) override;
  void TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) override;
  void TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId, bool multiple) override;

private:
  DudodPetList* List(Model::PlayerSides side) const { return sides_ ? sides_->GetSkillList(side) : nullptr; }

  std::shared_ptr<IStickTouchHost> inner_;
  std::shared_ptr<DudodPetListSides> sides_;
};

}  // namespace Vavovi::Game
