#pragma once
// The card, pet and character view objects.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/shop_records.h"
#include "model/pets/board_enums.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"
#include "model/pets/pet_info.h"

namespace Vavovi::ClientModel {

// The detail window of one pet card; State decides its equip button.
struct CardInfoVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::PlayerPetItem> Pet;
  CardUseState State{};
  std::int32_t EquipIndex = 0;
  Model::PlayerSides Side{};

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CardInfoVo;
    return Vessa::FieldList{Field("Pet", &T::Pet),
                            Field("State", &T::State),
                            Field("EquipIndex", &T::EquipIndex),
                            Field("Side", &T::Side)};
  }
};

// The purchase window of a card offered in the shop.
struct BuyingCardVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::ShopCardItem> Card;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = BuyingCardVo;
    return Vessa::FieldList{Field("Card", &T::Card)};
  }
};

// The strengthen window: each builder sets exactly one of the two fields;
// both null is ignored.
struct StrengthenVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::PlayerPetItem> PlayerPet;
  std::shared_ptr<Model::ShopCardItem> ShopCard;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = StrengthenVo;
    return Vessa::FieldList{Field("PlayerPet", &T::PlayerPet),
                            Field("ShopCard", &T::ShopCard)};
  }
};

// The question before the clear-stick magic item is used.
struct ClearStickVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  ViewCallback OnYes;
  ViewCallback OnNo;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ClearStickVo;
    return Vessa::FieldList{Field("OnYes", &T::OnYes),
                            Field("OnNo", &T::OnNo)};
  }
};

// The tip with the figures of the player's stick. No shared instance: built
// anew each time.
struct StickInfoTipsVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// The level-up panel of one pet card.
struct PetLevelUpVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;
  std::int32_t Level = 0;
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PetLevelUpVo;
    return Vessa::FieldList{Field("Pet", &T::Pet),
                            Field("Level", &T::Level),
                            Field("CallBack", &T::CallBack)};
  }

  // The PetInfo whose key is Pet, looked up at every call; none for a null,
  // empty, unknown or foreign key.
  std::shared_ptr<Model::PetInfo> GetPetObject() const;
};

// The level-up panel of the player's character.
struct CharacterLevelUpVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CharacterLevelUpVo;
    return Vessa::FieldList{Field("CallBack", &T::CallBack)};
  }
};

// Kept in the family with no handler and no sender: nothing wires the rank-
// up panel.
struct CharacterRankUpVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CharacterRankUpVo;
    return Vessa::FieldList{Field("CallBack", &T::CallBack)};
  }
};

// The detail of one ability of one profession.
struct CharacterAbilityDetailDialogVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::CardProfession Profession{};
  Model::CharacterAbilities Ability{};

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CharacterAbilityDetailDialogVo;
    return Vessa::FieldList{Field("Profession", &T::Profession),
                            Field("Ability", &T::Ability)};
  }
};

// The character's profession and ability window. No shared instance: built
// anew each time.
struct CharacterAbilityDialogVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

}  // namespace Vavovi::ClientModel
