#pragma once
// The pet lists and buff rows of both sides on the headless battle
// (testing/board/battle_harness.h), with doubles of what the battle view
// does that decides game state, timed on the harness's world: the card's
// move to the cast point (a 0.2 s board timer, a 0.3 s move, a 0.4 s hold),
// energy flights that raise the card's EnergyIncreasing at once and give the
// energy on landing, ball flights into the store and onto a card, the hand's
// idle test, buff views destroyed 0.5 s (scaled out) or 1 s (by damage)
// after the request, and the skills' aiming calls, notices and sounds in
// one log, in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/board/board_buffs.h"
#include "game/board/dudod_board.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_views.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_hosts.h"
#include "game/skills/pet_list_seams.h"
#include "game/skills/skill_kind_view.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"

namespace Vavovi::Game::Testing {

using BattleLog = std::shared_ptr<std::vector<std::string>>;

// Runs `done` after `seconds` of the world's scaled time unless `alive` is gone.
void After(Engine::World& world, float seconds, const std::shared_ptr<char>& alive, std::function<void()> done);

class TimedCardView final : public IPetListCardView {
public:
  TimedCardView(Engine::World& world, BattleLog log) : world_(world), log_(std::move(log)) {}
  DudodPet* Pet = nullptr;
  Vessa::Event<> Clicked;
  bool Pressing = false;
  std::int32_t Moving = 0;

  void ShowPet() override {}
  void HidePet() override {}
  void SetCardDeckProfession(Model::CardProfession) override {}
  void UpdateEnergy() override {}
  void UpdateCardBackMode() override {}
  void UpdateState() override {}
  void SetColorDisabled(bool) override {}
  void SetFingerTipsShow(bool) override {}
  void StartFlashEffect() override {}
  Vessa::Event<>& PetClicked() override { return Clicked; }
  bool IsPressing() const override { return Pressing; }
  void SetIsPressing(bool pressing) override { Pressing = pressing; }
  void SetCardBackMode(bool) override {}
  void MoveOut(float delay, std::function<void()> finished) override;
  void MoveFocus(DudodBoard& board, Engine::Vector3 target, float delay, float move, float hold,
                 std::function<void()> finished) override;
  void StopTweens() override;
  void EnergyFillEffect() override {}
  void ScaleUpDownEffect() override {}
  void OverrideFoodType(Model::PetFoodType) override {}
  void CancelOverrideFoodType() override {}
  void ShowUseHint(float) override {}
  void SetSiblingIndex(std::int32_t) override {}
  void Hide() override {}

  std::string Name() const;

private:
  void Run(float seconds, std::function<void()> finished);
  Engine::World& world_;
  BattleLog log_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class BattleAimingView final : public ISkillKindView {
public:
  explicit BattleAimingView(BattleLog log) : log_(std::move(log)) {}
  void ClearSkillAiming() override;
  void HideUnaimedFoodsAndObstacles() override;
  std::int32_t UndoStickActions() override { return 0; }
  bool UnsafeMatchPop() override { return false; }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool highLightMyArea, float offsetX,
                       float offsetY) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t rotation,
                       bool highLightMyArea, float offsetX, float offsetY) override;

private:
  BattleLog log_;
};

// A side's hand. Flights land on the harness's world after their duration.
class TimedHandView final : public IPetListView {
public:
  TimedHandView(DudodBoard& board, Engine::World& world, BattleLog log, std::shared_ptr<ISkillBoardView> aiming)
      : board_(board), world_(world), log_(std::move(log)), aiming_(std::move(aiming)) {}
  DudodPetList* List = nullptr;
  std::int32_t Flights = 0;

  DudodBoard* BoardMain() override { return &board_; }
  std::shared_ptr<DudodPet> CreatePet(bool) override;
  // The card's view goes with it; a flight still aimed at the card finds it gone.
  void DestroyPet(DudodPet& pet, bool) override;
  void UpdatePetsPosition(bool, bool) override {}
  void UpdatePreviewPosition_InLibPets(bool) override {}
  void UpdatePreviewPosition(bool, float, float) override {}
  void SetPetPosition(DudodPet&, std::int32_t) override {}
  void MovePetToFillInPosition(DudodPet&) override {}
  std::int32_t AniFillEnergy(Engine::Vector3 from, std::int32_t count, std::int32_t order, DudodPet& pet,
                             float duration) override;
  void AniFillEnergyBall(Engine::Vector3 from, std::int32_t count, float duration) override;
  void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool preview, bool giveEnergy,
                              float duration) override;
  void UpdateEnergyBall() override {}
  void SetEnergyBallUsePreview(DudodPet&) override {}
  void CancelEnergyBallUsePreview() override {}
  void ShowCardInfo(DudodPet&) override {}
  bool IsUpdaterIdle() override;
  Engine::Vector3 GetCastPositon() override { return {}; }
  Engine::Vector3 PiecePosition(const DudodPiece&) override { return {}; }
  Engine::Vector3 GetOriginPosition(OriginPositionTypes, Model::PlayerSides) override { return {}; }
  std::shared_ptr<ISkillBoardView> SkillBoardView() override { return aiming_; }
  void ClearSkillAiming() override;
  void HideSkillText() override {}
  void ShowNotice(std::string_view key) override;
  void PlaySound(std::string_view key) override;
  void DoControllerAction(std::string_view key, std::int32_t value) override;
  void DoControllerActionText(std::string_view key, std::string_view value) override;
  void DoControllerEvent(std::string_view key) override;

private:
  void Fly(float duration, std::function<void()> landed);
  DudodBoard& board_;
  Engine::World& world_;
  BattleLog log_;
  std::shared_ptr<ISkillBoardView> aiming_;
  std::vector<std::unique_ptr<TimedCardView>> views_;
  std::vector<std::shared_ptr<DudodPet>> cards_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class TimedBuffRow;

// A buff's scene component: it owns its model; a destroy request takes it
// off the row after 0.5 s (scaled out) or 1 s (by damage).
class TimedBuffView final : public IBuffView {
public:
  TimedBuffView(TimedBuffRow& row, std::string name) : Name(std::move(name)), row_(row) {}
  std::string Name;
  std::shared_ptr<DudodBuff> Model;

  void UpdateHp(bool) override {}
  void SetHolyShield(bool) override {}
  void SetWrap(Infos::PieceWrapType, Infos::PieceWrapType) override {}
  void ClearSumRecord() override {}
  void ScaleUpDownEffect(float, float) override {}
  void PlaySound(std::string_view) override {}
  void ScaleZeroDestroy(float delay, float duration) override;
  void DamageDestroy(IBuffBoard* board, float delay) override;
  void ShowBuffDamage(std::int32_t) override {}
  void HighlightEffect() override {}
  Engine::Vector3 WorldPosition() const override { return {}; }

private:
  TimedBuffRow& row_;
};

class TimedBuffRow final : public IBuffListView, public IBuffBoard {
public:
  TimedBuffRow(DudodBoard& board, Engine::World& world, BattleLog log, Model::PlayerSides side)
      : board_(board), world_(world), log_(std::move(log)), side_(side) {}
  std::vector<std::shared_ptr<TimedBuffView>> Components;
  std::shared_ptr<Model::StickInfo> Carried;

  std::shared_ptr<DudodBuff> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) override;
  std::shared_ptr<DudodBuff> CreateShield(std::int32_t hp) override;
  void StartBuffReplaceEffect(const std::shared_ptr<DudodBuff>&) override {}
  void StartBuffEnterEffect(const std::shared_ptr<DudodBuff>&, OriginPositionTypes) override {}
  void UpdateBuffPositions(bool, float, float) override {}
  IBuffBoard* BoardMain() override { return this; }

  void CalculateAbility() override;
  std::shared_ptr<Model::StickInfo> CarriedStickInfo() const override { return Carried; }
  void ResetStickToDefault() override { Carried = nullptr; }
  void DoControllerAction(std::string_view key, const std::shared_ptr<DudodBuff>& buff) override;
  void ShowMultipleBuffNotice(bool) override {}

  // Logs the request at once and takes the component off `seconds` later.
  void DestroyLater(TimedBuffView* view, float seconds, const char* how);

private:
  std::shared_ptr<DudodBuff> Make(const std::string& name);
  std::string SidePrefix() const;
  DudodBoard& board_;
  Engine::World& world_;
  BattleLog log_;
  Model::PlayerSides side_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The board's buff host: the two rows, and the pet-list questions answered
// by the lists.
class BattleBuffHost final : public IBoardBuffHost {
public:
  std::shared_ptr<IBoardBuffList> Mine, Theirs;
  std::shared_ptr<DudodPetListSides> Sides;

  std::shared_ptr<IBoardBuffList> BuffList(Model::PlayerSides side) override;
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities, bool) override {
    return OriginPositionTypes::None;
  }
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities) override { return OriginPositionTypes::None; }
  std::optional<Engine::Vector3> FindGamePetPosition(Model::PlayerSides, Model::DefendAbilities) override {
    return {};
  }
  void AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                 float duration) override;
  void FillEnergyAll(Model::PlayerSides side, std::int32_t value) override;
  std::vector<std::string> FindFavorateFoods(Model::PlayerSides side) override;
  std::int32_t EnergyIncrementByFoodCounter(Model::PlayerSides side) override;
  void HandlePetsNewTurn(Model::PlayerSides side) override;
  void ShowTurnDialog(Model::PlayerSides) override {}
  void DoControllerAction(std::string_view, const BoardBuffPtr&) override {}
  void FlyPieceToPet(DudodPiece& piece, Engine::Vector3 petPosition, Model::PlayerSides petSide,
                     std::function<void()> arrived) override;
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard&) override { return {}; }
};

// The harness's game with a deck per side and energy balls every step.
class PetBattleSetup final : public GameSetups::DudodGameSetup {
public:
  explicit PetBattleSetup(std::shared_ptr<BattleSetup> inner) : inner_(std::move(inner)) {}
  GameSetups::PetList MyPets, DefenderPets;
  std::int32_t BallsEachStep = 1;

  Model::GameModeEnum GameMode() const override { return inner_->GameMode(); }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return inner_->PlayingLevel(); }
  std::int32_t StepCount() const override { return inner_->StepCount(); }
  std::int32_t StepShield() const override { return inner_->StepShield(); }
  std::int32_t GetStarScore(std::int32_t star) const override { return inner_->GetStarScore(star); }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  GameSetups::PetList GetPets(Model::PlayerSides side) const override;
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return inner_->GetDefaultStick(); }
  std::int32_t Seed() const override { return inner_->Seed(); }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return inner_->Replay(); }
  std::int32_t AttackerEnergyBallEachStep() const override { return BallsEachStep; }
  std::int32_t DefenderEnergyBallEachStep() const override { return BallsEachStep; }
  bool ShuffleCards() const override { return true; }
  bool ShowDefenderCards() const override { return true; }

private:
  std::shared_ptr<BattleSetup> inner_;
};

// Both sides' lists and rows on a harness, installed before its first frame.
// The board's start drew the lists' seeds before they existed (the battle
// view's start host hands them on at once): they are drawn again from a
// twin of the board's generator, the list of my side first.
struct PetBattle {
  // With `manualCasting` my cards cast only when the script taps them;
  // otherwise the board casts my ready cards itself, first card first.
  PetBattle(BattleHarness& h, GameSetups::PetList myPets, GameSetups::PetList defenderPets, bool manualCasting);
  ~PetBattle();
  PetBattle(const PetBattle&) = delete;
  PetBattle& operator=(const PetBattle&) = delete;

  BattleLog Log;
  std::shared_ptr<BattleAimingView> Aiming;
  std::unique_ptr<TimedHandView> MyHand, DefenderHand;
  std::shared_ptr<DudodPetList> My, Defender;
  std::shared_ptr<PetBattleSetup> Setup;
  std::shared_ptr<DudodPetListSides> Sides;
  std::shared_ptr<TimedBuffRow> MyRowView, DefenderRowView;
  std::shared_ptr<DudodBuffList> MyRow, DefenderRow;
};

}  // namespace Vavovi::Game::Testing
