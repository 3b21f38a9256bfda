#pragma once
// Listing, copying, emptying and ensuring directories. File-system failures
// are IOExceptions raised to the caller, except in CleanUpDirectory, which
// logs the first one and stops.
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace Vessa::Helpers {

// The files of a directory, and with `recursive` those of its subdirectories
// after them (each subdirectory whole, in listing order). Lazy: nothing is
// listed until a walk begins, and each walk lists anew. Links to
// directories are not followed.
class FileSequence {
public:
  class Iterator {
  public:
    using value_type = std::filesystem::directory_entry;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;
    using iterator_category = std::input_iterator_tag;

    Iterator() = default;
    reference operator*() const;
    pointer operator->() const { return &**this; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it.state_; }

  private:
    friend class FileSequence;
    struct State;
    explicit Iterator(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  FileSequence(std::filesystem::path directory, bool recursive)
      : directory_(std::move(directory)), recursive_(recursive) {}
  // Begins a walk; a directory that is missing or unreadable is an IOException here.
  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

private:
  std::filesystem::path directory_;
  bool recursive_;
};

class DirectoryUtility {
public:
  DirectoryUtility() = delete;

  using PathFilter = std::function<bool(const std::string& path)>;

  static FileSequence GetAllFiles(const std::filesystem::directory_entry& dirInfo, bool recursive);
  static FileSequence GetAllFiles(std::string_view dir, bool recursive);

  // Copies the files and subdirectories of `sourcePath` that `filter` accepts
  // (all without one) into `targetPath`, replacing files only with
  // `overwrite`. False, with nothing copied, when the source is no directory
  // or, without `overwrite`, when the target directory exists. Every file is
  // written whole or not at all. A target inside the source is an
  // invalid-argument error: the copy would feed itself. A link to a
  // directory is copied as a link with the same target text, never
  // followed; with `overwrite` it replaces a link of that name, and it is
  // left out where anything else already has the name.
  static bool CopyDirectory(std::string_view sourcePath, std::string_view targetPath, bool overwrite,
                            const PathFilter& filter = nullptr);
  // Deletes every entry of the directory, which itself stays. The first
  // failure (a missing directory included) is logged as an error and ends the
  // cleanup; the remaining entries stay.
  static void CleanUpDirectory(std::string_view srcPath);
  // Deletes a file standing at `fullName`, then creates the directory with
  // its missing parents.
  static void EnsureDirectory(std::string_view fullName);
};

}  // namespace Vessa::Helpers
