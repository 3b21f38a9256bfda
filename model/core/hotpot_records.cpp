/*
 * Ties the hotpot slot states and the two hotpot records to their wire names.
 */
#include "model/core/hotpot_records.h"

#include "model/core/rare_value.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kRareValue[] = {{"Normal", 0}, {"Rare", 1}, {"Epic", 2}, {"Legend", 3}};
constexpr Vessa::EnumValueName kHotpotSlotStates[] = {
    {"Empty", 0}, {"SlotOpening", 1}, {"HasHotpot", 2}, {"HotpotLost", 3}};
}  // namespace
}  // namespace Vavovi::Model

// RareValue is defined here although other records hold it too, such as CardLevelUpInfo and
// InventoryItemInfo, so a program that uses their rarity names needs this definition.
VESSA_DEFINE_ENUM(Vavovi::Model::RareValue, "Vavovi.Model.RareValue", Vavovi::Model::kRareValue)
VESSA_DEFINE_ENUM(Vavovi::Model::HotpotSlotStates, "Vavovi.Model.HotpotSlotStates", Vavovi::Model::kHotpotSlotStates)

namespace Vavovi::Model {
VESSA_DEFINE_TYPE(HotpotSlotItem, "Vavovi.Model.HotpotSlotItem", nullptr)
VESSA_DEFINE_TYPE(HotpotRareConfig, "Vavovi.Model.HotpotRareConfig", nullptr)
}  // namespace Vavovi::Model
