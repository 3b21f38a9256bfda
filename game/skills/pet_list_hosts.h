#pragma once
// The two sides' pet lists behind the board's seams: the board calls the
// sides (pops, blasts, the stick) through IBoardSides, and the skills reach
// a side's list (its last cast skill) through the same object. The lists
// are held weakly: a list whose view is gone answers as an absent one.
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_sides.h"
#include "game/board/board_turn_host.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Game {

class DudodPetList;

class DudodPetListSides final : public IBoardSides {
public:
  DudodPetListSides(const std::shared_ptr<DudodPetList>& myPetList,
                    const std::shared_ptr<DudodPetList>& defenderPetList);

  // MySide's list for MySide and the defender's for any other value; null when gone.
  DudodPetList* GetSkillList(Model::PlayerSides side) const;
  // The list of the board's sides, when the board's sides are the lists.
  static DudodPetList* GetSkillList(DudodBoard& board, Model::PlayerSides side);

  // The pet-list operations the board's other hosts declare, by side, for
  // the battle view's hosts to forward to.
  // The game start: the list's seed, then the deck shuffled from the board's seed.
  void SetupPetList(Model::PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed);
  void ReloadAllPets(Model::PlayerSides side, std::int32_t seed);
  void SetInitialEnergy(Model::PlayerSides side);
  void UpdateSkillEnergy(Model::PlayerSides side);
  void FinishPreviewAllPets(Model::PlayerSides side);
  bool HasPet(Model::PlayerSides side, std::int32_t index);
  bool IsCardPressed(Model::PlayerSides side, std::int32_t index);
  void PressCard(Model::PlayerSides side, std::int32_t index);
  void UnpressCards(Model::PlayerSides side);
  void FillEnergyAll(Model::PlayerSides side, std::int32_t count);
  // From the anchor of `from` on the side, moved by (-0.5, +0.5).
  void AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                 float duration);
  std::vector<std::string> FindFavorateFoods(Model::PlayerSides side);
  std::int32_t EnergyIncrementByFoodCounter(Model::PlayerSides side);
  void HandlePetsNewTurn(Model::PlayerSides side);
  bool ContainsFavorateFood(Model::PlayerSides side, const std::string& key);
  void SetAnyFavFoodMode(Model::PlayerSides side, bool value);
  bool AnyFavFoodMode(Model::PlayerSides side);
  // The level is cleared: my hand's cards are InBoard again, the
  // defender's Defeated.
  void SetPetsForLevelClear();
  // The win check's part of my hand: each full card in hand order spends
  // the stored balls it was counting on, cools down, loses one bonus use
  // and, with none left, is disabled and moves out (0.2 s). Answers those
  // cards' positions in the same order, where the board makes cross dishes.
  std::vector<OriginPositionTypes> TakeWinBonusPets();

  bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                           DudodPiece* except, float duration) override;
  void AniFillEnergyAll(Model::PlayerSides side, Engine::Vector3 position, std::int32_t count,
                        float duration) override;
  bool AniFillEnergyBall(Model::PlayerSides side, OriginPositionTypes from, std::int32_t count,
                         float duration) override;
  bool FillExtraPets(Model::PlayerSides side, std::int32_t count) override;
  void CreateShield(Model::PlayerSides side, OriginPositionTypes from, std::int32_t hp, bool addMode) override;
  OriginPositionTypes FindBuffPosition(Model::PlayerSides side, Model::AttackAbilities ability,
                                       bool highlight) override;
  OriginPositionTypes FindPetPosition(Model::PlayerSides side, Model::AttackAbilities ability) override;
  void HandleReduceBuffHp(Model::AttackAbilities ability) override;
  void HandleReduceBuffHpOfPet(Model::PlayerSides side, const Model::PlayerPetItem& petItem) override;

private:
  std::weak_ptr<DudodPetList> my_;
  std::weak_ptr<DudodPetList> defender_;
};

// The turn machine's host with the pet-list operations served by the two
// lists; every other call goes to `inner` (none: skipped, with the answers
// of an absent host).
class PetListTurnHost final : public IBoardTurnHost {
public:
  PetListTurnHost(std::shared_ptr<IBoardTurnHost> inner, std::shared_ptr<DudodPetListSides> sides);

  bool IsUpdaterIdle(Model::PlayerSides side) override;
  Model::SkillStatusCode ShowAndCastSkill(std::int32_t index) override;
  Model::SkillStatusCode AutoShowAndCastSkill(std::int32_t index) override;
  bool UpdateSkillCasting(Model::PlayerSides side) override;
  bool IsAnySkillReady(Model::PlayerSides side) override;
  bool IsBuffListFull(Model::PlayerSides side) override;
  void AniFillEnergyBall(Model::PlayerSides side, std::int32_t count, float duration) override;
  void MaximunEnergy(Model::PlayerSides side) override;
  void UpdatePetStates(Model::PlayerSides side) override;
  void FillPets(Model::PlayerSides side) override;
  void PreviewAllPets(Model::PlayerSides side, float delay) override;
  void NextSkillSeed(Model::PlayerSides side) override;
  void ResetEnergyCounters(Model::PlayerSides side) override;
  std::int32_t EnergyIncrementByFoodCounter() override;
  void ShowPetUseHints() override;
  void SetInBoardPetsInBoard(Model::PlayerSides side) override;
  void DefeatInBoardPets(Model::PlayerSides side) override;
  void AniFakeMoveOutAllPets() override;
  void DefenderPetsNewTurn() override;
  bool DefenderBuffsNewTurn() override;
  void ClearBuffs(Model::PlayerSides side) override;
  void ClearMySummedRecord() override;
  void HideSkillPanel() override;
  void SetBattlePhase(Model::BattlePhase phase) override;
  void ShowStickCount() override;
  void ShowBuffAttack(Model::PlayerSides side) override;
  void ShowRoundRank(std::int32_t rank) override;
  void ShowNotice(const std::string& key) override;
  void ShowStepRestWarning(std::int32_t stepRest) override;
  void ShowStickDownRing(float duration) override;
  void HideStickIndicators() override;
  void HideUndoButton() override;
  void HideMatchCount() override;
  void HideStepTime() override;
  void HideSettingsButton() override;
  void ShowShield(bool animate) override;
  void ShowCombo(std::int32_t combo) override;
  void HideCombo() override;
  void ShowGoalBar() override;
  bool IsAnyWindowPopped() override;
  bool IsWindowPopped(TurnWindowLayer layer) override;
  void UpdateSkillWindow(bool show) override;
  void RefreshStickHint() override;
  void ClearTargetHighlight() override;
  void SetupAssessmentScreen() override;
  void ShowTargetHints(float delay) override;
  void HideGoalRewardPreview() override;
  void CloseSkillTips() override;
  void ClearSkillAiming() override;
  void ClearStickTouchAiming() override;
  void DefenderStickNewTurn() override;
  void SetupGoalCounter(float previewSeconds) override;
  bool IsTowerGoal() override;
  bool ShowMoveHints() override;
  void ShowStickHints(bool qte) override;
  void CalculateFoodHints() override;
  void RecalculateMoveHints() override;
  void ClearHints() override;
  bool HasFoodHints() override;
  bool HasTouchHint() override;
  std::int32_t UndoStickActions() override;
  bool IsStickAutomationWorking() override;
  void OpenDoor() override;
  void PlayBgm(std::int32_t bgmId) override;
  void PlaySound(const std::string& key) override;
  void PlaySoundLoop(const std::string& key) override;
  void StopSoundLoop(const std::string& key) override;
  void ShowTurnDialog(Model::PlayerSides side) override;
  void ControllerEvent(const std::string& key) override;

private:
  DudodPetList* List(Model::PlayerSides side) const { return sides_ ? sides_->GetSkillList(side) : nullptr; }

  std::shared_ptr<IBoardTurnHost> inner_;
  std::shared_ptr<DudodPetListSides> sides_;
};

}  // namespace Vavovi::Game
