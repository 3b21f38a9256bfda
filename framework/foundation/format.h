#pragma once
// Composite formatting of patterns such as "{0}", "{1,8}", "{0,-8}",
// "{0:D3}", "{1:00}", "{0:0.00}", "{0:0}%", doubled braces for literal ones.
// Numbers take the invariant culture: "." decimal point, "," group
// separator in groups of three, "-" negative sign.
//
// Number texts:
//  - no format, "G" or "R": integers in decimal; float and double in their
//    shortest text that reads back to the same value ("0.1", "1E+20",
//    "1.5E-05", "-0"), in fixed notation while the decimal exponent is
//    between -4 and 14 (-4 and 6 for float; longer digit strings widen the
//    upper bound to their length) and in "E+dd" notation beyond;
//  - "D", "X" (integers only), "F", "N", "E", "G", "P", "C" with an optional
//    precision of one or two digits: the standard numeric formats; fixed and
//    exponent forms of float and double are rounded correctly from the exact
//    binary value (an exact tie goes to the even digit);
//  - any other text: a custom pattern of "0", "#", ".", ",", "%", "‰",
//    "E+0", quoted literals, "\" escapes and ";" sections. Custom patterns
//    round the number's 15 (float: 7) significant digits half away from zero,
//    so 2.5 under "0" is "3" and 0.125 under "0.00" is "0.13".
//  - NaN, "Infinity", "-Infinity" whatever the format. A number that rounds
//    to zero shows no sign, except -0.0 under no format, "G" or "R".
// Booleans read "True"/"False", absent text reads empty; their formats are
// ignored, as are those of texts and objects.
//
// Format strings may come from data: a malformed one is a FormatException,
// never a crash or an unbounded output (precision is at most 99, alignment
// and index below 1,000,000).
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/foundation/text.h"

#include "framework/foundation/errors.h"

namespace Vessa {

// The messages of the format errors; the texts live with the other kinds' in errors.h.
struct FormatMessages {
  static constexpr std::string_view InvalidFormat = ErrorMessages::InvalidFormat;
  static constexpr std::string_view IndexOutOfRange = ErrorMessages::FormatIndexOutOfRange;
  static constexpr std::string_view BadFormatSpecifier = ErrorMessages::BadFormatSpecifier;
};

namespace Internal {
template <class T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                        !std::same_as<T, char32_t>;

template <class T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() };
};
}  // namespace Internal

// One argument of a composite format: a number of a fixed kind, a flag, a
// text (absent text included) or the text of an object's ToString. Holds
// views of the texts it is given: make it for the duration of one call.
class FormatArg {
public:
  enum class Kinds : std::uint8_t { Null, Int32, UInt32, Int64, UInt64, Single, Double, Boolean, Text };

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : kind_(Kinds::Boolean) { u_.B = v; }
  FormatArg(char c) : kind_(Kinds::Text), owned_(1, c), owns_(true) {}
  template <Internal::FormatInteger T>
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = sizeof(T) <= 4 ? Kinds::Int32 : Kinds::Int64;
      u_.I = static_cast<std::int64_t>(v);
    } else {
      kind_ = sizeof(T) <= 4 ? Kinds::UInt32 : Kinds::UInt64;
      u_.U = static_cast<std::uint64_t>(v);
    }
  }
  FormatArg(float v) : kind_(Kinds::Single) { u_.F = v; }
  FormatArg(double v) : kind_(Kinds::Double) { u_.D = v; }
  FormatArg(const char* s) : kind_(s ? Kinds::Text : Kinds::Null), text_(s ? s : "") {}
  FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
  // Other pointers would silently read as a flag; give the value or its text.
  template <class T>
  FormatArg(T*) = delete;
  FormatArg(std::string_view s) : kind_(Kinds::Text), text_(s) {}
  FormatArg(const std::string& s) : kind_(Kinds::Text), text_(s) {}
  FormatArg(const NullableString& s) : kind_(s ? Kinds::Text : Kinds::Null) {
    if (s) text_ = *s;
  }
  // Any object with a ToString(); its text is taken at once.
  template <class T>
    requires Internal::HasToStringMember<T> && (!std::is_convertible_v<const T&, std::string_view>)
  FormatArg(const T& v) {
    SetOwned(v.ToString());
  }
  template <class T>
    requires Internal::HasToStringMember<T>
  FormatArg(const std::shared_ptr<T>& p) {
    if (p) SetOwned(p->ToString());
  }

  Kinds Kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kinds::Null; }
  std::int64_t Int() const { return u_.I; }
  std::uint64_t UInt() const { return u_.U; }
  float Single() const { return u_.F; }
  double Double() const { return u_.D; }
  bool Boolean() const { return u_.B; }
  std::string_view Text() const { return owns_ ? std::string_view(owned_) : text_; }

private:
  template <class S>
  void SetOwned(S&& s) {
    if constexpr (std::is_convertible_v<S, std::string_view>) {
      kind_ = Kinds::Text;
      owned_ = std::string(std::string_view(s));
      owns_ = true;
    } else {
      // A nullable text.
      if (s) {
        kind_ = Kinds::Text;
        owned_ = std::string(*s);
        owns_ = true;
      }
    }
  }

  Kinds kind_ = Kinds::Null;
  union {
    std::int64_t I;
    std::uint64_t U;
    float F;
    double D;
    bool B;
  } u_{0};
  std::string_view text_;
  std::string owned_;
  bool owns_ = false;
};

// The composite format of `format` with `args`; see the top of this file.
std::string Format(std::string_view format, std::span<const FormatArg> args);
inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}
template <class... A>
std::string Format(std::string_view format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};
  return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
}
// Appends instead of returning; `out` is unchanged when the format fails.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// The text of one value under a format item's format ("D3", "0.00", "X2").
std::string ToString(const FormatArg& value, std::string_view format = {});

}  // namespace Vessa
