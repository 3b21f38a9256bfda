/*
 * Exercises the catalogue of board functions the way a script does: by name, with boxed arguments,
 * through the script type instead of direct C++ calls. The table and registration tests pin names,
 * signatures and the two lookup routes. The fixtures then build on one another: first no board at
 * all, then a bare board with a fake view, provided to the board service for the length of a test.
 * The setup, the last entered level, the data store and the board service are shared by the whole
 * process, so set-up and tear-down bracket each test to keep state from leaking into the next.
 */
#include "client/entry/scripts/game_function.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/entry/controller_sub_system.h"
#include "client/entry/dudod_startup.h"
#include "client/entry/scripts/game_function_formatter.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/js_interpreter.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/object_type.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/board/game_modes.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/board_view/board_service.h"
#include "model/battle/match_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/level_records.h"
#include "model/player/player_records.h"
#include "protocol/messages/protocol_model_enums.h"
#include "testing/board/board_doubles.h"
#include "testing/board/moves_doubles.h"
#include "platform/engine/log.h"

namespace VavoviScripts::Functions {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vavovi::Game::DudodBoard;
using Vavovi::Game::GamePlays;

// Goes through the same name lookup and argument wrapper for each function, so a test covers
// argument conversion as well as the function body. Arguments are positional, with the context
// first. The vector is taken by value and stays alive until the function has returned.
Boxed Call(std::string_view name, std::vector<Boxed> args) {
  const auto* fn = GameFunction::ScriptType()->FindFunction(name);
  // A misspelt name gets an exception type of its own. The tests that expect a cast, overflow or
  // not-implemented exception therefore fail on a typo instead of passing by accident.
  if (!fn) throw std::runtime_error("no function " + std::string(name));
  return (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
}

// ---- the table ----

// Authored from the catalogue's published list; the level and tutorial
// scripts in the data call these exact names.
const std::vector<std::pair<std::string, std::string>>& Golden() {
  // Order matters: the list is compared element by element with Signatures(), so a new function
  // belongs at the same position in both. Parameters are compared as plain text, including the
  // comma and space between them. Names are kept letter for letter, odd spellings such as
  // HighlightMoveAera included, because scripts look them up by that text.
  static const std::vector<std::pair<std::string, std::string>> golden = {
      {"RollRandom0_1", "ctx, float"},
      {"GetIsLevelGoalClear", "ctx"},
      {"GetIsLevelTimeUp", "ctx"},
      {"GetRestTargetCount", "ctx"},
      {"IsStepZero", "ctx"},
      {"GetStepRest", "ctx"},
      {"GetStepUsed", "ctx"},
      {"GetStepTotal", "ctx"},
      {"GetStepShield", "ctx"},
      {"GetStepBonus", "ctx"},
      {"GetFloor", "ctx"},
      {"GetPlayingLevelKey", "ctx"},
      {"IsInTutorial", "ctx"},
      {"LastEnterLevelIs", "ctx, string"},
      {"IsInBattle", "ctx"},
      {"IsInMainLevel", "ctx"},
      {"IsInPractice", "ctx"},
      {"IsInBattleLastLevel", "ctx"},
      {"IsInPracticeLastLevel", "ctx"},
      {"SetStickPierceEnabled", "ctx, bool"},
      {"SetStickPopEnabled", "ctx, bool"},
      {"SetStickTouchEnabled", "ctx, bool"},
      {"SetCanUseSkill", "ctx, bool"},
      {"SetMoveEnabled", "ctx, bool"},
      {"SetPopButtonEnabled", "ctx, bool"},
      {"SetFinishStepEnabled", "ctx, bool"},
      {"SetUndoEnabled", "ctx, bool"},
      {"SetQteEnabled", "ctx, bool"},
      {"SetCanMakeDish", "ctx, bool"},
      {"SetCanMakeMoveArea", "ctx, bool"},
      {"SetCanCloseArea", "ctx, bool"},
      {"SetCanStickSiblingPop", "ctx, bool"},
      {"SetCanFillEnergyBall", "ctx, bool"},
      {"SetCanShowTurnDialog", "ctx, bool"},
      {"SetStepRedTextEnabled", "ctx, bool"},
      {"SetPreventZeroStep", "ctx, bool"},
      {"SetCustomGameLose", "ctx, bool"},
      {"SetCustomGameWin", "ctx, bool"},
      {"SetAutoCastMySkill", "ctx, bool"},
      {"UnsetAutoCastMySkill", "ctx"},
      {"SetSettingButtonVisible", "ctx, bool"},
      {"SetMagicItemVisible", "ctx, bool"},
      {"SetStepIndicatorVisible", "ctx, bool"},
      {"SetStickIndicatorVisible", "ctx, bool"},
      {"SetDragAreaVisible", "ctx, bool, bool"},
      {"SetDragAreaScaleRepeatedly", "ctx, bool"},
      {"ShowUndo", "ctx"},
      {"ShowFinishStep", "ctx"},
      {"ShowBigMessage", "ctx, string"},
      {"ShowNoticeFloorStart", "ctx"},
      {"ShowNoticeFloorEnd", "ctx"},
      {"HighlightMoveAera", "ctx, float, float, float, float, bool"},
      {"PlaySound", "ctx, string"},
      {"AddStep", "ctx, int, int"},
      {"SetStep", "ctx, int, int"},
      {"AddFloor", "ctx"},
      {"SetLevelGoal_Boss", "ctx, string[], int, bool"},
      {"SetCustomLevelClear", "ctx"},
      {"FirstBattleIntro", "ctx"},
      {"CreatePiece", "ctx, int, int, int, string"},
      {"RemovePieces", "ctx, int, UVPosition[]"},
      {"RemovePiecesById", "ctx, int, string"},
      {"CleanUpByPieceIds", "ctx, int, string[]"},
      {"PlacePieceFromBase", "ctx, string, int, int, PlayerSides"},
      {"FillMainLayer", "ctx, string, bool"},
      {"GetPiecePositionsByTypeId", "ctx, string, int"},
      {"GetPieceCount", "ctx, string, int"},
      {"GetLastPlacedPosition", "ctx"},
      {"GetLastPlacedTypeId", "ctx"},
      {"LockDishPosition", "ctx, int, int"},
      {"UnlockDishPosition", "ctx"},
      {"SetWrapType", "ctx, int, int, int, string, bool"},
      {"SetWrapTypeRect", "ctx, int, int, int, int, int, string, bool"},
      {"SetWrapTypes", "ctx, int, UVPosition[], string, bool"},
      {"SetWrapTypeAll", "ctx, int, string, bool"},
      {"SetWrapTypeByPieceId", "ctx, int, string, string, bool"},
      {"FreezeAllFoods", "ctx"},
      {"MakeLightFoods", "ctx, int"},
      {"CreateMonster", "ctx, string, int, PieceFindOptions, int, int, string"},
      {"CreateMonsterByConfig", "ctx, int, int, PieceFindOptions, string"},
      {"GetMonsterPieceId", "ctx, int, int"},
      {"GetMonsterPieceCount", "ctx, int, int"},
      {"HighlightPieces", "ctx, UVPosition[], int, FingerDir"},
      {"HighlightPiecesMultiple", "ctx, UVPosition[], int"},
      {"HighlightPiecesNoHint", "ctx, UVPosition[], int"},
      {"HighlightPieceDrag", "ctx, UVPosition, UVPosition, int, FingerDir"},
      {"HighlightPiecesByTypeId", "ctx, string, int"},
      {"CancelHighlightPieces", "ctx, int"},
      {"HighlightSkill", "ctx, PlayerSides, int, bool"},
      {"HighlightPet", "ctx, PlayerSides, string, bool"},
      {"AddGamePet", "ctx, PlayerSides, string, int, bool"},
      {"RemoveGamePet", "ctx, PlayerSides, string"},
      {"RemoveAllGamePets", "ctx, PlayerSides, bool"},
      {"RemoveAllGameBuffs", "ctx, PlayerSides"},
      {"BringGamePetToBoard", "ctx, PlayerSides, string"},
      {"FillGamePetEnergyToMax", "ctx, PlayerSides, string"},
      {"FillAllPetEnergyToMax", "ctx, PlayerSides"},
      {"FillPetCards", "ctx, PlayerSides"},
      {"AddEnergy", "ctx, PlayerSides, int"},
      {"SetEnergyEnabled", "ctx, PlayerSides, bool"},
      {"GetFirstEnergyFullPet", "ctx, PlayerSides"},
      {"GetFirstSkillReadyIndex", "ctx, PlayerSides"},
      {"GetLastUsedSkillIndex", "ctx, PlayerSides"},
      {"CastMySkill", "ctx, int, bool"},
      {"UseMyGamePet", "ctx, string"},
      {"SetSkillEnergy", "ctx, PlayerSides, int, int"},
      {"MatchPop", "ctx, bool"},
      {"ClearStick", "ctx"},
      {"SetupStick", "ctx, string, bool"},
      {"DisableStick", "ctx"},
      {"SetStickCenter", "ctx"},
      {"SetStickHintEnabled", "ctx, bool"},
      {"SetStickPopCountMin", "ctx, int"},
      {"UnsetStickPopCount", "ctx"},
      {"IsStickFull", "ctx"},
      {"GetStickFoodCount", "ctx"},
      {"GetStickFoodCountStep", "ctx"},
  };
  return golden;
}

// Result types of the functions that return something. A name absent from this map is expected to
// be void, so a new function with a result fails the table test until it is entered here.
const std::map<std::string, std::string>& NonVoidResults() {
  static const std::map<std::string, std::string> results = {
      {"RollRandom0_1", "bool"}, {"GetIsLevelGoalClear", "bool"}, {"GetIsLevelTimeUp", "bool"},
      {"GetRestTargetCount", "int"}, {"IsStepZero", "bool"}, {"GetStepRest", "int"}, {"GetStepUsed", "int"},
      {"GetStepTotal", "int"}, {"GetStepShield", "int"}, {"GetStepBonus", "int"}, {"GetFloor", "int"},
      {"GetPlayingLevelKey", "string"}, {"IsInTutorial", "bool"}, {"LastEnterLevelIs", "bool"},
      {"IsInBattle", "bool"}, {"IsInMainLevel", "bool"}, {"IsInPractice", "bool"},
      {"IsInBattleLastLevel", "bool"}, {"IsInPracticeLastLevel", "bool"},
      {"GetPiecePositionsByTypeId", "UVPosition[]"}, {"GetPieceCount", "int"},
      {"GetLastPlacedPosition", "UVPosition"}, {"GetLastPlacedTypeId", "string"},
      {"GetMonsterPieceId", "string"}, {"GetMonsterPieceCount", "int"}, {"GetFirstEnergyFullPet", "string"},
      {"GetFirstSkillReadyIndex", "int"}, {"GetLastUsedSkillIndex", "int"}, {"IsStickFull", "bool"},
      {"GetStickFoodCount", "int"}, {"GetStickFoodCountStep", "int"}};
  return results;
}

TEST(GameFunctionTable, NamesParametersAndResultsAreTheOnesScriptsCall) {
  const auto& golden = Golden();
  // Checked apart from the contents, so that an entry lost from the expected list itself is
  // reported even when the table has lost the same one.
  EXPECT_EQ(golden.size(), 117u) << "the catalogue's published list has 117 functions";
  std::vector<std::pair<std::string, std::string>> table;
  for (const auto& s : GameFunction::Signatures()) table.emplace_back(std::string(s.Name), s.Parameters);
  // One comparison covers names, parameter text and order, since pairs and vectors compare member
  // by member.
  EXPECT_EQ(table, golden);
  for (const auto& s : GameFunction::Signatures()) {
    auto it = NonVoidResults().find(std::string(s.Name));
    // Falls back to void for names that the map does not hold. GetFloor must say int, for example,
    // while AddFloor has no entry and must say void.
    EXPECT_EQ(s.Result, it == NonVoidResults().end() ? "void" : it->second) << s.Name;
  }
  // What scripts can call is the table.
  std::set<std::string> callable, names;
  // Signatures() only describes the functions; Functions() is what a lookup by name can reach.
  // Comparing the two as sets ignores order and catches a function that is described but not
  // callable, as well as one that is callable but not described.
  for (const auto& [name, fn] : GameFunction::ScriptType()->Functions()) callable.insert(name);
  for (const auto& [name, params] : golden) names.insert(name);
  EXPECT_EQ(callable, names);
}

// ---- registration ----

class GameFunctionRoutes : public ::testing::Test {
protected:
  void SetUp() override { Vessa::Extensions::JsControllerManager::Initialize(); }
  void TearDown() override { Vessa::Extensions::JsControllerManager::ClearPrograms(); }
};

// Follows both ways to the catalogue and shows that they meet. The script environment yields the
// script type, the type registry yields the host class, and HostType() links the first to the
// second.
TEST_F(GameFunctionRoutes, TheEnvironmentAndTheRegistrarReachTheSameType) {
  auto environment = Vessa::Extensions::JsControllerManager::Environment();
  ASSERT_TRUE(environment);
  // The catalogue has to be added before the GetType below, because that lookup by full name is
  // what the test takes as the environment's route.
  Vavovi::ControllerSubSystem::AddScriptCatalogues(*environment);
  const auto scripts = environment->GetType("VavoviScripts.Functions.GameFunction");
  ASSERT_EQ(scripts, GameFunction::ScriptType());

  // Constructing the object is what registers the family and the class. The flag behind it belongs
  // to the process, so the checks below hold even if an earlier test has already registered them.
  GameFunctionFormatter first;
  GameFunctionFormatter again;  // does nothing more
  EXPECT_TRUE(GameFunctionFormatter::IsInitialized());
  auto info = Vessa::ObjectType::GetTypeInfo("VavoviScripts.Functions.GameFunction");
  ASSERT_TRUE(info);
  EXPECT_EQ(&info->Type(), &GameFunction::StaticType());
  EXPECT_EQ(scripts->HostType(), &GameFunction::StaticType()) << "both routes name one class";
  // The start-up constructs no board catalogue registrar: the environment is the route.
  for (const auto& registrar : Vavovi::DudodStartup::RegistrationOrder())
    EXPECT_EQ(std::string_view(registrar.Name).find("GameFunction"), std::string_view::npos) << registrar.Name;
  // Each family adds 1 only when both its key and its name match, and 0 otherwise. The key is
  // spelled out here instead of taken from FamilyKey, so a changed constant shows up as a count of
  // 0.
  int families = 0;
  for (const auto& family : Vessa::ObjectType::Families())
    families += family->Key() == "884c526a-1463-4fad-87e4-fb64c946b51b" &&
                family->GetName() == NullableString("VavoviScripts.Functions.GameFunction");
  EXPECT_EQ(families, 1);
}

// ---- without a board ----

class GameFunctionsWithoutBoard : public ::testing::Test {
protected:
  // Ground state for the tests without a board: a running application, a log listener and cleared
  // play state. Derived fixtures call this first and add their board afterwards.
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    // The listener captures the fixture and writes into its members, so TearDown must remove it by
    // this id before the fixture is destroyed.
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs.emplace_back(m.Type, std::string(m.Text)); });
    // The current setup and the last entered level are static and would otherwise carry over from
    // an earlier test. The reset is repeated in TearDown for whichever test comes next.
    GamePlays::ResetForTests();
    ctx = std::make_shared<Vessa::FunctionContext>();
  }
  void TearDown() override {
    GamePlays::ResetForTests();
    Engine::RemoveLogListener(logId);
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  std::vector<std::pair<Engine::LogType, std::string>> logs;
  std::uint64_t logId = 0;
  Vessa::FunctionContextPtr ctx;
};

// Walks the whole signature table with nothing but a context, so each function meets a missing
// board and missing arguments together. A function newly added to the table is covered without
// touching this loop.
TEST_F(GameFunctionsWithoutBoard, ActionsDoNothingAndQueriesAnswerNeutrally) {
  ASSERT_EQ(Vavovi::Game::DudodBoardService::Get(), nullptr);
  // Expected answers, written as the text that the lambda below produces. Indices answer -1,
  // because 0 would name the first skill, and the position answers -1 on both axes.
  // LastEnterLevelIs is true here because the missing argument reads as null and no level has been
  // entered: null equals null.
  const std::map<std::string, std::string> neutral = {
      {"RollRandom0_1", "false"}, {"GetIsLevelGoalClear", "false"}, {"GetIsLevelTimeUp", "false"},
      {"GetRestTargetCount", "0"}, {"IsStepZero", "false"}, {"GetStepRest", "0"}, {"GetStepUsed", "0"},
      {"GetStepTotal", "0"}, {"GetStepShield", "0"}, {"GetStepBonus", "0"}, {"GetFloor", "0"},
      {"GetPlayingLevelKey", "null"}, {"IsInTutorial", "false"}, {"LastEnterLevelIs", "true"},
      {"IsInBattle", "false"}, {"IsInMainLevel", "false"}, {"IsInPractice", "false"},
      {"IsInBattleLastLevel", "false"}, {"IsInPracticeLastLevel", "false"},
      {"GetPiecePositionsByTypeId", "[]"}, {"GetPieceCount", "0"}, {"GetLastPlacedPosition", "[-1,-1]"},
      {"GetLastPlacedTypeId", "null"}, {"GetMonsterPieceId", "null"}, {"GetMonsterPieceCount", "0"},
      {"GetFirstEnergyFullPet", "null"}, {"GetFirstSkillReadyIndex", "-1"}, {"GetLastUsedSkillIndex", "-1"},
      {"IsStickFull", "false"}, {"GetStickFoodCount", "0"}, {"GetStickFoodCountStep", "0"}};
  // Turns a result into text so that one map can hold answers of different types. Script numbers
  // arrive as double and are cut to int. A kind not handled here, such as a string, becomes a
  // question mark and so fails the comparison.
  const auto text = [](const Boxed& v) -> std::string {
    if (v.IsNull()) return "null";
    if (const bool* b = v.TryGet<bool>()) return *b ? "true" : "false";
    if (const double* d = v.TryGet<double>()) return std::to_string(static_cast<int>(*d));
    if (auto list = v.TryGetRef<Vessa::ObjectList>()) {
      std::string s = "[";
      // A comma goes in only once something follows the bracket. For a position the text grows
      // from "[" to "[-1" to "[-1,-1", and the bracket added after the loop closes it. Items have
      // to be numbers, since the pointer is dereferenced unchecked.
      for (const auto& item : list->Items) s += (s.size() > 1 ? "," : "") + std::to_string(static_cast<int>(*item.TryGet<double>()));
      return s + "]";
    }
    return "?";
  };
  for (const auto& s : GameFunction::Signatures()) {
    SCOPED_TRACE(std::string(s.Name));
    // Every argument but the context missing: null, false, 0, empty.
    std::vector<Boxed> args{ctx, 1.0, 1.0, 1.0, 1.0};
    // Handled apart because it throws even with no board, and the exception would otherwise end
    // the loop before the remaining functions were tried.
    if (s.Name == "FirstBattleIntro") {
      EXPECT_THROW(Call(s.Name, {ctx}), Vessa::NotImplementedException) << "fails on every call";
      continue;
    }
    const Boxed result = Call(s.Name, {ctx});
    auto it = neutral.find(std::string(s.Name));
    // Functions without an entry are the void ones, and their call must hand null back to the
    // script.
    if (it == neutral.end()) EXPECT_TRUE(result.IsNull());
    else EXPECT_EQ(text(result), it->second);
  }
}

// Covers queries and actions that have an answer even with no board: they read the kept setup, the
// last entered level, or dispatch to the audio path.
TEST_F(GameFunctionsWithoutBoard, TheBoardFreeQueriesReadTheSetupTheCacheAndTheAudio) {
  Vavovi::Game::Testing::LoadMovesRules(DUDOD_BOARD_SAMPLE);
  GamePlays::SetupLevel(std::make_shared<Vavovi::GameSetups::GameSetupLevel>(NullableString("BoardNone"),
                                                                             Vavovi::Model::LevelHeroMode{}, 1));
  EXPECT_EQ(*Call("GetPlayingLevelKey", {ctx}).TryGet<std::string>(), "BoardNone");
  // With no board provided, the setup kept in GamePlays counts as the last level. It is a level
  // and not a challenge, so the practice query is true and the battle one false.
  EXPECT_TRUE(*Call("IsInPracticeLastLevel", {ctx}).TryGet<bool>()) << "the screens after a level";
  EXPECT_FALSE(*Call("IsInBattleLastLevel", {ctx}).TryGet<bool>());

  struct Case {
    NullableString last;
    Boxed argument;
    bool expected;
  };
  // The comparison is exact. Null matches only null, an empty string is not null, and "L1" differs
  // from "l1".
  const Case cases[] = {{std::nullopt, Boxed(), true},
                        {std::nullopt, Boxed(std::string("")), false},
                        {NullableString("L1"), Boxed(std::string("L1")), true},
                        {NullableString("L1"), Boxed(std::string("l1")), false},
                        {NullableString("L1"), Boxed(), false}};
  for (const auto& c : cases) {
    GamePlays::LastEnterLevel = c.last;
    EXPECT_EQ(*Call("LastEnterLevelIs", {ctx, c.argument}).TryGet<bool>(), c.expected);
  }
  GamePlays::LastEnterLevel.reset();

  std::vector<std::string> sounds;
  // Listens on the global tree at the path that PlaySound dispatches to, so no audio has to exist.
  // A null key would be recorded as the word null and not be lost.
  auto listener = Vessa::Rez::RezAction<NullableString>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("Audio.PlaySound"))
                      .AddActionListener([&](const NullableString& key) { sounds.push_back(key.value_or("null")); });
  Call("PlaySound", {ctx, std::string("Game_Card")});
  // The callback holds a reference to the local vector, so it must be detached before the vector
  // goes out of scope.
  listener->Dispose();
  EXPECT_EQ(sounds, std::vector<std::string>{"Game_Card"});
}

// ---- with a bare board: modes and switches ----

class GameFunctionsOnBareBoard : public GameFunctionsWithoutBoard {
protected:
  // Adds a board with a fake view on top of the base state. The registration is the handle that
  // keeps track of this board in the service; disposing it withdraws the board again, which some
  // tests do midway to play the closed battle scene.
  void SetUp() override {
    GameFunctionsWithoutBoard::SetUp();
    board = std::make_shared<DudodBoard>(std::make_shared<Vavovi::Game::Testing::FakeBoardView>());
    registration = Vavovi::Game::DudodBoardService::Provide(board);
  }
  void TearDown() override {
    // Some tests have already disposed the registration by now, so a second Dispose on the same
    // handle has to be harmless.
    registration->Dispose();
    // The data store is global; the sample records that a test loaded must not reach the next one.
    Vessa::DataStorage::Clear(true);
    GameFunctionsWithoutBoard::TearDown();
  }
  // Puts the context in front, so callers list only the arguments after it. The function must
  // return a bool: TryGet gives a null pointer for another type, and that is dereferenced here.
  bool Bool(std::string_view name, std::vector<Boxed> args = {}) {
    args.insert(args.begin(), Boxed(ctx));
    return *Call(name, args).TryGet<bool>();
  }
  std::shared_ptr<DudodBoard> board;
  std::shared_ptr<Vessa::IDisposable> registration;
};

// No function may hold on to a board between calls. The same query reads 7, then 3 while a second
// board is provided, 7 again once that one is withdrawn, and 0 when none is left.
TEST_F(GameFunctionsOnBareBoard, TheBoardIsAskedForAtEveryCall) {
  board->StepRest = 7;
  EXPECT_EQ(*Call("GetStepRest", {ctx}).TryGet<double>(), 7);
  EXPECT_EQ(*Call("GetStepRest", {Boxed()}).TryGet<double>(), 7) << "the context is not read";
  auto second = std::make_shared<DudodBoard>(std::make_shared<Vavovi::Game::Testing::FakeBoardView>());
  second->StepRest = 3;
  auto again = Vavovi::Game::DudodBoardService::Provide(second);
  EXPECT_EQ(*Call("GetStepRest", {ctx}).TryGet<double>(), 3) << "the newer board";
  again->Dispose();
  EXPECT_EQ(*Call("GetStepRest", {ctx}).TryGet<double>(), 7);
  registration->Dispose();
  EXPECT_EQ(*Call("GetStepRest", {ctx}).TryGet<double>(), 0) << "none once the view has gone";
}

// The sample challenge record of the data store, and a level keyed by its
// data id, so that a challenge setup can be built.
std::shared_ptr<Vavovi::Model::BattleMatchInfo> SampleChallenge() {
  // The records are read through the model family, as the start-up registers it.
  if (!Vavovi::Model::ModelFormatter::IsInitialized()) {
    // Type registration lasts for the process, so the guard around this block skips it when the
    // formatter is already initialised, for example when the tests are repeated in one run.
    Vavovi::Model::AddPetsModelTypes();
    Vavovi::Model::PlayerRecords::Register();
    Vavovi::Model::AddProtocolModelTypes();
    Vavovi::Model::ModelFormatter::Initialize();
  }
  // The setups lie beside the board sample, so the path is derived from that one. Binary mode
  // passes the bytes on untranslated.
  std::ifstream in(std::filesystem::path(DUDOD_BOARD_SAMPLE).parent_path() / "BoardSetups.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
  const auto record = Vessa::DataStorage::GetObject<Vavovi::Model::LevelChallengeInfo>("Challenge_Board");
  if (!record) return nullptr;
  // The level is keyed by the record's data id, not by the name Challenge_Board used to fetch it,
  // so the id is asked from the store and written into the XML below.
  const std::string key = Vessa::DataStorage::GetDataId(Boxed(record)).value_or("");
  pugi::xml_document doc;
  // A level entry with nothing but a key is enough here, because the mode queries look at the
  // class of the setup and not at the level's contents.
  if (!doc.load_string(("<Levels><LevelInfo><Key>" + key + "</Key></LevelInfo></Levels>").c_str())) return nullptr;
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  auto match = std::make_shared<Vavovi::Model::BattleMatchInfo>();
  // The match names the record by its name in the store; the other fields keep their defaults.
  match->Level = "Challenge_Board";
  return match;
}

// Checks which setup classes count as a main level and which as a battle, first with a board and
// then without one. The current-mode queries need the board, while the LastLevel queries answer
// only once it has gone.
TEST_F(GameFunctionsOnBareBoard, ModeQueriesTestTheSetupsClassWithDerivedOnesIncluded) {
  Vavovi::Game::Testing::LoadMovesRules(DUDOD_BOARD_SAMPLE);
  using namespace Vavovi::GameSetups;
  const auto challenge = SampleChallenge();
  // Stops here if the sample could not be built, since the challenge setup below is constructed
  // from it.
  ASSERT_NE(challenge, nullptr);
  struct Case {
    const char* name;
    std::shared_ptr<Vavovi::GameSetups::DudodGameSetup> setup;
    bool mainLevel;
    bool battle;
  };
  // The two flags are the expected answers of IsInMainLevel and IsInBattle. The custom level
  // stands for a more special kind of level and must still count as one.
  const Case cases[] = {
      {"level", std::make_shared<GameSetupLevel>(NullableString("BoardNone"), Vavovi::Model::LevelHeroMode{}, 1), true,
       false},
      {"custom level", std::make_shared<GameSetupLevelCustom>(NullableString("BoardNone"), Vavovi::Model::LevelHeroMode{}, 1),
       true, false},
      {"challenge", std::make_shared<GameSetupChallenge>(challenge), false, true},
      {"none", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row without a setup is produced by a reset, which also clears what the row before it
    // left behind.
    if (c.setup) GamePlays::SetupLevel(c.setup);
    else GamePlays::ResetForTests();
    EXPECT_EQ(Bool("IsInMainLevel"), c.mainLevel);
    EXPECT_EQ(Bool("IsInPractice"), c.mainLevel) << "the same test";
    EXPECT_EQ(Bool("IsInBattle"), c.battle);
    EXPECT_FALSE(Bool("IsInPracticeLastLevel")) << "only while no board exists";
    EXPECT_FALSE(Bool("IsInBattleLastLevel"));
  }
  // After the battle scene has closed the custom level is the last one played.
  GamePlays::SetupLevel(cases[1].setup);
  // Withdrawing the board leaves the setup in GamePlays untouched. That alone turns IsInMainLevel
  // off and IsInPracticeLastLevel on.
  registration->Dispose();
  EXPECT_FALSE(Bool("IsInMainLevel")) << "needs a board";
  EXPECT_TRUE(Bool("IsInPracticeLastLevel"));
  EXPECT_FALSE(Bool("IsInBattleLastLevel"));
  // Likewise a challenge, the last one being a battle.
  GamePlays::SetupLevel(cases[2].setup);
  EXPECT_FALSE(Bool("IsInBattle")) << "needs a board";
  EXPECT_TRUE(Bool("IsInBattleLastLevel"));
  EXPECT_FALSE(Bool("IsInPracticeLastLevel"));
  // Gives the fixture a live registration again, so the test ends in the state that TearDown
  // expects.
  registration = Vavovi::Game::DudodBoardService::Provide(board);
}

// Runs through the switches with one loop and a table of config fields. Most are phrased
// positively for scripts but stored as a Disabled flag, so SetUndoEnabled(false) must write true
// to UndoDisabled, while SetPreventZeroStep(true) writes true as it stands.
TEST_F(GameFunctionsOnBareBoard, SwitchesWriteTheNegationOfEnabledAndSetCan) {
  // Turning the quick taps on brings the next hint round soon; off leaves
  // the hint clock alone.
  const float before = board->SlowTickTimer();
  // If the timer already stood at 0.3, the check after turning the taps on would prove nothing.
  ASSERT_NE(before, 0.3f);
  // Off is tried before on, because on changes the timer and the untouched value could no longer
  // be compared.
  Call("SetQteEnabled", {ctx, false});
  EXPECT_EQ(board->SlowTickTimer(), before);
  Call("SetQteEnabled", {ctx, true});
  EXPECT_FLOAT_EQ(board->SlowTickTimer(), 0.3f);

  using C = Vavovi::Game::DudodBoardConfig;
  struct Case {
    const char* name;
    // A pointer to a member lets the loop read and write the field of each row without a branch
    // per switch.
    bool C::*field;
    bool negated;
  };
  const Case cases[] = {
      {"SetStickPierceEnabled", &C::StickPierceDisabled, true},
      {"SetStickPopEnabled", &C::StickPopDisabled, true},
      {"SetStickTouchEnabled", &C::StickTouchDisabled, true},
      {"SetCanUseSkill", &C::SkillDisabled, true},
      {"SetMoveEnabled", &C::PieceMoveDisabled, true},
      {"SetPopButtonEnabled", &C::PopButtonDisabled, true},
      {"SetFinishStepEnabled", &C::FinishStepDisabled, true},
      {"SetUndoEnabled", &C::UndoDisabled, true},
      {"SetQteEnabled", &C::QteDisabled, true},
      {"SetCanMakeDish", &C::DisableMakeDish, true},
      {"SetCanMakeMoveArea", &C::DisableMakeMoveArea, true},
      {"SetCanCloseArea", &C::DisableCloseArea, true},
      {"SetCanStickSiblingPop", &C::DisableStickSiblingPop, true},
      {"SetCanFillEnergyBall", &C::DisableEnergyBall, true},
      {"SetCanShowTurnDialog", &C::DisableTurnDialog, true},
      {"SetStepRedTextEnabled", &C::StepRedTextDisabled, true},
      {"SetPreventZeroStep", &C::PreventZeroStep, false},
      {"SetCustomGameLose", &C::CustomGameLose, false},
      {"SetCustomGameWin", &C::CustomGameWin, false},
  };
  for (const auto& c : cases) {
    for (bool value : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (value ? "(true)" : "(false)"));
      // Starts each call from a default config, so what the previous switch wrote cannot hide or
      // cause a difference.
      board->Config = C();
      Call(c.name, {ctx, value});
      EXPECT_EQ(board->Config.*c.field, c.negated ? !value : value);
      // Only that field moved.
      C expected;
      // The expected config is a default one with just the tested field copied over. Comparing the
      // fields of all rows then exposes a switch that writes to a neighbour's field.
      expected.*c.field = board->Config.*c.field;
      for (const auto& other : cases) EXPECT_EQ(board->Config.*other.field, expected.*other.field) << other.name;
    }
  }
  // Gathers the plain log lines that the fixture's listener caught during the loop. The two custom
  // result switches must each report both values, with the bool written as True or False; warnings
  // and errors are filtered out.
  std::vector<std::string> lines;
  for (const auto& [type, text] : logs)
    if (type == Engine::LogType::Log) lines.push_back(text);
  for (const char* line : {"SetCustomGameLose : True", "SetCustomGameLose : False", "SetCustomGameWin : True",
                           "SetCustomGameWin : False"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

  // The casting override: set to the argument, unset hands the choice back.
  Call("SetAutoCastMySkill", {ctx, false});
  // The setting has three states. An optional holding false forces casting off, which is not the
  // same as an empty optional, where no override applies.
  EXPECT_EQ(board->Config.AutoCastMySkill, std::optional<bool>(false));
  Call("SetAutoCastMySkill", {ctx, true});
  EXPECT_EQ(board->Config.AutoCastMySkill, std::optional<bool>(true));
  Call("UnsetAutoCastMySkill", {ctx});
  EXPECT_FALSE(board->Config.AutoCastMySkill.has_value());
}

// The board's counters are given different values, so a query that reads a neighbouring field
// returns a visibly wrong number.
TEST_F(GameFunctionsOnBareBoard, StateQueriesReadTheBoardAndItsGoal) {
  board->StepRest = 0;
  board->StepUsed = 4;
  board->StepTotal = 9;
  board->StepShield = 2;
  board->StepBonus = 1;
  board->StatsLevel.Floor = 3;
  EXPECT_TRUE(Bool("IsStepZero"));
  for (const auto& [name, value] : std::vector<std::pair<const char*, int>>{
           {"GetStepUsed", 4}, {"GetStepTotal", 9}, {"GetStepShield", 2}, {"GetStepBonus", 1}, {"GetFloor", 3}})
    EXPECT_EQ(*Call(name, {ctx}).TryGet<double>(), value) << name;
  Call("AddFloor", {ctx});
  EXPECT_EQ(board->StatsLevel.Floor, 4);
  // No level goal: neither the goal nor the clock answers.
  EXPECT_FALSE(Bool("GetIsLevelGoalClear"));
  EXPECT_FALSE(Bool("GetIsLevelTimeUp"));
  EXPECT_EQ(*Call("GetRestTargetCount", {ctx}).TryGet<double>(), 0);
  // Without a level goal the call has nothing to mark as cleared, so the game result must stay
  // None.
  Call("SetCustomLevelClear", {ctx});
  EXPECT_EQ(board->GameResult(), Vavovi::Game::GameResults::None) << "needs a level goal";
}

// Compares the board's generator with a twin of the same seed, which predicts the draw behind each
// roll. A roll succeeds when the draw is strictly below the rate.
TEST_F(GameFunctionsOnBareBoard, ChanceComesFromTheBoardsGeneratorOneDrawPerCall) {
  board->InitializeRandom(4711);
  Vessa::Helpers::SeededRandom twin(4711);
  struct Case {
    double rate;
  };
  // Rates outside 0 to 1 are not refused: -3 behaves like never and 2 like always. They still use
  // up a draw, as the shared sequence shows.
  const Case cases[] = {{0.0}, {1.0}, {-3.0}, {2.0}, {0.5}, {0.25}, {0.75}, {0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    // The twin has to draw once for each roll, even when the rate makes the outcome certain, or
    // the two sequences drift apart. The rate is narrowed to float before the comparison, as the
    // script's number is a double.
    const float next = twin.NextFloat();
    EXPECT_EQ(Bool("RollRandom0_1", {c.rate}), next < static_cast<float>(c.rate));
  }
  EXPECT_FALSE(Bool("RollRandom0_1", {0.0})) << "0 is never met";
  twin.NextFloat();
  EXPECT_TRUE(Bool("RollRandom0_1", {1.0})) << "1 always is";
  twin.NextFloat();
  // After ten rolls both generators must stand at the same place. A roll that skipped its draw, or
  // drew twice, would make the next integers differ.
  EXPECT_EQ(board->Random().NextInt(), twin.NextInt()) << "exactly one draw per call";
}

// A missing or null argument is read as a neutral value, but one of the wrong kind must throw
// instead of being converted silently.
TEST_F(GameFunctionsOnBareBoard, WrongKindsOfArgumentsFailTheCall) {
  struct Case {
    const char* name;
    std::vector<Boxed> args;
  };
  // Each row has one argument of the wrong kind: text for a rate, a bool for a count, a number for
  // a type id, text for a list and text for a position. The null second position in the last row
  // is acceptable in itself, so the first one has to cause the failure.
  const Case cases[] = {
      {"RollRandom0_1", {Boxed(std::string("half"))}},
      {"AddStep", {Boxed(true), Boxed(1.0)}},
      {"GetPieceCount", {Boxed(1.0), Boxed(1.0)}},
      {"SetWrapTypes", {Boxed(1.0), Boxed(std::string("0,0"))}},
      {"HighlightPieceDrag", {Boxed(std::string("one")), Boxed(), Boxed(1.0), Boxed(0.0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Boxed> args = c.args;
    args.insert(args.begin(), Boxed(ctx));
    EXPECT_THROW(Call(c.name, args), Vessa::InvalidCastException);
  }
  // The number is of the right kind but far above 2147483647, the largest 32-bit int, so the
  // conversion must throw before the step count is touched.
  EXPECT_THROW(Call("AddStep", {ctx, 1e12, 0.0}), Vessa::OverflowException) << "no wrap into another count";
}

}  // namespace
}  // namespace VavoviScripts::Functions
