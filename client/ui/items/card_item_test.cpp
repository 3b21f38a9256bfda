/*
 * Drives the pet card tile, built from its real template in a live world, and reads the result
 * back from its scene objects. The fixture loads the resource pack, fakes the model data and the
 * level-up table, and gives the global mapper a picture factory, a gray material and a catcher for
 * info windows. A test then sets up the shared pet and game records, chooses a use state, hands
 * the pet over with PerformDisplay and checks what is shown. The records are shared by pointer, so
 * a change to them reaches a tile at its next redraw and not before.
 */
#include "client/ui/items/card_item.h"

#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/item_components.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::CardImageComponent;
using Vavovi::ICardImageFactory;
using Vavovi::VavoviClientGlobal;
using Vavovi::ClientModel::CardInfoVo;
using Vavovi::Model::CardLevelUpInfo;
using Vavovi::Model::CardLevelUpItem;
using Vavovi::Model::PetFoodType;
using Vavovi::Model::PetInfo;
using Vavovi::Model::PlayerPetItem;
using Vavovi::Model::RareValue;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Card pictures on fresh objects, each with a picture image, so that the
// tile's gray state and card back can be read from them.
class CardTileTestFactory final : public Vessa::RootObject, public ICardImageFactory {
public:
  // Keeps a reference, not ownership: the fixture owns the world and must not ask for pictures
  // once it has reset it.
  explicit CardTileTestFactory(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  // Counts the calls of Make, so a test can tell a picture reloaded by key (still 1) from one
  // built anew.
  int Made = 0;

  // The image sits on a child object and is also put in the Card field, because the state table
  // test reads the drawn colour through that field.
  CardImageComponent* Make(std::string_view key) {
    ++Made;
    auto* root = world_.CreateUIObject("Picture " + std::string(key));
    auto* card = root->AddComponent<CardImageComponent>();
    card->Card = world_.CreateUIObject("Card", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    card->LoadPetCard(key);
    return card;
  }
  // Currency and pet cards come from the same helper and both add to Made; the other kinds answer
  // null, so a tile that asked for one of them would get no picture.
  CardImageComponent* CreateCurrencyCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateSkill(Vavovi::Model::SkillIcons) override { return nullptr; }
  CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreatePetCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateLevelCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateHotpotCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateInventoryCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateFoodCard(PetFoodType) override { return nullptr; }
  CardImageComponent* CreateGameSystem(Vavovi::Model::GameSystemEnum) override { return nullptr; }
  CardImageComponent* CreatePiece(std::string_view) override { return nullptr; }
  CardImageComponent* CreateProfession(Vavovi::Model::CardProfession) override { return nullptr; }
  CardImageComponent* CreateCustom(std::string_view) override { return nullptr; }

private:
  Engine::World& world_;
};

// The info windows the tile asks for.
class CardTileTestInfoCatcher final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<CardInfoVo> {
public:
  // The type object is a function-local static, so each call answers the same instance, built on
  // the first one.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardTileTestInfoCatcher"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Holds on to the shared record, so a test can still read its fields after the tile's call has
  // returned.
  void Handle(const std::shared_ptr<CardInfoVo>& vo) override { Seen.push_back(vo); }
  std::vector<std::shared_ptr<CardInfoVo>> Seen;
};

// A tile of the real template over an Epic pet "Pet_0" (favourite food
// Sushi, unlocked at character level 5) and a player at level 3 with 100
// gold. The Epic level-up table has three rows: 2 cards for 10 gold, 4 for
// 50, 8 for 500.
class CardTileTest : public ::testing::Test {
public:
  // The order matters: the singleton and the component types come before the pack, the data and
  // the mapper's providers before the tile. The tile is made last because its template and its
  // first frame draw on all of these. A failed ASSERT here ends the setup, and the test body is
  // then not run.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    const auto pack =
        Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui");
    ASSERT_TRUE(pack.Loaded);

    info->Enabled = true;
    info->Rare = RareValue::Epic;
    info->FavorateFood = PetFoodType::Sushi;
    info->UnlockCharacterLevel = 5;
    data.Add<PetInfo>("Pet_0", info);
    // The {0} takes the pet's unlock level, so this pet's hint reads "Lv.5 open".
    AddText("ClientText.LvOpen", "Lv.{0} open");
    AddText("ClientText.UnCollect", "Not collected");
    // The order of the rows is their meaning: the tile uses the pet's level itself as the index,
    // clamped to 0..2. Level 1 therefore reads the second row (4 cards, 50 gold), not the first.
    for (auto [cards, gold] : {std::pair{2, 10}, std::pair{4, 50}, std::pair{8, 500}}) {
      auto row = std::make_shared<CardLevelUpItem>();
      row->CardNum = cards;
      row->Gold = gold;
      table->LevelUps.push_back(row);
    }
    // The readers are installed for the whole process. The set is saved for TearDown, and a copy
    // with one reader replaced goes in, so the other readers keep working as they were.
    savedReaders = Vavovi::Model::PetConfigReaders::Installed();
    auto readers = savedReaders;
    // Looks at withTable and table when it is called, not when it is installed, so a test can take
    // the table away after the setup. Rarities other than Epic have no table here.
    readers.CardLevelUpTable = [this](RareValue rare) -> std::shared_ptr<CardLevelUpInfo> {
      return withTable && rare == RareValue::Epic ? table : nullptr;
    };
    Vavovi::Model::PetConfigReaders::Install(readers);
    // Level 3 lies below the pet's unlock level of 5, and 100 gold pays for the first two rows (10
    // and 50) but not the third (500).
    game->CharacterLevel = 3;
    game->Gold = 100;
    VavoviClientGlobal::DataCache()->SetData(game);

    factory = std::make_shared<CardTileTestFactory>(*world);
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The aliasing constructor shares ownership with the fixture's pointer while pointing at the
    // interface part of the object, which has two bases.
    keep.push_back(mapper.Provide<ICardImageFactory>(std::shared_ptr<ICardImageFactory>(factory, factory.get())));
    gray = Engine::WorldResources(*world).GetMaterial("Materials/Gray");
    // Answers a product for whatever name is asked, but its material is set for "Gray" alone. It
    // hands out the fixture's own pointer, which lets OwnImageGray compare by identity.
    keep.push_back(mapper.ProvideProducer<Vavovi::MaterialResource>(
        std::make_shared<Vavovi::ResourceProducer<Vavovi::MaterialResource>>([this](const Vessa::NullableString& name) {
          auto product = std::make_shared<Vavovi::MaterialResource>();
          if (name && *name == "Gray") product->Material = gray;
          return product;
        })));
    keep.push_back(mapper.ProvideHandler<CardInfoVo>(infos));

    pet->Pet = std::string("Pet_0");
    pet->Level = 1;
    pet->CardNum = 1;
    tile = NewTile();
    ASSERT_TRUE(tile);
  }
  // Undoes the setup step by step. The mapper is global and its material producer captures this
  // fixture, as does the installed level-up reader, so both must be gone before the fixture is;
  // otherwise a later test could call into a dead object. The world ends before the singleton is
  // reset.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Vavovi::Model::PetConfigReaders::Install(savedReaders);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  void AddText(const std::string& key, const std::string& value) {
    auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
    text->Text = value;
    data.Add<Vavovi::Model::ClientTextInfo>(key, text);
  }
  // Runs one frame after making the tile, so its start is already behind it when a test begins to
  // change it. A test that cares about what happens before the start has to instantiate the
  // template itself. Answers null if the template cannot be made. The world owns the tile, so the
  // pointer is a plain one.
  Gui_CardItemBehavior* NewTile() {
    auto* obj = Engine::InstantiateTemplate(*world, "GuiItems/PetCard");
    if (!obj) return nullptr;
    world->Step(0.02);
    return obj->GetComponent<Gui_CardItemBehavior>();
  }
  // Reads the object's own active flag and not its parents': a child left active in a hidden group
  // still counts as shown. Null counts as hidden.
  static bool Shown(Engine::SceneObject* o) { return o && o->ActiveSelf(); }
  template <class C>
  static bool Shown(const Engine::Ref<C>& ref) {
    auto* c = ref.Get();
    return c && c->GetSceneObject().ActiveSelf();
  }
  static std::string DigitsOf(const Engine::Ref<DigiImageGroup>& ref) {
    auto* d = ref.Get();
    return d ? d->text() : std::string("<none>");
  }
  // The image on the tile's own object, as distinct from the picture that the factory makes below
  // it.
  Engine::Image* OwnImage() const { return tile->GetComponent<Engine::Image>(); }
  // The first half matters if the gray material failed to load: two null pointers would compare
  // equal and an ungrayed tile would pass for gray.
  bool OwnImageGray() const { return OwnImage()->MaterialRef && OwnImage()->MaterialRef == gray; }
  // The icon's sprite index is compared with the number of the food's enum value. Without an
  // energy group or an icon the answer is -1.
  int FoodShown() const {
    auto* group = tile->EnergyGroup();
    auto* icon = group ? group->GetComponentInChildren<IndexedImage>(true) : nullptr;
    return icon ? icon->currentSprite : -1;
  }

  // Declared first, so it is set up before the other members and outlives them when the fixture is
  // destroyed.
  VavoviClientGlobal::TestScope scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  // The registrations made in the global mapper. Whatever is added here is disposed by TearDown,
  // before the world goes.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<PetInfo> info = std::make_shared<PetInfo>();
  std::shared_ptr<CardLevelUpInfo> table = std::make_shared<CardLevelUpInfo>();
  // Set to false by a test to make the level-up reader answer null from then on.
  bool withTable = true;
  Vavovi::Model::PetConfigReaders savedReaders;
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  std::shared_ptr<CardTileTestFactory> factory;
  std::shared_ptr<CardTileTestInfoCatcher> infos = std::make_shared<CardTileTestInfoCatcher>();
  std::shared_ptr<Engine::Material> gray;
  // One record for all the tiles of a test. A tile keeps the pointer, so changing a field here
  // does not show until something makes that tile redraw.
  std::shared_ptr<PlayerPetItem> pet = std::make_shared<PlayerPetItem>();
  Gui_CardItemBehavior* tile = nullptr;
};

// Checks the conversion and also the plain numbers of the two enums, so reordering one without the
// other fails here.
TEST(CardTileUseState, TheBattlesUsesAreCardUseStatesGameAndGamePreview) {
  EXPECT_EQ(UseStateOf(Vavovi::Game::PetCardFaceUse::Game), CardUseState::Game);
  EXPECT_EQ(UseStateOf(Vavovi::Game::PetCardFaceUse::GamePreview), CardUseState::GamePreview);
  EXPECT_EQ(static_cast<int>(Vavovi::Game::PetCardFaceUse::Game), static_cast<int>(CardUseState::Game));
  EXPECT_EQ(static_cast<int>(Vavovi::Game::PetCardFaceUse::GamePreview), static_cast<int>(CardUseState::GamePreview));
}

TEST_F(CardTileTest, EachStateShowsItsRowOfTheTableInAndOutOfCardBackMode) {
  // The state, cardBack and gray are what the tile is given; the rest is what it must show. The
  // given gray and the resulting grayMaterial differ on purpose: card-back mode suppresses a
  // requested gray, while an unopened pet is gray without being asked.
  struct Case {
    CardUseState state;
    bool cardBack, gray;
    bool progress, level, energy;
    float scale;
    bool menu, badge, lock, grayMaterial;
  };
  // The pet is new and cannot be equipped yet (level 3 < 5). The bar's
  // visibility is the template's (shown) in Equip and UnEquip.
  const Case cases[] = {
      {CardUseState::Show, false, false, false, false, true, 1.6f, false, false, false, false},
      {CardUseState::Game, false, true, false, false, true, 1.6f, false, false, false, true},
      {CardUseState::Game, true, true, false, false, false, 1.6f, false, false, false, false},
      {CardUseState::GamePreview, false, false, false, true, false, 1.0f, false, false, false, false},
      {CardUseState::GamePreview, true, false, false, true, false, 1.0f, false, false, false, false},
      {CardUseState::Unopen, false, false, false, false, false, 1.0f, true, false, false, true},
      {CardUseState::Unopen, true, false, false, false, false, 1.0f, true, false, false, false},
      {CardUseState::Equip, false, false, true, true, true, 1.0f, true, true, true, false},
      {CardUseState::Equip, true, true, true, true, false, 1.0f, true, true, false, false},
      {CardUseState::UnEquip, false, true, true, true, true, 1.0f, true, true, true, true},
  };
  // Without this the badge column could not be true in any row.
  pet->IsNew = true;
  for (const auto& c : cases) {
    auto* t = NewTile();
    ASSERT_TRUE(t);
    tile = t;
    // The state first: a tile drawn once in Show keeps that draw's hidden
    // bar, as a later Equip or UnEquip leaves the bar's visibility alone.
    t->UseState(c.state);
    t->PerformDisplay(pet);
    // For the unopened row this passes false, yet gray is expected: the UpdateDisplay below
    // redraws the unopened tile and grays it again. That last call makes the checks see one
    // complete redraw with all the inputs in place.
    t->SetGray(c.gray);
    t->SetCardBackMode(c.cardBack);
    t->UpdateDisplay();
    const auto label = ::testing::Message() << "state " << static_cast<int>(c.state) << " back " << c.cardBack
                                            << " gray " << c.gray;
    EXPECT_EQ(Shown(t->CardNumProgress), c.progress) << label;
    EXPECT_EQ(Shown(t->CardLevelBg), c.level) << label;
    EXPECT_EQ(Shown(t->CardLevelText), c.level) << label;
    EXPECT_EQ(Shown(t->EnergyGroup()), c.energy) << label;
    // The scale is checked even where the group is hidden: the battle's card back still has 1.6.
    EXPECT_FLOAT_EQ(t->EnergyGroup()->GetTransform().LocalScale().x, c.scale) << label;
    EXPECT_EQ(t->MenuBtn.Get()->Interactable(), c.menu) << label;
    EXPECT_EQ(Shown(t->NewImage), c.badge) << label;
    EXPECT_EQ(Shown(t->LockIcon), c.lock) << label;
    EXPECT_EQ(OwnImageGray(), c.grayMaterial) << label;
    ASSERT_TRUE(t->CardItem()) << label;
    EXPECT_EQ(t->CardItem()->IsGray(), c.grayMaterial) << label;
    if (auto* picture = t->CardItem()->Card.Get()) {
      // Drawn grey: the renderer draws the colour, not the material.
      EXPECT_EQ(picture->DrawnColor().r < 0.6f, c.grayMaterial) << label;
    }
    // The level background follows the rarity whatever the state.
    EXPECT_EQ(t->CardLevelBg.Get()->GetSprite(), t->CardLevelBgs[2]) << label;
  }
}

// The energy group's pictures (the food, the dark plate and the digits)
// lie inside the card's frame, the plate clear of the food, in every state
// that shows them, at the size each state draws them (1.6 in the card
// windows' view-only tile and in the battle) and at every scale a host
// gives the tile: the card page and the battle's hand, the card info
// window, the strengthening and shop windows.
TEST_F(CardTileTest, TheEnergyGroupStaysInsideTheFrameInEveryStateAndHostScale) {
  // The states that show the energy group; by the table above, GamePreview and Unopen hide it and
  // have nothing to measure.
  const CardUseState states[] = {CardUseState::Show, CardUseState::Game, CardUseState::Equip, CardUseState::UnEquip};
  const float hostScales[] = {0.25f, 0.28f, 0.45f, 0.8f, 1.0f};
  // Corners 0 and 2 are opposite ones, lower left and upper right, so the array reads left,
  // bottom, right, top.
  auto box = [](const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  int checked = 0;
  for (const CardUseState state : states) {
    for (const float scale : hostScales) {
      auto* t = NewTile();
      ASSERT_TRUE(t);
      t->GetTransform().SetLocalScale({scale, scale, 1});
      t->UseState(state);
      t->PerformDisplay(pet);
      // A redraw in the battle does not write the energy number, so the test supplies it. Two
      // digits take more room than one and make the stricter case.
      if (state == CardUseState::Game) t->UpdateSkillEnergy(12);
      world->Step(0.02);
      const auto label = ::testing::Message() << "state " << static_cast<int>(state) << " host scale " << scale;
      auto* group = t->EnergyGroup();
      ASSERT_TRUE(group && group->ActiveInHierarchy()) << label;
      const auto* frame = t->GetSceneObject().Find("Frame");
      ASSERT_NE(frame, nullptr);
      const auto outer = box(*frame);
      std::vector<Engine::Image*> parts;
      group->GetComponentsInChildren<Engine::Image>(parts);
      int drawn = 0;
      for (auto* part : parts) {
        const auto& o = part->GetSceneObject();
        if (!o.ActiveInHierarchy()) continue;
        ++drawn;
        const auto inner = box(o);
        // The tolerance shrinks with the host: 0.01 at full size but 0.0025 at 0.25, so a small
        // tile is not judged more loosely than a large one.
        const float slack = 0.01f * scale;
        EXPECT_TRUE(inner[0] >= outer[0] - slack && inner[1] >= outer[1] - slack && inner[2] <= outer[2] + slack &&
                    inner[3] <= outer[3] + slack)
            << label << ": " << o.Name() << " spans (" << inner[0] << ", " << inner[1] << ")-(" << inner[2] << ", "
            << inner[3] << ") past the frame (" << outer[0] << ", " << outer[1] << ")-(" << outer[2] << ", "
            << outer[3] << ")";
      }
      EXPECT_GE(drawn, 3) << label << ": the food, the plate and a digit";
      const auto* food = group->Find("Food");
      const auto* plate = group->Find("Plate");
      ASSERT_TRUE(food && plate);
      const auto a = box(*food), b = box(*plate);
      // Two boxes are clear of each other if they are separated along at least one axis. Edges
      // that just touch count as clear.
      EXPECT_TRUE(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1])
          << label << ": the plate clear of the food it counts";
      ++checked;
    }
  }
  // Four states times five scales; a loop that ran short would show here.
  EXPECT_EQ(checked, 20);
}

// The digits start at 1: a level of 0 is shown as "1", the same as level 1, and from 2 on the
// number is shown as it is. PerformDisplay with the same record redraws, so one tile serves for
// all the cases.
TEST_F(CardTileTest, LevelsBelowTwoShowOne) {
  tile->UseState(CardUseState::UnEquip);
  for (auto [level, shown] : {std::pair{0, "1"}, std::pair{1, "1"}, std::pair{2, "2"}, std::pair{7, "7"}}) {
    pet->Level = level;
    tile->PerformDisplay(pet);
    EXPECT_EQ(DigitsOf(tile->CardLevelText), shown) << level;
  }
}

TEST_F(CardTileTest, TheBarShowsTheRowOfTheLevelClampedToTheTableAndTheArrowOnlyWithEnoughGold) {
  struct Case {
    int level, cards, gold;
    const char* caption;
    bool full, arrow;
  };
  // Level 9 is clamped to index 2, the row of 8 cards for 500 gold. With 3 cards the bar reads
  // "3/8" and shows no arrow, although 1000 gold would pay for it; with 8 cards and exactly 500
  // gold it is full and has its arrow, so reaching the price is enough.
  const Case cases[] = {
      {0, 1, 100, "1/2", false, false},
      {1, 4, 100, "4/4", true, true},   // 100 gold reaches the row's 50
      {1, 4, 10, "4/4", true, false},   // full, but 10 gold does not
      {-3, 2, 100, "2/2", true, true},  // below the table: the first row
      {9, 3, 1000, "3/8", false, false},  // past the end: the last row
      {9, 8, 500, "8/8", true, true},
  };
  for (const auto& c : cases) {
    auto* t = NewTile();
    ASSERT_TRUE(t);
    // Gold, level and cards go in before the tile is drawn, as it reads them at that moment.
    game->Gold = c.gold;
    pet->Level = c.level;
    pet->CardNum = c.cards;
    t->UseState(CardUseState::Equip);
    t->PerformDisplay(pet);
    auto* bar = t->CardNumBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.caption) << c.level << " " << c.cards;
    EXPECT_EQ(Shown(bar->FullSlider.Get()), c.full) << c.level << " " << c.cards;
    EXPECT_EQ(Shown(bar->Arrow.Get()), c.arrow) << c.level << " " << c.cards << " gold " << c.gold;
  }
}

// The missing table takes away the bar and nothing else: the level digits still show. Equip would
// otherwise leave the template's bar visible, so it is the tile that hides it.
TEST_F(CardTileTest, APetWithoutALevelUpTableHidesTheBar) {
  withTable = false;
  tile->UseState(CardUseState::Equip);
  tile->PerformDisplay(pet);
  EXPECT_FALSE(Shown(tile->CardNumProgress));
  EXPECT_TRUE(Shown(tile->CardLevelText));
}

// The hint turns at the unlock level itself. A character at 3 is below 5 and reads "Lv.5 open",
// with no info to show; one at exactly 5 can already use the pet, so the hint says that it is not
// collected and the info opens up.
TEST_F(CardTileTest, UnopenedPetsHintTheirUnlockLevelOrThatTheyAreNotCollected) {
  struct Case {
    int characterLevel;
    const char* hint;
    Engine::Color colour;
    bool canShowInfo;
  };
  const Case cases[] = {
      {3, "Lv.5 open", Engine::Color::White(), false},
      {5, "Not collected", {0.83f, 0.67f, 0.18f, 1}, true},
      {8, "Not collected", {0.83f, 0.67f, 0.18f, 1}, true},
  };
  for (const auto& c : cases) {
    auto* t = NewTile();
    ASSERT_TRUE(t);
    game->CharacterLevel = c.characterLevel;
    t->UseState(CardUseState::Unopen);
    t->PerformDisplay(pet);
    auto* hint = t->OpenLevelText.Get();
    EXPECT_TRUE(hint->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hint->GetText(), c.hint) << c.characterLevel;
    // Green and blue are enough to tell the two colours apart: white has 1 and 1, the other 0.67
    // and 0.18.
    EXPECT_FLOAT_EQ(hint->GetColor().g, c.colour.g) << c.characterLevel;
    EXPECT_FLOAT_EQ(hint->GetColor().b, c.colour.b) << c.characterLevel;
    EXPECT_EQ(t->CanShowInfo, c.canShowInfo) << c.characterLevel;
    EXPECT_TRUE(t->IsGrayWanted());
  }
  // Grayed by the unopened redraw, the tile stays gray in another state
  // until a host clears it; the hint goes.
  tile = NewTile();
  tile->UseState(CardUseState::Unopen);
  tile->PerformDisplay(pet);
  tile->UseState(CardUseState::UnEquip);
  EXPECT_TRUE(OwnImageGray());
  EXPECT_FALSE(tile->OpenLevelText.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(tile->OpenLevelText.Get()->GetText(), "");
  EXPECT_TRUE(tile->CanShowInfo);
  tile->SetGray(false);
  EXPECT_FALSE(OwnImageGray());
}

// The level is changed behind the tile's back to make a redraw visible. Repeating Equip leaves the
// old "1" in place; moving to UnEquip redraws and brings up the 6.
TEST_F(CardTileTest, SettingTheSameUseStateDoesNotRedraw) {
  tile->UseState(CardUseState::Equip);
  tile->PerformDisplay(pet);
  pet->Level = 6;
  tile->UseState(CardUseState::Equip);
  EXPECT_EQ(DigitsOf(tile->CardLevelText), "1");
  tile->UseState(CardUseState::UnEquip);
  EXPECT_EQ(DigitsOf(tile->CardLevelText), "6");
}

TEST_F(CardTileTest, EnergyDigitsHideBelowOneAndShowAQuestionMarkWhenDisabled) {
  tile->UseState(CardUseState::Game);
  tile->PerformDisplay(pet);
  auto* energy = tile->EnergyText.Get();
  tile->UpdateSkillEnergy(3);
  EXPECT_TRUE(energy->GetSceneObject().ActiveSelf());
  EXPECT_EQ(energy->text(), "3");
  tile->UpdateSkillEnergy(0);
  EXPECT_FALSE(energy->GetSceneObject().ActiveSelf());
  // Comes after the 0 on purpose: the question mark must bring back digits that the 0 has hidden.
  tile->DisableSkillEnergy();
  EXPECT_TRUE(energy->GetSceneObject().ActiveSelf());
  EXPECT_EQ(energy->text(), "?");
  // A redraw in the game leaves the battle's number alone.
  tile->UpdateSkillEnergy(2);
  tile->UpdateDisplay();
  EXPECT_EQ(energy->text(), "2");
  tile->SetEnergyGroupVisible(false);
  EXPECT_FALSE(Shown(tile->EnergyGroup()));
  // A new number does not reopen a group that the battle has hidden; its visibility is a separate
  // choice.
  tile->UpdateSkillEnergy(2);
  EXPECT_FALSE(Shown(tile->EnergyGroup()));
}

// The pet's own food is Sushi, so Crab can only come from the override. It must outlast a redraw
// and a change of deck profession, and cancelling it shows Sushi at once, without a further
// UpdateDisplay.
TEST_F(CardTileTest, AFoodOverrideSurvivesRedrawsUntilCancelled) {
  tile->UseState(CardUseState::Game);
  tile->PerformDisplay(pet);
  EXPECT_EQ(FoodShown(), static_cast<int>(PetFoodType::Sushi));
  tile->OverrideFoodType(PetFoodType::Crab);
  tile->UpdateDisplay();
  EXPECT_EQ(FoodShown(), static_cast<int>(PetFoodType::Crab));
  tile->SetCardDeckProfession(Vavovi::Model::CardProfession::Warrior, false);
  EXPECT_EQ(FoodShown(), static_cast<int>(PetFoodType::Crab));
  tile->CancelOverrideFoodType();
  EXPECT_EQ(FoodShown(), static_cast<int>(PetFoodType::Sushi));
  EXPECT_FALSE(tile->OverriddenFood().has_value());
}

// The battle view's word on the level digits holds through the tile's own
// redraws in the game states: a card made and given the preview's look in
// one frame (as a deck chosen in the defence editor is) is drawn at its
// start afterwards, and keeps the level it was asked to show; asked to hide
// it, it stays hidden.
TEST_F(CardTileTest, TheBattleViewsLevelChoiceSurvivesTheTilesStartAndRedraws) {
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "level asked for" : "level hidden");
    // Made by hand and not through NewTile, whose frame would run the start too early: here the
    // start must follow SetLevelVisible.
    auto* obj = Engine::InstantiateTemplate(*world, "GuiItems/PetCard");
    ASSERT_TRUE(obj);
    auto* fresh = obj->GetComponent<Gui_CardItemBehavior>();
    ASSERT_TRUE(fresh);
    fresh->UseState(CardUseState::Game);
    fresh->PerformDisplay(pet);
    fresh->SetLevelVisible(asked);
    world->Step(0.02);
    EXPECT_EQ(Shown(fresh->CardLevelText), asked) << "after the start";
    EXPECT_EQ(Shown(fresh->CardLevelBg), asked);
    fresh->UpdateDisplay();
    EXPECT_EQ(Shown(fresh->CardLevelText), asked) << "after a redraw";
    // The digits hold the level in both passes, hidden or not, since hiding does not clear the
    // text.
    EXPECT_EQ(DigitsOf(fresh->CardLevelText), "1");
  }
}

// Card-back mode covers the pet without forgetting it: the key and the wanted gray are kept and
// return when the mode ends.
TEST_F(CardTileTest, CardBackModeHidesThePetAndLeavingItRestoresPictureAndGray) {
  tile->UseState(CardUseState::Game);
  tile->PerformDisplay(pet);
  tile->SetGray(true);
  ASSERT_TRUE(tile->CardItem());
  EXPECT_EQ(factory->Made, 1);
  tile->SetCardBackMode(true);
  EXPECT_EQ(tile->CardItem()->CardKey().value_or("<null>"), "");
  EXPECT_FALSE(tile->CardItem()->IsGray());
  EXPECT_FALSE(Shown(tile->EnergyGroup()));
  // Asking for the level while the back is up has no visible effect, or the back would give away
  // the pet's level.
  tile->SetLevelVisible(true);
  EXPECT_FALSE(Shown(tile->CardLevelText));
  tile->SetCardBackMode(false);
  EXPECT_EQ(tile->CardItem()->CardKey().value_or(""), "Pet_0");
  EXPECT_TRUE(tile->CardItem()->IsGray());
  EXPECT_TRUE(Shown(tile->EnergyGroup()));
  tile->SetLevelVisible(true);
  EXPECT_TRUE(Shown(tile->CardLevelText));
  // The picture is made once and reloaded by key afterwards.
  tile->UpdateDisplay();
  EXPECT_EQ(factory->Made, 1);
  EXPECT_EQ(tile->CardItem()->GetSceneObject().Parent(), &tile->GetSceneObject());
  EXPECT_EQ(tile->CardItem()->GetSceneObject().SiblingIndex(), 0);
}

// Each of the two keys must log exactly one error. A second one from the state change or from the
// following frame would push the count past 2. No picture is made, as the redraw stops before it
// reaches the factory.
TEST_F(CardTileTest, AMissingOrEmptyPetKeyIsALoggedErrorThatEndsTheRedraw) {
  std::vector<std::string> errors;
  const auto id = Engine::AddLogListener([&](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Error) errors.push_back(std::string(m.Text));
  });
  for (const Vessa::NullableString& key : {Vessa::NullableString(), Vessa::NullableString(std::string())}) {
    auto broken = std::make_shared<PlayerPetItem>();
    broken->Pet = key;
    tile->UseState(CardUseState::Equip);
    tile->PerformDisplay(broken);
    world->Step(0.02);
  }
  // The listener refers to the local list of errors, so it has to be removed before that list goes
  // out of scope.
  Engine::RemoveLogListener(id);
  EXPECT_EQ(errors.size(), 2u);
  if (!errors.empty()) {
    EXPECT_NE(errors.front().find("Pet"), std::string::npos);
  }
  EXPECT_EQ(factory->Made, 0);
}

// The tap sends one record through the mapper to the catcher. It carries the same pet pointer that
// the tile was given, along with the slot and state set beforehand.
TEST_F(CardTileTest, ATapOpensTheInfoWindowWithTheSlotAndState) {
  tile->EquipIndex = 2;
  tile->UseState(CardUseState::Equip);
  tile->PerformDisplay(pet);
  tile->OpenCardInfoWindow();
  ASSERT_EQ(infos->Seen.size(), 1u);
  EXPECT_EQ(infos->Seen[0]->Pet, pet);
  EXPECT_EQ(infos->Seen[0]->EquipIndex, 2);
  EXPECT_EQ(infos->Seen[0]->State, CardUseState::Equip);
  EXPECT_FALSE(tile->CardInfoDisplay());
}

// Each effect runs out in one loop and back in the next. The energy group goes from 1.6 to 2.5 in
// 0.15 seconds and is back at 0.30; the picture shrinks to 0.8 in 0.1 and is whole again at 0.2.
// The steps land on those turning points.
TEST_F(CardTileTest, TheEffectsScaleOutAndBackInTwoYoyoLoops) {
  tile->UseState(CardUseState::Game);
  tile->PerformDisplay(pet);
  Engine::Transform& energy = tile->EnergyGroup()->GetTransform();
  tile->EnergyFillEffect(1.6f, 2.5f, 0.15f);
  EXPECT_FLOAT_EQ(energy.LocalScale().x, 1.6f);
  world->Step(0.15);
  EXPECT_NEAR(energy.LocalScale().x, 2.5f, 0.01f);
  world->Step(0.15);
  EXPECT_NEAR(energy.LocalScale().x, 1.6f, 0.01f);

  Engine::Transform& picture = tile->CardItem()->GetSceneObject().GetTransform();
  tile->SetCardScaleDownUpEffect();
  world->Step(0.1);
  EXPECT_NEAR(picture.LocalScale().x, 0.8f, 0.01f);
  world->Step(0.1);
  EXPECT_NEAR(picture.LocalScale().x, 1.0f, 0.01f);
}

// At 0.05 seconds both effects are still in their first loop. The twenty frames that follow add
// 0.4 seconds, longer than either would have lasted (0.3 and 0.2), so an effect still tied to the
// destroyed tile would have touched it by then.
TEST_F(CardTileTest, ATileDestroyedDuringItsEffectsLeavesNothingRunningOnIt) {
  tile->UseState(CardUseState::Game);
  tile->PerformDisplay(pet);
  tile->EnergyFillEffect(1.6f, 2.5f, 0.15f);
  tile->SetCardScaleDownUpEffect();
  world->Step(0.05);
  world->Destroy(&tile->GetSceneObject());
  // The world has destroyed the object, so the fixture's pointer must not be used again.
  tile = nullptr;
  for (int i = 0; i < 20; ++i) world->Step(0.02);
  SUCCEED();
}

TEST_F(CardTileTest, TheProducersMakeNamedTilesOfTheTemplate) {
  // Adds its registrations to keep, so TearDown disposes of them with the fixture's own.
  ProvideCardItemProducers(keep);
  // The name asked for becomes the Id in the tile's tree component, which tells apart tiles made
  // from the same template.
  auto tileProduct = Vessa::Rez::RezMapper::Global()->Produce<Gui_CardItemBehavior>(std::string("Slot0_Card"));
  ASSERT_TRUE(tileProduct);
  auto* tree = tileProduct->GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Id, "Slot0_Card");
  auto view = Vessa::Rez::RezMapper::Global()->Produce<VavoviScripts::Functions::ICardItemView>(std::string());
  ASSERT_TRUE(view);
  EXPECT_TRUE(dynamic_cast<Gui_CardItemBehavior*>(view.get()));
  // Many tiles live at once: none is the mapper's handler of its record.
  world->Step(0.02);
  // If a tile had registered itself as the handler, this pet would have landed in it.
  Vessa::Rez::RezMapper::Global()->Handle<PlayerPetItem>(pet);
  EXPECT_FALSE(tileProduct->Pet());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
