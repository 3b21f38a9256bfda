// The battle scene's hand with the main screen's pack loaded, as a level
// started from the main screen finds it: each card of the hand is a copy of
// the pack's tile "GuiItems/PetCard" showing its pet's level, skill energy
// and favourite food. Without the pack the cards keep their frame and have
// no face. The tiles go with the battle scene, also in the middle of their
// tweens, and nothing reaches them afterwards.
// DUDOD_HAND_SCREENSHOT names a PNG that keeps the hand for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/pieces/board_matching.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/tips/skill_tips_component.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Game::DudodPet;
using Vavovi::Game::GamePetComponent;
using Vavovi::Game::GamePetListComponent;
using Vavovi::Model::PetFoodType;
using Vavovi::Model::PetInfo;
using Vavovi::Model::PlayerPetItem;
using Vavovi::Model::PlayerSides;
using Vavovi::Model::RareValue;

// A level of the sample rules with my hand of four pets.
class HandSetup final : public Vavovi::GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Vavovi::Infos::LevelInfo> Level;
  std::shared_ptr<Vavovi::Model::StickInfo> Stick;
  Vavovi::GameSetups::PetList Mine;

  Vavovi::Model::GameModeEnum GameMode() const override { return Vavovi::Model::GameModeEnum::Level; }
  std::shared_ptr<Vavovi::Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
  Vavovi::Model::CardProfession GetCardDeckProfession(PlayerSides) const override {
    return Vavovi::Model::CardProfession::Neutral;
  }
  Vavovi::GameSetups::PetPtr GetPet(PlayerSides side, std::int32_t index) const override {
    const auto pets = GetPets(side);
    return index >= 0 && static_cast<std::size_t>(index) < pets.size() ? pets[static_cast<std::size_t>(index)] : nullptr;
  }
  Vavovi::GameSetups::PetList GetPets(PlayerSides side) const override {
    return side == PlayerSides::MySide ? Mine : Vavovi::GameSetups::PetList{};
  }
  std::shared_ptr<Vavovi::Model::StickInfo> GetDefaultStick() const override { return Stick; }
  std::int32_t Seed() const override { return 77; }
};

// Key, rarity, food, level and skill energy of my four pets. The fourth
// waits in the library, drawn as the next card.
struct HandPet {
  const char* Key;
  RareValue Rare;
  PetFoodType Food;
  std::int32_t Level, Energy;
};
constexpr HandPet kHand[] = {
    {"Pet_0", RareValue::Normal, PetFoodType::Sushi, 1, 4},
    {"Pet_1", RareValue::Rare, PetFoodType::Crab, 3, 5},
    {"Pet_2", RareValue::Epic, PetFoodType::Vegetable, 7, 6},
    {"Pet_3", RareValue::Legend, PetFoodType::Sausage, 0, 3},
};

class BattleHandTiles : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    const std::filesystem::path dataFolder(DUDOD_DATA_FOLDER);
    std::ifstream in(dataFolder / "rules" / "BoardSample.xml");
    ASSERT_TRUE(in);
    std::stringstream rules;
    rules << in.rdbuf();
    Vavovi::Infos::LoadRuleTables(rules.str());
    Vavovi::Game::PieceMatchCollection::RegisterWithBoard();

    for (const HandPet& p : kHand) {
      auto info = std::make_shared<PetInfo>();
      info->Enabled = true;
      info->Rare = p.Rare;
      info->FavorateFood = p.Food;
      info->AttackSkill = Vavovi::Model::AttackSkillTypes::Pop3x3;
      info->AttackUpgrades = std::make_shared<Vavovi::Model::SkillUpgradeInfo>();
      info->AttackUpgrades->SkillEnergy = p.Energy;
      data.Add<PetInfo>(p.Key, info);
      infos.push_back(info);
      auto item = std::make_shared<PlayerPetItem>();
      item->Pet = std::string(p.Key);
      item->Level = p.Level;
      setup->Mine.push_back(item);
    }
    setup->Level =
        std::make_shared<Vavovi::Infos::LevelInfo>(*Vavovi::Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    setup->Stick = std::make_shared<Vavovi::Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    Vavovi::Game::GamePlays::SetupLevel(setup);
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(Vavovi::Game::BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    Vavovi::Game::RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(dataFolder / "scenes");
  }
  void TearDown() override {
    world.reset();
    backend.reset();
    Vavovi::Game::GamePlays::ResetForTests();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // The battle scene loaded after the main screen's pack (or without it),
  // settled past its start.
  void OpenBattle(bool withTilePack, bool drawn = false) {
    const std::filesystem::path dataFolder(DUDOD_DATA_FOLDER);
    if (drawn) {
      Engine::SdlSettings s;
      s.Offscreen = true;
      s.Audio = false;
      std::string error;
      backend = Engine::SdlBackend::Create(s, &error);
      ASSERT_TRUE(backend) << error;
      backend->Attach(*world);
    }
    if (withTilePack) {
      ASSERT_TRUE(Engine::LoadResourcePack(*world, dataFolder / "packs" / "mainui").Loaded);
    }
    ASSERT_TRUE(Engine::LoadResourcePack(*world, dataFolder / "packs" / "battle").Loaded);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    Engine::SceneObject* tableObject = world->Find("EffectTable");
    auto* table = tableObject ? tableObject->GetComponent<Vavovi::Game::EffectTypeComponent>() : nullptr;
    Engine::SceneObject* shapes = table && table->PieceObjectType ? table->PieceObjectType->Parent() : nullptr;
    Engine::SceneObject* shape = shapes ? shapes->Find("Pieces/Piece_Miss") : nullptr;
    ASSERT_NE(shape, nullptr);
    world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
    Frames(120);
    Engine::SceneObject* hand = world->Find("Board/MyPetList");
    ASSERT_NE(hand, nullptr);
    handView = hand->GetComponent<GamePetListComponent>();
    ASSERT_NE(handView, nullptr);
    ASSERT_TRUE(handView->PetListMain());
    ASSERT_EQ(handView->PetListMain()->AllPets().size(), std::size(kHand));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  void Tap(Engine::Vector2 at) {
    Engine::Input& input = world->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer();
    Frames(1);
  }
  // The screen point of a board cell's piece, through the scene's camera.
  Engine::Vector2 CellOnBoard(float u, float v) {
    auto* view = world->Find("Board")->GetComponent<Vavovi::Game::BoardComponent>();
    const Engine::Vector3 at = view->GetTransform().TransformPoint({u + 0.5f, -v - 0.5f, 0});
    const Engine::Vector3 screen = world->MainCamera()->WorldToScreenPoint(at);
    return {screen.x, screen.y};
  }
  // The card drawing the pet of `key`.
  GamePetComponent* CardOf(std::string_view key) const {
    std::vector<GamePetComponent*> cards;
    handView->GetSceneObject().GetComponentsInChildren(cards, true);
    for (auto* card : cards) {
      const auto& item = card->PetMain()->PetItem;
      if (item && item->Pet && *item->Pet == key) return card;
    }
    return nullptr;
  }
  static Gui_CardItemBehavior* TileOf(const GamePetComponent& card) {
    return dynamic_cast<Gui_CardItemBehavior*>(card.CardFace());
  }
  static std::string Digits(const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& ref) {
    auto* d = ref.Get();
    return d ? d->text() : std::string("<none>");
  }
  static bool Shown(Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
  template <class C>
  static bool Shown(const Engine::Ref<C>& ref) {
    auto* c = ref.Get();
    return c && Shown(&c->GetSceneObject());
  }
  static int FoodShown(const Gui_CardItemBehavior& tile) {
    auto* group = tile.EnergyGroup();
    auto* icon = group ? group->GetComponentInChildren<Vessa::Extensions::Tessel::IndexedImage>(true) : nullptr;
    return icon ? icon->currentSprite : -1;
  }

  Vavovi::VavoviClientGlobal::TestScope scope;
  Vavovi::Model::Testing::FakeModelData data;
  // The hand's pet infos, in the order of kHand: a test may change them
  // before it opens the battle.
  std::vector<std::shared_ptr<PetInfo>> infos;
  std::shared_ptr<HandSetup> setup = std::make_shared<HandSetup>();
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Engine::SdlBackend> backend;
  GamePetListComponent* handView = nullptr;
};

TEST_F(BattleHandTiles, EachCardOfTheHandIsThePacksTileShowingItsPetsLevelEnergyAndFood) {
  OpenBattle(true, std::getenv("DUDOD_HAND_SCREENSHOT") != nullptr);
  auto& list = *handView->PetListMain();
  ASSERT_EQ(list.InBoardPets().size(), 3u);
  for (const HandPet& p : kHand) {
    SCOPED_TRACE(p.Key);
    GamePetComponent* card = CardOf(p.Key);
    ASSERT_NE(card, nullptr);
    Gui_CardItemBehavior* tile = TileOf(*card);
    ASSERT_NE(tile, nullptr) << "the card's face is the pack's tile";
    EXPECT_TRUE(tile->GetSceneObject().IsChildOf(card->PetImage.Get()->GetSceneObject()));
    ASSERT_TRUE(tile->Pet());
    EXPECT_EQ(tile->Pet()->Pet, card->PetMain()->PetItem->Pet);
    EXPECT_EQ(tile->UseState(), CardUseState::Game);
    // Level 0 reads as 1, as everywhere the tile shows a level.
    EXPECT_EQ(Digits(tile->CardLevelText), std::to_string(p.Level < 1 ? 1 : p.Level));
    EXPECT_EQ(FoodShown(*tile), static_cast<int>(p.Food));
    EXPECT_EQ(Digits(tile->EnergyText), std::to_string(card->PetMain()->EnergyRest));
    EXPECT_EQ(card->PetMain()->EnergyRest, p.Energy);
  }
  // The three cards in play show their energy and food; the level waits
  // for a preview or a cast.
  for (const auto& pet : list.InBoardPets()) {
    Gui_CardItemBehavior* tile = TileOf(*CardOf(*pet->PetItem->Pet));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Shown(tile->EnergyGroup())) << *pet->PetItem->Pet;
    EXPECT_TRUE(Shown(tile->EnergyText)) << *pet->PetItem->Pet;
    EXPECT_FALSE(Shown(tile->CardLevelText)) << *pet->PetItem->Pet;
  }
  // A card filled by a match: the tile's digits follow the battle.
  const auto& first = list.InBoardPets().front();
  ASSERT_TRUE(first->IncreaseEnergy(2));
  Frames(2);
  EXPECT_EQ(Digits(TileOf(*CardOf(*first->PetItem->Pet))->EnergyText), std::to_string(first->EnergyRest));
  // The preview shows every card's level on its rarity's background.
  list.PreviewAllPets(0);
  Frames(30);
  for (const HandPet& p : kHand) {
    Gui_CardItemBehavior* tile = TileOf(*CardOf(p.Key));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Shown(tile->CardLevelText)) << p.Key;
    ASSERT_NE(tile->CardLevelBg.Get(), nullptr);
    EXPECT_EQ(tile->CardLevelBg.Get()->GetSprite(), tile->CardLevelBgs[static_cast<std::size_t>(p.Rare)]) << p.Key;
  }
  if (const char* path = std::getenv("DUDOD_HAND_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
  }
  list.FinishPreviewAllPets();
  Frames(2);
  for (const auto& pet : list.InBoardPets())
    EXPECT_FALSE(Shown(TileOf(*CardOf(*pet->PetItem->Pet))->CardLevelText)) << *pet->PetItem->Pet;
}

// A pet whose kind has no skill on the player's side shows "?" for its
// energy; the card's digits have no glyph for it and drew it as the clear
// space, so such a card showed a blank plate. Every card, with a skill or
// without, shows inked glyphs for its energy where the player sees them.
TEST_F(BattleHandTiles, EveryCardShowsItsEnergyWhetherItsPetHasASkillOrNot) {
  using Vavovi::Model::AttackSkillTypes;
  // One card a kind: the kinds with no skill in the client, and one with.
  constexpr AttackSkillTypes kKinds[] = {AttackSkillTypes::Attack, AttackSkillTypes::Pop3x3,
                                         AttackSkillTypes::AttackAll, AttackSkillTypes::PopFoodCross5};
  static_assert(std::size(kKinds) == std::size(kHand));
  for (std::size_t i = 0; i < std::size(kKinds); ++i) infos[i]->AttackSkill = kKinds[i];
  OpenBattle(true, true);
  const Engine::SpritePtr space = world->GetResources().GetSprite("MainUI/DigitSpace");
  ASSERT_TRUE(space);
  std::size_t cardsSeen = 0;
  for (std::size_t i = 0; i < std::size(kHand); ++i) {
    const HandPet& p = kHand[i];
    SCOPED_TRACE(testing::Message() << p.Key << " of skill kind " << static_cast<int>(kKinds[i]));
    GamePetComponent* card = CardOf(p.Key);
    ASSERT_NE(card, nullptr);
    Gui_CardItemBehavior* tile = TileOf(*card);
    ASSERT_NE(tile, nullptr);
    if (!card->GetSceneObject().ActiveInHierarchy() || !Shown(tile->EnergyGroup())) continue;
    ++cardsSeen;
    const bool skilled = card->PetMain()->Skill != nullptr;
    EXPECT_EQ(Digits(tile->EnergyText), skilled ? std::to_string(card->PetMain()->EnergyRest) : std::string("?"));
    auto* digits = tile->EnergyText.Get();
    ASSERT_NE(digits, nullptr);
    std::size_t inked = 0;
    for (const auto& glyphRef : digits->Images()) {
      const Engine::Image* glyph = glyphRef.Get();
      if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) continue;
      ASSERT_TRUE(glyph->GetSprite());
      EXPECT_NE(glyph->GetSprite()->Name, space->Name) << "a glyph drawn as the clear space";
      EXPECT_SEEN(*world, &glyph->GetSceneObject());
      ++inked;
    }
    EXPECT_EQ(inked, digits->text().size()) << "a glyph for each character of " << digits->text();
  }
  EXPECT_GE(cardsSeen, 3u) << "the three cards in play at least";
}

TEST_F(BattleHandTiles, WithoutThePackTheCardsKeepTheirFrameAndHaveNoFace) {
  OpenBattle(false);
  for (const HandPet& p : kHand) {
    GamePetComponent* card = CardOf(p.Key);
    ASSERT_NE(card, nullptr) << p.Key;
    EXPECT_EQ(card->CardItemType.Get(), nullptr) << p.Key;
    EXPECT_EQ(card->CardFace(), nullptr) << p.Key;
  }
  for (const auto& pet : handView->PetListMain()->InBoardPets()) {
    GamePetComponent* card = CardOf(*pet->PetItem->Pet);
    EXPECT_TRUE(card->GetSceneObject().ActiveInHierarchy()) << *pet->PetItem->Pet;
    EXPECT_TRUE(Shown(card->PetImage)) << *pet->PetItem->Pet;
  }
}

TEST_F(BattleHandTiles, TheTilesGoWithTheBattleSceneInTheMiddleOfTheirTweens) {
  OpenBattle(true);
  ASSERT_TRUE(world->Scenes().AddDescription(R"({"format": 1, "name": "Elsewhere", "objects": [{"name": "Root"}]})"));
  auto& list = *handView->PetListMain();
  std::vector<std::shared_ptr<DudodPet>> pets = list.AllPets();
  std::vector<Engine::Ref<Engine::SceneObject>> tiles;
  for (const auto& pet : pets)
    if (auto* tile = TileOf(*CardOf(*pet->PetItem->Pet))) tiles.push_back(tile->GetSceneObject().GetRef());
  ASSERT_EQ(tiles.size(), pets.size());
  // One tile dies on its own first: its card asks for its face afterwards.
  GamePetComponent* lone = CardOf(*pets.back()->PetItem->Pet);
  world->Destroy(tiles.back().Get());
  Frames(1);
  EXPECT_EQ(lone->CardFace(), nullptr);
  lone->UpdateEnergy();
  lone->UpdateState();
  lone->EnergyFillEffect();
  lone->SetCardBackMode(true);
  // The others mid-effect: the energy pulse, the squeeze, the cast move.
  int finished = 0;
  for (const auto& pet : list.InBoardPets()) {
    GamePetComponent* card = CardOf(*pet->PetItem->Pet);
    card->EnergyFillEffect();
    TileOf(*card)->SetCardScaleDownUpEffect();
  }
  CardOf(*list.InBoardPets().front()->PetItem->Pet)
      ->MoveFocus(*list.Board(), {0, 0, 0}, 0.0f, 0.3f, 0.4f, [&] { ++finished; }, [&] { ++finished; });
  Frames(3);
  // The door home: the battle scene goes with its cards and their tiles.
  ASSERT_TRUE(world->LoadScene("Elsewhere"));
  Frames(90);
  EXPECT_EQ(finished, 0);
  for (const auto& tile : tiles) EXPECT_EQ(tile.Get(), nullptr);
  // The models outlive their cards and reach nothing of them.
  for (const auto& pet : pets) {
    pet->PetView->UpdateEnergy();
    pet->PetView->ShowPet();
    pet->PetView->UpdateState();
  }
  Frames(2);
  // The pack's tile itself stays for the next battle.
  EXPECT_NE(world->GetResources().FindTemplate("GuiItems/PetCard"), nullptr);
}

// The screen rectangle (pixels, origin bottom-left) of a card's own cell, the
// rectangle its slot gives it in the pet row.
Engine::Rect CellOnScreen(const GamePetComponent& card) {
  const auto* group = card.Group.Get();
  const auto* rect = group ? group->GetRectTransform() : nullptr;
  const auto* canvas = group ? group->GetComponent<Engine::Canvas>() : nullptr;
  if (!rect || !canvas) return {};
  const auto corners = rect->GetWorldCorners();
  const auto low = Engine::Canvas::WorldToScreenPoint(canvas->GetCamera(), corners[0]);
  const auto high = Engine::Canvas::WorldToScreenPoint(canvas->GetCamera(), corners[2]);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.width > 0 && inner.height > 0 && inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// A card in play: its frame stands inside its cell of the row and on the
// screen, and its energy badge reads its count, one- or two-digit, each
// digit seen on the badge's plate and inside the card. No energy left hides the digits, the card's
// glow saying it is ready.
TEST_F(BattleHandTiles, EachCardInPlayStaysInItsCellAndItsBadgeReadsEveryCount) {
  OpenBattle(true, true);
  const Engine::Rect screen{0, 0, static_cast<float>(world->ScreenWidth()), static_cast<float>(world->ScreenHeight())};
  // A screen pixel in pixels of the 720 x 1280 reference.
  const float reference = 720.0f / screen.width;
  for (const auto& pet : handView->PetListMain()->InBoardPets()) {
    SCOPED_TRACE(*pet->PetItem->Pet);
    GamePetComponent* card = CardOf(*pet->PetItem->Pet);
    ASSERT_NE(card, nullptr);
    Gui_CardItemBehavior* tile = TileOf(*card);
    ASSERT_NE(tile, nullptr);
    const auto* frame = tile->GetSceneObject().Find("Frame");
    ASSERT_NE(frame, nullptr);
    const auto cell = CellOnScreen(*card);
    const auto drawn = Engine::Testing::SeenBounds(*world, *frame);
    EXPECT_TRUE(Inside(drawn, cell)) << "frame " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                                     << drawn.height << " in cell " << cell.x << "," << cell.y << " " << cell.width
                                     << "x" << cell.height;
    EXPECT_TRUE(Inside(cell, screen)) << "the cell on the screen";
    ASSERT_NE(tile->EnergyGroup(), nullptr);
    const auto* plate = tile->EnergyGroup()->Find("Plate");
    ASSERT_NE(plate, nullptr) << "white digits need a dark plate to read over a white food";
    const auto* food = tile->EnergyGroup()->Find("Food");
    ASSERT_NE(food, nullptr);
    {
      const auto a = Engine::Testing::SeenBounds(*world, *plate), b = Engine::Testing::SeenBounds(*world, *food);
      EXPECT_TRUE(a.x + a.width <= b.x + 0.01f || b.x + b.width <= a.x + 0.01f || a.y + a.height <= b.y + 0.01f ||
                  b.y + b.height <= a.y + 0.01f)
          << "the plate beside its food, not over it";
    }
    auto* digits = tile->EnergyText.Get();
    ASSERT_NE(digits, nullptr);
    for (const std::int32_t count : {1, 9, 10, 42, 99}) {
      SCOPED_TRACE(count);
      tile->UpdateSkillEnergy(count);
      Frames(2);
      EXPECT_EQ(digits->text(), std::to_string(count));
      std::size_t shown = 0;
      for (const auto& glyph : digits->Images()) {
        auto* image = glyph.Get();
        if (!image || !image->GetSceneObject().ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_SEEN(*world, &image->GetSceneObject());
        const auto glyphBox = Engine::Testing::SeenBounds(*world, image->GetSceneObject());
        EXPECT_TRUE(Inside(glyphBox, cell)) << "inside the card";
        EXPECT_TRUE(Inside(glyphBox, Engine::Testing::SeenBounds(*world, *plate))) << "on the badge's plate";
        EXPECT_GE(glyphBox.height * reference, 16.0f) << "16 px high or more of the 720 x 1280 screen";
      }
      EXPECT_EQ(shown, std::to_string(count).size()) << "one glyph a digit";
    }
    tile->UpdateSkillEnergy(0);
    Frames(2);
    for (const auto& glyph : digits->Images())
      if (auto* image = glyph.Get()) {
        EXPECT_NOT_SEEN(*world, &image->GetSceneObject());
      }
  }
  // A press and its release, and the preview of the whole deck and its end,
  // bring every card back to its own cell of the row.
  auto& list = *handView->PetListMain();
  std::vector<Engine::Rect> cells;
  for (const auto& pet : list.InBoardPets()) cells.push_back(CellOnScreen(*CardOf(*pet->PetItem->Pet)));
  for (const auto& pet : list.InBoardPets()) {
    GamePetComponent* card = CardOf(*pet->PetItem->Pet);
    card->SetIsPressing(true);
    Frames(10);
    card->SetIsPressing(false);
    Frames(10);
  }
  list.PreviewAllPets(0);
  Frames(30);
  list.FinishPreviewAllPets();
  Frames(60);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& pet = list.InBoardPets()[i];
    const auto now = CellOnScreen(*CardOf(*pet->PetItem->Pet));
    EXPECT_NEAR(now.x, cells[i].x, 1.f) << *pet->PetItem->Pet;
    EXPECT_NEAR(now.y, cells[i].y, 1.f) << *pet->PetItem->Pet << " back in its row";
  }
  if (const char* path = std::getenv("DUDOD_HAND_SCREENSHOT")) {
    for (const auto& pet : handView->PetListMain()->InBoardPets()) TileOf(*CardOf(*pet->PetItem->Pet))->UpdateSkillEnergy(99);
    Frames(2);
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
  }
}


// Casts, refused or accepted, and a new turn, driven through the board as
// the player drives them (a tap on a card presses it, the board casts or
// refuses, a tap on the finish arrow ends the move): afterwards every card
// in the hand stands inside its own cell of the row and is seen there, no
// two share a cell, the next card stands behind them in its place, and a
// card that has left the hand is drawn nowhere.
TEST_F(BattleHandTiles, AfterACastRefusedOrAcceptedAndANewTurnEachCardStandsInItsOwnCell) {
  OpenBattle(true, true);
  auto& list = *handView->PetListMain();
  auto& board = *list.Board();
  using Vavovi::Game::GamePetState;
  using Vavovi::Model::SkillStatusCode;
  const auto frameOf = [&](const DudodPet& pet) -> const Engine::SceneObject* {
    GamePetComponent* card = CardOf(*pet.PetItem->Pet);
    Gui_CardItemBehavior* tile = card ? TileOf(*card) : nullptr;
    return tile ? tile->GetSceneObject().Find("Frame") : nullptr;
  };
  // The row's cells as the cards stand at rest: the hand's three and the
  // next card's.
  std::map<std::int32_t, Engine::Rect> cells;
  for (const auto& pet : list.AllPets())
    if (pet->State == GamePetState::InBoard || pet == list.GetFirstInLibPet())
      cells[pet->Index] = CellOnScreen(*CardOf(*pet->PetItem->Pet));
  ASSERT_EQ(cells.size(), 4u);
  const auto checkRow = [&](const char* when) {
    SCOPED_TRACE(when);
    std::set<std::int32_t> taken;
    const auto next = list.GetFirstInLibPet();
    for (const auto& pet : list.AllPets()) {
      SCOPED_TRACE(*pet->PetItem->Pet);
      GamePetComponent* card = CardOf(*pet->PetItem->Pet);
      const Engine::SceneObject* frame = frameOf(*pet);
      ASSERT_NE(frame, nullptr);
      const auto drawn = Engine::Testing::SeenBounds(*world, *frame);
      const bool inHand = pet->State == GamePetState::InBoard;
      if (!inHand && pet != next) {
        EXPECT_FALSE(card->GetSceneObject().ActiveInHierarchy())
            << "a card out of the hand is drawn at " << drawn.x << "," << drawn.y << " in state "
            << static_cast<int>(pet->State);
        continue;
      }
      if (inHand) {
        EXPECT_TRUE(taken.insert(pet->Index).second) << "a second card in cell " << pet->Index;
        EXPECT_LT(pet->Index, 3);
      } else {
        EXPECT_EQ(pet->State, GamePetState::InLib) << "the next card waits in the library";
        EXPECT_EQ(pet->Index, 3);
      }
      const auto cell = cells.find(pet->Index);
      ASSERT_NE(cell, cells.end());
      EXPECT_TRUE(Inside(drawn, cell->second)) << "frame " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                                              << drawn.height << " in cell " << cell->second.x << ","
                                              << cell->second.y;
      EXPECT_SEEN(*world, frame);
    }
  };
  // Until the board has rested two seconds with no cast under way: a card a
  // match fills may be cast by the board at its next rest.
  const auto rest = [&] {
    int still = 0;
    for (int i = 0; i < 6000 && still < 120; ++i) {
      Frames(1);
      still = board.IsInIdleState() && !list.IsSkillCasting() ? still + 1 : 0;
    }
    ASSERT_EQ(still, 120) << "the board rests";
  };
  checkRow("at the start");

  // Refused for too little energy: the pressed card is let go, as the
  // skill window's use button does.
  const auto second = list.GetInBoardPetAt(1);
  ASSERT_FALSE(second->IsEnergyMax());
  const Engine::Rect& pressed = cells[1];
  Tap({pressed.x + pressed.width / 2, pressed.y + pressed.height / 2});
  EXPECT_TRUE(CardOf(*second->PetItem->Pet)->IsPressing()) << "the tap pressed the card";
  EXPECT_FALSE(Vavovi::Model::CountsAsCast(board.CastMyPetSkill(1, false)));
  list.UnsetGamePetPressing();
  // The battle scene's skill window the tap opened closes with the use.
  auto* tips = world->FindFirstOfType<Vavovi::Game::SkillTipsComponent>(true);
  ASSERT_NE(tips, nullptr);
  tips->CloseWindow();
  rest();
  checkRow("after a cast refused for its energy");

  // Accepted, and a second cast refused while the first runs, by the board
  // and by a script's forced cast.
  const auto first = list.GetInBoardPetAt(0);
  list.FillEnergyMaxForPet(*first->PetItem->Pet);
  ASSERT_EQ(board.CastMyPetSkill(0, false), SkillStatusCode::Success);
  Frames(5);
  EXPECT_EQ(board.CastMyPetSkill(1, false), SkillStatusCode::NotInIdleState);
  EXPECT_EQ(board.CastMyPetSkill(1, true), SkillStatusCode::OtherSkillCasting);
  rest();
  EXPECT_EQ(first->State, GamePetState::SkillCasted) << "cast, it waits for the refill";
  checkRow("after an accepted cast and the casts refused while it ran");
  if (const char* path = std::getenv("DUDOD_HAND_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
  }

  // A new turn: a pierce and a tap on the finish arrow end the move, and
  // the refill brings the cast cards back through the library.
  auto* hud = world->Find("Hud")->GetComponent<Vavovi::Game::IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  const std::int32_t steps = board.StepRest;
  Tap(CellOnBoard(3, 7));
  rest();
  Engine::SceneObject* finish = hud->FinishIndicator.Get();
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(finish->ActiveInHierarchy()) << "the move can end";
  const auto arrow = world->MainCamera()->WorldToScreenPoint(finish->GetTransform().Position());
  Tap({arrow.x, arrow.y});
  rest();
  ASSERT_EQ(board.StepRest, steps - 1) << "the move ended";
  checkRow("after a new turn");
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
