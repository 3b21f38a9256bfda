#include "platform/engine/preferences.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/file_read.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_value.h"

namespace Engine {

namespace {
// Length of the well-formed UTF-8 sequence that starts at s[i], or 0 when
// the byte there starts none (stray continuation bytes, overlong forms,
// surrogates, code points past U+10FFFF, cut-off sequences).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i < n) return 0;
  const auto c1 = static_cast<unsigned char>(s[i + 1]);
  if (c1 < lo || c1 > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Files written before texts were checked hold the bytes of a text that is
// not UTF-8 raw inside a JSON string, which no JSON reader takes. To read
// such a file, each stray byte b is first turned into the code point
// U+10FF00 + b (the top of the last private-use plane, four bytes F4 8F
// BE|BF xx), and the texts read are turned back. Only files that are not
// UTF-8 go through this, so a text of a well-formed file is never changed.
constexpr unsigned char kStrayLead0 = 0xF4, kStrayLead1 = 0x8F;

std::string MarkStrayBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8SequenceLength(text, i);
    if (n > 0) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i++]);  // always 0x80 or above here
    out += static_cast<char>(kStrayLead0);
    out += static_cast<char>(kStrayLead1);
    out += static_cast<char>(0xBC | (b >> 6));
    out += static_cast<char>(0x80 | (b & 0x3F));
  }
  return out;
}

std::string UnmarkStrayBytes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c2 = i + 2 < s.size() ? static_cast<unsigned char>(s[i + 2]) : 0;
    if (i + 3 < s.size() && static_cast<unsigned char>(s[i]) == kStrayLead0 &&
        static_cast<unsigned char>(s[i + 1]) == kStrayLead1 && (c2 == 0xBE || c2 == 0xBF)) {
      out += static_cast<char>(((c2 & 0x03) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3F));
      i += 3;
      continue;
    }
    out += s[i];
  }
  return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
  }
}

bool ParseHex(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// A key or a string value: a JSON string when it is UTF-8, otherwise
// {"hex": "<its bytes>"}, so that any text a caller stores reads back as
// it was and the file stays JSON.
void AppendText(std::string& out, std::string_view s) {
  if (IsValidUtf8(s)) {
    AppendJsonString(out, s);
    return;
  }
  out += "{\"hex\":\"";
  AppendHex(out, s);
  out += "\"}";
}

bool ReadText(const SceneValue& v, bool strayBytesMarked, std::string& out) {
  if (v.IsString()) {
    out = strayBytesMarked ? UnmarkStrayBytes(v.AsString()) : v.AsString();
    return true;
  }
  return v.IsObject() && v["hex"].IsString() && ParseHex(v["hex"].AsString(), out);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  const FileReadResult read = ReadRegularFile(file_, MostBytes);
  if (read.Status == FileReadStatus::Missing) return;
  std::string why;
  if (read.Status == FileReadStatus::NotAFile)
    why = "it is not a file";
  else if (read.Status == FileReadStatus::TooLarge)
    why = "it is larger than " + std::to_string(MostBytes) + " bytes";
  else if (!read.Ok())
    why = "it cannot be opened";
  else if (!Deserialize(read.Bytes))
    why = "it is not a preferences file";
  if (!why.empty()) {
    loadFailed_ = true;
    KeepAside(why);
  } else if (droppedEntries_ > 0) {
    KeepAside(std::to_string(droppedEntries_) + " of its entries cannot be read");
  }
}

bool Preferences::KeepAside(const std::string& why) {
  std::string error;
  aside_ = loadFailed_ ? MoveAside(file_, &error) : CopyAside(file_, &error);
  const std::string what = loadFailed_ ? "the settings start from their defaults"
                                       : "the settings it could read are kept, the others start from their defaults";
  if (aside_.empty()) {
    LogWarning("preferences: \"" + file_.string() + "\" cannot be read (" + why + ") and could not be kept aside (" +
               error + "); " + what + " and it is not replaced");
    return false;
  }
  LogWarning("preferences: \"" + file_.string() + "\" cannot be read (" + why + "); " +
             (loadFailed_ ? "moved to \"" : "a copy is kept as \"") + aside_.string() + "\", " + what);
  return true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

namespace {
// Floats by their bits: a NaN stored again is no change, while 0 and -0
// stay apart as the file writes them.
bool SameValue(const Preferences::Value& a, const Preferences::Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}
}  // namespace

// Storing what a key already holds changes nothing, so that a boot which
// sets every value it reads writes no file.
void Preferences::Put(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (SameValue(it->second, v)) return;
    it->second = std::move(v);
  } else {
    values_.emplace(std::string(key), std::move(v));
  }
  dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int v) { Put(key, Value(v)); }

void Preferences::SetFloat(std::string_view key, float v) { Put(key, Value(v)); }

void Preferences::SetString(std::string_view key, std::string v) { Put(key, Value(std::move(v))); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Preferences::Save() {
  if (!dirty_) return true;
  // What the file held and could not be read would be lost with the
  // rewrite: it is kept aside first, or nothing is replaced.
  if ((loadFailed_ || droppedEntries_ > 0) && aside_.empty()) {
    std::error_code ec;
    const bool there = std::filesystem::symlink_status(file_, ec).type() != std::filesystem::file_type::not_found;
    if (there && !KeepAside("it did not load whole")) return false;
  }
  std::string error;
  if (!WriteFileAtomically(file_, Serialize(), &error)) {
    LogWarning("preferences: " + error + "; the last saved file stays");
    return false;
  }
  dirty_ = false;
  loadFailed_ = false;
  droppedEntries_ = 0;
  return true;
}

std::string Preferences::Serialize() const {
  std::string out = "{\"format\":1,\"entries\":[";
  bool first = true;
  for (auto& [k, v] : values_) {
    if (!first) out += ',';
    first = false;
    out += "\n{\"key\":";
    AppendText(out, k);
    if (auto* i = std::get_if<int>(&v)) {
      out += ",\"type\":\"int\",\"value\":" + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&v)) {
      out += ",\"type\":\"float\",\"value\":";
      if (std::isnan(*f))
        out += "\"NaN\"";
      else if (std::isinf(*f))
        out += *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      else {
        // The shortest text that reads back as the same float.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        out.append(buf, r.ptr);
      }
    } else {
      out += ",\"type\":\"string\",\"value\":";
      AppendText(out, std::get<std::string>(v));
    }
    out += '}';
  }
  out += "\n]}\n";
  return out;
}

namespace {
// One entry of the file; false when it cannot be read.
bool ReadEntry(const SceneValue& e, bool strayBytesMarked, std::string& key, Preferences::Value& value) {
  if (!ReadText(e["key"], strayBytesMarked, key)) return false;
  const std::string type = e["type"].AsString("");
  const SceneValue& v = e["value"];
  if (type == "int") {
    if (!v.IsNumber()) return false;
    double d = v.AsDouble();
    if (std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) return false;
    value = static_cast<int>(d);
    return true;
  }
  if (type == "float") {
    if (v.IsNumber()) {
      double d = v.AsDouble();
      if (!(std::fabs(d) <= 3.4028234663852886e38)) return false;
      value = static_cast<float>(d);
    } else if (v.IsString() && v.AsString() == "NaN") {
      value = std::nanf("");
    } else if (v.IsString() && v.AsString() == "Infinity") {
      value = INFINITY;
    } else if (v.IsString() && v.AsString() == "-Infinity") {
      value = -INFINITY;
    } else {
      return false;
    }
    return true;
  }
  if (type == "string") {
    std::string text;
    if (!ReadText(v, strayBytesMarked, text)) return false;
    value = std::move(text);
    return true;
  }
  return false;
}
}  // namespace

bool Preferences::Deserialize(std::string_view text) {
  const bool strayBytes = !IsValidUtf8(text);
  auto root = strayBytes ? ParseSceneJson(MarkStrayBytes(text)) : ParseSceneJson(text);
  if (!root || !root->IsObject() || !(*root)["entries"].IsArray()) return false;
  std::map<std::string, Value, std::less<>> values;
  int dropped = 0;
  // A bad entry loses only itself.
  for (const SceneValue& e : (*root)["entries"].Items()) {
    std::string key;
    Value value;
    if (ReadEntry(e, strayBytes, key, value))
      values.insert_or_assign(std::move(key), std::move(value));
    else
      ++dropped;
  }
  values_ = std::move(values);
  droppedEntries_ = dropped;
  dirty_ = false;
  return true;
}

}  // namespace Engine
