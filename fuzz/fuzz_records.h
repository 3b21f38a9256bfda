/*
 * Declares the enum and records that fuzz input is decoded into; each concrete record lists its
 * fields as name and member pairs in Fields(). Pointers and vectors of pointers let Leaf and
 * Everything nest, so one input can describe a whole tree. Targets call Register() first, then
 * read these types through their registration or a data layer.
 */
#pragma once
// The record family the decoder fuzz targets read: every field kind, an
// abstract field, and a record that may hold itself.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace FuzzRecords {

enum class Kinds : std::int32_t { Zero = 0, One = 1, Two = 2, Four = 4 };

}  // namespace FuzzRecords

VESSA_DECLARE_ENUM(FuzzRecords::Kinds)

namespace FuzzRecords {

// Has no Fields() of its own; Leaf is the one type here that can stand behind a pointer to it.
struct Base : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()
};

struct Leaf final : Base {
  VESSA_DECLARE_TYPE()
  std::int32_t Value = 0;
  Vessa::NullableString Text;
  std::vector<std::shared_ptr<Base>> Children;
  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Value", &Leaf::Value), Vessa::Field("Text", &Leaf::Text),
                            Vessa::Field("Children", &Leaf::Children)};
  }
};

struct Everything final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Flag = false;
  // Widths and signs differ, so one number fits some members and not others: 300 is past Small but
  // fits Short, and 40000 is past Short but fits UShort.
  std::uint8_t Small = 0;
  std::int16_t Short = 0;
  std::uint16_t UShort = 0;
  std::int32_t Count = 0;
  std::uint32_t UCount = 0;
  std::int64_t Big = 0;
  std::uint64_t UBig = 0;
  float Ratio = 0;
  double Precise = 0;
  Vessa::NullableString Name;
  Vessa::DateTime When;
  Kinds Kind{};
  // Held by pointer because a struct cannot contain itself by value; null ends the chain.
  std::shared_ptr<Everything> Next;
  std::shared_ptr<Base> Any;
  std::vector<std::int32_t> Numbers;
  std::vector<Vessa::NullableString> Names;
  std::vector<Vessa::DateTime> Times;
  std::vector<Kinds> KindList;
  std::vector<std::shared_ptr<Everything>> Items;
  std::vector<std::shared_ptr<Base>> Anys;
  static constexpr auto Fields() {
    using E = Everything;
    // A new member needs an entry here as well, since this list is what ties a name to it.
    return Vessa::FieldList{Vessa::Field("Flag", &E::Flag),       Vessa::Field("Small", &E::Small),
                            Vessa::Field("Short", &E::Short),     Vessa::Field("UShort", &E::UShort),
                            Vessa::Field("Count", &E::Count),     Vessa::Field("UCount", &E::UCount),
                            Vessa::Field("Big", &E::Big),         Vessa::Field("UBig", &E::UBig),
                            Vessa::Field("Ratio", &E::Ratio),     Vessa::Field("Precise", &E::Precise),
                            Vessa::Field("Name", &E::Name),       Vessa::Field("When", &E::When),
                            Vessa::Field("Kind", &E::Kind),       Vessa::Field("Next", &E::Next),
                            Vessa::Field("Any", &E::Any),         Vessa::Field("Numbers", &E::Numbers),
                            Vessa::Field("Names", &E::Names),     Vessa::Field("Times", &E::Times),
                            Vessa::Field("KindList", &E::KindList), Vessa::Field("Items", &E::Items),
                            Vessa::Field("Anys", &E::Anys)};
  }
};

void Register();

}  // namespace FuzzRecords
