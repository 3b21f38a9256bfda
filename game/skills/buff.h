#pragma once
// One slot of a side's buff row: a pet's buff (its Hp counts the turns or
// hits it has left), a weapon (a pet in the form of a stick) or a shield (a
// pool of points that absorbs damage). Only the row creates, orders and
// removes buffs; the board and the attacks read them and change them through
// the row. Main thread only.
#include <cstdint>
#include <memory>

#include "framework/foundation/text.h"
#include "game/board/board_buffs.h"
#include "game/board/origin_position_types.h"
#include "game/rules/rule_enums.h"
#include "game/skills/buff_views.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/quests/quest_event_objects.h"

namespace Vavovi::Infos {
struct GameConfigInfo;
}
namespace Vavovi::Model {
struct PetInfo;
}

namespace Vavovi::Game {

// The game configuration the buffs read; the built-in defaults when no
// table is loaded. Held by the caller while it reads, so a reload cannot
// free it under them.
std::shared_ptr<const Infos::GameConfigInfo> BuffConfig();

class DudodBuff final : public IBoardBuff, public Model::IQuestEventBuff {
public:
  // Throws ArgumentNullException without a view.
  explicit DudodBuff(const std::shared_ptr<IBuffView>& buffComp);

  // A pet's buff or weapon; throws ArgumentNullException("petItem") without an item.
  void SetupBuff(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem);
  void SetupAsShield(Model::PlayerSides side, std::int32_t hp);
  void UpdateIndex(std::int32_t index);
  // Buff1 + index for 1..11; Buff1 for every other index.
  static OriginPositionTypes GetPositionType(std::int32_t index);

  void MaximizeHp();
  // A holy shield absorbs the hit whole. False on an ended buff.
  bool Damage(std::int32_t amount, bool shake);
  // Ignores the holy shield. False on an ended buff.
  bool ReduceHp(std::int32_t amount, bool shake);
  void Heal(std::int32_t amount, bool maxLimit);
  void SetHp(std::int32_t hp);
  void SetHolyShield(bool holyShield);
  void SetWrap(Infos::PieceWrapType wrapType);
  void HandleNewTurn(IBuffBoard* board);
  void ClearSumRecord();
  // Clean-up as the buff leaves the row (the row calls it).
  void OnBuffEnd(IBuffBoard* board);
  bool HasPetAbility(Model::AttackAbilities ability) const;
  bool HasPetAbility(Model::DefendAbilities ability) const;

  // Null once the scene component is gone.
  std::shared_ptr<IBuffView> BuffView() const { return buffView_.lock(); }
  std::int32_t Index() const { return index_; }
  OriginPositionTypes PositionType() const override { return positionType_; }
  Model::PlayerSides Side() const override { return side_; }
  const std::shared_ptr<Model::PlayerPetItem>& PetItem() const { return petItem_; }
  const std::shared_ptr<Model::PetInfo>& Info() const { return info_; }
  const std::shared_ptr<Model::StickInfo>& WeaponInfo() const { return weaponInfo_; }
  std::int32_t HpMax() const { return hpMax_; }
  std::int32_t Hp() const override { return hp_; }
  std::int32_t Attack() const override { return attack_; }
  bool IsWeapon() const override { return isWeapon_; }
  bool IsShield() const { return isShield_; }
  bool HasBuffAbility() const { return hasBuffAbility_; }
  Infos::PieceWrapType WrapType() const { return wrapType_; }
  bool HolyShield() const { return holyShield_; }
  bool AttackedThisTurn() const override { return attackedThisTurn_; }
  void SetAttackedThisTurn(bool attacked) override { attackedThisTurn_ = attacked; }

  // The pet's key; null without a pet item.
  Vessa::NullableString PetKey() const;
  bool CanAttack() const;

  // The board's view of a buff.
  bool HasWrap() const override { return wrapType_ != Infos::PieceWrapType::None; }
  bool HasPetItem() const override { return petItem_ != nullptr; }
  bool HasPetInfo() const override { return info_ != nullptr; }
  float GetAbilityValue(Model::AttackAbilities ability) const override;
  float GetAbilityValue(Model::DefendAbilities ability) const override;
  Engine::Vector3 WorldPosition() const override;
  void PlayHighlight() override;
  // The quests' view of a buff: made by a pet card that acts as a stick.
  bool HasStickPetItem() const override;

private:
  std::weak_ptr<IBuffView> buffView_;
  std::int32_t index_ = 0;
  OriginPositionTypes positionType_ = OriginPositionTypes::None;
  Model::PlayerSides side_ = Model::PlayerSides::MySide;
  std::shared_ptr<Model::PlayerPetItem> petItem_;
  std::shared_ptr<Model::PetInfo> info_;
  std::shared_ptr<Model::StickInfo> weaponInfo_;
  std::int32_t hpMax_ = 0;
  std::int32_t hp_ = 0;
  std::int32_t attack_ = 0;
  bool isWeapon_ = false;
  bool isShield_ = false;
  bool hasBuffAbility_ = false;
  Infos::PieceWrapType wrapType_ = Infos::PieceWrapType::None;
  bool holyShield_ = false;
  bool attackedThisTurn_ = false;
};

using DudodBuffPtr = std::shared_ptr<DudodBuff>;

}  // namespace Vavovi::Game
