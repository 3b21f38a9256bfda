/*
 * Splits text into URI parts, resolves and relativizes references, and turns the parts back into
 * text. Local paths are recognized first and become file URIs; other text is cut from left to
 * right into scheme, authority, path, query and fragment. Resolving merges paths and then removes
 * dot segments, while making a relative reference compares two paths up to their last common
 * slash. An absent part and an empty one are kept apart throughout, since they print differently.
 */
#include "framework/foundation/uri.h"

#include <algorithm>

#include "framework/foundation/text.h"

namespace Vessa::Helpers {
namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// Accepts "C:", "C:\x" and "C:/x". "C:x" is refused and would parse as scheme "c" with path "x".
bool IsDrivePath(std::string_view s) {
  return s.size() >= 2 && IsAlpha(s[0]) && s[1] == ':' && (s.size() == 2 || s[2] == '\\' || s[2] == '/');
}

std::string Slashed(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// A rooted local path as a file URI; the whole text is the path (a "#" or
// "?" in a file name is no fragment or query).
std::optional<UriReference> FromLocalPath(std::string_view s) {
  UriReference u;
  if (IsDrivePath(s)) {
    u.Scheme = "file";
    u.Authority = "";
    u.Path = "/" + Slashed(s);
    // A bare "C:" has become "/C:", three characters long; the added slash makes it the drive's
    // root, "/C:/".
    if (u.Path.size() == 3) u.Path += "/";
    return u;
  }
  // Must come before the single-slash test, which would also accept these texts.
  // "\\Server\share\x" gives authority "server" and path "/share/x"; without a share the path is
  // "/".
  if (s.size() >= 2 && (s[0] == '\\' || s[0] == '/') && (s[1] == '\\' || s[1] == '/')) {
    // A UNC path: \\server\share\...
    const std::string rest = Slashed(s.substr(2));
    const auto slash = rest.find('/');
    u.Scheme = "file";
    u.Authority = LowerAscii(rest.substr(0, slash));
    u.Path = slash == std::string::npos ? "/" : rest.substr(slash);
    return u;
  }
  if (!s.empty() && (s[0] == '/' || s[0] == '\\')) {
    u.Scheme = "file";
    u.Authority = "";
    u.Path = Slashed(s);
    return u;
  }
  return std::nullopt;
}

// The length of the scheme before the first ':', if the text starts with one.
// Callers test for drive paths ("C:\x") first.
std::optional<std::size_t> SchemeEnd(std::string_view s) {
  // A scheme starts with a letter, and a character such as '/' ends the search, so the colon in
  // "a/b:c" marks no scheme.
  if (s.empty() || !IsAlpha(s[0])) return std::nullopt;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ':') return i;
    if (!(IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return std::nullopt;
  }
  return std::nullopt;
}

// Where the two paths part, as the platform's relative URI computes it.
std::string PathDifference(std::string_view from, std::string_view to, bool compareCase) {
  // Finds the last slash both paths share, goes up once for each slash left in `from`, then
  // appends the rest of `to`. From "/a/b/c" to "/a/d" the paths part at index 3 with the last
  // common slash at 2; "b/c" has one slash left, which gives "../d".
  std::size_t i = 0;
  std::ptrdiff_t lastSlash = -1;
  for (; i < from.size() && i < to.size(); ++i) {
    if (from[i] != to[i] && (compareCase || Lower(from[i]) != Lower(to[i]))) break;
    if (from[i] == '/') lastSlash = static_cast<std::ptrdiff_t>(i);
  }
  if (i == 0) return std::string(to);
  if (i == from.size() && i == to.size()) return {};
  std::string up;
  for (; i < from.size(); ++i) {
    if (from[i] == '/') up += "../";
  }
  // From "/a/b" to "/a/" nothing would be left to write, and an empty path would mean the base
  // itself, so the directory is named "./".
  if (up.empty() && static_cast<std::ptrdiff_t>(to.size()) - 1 == lastSlash) return "./";
  return up + std::string(to.substr(static_cast<std::size_t>(lastSlash + 1)));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

UriReference UriReference::Parse(std::string_view s) {
  // Windows forms (drives, backslash roots, UNC) are no RFC references.
  if (IsDrivePath(s) || (!s.empty() && s[0] == '\\')) return *FromLocalPath(s);
  UriReference u;
  if (const auto end = SchemeEnd(s)) {
    u.Scheme = LowerAscii(s.substr(0, *end));
    s.remove_prefix(*end + 1);
  }
  if (s.starts_with("//")) {
    s.remove_prefix(2);
    const auto end = s.find_first_of("/?#");
    u.Authority = std::string(s.substr(0, end));
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  }
  const auto pathEnd = s.find_first_of("?#");
  u.Path = std::string(s.substr(0, pathEnd));
  s.remove_prefix(pathEnd == std::string_view::npos ? s.size() : pathEnd);
  if (s.starts_with('?')) {
    const auto end = s.find('#');
    // The leading '?' is skipped, hence the length end - 1: in "?x#y" the '#' is at 2 and the
    // query is the one character "x".
    u.Query = std::string(s.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  }
  if (s.starts_with('#')) u.Fragment = std::string(s.substr(1));
  return u;
}

std::optional<UriReference> UriReference::TryCreateAbsolute(std::string_view s) {
  // Local paths go first, because "C:\x" would otherwise read as a URI with scheme "c".
  if (auto local = FromLocalPath(s)) return local;
  if (!SchemeEnd(s)) return std::nullopt;
  UriReference u = Parse(s);
  // Hierarchical URIs with an authority always have a rooted path.
  if (u.Authority && u.Path.empty()) u.Path = "/";
  return u;
}

// Moves segments from `rest` to `output`, and a ".." takes the last one back. For "/a/b/../c" the
// output grows to "/a/b", shrinks to "/a" and ends as "/a/c". Every branch shortens `rest`, so the
// loop ends.
std::string UriReference::RemoveDotSegments(std::string_view in) {
  std::string input(in);
  std::string output;
  std::string_view rest = input;
  while (!rest.empty()) {
    if (rest.starts_with("../")) {
      rest.remove_prefix(3);
    } else if (rest.starts_with("./")) {
      rest.remove_prefix(2);
    } else if (rest.starts_with("/./")) {
      rest.remove_prefix(2);
    } else if (rest == "/.") {
      rest = "/";
    } else if (rest.starts_with("/../") || rest == "/..") {
      if (rest == "/..") {
        rest = "/";
      } else {
        // Removes three of the four characters: the slash that stays begins the next segment.
        rest.remove_prefix(3);
      }
      const auto last = output.rfind('/');
      // With nothing left to take back the output stays empty, so "/../x" gives "/x" and never
      // climbs above the root.
      output.erase(last == std::string::npos ? 0 : last);
    } else if (rest == "." || rest == "..") {
      rest = {};
    } else {
      const std::size_t start = rest[0] == '/' ? 1 : 0;
      const auto next = rest.find('/', start);
      const std::size_t len = next == std::string_view::npos ? rest.size() : next;
      output.append(rest.substr(0, len));
      rest.remove_prefix(len);
    }
  }
  return output;
}

UriReference UriReference::Resolve(const UriReference& r) const {
  UriReference t;
  if (r.Scheme) {
    t = r;
    t.Path = RemoveDotSegments(r.Path);
  } else {
    if (r.Authority) {
      t.Authority = r.Authority;
      t.Path = RemoveDotSegments(r.Path);
      t.Query = r.Query;
    } else {
      if (r.Path.empty()) {
        t.Path = Path;
        // An empty reference path keeps the base path, and the base query too unless the reference
        // brings its own.
        t.Query = r.Query ? r.Query : Query;
      } else {
        if (r.Path[0] == '/') {
          t.Path = RemoveDotSegments(r.Path);
        } else {
          std::string merged;
          if (Authority && Path.empty()) {
            merged = "/" + r.Path;
          } else {
            const auto slash = Path.rfind('/');
            // Drops what follows the base's last slash: "c" against "/a/b" merges to "/a/c".
            merged = (slash == std::string::npos ? std::string() : Path.substr(0, slash + 1)) + r.Path;
          }
          t.Path = RemoveDotSegments(merged);
        }
        t.Query = r.Query;
      }
      t.Authority = Authority;
    }
    t.Scheme = Scheme;
  }
  // The base's fragment is never inherited, not even by an empty reference.
  t.Fragment = r.Fragment;
  return t;
}

UriReference UriReference::MakeRelative(const UriReference& target) const {
  const auto host = [](const UriReference& u) { return LowerAscii(u.Authority.value_or("")); };
  // A missing authority counts as an empty one here.
  if (Scheme != target.Scheme || host(*this) != host(target)) return target;
  // Drive paths compare without case, as their file system does.
  const bool drive = Path.size() >= 3 && Path[0] == '/' && IsAlpha(Path[1]) && Path[2] == ':';
  UriReference rel;
  rel.Path = PathDifference(Path, target.Path, !drive);
  // A first segment with a colon would read as a scheme.
  const auto firstSlash = rel.Path.find('/');
  // "x:y" becomes "./x:y", which Parse reads back as a path.
  if (rel.Path.substr(0, firstSlash).find(':') != std::string::npos) rel.Path = "./" + rel.Path;
  rel.Query = target.Query;
  rel.Fragment = target.Fragment;
  return rel;
}

std::string UriReference::ToString() const {
  std::string out;
  if (Scheme) out += *Scheme + ":";
  if (Authority) out += "//" + *Authority;
  out += Path;
  if (Query) out += "?" + *Query;
  if (Fragment) out += "#" + *Fragment;
  return out;
}

std::string UriReference::UnescapeDataString(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '%') {
      out.push_back(s[i++]);
      continue;
    }
    // Collect a run of escapes, so multi-byte characters decode whole.
    const std::size_t start = i;
    std::string bytes;
    // Takes complete escapes only; i + 2 must still lie inside the text, so the '%' ending "100%"
    // is left to the branch below.
    while (i + 2 < s.size() && s[i] == '%' && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      i += 3;
    }
    if (bytes.empty()) {
      out.push_back(s[i++]);  // a lone '%'
    } else {
      // Each byte came from three characters; bytes that are no UTF-8 stay escaped.
      for (std::size_t k = 0; k < bytes.size();) {
        // For "%E2%82%41" the first step covers the two broken bytes, whose six characters are
        // copied back as written; the next step decodes 41 to "A".
        const Utf8Step step = DecodeUtf8(bytes, k);
        if (step.Valid) out.append(bytes, k, step.Length);
        else out.append(s.substr(start + 3 * k, 3 * step.Length));  // every byte of the broken sequence
        k += step.Length;
      }
    }
  }
  return out;
}

}  // namespace Vessa::Helpers
