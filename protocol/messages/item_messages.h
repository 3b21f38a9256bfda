/*
 * Declares the records for items, currencies and player state, each a set of defaulted members
 * with a constexpr Fields() that maps wire names to them. Requests are paired with a type ending
 * in Result, and the Notify types are pushes that need no request. The records hold data and check
 * nothing, so the code that fills or reads them must handle null pointers and value ranges.
 * InventoryUpdateNotify alone adds a lookup, from its item string to a model object.
 */
#pragma once
// Magic items, vitality, the cats, currencies, inventory, the character and the defence.
// Packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/defense_records.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/player/state_records.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::Protocol {

// Ability is null until filled, so a reader has to test it.
struct CharacterAbilityNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::CharacterAbilityInfo> Ability;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Ability", &CharacterAbilityNotify::Ability)};
  }
};

// Asks to use one magic item, chosen by type alone: no count or target is sent.
struct UseMagicItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::MagicItemTypes MagicItemType{};
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MagicItemType", &UseMagicItem::MagicItemType),
                            Field("ConsumeDiamond", &UseMagicItem::ConsumeDiamond)};
  }
};

// Repeats the item type of the request and has no success flag, unlike VitalityRecoverResult.
struct UseMagicItemResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::MagicItemTypes MagicItemType{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MagicItemType", &UseMagicItemResult::MagicItemType)};
  }
};

// Delivers a whole MagicItemState through a pointer that is null by default.
struct MagicItemStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::MagicItemState> MagicItem;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MagicItem", &MagicItemStateNotify::MagicItem)};
  }
};

// Sends no data. FieldList{} deduces an empty list here, the same as the FieldList<>{} written out
// in the island messages.
struct VitalityRecover final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Success starts as false, so a reply that was never filled reads as a failure.
struct VitalityRecoverResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Success = false;
  // Fields() lists this member unconditionally, so it is there whatever Success says; check
  // Success first.
  Vessa::DateTime RecoverTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Success", &VitalityRecoverResult::Success),
                            Field("RecoverTime", &VitalityRecoverResult::RecoverTime)};
  }
};

struct GoldCatReceive final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Gold is the only content: a zero cannot be told apart from a reply left at its default.
struct GoldCatReceiveResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Gold = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Gold", &GoldCatReceiveResult::Gold)};
  }
};

// Request without a sender in the client.
struct RingCatReceive final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Mirrors GoldCatReceiveResult, but under the wire name Ring.
struct RingCatReceiveResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Ring = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Ring", &RingCatReceiveResult::Ring)};
  }
};

// One push serves every currency: CurrencyType says which one the numbers belong to, and Intent
// gives the reason for the update.
struct CurrencyUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CurrencyTypes CurrencyType{};
  ::Vavovi::Model::CurrencyUpdateIntents Intent{};
  std::int32_t Value = 0;
  // Signed, so the type can also express a decrease.
  std::int32_t Increment = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CurrencyType", &CurrencyUpdateNotify::CurrencyType),
                            Field("Intent", &CurrencyUpdateNotify::Intent),
                            Field("Value", &CurrencyUpdateNotify::Value),
                            Field("Increment", &CurrencyUpdateNotify::Increment)};
  }
};

// Diamonds spent, and on what.
struct DiamondActionNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Value = 0;
  ::Vavovi::Model::CurrencyUpdateIntents ActionType{};

  static constexpr auto Fields() {
    using Vessa::Field;
    // ActionType uses the same enum as CurrencyUpdateNotify::Intent under a different wire name.
    // No currency type is sent, since the message concerns diamonds alone.
    return Vessa::FieldList{Field("Value", &DiamondActionNotify::Value),
                            Field("ActionType", &DiamondActionNotify::ActionType)};
  }
};

// Count is the new amount held, Increment the change.
struct InventoryUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Item;
  std::int32_t Count = 0;
  // With 12 held and 3 gained, Count is 15 and Increment is 3. A receiver should store Count;
  // adding Increment on top would give 18.
  std::int32_t Increment = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Item", &InventoryUpdateNotify::Item),
                            Field("Count", &InventoryUpdateNotify::Count),
                            Field("Increment", &InventoryUpdateNotify::Increment)};
  }

  // Turns the Item string into a model object, InventoryItemInfo unless the caller names another
  // Target. It is not listed in Fields(), so it adds nothing to the packet.
  template <class Target = ::Vavovi::Model::InventoryItemInfo>
  std::shared_ptr<Target> GetItemObject() const {
    // The lookup runs on each call and nothing is cached. Item is passed on as it stands, null
    // included, so GetObject decides what comes back.
    return ::Vavovi::Model::ModelData::GetObject<Target>(Item);
  }
};

// Same shape as RingCatStateNotify; only the message type tells which cat the time belongs to.
struct GoldCatStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime LastReceiveTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LastReceiveTime", &GoldCatStateNotify::LastReceiveTime)};
  }
};

struct RingCatStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime LastReceiveTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LastReceiveTime", &RingCatStateNotify::LastReceiveTime)};
  }
};

// Unlike the other two cat pushes, it sends a whole state record instead of a bare time, and State
// may be null.
struct ProtectionCatStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::ProtectionCatState> State;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("State", &ProtectionCatStateNotify::State)};
  }
};

// Sends a single level with no previous value, so a receiver that wants to show the step must
// remember the level it had.
struct CharacterLevelUpNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CharacterLevel = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CharacterLevel", &CharacterLevelUpNotify::CharacterLevel)};
  }
};

// As with the level push, the earlier rank is not included.
struct CharacterRankUpNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CharacterRank = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CharacterRank", &CharacterRankUpNotify::CharacterRank)};
  }
};

// Carries a complete PlayerDefenseInfo, not single changes; null by default.
struct DefenseUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerDefenseInfo> DefenseInfo;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("DefenseInfo", &DefenseUpdateNotify::DefenseInfo)};
  }
};

// Average is an integer, so a fraction cannot be sent: counts of 2 and 5 average 3.5, which does
// not fit. Nothing in the record enforces that Average lies between Min and Max.
struct AverageDefendTowerCountNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Average = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Average", &AverageDefendTowerCountNotify::Average),
                            Field("Min", &AverageDefendTowerCountNotify::Min),
                            Field("Max", &AverageDefendTowerCountNotify::Max)};
  }
};

}  // namespace Vavovi::Protocol
