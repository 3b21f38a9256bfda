#pragma once
// One side's buff row: the buffs in slot order (the shield, then pet buffs,
// then weapons), the rules for creating buffs and the shield, eviction when
// the row is full, one hit or heal on one slot, the row's turn start, and
// the ability queries. The scene component owns the row and the buffs'
// components own the buffs; the row holds the buffs it shows, so a buff that
// left the row stays valid while a flight or a queued call still names it.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"
#include "game/board/board_buffs.h"
#include "game/skills/buff.h"
#include "game/skills/buff_views.h"

namespace Vavovi::Game {

class DudodBuffList final : public IBoardBuffList {
public:
  // Throws ArgumentNullException without a view.
  explicit DudodBuffList(const std::shared_ptr<IBuffListView>& buffListComp);

  Model::PlayerSides Side = Model::PlayerSides::MySide;

  // Null once the scene component is gone.
  std::shared_ptr<IBuffListView> BuffListView() const { return buffListView_.lock(); }
  IBuffBoard* BoardMain() const;

  bool CanCreateBuff() const { return true; }
  // A pet's buff or weapon, refilled to its full Hp. Throws
  // ArgumentNullException without an item.
  DudodBuffPtr CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos);
  // Extra copies of a pet's buff; how many were refilled or created.
  std::int32_t CreateMultipleBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos,
                                  std::int32_t multiple);
  bool IsBuffFull() const;
  DudodBuffPtr CreateShield(OriginPositionTypes fromPos, std::int32_t hp, bool addMode);
  DudodBuffPtr GetOrCreateShield(OriginPositionTypes fromPos, std::int32_t hp, bool addMode);
  bool HasShield() const;
  // Null when out of range.
  DudodBuffPtr GetBuffAt(std::int32_t index) const;
  void Clear();
  // Ends every weapon buff but those of `except` (all with a null one).
  bool RemoveWeaponBuff(const std::shared_ptr<Model::PetInfo>& except);
  bool RemoveBuff(std::int32_t index);
  bool HandleNewTurn() override;
  void ClearSumRecord() override;
  bool ContainsAttackableBuff() const;
  bool ContainsDamagableBuff() const;
  std::vector<DudodBuffPtr> GetAttackableBuffs() const;
  // One hit on one buff; refused (false, no effect) when the buff has
  // ended or has left the slot its Index names.
  bool HandleBuffDamage(const DudodBuffPtr& buff, std::int32_t amount, float shieldDamageRate);
  bool HandleBuffDamage(std::int32_t index, std::int32_t amount, float shieldDamageRate);
  bool HandleBuffHeal(const DudodBuffPtr& buff, std::int32_t amount, bool maxLimit);
  bool HandleBuffHeal(std::int32_t index, std::int32_t amount, bool maxLimit);
  // The anchor of the buff providing the ability: the last match for an
  // attack ability, the first for a defend ability; None without a match.
  OriginPositionTypes FindPosition(Model::AttackAbilities ability, bool highlight);
  OriginPositionTypes FindPosition(Model::DefendAbilities ability, bool highlight);
  std::vector<std::shared_ptr<Model::PlayerPetItem>> GetEffectivePetItems() const;
  // The row in slot order.
  const std::vector<DudodBuffPtr>& BuffModels() const { return buffs_; }
  std::vector<DudodBuffPtr> WeaponBuffs() const;
  DudodBuffPtr GetShield() const;
  DudodBuffPtr FindShield() const { return GetShield(); }
  DudodBuffPtr GetWeapon() const;
  DudodBuffPtr FindWeapon() const { return GetWeapon(); }
  DudodBuffPtr FindBuffModel(Model::AttackAbilities ability) const;
  DudodBuffPtr FindBuffModel(Model::DefendAbilities ability) const;
  // By string equality, so a null key finds a buff without pet item.
  DudodBuffPtr FindBuffModel(const Vessa::NullableString& petKey) const;
  std::int32_t BuffCount() const { return static_cast<std::int32_t>(buffs_.size()); }

  // One Hp off the buff that carries the ability, or of that pet, with its
  // highlight; a buff that ends makes the board recalculate its abilities.
  // True when a buff was hit.
  bool HandleReduceBuffHp(Model::AttackAbilities ability);
  bool HandleReduceBuffHp(Model::DefendAbilities ability);
  bool HandleReduceBuffHp(const Vessa::NullableString& petKey);

  // The board's view of the row.
  std::vector<BoardBuffPtr> Buffs() const override;
  BoardBuffPtr FindBuff(Model::AttackAbilities ability) const override { return FindBuffModel(ability); }
  BoardBuffPtr FindBuff(Model::DefendAbilities ability) const override { return FindBuffModel(ability); }
  BoardBuffPtr FindBuffOfPet(std::string_view petKey) const override;
  void HandleBuffDamage(const BoardBuffPtr& buff, std::int32_t damage, float rate) override;

private:
  DudodBuffPtr GetOrCreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos,
                               bool unique);
  std::size_t FindIndexToAddBuff(const DudodBuff& buff) const;
  void RemoveOverflowBuffs();
  void UpdateBuffPositions(bool tween, float delay);
  // OnBuffEnd, out of the row, and the view's destroy request.
  void EndBuff(const DudodBuffPtr& buff, bool damaged);
  bool InItsSlot(const DudodBuffPtr& buff) const;

  std::weak_ptr<IBuffListView> buffListView_;
  std::vector<DudodBuffPtr> buffs_;
};

}  // namespace Vavovi::Game
