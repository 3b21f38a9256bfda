#pragma once
// How the doubles write a number into their call logs: the stream's default
// form, so the logs compare as text against the tables of the tests.
#include <sstream>
#include <string>

namespace Vavovi::Game::Testing {

inline std::string LogNum(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace Vavovi::Game::Testing
