// The battle scene the door action loads, built from its description with
// every battle view component registered: the board view with its anchors,
// the stick as its child, the effect table, the head-up display and the
// four goal panels. A level of the sample rules starts on it and a few taps
// through the engine's pointer pierce three pieces, which pop as a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <set>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/texts/client_text.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/digi_sprite.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/board_result_host.h"
#include "game/board/board_start.h"
#include "game/board/board_turn_host.h"
#include "game/board/dudod_stick.h"
#include "game/board/effect_service_seams.h"
#include "game/board/game_plays.h"
#include "game/board/stick_automation.h"
#include "game/board/stick_touch_host.h"
#include "game/rules/game_config_info.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_seams.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_scene_warnings.h"
#include "game/view/battle_sprites.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_view_parts.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/tips/stick_info_tips.h"
#include "game/view/screens/screen_components.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/pets/energy_ball_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/tile_view/tile_view.h"
#include "model/battle/battle_enums.h"
#include "model/config/battle_config.h"
#include "model/battle/replay_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "framework/net/network_client_test_support.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/level_messages.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

class BattleSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    setup = std::make_shared<BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo(LevelKey(), true));
    setup->Level->FillRandomFood = true;
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    setup->Steps = 10;
    setup->GameSeed = 77;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    // As dudod and the battle harness do: the pictures first, since the
    // scene takes its sprites by name as it loads.
    if (withArt) {
      ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
    }
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    for (const auto& warning : world->LastSceneWarnings())
      if (!Vavovi::Game::IsClientWindowWarning(warning)) ADD_FAILURE() << warning;
    table = world->Find("EffectTable")->GetComponent<EffectTypeComponent>();
    ASSERT_NE(table, nullptr);
    // The templates are an inactive subtree, which a path lookup of the
    // world does not see: they are reached from the table.
    templates = table->PieceObjectType->Parent();
    ASSERT_NE(templates, nullptr);
    // Every kind of the sample rules falls back to this shape.
    SceneObject* shape = templates->Find("Pieces/Piece_Miss");
    ASSERT_NE(shape, nullptr);
    world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);

    SceneObject* boardObject = world->Find("Board");
    ASSERT_NE(boardObject, nullptr);
    view = boardObject->GetComponent<BoardComponent>();
    ASSERT_NE(view, nullptr);
    stick = world->Find("Board/Stick")->GetComponent<StickComponent>();
    ASSERT_NE(stick, nullptr);
  }

  void TearDown() override {
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    world.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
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
  // The screen point of a cell's piece as drawn (centred half a cell right
  // of and below its corner) through the scene's camera.
  Engine::Vector2 Cell(float u, float v) {
    const Vector3 local{u + 0.5f, -v - 0.5f, 0};
    const Vector3 at = view->GetTransform().TransformPoint(local);
    const Vector3 screen = world->MainCamera()->WorldToScreenPoint(at);
    return {screen.x, screen.y};
  }
  void Tap(Engine::Vector2 at) {
    Engine::Input& input = world->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer();
    Frames(1);
  }
  PiecePtr Replace(std::int32_t u, std::int32_t v, const char* key) {
    BoardLayer& layer = Board().LayerMain();
    if (PiecePtr old = layer.PickPiece(u, v)) old->Destroy();
    PiecePtr piece = Board().CreatePiece(key);
    layer.SetPiece(u, v, piece, false, Engine::Ease::Linear, 0, 0, false, nullptr);
    return piece;
  }

  // The sample level the board plays, its Main layer random food.
  virtual const char* LevelKey() const { return "BoardNone"; }

  bool withArt = false;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<BattleSetup> setup;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
  StickComponent* stick = nullptr;
  EffectTypeComponent* table = nullptr;
  SceneObject* templates = nullptr;
};

TEST_F(BattleSceneTest, TheSceneJoinsTheBoardViewWithItsStickTilesEffectsAndHud) {
  Settle();
  // The stick found the board view on its parent and the board has the
  // stick's model and hosts.
  ASSERT_NE(stick->BoardView(), nullptr);
  EXPECT_EQ(stick->BoardMain(), &Board());
  EXPECT_EQ(Board().StickMain(), stick->StickMain());
  EXPECT_NE(Board().StickStepHost, nullptr);
  EXPECT_NE(Board().ReplayHost, nullptr);
  EXPECT_EQ(view->StickMain(), stick->StickMain());
  EXPECT_EQ(stick->BoardView()->CellWidth(), view->CellWidth);
  EXPECT_EQ(stick->BoardView()->StickInitialV(), view->StickInitialV);

  // The stick's sibling pop flashes in front of the cell's drawn centre.
  SceneObject* sibling = view->StickSiblingEffect.Get();
  ASSERT_NE(sibling, nullptr);
  EXPECT_FALSE(sibling->ActiveSelf());
  stick->BoardView()->ShowStickSiblingPopEffect(2, 3);
  EXPECT_TRUE(sibling->ActiveSelf());
  const Vector3 cell = Board().LayerMain().GetPiecePosition(2, 3);
  EXPECT_EQ(sibling->GetTransform().LocalPosition(), (Vector3{cell.x + 0.5f, cell.y - 0.5f, cell.z - 10}));

  // The pieces are tile views under the piece space.
  ASSERT_TRUE(Board().HasLayers());
  DudodPiece* piece = Board().LayerMain().GetPiece(3, 7);
  ASSERT_NE(piece, nullptr);
  PieceComponent* tile = PieceComponent::Of(*piece);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetSceneObject().Parent(), view->PieceSpace.Get());

  // The effects see the board view's object, anchors and effect table.
  IEffectBoardView& effects = view->EffectBoardView();
  EXPECT_EQ(effects.BoardObject(), &view->GetSceneObject());
  EXPECT_EQ(effects.EffectTypes(), table);
  const Vector3 tower = effects.GetOriginPosition(OriginPositionTypes::Tower, Model::PlayerSides::MySide, true);
  EXPECT_EQ(tower, world->Find("Board/TowerPosition")->GetTransform().Position());
  SceneObject* image = EffectHelper::CreateImageEffectAtOriginPosition(
      effects, effects.EffectTypes()->StandardEffectType.Get(), OriginPositionTypes::Tower,
      Model::PlayerSides::MySide, 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Parent(), &view->GetSceneObject());

  // The tutorial's highlight reads the board view's template while it lives.
  auto highlight = Vessa::Rez::RezMapper::Global()->Get<IBoardHighlightSource>();
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->HighlightTemplate(), templates->Find("Highlight"));
  // The head-up display is the board view's indicator.
  EXPECT_EQ(dynamic_cast<IndicatorComponent*>(view->Indicator.lock().get()),
            world->Find("Hud")->GetComponent<IndicatorComponent>());

  // The Hp pop floats the negated amount under the pop space.
  SceneObject* pops = view->PopScoreSpace.Get();
  const int before = pops->ChildCount();
  Board().BoardView()->CreateReduceHpPop(2, 3, 4);
  ASSERT_EQ(pops->ChildCount(), before + 1);
  SceneObject* pop = pops->GetChild(before);
  EXPECT_EQ(pop->GetComponentInChildren<Engine::Text>(true)->GetText(), "-4");
  EXPECT_EQ(pop->GetTransform().Position(), view->GetPiecePositionCenter(2, 3, true));
  Board().BoardView()->CreateReduceHpPop(2, 3, 0);
  EXPECT_EQ(pops->ChildCount(), before + 1) << "nothing for 0";

  // Once the board view has gone nothing of it answers; the stick stays.
  world->Destroy(view);
  Frames(1);
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<IBoardHighlightSource>(), nullptr);
  EXPECT_EQ(stick->BoardView(), nullptr);
}

TEST_F(BattleSceneTest, TapsPierceThreePiecesAndTheThirdPopsTheMatch) {
  Settle();
  ASSERT_EQ(Board().GameResult(), GameResults::None);
  const PiecePtr apples[] = {Replace(2, 7, "Apple"), Replace(3, 7, "Apple"), Replace(4, 7, "Apple")};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Tap(Cell(static_cast<float>(2 + i), 7));
    Settle();
    ASSERT_EQ(stick->StickMain()->PieceCount(), i + 1);
    EXPECT_EQ(stick->StickMain()->GetPieceAt(0), apples[i]) << "the last taken is the tip";
    EXPECT_NE(Board().LayerMain().GetPiece(2 + i, 7), apples[i].get()) << "off the board";
    PieceComponent* tile = PieceComponent::Of(*apples[i]);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetSceneObject().Parent(), &stick->GetSceneObject()) << "drawn on the stick";
  }
  // The third of a kind makes a match on the stick, which pops.
  Tap(Cell(4, 7));
  Settle();
  EXPECT_EQ(stick->StickMain()->PieceCount(), 0);
  Frames(240);
  for (const PiecePtr& apple : apples) {
    EXPECT_TRUE(apple->Popped);
    EXPECT_EQ(PieceComponent::Of(*apple), nullptr) << "the popped views go";
  }
  const auto record = Board().GetRecordInfo();
  ASSERT_NE(record, nullptr);
  std::string steps;
  for (const auto& step : record->Steps)
    steps += std::to_string(static_cast<int>(step->Action)) + "(" + std::to_string(step->U) + "," +
             std::to_string(step->V) + ") ";
  EXPECT_EQ(steps, "0(2,7) 0(3,7) 0(4,7) ") << "three pierces recorded at the tapped cells";
}

// The sample rules' bubbles answer a tap on the scene: the tap is a click,
// not a pierce; the bubble pops where it stands, the click is recorded at
// its cell and the step ends.
TEST_F(BattleSceneTest, ATappedBubbleOfTheSampleRulesPopsAndEndsTheStep) {
  struct Case {
    const char* key;
    std::int32_t u, v;
  };
  const Case cases[] = {{"SpecialBubble", 3, 3}, {"SpecialBombBubble", 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Settle();
    ASSERT_EQ(Board().GameResult(), GameResults::None);
    const std::int32_t steps = Board().StepRest;
    const auto earlier = Board().GetRecordInfo();
    const std::size_t recorded = earlier ? earlier->Steps.size() : 0;
    const PiecePtr bubble = Replace(c.u, c.v, c.key);
    ASSERT_EQ(Board().GetClickInteractionPiece(c.u, c.v), bubble.get()) << "the row answers taps";
    Tap(Cell(static_cast<float>(c.u), static_cast<float>(c.v)));
    Settle();
    EXPECT_TRUE(bubble->Popped);
    EXPECT_NE(Board().LayerMain().GetPiece(c.u, c.v), bubble.get());
    EXPECT_EQ(stick->StickMain()->PieceCount(), 0) << "nothing pierced";
    const auto record = Board().GetRecordInfo();
    ASSERT_NE(record, nullptr);
    ASSERT_GT(record->Steps.size(), recorded);
    // The click comes first; the bomb's pop may record the step's end after it.
    const auto& first = *record->Steps[recorded];
    EXPECT_EQ(first.Action, static_cast<std::uint8_t>(Model::ReplayActionType::Click));
    EXPECT_EQ(std::pair(static_cast<std::int32_t>(first.U), static_cast<std::int32_t>(first.V)), std::pair(c.u, c.v));
    EXPECT_EQ(Board().StepRest, steps - 1) << "the click ends the step";
  }
}

// The application the client registers, as the board view finds it in the
// mapper.
class RegisteredApplication final : public Vessa::RootObject, public IBoardViewApplication {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IBoardViewApplication::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Testing.RegisteredApplication", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::int32_t OpenWindowCount(std::int32_t layer) override { return Open[layer]; }
  void DisableReconnect() override { ReconnectOff = true; }
  std::shared_ptr<GameSetups::DudodGameSetup> LevelTestSetup() override { return Setup; }
  std::int32_t Open[3] = {0, 0, 0};
  bool ReconnectOff = false;
  std::shared_ptr<GameSetups::DudodGameSetup> Setup;
};

// A scene that sets no application of its own takes the registered one: a
// direct start plays its level tester's game, its window count stops the
// player's moves, and once it is gone the view asks nothing of it.
TEST_F(BattleSceneTest, WithoutAnApplicationOfItsOwnTheViewTakesTheRegisteredOne) {
  auto app = std::make_shared<RegisteredApplication>();
  auto tester = std::make_shared<BattleSetup>(*setup);
  tester->Steps = 6;
  app->Setup = tester;
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<IBoardViewApplication>(
      std::static_pointer_cast<IBoardViewApplication>(app));
  Vessa::Rez::RezTree::Global()->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), false);
  Settle();
  EXPECT_EQ(GamePlays::Setup(), tester) << "the direct start took the tester's game";
  EXPECT_EQ(Board().StepRest, 6);
  EXPECT_TRUE(app->ReconnectOff);
  ASSERT_TRUE(Board().CanUserMove());
  for (int layer = 0; layer < 3; ++layer) {
    SCOPED_TRACE(layer);
    app->Open[layer] = 1;
    EXPECT_FALSE(Board().CanUserMove());
    app->Open[layer] = 0;
  }
  app->Open[1] = 1;
  provided->Dispose();
  app.reset();
  EXPECT_TRUE(Board().CanUserMove()) << "the view held it weakly";
}

// The turn machine, the steps and the end of a game reach the stick and the
// board view through the board's turn and result hosts.
TEST_F(BattleSceneTest, TheHostsDriveTheSticksStepsAndKnowItsAutomation) {
  Settle();
  // Held here: the board and its hosts may outlive the view.
  const std::shared_ptr<IBoardResultHost> host = Board().ResultHost;
  const std::shared_ptr<IBoardTurnHost> turn = Board().TurnHost;
  ASSERT_NE(host, nullptr);
  ASSERT_NE(turn, nullptr);
  EXPECT_FLOAT_EQ(host->FrameTime(), 1.0f / 60.0f);
  const PiecePtr apple = Replace(5, 7, "Apple");
  Engine::Input& input = world->GetInput();
  input.MovePointer(Cell(5, 7));
  input.PressPointer(Cell(5, 7));
  Frames(1);
  input.ReleasePointer();
  Frames(1);
  EXPECT_TRUE(host->IsStickAutomationWorking()) << "the stick is on its way up";
  EXPECT_TRUE(turn->IsStickAutomationWorking());
  Settle();
  EXPECT_FALSE(host->IsStickAutomationWorking());
  EXPECT_FALSE(turn->IsStickAutomationWorking());
  ASSERT_EQ(stick->StickMain()->PieceCount(), 1);
  host->UndoStickActions();
  EXPECT_EQ(stick->StickMain()->PieceCount(), 0);
  EXPECT_EQ(Board().LayerMain().GetPiece(5, 7), apple.get()) << "back in its cell";
  // The turn host's undo answers how many pieces went back.
  Tap(Cell(5, 7));
  Settle();
  ASSERT_EQ(stick->StickMain()->PieceCount(), 1);
  EXPECT_EQ(turn->UndoStickActions(), 1);
  EXPECT_EQ(stick->StickMain()->PieceCount(), 0);

  world->Destroy(view);
  Frames(1);
  EXPECT_FALSE(host->IsStickAutomationWorking()) << "a host outliving its view answers nothing";
  host->UndoStickActions();
  host->HandleWinFinal();
  EXPECT_EQ(turn->UndoStickActions(), 0);
  turn->ClearHints();
  turn->SetupGoalCounter(1);
}

TEST_F(BattleSceneTest, AGoalPanelFliesTakenPiecesOnTheEffectsCurvedFlightToTheBoardsAnchors) {
  Settle();
  auto condition = std::make_shared<Infos::LevelWinCondition_PopPiece>();
  const std::shared_ptr<ILevelGoal> chosen = view->SetupLevelGoal(condition);
  auto* goal = dynamic_cast<LevelGoalPopPieceComponent*>(chosen.get());
  ASSERT_NE(goal, nullptr) << "the scene's pop-piece panel";
  EXPECT_TRUE(goal->GetSceneObject().ActiveSelf());
  for (const char* other : {"LevelGoalTower", "LevelGoalBoss", "LevelGoalFreeBattle"}) {
    // Hidden panels are found from their active parent.
    SceneObject* panel = world->Find("Hud")->Find(other);
    ASSERT_NE(panel, nullptr) << other;
    EXPECT_FALSE(panel->ActiveSelf()) << other;
  }
  ASSERT_TRUE(goal->TowerAnchor);
  EXPECT_EQ(goal->TowerAnchor(), world->Find("Board/TowerPosition")->GetTransform().Position());

  ASSERT_TRUE(goal->Flight);
  const PiecePtr piece = Replace(0, 0, "Apple");
  Board().LayerMain().PickPiece(0, 0);
  SceneObject* object = piece->PieceView->ViewObject();
  ASSERT_NE(object, nullptr);
  const Vector3 to{3, -2, -15};
  int landed = 0;
  goal->Flight(*world, piece, to, 1.0f, 1.0f, [&] { ++landed; });
  auto* updaters = object->GetComponent<FxUpdateComponent>();
  ASSERT_NE(updaters, nullptr);
  ASSERT_EQ(updaters->Updaters().size(), 1u);
  EXPECT_NE(dynamic_cast<const GlobalCurvedGoalUpdater*>(updaters->Updaters()[0].get()), nullptr);
  // One second at 60 frames lands on frame 61 of the float sum.
  Frames(60);
  EXPECT_EQ(landed, 0);
  Frames(1);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(object->GetTransform().Position(), to);
  Frames(5);
  EXPECT_EQ(landed, 1) << "once";

  // A piece whose view has gone lands at once rather than never.
  const PiecePtr gone = Replace(1, 0, "Apple");
  Board().LayerMain().PickPiece(1, 0);
  world->Destroy(gone->PieceView->ViewObject());
  Frames(1);
  goal->Flight(*world, gone, to, 1.0f, 1.0f, [&] { ++landed; });
  EXPECT_EQ(landed, 2);
}

// An unset field of the table silently drops its effect (the Hp digits, the
// notices, the dish looks, the smoke): every field names a template of the
// scene, kept inactive, carrying what the code that copies it looks for.
TEST_F(BattleSceneTest, EveryFieldOfTheEffectTableNamesAnInactiveTemplateOfTheScene) {
  for (const auto& field : EffectTypeComponent::TemplateFields()) {
    SCOPED_TRACE(std::string(field.Name));
    SceneObject* made = table->Find(field.Name);
    ASSERT_NE(made, nullptr) << "unset";
    EXPECT_EQ(made->Parent(), templates);
    EXPECT_FALSE(made->ActiveInHierarchy()) << "a template never runs";
  }
  using Check = bool (*)(SceneObject&);
  struct Case {
    const char* field;
    Check carries;
  };
  const auto sprite = [](SceneObject& o) { return o.GetComponentInChildren<Engine::SpriteRenderer>(true) != nullptr; };
  const auto particles = [](SceneObject& o) { return o.GetComponentInChildren<Engine::ParticleEmitter>(true) != nullptr; };
  const Case cases[] = {
      {"BlockingNoticeType", sprite},
      {"TargetNoticeType", sprite},
      {"MoveNoticeType", sprite},
      {"BlastEffectType", sprite},
      {"WrapIceType", sprite},
      {"DishHorizontalType", [](SceneObject& o) { return o.Find("tips") != nullptr; }},
      {"DishVerticalType", [](SceneObject& o) { return o.Find("tips") != nullptr; }},
      {"DishAroundType", [](SceneObject& o) { return o.Find("tips") != nullptr; }},
      {"PowerPieceEffectType",
       [](SceneObject& o) { return o.Find("image") && o.Find("image")->GetComponent<ISpriteByIndex>(); }},
      {"RainbowHaloEffectType",
       [](SceneObject& o) {
         auto* halo = o.GetComponent<HaloEffect3>();
         return halo && halo->Halo1.Get() && halo->Halo2.Get() && halo->Halo3.Get();
       }},
      {"HpDigiType",
       [](SceneObject& o) {
         auto* digi = o.GetComponent<Vessa::Extensions::Tessel::DigiSprite>();
         return digi && digi->DigiFontImage.Get() && digi->DigiFontImage->GetSceneObject().Parent() == &o;
       }},
      {"StoveSmokeType", particles},
      {"MatchPopParticleType", particles},
      {"FloatingType", particles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    SceneObject* made = table->Find(c.field);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.carries(*made));
  }
}

// A piece with Hp on the real scene shows its number in the pack's digit
// pictures, follows a change, and drops the digits at 1 Hp.
TEST_F(BattleSceneTest, APieceWithHpShowsItsDigitsInThePacksPictures) {
  ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
  Settle();
  const PiecePtr tower = Replace(3, 3, "Tower1");
  ASSERT_EQ(tower->Hp(), 3);
  PieceComponent* tile = PieceComponent::Of(*tower);
  ASSERT_NE(tile, nullptr);
  using Vessa::Extensions::Tessel::DigiSprite;
  const auto shown = [&] {
    std::string digits;
    auto* digi = tile->GetSceneObject().GetComponentInChildren<DigiSprite>(true);
    if (!digi) return std::string("none");
    for (const auto& r : digi->AllDigi) {
      if (!r.Get() || !r->GetSceneObject().ActiveInHierarchy()) return std::string("hidden");
      const Engine::SpritePtr picture = r->GetSprite();
      if (!picture || picture->File.empty()) return std::string("no picture");
      for (int d = 0; d < 10; ++d)
        if (picture == world->GetResources().FindSprite("Digits/" + std::to_string(d))) digits += std::to_string(d);
    }
    return digits;
  };
  EXPECT_EQ(shown(), "3");
  tower->SetHp(12);
  EXPECT_EQ(shown(), "12");
  tower->SetHp(1);
  EXPECT_EQ(shown(), "none") << "one Hp shows no number";
}

template <class C>
SceneObject* ObjectOf(const Engine::Ref<C>& ref) {
  return ref.Get() ? &ref->GetSceneObject() : nullptr;
}
SceneObject* ObjectOf(const Engine::Ref<SceneObject>& ref) { return ref.Get(); }

// What a use site does with its element, and so what the element carries.
enum class Needs {
  Object,        // shown, hidden, moved or scaled only
  Sprite,        // a sprite renderer on the object
  WorldSprite,   // and outside every canvas: its world position places effects
  StickSprite,   // a stick indicator: placed at the ready-to-pop one's local spot, hidden until shown
  SpriteChildren,  // children with sprite renderers, faded one by one
  Text,          // a text label on the object
  Button,        // a button on the overlay canvas
  LabelButton,   // and a text label among its children
  DigitText,     // a digit text on a canvas: a sample image that never draws, the ten digits named
  RateText,      // and the percent sign named
  Indexed,       // an indexed image on a canvas, its list as long as the use site's, an index set
  DigitNumber,   // a digit number outside every canvas, its sample renderer outside the number
};

bool IsUnder(const SceneObject& o, const SceneObject& group) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (p == &group) return true;
  return false;
}

bool Names(const Engine::SpritePtr& sprite, const std::string& name) { return sprite && sprite->Name == name; }

std::string Lacks(SceneObject& o, Needs needs, SceneObject* stickSpot, SceneObject* within, std::size_t sprites) {
  // A group that hides, throbs or shakes must carry what it shows.
  if (within && !IsUnder(o, *within)) return "outside the group that shows it";
  auto* sprite = o.GetComponent<Engine::SpriteRenderer>();
  const bool named = sprite && sprite->GetSprite() && !sprite->GetSprite()->Name.empty();
  switch (needs) {
    case Needs::Object: return "";
    case Needs::Sprite: return named ? "" : "no sprite renderer with a picture";
    case Needs::WorldSprite:
      if (!named) return "no sprite renderer with a picture";
      return o.GetComponentInParent<Engine::Canvas>() ? "under a canvas" : "";
    case Needs::StickSprite:
      if (!named) return "no sprite renderer with a picture";
      if (!stickSpot || o.Parent() != stickSpot->Parent()) return "not beside the ready-to-pop indicator";
      return o.ActiveSelf() ? "shown before it is asked for" : "";
    case Needs::SpriteChildren: {
      if (o.ChildCount() == 0) return "no children";
      for (int i = 0; i < o.ChildCount(); ++i)
        if (!o.GetChild(i)->GetComponent<Engine::SpriteRenderer>()) return "a child without a sprite renderer";
      return "";
    }
    case Needs::Text: return o.GetComponent<Engine::Text>() ? "" : "no text label";
    case Needs::Button:
    case Needs::LabelButton:
      if (!o.GetComponent<Engine::Button>()) return "no button";
      if (!o.GetComponentInParent<Engine::Canvas>()) return "not on a canvas";
      if (needs == Needs::LabelButton && !o.GetComponentInChildren<Engine::Text>(true)) return "no label";
      return "";
    case Needs::DigitText:
    case Needs::RateText: {
      auto* digits = o.GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>();
      if (!digits) return "no digit text";
      // Images draw only on a canvas.
      if (!o.GetComponentInParent<Engine::Canvas>()) return "not on a canvas";
      // The glyphs copy the sample, which itself never draws.
      Engine::Image* sample = digits->ImageSample.Get();
      if (!sample) return "no sample image";
      if (sample->GetSceneObject().ActiveInHierarchy()) return "its sample draws";
      if (sample->RaycastTarget) return "its glyphs would take taps";
      for (int d = 0; d < 10; ++d)
        if (!Names(digits->GlyphFor(std::to_string(d)), DigitSpriteName(d)))
          return "digit " + std::to_string(d) + " unnamed";
      if (needs == Needs::RateText && !Names(digits->SymbolPercent, "Digits/Percent")) return "no percent sign";
      return "";
    }
    case Needs::Indexed: {
      auto* image = o.GetComponent<Vessa::Extensions::Tessel::IndexedImage>();
      if (!image || !o.GetComponent<Engine::Image>()) return "no indexed image";
      if (!o.GetComponentInParent<Engine::Canvas>()) return "not on a canvas";
      if (o.GetComponent<Engine::Image>()->RaycastTarget) return "it would take taps";
      if (image->sprites.size() != sprites) return std::to_string(image->sprites.size()) + " pictures";
      for (const auto& sprite : image->sprites)
        if (!sprite || sprite->Name.empty()) return "an unnamed picture";
      // Without an index the image draws from the effect random as it starts.
      if (image->currentSprite < 0 || static_cast<std::size_t>(image->currentSprite) >= sprites) return "no index";
      return "";
    }
    case Needs::DigitNumber: {
      auto* number = o.GetComponent<Vessa::Extensions::Tessel::DigiSprite>();
      if (!number) return "no digit number";
      if (o.GetComponentInParent<Engine::Canvas>()) return "under a canvas";
      Engine::SpriteRenderer* sample = number->DigiFontImage.Get();
      if (!sample) return "no sample renderer";
      // Clearing the number destroys every child of it.
      if (IsUnder(sample->GetSceneObject(), o)) return "its sample goes with the first clear";
      return "";
    }
  }
  return "unknown need";
}

// A field the scene leaves unset silently drops what its operations show
// (the step counter, the stick indicators, the skill names, the name
// plates, a goal's done mark): every field the head-up display, the board
// view and the pop-piece panel read from the scene names an object that
// carries what its use site looks for.
TEST_F(BattleSceneTest, EveryEditorFieldOfTheHudBoardViewAndGoalPanelNamesWhatItsUseSiteNeeds) {
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  auto* panel = world->Find("Hud/LevelGoalPopPiece")->GetComponent<LevelGoalPopPieceComponent>();
  ASSERT_NE(panel, nullptr);
  struct Case {
    std::string field;
    SceneObject* object;
    Needs needs;
    SceneObject* within = nullptr;  // the group it belongs to
    std::size_t sprites = 0;        // an indexed image's pictures
  };
  SceneObject* step = ObjectOf(hud->StepDisplay);
  SceneObject* shield = ObjectOf(hud->StepShieldDisplay);
  SceneObject* stickNum = ObjectOf(hud->StickNumGroup);
  std::vector<Case> cases = {
      {"SettingButton", ObjectOf(hud->SettingButton), Needs::Button},
      {"StepDisplay", ObjectOf(hud->StepDisplay), Needs::WorldSprite},
      {"StepShieldDisplay", ObjectOf(hud->StepShieldDisplay), Needs::Sprite},
      {"StickNumGroup", ObjectOf(hud->StickNumGroup), Needs::Sprite},
      {"RestTime", ObjectOf(hud->RestTime), Needs::Text},
      {"StepTime", ObjectOf(hud->StepTime), Needs::Text},
      {"StepTimeBig", ObjectOf(hud->StepTimeBig), Needs::Text},
      {"MainBody", ObjectOf(hud->MainBody), Needs::Object},
      {"ProgressBody", ObjectOf(hud->ProgressBody), Needs::Object},
      {"DownIndicator", ObjectOf(hud->DownIndicator), Needs::Sprite},
      {"PierceIndicator", ObjectOf(hud->PierceIndicator), Needs::StickSprite},
      {"StickTouchIndicator", ObjectOf(hud->StickTouchIndicator), Needs::StickSprite},
      {"PopIndicator", ObjectOf(hud->PopIndicator), Needs::StickSprite},
      {"FullIndicator", ObjectOf(hud->FullIndicator), Needs::StickSprite},
      {"FinishIndicator", ObjectOf(hud->FinishIndicator), Needs::StickSprite},
      {"ComboIndicator", ObjectOf(hud->ComboIndicator), Needs::Sprite},
      {"MascotIndicator", ObjectOf(hud->MascotIndicator), Needs::Object},
      {"MoveRotator", ObjectOf(hud->MoveRotator), Needs::Object},
      {"StickOperationText", ObjectOf(hud->StickOperationText), Needs::Text},
      {"PopRotator", ObjectOf(hud->PopRotator), Needs::Object},
      {"BlackScreen", ObjectOf(hud->BlackScreen), Needs::Sprite},
      {"UndoButton", ObjectOf(hud->UndoButton), Needs::Button},
      {"ReplaySpeedButton", ObjectOf(hud->ReplaySpeedButton), Needs::LabelButton},
      {"PoppingIndicator", ObjectOf(hud->PoppingIndicator), Needs::SpriteChildren},
      {"AutoFillClosedIndicator", ObjectOf(hud->AutoFillClosedIndicator), Needs::Object},
      {"BigNotifyText", ObjectOf(hud->BigNotifyText), Needs::Text},
      {"SmallNotifyText", ObjectOf(hud->SmallNotifyText), Needs::Text},
      {"RankLvOne", ObjectOf(hud->RankLvOne), Needs::Object},
      {"RankLvTwo", ObjectOf(hud->RankLvTwo), Needs::Object},
      {"RankLvThree", ObjectOf(hud->RankLvThree), Needs::Object},
      {"LevelClear", ObjectOf(hud->LevelClear), Needs::Object},
      {"ReduceOneStep", ObjectOf(hud->ReduceOneStep), Needs::Object},
      {"MySkillName", ObjectOf(hud->MySkillName), Needs::Text},
      {"DefenderSkillName", ObjectOf(hud->DefenderSkillName), Needs::Text},
      {"StickIconButton", ObjectOf(hud->StickIconButton), Needs::Button},
      {"StepTextDisplay", ObjectOf(hud->StepTextDisplay), Needs::DigitText, step},
      {"StepShieldTextDisplay", ObjectOf(hud->StepShieldTextDisplay), Needs::DigitText, shield},
      {"TowerTextDisplay", ObjectOf(hud->TowerTextDisplay), Needs::DigitText},
      {"StickNumTextDisplay", ObjectOf(hud->StickNumTextDisplay), Needs::DigitText, stickNum},
      {"StickMaxNumTextDisplay", ObjectOf(hud->StickMaxNumTextDisplay), Needs::DigitText, stickNum},
      {"DishLenTextDisplay", ObjectOf(hud->DishLenTextDisplay), Needs::DigitText},
      {"ScoreRateDisplay", ObjectOf(hud->ScoreRateDisplay), Needs::RateText},
      // One step icon per profession, Neutral 0 to Potion 5.
      {"StepImageDisplay", ObjectOf(hud->StepImageDisplay), Needs::Indexed, step, 6},
      {"TowerImageDisplay", ObjectOf(hud->TowerImageDisplay), Needs::Indexed, nullptr, 1},
      // The board picks a background by scene id minus one, or 0 to 2.
      {"Background", ObjectOf(hud->Background), Needs::Indexed, nullptr, 3},
      // 4, 5, 6, and 7 or more matched pieces.
      {"MatchCountIndicator", ObjectOf(hud->MatchCountIndicator), Needs::Indexed, nullptr, 4},
      {"Combo", ObjectOf(hud->Combo), Needs::DigitNumber},
      // The board view sets the plates' and the level key's text on the
      // object's own label.
      {"Board.DebugInfoText", ObjectOf(view->DebugInfoText), Needs::Text},
      {"Board.MyInfoText", ObjectOf(view->MyInfoText), Needs::Text},
      {"Board.OpponentInfoText", ObjectOf(view->OpponentInfoText), Needs::Text},
      {"LevelGoalPopPiece.BackGround", ObjectOf(panel->BackGround), Needs::Sprite},
      {"LevelGoalPopPiece.LevelGoalText", ObjectOf(panel->LevelGoalText), Needs::Text},
  };
  const Engine::Ref<LevelGoal_PieceCountComponent>* slots[] = {&panel->Goal1, &panel->Goal2, &panel->Goal3,
                                                               &panel->Goal4};
  for (int i = 0; i < 4; ++i) {
    const std::string slot = "LevelGoalPopPiece.Goal" + std::to_string(i + 1);
    LevelGoal_PieceCountComponent* counter = slots[i]->Get();
    if (!counter) {
      ADD_FAILURE() << slot << " unset";
      continue;
    }
    cases.push_back({slot + ".TextCount", ObjectOf(counter->TextCount), Needs::Text});
    cases.push_back({slot + ".ImageFinish", ObjectOf(counter->ImageFinish), Needs::Sprite});
    cases.push_back({slot + ".PieceImagePrefab", ObjectOf(counter->PieceImagePrefab), Needs::Sprite});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (!c.object) {
      ADD_FAILURE() << "unset";
      continue;
    }
    EXPECT_EQ(Lacks(*c.object, c.needs, ObjectOf(hud->PopIndicator), c.within, c.sprites), "");
  }
  // The replay-speed button takes clicks only while a replay plays: hidden
  // from the start, so a tap of a live game never reaches it.
  Frames(1);
  if (SceneObject* replaySpeed = ObjectOf(hud->ReplaySpeedButton)) {
    EXPECT_FALSE(replaySpeed->ActiveSelf());
  }
}

// Two pierces fill a stick of two: the head-up display shows the stick-full
// indicator where the ready-to-pop one stands, with its text, until the
// step that the full stick ends gives way to the next.
TEST_F(BattleSceneTest, AFullStickShowsTheHudsFullIndicatorAndItsText) {
  setup->Stick->StickLength = 2;
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* full = hud->FullIndicator.Get();
  Engine::Text* text = hud->StickOperationText.Get();
  ASSERT_NE(full, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(full->ActiveSelf());
  Replace(2, 7, "Apple");
  Replace(3, 7, "Cherry");
  Tap(Cell(2, 7));
  Settle();
  EXPECT_FALSE(full->ActiveSelf()) << "one of two";
  Tap(Cell(3, 7));
  // Watched frame by frame: a full stick without a match ends the step.
  bool shown = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    shown = hud->FullIndicatorShown();
    if (!shown) Frames(1);
  }
  ASSERT_TRUE(shown) << stick->StickMain()->PieceCount() << " of " << stick->StickMain()->StickSize;
  EXPECT_TRUE(stick->StickMain()->IsFull());
  EXPECT_TRUE(full->ActiveSelf());
  EXPECT_EQ(full->GetTransform().LocalPosition(), hud->PopIndicator->GetTransform().LocalPosition());
  EXPECT_TRUE(text->GetSceneObject().ActiveSelf());
  EXPECT_EQ(text->GetText(), Client::ClientText::StickOp_StickFull());
  Settle();
  EXPECT_FALSE(full->ActiveSelf()) << "the next step hides it";
  EXPECT_FALSE(text->GetSceneObject().ActiveSelf());
}

// The skill being cast shows its name on its side's label, and the steps
// lost float up from the step counter.
TEST_F(BattleSceneTest, TheHudsSkillNamesAndStepCounterServeTheirOperations) {
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  Engine::Text* mine = hud->MySkillName.Get();
  Engine::Text* theirs = hud->DefenderSkillName.Get();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_FALSE(mine->GetSceneObject().ActiveSelf()) << "hidden until a cast";
  EXPECT_FALSE(theirs->GetSceneObject().ActiveSelf());
  hud->ShowSkillText(Model::PlayerSides::MySide, "Fire Pot");
  EXPECT_TRUE(mine->GetSceneObject().ActiveSelf());
  EXPECT_EQ(mine->GetText(), "Fire Pot");
  EXPECT_FALSE(theirs->GetSceneObject().ActiveSelf());
  hud->ShowSkillText(Model::PlayerSides::DefenderSide, "Ice Wall");
  EXPECT_FALSE(mine->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(theirs->GetSceneObject().ActiveSelf());
  EXPECT_EQ(theirs->GetText(), "Ice Wall");
  hud->HideSkillText();
  EXPECT_FALSE(theirs->GetSceneObject().ActiveSelf());

  SceneObject* pops = view->PopScoreSpace.Get();
  const int before = pops->ChildCount();
  Board().ResultHost->CreateReduceStepPop(2);
  ASSERT_EQ(pops->ChildCount(), before + 1) << "a pop needs the step counter to stand at";
  SceneObject* pop = pops->GetChild(before);
  EXPECT_EQ(pop->GetComponentInChildren<Engine::Text>(true)->GetText(), "-2");
  EXPECT_EQ(pop->GetTransform().Position(), hud->StepDisplay->GetTransform().Position());
}


// The board's shakes reach the head-up display through each host that
// carries one: the element leaves its place for a second and then stands
// exactly where it stood. A shake that starts while one runs puts the
// element back first, so the second one cannot drift from a shaken pose.
TEST_F(BattleSceneTest, TheBoardsShakesMoveTheHudsElementsAndPutThemBack) {
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  DudodBoard& board = Board();
  ASSERT_NE(board.ResultHost, nullptr);
  ASSERT_NE(board.TouchHost, nullptr);
  struct Case {
    const char* name;
    SceneObject* element;
    std::function<void()> shake;
  };
  const Case cases[] = {
      {"a lost step shakes the main body", hud->MainBody.Get(), [&] { board.ResultHost->ShakeMainBody(0.5f); }},
      {"a step attack shakes the step counter", hud->StepDisplay.Get(), [&] { board.ResultHost->ShakeSteps(5.0f); }},
      {"a stick touch shakes the main body", hud->MainBody.Get(), [&] { board.TouchHost->ShakeHud(0.3f); }},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.element, nullptr) << c.name;
    const Vector3 rest = c.element->GetTransform().LocalPosition();
    c.shake();
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      moved = moved || c.element->GetTransform().LocalPosition() != rest;
    }
    EXPECT_TRUE(moved) << c.name;
    c.shake();
    EXPECT_EQ(c.element->GetTransform().LocalPosition(), rest) << c.name << ": the running shake ends at its place";
    Frames(20);
    EXPECT_NE(c.element->GetTransform().LocalPosition(), rest) << c.name;
    Frames(45);
    EXPECT_EQ(c.element->GetTransform().LocalPosition(), rest) << c.name << ": back after its second";
  }

  // A display that goes mid-shake takes its shake with it, and the hosts
  // then reach nothing.
  board.ResultHost->ShakeMainBody(0.5f);
  Frames(10);
  world->Destroy(&hud->GetSceneObject());
  Frames(1);
  board.ResultHost->ShakeMainBody(0.5f);
  board.ResultHost->ShakeSteps(5.0f);
  board.TouchHost->ShakeHud(0.3f);
  board.StartHost->SetAutoFillClosed(true);
  board.TurnHost->ShowBuffAttack(Model::PlayerSides::DefenderSide);
  Frames(70);
}

// A level that does not refill from the top marks the top as closed when
// the board starts; the start host shows and hides the mark.
TEST_F(BattleSceneTest, ALevelWithoutTopRefillShowsTheAutoFillClosedIndicator) {
  setup->Level->AutoFillOnTop = false;
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* closed = hud->AutoFillClosedIndicator.Get();
  ASSERT_NE(closed, nullptr);
  EXPECT_TRUE(closed->ActiveInHierarchy());
  ASSERT_NE(Board().StartHost, nullptr);
  Board().StartHost->SetAutoFillClosed(false);
  EXPECT_FALSE(closed->ActiveSelf());
  Board().StartHost->SetAutoFillClosed(true);
  EXPECT_TRUE(closed->ActiveSelf());
}

TEST_F(BattleSceneTest, ALevelThatRefillsFromTheTopLeavesTheAutoFillClosedIndicatorHidden) {
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->AutoFillClosedIndicator.Get(), nullptr);
  EXPECT_FALSE(hud->AutoFillClosedIndicator->ActiveSelf());
}

// The defender's buff attack pops in the stick-touch indicator in place of
// any other stick indicator, and the next step's clean-up hides it.
TEST_F(BattleSceneTest, ABuffAttackPopsInTheStickTouchIndicator) {
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* touch = hud->StickTouchIndicator.Get();
  SceneObject* pop = hud->PopIndicator.Get();
  ASSERT_NE(touch, nullptr);
  ASSERT_NE(pop, nullptr);
  ASSERT_NE(Board().TurnHost, nullptr);
  EXPECT_FALSE(touch->ActiveSelf());
  hud->ShowStickReadyToPop(0);
  ASSERT_TRUE(pop->ActiveSelf());
  Board().TurnHost->ShowBuffAttack(Model::PlayerSides::DefenderSide);
  EXPECT_TRUE(touch->ActiveSelf());
  EXPECT_FALSE(pop->ActiveSelf()) << "one stick indicator at a time";
  EXPECT_EQ(touch->GetTransform().LocalPosition(), pop->GetTransform().LocalPosition());
  EXPECT_EQ(touch->GetTransform().LocalScale().x, 0.0f) << "it grows in";
  Frames(15);
  EXPECT_GT(touch->GetTransform().LocalScale().x, 0.0f);
  Board().TurnHost->HideStickIndicators();
  EXPECT_FALSE(touch->ActiveSelf());
}

// The scene with the battle pack loaded first, as dudod and the battle
// harness load it.
class BattleSceneWithArtTest : public BattleSceneTest {
protected:
  void SetUp() override {
    withArt = true;
    BattleSceneTest::SetUp();
  }
  IndicatorComponent& Hud() { return *world->Find("Hud")->GetComponent<IndicatorComponent>(); }
  // A picture the pack gave, by name; null for a placeholder.
  Engine::SpritePtr Picture(const std::string& name) const {
    Engine::SpritePtr sprite = world->GetResources().FindSprite(name);
    return sprite && !sprite->File.empty() ? sprite : nullptr;
  }
  // What a digit text shows, read back from its glyphs' pictures in text
  // order: "hidden" when a glyph does not show, "?" for a glyph that is no
  // picture of the pack's.
  std::string Shown(const Engine::Ref<IndicatorComponent::DigiText>& ref) const {
    const IndicatorComponent::DigiText* digits = ref.Get();
    if (!digits) return "unset";
    std::string out;
    const auto& glyphs = digits->Images();
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
      const Engine::Image* glyph = it->Get();
      if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) return "hidden";
      out += Character(glyph->GetSprite());
    }
    return out;
  }
  std::string Character(const Engine::SpritePtr& sprite) const {
    if (!sprite) return "?";
    for (int d = 0; d < 10; ++d)
      if (sprite == Picture(DigitSpriteName(d))) return std::to_string(d);
    return sprite == Picture("Digits/Percent") ? "%" : "?";
  }
};

// The counters the board drives through its result host, and the ones the
// display is told directly, show their values in the pack's digits; a
// group that hides takes its digits with it.
TEST_F(BattleSceneWithArtTest, TheHudsCountersShowTheirDigitsInThePacksPictures) {
  Settle();
  IndicatorComponent& hud = Hud();
  IBoardResultHost& host = *Board().ResultHost;
  ASSERT_FALSE(hud.StepTextDisplay->text().empty()) << "the board's set-up shows its steps";
  EXPECT_EQ(Shown(hud.StepTextDisplay), hud.StepTextDisplay->text());

  struct Case {
    const char* name;
    std::function<void()> change;
    const Engine::Ref<IndicatorComponent::DigiText>* digits;
    const char* shown;
  };
  const Case cases[] = {
      {"steps", [&] { host.ShowSteps(12, false); }, &hud.StepTextDisplay, "12"},
      {"steps cut", [&] { host.ShowSteps(3, true); }, &hud.StepTextDisplay, "3"},
      {"a shield", [&] { host.ShowStepShield(2, true); }, &hud.StepShieldTextDisplay, "2"},
      {"the shield spent", [&] { host.ShowStepShield(0, false); }, &hud.StepShieldTextDisplay, "hidden"},
      {"the stick's count", [&] { host.ShowStickCount(3, 7); }, &hud.StickNumTextDisplay, "3"},
      {"the stick's size", [&] { host.ShowStickCount(3, 7); }, &hud.StickMaxNumTextDisplay, "7"},
      {"the stick count hidden", [&] { host.HideStickCount(); }, &hud.StickMaxNumTextDisplay, "hidden"},
      {"the towers", [&] { hud.UpdateTowerText(14); }, &hud.TowerTextDisplay, "14"},
      {"the dish length", [&] { host.ShowDishLength(2); }, &hud.DishLenTextDisplay, "2"},
      {"the score rate", [&] { host.ShowScoreRate(1.5f); }, &hud.ScoreRateDisplay, "150%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(Shown(*c.digits), c.shown);
  }
  const Engine::Image* glyph = hud.StepTextDisplay->Images().front().Get();
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->GetColor(), IndicatorComponent::Red) << "steps cut show red";
}

// The combo count draws its digits and its word in the pack's pictures, and
// shows again after the next step has cleared it.
TEST_F(BattleSceneWithArtTest, TheComboCountShowsItsDigitsAndWordAgainAfterAClear) {
  Settle();
  IndicatorComponent& hud = Hud();
  using Vessa::Extensions::Tessel::DigiSprite;
  DigiSprite* combo = hud.Combo.Get();
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(Board().TurnHost, nullptr);
  const auto shown = [&] {
    if (!combo->GetSceneObject().ActiveInHierarchy()) return std::string("hidden");
    std::string digits;
    for (const auto& r : combo->AllDigi) digits += r.Get() ? Character(r->GetSprite()) : "gone";
    const Engine::SpriteRenderer* word = combo->ComboImage();
    return digits + (word && word->GetSprite() && word->GetSprite() == Picture(IndicatorComponent::ComboWordSprite)
                         ? " combo"
                         : " no word");
  };
  Board().TurnHost->ShowCombo(12);
  EXPECT_EQ(shown(), "12 combo");
  Board().TurnHost->HideCombo();
  EXPECT_EQ(shown(), "hidden");
  Frames(1);
  Board().TurnHost->ShowCombo(3);
  EXPECT_EQ(shown(), "3 combo") << "the digit sample outlives a clear";
}

// The indexed images show the pack's picture their operation picks, and
// none of them drew from the effect random when it started.
TEST_F(BattleSceneWithArtTest, TheHudsIndexedImagesShowThePictureTheirOperationPicks) {
  Settle();
  IndicatorComponent& hud = Hud();
  const auto picture = [](const Engine::Ref<IndicatorComponent::IndexedImage>& ref) {
    const auto* image = ref.Get();
    const auto* shown = image ? image->GetSceneObject().GetComponent<Engine::Image>() : nullptr;
    return shown ? shown->GetSprite() : nullptr;
  };
  ASSERT_NE(GamePlays::Setup(), nullptr);
  const auto profession =
      static_cast<std::size_t>(GamePlays::Setup()->GetCardDeckProfession(Model::PlayerSides::MySide));
  ASSERT_LT(profession, hud.StepImageDisplay->sprites.size());
  EXPECT_EQ(picture(hud.StepImageDisplay), hud.StepImageDisplay->sprites[profession]) << "the side's profession";
  EXPECT_NE(picture(hud.StepImageDisplay), nullptr);
  EXPECT_EQ(picture(hud.TowerImageDisplay), Picture("Battle/TowerIcon"));
  const auto background = static_cast<std::size_t>(Board().BackgroundIndex);
  ASSERT_LT(background, hud.Background->sprites.size());
  EXPECT_EQ(picture(hud.Background), hud.Background->sprites[background]) << "the level's, through the start host";
  EXPECT_NE(picture(hud.Background), nullptr);

  struct Case {
    std::int32_t count;
    bool shown;
    const char* picture;
  };
  const Case cases[] = {{4, true, "Battle/MatchCount4"},
                        {6, true, "Battle/MatchCount6"},
                        {9, true, "Battle/MatchCount7"},
                        {3, false, "Battle/MatchCount7"},
                        {5, true, "Battle/MatchCount5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    hud.ShowMatchCount(c.count);
    EXPECT_EQ(hud.MatchCountIndicator->GetSceneObject().ActiveInHierarchy(), c.shown);
    EXPECT_EQ(picture(hud.MatchCountIndicator), Picture(c.picture));
    EXPECT_NE(picture(hud.MatchCountIndicator), nullptr);
  }

  ASSERT_NE(Board().StartHost, nullptr);
  Board().StartHost->UpdateBackground(2, Infos::SceneColorMode::Dark);
  EXPECT_EQ(picture(hud.Background), Picture("Battle/Background3"));
  EXPECT_EQ(hud.Background->GetSceneObject().GetComponent<Engine::Image>()->GetColor(), hud.BackgroundColorDark);
}

// Both ways the board takes a step away show the display's minus-one-step
// banner: the result host's (a step's time run out) and the touch host's
// (a stick overflow). Once the display is gone or going, neither reaches
// anything.
TEST_F(BattleSceneTest, ALostStepShowsTheMinusOneStepBannerWhileTheHudLives) {
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* banner = hud->ReduceOneStep.Get();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(Board().ResultHost, nullptr);
  ASSERT_NE(Board().TouchHost, nullptr);
  EXPECT_FALSE(banner->ActiveSelf()) << "hidden until a step is lost";
  const std::pair<const char*, std::function<void()>> hosts[] = {
      {"the result host", [&] { Board().ResultHost->ShowLostStep(); }},
      {"the touch host", [&] { Board().TouchHost->ShowLostStep(); }},
  };
  for (const auto& [name, lose] : hosts) {
    SCOPED_TRACE(name);
    lose();
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(hud->CurrentBanner(), banner);
    Frames(2);
    EXPECT_GT(banner->GetTransform().LocalScale().x, 0.0f) << "it grows in";
    Frames(120);
    EXPECT_FALSE(banner->ActiveSelf()) << "and goes by itself";
  }

  // Going: destroyed in this frame. Gone: after it.
  const std::shared_ptr<IBoardResultHost> result = Board().ResultHost;
  const std::shared_ptr<IStickTouchHost> touch = Board().TouchHost;
  world->Destroy(&hud->GetSceneObject());
  const int tweens = world->Tweens().ActiveCount();
  result->ShowLostStep();
  touch->ShowLostStep();
  EXPECT_EQ(world->Tweens().ActiveCount(), tweens) << "no banner starts";
  Frames(1);
  result->ShowLostStep();
  touch->ShowLostStep();
  Frames(60);
}

// A stick overflow that costs a step, played through the engine's pointer:
// two different pieces fill a stick of two, the step ends, the stick
// overflows and the banner shows.
TEST_F(BattleSceneTest, AStickOverflowThatCostsAStepShowsTheMinusOneStepBanner) {
  const std::shared_ptr<Infos::GameConfigInfo> config = Infos::GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  struct Restore {
    std::shared_ptr<Infos::GameConfigInfo> config;
    bool was;
    ~Restore() { config->StickOverflowReduceStep = was; }
  } restore{config, config->StickOverflowReduceStep};
  config->StickOverflowReduceStep = true;
  setup->Stick->StickLength = 2;
  Settle();
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* banner = hud->ReduceOneStep.Get();
  ASSERT_NE(banner, nullptr);
  const std::int32_t steps = Board().StepRest;
  Replace(2, 7, "Apple");
  Replace(3, 7, "Cherry");
  Tap(Cell(2, 7));
  Settle();
  EXPECT_FALSE(banner->ActiveSelf()) << "one of two";
  Tap(Cell(3, 7));
  bool shown = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    shown = banner->ActiveSelf();
    if (!shown) Frames(1);
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(hud->CurrentBanner(), banner);
  Settle();
  const auto record = Board().GetRecordInfo();
  ASSERT_NE(record, nullptr);
  bool overflowed = false;
  for (const auto& step : record->Steps)
    overflowed = overflowed || step->Action == static_cast<std::uint8_t>(Model::ReplayActionType::Overflow);
  EXPECT_TRUE(overflowed);
  EXPECT_EQ(Board().StepRest, steps - 2) << "the step played and the step lost";
}


// The paths of the objects drawn now: active themselves and under active
// parents. The energy-ball counters are left out: like the head-up
// display's digits they come and go with the balls a side stores.
void ActivePathsUnder(const SceneObject& o, const std::string& parent, std::multiset<std::string>& out) {
  if (!o.ActiveInHierarchy() || o.GetComponent<EnergyBallComponent>()) return;
  const std::string path = parent.empty() ? o.Name() : parent + "/" + o.Name();
  out.insert(path);
  for (int i = 0; i < o.ChildCount(); ++i) ActivePathsUnder(*o.GetChild(i), path, out);
}

class BattleSceneDrawnTest : public BattleSceneWithArtTest {
protected:
  // The board view's drawn objects: its pieces, the stick, the pets and the
  // spaces every pop, blast and flight puts its effects in. (The head-up
  // display's digits come and go with the values they show.)
  std::multiset<std::string> ActivePaths() const {
    std::multiset<std::string> out;
    ActivePathsUnder(view->GetSceneObject(), "", out);
    return out;
  }
  // What one count of paths has more of than another, for a failure's note.
  static std::string More(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
    std::vector<std::string> extra;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(extra));
    std::string out;
    for (const std::string& p : extra) out += " " + p;
    return out;
  }
  // The screen height of one line of a text as drawn: its font size in its
  // own space, taken to the screen directly for an overlay canvas, else
  // through the scene's camera.
  float LineHeight(const Engine::Text& text) const {
    const Engine::Transform& tr = text.GetTransform();
    const Engine::Canvas* canvas = text.GetSceneObject().GetComponentInParent<Engine::Canvas>();
    const bool overlay = canvas && canvas->Mode == Engine::RenderMode::ScreenSpaceOverlay;
    const Engine::Camera* camera = overlay ? nullptr : world->MainCamera();
    const Vector3 a = tr.TransformPoint({0, 0, 0});
    const Vector3 b = tr.TransformPoint({0, static_cast<float>(text.FontSize), 0});
    const Engine::Vector2 sa = Engine::Canvas::WorldToScreenPoint(camera, a);
    const Engine::Vector2 sb = Engine::Canvas::WorldToScreenPoint(camera, b);
    return std::abs(sb.y - sa.y);
  }
  void EndTheMove() {
    SceneObject* finish = Hud().FinishIndicator.Get();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(finish->ActiveInHierarchy());
    const Vector3 s = world->MainCamera()->WorldToScreenPoint(finish->GetTransform().Position());
    Tap({s.x, s.y});
    Settle();
  }
};

// A floating number reads at the size of the head-up display's texts, over
// the cell it rose from, and is gone 0.4 s after its rise.
TEST_F(BattleSceneDrawnTest, AFloatingScoreOrHitReadsAtTheHudsTextSizeOverItsCellAndGoes) {
  Settle();
  // The head-up display's skill name, a text of the overlay canvas.
  const Engine::Text* hudText = Hud().MySkillName.Get();
  ASSERT_NE(hudText, nullptr);
  const float hudLine = LineHeight(*hudText);
  ASSERT_GT(hudLine, 0.0f);
  SceneObject* space = world->Find("Board/PopScoreSpace");
  ASSERT_NE(space, nullptr);
  struct Case {
    const char* name;
    std::function<void()> pop;
  };
  const Case cases[] = {
      {"a score", [&] { view->CreatePopScore(3, 4, 18); }},
      {"a lost hp", [&] { view->CreateReduceHpPop(3, 4, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = space->ChildCount();
    c.pop();
    ASSERT_EQ(space->ChildCount(), before + 1);
    SceneObject* pop = space->GetChild(before);
    const Engine::Ref<SceneObject> ref = pop->GetRef();
    auto* component = pop->GetComponent<PopScoreComponent>();
    ASSERT_NE(component, nullptr);
    Frames(15);  // grown in
    const Engine::Text* text = pop->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_SEEN(*world, &text->GetSceneObject());
    const float line = LineHeight(*text);
    EXPECT_GT(line, hudLine * 0.6f);
    EXPECT_LT(line, hudLine * 1.6f);
    // Over its cell: inside the cell's column on the screen, and above its
    // bottom by less than two cells.
    const Engine::Vector2 left = Cell(3, 4), right = Cell(4, 4);
    const Vector3 at = world->MainCamera()->WorldToScreenPoint(text->GetTransform().Position());
    const float cell = right.x - left.x;
    EXPECT_GT(at.x, left.x - cell / 2);
    EXPECT_LT(at.x, right.x - cell / 2);
    EXPECT_GT(at.y, left.y - cell / 2);
    EXPECT_LT(at.y, left.y + 2 * cell);
    Frames(static_cast<int>((component->Duration + 0.4f) * 60) - 15 + 3);
    EXPECT_FALSE(ref) << "gone 0.4 s after its rise";
  }
}

// An undo of the step's pierces, by the undo button or by a card's skill
// panel, puts the stick's counter back to what the stick holds: it once
// kept the pierced count over an empty stick. The steps do not move.
TEST_F(BattleSceneWithArtTest, AnUndoneStepsStickCounterShowsWhatTheStickHolds) {
  for (const int pierces : {1, 2}) {
    SCOPED_TRACE(std::to_string(pierces) + " pierced");
    Settle();
    Replace(2, 7, "Apple");
    Replace(4, 7, "Cherry");
    for (int u : {2, 4}) {
      if (u == 2 + 2 * pierces) break;
      Tap(Cell(static_cast<float>(u), 7));
      Settle();
    }
    const auto held = stick->StickMain()->PieceCount();
    ASSERT_EQ(Shown(Hud().StickNumTextDisplay), std::to_string(held)) << "the counter follows the pierces";
    const auto steps = Board().StepRest;
    stick->Steps().UndoStickActions();
    Frames(30);
    EXPECT_EQ(stick->StickMain()->PieceCountStep(), 0);
    EXPECT_EQ(Shown(Hud().StickNumTextDisplay), std::to_string(stick->StickMain()->PieceCount()));
    EXPECT_EQ(Board().StepRest, steps);
  }
}

// What the head-up display counts reads at a player's size and none of it
// lies over another: the digits were once 15 pixels high at 720x1280, and a
// level's goal counts sat over the steps' shield and the progress bar in 49
// pixel figures. Walked with every count of goals a level can give and the
// widest values each counter shows.
class HudReadingTest : public BattleSceneDrawnTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudReadingTest, TheCountersAndGoalsReadAtAPlayersSizeAndNoneLiesOverAnother) {
  constexpr float kFloor = 20;  // pixels of the 720x1280 screen
  const char* const kinds[] = {"Apple", "Bean", "Cherry", "Date"};
  const int goals = GetParam();
  {
    Settle();
    IndicatorComponent& hud = Hud();
    IBoardResultHost& host = *Board().ResultHost;
    host.ShowSteps(88, false);
    host.ShowStepShield(8, true);
    host.ShowStickCount(8, 9);
    hud.UpdateTowerText(14);
    host.ShowDishLength(12);
    host.ShowScoreRate(1.88f);
    auto condition = std::make_shared<Infos::LevelWinCondition_PopPiece>();
    for (int i = 0; i < goals; ++i) {
      auto piece = std::make_shared<Infos::PopPieceCondition>();
      piece->Piece = kinds[i];
      piece->Count = 88;
      condition->Pieces.push_back(piece);
    }
    const std::shared_ptr<ILevelGoal> chosen = view->SetupLevelGoal(condition);
    auto* panel = dynamic_cast<LevelGoalPopPieceComponent*>(chosen.get());
    ASSERT_NE(panel, nullptr);
    panel->SetupCounter();
    Frames(40);

    // Each thing a player reads: a counter's digits as one, an icon, a
    // goal's picture and its count.
    struct Read {
      std::string name;
      std::vector<const SceneObject*> parts;
    };
    std::vector<Read> reads;
    const auto digits = [&](const char* name, const Engine::Ref<IndicatorComponent::DigiText>& group) {
      Read r{name, {}};
      if (const auto* g = group.Get())
        for (const auto& glyph : g->Images())
          if (const Engine::Image* image = glyph.Get(); image && image->GetSceneObject().ActiveInHierarchy())
            r.parts.push_back(&image->GetSceneObject());
      ASSERT_FALSE(r.parts.empty()) << name << " shows no digit";
      reads.push_back(std::move(r));
    };
    digits("steps", hud.StepTextDisplay);
    digits("shield", hud.StepShieldTextDisplay);
    digits("stick count", hud.StickNumTextDisplay);
    digits("stick size", hud.StickMaxNumTextDisplay);
    digits("towers", hud.TowerTextDisplay);
    digits("dish length", hud.DishLenTextDisplay);
    digits("score rate", hud.ScoreRateDisplay);
    const SceneObject* slash = world->Find("Hud/StickNumGroup/Counter/Slash");
    ASSERT_NE(slash, nullptr) << "the stick's count and size read as one over the other";
    reads.push_back({"stick slash", {slash}});
    for (const auto* slot : {panel->Goal1.Get(), panel->Goal2.Get(), panel->Goal3.Get(), panel->Goal4.Get()}) {
      if (!slot || !slot->GetSceneObject().ActiveInHierarchy()) continue;
      const std::string name = "goal " + slot->GetSceneObject().Name();
      ASSERT_NE(slot->IconDisplay(), nullptr) << name;
      ASSERT_NE(slot->TextCount.Get(), nullptr) << name;
      reads.push_back({name + " picture", {slot->IconDisplay()}});
      reads.push_back({name + " count", {&slot->TextCount.Get()->GetSceneObject()}});
    }
    ASSERT_EQ(reads.size(), 8u + 2u * static_cast<std::size_t>(goals));

    std::vector<Engine::Rect> boxes;
    for (const Read& r : reads) {
      SCOPED_TRACE(r.name);
      Engine::Rect box;
      bool first = true;
      for (const SceneObject* part : r.parts) {
        EXPECT_SEEN(*world, part);
        const Engine::Rect b = Engine::Testing::SeenBounds(*world, *part);
        EXPECT_GE(b.height, kFloor) << Engine::Testing::PathOf(*part);
        if (first) box = b;
        const float x0 = std::min(box.xMin(), b.xMin()), y0 = std::min(box.yMin(), b.yMin());
        const float x1 = std::max(box.xMax(), b.xMax()), y1 = std::max(box.yMax(), b.yMax());
        box = Engine::Rect(x0, y0, x1 - x0, y1 - y0);
        first = false;
      }
      boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        const Engine::Rect& p = boxes[a];
        const Engine::Rect& q = boxes[b];
        const float w = std::min(p.xMax(), q.xMax()) - std::max(p.xMin(), q.xMin());
        const float h = std::min(p.yMax(), q.yMax()) - std::max(p.yMin(), q.yMin());
        // A glyph's frame is wider than the ink it holds: a touch of two
        // pixels is no overlap a player sees.
        EXPECT_FALSE(w > 2 && h > 2) << reads[a].name << " lies over " << reads[b].name << " (" << p.xMin() << ","
                                     << p.yMin() << " " << p.width << "x" << p.height << " and " << q.xMin() << ","
                                     << q.yMin() << " " << q.width << "x" << q.height << ")";
      }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGoalCount, HudReadingTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Goals";
                         });

// Puts the client texts of one shipped language whose keys start with
// `prefix` into `data`; answers how many.
int UseShippedTexts(const std::string& language, const std::string& prefix, Model::Testing::FakeModelData& data) {
  const std::string path = std::string(DUDOD_SCENE_FOLDER) + "/../packs/builtin/" + language + ".json";
  std::ifstream in(path);
  if (!in) return 0;
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto doc = Engine::ParseSceneJson(json);
  if (!doc) return 0;
  int found = 0;
  for (const auto& table : (*doc)["DataCollection"].Items()) {
    if (table["Key"].AsString("") != "ClientText") continue;
    for (const auto& row : table["Data"].Items()) {
      const std::string key = row["Key"].AsString("");
      if (key.rfind(prefix, 0) != 0) continue;
      auto info = std::make_shared<Model::ClientTextInfo>();
      info->Text = row["Component"].Items().at(0)["Text"].AsString("");
      data.Add(key, info);
      ++found;
    }
  }
  return found;
}

// Each prompt under the board reads at a player's size, lies where a tap
// ends or serves the move (the action area below the board), and clear of
// the stick's count: the prompt once was 14 pixels high with the count's
// picture over its words.
class StickPromptTest : public BattleSceneDrawnTest, public ::testing::WithParamInterface<const char*> {
protected:
  void UseTheShippedTexts() {
    ASSERT_EQ(UseShippedTexts(GetParam(), "ClientText.StickOp_", data), 3) << "the three prompts";
  }
  Model::Testing::FakeModelData data;
};

TEST_P(StickPromptTest, EachReadsInTheActionAreaClearOfTheSticksCount) {
  ASSERT_NO_FATAL_FAILURE(UseTheShippedTexts());
  Settle();
  IndicatorComponent& hud = Hud();
  Board().ResultHost->ShowStickCount(8, 9);
  struct Case {
    const char* name;
    std::function<void()> show;
    const Engine::Ref<SceneObject>* arrow;
  };
  const Case cases[] = {
      // Served by the board itself, which keeps it only while the stick
      // holds a match.
      {"ready to serve",
       [&] {
         for (int u = 2; u <= 4; ++u) Replace(u, 7, "Apple");
         for (int u = 2; u <= 4; ++u) {
           Tap(Cell(static_cast<float>(u), 7));
           Settle();
         }
       },
       nullptr},
      {"full", [&] { hud.ShowStickFull(false, true); }, &hud.FullIndicator},
      {"end the move", [&] { hud.ShowClickToMoveDown(); }, &hud.FinishIndicator},
  };
  const float cell = Cell(1, 0).x - Cell(0, 0).x;
  // The board cell under a screen point, counted as the stick counts its
  // taps (rows go on below the board).
  const auto cellAt = [&](Engine::Vector2 at) {
    const Engine::Vector2 origin = Cell(0, 0);
    return std::pair{static_cast<int>(std::floor((at.x - origin.x) / cell + 0.5f)),
                     static_cast<int>(std::floor((origin.y - at.y) / cell + 0.5f))};
  };
  std::vector<const SceneObject*> count;
  for (const auto* digits : {hud.StickNumTextDisplay.Get(), hud.StickMaxNumTextDisplay.Get()})
    for (const auto& glyph : digits->Images())
      if (const Engine::Image* image = glyph.Get(); image && image->GetSceneObject().ActiveInHierarchy())
        count.push_back(&image->GetSceneObject());
  count.push_back(hud.StickNumGroup.Get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hud.HideStickIndicators();
    c.show();
    Frames(30);
    const Engine::Text* text = hud.StickOperationText.Get();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->GetText().empty());
    EXPECT_SEEN(*world, &text->GetSceneObject());
    EXPECT_GE(LineHeight(*text) * 1280.0f / static_cast<float>(world->ScreenHeight()), 16.0f);
    const Engine::Rect words = Engine::Testing::SeenBounds(*world, text->GetSceneObject());
    const auto [u, v] = cellAt({words.x + words.width / 2, words.y + words.height / 2});
    EXPECT_TRUE(stick->IsInActionArea(u, v)) << "the words' centre lies in cell " << u << "," << v;
    if (c.arrow) {
      ASSERT_NE(c.arrow->Get(), nullptr);
      EXPECT_SEEN(*world, c.arrow->Get());
    }
    for (const SceneObject* part : count) {
      EXPECT_SEEN(*world, part);
      const Engine::Rect b = Engine::Testing::SeenBounds(*world, *part);
      const float w = std::min(words.xMax(), b.xMax()) - std::max(words.xMin(), b.xMin());
      const float h = std::min(words.yMax(), b.yMax()) - std::max(words.yMin(), b.yMin());
      EXPECT_FALSE(w > 0 && h > 0) << Engine::Testing::PathOf(*part) << " lies over the words";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, StickPromptTest, ::testing::Values("en_us", "zh_cn", "zh_tw"));

// A tap on the head-up display's stick icon opens the scene's stick panel
// over the battle: the player sees its four lines, each with the stick's
// own figure; the board takes no step from it, and the next touch closes it.
class StickPanelTest : public BattleSceneDrawnTest, public ::testing::WithParamInterface<const char*> {
protected:
  Model::Testing::FakeModelData data;
};

TEST_P(StickPanelTest, TheStickIconOpensTheStickPanelWithItsFourFigures) {
  ASSERT_EQ(UseShippedTexts(GetParam(), "ClientText.StickInfo_", data), 4) << "the panel's four lines";
  Settle();
  IndicatorComponent* hud = &Hud();
  ASSERT_NE(hud->StickIconButton.Get(), nullptr);
  // The panel hides itself when made, so it is found by its component.
  auto* tips = world->FindFirstOfType<StickInfoTips>(true);
  ASSERT_NE(tips, nullptr) << "the battle scene holds the stick panel";
  SceneObject* panel = &tips->GetSceneObject();
  ASSERT_NE(tips->InfoText.Get(), nullptr) << "the panel's text is given by the scene";
  EXPECT_FALSE(panel->ActiveSelf()) << "closed until asked";
  const std::int32_t steps = Board().StepRest;
  const Engine::Rect icon = Engine::Testing::SeenBounds(*world, hud->StickIconButton->GetSceneObject());
  Tap({icon.x + icon.width / 2, icon.y + icon.height / 2});
  ASSERT_TRUE(panel->ActiveSelf());
  Engine::Text* info = tips->InfoText.Get();
  EXPECT_SEEN(*world, &info->GetSceneObject());
  const std::string text = info->GetText();
  EXPECT_EQ(text, StickInfoTips::InfoOf(&Board()));
  const auto stick = Board().StickMain();
  ASSERT_NE(stick, nullptr);
  const std::string figures[] = {std::to_string(stick->StickSize), std::to_string(stick->PieceCount()),
                                 std::to_string(stick->StickAttackPower)};
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 4u) << text;
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NE(lines[k].find(figures[k]), std::string::npos) << "line " << k + 1 << " shows its figure: " << lines[k];
  for (const std::string& line : lines) EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) << line;
  Settle();
  EXPECT_EQ(Board().StepRest, steps);
  // The next touch, anywhere, closes it.
  Engine::Input& input = world->GetInput();
  input.PressPointer({10, 10});
  Frames(1);
  input.ReleasePointer();
  Frames(1);
  EXPECT_FALSE(panel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, StickPanelTest, ::testing::Values("en_us", "zh_cn", "zh_tw"));


// The dark layer of a lesson and of a rainbow blast covers the whole screen
// (it once was a square of two by two cells at the board's centre); a
// lesson's chosen piece is drawn above it and its neighbours under it.
TEST_F(BattleSceneDrawnTest, TheDarkLayerCoversTheScreenAndALessonsPieceIsDrawnAboveIt) {
  Settle();
  SceneObject* dark = Hud().BlackScreen.Get() ? &Hud().BlackScreen.Get()->GetSceneObject() : nullptr;
  ASSERT_NE(dark, nullptr);
  const std::int32_t chosenU = 1, chosenV = 7;
  struct Case {
    const char* name;
    std::function<void()> show;
    bool chosen;  // a lesson's piece is lifted above the layer
  };
  const Case cases[] = {
      {"a lesson", [&] { Board().HighlightPieces({{chosenU, chosenV}}, Infos::LayerId::Main, false); }, true},
      {"a rainbow blast", [&] { Board().Effects->ShowDarkScreen(0.6f, 0.8f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    Frames(60);  // faded in
    ASSERT_TRUE(dark->ActiveInHierarchy());
    const Engine::Rect drawn = Engine::Testing::SeenBounds(*world, *dark);
    EXPECT_LE(drawn.xMin(), 0.0f);
    EXPECT_LE(drawn.yMin(), 0.0f);
    EXPECT_GE(drawn.xMax(), static_cast<float>(world->ScreenWidth()));
    EXPECT_GE(drawn.yMax(), static_cast<float>(world->ScreenHeight()));
    // Every cell but the chosen one lies under the layer.
    for (std::int32_t v = 0; v < Board().LayerMain().SizeV(); ++v)
      for (std::int32_t u = 0; u < Board().LayerMain().SizeU(); ++u) {
        const bool chosen = c.chosen && u == chosenU && v == chosenV;
        const SceneObject* top = Engine::Testing::TopmostDrawnAt(*world, Cell(static_cast<float>(u),
                                                                              static_cast<float>(v)));
        ASSERT_NE(top, nullptr) << u << "," << v;
        if (chosen) {
          const DudodPiece* piece = Board().LayerMain().GetPiece(u, v);
          ASSERT_NE(piece, nullptr);
          const PieceComponent* pieceView = PieceComponent::Of(*piece);
          ASSERT_NE(pieceView, nullptr);
          EXPECT_TRUE(top == &pieceView->GetSceneObject() || top->IsChildOf(pieceView->GetSceneObject()))
              << "the chosen piece is drawn above the dark layer, not " << Engine::Testing::PathOf(*top);
        } else {
          EXPECT_EQ(top, dark) << u << "," << v << " lies under " << Engine::Testing::PathOf(*top);
        }
      }
    if (c.chosen) Board().CancelHighlightPieces(Infos::LayerId::Main);
    else Board().Effects->HideDarkScreen(0.1f);
    Frames(60);
    EXPECT_FALSE(dark->ActiveInHierarchy()) << "the layer goes again";
  }
}

// The goal bar's stars: a reached one is drawn lit, an unreached one unlit.
TEST_F(BattleSceneDrawnTest, AReachedGoalStarDrawsLitAndAnUnreachedOneUnlit) {
  Settle();
  SceneObject* barObject = world->Find("HudCanvas/GoalBar");
  ASSERT_NE(barObject, nullptr);
  auto* bar = barObject->GetComponent<GoalProgressBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Stars.size(), 3u);
  // The sample level's thresholds are 0, so its start lights every star.
  bar->UpdateStar(2, false);
  bar->UpdateStar(1, true);
  const Engine::Image* lit = bar->Stars[0].Get();
  const Engine::Image* unlit = bar->Stars[1].Get();
  ASSERT_NE(lit, nullptr);
  ASSERT_NE(unlit, nullptr);
  ASSERT_NE(lit->GetSprite(), nullptr);
  ASSERT_NE(unlit->GetSprite(), nullptr);
  EXPECT_FALSE(lit->GetSprite()->File.empty()) << "a picture of the pack";
  EXPECT_FALSE(unlit->GetSprite()->File.empty()) << "a picture of the pack";
  EXPECT_NE(lit->GetSprite(), unlit->GetSprite());
  EXPECT_SEEN(*world, &lit->GetSceneObject());
  EXPECT_SEEN(*world, &unlit->GetSceneObject());
  bar->UpdateStar(1, false);
  EXPECT_EQ(lit->GetSprite(), unlit->GetSprite()) << "unlit again";
}

// What a move's pops, blasts and flights start ends: five seconds after the
// board rests, as many objects are drawn on the board as before the move.
TEST_F(BattleSceneDrawnTest, EveryEffectOfAMoveEndsAndTheDrawnObjectsComeBackToTheirCount) {
  Settle();
  Frames(300);
  const std::multiset<std::string> before = ActivePaths();
  Replace(2, 7, "Apple");
  Replace(3, 7, "Apple");
  Replace(4, 7, "Apple");
  for (int u = 2; u <= 4; ++u) {
    Tap(Cell(static_cast<float>(u), 7));
    Settle();
  }
  ASSERT_EQ(stick->StickMain()->PieceCount(), 0) << "the triple popped";
  EndTheMove();
  Frames(300);
  const std::multiset<std::string> after = ActivePaths();
  EXPECT_EQ(after.size(), before.size()) << "left:" << More(after, before) << "; gone:" << More(before, after);
}

// The goal bar's score follows every score change and ends on the win
// window's score: the level clear's bonus dishes, one per step left, bring
// their points in as the defender's share, which the text counts too.
TEST_F(BattleSceneDrawnTest, TheHudScoreFollowsEveryChangeAndEndsOnTheWinWindowsScore) {
  const std::shared_ptr<Model::BattleConfig> saved = Model::BattleConfig::Default();
  auto battle = std::make_shared<Model::BattleConfig>();
  battle->StepBonusScoreRate = 0.1f;
  Model::BattleConfig::SetDefault(battle);
  struct Restore {
    std::shared_ptr<Model::BattleConfig> config;
    ~Restore() { Model::BattleConfig::SetDefault(config); }
  } restore{saved};
  setup->ThreeStarScore = 1000;  // each bonus dish carries 100
  Settle();
  SceneObject* barObject = world->Find("HudCanvas/GoalBar");
  ASSERT_NE(barObject, nullptr);
  auto* bar = barObject->GetComponent<GoalProgressBar>();
  ASSERT_NE(bar, nullptr);
  // Cleared by the first pierce.
  Board().LevelGoal = std::make_shared<ScoreGoal>(Board(), 0.0f);
  const auto whole = [&] { return std::to_string(TruncatedScore(Board().Score + Board().ScoreFromDefender)); };
  std::set<std::string> shown;
  const auto check = [&] {
    if (!barObject->ActiveInHierarchy()) return;
    const std::string digits = Shown(bar->ScoreText);
    EXPECT_EQ(digits, whole()) << "at " << Board().Score << " + " << Board().ScoreFromDefender;
    shown.insert(digits);
  };
  Replace(3, 7, "Apple");
  Tap(Cell(3, 7));
  Settle();
  // The move ends on a tap of the finish arrow; its end clears the level.
  SceneObject* finish = Hud().FinishIndicator.Get();
  ASSERT_NE(finish, nullptr);
  const Vector3 arrow = world->MainCamera()->WorldToScreenPoint(finish->GetTransform().Position());
  Tap({arrow.x, arrow.y});
  int frames = 0;
  for (; frames < 6000 && Board().GameResult() != GameResults::Win && !HasFailure(); ++frames) {
    Frames(1);
    check();
  }
  ASSERT_EQ(Board().GameResult(), GameResults::Win) << "after " << frames << " frames";
  ASSERT_GT(Board().ScoreFromDefender, 0.0f) << "the bonus dishes scored";
  EXPECT_GT(shown.size(), 1u) << "the text moved with the bonus";
  const SceneObject* first = bar->ScoreText->Images().empty() ? nullptr : &bar->ScoreText->Images().front()->GetSceneObject();
  EXPECT_SEEN(*world, first);
  // The win window's final score is this sum, cut the same way
  // (WinWindow::SetupWindow); its own flow needs the game server.
  EXPECT_EQ(Shown(bar->ScoreText), whole()) << "the head-up display ends on the win window's score";
  EXPECT_NE(Shown(bar->ScoreText), std::to_string(TruncatedScore(Board().Score))) << "the bonus counted";
}

// The win window is drawn over everything the won board leaves on the
// screen: the stick, its pieces, the prompts and the arrow. The won board
// opens the scene's own window, which counts once the server's answer sets
// its stage (as the level's settlement does); its OK is a plain coloured
// plate whose label is what the player reads, and a tap on that label the
// first frame it is seen takes the window on: nothing holds the OK once it
// is drawn.
TEST_F(BattleSceneDrawnTest, TheWinWindowIsDrawnOverTheStickAndItsPromptsAndItsOkAnswersOnceSeen) {
  // The game server's end of the connection: the win's request waits on
  // its channel until the test answers it.
  const VavoviClientGlobal::TestScope scope;
  const auto server = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(32, 32);
  VavoviClientGlobal::InitializeClient(server);
  server->Connect("10.0.0.1", 7000);
  device->RunQueuedActions();
  struct Hang {
    std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> transport;
    ~Hang() { transport->Dispose(); }
  } hang{server};
  setup->Stick->StickLength = 2;
  Settle();
  Board().LevelGoal = std::make_shared<ScoreGoal>(Board(), 0.0f);
  Replace(2, 7, "Apple");
  Replace(3, 7, "Cherry");
  Tap(Cell(2, 7));
  Settle();
  Tap(Cell(3, 7));
  auto* windows = world->Find("BattleScreens")->GetComponent<BattleResultWindowsComponent>();
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(windows->Handlers(), nullptr);
  SceneObject* panel = windows->Win.Panel.Get();
  ASSERT_NE(panel, nullptr);
  Engine::Text* label = windows->Win.OkLabel.Get();
  ASSERT_NE(label, nullptr);
  for (int i = 0; i < 6000 && !panel->ActiveInHierarchy(); ++i) Frames(1);
  ASSERT_EQ(Board().GameResult(), GameResults::Win);
  ASSERT_TRUE(panel->ActiveInHierarchy()) << "the won board opens the win window";
  EXPECT_NOT_SEEN(*world, &label->GetSceneObject()) << "no way on before the server's answer";
  // The answer: two stars and no reward bundle; the count starts.
  const std::shared_ptr<WinWindow> window = windows->Handlers()->Win;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(server->IsChannelBusy(1)) << "the win's request was sent";
  auto answer = std::make_shared<Protocol::FinishLevelResult>();
  answer->Star = 2;
  server->Reply(Vessa::Boxed(answer), 1);
  device->RunQueuedActions();
  EXPECT_EQ(window->FinishStar, 2);
  int frames = 0;
  for (; frames < 600 && !Engine::Testing::IsSeen(*world, &label->GetSceneObject()); ++frames) Frames(1);
  ASSERT_SEEN(*world, &label->GetSceneObject()) << "after " << frames << " frames of the count";
  // Every point of the window is the window's: nothing of the board, the
  // stick, its pieces or the prompts shows through it.
  const Engine::Rect area = Engine::Testing::SeenBounds(*world, *panel);
  ASSERT_GT(area.width, 0.0f);
  for (float y = area.y + 1; y < area.yMax(); y += 10)
    for (float x = area.x + 1; x < area.xMax(); x += 10) {
      const SceneObject* top = Engine::Testing::TopmostDrawnAt(*world, {x, y});
      ASSERT_NE(top, nullptr) << "at " << x << ", " << y;
      bool inWindow = false;
      for (const SceneObject* o = top; o && !inWindow; o = o->Parent()) inWindow = o == panel;
      ASSERT_TRUE(inWindow) << Engine::Testing::PathOf(*top) << " is drawn over the win window at " << x << ", " << y;
    }
  // Its heading reads from the first frame: the level cleared.
  Engine::Text* heading = windows->Win.Title.Get();
  ASSERT_NE(heading, nullptr);
  EXPECT_FALSE(heading->GetText().empty());
  EXPECT_SEEN(*world, &heading->GetSceneObject());
  // The tap the same frame the OK is seen.
  Tap(Engine::Testing::SeenBounds(*world, label->GetSceneObject()).Center());
  EXPECT_FALSE(panel->ActiveInHierarchy()) << "the OK took the window on";
  EXPECT_FALSE(window->_buttonEnabled);
  EXPECT_NOT_SEEN(*world, &label->GetSceneObject());
}

// Every window of the battle is an opaque body (the board once showed
// through the win, lose and lesson windows), and a result window shown
// has its heading in sight over its body.
TEST_F(BattleSceneDrawnTest, EveryBattleWindowHasAnOpaqueBodyAndTheResultWindowsHeadingsAreSeen) {
  Settle();
  struct Case {
    const char* body;
    const char* heading;  // none for a window without one
  };
  const Case cases[] = {{"ResultCanvas/WinPanel", "Title"},
                        {"ResultCanvas/LosePanel", "Title"},
                        {"ResultCanvas/AssessmentPanel", nullptr},
                        {"DialogCanvas/PieceMessage/Content", nullptr}};
  // The panels start hidden, out of a path lookup's sight: each is found
  // as its parent's child.
  const auto childNamed = [](SceneObject* parent, const std::string& name) -> SceneObject* {
    for (int i = 0; parent && i < parent->ChildCount(); ++i)
      if (parent->GetChild(i)->Name() == name) return parent->GetChild(i);
    return nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string path = c.body;
    const auto slash = path.rfind('/');
    SceneObject* body = childNamed(world->Find(path.substr(0, slash)), path.substr(slash + 1));
    ASSERT_NE(body, nullptr);
    const auto* image = body->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor().a, 1.0f) << "its body is opaque";
    if (!c.heading) continue;
    SceneObject* heading = childNamed(body, c.heading);
    ASSERT_NE(heading, nullptr);
    // The win window writes its heading as it opens (the test above reads
    // it there); here its place is held, over the body and in sight.
    if (auto* text = heading->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("Heading");
    body->SetActive(true);
    Frames(2);
    EXPECT_SEEN(*world, heading);
    body->SetActive(false);
  }
}

// A quick tap where the player sees the end of a move ends it: on the drawn
// finish arrow, on the drawn prompt and on the piece at the stick's tip.
// Each is tapped with one unmatched piece on the stick, through the scene's
// own pointer, and the step ends as a recorded finish.
TEST_F(BattleSceneDrawnTest, AQuickTapOnTheFinishPromptTheTextOrTheStickTipEndsTheMove) {
  Settle();
  ASSERT_EQ(Board().GameResult(), GameResults::None);
  IndicatorComponent* hud = &Hud();
  SceneObject* finish = hud->FinishIndicator.Get();
  Engine::Text* text = hud->StickOperationText.Get();
  ASSERT_NE(finish, nullptr);
  ASSERT_NE(text, nullptr);
  const Engine::Camera* camera = world->MainCamera();
  auto screenOf = [&](Vector3 at) {
    const Vector3 s = camera->WorldToScreenPoint(at);
    return Engine::Vector2{s.x, s.y};
  };
  struct Target {
    const char* name;
    std::function<Engine::Vector2()> at;
  };
  const Target targets[] = {
      {"the finish arrow", [&] { return screenOf(finish->GetTransform().Position()); }},
      {"the prompt text",
       [&] {
         const auto corners = text->GetSceneObject().GetRectTransform()->GetWorldCorners();
         const Vector3 mid = (corners[0] + corners[2]) * 0.5f;
         const auto* canvas = text->GetSceneObject().GetComponentInParent<Engine::Canvas>();
         const bool overlay = canvas && canvas->Mode == Engine::RenderMode::ScreenSpaceOverlay;
         return Engine::Canvas::WorldToScreenPoint(overlay ? nullptr : camera, mid);
       }},
      {"the piece at the stick's tip",
       [&] {
         PieceComponent* tip = PieceComponent::Of(*stick->StickMain()->GetPieceAt(0));
         return tip ? screenOf(tip->GetSceneObject().GetTransform().Position()) : Engine::Vector2{};
       }},
  };
  const char* kinds[] = {"Apple", "Cherry", "Bean"};
  std::int32_t i = 0;
  for (const Target& target : targets) {
    SCOPED_TRACE(target.name);
    // One piece of a kind nothing else on the stick shares: the stick keeps
    // what no match took, so the kinds differ from one move to the next.
    Replace(3, 7, kinds[i++]);
    Tap(Cell(3, 7));
    Settle();
    ASSERT_EQ(stick->StickMain()->PieceCountStep(), 1);
    ASSERT_SEEN(*world, finish);
    // The test loads no client texts, so the prompt's caption is empty and
    // draws nothing: its place is what is held here.
    ASSERT_TRUE(text->GetSceneObject().ActiveInHierarchy()) << "the prompt is shown";
    EXPECT_EQ(text->GetText(), Client::ClientText::StickOp_ClickFinishStep());
    const std::int32_t before = Board().StepRest;
    const std::size_t recorded = Board().GetRecordInfo()->Steps.size();
    Tap(target.at());
    Settle();
    EXPECT_EQ(Board().StepRest, before - 1);
    const auto record = Board().GetRecordInfo();
    ASSERT_GT(record->Steps.size(), recorded);
    EXPECT_EQ(static_cast<int>(record->Steps[recorded]->Action), static_cast<int>(Model::ReplayActionType::FireAndFinishStep));
    Frames(60);
  }
}

// A move of each kind of effect, on the sample level that shows it: the
// stick's match with its pop stars, smoke and floating score; the same
// match with a cross dish queued where a stick that pops by hit points
// queues one, whose blast clears its row and column; and on a pop-piece
// goal, that blast through a row of the goal's apples, which fly to the
// goal's icon; and the same blast with a card in the hand whose favourite
// food is the apple, each popped apple flying its energy to the card.
struct EffectMove {
  const char* Name;
  const char* Level;
  // Made once the match has popped, before the move ends.
  std::function<void(DudodBoard& board)> Prepare;
  // What shows the move started its effect, asked once the board rests.
  std::function<bool(BoardComponent& view)> Started;
  // Put in the scene before its objects are counted (empty: nothing).
  std::function<void(BoardComponent& view)> Arrange = nullptr;
  // Whether the move's effect is in the air, asked at every frame once the
  // move has ended (empty: not asked).
  std::function<bool(BoardComponent& view)> InFlight = nullptr;
};

void PrintTo(const EffectMove& m, std::ostream* os) { *os << m.Name; }

// The sample rules name no cross dish: the test names one for the move.
void QueueACrossDish(DudodBoard& board) {
  ASSERT_NE(board.QueueDish("Apple", 3, 4, Infos::DishTypes::Cross, BlastOptions::None, 1), nullptr);
}

// A row of apples through the cross dish's cell, for its blast to pop.
void ARowOfApplesAndACrossDish(DudodBoard& board) {
  for (std::int32_t u = 0; u < 8; ++u) {
    if (PiecePtr old = board.LayerMain().PickPiece(u, 4)) old->Destroy();
    board.LayerMain().SetPiece(u, 4, board.CreatePiece("Apple"), false, Engine::Ease::Linear, 0, 0, false, nullptr);
  }
  QueueACrossDish(board);
}

// The card of a pet that likes apples (the sample rules' favourite food 1),
// far from full, so that no cast follows its feeding.
constexpr const char* kApplePet = "Pet_Apple";
constexpr std::int32_t kApplePetEnergy = 40;

void HandAnAppleCard(BoardComponent& view) {
  auto item = std::make_shared<Model::PlayerPetItem>();
  item->Pet = std::string(kApplePet);
  item->Level = 1;
  view.MyPetListMain()->AddGamePet(item, false);
  ASSERT_EQ(view.MyPetListMain()->InBoardPetCount(), 1);
}

const EffectMove kEffectMoves[] = {
    {"StickMatchSmokeAndScore", "BoardNone", [](DudodBoard&) {},
     [](BoardComponent& view) { return view.BoardMain()->StatsLevel.StickPopTimes > 0; }},
    {"CrossDishBlast", "BoardNone", QueueACrossDish,
     [](BoardComponent& view) { return view.BoardMain()->StatsLevel.CrossDishBlast > 0; }},
    {"GoalFlightsOfABlast", "BoardPopApples", ARowOfApplesAndACrossDish,
     // More apples counted than the stick's three: the blast's flew to the goal.
     [](BoardComponent& view) {
       const DudodBoard& board = *view.BoardMain();
       return board.StatsLevel.CrossDishBlast > 0 && board.LevelGoal && board.LevelGoal->RestTargetCount() < 12 - 3;
     }},
    {"EnergyFlightsToAPetCard", "BoardNone", ARowOfApplesAndACrossDish,
     // More energy than the stick's three apples gave: the blast's reached the card.
     [](BoardComponent& view) {
       const auto card = view.MyPetListMain()->GetDudodPet(0);
       return card && kApplePetEnergy - card->EnergyRest > 3;
     },
     HandAnAppleCard, [](BoardComponent& view) { return !view.MyPetListMain()->PetListView->IsUpdaterIdle(); }},
};

class EffectsEndTest : public BattleSceneDrawnTest, public ::testing::WithParamInterface<EffectMove> {
protected:
  void SetUp() override {
    auto info = std::make_shared<Model::PetInfo>();
    info->Enabled = true;
    info->FavorateFood = Model::PetFoodType::MeetBall;
    info->AttackSkill = Model::AttackSkillTypes::Pop3x3;
    info->AttackUpgrades = std::make_shared<Model::SkillUpgradeInfo>();
    info->AttackUpgrades->SkillEnergy = kApplePetEnergy;
    data.Add<Model::PetInfo>(kApplePet, info);
    BattleSceneDrawnTest::SetUp();
  }
  const char* LevelKey() const override { return GetParam().Level; }
  // The objects of the world drawn now, but for the head-up display's,
  // whose digits come and go with the values they show.
  std::multiset<std::string> DrawnOutsideTheHud() const {
    std::multiset<std::string> out;
    for (SceneObject* root : world->ActiveScene().Roots())
      if (root->Name() != "Hud" && root->Name() != "HudCanvas") ActivePathsUnder(*root, "", out);
    return out;
  }

  Model::Testing::FakeModelData data;
};

// Whatever a pop, a blast or a flight starts ends: destroyed by the effect
// itself, or deactivated where it is reused. Five seconds after the board
// comes to rest the scene draws as many objects as before the move.
TEST_P(EffectsEndTest, FiveSecondsAfterTheMoveRestsAsManyObjectsAreDrawnAsBefore) {
  Settle();
  if (GetParam().Arrange) {
    GetParam().Arrange(*view);
    if (HasFatalFailure()) return;
  }
  Frames(300);
  const std::multiset<std::string> before = DrawnOutsideTheHud();
  for (std::int32_t u = 2; u <= 4; ++u) Replace(u, 7, "Apple");
  for (int u = 2; u <= 4; ++u) {
    Tap(Cell(static_cast<float>(u), 7));
    Settle();
  }
  ASSERT_EQ(stick->StickMain()->PieceCount(), 0) << "the triple popped";
  const auto config = Infos::GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  // Put back whatever the test's end.
  const std::shared_ptr<void> putBack(nullptr, [config, old = config->DishAutoLine](void*) { config->DishAutoLine = old; });
  config->DishAutoLine = "SpecialDish";
  GetParam().Prepare(Board());
  // The move ends on the finish arrow; what it started is drawn while the
  // board works the step off.
  SceneObject* finish = Hud().FinishIndicator.Get();
  ASSERT_NE(finish, nullptr);
  const Vector3 at = world->MainCamera()->WorldToScreenPoint(finish->GetTransform().Position());
  Tap({at.x, at.y});
  std::multiset<std::string> most;
  bool flew = false;
  for (int i = 0; i < 3000 && !(i > 30 && !stick->IsStickAutomationWorking() && Board().IsInIdleState()); ++i) {
    if (std::multiset<std::string> now = DrawnOutsideTheHud(); now.size() > most.size()) most = std::move(now);
    if (GetParam().InFlight && GetParam().InFlight(*view)) flew = true;
    Frames(1);
  }
  ASSERT_TRUE(Board().IsInIdleState()) << "the board rests";
  Frames(300);
  EXPECT_TRUE(GetParam().Started(*view)) << "the move started its effect";
  if (GetParam().InFlight) {
    EXPECT_TRUE(flew) << "the effect flew";
  }
  EXPECT_GT(most.size(), before.size()) << "the effects were drawn";
  const std::multiset<std::string> after = DrawnOutsideTheHud();
  EXPECT_EQ(after.size(), before.size()) << "left:" << More(after, before) << "; gone:" << More(before, after);
}

INSTANTIATE_TEST_SUITE_P(Moves, EffectsEndTest, ::testing::ValuesIn(kEffectMoves),
                         [](const ::testing::TestParamInfo<EffectMove>& info) { return info.param.Name; });

// A full stick's notice goes with the move that filled it when that move
// decides the game, lost on its last step or won with a clear bonus to run:
// it once stood on through the bonus and under the win window.
class FullStickAtTheEndTest : public BattleSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullStickAtTheEndTest, TheNoticeGoesWhenTheDecidingMoveEnds) {
  const bool clears = GetParam();
  setup->Stick->StickLength = 2;
  setup->Steps = clears ? 5 : 1;
  Settle();
  if (clears) Board().LevelGoal = std::make_shared<ScoreGoal>(Board(), 0.0f);
  auto* hud = world->Find("Hud")->GetComponent<IndicatorComponent>();
  ASSERT_NE(hud, nullptr);
  SceneObject* full = hud->FullIndicator.Get();
  Engine::Text* text = hud->StickOperationText.Get();
  ASSERT_NE(full, nullptr);
  ASSERT_NE(text, nullptr);
  Replace(2, 7, "Apple");
  Replace(3, 7, "Cherry");
  Tap(Cell(2, 7));
  Settle();
  Tap(Cell(3, 7));
  bool shown = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    shown = hud->FullIndicatorShown();
    if (!shown) Frames(1);
  }
  ASSERT_TRUE(shown);
  for (int i = 0; i < 3000 && Board().GameResult() == GameResults::None; ++i) Frames(1);
  ASSERT_NE(Board().GameResult(), GameResults::None) << "the move decided the game";
  for (int i = 0; i < 1200; ++i) {
    Frames(1);
    ASSERT_FALSE(full->ActiveInHierarchy()) << "frame " << i << " after the result";
    ASSERT_FALSE(text->GetSceneObject().ActiveInHierarchy()) << "frame " << i << " after the result";
  }
}

INSTANTIATE_TEST_SUITE_P(Decided, FullStickAtTheEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Cleared" : "LostOnTheLastStep");
                         });

}  // namespace
}  // namespace Vavovi::Game::Testing
