// The model family as registered so far, checked against the golden tables
// in testdata/: every type under its row's key and name, every record's
// fields in order with their kinds, and the invariants of every record. A
// record added to the family is covered by listing it in kRecords.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "framework/types/object_type.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/core/model_status_codes.h"
#include "model/core/purchase_records.h"
#include "model/core/record_conformance_test.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<Card> {
  static std::shared_ptr<Card> Make(int seed) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = "pet-" + std::to_string(seed);
    return pet;
  }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::Model {
namespace {

using namespace Conformance;

// Every record of model/core, in row order.
using CoreRecords =
    std::tuple<CardStick, CardPet, CardMagicItem, CardLevel, CardInstance, CardLevelUpInfo, CardLevelUpItem,
               NewCardRateConfig, HotpotSlotItem, MagicItemDiamondConsume, CurrencyValue, InventoryItemInfo,
               PlayerInventoryItem, NumericInfo, RewardInfo, RewardPool, RewardPoolItem, RewardPoolMagicItem,
               RewardPoolCard, RewardPoolLevel, RewardPoolEx, RewardPoolExItem, RareRate, ShopCardItem,
               ShopCardStrengthen, ShopCardPriceConfig, ShopCardPriceConfigB, ShopCardStrengthenPrice,
               ShopChestConfig, PlayerShopChestItem, InAppPurchaseInfo, InAppPurchaseRecordInfo, PromotionItem,
               HotpotRareConfig>;

template <class F, class... T>
void ForEachRecord(F&& f, std::tuple<T...>*) {
  (f.template operator()<T>(), ...);
}
template <class F>
void ForEachCoreRecord(F&& f) {
  ForEachRecord(f, static_cast<CoreRecords*>(nullptr));
}

struct TypeRow {
  int Row;
  std::string Name;
  std::string Kind;
  std::string Key;
};

std::vector<TypeRow> GoldenTypes() {
  std::vector<TypeRow> out;
  for (const auto& line : ReadLines(std::string(MODEL_CORE_TESTDATA) + "/model_types.txt")) {
    const auto parts = SplitTabs(line);
    if (parts.size() != 4) {
      ADD_FAILURE() << "bad line in model_types.txt: " << line;
      continue;
    }
    out.push_back({std::stoi(parts[0]), parts[1], parts[2], parts[3]});
  }
  return out;
}

class ModelFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ModelFormatter(); }
};

TEST_F(ModelFamily, IsRegisteredUnderItsKeyAndName) {
  ASSERT_NE(ModelFormatter::Family(), nullptr);
  EXPECT_EQ(ModelFormatter::Family()->Key(), "7c766199-f580-44b9-a743-67fda8389c1f");
  EXPECT_EQ(ModelFormatter::Family()->GetName(), "Vavovi.Model.Model");
  EXPECT_EQ(Vessa::ObjectType::GetFamily("7c766199-f580-44b9-a743-67fda8389c1f"), ModelFormatter::Family().get());

  // The static class Model beside the family, under its full name as key and alias.
  Vessa::TypeInfo* model = Vessa::ObjectType::GetTypeInfo("Vavovi.Model.Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(&model->Type(), &Model::StaticType());
  EXPECT_EQ(model->Key(), "Vavovi.Model.Model");
  EXPECT_EQ(model->Family(), nullptr);
}

TEST_F(ModelFamily, ConstructingAgainChangesNothing) {
  const auto family = ModelFormatter::Family();
  Vessa::ClassTypeInfo* info = ModelFormatter::TypeInfoOf<RewardInfo>();
  ModelFormatter();
  ModelFormatter::Initialize();
  EXPECT_EQ(ModelFormatter::Family(), family);
  EXPECT_EQ(ModelFormatter::TypeInfoOf<RewardInfo>(), info);
  EXPECT_THROW(ModelFormatter::AddTypes({}), Vessa::InvalidOperationException);
}

TEST_F(ModelFamily, EveryTypeIsFoundByClassFullNameAndKeyInRowOrder) {
  std::map<std::string, TypeRow> golden;
  for (const auto& row : GoldenTypes()) golden[row.Name] = row;
  ASSERT_EQ(golden.size(), 237u);

  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::set<std::string> keys;
  int lastRow = 0;
  for (const auto& info : ModelFormatter::Family()->TypeInfos()) {
    const std::string name = ShortName(info->Type());
    SCOPED_TRACE(name);
    ASSERT_TRUE(golden.contains(name)) << "not a type of the model family";
    const TypeRow& row = golden[name];
    EXPECT_GT(row.Row, lastRow) << "registered out of row order";
    lastRow = row.Row;
    EXPECT_EQ(info->Key(), row.Key);
    const std::string key = info->Key().value_or("");
    EXPECT_TRUE(std::regex_match(key, guid));
    EXPECT_TRUE(keys.insert(key).second) << "key given twice";
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->GetName(), "Vavovi.Model." + name);
    EXPECT_EQ(std::string(info->Type().FullName()), "Vavovi.Model." + name);
    EXPECT_EQ(info->Family(), ModelFormatter::Family().get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Model." + name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
}

TEST_F(ModelFamily, RecordsListedHereAreExactlyTheRegisteredClasses) {
  std::set<const Vessa::Type*> listed;
  ForEachCoreRecord([&]<class T>() { listed.insert(&Vessa::TypeOf<T>()); });
  std::set<const Vessa::Type*> registered;
  for (const auto& info : ModelFormatter::Family()->TypeInfos())
    if (info->IsClass()) registered.insert(&info->Type());
  EXPECT_EQ(listed, registered);
}

TEST_F(ModelFamily, FieldsMatchTheGoldenList) {
  std::map<std::string, std::vector<std::string>> golden;
  for (const auto& line : ReadLines(std::string(MODEL_CORE_TESTDATA) + "/model_fields.txt"))
    golden[SplitTabs(line).at(0)].push_back(line);
  std::set<std::string> seen;
  ForEachCoreRecord([&]<class T>() {
    const std::string name = ShortName(Vessa::TypeOf<T>());
    seen.insert(name);
    const auto actual = FieldLines<T>();
    const auto& expected = golden[name];
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
      EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
          << name << " field " << i + 1;
    }
  });
  for (const auto& [name, lines] : golden)
    if (!lines.empty()) {
      EXPECT_TRUE(seen.contains(name)) << name << " is in the golden list but not registered";
    }
}

TEST_F(ModelFamily, EveryRecordHoldsTheRecordInvariants) {
  ForEachCoreRecord([]<class T>() { CheckRecord<T>(); });
}

// Every enumeration of the family: each name reads back as its value, and a
// value without a name is written as its decimal number and read back.
TEST_F(ModelFamily, EnumerationsWriteNamesAndUnnamedValuesAsNumbers) {
  for (const auto& info : ModelFormatter::Family()->TypeInfos()) {
    if (!info->IsEnum()) continue;
    const Vessa::Type& type = info->Type();
    SCOPED_TRACE(std::string(type.FullName()));
    ASSERT_FALSE(type.EnumValues().empty());
    std::int64_t expectedValue = 0;
    for (const auto& v : type.EnumValues()) {
      EXPECT_EQ(v.Value, expectedValue++) << "values run without gaps from 0";
      EXPECT_EQ(Vessa::ObjectType::EnumToString(type, v.Value), v.Name);
      const Vessa::Boxed parsed = Vessa::ObjectType::ParseEnumString(type, std::string(v.Name));
      ASSERT_NE(parsed.TryGetEnum(), nullptr);
      EXPECT_EQ(parsed.TryGetEnum()->Value, v.Value);
    }
    EXPECT_EQ(Vessa::ObjectType::EnumToString(type, 977), "977");
    const Vessa::Boxed unnamed = Vessa::ObjectType::ParseEnumString(type, std::string("977"));
    ASSERT_NE(unnamed.TryGetEnum(), nullptr);
    EXPECT_EQ(unnamed.TryGetEnum()->Value, 977);
    const Vessa::Boxed unknown = Vessa::ObjectType::ParseEnumString(type, std::string("NoSuchName"));
    ASSERT_NE(unknown.TryGetEnum(), nullptr);
    EXPECT_EQ(unknown.TryGetEnum()->Value, 0) << "an unknown name reads as the first value";
  }
}

// An unnamed value in a record field survives every encoding.
TEST_F(ModelFamily, UnnamedEnumerationValueInAFieldRoundTrips) {
  auto price = std::make_shared<CurrencyValue>();
  price->CurrencyType = static_cast<CurrencyTypes>(977);
  price->Value = 5;
  for (const auto& e : Encodings()) {
    const auto back = e.Record(*ModelFormatter::TypeInfoOf<CurrencyValue>(), Vessa::Boxed(price)).GetRef<CurrencyValue>();
    ASSERT_NE(back, nullptr) << e.Name;
    EXPECT_EQ(static_cast<int>(back->CurrencyType), 977) << e.Name;
  }
}

}  // namespace
}  // namespace Vavovi::Model
