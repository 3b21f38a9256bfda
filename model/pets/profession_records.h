#pragma once
// Card-deck professions with their abilities, and a player's card decks. Wire
// and data files depend on the field order, the wire names and the enumerator
// values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct PlayerCardDeck final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  CardProfession Profession{};
  std::vector<Vessa::NullableString> Cards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Profession", &PlayerCardDeck::Profession), Field("Cards", &PlayerCardDeck::Cards)};
  }
  // Cards grown with null entries, or cut from the end, to `slotCount`.
  void EnsurePetSize(std::int32_t slotCount);
  // Cards replaced by `others` when any of its first `count` entries is null.
  void CheckFillCard(std::int32_t count, const std::vector<Vessa::NullableString>& others);
};

struct ProfessionInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  CardProfession Profession{};
  std::vector<std::shared_ptr<ProfessionAbilityInfo>> Abilities;
  Vessa::NullableString Stick;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Profession", &ProfessionInfo::Profession),
                            Field("Abilities", &ProfessionInfo::Abilities),
                            Field("Stick", &ProfessionInfo::Stick)};
  }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetStickObject() const {
    return ModelData::GetObject<Target>(Stick);
  }
  // Sizes of the lookup tables; profession, ability and slot numbers at or
  // past them are refused when the tables are built.
  static constexpr std::int32_t MaxProfessionCount = 6;
  static constexpr std::int32_t MaxAbilityCount = 30;
  static constexpr std::int32_t MaxSlotCount = 10;

  // Rebuilds the lookup tables from every ProfessionInfo of the data store,
  // in store order: the first record of a profession is kept, later ones of
  // the same profession are skipped; each ability entry of a kept record is
  // stored by ability and by slot, a later entry replacing an earlier one.
  // An entry, or a record, whose number falls outside the tables is left
  // out and logged with its profession, ability and slot.
  static void CreateCache();
  // The same over `records` in that order (what CreateCache reads from the
  // data store).
  static void CreateCache(const std::vector<std::shared_ptr<ProfessionInfo>>& records);
  // The kept record of `profession`; null when there is none.
  static std::shared_ptr<ProfessionInfo> GetProfessionInfo(CardProfession profession);
  // The kept record's ability kinds in list order; empty when there is none.
  static std::vector<CharacterAbilities> GetProfessionAbilities(CardProfession profession);
  // The kept record's ability list; empty when there is none.
  static std::vector<std::shared_ptr<ProfessionAbilityInfo>> GetProfessionAbilityInfos(CardProfession profession);
  // The table cell by profession and ability, or by profession and slot;
  // null when empty or when a number falls outside the table.
  static std::shared_ptr<ProfessionAbilityInfo> GetAbilityInfo(CardProfession profession, CharacterAbilities ability);
  static std::shared_ptr<ProfessionAbilityInfo> GetAbilityInfo(CardProfession profession, ProfessionSlots slot);
};

struct ProfessionAbilityInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ProfessionSlots Slot{};
  CharacterAbilities Ability{};
  std::int32_t Value = 0;
  std::int32_t ValueAlt = 0;
  std::int32_t Power = 0;
  bool DisplayValue = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Slot", &ProfessionAbilityInfo::Slot),
                            Field("Ability", &ProfessionAbilityInfo::Ability),
                            Field("Value", &ProfessionAbilityInfo::Value),
                            Field("ValueAlt", &ProfessionAbilityInfo::ValueAlt),
                            Field("Power", &ProfessionAbilityInfo::Power),
                            Field("DisplayValue", &ProfessionAbilityInfo::DisplayValue)};
  }
};

}  // namespace Vavovi::Model
