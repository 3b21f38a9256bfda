#include "framework/foundation/directory_utility.h"

#include <fstream>
#include <vector>

#include "framework/foundation/atomic_file.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/logs.h"

namespace fs = std::filesystem;

namespace Vessa::Helpers {
namespace {

// One directory of a walk: first its files are listed, then (when the walk
// is recursive) its subdirectories.
struct Frame {
  fs::path Path;
  bool ListingFiles = true;
  fs::directory_iterator It;
};

fs::directory_iterator OpenListing(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) ThrowIOError("Could not list the directory", dir.string(), ec);
  return it;
}

bool IsDirectory(const fs::directory_entry& e) {
  std::error_code ec;
  return e.is_directory(ec);
}

// A link to a directory is never followed by a walk or a copy: a link back
// into the tree would have them go round until the path grows too long.
bool IsDirectoryLink(const fs::directory_entry& e) {
  std::error_code ec;
  return e.is_symlink(ec) && e.is_directory(ec);
}

// The link itself, with its own target text, at `to`. With `overwrite` a
// link already there is replaced; anything else there is left as it is and
// the link is not copied, as an existing subdirectory is skipped.
void CopyDirectoryLink(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(from, ec);
  if (ec) ThrowIOError("Could not read the link", from.string(), ec);
  const auto existing = fs::symlink_status(to, ec);
  if (fs::exists(existing)) {
    if (!overwrite || !fs::is_symlink(existing)) return;
    fs::remove(to, ec);
    if (ec) ThrowIOError("Could not replace the link", to.string(), ec);
  }
  fs::create_directory_symlink(target, to, ec);
  if (ec) ThrowIOError("Could not create the link", to.string(), ec);
}

std::vector<fs::directory_entry> ListAll(const fs::path& dir) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  for (fs::directory_iterator it = OpenListing(dir); it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) ThrowIOError("Could not list the directory", dir.string(), ec);
    out.push_back(*it);
  }
  if (ec) ThrowIOError("Could not list the directory", dir.string(), ec);
  return out;
}

void CopyFile(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code ec;
  if (!overwrite && fs::exists(to, ec)) ThrowIOError("Could not copy over the existing file", to.string(),
                                                      std::make_error_code(std::errc::file_exists));
  std::ifstream in(from, std::ios::binary);
  if (!in) ThrowIOError("Could not open", from.string(), std::make_error_code(std::errc::io_error));
  AtomicFileWriter out(to);
  std::vector<std::uint8_t> buffer(32768);
  while (in) {
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0) break;
    out.Write(std::span<const std::uint8_t>(buffer.data(), n));
  }
  if (in.bad()) ThrowIOError("Could not read", from.string(), std::make_error_code(std::errc::io_error));
  out.Commit();
}

bool IsInside(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(outer, ec);
  if (ec) return false;
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

}  // namespace

struct FileSequence::Iterator::State {
  bool Recursive = false;
  std::vector<Frame> Frames;
  fs::directory_entry Current;

  // Moves to the next file; false at the end of the walk.
  bool Next() {
    while (!Frames.empty()) {
      Frame& f = Frames.back();
      if (f.It == fs::directory_iterator()) {
        if (f.ListingFiles && Recursive) {
          f.ListingFiles = false;
          f.It = OpenListing(f.Path);
          continue;
        }
        Frames.pop_back();
        continue;
      }
      const fs::directory_entry entry = *f.It;
      std::error_code ec;
      f.It.increment(ec);
      if (ec) ThrowIOError("Could not list the directory", f.Path.string(), ec);
      if (f.ListingFiles) {
        if (!IsDirectory(entry)) {
          Current = entry;
          return true;
        }
      } else if (IsDirectory(entry) && !IsDirectoryLink(entry)) {
        const fs::path sub = entry.path();
        Frames.push_back(Frame{sub, true, OpenListing(sub)});  // `f` is not used past this point
      }
    }
    return false;
  }
};

const fs::directory_entry& FileSequence::Iterator::operator*() const { return state_->Current; }

FileSequence::Iterator& FileSequence::Iterator::operator++() {
  if (state_ && !state_->Next()) state_.reset();
  return *this;
}

FileSequence::Iterator FileSequence::begin() const {
  auto state = std::make_shared<Iterator::State>();
  state->Recursive = recursive_;
  state->Frames.push_back(Frame{directory_, true, OpenListing(directory_)});
  if (!state->Next()) return Iterator();
  return Iterator(std::move(state));
}

FileSequence DirectoryUtility::GetAllFiles(const fs::directory_entry& dirInfo, bool recursive) {
  return FileSequence(dirInfo.path(), recursive);
}

FileSequence DirectoryUtility::GetAllFiles(std::string_view dir, bool recursive) {
  return FileSequence(fs::path(std::string(dir)), recursive);
}

bool DirectoryUtility::CopyDirectory(std::string_view sourcePath, std::string_view targetPath, bool overwrite,
                                     const PathFilter& filter) {
  const fs::path source{std::string(sourcePath)};
  const fs::path target{std::string(targetPath)};
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return false;
  if (!overwrite && fs::is_directory(target, ec)) return false;
  if (IsInside(target, source)) {
    throw ArgumentException("The directory \"" + target.string() + "\" lies inside \"" + source.string() +
                                "\"; a directory cannot be copied into itself.",
                            "targetPath");
  }
  if (!fs::exists(target, ec)) {
    fs::create_directories(target, ec);
    if (ec) ThrowIOError("Could not create the directory", target.string(), ec);
  }
  const std::vector<fs::directory_entry> entries = ListAll(source);
  for (const auto& e : entries) {
    if (IsDirectory(e)) continue;
    const std::string path = e.path().string();
    if (!filter || filter(path)) CopyFile(e.path(), target / e.path().filename(), overwrite);
  }
  for (const auto& e : entries) {
    if (!IsDirectory(e)) continue;
    const std::string path = e.path().string();
    if (filter && !filter(path)) continue;
    if (IsDirectoryLink(e))
      CopyDirectoryLink(e.path(), target / e.path().filename(), overwrite);
    else  // without overwrite an existing target subdirectory is skipped whole
      CopyDirectory(path, (target / e.path().filename()).string(), overwrite, filter);
  }
  return true;
}

void DirectoryUtility::CleanUpDirectory(std::string_view srcPath) {
  try {
    const fs::path dir{std::string(srcPath)};
    for (const auto& e : ListAll(dir)) {
      std::error_code ec;
      // remove_all never follows a link: a linked directory loses the link only.
      fs::remove_all(e.path(), ec);
      if (ec) ThrowIOError("Could not delete", e.path().string(), ec);
    }
  } catch (const std::exception&) {
    LogsExtensions::LogError(std::current_exception());
  }
}

void DirectoryUtility::EnsureDirectory(std::string_view fullName) {
  const fs::path dir{std::string(fullName)};
  std::error_code ec;
  const auto status = fs::symlink_status(dir, ec);
  if (fs::exists(status) && !fs::is_directory(fs::status(dir, ec))) {
    fs::remove(dir, ec);
    if (ec) ThrowIOError("Could not delete the file", dir.string(), ec);
  }
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) ThrowIOError("Could not create the directory", dir.string(), ec);
  }
}

}  // namespace Vessa::Helpers
