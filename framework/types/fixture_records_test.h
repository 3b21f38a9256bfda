#pragma once
// A small record family that uses every field kind, for the tests of the
// registry, the record operations and the three encodings.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vessa::Fixture {

// Values bind the wire: never renumber.
enum class MagicItemTypes : std::int32_t {
  ClearStick = 0, ClearOne = 1, ClearKind = 2, AddStep = 3, AllPieceRandom = 4, ClearCross = 5
};
enum class Sides : std::int32_t { Minus = -1, Zero = 0, Five = 5 };
enum class Marks : std::int32_t { None = 0, A = 1, B = 2, C = 4 };

}  // namespace Vessa::Fixture

VESSA_DECLARE_ENUM(Vessa::Fixture::MagicItemTypes)
VESSA_DECLARE_ENUM(Vessa::Fixture::Sides)
VESSA_DECLARE_ENUM(Vessa::Fixture::Marks)

namespace Vessa::Fixture {

struct MagicItemDiamondConsume final : RootObject {
  VESSA_DECLARE_TYPE()
  MagicItemTypes MagicItemType{};
  std::int32_t Diamond = 0;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("MagicItemType", &MagicItemDiamondConsume::MagicItemType),
                            Field("Diamond", &MagicItemDiamondConsume::Diamond)};
  }
};

// An abstract base: fields of this type are written type-tagged.
struct Reward : RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()
};

struct RewardGold final : Reward {
  VESSA_DECLARE_TYPE()
  std::int32_t Gold = 0;
  static constexpr auto Fields() { return Vessa::FieldList{Field("Gold", &RewardGold::Gold)}; }
};

struct RewardCard final : Reward {
  VESSA_DECLARE_TYPE()
  NullableString CardKey;
  std::int32_t Count = 0;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("CardKey", &RewardCard::CardKey), Field("Count", &RewardCard::Count)};
  }
};

// A record without fields.
struct Blank final : RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// A record that may hold itself: nesting depth is bounded on read.
struct Chain final : RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Chain> Next;
  static constexpr auto Fields() { return Vessa::FieldList{Field("Next", &Chain::Next)}; }
};

// The same through lists: each level one list, its child beside an empty slot.
struct Tree final : RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<Tree>> Children;
  static constexpr auto Fields() { return Vessa::FieldList{Field("Children", &Tree::Children)}; }
};

struct AllKinds final : RootObject {
  VESSA_DECLARE_TYPE()
  bool Flag = false;
  std::uint8_t Small = 0;
  std::int16_t Short = 0;
  std::uint16_t UShort = 0;
  std::int32_t Count = 0;
  std::uint32_t UCount = 0;
  std::int64_t Big = 0;
  std::uint64_t UBig = 0;
  float Ratio = 0;
  double Precise = 0;
  NullableString Name;
  DateTime When;
  MagicItemTypes Kind{};
  Marks Mark{};
  std::shared_ptr<MagicItemDiamondConsume> Nested;
  std::shared_ptr<Reward> Prize;
  std::vector<std::int32_t> Numbers;
  std::vector<NullableString> Names;
  std::vector<DateTime> Times;
  std::vector<MagicItemTypes> Kinds;
  std::vector<std::shared_ptr<MagicItemDiamondConsume>> Items;
  std::vector<std::shared_ptr<Reward>> Prizes;
  std::vector<double> Doubles;
  std::vector<bool> Flags;

  static constexpr auto Fields() {
    return Vessa::FieldList{
        Field("Flag", &AllKinds::Flag), Field("Small", &AllKinds::Small), Field("Short", &AllKinds::Short),
        Field("UShort", &AllKinds::UShort), Field("Count", &AllKinds::Count), Field("UCount", &AllKinds::UCount),
        Field("Big", &AllKinds::Big), Field("UBig", &AllKinds::UBig), Field("Ratio", &AllKinds::Ratio),
        Field("Precise", &AllKinds::Precise), Field("Name", &AllKinds::Name), Field("When", &AllKinds::When),
        Field("Kind", &AllKinds::Kind), Field("Mark", &AllKinds::Mark), Field("Nested", &AllKinds::Nested),
        Field("Prize", &AllKinds::Prize), Field("Numbers", &AllKinds::Numbers), Field("Names", &AllKinds::Names),
        Field("Times", &AllKinds::Times), Field("Kinds", &AllKinds::Kinds), Field("Items", &AllKinds::Items),
        Field("Prizes", &AllKinds::Prizes), Field("Doubles", &AllKinds::Doubles), Field("Flags", &AllKinds::Flags)};
  }
};

// Registers the family once ("Fixture" family key); safe to call again.
void RegisterFixtureFamily();

// `depth` objects nested under the member `member`, the innermost empty:
// {"m":{"m":{}}} for depth 2.
std::string Nest(const std::string& member, int depth);

}  // namespace Vessa::Fixture
