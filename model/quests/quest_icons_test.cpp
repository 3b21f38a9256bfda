// Quest icons: stored under their variant's full type name, the abstract
// base unreadable, the empty variant's equality and clone, and the hotpot
// picture key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_test_support_test.h"

namespace Vavovi::QuestModel {
namespace {

class QuestIcons : public Testing::QuestTest {};

// Writes through the registered type info rather than a method of the record, so the text has the
// form that stored data has. A null result becomes an empty string.
std::string WriteJson(const std::shared_ptr<QuestInfo>& quest) {
  Vessa::JsonDataWriter w;
  QuestModelFormatter::TypeInfoOf<QuestInfo>()->Write(&w, Vessa::Boxed(quest));
  return w.ToString().value_or("");
}

std::shared_ptr<QuestInfo> ReadJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return QuestModelFormatter::TypeInfoOf<QuestInfo>()->Read(&r).TryGetRef<QuestInfo>();
}

TEST_F(QuestIcons, AnIconIsStoredUnderItsVariantsFullName) {
  auto quest = std::make_shared<QuestInfo>();
  auto food = std::make_shared<QuestIcon_Food>();
  food->FoodType = Model::PetFoodType::Crab;
  quest->Icon = food;
  const std::string json = WriteJson(quest);
  // The search includes both quotation marks, so the full name must be a whole JSON string and not
  // part of a longer one.
  EXPECT_NE(json.find("\"Vavovi.QuestModel.QuestIcon_Food\""), std::string::npos) << json;
  const auto back = ReadJson(json);
  ASSERT_NE(back, nullptr);
  // The quest holds its icon by the base type; the cast proves that reading created the right
  // variant.
  const auto icon = std::dynamic_pointer_cast<QuestIcon_Food>(back->Icon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->FoodType, Model::PetFoodType::Crab);

  // The same text with the base's name cannot be read.
  std::string base = json;
  // Only the variant's name is swapped, so the JSON stays well formed and the failure can come
  // from the type name alone.
  base.replace(base.find("QuestIcon_Food"), std::string("QuestIcon_Food").size(), "QuestIcon");
  try {
    ReadJson(base);
    // Reached only if the read did not throw. An exception of another type is not caught here and
    // fails the test too.
    FAIL() << "read " << base;
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()), "ReadObject failed, type name not found : Vavovi.QuestModel.QuestIcon.");
  }
}

TEST_F(QuestIcons, EmptyIconsAreEqualAndCloneIntoTheirTarget) {
  auto a = std::make_shared<QuestIcon_Empty>();
  auto b = std::make_shared<QuestIcon_Empty>();
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(a), Vessa::Boxed()));
  // Clone must return its second argument itself, not a new object, even though this variant has
  // no fields to copy.
  EXPECT_EQ(Vessa::ObjectType::Clone(a, b), b);

  // A strategy without an icon is not one with the empty icon.
  auto none = std::make_shared<RewardStrategyInfo>();
  auto empty = std::make_shared<RewardStrategyInfo>();
  empty->Icon = a;
  // A null icon and an empty icon draw the same nothing, yet they are different data and must not
  // compare equal.
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(none), Vessa::Boxed(empty)));
}

TEST_F(QuestIcons, CustomKeyKeepsNullInJson) {
  auto quest = std::make_shared<QuestInfo>();
  quest->Icon = std::make_shared<QuestIcon_Custom>();
  const auto back = ReadJson(WriteJson(quest));
  const auto icon = std::dynamic_pointer_cast<QuestIcon_Custom>(back->Icon);
  ASSERT_NE(icon, nullptr);
  // The key was never set, so null has to survive writing and reading without turning into an
  // empty string.
  EXPECT_FALSE(icon->Key.has_value());
}

TEST_F(QuestIcons, HotpotPictureKeyByRarity) {
  struct Case {
    std::int32_t Rare;
    Vessa::NullableString Want;
  };
  // Rarities are given as plain numbers so that 4 and -1, which match no enumerator, can be tried
  // as well; both must give null.
  const Case cases[] = {{0, "N"}, {1, "R"}, {2, "SR"}, {3, "SSR"}, {4, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    QuestIcon_Hotpot icon;
    icon.Rare = static_cast<Model::RareValue>(c.Rare);
    EXPECT_EQ(icon.GetImageKey(), c.Want) << c.Rare;
  }
}

}  // namespace
}  // namespace Vavovi::QuestModel
