/*
 * Turns values into text by composite patterns such as "{0,-8:F2}", by standard numeric letters or
 * by custom digit patterns. AppendComposite scans the pattern and hands each item to AppendValue,
 * which chooses a path by the argument's kind. Decimal output passes through a Number, a digit
 * string with a scale: one function builds it from the value, RoundNumber cuts it, and an Append
 * function lays it out. The layout functions trust that the Number has been rounded already. No
 * state outlives a call, and malformed patterns end in a FormatException.
 */
#include "framework/foundation/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

constexpr int kMaxPrecision = 99;       // one or two precision digits, as the platform reads them
constexpr int kIndexLimit = 1'000'000;  // index and alignment bound of a format item
constexpr int kDoubleDigits = 15;       // digits of a double under custom patterns and "G" widening
constexpr int kSingleDigits = 7;

[[noreturn]] void ThrowInvalidFormat() { throw FormatException(std::string(FormatMessages::InvalidFormat)); }
[[noreturn]] void ThrowBadSpecifier() { throw FormatException(std::string(FormatMessages::BadFormatSpecifier)); }

// A decimal number: 0.Digits x 10^Scale. Digits has no leading zeros; the
// empty digit string is zero.
struct Number {
  bool Negative = false;
  // Marks numbers that came from floating point, so that "G" can keep the sign of a negative zero.
  bool Floating = false;
  std::string Digits;
  // Place of the decimal point, counted from the first digit: 123.45 is "12345" with Scale 3, and
  // 0.0012 is "12" with Scale -2.
  int Scale = 0;
};

// Trailing zeros stay, unlike in FromCharsText: 100 becomes "100" with Scale 3. AppendInteger
// prints Digits directly for "G" and "D", so stripping them here would turn 100 into 1.
Number FromMagnitude(std::uint64_t magnitude, bool negative) {
  Number n;
  n.Negative = negative;
  if (magnitude == 0) {
    n.Negative = false;
    return n;
  }
  // The largest 64-bit value has 20 digits, so the conversion always fits.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  n.Digits.assign(buf, r.ptr);
  n.Scale = static_cast<int>(n.Digits.size());
  return n;
}

Number FromSigned(std::int64_t v) {
  // The magnitude of the most negative value fits only in unsigned arithmetic.
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  return FromMagnitude(mag, v < 0);
}

// Parses the text of std::to_chars (fixed or scientific) into a Number.
Number FromCharsText(std::string_view text, bool negative) {
  Number n;
  n.Negative = negative;
  n.Floating = true;
  int exponent = 0;
  const auto e = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, e);
  if (e != std::string_view::npos) {
    std::string_view ex = text.substr(e + 1);
    // std::from_chars accepts no plus sign; left in place, "+02" would fail to parse and the
    // exponent would stay 0.
    if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  }
  int intDigits = 0;
  bool seenPoint = false;
  for (const char c : mantissa) {
    if (c == '.') {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') continue;
    if (!seenPoint) ++intDigits;
    n.Digits.push_back(c);
  }
  // Leading zeros move the scale; trailing zeros carry nothing.
  std::size_t lead = 0;
  while (lead < n.Digits.size() && n.Digits[lead] == '0') ++lead;
  // All digits were zero. Negative is left as given, so that -0.0 can still be told from 0.0.
  if (lead == n.Digits.size()) {
    n.Digits.clear();
    n.Scale = 0;
    return n;
  }
  n.Digits.erase(0, lead);
  while (!n.Digits.empty() && n.Digits.back() == '0') n.Digits.pop_back();
  // "1.2345e+02" has one integer digit, no leading zeros and exponent 2, so Scale is 3. "0.05"
  // collects "005", with one integer digit and two leading zeros, so Scale is -1.
  n.Scale = intDigits - static_cast<int>(lead) + exponent;
  return n;
}

template <class F>
Number FloatShortest(F v) {
  // Without a precision, std::to_chars writes the fewest digits that read back as the same value.
  // The sign travels separately through std::signbit, which also sees it on -0.0, where a
  // comparison with zero would not.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromCharsText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(v));
}

template <class F>
Number FloatSignificant(F v, int digits) {
  char buf[160];
  // Scientific precision counts only the digits after the point, hence one less than the
  // significant digits wanted.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, digits - 1);
  return FromCharsText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(v));
}

template <class F>
Number FloatFixed(F v, int decimals) {
  // Large enough for every double's integer digits plus the widest precision.
  char buf[512];
  // The value is rounded here to `decimals` places, so the RoundNumber call in AppendStandard
  // finds nothing more to cut.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimals);
  return FromCharsText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(v));
}

// Cuts the digits at `pos` digits after the decimal scale origin, halves
// rounding away from zero. A result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
  std::string& d = n.Digits;
  const int size = static_cast<int>(d.size());
  // `i` ends at the first digit to drop, or at the end when there are fewer digits than `pos`. A
  // negative `pos` leaves it at 0, which makes the number zero.
  int i = 0;
  while (i < pos && i < size) ++i;
  if (i == pos && i < size && d[static_cast<std::size_t>(i)] >= '5') {
    while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '9') --i;
    // Nines passed on the way back turn into trailing zeros and are simply dropped: "1299" cut at
    // 3 becomes "13", with the scale unchanged.
    if (i > 0) {
      ++d[static_cast<std::size_t>(i - 1)];
    } else {
      // The carry ran out of the front: "999" with Scale 3 cut at 2 becomes "1" with Scale 4,
      // which is 1000. The same path takes 0.7 cut at 0 to 1.
      ++n.Scale;
      d[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '0') --i;
  }
  if (i == 0) {
    n.Scale = 0;
    n.Negative = false;
  }
  d.resize(static_cast<std::size_t>(i));
}

// Zeros fill the exponent up to `minDigits` but a longer one is never cut: 5 with three digits and
// a plus sign gives "E+005".
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out.push_back(expChar);
  if (value < 0) {
    out.push_back('-');
    value = -value;
  } else if (positiveSign) {
    out.push_back('+');
  }
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int len = static_cast<int>(r.ptr - buf);
  for (int k = len; k < minDigits; ++k) out.push_back('0');
  out.append(buf, r.ptr);
}

// Hands out the digits from left to right and then zeros without end, so the layout functions need
// no padding of their own. It refers to the Number's string, which must outlive it and stay
// unchanged.
struct DigitReader {
  const std::string& Digits;
  std::size_t Next = 0;
  bool More() const { return Next < Digits.size(); }
  char Take() { return More() ? Digits[Next++] : '0'; }
};

// Writes the magnitude only; the caller has already put the sign or bracket in front.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  DigitReader dig{n.Digits};
  int digPos = n.Scale;
  if (digPos > 0) {
    std::string whole;
    for (int k = 0; k < digPos; ++k) whole.push_back(dig.Take());
    if (grouped) {
      // The first group takes what is left over from threes, or a full three so that no comma
      // leads: seven digits split as 1,234,567 and six as 123,456.
      const std::size_t first = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
      out.append(whole, 0, first);
      for (std::size_t k = first; k < whole.size(); k += 3) {
        out.push_back(',');
        out.append(whole, k, 3);
      }
    } else {
      out += whole;
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    // A negative scale means zeros between the point and the first digit: 0.0012 with four
    // decimals has Scale -2, so two zeros go out and the digits fill the other two places.
    if (digPos < 0) {
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<std::size_t>(zeros), '0');
      decimals -= zeros;
    }
    while (decimals-- > 0) out.push_back(dig.Take());
  }
}

void AppendScientific(std::string& out, const Number& n, int digits, char expChar) {
  DigitReader dig{n.Digits};
  out.push_back(dig.Take());
  if (digits != 1) out.push_back('.');
  while (--digits > 0) out.push_back(dig.Take());
  // One digit stands before the point, so the exponent is Scale - 1. Zero has Scale 0 and would
  // otherwise show an exponent of -1.
  AppendExponent(out, n.Digits.empty() ? 0 : n.Scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
  int digPos = n.Scale;
  bool scientific = false;
  // Small numbers stay in fixed form down to Scale -3: 0.0001 is written out, while 0.00001 has
  // Scale -4 and becomes 1E-05.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  DigitReader dig{n.Digits};
  if (digPos > 0) {
    do {
      out.push_back(dig.Take());
    } while (--digPos > 0);
  } else {
    out.push_back('0');
  }
  // digPos is 0 once the integer digits are out, and below 0 only when zeros must come before the
  // first digit. A whole number leaves no digits over and gets no point.
  if (dig.More() || digPos < 0) {
    out.push_back('.');
    for (; digPos < 0; ++digPos) out.push_back('0');
    while (dig.More()) out.push_back(dig.Take());
  }
  if (scientific) AppendExponent(out, n.Scale - 1, expChar, 2, true);
}

// A standard format is one ASCII letter and at most two precision digits;
// anything else is a custom pattern (letter 0).
struct Specifier {
  char Letter = 0;
  // -1 means that no precision was given, and each format then picks its own default.
  int Precision = -1;
};

Specifier ParseSpecifier(std::string_view f) {
  Specifier s;
  if (f.empty()) {
    s.Letter = 'G';
    return s;
  }
  const char c = f[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  // The length limit sends "F100" to the custom patterns, just as the digit check below does with
  // "F2x".
  if (!letter || f.size() > 3) return s;
  int precision = -1;
  for (std::size_t k = 1; k < f.size(); ++k) {
    if (f[k] < '0' || f[k] > '9') return s;
    precision = (precision < 0 ? 0 : precision * 10) + (f[k] - '0');
  }
  s.Letter = c;
  s.Precision = precision;
  return s;
}

// The standard numeric formats shared by integers and floating numbers, on
// a Number already rounded by its maker where the precision needs it.
void AppendStandard(std::string& out, Number n, char letter, int precision) {
  switch (letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (precision < 0) precision = 2;
      // RoundNumber counts from the first digit, so the integer digits are added to the decimals:
      // 1234.567 with two decimals is cut at 4 + 2, giving 1234.57.
      RoundNumber(n, n.Scale + precision);
      if (n.Negative) out.push_back('-');
      AppendFixed(out, n, precision, letter == 'N' || letter == 'n');
      return;
    }
    case 'E':
    case 'e': {
      if (precision < 0) precision = 6;
      ++precision;
      RoundNumber(n, precision);
      if (n.Negative) out.push_back('-');
      AppendScientific(out, n, precision, letter);
      return;
    }
    case 'P':
    case 'p': {
      if (precision < 0) precision = 2;
      // Moving the scale by two multiplies by 100 without touching the digits: 0.1234 becomes
      // 12.34. Zero keeps Scale 0, as it has no digits to move.
      if (!n.Digits.empty()) n.Scale += 2;
      RoundNumber(n, n.Scale + precision);
      if (n.Negative) out.push_back('-');
      AppendFixed(out, n, precision, true);
      out += " %";
      return;
    }
    case 'C':
    case 'c': {
      if (precision < 0) precision = 2;
      RoundNumber(n, n.Scale + precision);
      // Parentheses stand for the minus sign here, so the closing one below must depend on the
      // same flag. RoundNumber has already cleared it if nothing was left.
      if (n.Negative) out.push_back('(');
      out += "\xC2\xA4";  // the invariant currency sign
      AppendFixed(out, n, precision, true);
      if (n.Negative) out.push_back(')');
      return;
    }
    case 'G':
    case 'g': {
      // Read before rounding, because RoundNumber clears the sign of a zero.
      const bool keepNegativeZero = n.Floating && n.Negative;
      int maxDigits = precision > 0 ? precision : static_cast<int>(n.Digits.size());
      RoundNumber(n, maxDigits);
      if (n.Negative || (keepNegativeZero && n.Digits.empty())) out.push_back('-');
      if (maxDigits < 1) maxDigits = 1;
      AppendGeneral(out, n, maxDigits, letter == 'G' ? 'E' : 'e');
      return;
    }
    default:
      // Letters with no format for the value's kind end here, for example "R" with an integer.
      ThrowBadSpecifier();
  }
}

// Finds the start of pattern section `section` (0, 1 or 2); a missing or
// empty section gives the first.
std::size_t FindSection(std::string_view f, int section) {
  if (section == 0) return 0;
  std::size_t src = 0;
  while (src < f.size()) {
    const char ch = f[src++];
    // Quoted and escaped characters are skipped, so a semicolon among them does not end a section.
    if (ch == '\'' || ch == '"') {
      while (src < f.size() && f[src++] != ch) {
      }
    } else if (ch == '\\') {
      if (src < f.size()) ++src;
    } else if (ch == ';') {
      if (--section != 0) continue;
      // In "0;;none" section 1 is empty and falls back to the start, while section 2 begins at
      // index 3.
      if (src < f.size() && f[src] != ';') return src;
      return 0;
    }
  }
  return 0;
}

bool IsPerMille(std::string_view f, std::size_t i) {
  // The per mille sign takes three bytes in UTF-8. The length is checked first so that a cut-off
  // sequence at the end is not read past.
  return i + 2 < f.size() && static_cast<unsigned char>(f[i]) == 0xE2 && static_cast<unsigned char>(f[i + 1]) == 0x80 &&
         static_cast<unsigned char>(f[i + 2]) == 0xB0;
}

// Custom numeric patterns.
void AppendCustom(std::string& out, Number n, std::string_view f) {
  // Works in two passes over one section. The first counts placeholders and finds the point,
  // commas, scaling and exponent; the second walks the same characters again and writes. Both must
  // agree on what counts as quoted, escaped or an exponent, or digits land in the wrong places.
  int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
  bool scientific = false;
  int thousandPos = -1, thousandCount = 0;
  bool thousandSeps = false;
  int scaleAdjust = 0;
  std::size_t section = FindSection(f, n.Digits.empty() ? 2 : n.Negative ? 1 : 0);

  // Repeats at most once, when rounding leaves zero and the pattern has a section of its own for
  // it: 0.3 under "0;-0;none" rounds to zero in the first section and is then written as "none".
  // All counters restart because they belong to the section.
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandCount = 0;
    thousandSeps = false;
    scaleAdjust = 0;
    std::size_t src = section;
    while (src < f.size() && f[src] != ';') {
      if (IsPerMille(f, src)) {
        scaleAdjust += 3;
        src += 3;
        continue;
      }
      const char ch = f[src++];
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Commas before the first placeholder or after the point have no effect.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              // Adjacent commas are counted together. If a placeholder came between them, the
              // earlier comma was a group separator.
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < f.size() && f[src++] != ch) {
          }
          break;
        case '\\':
          if (src < f.size()) ++src;
          break;
        case 'E':
        case 'e':
          // Only an E followed by 0, +0 or -0 is an exponent; any other is plain text.
          if (src < f.size() &&
              (f[src] == '0' || ((f[src] == '+' || f[src] == '-') && src + 1 < f.size() && f[src + 1] == '0'))) {
            while (++src < f.size() && f[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas right before the point divide by 1000 each: "0,," shows 1234567 as 1. Commas with
      // placeholders after them, as in "#,##0", ask for grouping.
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (!n.Digits.empty()) {
      n.Scale += scaleAdjust;
      // With an exponent, every placeholder is a significant digit. Otherwise the integer digits
      // and the places after the point are kept: 1.256 under "0.00" is cut at 1 + 3 - 1 = 3
      // digits, giving 1.26.
      const int pos = scientific ? digitCount : n.Scale + digitCount - decimalPos;
      RoundNumber(n, pos);
      if (n.Digits.empty()) {
        const std::size_t zero = FindSection(f, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      n.Negative = false;
      n.Scale = 0;
    }
    break;
  }

  // Both now count from the point: firstDigit is the number of integer places that must be shown,
  // and lastDigit is zero or minus the number of decimals that must be. "00.0#" gives 2 and -1.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place of the next digit, counted leftwards from the point. adjust compares the
    // digits with the placeholders before the point: 1234 under "0.0" has 3 digits too many, and 5
    // under "000" leaves 2 places empty, so adjust is -2.
    digPos = std::max(n.Scale, decimalPos);
    adjust = n.Scale - decimalPos;
  }

  // Where group separators go, counted in digits from the decimal point:
  // the pattern is walked forwards, the groups are known from the right.
  std::vector<int> groupAt;
  if (thousandSeps) {
    // Empty placeholders are taken off, but zeros forced by the pattern are printed and so count
    // for grouping. 1234567 gives groups at 3 and 6.
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    const int numDigits = std::max(firstDigit, totalDigits);
    for (int g = 3; g < numDigits; g += 3) groupAt.push_back(g);
  }
  int groupIndex = static_cast<int>(groupAt.size()) - 1;
  auto maybeGroup = [&] {
    // Must run after a digit is written and before digPos goes down: for 1234, digPos is 4 after
    // the "1", one more than the group at 3, so the comma goes there.
    if (thousandSeps && digPos > 1 && groupIndex >= 0 && digPos == groupAt[static_cast<std::size_t>(groupIndex)] + 1) {
      out.push_back(',');
      --groupIndex;
    }
  };

  // A negative section of its own writes whatever sign it wants, so the minus is added only when
  // the first section is used.
  if (n.Negative && section == 0 && !n.Digits.empty()) out.push_back('-');

  DigitReader dig{n.Digits};
  bool decimalWritten = false;
  std::size_t src = section;
  while (src < f.size() && f[src] != ';') {
    if (IsPerMille(f, src)) {
      out += "\xE2\x80\xB0";
      src += 3;
      continue;
    }
    char ch = f[src++];
    // Digits beyond the placeholders all go out before the first placeholder or the point: 1234
    // under "0" writes 123 here and leaves the 4 for the placeholder.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      while (adjust > 0) {
        out.push_back(dig.Take());
        maybeGroup();
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        if (adjust < 0) {
          ++adjust;
          // No digit reaches this place yet. It shows a zero from the first '0' of the pattern
          // onwards, and nothing before it.
          c = digPos <= firstDigit ? '0' : 0;
        } else {
          // Once the digits are used up, zeros continue only to the last '0' of the pattern: 1.5
          // under "0.00#" gives 1.50.
          c = dig.More() ? dig.Take() : digPos > lastDigit ? '0' : 0;
        }
        if (c != 0) {
          out.push_back(c);
          maybeGroup();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point appears only if a decimal will follow it, so 5 under "0.##" stays "5".
        if (lastDigit < 0 || (decimalPos < digitCount && dig.More())) {
          out.push_back('.');
          decimalWritten = true;
        }
        break;
      case '%':
        out.push_back('%');
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
        if (src < f.size()) ++src;
        break;
      case '\\':
        if (src < f.size()) out.push_back(f[src++]);
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int zeros = 0;
        if (scientific) {
          if (src < f.size() && f[src] == '0') {
            ++zeros;
          } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
            positiveSign = true;
          } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
          } else {
            out.push_back(ch);
            break;
          }
          while (++src < f.size() && f[src] == '0') ++zeros;
          zeros = std::min(zeros, 10);
          // The placeholders before the point take that many digits, and the exponent makes up the
          // rest: 1234 under "0.00E+00" has Scale 4 and one such place, giving 1.23E+03.
          const int exp = n.Digits.empty() ? 0 : n.Scale - decimalPos;
          AppendExponent(out, exp, ch, zeros, positiveSign);
          // Only the first exponent shows the number; a later one is copied as text.
          scientific = false;
        } else {
          out.push_back(ch);
          if (src < f.size() && (f[src] == '+' || f[src] == '-')) out.push_back(f[src++]);
          while (src < f.size() && f[src] == '0') out.push_back(f[src++]);
        }
        break;
      }
      default:
        out.push_back(ch);
        break;
    }
  }
}

void AppendInteger(std::string& out, const FormatArg& v, std::string_view f) {
  const bool isSigned = v.Kind() == FormatArg::Kinds::Int32 || v.Kind() == FormatArg::Kinds::Int64;
  const bool wide = v.Kind() == FormatArg::Kinds::Int64 || v.Kind() == FormatArg::Kinds::UInt64;
  const Number n = isSigned ? FromSigned(v.Int()) : FromMagnitude(v.UInt(), false);
  const Specifier s = ParseSpecifier(f);
  switch (s.Letter) {
    case 0:
      AppendCustom(out, n, f);
      return;
    case 'G':
    case 'g':
      // Precision 0 counts as none, and the full digits are printed without an exponent however
      // long they are.
      if (s.Precision <= 0) {
        if (n.Negative) out.push_back('-');
        out += n.Digits.empty() ? std::string("0") : n.Digits;
        return;
      }
      AppendStandard(out, n, s.Letter, s.Precision);
      return;
    case 'D':
    case 'd': {
      if (n.Negative) out.push_back('-');
      const std::string digits = n.Digits.empty() ? std::string("0") : n.Digits;
      // The sign does not count towards the width: -42 under "D5" gives -00042.
      for (int k = static_cast<int>(digits.size()); k < s.Precision; ++k) out.push_back('0');
      out += digits;
      return;
    }
    case 'X':
    case 'x': {
      // Negative values show their two's complement in the width of their kind.
      std::uint64_t bits = isSigned ? static_cast<std::uint64_t>(v.Int()) : v.UInt();
      // An Int32 of -1 has been widened to 64 bits; the mask gives FFFFFFFF instead of sixteen F
      // digits.
      if (!wide) bits &= 0xFFFFFFFFULL;
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
      const int len = static_cast<int>(r.ptr - buf);
      for (int k = len; k < s.Precision; ++k) out.push_back('0');
      // std::to_chars writes small letters, which lie 32 above the capitals in ASCII; the digits
      // lie below 'a' and pass unchanged.
      for (char* p = buf; p != r.ptr; ++p) out.push_back(s.Letter == 'X' && *p >= 'a' ? static_cast<char>(*p - 32) : *p);
      return;
    }
    default:
      AppendStandard(out, n, s.Letter, s.Precision);
      return;
  }
}

template <class F>
void AppendFloating(std::string& out, F v, std::string_view f) {
  constexpr int significant = std::is_same_v<F, float> ? kSingleDigits : kDoubleDigits;
  // NaN and the infinities are answered before the format is parsed, so even an unknown letter is
  // no error for them.
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-Infinity" : "Infinity";
    return;
  }
  const Specifier s = ParseSpecifier(f);
  switch (s.Letter) {
    case 0:
      // Rounding to the type's usual digits first hides binary noise: 0.1 + 0.2 comes out as 0.3
      // even where the pattern has room for more.
      AppendCustom(out, FloatSignificant(v, significant), f);
      return;
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      const char expChar = (s.Letter == 'R' || s.Letter == 'G') ? 'E' : 'e';
      if (s.Precision <= 0 || s.Letter == 'R' || s.Letter == 'r') {
        const Number n = FloatShortest(v);
        if (n.Negative) out.push_back('-');
        // Short digit strings keep the fixed form up to the type's precision
        // ("-60", not "-6E+01").
        AppendGeneral(out, n, std::max(static_cast<int>(n.Digits.size()), significant), expChar);
        return;
      }
      const int p = std::min(s.Precision, kMaxPrecision);
      AppendStandard(out, FloatSignificant(v, p), s.Letter, p);
      return;
    }
    case 'E':
    case 'e': {
      const int p = s.Precision < 0 ? 6 : s.Precision;
      // `p` counts decimals, and the digit before the point is one more.
      AppendStandard(out, FloatSignificant(v, p + 1), s.Letter, p);
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'C':
    case 'c': {
      const int p = s.Precision < 0 ? 2 : s.Precision;
      AppendStandard(out, FloatFixed(v, p), s.Letter, p);
      return;
    }
    case 'P':
    case 'p': {
      const int p = s.Precision < 0 ? 2 : s.Precision;
      // The percent form moves the point two places, so two more decimals are needed: 0.126 under
      // "P0" is rounded to 0.13 and shown as 13 %.
      AppendStandard(out, FloatFixed(v, p + 2), s.Letter, p);
      return;
    }
    default:
      ThrowBadSpecifier();
  }
}

void AppendValue(std::string& out, const FormatArg& v, std::string_view f) {
  switch (v.Kind()) {
    // Nothing is written for null, though AppendComposite still pads the item to its width.
    case FormatArg::Kinds::Null:
      return;
    case FormatArg::Kinds::Boolean:
      out += v.Boolean() ? "True" : "False";
      return;
    case FormatArg::Kinds::Text:
      out += v.Text();
      return;
    case FormatArg::Kinds::Single:
      AppendFloating(out, v.Single(), f);
      return;
    case FormatArg::Kinds::Double:
      AppendFloating(out, v.Double(), f);
      return;
    default:
      AppendInteger(out, v, f);
      return;
  }
}

bool IsIndexDigit(char c) { return c >= '0' && c <= '9'; }

void AppendComposite(std::string& out, std::string_view f, std::span<const FormatArg> args) {
  const std::size_t len = f.size();
  std::size_t pos = 0;
  for (;;) {
    while (pos < len) {
      const char ch = f[pos++];
      if (ch == '}') {
        if (pos < len && f[pos] == '}') {
          ++pos;
          out.push_back('}');
        } else {
          ThrowInvalidFormat();
        }
      } else if (ch == '{') {
        if (pos < len && f[pos] == '{') {
          ++pos;
          out.push_back('{');
        } else {
          // Steps back so that the code after the loop always finds the opening brace at `pos`.
          --pos;
          break;
        }
      } else {
        out.push_back(ch);
      }
    }
    if (pos == len) return;

    ++pos;  // the opening brace
    if (pos == len || !IsIndexDigit(f[pos])) ThrowInvalidFormat();
    // From here to the closing brace, every step forward is checked against the end, so f[pos] can
    // be read without another test. The loop ends once the index reaches kIndexLimit, which keeps
    // it at 9,999,999 at most and far from overflow.
    int index = 0;
    do {
      index = index * 10 + (f[pos] - '0');
      if (++pos == len) ThrowInvalidFormat();
    } while (IsIndexDigit(f[pos]) && index < kIndexLimit);
    if (static_cast<std::size_t>(index) >= args.size())
      throw FormatException(std::string(FormatMessages::IndexOutOfRange));
    while (f[pos] == ' ') {
      if (++pos == len) ThrowInvalidFormat();
    }

    bool leftJustify = false;
    int width = 0;
    // For "{0,-8:F2}" this reads a width of 8 and left justification, and the part after the colon
    // becomes the item's format.
    if (f[pos] == ',') {
      do {
        if (++pos == len) ThrowInvalidFormat();
      } while (f[pos] == ' ');
      if (f[pos] == '-') {
        leftJustify = true;
        if (++pos == len) ThrowInvalidFormat();
      }
      if (!IsIndexDigit(f[pos])) ThrowInvalidFormat();
      do {
        width = width * 10 + (f[pos] - '0');
        if (++pos == len) ThrowInvalidFormat();
      } while (IsIndexDigit(f[pos]) && width < kIndexLimit);
    }
    while (f[pos] == ' ') {
      if (++pos == len) ThrowInvalidFormat();
    }

    std::string_view itemFormat;
    if (f[pos] == ':') {
      const std::size_t start = ++pos;
      for (;;) {
        if (pos == len) ThrowInvalidFormat();
        if (f[pos] == '}') break;
        // Braces inside a format item's format are not supported.
        if (f[pos] == '{') ThrowInvalidFormat();
        ++pos;
      }
      itemFormat = f.substr(start, pos - start);
    }
    if (f[pos] != '}') ThrowInvalidFormat();
    ++pos;

    // The item is built apart because its length must be known before the padding on its left is
    // written.
    std::string item;
    const FormatArg& arg = args[static_cast<std::size_t>(index)];
    AppendValue(item, arg, itemFormat);
    // Width is measured with Utf16Length, not in bytes, and an item longer than its width is never
    // cut.
    const std::size_t units = Utf16Length(item);
    const std::size_t pad = static_cast<std::size_t>(width) > units ? static_cast<std::size_t>(width) - units : 0;
    if (!leftJustify) out.append(pad, ' ');
    out += item;
    if (leftJustify) out.append(pad, ' ');
  }
}

}  // namespace

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  // Building the text apart leaves `out` untouched when the pattern or a format throws halfway.
  std::string result;
  AppendComposite(result, format, args);
  out += result;
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string result;
  AppendComposite(result, format, args);
  return result;
}

// Here `format` is an item's own format, such as "F2", without braces, index or width.
std::string ToString(const FormatArg& value, std::string_view format) {
  std::string result;
  AppendValue(result, value, format);
  return result;
}

}  // namespace Vessa
