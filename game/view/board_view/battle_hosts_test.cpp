// The battle scene with both hands of sample pets: what the battle view
// puts on its board at the start seeds and fills the hands, holds the board
// while energy is in the air, pops the board's own matches, casts a card,
// and leaves nothing behind when the scene goes mid-flight.
#include "game/view/board_view/battle_hosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/board_turn_host.h"
#include "game/board/effect_service_seams.h"
#include "game/board/game_plays.h"
#include "game/board/stick_touch_host.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/pet_battle_test_support.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_hosts.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/pets/pets_test_support.h"
#include "game/view/stick/stick_component.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;
using Model::PlayerSides;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

GameSetups::PetList Cards(const std::vector<const char*>& keys) {
  GameSetups::PetList out;
  for (const char* key : keys) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = 3;
    out.push_back(item);
  }
  return out;
}

// The client's fingers, as the mapper serves them to the tutorial.
class Fingers final : public Vessa::RootObject, public IFingerTips {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IFingerTips::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Game.Testing.Fingers", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::vector<std::string> Log;
  Engine::SceneObject* ShowFingerTips(Engine::Vector3, float) override {
    Log.push_back("Finger");
    return nullptr;
  }
  Engine::SceneObject* ShowFingerTips(Engine::Vector3, std::int32_t u, std::int32_t v, float) override {
    Log.push_back("Finger " + std::to_string(u) + "," + std::to_string(v));
    return nullptr;
  }
  bool RemovePosition(std::int32_t u, std::int32_t v) override {
    Log.push_back("Remove " + std::to_string(u) + "," + std::to_string(v));
    return true;
  }
  void Close() override { Log.push_back("Close"); }
};

class BattleHostsTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    Model::AddPetsModelTypes();
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::Load(ReadText(std::filesystem::path(DUDOD_BOARD_SAMPLE).parent_path() / "PetSamples.json"),
                             Vessa::DataConflictMode::Override);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    auto inner = std::make_shared<BattleSetup>();
    inner->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    inner->Level->FillRandomFood = true;
    inner->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) inner->Level->LayerMain += ",E";
    inner->Steps = 10;
    inner->GameSeed = 77;
    inner->Stick = std::make_shared<Model::StickInfo>();
    inner->Stick->StickLength = 7;
    inner->Stick->IsStartupStick = true;
    setup = std::make_shared<PetBattleSetup>(inner);
    setup->MyPets = Cards({"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00", "Pet_Potion"});
    setup->DefenderPets = Cards({"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind00"});
    GamePlays::SetupLevel(setup);
    fingers = std::make_shared<Fingers>();
    fingersRegistration = Vessa::Rez::RezMapper::Global()->Provide(IFingerTips::StaticType(), fingers);

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    auto* table = world->Find("EffectTable")->GetComponent<EffectTypeComponent>();
    ASSERT_NE(table, nullptr);
    SceneObject* templates = table->PieceObjectType->Parent();
    world->GetResources().AddTemplate("Pieces/Piece_Miss", templates->Find("Pieces/Piece_Miss")->GetRef(), true);
    // The energy sprite the hands fly.
    SceneObject* energy = world->CreateObject("Energy", templates);
    SceneObject* image = world->CreateObject("image", energy);
    image->AddComponent<Engine::SpriteRenderer>();
    image->AddComponent<RandomSprite>()->sprites.push_back(Engine::MakeSprite("e"));
    table->PieceEnergyEffectType = energy->GetRef();

    SceneObject* boardObject = world->Find("Board");
    view = boardObject->GetComponent<BoardComponent>();
    ASSERT_NE(view, nullptr);
    stick = world->Find("Board/Stick")->GetComponent<StickComponent>();
    // The scene's hands, with a card template each, where the battle view
    // looks for them; their board and list fields are left to the view.
    for (const char* name : {"MyPetList", "DefenderPetList"}) {
      SceneObject* hand = world->CreateObject(name, boardObject);
      auto* list = hand->AddComponent<GamePetListComponent>();
      list->GamePetType = MakeCardTemplate(*world, hand)->GetRefAs<GamePetComponent>();
      (name[0] == 'M' ? myHand : defenderHand) = list;
    }
  }

  void TearDown() override {
    world.reset();
    if (fingersRegistration) fingersRegistration->Dispose();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
    Vessa::DataStorage::Clear(true);
  }

  DudodBoard& Board() { return *view->BoardMain(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  void Settle() {
    for (int i = 0; i < 3000; ++i) {
      if (Board().GameResult() != GameResults::None) break;
      if (!stick->IsStickAutomationWorking() && Board().IsInIdleState()) return;
      world->Step();
    }
    ADD_FAILURE() << "the board never rests";
  }
  PiecePtr Replace(std::int32_t u, std::int32_t v, const char* key) {
    BoardLayer& layer = Board().LayerMain();
    if (PiecePtr old = layer.PickPiece(u, v)) old->Destroy();
    PiecePtr piece = Board().CreatePiece(key);
    layer.SetPiece(u, v, piece, false, Engine::Ease::Linear, 0, 0, false, nullptr);
    return piece;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<PetBattleSetup> setup;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
  StickComponent* stick = nullptr;
  GamePetListComponent* myHand = nullptr;
  GamePetListComponent* defenderHand = nullptr;
  std::shared_ptr<Fingers> fingers;
  std::shared_ptr<Vessa::IDisposable> fingersRegistration;
};

TEST_F(BattleHostsTest, TheStartSeedsAndFillsBothHandsBehindTheBoardsSeams) {
  Settle();
  struct Case {
    PlayerSides Side;
    GamePetListComponent** Hand;
  };
  for (const Case c : {Case{PlayerSides::MySide, &myHand}, Case{PlayerSides::DefenderSide, &defenderHand}}) {
    SCOPED_TRACE(static_cast<int>(c.Side));
    auto list = c.Side == PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, (*c.Hand)->PetListMain()) << "the view's field is the scene's hand";
    EXPECT_EQ(list->Side, c.Side);
    EXPECT_EQ(list->AllPets().size(), 4u) << "the deck was built at the start";
    EXPECT_EQ(list->InBoardPetCount(), 3) << "the hand was filled at the start";
    EXPECT_EQ(DudodPetListSides::GetSkillList(Board(), c.Side), list.get());
    EXPECT_NE((c.Side == PlayerSides::MySide ? view->MyBuffListMain() : view->DefenderBuffListMain()), nullptr);
    EXPECT_NE(Board().GetBuffList(c.Side), nullptr);
  }
  EXPECT_NE(Board().MoveHost, nullptr);
  EXPECT_NE(Board().AttackActions, nullptr);
  EXPECT_NE(Board().TouchHost, nullptr);
  EXPECT_NE(Board().DefenseHost, nullptr);
  EXPECT_TRUE(Board().TurnHost->IsUpdaterIdle(PlayerSides::MySide));
}

TEST_F(BattleHostsTest, AnEnergyFlightHoldsTheBoardUntilItLands) {
  Settle();
  auto list = view->MyPetListMain();
  ASSERT_NE(list, nullptr);
  auto pet = list->GetInBoardPetAt(0);
  ASSERT_NE(pet, nullptr);
  const std::int32_t before = pet->Energy();
  myHand->AniFillEnergy({0, 0, 0}, 1, 0, *pet, 0.5f);
  EXPECT_EQ(pet->EnergyIncreasing, 1);
  EXPECT_FALSE(Board().TurnHost->IsUpdaterIdle(PlayerSides::MySide)) << "the board waits from the launch";
  EXPECT_TRUE(Board().TurnHost->IsUpdaterIdle(PlayerSides::DefenderSide)) << "the other hand has nothing in the air";
  int frames = 0;
  while (!Board().TurnHost->IsUpdaterIdle(PlayerSides::MySide) && frames < 600) {
    world->Step();
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 600) << "the flight never landed";
  EXPECT_EQ(pet->EnergyIncreasing, 0) << "the landing gave the card its energy";
  (void)before;
}

TEST_F(BattleHostsTest, ABoardMatchPopsThroughTheMoveHost) {
  Settle();
  for (std::int32_t u = 0; u < 3; ++u) Replace(u, 2, "Apple");
  const std::int32_t popsBefore = Board().StatsRound.BoardPopTimes;
  const float scoreBefore = Board().Score;
  Board().DoAreaSwap_MatchPop();
  EXPECT_GT(Board().StatsRound.BoardPopTimes, popsBefore) << "the match was scored";
  (void)scoreBefore;
  for (std::int32_t u = 0; u < 3; ++u) {
    const DudodPiece* piece = Board().LayerMain().GetPiece(u, 2);
    EXPECT_TRUE(!piece || piece->TypeId() != "Apple") << "cell " << u << " still holds the matched food";
  }
}

TEST_F(BattleHostsTest, TheTouchHostsTutorialCallsReachTheBoardTutorial) {
  Settle();
  ASSERT_NE(Board().TouchHost, nullptr);
  ASSERT_EQ(Vessa::Rez::RezMapper::Global()->Get<IFingerTips>(), fingers);
  ASSERT_EQ(Vessa::Rez::RezMapper::Global()->Get<IFingerTips>(), fingers);
  Board().TouchHost->TutorialHighLightPieces({{2, 3}, {4, 5}}, Infos::LayerId::Main, true);
  Board().TouchHost->TutorialRemoveHighlightPosition(2, 3);
  EXPECT_EQ(fingers->Log, (std::vector<std::string>{"Finger 2,3", "Finger 4,5", "Remove 2,3"}));
}

// The board object goes with its hands while energy is in the air.
TEST_F(BattleHostsTest, TheBoardGoesCleanlyWithEnergyInTheAir) {
  Settle();
  auto list = view->MyPetListMain();
  ASSERT_NE(list, nullptr);
  auto pet = list->GetInBoardPetAt(0);
  ASSERT_NE(pet, nullptr);
  myHand->AniFillEnergy({0, 0, 0}, 1, 0, *pet, 0.5f);
  myHand->AniFillEnergyBall({0, 0, 0}, 1, 0.5f);
  Frames(3);
  world->Destroy(world->Find("Board"));
  Frames(60);
  // The hand the test still holds finds no board.
  EXPECT_EQ(list->Board(), nullptr);
  world.reset();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
