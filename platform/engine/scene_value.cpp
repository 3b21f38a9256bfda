/*
 * Turns JSON text into a tree of SceneValue and reads it leniently, with a fallback wherever a
 * value is absent or has the wrong form. ParseSceneJson parses the text and Convert copies the
 * result into values that own their data. While a SceneValueReads exists, lookups on the value it
 * watches record their keys, and a typed read that finds the wrong form records a note under the
 * member's key. Without a watcher the same reads give the same results and record nothing.
 */
#include "platform/engine/scene_value.h"

#include <simdjson.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {
// One shared null lets a lookup return a reference even for a missing key, so chained lookups need
// no checks.
const SceneValue& NullValue() {
  static const SceneValue v;
  return v;
}

constexpr std::size_t kMaxJsonDepth = 256;

// Recursion stops beyond depth 256, counting the root as 0, so that nested input cannot exhaust
// the stack. On false, out is not to be used.
bool Convert(simdjson::dom::element e, SceneValue& out, std::size_t depth) {
  if (depth > kMaxJsonDepth) return false;
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::NULL_VALUE:
      out = SceneValue();
      return true;
    case T::BOOL:
      out = SceneValue::MakeBool(bool(e));
      return true;
    case T::INT64:
      // Integers become doubles, so beyond 2^53 they may be rounded: 9007199254740993 is stored as
      // 9007199254740992.
      out = SceneValue::MakeNumber(static_cast<double>(int64_t(e)));
      return true;
    case T::UINT64:
      out = SceneValue::MakeNumber(static_cast<double>(uint64_t(e)));
      return true;
    case T::DOUBLE:
      out = SceneValue::MakeNumber(double(e));
      return true;
    case T::STRING:
      out = SceneValue::MakeString(std::string(std::string_view(e)));
      return true;
    case T::ARRAY: {
      std::vector<SceneValue> items;
      for (auto child : simdjson::dom::array(e)) {
        items.emplace_back();
        if (!Convert(child, items.back(), depth + 1)) return false;
      }
      out = SceneValue::MakeArray(std::move(items));
      return true;
    }
    case T::OBJECT: {
      std::vector<std::pair<std::string, SceneValue>> members;
      for (auto field : simdjson::dom::object(e)) {
        // Members keep their written order and duplicates are kept too; lookups return the first,
        // so {"a":1,"a":2} reads as 1.
        members.emplace_back(std::string(field.key), SceneValue());
        if (!Convert(field.value, members.back().second, depth + 1)) return false;
      }
      out = SceneValue::MakeObject(std::move(members));
      return true;
    }
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

SceneValue SceneValue::MakeBool(bool b) {
  SceneValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = b;
  return v;
}
SceneValue SceneValue::MakeNumber(double d) {
  SceneValue v;
  v.kind_ = Kind::Number;
  v.number_ = d;
  return v;
}
SceneValue SceneValue::MakeString(std::string s) {
  SceneValue v;
  v.kind_ = Kind::String;
  v.string_ = std::move(s);
  return v;
}
SceneValue SceneValue::MakeArray(std::vector<SceneValue> items) {
  SceneValue v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}
SceneValue SceneValue::MakeObject(std::vector<std::pair<std::string, SceneValue>> members) {
  SceneValue v;
  v.kind_ = Kind::Object;
  v.members_ = std::move(members);
  return v;
}

namespace {
// One watcher per thread, null when nothing is being watched.
thread_local SceneValueReads* currentReads = nullptr;
}  // namespace

// Watchers nest: the newest is current and the destructor brings back the outer one, so they must
// end in reverse order on the same thread. The watched value is recognised by its address and has
// to outlive the watcher.
SceneValueReads::SceneValueReads(const SceneValue& watched) : watched_(watched), outer_(currentReads) {
  currentReads = this;
}

SceneValueReads::~SceneValueReads() { currentReads = outer_; }

SceneValueReads* SceneValueReads::Current() { return currentReads; }

void SceneValueReads::Note(std::string_view key) {
  // Stored before the duplicate check, because KeyOf needs the latest key even when it was read
  // before.
  lastKey_ = std::string(key);
  for (const auto& k : read_)
    if (k == key) return;
  read_.push_back(lastKey_);
}

bool SceneValueReads::WasRead(std::string_view key) const {
  if (all_) return true;
  for (const auto& k : read_)
    if (k == key) return true;
  return false;
}

// Compares addresses, since two members may hold equal contents. A value that is no direct member
// gets the last key looked up: an item of the "pictures" list is reported under "pictures".
std::string SceneValueReads::KeyOf(const SceneValue& value) const {
  for (const auto& [k, v] : watched_.members_)
    if (&v == &value) return k;
  return lastKey_;
}

const std::vector<std::pair<std::string, SceneValue>>& SceneValue::Members() const {
  // A caller that walks the whole list can no longer be followed key by key, so every key counts
  // as read.
  if (auto* r = currentReads; r && &r->watched_ == this) r->all_ = true;
  return members_;
}

const SceneValue& SceneValue::operator[](std::string_view key) const {
  // Noted even when the key is missing, which records what the reader asked for.
  if (auto* r = currentReads; r && &r->watched_ == this) r->Note(key);
  if (kind_ == Kind::Object)
    for (auto& [k, v] : members_)
      if (k == key) return v;
  return NullValue();
}

// Asking counts as reading. A key written as null is present here, although typed reads treat it
// as left out.
bool SceneValue::Has(std::string_view key) const {
  if (auto* r = currentReads; r && &r->watched_ == this) r->Note(key);
  if (kind_ != Kind::Object) return false;
  for (auto& m : members_)
    if (m.first == key) return true;
  return false;
}

namespace {
// How a value is written, for a note: texts quoted, numbers as numbers.
std::string WrittenForm(SceneValue::Kind kind, double number, const std::string& text) {
  switch (kind) {
    case SceneValue::Kind::Null:
      return "null";
    case SceneValue::Kind::Bool:
      return "a true or false";
    case SceneValue::Kind::Number: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", number);
      return buffer;
    }
    case SceneValue::Kind::String:
      return "\"" + text + "\"";
    case SceneValue::Kind::Array:
      return "a list";
    case SceneValue::Kind::Object:
      return "an object";
  }
  return "a value";
}

// A finite double may still exceed a float, such as 1e300, and converting it would be undefined
// behaviour.
bool IsFloat(double number) { return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max(); }
bool IsInt(double number) {
  return std::isfinite(number) && std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
         number <= std::numeric_limits<int>::max();
}
bool AreFloats(const std::vector<SceneValue>& items, std::size_t least, std::size_t most) {
  if (items.size() < least || items.size() > most) return false;
  // The kind is tested first, so AsDouble never adds a note of its own here.
  for (const auto& item : items)
    if (!item.IsNumber() || !IsFloat(item.AsDouble())) return false;
  return true;
}
}  // namespace

void SceneValue::NoteWrongKind(std::string_view expected) const {
  auto* r = currentReads;
  if (!r) return;
  // Only the watched settings' own members: a value nested deeper belongs
  // to the reader that walks it, which names its own problems.
  for (const auto& [k, v] : r->watched_.members_)
    if (&v == this) {
      // Reading "fontSize":"14" as an int records: is "14" where a whole number is read.
      r->wrong_.push_back({k, "is " + WrittenForm(kind_, number_, string_) + " where " + std::string(expected) +
                                  " is read"});
      return;
    }
}

// The pattern of the typed reads: the right kind is returned, null gives the fallback silently,
// and other kinds give the fallback with a note. Nothing is converted, so 1 is not true.
bool SceneValue::AsBool(bool fallback) const {
  if (kind_ == Kind::Bool) return bool_;
  if (kind_ != Kind::Null) NoteWrongKind("true or false");
  return fallback;
}

double SceneValue::AsDouble(double fallback) const {
  if (kind_ == Kind::Number) return number_;
  if (kind_ != Kind::Null) NoteWrongKind("a number");
  return fallback;
}

float SceneValue::AsFloat(float fallback) const {
  if (kind_ == Kind::Number && IsFloat(number_)) return static_cast<float>(number_);
  if (kind_ != Kind::Null) NoteWrongKind("a number");
  return fallback;
}

int SceneValue::AsInt(int fallback) const {
  if (kind_ == Kind::Number && IsInt(number_)) return static_cast<int>(number_);
  if (kind_ != Kind::Null) NoteWrongKind("a whole number");
  return fallback;
}

std::string SceneValue::AsString(std::string_view fallback) const {
  if (kind_ == Kind::String) return string_;
  if (kind_ != Kind::Null) NoteWrongKind("a text");
  return std::string(fallback);
}

Vector2 SceneValue::AsVector2(Vector2 fallback) const {
  if (kind_ == Kind::Null) return fallback;
  // A third number (a position written as a vector of three) is left unread.
  if (kind_ != Kind::Array || !AreFloats(items_, 2, 3)) {
    NoteWrongKind("a list of two numbers");
    // A list that is long enough is still used after the note: [1,"x"] gives x = 1 and the
    // fallback's y. The items add no further notes, as they are not members of the watched value.
    if (kind_ != Kind::Array || items_.size() < 2) return fallback;
  }
  return {items_[0].AsFloat(fallback.x), items_[1].AsFloat(fallback.y)};
}

Vector3 SceneValue::AsVector3(Vector3 fallback) const {
  if (kind_ == Kind::Null) return fallback;
  if (kind_ != Kind::Array || !AreFloats(items_, 2, 3)) {
    NoteWrongKind("a list of two or three numbers");
    if (kind_ != Kind::Array || items_.size() < 2) return fallback;
  }
  return {items_[0].AsFloat(fallback.x), items_[1].AsFloat(fallback.y),
          items_.size() > 2 ? items_[2].AsFloat(fallback.z) : fallback.z};
}

Color SceneValue::AsColor(Color fallback) const {
  static constexpr std::string_view kColour = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a list of three or four numbers)";
  if (kind_ == Kind::Null) return fallback;
  if (kind_ == Kind::String) {
    auto c = ParseHexColor(string_);
    if (!c) NoteWrongKind(kColour);
    return c.value_or(fallback);
  }
  if (kind_ != Kind::Array || !AreFloats(items_, 3, 4)) {
    NoteWrongKind(kColour);
    if (kind_ != Kind::Array || items_.size() < 3) return fallback;
  }
  // A list of three means opaque, whatever alpha the fallback has; the fallback's alpha serves
  // only when a fourth item is unusable.
  return {items_[0].AsFloat(fallback.r), items_[1].AsFloat(fallback.g), items_[2].AsFloat(fallback.b),
          items_.size() > 3 ? items_[3].AsFloat(fallback.a) : 1.0f};
}

std::optional<std::size_t> SceneValue::AsName(std::initializer_list<std::string_view> names) const {
  return NameAmong(names.begin(), names.size());
}

std::optional<std::size_t> SceneValue::AsName(const std::vector<std::string_view>& names) const {
  return NameAmong(names.data(), names.size());
}

// The result is a position in the caller's list, so reordering that list changes what an index
// means. Matching is exact, case included.
std::optional<std::size_t> SceneValue::NameAmong(const std::string_view* names, std::size_t count) const {
  if (kind_ == Kind::Null) return std::nullopt;
  if (kind_ == Kind::String)
    for (std::size_t index = 0; index < count; ++index)
      if (names[index] == string_) return index;
  std::string listed = "one of";
  // "one of" has six characters, so a longer text already holds a name and needs a comma: "one of
  // Simple, Sliced".
  for (std::size_t index = 0; index < count; ++index)
    listed += std::string(listed.size() > 6 ? ", " : " ") + std::string(names[index]);
  NoteWrongKind(listed);
  return std::nullopt;
}

std::optional<Color> ParseHexColor(std::string_view t) {
  if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return std::nullopt;
  float ch[4] = {0, 0, 0, 1};
  // Each round reads two digits: three rounds for "#RRGGBB", which leaves alpha at 1, and four for
  // "#RRGGBBAA". "#FF000080" gives red 1 and alpha 128/255, about 0.5.
  for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
    int hi = HexDigit(t[1 + i * 2]), lo = HexDigit(t[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<SceneValue> ParseSceneJson(std::string_view text, std::string* error) {
  simdjson::dom::parser parser;
  // Copies the text with the spare bytes simdjson may read past its end. The parsed elements
  // belong to the parser, so Convert has to copy everything out before this function returns.
  simdjson::padded_string padded(text);
  simdjson::dom::element root;
  auto err = parser.parse(padded).get(root);
  if (err) {
    if (error) *error = simdjson::error_message(err);
    return std::nullopt;
  }
  SceneValue out;
  if (!Convert(root, out, 0)) {
    if (error) *error = "nested too deeply";
    return std::nullopt;
  }
  return out;
}

}  // namespace Engine
