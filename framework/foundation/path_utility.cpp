#include "framework/foundation/path_utility.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/foundation/errors.h"
#include "framework/foundation/uri.h"

namespace Vessa::Helpers {
namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kBadUri = "Invalid URI: The format of the URI could not be determined.";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsSeparator(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimStart(std::string_view s) {
  while (!s.empty() && IsSeparator(s.front())) s.remove_prefix(1);
  return s;
}

std::string WithFinalSlash(std::string_view s) {
  std::string out(s);
  if (!IsSeparator(out.back())) out.push_back('/');
  return out;
}

UriReference BaseUri(std::string_view basePath) {
  auto base = UriReference::TryCreateAbsolute(WithFinalSlash(basePath));
  if (!base) throw FormatException(std::string(kBadUri));
  return *base;
}

// Refuses a part that would reach outside the folder it is joined to.
void CheckStaysInside(std::string_view base, std::string_view part, const char* paramName) {
  const auto quoted = [](std::string_view t) { return "\"" + std::string(t) + "\""; };
  if (part.find('\0') != std::string_view::npos)
    throw ArgumentException("The path " + quoted(part) + " holds a NUL character and cannot be joined to " +
                                quoted(base) + ".",
                            paramName);
  if (IsSeparator(part.front()))
    throw ArgumentException("The path " + quoted(part) + " is rooted; only a relative path can be joined to " +
                                quoted(base) + ".",
                            paramName);
  const auto leaves = [&] {
    throw ArgumentException("The path " + quoted(part) + " leaves the folder " + quoted(base) + ".", paramName);
  };
  int depth = 0;
  std::size_t start = 0;
  while (start <= part.size()) {
    const auto end = part.find_first_of(kSeparators, start);
    const std::string_view segment = part.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment == "..") {
      if (--depth < 0) leaves();
    } else if (!segment.empty() && segment != ".") {
      ++depth;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::string Join(std::string_view base, std::string_view part, const char* paramName) {
  if (part.empty()) return std::string(base);
  CheckStaysInside(base, part, paramName);
  if (base.empty()) return std::string(part);
  std::string out(base);
  if (!IsSeparator(out.back())) out.push_back('/');
  out += part;
  return out;
}

std::size_t ExtensionStart(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (IsSeparator(path[i])) return std::string_view::npos;
    if (path[i] == '.') return i + 1 == path.size() ? std::string_view::npos : i;
  }
  return std::string_view::npos;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::filesystem::file_status StatusOf(std::string_view path) {
  if (!PathUtility::IsPathValid(path)) return std::filesystem::file_status(std::filesystem::file_type::not_found);
  std::error_code ec;
  return std::filesystem::status(std::filesystem::path(std::string(path)), ec);
}

}  // namespace

std::string PathUtility::MakeRalativePath(std::string_view path, std::string_view basePath) {
  if (path.empty()) return {};
  if (basePath.empty()) return std::string(path);
  const auto target = UriReference::TryCreateAbsolute(path);
  if (!target) return {};
  const UriReference base = BaseUri(basePath);
  try {
    return UriReference::UnescapeDataString(base.MakeRelative(*target).ToString());
  } catch (const std::exception&) {
    return {};
  }
}

std::string PathUtility::MakeFullPath(std::string_view path, std::string_view basePath) {
  if (basePath.empty()) return std::string(path);
  const UriReference base = BaseUri(basePath);
  std::string reference(path);
  if (base.IsFile()) std::replace(reference.begin(), reference.end(), '\\', '/');
  const UriReference full = base.Resolve(UriReference::Parse(reference));
  if (full.IsFile() && full.Authority.value_or("").empty()) {
    // A local result reads as a path. A drive path drops the slash before its
    // drive ("/C:/a" is C:/a); a rooted one keeps its root.
    std::string local = full.Path;
    if (local.size() >= 3 && local[0] == '/' && local[2] == ':') local.erase(0, 1);
    UriReference rest;
    rest.Path = local;
    rest.Query = full.Query;
    rest.Fragment = full.Fragment;
    return UriReference::UnescapeDataString(rest.ToString());
  }
  return UriReference::UnescapeDataString(full.ToString());
}

std::string PathUtility::NormalizeDirectoryName(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '/', '\\');
  if (out.empty() || out.back() != '\\') out.push_back('\\');
  return out;
}

std::string PathUtility::GetPathTerminal(std::string_view path) {
  const std::string_view s = TrimEnd(path);
  const auto last = s.find_last_of(kSeparators);
  return std::string(last == std::string_view::npos ? s : s.substr(last + 1));
}

std::string PathUtility::GetPathRoot(std::string_view path) {
  const std::string_view s = TrimStart(path);
  return std::string(s.substr(0, s.find_first_of(kSeparators)));
}

std::string PathUtility::GetParentPath(std::string_view path) {
  const std::string_view s = TrimEnd(path);
  const auto last = s.find_last_of(kSeparators);
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last));
}

std::string PathUtility::GetPathId(std::string_view path) {
  std::string out(TrimEnd(path));
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string PathUtility::GetPathLowId(std::string_view path) {
  std::string out = GetPathId(path);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string PathUtility::PathAppend(std::string_view path, std::string_view suffixPath) {
  return Join(path, suffixPath, "suffixPath");
}

std::string PathUtility::PathPreppend(std::string_view path, std::string_view prefixPath) {
  return Join(prefixPath, path, "path");
}

std::string PathUtility::RemoveExtension(std::string_view path) {
  const auto dot = ExtensionStart(path);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string PathUtility::GetExtension(std::string_view path) {
  const auto dot = ExtensionStart(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

bool PathUtility::IsPathValid(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

bool PathUtility::FileExists(std::string_view path) {
  const auto status = StatusOf(path);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool PathUtility::DirectoryExists(std::string_view path) { return std::filesystem::is_directory(StatusOf(path)); }

bool PathUtility::FileOrDirectoryExists(std::string_view path) { return std::filesystem::exists(StatusOf(path)); }

bool PathUtility::IgnoreCaseEquals(std::string_view str, std::string_view other) {
  return str.size() == other.size() &&
         std::equal(str.begin(), str.end(), other.begin(), [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

bool PathUtility::FileExtensionsEquals(std::string_view str, std::string_view extension) {
  return IgnoreCaseEquals(GetExtension(str), extension);
}

}  // namespace Vessa::Helpers
