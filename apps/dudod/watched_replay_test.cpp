// The watched replays of the sample world and the check a watched replay
// passes in the client. The recordings under data/servers/replays are
// games played on the battle scene with the built-in configuration, under
// the very answers a watcher's replay setup gives for their sample replay
// items; each must replay to its end, so a change of the rules that breaks
// one fails here. DUDOD_WRITE_WATCHED_REPLAYS=1 plays them again and writes
// the files anew (then run data/packs/builtin/generate.py, which embeds
// them into the samples).
//
// The check runs the built program as a child, as the client does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "apps/dudod/watched_replay.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/setups/replay_setups.h"
#include "game/view/replay/headless_battle.h"
#include "game/view/replay/replay_verifier.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/guild/guild_messages.h"
#include "model/player/game_data.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

const fs::path kData = DUDOD_DATA_FOLDER;
const fs::path kProgram = DUDOD_PROGRAM;
const fs::path kRecordings = kData / "servers" / "replays";

// A sample replay and the game recorded for it: the notification that
// carries it (by its storage id), the seed of the board and the file.
struct Recording {
  const char* StorageId;
  std::int32_t Seed;
};
constexpr Recording kRecordingsTable[] = {
    {"replay-sp-1", 4821},     // the seasoned player's attack on the second player
    {"tv-1", 1208},            // the first replay on the TV
    {"tv-2", 1530},            // the second replay on the TV
    {"replay-sp-2", 2605},     // a raid that broke the seasoned player's defence
    {"replay-sp-3", 3107},     // a raid the seasoned player held off
    {"guild-replay-1", 3302},  // the replay posted on the guild board
};

fs::path FileOf(const Recording& r) { return kRecordings / (std::string(r.StorageId) + ".json"); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<Model::PlayerReplayItem> ReadItem(const fs::path& path) {
  std::shared_ptr<Model::PlayerReplayItem> item;
  const std::string error = ReadWatchedReplay(ReadText(path), item);
  EXPECT_EQ(error, "") << path;
  return item;
}

Game::ReplayVerifyOptions Options() {
  Game::ReplayVerifyOptions o;
  o.SceneFolder = kData / "scenes";
  return o;
}

// The watcher's answers with nothing to replay: the board records the game
// it plays instead, from the same start a watcher's replay begins at.
class RecordingWatchSetup final : public GameSetups::GameSetupReplay {
public:
  using GameSetupReplay::GameSetupReplay;
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return nullptr; }
};

// The notification of the samples that carries `storageId`.
std::shared_ptr<Model::BattleNotifyItem> SampleNotify(const Servers::ServerSamples& samples,
                                                       std::string_view storageId) {
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> all = samples.SeasonedPlayer->BattleNotifyItems;
  all.insert(all.end(), samples.TVReplays.begin(), samples.TVReplays.end());
  for (const auto& message : samples.GuildMessages)
    if (message && message->Replay) all.push_back(message->Replay);
  for (const auto& n : all)
    if (n && n->StorageId == storageId) return n;
  return nullptr;
}

// The first card of my hand whose skill goes ahead, cast; false when none.
bool CastAny(Game::HeadlessBattle& battle) {
  for (std::int32_t i = 0; i < 8; ++i)
    if (battle.CastPet(i)) return true;
  return false;
}

// A player's game: the bottom row pierced left to right, fired after every
// third piece taken, each once the board lets the player act, until the
// game is decided. A tap the stick refuses (a stone, ice, a locked piece the
// other side's skills left) moves on to the next cell, from the bottom row
// up; once a whole row refused, the stick is fired with what it holds, or
// with nothing taken a card's skill is cast to clear the way.
std::shared_ptr<Model::ReplayInfo> PlayTheBottomRow(std::shared_ptr<Model::PlayerReplayItem> item) {
  Game::HeadlessBattle battle(std::make_shared<RecordingWatchSetup>(std::move(item)), Options());
  EXPECT_TRUE(battle.Ready()) << battle.Error();
  if (!battle.Ready()) return nullptr;
  const auto decided = [&] {
    const Game::DudodBoard* board = battle.Board();
    const auto r = board ? board->GameResult() : Game::GameResults::None;
    return r == Game::GameResults::Win || r == Game::GameResults::Lose || r == Game::GameResults::GiveUp;
  };
  const auto taken = [&] {
    const Game::DudodBoard* board = battle.Board();
    const auto stick = board ? board->StickMain() : nullptr;
    return stick ? stick->PieceCountStep() : 0;
  };
  // Whether a tap took its piece is known once the stick rests again.
  std::int32_t cell = 0, refused = 0, before = -1;
  for (int act = 0; act < 1200 && !decided(); ++act) {
    for (int i = 0; i < 9000 && !battle.CanAct() && !decided(); ++i) battle.Frame();
    if (decided() || !battle.CanAct()) break;
    if (before >= 0) refused = taken() > before ? 0 : refused + 1;
    before = -1;
    if (taken() == 0 && refused >= 8 && CastAny(battle)) {
      refused = 0;
    } else if (taken() >= 3 || (taken() > 0 && refused >= 8)) {
      battle.Fire();
      refused = 0;
    } else {
      before = taken();
      battle.Pierce(cell % 8, 7 - cell / 8);
      cell = (cell + 1) % 64;
    }
    battle.Frame();
  }
  for (int i = 0; i < 20000 && !decided(); ++i) battle.Frame();
  EXPECT_TRUE(decided());
  return battle.Board() ? battle.Board()->Record() : nullptr;
}

class WatchedReplayTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The families in the program's order: the loopback servers' first,
    // then the client's start-up.
    Servers::RegisterServerFamilies();
    ASSERT_EQ(LoadWatchConfiguration(kData), "");
  }
};

TEST_F(WatchedReplayTest, TheSampleRecordingsPlayToTheirEnd) {
  const bool write = std::getenv("DUDOD_WRITE_WATCHED_REPLAYS") != nullptr;
  for (const Recording& r : kRecordingsTable) {
    SCOPED_TRACE(r.StorageId);
    if (write) {
      const Servers::ServerSamples samples = Servers::LoadSamples((kData / "servers").string());
      const auto notify = SampleNotify(samples, r.StorageId);
      ASSERT_TRUE(notify && notify->Replay);
      auto item = std::make_shared<Model::PlayerReplayItem>(*notify->Replay);
      item->Record = std::make_shared<Model::ReplayInfo>();
      item->Record->Level = notify->Level;
      item->Record->Seed = r.Seed;
      const auto record = PlayTheBottomRow(std::make_shared<Model::PlayerReplayItem>(*item));
      ASSERT_NE(record, nullptr);
      item->Record = record;
      fs::create_directories(kRecordings);
      std::ofstream(FileOf(r), std::ios::binary) << WriteWatchedReplay(*item);
    }
    const auto item = ReadItem(FileOf(r));
    ASSERT_TRUE(item && item->Record);
    const Game::ReplaySummary s = Game::VerifyWatchedReplay(item, Options());
    EXPECT_EQ(s.Verdict, Game::ReplayVerdict::Ended) << s.Text();
    EXPECT_EQ(s.StepsRead, item->Record->Steps.size());
    EXPECT_GT(s.StepsRead, 3u) << "a game of a few steps only";
  }
}

// The committed samples carry the recordings as they are written: the
// notification's replay is the recorded item.
TEST_F(WatchedReplayTest, TheSamplesCarryTheRecordings) {
  const Servers::ServerSamples samples = Servers::LoadSamples((kData / "servers").string());
  for (const Recording& r : kRecordingsTable) {
    SCOPED_TRACE(r.StorageId);
    const auto notify = SampleNotify(samples, r.StorageId);
    ASSERT_TRUE(notify && notify->Replay && notify->Replay->Record);
    const auto recorded = ReadItem(FileOf(r));
    ASSERT_TRUE(recorded && recorded->Record);
    EXPECT_EQ(WriteWatchedReplay(*notify->Replay), WriteWatchedReplay(*recorded))
        << "run data/packs/builtin/generate.py";
    EXPECT_EQ(notify->Level, recorded->Record->Level);
  }
}

// The check the client installs, on the built program.
class WatchedReplayChildTest : public WatchedReplayTest {
protected:
  void SetUp() override {
    temp_ = fs::temp_directory_path() /
            ("dudod-watch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(temp_);
    fs::create_directories(temp_);
  }
  void TearDown() override { fs::remove_all(temp_); }

  WatchedReplayChildCheck Check() const { return {kProgram, kData, kWatchedReplayCheckTimeLimit, temp_}; }
  // Nothing is left in the temporary folder once a check is over.
  bool TempIsEmpty() const { return fs::is_empty(temp_); }

  fs::path temp_;
};

TEST_F(WatchedReplayChildTest, AcceptsARecordingAndRefusesBrokenOnes) {
  const auto good = ReadItem(FileOf(kRecordingsTable[0]));
  ASSERT_TRUE(good && good->Record && good->Record->Steps.size() > 2);
  struct Case {
    const char* Name;
    std::function<void(Model::PlayerReplayItem&)> Change;
    bool Accepted;
  };
  const Case cases[] = {
      {"as recorded", [](Model::PlayerReplayItem&) {}, true},
      // A step on a cell outside the board cannot be performed.
      {"a step outside the board",
       [](Model::PlayerReplayItem& i) {
         // The first pierce of the stick (the steps before it are casts,
         // which name no cell).
         for (auto& step : i.Record->Steps) {
           if (!step || step->Action != 0) continue;
           step = std::make_shared<Model::ReplayStep>(*step);
           step->U = 99;
           break;
         }
       },
       false},
      // The game is decided with steps still unread.
      {"steps after its end",
       [](Model::PlayerReplayItem& i) {
         for (int k = 0; k < 40; ++k) i.Record->Steps.push_back(i.Record->Steps.front());
       },
       false},
      {"a level the rules lack", [](Model::PlayerReplayItem& i) { i.Record->Level = std::string("NoSuchLevel"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto item = std::make_shared<Model::PlayerReplayItem>(*good);
    item->Record = std::make_shared<Model::ReplayInfo>(*good->Record);
    c.Change(*item);
    EXPECT_EQ(Check()(item), c.Accepted);
    EXPECT_TRUE(TempIsEmpty());
  }
}

// A child that does not end in time is stopped and its record refused; a
// program that cannot start or that fails refuses too; the client goes on.
TEST_F(WatchedReplayChildTest, AHungOrFailingChildIsRefused) {
  const auto good = ReadItem(FileOf(kRecordingsTable[0]));
  ASSERT_TRUE(good);
  WatchedReplayChildCheck hung = Check();
  hung.TimeLimit = std::chrono::milliseconds(50);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(hung(good));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "the child was not stopped";
  EXPECT_TRUE(TempIsEmpty());

  WatchedReplayChildCheck missing = Check();
  missing.Program = temp_ / "no-such-program";
  EXPECT_FALSE(missing(good));
  WatchedReplayChildCheck failing = Check();
  failing.Program = "/bin/false";
  EXPECT_FALSE(failing(good));
  WatchedReplayChildCheck noTemp = Check();
  noTemp.TempFolder = temp_ / "no-such-folder";
  EXPECT_FALSE(noTemp(good));
  EXPECT_FALSE(Check()(nullptr));
  EXPECT_TRUE(TempIsEmpty());
}

// The temporary file is the user's alone while the child reads it.
TEST_F(WatchedReplayChildTest, TheTemporaryFileIsPrivate) {
  const auto good = ReadItem(FileOf(kRecordingsTable[0]));
  ASSERT_TRUE(good);
  // The check removes the file in every case, so its mode is taken by the
  // child: a script that writes the mode of the file it is given.
  const fs::path script = temp_ / "mode.sh";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nstat -c %a \"$2\" > \"" << (temp_ / "mode.txt").string() << "\"\nexit 1\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  WatchedReplayChildCheck check = Check();
  check.Program = script;
  EXPECT_FALSE(check(good));
  EXPECT_EQ(ReadText(temp_ / "mode.txt"), "600\n");
  fs::remove(script);
  fs::remove(temp_ / "mode.txt");
  EXPECT_TRUE(TempIsEmpty());
}

}  // namespace
}  // namespace Vavovi
