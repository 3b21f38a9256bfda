#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"

namespace Engine {
namespace {

class PrefsFixture : public ::testing::Test {
protected:
  PrefsFixture() {
    char tmpl[] = "/tmp/engine-prefs-XXXXXX";
    dir = mkdtemp(tmpl);
    file = dir / "sub" / "prefs.json";
  }
  ~PrefsFixture() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir, file;
};

TEST_F(PrefsFixture, ValuesSurviveASaveAndAReload) {
  {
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
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  std::string before;
  {
    std::ifstream in(file);
    before.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::create_directory(file.string() + ".tmp");
  p.SetInt("a", 2);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(p.IsDirty());
  std::ifstream in(file);
  std::string after(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(before, after);
}

TEST_F(PrefsFixture, ABrokenFileIsIgnoredNotFatal) {
  std::filesystem::create_directories(file.parent_path());
  for (const char* text : {"", "{", "{\"entries\":[{\"key\":1}]}", "{\"entries\":[{\"key\":\"a\",\"type\":\"int\",\"value\":1.5}]}",
                           "{\"entries\":[{\"key\":\"a\",\"type\":\"float\",\"value\":1e300}]}",
                           "{\"entries\":[{\"key\":\"a\",\"type\":\"blob\",\"value\":1}]}"}) {
    {
      std::ofstream out(file, std::ios::trunc);
      out << text;
    }
    Preferences p(file);
    EXPECT_TRUE(p.LoadFailed()) << text;
    EXPECT_FALSE(p.HasKey("a")) << text;
  }
}

TEST(ApplicationTest, OpenUrlAcceptsOnlyWebAndMailLinks) {
  ApplicationServices app;
  EXPECT_TRUE(app.OpenURL("https://example.com/a?b=c"));
  EXPECT_TRUE(app.OpenURL("HTTP://example.com"));
  EXPECT_TRUE(app.OpenURL("mailto:someone@example.com"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "example.com", "https://a\nb", "sms:123"})
    EXPECT_FALSE(app.OpenURL(bad)) << bad;
  EXPECT_EQ(app.OpenedUrls().size(), 3u);
  app.SetClipboard("copied");
  EXPECT_EQ(app.Clipboard(), "copied");
}

TEST(ApplicationTest, XdgFoldersFollowTheEnvironment) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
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
    b.Value();
  }
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, -5), 5);
  int big = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  (void)big;  // the full range must not overflow
}

}  // namespace
}  // namespace Engine
