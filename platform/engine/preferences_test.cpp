/*
 * Exercises settings that are saved, reloaded, damaged or filled with odd bytes, then the link and
 * folder helpers of the application layer and the effect random source. The settings tests share a
 * fixture that gives each test its own temporary folder. They put the file there through Save or
 * as raw bytes, construct a new Preferences on the same path, since the constructor does the
 * loading, and compare its values or what lies on disk. The last three tests need no fixture.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_value.h"

namespace Engine {
namespace {

class PrefsFixture : public ::testing::Test {
protected:
  PrefsFixture() {
    // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/engine-prefs-XXXXXX";
    dir = mkdtemp(tmpl);
    // The folder "sub" is not created here, so a first Save has to make it.
    file = dir / "sub" / "prefs.json";
  }
  ~PrefsFixture() override { std::filesystem::remove_all(dir); }
  // Goes round Preferences, so a test can store bytes that Save would not produce; earlier content
  // is replaced.
  void Write(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // An empty path stands for the settings file. A file that cannot be opened reads as an empty
  // string.
  std::string Read(const std::filesystem::path& which = {}) {
    std::ifstream in(which.empty() ? file : which, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir, file;
};

TEST_F(PrefsFixture, ValuesSurviveASaveAndAReload) {
  {
    // The scope ends this object before the next one loads, so q can only know what reached the
    // disk.
    Preferences p(file);
    p.SetInt("level", 42);
    p.SetFloat("volume", 0.1f);
    p.SetFloat("weird", NAN);
    p.SetString("name", "Zo\xC3\xAB \"quoted\"\n\\");
    p.SetString("empty", "");
    EXPECT_TRUE(p.IsDirty());
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.IsDirty());
  }
  Preferences q(file);
  EXPECT_FALSE(q.LoadFailed());
  EXPECT_EQ(q.GetInt("level"), 42);
  EXPECT_EQ(q.GetFloat("volume"), 0.1f);  // exactly the same float
  // NaN is not equal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(q.GetFloat("weird")));
  EXPECT_EQ(q.GetString("name"), "Zo\xC3\xAB \"quoted\"\n\\");
  EXPECT_TRUE(q.HasKey("empty"));
  // Another type, or no key, reads as the fallback.
  EXPECT_EQ(q.GetInt("name", -1), -1);
  EXPECT_EQ(q.GetString("level", "none"), "none");
  EXPECT_EQ(q.GetFloat("missing", 2.5f), 2.5f);
  q.DeleteKey("level");
  EXPECT_FALSE(q.HasKey("level"));
}

TEST_F(PrefsFixture, ASaveLeavesNoTemporaryFileAndAFailedOneKeepsTheOld) {
  Preferences p(file);
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    names.push_back(e.path().filename().string());
  // The whole listing is compared, so a leftover under whatever name would fail here.
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
  // A folder put where the file goes makes the write fail and stays as it was.
  std::filesystem::remove(file);
  // The inner folder shows that the outer one was neither emptied nor replaced.
  std::filesystem::create_directories(file / "kept");
  // The value has to differ from the stored 1: without a change Save writes nothing and returns
  // true.
  p.SetInt("a", 2);
  EXPECT_FALSE(p.Save());
  // Still dirty, so a later Save tries again.
  EXPECT_TRUE(p.IsDirty());
  EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
}

// A boot sets every value it reads; when none changes, the file is left as
// it was, bytes and modification time, and a real change is still written.
TEST_F(PrefsFixture, SettingWhatIsStoredWritesNothingAndAChangeIsWritten) {
  {
    Preferences p(file);
    p.SetInt("level", 3);
    p.SetFloat("volume", 0.5f);
    p.SetFloat("weird", NAN);
    p.SetFloat("zero", 0.0f);
    p.SetString("name", "Zo\xC3\xAB");
    ASSERT_TRUE(p.Save());
  }
  const std::string before = Read();
  // An old time, so that a rewrite within the same clock tick still shows.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  auto modified = [this] {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_mtim.tv_sec;
  };
  {
    Preferences boot(file);
    boot.SetInt("level", 3);
    boot.SetFloat("volume", 0.5f);
    // With a plain == a stored NaN would count as changed on every boot; this must leave the
    // object clean.
    boot.SetFloat("weird", NAN);
    boot.SetFloat("zero", 0.0f);
    boot.SetString("name", "Zo\xC3\xAB");
    EXPECT_FALSE(boot.IsDirty());
    EXPECT_TRUE(boot.Save());
  }
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(modified(), 1000000000);

  struct Change {
    const char* what;
    void (*apply)(Preferences&);
  };
  // Zero and -0 are equal under == but differ in their sign bit. Together with the NaN above, this
  // asks for a comparison of what is stored, not of numeric equality.
  const Change changes[] = {
      {"another int", [](Preferences& p) { p.SetInt("level", 4); }},
      {"another type", [](Preferences& p) { p.SetString("level", "4"); }},
      {"-0 for 0", [](Preferences& p) { p.SetFloat("zero", -0.0f); }},
      {"a new key", [](Preferences& p) { p.SetInt("new", 0); }},
      {"a removed key", [](Preferences& p) { p.DeleteKey("name"); }},
  };
  // Each change works on the file the previous one saved: level goes from 3 to 4, then from the
  // int 4 to the text "4". The old time is set again every round because the last save renewed it.
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    const std::string last = Read();
    Preferences p(file);
    change.apply(p);
    EXPECT_TRUE(p.IsDirty());
    ASSERT_TRUE(p.Save());
    EXPECT_NE(Read(), last);
    EXPECT_NE(modified(), 1000000000);
  }
}

TEST_F(PrefsFixture, AFileThatDoesNotParseIsIgnoredNotFatal) {
  // Valid JSON of the wrong shape counts as well: "[]" is no object, and in the fourth text
  // entries is no array. The file is written anew each round, as a failed load moves it away.
  for (const char* text : {"", "{", "[]", "{\"entries\":{}}", "{\"entries\":[{\"key\":\"a\"}]", "\xff{"}) {
    Write(text);
    Preferences p(file);
    EXPECT_TRUE(p.LoadFailed()) << text;
    EXPECT_FALSE(p.HasKey("a")) << text;
  }
}

// One bad entry once made the whole file read as empty.
TEST_F(PrefsFixture, ABadEntryLosesOnlyItself) {
  // Among the values, 1.5 is no whole number, 3e9 is above the int limit of 2147483647 and 1e300
  // is beyond float. The hex text "abc" has an odd number of digits, and "zz" has none.
  for (const char* bad : {R"({"key":1,"type":"int","value":1})", R"({"type":"int","value":1})",
                          R"({"key":"b","type":"int","value":1.5})", R"({"key":"b","type":"int","value":3e9})",
                          R"({"key":"b","type":"float","value":1e300})", R"({"key":"b","type":"float","value":"nan"})",
                          R"({"key":"b","type":"blob","value":1})", R"({"key":"b","type":"string","value":2})",
                          R"({"key":"b","type":"string","value":{"hex":"abc"}})",
                          R"({"key":{"hex":"zz"},"type":"int","value":1})", R"(7)"}) {
    // The bad entry sits between two good ones, so reading must both keep what came before it and
    // go on after it.
    Write(std::string(R"({"format":1,"entries":[{"key":"a","type":"int","value":1},)") + bad +
          R"(,{"key":"c","type":"string","value":"x"}]})");
    Preferences p(file);
    EXPECT_FALSE(p.LoadFailed()) << bad;
    EXPECT_EQ(p.DroppedEntries(), 1) << bad;
    EXPECT_EQ(p.GetInt("a"), 1) << bad;
    EXPECT_EQ(p.GetString("c"), "x") << bad;
    EXPECT_FALSE(p.HasKey("b")) << bad;
  }
}

// A text that is not UTF-8 was once written raw, and the next load, which
// reads only JSON, dropped every key of the file.
TEST_F(PrefsFixture, TextsThatAreNotUtf8ReadBackAsTheyWere) {
  // The texts break UTF-8 in different ways, such as a stray byte, an overlong form, a surrogate
  // or a sequence cut short. The last one contains a zero byte, so its length of 9 is given;
  // otherwise the string would end at "nul".
  const std::string texts[] = {"caf\xe9", "\xff\xfe", "\x80", "\xC0\xAF", "\xED\xA0\x80", "a\xE2\x82", "\xF4\x90\x80\x80",
                               std::string("nul\0byte\xff", 9)};
  {
    Preferences p(file);
    p.SetInt("plain", 7);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      p.SetString("value" + std::to_string(i), texts[i]);
      p.SetInt(texts[i], static_cast<int>(i));  // as a key too
    }
    ASSERT_TRUE(p.Save());
  }
  EXPECT_TRUE(ParseSceneJson(Read()).has_value()) << "the file stays JSON";
  Preferences q(file);
  EXPECT_FALSE(q.LoadFailed());
  EXPECT_EQ(q.DroppedEntries(), 0);
  EXPECT_EQ(q.GetInt("plain"), 7);
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(q.GetString("value" + std::to_string(i)), texts[i]) << i;
    // The fallback is -1 because index 0 is a real value: with the default fallback of 0, a lost
    // first key would go unnoticed.
    EXPECT_EQ(q.GetInt(texts[i], -1), static_cast<int>(i)) << i;
  }
}

// Such files exist: the bytes raw inside JSON strings. They are read whole.
TEST_F(PrefsFixture, AnOldFileWithRawBytesIsReadWhole) {
  Write("{\"format\":1,\"entries\":[\n{\"key\":\"level\",\"type\":\"int\",\"value\":3},\n"
        "{\"key\":\"na\xefme\",\"type\":\"string\",\"value\":\"Zo\xeb \xC3\xAB\xff\"},\n"
        "{\"key\":\"volume\",\"type\":\"float\",\"value\":0.5}\n]}\n");
  Preferences p(file);
  EXPECT_FALSE(p.LoadFailed());
  EXPECT_EQ(p.GetInt("level"), 3);
  // Raw bytes and a valid two-byte character share this value, and both come back unchanged.
  EXPECT_EQ(p.GetString("na\xefme"), "Zo\xeb \xC3\xAB\xff");
  EXPECT_EQ(p.GetFloat("volume"), 0.5f);
}

TEST_F(PrefsFixture, AFileThatDidNotLoadWholeIsKeptAsideUnderANewNumberEachTime) {
  struct Case {
    const char* name;
    std::string text;
    bool moved;  // moved aside, or only copied (the entries it could read kept)
  };
  const Case cases[] = {
      {"does not parse", "{\"format\":1,\"entries\":[", true},
      {"cut short", "{\"format\":1,\"entries\":[\n{\"key\":\"Devi", true},
      {"one bad entry", R"({"entries":[{"key":"a","type":"int","value":1},{"key":"b","type":"int","value":0.5}]})", false},
      {"garbage", std::string("\x00\xff\x13garbage", 10), true},
      {"larger than any settings file", std::string(Preferences::MostBytes + 1, ' '), true},
  };
  // The cases share one folder, so the number goes on from .bad-1 to .bad-5 and each case must
  // find the next free name.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.text);
    std::vector<std::string> logged;
    // The warning comes from the constructor, so the sink is set before it. It is taken out again
    // before logged, which it holds by reference, goes out of scope.
    SetLogSink([&](LogType, std::string_view text) { logged.emplace_back(text); });
    Preferences p(file);
    SetLogSink(nullptr);
    const std::filesystem::path aside = file.string() + ".bad-" + std::to_string(++n);
    EXPECT_EQ(p.AsideFile(), aside);
    EXPECT_EQ(Read(aside), c.text);  // an earlier one is never replaced
    EXPECT_EQ(std::filesystem::exists(file), !c.moved);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(file.string()), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(aside.string()), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("the settings"), std::string::npos) << logged[0];
    p.SetInt("new", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(file).GetInt("new"), 1);
    // A moved file leaves nothing, so "a" reads as the fallback 0. After a copy, the entry that
    // could be read is still there with its 1, also through the Save.
    EXPECT_EQ(Preferences(file).GetInt("a"), c.moved ? 0 : 1);
  }
  // Five cases give five files; reloading the saved ones set nothing aside.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad-6"));
}

TEST(ApplicationTest, OpenUrlAcceptsOnlyWebAndMailLinks) {
  ApplicationServices app;
  EXPECT_TRUE(app.OpenURL("https://example.com/a?b=c"));
  EXPECT_TRUE(app.OpenURL("HTTP://example.com"));
  EXPECT_TRUE(app.OpenURL("mailto:someone@example.com"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "example.com", "https://a\nb", "sms:123"})
    EXPECT_FALSE(app.OpenURL(bad)) << bad;
  // Only the three accepted links are recorded, not the six refused ones.
  EXPECT_EQ(app.OpenedUrls().size(), 3u);
  app.SetClipboard("copied");
  EXPECT_EQ(app.Clipboard(), "copied");
}

TEST(ApplicationTest, XdgFoldersFollowTheEnvironment) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate what getenv returned; afterwards old only tells whether
  // the variable was set at all.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(XdgPath("XDG_CONFIG_HOME", ".config", "dudod"), std::filesystem::path("/tmp/cfg/dudod"));
  setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the rules say
  EXPECT_NE(XdgPath("XDG_CONFIG_HOME", ".config", "dudod"), std::filesystem::path("relative/dudod"));
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(EffectRandomTest, RangesAndRepeatability) {
  EffectRandom a(5), b(5);
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    EXPECT_EQ(v, b.Range(-3, 4));
    float f = a.Value();
    EXPECT_GE(f, 0);
    EXPECT_LT(f, 1);
    // Keeps b in step: both must draw equally often, or the next Range values would differ.
    b.Value();
  }
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, -5), 5);
  int big = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  (void)big;  // the full range must not overflow
}

}  // namespace
}  // namespace Engine
