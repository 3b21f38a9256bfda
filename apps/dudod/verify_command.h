#pragma once
// `dudod --verify FILE`: replays a record file (as data/replays holds them)
// on the battle scene, headless at 1/60 s a frame, and prints its summary.
// No login, no servers, no window.
#include <string>

namespace Vavovi {

// 0 when the record ended with a result, every step read, and, when the
// file holds a summary, the same summary; 1 otherwise (what differs is
// printed). `dataFolder` empty: the folder shipped with the program.
int RunVerifyCommand(const std::string& file, const std::string& dataFolder);

}  // namespace Vavovi
