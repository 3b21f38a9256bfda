#pragma once
// How the doubles write a number into their call logs: the stream's default
// form (six significant digits, as printf's "%g"), so the logs compare as text
// against the tables of the tests. Written by to_chars, which gives that same
// form without building a stream and its locale for every number: the
// benches play whole games through these doubles.
#include <charconv>
#include <string>

namespace Vavovi::Game::Testing {

inline std::string LogNum(float value) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

}  // namespace Vavovi::Game::Testing
