#pragma once
// The picture variants of a quest or a reward strategy. The class names are
// data keys ("Vavovi.QuestModel.QuestIcon_Hotpot"): configuration stores an
// icon as its variant's full type name followed by the variant's fields.
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/currency_records.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::QuestModel {

struct QuestIcon_Pet final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;  // key of a PetInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Pet", &QuestIcon_Pet::Pet)}; }
  std::shared_ptr<Model::PetInfo> GetPetObject() const;
};

struct QuestIcon_Food final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::PetFoodType FoodType{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("FoodType", &QuestIcon_Food::FoodType)}; }
};

struct QuestIcon_Piece final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PieceKey;  // a board piece key

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("PieceKey", &QuestIcon_Piece::PieceKey)}; }
};

struct QuestIcon_Skill final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::SkillIcons SkillIcon{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("SkillIcon", &QuestIcon_Skill::SkillIcon)}; }
};

struct QuestIcon_Currency final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::CurrencyTypes Currency{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Currency", &QuestIcon_Currency::Currency)}; }
};

struct QuestIcon_Hotpot final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::HotpotTypes Type{};
  Model::RareValue Rare{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Type", &QuestIcon_Hotpot::Type), Vessa::Field("Rare", &QuestIcon_Hotpot::Rare)};
  }

  // The hotpot picture key of the rarity: "N", "R", "SR", "SSR" for Normal to
  // Legend; null for any other value.
  Vessa::NullableString GetImageKey() const;
};

struct QuestIcon_GameSystem final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::GameSystemEnum System{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("System", &QuestIcon_GameSystem::System)}; }
};

struct QuestIcon_Profession final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Model::CardProfession Profession{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Profession", &QuestIcon_Profession::Profession)};
  }
};

struct QuestIcon_InventoryItem final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Item;  // key of an InventoryItemInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Item", &QuestIcon_InventoryItem::Item)}; }
  std::shared_ptr<Model::InventoryItemInfo> GetItemObject() const;
};

struct QuestIcon_Custom final : QuestIcon {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;  // the key of a custom picture

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Key", &QuestIcon_Custom::Key)}; }
};

// No picture.
struct QuestIcon_Empty final : QuestIcon {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

}  // namespace Vavovi::QuestModel
