#pragma once
// The model of one pet card of a side's deck: its item, the skill made from
// it, its energy, its remaining win-bonus uses and its place in the deck.
// The card answers questions and carries out what the list and the board
// tell it; it never decides when it is drawn or cast.
#include <cstdint>
#include <memory>

#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"
#include "framework/foundation/text.h"
#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {
struct PlayerPetItem;
struct PetInfo;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

class DudodSkill;
class IPetCardView;
class IPetCardList;

enum class GamePetState : std::int32_t {
  None = 0, Preview = 1, PreviewWithEnergy = 2, InBoard = 3, InLib = 4, SkillAsk = 5, SkillCancelled = 6,
  SkillCasting = 7, SkillCasted = 8, Defeated = 9,
};

class DudodPet : public std::enable_shared_from_this<DudodPet> {
public:
  // A null view: ArgumentNullException. The view outlives the card (it holds it).
  explicit DudodPet(IPetCardView* petComp);
  ~DudodPet();
  DudodPet(const DudodPet&) = delete;
  DudodPet& operator=(const DudodPet&) = delete;

  IPetCardView* PetView;
  IPetCardList* PetListMain = nullptr;
  // Set by Initialize with its life token: energy that lands after the board
  // went (a flight outliving the battle) must not write to it.
  DudodBoard* Board = nullptr;
  std::int32_t Index = 0;
  OriginPositionTypes PositionType = OriginPositionTypes::None;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  std::shared_ptr<const Model::PlayerPetItem> PetItem;
  std::shared_ptr<const Model::PetInfo> Info;
  std::shared_ptr<DudodSkill> Skill;
  bool SkillDisabled = false;
  GamePetState State = GamePetState::None;
  std::int32_t BonusTimes = 0;
  bool ExtraFillThisTurn = false;
  Model::PetFoodType FavorateFood = Model::PetFoodType::EnergyBall;
  std::int32_t EnergyMax = 0;
  std::int32_t EnergyRest = 0;
  bool CardBackMode = false;
  Vessa::Event<DudodPet&> PetSkillStarted;
  Vessa::Event<DudodPet&> PetSkillFinished;
  // Energy flights on their way to the card.
  std::int32_t EnergyIncreasing = 0;

  Vessa::NullableString PetKey() const;
  std::int32_t Energy() const { return EnergyMax - EnergyRest; }
  // Ready: full, or the list's stored balls cover the missing energy.
  bool IsEnergyMax() const;
  bool IsEnergyFullyMax() const;
  bool IsEnergyMaxUsingEnergyBall() const { return IsEnergyMax() && EnergyRest > 0; }
  bool CanSkillCast();
  bool IsSkillCasting() const;
  bool IsBuffSkill() const;

  // A null list: ArgumentNullException; a list without board: ArgumentException.
  void Initialize(IPetCardList* petList, Model::PlayerSides side, std::shared_ptr<const Model::PlayerPetItem> petItem);
  void SetState(GamePetState state);
  void UpdateIndex(std::int32_t index);
  bool IsFavorateFood(Model::PetFoodType type) const;
  Model::SkillStatusCode CheckSkill();
  Model::SkillStatusCode CastSkill();
  void UpdateSkillCasting(DudodBoard& board);
  void SetSkillDisabled(bool disabled);
  bool CanIncreaseEnergy(bool withIncreasingEnergy) const;
  bool IncreaseEnergy(std::int32_t count);
  void SetEnergy(std::int32_t energy);
  void MaximunEnergy();
  void EnsureHalfEnergy();
  void CoolDownEnergy();
  void DecreaseBonusTimes();
  // Makes `skill` the card's skill (null: none) and subscribes to its
  // events; Initialize hands it the factory's skill.
  void AttachSkill(std::shared_ptr<DudodSkill> skill);
  // Drops the skill's subscriptions; the list calls it when the card leaves.
  void Release();

private:
  // The board while it lives; Board itself when it was set by hand.
  DudodBoard* LiveBoard() const { return boardTracked_ && boardAlive_.expired() ? nullptr : Board; }
  std::weak_ptr<char> boardAlive_;
  bool boardTracked_ = false;
  Model::SkillStatusCode Refusal() const;
  void UseExtraEnergyBall(std::int32_t value);

  std::shared_ptr<Vessa::IDisposable> started_, finished_, extraBall_;
};

}  // namespace Vavovi::Game
