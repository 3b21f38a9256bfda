#pragma once
// A parsed scene description value: null, bool, number, string, array or
// object with its members in file order. Kept apart from the JSON parser so
// that components reading their settings include nothing heavy.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

class SceneValueReads;

class SceneValue {
public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  SceneValue() = default;
  static SceneValue MakeBool(bool b);
  static SceneValue MakeNumber(double d);
  static SceneValue MakeString(std::string s);
  static SceneValue MakeArray(std::vector<SceneValue> items);
  static SceneValue MakeObject(std::vector<std::pair<std::string, SceneValue>> members);

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsNumber() const { return kind_ == Kind::Number; }

  // A member; a shared null value when absent or when this is no object.
  const SceneValue& operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  const std::vector<SceneValue>& Items() const { return items_; }
  // Counts as reading every member (SceneValueReads).
  const std::vector<std::pair<std::string, SceneValue>>& Members() const;

  // Typed reads: the value when it has that type, otherwise the fallback.
  // A member of the settings a scene load watches (SceneValueReads) that is
  // given (not null) but cannot be read as asked is noted there, so the load
  // names the component, the object and the key instead of keeping the
  // default in silence.
  bool AsBool(bool fallback = false) const;
  double AsDouble(double fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  // Integral numbers in int range only.
  int AsInt(int fallback = 0) const;
  const std::string& AsString() const {
    if (kind_ != Kind::String && kind_ != Kind::Null) NoteWrongKind("a text");
    return string_;
  }
  std::string AsString(std::string_view fallback) const;
  // [x, y] / [x, y, z] / [r, g, b(, a)] arrays.
  Vector2 AsVector2(Vector2 fallback = {}) const;
  Vector3 AsVector3(Vector3 fallback = {}) const;
  // [r, g, b(, a)] or "#RRGGBB" / "#RRGGBBAA".
  Color AsColor(Color fallback = Color::White()) const;
  // The index of the text among `names`, for a setting that is one of an
  // enumeration's names; nullopt when absent, of another kind or not listed
  // (the last two noted as above, with the names it may take).
  std::optional<std::size_t> AsName(std::initializer_list<std::string_view> names) const;
  std::optional<std::size_t> AsName(const std::vector<std::string_view>& names) const;

private:
  friend class SceneValueReads;
  // Notes, when this is a watched member, that it is no `expected`.
  void NoteWrongKind(std::string_view expected) const;
  std::optional<std::size_t> NameAmong(const std::string_view* names, std::size_t count) const;
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<SceneValue> items_;
  std::vector<std::pair<std::string, SceneValue>> members_;
};

// The member keys read from one value while this lives on the thread: the
// scene load watches each component's settings as its LoadProperties runs,
// so that it can name the keys a scene gives and no component reads. A read
// is operator[] or Has; Members counts as reading them all.
class SceneValueReads {
public:
  explicit SceneValueReads(const SceneValue& watched);
  ~SceneValueReads();
  SceneValueReads(const SceneValueReads&) = delete;
  SceneValueReads& operator=(const SceneValueReads&) = delete;

  const SceneValue& Watched() const { return watched_; }
  bool WasRead(std::string_view key) const;
  // The key of the last read, so that a value taken out of the watched one
  // (props["Key"], absent or not) can be named.
  const std::string& LastKey() const { return lastKey_; }
  // The key of `value` when it is one of the watched value's members,
  // otherwise the last key read.
  std::string KeyOf(const SceneValue& value) const;
  // The reads under way on this thread; null when none.
  static SceneValueReads* Current();
  // A watched member given in a form its read could not take: the key and
  // what was wrong with it ("is \"14\" where a number is read").
  struct WrongValue {
    std::string Key;
    std::string Problem;
  };
  const std::vector<WrongValue>& WrongValues() const { return wrong_; }

private:
  friend class SceneValue;
  void Note(std::string_view key);
  const SceneValue& watched_;
  SceneValueReads* outer_;
  std::vector<std::string> read_;
  std::vector<WrongValue> wrong_;
  std::string lastKey_;
  bool all_ = false;
};

// Parses JSON text; on bad input returns nullopt and sets error.
std::optional<SceneValue> ParseSceneJson(std::string_view text, std::string* error = nullptr);
// "#RRGGBB" or "#RRGGBBAA"; nullopt otherwise.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace Engine
