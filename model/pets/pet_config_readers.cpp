/*
 * Keeps one set of reader functions for the whole process and answers the configuration questions
 * of the pet rules through it. Install swaps the set, and each getter looks up its function at the
 * time of the call, so a later Install takes effect at once. A getter whose function is empty
 * gives its neutral answer instead of calling it, which would throw.
 */
#include "model/pets/pet_config_readers.h"

#include <utility>

#include "model/core/card_records.h"

namespace Vavovi::Model {

namespace {
// Built on the first call, so it is ready even for an Install made while other static objects are
// still being set up.
PetConfigReaders& Readers() {
  static PetConfigReaders readers;
  return readers;
}
}  // namespace

// The whole set is replaced, not merged: a reader left empty in the new set does not fall back to
// the one installed before.
void PetConfigReaders::Install(PetConfigReaders readers) { Readers() = std::move(readers); }
const PetConfigReaders& PetConfigReaders::Installed() { return Readers(); }

std::shared_ptr<CardLevelUpInfo> PetConfigReaders::GetCardLevelUpInfo(RareValue rare) {
  const auto& f = Readers().CardLevelUpTable;
  return f ? f(rare) : nullptr;
}

std::int32_t PetConfigReaders::GetArrayStartIndex(RareValue rare) {
  const auto table = GetCardLevelUpInfo(rare);
  // A reader may also answer null for a rarity, which gives 0 just like having no reader.
  return table ? table->ArrayStartIndex : 0;
}

float PetConfigReaders::GetStrengthenEffectRate() {
  const auto& f = Readers().StrengthenEffect;
  return f ? f() : 1.0f;
}

std::int32_t PetConfigReaders::GetRankLevel(std::int32_t rank) {
  const auto& f = Readers().RankLevelOfRank;
  return f ? f(rank) : 0;
}

std::int32_t PetConfigReaders::GetStrengthenRing(RareValue rare, std::int32_t level) {
  const auto& f = Readers().StrengthenRingPrice;
  return f ? f(rare, level) : 0;
}

std::int32_t PetConfigReaders::GetStrengthenCD(RareValue rare) {
  const auto& f = Readers().StrengthenCooldown;
  return f ? f(rare) : 0;
}

std::optional<float> PetConfigReaders::GetGuildCardRequestNumRate() {
  const auto& f = Readers().GuildCardRequestRate;
  return f ? f() : std::nullopt;
}

std::optional<Vessa::NullableString> PetConfigReaders::GetClientText(std::string_view key) {
  const auto& f = Readers().ClientTextOf;
  return f ? f(key) : std::nullopt;
}

std::string PetConfigReaders::GetTypeDescriptionFormat(const Vessa::Type& type,
                                                       std::span<const Vessa::FormatArg> args) {
  const auto& f = Readers().TypeDescriptionFormat;
  return f ? f(type, args) : std::string();
}

std::string PetConfigReaders::GetTypeBrief(const Vessa::Type& type) {
  const auto& f = Readers().TypeBrief;
  return f ? f(type) : std::string();
}

std::string PetConfigReaders::GetEnumValueText(const Vessa::Boxed& value) {
  const auto& f = Readers().EnumValueText;
  // An installed reader has the last word, even when its text is empty; the names below serve only
  // when there is none.
  if (f) return f(value);
  const Vessa::EnumBox* e = value.TryGetEnum();
  if (!e || !e->EnumType) return std::string();
  const Vessa::EnumValueName* name = e->EnumType->FindEnumValue(e->Value);
  // A number without a registered name gives its digits, so 9 in an enumeration that ends at 2
  // gives "9". A value that is no enumeration gave the empty string above.
  return name ? std::string(name->Name) : std::to_string(e->Value);
}

}  // namespace Vavovi::Model
