/*
 * Runs the battle's board view inside a small simulated world and checks what it does to the board
 * model, the scene objects and the components around it. The fixture builds the board object with
 * its anchors and templates, then hands the view doubles that write their calls into one shared
 * log, so a test can compare the order of calls across several of them. A test changes the setup
 * or the scene, calls Start for the first frame, steps the world at a fixed 1/60 s and reads the
 * log, marks and positions. The reactive tree, the game's current setup and the rule records
 * outlive a single test, so the fixture resets them and tests put back what they change.
 */
#include "game/view/board_view/board_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/board_start.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/quiet_tile_view_test_support.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_test_support.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_test_support.h"
#include "game/skills/skill_test_support.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/stick_hints.h"
#include "game/view/board_view/board_service.h"
#include "game/view/board_view/name_plate.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/tips/board_widgets.h"
#include "model/battle/replay_records.h"
#include "model/config/client_text_info.h"
#include "model/pets/stick_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "testing/board/match_doubles.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/replay_doubles.h"
#include "testing/board/steps_doubles.h"
#include "testing/board/stick_doubles.h"
#include "testing/board/turn_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Model::PlayerSides;
using Log = std::vector<std::string>;

// --- doubles ---------------------------------------------------------------------

struct OtherCondition final : Infos::LevelWinConditionBase {
  // A kind of win condition that has no goal panel, so that SetupLevelGoal can be asked for a goal
  // it cannot match and be seen to answer null.
  std::string_view KindName() const override { return "Other"; }
};

// A game setup that answers from its public fields at the moment it is asked. A test may therefore
// change a field after the start, as the assessment test does with Mode, and the next question
// already gets the new value. Pets are absent and display names empty.
class ViewSetup final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Infos::LevelInfo> Level;
  std::shared_ptr<Model::ReplayInfo> Record;
  std::shared_ptr<Model::StickInfo> Stick;
  bool Debugging = false;
  bool StickTouchOn = false;

  Model::GameModeEnum Mode = Model::GameModeEnum::Level;
  Model::GameModeEnum GameMode() const override { return Mode; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 5; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t StarScores[3] = {0, 0, 0};
  std::int32_t GetStarScore(std::int32_t star) const override {
    // Stars count from 1 while the array counts from 0, so star 2 reads StarScores[1]. A star
    // outside 1 to 3 scores 0 instead of reading past the array.
    return star >= 1 && star <= 3 ? StarScores[star - 1] : 0;
  }
  std::string GetDisplayName(PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(PlayerSides) const override { return Model::CardProfession::Neutral; }
  GameSetups::PetPtr GetPet(PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return Stick; }
  // A record brings its own seed, so a watched replay draws the same random numbers as the game it
  // recorded. Without a record the seed is a constant, which keeps the runs repeatable.
  std::int32_t Seed() const override { return Record ? Record->Seed : 99; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return Record; }
  bool IsDebuging() const override { return Debugging; }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     PlayerSides side) const override {
    // Having the ability is told by a non-null record alone; its contents stay at their defaults.
    // The defender never gets it, whatever StickTouchOn says.
    if (StickTouchOn && ability == Model::CharacterAbilities::StickTouch && side == PlayerSides::MySide)
      return std::make_shared<Model::ProfessionAbilityInfo>();
    return nullptr;
  }
};

// Stands in for the head-up display. It logs the calls it gets and keeps just enough state to
// answer whether the full stick's prompt is up, because the hint check acts differently when that
// prompt was left showing.
class FakeIndicator final : public IBoardIndicator {
public:
  explicit FakeIndicator(Log& log) : log_(log) {}
  // The stick model is initialised after the head-up display.
  std::function<bool()> StickReady;
  void Initialize() override {
    // The log entry itself carries the order. Had the stick been enabled before the display was
    // initialised, the text would gain "(stick ready)" and the start-up test's expected log would
    // no longer match.
    log_.push_back(StickReady && StickReady() ? "Indicator.Initialize(stick ready)" : "Indicator.Initialize");
  }
  void HideStickIndicators() override {
    log_.push_back("HideStickIndicators");
    // Hiding the stick indicators ends the full prompt, while HideStickHintIndicators leaves it.
    // The hint test's last case depends on this difference: both calls must appear there, this one
    // first.
    full_ = false;
  }
  void HideStickHintIndicators() override { log_.push_back("HideStickHintIndicators"); }
  void ShowStickFull(bool animate, bool withText) override {
    log_.push_back(std::string("ShowStickFull(") + (animate ? "1," : "0,") + (withText ? "1)" : "0)"));
    full_ = true;
  }
  void ShowClickToMoveDown() override {
    log_.push_back("ShowClickToMoveDown");
    // The click-to-move-down prompt replaces the full one, so FullIndicatorShown answers false
    // from here on.
    full_ = false;
  }
  bool FullIndicatorShown() const override { return full_; }
  void SetSettingButtonVisible(bool visible) override { log_.push_back(visible ? "Settings(on)" : "Settings(off)"); }
  void UpdateStickNumVisible(bool visible) override { log_.push_back(visible ? "StickNum(on)" : "StickNum(off)"); }
  void SetReplaySpeedButtonEnabled(bool enabled) override {
    log_.push_back(std::string("ReplaySpeedButton(") + (enabled ? "on)" : "off)"));
  }
  // Kept in a field and not logged, so the expected logs of the tests hold no entry for it.
  void SetWatching(bool watching) override { watching_ = watching; }
  bool watching_ = false;

private:
  Log& log_;
  bool full_ = false;
};

// Gives the view a stick model without a stick component on the scene. The model is the one the
// fixture's FakeStickView made.
class StickHolder final : public IBoardStickView {
public:
  std::shared_ptr<DudodStick> Stick;
  std::shared_ptr<DudodStick> StickMain() const override { return Stick; }
};

// A list view; with a model it logs the model's side as it stood when the
// view was told its own, which shows which of the two came first.
class FakeListView final : public IBoardPetListView, public IBoardBuffListView {
public:
  FakeListView(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::shared_ptr<DudodPetList> PetModel;
  std::shared_ptr<DudodBuffList> BuffModel;
  // The world positions of the buffs by slot; an absent slot holds none.
  std::map<std::int32_t, Vector3> Buffs{{1, Vector3{40, 41, 0}}};

  std::shared_ptr<DudodPetList> PetListMain() const override { return PetModel; }
  std::shared_ptr<DudodBuffList> BuffListMain() const override { return BuffModel; }
  void SetSide(PlayerSides side) override {
    // The entry names the side given to the view and then the side its model has at that moment. A
    // model that starts on the defender's side and is logged as "over model(My)" must have been
    // changed before the view was told.
    std::string entry = name_ + ".Side(" + SideName(side) + ")";
    if (PetModel) entry += " over model(" + SideName(PetModel->Side) + ")";
    if (BuffModel) entry += " over model(" + SideName(BuffModel->Side) + ")";
    log_.push_back(entry);
  }
  std::optional<Vector3> GetBuffGlobalPosition(std::int32_t index) const override {
    const auto at = Buffs.find(index);
    // An empty slot is a real answer: GetOriginPosition then falls back to the step anchor on the
    // player's side and to the tower anchor on the defender's.
    if (at == Buffs.end()) return std::nullopt;
    return at->second;
  }
  static std::string SideName(PlayerSides side) { return side == PlayerSides::MySide ? "My" : "Defender"; }

private:
  Log& log_;
  std::string name_;
};

// A goal panel that hands out the same goal object on every setup, so tests can tell by pointer
// which panel the view chose. It refers to its scene object through a Ref and does not own it.
class FakeGoalPanel final : public IBoardGoalPanel {
public:
  FakeGoalPanel(Log& log, std::string name, SceneObject* object)
      : log_(log), name_(std::move(name)), object_(object->GetRef()) {}
  SceneObject* PanelObject() const override { return object_.Get(); }
  std::shared_ptr<ILevelGoal> SetupGoal(DudodBoard&, const std::shared_ptr<Infos::LevelWinCondition>&) override {
    log_.push_back(name_ + ".SetupGoal");
    return Goal;
  }
  std::shared_ptr<ILevelGoal> Goal = std::make_shared<Testing::TypeGoal>("Move_A");

private:
  Log& log_;
  std::string name_;
  Engine::Ref<SceneObject> object_;
};

// Stands in for the application around the battle. It logs the requests and keeps the two
// callbacks of the skill tips window, so a test can press the window's buttons later, even after
// the view has been destroyed.
class FakeApplication final : public IBoardViewApplication {
public:
  explicit FakeApplication(Log& log) : log_(log) {}
  void SetWindowManager() override { log_.push_back("WindowManager"); }
  void DisableReconnect() override { log_.push_back("DisableReconnect"); }
  std::shared_ptr<GameSetups::DudodGameSetup> LevelTestSetup() override {
    log_.push_back("LevelTestSetup");
    return TestSetup;
  }
  void ShowSkillTips(DudodBoard&, DudodPet& pet, bool canUse, std::function<void()> use,
                     std::function<void()> close) override {
    // The log shows the pet's index and whether the use button is offered: "ShowSkillTips(2)" for
    // a card that may not be used, "ShowSkillTips(2,usable)" for one that may.
    log_.push_back("ShowSkillTips(" + std::to_string(pet.Index) + (canUse ? ",usable)" : ")"));
    Use = std::move(use);
    Close = std::move(close);
  }
  std::function<void()> Use, Close;
  void CloseSkillTipsWindow() override { log_.push_back("CloseSkillTipsWindow"); }
  void InitializeBattleMatch(const std::shared_ptr<Model::BattleMatchInfo>&) override {
    log_.push_back("InitializeBattleMatch");
  }
  void SetGoalRewardVisible(bool visible, bool animated) override {
    log_.push_back(std::string("GoalReward(") + (visible ? "on" : "off") + (animated ? ",animated)" : ")"));
  }
  // The setup handed out when the scene is started directly. It stays null in tests that make a
  // setup current themselves.
  std::shared_ptr<GameSetups::DudodGameSetup> TestSetup;

private:
  Log& log_;
};

// The view's part of the game start, logged; the rest does nothing.
class StartHost final : public IBoardStartHost {
public:
  StartHost(Log& log, BoardComponent& view) : log_(log), view_(view) {}
  // Runs as the board starts, before the goal's panels are set up.
  std::function<void()> OnInitializeBoard;
  std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo& level) override {
    // Logged before the hook runs, and the hook runs before the panels are touched. The start-up
    // test reads the three in that order: "InitializeBoard", then its own "shown:" entry, then
    // "PopPiece.SetupGoal".
    log_.push_back("InitializeBoard");
    if (OnInitializeBoard) OnInitializeBoard();
    return view_.SetupLevelGoal(level);
  }
  std::shared_ptr<ILevelGoal> ChangeLevelGoal(const Infos::LevelWinCondition&, float) override { return nullptr; }
  void HideGoalAndPlayerBars() override {}
  void UpdateSkillEnergy(PlayerSides) override {}
  void SetupPetList(PlayerSides, std::int32_t, std::int32_t) override {}
  PetItems GetPetItems(PlayerSides) override { return {}; }
  PetItems GetBuffPetItems(PlayerSides) override { return {}; }
  void SetAnyFavFoodMode(PlayerSides, bool) override {}
  bool AnyFavFoodMode(PlayerSides) override { return false; }
  void UpdateBasicUI(bool) override {}
  void SetupEmptyStick() override {}
  void HideStickIndicators() override {}
  void UpdateBackground(std::int32_t, Infos::SceneColorMode) override {}
  void SetAutoFillClosed(bool) override {}
  void CreateRowLogicEffects() override {}
  void DestroyRowLogicEffects() override {}
  void ShowInfoText(PlayerSides side, const std::string& name, std::int32_t level) override {
    // Name plates and the goal setup go through to the real view, which keeps those paths under
    // test while the rest of the game start stays quiet.
    view_.ShowInfoText(side, name, level);
  }
  void HideInfoText(PlayerSides side) override { view_.HideInfoText(side); }
  void CheckShowStickHint(bool) override {}
  void ShowDebugLevelKey(const std::string&) override {}
  void UpdateProfession(std::int32_t, Model::CardProfession) override {}
  std::int32_t PlaceTowersAndUpgrade(DudodBoard&, bool) override { return 0; }
  void AfterFill(DudodBoard&) override {}
  void ControllerEvent(const std::string&) override {}
  bool ContainsFavorateFood(PlayerSides, const std::string&) override { return false; }
  bool IsSkillPanelOpened() override { return false; }
  void ClearForReset() override {}
  void SceneEntered() override {}

private:
  Log& log_;
  BoardComponent& view_;
};

// A piece view on a scene object, as the piece template carries one; it
// notes the opacity the board view gives it.
class TestPieceView final : public Engine::ComponentBase<TestPieceView>, public Testing::QuietTileView {
public:
  std::string_view TypeName() const override { return "TestPieceView"; }
  std::optional<float> Opacity;
  std::int32_t Pulses = 0;

  // A view counts as dead from the moment its object is marked for destruction, not first when the
  // object is gone. Destroy asks this first, so a second call in the same frame does nothing.
  bool IsAlive() const override { return HasOwner() && !IsPendingDestroy(); }
  void Destroy() override {
    // The whole scene object goes, not just this component, since the piece template carries one
    // view per object.
    if (IsAlive()) GetWorld().Destroy(&GetSceneObject());
  }
  void ScaleUpDownEffect(float, float, std::int32_t, float) override { ++Pulses; }
  void SetParent(SceneObject* parent) override { GetSceneObject().SetParent(parent, false); }
  Vector3 GetLocalPosition() const override { return GetTransform().LocalPosition(); }
  void SetLocalPosition(Vector3 p) override { GetTransform().SetLocalPosition(p); }
  Vector3 GetWorldPosition() const override { return GetTransform().Position(); }
  void SetWorldPosition(Vector3 p) override { GetTransform().SetPosition(p); }
  void MoveLocal(Vector3 target, float, Engine::Ease, float, std::function<void()> done) override {
    // The piece jumps to its target and the callback runs inside the call. Board code that waits
    // for a move to finish therefore goes on at once, without the world being stepped.
    SetLocalPosition(target);
    if (done) done();
  }
  void MoveLocalX(float, float, Engine::Ease, float, std::function<void()> done) override {
    // The piece stays where it is, but the callback still runs; board logic that waits for the end
    // of the move would otherwise never continue.
    if (done) done();
  }
  void MoveLocalY(float, float, Engine::Ease, float) override {}
  // The optional tells "never touched" from "set to 1". The aiming test needs that: a dimmed piece
  // ends at 1.0, while an aimed piece must still hold no value at all.
  void SetImageOpacity(float opacity) override { Opacity = opacity; }
};

// Receives the end-of-game windows and dialogs through the reactive mapper. Records keeps bare
// addresses in order of arrival, enough to compare with the shared Win and Lose objects; Dialogs
// holds its objects alive, so a test can run their OnOk afterwards.
class Handled final : public Vessa::RootObject,
                      public Vessa::Rez::IRezHandler<ClientModel::WinVo>,
                      public Vessa::Rez::IRezHandler<ClientModel::LoseVo>,
                      public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    // A function-local static, so the type is built once and every call gives the same object to
    // compare by.
    static const Vessa::Type type(Vessa::Type::Init{"Testing.BoardViewHandled"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::WinVo>& vo) override { Records.push_back(vo.get()); }
  void Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) override { Records.push_back(vo.get()); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Dialogs.push_back(vo); }
  std::vector<const void*> Records;
  std::vector<std::shared_ptr<ClientModel::OkDialogVo>> Dialogs;
};

// --- fixture -------------------------------------------------------------------------

// A battle scene: the board object with its anchors as direct children, the
// templates of the marks (each with its "image" child), and the doubles of
// the other components.
class BoardViewTest : public ::testing::Test {
protected:
  // Builds everything up to, but not including, the view's start. The process-wide parts are reset
  // first, then the setup and the world are made, then the view gets its scene settings and its
  // doubles. The start itself waits for the first world step, so a test can still change or remove
  // any of this before calling Start.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Testing::LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<Testing::RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    // The tree is global and outlives the fixture. A time scale left at 4 by one test would
    // otherwise run the next test's frames four times as fast.
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    // With the application marked as started the view plays the current setup. The direct-start
    // test turns this off to reach the level tester's setup instead.
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    setup = std::make_shared<ViewSetup>();
    // A copy of the record, not the record itself. Tests change fields such as DoDirection, and
    // through the shared table that change would leak into later tests.
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->WinCondition = std::make_shared<Infos::LevelWinCondition_PopPiece>();
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;

    Engine::WorldSettings settings;
    // A fixed frame length makes times countable: 0.5 s of animation is 30 steps. The fixed random
    // seed below keeps the random draws the same from run to run.
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 5;
    world = std::make_unique<Engine::World>(settings);
    world->Components().Register<BoardDirectionMove>("BoardDirectionMove");

    board = world->CreateObject("Board");
    // Placed away from the origin so that local and global positions differ. A buff at world (40,
    // 41), for example, is at (44, 38) seen from the board, and a mix-up of the two spaces shows
    // up in the position tests.
    board->GetTransform().SetLocalPosition({-4, 3, 0});
    view = board->AddComponent<BoardComponent>();
    // Makes an anchor as a direct child of the board, so the coordinates given here are the
    // board-local positions the tests expect back.
    auto anchor = [&](const char* name, Vector3 at) {
      SceneObject* o = world->CreateObject(name, board);
      o->GetTransform().SetLocalPosition(at);
      return o->GetRef();
    };
    view->Stick = anchor("Stick", {1, -9.5f, 0});
    view->TowerPosition = anchor("Tower", {2, 2, 0});
    view->StepPosition = anchor("Step", {3, 3, 0});
    view->ScoreReducePosition = anchor("ScoreReduce", {4, 4, 0});
    view->MyEnergyBallPosition = anchor("MyEnergy", {5, 5, 0});
    view->DefenderEnergyBallPosition = anchor("DefenderEnergy", {6, 6, 0});
    view->BoardCenterPosition = anchor("Center", {7, 7, 0});
    view->MySkillCastPosition = anchor("MyCast", {8, 8, 0});
    view->DefenderSkillCastPosition = anchor("DefenderCast", {9, 9, 0});
    // Three skill anchors for the player, at x = 10, 11 and 12, against one for the defender
    // below. The defender's second and third skill then have no anchor, which exercises the
    // fallback to the stick.
    for (int i = 0; i < 3; ++i) view->MySkillPositions.push_back(anchor("MySkill", {10.0f + i, 0, 0}));
    view->DefenderSkillPositions.push_back(anchor("DefenderSkill", {20, 0, 0}));
    view->PieceSpace = anchor("PieceSpace", {});
    view->BorderSpace = anchor("BorderSpace", {});
    view->DebugInfoText = anchor("DebugText", {});
    SceneObject* myPlate = world->CreateObject("MyInfo", board);
    myPlate->AddComponent<Engine::Text>();
    view->MyInfoText = myPlate->GetRef();

    view->EffectTypes.PieceObjectType = Template("Piece", false)->GetRef();
    view->EffectTypes.PieceObjectType.Get()->AddComponent<TestPieceView>();
    view->EffectTypes.StickTouchEffectType = Template("StickTouch", true)->GetRef();
    view->EffectTypes.SkillAimEffectType = Template("SkillAim", true)->GetRef();
    view->EffectTypes.PieceBorderType = Template("Border", true)->GetRef();
    view->EffectTypes.TargetHighLightType = Template("HighLight", true)->GetRef();

    // The view keeps its indicator, lists, panels, stick view and application in weak pointers.
    // The fixture has to hold them for the whole test; a double kept in a local variable would be
    // gone before the start.
    indicator = std::make_shared<FakeIndicator>(log);
    view->Indicator = indicator;
    for (auto* list : {&myPets, &defenderPets, &myBuffs, &defenderBuffs}) {
      static const char* names[] = {"MyPets", "DefenderPets", "MyBuffs", "DefenderBuffs"};
      *list = std::make_shared<FakeListView>(log, names[list - &myPets]);
    }
    view->MyPetList = myPets;
    view->DefenderPetList = defenderPets;
    view->MyBuffList = myBuffs;
    view->DefenderBuffList = defenderBuffs;
    for (const char* name : {"PopPiece", "Tower", "Boss", "FreeBattle"}) {
      SceneObject* o = world->CreateObject(std::string(name) + "Panel");
      // The order of the names fixes the index that the tests use: 0 pop piece, 1 tower, 2 boss, 3
      // free battle.
      panels.push_back(std::make_shared<FakeGoalPanel>(log, name, o));
    }
    view->LevelGoalPopPiece = panels[0];
    view->LevelGoalTower = panels[1];
    view->LevelGoalBoss = panels[2];
    view->LevelGoalFreeBattle = panels[3];
    app = std::make_shared<FakeApplication>(log);
    view->Application = app;

    // The fake is built on the view's own board model, so the view must exist first. Its stick is
    // then shared three ways: with the holder, with the board model and with the readiness check
    // below.
    stickView = std::make_unique<Testing::FakeStickView>(view->BoardMain().get());
    stick = std::make_shared<StickHolder>();
    stick->Stick = stickView->Stick;
    view->StickView = stick;
    // Asked when the indicator is initialised, not here, so it reports the stick's state at that
    // point of the start.
    indicator->StickReady = [this] { return stick->Stick->StickEnabled; };
    view->BoardMain()->SetStickMain(stick->Stick);
    // A model stick without its view: the stick view's two board seams are
    // stand-ins, so the start finds every seam set.
    view->BoardMain()->StickStepHost = std::make_shared<Testing::FakeStepHost>();
    view->BoardMain()->ReplayHost = std::make_shared<Testing::FakeReplayHost>();
    startHost = std::make_shared<StartHost>(log, *view);
    // With this set, the view's goal setup and name plates are reached through the logging host. A
    // test that wants the view's own host sets the field to null before Start.
    view->BoardMain()->StartHost = startHost;
  }

  void TearDown() override {
    // The world goes first, so the view ends while the stick model, the registered matcher and the
    // current setup are still in place. Tests that have ended the world themselves pass through
    // here without effect.
    world.reset();
    stickView.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // An inactive template whose "image" child carries a sprite renderer.
  SceneObject* Template(const char* name, bool withImage) {
    // Made at the top level under its bare name. The tests find its copies by that name with
    // "(Clone)" added, so the names given here must stay distinct.
    SceneObject* t = world->CreateObject(name);
    if (withImage) world->CreateObject("image", t)->AddComponent<Engine::SpriteRenderer>();
    // A template stays inactive so that it is not itself part of the picture; what counts in the
    // scene is its copies.
    t->SetActive(false);
    return t;
  }

  // Makes the setup current, runs the one frame in which the view starts, then replaces the stick
  // hints with a collection the test can fill by hand. The order matters: the setup must be
  // current before the step, and hints put in before it could be replaced by those of the starting
  // game.
  void Start() {
    GamePlays::SetupLevel(setup);
    // These tests set the hints and marks themselves: the turn machine's
    // own hint work goes to a recorder instead of the board view's host.
    view->BoardMain()->TurnHost = std::make_shared<Testing::TurnHostRecorder>();
    world->Step();
    view->StickHints = std::make_shared<StickHintCollection>(view->BoardMain().get(), nullptr);
    // The default stick equipped, as the first turn states do.
    stick->Stick->SetupStick(nullptr, nullptr, false, nullptr);
  }

  // The scale that was asked for, as the tree holds it. EngineTimeScale is the scale the world
  // really runs at, and comparing the two shows whether the change was passed on.
  float TreeTimeScale() {
    return Vessa::Rez::RezTree::Global()->GetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath));
  }
  float EngineTimeScale() { return world->GetTime().TimeScale(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<ViewSetup> setup;
  std::unique_ptr<Engine::World> world;
  // The world owns this object and the view on it. Both pointers are dead once the world is reset
  // or the board destroyed, so tests that go on after that take what they need first.
  SceneObject* board = nullptr;
  BoardComponent* view = nullptr;
  // Shared by reference with the doubles, which is what makes one order out of calls to different
  // components.
  Log log;
  std::shared_ptr<FakeIndicator> indicator;
  std::shared_ptr<FakeListView> myPets, defenderPets, myBuffs, defenderBuffs;
  std::vector<std::shared_ptr<FakeGoalPanel>> panels;
  std::shared_ptr<FakeApplication> app;
  std::unique_ptr<Testing::FakeStickView> stickView;
  std::shared_ptr<StickHolder> stick;
  std::shared_ptr<StartHost> startHost;
};

// --- head-up display, scores and effects ----------------------------------------------------

// The close-area score runs in this action: it must run once, when the flash
// has appeared (its 0.2 s growth after the delay), whether or not the scene
// can draw the flash.
TEST_F(BoardViewTest, TheCloseAreaActionRunsOnceWhenItsFlashHasAppearedWithOrWithoutAFlash) {
  // The pass without a flash comes first, because the view is pointed at the effect table only in
  // the second pass and keeps it from then on. Each pass uses a cell of its own.
  Start();
  SceneObject* table = world->CreateObject("EffectTable");
  auto* types = table->AddComponent<EffectTypeComponent>();
  const Int2 cells[] = {{2, 5}, {6, 7}};
  for (const bool withFlash : {false, true}) {
    SCOPED_TRACE(withFlash ? "with the flash's template" : "without it");
    if (withFlash) {
      types->BlastBGType = Template("BlastBG", true)->GetRef();
      view->EffectTypeTable = table->GetRef();
    }
    const Int2 cell = cells[withFlash ? 1 : 0];
    std::vector<Int2> ran;
    const double start = world->GetTime().TimeAsDouble();
    double ranAt = -1;
    // Read inside the action, the flash must already exist at that moment; after the loop it must
    // be gone. One flag and one later lookup thus cover both ends of its life.
    bool flashShown = false;
    view->CreateCloseAreaIndicate(cell.x, cell.y, 0.3f, [&](Int2 at) {
      ran.push_back(at);
      ranAt = world->GetTime().TimeAsDouble() - start;
      flashShown = board->Find("BlastBG(Clone)") != nullptr;
    });
    // Two seconds of frames, far past the expected 0.5 s. A second run of the action would add a
    // second cell to the list and fail the check below.
    for (int i = 0; i < 120; ++i) world->Step();
    ASSERT_EQ(ran, (std::vector<Int2>{cell}));
    // The delay of 0.3 s and the growth of 0.2 s make 0.5 s. The small tolerance absorbs the
    // rounding of summed frames, and the upper bound allows three frames of lateness.
    EXPECT_GE(ranAt, 0.5 - 1e-6);
    EXPECT_LT(ranAt, 0.5 + 3.0 / 60.0);
    EXPECT_EQ(flashShown, withFlash) << "a flash exactly where its template is";
    EXPECT_EQ(board->Find("BlastBG(Clone)"), nullptr) << "the flash fades and goes";
  }
}

// The star scores and the bar are set before the start, so the view finds them when the game
// begins. The cases sit on both sides of each limit: with a first star at 10, a score of 5 plus 5
// from the defender lights nothing, while 5 plus 6 lights it.
TEST_F(BoardViewTest, TheScoreBarTakesTheBoardsScoresOverTheSetupsStarScores) {
  setup->StarScores[0] = 10;
  setup->StarScores[1] = 40;
  setup->StarScores[2] = 100;
  SceneObject* barObject = world->CreateUIObject("GoalBar", board);
  auto* bar = barObject->AddComponent<GoalProgressBar>();
  for (int i = 0; i < 3; ++i)
    bar->Stars.push_back(world->CreateUIObject("Star", barObject)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>());
  view->GoalBar = barObject->GetRef();
  Start();
  struct Case {
    float Score, FromDefender;
    std::array<bool, 3> Lit;
  };
  // The stars count the defender's part and light only above their scores.
  const Case cases[] = {
      {5, 0, {false, false, false}},
      {5, 5, {false, false, false}},
      {5, 6, {true, false, false}},
      {39, 0, {true, false, false}},
      {30, 10, {true, false, false}},
      {30, 11, {true, true, false}},
      {100, 0, {true, true, false}},
      {101, 0, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Score) + " + " + std::to_string(c.FromDefender));
    view->BoardMain()->Score = c.Score;
    view->BoardMain()->ScoreFromDefender = c.FromDefender;
    // Called through the board's effects seam and not on the view, so the test also shows that the
    // start has put the view's effects behind that seam.
    view->BoardMain()->Effects->UpdateScore();
    // StarLit counts stars from 1, the case's array from 0.
    for (int star = 1; star <= 3; ++star) EXPECT_EQ(bar->StarLit(star), c.Lit[star - 1]) << "star " << star;
  }
}

TEST_F(BoardViewTest, TheGoalBarGrowsInAndTheLevelGoalHidesOnlyThePopPieceAndTowerPanels) {
  SceneObject* goalBar = world->CreateObject("GoalBar", board);
  SceneObject* myBar = world->CreateObject("MyBar", board);
  view->GoalBar = goalBar->GetRef();
  view->MyBar = myBar->GetRef();
  Start();
  view->HideGoalBar();
  view->HideMyBar();
  EXPECT_FALSE(goalBar->ActiveSelf());
  EXPECT_FALSE(myBar->ActiveSelf());
  view->ShowGoalBar();
  EXPECT_TRUE(goalBar->ActiveSelf());
  // Checked before any step: the bar is active but has no size yet, so it does not flash up at
  // full size for a frame.
  EXPECT_EQ(goalBar->GetTransform().LocalScale().x, 0.0f);
  // Forty frames are about 0.67 s, enough for the growth of 0.5 s to end. The scale must then be
  // exactly at its target and not overshoot it.
  for (int i = 0; i < 40; ++i) world->Step();
  EXPECT_FLOAT_EQ(goalBar->GetTransform().LocalScale().x, 1.0f) << "grown in over 0.5 s";
  // The start left only the goal's panel on. With all four switched on, the test can tell a panel
  // that HideLevelGoal hid from one that was off already.
  for (const auto& panel : panels) panel->PanelObject()->SetActive(true);
  view->HideLevelGoal();
  EXPECT_FALSE(panels[0]->PanelObject()->ActiveSelf()) << "pop piece";
  EXPECT_FALSE(panels[1]->PanelObject()->ActiveSelf()) << "tower";
  EXPECT_TRUE(panels[2]->PanelObject()->ActiveSelf()) << "boss";
  EXPECT_TRUE(panels[3]->PanelObject()->ActiveSelf()) << "free battle";
}

TEST_F(BoardViewTest, AResetOfTheBoardHidesThePopPieceAndTowerPanelsThroughTheViewsStartHost) {
  // The view's own start host, not the fixture's.
  view->BoardMain()->StartHost = nullptr;
  Start();
  // All four are switched on after the start, so whatever is off below was hidden by the reset and
  // not by the earlier goal setup.
  for (const auto& panel : panels) panel->PanelObject()->SetActive(true);
  view->BoardMain()->BoardReset();
  EXPECT_FALSE(panels[0]->PanelObject()->ActiveSelf()) << "pop piece";
  EXPECT_FALSE(panels[1]->PanelObject()->ActiveSelf()) << "tower";
  EXPECT_TRUE(panels[2]->PanelObject()->ActiveSelf()) << "boss";
  EXPECT_TRUE(panels[3]->PanelObject()->ActiveSelf()) << "free battle";
}

TEST_F(BoardViewTest, AStartWithoutTheSticksSeamsRefusesTheBattleAndNamesThem) {
  view->BoardMain()->StickStepHost = nullptr;
  view->BoardMain()->ReplayHost = nullptr;
  GamePlays::SetupLevel(setup);
  // Ten frames instead of one, to show that a refused battle stays refused and does not start in a
  // later frame.
  for (int i = 0; i < 10; ++i) world->Step();
  EXPECT_EQ(view->StartError(), "the battle scene starts with the board's seams unset: ReplayHost StickStepHost");
  EXPECT_FALSE(view->BoardMain()->HasLayers()) << "the board never started";
}

// --- start-up --------------------------------------------------------------------------

TEST_F(BoardViewTest, StartUpRunsItsStepsInOrder) {
  auto tree = Vessa::Rez::RezTree::Global();
  // A value other than 1 lets two moments be told apart: the engine must have taken 0.5 by the
  // time the scene is entered, and both the tree and the engine must be back at 1 when the start
  // is done.
  tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 0.5f);
  float scaleAtSceneEntered = -1;
  bool serviceAtSceneEntered = false;
  // The listener notes the engine's scale and the current board service at the moment of the
  // action. These are checked after the start, because by then both may have changed again.
  auto entered = tree->AddActionListener(Vessa::Rez::RezPath("Scene.Actions.SceneEntered"), [&] {
    log.push_back("SceneEntered");
    scaleAtSceneEntered = EngineTimeScale();
    serviceAtSceneEntered = DudodBoardService::Get() == view->BoardMain();
  });
  // Each model starts on the other side, so a view told its side before its
  // model would log the old one.
  std::vector<std::unique_ptr<Testing::RecordingListView>> petViews;
  for (auto* list : {&myPets, &defenderPets}) {
    petViews.push_back(std::make_unique<Testing::RecordingListView>(nullptr, std::make_shared<Testing::CallList>()));
    (*list)->PetModel = std::make_shared<DudodPetList>(petViews.back().get());
  }
  myPets->PetModel->Side = PlayerSides::DefenderSide;
  for (auto* list : {&myBuffs, &defenderBuffs})
    (*list)->BuffModel = std::make_shared<DudodBuffList>(std::make_shared<Testing::FakeBuffListView>(
        std::make_shared<std::vector<std::string>>(), PlayerSides::MySide, nullptr));
  myBuffs->BuffModel->Side = PlayerSides::DefenderSide;
  // All four panels shown: the step before the board starts hides three.
  for (auto& panel : panels) panel->PanelObject()->SetActive(true);
  // Runs between the view's preparation and the goal setup, the one moment at which it shows which
  // panels the preparation has hidden. "shown: Boss" means the other three were already off.
  startHost->OnInitializeBoard = [&] {
    std::string shown = "shown:";
    static const char* names[] = {"PopPiece", "Tower", "Boss", "FreeBattle"};
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (panels[i]->PanelObject()->ActiveSelf()) shown += std::string(" ") + names[i];
    log.push_back(shown);
    // The models had their part in the side step; the board's start goes
    // on without hand models behind these doubles.
    for (auto* list : {&myPets, &defenderPets}) (*list)->PetModel.reset();
    for (auto* list : {&myBuffs, &defenderBuffs}) (*list)->BuffModel.reset();
  };
  Start();
  // The tree outlives this test, while the listener writes to local variables. Left in place, it
  // would write to them after they are gone.
  entered->Dispose();

  // The whole log is compared, so an extra call fails as surely as a missing one. The sides are
  // set before the display is initialised, the board starts after both, and the scene is entered
  // once the goal exists. The speed button goes off at the end because no replay is being watched.
  const Log expected{"WindowManager",
                     "MyPets.Side(My) over model(My)",
                     "DefenderPets.Side(Defender) over model(Defender)",
                     "MyBuffs.Side(My) over model(My)",
                     "DefenderBuffs.Side(Defender) over model(Defender)",
                     "Indicator.Initialize",
                     "InitializeBoard",
                     "shown: Boss",
                     "PopPiece.SetupGoal",
                     "SceneEntered",
                     "ReplaySpeedButton(off)"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(board->GetComponent<BoardDirectionMove>(), nullptr) << "the level has no direction chains";
  EXPECT_TRUE(serviceAtSceneEntered);
  EXPECT_EQ(scaleAtSceneEntered, 0.5f) << "the engine takes the tree's scale before the scene is entered";
  EXPECT_EQ(TreeTimeScale(), 1.0f);
  EXPECT_EQ(EngineTimeScale(), 1.0f);
  EXPECT_TRUE(stick->Stick->StickEnabled) << "the stick took the setup's default stick";
  EXPECT_FALSE(view->DebugInfoText.Get()->ActiveSelf());
  // The goal's panel is the only one shown; the boss panel was hidden by
  // SetupLevelGoal, which hides all four.
  EXPECT_TRUE(panels[0]->PanelObject()->ActiveSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(panels[i]->PanelObject()->ActiveSelf()) << i;
  EXPECT_EQ(view->BoardMain()->LevelGoal, panels[0]->Goal);
}

TEST_F(BoardViewTest, ALevelWithDirectionChainsGetsTheDirectionPulse) {
  // Only works before Start, as the view decides while starting whether the board needs the pulse
  // component.
  setup->Level->DoDirection = true;
  Start();
  auto* pulse = board->GetComponent<BoardDirectionMove>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->Board, view->BoardMain().get());
  // Exactly one, since a second pulse component on the same object would move the chains twice.
  ASSERT_EQ(board->GetComponents<BoardDirectionMove>().size(), 1u);
}

// The frame order: a flight made while the board updates is a component
// made during the frame's walk, so it first moves in the next frame.
TEST_F(BoardViewTest, AFlightMadeInsideTheBoardsUpdateFirstMovesInTheNextFrame) {
  Start();
  SceneObject* flyer = nullptr;
  std::int64_t madeAt = 0, landedAt = 0;
  // The timer's callback is run by the board model's own update, which the view drives once a
  // frame. That puts the making of the flyer in the middle of the frame, the case under test.
  PopperExtension::CreatePopperTimer(*view->BoardMain(), OriginPositionTypes::Stick, PlayerSides::MySide, 0.1f, [&] {
    madeAt = world->GetTime().FrameCount();
    flyer = world->CreateObject("Flyer");
    flyer->AddComponent<FxUpdateComponent>()->AddUpdater(std::make_shared<CurvedGoalUpdater>(
        Vector3{6, -4, -1}, 1.0f, 0.5f, 3.0f, [&] { landedAt = world->GetTime().FrameCount(); }));
  });
  // Stops in the very frame that made the flyer. One step more would already have moved it and
  // hidden what the next check looks for.
  for (int i = 0; i < 60 && !flyer; ++i) world->Step();
  ASSERT_NE(flyer, nullptr) << "the timer ran out inside the board's update";
  EXPECT_EQ(flyer->GetTransform().LocalPosition(), Vector3{}) << "it did not move in the frame that made it";
  world->Step();
  EXPECT_NE(flyer->GetTransform().LocalPosition(), Vector3{}) << "it moves in the next one";
  world->RunFrames(40);
  // A 0.5 s flight lands on its 30th update (the float sum of 1/60 s).
  EXPECT_EQ(landedAt, madeAt + 30);
}

TEST_F(BoardViewTest, ADirectStartTakesTheLevelTestersSetupAndIsADebugGame) {
  // Sends the start down the direct path: local data is initialised, the level tester supplies the
  // setup and the application is marked as started, as the checks below confirm.
  Vessa::Rez::RezTree::Global()->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), false);
  bool localData = false;
  auto initialize = Vessa::Rez::RezTree::Global()->AddActionListener(
      Vessa::Rez::RezPath("Data.Actions.InitializeLocalData"), [&] { localData = true; });
  // A copy of the fixture's setup with debugging on. As a different object from the fixture's, it
  // proves which of the two became current.
  auto tester = std::make_shared<ViewSetup>(*setup);
  tester->Debugging = true;
  app->TestSetup = tester;
  // No setup is current: only the level tester gives one.
  world->Step();
  initialize->Dispose();
  EXPECT_TRUE(localData);
  EXPECT_TRUE(Vessa::Rez::RezTree::Global()->GetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted")));
  EXPECT_EQ(GamePlays::Setup(), tester);
  Testing::OkDialogCatcher dialogs;
  // In a debug game the loss ends in a plain dialog. It carries the tester's closing text and has
  // no action behind its button.
  view->HandleLoseFinal();
  ASSERT_EQ(dialogs->Messages.size(), 1u);
  EXPECT_EQ(dialogs->Messages[0], "关卡测试结束");
  EXPECT_FALSE(dialogs->WithOk[0]);
}

TEST_F(BoardViewTest, AnAbsentGoalPanelIsSkippedAndGivesNoGoal) {
  // Clears the view's weak pointers only. The fixture still holds the panels, so what is tested is
  // a scene that never had them.
  view->LevelGoalTower.reset();
  view->LevelGoalFreeBattle.reset();
  Start();
  struct Case {
    const char* name;
    std::shared_ptr<Infos::LevelWinCondition> condition;
    std::shared_ptr<ILevelGoal> goal;
  } cases[] = {
      {"pop pieces", std::make_shared<Infos::LevelWinCondition_PopPiece>(), panels[0]->Goal},
      {"battle without its panel", std::make_shared<Infos::LevelWinCondition_Battle>(), nullptr},
      {"boss", std::make_shared<Infos::LevelWinCondition_DefeatBoss>(), panels[2]->Goal},
      {"free battle without its panel", std::make_shared<Infos::LevelWinCondition_FreeBattle>(), nullptr},
      {"another kind", std::make_shared<OtherCondition>(), nullptr},
      {"none", nullptr, nullptr},
  };
  // Every call starts by hiding all panels, so the expected state depends on the case alone and
  // not on the case before. The panels' goals are never null, so a case that expects null also
  // expects both remaining panels off.
  for (const auto& c : cases) {
    EXPECT_EQ(view->SetupLevelGoal(c.condition), c.goal) << c.name;
    EXPECT_EQ(panels[0]->PanelObject()->ActiveSelf(), c.goal == panels[0]->Goal) << c.name;
    EXPECT_EQ(panels[2]->PanelObject()->ActiveSelf(), c.goal == panels[2]->Goal) << c.name;
  }
}

TEST_F(BoardViewTest, TutorialHoldOnStartsAPopperTimerUntilTheViewEnds) {
  Start();
  Vessa::Rez::RezAction<float> holdOn(Vessa::Rez::RezTree::Global(),
                                      Vessa::Rez::RezPath("Tutortial.Board.TutorialHoldOn"));
  const std::size_t before = view->BoardMain()->PopperCount();
  holdOn.Invoke(2.0f);
  EXPECT_EQ(view->BoardMain()->PopperCount(), before + 1);
  // Two seconds of scaled time: one second at double speed.
  BoardComponent::SetTimeScale(2);
  // At double speed a frame counts as 1/30 s. After 57 frames 1.9 s have passed and the 2 s timer
  // still runs; after 6 more it is 2.1 s and the timer has gone.
  world->RunFrames(57);
  EXPECT_EQ(view->BoardMain()->PopperCount(), before + 1);
  world->RunFrames(6);
  EXPECT_EQ(view->BoardMain()->PopperCount(), before);
  // The view has to let go inside Destroy: the service is checked with no step in between, and the
  // action invoked meanwhile must find no subscription.
  world->Destroy(board);
  holdOn.Invoke(2.0f);  // the subscription went with the view
  EXPECT_EQ(DudodBoardService::Get(), nullptr);
}

TEST_F(BoardViewTest, TheAssessmentScreenDependsOnTheGameMode) {
  Start();
  using M = Model::GameModeEnum;
  struct Case {
    M mode;
    Log calls;
  } cases[] = {
      {M::Level, {"GoalReward(off)", "Settings(off)", "StickNum(off)"}},
      {M::GuildAdventure, {"GoalReward(off)", "Settings(off)", "StickNum(off)"}},
      {M::ChallengeBattle, {"InitializeBattleMatch", "GoalReward(on)", "Settings(off)", "StickNum(off)"}},
  };
  for (const auto& c : cases) {
    // The setup answers from its field, so changing Mode here is enough for the view to see
    // another game mode without a new start.
    setup->Mode = c.mode;
    log.clear();
    view->SetupAssessment();
    // For a challenge battle the match is filled in before the reward is shown. The other two
    // modes hide the reward and never ask for the match.
    EXPECT_EQ(log, c.calls) << static_cast<int>(c.mode);
  }
  log.clear();
  view->SetupBattleStart();
  EXPECT_TRUE(view->PieceSpace.Get()->ActiveSelf());
  EXPECT_EQ(log, (Log{"GoalReward(off,animated)"}));
}

TEST_F(BoardViewTest, SkillTipsButtonsActOnlyWhileTheyMayAndNeverAfterTheViewHasGone) {
  Start();
  auto cardLog = std::make_shared<Testing::CallList>();
  Testing::RecordingCardView card(cardLog);
  DudodPet pet(&card);
  pet.Index = 2;
  view->ShowDefenderSkillPanel(pet);
  EXPECT_EQ(log.back(), "ShowSkillTips(2)");
  // An empty function, and not one that does nothing, is what tells the window to offer no use
  // button.
  EXPECT_FALSE(app->Use) << "the defender's card has no use button";
  view->ShowMyPetSkillPanel(pet);
  ASSERT_TRUE(app->Use);
  // Catches the dialogs that using a skill could open; an empty list is the sign that a press had
  // no effect.
  auto handler = std::make_shared<Handled>();
  auto registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(handler);
  view->BoardMain()->Config.SkillDisabled = true;
  app->Use();
  EXPECT_TRUE(handler->Dialogs.empty()) << "skills are off: the button does nothing";
  // The application double still holds both callbacks after the view is gone, just as an open
  // window would. Pressing them must neither reach the dead view nor open a dialog.
  world->Destroy(board);
  world->Step();
  app->Use();
  app->Close();
  EXPECT_TRUE(handler->Dialogs.empty());
  registration->Dispose();
}

// --- time scale ---------------------------------------------------------------------------

TEST_F(BoardViewTest, TheEngineFollowsTheTreesTimeScaleInTheCurrentWorldOnly) {
  Start();
  BoardComponent::SetTimeScale(4);
  // The world is not stepped in between: the tree's listener passes a new scale on within the call
  // that sets it.
  EXPECT_EQ(EngineTimeScale(), 4.0f);
  // The battle's world ends; the forwarder stays and reaches no ended world.
  world.reset();
  BoardComponent::SetTimeScale(2);
  // The new world becomes the current one by being made. No battle view lives in it, so a scale
  // that reaches it can only have come through the forwarder left from the first battle.
  Engine::World next;
  BoardComponent::SetTimeScale(3);
  EXPECT_EQ(next.GetTime().TimeScale(), 3.0f);
  BoardComponent::SetTimeScale(1);
}

TEST_F(BoardViewTest, OneForwarderServesEveryBattleViewInTurnAndReachesOnlyTheCurrentWorld) {
  auto tree = Vessa::Rez::RezTree::Global();
  const Vessa::Rez::RezPath path(BoardComponent::TimeScalePath);
  // The number of listeners on the time scale path, with 0 when the path has no listener set at
  // all. Any other subscriber to this path left over in the process would break the exact counts
  // below.
  auto listeners = [&] {
    auto set = tree->GetListener(path);
    return set ? set->ListenerCount() : 0;
  };
  Start();
  ASSERT_EQ(listeners(), 1);
  // The first battle's world ends, and a second battle view starts in the next.
  world.reset();
  // The fake stick view was built on the first battle's board model, which went with the world, so
  // it goes too before the second battle begins.
  stickView.reset();
  Engine::WorldSettings settings;
  settings.FrameDelta = 1.0 / 60.0;
  Engine::World second(settings);
  SceneObject* secondBoard = second.CreateObject("Board");
  auto* secondView = secondBoard->AddComponent<BoardComponent>();
  secondView->BoardMain()->StartHost = std::make_shared<StartHost>(log, *secondView);
  GamePlays::SetupLevel(setup);
  second.Step();
  ASSERT_EQ(DudodBoardService::Get(), secondView->BoardMain());
  EXPECT_EQ(listeners(), 1) << "the second view subscribed no forwarder of its own";
  BoardComponent::SetTimeScale(3);
  EXPECT_EQ(second.GetTime().TimeScale(), 3.0f);
  // Puts the scale back while the second world still exists; it ends with this test, before the
  // fixture's teardown.
  BoardComponent::SetTimeScale(1);
}

TEST_F(BoardViewTest, AWinSetsTheTimeScaleBackAndALossLeavesIt) {
  Start();
  Handled* handled = nullptr;
  auto handler = std::make_shared<Handled>();
  handled = handler.get();
  // Registered with the global mapper, so both registrations are disposed of at the end; a later
  // test's windows would otherwise still arrive here.
  auto winRegistration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::WinVo>(handler);
  auto loseRegistration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::LoseVo>(handler);
  log.clear();
  BoardComponent::SetTimeScale(4);
  // The loss comes first, while the scale is 4, because the win would set it back and hide whether
  // the loss had left it alone.
  view->HandleLoseFinal();
  EXPECT_EQ(EngineTimeScale(), 4.0f);
  EXPECT_EQ(TreeTimeScale(), 4.0f);
  view->HandleWinFinal();
  EXPECT_EQ(EngineTimeScale(), 1.0f);
  EXPECT_EQ(TreeTimeScale(), 1.0f);
  ASSERT_EQ(handled->Records.size(), 2u);
  // Compared by address: the view passes on the shared Lose and Empty objects and makes no new
  // ones.
  EXPECT_EQ(handled->Records[0], ClientModel::LoseVo::Lose().get());
  EXPECT_EQ(handled->Records[1], ClientModel::WinVo::Empty().get());
  const Log cleanUp{"CloseSkillTipsWindow", "HideStickHintIndicators"};
  // Both endings do the same clean-up in the same order, the tips window first and the stick hints
  // after it.
  EXPECT_EQ(log, (Log{cleanUp[0], cleanUp[1], cleanUp[0], cleanUp[1]}));
  winRegistration->Dispose();
  loseRegistration->Dispose();
}

TEST_F(BoardViewTest, AWatchedReplayEndsInADialogThatGoesHomeOnlyAfterALoss) {
  // A setup with a record makes the game a watched replay: the board gets a replayer and the speed
  // button goes on, where a played game switches it off.
  setup->Record = std::make_shared<Model::ReplayInfo>();
  setup->Record->Seed = 3;
  Start();
  ASSERT_NE(view->BoardMain()->Replayer(), nullptr);
  EXPECT_EQ(log.back(), "ReplaySpeedButton(on)");
  std::vector<Functions::PageId> doors;
  auto door = Vessa::Rez::RezTree::Global()->AddActionListener<Functions::PageId>(
      Vessa::Rez::RezPath("Scene.Actions.CloseDoorToMainScene"),
      [&](const Functions::PageId& page) { doors.push_back(page); });
  auto handler = std::make_shared<Handled>();
  auto registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(handler);
  view->HandleWinFinal();
  view->HandleLoseFinal();
  ASSERT_EQ(handler->Dialogs.size(), 2u);
  EXPECT_TRUE(handler->Records.empty()) << "neither window opens";
  EXPECT_EQ(handler->Dialogs[0]->Message, handler->Dialogs[1]->Message);
  // Only the dialog after the loss has an action behind its button. The message is the same for
  // both, so the action is all that tells them apart.
  EXPECT_FALSE(handler->Dialogs[0]->OnOk) << "after a win the player stays";
  ASSERT_TRUE(handler->Dialogs[1]->OnOk);
  // Presses the button in place of the player; the page it asks for is then checked through the
  // scene's close-door action.
  handler->Dialogs[1]->OnOk();
  EXPECT_EQ(doors, (std::vector<Functions::PageId>{Functions::PageId::Home}));
  registration->Dispose();
  door->Dispose();
}

// --- destruction and lifetime ------------------------------------------------------------------

TEST_F(BoardViewTest, DestructionResetsTheTimeScaleClearsTheBorderAndCutsTheModelOff) {
  Start();
  BoardComponent::SetTimeScale(2);
  auto config = Infos::GameConfigInfo::Default();
  // The default configuration is shared by the whole process. The value is put back as soon as the
  // borders are drawn, before anything below can end the test early.
  const std::string old = config->AttackAreaPiece;
  config->AttackAreaPiece = "Move_PlainArea";
  Testing::SetMoveRows(*view->BoardMain(), {"Y"});
  view->UpdateMyBorder();
  // Leaves the flashing tweens running on the borders, so the view has to end while its marks are
  // still being animated.
  view->SetMyBorderFlashing(true);
  config->AttackAreaPiece = old;
  ASSERT_FALSE(view->MyBorders().empty());
  // The borders live under their own space, which outlives the board here.
  view->BorderSpace.Get()->SetParent(nullptr);
  // This shared pointer keeps the model alive past its view, as a queued action might. Its link
  // must then answer null instead of reaching the destroyed component.
  auto boardModel = view->BoardMain();
  world->Destroy(board);
  world->Step();
  EXPECT_EQ(TreeTimeScale(), 1.0f);
  EXPECT_EQ(EngineTimeScale(), 1.0f);
  EXPECT_EQ(DudodBoardService::Get(), nullptr);
  // The model outlives its view here; whatever it still asks of the view
  // is skipped.
  EXPECT_EQ(boardModel->BoardView()->PieceSpace(), nullptr);
  // A null piece, not a piece without a view: with the link cut, nothing is made.
  EXPECT_EQ(boardModel->BoardView()->CreatePiece(), nullptr);
  EXPECT_EQ(world->Find("Border(Clone)"), nullptr) << "the border sprites went with the view";
}

TEST_F(BoardViewTest, EndingTheWorldMidBattleWithMarksAndTweensIsClean) {
  Start();
  // Set after the start, which is enough, because the ability is looked up again each time the
  // touch marks are shown.
  setup->StickTouchOn = true;
  Testing::SetMoveRows(*view->BoardMain(), {"ab", "ca"});
  view->StickHints->TouchHints.resize(1);
  view->StickHints->TouchHints[0].Position = {1, 1};
  view->ShowStickTouchAiming();
  view->ShowSkillAiming(0, 0, true);
  world->RunFrames(10);
  // No expectation follows, as the test is that the world can end here at all, with touch marks,
  // skill marks and their tweens still alive.
  world.reset();
}

TEST_F(BoardViewTest, LeavingTheBattleSceneMidAimLeavesNothingThatReachesTheView) {
  setup->StickTouchOn = true;
  Start();
  auto boardModel = view->BoardMain();
  Testing::SetMoveRows(*boardModel, {"ab", "ca"});
  view->StickHints->TouchHints.resize(1);
  view->StickHints->TouchHints[0].Position = {1, 1};
  view->ShowStickTouchAiming();
  view->ShowSkillAiming(0, 0, true);
  world->RunFrames(5);  // the marks' tweens are running
  // An empty scene to change to, so that everything belonging to the battle goes with the old one.
  ASSERT_TRUE(world->Scenes().AddDescription(R"({"format":1,"name":"Home","objects":[]})"));
  BoardComponent::SetTimeScale(4);
  ASSERT_TRUE(world->LoadScene("Home"));
  world->RunFrames(30);
  // The battle ran at 4 when it was left. The view's end sets the scale back, so the next scene
  // runs at normal speed.
  EXPECT_EQ(world->GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(DudodBoardService::Get(), nullptr);
  // What still holds the model finds no view behind it, and the tree's
  // entries the view listened to reach nothing.
  Vessa::Rez::RezAction<float>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("Tutortial.Board.TutorialHoldOn"))
      .Invoke(1.0f);
  BoardComponent::SetTimeScale(2);
  EXPECT_EQ(world->GetTime().TimeScale(), 2.0f) << "the forwarder stays in force";
  EXPECT_EQ(boardModel->BoardView()->PieceSpace(), nullptr);
  BoardComponent::SetTimeScale(1);
}

TEST_F(BoardViewTest, MarksAndPositionsAskedForBeforeTheLayersExistAnswerNothing) {
  // Not started: the board has no layers yet.
  EXPECT_EQ(view->GetPiecePosition(0, 0, false), Vector3{});
  // Without layers a cell has no position, so each of these calls must return without making a
  // mark. The lists are checked afterwards, and nothing here may crash.
  view->ShowStickTouchAiming(1, 1, 0.5f, -0.5f);
  view->ShowSkillAiming(1, 1, false);
  view->ClearSkillAiming();
  view->UpdateMyBorder();
  view->ShowTargetHighLight(TargetFindModes::All, TargetShowModes::All, true);
  EXPECT_TRUE(view->StickTouchAimings().empty());
  EXPECT_TRUE(view->SkillAimings().empty());
  EXPECT_TRUE(view->MyBorders().empty());
  EXPECT_TRUE(view->TargetHighLights().empty());
}

// --- positions ----------------------------------------------------------------------------------

TEST_F(BoardViewTest, OriginPositionsFollowTheAnchorTableOnBothSides) {
  // Each side's row holds buffs at a few slots, not the same ones.
  myBuffs->Buffs = {{0, {40, 41, 0}}, {4, {50, 41, 0}}, {11, {60, 41, 0}}};
  // Buff1 reads slot 0, so the defender's slot 1 answers Buff2 and slot 10 answers Buff11. Slot 4
  // is filled on both sides with different positions, which would expose a mix-up of the two rows.
  defenderBuffs->Buffs = {{1, {40, -41, 0}}, {4, {70, -41, 0}}, {10, {80, -41, 0}}};
  Start();
  using O = OriginPositionTypes;
  const Vector3 stickAt{1, -9.5f, 0}, tower{2, 2, 0}, step{3, 3, 0};
  struct Case {
    O type;
    Vector3 my, defender;
  } cases[] = {
      {O::None, stickAt, stickAt},
      {O::BoardCenter, {7, 7, 0}, {7, 7, 0}},
      {O::Stick, stickAt, stickAt},
      {O::Tower, tower, tower},
      {O::Step, step, step},
      {O::Base, step, tower},
      {O::ScoreReduce, {4, 4, 0}, {4, 4, 0}},
      {O::EnergyBall, {5, 5, 0}, {6, 6, 0}},
      {O::FixedPosition, stickAt, stickAt},
      {O::Skill1, {10, 0, 0}, {20, 0, 0}},
      {O::Skill2, {11, 0, 0}, stickAt},
      {O::Skill3, {12, 0, 0}, stickAt},
      {O::SkillFocus, {8, 8, 0}, {9, 9, 0}},
      // A buff's world position is local to the board at (-4, 3); an empty
      // slot is the step counter on my side and the tower on the other.
      {O::Buff1, {44, 38, 0}, tower},
      {O::Buff2, step, {44, -44, 0}},
      {O::Buff3, step, tower},
      {O::Buff4, step, tower},
      {O::Buff5, {54, 38, 0}, {74, -44, 0}},
      {O::Buff6, step, tower},
      {O::Buff7, step, tower},
      {O::Buff8, step, tower},
      {O::Buff9, step, tower},
      {O::Buff10, step, tower},
      {O::Buff11, step, {84, -44, 0}},
      {O::Buff12, {64, 38, 0}, tower},
      {static_cast<O>(25), stickAt, stickAt},
      {static_cast<O>(-1), stickAt, stickAt},
  };
  const Vector3 boardAt{-4, 3, 0};
  for (const auto& c : cases) {
    const int t = static_cast<int>(c.type);
    for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
      const Vector3 local = side == PlayerSides::MySide ? c.my : c.defender;
      EXPECT_EQ(view->GetOriginPosition(c.type, side, false), local) << t << " side " << static_cast<int>(side);
      // The board is only moved, neither turned nor scaled, so a global position is the local one
      // plus (-4, 3). The depth stays the same.
      const Vector3 global{local.x + boardAt.x, local.y + boardAt.y, local.z};
      EXPECT_EQ(view->GetOriginPosition(c.type, side, true), global) << t << " side " << static_cast<int>(side);
    }
  }
  // The player has three anchors, at index 0 to 2. One past the end and one below zero both give
  // the stick's position.
  EXPECT_EQ(view->GetSkillIndicatorPosition(PlayerSides::MySide, 3, false), stickAt);
  EXPECT_EQ(view->GetSkillIndicatorPosition(PlayerSides::MySide, -1, false), stickAt);
}

TEST_F(BoardViewTest, ACellsCentreIsHalfACellUpFromItsCorner) {
  view->OffsetX = 0.25f;  // shifts only the pointer-to-cell conversion
  Start();
  // With cells of size 1 the centre of cell (0, 0) is at (0.5, 0.5), at the depth of the upper
  // layer.
  EXPECT_EQ(view->GetPiecePositionCenter(0, 0, false), (Vector3{0.5f, 0.5f, view->LayerUpZ}));
  EXPECT_EQ(view->GetPiecePosition(2, 1, false), view->BoardMain()->LayerUp().GetPiecePosition(2, 1));
  const Vector3 corner = view->BoardMain()->LayerUp().GetPiecePosition(2, 1);
  // The global corner is the local one moved by the board's own place, 4 to the left and 3 up.
  EXPECT_EQ(view->GetPiecePosition(2, 1, true), (Vector3{corner.x - 4, corner.y + 3, corner.z}));
}

// A skill's flight to a cell takes the skill's bend and, asked for the
// middle, lands there: frame by frame it is the effect helper's own flight
// to the cell's middle from the same start and the same draw of the curve.
// Without a path it is still the piece actions' flight to a piece's centre.
TEST_F(BoardViewTest, ACellFlightTakesItsBendAndAimAsTheEffectHelpersFlightDoes) {
  SceneObject* table = world->CreateObject("EffectTypeTable");
  table->AddComponent<EffectTypeComponent>()->StandardEffectType = Template("Standard", true)->GetRef();
  view->EffectTypeTable = table->GetRef();
  // Cells that are not unit squares, so a cell's middle is not a piece's drawn centre.
  view->CellWidth = 1.25f;
  view->CellHeight = 0.8f;
  Start();
  IBoardView& seam = *view->BoardMain()->BoardView();
  const BoardLayer& layer = view->BoardMain()->LayerMain();
  constexpr std::int32_t kU = 3, kV = 2;
  constexpr float kBend = 5.5f, kDuration = 0.5f;
  constexpr std::uint64_t kCurveSeed = 17;

  // Where the object is after each of the frames, and how many frames it took to land.
  struct Track {
    std::vector<Vector3> At;
    std::int64_t LandedAfter = -1;
  };
  // Runs one flight and records the object's place after each of 40 frames, ten more than the
  // flight needs. The landing callback writes to this call's locals, so a flight has to land
  // within those frames.
  auto fly = [&](SceneObject& o, const std::function<void(FlightLanding)>& start) {
    Track t;
    const std::int64_t from = world->GetTime().FrameCount();
    // The flight draws its curve from the world's random numbers. The same seed before every
    // flight gives each the same draw; without it two correct flights would follow different
    // paths.
    world->Random().Seed(kCurveSeed);
    start([&t, &from, this] { t.LandedAfter = world->GetTime().FrameCount() - from; });
    for (int i = 0; i < 40; ++i) {
      world->Step();
      t.At.push_back(o.GetTransform().LocalPosition());
    }
    return t;
  };

  const auto effect = seam.CreateImageEffectAtOriginPosition(static_cast<std::int32_t>(OriginPositionTypes::Tower),
                                                             static_cast<std::int32_t>(PlayerSides::MySide), 2);
  ASSERT_NE(effect, nullptr);
  SceneObject* flown = board->Find("Standard(Clone)");
  ASSERT_NE(flown, nullptr);
  SceneObject* twin = world->CreateObject("Twin", board);
  // The twin starts from the same place as the effect. It has to be copied before the first
  // flight, which moves the effect away.
  twin->GetTransform().SetLocalPosition(flown->GetTransform().LocalPosition());

  const Track viaView = fly(*flown, [&](FlightLanding landed) {
    seam.CurveMoveToUV(effect, kU, kV, kDuration, std::move(landed), CellFlightPath{kBend, CellAim::Middle});
  });
  const Track viaHelper = fly(*twin, [&](FlightLanding landed) {
    EffectHelper::CurveMoveToUVMid(layer, *twin, kU, kV, 1.0f, kDuration, kBend, std::move(landed));
  });
  ASSERT_EQ(viaView.LandedAfter, 30);
  EXPECT_EQ(viaView.LandedAfter, viaHelper.LandedAfter);
  // Compares the positions of all 40 frames exactly and without tolerance, so the view must pass
  // on the bend, the time and the aim unchanged.
  EXPECT_EQ(viaView.At, viaHelper.At);
  EXPECT_EQ(viaView.At.back(), (Vector3{layer.GetMidX(kU), layer.GetMidY(kV), layer.GetPieceZ(kV)}));

  // The second flight starts where the first one ended, at the cell's middle, which does not
  // matter as only its landing is compared.
  const Track plain = fly(*flown, [&](FlightLanding landed) {
    seam.CurveMoveToUV(effect, kU, kV, kDuration, std::move(landed));
  });
  EXPECT_EQ(plain.LandedAfter, 30);
  // The landing is half a unit from the corner, not half a cell. With cells of 1.25 by 0.8 the
  // cell's middle is a different point, so the two kinds of aim cannot be confused.
  EXPECT_EQ(plain.At.back(), layer.GetPiecePosition(kU, kV) + Vector3(0.5f, -0.5f, 0));
}

TEST_F(BoardViewTest, APointerOffTheBoardGivesACellOffTheBoard) {
  SceneObject* cameraObject = world->CreateObject("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Engine::Camera>();
  Start();
  // Moved right after the start, which puts the left edge of the screen to the left of the board's
  // origin, so that the pointer falls off the board.
  board->GetTransform().SetLocalPosition({10, 3, 0});
  Engine::InputScript script;
  script.Tap(1, {0, 0});
  world->GetInput().SetScript(script);
  world->Step();
  const Vector3 p = view->GetMousePosition(false);
  const Int2 cell = view->GetMouseUVPosition();
  EXPECT_LT(p.x, 0) << "the screen's left edge is left of the board's origin";
  EXPECT_LT(cell.x, 0);
  // The cell is not clamped to the board. It is the main layer's own conversion of the local x,
  // and callers have to check the range themselves.
  EXPECT_EQ(cell.x, view->BoardMain()->LayerMain().GetU(p.x));
}

TEST_F(BoardViewTest, CreatedPiecesAreViewsOfThePieceTemplatePlacedUnderTheBoardView) {
  Start();
  auto piece = view->CreatePiece();
  ASSERT_NE(piece, nullptr);
  auto* pieceView = dynamic_cast<TestPieceView*>(piece->PieceView.get());
  ASSERT_NE(pieceView, nullptr);
  view->SetPiecePosition(*piece, {1, 2, 3}, false);
  EXPECT_EQ(pieceView->GetSceneObject().Parent(), board);
  EXPECT_EQ(pieceView->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  view->EffectTypes.PieceObjectType = {};
  // Without a template no piece is made at all, so a caller has to be ready for null.
  EXPECT_EQ(view->CreatePiece(), nullptr);
}

// --- aiming, hints and highlights --------------------------------------------------------------------

std::vector<Int2> Cells(const StickTouchMarks& marks) {
  // Keeps the order in which the marks were made, so the comparisons below check order as well as
  // content.
  std::vector<Int2> out;
  for (const auto& [cell, mark] : marks) out.push_back(cell);
  return out;
}

TEST_F(BoardViewTest, TouchMarksAreKeptRestartedOrRemovedByTheCurrentHints) {
  setup->StickTouchOn = true;
  Start();
  // A reference to the list the view reads, so changing it here changes the hints for the next
  // call.
  auto& hints = view->StickHints->TouchHints;
  hints.resize(3);
  hints[0].Position = {1, 2};
  hints[1].Position = {3, 4};
  hints[2].Position = {5, 6};
  view->ShowStickTouchAiming();
  ASSERT_EQ(Cells(view->StickTouchAimings()), (std::vector<Int2>{{1, 2}, {3, 4}, {5, 6}}));
  SceneObject* kept = view->StickTouchAimings()[1].second.Get();
  const Vector3 corner = view->BoardMain()->LayerMain().GetPiecePosition(3, 4);
  // The mark stands at the centre of the piece, half a unit right of and half a unit below the
  // position the layer gives for the cell.
  EXPECT_EQ(kept->GetTransform().LocalPosition(), (Vector3{corner.x + 0.5f, corner.y - 0.5f, corner.z}));
  world->RunFrames(40);  // grown and pulsing
  // Makes the later check meaningful: the mark has grown by now, so a scale of 0 after the next
  // call can only come from a restart.
  EXPECT_NE(kept->GetTransform().LocalScale().x, 0.0f);

  // Drops the first and the last hint and keeps (3, 4), the mark in the middle. The view has to
  // match marks to hints by cell, since by index the wrong one would survive.
  hints.erase(hints.begin());
  hints.pop_back();
  view->ShowStickTouchAiming();
  ASSERT_EQ(Cells(view->StickTouchAimings()), (std::vector<Int2>{{3, 4}}));
  EXPECT_EQ(view->StickTouchAimings()[0].second.Get(), kept) << "the same mark, restarted";
  EXPECT_EQ(kept->GetTransform().LocalScale().x, 0.0f);
  // Removed marks leave the scene with the next frame, so the lookup by name comes after a step.
  world->Step();
  EXPECT_EQ(world->Find("StickTouch(Clone)"), kept) << "the other two are gone";

  view->BoardMain()->Config.StickTouchDisabled = true;
  view->ShowStickTouchAiming();
  EXPECT_TRUE(view->StickTouchAimings().empty());
}

TEST_F(BoardViewTest, StickHintCheckTakesTheFirstMatchingCase) {
  setup->StickTouchOn = true;
  Start();
  auto& stickModel = *stick->Stick;
  view->StickHints->TouchHints.resize(1);
  // This hint is there in every case. The first three cases still expect no marks, which shows
  // that an earlier case wins over the touch hints.
  view->StickHints->TouchHints[0].Position = {2, 2};
  struct Case {
    const char* name;
    std::function<void()> arrange;
    Log calls;
    bool marks;
  } cases[] = {
      {"no stick", [&] { stickModel.StickInfo = nullptr; }, {"HideStickIndicators"}, false},
      {"full stick, finishing allowed",
       [&] { stickModel.StickSize = 0; }, {"ShowStickFull(0,1)"}, false},
      {"full stick, finishing disabled",
       [&] {
         stickModel.StickSize = 0;
         view->BoardMain()->Config.FinishStepDisabled = true;
       },
       {"ShowStickFull(0,0)"}, false},
      {"touch hints without food hints", [] {}, {"HideStickHintIndicators"}, true},
      // The stick no longer full: the full stick's prompt goes first.
      {"a full stick's prompt left", [&] { indicator->ShowStickFull(false, true); },
       {"HideStickIndicators", "HideStickHintIndicators"}, true},
  };
  for (const auto& c : cases) {
    const auto info = stickModel.StickInfo;
    const auto size = stickModel.StickSize;
    // Clears what the case before left: its marks, and the indicator's memory of the full prompt,
    // which would add a HideStickIndicators call to the next log.
    view->ClearStickTouchAiming();
    indicator->HideStickIndicators();
    c.arrange();
    // Cleared after arranging, because the last case shows the prompt itself and that call is not
    // part of the result.
    log.clear();
    view->CheckShowStickHint(false);
    EXPECT_EQ(log, c.calls) << c.name;
    EXPECT_EQ(view->StickTouchAimings().empty(), !c.marks) << c.name;
    // The cases change the shared stick model and the board's configuration, so each one is undone
    // before the next.
    stickModel.StickInfo = info;
    stickModel.StickSize = size;
    view->BoardMain()->Config.FinishStepDisabled = false;
  }
}

TEST_F(BoardViewTest, ClearingSkillAimingRestoresDimmedPiecesAndClearsAimedOnes) {
  Start();
  Testing::SetMoveRows(*view->BoardMain(), {"ab", "ca"});
  auto viewAt = [&](int u, int v) {
    // The column comes first: in the rows "ab" and "ca", (1, 0) is the b of the first row.
    return dynamic_cast<TestPieceView*>(view->BoardMain()->LayerMain().GetPiece(u, v)->PieceView.get());
  };
  view->ShowSkillAiming(1, 0, false);
  ASSERT_EQ(view->SkillAimings().size(), 1u);
  view->HideUnaimedFoodsAndObstacles();
  // HideUnaimedFoodsAndObstacles dims a piece to 0.4 and skips those marked as aimed, so it has to
  // be called after the aim is set.
  EXPECT_EQ(viewAt(0, 0)->Opacity, 0.4f);
  EXPECT_FALSE(viewAt(1, 0)->Opacity.has_value()) << "an aimed piece is never dimmed";
  view->ClearSkillAiming();
  EXPECT_TRUE(view->SkillAimings().empty());
  EXPECT_EQ(viewAt(0, 0)->Opacity, 1.0f);
  // Clearing sets only the dimmed pieces back to 1. An aimed piece was never dimmed, so its
  // opacity must not be written at all.
  EXPECT_FALSE(viewAt(1, 0)->Opacity.has_value()) << "its opacity is left as it is";
  EXPECT_FALSE(view->BoardMain()->LayerMain().GetPiece(1, 0)->IsSkillAimed);
  // After the game has a result an aim draws nothing.
  view->BoardMain()->SetGameResult(GameResults::Win);
  view->ShowSkillAiming(0, 0, false);
  EXPECT_TRUE(view->SkillAimings().empty());
}

TEST_F(BoardViewTest, BordersTurnToTheirEdgeAndATemplateWithoutImageDrawsNone) {
  Start();
  auto config = Infos::GameConfigInfo::Default();
  const std::string old = config->AttackAreaPiece;
  config->AttackAreaPiece = "Move_PlainArea";
  // One area cell: four edges, drawn in the walk's order.
  Testing::SetMoveRows(*view->BoardMain(), {"..", ".Y"});
  view->UpdateMyBorder();
  std::vector<float> turns;
  for (const auto& b : view->MyBorders()) {
    EXPECT_EQ(b.Get()->Parent(), view->BorderSpace.Get());
    // The turn is put on the "image" child and not on the mark itself, so the template needs that
    // child.
    turns.push_back(b.Get()->Find("image")->GetTransform().LocalRotation());
  }
  std::vector<float> expected;
  // The expected turns follow the order in which the area layer finds its borders. The picture
  // drawn for an upper edge needs no turn; down is 180, left 90 and right -90 degrees.
  for (const BorderInfo& s : view->BoardMain()->LayerArea().FindBorders("Move_PlainArea"))
    expected.push_back(s.Direction == Infos::DirectionType::Dir_Down    ? 180.0f
                       : s.Direction == Infos::DirectionType::Dir_Left  ? 90.0f
                       : s.Direction == Infos::DirectionType::Dir_Right ? -90.0f
                                                                        : 0.0f);
  EXPECT_EQ(turns.size(), 4u);
  EXPECT_EQ(turns, expected);

  view->EffectTypes.PieceBorderType = Template("BareBorder", false)->GetRef();
  view->UpdateMyBorder();
  EXPECT_TRUE(view->MyBorders().empty());
  // Lets a frame pass so that a copy made from the bare template and given up again would have
  // left the scene before it is looked for.
  world->Step();
  EXPECT_EQ(world->Find("BareBorder(Clone)"), nullptr);
  config->AttackAreaPiece = old;
}

TEST_F(BoardViewTest, TargetHighlightsScanRowByRow) {
  Start();
  view->BoardMain()->LevelGoal = std::make_shared<Testing::TypeGoal>("Move_A");
  // Targets at (1, 0) and (0, 1). Going row by row finds (1, 0) first; going column by column
  // would give the other order.
  Testing::SetMoveRows(*view->BoardMain(), {".a", "a."});
  view->ShowTargetHighLight(TargetFindModes::All, TargetShowModes::All, false);
  ASSERT_EQ(view->TargetHighLights().size(), 2u);
  const BoardLayer& area = view->BoardMain()->LayerArea();
  EXPECT_EQ(view->TargetHighLights()[0].Get()->GetTransform().LocalPosition(), area.GetPiecePosition(1, 0));
  EXPECT_EQ(view->TargetHighLights()[1].Get()->GetTransform().LocalPosition(), area.GetPiecePosition(0, 1));
  // The mode None clears the old highlights and makes no new ones.
  view->ShowTargetHighLight(TargetFindModes::All, TargetShowModes::None, false);
  EXPECT_TRUE(view->TargetHighLights().empty());
  view->ShowTargetHints(0);
  const auto* pulsed = dynamic_cast<TestPieceView*>(view->BoardMain()->LayerMain().GetPiece(1, 0)->PieceView.get());
  // Exactly one pulse: the hint reaches each target piece once.
  EXPECT_EQ(pulsed->Pulses, 1);
}

// --- name plates -----------------------------------------------------------------------------------

TEST_F(BoardViewTest, ANamePlateShowsAnotherPlayersMarkupAsText) {
  auto title = std::make_shared<Model::ClientTextInfo>();
  // {0} takes the name and {1} the level, so the plate below ends in " Lv.7".
  title->Text = "{0} Lv.{1}";
  Vessa::DataStorage::AddDefaultObject<Model::ClientTextInfo>("ClientText.PlayerTitle", "PlayerTitle", title,
                                                              Vessa::DataConflictMode::Override);
  Start();
  view->ShowInfoText(PlayerSides::MySide, "<color=red>Boss</color>", 7);
  auto* text = view->MyInfoText.Get()->GetComponent<Engine::Text>();
  const auto runs = text->Runs();
  // Markup that took effect would split the text into runs of different colours. One run in the
  // text's own colour means the tag stayed plain text.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Tint, text->GetColor()) << "no colour from the name";
  // The search leaves out the opening bracket, because that is where escaping may change the text;
  // the rest of the tag must be readable as it was typed.
  EXPECT_NE(text->DisplayedText().find("color=red>Boss"), std::string::npos);
  EXPECT_NE(text->DisplayedText().find(" Lv.7"), std::string::npos);
  EXPECT_TRUE(view->MyInfoText.Get()->ActiveSelf());
  view->HideInfoText(PlayerSides::MySide);
  EXPECT_FALSE(view->MyInfoText.Get()->ActiveSelf());
  // The title was put into process-wide storage and has to go again, or other tests would find it
  // there.
  Vessa::DataStorage::Clear(true);
}

TEST(NamePlateTest, MarkupInANameIsShownAsTextNotApplied) {
  struct Case {
    const char* name;
  } cases[] = {{"<color=red>Boss</color>"}, {"<b>x"}, {"a<size=99>b</size>"}, {"plain"}};
  for (const auto& c : cases) {
    const std::string shown = EscapeRichText(c.name);
    const auto runs = Engine::ParseRichText(shown, Engine::Color::White());
    ASSERT_EQ(runs.size(), 1u) << c.name;
    EXPECT_EQ(runs[0].Tint, Engine::Color::White()) << c.name;
    EXPECT_FALSE(runs[0].Bold) << c.name;
    std::string visible;
    // Characters outside ASCII are skipped, so whatever the escape adds to break up a tag does not
    // count. The names tested are plain ASCII, so nothing of theirs is lost.
    for (char ch : Engine::StripRichText(shown))
      if (static_cast<unsigned char>(ch) < 0x80) visible += ch;
    EXPECT_EQ(visible, c.name) << "reads as typed";
  }
}

// The five mark templates are needed from the scene unless it names the
// effect template table, which fills those left unset at the start. Every
// other key the board's table requires is given, from the table itself.
TEST(BoardViewSceneKeysTest, TheMarkTemplatesAreNeededOnlyWithoutTheEffectTable) {
  const std::vector<std::string> templates{"PieceObjectType", "StickTouchEffectType", "SkillAimEffectType",
                                           "PieceBorderType", "TargetHighLightType"};
  std::string rest;
  // Builds the settings from the table of fields, so a required key added later gets a value here
  // by itself. Optional keys, keys with an alternative and EffectTypes are left out, as those last
  // two are what the cases vary.
  for (const auto& row : BoardComponent::Fields().Rows()) {
    const Engine::FieldInfo& f = row.Info();
    if (!f.Required || !f.Or.empty() || f.Key == "EffectTypes") continue;
    // The value has to fit the kind of field: a component key names the object that carries the
    // indicator, a list key gets a list of one name, and other keys get a single object.
    const char* value = f.Kind == Engine::FieldKind::Component ? R"("Hud")"
                        : f.Kind == Engine::FieldKind::List   ? R"(["Any"])"
                                                              : R"("Any")";
    rest += ",\"" + f.Key + "\":" + value;
  }
  struct Case {
    const char* name;
    bool table;
    bool marks;
    std::vector<std::string> needed;
  };
  std::vector<std::string> all = templates;
  all.push_back("EffectTypes");
  // With only the five templates given, the scene is still told that EffectTypes is left out. With
  // the table alone nothing is missing, because the table can fill the templates at the start.
  const Case cases[] = {
      {"neither", false, false, all},
      {"the table", true, false, {}},
      {"the templates", false, true, {"EffectTypes"}},
      {"both", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string settings = rest;
    // In a scene, the key EffectTypes names the table object and ends up in the view's
    // EffectTypeTable; the templates have keys of their own.
    if (c.table) settings += R"(,"EffectTypes":"Any")";
    if (c.marks)
      for (const auto& key : templates) settings += ",\"" + key + "\":\"Any\"";
    const std::string json = R"({"format":1,"name":"Keys","objects":[{"name":"Any"},
        {"name":"Hud","components":[{"type":"IndicatorComponent"}]},
        {"name":"Board","components":[{"type":"BoardComponent")" +
                             settings + "}]}]}";
    Engine::World world;
    world.Components().Register<BoardComponent>("BoardComponent");
    world.Components().Register<IndicatorComponent>("IndicatorComponent");
    std::string error;
    ASSERT_TRUE(world.Scenes().AddDescription(json, &error)) << error;
    // The display's own keys, left out here, are beside the point.
    auto before = Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    const bool loaded = world.LoadScene("Keys");
    // The old sink is put back before the assertion, so that a failed load cannot leave the rest
    // of the run without log output.
    Engine::SetLogSink(std::move(before));
    ASSERT_TRUE(loaded);
    std::vector<std::string> board;
    const std::string who = "BoardComponent on \"Board\"";
    for (const auto& w : world.LastSceneWarnings())
      if (w.rfind(who, 0) == 0) board.push_back(w);
    std::vector<std::string> expected;
    for (const auto& key : c.needed) expected.push_back(who + " needs \"" + key + "\", which the scene leaves out");
    // Both lists are sorted because the order of the warnings is not part of the rule being
    // tested.
    std::sort(board.begin(), board.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(board, expected);
    auto* view = world.FindFirstOfType<BoardComponent>(true);
    ASSERT_NE(view, nullptr);
    // The world has not been stepped, so the view has not started and the table has filled nothing
    // yet. A template is therefore set only where the scene itself named it.
    EXPECT_EQ(view->EffectTypes.PieceObjectType.Get() != nullptr, c.marks);
    EXPECT_EQ(view->EffectTypeTable.Get() != nullptr, c.table);
  }
}

}  // namespace
}  // namespace Vavovi::Game
