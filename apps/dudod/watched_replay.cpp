/*
 * Holds both sides of the check of a watched replay. In the client, `WatchedReplayChildCheck`
 * writes the item to a temporary file, starts the program on it and waits, collecting the child's
 * output through a pipe. In that child, `RunVerifyWatchedCommand` loads the configuration, reads
 * the item back, replays it and answers with its exit code. The exit code alone decides; the
 * output only explains a refusal in the log. `WriteWatchedReplay` and `ReadWatchedReplay` are the
 * two ends of the file's format, so they have to change together.
 */
#include "apps/dudod/watched_replay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "client/app/data_sub_system.h"
#include "client/entry/dudod_startup.h"
#include "framework/foundation/logs.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "game/pieces/board_matching.h"
#include "game/rules/rule_tables.h"
#include "game/view/replay/replay_verifier.h"
#include "model/battle/notify_records.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/sprite.h"

extern char** environ;

namespace Vavovi {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
// The largest item text read; reading stops one byte after it, so that a
// huge file is never held whole.
constexpr std::size_t kMaxItemText = std::size_t{16} << 20;
// What is kept of a child's output for the refusal's log line.
constexpr std::size_t kMaxChildOutput = std::size_t{64} << 10;

// In the child this line goes into the parent's pipe, where `VerdictOf` finds it by the "dudod : "
// prefix; a changed prefix has to change there too.
void Say(const std::string& line) {
  std::printf("dudod : %s\n", line.c_str());
  std::fflush(stdout);
}

// The file's bytes, at most `limit` + 1 of them; nullopt-like empty flag
// through `ok`.
std::string ReadBounded(const std::filesystem::path& path, std::size_t limit, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Taken before the read, because a file shorter than the limit sets the stream's fail bit
  // although its bytes arrived.
  ok = static_cast<bool>(in);
  if (!ok) return {};
  // The extra byte lets a caller tell a text of exactly `limit` bytes from a longer one, as
  // `ReadWatchedReplay` does by size.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit + 1));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The lines of the child's output worth a log line: its verdict and why.
std::string VerdictOf(const std::string& output) {
  std::string picked;
  std::size_t at = 0;
  // Walks the output line by line and joins the picked lines with "; ": "Verdict A", "Steps 5",
  // "Reason B" become "Verdict A; Reason B". A last line without a newline ends at the end of the
  // text and counts too.
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string_view line(output.data() + at, end - at);
    if (line.starts_with("Verdict ") || line.starts_with("Reason ") || line.starts_with("dudod : ")) {
      if (!picked.empty()) picked += "; ";
      picked += line;
    }
    at = end + 1;
  }
  return picked;
}

void Refuse(const std::string& why) {
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Replay refused : ") + why));
}

// A descriptor closed when it goes out of scope.
struct Fd {
  int Value = -1;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
  void Close() {
    if (Value >= 0) ::close(Value);
    // Marks the descriptor as gone, so that the destructor does not close the same number again
    // after something else may have been given it.
    Value = -1;
  }
};

// Reads what is there without blocking; false at the end of the output.
bool Drain(int fd, std::string& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      // Past the cap the bytes are read and dropped, not left in the pipe, since a full pipe would
      // block the child in its write until the time limit. With 65,000 bytes held, a read of 4,096
      // adds only 536.
      const std::size_t room = kMaxChildOutput - std::min(kMaxChildOutput, output.size());
      output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    // An empty pipe whose writer is still there counts as open; any other error is treated like
    // the end of the output. This relies on the descriptor being non-blocking, or the read would
    // wait here.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

}  // namespace

void RegisterWatchFamilies() {
  // The initialiser of a function's static runs once, even when threads arrive together, so
  // repeated calls register nothing twice.
  static const bool once = [] {
    Infos::CoreInfoFamily::Initialize();
    for (const DudodStartup::Registrar& r : DudodStartup::RegistrationOrder())
      if (r.Construct) r.Construct();
    return true;
  }();
  (void)once;
}

std::string LoadWatchConfiguration(const std::filesystem::path& dataFolder) {
  RegisterWatchFamilies();
  const std::filesystem::path pack = dataFolder / "packs" / "builtin";
  // `settings` carries a bare pointer to this local, which therefore has to stay alive while the
  // module reads its assets.
  Engine::Resources resources;
  // The assets as the pack names them: the frames of the record tables and
  // the languages, the rule document and the NPC names.
  const std::pair<const char*, const char*> assets[] = {{"data", "data.lz4"},          {"en_us", "en_us.lz4"},
                                                        {"zh_cn", "zh_cn.lz4"},        {"zh_tw", "zh_tw.lz4"},
                                                        {"DudodDirro", "DudodDirro.xml"}, {"Text", "Text.xml"}};
  for (const auto& [name, file] : assets) {
    bool ok = false;
    std::string bytes = ReadBounded(pack / file, std::size_t{64} << 20, ok);
    if (!ok) {
      // A language the pack lacks leaves its texts out; the game is the same.
      if (std::string_view(name).starts_with("zh")) continue;
      return "the configuration \"" + (pack / file).string() + "\" cannot be read";
    }
    resources.AddTextAsset(name, std::move(bytes));
  }
  DataSubSystemSettings settings;
  settings.BuiltIn = &resources;
  settings.LocalResMode = true;
  const auto module = std::make_shared<DataSubSystem>(settings);
  if (!module->ReadAssetBundleData())
    return "the configuration in \"" + pack.string() + "\" does not load";
  Game::PieceMatchCollection::RegisterWithBoard();
  return {};
}

std::string WriteWatchedReplay(const Model::PlayerReplayItem& item) {
  Vessa::JsonDataWriter writer;
  // The writer wants a shared object, so the item is copied into one; the copy shares its `Record`
  // with the original. When the writer yields no text the result is empty.
  Vessa::ObjectType::Write(Vessa::TypeOf<Model::PlayerReplayItem>(), &writer,
                           Vessa::Boxed(std::make_shared<Model::PlayerReplayItem>(item)));
  return writer.ToString(true).value_or("");
}

std::string ReadWatchedReplay(std::string_view json, std::shared_ptr<Model::PlayerReplayItem>& out) {
  // Cleared first, so that a refused text never leaves an earlier item in the caller's hands.
  out = nullptr;
  if (json.size() > kMaxItemText) return "the replay item is larger than 16 MiB";
  try {
    Vessa::JsonDataReader reader(json);
    if (!reader.IsObject()) return "the text is no replay item (no JSON object)";
    out = Vessa::ObjectType::Read<Model::PlayerReplayItem>(&reader);
  } catch (const std::exception& e) {
    out = nullptr;
    return std::string("the replay item does not read: ") + e.what();
  }
  if (!out) return "the text is no replay item";
  return {};
}

int RunVerifyWatchedCommand(const std::string& file, const std::string& dataFolder) {
  std::filesystem::path data = dataFolder;
  if (data.empty()) data = Engine::FindDataFolder(Engine::ProgramPath().parent_path());
  if (data.empty()) {
    Say("no data folder beside the program; give one with --data");
    return kFailed;
  }
  bool readable = false;
  const std::string text = ReadBounded(file, kMaxItemText, readable);
  if (!readable) {
    Say("the replay item \"" + file + "\" cannot be read");
    return kFailed;
  }
  // The board's and the loader's own log lines would bury the summary.
  const Engine::LogSink previous = Engine::SetLogSink([](Engine::LogType, std::string_view) {});
  // Nothing calls this by itself: each return from here to the end of the replay has to run it, or
  // the process goes on without its log.
  const auto restore = [&previous] { Engine::SetLogSink(previous); };
  if (const std::string error = LoadWatchConfiguration(data); !error.empty()) {
    restore();
    Say(error);
    return kFailed;
  }
  std::shared_ptr<Model::PlayerReplayItem> item;
  if (const std::string error = ReadWatchedReplay(text, item); !error.empty()) {
    restore();
    Say("\"" + file + "\": " + error);
    return kFailed;
  }
  Game::ReplayVerifyOptions options;
  options.SceneFolder = data / "scenes";
  const Game::ReplaySummary summary = Game::VerifyWatchedReplay(item, options);
  restore();
  std::printf("%s", summary.Text().c_str());
  const bool ok = summary.Verdict == Game::ReplayVerdict::Ended;
  Say(ok ? "the watched record plays" : "the watched record is refused");
  return ok ? kOk : kFailed;
}

// Blocks the caller until the child ends or the time limit runs out. Each failure on the way is a
// refusal, so a record never plays because the check itself could not run.
bool WatchedReplayChildCheck::operator()(const std::shared_ptr<Model::PlayerReplayItem>& replay) const {
  if (!replay || !replay->Record) {
    Refuse("no record");
    return false;
  }
  std::filesystem::path folder = TempFolder;
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    folder = tmp && *tmp ? tmp : "/tmp";
  }
  // mkstemps makes the file with mode 0600 under a name no one else holds.
  std::string name = (folder / "dudod-watched-XXXXXX.json").string();
  std::vector<char> path(name.begin(), name.end());
  path.push_back('\0');
  Fd file{::mkstemps(path.data(), 5)};
  if (file.Value < 0) {
    Refuse("no temporary file in \"" + folder.string() + "\": " + std::strerror(errno));
    return false;
  }
  // `mkstemps` filled in the X within the buffer, so the real path is copied back. `remove` below
  // refers to `name`, which must not change from here on.
  name.assign(path.data());
  struct Remove {
    const std::string& Path;
    ~Remove() { ::unlink(Path.c_str()); }
  } remove{name};
  const std::string text = WriteWatchedReplay(*replay);
  // A write may take only part of the text, so each round goes on from `done`; one interrupted by
  // a signal is simply repeated.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(file.Value, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Refuse("the temporary file \"" + name + "\" was not written: " + std::strerror(errno));
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The child opens the file by name. This descriptor is not close-on-exec, so left open it would
  // be inherited by the child.
  file.Close();

  int pipeFds[2];
  // Both ends close by themselves in the child on exec; the copies made on 1 and 2 do not carry
  // the flag and stay open as its output.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    Refuse(std::string("no pipe for the check: ") + std::strerror(errno));
    return false;
  }
  Fd readEnd{pipeFds[0]}, writeEnd{pipeFds[1]};
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Value, 1);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Value, 2);
  // The child starts with the default handlers and no signal blocked,
  // whatever the client set for itself.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // A handler is reset by exec anyway, but an ignored signal stays ignored, so these have to be
  // named.
  for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string program = Program.string(), data = DataFolder.string();
  // The arguments point into `program`, `name` and `data`, which have to outlive the spawn.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--verify-watched"),
                          const_cast<char*>(name.c_str())};
  if (!data.empty()) {
    argv.push_back(const_cast<char*>("--data"));
    argv.push_back(const_cast<char*>(data.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // While the parent held its own write end, the pipe would never report the end of the output.
  writeEnd.Close();
  // `posix_spawn` returns the error number instead of setting `errno`.
  if (spawned != 0) {
    Refuse("the check \"" + program + "\" did not start: " + std::strerror(spawned));
    return false;
  }
  ::fcntl(readEnd.Value, F_SETFL, ::fcntl(readEnd.Value, F_GETFL) | O_NONBLOCK);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + TimeLimit;
  std::string output;
  bool open = true;
  int status = 0;
  bool exited = false;
  // Each round looks for the child's exit, then the deadline, then waits for output for at most 20
  // ms, or less when less is left: with 7 ms to go it waits 7. An exit is thus noticed soon even
  // when the child prints nothing.
  for (;;) {
    const pid_t waited = ::waitpid(child, &status, WNOHANG);
    if (waited == child) {
      exited = true;
      break;
    }
    if (waited < 0 && errno != EINTR) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    if (open) {
      pollfd p{readEnd.Value, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 20)));
      // A hang-up also makes `poll` return at once. `Drain` then answers false and later rounds
      // sleep instead, as polling the ended pipe again would spin.
      if (ready > 0) open = Drain(readEnd.Value, output);
    } else {
      ::usleep(static_cast<useconds_t>(std::min<std::int64_t>(left.count(), 20) * 1000));
    }
  }
  if (!exited) {
    // Hung, or waitpid failed: the child goes, and is reaped, before the
    // client goes on.
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Refuse("the check of the record did not end within " + std::to_string(TimeLimit.count()) +
           " ms and was stopped");
    return false;
  }
  // What the child wrote between the last poll and its exit still lies in the pipe, often the
  // verdict itself.
  if (open) Drain(readEnd.Value, output);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  const std::string how = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                          : WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                : "ended abnormally";
  const std::string verdict = VerdictOf(output);
  Refuse("the check of the record " + how + (verdict.empty() ? std::string() : " (" + verdict + ")"));
  return false;
}

}  // namespace Vavovi
