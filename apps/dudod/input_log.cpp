/*
 * Turns a recorded run of input into lines of text and back, and records or replays such a run
 * against a world. Writer and reader apply the same limits, so a log one of them refuses does not
 * slip past the other. A recorder notes screen sizes before each frame and fetches the input
 * events from the world when the log is asked for. A player feeds the log back, keeping `offset_`,
 * the number of frames by which the world runs behind the log while it waits for a scene, an
 * object or a busy client. Errors travel as text, empty meaning success.
 */
#include "apps/dudod/input_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/engine/preferences.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using Engine::InputEvent;
using Engine::KeyCode;

// The first line of a log is this text, one space and the version. Parser::Header refuses any
// version but this one, so a raised number turns existing logs away.
constexpr std::string_view kHeader = "dudod input log";
constexpr int kVersion = 1;

// The codes the engine's keyboard gives (platform/engine/input.h).
bool IsKnownKey(KeyCode key) {
  // Asked by both the writer and the reader. A recorded key that is missing here makes
  // FormatInputLog refuse the whole log, not just that event.
  const int k = static_cast<int>(key);
  return k == 8 || k == 9 || k == 13 || k == 27 || k == 32 || (k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') ||
         k == 127 || (k >= 273 && k <= 276);
}

// Takes an unsigned char because a plain char may be signed: a byte from 0x80 up would then be
// negative, count as below 0x20, and UTF-8 text would be taken for control bytes. Tab and carriage
// return count as control bytes too.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// These words are the ones Parser::Event compares against, so a change here needs the same change
// there.
const char* KindName(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::PointerMove: return "move";
    case InputEvent::Kind::PointerDown: return "down";
    case InputEvent::Kind::PointerUp: return "up";
    case InputEvent::Kind::KeyDown: return "key-down";
    case InputEvent::Kind::KeyUp: return "key-up";
    case InputEvent::Kind::Text: return "text";
  }
  return "?";
}

bool IsPointer(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::PointerMove || kind == InputEvent::Kind::PointerDown ||
         kind == InputEvent::Kind::PointerUp;
}

// --- writing ------------------------------------------------------------------

// Bytes as they are, but for the quote, the backslash and control bytes,
// which are escaped; the text is bytes, not necessarily UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The reader cuts the text into lines before it looks at quotes, so a raw newline would split
    // the event. Byte 0x0a is written as \x0a: its high half 0 picks '0' and its low half 10 picks
    // 'a'.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (IsControl(c)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// The shortest text that reads back as the same float.
void AppendFloat(std::string& out, float value) {
  // std::to_chars ignores the locale, so the decimal point is a dot everywhere, and it writes no
  // terminating zero, hence the append by pointer range. The shortest form of a float fits well
  // within 32 characters.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Gives the first reason the run's start or length cannot be written, or an empty text. An empty
// level name passes here; FormatInputLog tests for it separately.
std::string CheckStart(const InputLog& log) {
  if (log.Start.Level.size() > kInputLogMaxText) return "the level's name is too long";
  if (log.Start.Steps < 1) return "the step budget is not positive";
  if (log.Start.ClockAnchor < 0 || log.Start.ClockAnchor > kInputLogMaxClock) return "the clock anchor is out of range";
  if (log.Frames < 0 || log.Frames > kInputLogMaxFrames) return "the run has too many frames";
  return {};
}

// A scene's name as the scene folder holds it.
bool IsSceneName(std::string_view name) {
  // With no space or quote in this alphabet, a name can stand bare as the rest of its line.
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// An object's path: printable characters without spaces, at most 256.
bool IsObjectPath(std::string_view path) {
  // Both comparisons are needed for bytes from 0x80 up: where char is signed they are negative and
  // fail the first, where it is unsigned they fail the second.
  if (path.empty() || path.size() > 256) return false;
  for (const char c : path)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// Takes 64-bit values so that the parser can test a number before narrowing it to int.
bool ScreenInRange(std::int64_t width, std::int64_t height) {
  return width >= 1 && width <= kInputLogMaxScreen && height >= 1 && height <= kInputLogMaxScreen;
}

// --- reading ------------------------------------------------------------------

template <class T>
std::optional<T> ParseInteger(std::string_view token) {
  // The number must fill the token: std::from_chars stops at the first character it cannot use, so
  // "12x" is caught by comparing the end pointer. It skips no leading space, takes no plus sign,
  // and reports a value too large for T as an error.
  T value{};
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || result.ec != std::errc() || result.ptr != token.data() + token.size()) return std::nullopt;
  return value;
}

// Works as ParseInteger does, with one more test: std::from_chars accepts "inf" and "nan", which
// are no place on a screen.
std::optional<float> ParseFloat(std::string_view token) {
  float value = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || result.ec != std::errc() || result.ptr != token.data() + token.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Gives -1 for anything else. Capitals are read too, though AppendQuoted writes small letters.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted text that is the whole of `token`; empty error when it is one.
std::string ParseQuoted(std::string_view token, std::string& out) {
  // The length test matters for a lone double quote, which is both the first and the last
  // character and would otherwise pass as an empty text.
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return "a text in double quotes is wanted";
  out.clear();
  const std::string_view inner = token.substr(1, token.size() - 2);
  // Walks the text between the outer quotes; each escape moves `i` past the characters it used, so
  // an escaped quote is never seen as a bare one.
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '"') return "a double quote inside a text must be written \\\"";
    if (c != '\\') {
      out += c;
    } else if (i + 1 >= inner.size()) {
      return "a text ends in a lone backslash";
    } else if (inner[i + 1] == '\\' || inner[i + 1] == '"') {
      out += inner[++i];
    } else if (inner[i + 1] == 'x' && i + 3 < inner.size() && HexDigit(inner[i + 2]) >= 0 &&
               HexDigit(inner[i + 3]) >= 0) {
      // The two digits make one byte: \x0a gives 0 * 16 + 10 = 10, a newline.
      out += static_cast<char>(HexDigit(inner[i + 2]) * 16 + HexDigit(inner[i + 3]));
      i += 3;
    } else {
      return "a text has an unknown escape (only \\\\, \\\" and \\xHH are known)";
    }
    // Counts decoded bytes, so a \xHH escape counts as one, not four. Testing inside the loop
    // stops an overlong text early.
    if (out.size() > kInputLogMaxText) return "a text is longer than " + std::to_string(kInputLogMaxText) + " bytes";
  }
  return {};
}

// Keeps empty parts: "1  2" with two spaces gives three parts, so callers that want exactly two
// refuse it. The parts are views into `line` and live no longer than its text.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = line.find(' ', start);
    out.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return out;
}

// Reads one log from top to bottom, and is meant for a single Run, since its position and error
// are not reset. Helpers that return a bare reason get their line number from At in Run; Next,
// Header, Field and Number put it in themselves.
class Parser {
public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The header fields are wanted in one fixed order, the one FormatInputLog writes. The result is
  // built in a local log and moved to `out` only at the end, so a failed read leaves `out` as it
  // was.
  std::string Run(InputLog& out) {
    if (text_.size() > kInputLogMaxFileBytes)
      return "the log is larger than " + std::to_string(kInputLogMaxFileBytes >> 20) + " MiB";
    InputLog log;
    std::string_view line;
    // Next gives false both at the end of the text and at a control byte; an empty `error_` tells
    // the first from the second.
    if (!Next(line)) return error_.empty() ? "the log is empty" : error_;
    if (std::string error = Header(line); !error.empty()) return error;
    std::string error;
    if (!Field("level", line, error)) return error;
    if (error = ParseQuoted(line, log.Start.Level); !error.empty()) return At(error);
    if (log.Start.Level.empty()) return At("the level's name is empty");
    if (!Number("steps", log.Start.Steps, 1, std::numeric_limits<std::int32_t>::max(), error)) return error;
    if (!Number("seed", log.Start.Seed, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), error))
      return error;
    // Number goes through a signed 64-bit value and would refuse the upper half of this seed's
    // range, so the seed is parsed as unsigned here.
    if (!Field("effect-seed", line, error)) return error;
    if (auto seed = ParseInteger<std::uint64_t>(line)) {
      log.Start.EffectSeed = *seed;
    } else {
      return At("the effect seed is no whole number from 0 to 18446744073709551615");
    }
    if (!Number("clock", log.Start.ClockAnchor, 0, kInputLogMaxClock, error)) return error;
    if (!Field("screen", line, error)) return error;
    if (error = Screen(line, log.ScreenWidth, log.ScreenHeight); !error.empty()) return At(error);
    // Has to be known before the events, because Event checks each frame against it.
    if (!Number("frames", log.Frames, 0, kInputLogMaxFrames, error)) return error;

    // Frames count from 1. Event raises this as it goes, which holds the lines to frame order.
    std::int64_t lastFrame = 1;
    while (true) {
      if (!Next(line)) return error_.empty() ? "the log ends before its \"end\" line (is it cut short?)" : error_;
      if (line == "end") break;
      if (error = Event(line, log, lastFrame); !error.empty()) return At(error);
    }
    // Blank lines and comments may still follow "end", as Next passes over them. A control byte
    // there makes Next give false, so `error_` is looked at once more.
    if (Next(line)) return At("nothing may follow the \"end\" line");
    if (!error_.empty()) return error_;
    out = std::move(log);
    return {};
  }

private:
  // The next line that is neither blank nor a comment; false at the end of
  // the text or at a line with a control byte (then error_ says which).
  bool Next(std::string_view& line) {
    // Once `error_` is set the loop no longer runs, so later calls fail too and the first error is
    // kept.
    while (pos_ < text_.size() && error_.empty()) {
      const std::size_t end = text_.find('\n', pos_);
      line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end + 1;
      // Blank lines and comments are counted as well, so the number in a message is the one a text
      // editor shows.
      ++number_;
      // Comments are tested too, and the carriage return of a Windows line ending is refused as
      // 0x0d.
      for (const char c : line)
        if (IsControl(static_cast<unsigned char>(c))) {
          char code[8];
          std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned char>(c));
          error_ = At(std::string("a control byte (") + code + ") outside a text's escapes");
          return false;
        }
      if (!line.empty() && line.front() != '#') return true;
    }
    return false;
  }

  std::string At(const std::string& what) const { return "line " + std::to_string(number_) + ": " + what; }

  std::string Header(std::string_view line) {
    // The length test comes before the index, so `line[kHeader.size()]` is inside the line, and it
    // asks for at least one character after the space.
    if (line.substr(0, kHeader.size()) != kHeader || line.size() <= kHeader.size() + 1 ||
        line[kHeader.size()] != ' ')
      return At("this is no input log: it does not start with \"" + std::string(kHeader) + " " +
                std::to_string(kVersion) + "\"");
    const auto version = ParseInteger<int>(line.substr(kHeader.size() + 1));
    if (!version) return At("the log's version is no number");
    if (*version != kVersion)
      return At("a log of version " + std::to_string(*version) + "; this program reads version " +
                std::to_string(kVersion));
    return {};
  }

  // The next line as "<name> <value>"; `value` is what follows the space.
  bool Field(std::string_view name, std::string_view& value, std::string& error) {
    std::string_view line;
    if (!Next(line)) {
      error = error_.empty() ? "the log ends before its \"" + std::string(name) + "\" line (is it cut short?)" : error_;
      return false;
    }
    // At least one character must follow the space. The value is not trimmed, so a second space
    // becomes part of it and a number after it fails to parse.
    if (line.size() <= name.size() + 1 || line.substr(0, name.size()) != name || line[name.size()] != ' ') {
      error = At("\"" + std::string(name) + " ...\" is wanted here");
      return false;
    }
    value = line.substr(name.size() + 1);
    return true;
  }

  // The range is tested on the 64-bit value before the cast, so `low` and `high` must lie within
  // what T can hold. `out` is written only on success.
  template <class T>
  bool Number(std::string_view name, T& out, std::int64_t low, std::int64_t high, std::string& error) {
    std::string_view value;
    if (!Field(name, value, error)) return false;
    const auto number = ParseInteger<std::int64_t>(value);
    if (!number || *number < low || *number > high) {
      error = At("\"" + std::string(name) + "\" wants a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
      return false;
    }
    out = static_cast<T>(*number);
    return true;
  }

  // Serves both the header's "screen" line and the later "screen" events. Width and height are
  // left alone on failure.
  static std::string Screen(std::string_view value, int& width, int& height) {
    const auto parts = SplitSpaces(value);
    const auto w = parts.size() == 2 ? ParseInteger<std::int64_t>(parts[0]) : std::nullopt;
    const auto h = parts.size() == 2 ? ParseInteger<std::int64_t>(parts[1]) : std::nullopt;
    if (!w || !h || !ScreenInRange(*w, *h))
      return "a screen is two whole numbers, its width and height in pixels, each from 1 to " +
             std::to_string(kInputLogMaxScreen);
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return {};
  }

  // Sorts one line into one of three lists: waits, screen changes or input events. The order of
  // lines of different lists within a frame is not kept; only the frame number ties them together,
  // and the player has its own order for them.
  static std::string Event(std::string_view line, InputLog& log, std::int64_t& lastFrame) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return "an event is \"<frame> <kind> ...\"";
    const auto frame = ParseInteger<std::int64_t>(line.substr(0, space));
    if (!frame || *frame < 1 || *frame > log.Frames)
      return "an event's frame is a whole number from 1 to the run's " + std::to_string(log.Frames) + " frames";
    // An equal frame is allowed, as one frame may hold several events.
    if (*frame < lastFrame) return "frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame);
    lastFrame = *frame;
    const std::string_view rest = line.substr(space + 1);
    const std::size_t kindEnd = rest.find(' ');
    const std::string_view kind = rest.substr(0, kindEnd);
    // Without the test, npos + 1 would wrap to 0 and the arguments would be the whole rest of the
    // line.
    const std::string_view args = kindEnd == std::string_view::npos ? std::string_view() : rest.substr(kindEnd + 1);
    if (kindEnd == std::string_view::npos) return "the event \"" + std::string(kind) + "\" has no arguments";
    // A wait fills either the scene or the object's path and leaves the other empty; writer and
    // player tell the two kinds apart by that.
    if (kind == "wait-scene") {
      if (!IsSceneName(args)) return "a wait names a scene: letters, digits and \"_\", at most 64";
      log.Waits.push_back({*frame, std::string(args), {}});
      return {};
    }
    if (kind == "wait-shown") {
      if (!IsObjectPath(args)) return "a wait names an object's path: printable characters, no space, at most 256";
      log.Waits.push_back({*frame, {}, std::string(args)});
      return {};
    }
    if (kind == "screen") {
      ScreenChange change{*frame, 0, 0};
      if (std::string error = Screen(args, change.Width, change.Height); !error.empty()) return error;
      log.ScreenChanges.push_back(change);
      return {};
    }
    InputEvent event;
    event.Frame = *frame;
    if (kind == "move" || kind == "down" || kind == "up") {
      event.Type = kind == "move"   ? InputEvent::Kind::PointerMove
                   : kind == "down" ? InputEvent::Kind::PointerDown
                                    : InputEvent::Kind::PointerUp;
      const auto parts = SplitSpaces(args);
      const auto x = parts.size() == 2 ? ParseFloat(parts[0]) : std::nullopt;
      const auto y = parts.size() == 2 ? ParseFloat(parts[1]) : std::nullopt;
      if (!x || !y) return "a pointer event wants two finite numbers, x and y in screen pixels";
      event.Position = {*x, *y};
    } else if (kind == "key-down" || kind == "key-up") {
      event.Type = kind == "key-down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      const auto code = ParseInteger<int>(args);
      if (!code || !IsKnownKey(static_cast<KeyCode>(*code))) return "\"" + std::string(args) + "\" is no key's code";
      event.Key = static_cast<KeyCode>(*code);
    } else if (kind == "text") {
      event.Type = InputEvent::Kind::Text;
      if (std::string error = ParseQuoted(args, event.Text); !error.empty()) return error;
    } else {
      return "\"" + std::string(kind) +
             "\" is no kind of event (move, down, up, key-down, key-up, text, screen, wait-scene, wait-shown)";
    }
    log.Input.Events.push_back(std::move(event));
    return {};
  }

  // A view, not a copy: the text must outlive the Parser.
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
  // Set by Next alone, with the line number already in it.
  std::string error_;
};

}  // namespace

// An empty result means failure, since a written log has at least its header; `error` may be null
// when the reason is not wanted.
std::string FormatInputLog(const InputLog& log, std::string* error) {
  const auto fail = [error](std::string what) {
    if (error) *error = std::move(what);
    return std::string();
  };
  if (std::string bad = CheckStart(log); !bad.empty()) return fail(bad);
  if (log.Start.Level.empty()) return fail("the level's name is empty");
  if (!ScreenInRange(log.ScreenWidth, log.ScreenHeight)) return fail("the screen size is out of range");
  std::string out;
  out += std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
  out += "level ";
  AppendQuoted(out, log.Start.Level);
  out += "\nsteps " + std::to_string(log.Start.Steps);
  out += "\nseed " + std::to_string(log.Start.Seed);
  out += "\neffect-seed " + std::to_string(log.Start.EffectSeed);
  out += "\nclock " + std::to_string(log.Start.ClockAnchor);
  out += "\nscreen " + std::to_string(log.ScreenWidth) + " " + std::to_string(log.ScreenHeight);
  out += "\nframes " + std::to_string(log.Frames) + "\n";
  // Three lists, each in frame order, are merged into one. Within a frame the screen changes come
  // first, then the events, then the waits. With a change, an event and a wait at frame 5 and an
  // event at 9, the first event pulls out the change, and the event at 9 pulls out the wait before
  // itself.
  std::size_t screen = 0;
  std::int64_t last = 1;
  // `last` is shared by the three lists, so a step backwards in any of them shows up as the lines
  // are merged. As it starts at 1, frame 0 is refused too.
  const auto frameOk = [&](std::int64_t frame) {
    if (frame < last || frame > log.Frames) return false;
    last = frame;
    return true;
  };
  const auto writeScreensUpTo = [&](std::int64_t frame) {
    for (; screen < log.ScreenChanges.size() && log.ScreenChanges[screen].Frame <= frame; ++screen) {
      const ScreenChange& c = log.ScreenChanges[screen];
      if (!frameOk(c.Frame)) return std::string("a screen change is out of frame order or past the run");
      if (!ScreenInRange(c.Width, c.Height)) return std::string("a screen change is out of range");
      out += std::to_string(c.Frame) + " screen " + std::to_string(c.Width) + " " + std::to_string(c.Height) + "\n";
    }
    return std::string();
  };
  // A frame's waits after its events: the events of a wait's frame come
  // before the clock stops.
  std::size_t wait = 0;
  const auto writeWaitsBefore = [&](std::int64_t frame) {
    for (; wait < log.Waits.size() && log.Waits[wait].Frame < frame; ++wait) {
      const SceneWait& w = log.Waits[wait];
      if (std::string bad = writeScreensUpTo(w.Frame); !bad.empty()) return bad;
      if (!frameOk(w.Frame)) return std::string("a wait is out of frame order or past the run");
      // Equal means both are empty or both are set, and neither can be written as one line.
      if (w.Shown.empty() == w.Scene.empty()) return std::string("a wait names one scene or one object");
      if (!w.Shown.empty()) {
        if (!IsObjectPath(w.Shown)) return std::string("a wait names no object's path");
        out += std::to_string(w.Frame) + " wait-shown " + w.Shown + "\n";
        continue;
      }
      if (!IsSceneName(w.Scene)) return std::string("a wait names no scene");
      out += std::to_string(w.Frame) + " wait-scene " + w.Scene + "\n";
    }
    return std::string();
  };
  for (const InputEvent& e : log.Input.Events) {
    if (std::string bad = writeWaitsBefore(e.Frame); !bad.empty()) return fail(bad);
    if (std::string bad = writeScreensUpTo(e.Frame); !bad.empty()) return fail(bad);
    if (!frameOk(e.Frame)) return fail("an event is out of frame order or past the run");
    out += std::to_string(e.Frame) + " " + KindName(e.Type);
    if (IsPointer(e.Type)) {
      // ParseFloat refuses such numbers, so writing them would make a log that cannot be read
      // back.
      if (!std::isfinite(e.Position.x) || !std::isfinite(e.Position.y))
        return fail("a pointer event is at no finite place");
      out += ' ';
      AppendFloat(out, e.Position.x);
      out += ' ';
      AppendFloat(out, e.Position.y);
    } else if (e.Type == InputEvent::Kind::Text) {
      if (e.Text.size() > kInputLogMaxText) return fail("a text event is too long");
      out += ' ';
      AppendQuoted(out, e.Text);
    } else {
      if (!IsKnownKey(e.Key)) return fail("a key event has no key the engine knows");
      out += ' ' + std::to_string(static_cast<int>(e.Key));
    }
    out += '\n';
  }
  // What follows the last event in frame order: each wait after the screen
  // changes up to its frame, then the changes after the last wait.
  if (std::string bad = writeWaitsBefore(std::numeric_limits<std::int64_t>::max()); !bad.empty()) return fail(bad);
  if (std::string bad = writeScreensUpTo(std::numeric_limits<std::int64_t>::max()); !bad.empty()) return fail(bad);
  out += "end\n";
  // Holds the writer to the limit Parser::Run tests first.
  if (out.size() > kInputLogMaxFileBytes) return fail("the log would be larger than the reader takes");
  return out;
}

// What `out` receives are copies, so `text` need not outlive the call.
std::string ParseInputLog(std::string_view text, InputLog& out) { return Parser(text).Run(out); }

std::string ReadInputLogFile(const std::filesystem::path& file, InputLog& out) {
  std::error_code ec;
  // The stream stays closed for a folder, so a folder and a missing file end in the same message
  // below.
  std::ifstream in;
  // A folder opens as a file here and reads as empty.
  if (!std::filesystem::is_directory(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) return "the input log \"" + file.string() + "\" cannot be read";
  // One byte past the limit tells a file that is too large without holding
  // all of it.
  std::string text(kInputLogMaxFileBytes + 1, '\0');
  // A file shorter than the buffer sets the end and fail flags, which is the usual case here; only
  // bad() tells of a real read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return "the input log \"" + file.string() + "\" cannot be read";
  // Cuts off the unused zeros, which the parser would refuse as control bytes.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (std::string error = ParseInputLog(text, out); !error.empty())
    return "the input log \"" + file.string() + "\": " + error;
  return {};
}

std::string WriteInputLogFile(const std::filesystem::path& file, const InputLog& log) {
  std::string error;
  // The whole text is made before the file is touched, so a log that cannot be formatted leaves an
  // existing file alone.
  const std::string text = FormatInputLog(log, &error);
  if (text.empty()) return "the input log \"" + file.string() + "\" was not written: " + error;
  if (!Engine::WriteFileAtomically(file, text))
    return "the input log \"" + file.string() + "\" could not be written";
  return {};
}

// --- running --------------------------------------------------------------------

InputLogRecorder::InputLogRecorder(Engine::World& world, BattleStart start) {
  // The size at this moment goes into the log's header; `width_` and `height_` then follow the
  // screen so that BeforeFrame can notice a change.
  log_.Start = std::move(start);
  log_.ScreenWidth = width_ = world.ScreenWidth();
  log_.ScreenHeight = height_ = world.ScreenHeight();
  world.GetInput().SetRecording(true);
}

void InputLogRecorder::BeforeFrame(const Engine::World& world) {
  if (world.ScreenWidth() == width_ && world.ScreenHeight() == height_) return;
  width_ = world.ScreenWidth();
  height_ = world.ScreenHeight();
  // The frame count is that of frames already run, so the frame about to run is one more: a resize
  // seen after 10 frames is logged at 11. The player works out its frame the same way.
  log_.ScreenChanges.push_back({world.GetTime().FrameCount() + 1, width_, height_});
}

// Works on a copy, so it can be called more than once in a run, each time giving the log up to the
// current frame.
InputLog InputLogRecorder::Log(Engine::World& world) const {
  InputLog log = log_;
  log.Frames = world.GetTime().FrameCount();
  log.Input = world.GetInput().Recorded();
  return log;
}

InputLogPlayer::InputLogPlayer(Engine::World& world, const InputLog& log)
    : world_(world), sizes_(log.ScreenChanges), waits_(log.Waits), events_(log.Input.Events),
      width_(log.ScreenWidth), height_(log.ScreenHeight) {
  // The size is set before any frame of the replay, and the first events, up to the first wait,
  // are scheduled below.
  world.SetScreenSize(width_, height_);
  // Counts loads by name from here on, for the waits to compare with. The callback holds `this`,
  // so the player must stay at its address while it listens.
  listener_ = world.SceneLoaded.Add([this](const std::string& name) { ++loaded_[name]; });
  ScheduleFrom(world, 0);
}

// The callback would otherwise outlive the player it points to; the world must still exist here.
InputLogPlayer::~InputLogPlayer() { world_.SceneLoaded.Remove(listener_); }

// Hands the input the events after `afterLogFrame`, moved from log frames to world frames: with an
// offset of 3, an event at log frame 20 is due at world frame 23. It has to be called again
// whenever `offset_` changes with events still to come.
void InputLogPlayer::ScheduleFrom(Engine::World& world, std::int64_t afterLogFrame) {
  // Up to the next wait's frame, inclusive: an event at a wait's frame is
  // the wait's own frame's, before the clock stops.
  const std::int64_t until =
      wait_ < waits_.size() ? waits_[wait_].Frame : std::numeric_limits<std::int64_t>::max();
  Engine::InputScript script;
  for (const Engine::InputEvent& e : events_)
    if (e.Frame > afterLogFrame && e.Frame <= until) {
      script.Events.push_back(e);
      script.Events.back().Frame += offset_;
    }
  world.GetInput().SetScript(std::move(script));
}

void InputLogPlayer::BeforeFrame(Engine::World& world) {
  world.GetInput().DiscardQueued();
  // `busy_` may be unset, and then the client never counts as busy.
  const bool busy = busy_ && busy_();
  // The limit is on `offset_`, the waiting of the whole run, so busy spells and waits draw on one
  // allowance.
  const bool held = busy && offset_ < kInputLogMaxWaitFrames;
  holding_ = held;
  // Only the first reason is kept, and its frame is given in the log's own count.
  if (busy && !held && ranOut_.empty())
    ranOut_ = "the log's waiting ran out while the client awaited a server's answer at the log's frame " +
              std::to_string(world.GetTime().FrameCount() + 1 - offset_);
  if (held) {
    // The next frame stands at this one's place in the log: what is still
    // to come moves on by a frame.
    ++offset_;
    // After 10 frames with the offset going from 0 to 1, this schedules what lies after log frame
    // 10, so log frame 11 now falls on world frame 12 and world frame 11 gets no events.
    ScheduleFrom(world, world.GetTime().FrameCount() + 1 - offset_);
  }
  // A wait the log's clock has reached holds it until its scene loads (or
  // the run's waiting runs out); then the next events are scheduled.
  while (!held && wait_ < waits_.size() && world.GetTime().FrameCount() - offset_ >= waits_[wait_].Frame) {
    // The count less the offset is the log frame just run, so a wait at 30 is looked at once frame
    // 30 and its events are done. The loop goes on to further waits, so two that are already met
    // do not cost a frame.
    const SceneWait& wait = waits_[wait_];
    bool done = false;
    if (!wait.Shown.empty()) {
      const Engine::SceneObject* object = world.Find(wait.Shown);
      done = object && object->ActiveInHierarchy();
    } else {
      const auto seen = loaded_.find(wait.Scene);
      // Each wait uses up one load of its scene. With two loads seen and one used, the wait is met
      // at once, even if the load came earlier; the next wait for that scene needs a third load.
      done = (seen == loaded_.end() ? 0 : seen->second) > awaited_[wait.Scene];
    }
    if (!done && offset_ < kInputLogMaxWaitFrames) {
      // No new schedule is needed here: the current script ends at this wait's frame, which has
      // already run.
      ++offset_;
      holding_ = true;
      break;
    }
    if (!done && ranOut_.empty())
      ranOut_ = "the log's waiting ran out at its wait for " +
                (wait.Shown.empty() ? "the scene \"" + wait.Scene + "\"" : "\"" + wait.Shown + "\" to be shown") +
                " at frame " + std::to_string(wait.Frame);
    // A wait given up counts as well, so a late load is set against it and does not satisfy a
    // later wait for the same scene.
    if (wait.Shown.empty()) ++awaited_[wait.Scene];
    // Must move on before ScheduleFrom, which takes its end from the current wait; otherwise the
    // range would be empty and the replay would get no more events.
    ++wait_;
    ScheduleFrom(world, wait.Frame);
  }
  // Worked out after the offset has settled. While held it stays at the same log frame, so later
  // screen changes are held back too.
  const std::int64_t frame = world.GetTime().FrameCount() + 1 - offset_;
  // If several changes are due, the last one wins.
  for (; next_ < sizes_.size() && sizes_[next_].Frame <= frame; ++next_) {
    width_ = sizes_[next_].Width;
    height_ = sizes_[next_].Height;
  }
  // Compares with the world's real size, so a size changed by something else is also put back to
  // the log's.
  if (world.ScreenWidth() != width_ || world.ScreenHeight() != height_) world.SetScreenSize(width_, height_);
}

}  // namespace Vavovi
