/*
 * Declares the records that travel between client and server when pets are levelled, strengthened
 * and equipped and when decks and professions are chosen. Each struct is plain data plus a
 * Fields() list pairing a wire name with a member pointer, which lets generic code handle the
 * message without knowing its type. Pets are referred to by string key, and four of the messages
 * can resolve that key to a PetInfo through ModelData. Several requests have a push with the same
 * fields, so a change to one usually concerns the other.
 */
#pragma once
// Pet cards, card decks and professions.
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
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/pets/board_enums.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"
#include "model/pets/stick_records.h"
#include "model/player/player_enums.h"

namespace Vavovi::Protocol {

struct PetLevelUp final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  bool ConsumeDiamond = false;

  // A member left out of this list still compiles but is unknown to whatever works from the list,
  // so a new field needs both a declaration and an entry here.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &PetLevelUp::Key),
                            Field("ConsumeDiamond", &PetLevelUp::ConsumeDiamond)};
  }

  // Looks the key up anew on each call and keeps nothing in the message. Being a template, it is
  // compiled only where it is called, so any need for PetInfo's full definition falls on the
  // caller and not on this header.
  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Key);
  }
};

// Answers PetLevelUp with the key and an amount of experience, not with the pet's record; that
// travels in PetItemNotify, which the route lists as a push the request causes.
struct PetLevelUpResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  std::int32_t ExperienceAdd = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &PetLevelUpResult::Key),
                            Field("ExperienceAdd", &PetLevelUpResult::ExperienceAdd)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Key);
  }
};

// Has the same shape as PetLevelUp but is a type of its own, because type and position tell the
// two requests apart, not their content.
struct PetStrengthen final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &PetStrengthen::Key),
                            Field("ConsumeDiamond", &PetStrengthen::ConsumeDiamond)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Key);
  }
};

// Carries the key alone; as with levelling, the record itself comes by PetItemNotify.
struct PetStrengthenResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &PetStrengthenResult::Key)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Key);
  }
};

// Item is null until it is set or read, so a receiver has to allow for a push without a record.
struct StickItemNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerStickItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Item", &StickItemNotify::Item)};
  }
};

// Named in the routes of PetLevelUp, PetStrengthen and PetClearStrengthenCD as the push they
// cause. Item may be null here too.
struct PetItemNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerPetItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Item", &PetItemNotify::Item)};
  }
};

// The braces start Type at the enum's zero value, so an untouched message still holds a definite
// side value rather than an indeterminate one.
struct OpenPetSlot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::BattleSides Type{};
  std::int32_t Count = 0;
  bool UseDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Type", &OpenPetSlot::Type),
                            Field("Count", &OpenPetSlot::Count),
                            Field("UseDiamond", &OpenPetSlot::UseDiamond)};
  }
};

// Its answer is EmptyResult, which tells nothing about the slot. PetEquipNotify has the same three
// fields in the same order.
struct EquipPetAt final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  ::Vavovi::Model::CardDeckTypes CardDeck{};
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &EquipPetAt::Key),
                            Field("CardDeck", &EquipPetAt::CardDeck),
                            Field("Index", &EquipPetAt::Index)};
  }
};

// Names the deck as well as the profession, since a profession is chosen per deck;
// ProfessionNotify has the same pair.
struct ChangeProfession final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CardDeckTypes CardDeck{};
  ::Vavovi::Model::CardProfession Profession{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CardDeck", &ChangeProfession::CardDeck),
                            Field("Profession", &ChangeProfession::Profession)};
  }
};

struct UpdatePetIsNew final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  bool IsNew = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &UpdatePetIsNew::Key),
                            Field("IsNew", &UpdatePetIsNew::IsNew)};
  }
};

// The key is in a field called Pet, not Key, and that is also its wire name; there is no getter to
// resolve it.
struct PetClearStrengthenCD final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Pet", &PetClearStrengthenCD::Pet)};
  }
};

// Request, batched by the card-deck service on channel 4; its answer is not observed.
struct ChangeCardDeck final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CardDeckTypes AttackCardDeck{};
  ::Vavovi::Model::CardDeckTypes DefendCardDeck{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("AttackCardDeck", &ChangeCardDeck::AttackCardDeck),
                            Field("DefendCardDeck", &ChangeCardDeck::DefendCardDeck)};
  }
};

// The push counterpart of EquipPetAt, though that request's route does not list it as a push it
// causes.
struct PetEquipNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  ::Vavovi::Model::CardDeckTypes CardDeck{};
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &PetEquipNotify::Key),
                            Field("CardDeck", &PetEquipNotify::CardDeck),
                            Field("Index", &PetEquipNotify::Index)};
  }
};

// Names a profession without a deck, unlike ProfessionNotify.
struct ProfessionUnlockNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CardProfession Profession{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Profession", &ProfessionUnlockNotify::Profession)};
  }
};

struct ProfessionNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CardDeckTypes CardDeck{};
  ::Vavovi::Model::CardProfession Profession{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CardDeck", &ProfessionNotify::CardDeck),
                            Field("Profession", &ProfessionNotify::Profession)};
  }
};

// Carries both deck choices at once, as ChangeCardDeck does, so a receiver gets the pair and not a
// difference.
struct CardDeckNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::CardDeckTypes AttackCardDeck{};
  ::Vavovi::Model::CardDeckTypes DefendCardDeck{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("AttackCardDeck", &CardDeckNotify::AttackCardDeck),
                            Field("DefendCardDeck", &CardDeckNotify::DefendCardDeck)};
  }
};

// Holds one plain number, with no side or deck beside it, whereas OpenPetSlot names a side.
struct EquipPetOpenSlotNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t EquipPetSlots = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("EquipPetSlots", &EquipPetOpenSlotNotify::EquipPetSlots)};
  }
};

}  // namespace Vavovi::Protocol
