#pragma once
// The input log of a battle opened directly (dudod --battle): what starts
// the same game again, the screen size, how many frames the run lasted and
// every pointer and key event by the frame it applied at. Played into a new
// battle, headless or drawn, it ends on the same board and the same frame
// hash. A plain text file; docs/battle-view.md ("The input log") gives the
// format.
//
// A log comes from a file anyone may have edited: the reader refuses
// anything but a whole, well-formed log, with the line and what is wrong.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apps/dudod/battle_mode.h"
#include "platform/engine/input.h"

namespace Engine {
class World;
}

namespace Vavovi {

// The screen took this size from this frame on (a window resized).
struct ScreenChange {
  std::int64_t Frame = 0;
  int Width = 0, Height = 0;
  bool operator==(const ScreenChange&) const = default;
};

// The log's clock stops at this frame of the log until the scene has been
// loaded once more than the earlier waits for it counted (the scene may
// have loaded before the log got here: then there is no wait). A scripted
// road waits on what the client shows rather than on a frame, since a
// login or a download takes real time; the frames of the events after a
// wait count from the moment it ends.
// A wait with `Shown` set ("wait-shown PATH") holds the clock instead until
// the object at that path is active in the hierarchy: a window that opens
// on a server's answer comes after a number of frames no log can know.
struct SceneWait {
  std::int64_t Frame = 0;
  std::string Scene;
  std::string Shown;
  bool operator==(const SceneWait&) const = default;
};

struct InputLog {
  BattleStart Start;
  // The screen in pixels at frame 1.
  int ScreenWidth = 720, ScreenHeight = 1280;
  std::int64_t Frames = 0;
  std::vector<ScreenChange> ScreenChanges;
  std::vector<SceneWait> Waits;
  Engine::InputScript Input;
};

// What a log may hold. A run longer than the frame limit (46 hours at 60
// frames a second) is refused rather than played for days.
inline constexpr std::int64_t kInputLogMaxFrames = 10'000'000;
inline constexpr int kInputLogMaxScreen = 16384;
inline constexpr std::int64_t kInputLogMaxClock = 4294967295;  // 2106-02-07
inline constexpr std::size_t kInputLogMaxText = 1024;
inline constexpr std::size_t kInputLogMaxFileBytes = 16u << 20;
// The frames a run may spend waiting, all its waits together (ten minutes
// at 60 frames a second, and as many milliseconds at least in a run that
// is not paced, which sleeps through a held frame): a scene that never
// loads ends the wait there and the log goes on, so a broken road still
// ends, and says so.
inline constexpr std::int64_t kInputLogMaxWaitFrames = 36'000;

// The log's text. Events and screen changes go in frame order, a frame's
// screen change before its events. Empty with `error` set when the log
// cannot be written as it is (an event out of frame order or past the
// run, a key the engine has no code for, a text that is no UTF-8).
std::string FormatInputLog(const InputLog& log, std::string* error = nullptr);
// Empty when `text` is a whole log, which is then in `out`; otherwise what
// is wrong, with its line ("line 7: ..."), and `out` is left as it was.
std::string ParseInputLog(std::string_view text, InputLog& out);

// The same for files, with the file's name in the message. The write is
// atomic: a failed write leaves an older file whole.
std::string ReadInputLogFile(const std::filesystem::path& file, InputLog& out);
std::string WriteInputLogFile(const std::filesystem::path& file, const InputLog& log);

// Keeps what a run takes: every input event (through the engine's
// recording) and every change of the screen size, before the frame that
// sees it.
class InputLogRecorder {
public:
  // Turns the world's input recording on and notes the screen size.
  InputLogRecorder(Engine::World& world, BattleStart start);
  // Before each frame steps.
  void BeforeFrame(const Engine::World& world);
  // The log of the run so far: the frames stepped and the events taken.
  InputLog Log(Engine::World& world) const;

private:
  InputLog log_;
  int width_ = 0, height_ = 0;
};

// Plays a log: the script goes to the world's input; before each frame the
// live input (a window's pointer and keys) is dropped and the screen held at
// the log's size for that frame, whatever a window did to it.
// The log's waits hold its clock: events, screen changes and the run's
// end come that many frames later.
class InputLogPlayer {
public:
  InputLogPlayer(Engine::World& world, const InputLog& log);
  ~InputLogPlayer();
  InputLogPlayer(const InputLogPlayer&) = delete;
  InputLogPlayer& operator=(const InputLogPlayer&) = delete;
  // While `busy` answers true (the client waits on a server's answer) the
  // log's clock holds, as at a wait: a played road sends each request only
  // once the one before is answered, however slow the servers are next to
  // frames that are not paced.
  void HoldWhile(std::function<bool()> busy) { busy_ = std::move(busy); }
  // Before each frame steps.
  void BeforeFrame(Engine::World& world);
  // The frames the waits have held the log's clock so far: the run lasts
  // the log's frames plus these.
  std::int64_t WaitedFrames() const { return offset_; }
  // Empty while every wait ended on what it waited for. Once the waiting
  // runs out, the first wait it cut short: from there on the log plays
  // unheld, and whatever it taps no longer follows what the client shows.
  const std::string& RanOut() const { return ranOut_; }
  // Whether the last frame's clock was held, by a wait or an awaited answer.
  bool Holding() const { return holding_; }

private:
  // The script of the events after wait `wait_` (all of them before the
  // first), their frames moved on by the frames waited.
  void ScheduleFrom(Engine::World& world, std::int64_t afterLogFrame);

  Engine::World& world_;
  std::function<bool()> busy_;
  std::uint64_t listener_ = 0;
  std::vector<ScreenChange> sizes_;
  std::vector<SceneWait> waits_;
  std::vector<Engine::InputEvent> events_;
  std::map<std::string, int, std::less<>> loaded_;
  std::map<std::string, int, std::less<>> awaited_;
  std::size_t next_ = 0;
  std::size_t wait_ = 0;
  std::int64_t offset_ = 0;
  std::string ranOut_;
  bool holding_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace Vavovi
