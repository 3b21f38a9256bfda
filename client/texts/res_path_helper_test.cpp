// Chest and currency picture names.
#include <gtest/gtest.h>

#include "client/texts/res_path_helper.h"

namespace Vavovi {
namespace {

using Model::ChestQuality;

// Checks the composed picture names against literal strings. One table pairs a quality and a state
// with the expected quality path and chest index, so the two numberings can be compared row by
// row; the texture names, which are built on the index, follow with single checks.
TEST(ResPathHelper, ChestPicturesByQuality) {
  struct Case {
    ChestQuality Quality;
    QualityResState State;
    const char* QualityPath;
    std::int32_t Index;
  };
  const Case cases[] = {
      {ChestQuality::Quality1, QualityResState::open, "Chest/Quality1_open", 1},
      {ChestQuality::Quality2, QualityResState::little, "Chest/Quality2_little", 2},
      {ChestQuality::Quality3, QualityResState::close, "Chest/Quality3_close", 3},
      {ChestQuality::Quality4, QualityResState::open, "Chest/Quality4_open", 4},
      {ChestQuality::Quality5, QualityResState::open, "Chest/Quality5_open", 5},
      {ChestQuality::Ring, QualityResState::close, "Chest/Quality3_close", 0},
      {ChestQuality::Gold, QualityResState::open, "Chest/Quality3_open", 0},
      {ChestQuality::Vitality, QualityResState::open, "Chest/Quality3_open", 0},
      {ChestQuality::Diamond, QualityResState::open, "Chest/Quality4_open", 0},
      {static_cast<ChestQuality>(-1), QualityResState::open, "Chest/Quality3_open", 0},
  };
  for (const Case& c : cases) {
    // The number is appended to a failure message to tell which row broke.
    const auto value = static_cast<int>(c.Quality);
    EXPECT_EQ(ResPathHelper::GetChestQualityPath(c.Quality, c.State), c.QualityPath) << value;
    EXPECT_EQ(ResPathHelper::GetChestIndex(c.Quality), c.Index) << value;
  }
  // Diamond's index is 0, hence Quality0 here although its quality path above names Quality4.
  EXPECT_EQ(ResPathHelper::GetChestTexture(ChestQuality::Diamond, true), "Chest/Quality0_open");
  EXPECT_EQ(ResPathHelper::GetChestTexture(ChestQuality::Quality5, false), "Chest/Quality5_close");
}

TEST(ResPathHelper, CurrencyPictures) {
  // The currency name goes in as given, between the prefix and the underscore.
  EXPECT_EQ(ResPathHelper::GetCurrencyTexture("Gold", true), "Currency/Gold_open");
  EXPECT_EQ(ResPathHelper::GetCurrencyTexture("Ring", false), "Currency/Ring_close");
}

}  // namespace
}  // namespace Vavovi
