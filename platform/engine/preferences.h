#pragma once
// Key-value preferences (int, float, string), kept in one file. Save writes
// it through the one crash-safe writer (platform/engine/atomic_file.h), so a
// crash, a full disk or a second client leaves a whole file. Keys and texts are any bytes: those that are not UTF-8
// are written as {"hex": ...} and read back as they were.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/atomic_file.h"

namespace Engine {

class Preferences {
public:
  // The file is read now when it exists. A file that cannot be read is
  // moved aside to "<file>.bad-<n>" (never over an earlier one) and the
  // values start empty; an entry that cannot be read is left out and the
  // file copied aside the same way. Either is one warning in the log that
  // names the file and where it went.
  explicit Preferences(std::filesystem::path file);
  // The most bytes the file is read with: a file larger than that is no
  // file of settings, and is moved aside as one that cannot be read.
  static constexpr std::size_t MostBytes = 16u << 20;

  // A key holding another type reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string v);
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file when something changed (a value set to what it already
  // holds is no change); false (with the old file kept)
  // when it cannot be written.
  bool Save();
  bool IsDirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }
  // Whether the file existed but could not be read.
  bool LoadFailed() const { return loadFailed_; }
  // Entries of the file that could not be read and were left out.
  int DroppedEntries() const { return droppedEntries_; }
  // Where the file that did not load whole was kept; empty when it loaded
  // whole, or when it could not be kept (then Save tries again first, and
  // replaces nothing while it cannot).
  const std::filesystem::path& AsideFile() const { return aside_; }

  // The text Save writes; entries in key order.
  std::string Serialize() const;
  // Replaces the values from text Serialize wrote; false on text that does
  // not parse (values unchanged). Entries that cannot be read are left out
  // and counted in DroppedEntries().
  bool Deserialize(std::string_view text);

  using Value = std::variant<int, float, std::string>;

private:
  void Put(std::string_view key, Value v);
  // Keeps what could not be read aside; false when it could not be.
  bool KeepAside(const std::string& why);

  std::filesystem::path file_;
  std::filesystem::path aside_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool loadFailed_ = false;
  int droppedEntries_ = 0;
};

}  // namespace Engine
