// The rules and encoding details of the core records that the conformance
// test over the whole family does not show: status code names, the bundle's
// binary order and clones, polymorphic card lists, the pool's nested rates,
// the field-less pool record, pool range queries and the entry by level,
// and the link getters.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/data/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"
#include "model/core/card_records.h"
#include "model/core/configuration_default.h"
#include "model/core/currency_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/core/model_status_codes.h"
#include "model/core/purchase_records.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model {
namespace {

// A record of another family that holds a Card-typed list, as the shop
// configuration does.
struct CardHolder final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<Card>> Cards;
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Cards", &CardHolder::Cards)}; }
};

// Overrides nothing, so a test that calls it sees the answers RewardItem itself gives.
struct EntryStub final : RewardItem {
  VESSA_DECLARE_TYPE()
};

// Passes itself to ConfigurationDefault, which gives this class a Default() and SetDefault() that
// work on its own type.
struct StoreConfigStub final : Vessa::RootObject, ConfigurationDefault<StoreConfigStub> {
  VESSA_DECLARE_TYPE()
};

// Stands in for the linked records of the families above this one.
struct LinkedStub final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
};

}  // namespace
}  // namespace Vavovi::Model

// These stand outside the namespace and so use qualified names. The last argument is the base's
// descriptor: EntryStub names RewardItem, while the records directly under RootObject pass
// nullptr.
VESSA_DEFINE_TYPE(Vavovi::Model::CardHolder, "Vavovi.Model.Tests.CardHolder", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Model::EntryStub, "Vavovi.Model.Tests.EntryStub", &Vavovi::Model::RewardItem::StaticType())
VESSA_DEFINE_TYPE(Vavovi::Model::StoreConfigStub, "Vavovi.Model.Tests.StoreConfigStub", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Model::LinkedStub, "Vavovi.Model.Tests.LinkedStub", nullptr)

namespace Vavovi::Model {
namespace {

// Shared set-up for the tests below: the model family and the one test record that is encoded are
// registered before the first test runs.
class CoreRecords : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ModelFormatter();
    // A static local runs its initializer once per process. The suite's set-up can run again, for
    // instance when the tests are repeated, and CardHolder must not be registered a second time
    // under the same key.
    static const bool once = [] {
      // Only CardHolder joins a family, because it is the only test record that is written and
      // read. The stubs need no more than their type descriptors.
      Vessa::RegisterRecordFamily("b7d0c6a2-0000-4000-8000-00000000c0de", "Vavovi.Model.Tests",
                                  Vessa::RecordType<CardHolder>("b7d0c6a2-0000-4000-8000-00000000c0df"));
      return true;
    }();
    (void)once;
  }

  template <class T>
  static Vessa::ClassTypeInfo& Info() {
    // The pointer is not checked, so T must be a class of the model family. The polymorphic list
    // test gets CardHolder's info from RecordRegistration instead.
    return *ModelFormatter::TypeInfoOf<T>();
  }
};

// ---- status codes ----

TEST_F(CoreRecords, StatusCodesTravelByNameAndEachTypeReadsItsOwnValue) {
  struct Case {
    const Vessa::Type& Type;
    const char* Text;
    std::int64_t Value;
  };
  // InternalError appears twice on purpose: it reads as 2 for one enumeration and 14 for the
  // other, so the requested type decides the value. Names must match to the letter:
  // NotEnoughDiamond gives 24, and the same name with an added s gives 0.
  const Case cases[] = {
      {Vessa::TypeOf<VavoviStatusCode>(), "NotEnoughDiamond", 24},
      {Vessa::TypeOf<VavoviStatusCode>(), "InternalError", 2},
      {Vessa::TypeOf<AccountStatusCode>(), "InternalError", 14},
      {Vessa::TypeOf<AccountStatusCode>(), "OperatorFobbiden", 10},
      {Vessa::TypeOf<VavoviStatusCode>(), "ProtctionFailed", 54},
      {Vessa::TypeOf<KickedReasons>(), "LoginInAnotherPlace", 1},
      {Vessa::TypeOf<KickedReasons>(), "", 0},
      {Vessa::TypeOf<VavoviStatusCode>(), "NotEnoughDiamonds", 0},  // unknown: the first value, None
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type.FullName()) + " " + c.Text);
    // Builds a document such as {"Code":"InternalError"}. The text goes in without escaping, which
    // is enough for plain letters and the empty string.
    Vessa::JsonDataReader r(std::string(R"({"Code":")") + c.Text + "\"}");
    const Vessa::Boxed read = Vessa::ObjectType::ReadEnum(&r.Node("Code"), c.Type);
    ASSERT_NE(read.TryGetEnum(), nullptr);
    EXPECT_EQ(read.TryGetEnum()->Value, c.Value);
    // Compares addresses, since a type is identified by its one descriptor object.
    EXPECT_EQ(read.TryGetEnum()->EnumType, &c.Type);
  }
  // A member the document lacks reads like an unknown name: the result is still an enum value,
  // with the number 0.
  Vessa::JsonDataReader absent("{}");
  EXPECT_EQ(Vessa::ObjectType::ReadEnum(&absent.Node("Code"), Vessa::TypeOf<VavoviStatusCode>()).TryGetEnum()->Value, 0);

  // The other direction: the value is written as its name in quotes, not as the number 24.
  Vessa::JsonDataWriter w;
  Vessa::ObjectType::WriteEnum(&w.Node("Code"), VavoviStatusCode::NotEnoughDiamond);
  EXPECT_EQ(w.ToString().value_or(""), R"({"Code":"NotEnoughDiamond"})");
}

// ---- the reward bundle ----

std::shared_ptr<RewardInfo> Bundle() {
  auto b = std::make_shared<RewardInfo>();
  b->Type = RewardTypes::FirstTime;
  std::int32_t n = 1;
  // Numbers the amounts 1 to 12 in the order the binary test expects: Gold 1, Wasabi 4, Jam 9,
  // BlackIronCoin 12. As no two are alike, a pair of swapped fields shows up as a wrong number.
  for (std::int32_t* amount : {&b->Gold, &b->Diamond, &b->Ring, &b->Wasabi, &b->Ketchup, &b->Beer, &b->Sala,
                               &b->SoySauce, &b->Jam, &b->Vitality, &b->Experience, &b->BlackIronCoin})
    *amount = n++;
  return b;
}

// Makes one new card instance per call, so two bundles built with the same key still hold separate
// objects.
std::shared_ptr<CardInstance> Cards(const char* key, std::int32_t count) {
  auto c = std::make_shared<CardInstance>();
  c->PetCard = key;
  c->Count = count;
  return c;
}

TEST_F(CoreRecords, BundleWritesTheAmountsInItsOwnOrderAfterTheType) {
  Vessa::BinaryDataWriter w;
  Info<RewardInfo>().Write(&w, Vessa::Boxed(Bundle()));
  const auto bytes = w.ToBytes();
  // Binary data carries no field names, so the reads must follow the written order exactly: the
  // empty marker, the type as text, then the twelve amounts.
  Vessa::BinaryDataReader r(bytes);
  EXPECT_FALSE(r.ReadIsEmpty());
  EXPECT_EQ(r.ReadString(), "FirstTime");
  // Gold, Diamond, Ring, Wasabi ... Jam, Vitality, Experience, BlackIronCoin.
  for (std::int32_t n = 1; n <= 12; ++n) EXPECT_EQ(r.ReadInt32(), n);

  // JSON is read by member name, so position matters less here; the check is that the type is
  // written by name rather than number.
  Vessa::JsonDataWriter json;
  Info<RewardInfo>().Write(&json, Vessa::Boxed(Bundle()));
  EXPECT_NE(json.ToString().value_or("").find(R"("Type":"FirstTime")"), std::string::npos);
}

TEST_F(CoreRecords, BundleClonedIntoATargetHoldsExactlyTheSourcesCardsAsNewObjects) {
  auto source = Bundle();
  source->Cards = {Cards("a", 1)};
  auto target = std::make_shared<RewardInfo>();
  // The target starts with more cards than the source. Ending with one card shows that the list is
  // replaced, neither appended to nor left with a surplus entry.
  target->Cards = {Cards("x", 5), Cards("y", 6)};
  auto copy = Vessa::ObjectType::Clone(source, target);
  // Compares pointers: cloning into a target fills that object and returns it instead of making
  // another.
  ASSERT_EQ(copy, target);
  ASSERT_EQ(target->Cards.size(), 1u);
  EXPECT_NE(target->Cards[0], source->Cards[0]);
  // Changing the copy to 99 must leave the source's count at 1, which would fail if both lists
  // held the same card object.
  target->Cards[0]->Count = 99;
  EXPECT_EQ(source->Cards[0]->Count, 1);
}

TEST_F(CoreRecords, BundlesDifferingInTheOrderOfTheirCardsAreNotEqual) {
  auto a = Bundle();
  auto b = Bundle();
  // Both lists hold the same two cards with equal counts, so position is the only difference that
  // can make the bundles unequal.
  a->Cards = {Cards("a", 1), Cards("b", 1)};
  b->Cards = {Cards("b", 1), Cards("a", 1)};
  EXPECT_FALSE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));
}

// ---- reward arithmetic ----

std::shared_ptr<CardInstance> Strengthened(const char* key, std::int32_t count, std::int32_t strengthen) {
  auto c = Cards(key, count);
  c->Strengthen = strengthen;
  return c;
}

TEST_F(CoreRecords, BundleEmptinessCountsOnlyAmountsAboveZeroAndEntries) {
  RewardInfo negative;
  // An amount of -5 is not zero, yet the bundle still counts as empty because only amounts above
  // zero make it hold something.
  negative.Gold = -5;
  EXPECT_TRUE(negative.IsEmpty());
  EXPECT_TRUE(RewardInfo::IsNullOrEmpty(nullptr));
  RewardInfo oneHotpot;
  // The slot item has only default values: its presence in the list is enough, whatever it
  // contains.
  oneHotpot.Hotpots.push_back(std::make_shared<HotpotSlotItem>());
  EXPECT_FALSE(oneHotpot.IsEmpty());
  RewardInfo oneCoin;
  oneCoin.BlackIronCoin = 1;
  EXPECT_FALSE(RewardInfo::IsNullOrEmpty(&oneCoin));
}

TEST_F(CoreRecords, AddCurrencyReachesTheAmountOfTheSameName) {
  struct Case {
    CurrencyTypes Type;
    std::int32_t RewardInfo::*Amount;  // null: refused
  };
  // Pairs a currency with the member it must change. Star, Rank, None and the number 15 have no
  // amount in the bundle, so for them AddCurrency must return false.
  const Case cases[] = {{CurrencyTypes::Gold, &RewardInfo::Gold},         {CurrencyTypes::Experience, &RewardInfo::Experience},
                        {CurrencyTypes::Vitality, &RewardInfo::Vitality}, {CurrencyTypes::BlackIronCoin, &RewardInfo::BlackIronCoin},
                        {CurrencyTypes::SoySauce, &RewardInfo::SoySauce}, {CurrencyTypes::Star, nullptr},
                        {CurrencyTypes::Rank, nullptr},                   {CurrencyTypes::None, nullptr},
                        {static_cast<CurrencyTypes>(15), nullptr}};
  for (const Case& c : cases) {
    RewardInfo bundle;
    SCOPED_TRACE(static_cast<int>(c.Type));
    // The amount is negative to show that it is added as given: 0 plus -3 leaves -3, without a
    // clamp at zero.
    EXPECT_EQ(bundle.AddCurrency(c.Type, -3), c.Amount != nullptr);
    // An accepted currency is checked through its member pointer. For a refused one the whole
    // bundle is compared with a new one, which shows that no other amount was changed instead.
    if (c.Amount) EXPECT_EQ(bundle.*c.Amount, -3);
    else EXPECT_TRUE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(std::make_shared<RewardInfo>(bundle)),
                                                     Vessa::Boxed(std::make_shared<RewardInfo>())));
  }
}

TEST_F(CoreRecords, AddingCardsAndItemsMergesByKey) {
  RewardInfo bundle;
  // A null key, an empty key and a null card are all refused with false, and none of them leaves
  // an entry behind, as the size of 2 below confirms.
  EXPECT_FALSE(bundle.AddCard(Vessa::NullableString(), 1));
  EXPECT_FALSE(bundle.AddCard(std::string(), 1));
  EXPECT_FALSE(bundle.AddCard(std::shared_ptr<CardInstance>()));
  EXPECT_TRUE(bundle.AddCard(std::string("a"), 2));
  // Has the key already held with a count of 2, so its 3 is added to make 5. Its strengthening of
  // 4 is dropped and the held card stays at 0.
  auto given = Strengthened("a", 3, 4);
  EXPECT_TRUE(bundle.AddCard(given));
  auto other = Cards("b", 1);
  EXPECT_TRUE(bundle.AddCard(other));
  ASSERT_EQ(bundle.Cards.size(), 2u);
  EXPECT_EQ(bundle.Cards[0]->Count, 5);
  EXPECT_EQ(bundle.Cards[0]->Strengthen, 0) << "a card added to another adds its count only";
  EXPECT_EQ(bundle.Cards[1], other) << "a new key appends the object itself";

  auto item = std::make_shared<PlayerInventoryItem>();
  item->Item = "x";
  item->Count = 2;
  EXPECT_TRUE(bundle.AddInventoryItem(item));
  // Matching by key alone would add the item to itself and turn its count of 2 into 4, so identity
  // has to be tested first.
  EXPECT_FALSE(bundle.AddInventoryItem(item)) << "the very object is already held";
  EXPECT_TRUE(bundle.AddInventoryItem(std::string("x"), 5));
  EXPECT_FALSE(bundle.AddInventoryItem(std::string(), 5));
  ASSERT_EQ(bundle.InventoryItems.size(), 1u);
  // The bundle holds the caller's own object, so the 5 added by key is visible through item: 2 + 5
  // = 7.
  EXPECT_EQ(item->Count, 7);
}

TEST_F(CoreRecords, CombineAddsIntoACopyAndLeavesBothOperands) {
  auto a = std::make_shared<RewardInfo>();
  a->Type = RewardTypes::Chest;
  a->Gold = 10;
  a->Cards = {Strengthened("A", 2, 1)};
  a->Hotpots = {std::make_shared<HotpotSlotItem>()};
  auto b = std::make_shared<RewardInfo>();
  b->Gold = 5;
  b->Jam = 1;
  // Covers three situations in one list: a key that a already has, a null entry to be skipped, and
  // a key that occurs twice only in b.
  b->Cards = {Strengthened("A", 3, 2), Cards("B", 1), nullptr, Cards("B", 4)};
  b->Hotpots = {std::make_shared<HotpotSlotItem>()};
  // Copies taken before the call, because a change made to either operand could not be seen by
  // comparing it with itself.
  const auto aBefore = Vessa::ObjectType::Clone(a);
  const auto bBefore = Vessa::ObjectType::Clone(b);

  const auto sum = a->Combine(b.get());
  // The type comes from the left operand; amounts add up, 10 + 5 for Gold and 0 + 1 for Jam.
  EXPECT_EQ(sum->Type, RewardTypes::Chest);
  EXPECT_EQ(sum->Gold, 15);
  EXPECT_EQ(sum->Jam, 1);
  EXPECT_EQ(sum->Hotpots.size(), 2u) << "hotpots are never merged";
  ASSERT_EQ(sum->Cards.size(), 2u);
  EXPECT_EQ(sum->Cards[0]->Count, 5);
  // Combine adds the strengthening too, 1 + 2 = 3, unlike AddCard with a card object, which adds
  // the count alone.
  EXPECT_EQ(sum->Cards[0]->Strengthen, 3);
  // The first B is copied in with 1 and the second finds that copy and adds 4. The pointer check
  // below shows that b's own card was not the one changed.
  EXPECT_EQ(sum->Cards[1]->Count, 5) << "a card copied in matches the later ones";
  EXPECT_NE(sum->Cards[1], b->Cards[1]);
  EXPECT_TRUE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(aBefore)));
  EXPECT_TRUE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(b), Vessa::Boxed(bBefore)));

  // Combining with null is allowed and still returns a new object, so the caller may change the
  // result without touching a.
  const auto alone = a->Combine(nullptr);
  EXPECT_NE(alone, a);
  EXPECT_TRUE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(alone), Vessa::Boxed(a)));
}

TEST_F(CoreRecords, MultiplyTakesTheCeilingOfTheSinglePrecisionProduct) {
  struct Case {
    float Rate;
    // The expected results for the starting amounts set below: Gold 3, Diamond 1, one card with
    // count 1, and Ring -5 for the negative column.
    std::int32_t Gold, Diamond, Card, Negative;
  };
  // At 1.5, Gold 3 gives 4.5 and rounds up to 5, and Ring -5 gives -7.5 and rounds up to -7. At
  // 0.1, Ring gives -0.5, whose ceiling is 0. At 1e10 the products pass the 32-bit range and are
  // held at its ends, since converting such a float directly to an integer is undefined in C++.
  const Case cases[] = {
      {1.5f, 5, 2, 2, -7},  // 3, 1, 1 and -5 scaled: a negative amount rounds toward 0
      {0.1f, 1, 1, 1, 0},   // a positive amount never scales to 0 for a positive rate
      {0.0f, 0, 0, 0, 0},
      {1e10f, INT_MAX, INT_MAX, INT_MAX, INT_MIN},  // beyond 32 bits: the nearest bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rate);
    RewardInfo bundle;
    bundle.Gold = 3;
    bundle.Diamond = 1;
    bundle.Ring = -5;
    // The null entry must be passed over by Multiply, and the strengthening of 7 must come out
    // unscaled.
    bundle.Cards = {Strengthened("A", 1, 7), nullptr};
    bundle.Hotpots = {std::make_shared<HotpotSlotItem>()};
    bundle.Multiply(c.Rate);
    EXPECT_EQ(bundle.Gold, c.Gold);
    EXPECT_EQ(bundle.Diamond, c.Diamond);
    EXPECT_EQ(bundle.Ring, c.Negative);
    EXPECT_EQ(bundle.Cards[0]->Count, c.Card);
    EXPECT_EQ(bundle.Cards[0]->Strengthen, 7);
    EXPECT_EQ(bundle.Hotpots.size(), 1u);
  }
}

// ---- polymorphic card lists ----

TEST_F(CoreRecords, CardListKeepsEachKindByItsTypeName) {
  auto holder = std::make_shared<CardHolder>();
  auto stick = std::make_shared<CardStick>();
  stick->Stick = "stick-1";
  auto pet = std::make_shared<CardPet>();
  pet->Pet = "pet-1";
  auto item = std::make_shared<CardMagicItem>();
  item->MagicItemType = MagicItemTypes::AddStep;
  auto level = std::make_shared<CardLevel>();
  level->Level = "level-1";
  // One card of each of four kinds in a list typed by their common base, so the kind can be
  // restored only from what is stored with each element.
  holder->Cards = {stick, pet, item, level};
  auto& info = *Vessa::RecordRegistration<CardHolder>::Info;

  // Shared by the three encodings. It looks for the type names in the raw output first, then
  // checks the record read back from it, so a failure shows whether writing or reading lost the
  // kind.
  auto check = [&](const char* encoding, std::string_view written, const Vessa::Boxed& back) {
    SCOPED_TRACE(encoding);
    for (const char* name : {"Vavovi.Model.CardStick", "Vavovi.Model.CardPet", "Vavovi.Model.CardMagicItem",
                             "Vavovi.Model.CardLevel"})
      EXPECT_NE(written.find(name), std::string_view::npos) << name;
    auto read = back.GetRef<CardHolder>();
    ASSERT_NE(read, nullptr);
    // Stops the check here if the count is wrong, because the lines below index the list directly.
    ASSERT_EQ(read->Cards.size(), 4u);
    EXPECT_EQ(&read->Cards[0]->GetType(), &CardStick::StaticType());
    EXPECT_EQ(&read->Cards[2]->GetType(), &CardMagicItem::StaticType());
    EXPECT_EQ(std::static_pointer_cast<CardMagicItem>(read->Cards[2])->MagicItemType, MagicItemTypes::AddStep);
    EXPECT_TRUE(info.ObjectEquals(back, Vessa::Boxed(holder)));
  };
  {
    Vessa::BinaryDataWriter w;
    info.Write(&w, Vessa::Boxed(holder));
    // Kept in a named local because the string view passed to check points into this buffer and
    // must not outlive it.
    const auto bytes = w.ToBytes();
    Vessa::BinaryDataReader r(bytes);
    check("binary", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), info.Read(&r));
  }
  {
    Vessa::JsonDataWriter w;
    info.Write(&w, Vessa::Boxed(holder));
    const std::string text = w.ToString().value_or("");
    Vessa::JsonDataReader r(text);
    check("json", text, info.Read(&r));
  }
  {
    Vessa::BsonDataWriter w;
    info.Write(&w, Vessa::Boxed(holder));
    const auto bytes = w.ToBytes();
    Vessa::BsonDataReader r(bytes);
    check("bson", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), info.Read(&r));
  }
}

// ---- reward pools ----

TEST_F(CoreRecords, PoolEntryHotpotRatesNullOrMissing) {
  auto entry = std::make_shared<RewardPoolItem>();
  auto& info = Info<RewardPoolItem>();

  // Without autoNew a nested record that is null in the source stays null in the clone.
  EXPECT_EQ(Vessa::ObjectType::Clone(entry, std::shared_ptr<RewardPoolItem>(), false)->HotpotRare, nullptr);
  auto renewed = Vessa::ObjectType::Clone(entry, std::shared_ptr<RewardPoolItem>(), true);
  ASSERT_NE(renewed->HotpotRare, nullptr) << "autoNew makes a new empty nested record";
  EXPECT_EQ(renewed->HotpotRare->HotpotRate_N, 0.0f);
  // A nested record of zeros is not equal to a missing one, so a clone made with autoNew can
  // differ from its source.
  EXPECT_FALSE(info.ObjectEquals(Vessa::Boxed(renewed), Vessa::Boxed(entry)));

  // A member the data lacks: null from JSON, a record of zero values from BSON.
  Vessa::JsonDataReader json("{}");
  EXPECT_EQ(info.Read(&json).GetRef<RewardPoolItem>()->HotpotRare, nullptr);
  // A NumericInfo serves only to get a well-formed BSON document that has no HotpotRare member; it
  // is then read as a RewardPoolItem.
  Vessa::BsonDataWriter w;
  Info<NumericInfo>().Write(&w, Vessa::Boxed(std::make_shared<NumericInfo>()));
  Vessa::BsonDataReader bson(w.ToBytes());
  auto fromBson = info.Read(&bson).GetRef<RewardPoolItem>();
  ASSERT_NE(fromBson->HotpotRare, nullptr);
  EXPECT_EQ(fromBson->HotpotRare->HotpotRate_SSR, 0.0f);
}

TEST_F(CoreRecords, FieldlessPoolRecordReadsNothingAndEqualsAnyOther) {
  auto& info = Info<RewardPoolMagicItem>();
  Vessa::BinaryDataWriter w;
  // Puts four bytes in front of the reader. As the record has no fields, all four must still be
  // there after it has been read.
  w.WriteInt32(12345);
  const auto bytes = w.ToBytes();
  Vessa::BinaryDataReader r(bytes);
  ASSERT_NE(info.Reader(&r).GetRef<RewardPoolMagicItem>(), nullptr);
  EXPECT_EQ(r.Rest(), 4) << "consumes nothing";

  auto a = std::make_shared<RewardPoolMagicItem>();
  auto b = std::make_shared<RewardPoolMagicItem>();
  EXPECT_TRUE(info.ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));
  // With no fields to compare, being present is all that counts: two records are equal, but a
  // record and null are not.
  EXPECT_FALSE(info.ObjectEquals(Vessa::Boxed(a), Vessa::Boxed()));
  // Even with nothing to copy, cloning into a target returns that target.
  EXPECT_EQ(info.Clone(Vessa::Boxed(a), Vessa::Boxed(b), false).GetRef<RewardPoolMagicItem>(), b);
}

// Mirrors the gold range into the hotpot range with the sign turned, so one pair tests both.
// Entry(10, 5) has hotpots from -10 to -5: a reversed gold pair becomes an ordered hotpot pair.
std::shared_ptr<RewardPoolItem> Entry(std::int32_t min, std::int32_t max) {
  auto e = std::make_shared<RewardPoolItem>();
  e->GoldMin = min;
  e->GoldMax = max;
  e->HotpotMin = -min;
  e->HotpotMax = -max;
  return e;
}

TEST_F(CoreRecords, PoolRangesTakeTheLeastMinimumAndTheGreatestOfEachPair) {
  struct Case {
    std::vector<std::pair<std::int32_t, std::int32_t>> Entries;
    std::int32_t GoldMin, GoldMax, HotpotMin, HotpotMax;
  };
  // In the last row the gold pairs are (-4, -9) and (0, 2). The least minimum is -4, as the
  // maximum of -9 is not considered for it, and the greatest of -4 and 2 is 2. Hotpots are (4, 9)
  // and (0, -2), which give 0 and 9.
  const Case cases[] = {
      {{{10, 5}, {1, 8}}, 1, 10, -10, -1},  // a maximum below its minimum counts as the minimum
      {{{3, 3}}, 3, 3, -3, -3},
      {{{-4, -9}, {0, 2}}, -4, 2, 0, 9},
  };
  for (const Case& c : cases) {
    RewardPool pool;
    for (auto [min, max] : c.Entries) pool.PoolItems.push_back(Entry(min, max));
    pool.PoolItems.push_back(nullptr);  // a null entry from data is no entry
    EXPECT_EQ(pool.GetGoldMin(), c.GoldMin);
    EXPECT_EQ(pool.GetGoldMax(), c.GoldMax);
    EXPECT_EQ(pool.GetHotpotMin(), c.HotpotMin);
    EXPECT_EQ(pool.GetHotpotMax(), c.HotpotMax);
  }
  // A pool without entries has no least or greatest value, so the getters throw instead of
  // answering 0, which could pass for a real amount.
  RewardPool empty;
  EXPECT_THROW(empty.GetGoldMin(), Vessa::InvalidOperationException);
  EXPECT_THROW(empty.GetRingMax(), Vessa::InvalidOperationException);

  // A single entry follows the same rule as the pool: with 7 and 2 the maximum is 7, with 1 and 4
  // it is 4.
  RewardPoolExItem item;
  item.RingMin = 7;
  item.RingMax = 2;
  item.ExperienceMin = 1;
  item.ExperienceMax = 4;
  EXPECT_EQ(item.GetRingMax(), 7);
  EXPECT_EQ(item.GetExperienceMax(), 4);
}

TEST_F(CoreRecords, PoolEntryByLevelClampsIntoTheList) {
  RewardPoolEx pool;
  for (int i = 0; i < 3; ++i) pool.PoolItems.push_back(std::make_shared<RewardPoolExItem>());
  struct Case {
    SegmentalBasis Basis;
    std::int32_t CharacterLevel, RankLevel;
    int Expected;  // index, -1 for none
  };
  // Levels count from 1 and indexes from 0, so rank level 2 gives index 1, while 0 and 9 are held
  // at the ends, 0 and 2. The level not in use mostly points to another entry, so mixing up the
  // two shows. INT_MIN is included because subtracting 1 from it before clamping would overflow. A
  // basis that is neither of the two gives no entry.
  const Case cases[] = {
      {SegmentalBasis::ByRankLevel, 3, 0, 0},     {SegmentalBasis::ByRankLevel, 1, 9, 2},
      {SegmentalBasis::ByRankLevel, 9, 2, 1},     {SegmentalBasis::ByCharacterLevel, 2, 9, 1},
      {SegmentalBasis::ByCharacterLevel, 1, 3, 0}, {SegmentalBasis::ByCharacterLevel, INT_MIN, 1, 0},
      {SegmentalBasis::ByCharacterLevel, INT_MAX, 1, 2}, {static_cast<SegmentalBasis>(2), 1, 1, -1},
  };
  for (const Case& c : cases) {
    pool.PoolSegmentBy = c.Basis;
    const auto item = pool.GetItem(c.CharacterLevel, c.RankLevel);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Basis)) + " " + std::to_string(c.CharacterLevel) + " " +
                 std::to_string(c.RankLevel));
    // Compares pointers, so the getter must return the pool's own entry and not an equal copy; the
    // three entries have equal contents.
    EXPECT_EQ(item, c.Expected < 0 ? nullptr : pool.PoolItems[static_cast<std::size_t>(c.Expected)]);
  }
  // An empty list has no index to clamp to, so the answer is null, unlike the range getters of
  // RewardPool, which throw.
  RewardPoolEx empty;
  EXPECT_EQ(empty.GetItem(1, 1), nullptr);
}

TEST_F(CoreRecords, SharedZeroRateAndTheRewardEntryBase) {
  // Both calls must return the same object, as pointers are compared here. Code that changed it
  // would change the zero rate for every holder.
  EXPECT_EQ(NewCardRateConfig::Zero(), NewCardRateConfig::Zero());
  EXPECT_EQ(NewCardRateConfig::Zero()->Rate, 0.0f);

  EntryStub entry;
  auto bundle = Bundle();
  const auto before = Vessa::ObjectType::Clone(bundle);
  // The base entry adds nothing: it reports false and leaves the bundle equal to the copy taken
  // before the call.
  EXPECT_FALSE(entry.AddToRewardInfo(nullptr, bundle.get()));
  EXPECT_TRUE(Info<RewardInfo>().ObjectEquals(Vessa::Boxed(bundle), Vessa::Boxed(before)));
  EXPECT_TRUE(entry.CreateViewObject().IsNull());
  EXPECT_EQ(entry.GetChestQuality(), ChestQuality::Quality1);
}

// ---- link getters ----

TEST_F(CoreRecords, LinkGettersAnswerOnlyARecordOfTheLinkedType) {
  // The source that answers the model's lookups in this test, in place of the configuration data
  // store.
  Testing::FakeModelData data;
  auto rate = std::make_shared<NewCardRateConfig>();
  auto pool = std::make_shared<RewardPoolEx>();
  auto item = std::make_shared<InventoryItemInfo>();
  data.Add("rate", rate);
  data.Add("pool", pool);
  data.Add("item", item);
  data.Add("name", std::make_shared<NumericInfo>());  // the item's name text is another type

  struct Case {
    const char* Getter;
    // Returns the common base pointer so that getters with different result types fit into one
    // table.
    std::function<std::shared_ptr<Vessa::RootObject>(const Vessa::NullableString&)> Get;
    const char* Key;
    std::shared_ptr<Vessa::RootObject> Expected;
  };
  // Each of these functions builds a new record with only its link key set, so the result depends
  // on the key and the data alone.
  auto newCard = [](const Vessa::NullableString& k) {
    RewardPoolEx p;
    p.NewCardConfig = k;
    return std::shared_ptr<Vessa::RootObject>(p.GetNewCardConfigObject());
  };
  auto chest = [](const Vessa::NullableString& k) {
    ShopChestConfig c;
    c.Reward = k;
    return std::shared_ptr<Vessa::RootObject>(c.GetRewardObject());
  };
  auto product = [](const Vessa::NullableString& k) {
    InAppPurchaseInfo p;
    p.RewardEx = k;
    return std::shared_ptr<Vessa::RootObject>(p.GetRewardExObject());
  };
  auto inventory = [](const Vessa::NullableString& k) {
    PlayerInventoryItem i;
    i.Item = k;
    return std::shared_ptr<Vessa::RootObject>(i.GetItemObject());
  };
  // Each getter is tried with a key that finds its type or one that must fail: a record of another
  // type, an absent key, an empty key or a null one.
  const Case cases[] = {
      {"GetNewCardConfigObject", newCard, "rate", rate}, {"GetNewCardConfigObject", newCard, "pool", nullptr},
      {"GetNewCardConfigObject", newCard, nullptr, nullptr}, {"GetRewardObject", chest, "pool", pool},
      {"GetRewardObject", chest, "missing", nullptr},     {"GetRewardExObject", product, "pool", pool},
      {"GetRewardExObject", product, "", nullptr},         {"GetItemObject", inventory, "item", item},
      {"GetItemObject", inventory, "name", nullptr},
  };
  for (const Case& c : cases) {
    // A null Key stands for a null text. It needs its own branch because a string must not be
    // built from a null pointer.
    const Vessa::NullableString key = c.Key ? Vessa::NullableString(c.Key) : std::nullopt;
    EXPECT_EQ(c.Get(key), c.Expected) << c.Getter << "(" << (c.Key ? c.Key : "null") << ")";
  }

  // Nothing is cached: a getter sees the data as it is at the call.
  data.Clear();
  // The same key found a record in the table above, so a result kept from then would show here.
  EXPECT_EQ(newCard(std::string("rate")), nullptr);
}

// The getters whose linked records belong to the families above this one,
// shown with a stand-in target.
TEST_F(CoreRecords, LinkGettersToRecordsOfLaterFamiliesLookUpTheirTarget) {
  Testing::FakeModelData data;
  auto linked = std::make_shared<LinkedStub>();
  data.Add("linked", linked);
  data.Add("other", std::make_shared<InventoryItemInfo>());

  using Getter = std::function<std::shared_ptr<LinkedStub>(const Vessa::NullableString&)>;
  // Names LinkedStub explicitly as the target of each getter template, so the real linked types
  // need not be complete here.
  const std::pair<const char*, Getter> getters[] = {
      {"CardStick.GetStickObject",
       [](const Vessa::NullableString& k) { CardStick r; r.Stick = k; return r.GetStickObject<LinkedStub>(); }},
      {"CardPet.GetPetObject",
       [](const Vessa::NullableString& k) { CardPet r; r.Pet = k; return r.GetPetObject<LinkedStub>(); }},
      {"CardLevel.GetLevelObject",
       [](const Vessa::NullableString& k) { CardLevel r; r.Level = k; return r.GetLevelObject<LinkedStub>(); }},
      {"CardInstance.GetPetCardObject",
       [](const Vessa::NullableString& k) { CardInstance r; r.PetCard = k; return r.GetPetCardObject<LinkedStub>(); }},
      {"ShopCardItem.GetCardObject",
       [](const Vessa::NullableString& k) { ShopCardItem r; r.Card = k; return r.GetCardObject<LinkedStub>(); }},
      {"ShopCardStrengthen.GetPetInfoObject",
       [](const Vessa::NullableString& k) {
         ShopCardStrengthen r;
         r.PetInfo = k;
         return r.GetPetInfoObject<LinkedStub>();
       }},
      {"HotpotSlotItem.GetHotpotObject",
       [](const Vessa::NullableString& k) { HotpotSlotItem r; r.Hotpot = k; return r.GetHotpotObject<LinkedStub>(); }},
      {"InAppPurchaseInfo.GetTitleObject",
       [](const Vessa::NullableString& k) { InAppPurchaseInfo r; r.Title = k; return r.GetTitleObject<LinkedStub>(); }},
  };
  for (const auto& [name, get] : getters) {
    EXPECT_EQ(get(std::string("linked")), linked) << name;
    EXPECT_EQ(get(std::string("other")), nullptr) << name << ": a record of another type";
    EXPECT_EQ(get(std::string("missing")), nullptr) << name;
    // Read after the three lookups that do reach the source, so the two calls that follow must
    // leave the number as it is.
    const int lookups = data.Lookups();
    EXPECT_EQ(get(std::string()), nullptr) << name;
    EXPECT_EQ(get(std::nullopt), nullptr) << name;
    EXPECT_EQ(data.Lookups(), lookups) << name << ": an empty key is not looked up";
  }
}

// Without a test source the model reads the configuration data store.
TEST_F(CoreRecords, LinksAndDefaultsReadTheConfigurationDataStore) {
  // The store is shared by the whole process and the entries below use Throw on a conflict, so
  // anything left under the same keys has to go first.
  Vessa::DataStorage::Clear(true);
  auto item = std::make_shared<InventoryItemInfo>();
  auto config = std::make_shared<StoreConfigStub>();
  // Registered together with its type, which the typed getter needs in order to accept the record.
  Vessa::DataStorage::CurrentLayer()->RegisterObject("item-1", "item-1", &InventoryItemInfo::StaticType(),
                                                     Vessa::Boxed(item), Vessa::DataConflictMode::Throw);
  Vessa::DataStorage::CurrentLayer()->RegisterObject("config", "config", &StoreConfigStub::StaticType(),
                                                     Vessa::Boxed(config), Vessa::DataConflictMode::Throw);
  PlayerInventoryItem owned;
  owned.Item = "item-1";
  EXPECT_EQ(owned.GetItemObject(), item);
  // No default has been set in this test, so the stub's Default() has to find the registered
  // object in the store.
  EXPECT_EQ(StoreConfigStub::Default(), config);
  Vessa::DataStorage::Clear(true);
  // The default belongs to the class and can outlast the test, so it is set back to null along
  // with clearing the store.
  StoreConfigStub::SetDefault(nullptr);
}

}  // namespace
}  // namespace Vavovi::Model
