/*
 * Checks input logs twice over: as text, and as runs taken from a world and played into another.
 * The text tests push one sample log through FormatInputLog and ParseInputLog, compare what comes
 * back, then spoil either the text or the log and expect an exact reason for the refusal. The run
 * tests share a fixed order within each frame: live input, scene loads and resizes first, then
 * BeforeFrame of the recorder or player, then World::Step, and only then is the input's state
 * read. Frames count from 1 throughout, in the logs as in the loops, so an expected frame can be
 * worked out by adding the held frames to the log's own frame.
 */
#include "apps/dudod/input_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Engine::InputEvent;
using Engine::KeyCode;
using Kind = Engine::InputEvent::Kind;

// The braces fill the event by position: frame, kind, place, key, text. The fields a kind does not
// carry stay at None or empty, in this helper and the two after it.
InputEvent Pointer(std::int64_t frame, Kind kind, float x, float y) { return {frame, kind, {x, y}, KeyCode::None, {}}; }
InputEvent Key(std::int64_t frame, Kind kind, KeyCode key) { return {frame, kind, {}, key, {}}; }
InputEvent Text(std::int64_t frame, std::string text) { return {frame, Kind::Text, {}, KeyCode::None, std::move(text)}; }

// What a log's event says: the fields its kind carries.
std::string Describe(const InputEvent& e) {
  // The kind goes in as its number, so two events of different kinds differ even where their other
  // fields agree.
  std::string out = std::to_string(e.Frame) + " " + std::to_string(static_cast<int>(e.Type));
  if (e.Type == Kind::Text) return out + " [" + e.Text + "]";
  if (e.Type == Kind::KeyDown || e.Type == Kind::KeyUp) return out + " key " + std::to_string(static_cast<int>(e.Key));
  char place[64];
  // %a prints the value exactly in hexadecimal, so positions compare equal only when no bit was
  // lost on the way through the text; 0.5 gives 0x1p-1, and -0.0 keeps its sign. Two such numbers
  // take at most 24 characters each, which fits the buffer.
  std::snprintf(place, sizeof place, " %a %a", static_cast<double>(e.Position.x), static_cast<double>(e.Position.y));
  return out + place;
}

// A list of strings rather than one verdict, so a failed comparison prints the events that differ.
std::vector<std::string> Describe(const Engine::InputScript& script) {
  std::vector<std::string> out;
  for (const auto& e : script.Events) out.push_back(Describe(e));
  return out;
}

// A log with every kind of line, texts that need escapes, and positions
// whose shortest text is long.
InputLog Sample() {
  InputLog log;
  // Holds the two characters the quoted form has to escape, a double quote and a backslash, and
  // letters outside ASCII.
  log.Start.Level = "Board \"Two\" \\ 关卡";
  log.Start.Steps = 7;
  // The smallest 32-bit int. Written as a subtraction because 2147483648 does not fit an int, so a
  // minus sign in front of it would negate a wider type.
  log.Start.Seed = -2147483647 - 1;
  // The largest unsigned 64-bit value: a reader going through a signed or floating type would lose
  // it.
  log.Start.EffectSeed = 18446744073709551615ull;
  log.Start.ClockAnchor = 4294967295;
  log.ScreenWidth = 180;
  log.ScreenHeight = 320;
  // The last event and the last screen change sit on frame 90 itself, so the run's last frame is
  // tested as a frame that still counts.
  log.Frames = 90;
  // Other tests reach into this list by index: 0 and 2 are pointer events, 3 is the key-down, 5 is
  // the first text and the last one is at frame 90. Adding or moving an event means checking those
  // indices too.
  log.Input.Events = {
      Pointer(1, Kind::PointerMove, 0.1f, -0.0f),
      Pointer(1, Kind::PointerDown, 90.33333f, 1e-7f),
      Pointer(2, Kind::PointerUp, 123456.79f, 3.4028235e38f),
      Key(30, Kind::KeyDown, KeyCode::Space),
      Key(30, Kind::KeyUp, KeyCode::LeftArrow),
      Text(31, "a\"b\\c\nd\x01\x7f\xff 字"),
      Text(31, ""),
      Pointer(90, Kind::PointerMove, 5, 6),
  };
  // Frame 30 shares its frame with two key events, to test their order in the text; frame 31 takes
  // the smallest and the largest side a screen may have.
  log.ScreenChanges = {{30, 360, 640}, {31, 1, 16384}, {90, 180, 320}};
  // The two equal waits at frame 31 are meant: each asks for one more load of the scene, so
  // merging them would change the run. The wait at frame 45 has a path and no scene, the other
  // form a wait takes.
  log.Waits = {{2, "MainUI", {}}, {31, "Vavovi", {}}, {31, "Vavovi", {}}, {45, {}, "Dialogs/Ok(Clone)/Button"}, {60, "Main_UI2", {}}};
  return log;
}

// Two directions are checked: the log survives the text, and the text survives the log. The second
// catches a field that is written in one way and read back into an equal log that writes
// differently.
TEST(InputLogTest, ALogReadsBackAsWrittenAndWritesTheSameText) {
  const InputLog log = Sample();
  std::string error;
  const std::string text = FormatInputLog(log, &error);
  // Stops here on an empty text, since parsing it would only report an empty log and hide the
  // writer's own reason.
  ASSERT_FALSE(text.empty()) << error;
  InputLog back;
  ASSERT_EQ(ParseInputLog(text, back), "") << text;
  EXPECT_EQ(back.Start.Level, log.Start.Level);
  EXPECT_EQ(back.Start.Steps, log.Start.Steps);
  EXPECT_EQ(back.Start.Seed, log.Start.Seed);
  EXPECT_EQ(back.Start.EffectSeed, log.Start.EffectSeed);
  EXPECT_EQ(back.Start.ClockAnchor, log.Start.ClockAnchor);
  EXPECT_EQ(back.ScreenWidth, 180);
  EXPECT_EQ(back.ScreenHeight, 320);
  EXPECT_EQ(back.Frames, 90);
  EXPECT_EQ(back.ScreenChanges, log.ScreenChanges);
  EXPECT_EQ(back.Waits, log.Waits);
  EXPECT_EQ(Describe(back.Input), Describe(log.Input));
  // -0.0 == 0.0 holds, so an ordinary comparison of the numbers would not notice a lost sign.
  EXPECT_TRUE(std::signbit(back.Input.Events[0].Position.y));
  EXPECT_EQ(FormatInputLog(back), text);
  // A frame's screen change goes before its events; every line is plain text.
  EXPECT_NE(text.find("30 screen 360 640\n30 key-down 32\n"), std::string::npos) << text;
  // A frame's waits go after its events.
  EXPECT_NE(text.find("2 up "), std::string::npos) << text;
  // Event and wait are both at frame 2. The release has to apply before the clock stops, or it
  // would come only after the scene has loaded.
  EXPECT_LT(text.find("2 up "), text.find("2 wait-scene MainUI\n")) << text;
  // The cast matters where char is signed: the bytes of a letter outside ASCII would then be
  // negative and fail the comparison with 0x20.
  for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << text;
}

// Waits and screen changes after the last event (or without any event)
// still go in frame order, so the log reads back and writes the same text.
TEST(InputLogTest, WaitsAndScreenChangesAfterTheLastEventWriteInFrameOrder) {
  struct Case {
    std::vector<InputEvent> Events;
    std::vector<ScreenChange> Screens;
    std::vector<SceneWait> Waits;
  };
  // Each case makes the writer interleave its lists by frame. In the first, writing the screen
  // change of frame 3 ahead of the wait of frame 2 gives a text the reader refuses, since frame 2
  // would come after frame 3. The last mixes both lists after the only event: frames 3, 4, 4, 8,
  // 9, with the screen change first within frame 4.
  const std::vector<Case> cases = {
      {{}, {{3, 647, 3}}, {{2, "MainUI", {}}}},
      {{}, {{2, 647, 3}}, {{2, "MainUI", {}}, {5, "Vavovi", {}}}},
      {{Pointer(1, Kind::PointerDown, 1, 1)}, {{4, 10, 10}, {9, 20, 20}}, {{3, "MainUI", {}}, {4, "MainUI", {}}, {8, "A", {}}}},
  };
  for (const Case& c : cases) {
    InputLog log;
    // Must be at least the largest frame in the cases, which is 9, or the writer refuses the log.
    log.Frames = 10;
    log.Input.Events = c.Events;
    log.ScreenChanges = c.Screens;
    log.Waits = c.Waits;
    std::string error;
    const std::string text = FormatInputLog(log, &error);
    ASSERT_FALSE(text.empty()) << error;
    InputLog back;
    ASSERT_EQ(ParseInputLog(text, back), "") << text;
    EXPECT_EQ(back.ScreenChanges, log.ScreenChanges) << text;
    EXPECT_EQ(back.Waits, log.Waits) << text;
    EXPECT_EQ(FormatInputLog(back), text);
  }
}

TEST(InputLogTest, CommentsAndBlankLinesAreSkippedAndANewlineAfterEndIsOptional) {
  // Comments and blank lines stand before the version line, between the fields and between the
  // events, and the text stops right after "end" with no newline.
  const std::string text =
      "# a hand-written log\n\ndudod input log 1\nlevel \"BoardNone\"\nsteps 20\nseed 1\neffect-seed 3\n"
      "clock 1767225600\nscreen 720 1280\n# the run\nframes 10\n3 down 1.5 2\n\n4 up 1.5 2\nend";
  InputLog log;
  ASSERT_EQ(ParseInputLog(text, log), "");
  EXPECT_EQ(log.Start.Level, "BoardNone");
  EXPECT_EQ(log.Start.EffectSeed, 3u);
  ASSERT_EQ(log.Input.Events.size(), 2u);
  EXPECT_EQ(log.Input.Events[1].Frame, 4);
  EXPECT_EQ(log.Input.Events[1].Type, Kind::PointerUp);
  // 1.5 and 2 have exact float values, so plain equality is right here.
  EXPECT_EQ(log.Input.Events[1].Position, (Engine::Vector2{1.5f, 2}));
}

// Each refusal names its line and what is wrong; the log given to fill is
// left as it was.
TEST(InputLogTest, MalformedLogsAreRefusedWithTheirLineAndReason) {
  const std::string head =
      "dudod input log 1\nlevel \"BoardNone\"\nsteps 20\nseed 1\neffect-seed 3\nclock 1767225600\n"
      "screen 720 1280\nframes 10\n";
  const auto withEvent = [&head](const std::string& line) { return head + line + "\nend\n"; };
  const auto withField = [](const std::string& field, const std::string& line) {
    std::string text =
        "dudod input log 1\nlevel \"BoardNone\"\nsteps 20\nseed 1\neffect-seed 3\nclock 1767225600\n"
        "screen 720 1280\nframes 10\nend\n";
    // The newline in the search ties the name to the start of a line: "seed" alone would be found
    // inside "effect-seed" as well. For "steps" the newline is at 35, so the line starts at 36 and
    // its 8 characters up to the next newline are replaced.
    const std::size_t at = text.find("\n" + field + " ") + 1;
    return text.replace(at, text.find('\n', at) - at, line);
  };
  struct Case {
    std::string Text;
    std::string Message;
  };
  // Limits are tested one step beyond: 2147483648 steps, 16385 pixels, frame 11 of 10, a text of
  // 1025 bytes. The case with a zero byte passes its length, 12, because a plain literal would end
  // at that byte. The last case is made of '#' only, so without the size check it would pass for a
  // comment and be reported as an empty log.
  const std::vector<Case> cases = {
      {"", "the log is empty"},
      {"# only a comment\n", "the log is empty"},
      {"hello\n", "line 1: this is no input log"},
      {"dudod input log 2\n", "line 1: a log of version 2; this program reads version 1"},
      {"dudod input log one\n", "line 1: the log's version is no number"},
      {"dudod input log 1\n", "the log ends before its \"level\" line (is it cut short?)"},
      {"dudod input log 1\nsteps 20\n", "line 2: \"level ...\" is wanted here"},
      {withField("level", "level BoardNone"), "line 2: a text in double quotes is wanted"},
      {withField("level", "level \"\""), "line 2: the level's name is empty"},
      {withField("level", "level \"a\"b\""), "line 2: a double quote inside a text"},
      {withField("steps", "steps 0"), "line 3: \"steps\" wants a whole number from 1 to 2147483647"},
      {withField("steps", "steps 2147483648"), "line 3: \"steps\" wants"},
      {withField("steps", "steps +5"), "line 3: \"steps\" wants"},
      {withField("steps", "steps 5 "), "line 3: \"steps\" wants"},
      {withField("seed", "seed 2147483648"), "line 4: \"seed\" wants a whole number from -2147483648"},
      {withField("effect-seed", "effect-seed -1"), "line 5: the effect seed is no whole number"},
      {withField("effect-seed", "effect-seed 18446744073709551616"), "line 5: the effect seed"},
      {withField("clock", "clock -1"), "line 6: \"clock\" wants a whole number from 0 to 4294967295"},
      {withField("screen", "screen 0 1280"), "line 7: a screen is two whole numbers"},
      {withField("screen", "screen 720 16385"), "line 7: a screen is two whole numbers"},
      {withField("screen", "screen 720"), "line 7: a screen is two whole numbers"},
      {withField("screen", "screen 720 1280 1"), "line 7: a screen is two whole numbers"},
      {withField("frames", "frames 10000001"), "line 8: \"frames\" wants a whole number from 0 to 10000000"},
      {head, "the log ends before its \"end\" line (is it cut short?)"},
      {head + "3 down 1 2\n", "the log ends before its \"end\" line"},
      {head + "en", "line 9: an event is"},
      {head + "end\nend\n", "line 10: nothing may follow the \"end\" line"},
      {head + "end\n3 down 1 2\n", "line 10: nothing may follow"},
      {withEvent("0 down 1 2"), "line 9: an event's frame is a whole number from 1 to the run's 10 frames"},
      {withEvent("11 down 1 2"), "line 9: an event's frame"},
      {withEvent("x down 1 2"), "line 9: an event's frame"},
      {withEvent("5 down 1 2\n4 up 1 2"), "line 10: frame 4 comes after frame 5"},
      {withEvent("5 tap 1 2"), "line 9: \"tap\" is no kind of event"},
      {withEvent("5 wait-scene"), "line 9: the event \"wait-scene\" has no arguments"},
      {withEvent("5 wait-scene Main UI"), "line 9: a wait names a scene"},
      {withEvent("5 wait-scene \"MainUI\""), "line 9: a wait names a scene"},
      {withEvent("5 wait-scene " + std::string(65, 'A')), "line 9: a wait names a scene"},
      {withEvent("11 wait-scene MainUI"), "line 9: an event's frame"},
      {withEvent("5 wait-shown"), "line 9: the event \"wait-shown\" has no arguments"},
      {withEvent("5 wait-shown Dialog/Ok Button"), "line 9: a wait names an object's path"},
      {withEvent("5 wait-shown " + std::string(257, 'A')), "line 9: a wait names an object's path"},
      {withEvent("5  down 1 2"), "line 9: \"\" is no kind of event"},
      {withEvent("5 down"), "line 9: the event \"down\" has no arguments"},
      {withEvent("5 down 1"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 down 1 2 3"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 move nan 2"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 move 1 inf"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 move 1 1e39"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 up 0x10 2"), "line 9: a pointer event wants two finite numbers"},
      {withEvent("5 key-down 0"), "line 9: \"0\" is no key's code"},
      {withEvent("5 key-up 300"), "line 9: \"300\" is no key's code"},
      {withEvent("5 key-up a"), "line 9: \"a\" is no key's code"},
      {withEvent("5 text abc"), "line 9: a text in double quotes is wanted"},
      {withEvent("5 text \"\\q\""), "line 9: a text has an unknown escape"},
      {withEvent("5 text \"\\x4\""), "line 9: a text has an unknown escape"},
      {withEvent("5 text \"\\\""), "line 9: a text ends in a lone backslash"},
      {withEvent("5 text \"" + std::string(1025, 'a') + "\""), "line 9: a text is longer than 1024 bytes"},
      {withEvent("5 screen 0 0"), "line 9: a screen is two whole numbers"},
      {withEvent("5 down 1 2\r"), "line 9: a control byte (0x0d) outside a text's escapes"},
      {withEvent("5 text \"a\tb\""), "line 9: a control byte (0x09)"},
      {withEvent(std::string("5 text \"a\0b\"", 12)), "line 9: a control byte (0x00)"},
      {std::string(kInputLogMaxFileBytes + 1, '#'), "the log is larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    // Starts from a filled log rather than a blank one, so that a reader writing into it before
    // the refusal shows up: its 90 frames differ from the 10 in the cases.
    InputLog log = Sample();
    const std::string error = ParseInputLog(c.Text, log);
    // Only the start of the error is compared, so a case may give just the part that matters to
    // it. The printed log is cut to 300 bytes because one case is over 16 MiB.
    EXPECT_EQ(error.substr(0, c.Message.size()), c.Message) << "log:\n" << c.Text.substr(0, 300) << "\ngave: " << error;
    EXPECT_EQ(log.Frames, 90) << c.Message;
  }
}

// A log cut anywhere before its last line is refused, never read as a
// shorter game; the cuts and bytes changed at random never crash the reader.
TEST(InputLogTest, TruncatedAndScrambledLogsNeverReadAsAGame) {
  const std::string text = FormatInputLog(Sample());
  // The longest piece tried lacks two bytes. Dropping only a newline after "end" would leave a
  // whole log, which the reader accepts.
  for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
    InputLog log;
    EXPECT_NE(ParseInputLog(std::string_view(text).substr(0, cut), log), "") << "cut at " << cut;
  }
  // The generator's numbers are fixed by the C++ standard for a given seed, and they are reduced
  // with % rather than a library distribution, whose results may differ between libraries. A
  // failure therefore repeats.
  std::mt19937 random(12345);
  int read = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string scrambled = text;
    // Changes one to four bytes. A place may be picked twice or get the byte it already had, so
    // some scrambled logs still read, and the loop has to allow for both outcomes.
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
      scrambled[random() % scrambled.size()] = static_cast<char>(random() % 256);
    InputLog log;
    const std::string error = ParseInputLog(scrambled, log);
    if (error.empty()) {
      // Counted so that the check after the loop can show that at least one scrambled log was
      // refused.
      ++read;
      // Whatever reads is a log that writes again.
      EXPECT_FALSE(FormatInputLog(log).empty()) << scrambled;
    } else {
      // rfind with position 0 looks at the very start only, so this asks whether the error begins
      // with "line ".
      EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
  }
  EXPECT_LT(read, 3000);
}

TEST(InputLogTest, ALogThatCannotBeReadBackIsNotWritten) {
  // Spoil is a plain function pointer, which the lambdas convert to only as long as they capture
  // nothing.
  struct Case {
    const char* Why;
    void (*Spoil)(InputLog&);
    const char* Message;
  };
  // Each case breaks one rule in an otherwise good sample. "out of order" yields the frames 1, 1,
  // 3, 1, all inside the run, so only the order can be at fault; "event past the run" keeps the
  // order and uses frame 91 of 90.
  const std::vector<Case> cases = {
      {"empty level", [](InputLog& l) { l.Start.Level.clear(); }, "the level's name is empty"},
      {"no steps", [](InputLog& l) { l.Start.Steps = 0; }, "the step budget is not positive"},
      {"clock", [](InputLog& l) { l.Start.ClockAnchor = -1; }, "the clock anchor is out of range"},
      {"screen", [](InputLog& l) { l.ScreenWidth = 0; }, "the screen size is out of range"},
      {"event past the run", [](InputLog& l) { l.Input.Events.back().Frame = 91; },
       "an event is out of frame order or past the run"},
      {"out of order", [](InputLog& l) { l.Input.Events[3].Frame = 1; l.Input.Events[2].Frame = 3; },
       "an event is out of frame order or past the run"},
      {"frame 0", [](InputLog& l) { l.Input.Events[0].Frame = 0; }, "an event is out of frame order or past the run"},
      {"key", [](InputLog& l) { l.Input.Events[3].Key = KeyCode::None; }, "a key event has no key the engine knows"},
      {"nan", [](InputLog& l) { l.Input.Events[0].Position.x = std::nanf(""); }, "a pointer event is at no finite place"},
      {"long text", [](InputLog& l) { l.Input.Events[5].Text.assign(1025, 'x'); }, "a text event is too long"},
      {"screen change", [](InputLog& l) { l.ScreenChanges[1].Height = 16385; }, "a screen change is out of range"},
      {"late screen change", [](InputLog& l) { l.ScreenChanges[2].Frame = 91; },
       "a screen change is out of frame order or past the run"},
  };
  for (const Case& c : cases) {
    InputLog log = Sample();
    c.Spoil(log);
    std::string error;
    EXPECT_EQ(FormatInputLog(log, &error), "") << c.Why;
    // The whole message is compared here, unlike in the reader's cases, so changing the writer's
    // wording means changing this table.
    EXPECT_EQ(error, c.Message) << c.Why;
  }
}

class InputLogFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The name joins the test program's seed and this fixture's address, to keep the folder apart
    // from those of other fixtures alive at the same time.
    folder = std::filesystem::temp_directory_path() /
             ("dudod-input-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
  }
  // Runs after a failed assertion too, and takes the files a test left in the folder with it.
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(InputLogFileTest, AFileWrittenReadsBackAndFailuresNameTheFile) {
  const auto file = folder / "battle.log";
  ASSERT_EQ(WriteInputLogFile(file, Sample()), "");
  InputLog back;
  ASSERT_EQ(ReadInputLogFile(file, back), "");
  EXPECT_EQ(Describe(back.Input), Describe(Sample().Input));

  InputLog spoilt = Sample();
  // With a single frame the sample's event at frame 2 lies past the run, so the log is refused
  // while a good file of the same name exists.
  spoilt.Frames = 1;
  EXPECT_EQ(WriteInputLogFile(file, spoilt),
            "the input log \"" + file.string() + "\" was not written: an event is out of frame order or past the run");
  EXPECT_EQ(ReadInputLogFile(file, back), "") << "the old file stays whole";
  // A file where its folder should be.
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(WriteInputLogFile(folder / "plain" / "x.log", Sample()),
            "the input log \"" + (folder / "plain" / "x.log").string() + "\" could not be written");
  EXPECT_EQ(ReadInputLogFile(folder / "missing.log", back),
            "the input log \"" + (folder / "missing.log").string() + "\" cannot be read");
  EXPECT_EQ(ReadInputLogFile(folder, back), "the input log \"" + folder.string() + "\" cannot be read");
  // The stream is a temporary: it is destroyed at the end of the statement, which flushes and
  // closes the file before the next line reads it.
  std::ofstream(folder / "cut.log") << "dudod input log 1\nlevel \"BoardNone\"\n";
  EXPECT_EQ(ReadInputLogFile(folder / "cut.log", back),
            "the input log \"" + (folder / "cut.log").string() +
                "\": the log ends before its \"steps\" line (is it cut short?)");
}

// A run's events and screen sizes, recorded before each frame, play back
// into a new world at the same frames, whatever live input comes in
// meanwhile.
TEST(InputLogRunTest, ARecordedRunPlaysBackFrameForFrameAndShutsOutLiveInput) {
  // This size differs from anything given to the second world, which is built from default
  // settings: the replay can match only if the size comes from the log.
  Engine::WorldSettings settings;
  settings.RandomSeed = 1;
  settings.ScreenWidth = 200;
  settings.ScreenHeight = 300;
  struct Seen {
    std::vector<std::string> Frames;
    // Called after Step, so it sees the input as that frame had it. Entry 0 is frame 1.
    void Note(Engine::World& w) {
      const auto& in = w.GetInput();
      Frames.push_back(std::to_string(w.ScreenWidth()) + "x" + std::to_string(w.ScreenHeight()) + " " +
                       std::to_string(in.PointerPosition().x) + "," + std::to_string(in.PointerPosition().y) +
                       (in.PointerDown() ? " down" : "") + (in.PointerUp() ? " up" : "") +
                       (in.GetKey(KeyCode::Return) ? " return" : "") + " [" + in.InputString() + "]");
    }
  };
  Seen live, replayed;
  InputLog log;
  {
    Engine::World w(settings);
    // Built before the first step, so the size it notes is that of frame 1 and no event is missed.
    InputLogRecorder recorder(w, BattleStart{});
    for (int frame = 1; frame <= 8; ++frame) {
      Engine::Input& in = w.GetInput();
      if (frame == 2) in.PressPointer({10, 20});
      if (frame == 3) in.MovePointer({15, 25});
      if (frame == 4) w.SetScreenSize(400, 600);  // a window resized
      if (frame == 5) {
        in.ReleasePointer({15, 25});
        in.PressKey(KeyCode::Return);
        in.TypeText("ok");
      }
      if (frame == 7) in.ReleaseKey(KeyCode::Return);
      // Has to follow this frame's input and resize and come before Step. The resize of frame 4 is
      // then logged at 4, the frame that first sees it.
      recorder.BeforeFrame(w);
      w.Step();
      live.Note(w);
    }
    // Taken while the world still exists, since the log is completed from it; the replay then runs
    // in a world of its own.
    log = recorder.Log(w);
  }
  EXPECT_EQ(log.Frames, 8);
  EXPECT_EQ(log.ScreenWidth, 200);
  EXPECT_EQ(log.ScreenChanges, (std::vector<ScreenChange>{{4, 400, 600}}));
  InputLog read;
  // The replay uses the log as read from text, so it also proves that the text carries all a run
  // needs.
  ASSERT_EQ(ParseInputLog(FormatInputLog(log), read), "");
  {
    Engine::World w{Engine::WorldSettings{}};
    InputLogPlayer player(w, read);
    for (int frame = 1; frame <= 8; ++frame) {
      // Live input and a window's resize are shut out.
      w.GetInput().PressPointer({99, 99});
      // The log's last screen change is at frame 4. A player that set the size only on a change
      // would leave 50x50 in place from here on.
      if (frame == 6) w.SetScreenSize(50, 50);
      player.BeforeFrame(w);
      w.Step();
      replayed.Note(w);
    }
  }
  EXPECT_EQ(replayed.Frames, live.Frames);
  // Entry 3 is frame 4: the new size applies in the same frame, the pointer stays where frame 3
  // moved it, and the press of frame 2 is no longer reported.
  EXPECT_EQ(live.Frames[3], "400x600 15.000000,25.000000 []");
  EXPECT_EQ(live.Frames[4], "400x600 15.000000,25.000000 up return [ok]");
}

// A wait holds the log's clock until its scene loads: the events after it
// come as many frames later as the scene took, the run lasts that much
// longer, a scene loaded before the log reached its wait holds nothing, and
// a scene that never loads holds the clock no longer than the run may wait.
TEST(InputLogRunTest, AWaitHoldsTheLogsClockUntilItsSceneLoads) {
  // Returns the world's frames at which a press was seen, and the frames waited. A loadsAt of 0
  // means never, as the loop starts at 1.
  const auto play = [](int loadsAt, std::int64_t steps) {
    InputLog log;
    log.Frames = 6;
    log.Input.Events = {Pointer(2, Kind::PointerDown, 1, 1), Pointer(3, Kind::PointerUp, 1, 1),
                        Pointer(4, Kind::PointerDown, 7, 7)};
    log.Waits = {{3, "Late", {}}};
    InputLog read;
    EXPECT_EQ(ParseInputLog(FormatInputLog(log), read), "");
    Engine::World w{Engine::WorldSettings{}};
    std::string error;
    EXPECT_TRUE(w.Scenes().AddDescription(R"({"name":"Late","objects":[]})", &error)) << error;
    InputLogPlayer player(w, read);
    std::vector<std::int64_t> downs;
    for (std::int64_t frame = 1; frame <= steps; ++frame) {
      // The load comes ahead of BeforeFrame, so the player finds it in the same frame. With 10,
      // the held frames are 4 to 9, and frame 10 is already free.
      if (frame == loadsAt) {
        EXPECT_TRUE(w.LoadScene("Late"));
      }
      player.BeforeFrame(w);
      w.Step();
      // FrameCount is the world's frame and not the log's: the press logged at 4 shows up at 4
      // plus the frames waited.
      if (w.GetInput().PointerDown()) downs.push_back(w.GetTime().FrameCount());
    }
    return std::make_pair(downs, player.WaitedFrames());
  };
  // Loaded before frame 10 steps: the clock held through frames 4 to 9, so
  // frame 4's press comes at frame 10.
  EXPECT_EQ(play(10, 20), (std::make_pair(std::vector<std::int64_t>{2, 10}, std::int64_t{6})));
  // Loaded before the log reached its wait: nothing held.
  EXPECT_EQ(play(1, 20), (std::make_pair(std::vector<std::int64_t>{2, 4}, std::int64_t{0})));
  // Never loaded: held to the run's limit, then the log goes on.
  const auto never = play(0, kInputLogMaxWaitFrames + 10);
  EXPECT_EQ(never.second, kInputLogMaxWaitFrames);
  // The limit does not drop the rest of the log: the press logged at frame 4 still comes, at 36000
  // + 4 = 36004, within the 36010 frames run.
  EXPECT_EQ(never.first, (std::vector<std::int64_t>{2, kInputLogMaxWaitFrames + 4}));
}

// A wait that never ends, or answers that hold the clock past the run's
// waiting, leave the rest of the log tapping blind: the player says which
// wait ran out, and nothing while every wait ended.
TEST(InputLogRunTest, WaitingThatRunsOutIsReportedWithWhatItWaitedFor) {
  struct Case {
    const char* name;
    std::vector<SceneWait> waits;
    bool loads;
    bool busyForever;
    const char* ranOut;  // a part of the report, or "" for none
  };
  const Case cases[] = {
      {"a scene that loads", {{3, "Late", {}}}, true, false, ""},
      {"a scene that never loads", {{3, "Late", {}}}, false, false, "the scene \"Late\" at frame 3"},
      {"a window never shown", {{3, {}, "Root/Ok"}}, true, false, "\"Root/Ok\" to be shown at frame 3"},
      {"an answer that never comes", {}, false, true, "awaited a server's answer"},
      {"a second wait after the first ran out", {{3, "Late", {}}, {4, "Other", {}}}, false, false,
       "the scene \"Late\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputLog log;
    log.Frames = 6;
    log.Input.Events = {Pointer(2, Kind::PointerDown, 1, 1), Pointer(5, Kind::PointerUp, 1, 1)};
    log.Waits = c.waits;
    Engine::World w{Engine::WorldSettings{}};
    std::string error;
    EXPECT_TRUE(w.Scenes().AddDescription(R"({"name":"Late","objects":[{"name":"Root"}]})", &error)) << error;
    InputLogPlayer player(w, log);
    // Asked again as the run goes on, so the answer may change between frames; here it stays the
    // same for a whole case.
    player.HoldWhile([&c] { return c.busyForever; });
    // A run that is not paced sleeps through exactly the frames held.
    std::int64_t holding = 0;
    // Long enough for the whole waiting allowance and the log's 6 frames after it, with some to
    // spare.
    for (std::int64_t frame = 1; frame <= kInputLogMaxWaitFrames + 20; ++frame) {
      if (frame == 10 && c.loads) {
        EXPECT_TRUE(w.LoadScene("Late"));
      }
      player.BeforeFrame(w);
      // Holding speaks of the frame just prepared, so it is read once after each BeforeFrame;
      // reading it elsewhere would count a frame twice or miss one.
      if (player.Holding()) ++holding;
      w.Step();
    }
    EXPECT_EQ(holding, player.WaitedFrames());
    // Needs a branch of its own: searching for an empty string succeeds in any text, so the other
    // check would pass even with a report present.
    if (*c.ranOut == '\0') {
      EXPECT_EQ(player.RanOut(), "");
    } else {
      EXPECT_NE(player.RanOut().find(c.ranOut), std::string::npos) << player.RanOut();
    }
  }
}

// A window that opens on a server's answer: the clock holds until the object
// is active in the hierarchy (its parent too), whatever frame that is.
TEST(InputLogRunTest, AShownWaitHoldsTheLogsClockUntilItsObjectIsActive) {
  // Ok exists from the start and only its parent Panel is inactive, so a wait that merely looked
  // for the object, or only at its own flag, would end too early.
  const auto play = [](int shownAt, std::int64_t steps) {
    InputLog log;
    log.Frames = 6;
    log.Input.Events = {Pointer(2, Kind::PointerDown, 1, 1), Pointer(3, Kind::PointerUp, 1, 1),
                        Pointer(4, Kind::PointerDown, 7, 7)};
    log.Waits = {{3, {}, "Root/Panel/Ok"}};
    InputLog read;
    EXPECT_EQ(ParseInputLog(FormatInputLog(log), read), "");
    EXPECT_EQ(read.Waits, log.Waits);
    Engine::World w{Engine::WorldSettings{}};
    std::string error;
    EXPECT_TRUE(w.Scenes().AddDescription(
        R"({"name":"S","objects":[{"name":"Root","children":[{"name":"Panel","active":false,"children":[{"name":"Ok"}]}]}]})", &error))
        << error;
    EXPECT_TRUE(w.LoadScene("S"));
    InputLogPlayer player(w, read);
    std::vector<std::int64_t> downs;
    for (std::int64_t frame = 1; frame <= steps; ++frame) {
      if (frame == shownAt) {
        Engine::SceneObject* root = w.Find("Root");
        Engine::SceneObject* panel = root ? root->Find("Panel") : nullptr;
        EXPECT_NE(panel, nullptr);
        // EXPECT_NE does not stop the test, so the pointer is checked again before use.
        if (panel) panel->SetActive(true);
      }
      player.BeforeFrame(w);
      w.Step();
      if (w.GetInput().PointerDown()) downs.push_back(w.GetTime().FrameCount());
    }
    return std::make_pair(downs, player.WaitedFrames());
  };
  EXPECT_EQ(play(10, 20), (std::make_pair(std::vector<std::int64_t>{2, 10}, std::int64_t{6})));
  EXPECT_EQ(play(1, 20), (std::make_pair(std::vector<std::int64_t>{2, 4}, std::int64_t{0})));
  // Only the press at frame 2 is seen. The 40 frames run are far fewer than the 36000 a run may
  // wait, so the clock is still held at the end.
  EXPECT_EQ(play(0, 40).first.size(), 1u);  // never shown: held past the 40 frames run here
}

// A request out to a server holds the clock too: the press after it comes
// as many frames later as the answer took.
TEST(InputLogRunTest, TheClockHoldsWhileTheClientAwaitsAnAnswer) {
  InputLog log;
  log.Frames = 8;
  log.Input.Events = {Pointer(2, Kind::PointerDown, 1, 1), Pointer(3, Kind::PointerUp, 1, 1),
                      Pointer(5, Kind::PointerDown, 7, 7)};
  Engine::World w{Engine::WorldSettings{}};
  InputLogPlayer player(w, log);
  bool busy = false;
  // Captured by reference, so the player sees the value set at the top of each frame; a copy would
  // stay false and hold nothing.
  player.HoldWhile([&busy] { return busy; });
  std::vector<std::int64_t> downs;
  for (std::int64_t frame = 1; frame <= 20; ++frame) {
    // Set before BeforeFrame, which asks for it. It is true in frames 3, 4, 5 and 6, so the log's
    // frame 3 comes at frame 7.
    busy = frame >= 3 && frame < 7;  // out from frame 3, answered by frame 7
    player.BeforeFrame(w);
    w.Step();
    if (w.GetInput().PointerDown()) downs.push_back(w.GetTime().FrameCount());
  }
  // The second press is logged at frame 5 and four frames were held, which gives 9; the first came
  // before the hold and keeps its frame.
  EXPECT_EQ(downs, (std::vector<std::int64_t>{2, 9}));
  EXPECT_EQ(player.WaitedFrames(), 4);
}

}  // namespace
}  // namespace Vavovi
