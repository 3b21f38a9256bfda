/*
 * Defines the runtime types of the icon variants, each with QuestIcon as its parent, and the
 * methods that turn an icon's stored fields into something to show. Icons hold only keys and
 * enumeration values; the objects behind them are fetched from the model data on request.
 */
#include "model/quests/quest_icons.h"

#include "model/core/model_data.h"
#include "model/pets/pet_info.h"

namespace Vavovi::QuestModel {

VESSA_DEFINE_TYPE(QuestIcon_Pet, "Vavovi.QuestModel.QuestIcon_Pet", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Food, "Vavovi.QuestModel.QuestIcon_Food", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Piece, "Vavovi.QuestModel.QuestIcon_Piece", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Skill, "Vavovi.QuestModel.QuestIcon_Skill", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Currency, "Vavovi.QuestModel.QuestIcon_Currency", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Hotpot, "Vavovi.QuestModel.QuestIcon_Hotpot", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_GameSystem, "Vavovi.QuestModel.QuestIcon_GameSystem", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Profession, "Vavovi.QuestModel.QuestIcon_Profession", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_InventoryItem, "Vavovi.QuestModel.QuestIcon_InventoryItem", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Custom, "Vavovi.QuestModel.QuestIcon_Custom", &QuestIcon::StaticType())
VESSA_DEFINE_TYPE(QuestIcon_Empty, "Vavovi.QuestModel.QuestIcon_Empty", &QuestIcon::StaticType())

std::shared_ptr<Model::PetInfo> QuestIcon_Pet::GetPetObject() const {
  // Looked up on each call and not kept in the icon, which stores the key alone.
  return Model::ModelData::GetObject<Model::PetInfo>(Pet);
}

std::shared_ptr<Model::InventoryItemInfo> QuestIcon_InventoryItem::GetItemObject() const {
  return Model::ModelData::GetObject<Model::InventoryItemInfo>(Item);
}

Vessa::NullableString QuestIcon_Hotpot::GetImageKey() const {
  // There is no default case, so a compiler can warn when a rarity is added without a picture key.
  // A number outside the enumeration, such as 4, matches no case and reaches the null below.
  switch (Rare) {
    case Model::RareValue::Normal: return "N";
    case Model::RareValue::Rare: return "R";
    case Model::RareValue::Epic: return "SR";
    case Model::RareValue::Legend: return "SSR";
  }
  return std::nullopt;
}

}  // namespace Vavovi::QuestModel
