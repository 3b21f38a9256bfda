// Records of games played on the battle scene replay to the same end, and
// records changed by hand or built to hurt break or end with their message
// without crashing or hanging. The checked-in records under data/replays
// verify to the summaries stored beside them.
#include "game/view/replay/replay_verifier.h"

#include <bit>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_node_listener.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_modes.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/rules/game_config_info.h"
#include "game/board/zozad_entries.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/setups/replay_setups.h"
#include "game/rules/game_config_info.h"
#include "game/view/board_view/board_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/tips/skill_tips_component.h"
#include "game/view/tips/skill_tips_window.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "game/skills/buff_list.h"
#include "game/skills/kinds/askill_pickup_food_for_energy.h"
#include "game/skills/kinds/dskill_pickup_food_for_energy.h"
#include "game/skills/pet_card.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/skills/pet_list.h"
#include "model/battle/battle_enums.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/pets/pet_enums.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {
namespace {

using Model::ReplayActionType;

const std::filesystem::path kScenes = DUDOD_SCENE_FOLDER;
const std::filesystem::path kReplays = kScenes.parent_path() / "replays";

ReplayVerifyOptions Options() {
  ReplayVerifyOptions o;
  o.SceneFolder = kScenes;
  return o;
}

// The hands the battle view's own tests deal: a shield after a cast, a
// potion, and the defender's assault on my row after its cast.
const SamplePets kHands{{"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00", "Pet_Potion"},
                        {"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind00"}};

// One action of a scripted player: a pierce of a cell, the fire button
// (u == -1), the use button of my card at hand index v (u == -2; a card
// not full yet is skipped), or a pierce of the first tower standing on the
// board, by rows from the top (u == -3; the towers fall with the pieces
// below them, so they are looked for when the board lets the player act).
struct Act {
  std::int32_t U, V;
};
constexpr Act kFire{-1, -1};
constexpr Act Cast(std::int32_t index) { return {-2, index}; }
constexpr Act kTower{-3, -3};

// What a live game must show at some frame for its record to stand for
// the game it names.
using Watch = std::function<bool(HeadlessBattle&)>;

struct PlayedGame {
  std::shared_ptr<Model::ReplayInfo> Record;
  ReplaySummary Live;
};

bool PierceFirstTower(HeadlessBattle& battle) {
  DudodBoard* board = battle.Board();
  if (!board || !board->HasLayers()) return false;
  BoardLayer& main = board->LayerMain();
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u)
      if (const DudodPiece* p = main.GetPiece(u, v); p && p->Info().IsBattleTower) {
        battle.Pierce(u, v);
        return true;
      }
  return false;
}

// Plays the actions on `setup` as a player would, each once the board lets
// the player act, then runs until the game is decided. `attach` runs once
// the battle is up, for what listens beside it while it plays.
PlayedGame PlayOn(std::shared_ptr<GameSetups::DudodGameSetup> setup, const std::vector<Act>& acts,
                  const Watch& watch = nullptr, bool* seen = nullptr,
                  const std::function<std::shared_ptr<void>(HeadlessBattle&)>& attach = nullptr,
                  const std::function<bool(HeadlessBattle&, std::int32_t)>& cast = nullptr) {
  PlayedGame out;
  HeadlessBattle battle(std::move(setup), Options());
  EXPECT_TRUE(battle.Ready()) << battle.Error();
  if (!battle.Ready()) return out;
  const std::shared_ptr<void> attached = attach ? attach(battle) : nullptr;
  const auto frame = [&] {
    battle.Frame();
    if (watch && seen && !*seen) *seen = watch(battle);
  };
  for (const Act& act : acts) {
    for (int i = 0; i < 6000 && !battle.CanAct(); ++i) frame();
    if (!battle.CanAct()) break;
    if (act.U == -3) {
      if (!PierceFirstTower(battle)) continue;
    } else if (act.U == -2) {
      if (!(cast ? cast(battle, act.V) : battle.CastPet(act.V))) continue;
    } else if (act.U < 0) {
      battle.Fire();
    } else {
      battle.Pierce(act.U, act.V);
    }
    frame();
  }
  for (int i = 0; i < 20000; ++i) {
    const GameResults r = battle.Board()->GameResult();
    if (r == GameResults::Win || r == GameResults::Lose || r == GameResults::GiveUp) break;
    frame();
  }
  out.Live = SummarizeBattle(battle);
  out.Record = battle.Board()->Record();
  return out;
}

// The bottom row pierced left to right, fired after every third, until the
// step budget is spent (a step is spent each time the stick is emptied).
std::vector<Act> BottomRowGame() {
  std::vector<Act> acts;
  for (int round = 0; round < 4; ++round)
    for (int u = 0; u < 8; ++u) {
      acts.push_back({u, 7});
      if (u % 3 == 2) acts.push_back(kFire);
    }
  return acts;
}

// The live game of the checked-in record of that file, played once per
// program (below).
const PlayedGame& CheckedInLiveGame(std::string_view file);

class ReplayVerifierTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_EQ(LoadBattleRules(DUDOD_BOARD_SAMPLE), ""); }

  // The bottom row pierced on the empty sample level, 3 steps, seed 77: the
  // game of the checked-in "bottom_row_lost_on_steps.json", played once.
  static const PlayedGame& Game() { return CheckedInLiveGame("bottom_row_lost_on_steps.json"); }
  static std::shared_ptr<GameSetups::DudodGameSetup> LiveSetup() { return SampleLevelSetup("BoardNone", 3, 77); }
  // Its record replayed under its live setup, without the frame hash.
  static const ReplaySummary& Replayed() {
    static const ReplaySummary replayed = VerifyReplay(LiveSetup(), Game().Record, Options());
    return replayed;
  }
};

// What the live game and its replay must share.
void ExpectSameOutcome(const ReplaySummary& live, const ReplaySummary& replayed) {
  EXPECT_EQ(replayed.GameResult, live.GameResult);
  EXPECT_EQ(replayed.Score, live.Score);
  EXPECT_EQ(replayed.ScoreFromDefender, live.ScoreFromDefender);
  EXPECT_EQ(replayed.StepUsed, live.StepUsed);
  EXPECT_EQ(replayed.StepRest, live.StepRest);
  EXPECT_EQ(replayed.RestTargetCount, live.RestTargetCount);
  EXPECT_EQ(replayed.MaxTotalCombo, live.MaxTotalCombo);
  EXPECT_EQ(replayed.StatsLevel, live.StatsLevel);
  EXPECT_EQ(replayed.BoardHash, live.BoardHash) << "live:\n" << live.BoardText << "\nreplayed:\n" << replayed.BoardText;
}

TEST_F(ReplayVerifierTest, APlayedGameReplaysToItsOwnEndWithEveryStepRead) {
  const PlayedGame& game = Game();
  ASSERT_NE(game.Record, nullptr);
  ASSERT_FALSE(game.Record->Steps.empty());
  ASSERT_EQ(game.Live.GameResult, static_cast<std::int32_t>(GameResults::Lose)) << game.Live.Text();
  const ReplaySummary& replayed = Replayed();
  EXPECT_EQ(replayed.Verdict, ReplayVerdict::Ended) << replayed.Text();
  EXPECT_EQ(replayed.StepsRead, game.Record->Steps.size());
  ExpectSameOutcome(game.Live, replayed);
  // Effects never decide: another effect seed ends the same way.
  ReplayVerifyOptions other = Options();
  other.EffectSeed = 99;
  const ReplaySummary again = VerifyReplay(LiveSetup(), game.Record, other);
  EXPECT_EQ(again.Verdict, ReplayVerdict::Ended);
  ExpectSameOutcome(game.Live, again);
}

TEST_F(ReplayVerifierTest, TheFrameHashIsTakenOnlyWhenAskedAndIsTheSameEachRun) {
  ReplayVerifyOptions hashed = Options();
  hashed.HashFrames = true;
  const ReplaySummary a = VerifyReplay(LiveSetup(), Game().Record, hashed);
  const ReplaySummary b = VerifyReplay(LiveSetup(), Game().Record, hashed);
  EXPECT_NE(a.FrameHashes, 0u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Replayed().FrameHashes, 0u);
  EXPECT_EQ(Replayed().BoardHash, a.BoardHash) << "the hash only looks";
}

std::shared_ptr<Model::ReplayStep> Step(ReplayActionType action, std::uint8_t u = 0, std::uint8_t v = 0) {
  auto s = std::make_shared<Model::ReplayStep>();
  s->Action = static_cast<std::uint8_t>(action);
  s->U = u;
  s->V = v;
  return s;
}

std::shared_ptr<Model::ReplayInfo> Only(std::vector<std::shared_ptr<Model::ReplayStep>> steps) {
  auto r = std::make_shared<Model::ReplayInfo>();
  r->Level = "BoardNone";
  r->Seed = 77;
  r->Steps = std::move(steps);
  return r;
}

struct HostileCase {
  const char* Name;
  std::function<std::shared_ptr<Model::ReplayInfo>(const Model::ReplayInfo& played)> Make;
  // Empty: any verdict but a clean end that matches the played game.
  std::vector<ReplayVerdict> Verdicts;
  std::string Reason;  // a prefix of the broken step's message, when set
  std::size_t BrokenStep = 0;
};

std::shared_ptr<Model::ReplayInfo> Copy(const Model::ReplayInfo& r) { return std::make_shared<Model::ReplayInfo>(r); }

const HostileCase kHostile[] = {
    {"ChangedSeed",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->Seed += 1;
       return r;
     },
     {}, "", 0},
    {"StepDeleted",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->Steps.erase(r->Steps.begin() + 1);
       return r;
     },
     {}, "", 0},
    {"StepMoved",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       // The last pierce moved to the front, into another step.
       const auto last = std::find_if(r->Steps.rbegin(), r->Steps.rend(), [](const auto& s) {
         return s && s->Action == static_cast<std::uint8_t>(ReplayActionType::StickPierce);
       });
       std::rotate(r->Steps.begin(), std::prev(last.base()), last.base());
       return r;
     },
     {}, "", 0},
    {"FireWithNothingTaken", [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType::Fire)}); },
     {ReplayVerdict::Broken}, "回放损坏 1步 Fire动作 无法触发消除", 1},
    {"FireAfterAPierceThenFireAgain",
     [](const Model::ReplayInfo&) {
       return Only({Step(ReplayActionType::StickPierce, 0, 7), Step(ReplayActionType::Fire),
                    Step(ReplayActionType::Fire)});
     },
     {ReplayVerdict::Broken}, "回放损坏 3步 Fire动作 无法触发消除", 3},
    {"StickSkillAlwaysBreaks", [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType::StickSkill)}); },
     {ReplayVerdict::Broken}, "回放损坏 1步 StickSkill动作 无法使用竹签技能", 1},
    {"PierceOffTheBoard",
     [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType::StickPierce, 200, 255)}); },
     {ReplayVerdict::Broken, ReplayVerdict::FrameCap, ReplayVerdict::StepsLeft, ReplayVerdict::LostWithStepsLeft}, "", 0},
    {"ClickOffTheBoard", [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType::Click, 8, 8)}); },
     {ReplayVerdict::Broken}, "回放损坏 1步 Click动作 无法触发点击", 1},
    {"DragOffTheBoard",
     [](const Model::ReplayInfo&) {
       return Only({Step(ReplayActionType::DragStart, 255, 0), Step(ReplayActionType::DragMove, 0, 255),
                    Step(ReplayActionType::DragFinish)});
     },
     {ReplayVerdict::Broken}, "回放损坏 2步 DragMove动作 无法触发拖动", 2},
    {"GarbageTouchOffTheBoard",
     [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType::GarbageTouch, 9, 200)}); },
     {ReplayVerdict::Broken, ReplayVerdict::FrameCap}, "", 0},
    {"AValuePastTheActionTable", [](const Model::ReplayInfo&) { return Only({Step(ReplayActionType(250), 3, 3)}); },
     {ReplayVerdict::Broken}, "回放损坏 1步 250动作 未知动作", 1},
    {"HundredThousandSteps",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->Steps.clear();
       for (int i = 0; i < 100000; ++i) r->Steps.push_back(Step(ReplayActionType::StickPierce, i % 8, 7));
       return r;
     },
     {ReplayVerdict::TooManyPierces}, "", 0},
    {"HundredThousandStepsThatAreNoPierce",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->Steps.clear();
       for (int i = 0; i < 100000; ++i) r->Steps.push_back(Step(ReplayActionType::UseMagicItem1));
       return r;
     },
     {ReplayVerdict::FrameCap}, "", 0},
    {"CheckPointsOfAnyLength",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->ExInfoEnabled = true;
       auto info = std::make_shared<Model::ReplayExInfo>();
       info->Name = std::string(70000, 'n');
       info->Message = std::string(1 << 20, 'm');
       r->Steps[0]->ExInfos = {info, nullptr, std::make_shared<Model::ReplayExInfo>()};
       return r;
     },
     {ReplayVerdict::Broken}, "缺少回放每步初始额外信息", 1},
    {"MissingStepEntries",
     [](const Model::ReplayInfo& p) {
       auto r = Copy(p);
       r->Steps.insert(r->Steps.begin() + 2, nullptr);
       return r;
     },
     // A missing entry is no step of the game: refused where it stands.
     {ReplayVerdict::Broken}, "回放损坏 3步 空步骤", 3},
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.Name; }

class HostileRecordsTest : public ReplayVerifierTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileRecordsTest, BreaksOrEndsWithItsMessageWithinTheFrameBound) {
  const HostileCase& c = GetParam();
  ASSERT_NE(Game().Record, nullptr);
  const auto record = c.Make(*Game().Record);
  const ReplaySummary s = VerifyReplay(LiveSetup(), record, Options());
  EXPECT_LE(s.Frames, ReplayFrameBound(LiveSetup()->StepCount()));
  if (c.Verdicts.empty()) {
    EXPECT_FALSE(s.Verdict == ReplayVerdict::Ended && s.BoardHash == Game().Live.BoardHash &&
                 s.StepsRead == record->Steps.size())
        << "a changed record verified as the played game\n"
        << s.Text();
    EXPECT_NE(s.Verdict, ReplayVerdict::NotRun) << s.Text();
  } else {
    EXPECT_NE(std::find(c.Verdicts.begin(), c.Verdicts.end(), s.Verdict), c.Verdicts.end()) << s.Text();
  }
  if (!c.Reason.empty()) {
    EXPECT_EQ(s.Reason.substr(0, c.Reason.size()), c.Reason) << s.Text();
    EXPECT_EQ(s.BrokenStep, c.BrokenStep);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, HostileRecordsTest, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.Name; });

// ---- check points ----

// A check point of a record: step and place in its list, both from 0.
struct PointAt {
  std::size_t Step = 0, Point = 0;
};

// The first board check point (past "init") that `pick` accepts, in a step
// that is not the last, so a left-over point is met by the next step.
std::optional<PointAt> FindPoint(const Model::ReplayInfo& r,
                                 const std::function<bool(const Model::ReplayExInfo&)>& pick) {
  for (std::size_t k = 0; k + 1 < r.Steps.size(); ++k)
    for (std::size_t j = 1; j < r.Steps[k]->ExInfos.size(); ++j)
      if (pick(*r.Steps[k]->ExInfos[j])) return PointAt{k, j};
  return std::nullopt;
}

// A deep copy, so a case may change a check point of it.
std::shared_ptr<Model::ReplayInfo> DeepCopy(const Model::ReplayInfo& r) {
  auto out = std::make_shared<Model::ReplayInfo>(r);
  for (auto& step : out->Steps) {
    step = std::make_shared<Model::ReplayStep>(*step);
    for (auto& info : step->ExInfos) info = std::make_shared<Model::ReplayExInfo>(*info);
  }
  return out;
}

struct CheckPointCase {
  const char* Name;
  std::function<bool(const Model::ReplayExInfo&)> Pick;
  // Changes the record at the picked point.
  std::function<void(Model::ReplayStep&, std::size_t point)> Change;
  // Empty: the changed record still verifies.
  std::string Reason;
};

bool AnyPoint(const Model::ReplayExInfo&) { return true; }
bool WithText(const Model::ReplayExInfo& e) { return !Vessa::IsNullOrEmpty(e.Message); }

const CheckPointCase kCheckPointCases[] = {
    {"ValueChanged", AnyPoint, [](Model::ReplayStep& s, std::size_t j) { s.ExInfos[j]->Value += 1; },
     "的回放额外值不匹配"},
    {"NameChanged", AnyPoint, [](Model::ReplayStep& s, std::size_t j) { s.ExInfos[j]->Name = "Elsewhere"; },
     "回放额外名字不匹配 "},
    {"CellChanged", AnyPoint, [](Model::ReplayStep& s, std::size_t j) { s.ExInfos[j]->U ^= 1; },
     "的回放额外位置不匹配 ["},
    {"TextChanged", WithText, [](Model::ReplayStep& s, std::size_t j) { *s.ExInfos[j]->Message += "x"; },
     "的回放额外字符串不匹配 "},
    // Texts are compared only when both are there.
    {"TextLeftOut", WithText, [](Model::ReplayStep& s, std::size_t j) { s.ExInfos[j]->Message.reset(); }, ""},
    {"PointsCutShort", AnyPoint, [](Model::ReplayStep& s, std::size_t j) { s.ExInfos.resize(j); },
     "缺少回放额外信息。 动作:"},
    {"PointLeftOver", AnyPoint,
     [](Model::ReplayStep& s, std::size_t) { s.ExInfos.push_back(std::make_shared<Model::ReplayExInfo>()); },
     "回放出现多余的额外信息"},
    {"SeedOfTheStepChanged", AnyPoint, [](Model::ReplayStep& s, std::size_t) { s.ExInfos[0]->Value ^= 1; },
     "回放种子信息不一致"},
    {"InitTakenAway", AnyPoint, [](Model::ReplayStep& s, std::size_t) { s.ExInfos.erase(s.ExInfos.begin()); },
     "缺少回放每步初始额外信息"},
};

void PrintTo(const CheckPointCase& c, std::ostream* os) { *os << c.Name; }

class CheckPointRecordsTest : public ReplayVerifierTest, public ::testing::WithParamInterface<CheckPointCase> {
protected:
  // The bottom row game recorded with the board's check points on: the
  // game of the checked-in "bottom_row_with_check_points.json".
  static const PlayedGame& CheckPointGame() { return CheckedInLiveGame("bottom_row_with_check_points.json"); }
  // Its record as played, replayed once for every case.
  static const ReplaySummary& CleanReplay() {
    static const ReplaySummary clean = VerifyReplay(LiveSetup(), CheckPointGame().Record, Options());
    return clean;
  }
};

// A changed check point breaks the replay at its own step, and the reason
// names what differs; the untouched record verifies with every point met,
// also when the process's switch is off (the record decides).
TEST_P(CheckPointRecordsTest, AChangedPointBreaksAtItsStepNamingTheField) {
  const CheckPointCase& c = GetParam();
  const PlayedGame& game = CheckPointGame();
  ASSERT_NE(game.Record, nullptr);
  ASSERT_TRUE(game.Record->ExInfoEnabled);
  EXPECT_FALSE(DudodBoard::RecorderExInfoEnabled()) << "the switch is put back after a game";
  const ReplaySummary& clean = CleanReplay();
  ASSERT_EQ(clean.Verdict, ReplayVerdict::Ended) << clean.Text();
  ExpectSameOutcome(game.Live, clean);

  const std::optional<PointAt> at = FindPoint(*game.Record, c.Pick);
  ASSERT_TRUE(at.has_value()) << "the record has no such check point";
  auto record = DeepCopy(*game.Record);
  c.Change(*record->Steps[at->Step], at->Point);
  const ReplaySummary s = VerifyReplay(LiveSetup(), record, Options());
  if (c.Reason.empty()) {
    EXPECT_EQ(s.Verdict, ReplayVerdict::Ended) << s.Text();
    ExpectSameOutcome(game.Live, s);
    return;
  }
  ASSERT_EQ(s.Verdict, ReplayVerdict::Broken) << s.Text();
  EXPECT_EQ(s.BrokenStep, at->Step + 1) << s.Text();
  EXPECT_NE(s.Reason.find(c.Reason), std::string::npos) << s.Text();
}

INSTANTIATE_TEST_SUITE_P(Points, CheckPointRecordsTest, ::testing::ValuesIn(kCheckPointCases),
                         [](const ::testing::TestParamInfo<CheckPointCase>& info) { return info.param.Name; });

TEST_F(ReplayVerifierTest, AMissingSceneOrRecordIsNotRun) {
  ReplayVerifyOptions nowhere = Options();
  nowhere.SceneFolder = kScenes / "no-such-folder";
  EXPECT_EQ(VerifyReplay(LiveSetup(), Game().Record, nowhere).Verdict, ReplayVerdict::NotRun);
  EXPECT_EQ(VerifyReplay(LiveSetup(), nullptr, Options()).Verdict, ReplayVerdict::NotRun);
  EXPECT_EQ(VerifyReplay(nullptr, Game().Record, Options()).Verdict, ReplayVerdict::NotRun);
  EXPECT_EQ(SampleLevelSetup("NoSuchLevel", 10, 1), nullptr);
}

// Live games of random taps and fire presses, the presses made at any
// moment through the stick's own pop (not the harness's guarded button),
// replay to the same end. A press in a step that took nothing once left a
// Fire in the record that its replay refused: with no cards and seed 3 the
// live game ran to "rest 0 used 16" while its replay stopped at "rest 14
// used 2". The script is drawn from the seed it prints.
TEST_F(ReplayVerifierTest, RandomTapsAndPressesReplayToTheLiveGamesEnd) {
  const struct {
    std::int32_t Seed;
    SamplePets Pets;
  } rows[] = {{3, {}}, {11, {}}, {5, kHands}};
  for (const auto& row : rows) {
    SCOPED_TRACE("seed " + std::to_string(row.Seed) + (row.Pets.Mine.empty() ? ", no cards" : ", both hands"));
    const auto setup = [&] { return SampleLevelSetup("BoardNone", 16, row.Seed, row.Pets); };
    ReplaySummary live;
    std::shared_ptr<Model::ReplayInfo> record;
    std::int32_t emptyPresses = 0;
    {
      // One battle at a time: the live one ends before its replay starts.
      HeadlessBattle battle(setup(), Options());
      ASSERT_TRUE(battle.Ready()) << battle.Error();
      std::uint32_t draw = static_cast<std::uint32_t>(row.Seed) * 2654435761u + 1;
      const auto next = [&] { return (draw = draw * 1664525u + 1013904223u) >> 8; };
      for (int act = 0; act < 400; ++act) {
        for (int i = 0; i < 6000 && !battle.CanAct(); ++i) battle.Frame();
        if (!battle.CanAct()) break;
        DudodBoard* board = battle.Board();
        const std::uint32_t r = next();
        if (r % 3 == 0) {
          emptyPresses += board->StickMain()->PieceCountStep() < 1;
          board->ReplayHost->MatchPop(false);
        } else {
          battle.Pierce(static_cast<std::int32_t>(r / 3 % 8), static_cast<std::int32_t>(4 + r / 24 % 4));
        }
        battle.Frame();
      }
      for (int i = 0; i < 20000; ++i) {
        const GameResults result = battle.Board()->GameResult();
        if (result == GameResults::Win || result == GameResults::Lose || result == GameResults::GiveUp) break;
        battle.Frame();
      }
      live = SummarizeBattle(battle);
      record = battle.Board()->Record();
    }
    EXPECT_GT(emptyPresses, 0) << "the script pressed in a step that took nothing";
    ASSERT_NE(record, nullptr);
    const ReplaySummary replayed = VerifyReplay(setup(), record, Options());
    EXPECT_EQ(replayed.Verdict, ReplayVerdict::Ended) << replayed.Text() << "\nlive:\n" << live.Text();
    EXPECT_EQ(replayed.StepsRead, record->Steps.size());
    ExpectSameOutcome(live, replayed);
  }
}

// Games in which the player used items replay to the live game's end: the
// replayer does each item again where the live game recorded it. The live
// games add steps past the setup's three and clear the stick after a fired
// pierce and one of the open step, then play on until the steps run out.
// Without its item steps a record does not end as its game did.
TEST_F(ReplayVerifierTest, GamesWithItemsUsedReplayToTheLiveGamesEnd) {
  using Model::MagicItemTypes;
  struct Script {
    const char* name;
    // Before the n-th act, the item used (one per entry).
    std::vector<std::pair<std::size_t, MagicItemTypes>> uses;
  };
  const Script scripts[] = {
      {"steps added twice", {{2, MagicItemTypes::AddStep}, {9, MagicItemTypes::AddStep}}},
      {"the stick cleared mid-step", {{1, MagicItemTypes::AddStep}, {5, MagicItemTypes::ClearStick}}},
      {"the stick cleared after a fire", {{4, MagicItemTypes::ClearStick}, {6, MagicItemTypes::AddStep}}},
  };
  const auto setup = [] { return SampleLevelSetup("BoardNone", 3, 77); };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    ReplaySummary live;
    std::shared_ptr<Model::ReplayInfo> record;
    std::int32_t cleared = 0;
    {
      HeadlessBattle battle(setup(), Options());
      ASSERT_TRUE(battle.Ready()) << battle.Error();
      // The bottom row again and again, until the steps bought run out too.
      std::vector<Act> acts;
      for (int round = 0; round < 4; ++round)
        for (const Act& act : BottomRowGame()) acts.push_back(act);
      std::size_t used = 0;
      for (std::size_t n = 0; n < acts.size(); ++n) {
        for (int i = 0; i < 6000 && !battle.CanAct(); ++i) battle.Frame();
        if (!battle.CanAct()) break;
        DudodBoard* board = battle.Board();
        for (const auto& [at, type] : script.uses) {
          if (at != n) continue;
          if (type == MagicItemTypes::ClearStick) cleared += board->StickMain()->PieceCount();
          ASSERT_TRUE(board->CanUseMagicItem(type)) << "act " << n;
          ASSERT_TRUE(board->UseMagicItem(type));
          ++used;
          for (int i = 0; i < 600 && !battle.CanAct(); ++i) battle.Frame();
        }
        // A pierce takes the lowest piece of its column: a cleared stick's
        // cells stay empty until the step ends.
        std::int32_t v = 7;
        while (acts[n].U >= 0 && v > 0 && !board->LayerMain().GetPiece(acts[n].U, v)) --v;
        if (acts[n].U < 0) battle.Fire();
        else battle.Pierce(acts[n].U, v);
        battle.Frame();
      }
      for (int i = 0; i < 20000; ++i) {
        const GameResults r = battle.Board()->GameResult();
        if (r == GameResults::Win || r == GameResults::Lose || r == GameResults::GiveUp) break;
        battle.Frame();
      }
      ASSERT_EQ(used, script.uses.size());
      live = SummarizeBattle(battle);
      record = battle.Board()->Record();
    }
    ASSERT_NE(record, nullptr);
    const auto itemSteps = std::count_if(record->Steps.begin(), record->Steps.end(), [](const auto& step) {
      return step->Action == static_cast<std::uint8_t>(ReplayActionType::UseMagicItem1) ||
             step->Action == static_cast<std::uint8_t>(ReplayActionType::UseMagicItem4);
    });
    EXPECT_EQ(static_cast<std::size_t>(itemSteps), script.uses.size()) << "each use recorded once";
    EXPECT_EQ(live.GameResult, static_cast<std::int32_t>(GameResults::Lose)) << live.Text();
    if (std::any_of(script.uses.begin(), script.uses.end(),
                    [](const auto& u) { return u.second == MagicItemTypes::ClearStick; })) {
      EXPECT_GT(cleared, 0) << "the stick held pieces to clear";
    }
    const ReplaySummary replayed = VerifyReplay(setup(), record, Options());
    EXPECT_EQ(replayed.Verdict, ReplayVerdict::Ended) << replayed.Text() << "\nlive:\n" << live.Text();
    EXPECT_EQ(replayed.StepsRead, record->Steps.size());
    ExpectSameOutcome(live, replayed);

    auto stripped = std::make_shared<Model::ReplayInfo>(*record);
    std::erase_if(stripped->Steps, [](const auto& step) {
      return step->Action == static_cast<std::uint8_t>(ReplayActionType::UseMagicItem1) ||
             step->Action == static_cast<std::uint8_t>(ReplayActionType::UseMagicItem4);
    });
    const ReplaySummary without = VerifyReplay(setup(), stripped, Options());
    EXPECT_FALSE(without.Verdict == ReplayVerdict::Ended && without.BoardHash == live.BoardHash)
        << "the items' effects come from their steps: " << without.Text();
  }
}

// The moves a record's add-step items bought count toward its bounds, five
// a use, never past the item moves counted at most; no other step counts.
TEST_F(ReplayVerifierTest, TheStepItemsOfARecordAddTheirMovesToItsBounds) {
  const auto step = [](ReplayActionType action) {
    auto s = std::make_shared<Model::ReplayStep>();
    s->Action = static_cast<std::uint8_t>(action);
    return s;
  };
  const struct {
    std::vector<ReplayActionType> actions;
    std::int32_t moves;
  } rows[] = {
      {{}, 0},
      {{ReplayActionType::UseMagicItem4}, 5},
      {{ReplayActionType::UseMagicItem4, ReplayActionType::StickPierce, ReplayActionType::UseMagicItem4}, 10},
      {{ReplayActionType::UseMagicItem1, ReplayActionType::UseMagicItem2, ReplayActionType::UseMagicItem3,
        ReplayActionType::UseMagicItem5, ReplayActionType::Fire},
       0},
      {std::vector<ReplayActionType>(20, ReplayActionType::UseMagicItem4), ReplayItemMovesAtMost},
      {std::vector<ReplayActionType>(21, ReplayActionType::UseMagicItem4), ReplayItemMovesAtMost},
      {std::vector<ReplayActionType>(100000, ReplayActionType::UseMagicItem4), ReplayItemMovesAtMost},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.actions.size());
    Model::ReplayInfo record;
    for (const ReplayActionType a : row.actions) record.Steps.push_back(step(a));
    record.Steps.push_back(nullptr);  // a hole counts nothing
    EXPECT_EQ(ReplayMovesTheItemsAdd(record), row.moves);
  }
}

// A record made on another level, or naming none, is not played on this
// one: its steps would be taps on a board they were never made on (the
// verifier once played the file's level and said "the record verifies").
TEST_F(ReplayVerifierTest, ARecordOfAnotherLevelOrOfNoneIsRefused) {
  const struct {
    const char* Name;
    Vessa::NullableString Level;
    std::string Reason;
  } rows[] = {
      {"another level", std::string("BoardIce"),
       "the record's level \"BoardIce\" is not the level played \"BoardNone\""},
      {"no level", std::nullopt, "the record names no level; the level played is \"BoardNone\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    auto record = std::make_shared<Model::ReplayInfo>(*Game().Record);
    record->Level = row.Level;
    const ReplaySummary s = VerifyReplay(LiveSetup(), record, Options());
    EXPECT_EQ(s.Verdict, ReplayVerdict::OtherLevel);
    EXPECT_EQ(s.Reason, row.Reason);
    EXPECT_EQ(s.Frames, 0);
    EXPECT_NE(s.Text().find("Verdict OtherLevel\nReason " + row.Reason + "\n"), std::string::npos) << s.Text();
  }
}

// An upload's game starts with the steps it claims; one claiming more than
// the rules give on its level (a hostile record asks for 2,147,483,647, a
// clear bonus of that many dishes) is refused before a frame is played. At
// the level's own budget it plays.
TEST_F(ReplayVerifierTest, AnUploadClaimingMoreStepsThanTheLevelGivesIsRefused) {
  const std::int32_t budget = LevelStepBudget(*LiveSetup());
  ASSERT_EQ(budget, 20) << "the sample level's step limit, no cards";
  ReplayVerifyOptions options = Options();
  options.HoldToTheLevelBudget = true;
  const struct {
    const char* Name;
    std::int32_t Steps;
  } rows[] = {{"one over", 21}, {"the most an upload can claim", std::numeric_limits<std::int32_t>::max()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const ReplaySummary s = VerifyReplay(SampleLevelSetup("BoardNone", row.Steps, 77), Game().Record, options);
    EXPECT_EQ(s.Verdict, ReplayVerdict::OverBudget);
    EXPECT_EQ(s.Reason, "the game starts with " + std::to_string(row.Steps) + " steps; the level gives 20");
    EXPECT_EQ(s.Frames, 0);
    EXPECT_NE(s.Text().find("Verdict OverBudget\n"), std::string::npos) << s.Text();
  }
  EXPECT_NE(VerifyReplay(SampleLevelSetup("BoardNone", 3, 77), Game().Record, options).Verdict,
            ReplayVerdict::OverBudget);
}

// A record that pierces one cell over and over takes the cell's column up
// to it once and then finds it empty: below the stick's length nothing
// ends the move, so every pierce runs the stick up and down. Such a record
// is bounded by the moves its level gives, not by its length: at the most
// pierces those moves hold it runs within the level's frames, whichever
// cell it repeats, and one pierce more is refused before a frame is played.
// One row of cells an instance: the 64 records are the suite's heaviest
// games, so they spread over its shards.
class RepeatedCellRecord : public ReplayVerifierTest, public testing::WithParamInterface<int> {
protected:
  // One move: the smallest bound, each stalled cell runs it out.
  static std::shared_ptr<GameSetups::DudodGameSetup> OneMove() { return SampleLevelSetup("BoardNone", 1, 77); }
  static std::shared_ptr<Model::ReplayInfo> Repeated(std::uint8_t u, std::uint8_t v, std::int64_t count) {
    return Only(std::vector<std::shared_ptr<Model::ReplayStep>>(static_cast<std::size_t>(count),
                                                                Step(ReplayActionType::StickPierce, u, v)));
  }
};

TEST_P(RepeatedCellRecord, ARecordRepeatingOneCellEndsWithinTheFramesOfItsLevelsMoves) {
  const std::int32_t moves = ReplayMoveBudget(*OneMove(), false);
  ASSERT_EQ(moves, 1);
  const std::int64_t most = ReplayPiercesTheLevelHolds(moves);
  const auto v = static_cast<std::uint8_t>(GetParam());
  for (std::uint8_t u = 0; u < 8; ++u) {
    SCOPED_TRACE(testing::Message() << "cell " << int{u} << "," << int{v});
    const ReplaySummary s = VerifyReplay(OneMove(), Repeated(u, v, most), Options());
    EXPECT_LE(s.Frames, ReplayFrameBound(moves)) << s.Text();
    EXPECT_NE(s.Verdict, ReplayVerdict::NotRun) << s.Text();
    EXPECT_NE(s.Verdict, ReplayVerdict::TooManyPierces) << s.Text();
    EXPECT_NE(s.Verdict, ReplayVerdict::Ended) << "a record of the same pierce over and over verified\n" << s.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, RepeatedCellRecord, testing::Range(0, 8));

TEST_F(RepeatedCellRecord, OnePierceMoreThanItsLevelsMovesHoldIsRefusedBeforeAFrame) {
  const std::int64_t most = ReplayPiercesTheLevelHolds(ReplayMoveBudget(*OneMove(), false));
  const ReplaySummary over = VerifyReplay(OneMove(), Repeated(3, 7, most + 1), Options());
  EXPECT_EQ(over.Verdict, ReplayVerdict::TooManyPierces);
  EXPECT_EQ(over.Reason, "the record holds " + std::to_string(most + 1) + " pierces; 1 moves hold at most " +
                             std::to_string(most));
  EXPECT_EQ(over.Frames, 0);
}

// The bound follows from the moves, each move's frames and a clear with
// every move left; the pierces from the frames before the clear.
TEST_F(ReplayVerifierTest, TheFrameBoundAndThePiercesFollowFromTheMoves) {
  const struct {
    std::int32_t Moves;
    std::int64_t Frames, Pierces;
  } rows[] = {{0, 3600 + 9000, 600},
              {1, 3600 + 9000 + 2 * 9000, 2100},
              {20, 3600 + 20 * 9000 + 21 * 9000, 30600},
              {-5, 3600 + 9000, 600},
              {std::numeric_limits<std::int32_t>::max(), 3600 + 1000 * 9000 + 1001 * 9000, (3600 + 1000 * 9000) / 6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Moves);
    EXPECT_EQ(ReplayFrameBound(row.Moves), row.Frames);
    EXPECT_EQ(ReplayPiercesTheLevelHolds(row.Moves), row.Pierces);
  }
  // Held to the level, an upload's own step count never counts.
  EXPECT_EQ(ReplayMoveBudget(*SampleLevelSetup("BoardNone", std::numeric_limits<std::int32_t>::max(), 77), true), 20);
  EXPECT_EQ(ReplayMoveBudget(*SampleLevelSetup("BoardNone", 3, 77), true), 20);
  EXPECT_EQ(ReplayMoveBudget(*SampleLevelSetup("BoardNone", 3, 77), false), 3);
}

// A record that stops before the game is decided ends a second after the
// board came to rest with its last step read. The rest was once judged by
// the player's own gate, which a replay never opens, so such a record ran
// out its whole bound (7,200 frames for three steps).
TEST_F(ReplayVerifierTest, ARecordThatStopsEarlyEndsASecondAfterItsLastStep) {
  for (const std::size_t steps : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(steps);
    auto record = std::make_shared<Model::ReplayInfo>(*Game().Record);
    ASSERT_GT(record->Steps.size(), steps);
    record->Steps.resize(steps);
    const ReplaySummary s = VerifyReplay(LiveSetup(), record, Options());
    EXPECT_EQ(s.Verdict, ReplayVerdict::FrameCap) << s.Text();
    EXPECT_EQ(s.Reason, "every step was read and the board rested undecided");
    EXPECT_EQ(s.StepsRead, steps);
    // The intro, each step's climb and wait, then the second of rest.
    EXPECT_LT(s.Frames, 600 + 120 * static_cast<std::int64_t>(steps) + ReplayIdleFramesAtTheEnd) << s.Text();
  }
}

// The watch path replays under `GameSetupReplay`'s answers: the level as the
// rules give it (its Main layer is not the sample game's random fill), no
// configuration here gives a step budget for the recorded character level,
// and no respawn. So a sample game's record watched this way does not end
// as it was played, and says so with a verdict; a stored game without its
// record is not run.
TEST_F(ReplayVerifierTest, TheWatchPathRunsTheRecordUnderTheReplaySetup) {
  auto item = std::make_shared<Model::PlayerReplayItem>();
  item->Record = Game().Record;
  item->PlayerCharLevel = 1;
  const ReplaySummary watched = VerifyWatchedReplay(item, Options());
  EXPECT_NE(watched.Verdict, ReplayVerdict::NotRun) << watched.Text();
  // No configuration gives the recorded level steps: the bound of no move.
  EXPECT_LE(watched.Frames, ReplayFrameBound(0));
  EXPECT_FALSE(watched.Verdict == ReplayVerdict::Ended && watched.BoardHash == Game().Live.BoardHash)
      << watched.Text();

  const ReplaySummary none = VerifyWatchedReplay(std::make_shared<Model::PlayerReplayItem>(), Options());
  EXPECT_EQ(none.Verdict, ReplayVerdict::NotRun);
  EXPECT_EQ(none.Reason, "ReplayItem record == null");
  EXPECT_EQ(VerifyWatchedReplay(nullptr, Options()).Verdict, ReplayVerdict::NotRun);
}

// Where the watch path's answers differ from a live main level's on the
// same level: the defender gains one ball a step whatever the level says,
// the step budget is the recorded player's, the stars come from the stored
// best score, no respawn is offered and no battle clock runs.
TEST_F(ReplayVerifierTest, TheWatchSetupAnswersApartFromALiveMainLevel) {
  auto item = std::make_shared<Model::PlayerReplayItem>();
  item->Record = Game().Record;
  item->PlayerCharLevel = 7;
  item->ScoreMax = 300;
  // Star scores are rates of a full score from the battle configuration.
  const auto before = Model::BattleConfig::Default();
  auto battle = std::make_shared<Model::BattleConfig>();
  for (auto [slot, rate] : {std::pair{&Model::BattleConfig::Star1Config, 0.25f},
                            {&Model::BattleConfig::Star2Config, 0.55f},
                            {&Model::BattleConfig::Star3Config, 1.0f}}) {
    (*battle).*slot = std::make_shared<Model::BattleStarConfig>();
    ((*battle).*slot)->ScoreRate = rate;
  }
  Model::BattleConfig::SetDefault(battle);
  struct PutBack {
    std::shared_ptr<Model::BattleConfig> config;
    ~PutBack() { Model::BattleConfig::SetDefault(config); }
  } putBack{before};
  const GameSetups::GameSetupReplay watched(item);
  const GameSetups::GameSetupLevel live("BoardNone", Model::LevelHeroMode::Normal, 1);
  const std::int32_t stars[] = {1, 2, 3};
  for (const std::int32_t star : stars) {
    SCOPED_TRACE(star);
    EXPECT_EQ(watched.GetStarScore(star), GameSetups::StarRateScore(star, 300, 1));
    EXPECT_EQ(live.GetStarScore(star), GameSetups::StarRateScore(star, 1000, 1)) << "the level's own three stars";
  }
  EXPECT_EQ(watched.GetStarScore(3), 300);
  EXPECT_EQ(live.GetStarScore(3), 1000);
  EXPECT_EQ(watched.DefenderEnergyBallEachStep(), 1);
  EXPECT_TRUE(live.SupportAdRespawn());
  EXPECT_FALSE(watched.SupportAdRespawn());
  EXPECT_FALSE(watched.RequireStepTime());
  EXPECT_EQ(watched.BattleTimeSpan(), Vessa::TimeSpan());
  // No player configuration is loaded here, so the recorded level's budget
  // is 0; the live game that made the record had 3.
  EXPECT_EQ(watched.StepCount(), 0);
  EXPECT_EQ(watched.Seed(), Game().Record->Seed);
  EXPECT_EQ(watched.GetCharacterLevel(Model::PlayerSides::MySide), 7);
}

TEST_F(ReplayVerifierTest, ARecordFileReadsBackAsWritten) {
  VerifiedRecord out{"BoardNone", 10, kHands, true, true, Game().Record, "Verdict Ended\n"};
  VerifiedRecord back;
  ASSERT_EQ(ReadVerifiedRecord(WriteVerifiedRecord(out), back), "");
  EXPECT_EQ(back.Level, "BoardNone");
  EXPECT_EQ(back.StepBudget, 10);
  EXPECT_EQ(back.Pets, kHands);
  EXPECT_TRUE(back.LevelLayout);
  EXPECT_TRUE(back.StickTouch);
  EXPECT_EQ(back.Summary, out.Summary);
  ASSERT_EQ(back.Record->Steps.size(), out.Record->Steps.size());
  for (std::size_t i = 0; i < back.Record->Steps.size(); ++i) {
    EXPECT_EQ(back.Record->Steps[i]->Action, out.Record->Steps[i]->Action);
    EXPECT_EQ(back.Record->Steps[i]->U, out.Record->Steps[i]->U);
    EXPECT_EQ(back.Record->Steps[i]->V, out.Record->Steps[i]->V);
  }
  EXPECT_EQ(back.Record->Seed, out.Record->Seed);
}

// A stored summary holds the replay to the game, not to its pace: only the
// "Frames" line is left out; the frame-hash fold and every other line stay.
TEST(ReplayFilesTest, TheGamesSummaryLeavesOutOnlyTheFrames) {
  const std::string text = "Verdict Ended\nBoardHash 00ff\nSteps 3/3\nFrames 684\nFrameHashes 0abc\n";
  EXPECT_EQ(SummaryOfTheGame(text), "Verdict Ended\nBoardHash 00ff\nSteps 3/3\nFrameHashes 0abc\n");
  EXPECT_EQ(SummaryOfTheGame(text), SummaryOfTheGame("Verdict Ended\nBoardHash 00ff\nSteps 3/3\nFrames 738\n"
                                                     "FrameHashes 0abc\n"));
  EXPECT_NE(SummaryOfTheGame(text), SummaryOfTheGame("Verdict Ended\nBoardHash 00fe\nSteps 3/3\nFrames 684\n"
                                                     "FrameHashes 0abc\n"));
  EXPECT_EQ(SummaryOfTheGame("Frames 1"), "");
}

TEST(ReplayFilesTest, BadFilesAreRefusedWithAReason) {
  const struct {
    const char* Name;
    std::string Text;
    // A part of the reason; empty: any.
    std::string Why = "";
  } rows[] = {
      {"not JSON", "{"},
      {"no record", R"({"Level":"BoardNone","StepBudget":10,"Record":null,"Summary":""})"},
      {"a cell past a byte",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":1,"Version":0,"Steps":[{"Action":0,"U":300,"V":0,"ExInfos":[]}],"ExInfoEnabled":false},"Summary":""})"},
      {"a negative action",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":1,"Version":0,"Steps":[{"Action":-1,"U":0,"V":0,"ExInfos":[]}],"ExInfoEnabled":false},"Summary":""})"},
      {"a seed past 32 bits",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":99999999999,"Version":0,"Steps":[],"ExInfoEnabled":false},"Summary":""})"},
      {"too large", std::string(17u << 20, ' ')},
      // Read as integers these were the cell 1 and a pierce of (0, 0).
      {"a fractional cell",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":1,"Version":0,"Steps":[{"Action":0,"U":1.5,"V":7,"ExInfos":[]}],"ExInfoEnabled":false},"Summary":""})",
       "U 1.500000 is no whole number"},
      {"a fractional seed",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":7.25,"Version":0,"Steps":[],"ExInfoEnabled":false},"Summary":""})",
       "Seed 7.250000 is no whole number"},
      {"a null step",
       R"({"Level":"BoardNone","StepBudget":10,"Record":{"Level":"BoardNone","Seed":1,"Version":0,"Steps":[{"Action":0,"U":1,"V":7,"ExInfos":[]},null],"ExInfoEnabled":false},"Summary":""})",
       "step 2 is null"},
  };
  for (const auto& row : rows) {
    VerifiedRecord out;
    const std::string why = ReadVerifiedRecord(row.Text, out);
    EXPECT_NE(why, "") << row.Name;
    EXPECT_NE(why.find(row.Why), std::string::npos) << row.Name << ": " << why;
    EXPECT_EQ(out.Record, nullptr) << row.Name;
  }
}

// ---- checked-in records ----

struct CheckedInGame {
  const char* File;
  const char* Level;
  std::int32_t Steps;
  std::int32_t Seed;
  std::function<std::vector<Act>()> Acts;
  SamplePets Pets = {};
  bool LevelLayout = false;
  // Level statistics the live game must have raised above 0.
  std::vector<std::string> Raised = {};
  // What the live game must show at some frame, and its name.
  Watch Shows = nullptr;
  const char* Shown = "";
  // Recorded with the board's check points on.
  bool CheckPoints = false;
  // The player's profession hits with the stick.
  bool StickTouch = false;
  // My cards are cast by hand: the board's own casting is off, and each
  // cast act taps the card and presses the use button of the tips window
  // the tap opens.
  bool ByHand = false;
};

// The statistic's value in the summary's "name=value" words, or -1.
std::int64_t Stat(const ReplaySummary& s, const std::string& name) {
  std::istringstream words(s.StatsLevel);
  for (std::string word; words >> word;)
    if (word.starts_with(name + "=")) return std::stoll(word.substr(name.size() + 1));
  return -1;
}

// Pierces in threes over the board's lower rows, firing after each three,
// with my hand's use buttons tried in turn after every fire.
std::vector<Act> CastingGame(int rounds) {
  std::vector<Act> acts;
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 3; ++k) acts.push_back({(round * 3 + k) % 8, 7 - (round + k) % 3});
    acts.push_back(kFire);
    for (int i = 0; i < 4; ++i) acts.push_back(Cast(i));
  }
  return acts;
}

// Both hands on the battle scene in a game of casts: at every moment the
// board lets the player act, three cards while the library holds one (a
// cast card leaves the hand until the next refill, by the cast's rule, and
// is back by then), each a view of its own; and a card of the hand that
// has stood a second in one place with one index stands at its slot, so
// no card rests off its row and no slot stays empty.
TEST_F(ReplayVerifierTest, TheHandShowsNoGapWhileTheLibraryHoldsACard) {
  std::int64_t checked = 0, atRest = 0;
  std::string faults;
  // Each card view's last place and index, and the frames it kept both.
  struct Rest {
    Engine::Vector3 At;
    std::int32_t Index = -1;
    int Frames = 0;
  };
  std::map<const GamePetComponent*, Rest> rest;
  const Watch watch = [&](HeadlessBattle& battle) {
    const bool canAct = battle.CanAct();
    for (const char* path : {"Board/MyPetList", "Board/DefenderPetList"}) {
      Engine::SceneObject* object = battle.World().Find(path);
      auto* list = object ? object->GetComponent<GamePetListComponent>() : nullptr;
      if (!list || !list->PetListMain()) continue;
      const DudodPetList& pets = *list->PetListMain();
      checked += canAct;
      if (canAct && pets.InLibPetCount() > 0 && pets.InBoardPetCount() != 3)
        faults += std::string(path) + ": " + std::to_string(pets.InBoardPetCount()) + " in the hand, " +
                  std::to_string(pets.InLibPetCount()) + " in the library\n";
      for (const auto& pet : pets.InBoardPets()) {
        GamePetComponent* card = pet ? list->CardOf(*pet) : nullptr;
        if (!card) {
          if (canAct) faults += std::string(path) + ": a card of the hand without its view\n";
          continue;
        }
        const Engine::Vector3 at = card->GetTransform().Position();
        Rest& r = rest[card];
        r.Frames = at == r.At && pet->Index == r.Index ? r.Frames + 1 : 0;
        r.At = at;
        r.Index = pet->Index;
        // Cards being cast, or waiting at the cast point, are not at rest.
        if (r.Frames != 60 || pet->State != GamePetState::InBoard) continue;
        ++atRest;
        const Engine::Vector3 slot = list->GetPetPosition(pet->Index, true);
        if (std::abs(at.x - slot.x) > 0.01f || std::abs(at.y - slot.y) > 0.01f)
          faults += std::string(path) + ": card " + std::to_string(pet->Index) + " rests at (" + std::to_string(at.x) +
                    ", " + std::to_string(at.y) + "), its slot is at (" + std::to_string(slot.x) + ", " +
                    std::to_string(slot.y) + ")\n";
      }
    }
    return false;
  };
  bool seen = false;
  PlayOn(SampleLevelSetup("BoardNone", 6, 11, kHands), CastingGame(12), watch, &seen);
  EXPECT_GT(checked, 0);
  EXPECT_GT(atRest, 0);
  EXPECT_EQ(faults, "");
}


// Pierces in threes over the given columns' lower rows, firing after each
// three, without casting.
std::vector<Act> PierceGame(int rounds, const std::vector<std::int32_t>& columns = {0, 1, 2, 3, 4, 5, 6, 7}) {
  std::vector<Act> acts;
  const auto n = static_cast<int>(columns.size());
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 3; ++k)
      acts.push_back({columns[static_cast<std::size_t>((round * 3 + k) % n)], 7 - (round + k) % 3});
    acts.push_back(kFire);
  }
  return acts;
}

// A level cleared with steps left turns each of them into a bonus dish,
// blasted before the result. The dishes are thrown, pick their cells from
// the board's random and land within the win sequence: once the game is
// decided nothing draws again, so the live board a second later is the
// board at the decision, and the replay, which stops there, ends on it.
TEST_F(ReplayVerifierTest, ALevelClearsBonusDishesLandBeforeTheResultLiveAndReplayed) {
  const auto setup = [] { return SampleLevelSetup("BoardPopApples", 10, 1); };
  HeadlessBattle battle(setup(), Options());
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  const auto decided = [&] {
    const GameResults r = battle.Board()->GameResult();
    return r == GameResults::Win || r == GameResults::Lose;
  };
  std::int32_t comboAtTheClear = -1;
  std::int32_t stepsLeftAtTheClear = 0;
  const auto frame = [&] {
    battle.Frame();
    if (comboAtTheClear < 0 && battle.Board()->GameResult() == GameResults::LevelClear) {
      comboAtTheClear = battle.Board()->MaxTotalCombo;
      stepsLeftAtTheClear = battle.Board()->StepRest;
    }
  };
  for (const Act& act : PierceGame(20)) {
    for (int i = 0; i < 6000 && !battle.CanAct() && !decided(); ++i) frame();
    if (decided() || !battle.CanAct()) break;
    if (act.U < 0) battle.Fire();
    else battle.Pierce(act.U, act.V);
    frame();
  }
  for (int i = 0; i < 40000 && !decided(); ++i) frame();
  ASSERT_EQ(battle.Board()->GameResult(), GameResults::Win);
  ASSERT_GT(stepsLeftAtTheClear, 0) << "cleared with no step left: no bonus to throw";
  EXPECT_EQ(battle.Board()->StepBonus, stepsLeftAtTheClear) << "a dish for every step left";
  EXPECT_GT(battle.Board()->MaxTotalCombo, comboAtTheClear) << "the bonus dishes were never blasted";
  const ReplaySummary atTheDecision = SummarizeBattle(battle);
  for (int i = 0; i < 120; ++i) battle.Frame();
  EXPECT_EQ(SummarizeBattle(battle).BoardText, atTheDecision.BoardText) << "the board moved after the result";
  const ReplaySummary replayed = VerifyReplay(setup(), battle.Board()->Record(), Options());
  EXPECT_EQ(replayed.Verdict, ReplayVerdict::Ended) << replayed.Text();
  ExpectSameOutcome(atTheDecision, replayed);
}

// ---- what the games kept for rules replays must show ----
// Each watch keeps what it saw in earlier frames; a game runs on its own
// copy.

// The stick matched while my hand held a card whose dish blast on a stick
// match is in force, the board's ability still said 0, and the board kept a
// dish of a food the stick held: a live blast would have popped it.
Watch DishKeptOnStickMatch() {
  return [stick = std::vector<std::string>(), pops = std::int32_t{0}](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    auto mine = b.View() ? b.View()->MyPetListMain() : nullptr;
    const auto& ability = GamePlays::Ability();
    if (!board || !board->HasLayers() || !mine || !ability) return false;
    std::vector<std::string> now;
    if (const auto& s = board->StickMain())
      for (std::int32_t i = 0; i < s->PieceCount(); ++i)
        if (const auto key = s->GetPieceTypeIdAt(i)) now.push_back(*key);
    const std::vector<std::string> before = std::exchange(stick, std::move(now));
    const bool matched = board->StatsLevel.StickPopTimes > pops;
    pops = board->StatsLevel.StickPopTimes;
    if (!matched || ability->Attack_StickMatchBlastDish != 0) return false;
    const bool inForce = std::any_of(mine->InBoardPets().begin(), mine->InBoardPets().end(), [](const auto& pet) {
      return pet && pet->PetItem &&
             pet->PetItem->GetAbilityValue(Model::AttackAbilities::StickMatchBlastDish, true).value_or(0.0f) > 0.0f;
    });
    if (!inForce) return false;
    BoardLayer& main = board->LayerMain();
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      for (std::int32_t u = 0; u < main.SizeU(); ++u)
        if (const DudodPiece* p = main.GetPiece(u, v);
            p && p->IsCompondDish() && std::find(before.begin(), before.end(), p->TypeId()) != before.end())
          return true;
    return false;
  };
}

// Two strikes of the defender's weapon on my steps in one turn, the first
// harder than the second by exactly the defender's extra stick power.
Watch ExtraStickPowerInTheFirstStrikeOnly() {
  return [damaged = std::int32_t{0}, turn = std::int32_t{-1}, strikes = std::vector<std::int32_t>()](
             HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    const auto& ability = GamePlays::Ability();
    if (!board || !ability) return false;
    if (board->StepUsed != turn) {
      turn = board->StepUsed;
      strikes.clear();
    }
    const std::int32_t now = board->StatsLevel.StepDamaged;
    if (now > damaged) strikes.push_back(now - damaged);
    damaged = now;
    const std::int32_t extra = ability->Defend_AdditionalStickAttackPower;
    return extra > 0 && strikes.size() >= 2 && strikes[1] > 0 && strikes[0] == strikes[1] + extra;
  };
}

// A card of my hand, full at launch (by its energy balls), got food energy
// flights while none was on its way, and its energy went up when they had
// landed; a later flight launched while it was not full spoils the case.
Watch EnergyAddedToACardFullAtLaunch() {
  struct Card {
    bool Max = false;
    std::int32_t Increasing = 0;
    std::int32_t Rest = 0;
    std::int32_t RestAtLaunch = -1;
  };
  return [cards = std::map<const DudodPet*, Card>()](HeadlessBattle& b) mutable {
    auto mine = b.View() ? b.View()->MyPetListMain() : nullptr;
    if (!mine) return false;
    bool shown = false;
    for (const auto& pet : mine->InBoardPets()) {
      if (!pet) continue;
      const auto seen = cards.find(pet.get());
      Card now{pet->IsEnergyMax(), pet->EnergyIncreasing, pet->EnergyRest, -1};
      if (seen != cards.end()) {
        const Card& before = seen->second;
        if (before.Max && before.Increasing == 0 && now.Increasing > 0) now.RestAtLaunch = before.Rest;
        else if (now.Increasing > 0 && (now.Increasing <= before.Increasing || before.Max))
          now.RestAtLaunch = before.RestAtLaunch;
        if (before.RestAtLaunch >= 0 && now.Increasing == 0 && now.Rest < before.RestAtLaunch) shown = true;
      }
      cards[pet.get()] = now;
    }
    return shown;
  };
}

// A random cloner's clone landed in the cloner's own column, which a draw
// that left out the cloner's column could never reach, and none so far in
// the column left of it.
// The bottom row closed and its close-area score added: within the second
// after the row's marks appear (its eight indications flash one by one),
// the board's score rose by at least the row's eight cells' points.
Watch ClosedRowScored() {
  return [before = -1.0f, since = 0](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->HasLayers()) return false;
    const auto& config = Infos::GameConfigInfo::Default();
    if (!config) return false;
    BoardLayer& down = board->LayerDown();
    const std::int32_t row = down.SizeV() - 1;
    bool closed = true;
    for (std::int32_t u = 0; u < down.SizeU() && closed; ++u) {
      const DudodPiece* mark = down.GetPiece(u, row);
      closed = mark && mark->TypeId() == config->ClosedAreaPiece;
    }
    if (!closed) {
      before = board->Score;
      since = 0;
      return false;
    }
    const float row8 = 8.0f * config->CloseAreaTimes * config->BaseScore;
    return before >= 0 && row8 > 0 && ++since <= 60 && board->Score - before >= row8;
  };
}

Watch CloneInTheClonersColumn() {
  return [counts = std::vector<std::int32_t>(), beside = false](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->HasLayers()) return false;
    BoardLayer& main = board->LayerMain();
    std::int32_t cloner = -1;
    std::vector<std::int32_t> now(static_cast<std::size_t>(std::max(main.SizeU(), 0)), 0);
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      for (std::int32_t u = 0; u < main.SizeU(); ++u)
        if (const DudodPiece* p = main.GetPiece(u, v)) {
          if (p->TypeId() == "Piece_CloneRandom") cloner = u;
          else if (p->TypeId() == "Piece_Cloned") ++now[static_cast<std::size_t>(u)];
        }
    const auto landed = [&](std::int32_t u) {
      return u >= 0 && counts.size() == now.size() &&
             now[static_cast<std::size_t>(u)] > counts[static_cast<std::size_t>(u)];
    };
    beside = beside || (cloner >= 0 && landed(cloner - 1));
    const bool shown = cloner >= 0 && landed(cloner) && !beside;
    counts = std::move(now);
    return shown;
  };
}

// Each call of the level goal's win callback, with the board's state before
// and after it: the board's own callback is wrapped, and still runs.
struct WinCalls {
  DudodBoard* Board = nullptr;
  std::vector<std::pair<BoardActionStates, BoardActionStates>> States;
};

void CountWinCalls(std::shared_ptr<WinCalls>& calls, DudodBoard& board) {
  if (!calls) calls = std::make_shared<WinCalls>();
  if (calls->Board == &board) return;
  calls->Board = &board;
  board.GoalWinResultHook = [weak = std::weak_ptr<WinCalls>(calls), b = &board, inner = board.GoalWinResultHook] {
    const BoardActionStates before = b->ActionState();
    if (inner) inner();
    if (const auto c = weak.lock()) c->States.emplace_back(before, b->ActionState());
  };
}

// The pop-piece goal's win callback came while the board was busy and left
// the board's state as it was, and the game went on to its result by itself.
Watch PopGoalCallbackIgnoredWhileBusy() {
  return [calls = std::shared_ptr<WinCalls>()](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->LevelGoal) return false;
    CountWinCalls(calls, *board);
    return board->LevelGoal->RestTargetCount() == 0 &&
           std::any_of(calls->States.begin(), calls->States.end(),
                       [](const auto& s) { return s.first != BoardActionStates::Idle && s.second == s.first; });
  };
}

// The boss goal's win callback ran twice once the last boss was taken: put
// on the main thread's queue when it was taken, and again when it landed.
Watch BossGoalCallbackTwice() {
  return [calls = std::shared_ptr<WinCalls>()](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->LevelGoal) return false;
    CountWinCalls(calls, *board);
    return board->LevelGoal->RestTargetCount() == 0 && calls->States.size() >= 2;
  };
}

// My card that moves dishes beside the level's targets cast while more than
// 16 cells stood at or beside a target: the sort of the candidate cells then
// partitions, the branch that leaves equal counts out of their order.
Watch DishesMovedAmongManyTargets() {
  return [cells = std::int32_t{0}, casts = std::int32_t{0}](HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->HasLayers() || !board->LevelGoal) return false;
    BoardLayer& main = board->LayerMain();
    const auto target = [&](std::int32_t u, std::int32_t v) {
      const DudodPiece* p = main.GetPiece(u, v);
      return p && board->LevelGoal->IsTargetPiece(*p);
    };
    std::int32_t now = 0;
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      for (std::int32_t u = 0; u < main.SizeU(); ++u) {
        const DudodPiece* p = main.GetPiece(u, v);
        if (p && (p->IsEnergyPiece() || !p->IsFood())) continue;
        if (target(u, v) || target(u - 1, v) || target(u + 1, v) || target(u, v - 1) || target(u, v + 1)) ++now;
      }
    const std::int32_t before = std::exchange(cells, now);
    const bool cast = board->StatsLevel.MySkillCasted > casts;
    casts = board->StatsLevel.MySkillCasted;
    return cast && before > 16;
  };
}

// A tower hit by the stick: the goal's count went down while the tower
// still stood, the stack level below it in its place (a tower of one level
// leaves the board when hit, and the count goes down with it).
Watch TowerHitByTheStick() {
  return [count = std::int32_t{-1}, levels = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>()](
             HeadlessBattle& b) mutable {
    DudodBoard* board = b.Board();
    if (!board || !board->HasLayers() || !board->LevelGoal) return false;
    BoardLayer& main = board->LayerMain();
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> now;
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      for (std::int32_t u = 0; u < main.SizeU(); ++u)
        if (const DudodPiece* p = main.GetPiece(u, v); p && p->Info().IsBattleTower)
          now[{u, v}] = p->TotalStackCount();
    const std::int32_t rest = board->LevelGoal->RestTargetCount();
    bool lowered = false;
    for (const auto& [cell, level] : now)
      if (const auto before = levels.find(cell); before != levels.end() && level < before->second) lowered = true;
    const bool shown = lowered && count >= 0 && rest < count;
    count = rest;
    levels = std::move(now);
    return shown;
  };
}

// A food the defender picked up for its card's ability (`Pet_PickUpSameFood`,
// PickUpSameFoodEachStep) left the board, flew to that card for about a
// second and was destroyed where the card stands.
Watch PickedUpFoodLandsOnTheDefendersCard() {
  struct Taken {
    std::int64_t Frames = 0;
    std::optional<Engine::Vector3> Last;
  };
  return [board = std::vector<std::shared_ptr<DudodPiece>>(),
          taken = std::map<std::shared_ptr<DudodPiece>, Taken>()](HeadlessBattle& b) mutable {
    DudodBoard* main = b.Board();
    BoardComponent* view = b.View();
    auto theirs = view ? view->DefenderPetListMain() : nullptr;
    if (!main || !main->HasLayers() || !theirs) return false;
    const auto card = theirs->FindGamePet(Model::DefendAbilities::PickUpSameFoodEachStep);
    if (!card) return false;
    const Engine::Vector3 at = view->GetOriginPosition(
        theirs->FindPosition(Model::DefendAbilities::PickUpSameFoodEachStep), Model::PlayerSides::DefenderSide, true);
    std::vector<std::shared_ptr<DudodPiece>> now;
    BoardLayer& layer = main->LayerMain();
    for (std::int32_t v = 0; v < layer.SizeV(); ++v)
      for (std::int32_t u = 0; u < layer.SizeU(); ++u)
        if (DudodPiece* p = layer.GetPiece(u, v)) now.push_back(p->shared_from_this());
    // Off the board since the last frame, not destroyed: taken by the stick
    // or picked up.
    for (const auto& piece : board)
      if (!piece->IsInBoard() && !piece->Popped && std::find(now.begin(), now.end(), piece) == now.end())
        taken.emplace(piece, Taken{});
    board = std::move(now);
    bool shown = false;
    for (auto it = taken.begin(); it != taken.end();) {
      const auto& [piece, t] = *it;
      if (piece->Popped) {
        const bool landed = t.Last && std::abs(t.Last->x - at.x) < 1.0f && std::abs(t.Last->y - at.y) < 1.0f;
        shown = shown || (landed && t.Frames >= 50);
        it = taken.erase(it);
        continue;
      }
      if (piece->PieceView && piece->PieceView->IsAlive())
        if (Engine::SceneObject* obj = piece->PieceView->ViewObject()) it->second.Last = obj->GetTransform().Position();
      ++it->second.Frames;
      ++it;
    }
    return shown;
  };
}

// On each side, while its food-for-energy card was casting, energy flew to
// another card of its hand and that card had more energy once it landed:
// the card found the foods its hand likes and fed them to it.
Watch FoodsPickedUpForEnergyOnBothSides() {
  struct Side {
    std::map<const DudodPet*, std::int32_t> AtLaunch;
    bool Fed = false;
  };
  return [sides = std::map<Model::PlayerSides, Side>()](HeadlessBattle& b) mutable {
    BoardComponent* view = b.View();
    if (!view) return false;
    for (const auto side : {Model::PlayerSides::MySide, Model::PlayerSides::DefenderSide}) {
      auto hand = side == Model::PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
      if (!hand) continue;
      Side& seen = sides[side];
      const DudodSkill* casting = hand->CastingPet ? hand->CastingPet->Skill.get() : nullptr;
      const bool picking = dynamic_cast<const ASkill_PickupFoodForEnergy*>(casting) ||
                           dynamic_cast<const DSkill_PickupFoodForEnergy*>(casting);
      for (const auto& pet : hand->InBoardPets()) {
        if (!pet || pet == hand->CastingPet) continue;
        const auto launched = seen.AtLaunch.find(pet.get());
        if (launched == seen.AtLaunch.end()) {
          if (picking && pet->EnergyIncreasing > 0) seen.AtLaunch[pet.get()] = pet->Energy();
        } else if (pet->EnergyIncreasing == 0) {
          seen.Fed = seen.Fed || pet->Energy() > launched->second;
          seen.AtLaunch.erase(launched);
        }
      }
    }
    return sides[Model::PlayerSides::MySide].Fed && sides[Model::PlayerSides::DefenderSide].Fed;
  };
}

// What a side's buff rows showed from frame to frame. With the sample
// game configuration a buff loses Hp only when hit (no turn takes Hp), so
// a buff that lost Hp was damaged, and one that left the row with no Hp
// left was destroyed by a hit; a buff healed rises to a value other than
// its maximum, which is where a refreshed buff lands.
struct BuffRowsSeen {
  bool Damaged = false;
  bool Healed = false;
  bool Destroyed = false;
  bool Shield = false;
  bool All() const { return Damaged && Healed && Destroyed && Shield; }
};

// The row's buffs as the last frame left them, with their Hp then. Held
// one frame longer than the row holds them, so a buff that left is still
// there to read.
using BuffHps = std::vector<std::pair<std::shared_ptr<DudodBuff>, std::int32_t>>;

BuffHps ReadRow(const std::shared_ptr<DudodBuffList>& row) {
  BuffHps now;
  if (row)
    for (const auto& entry : row->Buffs())
      if (auto buff = std::dynamic_pointer_cast<DudodBuff>(entry)) {
        const std::int32_t hp = buff->Hp();
        now.emplace_back(std::move(buff), hp);
      }
  return now;
}

void CompareRows(const BuffHps& before, const BuffHps& now, BuffRowsSeen& seen) {
  for (const auto& entry : before) {
    const std::shared_ptr<DudodBuff>& buff = entry.first;
    const std::int32_t hp = entry.second;
    const auto it = std::find_if(now.begin(), now.end(), [&](const auto& n) { return n.first == buff; });
    if (it == now.end()) {
      seen.Destroyed = seen.Destroyed || buff->Hp() < 1;
    } else {
      seen.Damaged = seen.Damaged || it->second < hp;
      seen.Healed = seen.Healed || (!buff->IsShield() && hp >= 1 && it->second > hp && it->second != buff->HpMax());
    }
  }
  for (const auto& [buff, hp] : now) seen.Shield = seen.Shield || buff->IsShield();
}

// Buffs of either row damaged, healed and destroyed, and a shield in a row.
Watch BuffsDamagedHealedDestroyedAndShields(std::shared_ptr<BuffRowsSeen> out = nullptr) {
  return [rows = std::array<BuffHps, 2>(), seen = BuffRowsSeen(), out](HeadlessBattle& b) mutable {
    BoardComponent* view = b.View();
    if (!view) return false;
    const std::shared_ptr<DudodBuffList> lists[2] = {view->MyBuffListMain(), view->DefenderBuffListMain()};
    for (std::size_t i = 0; i < 2; ++i) {
      BuffHps now = ReadRow(lists[i]);
      CompareRows(rows[i], now, seen);
      rows[i] = std::move(now);
    }
    if (out) *out = seen;
    return seen.All();
  };
}

// The defender's weapon struck my buffs (the thrust ended at the buffs'
// place as one of them lost Hp or left the row) and, with `thenSteps`,
// later struck my steps (the thrust ended at the steps' place as the damage
// to them went up).
Watch DefenderWeaponStrikes(bool thenSteps, std::shared_ptr<std::pair<bool, bool>> out = nullptr) {
  return [mine = BuffHps(), damaged = std::int32_t{0}, buffs = false, steps = false, thenSteps,
          out](HeadlessBattle& b) mutable {
    BoardComponent* view = b.View();
    DudodBoard* board = b.Board();
    StickDefendComponent* stick = view ? view->StickDefend() : nullptr;
    if (!view || !board || !stick) return false;
    BuffHps now = ReadRow(view->MyBuffListMain());
    BuffRowsSeen hit;
    CompareRows(mine, now, hit);
    mine = std::move(now);
    const std::int32_t stepDamage = std::exchange(damaged, board->StatsLevel.StepDamaged);
    const Engine::Vector3 at = stick->GetTransform().LocalPosition();
    const auto thrustAt = [&](float x) {
      return std::abs(at.x - x) < 1e-4f && std::abs(at.y - stick->TargetY) < 1e-4f;
    };
    if (thrustAt(stick->TargetXBuff) && (hit.Damaged || hit.Destroyed)) buffs = true;
    if (buffs && thrustAt(stick->TargetXStep) && board->StatsLevel.StepDamaged > stepDamage) steps = true;
    if (out) *out = {buffs, steps};
    return buffs && (steps || !thenSteps);
  };
}

// Beside the battle scene's skill window: the record's step count at each
// opening, so a step recorded while it was open was recorded through it.
class TipsWindowThatCountsSteps final : public Engine::ComponentBase<TipsWindowThatCountsSteps> {
public:
  std::string_view TypeName() const override { return "TipsWindowThatCountsSteps"; }
  std::vector<std::size_t> OpenedAtStep;
};

// A player casting by hand: the game configuration's manual casting on for
// the game (put back after it), the board's own casting of my ready cards
// off, and the battle scene's own skill window, which the view's hosts took
// as the skill panel.
class HandCastingPlayer {
public:
  explicit HandCastingPlayer(HeadlessBattle& battle) : config_(Infos::GameConfigInfo::Default()) {
    if (config_) {
      savedManual_ = config_->CanManualCastMySkill;
      config_->CanManualCastMySkill = true;
    }
    battle.Board()->Config.SetAutoCastMySkill(false);
    Engine::World& world = battle.World();
    tips_ = world.FindFirstOfType<SkillTipsComponent>(true);
    if (!tips_) return;
    popup_ = tips_->GetSceneObject().GetComponent<SkillTipsWindow>();
    counter_ = tips_->GetSceneObject().AddComponent<TipsWindowThatCountsSteps>();
  }
  ~HandCastingPlayer() {
    if (config_) config_->CanManualCastMySkill = savedManual_;
  }
  HandCastingPlayer(const HandCastingPlayer&) = delete;
  HandCastingPlayer& operator=(const HandCastingPlayer&) = delete;

  // Taps my card at `index`; when the window it opens offers a usable use
  // button, presses it, otherwise closes the window. True when a cast was
  // recorded.
  bool Cast(HeadlessBattle& battle, std::int32_t index) {
    BoardComponent* view = battle.View();
    DudodBoard* board = battle.Board();
    Engine::SceneObject* hand = view ? view->GetSceneObject().Find("MyPetList") : nullptr;
    auto* handView = hand ? hand->GetComponent<GamePetListComponent>() : nullptr;
    const auto mine = view ? view->MyPetListMain() : nullptr;
    const auto pet = mine ? mine->GetDudodPet(index) : nullptr;
    GamePetComponent* card = pet && handView ? handView->CardOf(*pet) : nullptr;
    if (!board || !card || !card->PetButton.Get() || !popup_) return false;
    card->PetButton.Get()->Press();
    if (!popup_->IsPoppedUp()) return false;
    counter_->OpenedAtStep.push_back(board->Record()->Steps.size());
    // A window opened this frame takes its buttons at the next, as the
    // player's next tap comes.
    battle.Frame();
    Engine::Button* use = tips_->CastButton.Get();
    if (!use->GetSceneObject().ActiveSelf() || !use->Interactable()) {
      tips_->CloseBtn.Get()->Press();
      return false;
    }
    const std::size_t recorded = board->Record()->Steps.size();
    use->Press();
    return board->Record()->Steps.size() > recorded;
  }

private:
  std::shared_ptr<Infos::GameConfigInfo> config_;
  bool savedManual_ = false;
  const SkillTipsWindow* popup_ = nullptr;
  TipsWindowThatCountsSteps* counter_ = nullptr;
  SkillTipsComponent* tips_ = nullptr;
};

bool IsPetSkillStep(std::uint8_t action) {
  const int a = action, first = static_cast<int>(ReplayActionType::PetSkill1);
  return a >= first && a < first + 4;
}

// An energy flight to a card of each hand, and my cards cast through the
// tips window only: every `PetSkill` step of the record so far was
// recorded while the window was open, right after the tap that opened it.
Watch CastsThroughTheTipsWindowWithFlightsOnBothSides() {
  return [mineFlew = false, theirsFlew = false](HeadlessBattle& b) mutable {
    BoardComponent* view = b.View();
    DudodBoard* board = b.Board();
    const auto* window = b.World().FindFirstOfType<TipsWindowThatCountsSteps>(true);
    if (!view || !board || !board->Record() || !window) return false;
    const auto flying = [](const auto& list) {
      return list && std::any_of(list->InBoardPets().begin(), list->InBoardPets().end(),
                                 [](const auto& pet) { return pet && pet->EnergyIncreasing > 0; });
    };
    mineFlew = mineFlew || flying(view->MyPetListMain());
    theirsFlew = theirsFlew || flying(view->DefenderPetListMain());
    const auto& steps = board->Record()->Steps;
    std::size_t casts = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
      if (!IsPetSkillStep(steps[k]->Action)) continue;
      if (std::find(window->OpenedAtStep.begin(), window->OpenedAtStep.end(), k) == window->OpenedAtStep.end())
        return false;
      ++casts;
    }
    return mineFlew && theirsFlew && casts > 0;
  };
}

const CheckedInGame kCheckedIn[] = {
    {"bottom_row_lost_on_steps.json", "BoardNone", 3, 1, BottomRowGame},
    {"columns_fired_in_threes.json", "BoardNone", 4, 6,
     [] {
       std::vector<Act> acts;
       for (int round = 0; round < 6; ++round)
         for (int k = 0; k < 3; ++k) {
           acts.push_back({(round + k) % 8, 7 - k});
           if (k == 2) acts.push_back(kFire);
         }
       return acts;
     }},
    // The bench's record, the longest of them.
    {"long_sample_game.json", "BoardNone", 6, 31,
     [] {
       std::vector<Act> acts;
       for (int round = 0; round < 30; ++round)
         for (int k = 0; k < 3; ++k) {
           acts.push_back({(round * 3 + k) % 8, 7 - (round + k) % 3});
           if (k == 2) acts.push_back(kFire);
         }
       return acts;
     }},
    {"pets_cast_by_hand.json", "BoardNone", 6, 11, [] { return CastingGame(12); }, kHands, false,
     {"MySkillCasted", "FoodEnergyAdded"},
     [](HeadlessBattle& b) {
       auto mine = b.View() ? b.View()->MyPetListMain() : nullptr;
       if (!mine) return false;
       for (const auto& pet : mine->InBoardPets())
         if (pet && pet->EnergyIncreasing > 0) return true;
       return false;
     },
     "an energy flight to my hand"},
    {"defender_casts_by_itself.json", "BoardNone", 10, 12, [] { return CastingGame(20); },
     {{}, {"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind00"}}, false, {"OpponentSkillCasted"}},
    {"buffs_and_shields.json", "BoardNone", 8, 13, [] { return CastingGame(16); },
     {{"Pet_AfterShield", "Pet_Kind01", "Pet_Potion", "Pet_Kind00"}, {"Pet_Kind02", "Pet_Kind07", "Pet_Kind00"}},
     false, {"MySkillCasted"},
     BuffsDamagedHealedDestroyedAndShields(), "buffs damaged, healed and destroyed by hits, and a shield"},
    // Each strike of the weapon finds a buff of mine to hit, so none
    // reaches my steps.
    {"defender_weapon_strikes.json", "BoardNone", 12, 14, [] { return CastingGame(24); },
     {{"Pet_AfterShield", "Pet_Kind00"}, {"Pet_Weapon", "Pet_Kind00", "Pet_Kind07"}}, false, {"OpponentSkillCasted"},
     DefenderWeaponStrikes(false), "the defender's weapon striking my buffs"},
    // My card's buffs go under the weapon's strikes, and with none left the
    // weapon strikes my steps.
    {"defender_weapon_strikes_buffs_then_steps.json", "BoardNone", 12, 14, [] { return CastingGame(24); },
     {{"Pet_Kind01", "Pet_Kind00"}, {"Pet_Weapon", "Pet_Kind00", "Pet_Kind07"}}, false,
     {"MySkillCasted", "OpponentSkillCasted", "StepDamaged"}, DefenderWeaponStrikes(true),
     "the defender's weapon striking my buffs, then my steps"},
    // Games that run rules replays must keep as they are.
    // The shuffle skill: `RandomHelper::Shuffle` draws Range(0, count) for
    // every item, the last one included.
    {"shuffled_by_my_card.json", "BoardNone", 6, 21, [] { return CastingGame(12); }, {{"Pet_Kind57"}, {}}, false,
     {"MySkillCasted"}},
    // Line dishes: each takes its direction from Range(1, 3), so one of the
    // three directions is never drawn.
    {"line_dishes_by_my_card.json", "BoardNone", 6, 22, [] { return CastingGame(12); }, {{"Pet_Kind20"}, {}}, false,
     {"LineDishMade"}},
    // The tower level on its own layout, its towers standing on the bottom
    // row of columns 1, 4 and 6; the player works the other columns.
    {"tower_level_beside_the_towers.json", "BoardTowers", 4, 25,
     [] {
       std::vector<Act> acts;
       const std::int32_t columns[] = {0, 2, 3, 5, 7};
       for (int round = 0; round < 16; ++round) {
         for (int k = 0; k < 3; ++k) acts.push_back({columns[(round + k) % 5], 7 - (round + k) % 3});
         acts.push_back(kFire);
       }
       return acts;
     },
     {}, true, {},
     [](HeadlessBattle& b) {
       DudodBoard* board = b.Board();
       if (!board || !board->HasLayers()) return false;
       for (std::int32_t v = 0; v < board->LayerMain().SizeV(); ++v)
         for (std::int32_t u = 0; u < board->LayerMain().SizeU(); ++u)
           if (const DudodPiece* p = board->LayerMain().GetPiece(u, v); p && p->Info().IsBattleTower) return true;
       return false;
     },
     "a tower on the board"},
    // The dish blast on a stick match is never put into the board's
    // ability, so a card that has it blasts nothing.
    {"dish_kept_on_stick_match.json", "BoardNone", 8, 9, [] { return CastingGame(16); },
     {{"Pet_DishBlastOnStickMatch", "Pet_Kind01", "Pet_Kind00"}, {}}, false, {"LineDishMade", "StickPopTimes"},
     DishKeptOnStickMatch(), "a stick match beside a dish of its food, with the blast in force"},
    // The defender's extra stick power goes into the first strike of a
    // turn only, not into the weapon's second strike.
    {"extra_stick_power_first_strike.json", "BoardNone", 12, 1, [] { return CastingGame(24); },
     {{}, {"Pet_WeaponWithPower", "Pet_Kind00", "Pet_Kind07"}}, false, {"OpponentSkillCasted", "StepDamaged"},
     ExtraStickPowerInTheFirstStrikeOnly(), "two strikes in a turn, the extra power in the first only"},
    // Energy sent to a card that is full at launch is still added when it
    // lands.
    {"energy_to_a_full_card.json", "BoardNone", 10, 1, [] { return PierceGame(20); },
     {{"Pet_Kind02", "Pet_Kind01", "Pet_Kind00"}, {}}, false, {"FoodEnergyAdded"}, EnergyAddedToACardFullAtLaunch(),
     "energy added on landing to a card full at launch"},
    // A random cloner leaves out the column left of its own, not its own.
    {"clone_in_the_cloners_column.json", "BoardCloneRandom", 8, 1,
     [] { return PierceGame(16, {0, 1, 2, 3, 5, 6, 7}); }, {}, true, {}, CloneInTheClonersColumn(),
     "a clone in the cloner's own column"},
    // The pop-piece goal's win callback moves only an idle board on.
    {"apples_goal_met_while_busy.json", "BoardPopApples", 10, 1, [] { return PierceGame(20); }, {}, false,
     {"TargetCollected"}, PopGoalCallbackIgnoredWhileBusy(), "the goal's callback while the board was busy"},
    // The boss goal puts its win callback on the queue and calls it again.
    {"bosses_goal_called_twice.json", "BoardBosses", 10, 1, [] { return CastingGame(20); }, {{"Pet_Kind48"}, {}},
     true, {"BossPopTimes"}, BossGoalCallbackTwice(), "the boss goal's callback twice"},
    // Dishes moved beside the targets: the order the sort leaves equal
    // counts in decides where they land.
    {"dishes_beside_many_targets.json", "BoardPopApples", 10, 1, [] { return CastingGame(20); },
     {{"Pet_Kind14"}, {}}, false, {"MySkillCasted"}, DishesMovedAmongManyTargets(),
     "a cast with more than 16 cells at or beside targets"},
    // The defender's card that picks up foods of one kind each step: each
    // food it takes flies to the card and is destroyed there.
    {"food_picked_up_for_a_defenders_card.json", "BoardNone", 6, 1, [] { return PierceGame(12); },
     {{}, {"Pet_PickUpSameFood"}}, false, {}, PickedUpFoodLandsOnTheDefendersCard(),
     "a picked-up food landing on the defender's card"},
    // The tower level on its own layout, the player's profession hitting
    // with the stick: each tap hits the first tower standing, and the goal
    // counts the towers' levels down to the win.
    {"towers_hit_by_the_stick.json", "BoardTowers", 20, 25, [] { return std::vector<Act>(40, kTower); }, {}, true,
     {"TowerPopTimes"}, TowerHitByTheStick(), "a tower hit, its level and the goal's count lower", false, true},
    // The food-for-energy cards of both hands take the foods their other
    // cards like, and the energy lands on those cards.
    {"foods_picked_up_for_energy.json", "BoardNone", 10, 3, [] { return CastingGame(20); },
     {{"Pet_Kind03", "Pet_Kind00", "Pet_Kind01"}, {"Pet_Kind04", "Pet_Kind00", "Pet_Kind07"}}, false,
     {"MySkillCasted", "OpponentSkillCasted"}, FoodsPickedUpForEnergyOnBothSides(),
     "a food-for-energy card of each side feeding another card of its hand"},
    // My cards cast by hand: each cast act taps the card and presses the
    // use button of the window it opens, the board's own casting off.
    {"my_card_cast_through_its_window.json", "BoardNone", 6, 11,
     [] {
       std::vector<Act> acts{Cast(0), Cast(1), Cast(2), Cast(3)};
       for (const Act& act : CastingGame(12)) acts.push_back(act);
       return acts;
     },
     kHands, false, {"MySkillCasted", "FoodEnergyAdded"}, CastsThroughTheTipsWindowWithFlightsOnBothSides(),
     "energy flights to both hands and every cast of mine through the tips window", false, false, true},
    // A bottom row of swap areas closes at the first step, and the view's
    // indication scores it cell by cell: the summary's score holds it.
    {"closed_row_scored.json", "BoardClosingRow", 10, 1, [] { return PierceGame(20); }, {}, true,
     {"TargetCollected"}, ClosedRowScored(), "the closed bottom row scored"},
    {"bottom_row_with_check_points.json", "BoardNone", 3, 1, BottomRowGame, {}, false, {}, nullptr, "", true},
    {"pets_cast_with_check_points.json", "BoardNone", 6, 11, [] { return CastingGame(12); }, kHands, false,
     {"MySkillCasted"}, nullptr, "", true},
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void PrintTo(const CheckedInGame& g, std::ostream* os) { *os << g.File; }

// What the live game of a checked-in row showed: its record and summary,
// the first kept cell answer that differed from a fresh one (empty when
// none did), how many frames were walked, and whether the row's own watch
// saw its case.
struct CheckedInLive {
  PlayedGame Played;
  std::string Differs;
  std::int64_t Checked = 0;
  bool Seen = false;
};

// Plays the row's game as a player would. The live game also checks the
// board's kept cell answers: after every frame, what the board kept equals
// what it computes afresh (one play of each game for both checks; under
// the sanitizers a play costs seconds).
CheckedInLive PlayCheckedIn(const CheckedInGame& g) {
  CheckedInLive out;
  // A copy, so the watch starts from what it has seen of no game.
  const Watch shows = g.Shows;
  // The cell check runs on every frame, so it owns the frame hook; the
  // game's own watch runs until it has shown, as it would alone.
  bool never = false;
  const Watch watch = [&](HeadlessBattle& b) {
    if (DudodBoard* board = b.Board(); board && out.Differs.empty()) {
      ++out.Checked;
      out.Differs = board->CellFactsDiffer();
      if (!out.Differs.empty()) out.Differs += " at frame " + std::to_string(b.FrameCount());
    }
    if (shows && !out.Seen) out.Seen = shows(b);
    return false;
  };
  const CheckPointSwitch checkPoints(g.CheckPoints);
  auto setup = SampleLevelSetup(g.Level, g.Steps, g.Seed, g.Pets, g.LevelLayout, g.StickTouch);
  if (!g.ByHand) {
    out.Played = PlayOn(std::move(setup), g.Acts(), watch, &never);
    return out;
  }
  std::shared_ptr<HandCastingPlayer> player;
  out.Played = PlayOn(
      std::move(setup), g.Acts(), watch, &never,
      [&](HeadlessBattle& b) { return std::static_pointer_cast<void>(player = std::make_shared<HandCastingPlayer>(b)); },
      [&](HeadlessBattle& b, std::int32_t index) { return player->Cast(b, index); });
  return out;
}

// Each row's live game, played once per program: the tests of played
// records above replay the same games, and read them from here. Nothing
// kept refers into a battle; each is only records and summaries.
const CheckedInLive& LiveOf(const CheckedInGame& g) {
  static std::map<std::string, CheckedInLive, std::less<>> played;
  if (const auto it = played.find(g.File); it != played.end()) return it->second;
  return played.emplace(g.File, PlayCheckedIn(g)).first->second;
}

const PlayedGame& CheckedInLiveGame(std::string_view file) {
  const auto row = std::find_if(std::begin(kCheckedIn), std::end(kCheckedIn),
                                [&](const CheckedInGame& g) { return g.File == file; });
  if (row == std::end(kCheckedIn)) {
    ADD_FAILURE() << "no checked-in game " << file;
    static const PlayedGame none;
    return none;
  }
  return LiveOf(*row).Played;
}

class CheckedInRecordsTest : public ReplayVerifierTest, public ::testing::WithParamInterface<CheckedInGame> {};

// DUDOD_WRITE_REPLAYS=1 plays each game again and writes its file; the
// test then checks the files as they are.
TEST_P(CheckedInRecordsTest, VerifiesToItsStoredSummaryAndItsLiveGame) {
  const CheckedInGame& g = GetParam();
  const std::filesystem::path file = kReplays / g.File;
  const CheckedInLive& live = LiveOf(g);
  const PlayedGame& played = live.Played;
  ASSERT_NE(played.Record, nullptr);
  EXPECT_EQ(live.Differs, "") << "a kept cell answer";
  EXPECT_GT(live.Checked, 0);
  ASSERT_EQ(played.Record->ExInfoEnabled, g.CheckPoints);
  for (const std::string& name : g.Raised) EXPECT_GT(Stat(played.Live, name), 0) << name << "\n" << played.Live.Text();
  if (g.Shows) {
    EXPECT_TRUE(live.Seen) << "the live game never showed " << g.Shown;
  }
  if (std::getenv("DUDOD_WRITE_REPLAYS")) {
    const ReplaySummary s =
        VerifyReplay(SampleLevelSetup(g.Level, g.Steps, g.Seed, g.Pets, g.LevelLayout, g.StickTouch), played.Record,
                     Options());
    std::filesystem::create_directories(kReplays);
    std::ofstream(file, std::ios::binary)
        << WriteVerifiedRecord({g.Level, g.Steps, g.Pets, g.LevelLayout, g.StickTouch, played.Record, s.Text()});
  }
  VerifiedRecord stored;
  ASSERT_EQ(ReadVerifiedRecord(ReadText(file), stored), "") << file;
  EXPECT_EQ(stored.Pets, g.Pets);
  EXPECT_EQ(stored.LevelLayout, g.LevelLayout);
  EXPECT_EQ(stored.StickTouch, g.StickTouch);
  EXPECT_EQ(stored.Record->ExInfoEnabled, g.CheckPoints);
  if (g.CheckPoints) {
    // Every step opens with its seed, and the board's own points follow.
    std::size_t boardPoints = 0;
    for (const auto& step : stored.Record->Steps) {
      ASSERT_FALSE(step->ExInfos.empty());
      EXPECT_EQ(step->ExInfos.front()->Name, std::optional<std::string>("init"));
      boardPoints += step->ExInfos.size() - 1;
    }
    EXPECT_GT(boardPoints, 0u);
  }
  const ReplaySummary s =
      VerifyReplay(SampleLevelSetup(stored.Level, stored.StepBudget, stored.Record->Seed, stored.Pets,
                                    stored.LevelLayout, stored.StickTouch),
                   stored.Record, Options());
  EXPECT_EQ(s.Verdict, ReplayVerdict::Ended);
  EXPECT_EQ(stored.Summary.find("\nScore 00000000\n"), std::string::npos) << "every stored game scores";
  // The whole summary, its frames included: a replay that takes other
  // frames than the record's own play is another pace of the same game,
  // which a change of the rules or the board's timing has to re-record.
  EXPECT_EQ(s.Text(), stored.Summary);
  EXPECT_EQ(s.StepsRead, stored.Record->Steps.size());
  ExpectSameOutcome(played.Live, s);
}

// A cleared level is won only on a score past its first star's, the sample
// battle configuration's rate of the level's three-star score: the stored
// games on either side of it.
TEST_F(ReplayVerifierTest, AClearedLevelIsWonOnlyOnAScorePastItsFirstStars) {
  struct Row {
    const char* File;
    bool Won;
  };
  const Row rows[] = {{"apples_goal_met_while_busy.json", true},
                      {"closed_row_scored.json", true},
                      {"towers_hit_by_the_stick.json", true},
                      {"bosses_goal_called_twice.json", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.File);
    VerifiedRecord stored;
    ASSERT_EQ(ReadVerifiedRecord(ReadText(kReplays / row.File), stored), "");
    std::map<std::string, std::string, std::less<>> lines;
    std::istringstream summary(stored.Summary);
    for (std::string key, value; summary >> key && std::getline(summary, value);) lines[key] = value.substr(1);
    ASSERT_EQ(lines["RestTargetCount"], "0") << "the level is cleared";
    const float score = std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(lines["Score"], nullptr, 16)));
    const auto setup = SampleLevelSetup(stored.Level, stored.StepBudget, stored.Record->Seed, stored.Pets,
                                        stored.LevelLayout, stored.StickTouch);
    const std::int32_t firstStar = setup->GetStarScore(1);
    EXPECT_GT(firstStar, 0);
    EXPECT_EQ(score > static_cast<float>(firstStar), row.Won) << score << " against " << firstStar;
    EXPECT_EQ(lines["GameResult"], row.Won ? "2" : "3");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CheckedInRecordsTest, ::testing::ValuesIn(kCheckedIn),
                         [](const ::testing::TestParamInfo<CheckedInGame>& info) {
                           std::string name = info.param.File;
                           name = name.substr(0, name.find('.'));
                           std::string out;
                           for (char c : name) out += c == '_' ? '\0' : c;
                           std::erase(out, '\0');
                           return out;
                         });

}  // namespace
}  // namespace Vavovi::Game

// ---- the watch path in play ----
// The watch path's answers where they differ from a live main level's on
// the same level, each shown by a game: a sample game played live under a
// main level's answers, then its record watched as a player watching the
// stored game gets it.
namespace Vavovi::Game {
namespace {

// A main level played live on a sample game: the sample setup's answers,
// except those the watch path gives otherwise, which are a main level's
// own (`GameSetupLevel` on the same level).
class LiveMainLevel final : public GameSetups::DudodGameSetup {
public:
  LiveMainLevel(std::shared_ptr<GameSetups::DudodGameSetup> sample, const std::string& level)
      : sample_(std::move(sample)), level_(level, Model::LevelHeroMode::Normal, 1) {}

  // The main level's own.
  std::int32_t GetStarScore(std::int32_t star) const override { return level_.GetStarScore(star); }
  bool SupportAdRespawn() const override { return level_.SupportAdRespawn(); }
  std::int32_t AttackerEnergyBallEachStep() const override { return level_.AttackerEnergyBallEachStep(); }
  std::int32_t DefenderEnergyBallEachStep() const override { return level_.DefenderEnergyBallEachStep(); }
  bool RequireStepTime() const override { return level_.RequireStepTime(); }
  Vessa::TimeSpan BattleTimeSpan() const override { return level_.BattleTimeSpan(); }

  // The sample game's: its board, stick, cards and budget.
  Model::GameModeEnum GameMode() const override { return sample_->GameMode(); }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return sample_->PlayingLevel(); }
  std::int32_t StepCount() const override { return sample_->StepCount(); }
  std::int32_t StepShield() const override { return sample_->StepShield(); }
  std::string GetDisplayName(Model::PlayerSides side) const override { return sample_->GetDisplayName(side); }
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override { return sample_->GetCharacterLevel(side); }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override {
    return sample_->GetCardDeckProfession(side);
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override {
    return sample_->GetPet(side, index);
  }
  GameSetups::PetList GetPets(Model::PlayerSides side) const override { return sample_->GetPets(side); }
  std::int32_t Seed() const override { return sample_->Seed(); }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return sample_->GetDefaultStick(); }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     Model::PlayerSides side) const override {
    return sample_->GetProfessionAbility(ability, side);
  }
  bool ShowDefenderCards() const override { return sample_->ShowDefenderCards(); }
  void OnGameStart() override {}
  void OnGameFinish(bool) override {}

private:
  std::shared_ptr<GameSetups::DudodGameSetup> sample_;
  GameSetups::GameSetupLevel level_;
};

// The watch path of a sample game: `GameSetupReplay`'s answers, with the
// sample game's stick (the sample data carry neither a profession nor a
// game configuration to give one).
class WatchedSampleGame final : public GameSetups::GameSetupReplay {
public:
  WatchedSampleGame(std::shared_ptr<Model::PlayerReplayItem> item, std::shared_ptr<Model::StickInfo> stick)
      : GameSetupReplay(std::move(item)), stick_(std::move(stick)) {}
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return stick_; }

private:
  std::shared_ptr<Model::StickInfo> stick_;
};

GameSetups::PetList SampleCards(const std::vector<std::string>& keys) {
  GameSetups::PetList out;
  for (const std::string& key : keys) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = 3;
    out.push_back(std::move(item));
  }
  return out;
}

// Answers the board's respawn offers in turn (no, once the answers run
// out) from the next pass of the main-thread queue, as the lose window
// does, and counts them.
class RespawnDesk {
public:
  explicit RespawnDesk(std::vector<bool> answers) { state_->Answers = std::move(answers); }
  // Listens while the result lives.
  std::shared_ptr<void> Attach(HeadlessBattle&) const {
    struct Listening {
      std::shared_ptr<Vessa::Rez::RezNodeListener> Listener;
      ~Listening() { Listener->Dispose(); }
    };
    auto tree = Vessa::Rez::RezTree::Global();
    auto listening = std::make_shared<Listening>();
    listening->Listener =
        BoardZozad::HandleAdRespawnHandle(tree, Vessa::Rez::RezPath(BoardZozad::HandleAdRespawnPath))
            .AddActionListener([state = state_](const Vessa::Callback<void(bool)>& reply) {
              const auto k = static_cast<std::size_t>(state->Offers++);
              const bool yes = k < state->Answers.size() && state->Answers[k];
              if (auto app = Vessa::Extensions::Tessel::TesselRezApplication::Instance())
                app->QueueAction(Vessa::Callback<void()>([reply, yes] { reply(yes); }));
            });
    return listening;
  }
  std::int32_t Offers() const { return state_->Offers; }

private:
  struct State {
    std::vector<bool> Answers;
    std::int32_t Offers = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct WatchedGame {
  ReplaySummary Summary;
  bool Seen = false;
};

// Watches the stored game on `setup` (which holds its record) frame by
// frame until it is decided, breaks or reaches the record's frame bound.
WatchedGame RunWatched(std::shared_ptr<GameSetups::DudodGameSetup> setup, const Watch& watch = nullptr,
                       const RespawnDesk* desk = nullptr) {
  WatchedGame out;
  const auto record = setup->Replay();
  const std::int64_t cap = ReplayFrameBound(ReplayMoveBudget(*setup, false));
  HeadlessBattle battle(std::move(setup), Options());
  EXPECT_TRUE(battle.Ready()) << battle.Error();
  if (!battle.Ready() || !record) return out;
  const std::shared_ptr<void> listening = desk ? desk->Attach(battle) : nullptr;
  for (std::int64_t frame = 0; frame < cap; ++frame) {
    battle.Frame();
    if (watch && !out.Seen) out.Seen = watch(battle);
    DudodBoard* board = battle.Board();
    if (!board) continue;
    if (const GameReplayer* replayer = board->Replayer(); replayer && replayer->IsBroken()) break;
    const GameResults r = board->GameResult();
    if (r == GameResults::Win || r == GameResults::Lose || r == GameResults::GiveUp) break;
  }
  out.Summary = SummarizeBattle(battle);
  return out;
}

// The checked-in game of that file, or null.
const CheckedInGame* Row(std::string_view file) {
  const auto row = std::find_if(std::begin(kCheckedIn), std::end(kCheckedIn),
                                [&](const CheckedInGame& g) { return g.File == file; });
  return row == std::end(kCheckedIn) ? nullptr : &*row;
}

class WatchPathGamesTest : public ReplayVerifierTest {
protected:
  // What a watcher's client holds: a player configuration whose character
  // level 1 has the game's step budget and no step shield, and the star
  // rates and battle time of the sample data (data/rules/BoardSetups.json).
  void Configure(std::int32_t steps) {
    auto player = std::make_shared<Model::PlayerConfig>();
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->GameStep = steps;
    player->CharacterLevelConfigs = {row};
    Model::PlayerConfig::SetDefault(player);
    auto battle = std::make_shared<Model::BattleConfig>();
    for (auto [slot, rate] : {std::pair{&Model::BattleConfig::Star1Config, 0.25f},
                              {&Model::BattleConfig::Star2Config, 0.55f},
                              {&Model::BattleConfig::Star3Config, 1.0f}}) {
      (*battle).*slot = std::make_shared<Model::BattleStarConfig>();
      ((*battle).*slot)->ScoreRate = rate;
    }
    battle->GamePlayTimeInitial = 10;
    Model::BattleConfig::SetDefault(battle);
  }
  void TearDown() override {
    Model::PlayerConfig::SetDefault(player_);
    Model::BattleConfig::SetDefault(battle_);
  }

  // The row's game played live under a main level's answers.
  static PlayedGame PlayLive(const CheckedInGame& g, const RespawnDesk* desk = nullptr) {
    return PlayOn(std::make_shared<LiveMainLevel>(SampleLevelSetup(g.Level, g.Steps, g.Seed, g.Pets), g.Level), g.Acts(),
                  nullptr, nullptr, [desk](HeadlessBattle& b) { return desk ? desk->Attach(b) : nullptr; });
  }
  // The apples row's game played live under a main level's answers, once
  // for the tests that watch it; each asks for it after Configure with the
  // row's step budget, so it is the same game whichever asks first.
  static const PlayedGame& ApplesLive() {
    static const PlayedGame live = PlayLive(*Row("apples_goal_met_while_busy.json"));
    return live;
  }
  // The stored game as a watcher gets it: the recorded player at character
  // level 1 with the row's cards, and the stored best score.
  static std::shared_ptr<GameSetups::DudodGameSetup> Watched(const CheckedInGame& g, const PlayedGame& live,
                                                              std::int32_t scoreMax = 0) {
    auto item = std::make_shared<Model::PlayerReplayItem>();
    item->Record = live.Record;
    item->PlayerCharLevel = 1;
    item->ScoreMax = scoreMax;
    item->PlayerPets = SampleCards(g.Pets.Mine);
    item->DefenderPets = SampleCards(g.Pets.Defender);
    return std::make_shared<WatchedSampleGame>(item, SampleLevelSetup(g.Level, g.Steps, g.Seed)->GetDefaultStick());
  }

private:
  std::shared_ptr<Model::PlayerConfig> player_ = Model::PlayerConfig::Default();
  std::shared_ptr<Model::BattleConfig> battle_ = Model::BattleConfig::Default();
};

// The defender's energy balls: a main level with a pop-piece goal gives
// the defender none a step; watching, the defender gains one a step.
TEST_F(WatchPathGamesTest, TheDefenderGainsABallAStepWhereAMainLevelGivesNone) {
  const CheckedInGame* row = Row("apples_goal_met_while_busy.json");
  ASSERT_NE(row, nullptr);
  CheckedInGame g = *row;
  g.Pets = {{}, {"Pet_Kind00"}};
  Configure(g.Steps);
  ASSERT_EQ(GameSetups::GameSetupLevel(g.Level, Model::LevelHeroMode::Normal, 1).DefenderEnergyBallEachStep(), 0);
  const auto ballsShown = [](HeadlessBattle& b) {
    auto theirs = b.View() ? b.View()->DefenderPetListMain() : nullptr;
    return theirs && theirs->EnergyBallCount > 0;
  };
  bool liveBalls = false;
  const PlayedGame live = PlayOn(std::make_shared<LiveMainLevel>(SampleLevelSetup(g.Level, g.Steps, g.Seed, g.Pets), g.Level),
                                 g.Acts(), ballsShown, &liveBalls);
  ASSERT_NE(live.Record, nullptr);
  EXPECT_GT(live.Live.StepUsed, 1);
  EXPECT_FALSE(liveBalls) << "the main level gave the defender a ball";
  const WatchedGame watched = RunWatched(Watched(g, live), ballsShown);
  EXPECT_TRUE(watched.Seen) << "the watched defender never gained a ball\n" << watched.Summary.Text();
}

// The star scores: a main level takes them from the level (a full score of
// 1000 here, so one star needs 250), the watch from the stored best score.
// The sample rules score every pop 0, so the cleared level is lost on its
// score live, and watched with a stored best below 0 the same record wins;
// with the level's own full score as the stored best it ends as played.
TEST_F(WatchPathGamesTest, TheStarScoresComeFromTheStoredBestScore) {
  const CheckedInGame* row = Row("apples_goal_met_while_busy.json");
  ASSERT_NE(row, nullptr);
  const CheckedInGame& g = *row;
  Configure(g.Steps);
  ASSERT_EQ(GameSetups::GameSetupLevel(g.Level, Model::LevelHeroMode::Normal, 1).GetStarScore(1), 250);
  const PlayedGame& live = ApplesLive();
  ASSERT_NE(live.Record, nullptr);
  ASSERT_EQ(live.Live.GameResult, static_cast<std::int32_t>(GameResults::Lose)) << live.Live.Text();
  EXPECT_EQ(live.Live.RestTargetCount, 0) << "cleared, and lost on its score";

  const WatchedGame asPlayed = RunWatched(Watched(g, live, 1000));
  ExpectSameOutcome(live.Live, asPlayed.Summary);
  EXPECT_EQ(asPlayed.Summary.StepsRead, live.Record->Steps.size());

  const WatchedGame belowZero = RunWatched(Watched(g, live, -4));
  EXPECT_EQ(belowZero.Summary.GameResult, static_cast<std::int32_t>(GameResults::Win)) << belowZero.Summary.Text();
  EXPECT_EQ(belowZero.Summary.RestTargetCount, 0);
}

// The respawn: a main level offers one at a loss, the watch never does.
// A declined offer leaves nothing in the record, so the watched game ends
// as played; a game that went on after a respawn is lost with steps left.
TEST_F(WatchPathGamesTest, NoRespawnIsOfferedWhileWatching) {
  // The bottom row pierced in threes on the apples level, lost on steps
  // with the goal still open; enough pierces for the steps a respawn adds.
  const CheckedInGame g{"", "BoardPopApples", 3, 77, [] {
                          std::vector<Act> acts;
                          for (int k = 0; k < 3; ++k) std::ranges::copy(BottomRowGame(), std::back_inserter(acts));
                          return acts;
                        }};
  Configure(g.Steps);
  // Watched with the level's own three-star score as the stored best, so
  // the watch's star scores are the live game's and the game scores to the
  // same end: the respawn is all that differs.
  constexpr std::int32_t kLevelBest = 1000;
  {
    SCOPED_TRACE("declined");
    const RespawnDesk liveDesk({false}), watchDesk({true});
    const PlayedGame live = PlayLive(g, &liveDesk);
    ASSERT_NE(live.Record, nullptr);
    EXPECT_EQ(liveDesk.Offers(), 1);
    ASSERT_EQ(live.Live.GameResult, static_cast<std::int32_t>(GameResults::Lose)) << live.Live.Text();
    const WatchedGame watched = RunWatched(Watched(g, live, kLevelBest), nullptr, &watchDesk);
    EXPECT_EQ(watchDesk.Offers(), 0);
    ExpectSameOutcome(live.Live, watched.Summary);
    EXPECT_EQ(watched.Summary.StepsRead, live.Record->Steps.size());
  }
  {
    SCOPED_TRACE("taken once");
    const RespawnDesk liveDesk({true}), watchDesk({true});
    const PlayedGame live = PlayLive(g, &liveDesk);
    ASSERT_NE(live.Record, nullptr);
    EXPECT_EQ(liveDesk.Offers(), 2) << "the second loss is offered again, and declined";
    ASSERT_EQ(live.Live.GameResult, static_cast<std::int32_t>(GameResults::Lose)) << live.Live.Text();
    const WatchedGame watched = RunWatched(Watched(g, live, kLevelBest), nullptr, &watchDesk);
    EXPECT_EQ(watchDesk.Offers(), 0);
    EXPECT_EQ(watched.Summary.GameResult, static_cast<std::int32_t>(GameResults::Lose));
    EXPECT_LT(watched.Summary.StepsRead, live.Record->Steps.size()) << watched.Summary.Text();
    const ReplaySummary verified = VerifyReplay(Watched(g, live, kLevelBest), live.Record, Options());
    EXPECT_EQ(verified.Verdict, ReplayVerdict::LostWithStepsLeft) << verified.Text();
  }
}

// The battle clock: neither a main level nor the watch runs one. A watched
// game longer than the battle configuration's game time (10 s here) is no
// battle at any frame (the board's clock runs only in one), never starts
// the clock's phases (the level-clear bonus sets a phase of its own) and is
// never timed up, and it ends as played.
TEST_F(WatchPathGamesTest, NoBattleClockRunsWhileWatching) {
  const CheckedInGame* row = Row("apples_goal_met_while_busy.json");
  ASSERT_NE(row, nullptr);
  const CheckedInGame& g = *row;
  Configure(g.Steps);
  const PlayedGame& live = ApplesLive();
  ASSERT_NE(live.Record, nullptr);
  const Watch clock = [](HeadlessBattle& b) {
    DudodBoard* board = b.Board();
    if (!board) return false;
    const Model::BattlePhase phase = board->CurrentBattlePhase();
    return GamePlays::IsAnyBattle() || phase == Model::BattlePhase::BattleStart ||
           phase == Model::BattlePhase::Extra || board->IsTimeUp();
  };
  const WatchedGame watched = RunWatched(Watched(g, live, 1000), clock);
  EXPECT_FALSE(watched.Seen) << "a battle clock ran";
  EXPECT_GT(watched.Summary.Frames, 10 * 60);
  ExpectSameOutcome(live.Live, watched.Summary);
  EXPECT_EQ(watched.Summary.StepsRead, live.Record->Steps.size());
}

}  // namespace
}  // namespace Vavovi::Game


// ---- a cast by hand on the battle scene's own views ----
namespace Vavovi::Game {
namespace {

// The application's pop-up window the tips component drives: open or not,
// and its closed event.

class CastByHandTest : public ReplayVerifierTest {
protected:
  void SetUp() override {
    config = Infos::GameConfigInfo::Default();
    ASSERT_NE(config, nullptr);
    savedManual = config->CanManualCastMySkill;
    config->CanManualCastMySkill = true;
  }
  void TearDown() override {
    if (config) config->CanManualCastMySkill = savedManual;
  }

  // Plays the hand-casting game's acts, with my cards tried before the
  // first pierce as well, each once the board lets the player act; a cast
  // act goes to `cast` with the card's index instead of the board, and
  // playing stops when it answers true.
  static void PlayCasting(HeadlessBattle& battle, const std::function<bool(std::int32_t)>& cast) {
    // Without a player's manual-casting setting the board casts my ready
    // cards by itself on an idle board; here the player casts them.
    battle.Board()->Config.SetAutoCastMySkill(false);
    std::vector<Act> acts{Cast(0), Cast(1), Cast(2), Cast(3)};
    for (const Act& act : CastingGame(12)) acts.push_back(act);
    for (const Act& act : acts) {
      for (int i = 0; i < 6000 && !battle.CanAct(); ++i) battle.Frame();
      if (!battle.CanAct()) return;
      if (act.U == -2) {
        if (cast(act.V)) return;
        continue;
      }
      if (act.U < 0) battle.Fire();
      else battle.Pierce(act.U, act.V);
      battle.Frame();
    }
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  bool savedManual = false;
};

// The card's tap opens the scene's tips window through the board view's
// skill panel; the window's use button casts the card through
// `CastMyPetSkill`, which records the step; the record replays to the
// played end.
TEST_F(CastByHandTest, ACastByHandGoesFromTheCardThroughTheTipsWindowToARecordedStep) {
  HeadlessBattle battle(SampleLevelSetup("BoardNone", 6, 11, kHands), Options());
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  // The battle scene's own skill window, which the view's hosts took as
  // the skill panel.
  Engine::World& world = battle.World();
  auto* tips = world.FindFirstOfType<SkillTipsComponent>(true);
  ASSERT_NE(tips, nullptr) << "the battle scene holds the skill window";
  const SkillTipsWindow* popup = tips->GetSceneObject().GetComponent<SkillTipsWindow>();
  ASSERT_NE(popup, nullptr);

  DudodBoard* board = battle.Board();
  Engine::SceneObject* hand = battle.View()->GetSceneObject().Find("MyPetList");
  auto* handView = hand ? hand->GetComponent<GamePetListComponent>() : nullptr;
  ASSERT_NE(handView, nullptr);
  int taps = 0, casts = 0;
  PlayCasting(battle, [&](std::int32_t index) {
    auto mine = battle.View()->MyPetListMain();
    const auto pet = mine ? mine->GetDudodPet(index) : nullptr;
    GamePetComponent* card = pet ? handView->CardOf(*pet) : nullptr;
    if (!card || !card->PetButton.Get()) return false;
    card->PetButton.Get()->Press();
    if (!popup->IsPoppedUp()) return false;
    ++taps;
    // A window opened this frame takes its buttons at the next, as the
    // player's next tap comes.
    battle.Frame();
    Engine::Button* use = tips->CastButton.Get();
    if (!use->GetSceneObject().ActiveSelf() || !use->Interactable()) {
      tips->CloseBtn.Get()->Press();
      EXPECT_FALSE(popup->IsPoppedUp());
      return false;
    }
    const std::size_t recorded = board->Record()->Steps.size();
    const std::int32_t cast = board->StatsLevel.MySkillCasted;
    use->Press();
    EXPECT_FALSE(popup->IsPoppedUp()) << "the use closes the window";
    EXPECT_EQ(board->Record()->Steps.size(), recorded + 1);
    if (board->Record()->Steps.size() != recorded + 1) return true;
    EXPECT_EQ(board->Record()->Steps.back()->Action,
              static_cast<std::uint8_t>(static_cast<int>(ReplayActionType::PetSkill1) + index));
    // The set-up's use runs once: a second press casts nothing more.
    use->Press();
    EXPECT_EQ(board->Record()->Steps.size(), recorded + 1);
    for (int i = 0; i < 200 && board->StatsLevel.MySkillCasted == cast; ++i) battle.Frame();
    EXPECT_EQ(board->StatsLevel.MySkillCasted, cast + 1) << "the card cast";
    ++casts;
    return false;
  });
  EXPECT_GT(taps, casts) << "a tap on a card not ready opens the window without a usable button";
  EXPECT_GT(casts, 0);
  for (int i = 0; i < 20000 && board->GameResult() == GameResults::None; ++i) battle.Frame();
  const ReplaySummary live = SummarizeBattle(battle);
  const auto record = board->Record();
  const ReplaySummary replayed = VerifyReplay(SampleLevelSetup("BoardNone", 6, 11, kHands), record, Options());
  EXPECT_EQ(replayed.Verdict, ReplayVerdict::Ended) << replayed.Text();
  ExpectSameOutcome(live, replayed);
}

// `ShowAndCastSkill` on the scene's card view, through the board's
// `CastMyPetSkill` called between frames as a tap handled by the board
// calls it: the 0.2 s popper timer fires in the board's
// update of the 12th frame (12 float steps of 1/60 reach 0.2); the move and
// scale made there advance in that frame's tween phase and end in the 29th
// (18 steps make 0.3 s); the 0.4 s hold made in that completion first
// advances in the 30th and ends in the 53rd (24 steps), where its
// completion runs `DoCastSkill`.
TEST_F(CastByHandTest, ShowAndCastSkillOnTheSceneCardCastsInThe53rdFrame) {
  HeadlessBattle battle(SampleLevelSetup("BoardNone", 6, 11, kHands), Options());
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  DudodBoard* board = battle.Board();
  int castAt = -1;
  std::int32_t casts = -1;
  PlayCasting(battle, [&](std::int32_t index) {
    const auto mine = battle.View()->MyPetListMain();
    casts = board->StatsLevel.MySkillCasted;
    const auto code = board->CastMyPetSkill(index, false);
    if (!Model::CountsAsCast(code)) return false;
    EXPECT_TRUE(mine->IsSkillFocusing);
    for (int frame = 1; frame <= 80 && castAt < 0; ++frame) {
      battle.Frame();
      if (!mine->IsSkillFocusing) castAt = frame;
    }
    return true;
  });
  EXPECT_EQ(castAt, 53);
  EXPECT_EQ(board->StatsLevel.MySkillCasted, casts + 1);
}

}  // namespace
}  // namespace Vavovi::Game
