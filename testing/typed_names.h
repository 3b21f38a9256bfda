#pragma once
// Names of any length such as other players type, for the tests of labels
// and fields that must hold them: Latin letters with a space every nine
// (where a wrapping label may break), or CJK characters.
#include <string>

namespace Vessa::Testing {

inline std::string TypedName(int length, bool cjk) {
  static const char* const kLatin = "WMabcdefghijklmnopqrstuvwxyz";
  static const char* const kCjk[] = {"龍", "鳳", "麟", "龜", "猫", "犬", "狐", "狸"};
  std::string s;
  for (int i = 0; i < length; ++i) {
    if (cjk)
      s += kCjk[i % 8];
    else
      s += kLatin[i % 28];
    if (!cjk && i % 9 == 8 && i + 1 < length) s += ' ';
  }
  return s;
}

}  // namespace Vessa::Testing
