// The fixture family's descriptors and registrar, compiled into the tests.
#include "framework/types/fixture_records_test.h"

#include "framework/types/record_io.h"

namespace Vessa::Fixture {
namespace {
// Each pair repeats an enumerator of the header by hand, so a change there has to be made here as
// well.
constexpr EnumValueName kMagicItemTypes[] = {{"ClearStick", 0}, {"ClearOne", 1}, {"ClearKind", 2},
                                             {"AddStep", 3},    {"AllPieceRandom", 4}, {"ClearCross", 5}};
// The -1 rules out an array indexed by value, so an EnumNames built from this table uses its
// sorted pairs.
constexpr EnumValueName kSides[] = {{"Minus", -1}, {"Zero", 0}, {"Five", 5}};
// A, B and C are separate bits; a combination such as A with C is 5, which has no name in the
// table.
constexpr EnumValueName kMarks[] = {{"None", 0}, {"A", 1}, {"B", 2}, {"C", 4}};
}  // namespace
}  // namespace Vessa::Fixture

// These stand at global scope, hence the full names; the tables in the unnamed namespace can still
// be reached from here because it is the same translation unit.
VESSA_DEFINE_ENUM(Vessa::Fixture::MagicItemTypes, "Vavovi.Model.MagicItemTypes", Vessa::Fixture::kMagicItemTypes)
VESSA_DEFINE_ENUM(Vessa::Fixture::Sides, "Fixture.Sides", Vessa::Fixture::kSides)
VESSA_DEFINE_ENUM_EX(Vessa::Fixture::Marks, "Fixture.Marks", Vessa::Fixture::kMarks, true)

namespace Vessa::Fixture {

VESSA_DEFINE_TYPE(MagicItemDiamondConsume, "Vavovi.Model.MagicItemDiamondConsume", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(Reward, "Fixture.Reward", nullptr)
VESSA_DEFINE_TYPE(RewardGold, "Fixture.RewardGold", &Reward::StaticType())
VESSA_DEFINE_TYPE(RewardCard, "Fixture.RewardCard", &Reward::StaticType())
VESSA_DEFINE_TYPE(Blank, "Fixture.Blank", nullptr)
VESSA_DEFINE_TYPE(Chain, "Fixture.Chain", nullptr)
VESSA_DEFINE_TYPE(Tree, "Fixture.Tree", nullptr)
VESSA_DEFINE_TYPE(AllKinds, "Fixture.AllKinds", nullptr)

void RegisterFixtureFamily() {
  // The initializer of a local static runs once, even when threads call together, and later calls
  // skip it. Should the registration throw, the static stays uninitialized and the next call tries
  // again.
  static const bool once = [] {
    RegisterRecordFamily("f1x7u4e0-0000-0000-0000-000000000000", "Fixture.Family",
                         EnumType<MagicItemTypes>("k-MagicItemTypes"), EnumType<Sides>("k-Sides"),
                         EnumType<Marks>("k-Marks"), RecordType<MagicItemDiamondConsume>("k-MagicItemDiamondConsume"),
                         RecordType<RewardGold>("k-RewardGold"), RecordType<RewardCard>("k-RewardCard"),
                         RecordType<Blank>("k-Blank"), RecordType<Chain>("k-Chain"), RecordType<Tree>("k-Tree"),
                         RecordType<AllKinds>("k-AllKinds"));
    return true;
  }();
  (void)once;
}

// Depth 0 gives just "{}". The member name is inserted without escaping, and the depth must not be
// negative, since the cast below would turn it into a huge count.
std::string Nest(const std::string& member, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "{\"" + member + "\":";
  out += "{}";
  out.append(static_cast<std::size_t>(depth), '}');
  return out;
}

}  // namespace Vessa::Fixture
