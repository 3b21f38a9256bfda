#pragma once
// The check a watched replay passes before it plays. A replay is another
// player's data, so the client replays it headless first; inside a running
// client that run cannot happen in the process (the headless battle takes
// the application, its queue and its tick over), so the program runs
// itself as a child with `--verify-watched FILE` and plays the record only
// when that child ends cleanly within a time limit.
//
// The child side (`RunVerifyWatchedCommand`) loads the configuration a
// local client boots on, the built-in pack of the data folder
// (packs/builtin: "data", the languages, "DudodDirro", "Text"), and replays
// the stored game under the replay setup a watching player gets
// (`VerifyWatchedReplay`) on the battle scene of the data folder.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Vavovi::Model {
struct PlayerReplayItem;
}

namespace Vavovi {

// The longest a child may take. A long record replayed by a Debug build at
// -O0 takes some seconds; a child still running after this is taken as
// hung, killed, and its record refused.
inline constexpr std::chrono::seconds kWatchedReplayCheckTimeLimit{120};

// The families of records the client registers at its start-up, in its
// order, and the rule record types; once per process.
void RegisterWatchFamilies();

// Loads the built-in configuration of `dataFolder` (packs/builtin) into the
// configuration store and registers the board's matcher; empty when loaded,
// else why not. Registers the families first.
std::string LoadWatchConfiguration(const std::filesystem::path& dataFolder);

// The item in the model's own JSON form, and back. Reading is bounded
// (texts above 16 MiB are refused) and answers empty when read, else why
// not; a text that is no replay item never throws.
std::string WriteWatchedReplay(const Model::PlayerReplayItem& item);
std::string ReadWatchedReplay(std::string_view json, std::shared_ptr<Model::PlayerReplayItem>& out);

// `dudod --verify-watched FILE`: prints the replay's summary and a last
// line with the verdict; 0 when it ended with every step read, 1 otherwise
// (an unreadable file, no configuration, a refused or broken replay).
// `dataFolder` empty: the folder shipped with the program.
int RunVerifyWatchedCommand(const std::string& file, const std::string& dataFolder);

// The out-of-process check, as `SetWatchedReplayCheck` takes it. Writes
// the item to a private temporary file (mode 0600, removed afterwards),
// runs `Program --verify-watched FILE --data DataFolder` without a shell
// and accepts the record only when the child exits 0 within `TimeLimit`;
// a child still running then is killed. Every refusal is one log line.
struct WatchedReplayChildCheck {
  std::filesystem::path Program;
  std::filesystem::path DataFolder;
  std::chrono::milliseconds TimeLimit = kWatchedReplayCheckTimeLimit;
  // Where the temporary file goes; empty: $TMPDIR, else /tmp.
  std::filesystem::path TempFolder;

  bool operator()(const std::shared_ptr<Model::PlayerReplayItem>& replay) const;
};

}  // namespace Vavovi
