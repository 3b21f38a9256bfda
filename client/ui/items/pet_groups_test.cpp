/*
 * Drives the owned pet grid inside a real world that is stepped by hand, and checks the grid
 * arithmetic without one. The fixture registers the components, loads the tile template and
 * provides a deck service of its own. A case then writes pets and deck keys into the shared
 * GameData, calls Show, and reads the tiles back by key, position or active state. Focus goes
 * through the global FocusingPetCard value rather than a call on the group, so the fixture clears
 * that value before and after a case.
 */
#include "client/ui/items/pet_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::VavoviClientGlobal;
using Vavovi::Model::CardDeckTypes;
using Vavovi::Model::PetInfo;
using Vavovi::Model::PlayerPetItem;
using Vavovi::Model::RareValue;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// The attack deck is fixed at A, the one deck SetUp creates, so the keys written by Equip decide
// which pets the grid leaves out. Requests to change a deck are refused, and refreshes are counted
// so that a case can tell whether a pass asked for one.
class PetGroupTestDecks final : public Vessa::RootObject, public Vavovi::Game::ICardDeckService {
public:
  const Vessa::Type& GetType() const override { return ICardDeckService::StaticType(); }
  CardDeckTypes AttackCardDeck() const override { return CardDeckTypes::A; }
  CardDeckTypes DefendCardDeck() const override { return CardDeckTypes::A; }
  void UpdateFocusingCardDeck() override { ++Refreshed; }
  bool RequestChangeAttackCardDeck(CardDeckTypes) override { return false; }
  bool RequestChangeDefendCardDeck(CardDeckTypes) override { return false; }
  int Refreshed = 0;
};

// An owned grid on a scene object, over the real tile template, and pets
// Pet_0.. whose rarity, series and unlock level each case gives. Deck A
// holds the keys in `equipped`.
class PetGroupTest : public ::testing::Test {
public:
  // The order matters: the component types are registered before the pack that uses them is
  // loaded, and the card producers and the deck service are provided before the group exists to
  // ask for them.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    // A failed load ends SetUp here. GoogleTest then skips the case but still runs TearDown, which
    // copes with an empty keep list and a group that is still null.
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
    ProvideCardItemProducers(keep);
    decks = std::make_shared<PetGroupTestDecks>();
    // The second pointer shares ownership with decks but points at its ICardDeckService base. The
    // returned registration is held in keep, because it has to last until TearDown disposes it.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::ICardDeckService>(
        std::shared_ptr<Vavovi::Game::ICardDeckService>(decks, decks.get())));
    Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
    game->CharacterLevel = 10;
    // Equip indexes CardDecks[0] without a check, so this deck has to be there before a case runs.
    game->CardDecks.push_back(std::make_shared<Vavovi::Model::PlayerCardDeck>());
    VavoviClientGlobal::DataCache()->SetData(game);
    auto* obj = world->CreateUIObject("PetGroup");
    group = obj->AddComponent<Gui_Group_PetBehavior>();
    // One frame passes before the case begins, so that the group has started when Show hands it
    // data.
    world->Step(0.02);
  }
  // The focus is cleared while the group can still hear it, then the registrations end, then the
  // world goes. The framework singleton and the application come last, because objects in the
  // world may use them up to their end.
  void TearDown() override {
    Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  struct Pet {
    RareValue rare;
    int series;
    int unlock;
  };
  // Gives each pet both halves the grid needs, a configuration record and a player item under the
  // same key. The key is the place in the list, so the third entry becomes Pet_2. A second call
  // replaces the player's pets but leaves earlier configuration records in data.
  void Own(const std::vector<Pet>& pets) {
    game->Pets.clear();
    for (std::size_t i = 0; i < pets.size(); ++i) {
      auto info = std::make_shared<PetInfo>();
      info->Enabled = true;
      info->Rare = pets[i].rare;
      info->Series = static_cast<Vavovi::Model::CardSeries>(pets[i].series);
      info->UnlockCharacterLevel = pets[i].unlock;
      data.Add<PetInfo>("Pet_" + std::to_string(i), info);
      auto pet = std::make_shared<PlayerPetItem>();
      pet->Pet = "Pet_" + std::to_string(i);
      pet->Level = 1;
      game->Pets.push_back(pet);
    }
  }
  // Replaces the deck's whole content. The grid shows the change at the next Show.
  void Equip(std::vector<std::string> keys) {
    game->CardDecks[0]->Cards.clear();
    for (auto& k : keys) game->CardDecks[0]->Cards.emplace_back(k);
  }
  // The pointer addresses the Pets vector inside game and shares game's ownership, so the list is
  // shown in place without being copied.
  void Show() { group->PerformDisplay(std::shared_ptr<PetItemList>(game, &game->Pets)); }
  // The tiles by their place in the group's children (front first).
  std::vector<std::string> Order() const {
    // The sort key puts the row before the column. The fourth tile at (116, 0) gives 116 and the
    // fifth at (-118, -130) gives 129882, so a lower row sorts later however far left it starts.
    std::vector<std::pair<float, std::string>> placed;
    for (auto* tile : group->PetCards()) {
      const auto p = tile->GetSceneObject().GetTransform().LocalPosition();
      placed.push_back({-p.y * 1000 + p.x, tile->GetSceneObject().Name()});
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> out;
    for (auto& [at, name] : placed) out.push_back(name);
    return out;
  }

  // Members are destroyed in reverse order, so the scope declared first outlives the data, the
  // world and the game records below it.
  VavoviClientGlobal::TestScope scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<PetGroupTestDecks> decks;
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  // Owned by the world, not by the fixture. A case that destroys the group sets this to null.
  Gui_Group_PetBehavior* group = nullptr;
};

// Index 9 is column 1 of row 2: x = 1 * 78 - 118 = -40 and y = -130 * 2 = -260.
TEST(PetGridGeometry, FourToARowAndAHeightPerStartedRow) {
  struct Case {
    int index;
    float x, y;
  };
  for (const auto& c : {Case{0, -118, 0}, Case{1, -40, 0}, Case{2, 38, 0}, Case{3, 116, 0}, Case{4, -118, -130},
                        Case{9, -40, -260}}) {
    EXPECT_FLOAT_EQ(PetGridPosition(c.index).x, c.x) << c.index;
    EXPECT_FLOAT_EQ(PetGridPosition(c.index).y, c.y) << c.index;
  }
  struct Height {
    int count;
    float margin, height;
  };
  // Counts 4 and 5 sit on either side of a row's end: 130 + 30 = 160 against 2 * 130 + 30 = 290.
  // No tiles leave the margin alone.
  for (const auto& h : {Height{0, 30, 30}, Height{1, 30, 160}, Height{4, 30, 160}, Height{5, 30, 290},
                        Height{0, 0, 0}, Height{7, 0, 260}})
    EXPECT_FLOAT_EQ(PetGridHeight(h.count, h.margin), h.height) << h.count << " " << h.margin;
}

TEST_F(PetGroupTest, FivePetsOutsideTheDeckFillARowAndAHalf) {
  Own({{RareValue::Normal, 0, 1}, {RareValue::Normal, 0, 2}, {RareValue::Normal, 0, 3}, {RareValue::Normal, 0, 4},
       {RareValue::Normal, 0, 5}});
  Show();
  ASSERT_EQ(group->PetCards().size(), 5u);
  const float xs[] = {-118, -40, 38, 116, -118};
  for (int i = 0; i < 5; ++i) {
    auto* tile = group->CardOf("Pet_" + std::to_string(i));
    ASSERT_TRUE(tile) << i;
    const auto p = tile->GetSceneObject().GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, xs[i]) << i;
    EXPECT_FLOAT_EQ(p.y, i < 4 ? 0.0f : -130.0f) << i;
    EXPECT_FLOAT_EQ(tile->GetSceneObject().GetTransform().LocalScale().x, 0.28f);
    EXPECT_EQ(tile->UseState(), CardUseState::UnEquip);
    // Compares pointers: the tile shows the player's own item, not a copy of it.
    EXPECT_EQ(tile->Pet(), game->Pets[static_cast<std::size_t>(i)]);
  }
  // Five tiles start two rows, so 2 * 130 + 30.
  EXPECT_FLOAT_EQ(group->Height(), 290);
  EXPECT_TRUE(group->PositionPassOn());
  // Only a lower bound, so a display that refreshes more than once still passes.
  EXPECT_GE(decks->Refreshed, 1);
  // The last placed tile ends up first among the group's children.
  EXPECT_EQ(group->GetSceneObject().GetChild(0)->Name(), "Pet_4");
}

// Each key decides only where the ones before it tie. Pet_3 and Pet_2 share series 1 and go by
// level, 3 before 9. Pet_1 follows them despite its level 1, because its series is 2. Pet_4's
// level 0 does not lift it above the Normal pets.
TEST_F(PetGroupTest, PetsAreOrderedByRarityThenSeriesThenUnlockLevel) {
  Own({{RareValue::Epic, 0, 1}, {RareValue::Normal, 2, 1}, {RareValue::Normal, 1, 9}, {RareValue::Normal, 1, 3},
       {RareValue::Rare, 0, 0}});
  Show();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Pet_3", "Pet_2", "Pet_1", "Pet_4", "Pet_0"}));
}

TEST_F(PetGroupTest, TilesAreReusedByKeyAndADeckPetsTileGoesWhole) {
  Own({{RareValue::Normal, 0, 1}, {RareValue::Normal, 0, 2}, {RareValue::Normal, 0, 3}});
  Show();
  auto* kept = group->CardOf("Pet_0");
  // A Ref reads as null once its object is gone, so it can still be asked after the tile's
  // destruction, where a raw pointer could not.
  Engine::Ref<Engine::SceneObject> gone = group->CardOf("Pet_1")->GetSceneObject().GetRef();
  // Marks the tile with an override, so that the second pass can be seen both to keep the tile and
  // to reset it.
  kept->OverrideFoodType(Vavovi::Model::PetFoodType::Crab);
  Equip({"Pet_1"});
  Show();
  // A frame passes before the removed tile is checked, which leaves room for its destruction to
  // complete.
  world->Step(0.02);
  EXPECT_EQ(group->CardOf("Pet_0"), kept);
  EXPECT_FALSE(kept->OverriddenFood().has_value());
  EXPECT_FALSE(group->CardOf("Pet_1"));
  EXPECT_FALSE(gone.Get());
  // Two tiles remain in one started row: 130 + 30.
  EXPECT_FLOAT_EQ(group->Height(), 160);
  // Taken out of the deck again, it comes back with a new tile.
  Equip({});
  Show();
  EXPECT_TRUE(group->CardOf("Pet_1"));
  EXPECT_EQ(group->PetCards().size(), 3u);
}

TEST_F(PetGroupTest, NoPetsOutsideTheDeckLeaveOnlyTheMargin) {
  Own({{RareValue::Normal, 0, 1}});
  Equip({"Pet_0"});
  Show();
  EXPECT_TRUE(group->PetCards().empty());
  EXPECT_FLOAT_EQ(group->Height(), 30);
}

TEST_F(PetGroupTest, FocusingAKeyHidesTheOthersAndSlidesItsTileHome) {
  Own({{RareValue::Normal, 0, 1}, {RareValue::Normal, 0, 2}, {RareValue::Normal, 0, 3}});
  Show();
  // No step follows before the checks, so the group has to answer the change within SetValue
  // itself.
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString("Pet_2"));
  auto* focused = group->FocusingPetCard();
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused, group->CardOf("Pet_2"));
  EXPECT_FALSE(group->CardOf("Pet_0")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(group->CardOf("Pet_1")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(focused->MenuBtn.Get()->Interactable());
  // The hidden tiles sit at y 0, inside the band, so a position pass left running would show them
  // again.
  EXPECT_FALSE(group->PositionPassOn());
  // Pet_2 starts in the third column, at 2 * 78 - 118 = 38, and slides to 0. After 0.25 seconds it
  // has to be strictly between the two, and after 0.55 seconds it has to be home.
  world->Step(0.25);
  const float midway = focused->GetSceneObject().GetTransform().LocalPosition().x;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 38.0f);
  world->Step(0.3);
  EXPECT_NEAR(focused->GetSceneObject().GetTransform().LocalPosition().x, 0, 0.01f);
  // Clearing the key restores the grid.
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
  EXPECT_TRUE(group->CardOf("Pet_0")->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(group->CardOf("Pet_2")->GetSceneObject().GetTransform().LocalPosition().x, 38);
  // A key no tile bears leaves the grid as it is.
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString("Pet_9"));
  EXPECT_FALSE(group->FocusingPetCard());
  EXPECT_TRUE(group->CardOf("Pet_0")->GetSceneObject().ActiveSelf());
}

// Ends the group 0.1 seconds into the slide, while the tween still has a tile to move.
TEST_F(PetGroupTest, AGroupDestroyedDuringAFocusSlideTakesItsTilesWithIt) {
  Own({{RareValue::Normal, 0, 1}, {RareValue::Normal, 0, 2}});
  Show();
  Engine::Ref<Engine::SceneObject> tile = group->CardOf("Pet_1")->GetSceneObject().GetRef();
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString("Pet_1"));
  world->Step(0.1);
  world->Destroy(&group->GetSceneObject());
  // The pointer dangles from here on. TearDown does not use it, so null is enough.
  group = nullptr;
  // Thirty frames make 0.6 seconds, longer than the slide needs in the focus case, so a tween left
  // over would have run to its end here.
  for (int i = 0; i < 30; ++i) world->Step(0.02);
  EXPECT_FALSE(tile.Get());
  // A focus change after the group's end reaches nothing.
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString("Pet_0"));
}

TEST_F(PetGroupTest, TilesOutsideTheBandAreSwitchedOffEverySecondFrame) {
  Own({{RareValue::Normal, 0, 1}, {RareValue::Normal, 0, 2}, {RareValue::Normal, 0, 3}, {RareValue::Normal, 0, 4},
       {RareValue::Normal, 0, 5}});
  Show();
  // One world unit per group unit here: the second row sits at y -130.
  world->Step(0.02);
  // The pass may skip one frame in two, so a second step makes sure that one has run. Pet_0 at y 0
  // lies inside the band of 9.5 and Pet_4 at -130 lies outside it.
  world->Step(0.02);
  EXPECT_TRUE(group->CardOf("Pet_0")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(group->CardOf("Pet_4")->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
