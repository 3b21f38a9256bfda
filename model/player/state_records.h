#pragma once
// Small pieces of the player's state: character abilities, chests, the
// protection cat, magic items, custom values, card supplies, and two server
// records. Saves depend on the field order, the wire names and the kinds.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/core/linked_records.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

// The character's unlocked deck professions and gained abilities.
struct CharacterAbilityInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Enabled = false;
  Vessa::NullableString BaseStick;
  std::vector<CardProfession> Professions;
  std::vector<CharacterAbilities> Abilities;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CharacterAbilityInfo;
    return Vessa::FieldList{Field("Enabled", &T::Enabled),
                            Field("BaseStick", &T::BaseStick),
                            Field("Professions", &T::Professions),
                            Field("Abilities", &T::Abilities)};
  }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetBaseStickObject() const {
    return ModelData::GetObject<Target>(BaseStick);
  }
};

// One of the save's four chests; each kind uses some of the fields.
struct ChestState final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Value = 0;
  Vessa::DateTime StartTime;
  std::int32_t Price = 0;
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChestState;
    return Vessa::FieldList{Field("Value", &T::Value),
                            Field("StartTime", &T::StartTime),
                            Field("Price", &T::Price),
                            Field("Times", &T::Times)};
  }
};

// The protection cat: available from CoolDownFinishTime on.
struct ProtectionCatState final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t ProtectionLevel = 0;
  Vessa::DateTime CoolDownFinishTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ProtectionCatState;
    return Vessa::FieldList{Field("ProtectionLevel", &T::ProtectionLevel),
                            Field("CoolDownFinishTime", &T::CoolDownFinishTime)};
  }
};

// How many magic items of one kind the player holds.
struct MagicItemState final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  MagicItemTypes MagicItemType{};
  std::int32_t CardNum = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MagicItemState;
    return Vessa::FieldList{Field("MagicItemType", &T::MagicItemType),
                            Field("CardNum", &T::CardNum)};
  }
};

// A custom value the game scripts keep on the server.
struct KeyValueItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  Vessa::NullableString Value;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = KeyValueItem;
    return Vessa::FieldList{Field("Key", &T::Key),
                            Field("Value", &T::Value)};
  }
};

// Cards supplied to the player.
struct CardSupplyNotifyItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;
  std::int32_t Count = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CardSupplyNotifyItem;
    return Vessa::FieldList{Field("Card", &T::Card),
                            Field("Count", &T::Count)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return ModelData::GetObject<Target>(Card);
  }
};

// A payment; server-side only.
struct ChargeState final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ChargeId;
  std::int32_t Money = 0;
  Vessa::DateTime Date;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChargeState;
    return Vessa::FieldList{Field("ChargeId", &T::ChargeId),
                            Field("Money", &T::Money),
                            Field("Date", &T::Date)};
  }
};

// Rewards addressed to a player while offline; server-side only.
struct OfflineRewardData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  std::int32_t Gold = 0;
  std::int32_t Diamond = 0;
  std::int32_t Ring = 0;
  std::vector<std::shared_ptr<CardInstance>> Cards;
  std::vector<std::shared_ptr<PlayerInventoryItem>> InventoryItems;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = OfflineRewardData;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),
                            Field("Gold", &T::Gold),
                            Field("Diamond", &T::Diamond),
                            Field("Ring", &T::Ring),
                            Field("Cards", &T::Cards),
                            Field("InventoryItems", &T::InventoryItems)};
  }
};

}  // namespace Vavovi::Model
