/*
 * Tests pack loading against real files in a temporary folder, and then, without files, component
 * lookup by type name and the device facts. The helpers write just enough of a PNG or WAV for the
 * readers to accept, and PackFixture puts them into a small pack mixing good and bad entries.
 * Tests that need another manifest overwrite pack.json before they load. Expected counts of
 * entries and warnings follow from the manifest text, so a change to one needs a change to the
 * other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/type_lookup.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& bytes) {
  // The parent folders are made first, because opening an output file does not create them.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The lowest n bytes of v, lowest first, as WAV stores its numbers: Le(16000, 4) gives the bytes
// 80 3e 00 00.
std::string Le(std::uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xff);
  return s;
}

// A PNG header of w x h (enough for the size; the pixels are not read here).
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed, since the text starts with zero bytes and would otherwise end
  // up empty. It holds the chunk length 13 and the chunk type.
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xff);
  // Five zero bytes complete the 13 the chunk announces: two sizes of 4 bytes and these.
  return s + std::string(5, '\0');
}

// Mono 16-bit PCM of `seconds` at 8000 samples a second.
std::string Wav(double seconds) {
  // Whole samples first, then 2 bytes for each: 0.25 seconds make 2000 samples and 4000 bytes.
  std::uint32_t data = static_cast<std::uint32_t>(seconds * 8000) * 2;
  // 36 is what follows the size field besides the sound: 4 bytes of "WAVE", 24 of format chunk and
  // 8 of data chunk header.
  std::string s = "RIFF" + Le(36 + data, 4) + "WAVE";
  // Format 1 is PCM, then one channel, 8000 samples and 16000 bytes a second, 2 bytes per sample
  // frame and 16 bits per sample. ReadWavLength divides by the 16000.
  s += "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
  s += "data" + Le(data, 4) + std::string(data, '\0');
  return s;
}

// A fresh pack folder and a fresh world for each test. The process id in the folder's name keeps
// test processes running side by side apart, and the folder is cleared before use as well as
// after, in case an earlier run left one behind.
class PackFixture : public ::testing::Test {
protected:
  PackFixture() : dir(fs::temp_directory_path() / ("dudod_pack_test_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    Write(dir / "art/ball.png", PngHeader(64, 32));
    Write(dir / "sound/ping.wav", Wav(0.25));
    Write(dir / "texts/hello.txt", "\xe4\xbd\xa0\xe5\xa5\xbd, world\n");
    // Four entries are bad on purpose: "escape" and "abs" point outside the pack, "missing" has no
    // file, and the object of "Bad" is a number. The file of "theme" does not exist either, but
    // its given length makes that entry good.
    Write(dir / "pack.json", R"({"format":1,"name":"demo",
      "sprites":[{"name":"ball","file":"art/ball.png","pixelsPerUnit":32,"border":[4,2,100,-1]},
                 {"name":"escape","file":"../outside.png"},
                 {"name":"missing","file":"art/none.png"}],
      "audio":[{"name":"ping","file":"sound/ping.wav"},{"name":"theme","file":"sound/theme.ogg","length":30}],
      "texts":[{"name":"hello","file":"texts/hello.txt"},{"name":"abs","file":"/etc/passwd"}],
      "templates":[{"name":"Spark","object":{"name":"Spark","children":[{"name":"Core",
        "components":[{"type":"SpriteRenderer","sprite":"ball"},{"type":"AudioSource","clip":"ping"}]}]}},
        {"name":"Bad","object":3}]})");
  }
  ~PackFixture() override { fs::remove_all(dir); }
  fs::path dir;
  World w;
};

TEST_F(PackFixture, LoadsEachKindByNameAndLeavesOutBadEntries) {
  PackLoadResult r = LoadResourcePack(w, dir);
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.Name, "demo");
  EXPECT_EQ(r.Sprites, 1);
  EXPECT_EQ(r.AudioClips, 2);
  EXPECT_EQ(r.Texts, 1);
  EXPECT_EQ(r.Templates, 1);
  // One warning each for "escape", "missing", "abs" and "Bad".
  EXPECT_EQ(r.Warnings.size(), 4u) << ::testing::PrintToString(r.Warnings);
  Resources& res = w.GetResources();
  auto ball = res.FindSprite("ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->Size, (Vector2{64, 32}));
  EXPECT_EQ(ball->PixelsPerUnit, 32);
  // Borders are clamped to the picture: left, bottom, right, top.
  EXPECT_EQ((std::vector<float>(ball->Border, ball->Border + 4)), (std::vector<float>{4, 2, 64, 0}));
  EXPECT_EQ(ball->File, (dir / "art/ball.png").string());
  EXPECT_EQ(res.FindSprite("escape"), nullptr);
  ASSERT_TRUE(res.FindAudioClip("ping"));
  EXPECT_FLOAT_EQ(res.FindAudioClip("ping")->Length, 0.25f);
  // The length comes from the manifest; no such file was written.
  EXPECT_FLOAT_EQ(res.FindAudioClip("theme")->Length, 30);
  ASSERT_TRUE(res.FindTextAsset("hello"));
  EXPECT_EQ(*res.FindTextAsset("hello"), "\xe4\xbd\xa0\xe5\xa5\xbd, world\n");
  EXPECT_EQ(res.FindTextAsset("abs"), nullptr);
  EXPECT_EQ(res.FindTemplate("Bad"), nullptr);
}

TEST_F(PackFixture, TemplatesStayAsideAndCloneActiveWithTheirResources) {
  ASSERT_TRUE(LoadResourcePack(w, dir).Loaded);
  SceneObject* t = w.GetResources().FindTemplate("Spark");
  ASSERT_TRUE(t);
  // BuildTemplate clears the root's own active flag, although the description leaves "active" out
  // and so asks for an active object.
  EXPECT_FALSE(t->ActiveInHierarchy());
  EXPECT_EQ(w.Find("Spark"), nullptr);  // a template is not part of the scene
  auto* parent = w.CreateObject("Effects");
  SceneObject* a = InstantiateTemplate(w, "Spark", parent);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Name(), "Spark(Clone)");
  // The clone is active because the description's default was stored beside the template, and
  // because its parent is active too.
  EXPECT_TRUE(a->ActiveInHierarchy());
  auto* core = a->Find("Core");
  ASSERT_TRUE(core);
  // The sprite and the clip were found by name while the template was built, which works only
  // because the pack loads them first.
  EXPECT_EQ(core->GetComponent<SpriteRenderer>()->GetSprite()->Name, "ball");
  EXPECT_FLOAT_EQ(core->GetComponent<AudioSource>()->ClipLength(), 0.25f);
  // Templates survive scene loads; clones go with their scene.
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Empty","objects":[]})"));
  // No frame is running, so the load happens inside this call and the lines below already see the
  // new scene.
  ASSERT_TRUE(w.LoadScene("Empty"));
  EXPECT_TRUE(w.GetResources().FindTemplate("Spark"));
  EXPECT_EQ(w.Find("Effects"), nullptr);
  EXPECT_EQ(InstantiateTemplate(w, "Nothing"), nullptr);
}

// A folder where a file belongs (a damaged or half-unpacked download) is a
// file that cannot be read, never an empty one.
TEST_F(PackFixture, AFolderWhereAFileBelongsIsUnreadable) {
  // The folders "texts", "art" and "sound" exist because the fixture wrote files into them.
  Write(dir / "pack.json", R"({"name":"demo","texts":[{"name":"hello","file":"texts"}],
      "sprites":[{"name":"ball","file":"art"}],"audio":[{"name":"ping","file":"sound"}]})");
  PackLoadResult r = LoadResourcePack(w, dir);
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.Texts + r.Sprites + r.AudioClips, 0);
  EXPECT_EQ(w.GetResources().FindTextAsset("hello"), nullptr);
  // The text is absent but remembered as listed, so it is not mistaken for an empty one.
  EXPECT_TRUE(w.GetResources().IsUnreadTextAsset("hello"));
  EXPECT_EQ(ReadPngSize(dir / "art").Width, 0);
  EXPECT_LT(ReadWavLength(dir / "sound"), 0);
  EXPECT_EQ(r.Warnings.size(), 3u) << ::testing::PrintToString(r.Warnings);

  // Now the manifest itself is a folder, which must be reported like a missing manifest.
  fs::remove(dir / "pack.json");
  fs::create_directories(dir / "pack.json");
  r = LoadResourcePack(w, dir);
  EXPECT_FALSE(r.Loaded);
  ASSERT_EQ(r.Warnings.size(), 1u);
  EXPECT_NE(r.Warnings[0].find("no pack manifest"), std::string::npos) << r.Warnings[0];
}

TEST_F(PackFixture, AnAudioLengthThatIsNoSecondsOfSoundIsLeftOut) {
  // Three ways to miss: below zero, above the largest float (about 3.4e38), and a string where a
  // number belongs. The sound file is a good WAV, so a refused length must not fall back to
  // reading it.
  Write(dir / "pack.json", R"({"name":"demo","audio":[{"name":"negative","file":"sound/ping.wav","length":-1},
      {"name":"beyond","file":"sound/ping.wav","length":1e300},{"name":"text","file":"sound/ping.wav","length":"3"},
      {"name":"kept","file":"sound/ping.wav","length":30}]})");
  PackLoadResult r = LoadResourcePack(w, dir);
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(r.AudioClips, 1);
  for (const char* name : {"negative", "beyond", "text"}) EXPECT_EQ(w.GetResources().FindAudioClip(name), nullptr) << name;
  ASSERT_TRUE(w.GetResources().FindAudioClip("kept"));
  EXPECT_FLOAT_EQ(w.GetResources().FindAudioClip("kept")->Length, 30);
  ASSERT_EQ(r.Warnings.size(), 3u);
  // Warnings come in manifest order, so the second belongs to "beyond".
  EXPECT_NE(r.Warnings[1].find("\"beyond\": the length given is no number of seconds"), std::string::npos) << r.Warnings[1];
}

// Each says why in the log, naming the manifest.
TEST_F(PackFixture, AMissingOrBrokenManifestLoadsNothingAndSaysWhy) {
  // The sink writes into this local list by reference, so the old sink has to be back before the
  // test returns.
  std::vector<std::string> logged;
  LogSink old = SetLogSink([&](LogType type, std::string_view line) {
    if (type == LogType::Warning) logged.emplace_back(line);
  });
  const std::string manifest = (dir / "pack.json").string();
  EXPECT_FALSE(LoadResourcePack(w, dir / "nowhere").Loaded);
  Write(dir / "pack.json", "{\"format\":1, \"sprites\": [");
  PackLoadResult r = LoadResourcePack(w, dir);
  EXPECT_FALSE(r.Loaded);
  EXPECT_EQ(w.GetResources().FindSprite("ball"), nullptr);
  Write(dir / "pack.json", "[1]");
  EXPECT_FALSE(LoadResourcePack(w, dir).Loaded);
  // Restored ahead of the ASSERT below, which leaves the test at once when it fails.
  SetLogSink(old);
  // One line for each refused load: no manifest, broken JSON, and JSON that is an array.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find((dir / "nowhere" / "pack.json").string()), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("\"" + manifest + "\" does not parse: "), std::string::npos) << logged[1];
  EXPECT_GT(logged[1].size(), logged[1].find("parse: ") + 7);  // the parser's reason follows
  EXPECT_NE(logged[2].find("\"" + manifest + "\" is not an object"), std::string::npos) << logged[2];
}

TEST(PackPathTest, OnlyNamesInsideThePackAreAccepted) {
  for (const char* ok : {"a.png", "art/a.png", "art/sub/a b.png"}) EXPECT_TRUE(IsSafePackPath(ok)) << ok;
  // "art/" is refused because the part after its last slash is empty, and "art/../../a" because of
  // its ".." parts, wherever they would lead.
  for (const char* bad : {"", "/etc/passwd", "../a.png", "art/../../a", "art//a.png", "./a.png", "a\\b.png",
                          "C:/a.png", "a\n.png", "art/"})
    EXPECT_FALSE(IsSafePackPath(bad)) << bad;
}

// The child carries an Image and a Button, the switched-off object a Text. Asking for a base type
// must find the derived ones: "Graphic" gives the Image alone, or Image and Text when inactive
// objects count.
TEST(TypeLookupTest, RunTimeTypesMatchDerivedTypesAsTheTemplatesDo) {
  World w;
  auto* root = w.CreateUIObject("root");
  auto* child = w.CreateUIObject("child", root);
  child->AddComponent<Image>();
  child->AddComponent<Button>();
  auto* hidden = w.CreateUIObject("hidden", root);
  hidden->AddComponent<Text>();
  hidden->SetActive(false);
  struct Case {
    const char* type;
    std::size_t active, all;
  };
  // An unknown name has to give no matches in either count. The transform rows count all three
  // objects, and two without the hidden one.
  for (Case c : {Case{"Graphic", 1, 2}, Case{"Image", 1, 1}, Case{"Selectable", 1, 1}, Case{"Text", 0, 1},
                 Case{"Transform", 2, 3}, Case{"RectTransform", 2, 3}, Case{"NoSuchType", 0, 0}}) {
    ComponentType t = FindComponentType(c.type);
    EXPECT_EQ(FindObjectsOfType(w, t).size(), c.active) << c.type;
    EXPECT_EQ(FindObjectsOfType(w, t, true).size(), c.all) << c.type;
  }
  EXPECT_EQ(GetComponent(*child, FindComponentType("Graphic")), child->GetComponent<Graphic>());
  EXPECT_EQ(GetComponentInChildren(*root, FindComponentType("Button")), child->GetComponent<Button>());
  // The Text exists below root, but on an inactive object, which this search skips by default.
  EXPECT_EQ(GetComponentInChildren(*root, FindComponentType("Text")), nullptr);
  EXPECT_EQ(FindObjectsWithComponent(w, FindComponentType("Graphic"), true),
            (std::vector<SceneObject*>{child, hidden}));
}

TEST(TypeLookupTest, GameTypesRegisteredByNameAreFound) {
  struct Mine final : ComponentBase<Mine> {
    std::string_view TypeName() const override { return "Mine"; }
  };
  World w;
  w.CreateObject("o")->AddComponent<Mine>();
  // Unregistered, the name alone matches; registered, the C++ type does.
  EXPECT_EQ(FindObjectsOfType(w, FindComponentType("Mine")).size(), 1u);
  RegisterComponentType(ComponentType::Of<Mine>("Mine"));
  EXPECT_EQ(FindObjectsOfType(w, FindComponentType("Mine")).size(), 1u);
}

TEST(DeviceTest, PlatformNumbersAreTheOnesSentToServers) {
  struct Case {
    RuntimePlatform p;
    int value;
  };
  // The values are fixed from outside, so reordering the enum must not change them.
  for (Case c : {Case{RuntimePlatform::Android, 11}, Case{RuntimePlatform::IPhonePlayer, 8},
                 Case{RuntimePlatform::Editor, 7}, Case{RuntimePlatform::WSAPlayerX86, 18},
                 Case{RuntimePlatform::WSAPlayerX64, 19}, Case{RuntimePlatform::WSAPlayerARM, 20}})
    EXPECT_EQ(static_cast<int>(c.p), c.value);
  ApplicationServices app;
  app.Device.Platform = RuntimePlatform::Android;
  EXPECT_TRUE(app.IsMobilePlatform());
  app.Device.Platform = RuntimePlatform::Editor;
  EXPECT_FALSE(app.IsMobilePlatform());
}

TEST(DeviceTest, ReachabilityIsAFactTestsSet) {
  World w;
  auto& d = w.Application().Device;
  // A new world starts out as connected, without asking the system.
  EXPECT_EQ(d.InternetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
  d.InternetReachability = NetworkReachability::NotReachable;
  // Read again through the world, to show that the setting is stored there and not in a copy.
  EXPECT_EQ(w.Application().Device.InternetReachability, NetworkReachability::NotReachable);
  // The system's answer is one of the three, whatever this machine has.
  auto r = DetectInternetReachability();
  // The answer differs from machine to machine, so the test asks only that it has a name.
  EXPECT_NE(ReachabilityName(r), "");
}

}  // namespace
}  // namespace Engine
