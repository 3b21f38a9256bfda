/*
 * Tests the castle item in two layers: the level, band and height arithmetic on plain numbers,
 * then a whole item produced from the loaded resource pack. The fixture swaps in its own bands,
 * pets and card factory through global state, so TearDown has to put that state back. The display
 * tests set RankLevel, display the item and check its text, card count and height, and finally
 * that destroying it removes the cards as well.
 */
#include "client/ui/items/castle_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/battle_config.h"
#include "model/pets/pet_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

TEST(CastleRankBand, ALevelReadsItsBandUpToTheNextOrAPlusForTheLast) {
  // Entry i is the lower rank of level i + 1, so level 3 starts at 200 and ends one below the 300
  // of level 4.
  const std::vector<std::int32_t> ranks = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
  struct Case {
    std::int32_t level;
    const char* text;
  };
  for (const auto& c : {Case{1, "0 - 99"}, Case{3, "200 - 299"}, Case{9, "800 - 899"}, Case{10, "900 +"}})
    EXPECT_EQ(RankBandText(ranks, c.level), c.text) << c.level;
  // No bands give an empty text, and a single band is also the last one, so it takes the plus
  // form.
  EXPECT_EQ(RankBandText({}, 1), "");
  EXPECT_EQ(RankBandText({50}, 1), "50 +");
}

TEST(CastleRankBand, TheLevelIsHeldInsideTheTable) {
  struct Case {
    std::int32_t level, bands, clamped;
  };
  // Covers a level above the table, at 0, below 0 and inside it. The last case has no bands and
  // must give 0, not 1.
  for (const auto& c : {Case{12, 10, 10}, Case{0, 10, 1}, Case{-3, 10, 1}, Case{5, 10, 5}, Case{4, 0, 0}})
    EXPECT_EQ(ClampRankLevel(c.level, c.bands), c.clamped) << c.level << " of " << c.bands;
}

TEST(CastleCardGrid, StartedRowsCountAndALevelWithoutPetsTakesOnlyTheMargins) {
  // 80-high cells 10 apart, margins 20 in all.
  struct Case {
    std::int32_t pets, perRow;
    float height;
  };
  // The heights come to 280, 190, 100 and 20. Seven and six pets at 3 to a row tell a started
  // third row from two full ones.
  for (const auto& c : {Case{7, 3, 3 * 80 + 2 * 10 + 20.0f}, Case{6, 3, 2 * 80 + 10 + 20.0f}, Case{1, 4, 80 + 20.0f},
                        Case{0, 4, 20.0f}})
    EXPECT_FLOAT_EQ(CardGridHeight(c.pets, c.perRow, 80, 10, 20), c.height) << c.pets << " by " << c.perRow;
}

// Stands in for the card factory. Only pet cards are made, each on an object named "Card " plus
// the key, which lets a test look the card up in the world by name; the other kinds return null.
// It holds the world by reference, so no card may be asked of it once the world is gone.
class CastleItemTestCards final : public Vessa::RootObject, public Vavovi::ICardImageFactory {
public:
  explicit CastleItemTestCards(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  Vavovi::CardImageComponent* CreatePetCard(std::string_view key) override {
    return world_.CreateUIObject("Card " + std::string(key))->AddComponent<Vavovi::CardImageComponent>();
  }
  Vavovi::CardImageComponent* CreateCurrencyCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateSkill(Vavovi::Model::SkillIcons) override { return nullptr; }
  Vavovi::CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateLevelCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateHotpotCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateInventoryCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateFoodCard(Vavovi::Model::PetFoodType) override { return nullptr; }
  Vavovi::CardImageComponent* CreateGameSystem(Vavovi::Model::GameSystemEnum) override { return nullptr; }
  Vavovi::CardImageComponent* CreatePiece(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateProfession(Vavovi::Model::CardProfession) override { return nullptr; }
  Vavovi::CardImageComponent* CreateCustom(std::string_view) override { return nullptr; }

private:
  Engine::World& world_;
};

// A castle item of the real template over ten bands and three pets that
// unlock at character level 2.
class CastleItemTest : public ::testing::Test {
public:
  // The component types are registered before the pack is loaded, so that the loaded templates can
  // find them. The config, pets, card factory and producer are all in place before the item is
  // produced.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
    // Kept before the default is replaced, so that TearDown can restore it for tests that run
    // later in the same process.
    saved = Vavovi::Model::BattleConfig::Default();
    auto config = std::make_shared<Vavovi::Model::BattleConfig>();
    for (int i = 0; i < 10; ++i) {
      auto band = std::make_shared<Vavovi::Model::RankConfig>();
      // Level n starts at 100 * (n - 1): level 2 covers 100 to 199, and level 10 is open-ended
      // from 900.
      band->Rank = 100 * i;
      config->RankConfigs.push_back(band);
    }
    Vavovi::Model::BattleConfig::SetDefault(config);
    std::vector<std::pair<std::string, std::shared_ptr<Vavovi::Model::PetInfo>>> rows;
    for (int i = 0; i < 3; ++i) {
      auto info = std::make_shared<Vavovi::Model::PetInfo>();
      info->Enabled = true;
      // All three pets share one level, so level 2 shows three cards and the other levels none.
      info->UnlockCharacterLevel = 2;
      rows.emplace_back("Pet_" + std::to_string(i), info);
    }
    Vavovi::Model::PetInfo::CreateCache(rows);
    cards = std::make_shared<CastleItemTestCards>(*world);
    // The pointer shares ownership with `cards` but points at its ICardImageFactory base, the type
    // under which the item asks for it.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::ICardImageFactory>(
        std::shared_ptr<Vavovi::ICardImageFactory>(cards, cards.get())));
    ProvideCastleItemProducer(keep);
    // Only a raw pointer is kept. A test that destroys the item must not use it afterwards.
    item = Vessa::Rez::RezMapper::Global()->Produce<Gui_Item_CastleBehavior>(std::nullopt).get();
    ASSERT_TRUE(item);
    // Lets the item start: until then UpdateDisplay returns without doing anything.
    world->Step(0.02);
  }
  void TearDown() override {
    // The mappings are withdrawn while the world still exists. The world goes next, and the shared
    // config and pet cache are reset only after nothing displayed can read them.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Vavovi::Model::BattleConfig::SetDefault(saved);
    Vavovi::Model::PetInfo::CreateCache({});
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Vavovi::Model::BattleConfig> saved;
  std::shared_ptr<CastleItemTestCards> cards;
  Gui_Item_CastleBehavior* item = nullptr;
};

TEST_F(CastleItemTest, ADisplayShowsTheBandAndTheLevelsPetsAndLeavingItDropsThem) {
  // Above the ten bands, so the display must lower it to 10 and store it back. No pet unlocks
  // there, hence no cards.
  item->RankLevel = 12;
  item->PerformDisplay(std::make_shared<Vavovi::Model::GameData>());
  EXPECT_EQ(item->RankLevel, 10);
  EXPECT_EQ(item->RankScore.Get()->GetText(), "900 +");
  EXPECT_EQ(item->CardCount(), 0u);
  item->RankLevel = 2;
  // Called directly, a second display over the same data has to pick up the changed level.
  item->UpdateDisplay();
  EXPECT_EQ(item->RankScore.Get()->GetText(), "100 - 199");
  EXPECT_EQ(item->CardCount(), 3u);
  // The heights below are read after the cards are gone, which shows that they do not depend on a
  // displayed grid.
  item->ClearDisplay();
  EXPECT_EQ(item->CardCount(), 0u);
  // The template's parts: a 160 header and a grid of 4 to a row, 80-high
  // cells, 10 apart, 20 of margins: three pets take one row.
  EXPECT_FLOAT_EQ(item->GetItemSpace(2), 160 + 80 + 20.0f);
  // No pet unlocks at level 5: the grid shrinks to its margins, while the header keeps its 160.
  EXPECT_FLOAT_EQ(item->GetItemSpace(5), 160 + 20.0f);
  EXPECT_FLOAT_EQ(item->GetItemSpace(0), 0);
}

TEST_F(CastleItemTest, AnItemDestroyedWhileDisplayedTakesItsCardsWithIt) {
  item->RankLevel = 2;
  item->PerformDisplay(std::make_shared<Vavovi::Model::GameData>());
  ASSERT_EQ(item->CardCount(), 3u);
  world->Destroy(&item->GetSceneObject());
  // The pointer is dangling from here on, so it is cleared.
  item = nullptr;
  // A few steps give the world time to carry out the destruction before the cards are looked up.
  for (int i = 0; i < 3; ++i) world->Step(0.02);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(world->Find("Card Pet_" + std::to_string(i)), nullptr) << i;
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
