/*
 * Takes a record through a chain of steps: find the data folder, read the text, parse it, load the
 * rules, build the level's setup, replay it, compare summaries. A step that fails prints its line
 * and ends with 1, except a level the rules lack, which still yields a printed summary carrying
 * the reason. The engine's log sink is swapped out from the loading of the rules to the end of the
 * replay, so each way out of that stretch has to put the earlier sink back first.
 */
#include "apps/dudod/verify_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/view/replay/replay_verifier.h"
#include "model/battle/replay_records.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace Vavovi {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
// The verifier refuses larger texts anyway; reading stops here so that a
// huge file is never held whole.
constexpr std::streamsize kMaxFile = (16 << 20) + 1;

void Say(const std::string& line) {
  std::printf("dudod : %s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int RunVerifyCommand(const std::string& file, const std::string& dataFolder) {
  std::filesystem::path data = dataFolder;
  if (data.empty()) data = Engine::FindDataFolder(Engine::ProgramPath().parent_path());
  if (data.empty()) {
    Say("no data folder beside the program; give one with --data");
    return kFailed;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Say("the record \"" + file + "\" cannot be read");
    return kFailed;
  }
  // The buffer starts at full size and is cut to what was read: a file of 10 bytes leaves 10
  // characters. One longer than 16 MiB leaves 16 MiB and one byte, so it still shows as too large
  // and is not taken for a complete shorter text.
  std::string text(static_cast<std::size_t>(kMaxFile), '\0');
  in.read(text.data(), kMaxFile);
  text.resize(static_cast<std::size_t>(in.gcount()));
  Game::VerifiedRecord record;
  if (const std::string error = Game::ReadVerifiedRecord(text, record); !error.empty()) {
    Say("\"" + file + "\": " + error);
    return kFailed;
  }
  // The board's own log lines would bury the summary.
  const Engine::LogSink previous = Engine::SetLogSink([](Engine::LogType, std::string_view) {});
  const std::string rules = Game::LoadBattleRules(data / "rules" / "BoardSample.xml");
  if (!rules.empty()) {
    Engine::SetLogSink(previous);
    Say(rules);
    return kFailed;
  }
  const auto setup =
      Game::SampleLevelSetup(record.Level, record.StepBudget, record.Record->Seed, record.Pets, record.LevelLayout,
                             record.StickTouch);
  Game::ReplaySummary summary;
  if (setup) {
    Game::ReplayVerifyOptions options;
    options.SceneFolder = data / "scenes";
    options.HoldToTheLevelBudget = true;
    summary = Game::VerifyReplay(setup, record.Record, options);
  } else {
    summary.Reason = "no level \"" + record.Level + "\" in the rules";
  }
  Engine::SetLogSink(previous);
  std::printf("%s", summary.Text().c_str());
  bool ok = summary.Verdict == Game::ReplayVerdict::Ended;
  if (!record.Summary.empty()) {
    // Two comparisons of different strictness: a difference in what `SummaryOfTheGame` keeps fails
    // the record, while one that shows only in the full text is reported and leaves `ok` as the
    // verdict set it.
    if (Game::SummaryOfTheGame(record.Summary) != Game::SummaryOfTheGame(summary.Text())) {
      Say("the summary differs from the one the file holds:\n" + record.Summary);
      ok = false;
    } else if (record.Summary != summary.Text()) {
      Say("the replay took other frames than the file holds; the game is the same");
    }
  }
  Say(ok ? "the record verifies" : "the record does not verify");
  return ok ? kOk : kFailed;
}

}  // namespace Vavovi
