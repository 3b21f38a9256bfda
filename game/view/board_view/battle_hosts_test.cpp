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
#include "framework/foundation/function_context.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/result_log_test_support.h"
#include "framework/reactive/rez_tree.h"
#include "client/viewobjects/gui_types.h"
#include "game/board/board_defense_host.h"
#include "game/board/board_layer.h"
#include "game/board/board_result_host.h"
#include "game/board/board_matching.h"
#include "game/board/board_tile_ops.h"
#include "game/board/board_turn_host.h"
#include "game/board/effect_service_seams.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/stick_touch_host.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/board_matching.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_hosts.h"
#include "game/skills/kinds/askill_pop_stick_first_and_board.h"
#include "game/skills/kinds/stick_kinds_view.h"
#include "game/skills/kinds/support_kind_host.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/scene_flying_effect.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/pets/pets_test_support.h"
#include "game/view/stick/stick_component.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/view/tips/skill_tips_component.h"
#include "game/view/tips/skill_tips_window.h"
#include "game/view/tile_view/tile_view.h"
#include "model/battle/replay_records.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_event_objects.h"
#include "model/quests/quest_model_formatter.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/skills/pet_battle_doubles.h"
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
    // The sample pets' skills and sticks are read through the model's
    // types; every family this program's other suites add goes in first,
    // since none may be added once the model is registered.
    Model::PlayerRecords::Register();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
    QuestModel::QuestModelFormatter();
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
    results = std::make_shared<ResultRecordsLog>();
    resultRegistrations = ResultRecordsLog::Register(results);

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
    // The scene's hands, each given a card template whose face records
    // what it shows; their board and list fields are left to the view.
    for (const char* name : {"MyPetList", "DefenderPetList"}) {
      SceneObject* hand = boardObject->Find(name);
      ASSERT_NE(hand, nullptr) << name;
      auto* list = hand->GetComponent<GamePetListComponent>();
      ASSERT_NE(list, nullptr) << name;
      sceneCard = list->GamePetType;
      list->GamePetType = MakeCardTemplate(*world, hand)->GetRefAs<GamePetComponent>();
      (name[0] == 'M' ? myHand : defenderHand) = list;
    }
  }

  void TearDown() override {
    world.reset();
    if (fingersRegistration) fingersRegistration->Dispose();
    for (auto& r : resultRegistrations) r->Dispose();
    resultRegistrations.clear();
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
  // A lone projectile of my side, made by the battle view at one of its anchors.
  std::shared_ptr<IFlyingEffect> MyProjectileAt(OriginPositionTypes type) {
    return Board().BoardView()->CreateProjectileAtOriginPosition(
        "", static_cast<std::int32_t>(type), static_cast<std::int32_t>(PlayerSides::MySide));
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<PetBattleSetup> setup;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
  StickComponent* stick = nullptr;
  GamePetListComponent* myHand = nullptr;
  GamePetListComponent* defenderHand = nullptr;
  // The card template the scene gives its hands.
  Engine::Ref<GamePetComponent> sceneCard;
  std::shared_ptr<Fingers> fingers;
  std::shared_ptr<Vessa::IDisposable> fingersRegistration;
  std::shared_ptr<ResultRecordsLog> results;
  std::vector<std::shared_ptr<Vessa::IDisposable>> resultRegistrations;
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

// The sample scene's own hands and rows, with its card and buff templates:
// the start deals three of the four cards of each side on screen, and a
// buff made on either side shows in its row.
TEST_F(BattleHostsTest, TheSampleScenesHandsDealCardsOnScreen) {
  ASSERT_NE(sceneCard.Get(), nullptr) << "the scene names a card template";
  for (GamePetListComponent* hand : {myHand, defenderHand}) hand->GamePetType = sceneCard;
  Settle();
  struct Case {
    PlayerSides Side;
    GamePetListComponent* Hand;
  };
  for (const Case c : {Case{PlayerSides::MySide, myHand}, Case{PlayerSides::DefenderSide, defenderHand}}) {
    SCOPED_TRACE(static_cast<int>(c.Side));
    auto list = c.Hand->PetListMain();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->InBoardPetCount(), 3);
    int shown = 0;
    for (const auto& pet : list->InBoardPets()) {
      GamePetComponent* view = c.Hand->CardOf(*pet);
      ASSERT_NE(view, nullptr) << "every dealt card has its view";
      EXPECT_TRUE(view->GetSceneObject().IsChildOf(c.Hand->GetSceneObject()));
      if (view->GetSceneObject().ActiveInHierarchy()) ++shown;
    }
    EXPECT_EQ(shown, 3) << "the dealt cards are on screen";
    auto row = c.Side == PlayerSides::MySide ? view->MyBuffListMain() : view->DefenderBuffListMain();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->CreateBuff(Cards({"Pet_Kind01"}).front(), OriginPositionTypes::SkillFocus), nullptr)
        << "the row has a buff template";
  }
}

// A hit on a buff floats the turn's summed damage over the buff, in the
// board view's space for floating numbers.
TEST_F(BattleHostsTest, ABuffsDamageFloatsOverIt) {
  Settle();
  auto mine = view->MyBuffListMain();
  ASSERT_NE(mine, nullptr);
  auto buff = mine->GetOrCreateShield(OriginPositionTypes::SkillFocus, 3, false);
  ASSERT_NE(buff, nullptr);
  ASSERT_GE(buff->Hp(), 2);
  Frames(60);
  SceneObject* space = world->Find("Board/PopScoreSpace");
  ASSERT_NE(space, nullptr);
  const int before = space->ChildCount();
  ASSERT_TRUE(mine->HandleBuffDamage(buff, 1, 1.0f));
  EXPECT_EQ(space->ChildCount(), before + 1) << "one number floats";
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

// A cast by hand through the installed turn host: the card moves to the
// cast point, its skill runs and finishes, and the board takes moves again.
TEST_F(BattleHostsTest, AHandCastFinishesAndTheTurnGoesOn) {
  Settle();
  auto list = view->MyPetListMain();
  ASSERT_NE(list, nullptr);
  // A card still in the hand (one full at the start may have cast already).
  DudodPetList::PetPtr pet;
  for (const auto& p : list->InBoardPets())
    if (!pet && p->State == GamePetState::InBoard && p->Skill) pet = p;
  ASSERT_NE(pet, nullptr);
  pet->MaximunEnergy();
  const std::int32_t castsBefore = Board().StatsLevel.MySkillCasted;
  ASSERT_EQ(Board().CastMyPetSkill(pet->Index, false), Model::SkillStatusCode::Success);
  EXPECT_TRUE(list->IsSkillCasting());
  int frames = 0;
  while ((list->IsSkillCasting() || !Board().IsInIdleState()) && frames < 1200 &&
         Board().GameResult() == GameResults::None) {
    world->Step();
    ++frames;
  }
  EXPECT_FALSE(list->IsSkillCasting()) << "the skill never finished";
  EXPECT_TRUE(Board().IsInIdleState()) << "the board never took moves again";
  EXPECT_EQ(Board().StatsLevel.MySkillCasted, castsBefore + 1);
  EXPECT_EQ(pet->State, GamePetState::SkillCasted);
  EXPECT_EQ(list->LastUsedSkill, pet->Skill);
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

// The turn machine's defender stick attack goes to the scene's stick: it
// takes the defender's weapon card and strikes at 0.6 s, on the player's
// buff when there is one, else on the player's steps.
TEST_F(BattleHostsTest, TheDefendersWeaponStrikesThroughTheStick) {
  struct Case {
    const char* Name;
    bool MyBuff;
  };
  Settle();
  auto mine = view->MyBuffListMain();
  auto theirs = view->DefenderBuffListMain();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(view->StickDefend(), nullptr) << "the battle installs the defender's stick";
  auto weapon = theirs->CreateBuff(Cards({"Pet_Weapon"}).front(), OriginPositionTypes::SkillFocus);
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(weapon->IsWeapon());
  // A buff of mine first (slot 0 takes the hit), then a cleared row.
  for (const Case c : {Case{"a buff of mine", true}, Case{"only my steps", false}}) {
    SCOPED_TRACE(c.Name);
    if (c.MyBuff) mine->GetOrCreateShield(OriginPositionTypes::SkillFocus, 5, false);
    else mine->Clear();
    Frames(60);
    const auto row = mine->Buffs();
    DudodBuffPtr target = c.MyBuff && !row.empty() ? std::dynamic_pointer_cast<DudodBuff>(row.front()) : nullptr;
    ASSERT_EQ(target != nullptr, c.MyBuff);
    const std::int32_t hpBefore = target ? target->Hp() : 0;
    const std::int32_t stepDamageBefore = Board().StatsRound.StepDamaged;
    Board().TouchHost->DefenderStickAttack(0);
    EXPECT_TRUE(view->StickDefend()->CanAttack()) << "the weapon's card is on the stick";
    Frames(30);
    EXPECT_EQ(target ? target->Hp() : 0, hpBefore) << "nothing is hit before the thrust ends";
    Frames(10);
    if (c.MyBuff) {
      EXPECT_LT(target->Hp(), hpBefore) << "the buff was hit";
      EXPECT_EQ(Board().StatsRound.StepDamaged, stepDamageBefore);
    } else {
      EXPECT_GT(Board().StatsRound.StepDamaged, stepDamageBefore) << "the steps were hit";
    }
    Frames(60);
  }
}

// The defender's extra stick power goes into the first strike of a turn;
// the turn host's new defender turn makes the next strike the first again.
TEST_F(BattleHostsTest, TheExtraStickPowerComesBackWithTheDefendersNewTurn) {
  Settle();
  auto mine = view->MyBuffListMain();
  auto theirs = view->DefenderBuffListMain();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(theirs->CreateBuff(Cards({"Pet_Weapon"}).front(), OriginPositionTypes::SkillFocus), nullptr);
  auto shield = mine->GetOrCreateShield(OriginPositionTypes::SkillFocus, 100, false);
  ASSERT_NE(shield, nullptr);
  Frames(60);
  const auto strike = [&] {
    // The board recomputes its abilities after a hit; the extra power is
    // set again before each strike.
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 2;
    const std::int32_t before = shield->Hp();
    Board().TouchHost->DefenderStickAttack(0);
    Frames(60);
    return before - shield->Hp();
  };
  const std::int32_t first = strike();
  const std::int32_t second = strike();
  Board().TurnHost->DefenderStickNewTurn();
  const std::int32_t afterNewTurn = strike();
  EXPECT_GT(first, second) << "the extra power went into the first strike";
  EXPECT_EQ(afterNewTurn, first) << "the new turn gave it back";
}

// The turn machine's buff-row operations reach the scene's two rows: each
// side's fullness and clearing are its own row's, the defender's new turn
// ages the defender's row only, and the battle phase is the board's.
TEST_F(BattleHostsTest, TheTurnMachinesBuffRowOperationsReachTheScenesRows) {
  Settle();
  auto mine = view->MyBuffListMain();
  auto theirs = view->DefenderBuffListMain();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  IBoardTurnHost& turn = *Board().TurnHost;
  // The hands' first buffs out of the way: each row starts empty.
  mine->Clear();
  theirs->Clear();

  auto rules = Infos::GameConfigInfo::Default();
  ASSERT_NE(rules, nullptr);
  const std::int32_t rowSize = rules->BuffCountMax;
  rules->BuffCountMax = 1;
  EXPECT_FALSE(turn.IsBuffListFull(PlayerSides::MySide)) << "an empty row";
  ASSERT_NE(mine->GetOrCreateShield(OriginPositionTypes::SkillFocus, 5, false), nullptr);
  EXPECT_TRUE(turn.IsBuffListFull(PlayerSides::MySide)) << "one buff fills a row of one";
  EXPECT_FALSE(turn.IsBuffListFull(PlayerSides::DefenderSide)) << "the defender's row is still empty";
  rules->BuffCountMax = rowSize;

  // Buffs that lose Hp with age: the defender's weapon loses one, the
  // player's shield (in the other row, and a shield) nothing.
  const bool ageing = rules->BuffReduceHpEachStep;
  rules->BuffReduceHpEachStep = true;
  EXPECT_FALSE(turn.DefenderBuffsNewTurn()) << "an empty row has nothing to age";
  auto weapon = theirs->CreateBuff(Cards({"Pet_Weapon"}).front(), OriginPositionTypes::SkillFocus);
  ASSERT_NE(weapon, nullptr);
  const std::int32_t hp = weapon->Hp();
  ASSERT_GT(hp, 1);
  const std::int32_t shieldHp = mine->GetShield()->Hp();
  EXPECT_TRUE(turn.DefenderBuffsNewTurn()) << "the weapon aged";
  EXPECT_EQ(weapon->Hp(), hp - 1);
  EXPECT_EQ(mine->GetShield()->Hp(), shieldHp) << "the player's row is not aged with the defender's";
  rules->BuffReduceHpEachStep = ageing;

  turn.ClearBuffs(PlayerSides::MySide);
  EXPECT_EQ(mine->BuffCount(), 0);
  EXPECT_EQ(theirs->BuffCount(), 1) << "each side clears its own row";
  turn.ClearBuffs(PlayerSides::DefenderSide);
  EXPECT_EQ(theirs->BuffCount(), 0);

  for (Model::BattlePhase phase : {Model::BattlePhase::Assessment, Model::BattlePhase::None}) {
    turn.SetBattlePhase(phase);
    EXPECT_EQ(Board().CurrentBattlePhase(), phase);
  }
}

// Without an application the battle scene's own skill tips window shows a
// card's tips: a tap on one of the player's cards opens it for that card, a
// second tap on the same card closes it and lets the card go.
TEST_F(BattleHostsTest, ACardTapOpensTheScenesSkillTips) {
  auto* tips = world->FindFirstOfType<SkillTipsComponent>(true);
  ASSERT_NE(tips, nullptr) << "the battle scene holds the skill window";
  SceneObject* window = &tips->GetSceneObject();
  Settle();
  auto list = view->MyPetListMain();
  ASSERT_NE(list, nullptr);
  DudodPetList::PetPtr pet;
  for (const auto& p : list->InBoardPets())
    if (!pet && p->State == GamePetState::InBoard) pet = p;
  ASSERT_NE(pet, nullptr);
  const auto tree = Vessa::Rez::RezTree::Global();
  const Vessa::Rez::RezPath mine(SkillTipsComponent::IsMySkillPanelOpenedPath);
  const Vessa::Rez::RezPath theirs(SkillTipsComponent::IsDefenderSkillPanelOpenedPath);
  GamePetComponent* card = myHand->CardOf(*pet);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->PetButton.Get(), nullptr);
  const auto tap = [card] { card->PetButton.Get()->OnClick.Invoke(); };

  tap();
  EXPECT_TRUE(tips->IsPoppedUp());
  EXPECT_TRUE(window->ActiveSelf()) << "the window is on screen";
  EXPECT_TRUE(view->IsSkillPanelOpened());
  EXPECT_TRUE(list->GetGamePetIsPressing(pet->Index));
  Frames(2);
  EXPECT_TRUE(tree->GetData<bool>(mine));
  EXPECT_FALSE(tree->GetData<bool>(theirs));

  tap();
  EXPECT_FALSE(tips->IsPoppedUp());
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_FALSE(list->GetGamePetIsPressing(pet->Index)) << "closing let the card go";
  EXPECT_FALSE(tree->GetData<bool>(mine));
}

// A defender's ability is shown coming from the defender's card that has
// it; an ability no buff or card of the defender has comes from the tower.
TEST_F(BattleHostsTest, ADefendersAbilityComesFromItsCard) {
  Settle();
  auto hand = view->DefenderPetListMain();
  ASSERT_NE(hand, nullptr);
  DudodPetList::PetPtr assault;
  for (const auto& p : hand->InBoardPets())
    if (p->PetKey() && *p->PetKey() == "Pet_AfterAssault") assault = p;
  ASSERT_NE(assault, nullptr) << "the sample deck deals the assault card";
  EXPECT_EQ(Board().FindDefenderOriginPosition(Model::DefendAbilities::SkillCastAttack, false),
            assault->PositionType);
  EXPECT_NE(assault->PositionType, OriginPositionTypes::Tower);
  EXPECT_EQ(Board().FindDefenderOriginPosition(Model::DefendAbilities::Taunt, false),
            OriginPositionTypes::Tower);
}

// A script's cancel goes through the board once: the board drops its
// allowed cells and lets moves through again, and the view clears its
// looks (the fingers close) without calling the board back.
TEST_F(BattleHostsTest, AScriptsCancelClearsTheBoardAndTheLooksOnce) {
  Settle();
  using Functions::UVPosition;
  for (const Infos::LayerId layer : {Infos::LayerId::None, Infos::LayerId::Main}) {
    SCOPED_TRACE(static_cast<int>(layer));
    fingers->Log.clear();
    Board().HighlightPieces({UVPosition(2, 3), UVPosition(4, 5)}, Infos::LayerId::Main, true);
    ASSERT_TRUE(Board().HasTutorialFocusingPieces());
    ASSERT_TRUE(Board().Config.PieceMoveDisabled);
    Board().CancelHighlightPieces(layer);
    EXPECT_FALSE(Board().HasTutorialFocusingPieces());
    EXPECT_FALSE(Board().Config.PieceMoveDisabled);
    EXPECT_EQ(fingers->Log, (std::vector<std::string>{"Finger 2,3", "Finger 4,5", "Close"}))
        << "the fingers closed once";
  }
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

// The scene's board has its pieces' behaviours and its own ops: the
// close-area timer holds the turn in the popper queue, and a food placer
// fills an emptied cell.
TEST_F(BattleHostsTest, TheScenesBoardPopsAndPlacesThroughItsOwnOps) {
  Settle();
  ASSERT_NE(dynamic_cast<BoardPieceOps*>(Board().PieceOps.get()), nullptr);
  PiecePtr bubble = Replace(3, 3, "SpecialBubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->Logics().empty()) << "the bubble's behaviour is attached";

  const std::size_t poppers = Board().PopperCount();
  Board().PieceOps->AddTimerPopper(0.5f);
  EXPECT_EQ(Board().PopperCount(), poppers + 1);
  Settle();

  if (PiecePtr old = Board().LayerMain().PickPiece(5, 5)) old->Destroy();
  Board().PieceOps->AddFoodPlacer(5, 5, 0.2f);
  EXPECT_GT(Board().PlacerCount(), 0u);
  Frames(120);
  const DudodPiece* food = Board().LayerMain().GetPiece(5, 5);
  ASSERT_NE(food, nullptr) << "the placer set a food";
  EXPECT_TRUE(food->IsFood());
}

// The cards of a hand other than `except`, made hungry: no energy and no
// stored balls, so each of them likes its food until it is fed.
std::vector<DudodPetList::PetPtr> Hungry(DudodPetList& hand, const DudodPet& except) {
  std::vector<DudodPetList::PetPtr> others;
  hand.EnergyBallCount = 0;
  for (const auto& pet : hand.InBoardPets())
    if (pet.get() != &except) {
      pet->CoolDownEnergy();
      others.push_back(pet);
    }
  return others;
}

std::int32_t EnergyOf(const std::vector<DudodPetList::PetPtr>& pets) {
  std::int32_t sum = 0;
  for (const auto& pet : pets) sum += pet->Energy();
  return sum;
}

std::int32_t Increasing(const std::vector<DudodPetList::PetPtr>& pets) {
  std::int32_t sum = 0;
  for (const auto& pet : pets) sum += pet->EnergyIncreasing;
  return sum;
}

// The food-for-energy cards on the scene: the board view answers their
// search, so my card cast by hand takes foods my other cards like off the
// board, their energy flies from where they stood and lands on those cards
// (the board held until it has), and the cast ends; the defender's card
// finds its hand's foods the same way.
TEST_F(BattleHostsTest, AFoodForEnergyCardFeedsTheCardsThatLikeItsFoods) {
  setup->MyPets = Cards({"Pet_Kind03", "Pet_Kind00", "Pet_Kind01"});
  setup->DefenderPets = Cards({"Pet_Kind04", "Pet_Kind00", "Pet_Kind07"});
  Settle();

  auto theirs = view->DefenderPetListMain();
  ASSERT_NE(theirs, nullptr);
  auto theirCard = theirs->GetDudodPet(std::string_view("Pet_Kind04"));
  ASSERT_NE(theirCard, nullptr);
  ASSERT_EQ(theirCard->State, GamePetState::InBoard);
  Hungry(*theirs, *theirCard);
  theirCard->MaximunEnergy();
  EXPECT_EQ(theirCard->CheckSkill(), Model::SkillStatusCode::Success) << "the defender's card finds foods";

  auto mine = view->MyPetListMain();
  ASSERT_NE(mine, nullptr);
  auto card = mine->GetDudodPet(std::string_view("Pet_Kind03"));
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->State, GamePetState::InBoard);
  const auto others = Hungry(*mine, *card);
  card->MaximunEnergy();
  std::vector<PiecePtr> liked;
  for (DudodPiece* p : Board().FindMainPieces([](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); },
                                              Model::AreaModes::All))
    if (mine->ContainsFavorateFood(&p->Info(), card->Skill.get())) liked.push_back(p->shared_from_this());
  ASSERT_FALSE(liked.empty()) << "the sample board holds a food my other cards like";
  const std::int32_t before = EnergyOf(others);

  ASSERT_EQ(Board().CastMyPetSkill(card->Index, false), Model::SkillStatusCode::Success);
  std::vector<PiecePtr> taken;
  int takenAt = -1, landedAt = -1, endedAt = -1;
  std::int32_t gained = 0;
  for (int frame = 0; frame < 1200 && endedAt < 0 && Board().GameResult() == GameResults::None; ++frame) {
    world->Step();
    if (takenAt < 0) {
      for (const auto& p : liked)
        if (!p->IsInBoard()) taken.push_back(p);
      if (taken.empty()) continue;
      takenAt = frame;
      EXPECT_GT(Increasing(others), 0) << "the energy is in the air as the foods go";
      for (const auto& p : taken) EXPECT_EQ(PieceComponent::Of(*p), nullptr) << "a taken food's view goes at once";
    }
    if (landedAt < 0) {
      if (Increasing(others) > 0) {
        EXPECT_FALSE(Board().TurnHost->IsUpdaterIdle(PlayerSides::MySide)) << "frame " << frame;
        continue;
      }
      landedAt = frame;
      // Read now: a card fed full may cast by itself once the board rests.
      gained = EnergyOf(others) - before;
    }
    if (mine->CastingPet != card) endedAt = frame;
  }
  ASSERT_GE(takenAt, 0) << "the cast took no food";
  ASSERT_GE(landedAt, 0) << "the energy never landed";
  ASSERT_GE(endedAt, 0) << "the cast never ended";
  EXPECT_LE(taken.size(), static_cast<std::size_t>(std::max(card->Skill->SkillValue, 0)));
  EXPECT_EQ(landedAt - takenAt, 36) << "a 0.6 s flight lands on its 36th update";
  EXPECT_EQ(gained, static_cast<std::int32_t>(taken.size())) << "one energy a food";
  EXPECT_GE(endedAt - takenAt, 42) << "the cast ends no sooner than 0.7 s after it took the foods";
  EXPECT_EQ(card->State, GamePetState::SkillCasted);
}

// A food the defender's card picks up each step flies to that card drawn
// above the board, and goes with its piece when it lands there.
TEST_F(BattleHostsTest, AFoodPickedUpForTheDefendersCardFliesAboveTheBoard) {
  setup->DefenderPets = Cards({"Pet_PickUpSameFood"});
  Settle();
  Board().CalculateAbility();
  ASSERT_GT(GamePlays::Ability()->Defend_PickupSameFoodEachStep, 0);
  const auto order = [](const DudodPiece& p) {
    PieceComponent* tile = PieceComponent::Of(p);
    SceneObject* image = tile ? tile->ShapeImage() : nullptr;
    auto* sprite = image ? image->GetComponent<Engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->SortingOrder : -1;
  };
  std::vector<PiecePtr> foods;
  for (DudodPiece* p : Board().FindMainPieces([](const DudodPiece& p) { return p.IsFood(); }, Model::AreaModes::All)) {
    foods.push_back(p->shared_from_this());
    ASSERT_EQ(order(*p), 0) << "a food on the board is drawn normally";
  }
  Board().HandleDefenderPassive_NewStep();
  std::vector<PiecePtr> flying;
  for (const auto& p : foods)
    if (!p->IsInBoard() && !p->Popped) flying.push_back(p);
  ASSERT_FALSE(flying.empty()) << "the card picked up no food";
  for (int frame = 0; frame < 120; ++frame) {
    bool inAir = false;
    for (const auto& p : flying)
      if (!p->Popped) {
        inAir = true;
        EXPECT_EQ(order(*p), PieceComponent::PieceFlyingRenderOrder) << "frame " << frame;
      }
    if (!inAir) break;
    world->Step();
  }
  for (const auto& p : flying) {
    EXPECT_TRUE(p->Popped) << "the food landed on the card and was destroyed";
    EXPECT_EQ(PieceComponent::Of(*p), nullptr) << "its view went with it";
  }
}

// The support kinds' flights on the scene, each started between frames:
// none lands inside the call; each lands on the frame its duration gives
// (1 s on the 61st update, 0.75 s on the 46th) where its goal is; a piece's
// view that cannot fly lands on the next drain of the main-thread queue.
TEST_F(BattleHostsTest, TheSupportKindsFlightsLandOnTheirFrameAtTheirGoal) {
  Settle();
  ISupportKindHost* host = SupportKindHostOf(Board());
  ASSERT_NE(host, nullptr) << "the board's view carries the kinds' host";
  auto mine = view->MyPetListMain();
  ASSERT_NE(mine, nullptr);
  const DudodSkill* skill = nullptr;
  for (const auto& pet : mine->InBoardPets())
    if (!skill && pet->Skill) skill = pet->Skill.get();
  ASSERT_NE(skill, nullptr);
  SceneObject& boardObject = view->GetSceneObject();
  const auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
  };

  struct Case {
    const char* Name;
    // Starts the flight; `goal` is where the flying object must be when it
    // lands, in the world.
    std::function<SceneObject*(std::function<void()> arrived, Engine::Vector3& goal)> Start;
    int Frames;
    // The flying object goes once it has landed.
    bool Goes = false;
  };
  const Case cases[] = {
      {"a picked-up piece to an anchor",
       [&](std::function<void()> arrived, Engine::Vector3& goal) {
         PiecePtr piece = Replace(2, 2, "Apple");
         piece->Pickup(Board());
         goal = view->GetOriginPosition(OriginPositionTypes::SkillFocus, PlayerSides::MySide, true);
         host->CurveMoveToOriginPosition(piece, OriginPositionTypes::SkillFocus, PlayerSides::MySide, 0.5f, 1.0f, 3.0f,
                                         std::move(arrived));
         return piece->PieceView->ViewObject();
       },
       61},
      {"a new piece from an anchor to a cell",
       [&](std::function<void()> arrived, Engine::Vector3& goal) {
         PiecePtr piece = Board().CreatePiece("Apple");
         goal = boardObject.GetTransform().TransformPoint(Board().LayerMain().GetPiecePosition(3, 4) +
                                                          PieceComponent::ShapeOffset);
         host->FlyNewPieceToUV(piece, OriginPositionTypes::SkillFocus, PlayerSides::MySide, 3, 4, 1.0f, 0.75f, 3.0f,
                               std::move(arrived));
         SceneObject* obj = piece->PieceView->ViewObject();
         EXPECT_EQ(obj->Parent(), &boardObject) << "the new piece flies under the board view";
         SceneObject* image = PieceComponent::Of(*piece)->ShapeImage();
         auto* sprite = image ? image->GetComponent<Engine::SpriteRenderer>() : nullptr;
         EXPECT_TRUE(sprite && sprite->SortingOrder == PieceComponent::PieceFlyingRenderOrder) << "drawn flying";
         return obj;
       },
       46},
      {"a skill's projectile to a piece",
       [&](std::function<void()> arrived, Engine::Vector3& goal) {
         PiecePtr target = Replace(5, 6, "Apple");
         goal = PieceComponent::Of(*target)->GetTransform().TransformPoint(PieceComponent::ShapeOffset);
         const int before = boardObject.ChildCount();
         host->CurveMoveEffectToPiece(*skill, target, 1.0f, 0.75f, 3.0f, std::move(arrived));
         EXPECT_EQ(boardObject.ChildCount(), before + 1) << "the projectile starts under the board view";
         return boardObject.GetChild(boardObject.ChildCount() - 1);
       },
       46, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int landings = 0;
    int frame = 0;
    Engine::Vector3 at{}, goal{};
    Engine::Ref<SceneObject> flying;
    SceneObject* obj = c.Start(
        [&] {
          ++landings;
          if (SceneObject* o = flying.Get()) at = o->GetTransform().Position();
        },
        goal);
    ASSERT_NE(obj, nullptr);
    flying = obj->GetRef();
    EXPECT_EQ(landings, 0) << "landed inside the call";
    while (landings == 0 && frame < 200) {
      world->Step();
      ++frame;
    }
    EXPECT_EQ(frame, c.Frames);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(near(at, goal)) << at.x << "," << at.y << " against " << goal.x << "," << goal.y;
    Frames(1);
    EXPECT_EQ(flying.Get() == nullptr, c.Goes);
  }

  device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
  PiecePtr gone = Replace(1, 1, "Apple");
  gone->Pickup(Board());
  gone->PieceView->Destroy();
  int landings = 0;
  host->CurveMoveToOriginPosition(gone, OriginPositionTypes::Stick, PlayerSides::MySide, 0.5f, 1.0f, 3.0f,
                                  [&] { ++landings; });
  EXPECT_EQ(landings, 0) << "landed inside the call";
  device->RunQueuedActions();
  EXPECT_EQ(landings, 1) << "a view that cannot fly lands on the next drain";
  device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
}


bool Near(Engine::Vector3 a, Engine::Vector3 b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

IStickKindView* StickKindViewOf(const std::shared_ptr<ISkillBoardView>& skillView) {
  return dynamic_cast<IStickKindView*>(skillView.get());
}

// What the stick kinds find on the skill view the board view hands out:
// the board view's own anchors and mark, and the looks of a piece and a
// projectile taken under the board view where they stand.
TEST_F(BattleHostsTest, TheSkillViewAnswersTheStickKindsThroughTheBoardView) {
  Settle();
  std::shared_ptr<ISkillBoardView> skillView = view->SkillBoardView();
  IStickKindView* kinds = StickKindViewOf(skillView);
  ASSERT_NE(kinds, nullptr) << "the stick kinds' seam is on the skill view";
  EXPECT_NE(dynamic_cast<ISkillKindView*>(skillView.get()), nullptr) << "and so is the plain mark seam";
  for (const auto& list : {view->MyPetListMain(), view->DefenderPetListMain()}) {
    ASSERT_NE(list, nullptr);
    for (const auto& pet : list->InBoardPets()) {
      ASSERT_NE(pet->Skill, nullptr);
      EXPECT_EQ(pet->Skill->SkillView, skillView) << "every card's skill is handed it";
    }
  }
  SceneObject& boardObject = view->GetSceneObject();

  for (OriginPositionTypes type : {OriginPositionTypes::Stick, OriginPositionTypes::SkillFocus,
                                   OriginPositionTypes::BoardCenter, OriginPositionTypes::Tower})
    for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide})
      for (bool global : {false, true}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(type)) + "," + std::to_string(static_cast<int>(side)) + "," +
                     std::to_string(global));
        EXPECT_TRUE(Near(kinds->GetOriginPosition(type, side, global), view->GetOriginPosition(type, side, global)));
      }

  view->ClearSkillAiming();
  kinds->ShowSkillAiming(2, 3, true);
  ASSERT_EQ(view->SkillAimings().size(), 1u) << "the board view's own mark";
  EXPECT_TRUE(Board().LayerMain().GetPiece(2, 3)->IsSkillAimed);
  skillView->ClearSkillAiming();
  EXPECT_TRUE(view->SkillAimings().empty());

  // A piece leaving the board: its looks stopped, kept where it stands in
  // the world, now under the board view. The piece space is moved off the
  // board view's origin, so a view that kept its local position instead
  // would jump.
  view->PieceSpace->GetTransform().SetLocalPosition({0.5f, -0.25f, 0});
  PiecePtr taken = Replace(4, 5, "Apple");
  PieceComponent* takenView = PieceComponent::Of(*taken);
  ASSERT_NE(takenView, nullptr);
  SceneObject* shape = takenView->Shape();
  ASSERT_NE(shape, nullptr);
  const Engine::Vector3 shapeScale = shape->GetTransform().LocalScale();
  shape->GetTransform().SetLocalScale({2, 2, 2});
  const Engine::Vector3 standing = takenView->GetTransform().Position();
  kinds->DetachForFlight(*taken);
  EXPECT_EQ(takenView->GetSceneObject().Parent(), &boardObject);
  EXPECT_TRUE(Near(takenView->GetTransform().Position(), standing)) << "kept its world position";
  EXPECT_TRUE(Near(shape->GetTransform().LocalScale(), shapeScale)) << "its shape effect stopped, scale reset";

  kinds->DestroyShape(*taken);
  Frames(1);
  EXPECT_EQ(takenView->Shape(), nullptr) << "the shape a projectile reached is gone";

  PiecePtr made = Board().CreatePiece("Apple");
  ASSERT_NE(PieceComponent::Of(*made), nullptr);
  const Engine::Vector3 local = view->GetOriginPosition(OriginPositionTypes::SkillFocus, PlayerSides::MySide, false);
  kinds->PlaceUnderBoardView(*made, local);
  EXPECT_EQ(PieceComponent::Of(*made)->GetSceneObject().Parent(), &boardObject);
  EXPECT_TRUE(Near(PieceComponent::Of(*made)->GetTransform().LocalPosition(), local));

  std::shared_ptr<IFlyingEffect> effect = MyProjectileAt(OriginPositionTypes::SkillFocus);
  SceneObject* projectile = FlyingObject(effect.get());
  ASSERT_NE(projectile, nullptr);
  // Riding on the piece, as a projectile thrown with a piece does.
  projectile->SetParent(&takenView->GetSceneObject(), true);
  const Engine::Vector3 riding = projectile->GetTransform().Position();
  kinds->PlaceEffect(*effect, nullptr);
  EXPECT_EQ(projectile->Parent(), &boardObject);
  EXPECT_TRUE(Near(projectile->GetTransform().Position(), riding)) << "placed where it stands";
  const Engine::Vector3 stickAnchor = view->GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true);
  kinds->PlaceEffect(*effect, &stickAnchor);
  EXPECT_TRUE(Near(projectile->GetTransform().Position(), stickAnchor));
}

// A lone projectile's flight to a corner of a Main cell: it lands once, on
// the frame its duration gives, where that corner is in the world; a flight
// that cannot fly lands on the next drain, never inside the call.
TEST_F(BattleHostsTest, TheSkillViewsProjectileLandsOnceAtItsGoalOnItsFrame) {
  Settle();
  std::shared_ptr<ISkillBoardView> skillView = view->SkillBoardView();
  IStickKindView* kinds = StickKindViewOf(skillView);
  ASSERT_NE(kinds, nullptr);
  std::shared_ptr<IFlyingEffect> effect = MyProjectileAt(OriginPositionTypes::Stick);
  SceneObject* projectile = FlyingObject(effect.get());
  ASSERT_NE(projectile, nullptr);
  // Off the board view's origin, so a goal left in the piece space's own
  // coordinates would miss.
  view->PieceSpace->GetTransform().SetLocalPosition({0.5f, -0.25f, 0});
  const BoardLayer& main = Board().LayerMain();
  const Engine::Vector3 corner{main.GetX(3), main.GetY(4), 0};
  const SceneObject* space = view->PieceSpace.Get();
  const Engine::Vector3 goal = space ? space->GetTransform().TransformPoint(corner) : corner;
  int landings = 0;
  Engine::Vector3 at{};
  kinds->CurveMoveEffectToGoal(effect, corner, 1.0f, 0.75f, 3.0f, [&] {
    ++landings;
    at = projectile->GetTransform().Position();
  });
  EXPECT_EQ(landings, 0) << "landed inside the call";
  int frame = 0;
  while (landings == 0 && frame < 200) {
    world->Step();
    ++frame;
  }
  EXPECT_EQ(frame, 46);
  EXPECT_TRUE(Near(at, goal)) << at.x << "," << at.y << " against " << goal.x << "," << goal.y;
  Frames(60);
  EXPECT_EQ(landings, 1);

  // A projectile that is not the battle view's cannot fly.
  class Foreign final : public IFlyingEffect {
  public:
    void SendMessage(std::string_view) override {}
    void DestroyAfter(float) override {}
  };
  device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
  landings = 0;
  kinds->CurveMoveEffectToGoal(std::make_shared<Foreign>(), corner, 1.0f, 0.75f, 3.0f, [&] { ++landings; });
  EXPECT_EQ(landings, 0) << "landed inside the call";
  device->RunQueuedActions();
  EXPECT_EQ(landings, 1) << "lands on the next drain";
  device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
}

// What goes while a lone projectile is in the air. Its landing is dropped,
// and the skill view a skill still holds is harmless: no look, the origin
// as every anchor, a flight landing on the next drain.
struct FlightEnd {
  const char* Name;
  void (*End)(std::unique_ptr<Engine::World>& world, BoardComponent& view, SceneObject& projectile);
  // The projectile, and the flight it carries, outlive what goes.
  bool ProjectileStays = false;
};
void PrintTo(const FlightEnd& end, std::ostream* os) { *os << end.Name; }

class BoardSkillViewFlightEndTest : public BattleHostsTest, public ::testing::WithParamInterface<FlightEnd> {};

TEST_P(BoardSkillViewFlightEndTest, ALandingNeverReachesWhatHasGone) {
  Settle();
  std::shared_ptr<ISkillBoardView> skillView = view->SkillBoardView();
  IStickKindView* kinds = StickKindViewOf(skillView);
  ASSERT_NE(kinds, nullptr);
  std::shared_ptr<IFlyingEffect> effect = MyProjectileAt(OriginPositionTypes::Stick);
  SceneObject* projectile = FlyingObject(effect.get());
  ASSERT_NE(projectile, nullptr);
  PiecePtr piece = Replace(1, 1, "Apple");
  // The landing holds what a kind's landing holds: the piece, the effect.
  auto landings = std::make_shared<int>(0);
  kinds->CurveMoveEffectToGoal(effect, {0, 0, 0}, 1.0f, 0.75f, 3.0f,
                               [landings, piece, effect] {
                                 if (piece && effect) ++*landings;
                               });
  Frames(10);
  const Engine::Ref<BoardComponent> viewRef = view->GetRefAs<BoardComponent>();
  GetParam().End(world, *view, *projectile);
  view = nullptr;
  if (world) Frames(120);
  EXPECT_EQ(*landings, 0);
  if (!GetParam().ProjectileStays) {
    EXPECT_EQ(landings.use_count(), 1) << "the landing went with its flight";
  }

  kinds->DetachForFlight(*piece);
  kinds->DestroyShape(*piece);
  kinds->PlaceUnderBoardView(*piece, {1, 2, 3});
  kinds->PlaceEffect(*effect, nullptr);
  kinds->ShowSkillAiming(1, 1, true);
  skillView->ClearSkillAiming();
  if (!viewRef.Get() || viewRef->IsPendingDestroy()) {
    EXPECT_TRUE(Near(kinds->GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true), {}));
  }
  if (world) {
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
    int later = 0;
    kinds->CurveMoveEffectToGoal(effect, {0, 0, 0}, 1.0f, 0.75f, 3.0f, [&] { ++later; });
    EXPECT_EQ(later, 0);
    device->RunQueuedActions();
    EXPECT_EQ(later, 1);
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
  }
  world.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BoardSkillViewFlightEndTest,
    ::testing::Values(
        FlightEnd{"TheProjectileGoes",
                  [](std::unique_ptr<Engine::World>& w, BoardComponent&, SceneObject& p) { w->Destroy(&p); }},
        FlightEnd{"TheBoardViewEnds",
                  [](std::unique_ptr<Engine::World>& w, BoardComponent& v, SceneObject&) { w->Destroy(&v); }, true},
        FlightEnd{"TheBoardObjectGoes",
                  [](std::unique_ptr<Engine::World>& w, BoardComponent& v, SceneObject&) {
                    w->Destroy(&v.GetSceneObject());
                  }},
        FlightEnd{"TheWorldEnds",
                  [](std::unique_ptr<Engine::World>& w, BoardComponent&, SceneObject&) { w.reset(); }}),
    [](const ::testing::TestParamInfo<FlightEnd>& info) { return std::string(info.param.Name); });

// A cast of the stick-first kind through the battle scene: the board view
// marks its targets, its projectiles land, the shapes they reach go, the
// marks are cleared and the cast ends; a target that goes mid-flight is
// harmless.
TEST_F(BattleHostsTest, AStickFirstCastMarksAndLandsThroughTheBoardView) {
  Settle();
  auto skill = std::make_shared<ASkill_PopStickFirstAndBoard>(false);
  skill->Initialize(nullptr, PlayerSides::MySide, Model::SkillOpenAreaMode{}, 3, 1);
  skill->UpdateSeed(77);
  skill->SkillView = view->SkillBoardView();
  view->ClearSkillAiming();
  ASSERT_EQ(skill->CastSkill(&Board()), Model::SkillStatusCode::Success);
  EXPECT_EQ(view->SkillAimings().size(), 3u) << "each target marked by the board view";
  std::vector<Engine::Ref<SceneObject>> marks = view->SkillAimings();
  std::vector<PiecePtr> targets;
  const BoardLayer& main = Board().LayerMain();
  for (std::int32_t u = 0; u < main.SizeU(); ++u)
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      if (DudodPiece* p = main.GetPiece(u, v); p && p->IsSkillAimed) targets.push_back(p->shared_from_this());
  ASSERT_EQ(targets.size(), 3u);
  Frames(5);
  // One target leaves the board mid-flight: its view goes with it.
  PiecePtr gone = Board().LayerMain().PickPiece(targets[0]->U(), targets[0]->V());
  ASSERT_EQ(gone, targets[0]);
  gone->Destroy(Board());
  for (int i = 0; i < 600 && skill->IsSkillCasting(); ++i) world->Step();
  EXPECT_FALSE(skill->IsSkillCasting()) << "every landing counted";
  EXPECT_TRUE(view->SkillAimings().empty()) << "the marks are cleared at the end";
  for (const auto& mark : marks) EXPECT_EQ(mark.Get(), nullptr);
  for (std::size_t i = 1; i < targets.size(); ++i) {
    SCOPED_TRACE(i);
    if (PieceComponent* targetView = PieceComponent::Of(*targets[i])) {
      EXPECT_EQ(targetView->Shape(), nullptr) << "the reached shape went";
    }
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

// The client's effect actors, as the mapper serves them: a log of the
// batches started, with where.
class LoggedEffectActors final : public Vessa::RootObject, public IEffectActorManager {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IEffectActorManager::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Game.Testing.LoggedEffectActors", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  struct Batch {
    std::string Parent, Key;
    Engine::Vector3 Position;
    bool Global = false;
  };
  std::vector<Batch> Batches;
  void StartBatch(Engine::SceneObject* parent, std::string_view key, Engine::Vector3 position, float,
                  bool global) override {
    Batches.push_back({parent ? parent->Name() : std::string("null"), std::string(key), position, global});
  }
  Engine::SceneObject* StartAsObject(std::string_view) override { return nullptr; }
  Engine::SceneObject* StartAsProjectile(std::string_view, bool) override { return nullptr; }
};

// The hosts' effects in the real scene, as the board calls them: each
// reaches what the player sees or hears.
class BattleHostEffectsTest : public BattleHostsTest {
protected:
  void SetUp() override {
    BattleHostsTest::SetUp();
    actors = std::make_shared<LoggedEffectActors>();
    registrations.push_back(Vessa::Rez::RezMapper::Global()->Provide(IEffectActorManager::StaticType(), actors));
    Listen<Vessa::NullableString>(BoardZozad::PlaySoundPath,
                                  [](const Vessa::NullableString& s) { return "sound " + s.value_or(""); });
    Listen<Model::PlayerSides>(BoardZozad::ShowTurnDialogPath, [](const Model::PlayerSides& side) {
      return "turn dialog " + std::to_string(static_cast<int>(side));
    });
    Listen<std::shared_ptr<Vessa::FunctionContext>>(
        BoardZozad::DoControllerActionPath, [this](const std::shared_ptr<Vessa::FunctionContext>& context) {
          contexts.push_back(context);
          return "action " + context->EventKey().value_or("");
        });
  }
  void TearDown() override {
    for (auto& r : registrations) r->Dispose();
    registrations.clear();
    BattleHostsTest::TearDown();
  }
  template <class T>
  void Listen(const char* path, std::function<std::string(const T&)> text) {
    Vessa::Rez::RezAction<T> action(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(path));
    registrations.push_back(action.AddActionListener([this, text](const T& value) { log.push_back(text(value)); }));
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.rfind("sound ", 0) == 0) out.push_back(line);
    return out;
  }

  std::shared_ptr<LoggedEffectActors> actors;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
  std::vector<std::string> log;
  std::vector<std::shared_ptr<Vessa::FunctionContext>> contexts;
};

// A board match's pop asks the board view for the combo's pop sound, once
// a pop step; a board without its effects seam plays nothing.
TEST_F(BattleHostEffectsTest, AMatchPopAsksForTheComboSound) {
  Settle();
  auto effects = std::make_shared<FakeEffects>();
  Board().Effects = effects;
  Board().MoveHost->PlayComboSound();
  EXPECT_EQ(effects->Log->Count("PlaySound_Compo"), 1u);
  for (std::int32_t u = 0; u < 3; ++u) Replace(u, 2, "Apple");
  effects->Log->Calls.clear();
  Board().DoAreaSwap_MatchPop();
  EXPECT_EQ(effects->Log->Count("PlaySound_Compo"), 1u) << "one run popped";
  Board().Effects = nullptr;
  log.clear();
  Board().MoveHost->PlayComboSound();
  EXPECT_TRUE(Sounds().empty());
}

// The fly-off of a board match that pops the stick starts from the run
// just scored: one dummy per piece of that run, not of the runs before.
TEST_F(BattleHostEffectsTest, TheSticksFlyOffStartsFromTheRunJustPopped) {
  Settle();
  for (std::int32_t v = 0; v < 8; ++v)
    for (std::int32_t u = 0; u < 8; ++u) Replace(u, v, "Rock1");
  for (std::int32_t u = 0; u < 3; ++u) Replace(u, 2, "Apple");
  for (std::int32_t u = 3; u < 7; ++u) Replace(u, 5, "Bean");
  PieceMatchCollection matches;
  matches.Calculate(Board().LayerMain());
  ASSERT_EQ(matches.MatchCount(), 2);
  SceneObject& flying = stick->GetSceneObject();
  const int own = flying.ChildCount();
  for (const int runSize : {3, 4}) {
    SCOPED_TRACE(runSize);
    Vessa::NullableString typeId;
    ASSERT_TRUE(matches.PopOneStep(Board(), typeId));
    Board().MoveHost->HandleMatchPopScore(matches);
    const int before = flying.ChildCount();
    Board().MoveHost->StickPopBackEffect();
    EXPECT_EQ(flying.ChildCount(), before + runSize) << "a dummy for each piece of the run";
    const int after = flying.ChildCount();
    Board().MoveHost->StickPopBackEffect();
    EXPECT_EQ(flying.ChildCount(), after) << "a run flies off once";
  }
  Frames(60);
  EXPECT_EQ(flying.ChildCount(), own) << "the dummies go when they land";
}

TEST_F(BattleHostEffectsTest, AStickHitPlaysItsEffectActorOnTheCell) {
  Settle();
  for (std::int32_t hits : {1, 2, 3, 9}) {
    SCOPED_TRACE(hits);
    actors->Batches.clear();
    Board().TouchHost->ShowHitEffect(2, 5, hits);
    ASSERT_EQ(actors->Batches.size(), 1u);
    const auto& batch = actors->Batches[0];
    EXPECT_EQ(batch.Parent, "Board");
    EXPECT_EQ(batch.Key, EffectActorKeys::GetStickTouch(hits));
    EXPECT_FALSE(batch.Global);
    const Engine::Vector3 cell = Board().LayerMain().GetPiecePosition(2, 5);
    EXPECT_FLOAT_EQ(batch.Position.x, cell.x + 0.5f);
    EXPECT_FLOAT_EQ(batch.Position.y, cell.y - 0.5f);
    EXPECT_FLOAT_EQ(batch.Position.z, cell.z - 10.0f);
  }
}

// The score-reduce number floats over its anchor, showing the value given.
TEST_F(BattleHostEffectsTest, AScoreReductionFloatsAtItsAnchor) {
  Settle();
  SceneObject* space = world->Find("Board/PopScoreSpace");
  ASSERT_NE(space, nullptr);
  const int before = space->ChildCount();
  Board().TouchHost->ShowScoreReduce(-12);
  ASSERT_EQ(space->ChildCount(), before + 1);
  SceneObject* pop = space->GetChild(space->ChildCount() - 1);
  const Engine::Vector3 anchor = view->GetOriginPosition(OriginPositionTypes::ScoreReduce, PlayerSides::MySide, true);
  EXPECT_FLOAT_EQ(pop->GetTransform().Position().x, anchor.x);
  EXPECT_FLOAT_EQ(pop->GetTransform().Position().y, anchor.y);
  auto* text = pop->GetComponentInChildren<Engine::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "-12");
}

TEST_F(BattleHostEffectsTest, TheTurnDialogAndTheBuffEventsReachTheirListeners) {
  Settle();
  log.clear();
  contexts.clear();
  Board().BuffHost->ShowTurnDialog(PlayerSides::DefenderSide);
  EXPECT_EQ(log, std::vector<std::string>{"turn dialog 1"});
  auto row = view->MyBuffListMain();
  ASSERT_NE(row, nullptr);
  auto buff = row->GetOrCreateShield(OriginPositionTypes::SkillFocus, 3, false);
  ASSERT_NE(buff, nullptr);
  log.clear();
  contexts.clear();
  Board().BuffHost->DoControllerAction("Vavovi.Functions.DefenderPetDefeated", buff);
  Board().BuffHost->DoControllerAction("Vavovi.Functions.AttackerPetDefeated", nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"action Vavovi.Functions.DefenderPetDefeated",
                                           "action Vavovi.Functions.AttackerPetDefeated"}));
  ASSERT_EQ(contexts.size(), 2u);
  // The quest listeners read the value as a buff.
  const auto* object = contexts[0]->Value().TryGetObject();
  ASSERT_TRUE(object && *object);
  const auto* seen = dynamic_cast<const Model::IQuestEventBuff*>(object->get());
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->HasStickPetItem(), buff->HasStickPetItem());
  EXPECT_TRUE(contexts[1]->Value().IsNull());
}

// A piece of a game event reaches the quest listeners as a piece they can
// read, and stays readable once the board has let it go.
TEST_F(BattleHostEffectsTest, APieceOfAGameEventReachesTheListenersAsAPieceTheyCanRead) {
  Settle();
  ASSERT_NE(Board().Effects, nullptr);
  PiecePtr apple = Replace(2, 2, "Apple");
  const std::int32_t appleFood = apple->Info().FavorateFoodIndex;
  contexts.clear();
  Board().Effects->DoControllerAction("Vavovi.Functions.PiecePopMatch", apple.get());
  Board().Effects->DoControllerAction("Vavovi.Functions.PiecePopMatch", nullptr);
  Replace(2, 2, "Bean");
  apple.reset();
  Frames(2);
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_EQ(contexts[0]->EventKey(), Vessa::NullableString("Vavovi.Functions.PiecePopMatch"));
  const auto* object = contexts[0]->Value().TryGetObject();
  ASSERT_TRUE(object && *object);
  const auto* piece = dynamic_cast<const Model::IQuestEventPiece*>(object->get());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->FavorateFoodIndex(), appleFood);
  EXPECT_FALSE(piece->IsRainbow());
  EXPECT_FALSE(piece->IsBossOrAnyObstacle());
  EXPECT_EQ(piece->CompondDishType(), Model::QuestDishType::None);
  EXPECT_TRUE(contexts[1]->Value().IsNull());
}

// A pair in line beside a cell one move away is a hint; the host answers
// the moves as (from, to) cells.
TEST_F(BattleHostEffectsTest, TheMoveHintsAreTheBoardsOwnMoves) {
  Settle();
  for (std::int32_t v = 0; v < 8; ++v)
    for (std::int32_t u = 0; u < 8; ++u) Replace(u, v, "Rock1");
  Replace(0, 3, "Apple");
  Replace(1, 3, "Apple");
  Replace(2, 4, "Apple");
  const auto hints = Board().BuffHost->CalculateMoveHints(Board());
  ASSERT_EQ(hints.size(), 1u) << "rocks never match";
  EXPECT_EQ(hints[0].first, (Int2{2, 4})) << "the apple below the gap";
  EXPECT_EQ(hints[0].second, (Int2{2, 3})) << "moves up into it";
}

TEST_F(BattleHostEffectsTest, TheDefenceEntryReachesTheStickTheBorderAndTheCards) {
  Settle();
  auto stick = view->StickMain();
  ASSERT_NE(stick, nullptr);
  Board().DefenseHost->SetStickEnabled(false);
  EXPECT_FALSE(stick->StickEnabled);
  Board().DefenseHost->SetStickEnabled(true);
  EXPECT_TRUE(stick->StickEnabled);

  Board().DefenseHost->ClearMyBorder();
  EXPECT_TRUE(view->MyBorders().empty());

  // The defender's cards fade in and the board hears when they are in.
  int finished = 0;
  Board().DefenseHost->FadeInDefenderCards([&finished] { ++finished; });
  EXPECT_EQ(finished, 0) << "the fade takes its time";
  Frames(90);
  EXPECT_EQ(finished, 1);

  auto mine = view->MyPetListMain();
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->InBoardPetCount(), 3);
  for (std::int32_t index = 0; index < 3; ++index) {
    auto pet = mine->GetDudodPet(index);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(Board().DefenseHost->RequireUndoStickAction(index), pet->Skill && pet->Skill->RequireUndoStickAction())
        << index;
  }
  EXPECT_FALSE(Board().DefenseHost->RequireUndoStickAction(17)) << "no card there";
}

// The piece looks of the touch rules land on the piece's view.
TEST_F(BattleHostEffectsTest, TheTouchLooksReachThePiecesView) {
  Settle();
  PiecePtr piece = Replace(3, 3, "Apple");
  PieceComponent* look = PieceComponent::Of(*piece);
  ASSERT_NE(look, nullptr);
  const float x = look->GetTransform().LocalPosition().x;
  Board().TouchHost->WrongMoveShake(*piece, 0.2f, 0.5f);
  EXPECT_FLOAT_EQ(look->GetTransform().LocalPosition().x, x + 0.2f) << "the refusal shake starts off to the side";
  Frames(60);
  EXPECT_NEAR(look->GetTransform().LocalPosition().x, x, 1e-4f) << "and settles back";
  EXPECT_FALSE(Board().TouchHost->IsStickAutomationWorking());
  stick->Automation().AddAutomationTarget(3, 3);
  EXPECT_TRUE(Board().TouchHost->IsStickAutomationWorking());
}

// The replay's speed button goes when the watched game ends, and only then.
TEST_F(BattleHostEffectsTest, TheReplaySpeedButtonGoesWithTheReplaysEnd) {
  Settle();
  auto* hud = view->LiveHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->ReplaySpeedButton.Get(), nullptr);
  SceneObject* button = &hud->ReplaySpeedButton.Get()->GetSceneObject();
  struct Case {
    const char* name;
    bool replaying;
    bool win;
    bool shownAfter;
  };
  const Case cases[] = {
      {"a live win", false, true, true},
      {"a watched win", true, true, false},
      {"a watched loss", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board().StopRecording();
    if (c.replaying) Board().StartRecording(std::make_shared<Model::ReplayInfo>());
    hud->SetReplaySpeedButtonEnabled(true);
    ASSERT_TRUE(button->ActiveSelf());
    if (c.win) Board().ResultHost->HandleWinFinal();
    else Board().ResultHost->HandleLoseFinal();
    EXPECT_EQ(button->ActiveSelf(), c.shownAfter);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
