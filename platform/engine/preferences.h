#pragma once
// Key-value preferences (int, float, string), kept in one file. Save writes
// atomically: a temporary file beside it, flushed and synced, renamed over
// the old one, and the folder synced, so a crash or a full disk leaves the
// old file whole. Keys and texts are any bytes: those that are not UTF-8
// are written as {"hex": ...} and read back as they were.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Preferences {
public:
  // The file is read now when it exists. A file that does not parse is
  // ignored, and an entry that cannot be read is left out; either way the
  // file is copied to AsideFile() before the next Save replaces it.
  explicit Preferences(std::filesystem::path file);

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
  // Writes the file when something changed; false (with the old file kept)
  // when it cannot be written.
  bool Save();
  bool IsDirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }
  // Whether the file existed but could not be read.
  bool LoadFailed() const { return loadFailed_; }
  // Entries of the file that could not be read and were left out.
  int DroppedEntries() const { return droppedEntries_; }
  // "<file>.bad": where a file that did not load whole is kept.
  std::filesystem::path AsideFile() const;

  // The text Save writes; entries in key order.
  std::string Serialize() const;
  // Replaces the values from text Serialize wrote; false on text that does
  // not parse (values unchanged). Entries that cannot be read are left out
  // and counted in DroppedEntries().
  bool Deserialize(std::string_view text);

  using Value = std::variant<int, float, std::string>;

private:
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool loadFailed_ = false;
  int droppedEntries_ = 0;
};

// Writes a file atomically (temporary file, flush, fsync, rename, fsync of
// the folder). False on any failure, with the old file untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace Engine
