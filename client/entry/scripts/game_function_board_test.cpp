// The board catalogue on the battle scene: a level of the sample rules
// played headless, with the board view, its stick and head-up display.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client/entry/scripts/game_function.h"
#include "framework/data/data_storage.h"
#include "framework/engine/js_interpreter.h"
#include "framework/engine/script_types.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/random_helper.h"
#include "framework/reactive/rez_action.h"
#include "framework/types/object_type.h"
#include "framework/reactive/rez_tree.h"
#include "game/view/screens/result_log_test_support.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_stick.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_test_support.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/stick_hints.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_service.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/tile_view/tile_view.h"
#include "model/battle/replay_records.h"
#include "model/config/client_text_info.h"
#include "model/config/monster_config.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/turn_doubles.h"
#include "platform/engine/log.h"

namespace VavoviScripts::Functions {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vavovi::Game::BoardComponent;
using Vavovi::Game::DudodBoard;
using Vavovi::Game::GamePlays;
using Vavovi::Game::PiecePtr;
using Vavovi::Infos::PieceWrapType;

// An unknown name throws, so a misspelt function fails the test instead of passing as a call that
// did nothing. The arguments are held by value here and stay alive for the whole call.
Boxed Call(std::string_view name, std::vector<Boxed> args) {
  const auto* fn = GameFunction::ScriptType()->FindFunction(name);
  if (!fn) throw std::runtime_error("no function " + std::string(name));
  return (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
}

Boxed List(std::vector<Boxed> items) { return Boxed(std::make_shared<Vessa::ObjectList>(nullptr, std::move(items))); }
// Builds [u, v] from doubles, as a script array would arrive.
Boxed Pos(int u, int v) { return List({static_cast<double>(u), static_cast<double>(v)}); }

// Turns [[u, v], ...] into pairs for comparison. A value that is no list gives an empty result,
// but every item of a list must itself be a pair of doubles. A single position therefore has to be
// wrapped in List before it is passed in.
std::vector<std::pair<int, int>> Cells(const Boxed& v) {
  std::vector<std::pair<int, int>> out;
  auto list = v.TryGetRef<Vessa::ObjectList>();
  if (!list) return out;
  for (const auto& item : list->Items) {
    auto pair = item.TryGetRef<Vessa::ObjectList>();
    out.emplace_back(static_cast<int>(*pair->Items[0].TryGet<double>()), static_cast<int>(*pair->Items[1].TryGet<double>()));
  }
  return out;
}

// The script-only pieces: keys with the prefix the level map codes use.
void AddScriptPieces() {
  pugi::xml_document doc;
  // Monster's 4 hit points and attack of 3 are the configured values: a test that passes 0 hit
  // points expects 4 back, and one that passes attack 9 expects the 9 to win.
  doc.load_string(
      "<Piece>"
      "<PieceInfo><Key>Piece_Boss</Key><Layer>Main</Layer><IsBoss>True</IsBoss><HpMax>5</HpMax><Attack>2</Attack>"
      "<CanAttack>True</CanAttack></PieceInfo>"
      "<PieceInfo><Key>Monster</Key><Layer>Main</Layer><HpMax>4</HpMax><Attack>3</Attack><CanAttack>True</CanAttack>"
      "</PieceInfo>"
      "</Piece>");
  Vavovi::Infos::PieceInfoManager::Global().ReadXml(doc.child("Piece"), true);
}

// Plays one headless level per test. SetUp loads the rules, describes the level, loads the scene
// and waits for the board to rest; TearDown takes this down again. Tests call script functions
// through Do and then look at the board, the view, the stick or the log.
class GameScripts : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    // The listener captures this, so TearDown must remove it by logId before the fixture goes. The
    // text is copied into a string of its own, so it can be read long after the message.
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs.emplace_back(m.Type, std::string(m.Text)); });
    Vavovi::Game::Testing::LoadMovesRules(DUDOD_BOARD_SAMPLE);
    AddScriptPieces();
    Vavovi::Game::PieceLogic::RegisterPieceLogics();
    GamePlays::ResetForTests();
    Vavovi::Game::BoardMatching::Register([] { return std::make_unique<Vavovi::Game::Testing::RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    setup = std::make_shared<Vavovi::Game::Testing::BattleSetup>();
    // The level is a copy of the rule table's entry. The changes below would otherwise alter the
    // table that other code reads.
    setup->Level =
        std::make_shared<Vavovi::Infos::LevelInfo>(*Vavovi::Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    // One "E" and 63 times ",E" make 64 entries, one for each cell of the 8 by 8 board.
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    // This is the cap the step test meets: setting 99 steps leaves 20.
    setup->Steps = 20;
    setup->GameSeed = Seed;
    setup->Stick = std::make_shared<Vavovi::Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);
    results = std::make_shared<Vavovi::Game::Testing::ResultRecordsLog>();
    resultRegistrations = Vavovi::Game::Testing::ResultRecordsLog::Register(results);

    Engine::WorldSettings settings;
    // Frame counts in the tests turn into seconds through this value: 12 frames are 0.2 s and 30
    // frames are 0.5 s, at the time scale of 1 set above.
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    Vavovi::Game::RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    auto* table = world->Find("EffectTable")->GetComponent<Vavovi::Game::EffectTypeComponent>();
    // The piece templates are found from the parent of the table's PieceObjectType, and Piece_Miss
    // is registered from there under its resource path.
    Engine::SceneObject* templates = table->PieceObjectType->Parent();
    world->GetResources().AddTemplate("Pieces/Piece_Miss", templates->Find("Pieces/Piece_Miss")->GetRef(), true);
    view = world->Find("Board")->GetComponent<BoardComponent>();
    stick = world->Find("Board/Stick")->GetComponent<Vavovi::Game::StickComponent>();
    // Settle below reaches the board through view, so a missing component has to stop SetUp here.
    ASSERT_NE(view, nullptr);
    ctx = std::make_shared<Vessa::FunctionContext>();
    Settle();
  }
  void TearDown() override {
    // The world goes first, while the registrations, the level setup and the log listener still
    // exist for whatever its destruction calls. view and stick point into it and must not be used
    // after this line.
    world.reset();
    for (auto& r : resultRegistrations) r->Dispose();
    resultRegistrations.clear();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vavovi::Game::BoardMatching::Clear();
    GamePlays::ResetForTests();
    Engine::RemoveLogListener(logId);
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  DudodBoard& Board() { return *view->BoardMain(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // Steps the world until both the board and the stick's automation are idle. The limit of 3000
  // frames is 50 s of board time; reaching it records a failure but does not stop the test.
  void Settle() {
    for (int i = 0; i < 3000; ++i) {
      // A decided game counts as settled too, so a test that ends the level does not wait for an
      // idle state.
      if (Board().GameResult() != Vavovi::Game::GameResults::None) return;
      if (!stick->IsStickAutomationWorking() && Board().IsInIdleState()) return;
      world->Step();
    }
    ADD_FAILURE() << "the board never rests";
  }
  PiecePtr Put(std::int32_t u, std::int32_t v, const char* key) {
    auto& layer = Board().LayerMain();
    // The old piece is taken off the layer before it is destroyed, so the cell is empty when the
    // new one is set. With a null key the method stops there and the cell stays empty.
    if (PiecePtr old = layer.PickPiece(u, v)) old->Destroy();
    if (!key) return nullptr;
    PiecePtr piece = Board().CreatePiece(key);
    layer.SetPiece(u, v, piece, false, Engine::Ease::Linear, 0, 0, false, nullptr);
    // The piece is returned so that a test can wrap or flag it, or keep it alive to look at after
    // it has left the board.
    return piece;
  }
  // Every Main cell holds `key` (null: empty), then the listed ones.
  void Fill(const char* key) {
    // Goes column by column, and Put clears each cell first, so nothing of an earlier filling
    // remains.
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) Put(u, v, key);
  }
  std::string KeyAt(int u, int v) {
    // The layer answers with a null pointer when it has no key for the cell, which is shown as
    // "-".
    const std::string* key = Board().LayerMain().GetPieceTypeId(u, v);
    return key ? *key : "-";
  }
  Boxed Do(std::string_view name, std::vector<Boxed> args = {}) {
    // The context is the first argument of every script function, so it is put in front here and
    // the tests list only what follows it.
    args.insert(args.begin(), Boxed(ctx));
    return Call(name, std::move(args));
  }
  // Returns messages gathered since SetUp began, loading included. Tests therefore search the
  // result for a text and do not compare the whole list.
  std::vector<std::string> LogsOf(Engine::LogType type) {
    std::vector<std::string> out;
    for (const auto& [t, text] : logs)
      if (t == type) out.push_back(text);
    return out;
  }

  static constexpr std::int32_t Seed = 77;
  std::vector<std::pair<Engine::LogType, std::string>> logs;
  std::uint64_t logId = 0;
  std::shared_ptr<Vavovi::Game::Testing::BattleSetup> setup;
  std::shared_ptr<Vavovi::Game::Testing::ResultRecordsLog> results;
  std::vector<std::shared_ptr<Vessa::IDisposable>> resultRegistrations;
  std::unique_ptr<Engine::World> world;
  // Owned by the world, like stick below; both are valid only until TearDown resets it.
  BoardComponent* view = nullptr;
  Vavovi::Game::StickComponent* stick = nullptr;
  Vessa::FunctionContextPtr ctx;
};

// ---- steps, floors and goals ----

TEST_F(GameScripts, StepsAreCappedAtTheSetupsCountAndTakenAsTheyCome) {
  struct Case {
    const char* name;
    double step;
    int rest;
  };
  // The cases run on one board and build on each other: 5 + 3 gives 8, then 8 + 99 is cut to 20,
  // and -2 - 3 gives -5. There is a cap above but no floor at 0.
  const Case cases[] = {{"SetStep", 99, 20}, {"SetStep", 5, 5}, {"AddStep", 3, 8}, {"AddStep", 99, 20},
                        {"SetStep", -2, -2}, {"AddStep", -3, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.step));
    Do(c.name, {c.step, 0.0});
    EXPECT_EQ(Board().StepRest, c.rest);
    EXPECT_EQ(*Do("GetStepRest").TryGet<double>(), c.rest);
  }
}

TEST_F(GameScripts, FloorNoticesCountFromOneAndGoalsComeFromScripts) {
  auto* hud = dynamic_cast<Vavovi::Game::IndicatorComponent*>(view->Indicator.lock().get());
  ASSERT_NE(hud, nullptr);
  Engine::SceneObject* label = world->CreateUIObject("BigNotice", world->Find("Hud"));
  // The head-up display is given a label made by the test, so the text it shows can be read back
  // directly.
  hud->BigNotifyText = label->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  Do("ShowNoticeFloorStart");
  // Without a stored text the notice shows the key itself.
  EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "ClientText.Game_Notice_FloorStart");
  {
    // The two texts live in a data layer of their own, and popping it at the end of the block
    // takes them away again.
    Vessa::DataStorage::PushDataLayer();
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"ClientText.Game_Notice_FloorStart", "Floor {0}"}, {"ClientText.Game_Notice_FloorEnd", "End of {0}"}}) {
      auto info = std::make_shared<Vavovi::Model::ClientTextInfo>();
      info->Text = text;
      Vessa::DataStorage::AddDefaultObject<Vavovi::Model::ClientTextInfo>(key, key, info,
                                                                         Vessa::DataConflictMode::Override);
    }
    Board().StatsLevel.Floor = 0;
    Do("ShowNoticeFloorStart");
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "Floor 1") << "floors count from 0";
    // Raises the stored floor from 0 to 1, so the next notice reads 2.
    Do("AddFloor");
    Do("ShowNoticeFloorEnd");
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "End of 2");
    Vessa::DataStorage::PopDataLayer();
  }
  Do("ShowBigMessage", {std::string("Go!")});
  EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "Go!");

  // The view builds the goal; the board keeps what it built.
  auto host = std::make_shared<Vavovi::Game::Testing::StartHostRecorder>();
  // A target of 1e9 points is out of reach, so this goal cannot end the level while the test runs.
  host->Goal = std::make_shared<Vavovi::Game::Testing::ScoreGoal>(Board(), 1e9f);
  Board().StartHost = host;
  // The last argument switches the preview: true makes the recorded call carry 1.5, false makes it
  // carry 0.0.
  Do("SetLevelGoal_Boss", {List({std::string("Piece_Boss"), std::string("Monster")}), 2.0, true});
  EXPECT_EQ(Board().LevelGoal, host->Goal);
  EXPECT_EQ(host->Calls, std::vector<std::string>{"ChangeLevelGoal(1.5)"}) << "with the preview";
  EXPECT_EQ(host->BossPieces, (std::vector<std::string>{"Piece_Boss", "Monster"})) << "the keys as given";
  EXPECT_EQ(host->BossCount, 2);
  Do("SetLevelGoal_Boss", {List({}), 0.0, false});
  EXPECT_EQ(host->Calls.back(), "ChangeLevelGoal(0.0)");
  EXPECT_TRUE(host->BossPieces.empty());
  EXPECT_EQ(host->BossCount, 0);
  const auto infos = LogsOf(Engine::LogType::Log);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "SetLevelGoal_Boss"), infos.end());
  // This function throws whenever it is called, which is why the random-argument test leaves it
  // out.
  EXPECT_THROW(Do("FirstBattleIntro"), Vessa::NotImplementedException);
}

// ---- randomness ----

TEST_F(GameScripts, MakeLightFoodsShufflesEvenForNothingAndLightsTheFirstOfTheShuffle) {
  Fill("Move_A");
  // Covers no light, some lights, and more lights than the 64 foods there are.
  for (std::int32_t count : {0, 3, 100}) {
    SCOPED_TRACE(count);
    // Takes off the lights of the previous round. Without it the rounds with a smaller count would
    // find old ones.
    Do("SetWrapTypeAll", {1.0, std::string("None"), false});
    std::vector<PiecePtr> foods;
    // The order of collection matters: the same draws applied to a list in another order would put
    // different pieces at the front. This walk has to match the function's own, column by column.
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) foods.push_back(Board().LayerMain().GetPieceShared(u, v));
    // A copy of the generator taken just before the call. It draws the same numbers as the board
    // will, without advancing the board.
    Vessa::Helpers::SeededRandom twin = Board().Random();
    Vessa::Helpers::RandomHelper::Shuffle(foods, twin);
    Do("MakeLightFoods", {static_cast<double>(count)});
    // After the shuffle the first count pieces are the lit ones: indexes 0 to 2 for 3, none for 0,
    // all 64 for 100.
    for (std::size_t i = 0; i < foods.size(); ++i)
      EXPECT_EQ(foods[i]->WrapType(), static_cast<std::int32_t>(i) < count ? PieceWrapType::Light : PieceWrapType::None) << i;
    // Equal next numbers show that both generators made the same number of draws, so the shuffle
    // also ran when the count was 0.
    EXPECT_EQ(Board().Random().NextInt(), twin.NextInt()) << "64 draws, lit or not";
  }
}

// The victims of one call, worked out from a copy of the generator: one
// Range over the eligible pieces of that moment per pick.
std::vector<std::pair<int, int>> ExpectedVictims(DudodBoard& board, int count, std::vector<std::pair<int, int>> eligible) {
  // Works on a copy, so predicting the victims leaves the board's own generator where it was.
  Vessa::Helpers::SeededRandom twin = board.Random();
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < count && !eligible.empty(); ++i) {
    // The upper bound is exclusive. With four candidates and three picks the draws are over 4,
    // then 3, then 2 entries.
    const auto at = static_cast<std::size_t>(twin.Range(0, static_cast<std::int32_t>(eligible.size())));
    out.push_back(eligible[at]);
    // The erase keeps the order of the rest. Moving the last entry into the gap would make later
    // draws name other cells.
    eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

TEST_F(GameScripts, MonstersReplaceEligibleFoodsChosenByTheBoardsGenerator) {
  // Starts from an empty board, so the cells listed next are the only possible victims.
  Fill(nullptr);
  Put(0, 1, "Move_A");
  Put(0, 5, "Move_B");
  Put(3, 3, "Move_C");
  Put(6, 2, "Move_A");
  Put(2, 2, "Move_A")->SetWrap(PieceWrapType::Ice, false);  // wrapped: never chosen
  Put(5, 5, "Move_A")->IsOperating = true;                   // being operated on: never chosen
  Put(7, 7, "Move_Block");                                   // no food
  Put(4, 4, "Move_A")->SetIsPowerPiece(true);                  // an energy piece: never chosen
  // The four plain foods, listed column by column as the function meets them. The draws index into
  // this list, so its order is part of the expectation.
  const auto expected = ExpectedVictims(Board(), 3, {{0, 1}, {0, 5}, {3, 3}, {6, 2}});
  // A second copy of the generator, moved on by the three expected draws, to be compared with the
  // board's at the end.
  Vessa::Helpers::SeededRandom twin = Board().Random();
  for (int i = 0; i < 3; ++i) twin.Range(0, 4 - i);
  std::map<std::pair<int, int>, PiecePtr> before;
  // Shared pointers keep the victims alive after they leave the layer, so their Popped flag can
  // still be read.
  for (const auto& cell : expected) before[cell] = Board().LayerMain().GetPieceShared(cell.first, cell.second);
  // Three monsters on layer 1 with hit points 0, attack 9 and the Jam wrap. Only the hit points
  // fall back to the configured value.
  Do("CreateMonster", {std::string("Monster"), 3.0, 1.0, 0.0, 9.0, std::string("Jam")});
  for (const auto& [cell, victim] : before) EXPECT_TRUE(victim->Popped) << "destroyed as a pop";
  std::vector<std::pair<int, int>> monsters;
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v)
      if (KeyAt(u, v) == "Monster") monsters.emplace_back(u, v);
  // The picks come in draw order while the board scan above goes by column and row, so the picks
  // are sorted before comparing.
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(monsters, sorted);
  for (const auto& [u, v] : expected) {
    Vavovi::Game::DudodPiece* m = Board().LayerMain().GetPiece(u, v);
    EXPECT_EQ(m->Hp(), 4) << "Hp 0 keeps the configured hit points";
    EXPECT_EQ(m->Attack, 9);
    EXPECT_EQ(m->WrapType(), PieceWrapType::Jam);
  }
  EXPECT_EQ(KeyAt(2, 2), "Move_A");
  EXPECT_EQ(KeyAt(5, 5), "Move_A");
  EXPECT_EQ(KeyAt(4, 4), "Move_A");
  EXPECT_EQ(Board().Random().NextInt(), twin.NextInt()) << "one draw per pick";

  // More asked for than there are: every eligible one, and the draws stop.
  Vessa::Helpers::SeededRandom rest = Board().Random();
  // Three of the four eligible foods are gone, so one is left and one draw is expected although a
  // million monsters are asked for.
  rest.Range(0, 1);
  Do("CreateMonster", {std::string("Monster"), 1e6, 1.0, 0.0, 0.0, std::string()});
  EXPECT_EQ(Board().Random().NextInt(), rest.NextInt()) << "no draw over an empty list";
}

TEST_F(GameScripts, MonstersGrowInOverAShortEntry) {
  Fill("Apple");
  Vessa::Helpers::SeededRandom twin = Board().Random();
  // All 64 cells hold a plain food, so a single draw over 64 names the victim.
  const auto at = twin.Range(0, 64);
  // The index counts down a column first: 10 means column 1, row 2.
  const int u = at / 8, v = at % 8;  // column by column
  Do("CreateMonster", {std::string("Monster"), 1.0, 1.0, 0.0, 0.0, std::string()});
  ASSERT_EQ(KeyAt(u, v), "Monster");

  auto* tile = Vavovi::Game::PieceComponent::Of(*Board().LayerMain().GetPieceShared(u, v));
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(tile->Shape(), nullptr);
  // Read anew at each use, since the entry animation changes the scale from frame to frame.
  const auto scale = [&] { return tile->Shape()->GetTransform().LocalScale(); };
  EXPECT_EQ(scale().x, 0.0f) << "the entry starts from nothing";
  Frames(12);  // 0.2 s: still growing
  // The absolute difference accepts a scale below or above the final one; it only has to be
  // different while the entry runs.
  EXPECT_GT(std::abs(scale().x - Vavovi::Game::PieceComponent::ShapeScale_Normal.x), 1e-3f);
  Frames(12);  // 0.4 s: the 0.3 s entry is over
  EXPECT_NEAR(scale().x, Vavovi::Game::PieceComponent::ShapeScale_Normal.x, 1e-4f);
}

TEST_F(GameScripts, MonstersLeaveTheStickHintsWorkedOutAfresh) {
  // A hint collection on the view, as a battle has; one stale hint in it.
  view->StickHints = std::make_shared<Vavovi::Game::StickHintCollection>(&Board(), nullptr);
  Vavovi::Game::StickFoodHint stale;
  // No piece on this board has this key, so the hint can be told apart from any that is worked out
  // here.
  stale.MatchedKeys = {"Stale"};
  view->StickHints->FoodHints.push_back(stale);
  Fill("Apple");
  // Three Beans in row 0 among the Apples give the board a second kind of food. Two monsters then
  // replace only 2 of the 64 pieces, so plenty remains to build hints from.
  Put(0, 0, "Bean");
  Put(1, 0, "Bean");
  Put(2, 0, "Bean");
  Do("CreateMonster", {std::string("Monster"), 2.0, 1.0, 0.0, 0.0, std::string()});
  const auto& hints = view->StickHints->FoodHints;
  ASSERT_FALSE(hints.empty()) << "worked out on the board the monsters left";
  for (const auto& hint : hints) EXPECT_NE(hint.MatchedKeys, stale.MatchedKeys) << "the stale hint is gone";
  // A second collection on the same board serves as the reference. Only the number of hints is
  // compared with it, not their order or content.
  Vavovi::Game::StickHintCollection fresh(&Board(), nullptr);
  fresh.CalculateFood(true);
  EXPECT_EQ(hints.size(), fresh.FoodHints.size()) << "as many as a fresh count of the same board";
}

TEST_F(GameScripts, TheSameSeedAndCallsChooseTheSameCells) {
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    // Both the seed and the filling are set again for each run. A generator left where the first
    // run ended would choose other cells.
    Board().InitializeRandom(1234);
    Fill("Move_A");
    // The two calls share one generator, so the lights also depend on how many draws the monsters
    // made.
    Do("CreateMonster", {std::string("Monster"), 5.0, 1.0, 0.0, 0.0, std::string()});
    Do("MakeLightFoods", {4.0});
    std::string cells;
    // Writes each cell's key with "*" for a light, so one string comparison covers both the
    // monsters and the lights.
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v)
        cells += KeyAt(u, v) + (Board().LayerMain().GetPiece(u, v)->WrapType() == PieceWrapType::Light ? "*" : "") + " ";
    runs.push_back(cells);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// ---- pieces ----

TEST_F(GameScripts, OnlyCreatePieceAddsThePrefixAndItNeedsALevelGoal) {
  // CreatePiece does nothing without a level goal, and the unreachable score keeps this one from
  // ending the level.
  Board().LevelGoal = std::make_shared<Vavovi::Game::Testing::ScoreGoal>(Board(), 1e9f);
  // Both spellings must give Piece_Boss: the prefix is added to "Boss" and not doubled on
  // "Piece_Boss".
  for (const char* key : {"Piece_Boss", "Boss"}) {
    SCOPED_TRACE(key);
    // Resets the cell, so the second pass cannot succeed on the piece the first one left.
    Put(3, 4, "Move_A");
    Do("CreatePiece", {1.0, 3.0, 4.0, std::string(key)});
    EXPECT_EQ(KeyAt(3, 4), "Piece_Boss");
  }
  // The cell held Piece_Boss from the loop. An unknown key still clears it, although nothing new
  // can be made.
  Do("CreatePiece", {1.0, 3.0, 4.0, std::string("NoSuchPiece")});
  EXPECT_EQ(KeyAt(3, 4), "-") << "an unknown key leaves the cell empty";
  // Neither layer 9 nor the cell (30, -4) exists, so these calls pass without an error and leave
  // (3, 4) empty.
  Do("CreatePiece", {9.0, 3.0, 4.0, std::string("Boss")});
  Do("CreatePiece", {1.0, 30.0, -4.0, std::string("Boss")});
  EXPECT_EQ(KeyAt(3, 4), "-") << "no layer, no cell";
  Put(3, 4, "Move_A");
  Do("RemovePiecesById", {1.0, std::string("Boss")});
  EXPECT_EQ(KeyAt(3, 4), "Move_A") << "elsewhere the key is taken as it comes";
  const auto goal = Board().LevelGoal;
  // With the goal gone the call returns before touching the cell, so Move_A stays where it is.
  Board().LevelGoal = nullptr;
  Do("CreatePiece", {1.0, 3.0, 4.0, std::string("Boss")});
  EXPECT_EQ(KeyAt(3, 4), "Move_A");
  Board().LevelGoal = goal;
}

TEST_F(GameScripts, WalksGoColumnByColumnAndCountByKey) {
  Fill("Move_B");
  Put(1, 0, "Move_A");
  Put(0, 2, "Move_A");
  Put(7, 7, "Move_A");
  // The pieces were placed as (1, 0), (0, 2), (7, 7) but come back by column, so (0, 2) is first.
  EXPECT_EQ(Cells(Do("GetPiecePositionsByTypeId", {std::string("Move_A"), 1.0})),
            (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {7, 7}}));
  struct Case {
    Boxed key;
    double layer;
    int count;
  };
  // Three of the 64 cells are Move_A, which leaves 61 Move_B. The other cases count 0: layers 0
  // and 3 hold no such piece, 42 names no layer, and a null key matches nothing.
  const Case cases[] = {{Boxed(std::string("Move_A")), 1, 3}, {Boxed(std::string("Move_B")), 1, 61},
                        {Boxed(std::string("Move_A")), 0, 0}, {Boxed(std::string("Move_A")), 42, 0},
                        {Boxed(), 1, 0},                      {Boxed(std::string("Move_A")), 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(*Do("GetPieceCount", {c.key, c.layer}).TryGet<double>(), c.count) << c.layer;
  EXPECT_TRUE(Cells(Do("GetPiecePositionsByTypeId", {std::string("Move_A"), 77.0})).empty());
  // Collected before the first is removed.
  Do("RemovePiecesById", {1.0, std::string("Move_A")});
  EXPECT_EQ(*Do("GetPieceCount", {std::string("Move_A"), 1.0}).TryGet<double>(), 0);
}

TEST_F(GameScripts, RemovalPopsViewsAwayWhileCleanUpDestroysAtOnce) {
  Fill("Move_B");
  // Both pieces are held by shared pointer, so their state and their views can be checked after
  // they have left the layer.
  const PiecePtr removed = Board().LayerMain().GetPieceShared(1, 1);
  const PiecePtr cleaned = Put(2, 2, "Move_C");
  // Null arrays count as empty; cells off the board hold nothing.
  Do("RemovePieces", {1.0, Boxed()});
  // Three of these cells are off the board, one of them written as text. They are skipped and do
  // not stop the removal at (1, 1).
  Do("RemovePieces", {1.0, List({Pos(1, 1), Pos(-1, 3), Pos(8, 0), Boxed(std::string("99,99"))})});
  // A null among the keys is tolerated and matches no piece.
  Do("CleanUpByPieceIds", {1.0, List({std::string("Move_C"), Boxed()})});
  EXPECT_EQ(KeyAt(1, 1), "-");
  EXPECT_EQ(KeyAt(2, 2), "-");
  EXPECT_FALSE(removed->Popped) << "a removal, not a pop";
  EXPECT_TRUE(cleaned->Popped);
  // The two ways differ in timing: a removed piece leaves its cell at once but keeps its view
  // while that shrinks, and a cleaned-up piece loses both together.
  EXPECT_NE(Vavovi::Game::PieceComponent::Of(*removed), nullptr) << "still shrinking";
  EXPECT_EQ(Vavovi::Game::PieceComponent::Of(*cleaned), nullptr) << "gone at once";
  // Half a second, longer than the 0.3 s the shrinking takes.
  Frames(30);
  EXPECT_EQ(Vavovi::Game::PieceComponent::Of(*removed), nullptr) << "gone after 0.3 s";
}

TEST_F(GameScripts, WrapNamesAreValueNamesAndTheRectangleIsClipped) {
  Fill("Move_A");
  struct Case {
    Boxed name;
    PieceWrapType wrap;
  };
  // The order matters: "ice", the empty text and null each follow a real wrap. Reading None
  // afterwards shows that the old wrap was taken off, not that the call was ignored. Names are
  // matched with their exact case.
  const Case cases[] = {{Boxed(std::string("Ice")), PieceWrapType::Ice},
                        {Boxed(std::string("SleepOneStep")), PieceWrapType::SleepOneStep},
                        {Boxed(std::string("Dark")), PieceWrapType::Dark},
                        {Boxed(std::string("ice")), PieceWrapType::None},
                        {Boxed(std::string("Light")), PieceWrapType::Light},
                        {Boxed(std::string("")), PieceWrapType::None},
                        {Boxed(std::string("Jam")), PieceWrapType::Jam},
                        {Boxed(), PieceWrapType::None}};
  for (const auto& c : cases) {
    Do("SetWrapType", {1.0, 4.0, 4.0, c.name, true});
    EXPECT_EQ(Board().LayerMain().GetPiece(4, 4)->WrapType(), c.wrap);
  }
  // Adds one for every cell whose comparison holds. It dereferences each piece, so it needs a
  // board with no empty cell.
  const auto count = [&](PieceWrapType wrap) {
    int n = 0;
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) n += Board().LayerMain().GetPiece(u, v)->WrapType() == wrap;
    return n;
  };
  // Columns 6..10 and rows -1..1: inside the board, columns 6, 7 and rows 0, 1.
  Do("SetWrapTypeAll", {1.0, std::string("None"), false});
  Do("SetWrapTypeRect", {1.0, 6.0, -1.0, 5.0, 3.0, std::string("Ice"), false});
  EXPECT_EQ(Board().LayerMain().GetPiece(7, 1)->WrapType(), PieceWrapType::Ice);
  // Two columns times two rows lie inside the board, so 4 pieces change out of the 15 cells asked
  // for.
  EXPECT_EQ(count(PieceWrapType::Ice), 4);
  // Starting at -5, a size of 2147483647 reaches far past column 7, so after clipping all 64 cells
  // are left.
  Do("SetWrapTypeRect", {1.0, -5.0, -5.0, 2147483647.0, 2147483647.0, std::string("Dark"), false});
  EXPECT_EQ(count(PieceWrapType::Dark), 64) << "a huge rectangle covers the board and no more";
  // The start and the width add up to -1, so the columns end before column 0. A sum that wrapped
  // around could reach the board and would show up as Ice here.
  Do("SetWrapTypeRect", {1.0, -2147483648.0, 0.0, 2147483647.0, 8.0, std::string("Ice"), false});
  EXPECT_EQ(count(PieceWrapType::Ice), 0) << "ends left of the board";
  // The array form and the text form of a position are accepted side by side.
  Do("SetWrapTypes", {1.0, List({Pos(0, 7), Boxed(std::string("1,7"))}), std::string("Jam"), false});
  EXPECT_EQ(Board().LayerMain().GetPiece(1, 7)->WrapType(), PieceWrapType::Jam);
  // The cell (3, 3) was Dark until now, so freezing also replaces a wrap that is already there.
  Do("FreezeAllFoods");
  EXPECT_EQ(Board().LayerMain().GetPiece(3, 3)->WrapType(), PieceWrapType::Ice);
}

TEST_F(GameScripts, SettingTheWrapAPieceAlreadyHasChangesNothing) {
  // Leaving the ice with the effect pops it with a sound: the way to see
  // whether the view was asked to change.
  Fill("Move_A");
  std::vector<std::string> sounds;
  // Listens on the path where sounds are requested, so the test sees each key without any audio
  // being played.
  auto listener = Vessa::Rez::RezAction<NullableString>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("Audio.PlaySound"))
                      .AddActionListener([&](const NullableString& key) { sounds.push_back(key.value_or("null")); });
  // The first call puts the ice on; the second one, and the call for the whole board after it,
  // meet ice that is already there at (4, 4).
  Do("SetWrapType", {1.0, 4.0, 4.0, std::string("Ice"), true});
  Do("SetWrapType", {1.0, 4.0, 4.0, std::string("Ice"), true});
  Do("SetWrapTypeAll", {1.0, std::string("Ice"), true});
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Game_IcePop"), 0) << "ice over ice is no change";
  EXPECT_EQ(Board().LayerMain().GetPiece(4, 4)->WrapType(), PieceWrapType::Ice);
  // Proves that the listener works: a real change away from ice does sound, so the zero above
  // means that nothing was asked of the view.
  Do("SetWrapType", {1.0, 4.0, 4.0, std::string("None"), true});
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Game_IcePop"), 1) << "leaving it is one";
  // The listener refers to the local sounds vector, so it must be gone before the test returns.
  listener->Dispose();
}

TEST_F(GameScripts, PlacersFromTheBaseFlyTheKeyToTheCellWithTheSidesSound) {
  struct Case {
    double side;
    const char* sound;
  };
  // Only side 0 has the flying sound. Side 5 is outside the enumeration, is passed on unchanged
  // and takes the same branch as side 1.
  const Case cases[] = {{0, "Game_PieceFly"}, {1, "Game_Garbage"}, {5, "Game_Garbage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // The board's effects are swapped for a recording double for the length of one case and put
    // back before the results are checked.
    const auto effects = Board().Effects;
    auto log = std::make_shared<Vavovi::Game::Testing::CallLog>();
    Board().Effects = std::make_shared<Vavovi::Game::Testing::FakeEffects>(log);
    // The cell is emptied first, so finding Move_D there later can only come from this case's
    // placer.
    Put(5, 6, nullptr);
    const auto queued = Board().PlacerCount();
    Do("PlacePieceFromBase", {std::string("Move_D"), 5.0, 6.0, c.side});
    EXPECT_EQ(Board().PlacerCount(), queued + 1);
    Do("PlacePieceFromBase", {std::string("Move_D"), 50.0, 6.0, c.side});
    EXPECT_EQ(Board().PlacerCount(), queued + 1) << "no placer for a cell off the board";
    Settle();
    // Two more seconds after the board rests, so that the flight and the landing are over before
    // the cell is read.
    Frames(120);
    Board().Effects = effects;
    EXPECT_EQ(KeyAt(5, 6), "Move_D");
    // Two calls were made but only the one aimed at the board made a placer, so its sound is heard
    // once.
    EXPECT_EQ(log->Count(std::string("PlaySound(") + c.sound), 1u);
  }
}

TEST_F(GameScripts, TheLastPlacedPieceIsReadWhereItNowStands) {
  // The result is one position, so it is wrapped in a list for Cells to read. Before anything is
  // placed it is (-1, -1) and the key is null.
  EXPECT_EQ(Cells(List({Do("GetLastPlacedPosition")})), (std::vector<std::pair<int, int>>{{-1, -1}}));
  EXPECT_TRUE(Do("GetLastPlacedTypeId").IsNull());
  // The piece is set directly, without a placer. Its cell and key are then read from the piece
  // itself.
  Board().LastPlacedPiece = Put(2, 6, "Move_C");
  EXPECT_EQ(Cells(List({Do("GetLastPlacedPosition")})), (std::vector<std::pair<int, int>>{{2, 6}}));
  EXPECT_EQ(*Do("GetLastPlacedTypeId").TryGet<std::string>(), "Move_C");
}

// A level whose setup carries a monster configuration.
class MonsterSetup final : public Vavovi::GameSetups::DudodGameSetup {
public:
  // Public and shared, so the test can fill in the grades after the setup is made. The overrides
  // below return plain constants or nothing.
  std::shared_ptr<Vavovi::Model::MonsterConfigInfo> Config = std::make_shared<Vavovi::Model::MonsterConfigInfo>();
  Vavovi::Model::GameModeEnum GameMode() const override { return Vavovi::Model::GameModeEnum::Level; }
  std::shared_ptr<Vavovi::Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 20; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Vavovi::Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Vavovi::Model::PlayerSides) const override { return 1; }
  Vavovi::Model::CardProfession GetCardDeckProfession(Vavovi::Model::PlayerSides) const override {
    return Vavovi::Model::CardProfession::Neutral;
  }
  Vavovi::GameSetups::PetPtr GetPet(Vavovi::Model::PlayerSides, std::int32_t) const override { return nullptr; }
  Vavovi::GameSetups::PetList GetPets(Vavovi::Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Vavovi::Model::MonsterConfigInfo> MonsterConfig() const override { return Config; }
  // The item in the test sets only its base values, and the test expects exactly those, 7 and 5,
  // at this level index.
  std::int32_t MonsterLevelIndex() const override { return 2; }
};

TEST_F(GameScripts, ConfiguredMonstersTakeKeyCountHitPointsAndAttackFromTheItem) {
  auto monsters = std::make_shared<MonsterSetup>();
  auto item = std::make_shared<Vavovi::Model::MonsterConfigItem>();
  item->PieceKey = "Monster";
  item->Count = 2;
  item->HpBase = 7;
  item->AttackBase = 5;
  // Grade 2 reads this list. Its entry 0 is null on purpose: the index exists but there is no item
  // behind it.
  monsters->Config->EliteGrade = {nullptr, item};
  // Replaces the level setup while the world is running. The last line of the test puts the
  // fixture's own setup back.
  GamePlays::SetupLevel(monsters);
  struct Case {
    double grade, index;
    Boxed key;
    int count;
  };
  // Only grade 2 with index 1 names an item. The rest are a null entry, another grade, a grade
  // outside the list, an index past the end and a negative one; each must give a null key and a
  // count of 0.
  const Case cases[] = {{2, 1, Boxed(std::string("Monster")), 2}, {2, 0, Boxed(), 0}, {1, 1, Boxed(), 0},
                        {4, 1, Boxed(), 0},                        {2, 2, Boxed(), 0}, {2, -1, Boxed(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.grade) + "/" + std::to_string(c.index));
    const Boxed key = Do("GetMonsterPieceId", {c.grade, c.index});
    EXPECT_EQ(key.IsNull(), c.key.IsNull());
    if (!c.key.IsNull()) {
      EXPECT_EQ(*key.TryGet<std::string>(), *c.key.TryGet<std::string>());
    }
    EXPECT_EQ(*Do("GetMonsterPieceCount", {c.grade, c.index}).TryGet<double>(), c.count);
  }
  Fill("Move_A");
  // Grade 1 has no item at index 1, so the board keeps its 64 foods.
  Do("CreateMonsterByConfig", {1.0, 1.0, 1.0, std::string()});
  EXPECT_EQ(*Do("GetPieceCount", {std::string("Monster"), 1.0}).TryGet<double>(), 0) << "no such item";
  // The item supplies the key, the count of 2, the hit points and the attack. Only the wrap comes
  // from the call.
  Do("CreateMonsterByConfig", {2.0, 1.0, 1.0, std::string("Ice")});
  const auto cells = Cells(Do("GetPiecePositionsByTypeId", {std::string("Monster"), 1.0}));
  ASSERT_EQ(cells.size(), 2u);
  for (const auto& [u, v] : cells) {
    const auto* m = Board().LayerMain().GetPiece(u, v);
    EXPECT_EQ(m->Hp(), 7);
    EXPECT_EQ(m->Attack, 5);
    EXPECT_EQ(m->WrapType(), PieceWrapType::Ice);
  }
  // Puts the fixture's setup back, so the board and TearDown do not go on with the monster one.
  GamePlays::SetupLevel(setup);
}

TEST_F(GameScripts, ScreenSwitchesFollowTheBoardsRules) {
  auto* hud = dynamic_cast<Vavovi::Game::IndicatorComponent*>(view->Indicator.lock().get());
  ASSERT_NE(hud, nullptr);
  // Switching undo off must win over a later request to show the button.
  Do("SetUndoEnabled", {false});
  Do("ShowUndo");
  EXPECT_FALSE(hud->UndoShown()) << "the undo button stays hidden";
  Do("SetUndoEnabled", {true});
  Do("ShowUndo");
  EXPECT_TRUE(hud->UndoShown());

  // A script that decides the win ends the level at once.
  Do("SetCustomGameWin", {true});
  // A target of 0 points is met at once. The script query therefore answers true, while the
  // board's own check stays false because a script now decides the win.
  Board().LevelGoal = std::make_shared<Vavovi::Game::Testing::ScoreGoal>(Board(), 0.0f);
  EXPECT_TRUE(*Do("GetIsLevelGoalClear").TryGet<bool>()) << "the goal's own answer";
  EXPECT_FALSE(Board().CalculateLevelClear()) << "but the board does not clear the level";
  // Input has to be allowed beforehand, or the refusal after the custom clear would prove nothing.
  ASSERT_TRUE(Board().CanUserMoveInternal());
  Do("SetCustomLevelClear");
  EXPECT_FALSE(Board().CanUserMoveInternal()) << "input blocked: the game was won";

  // The stick: equipped again, centred, its hint switched.
  Do("SetStickHintEnabled", {false});
  EXPECT_FALSE(Board().AutoStickEnabled());
  Do("SetStickHintEnabled", {true});
  // Moves the stick off its start, so that centring it has something to undo.
  stick->UpdateLocalPosition(1, 2);
  Do("SetStickCenter");
  EXPECT_EQ(stick->StickLocalY(), stick->GetStickInitialY()) << "back at its start";
}

TEST_F(GameScripts, AScriptPassesPositionsAsArraysAndReadsThemBack) {
  Fill("Move_B");
  Put(0, 2, "Move_A");
  Put(1, 0, "Move_A");
  Vessa::Extensions::ScriptTypes::RegisterMembers();
  Vessa::Extensions::Js::JsInterpreter js;
  // The script type is published as one global, and its functions are called as members of Game.
  js.SetGlobal("Game", Boxed(GameFunction::ScriptType()));
  // One script sends positions into two functions and reads them from two others, so both
  // directions of the conversion run through a real interpreter.
  js.Run(
      "function run(ctx) {"
      "  Game.HighlightPieces(ctx, [[2, 3], [4, 5]], 1, 0);"
      "  Game.SetWrapTypes(ctx, 1, [[0, 2]], 'Ice', false);"
      "  var p = Game.GetPiecePositionsByTypeId(ctx, 'Move_A', 1);"
      "  var last = Game.GetLastPlacedPosition(ctx);"
      "  return p.length + ':' + p[0][0] + ',' + p[0][1] + ';' + p[1][0] + ',' + p[1][1] + ' ' + last[0];"
      "}");
  const Boxed context(ctx);
  // "2" is the number of Move_A pieces, then come (0, 2) and (1, 0) in column order, and -1 is the
  // column of a last placed piece that does not exist.
  EXPECT_EQ(js.GetGlobal("run")->Call({&context, 1}), Boxed(std::string("2:0,2;1,0 -1")));
  EXPECT_EQ(Board().TutorialPositions(), (std::vector<Vavovi::Game::Int2>{{2, 3}, {4, 5}}));
  EXPECT_EQ(Board().LayerMain().GetPiece(0, 2)->WrapType(), PieceWrapType::Ice);
  // A failing call reaches the script as its error.
  js.Run("function bad(ctx) { try { Game.FirstBattleIntro(ctx); return 'no'; } catch (e) { return 'caught'; } }");
  // The C++ exception turns into a script error that catch can take; "no" would mean that the call
  // returned normally.
  EXPECT_EQ(js.GetGlobal("bad")->Call({&context, 1}), Boxed(std::string("caught")));
}

// ---- highlights ----

TEST_F(GameScripts, HighlightsLimitTapsToTheirCellsUntilCancelled) {
  // The two cells arrive in both accepted forms, an array and a text, and both must end up in the
  // tutorial positions.
  Do("HighlightPieces", {List({Pos(2, 3), Boxed(std::string("4,5"))}), 1.0, 3.0});
  EXPECT_EQ(Board().TutorialPositions().size(), 2u);
  EXPECT_TRUE(Board().Config.PieceMoveDisabled);
  EXPECT_FALSE(Board().TestTutorialClickAt(1, 1, false)) << "a cell not highlighted is ignored";
  EXPECT_TRUE(Board().TestTutorialClickAt(4, 5, false));
  // Cancelling undoes all three effects: the list is emptied, piece moves are allowed again, and a
  // tap on any cell counts.
  Do("CancelHighlightPieces", {1.0});
  EXPECT_TRUE(Board().TutorialPositions().empty());
  EXPECT_FALSE(Board().Config.PieceMoveDisabled);
  EXPECT_TRUE(Board().TestTutorialClickAt(1, 1, false));
  // The cell (1, 1) is valid, so it is the unknown layer alone that makes the call do nothing.
  Do("HighlightPiecesMultiple", {List({Pos(1, 1)}), 99.0});
  EXPECT_TRUE(Board().TutorialPositions().empty()) << "an unknown layer highlights nothing";
  Do("LockDishPosition", {3.0, 3.0});
  // The lock is an optional cell: it holds (3, 3) now and is empty again after the unlock, so no
  // cell value has to stand for "not locked".
  EXPECT_EQ(Board().TutorialLockedDishPosition, std::optional<Vavovi::Game::Int2>(Vavovi::Game::Int2{3, 3}));
  Do("UnlockDishPosition");
  EXPECT_FALSE(Board().TutorialLockedDishPosition.has_value());
}

// ---- the stick ----

TEST_F(GameScripts, TheStickFollowsItsScriptSwitches) {
  auto theStick = Board().StickMain();
  ASSERT_NE(theStick, nullptr);
  // An unknown stick key is reported in the error log and changes nothing, so the stick in use
  // stays enabled.
  Do("SetupStick", {std::string("NoSuchStick"), false});
  const auto errors = LogsOf(Engine::LogType::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Stick not found : NoSuchStick"), errors.end());
  EXPECT_TRUE(theStick->StickEnabled) << "the stick stays as it was";

  // A run of three no longer counts while the minimum is 4.
  for (int i = 0; i < 3; ++i) theStick->InternalInsert(Put(i, 7, "Apple"), false);
  EXPECT_EQ(*Do("GetStickFoodCount").TryGet<double>(), 3);
  Do("SetStickPopCountMin", {4.0});
  // Three are fewer than the minimum of 4, so there is no match. Taking the minimum away makes the
  // same three match again, without popping them: they are still there for MatchPop below.
  EXPECT_FALSE(theStick->Match(false));
  Do("UnsetStickPopCount");
  EXPECT_TRUE(theStick->Match(false));

  // The pop button's path: with the finish switched off, Fire is recorded.
  Do("SetFinishStepEnabled", {false});
  const auto record = Board().GetRecordInfo();
  ASSERT_NE(record, nullptr);
  // The steps are compared with this count, because the record may already hold some from before.
  const auto before = record->Steps.size();
  Do("MatchPop", {true});
  ASSERT_EQ(record->Steps.size(), before + 1);
  EXPECT_EQ(record->Steps.back()->Action, static_cast<std::uint8_t>(Vavovi::Model::ReplayActionType::Fire));
  // Matching above left the three foods in place; it is MatchPop that empties the stick.
  EXPECT_EQ(*Do("GetStickFoodCount").TryGet<double>(), 0) << "the run popped";
  Do("SetPopButtonEnabled", {false});
  Do("MatchPop", {false});
  // A refused pop must leave no step in the record, since a replay would otherwise repeat a move
  // that never happened.
  EXPECT_EQ(record->Steps.size(), before + 1) << "refused while the pop button is off";

  // The stick is empty after the pop, and its size is still above 0. Disabling it below is what
  // turns the answer around.
  EXPECT_FALSE(*Do("IsStickFull").TryGet<bool>());
  Do("DisableStick");
  EXPECT_FALSE(theStick->StickEnabled);
  EXPECT_TRUE(*Do("IsStickFull").TryGet<bool>()) << "size 0 holds as many as it allows";
}

// ---- pets and skills ----

// The player's hand and library as the board view would hold them.
class PetListHolder final : public Vavovi::Game::IBoardPetListView {
public:
  std::shared_ptr<Vavovi::Game::DudodPetList> List;
  std::shared_ptr<Vavovi::Game::DudodPetList> PetListMain() const override { return List; }
  void SetSide(Vavovi::Model::PlayerSides) override {}
};

// Adds a pet list for the player's side to the running board. It is installed after the base
// SetUp, which creates the board and the view it needs, and removed before the base TearDown
// destroys them.
class GameScriptPets : public GameScripts {
protected:
  void SetUp() override {
    GameScripts::SetUp();
    listView = std::make_unique<Vavovi::Game::Testing::RecordingListView>(&Board(), cardLog);
    // The list and its view refer to each other. The view is made first, the list is built on it,
    // and the line below gives the view its plain pointer back to the list.
    holder->List = std::make_shared<Vavovi::Game::DudodPetList>(listView.get());
    listView->List = holder->List.get();
    view->MyPetList = holder;
  }
  void TearDown() override {
    // Must come before the base TearDown, since view belongs to the world that is destroyed there.
    // The list is dropped next, while the list view it was built on still exists.
    view->MyPetList.reset();
    holder->List.reset();
    GameScripts::TearDown();
  }
  Vavovi::Game::DudodPetList& Pets() { return *holder->List; }
  // Lists the pet keys in the order given, with "-" for a pet without one, so that a hand can be
  // compared in one line.
  std::vector<std::string> Keys(const std::vector<Vavovi::Game::DudodPetList::PetPtr>& pets) {
    std::vector<std::string> keys;
    for (const auto& p : pets) keys.push_back(p->PetKey().value_or("-"));
    return keys;
  }
  std::shared_ptr<Vavovi::Game::Testing::CallList> cardLog = std::make_shared<Vavovi::Game::Testing::CallList>();
  std::unique_ptr<Vavovi::Game::Testing::RecordingListView> listView;
  std::shared_ptr<PetListHolder> holder = std::make_shared<PetListHolder>();
};

TEST_F(GameScriptPets, CardsJoinTheHandUntilItHoldsThreeAndNoPetTwice) {
  // The first three fill the hand, "d" goes to the library, and the second "a" is ignored, which
  // leaves four pets from five calls.
  for (const char* pet : {"a", "b", "c", "d", "a"}) Do("AddGamePet", {0.0, std::string(pet), 3.0, false});
  EXPECT_EQ(Keys(Pets().InBoardPets()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Keys(Pets().InLibPets()), (std::vector<std::string>{"d"})) << "the fourth goes to the library";
  EXPECT_EQ(Pets().AllPets().size(), 4u) << "a pet already in the deck adds nothing";
  // Level 3 comes from the call; the card count and the version of 1 are not passed and are filled
  // in by the function.
  EXPECT_EQ(Pets().AllPets()[0]->PetItem->Level, 3);
  EXPECT_EQ(Pets().AllPets()[0]->PetItem->CardNum, 1);
  EXPECT_EQ(Pets().AllPets()[0]->PetItem->Version, 1);
  // The defender has no list here: its calls do nothing.
  Do("AddGamePet", {1.0, std::string("e"), 1.0, false});
  EXPECT_EQ(Pets().AllPets().size(), 4u);

  // Brings a library pet in although the hand already held three.
  Do("BringGamePetToBoard", {0.0, std::string("d")});
  EXPECT_NE(Pets().IndexOfInBoardPet("d"), -1);
  // A key that is not in the deck removes nothing and raises no error.
  Do("RemoveGamePet", {0.0, std::string("nobody")});
  EXPECT_EQ(Pets().AllPets().size(), 4u);
  Do("RemoveGamePet", {0.0, std::string("d")});
  EXPECT_EQ(Pets().AllPets().size(), 3u);

  // Energy: the hand's cards by index, the first full one by key.
  for (const auto& pet : Pets().AllPets()) {
    pet->AttachSkill(std::make_shared<Vavovi::Game::Testing::BareSkill>());
    pet->EnergyMax = 5;
    // The rest equals the maximum, so the cards start with no energy at all: EnergyRest counts
    // what is still missing.
    pet->EnergyRest = 5;
  }
  // Gives card 1 an energy of 9. That is cut to the maximum of 5, which leaves 5 - 5 = 0 missing.
  Do("SetSkillEnergy", {0.0, 1.0, 9.0});
  const auto hand = Pets().InBoardPets();
  EXPECT_EQ(hand[1]->EnergyRest, 0) << "kept within the maximum";
  Do("SetSkillEnergy", {0.0, 7.0, 2.0});  // no card there
  ASSERT_TRUE(hand[1]->IsEnergyMax());
  const Boxed full = Do("GetFirstEnergyFullPet", {0.0});
  ASSERT_NE(full.TryGet<std::string>(), nullptr);
  // Card 1 is the one that was filled, so it is the first full card, and the answer is its key and
  // not its index.
  EXPECT_EQ(*full.TryGet<std::string>(), hand[1]->PetKey().value_or("-"));
  EXPECT_TRUE(Do("GetFirstEnergyFullPet", {1.0}).IsNull());
  // The script switch is positive while the field is negative, so false here must set
  // EnergyDisabled to true.
  Do("SetEnergyEnabled", {0.0, false});
  EXPECT_TRUE(Pets().EnergyDisabled);
  Do("SetEnergyEnabled", {0.0, true});
  EXPECT_FALSE(Pets().EnergyDisabled);
  // No skill has been cast in this test, and -1 says so.
  EXPECT_EQ(*Do("GetLastUsedSkillIndex", {0.0}).TryGet<double>(), -1);
  Do("RemoveAllGamePets", {0.0, false});
  EXPECT_TRUE(Pets().AllPets().empty());
}

TEST_F(GameScriptPets, CastsAreRecordedAsThePlayersOwnAndRefusedWhileBusy) {
  auto turns = std::make_shared<Vavovi::Game::Testing::TurnHostRecorder>();
  // The double answers Success for each of the three skills, so whether a cast is recorded depends
  // only on the board.
  for (int i = 0; i < 3; ++i) turns->MyCast[i] = Vavovi::Model::SkillStatusCode::Success;
  const auto saved = Board().TurnHost;
  Board().TurnHost = turns;
  const auto record = Board().GetRecordInfo();
  ASSERT_NE(record, nullptr);
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    const auto before = record->Steps.size();
    Do("CastMySkill", {static_cast<double>(index), true});
    ASSERT_EQ(record->Steps.size(), before + 1);
    // The action is worked out as PetSkill1 plus the index, so the replay values of the three
    // skills must stay consecutive.
    EXPECT_EQ(record->Steps.back()->Action,
              static_cast<std::uint8_t>(static_cast<int>(Vavovi::Model::ReplayActionType::PetSkill1) + index));
  }
  // Holds the board in a busy state for 10 s. No frame is stepped before the cast, so it cannot
  // run out.
  Board().GotoState(Vavovi::Game::BoardActionStates::MatchPop, 10.0f);
  const auto before = record->Steps.size();
  Do("CastMySkill", {0.0, false});
  EXPECT_EQ(record->Steps.size(), before) << "not idle and not forced";
  // The board is made idle again and its own turn host put back, so that TearDown finds it as it
  // was.
  Board().GotoState(Vavovi::Game::BoardActionStates::Idle, 0);
  Board().TurnHost = saved;
}

// ---- outside input ----

TEST_F(GameScripts, RandomArgumentsNeitherCrashNorReachOutsideTheGrid) {
  // A fixed seed, so that a failing combination comes up again on the next run.
  std::mt19937 rnd(20261229);
  // Holds valid cells and layers, values just outside the grid, a fraction and both ends of the
  // int32 range, where adding to a coordinate could overflow.
  const std::vector<Boxed> numbers = {0.0, 1.0, 2.0, 3.0, 5.0, 7.0, 8.0, -1.0, 64.0, 1e6, -1e6, 2147483647.0,
                                      -2147483648.0, 0.5, 17.0};
  const std::vector<Boxed> texts = {std::string("Move_A"), std::string("Piece_Boss"), std::string("Ice"),
                                    std::string(""), std::string("0,0"), std::string("7,7"), std::string("BoardNone"),
                                    std::string("-3,9"), Boxed()};
  auto pick = [&](const std::vector<Boxed>& from) { return from[rnd() % from.size()]; };
  // Makes one argument from a type name of the published signature. Names without a branch of
  // their own, such as int, float and the enumerations, take a number, so enumerations also get
  // values outside their lists.
  auto value = [&](std::string_view type) -> Boxed {
    if (type == "bool") return Boxed(rnd() % 2 == 0);
    if (type == "string") return pick(texts);
    // About one array in four is null, and the texts themselves may be null too.
    if (type == "string[]") return rnd() % 4 == 0 ? Boxed() : List({pick(texts), pick(texts)});
    // Each coordinate runs from -6 to 13, so cells fall on both sides of the 8 by 8 board. The
    // cast comes before the subtraction because rnd() is unsigned.
    if (type == "UVPosition") return Pos(static_cast<int>(rnd() % 20) - 6, static_cast<int>(rnd() % 20) - 6);
    if (type == "UVPosition[]")
      return rnd() % 4 == 0 ? Boxed() : List({Pos(static_cast<int>(rnd() % 20) - 6, 3), Boxed(std::string("9,-9"))});
    return pick(numbers);
  };
  for (int round = 0; round < 6; ++round) {
    // Walks the published table, so a function added to the catalogue is tried here without any
    // change to the test.
    for (const auto& s : GameFunction::Signatures()) {
      if (s.Name == "FirstBattleIntro") continue;
      SCOPED_TRACE(std::string(s.Name) + " " + s.Parameters);
      std::vector<Boxed> args{ctx};
      std::string_view params = s.Parameters;
      // Drops the leading "ctx", whose value is already in args. The min keeps a shorter text from
      // being cut past its end.
      params.remove_prefix(std::min<std::size_t>(params.size(), 3));
      // For ", int, bool" the first pass takes "int" and leaves ", bool"; the second finds no
      // further comma, takes "bool" and leaves an empty text, which ends the loop.
      while (params.starts_with(", ")) {
        params.remove_prefix(2);
        const auto end = params.find(',');
        args.push_back(value(params.substr(0, end)));
        params = end == std::string_view::npos ? std::string_view() : params.substr(end);
      }
      // Each value has the right kind for its parameter, so even senseless numbers must not end in
      // a cast error.
      EXPECT_NO_THROW(Call(s.Name, args));
    }
    // Lets queued placers, pops and animations from this round run before the next one adds more.
    Frames(10);
  }
  // Some of these calls can decide the game, and Settle accepts that as well as an idle board.
  Settle();
  EXPECT_EQ(Board().LayerMain().SizeU(), 8);
}

}  // namespace
}  // namespace VavoviScripts::Functions
