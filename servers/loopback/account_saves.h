#pragma once
// The saves the local demo mode keeps across runs: one file per account in
// a folder of the user's data ($XDG_DATA_HOME/dudod, else
// ~/.local/share/dudod), written crash-safely (a new file, flushed to the
// disk, renamed over the old one, then the folder flushed), so a crash or a
// full disk leaves the last save whole. A file that cannot be read is moved
// aside, never deleted, and the account starts again from its sample.
//
// Safe to call from any thread: the game server calls it under its own
// lock, and the store keeps no state besides its folder and its log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/datetime.h"

namespace Vavovi::Model {
struct GameData;
struct MailState;
}

namespace Vavovi::Servers {

// The system mail a reset account is given when its save could not be
// read, in the three languages the client ships: the save was kept aside
// as `asideName`, and the account starts again.
std::shared_ptr<Model::MailState> UnreadableSaveMail(const std::string& asideName, Vessa::DateTime sent);

// A save's text read as the account's GameData; null when it is not an
// object. Throws what the reader throws.
std::shared_ptr<Model::GameData> ReadSave(const std::string& text);
// The name of the save's first field that cannot be read, empty when the
// text is not an object or no one field alone fails.
std::string UnreadableSaveField(const std::string& text);
// The first key every save holds ("Id", "PlayerName") that the text's
// object lacks; empty when it holds them all or is not an object.
std::string MissingSaveKey(const std::string& text);

class AccountSaves {
public:
  using Log = std::function<void(const std::string&)>;

  // Saves in `folder` (made at the first write); `log` takes one line per
  // save moved aside or not written.
  explicit AccountSaves(std::filesystem::path folder, Log log = {});

  // The most bytes each kind of kept file is read with: far above what a
  // played account grows to, far below what would exhaust the memory. A
  // file over its bound cannot be read and is moved aside.
  static constexpr std::size_t MostSaveBytes = 64u << 20;
  static constexpr std::size_t MostPurchasesBytes = 16u << 20;
  static constexpr std::size_t MostDeviceListBytes = 16u << 20;

  // $XDG_DATA_HOME/dudod when XDG_DATA_HOME is set and absolute, else
  // $HOME/.local/share/dudod; empty when neither can be found.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  // The file of the account's save ("<player id>.json").
  std::filesystem::path PathOf(std::int64_t playerId) const;

  // The account's kept save; null when there is none, or when the file
  // cannot be read: then it is renamed "<name>.bad-<n>" (the first n not
  // taken, its path put in `movedAside` when given) with one log line.
  std::shared_ptr<Model::GameData> Load(std::int64_t playerId, std::filesystem::path* movedAside = nullptr) const;
  // Writes the save in place of the kept one; false with a log line when
  // it could not be written (the old file then stays as it was).
  bool Store(std::int64_t playerId, const std::shared_ptr<Model::GameData>& save) const;

  // The account's granted purchases ("<player id>.purchases"), one line a
  // transaction, kept beside the save so a restart never grants one twice:
  // written the same crash-safe way; empty when none are kept. A file that
  // cannot be read is moved aside like a save.
  std::vector<std::string> LoadPurchases(std::int64_t playerId) const;
  bool StorePurchases(std::int64_t playerId, const std::vector<std::string>& lines) const;
  // Copies the purchases file aside whole ("<name>.bad-<n>") with one log
  // line, before a write drops lines of it that did not read.
  void KeepPurchasesAside(std::int64_t playerId) const;

  // The device codes the login server signed in, each with its account's
  // player id ("devices.txt"), so the next run signs a device into the same
  // account: written the same crash-safe way, "dudod-devices 1", then one
  // "<player id> <code in hex>" a line (any bytes a client sends as its code
  // stay on one line), then "end <count> <SHA-256 of the lines before>",
  // and then again as its last good copy ("devices.txt.last"); empty when
  // none are kept. A list that cannot be read whole (empty, cut, a line of
  // it, its count or its digest) is moved aside like a save, and the copy
  // read in its place. A list in the older forms ("devices <count>" first,
  // or no first line) is read too, but only while it holds every device of
  // its copy, since a cut one may look whole.
  using Devices = std::vector<std::pair<std::string, std::int64_t>>;
  Devices LoadDevices() const;
  bool StoreDevices(const Devices& devices) const;
  // Whether a save of the player is kept: a new account never takes its id,
  // even when the device list that named it is lost.
  bool HoldsSave(std::int64_t playerId) const;
  // Whether any account's save is kept in the folder.
  bool HoldsAnySave() const;

private:
  // Moves `path` aside with one log line: `what` it is, `why` it cannot
  // be read and what happens `next`; the new path, empty when not moved.
  std::filesystem::path MoveAside(const std::filesystem::path& path, const std::string& what, const std::string& why,
                                  const std::string& next) const;
  static std::string DevicesText(const Devices& devices);
  // `text` in place of `path`: a new file, flushed, renamed over the old.
  bool WriteWhole(const std::filesystem::path& path, const std::string& text) const;
  void WriteLog(const std::string& line) const;

  std::filesystem::path folder_;
  Log log_;
};

}  // namespace Vavovi::Servers
