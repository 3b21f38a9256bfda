/*
 * Ties the currency values and the amount records to their wire names, and resolves an inventory
 * item's key to its configuration. The name table repeats the numbers of the enum in the header,
 * so a new currency must be added to both.
 */
#include "model/core/currency_records.h"

#include "model/core/model_data.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kCurrencyTypes[] = {
    {"None", 0}, {"Experience", 1}, {"Vitality", 2}, {"Gold", 3},   {"Diamond", 4},  {"Star", 5},
    {"Ring", 6}, {"Rank", 7},       {"Wasabi", 8},   {"Ketchup", 9}, {"Beer", 10},   {"Sala", 11},
    {"SoySauce", 12}, {"Jam", 13}, {"BlackIronCoin", 14}};
}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::CurrencyTypes, "Vavovi.Model.CurrencyTypes", Vavovi::Model::kCurrencyTypes)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(CurrencyValue, "Vavovi.Model.CurrencyValue", nullptr)
VESSA_DEFINE_TYPE(InventoryItemInfo, "Vavovi.Model.InventoryItemInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerInventoryItem, "Vavovi.Model.PlayerInventoryItem", nullptr)
VESSA_DEFINE_TYPE(NumericInfo, "Vavovi.Model.NumericInfo", nullptr)

std::shared_ptr<InventoryItemInfo> PlayerInventoryItem::GetItemObject() const {
  // Defined here because the lookup needs model_data.h, which the header does not include itself.
  return ModelData::GetObject<InventoryItemInfo>(Item);
}

}  // namespace Vavovi::Model
