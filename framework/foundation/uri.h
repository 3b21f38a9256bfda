#pragma once
// A small URI reference after RFC 3986: parsing into its five parts,
// resolution of a reference against a base (section 5.2), the relative
// reference from one URI to another, and percent-decoding. It serves the
// path helpers, so local paths are read as file URIs: "/home/a" is
// file:///home/a, "C:\a" is file:///C:/a, "\\server\share" is
// file://server/share. Parts are kept exactly as given (no percent-encoding is
// added); hosts and schemes compare without case.
#include <optional>
#include <string>
#include <string_view>

namespace Vessa::Helpers {

class UriReference {
public:
  std::optional<std::string> Scheme;  // lower case
  std::optional<std::string> Authority;
  std::string Path;
  std::optional<std::string> Query;
  std::optional<std::string> Fragment;

  // Any reference, relative or absolute; never fails.
  static UriReference Parse(std::string_view text);
  // An absolute URI or a rooted local path; nothing for anything else.
  static std::optional<UriReference> TryCreateAbsolute(std::string_view text);

  bool IsAbsolute() const { return Scheme.has_value(); }
  bool IsFile() const { return Scheme == "file"; }

  // `reference` resolved against this absolute URI.
  UriReference Resolve(const UriReference& reference) const;
  // The reference that leads from this absolute URI to `target`: a relative
  // path when both share scheme and authority, `target` itself otherwise.
  UriReference MakeRelative(const UriReference& target) const;

  std::string ToString() const;

  static std::string RemoveDotSegments(std::string_view path);
  // Decodes %XX escapes; a run of escapes that is not UTF-8 stays escaped.
  static std::string UnescapeDataString(std::string_view text);
};

}  // namespace Vessa::Helpers
