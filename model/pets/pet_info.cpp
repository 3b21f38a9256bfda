/*
 * Defines the type entries of the two pet records and tests a feature item for one feature, by
 * turning the enumerator's number into a position in a table of member pointers.
 */
#include "model/pets/pet_info.h"

#include <cstdint>
#include <iterator>

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PetInfo, "Vavovi.Model.PetInfo", nullptr)
VESSA_DEFINE_TYPE(PetFeatureItem, "Vavovi.Model.PetFeatureItem", nullptr)


bool PetFeatureItem::HasFeature(PetFeatures feature) const {
  // Value k names the k-th flag, in declaration order.
  static constexpr bool PetFeatureItem::*kFlags[] = {
      &PetFeatureItem::IsPotion,        &PetFeatureItem::IsSword,         &PetFeatureItem::IsShield,
      &PetFeatureItem::IsNinja,         &PetFeatureItem::IsFighter,       &PetFeatureItem::IsArcherGunner,
      &PetFeatureItem::IsMage,          &PetFeatureItem::IsFemale,        &PetFeatureItem::IsHammer,
      &PetFeatureItem::IsChopstick,     &PetFeatureItem::IsBomb,          &PetFeatureItem::IsActiveSkill,
      &PetFeatureItem::IsPassiveSkill,  &PetFeatureItem::IsEnergySkill,   &PetFeatureItem::IsFillFoodSkill,
      &PetFeatureItem::IsFillCardSkill, &PetFeatureItem::IsDishSkill,     &PetFeatureItem::IsBlastSkill,
      &PetFeatureItem::IsGroupAttack,   &PetFeatureItem::IsMultiple,      &PetFeatureItem::IsBlackIron};
  // Widened to a signed 64-bit number, so a negative or oversized value fails the range test below
  // instead of becoming an index.
  const auto k = static_cast<std::int64_t>(feature);
  if (k < 1 || k > static_cast<std::int64_t>(std::size(kFlags))) return false;
  // Numbering starts at 1 and the table at 0: value 1 reads slot 0, IsPotion, and 21 reads slot
  // 20, IsBlackIron.
  return this->*kFlags[k - 1];
}

}  // namespace Vavovi::Model
