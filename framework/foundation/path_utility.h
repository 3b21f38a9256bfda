#pragma once
// Path texts and existence tests. Both the backslash and the slash separate
// path segments here, whatever the platform. Lengths count UTF-16 units.
//
// Joining guards the base folder: PathAppend and PathPreppend refuse a part
// that is rooted, holds a NUL, or climbs with ".." out of the folder it is
// joined to (an invalid-argument error naming the part), because the parts
// come from downloaded lists and must never reach outside the download folder.
#include <string>
#include <string_view>

namespace Vessa::Helpers {

class PathUtility {
public:
  PathUtility() = delete;

  // The two separators: backslash, then slash.
  static constexpr char Slashes[2] = {'\\', '/'};

  // The path of `path` relative to the folder `basePath`. Empty `path` gives
  // "", empty `basePath` gives `path`; a `path` that is neither rooted nor a
  // URI gives "", as does any failure to relativise. A `basePath` that is not
  // rooted nor a URI is a FormatException.
  static std::string MakeRalativePath(std::string_view path, std::string_view basePath);
  // `path` resolved against the folder `basePath` (RFC 3986), percent-escapes
  // decoded, local results as paths (a rooted path keeps its root). Empty
  // `basePath` gives `path`; a `basePath` that is not rooted nor a URI is a
  // FormatException.
  static std::string MakeFullPath(std::string_view path, std::string_view basePath);

  // Slashes become backslashes, and a final backslash is ensured.
  static std::string NormalizeDirectoryName(std::string_view path);
  // The last segment ("a/b/c/" gives "c").
  static std::string GetPathTerminal(std::string_view path);
  // The first segment ("/a/b" gives "a").
  static std::string GetPathRoot(std::string_view path);
  // All but the last segment ("a/b/c" gives "a/b"; "a" gives "").
  static std::string GetParentPath(std::string_view path);
  // Backslashes become slashes and trailing separators go ("a\b\" gives "a/b").
  static std::string GetPathId(std::string_view path);
  // GetPathId in lower case (ASCII letters only; other characters stay).
  static std::string GetPathLowId(std::string_view path);

  // `path` and `suffixPath` joined with one separator; either alone when the
  // other is empty. See the top of this file for the parts refused.
  static std::string PathAppend(std::string_view path, std::string_view suffixPath);
  // PathAppend(prefixPath, path).
  static std::string PathPreppend(std::string_view path, std::string_view prefixPath);

  // `path` without the extension of its last segment (dot included).
  static std::string RemoveExtension(std::string_view path);
  // The extension of the last segment with its dot, "" when there is none
  // (a final dot is none).
  static std::string GetExtension(std::string_view path);

  // False for an empty path or one the platform cannot name (a NUL inside).
  static bool IsPathValid(std::string_view path);
  static bool FileExists(std::string_view path);
  static bool DirectoryExists(std::string_view path);
  static bool FileOrDirectoryExists(std::string_view path);

  // Equality ignoring the case of ASCII letters; other characters compare exactly.
  static bool IgnoreCaseEquals(std::string_view str, std::string_view other);
  static bool FileExtensionsEquals(std::string_view str, std::string_view extension);
};

}  // namespace Vessa::Helpers
