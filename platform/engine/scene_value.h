#pragma once
// A parsed scene description value: null, bool, number, string, array or
// object with its members in file order. Kept apart from the JSON parser so
// that components reading their settings include nothing heavy.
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
  bool AsBool(bool fallback = false) const { return kind_ == Kind::Bool ? bool_ : fallback; }
  double AsDouble(double fallback = 0) const { return kind_ == Kind::Number ? number_ : fallback; }
  float AsFloat(float fallback = 0) const;
  // Integral numbers in int range only.
  int AsInt(int fallback = 0) const;
  const std::string& AsString() const { return string_; }
  std::string AsString(std::string_view fallback) const { return kind_ == Kind::String ? string_ : std::string(fallback); }
  // [x, y] / [x, y, z] / [r, g, b(, a)] arrays.
  Vector2 AsVector2(Vector2 fallback = {}) const;
  Vector3 AsVector3(Vector3 fallback = {}) const;
  // [r, g, b(, a)] or "#RRGGBB" / "#RRGGBBAA".
  Color AsColor(Color fallback = Color::White()) const;

private:
  friend class SceneValueReads;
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

private:
  friend class SceneValue;
  void Note(std::string_view key);
  const SceneValue& watched_;
  SceneValueReads* outer_;
  std::vector<std::string> read_;
  std::string lastKey_;
  bool all_ = false;
};

// Parses JSON text; on bad input returns nullopt and sets error.
std::optional<SceneValue> ParseSceneJson(std::string_view text, std::string* error = nullptr);
// "#RRGGBB" or "#RRGGBBAA"; nullopt otherwise.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace Engine
