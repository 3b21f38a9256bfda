// The configuration provider over data-store collections.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/data/data_object.h"
#include "framework/foundation/errors.h"
#include "model/cache/config_provider.h"

namespace Vavovi::Storage {
namespace {

// Builds a main-line table with one row per entry. Row names are numbered, so a repeated local id
// still gets a row of its own, and the cases below look ids up with the table's prefix, as in
// "M.L1".
std::shared_ptr<Vessa::DataCollection> Levels(const std::vector<std::string>& localIds) {
  auto table = std::make_shared<Vessa::DataCollection>("MainLevels", "M");
  int row = 0;
  for (const auto& id : localIds)
    table->AddDataObject(std::make_shared<Vessa::DataObject>("row" + std::to_string(row++), id));
  return table;
}

TEST(DefaultConfigProvider, MainLinePositionsByIdAndBack) {
  DefaultConfigProvider provider(nullptr, Levels({"L1", "L2", "L3"}), nullptr);
  struct Case {
    int index;
    Vessa::NullableString id;
  } cases[] = {{0, "M.L1"}, {2, "M.L3"}, {3, std::nullopt}, {-1, std::nullopt}, {1 << 30, std::nullopt}};
  // With three rows the valid positions are 0 to 2, so 3 is the first one past the end; it, -1 and
  // a huge index must all answer null rather than throw.
  for (const Case& c : cases) EXPECT_EQ(provider.GetMainLevelId(c.index), c.id) << c.index;
  EXPECT_EQ(provider.IndexOfMainLevel("M.L2"), 1);
  EXPECT_EQ(provider.IndexOfMainLevel("M.L9"), -1);
  EXPECT_EQ(provider.IndexOfMainLevel(""), -1);
}

TEST(DefaultConfigProvider, ARepeatedIdAnswersItsLastPosition) {
  // Rows 0 and 2 both carry M.L1, so the answer must be 2, not 0.
  DefaultConfigProvider provider(nullptr, Levels({"L1", "L2", "L1"}), nullptr);
  EXPECT_EQ(provider.IndexOfMainLevel("M.L1"), 2);
}

TEST(DefaultConfigProvider, WhatItDoesNotSupport) {
  auto pets = std::make_shared<Vessa::DataCollection>("Pets", "P");
  // An empty main-line table is accepted; just a null one is refused, as the last check shows.
  DefaultConfigProvider provider(pets, Levels({}), nullptr);
  EXPECT_EQ(provider.Pets(), pets);
  EXPECT_FALSE(provider.SideLevels());
  EXPECT_FALSE(provider.PublicSystemMails());
  EXPECT_FALSE(provider.PrivateKey());
  EXPECT_FALSE(provider.GameServerId());
  EXPECT_TRUE(provider.GetDailyTasks(3).empty());
  std::mt19937 rnd(1);
  EXPECT_THROW(provider.GetChapterId(0, true), Vessa::NotImplementedException);
  EXPECT_THROW(provider.IndexOfChapter("C"), Vessa::NotImplementedException);
  EXPECT_THROW(provider.GetRandomHotpotKey(rnd), Vessa::NotImplementedException);
  EXPECT_THROW(provider.IsTutorialChallengeLevel("L"), Vessa::NotImplementedException);
  // The pets argument is valid here, so the error can come only from the null main-line
  // collection.
  EXPECT_THROW(DefaultConfigProvider(pets, nullptr, nullptr), Vessa::ArgumentNullException);
}

}  // namespace
}  // namespace Vavovi::Storage
