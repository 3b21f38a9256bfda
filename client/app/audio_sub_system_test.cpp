/*
 * Drives the audio module through the global actions and checks which sources play, what is stored
 * in the preferences and which errors are logged. One module serves the whole fixture suite, while
 * each test gets its own world, clips and preferences file, so the players must be emptied before
 * that world goes. Clips advance as a test steps the world, not with real time. The last test
 * stands apart and checks the sound pack on disk for the clips by name.
 */
#include "client/app/audio_sub_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include <unistd.h>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/zozad.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
protected:
  // The module lives for the process, as in the application: one for the
  // whole suite, reaching each test's world as the current one.
  static void SetUpTestSuite() { audio = Vessa::Rez::RezModule::Create<AudioSubSystem>().get(); }

  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // One file per test process: the suite's tests run side by side.
    prefsPath = fs::temp_directory_path() / ("dudod-audio-" + std::to_string(::getpid()) + ".json");
    // The tests count on both switches starting on, so a file left behind with one turned off must
    // not be read.
    fs::remove(prefsPath);
    prefs = std::make_unique<Engine::Preferences>(prefsPath);
    // AppPrefs is given a raw pointer, which is why TearDown sets it to null before the object is
    // destroyed.
    AppPrefs::SetPreferences(prefs.get());
    Engine::WorldSettings settings;
    // A fixed seed repeats the same draws in each run, so the range test cannot fail now and then
    // by bad luck.
    settings.RandomSeed = 7;
    world = std::make_unique<Engine::World>(settings);
    // The fourth game track is present although no draw may pick it: ids of 4 and above play it,
    // and a draw that went too far would show up by name.
    for (int i = 1; i <= 4; ++i) {
      AddClip("Music/Music_UI" + std::to_string(i), 30);
      AddClip("Music/Music_Game" + std::to_string(i), 30);
    }
    for (const char* n : {"UI_Click", "UI_ItemRewardSmall", "UI_ItemRewardMid", "UI_ItemRewardBig", "Hum"})
      AddClip(std::string("Audio2/") + n, 1);
    errors.clear();
    // Only errors are collected, so a test can compare the whole list without other log entries
    // getting in the way.
    previousSink = Engine::SetLogSink([this](Engine::LogType t, std::string_view text) {
      if (t == Engine::LogType::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    // The suite's module keeps no source of a finished test's world.
    audio->Sounds().StopAll();
    audio->Music().Stop(true);
    // The test's sink captures this, so the former one must be back before the fixture is
    // destroyed.
    Engine::SetLogSink(previousSink);
    // Goes only after the players were cleared, since Stop(true) needs the current world to
    // destroy the music object.
    world.reset();
    AppPrefs::SetPreferences(nullptr);
    prefs.reset();
    std::error_code ignored;
    fs::remove(prefsPath, ignored);
  }

  // "Music/Music_UI2" becomes "Music_UI2". A name without a slash stays whole, because npos + 1
  // wraps round to 0.
  static std::string Base(const std::string& name) { return name.substr(name.find('/') + 1); }
  void AddClip(const std::string& name, float length) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->Name = name;
    clip->Length = length;
    Engine::WorldResources(*world).AddAudioClip(clip);
  }
  // The clip names of the sources playing now.
  std::multiset<std::string> Playing() const {
    // A multiset keeps duplicates, so two overlapping clicks count as two entries.
    std::multiset<std::string> out;
    for (auto* s : world->FindAllOfType<Engine::AudioSource>())
      if (s->IsPlaying() && s->Clip) out.insert(Base(s->Clip->Name));
    return out;
  }
  std::string Track() const {
    // Names the track the player holds, whether or not it is playing, so a paused track can be
    // told from a cleared one. Empty means there is none.
    auto* s = audio->Music().Source();
    return s && s->Clip ? Base(s->Clip->Name) : "";
  }
  void Frames(float seconds) {
    // Takes a step as a sixtieth of a second: 0.5 is about 30 steps. The float sum can shift the
    // count by one, so checks need some margin around a clip's end.
    for (float t = 0; t < seconds; t += 1.0f / 60) world->Step();
  }

  static inline AudioSubSystem* audio = nullptr;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path prefsPath;
  std::unique_ptr<Engine::Preferences> prefs;
  std::unique_ptr<Engine::World> world;
  std::vector<std::string> errors;
  Engine::LogSink previousSink;
};

TEST_F(AudioTest, MusicReplacesTheTrackAndHonoursTheSwitch) {
  auto& z = Zozad::Get();
  z.PlayBGMLoop.Invoke(std::string("Music_UI2"));
  auto* first = audio->Music().Source();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSceneObject().Name(), "BgMusic");
  EXPECT_EQ(first->Volume(), 0.5f);
  EXPECT_TRUE(first->Loop);
  z.PlayBGMOnce.Invoke(std::string("Music_Game3"));
  EXPECT_EQ(Track(), "Music_Game3");
  EXPECT_FALSE(audio->Music().Source()->Loop);
  // The replaced track's object is given a step to leave the world before the sources are counted.
  world->Step();
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"Music_Game3"}));
  EXPECT_EQ(world->FindAllOfType<Engine::AudioSource>().size(), 1u) << "the old track's object is gone";

  // Off stops and keeps the track; on resumes it, looping now.
  z.BGMEnabled.SetValue(false);
  EXPECT_FALSE(AppPrefs::EnableBGM());
  EXPECT_FALSE(z.BGMEnabled.Value());
  EXPECT_FALSE(audio->Music().Isplaying());
  // With the switch off, Play returns before it reaches Stop(true), so the held track is neither
  // replaced nor cleared.
  z.PlayBGMLoop.Invoke(std::string("Music_UI1"));
  EXPECT_EQ(Track(), "Music_Game3") << "nothing plays while music is off";
  z.BGMEnabled.SetValue(true);
  EXPECT_TRUE(audio->Music().Isplaying());
  EXPECT_TRUE(audio->Music().Source()->Loop);

  // A cleared track is not resumed.
  z.StopAllBgm.Invoke();
  world->Step();
  z.BGMEnabled.SetValue(true);
  EXPECT_EQ(audio->Music().Source(), nullptr);
  EXPECT_TRUE(Playing().empty());

  // The track was cleared above, so a null source afterwards shows that a failed lookup creates no
  // object.
  z.PlayBGMLoop.Invoke(std::string("Music_None"));
  EXPECT_EQ(errors, (std::vector<std::string>{"missing music: Music_None"}));
  EXPECT_EQ(audio->Music().Source(), nullptr);
}

TEST_F(AudioTest, TheGameTrackById) {
  struct Case {
    int id;
    std::set<std::string> allowed;
  };
  const std::set<std::string> drawn{"Music_Game1", "Music_Game2", "Music_Game3"};
  // Ids below 1 fall back to the draw, so a set of names is allowed for them; 4 and 7 both end at
  // the fourth track.
  const Case cases[] = {{0, drawn},
                        {-5, drawn},
                        {1, {"Music_Game1"}},
                        {3, {"Music_Game3"}},
                        {4, {"Music_Game4"}},
                        {7, {"Music_Game4"}}};
  for (const auto& c : cases) {
    Zozad::Get().PlayBGM_Game_Id.Invoke(c.id);
    EXPECT_TRUE(c.allowed.count(Track())) << c.id << " played " << Track();
  }
}

TEST_F(AudioTest, TheDrawnTracksCoverTheirRangesAndNoMore) {
  std::set<std::string> ui, game;
  // If four tracks are drawn evenly, the chance that 200 draws miss a given one is 0.75 to the
  // power 200, about 1 in 10^25. Comparing whole sets therefore checks for missing tracks as well
  // as for extra ones.
  for (int i = 0; i < 200; ++i) {
    Zozad::Get().PlayBGM_MainUI.Invoke();
    ui.insert(Track());
    Zozad::Get().PlayBGM_Game.Invoke();
    game.insert(Track());
  }
  EXPECT_EQ(ui, (std::set<std::string>{"Music_UI1", "Music_UI2", "Music_UI3", "Music_UI4"}));
  EXPECT_EQ(game, (std::set<std::string>{"Music_Game1", "Music_Game2", "Music_Game3"}));
}

TEST_F(AudioTest, EffectsStopTheirLastOrOverlapAndGoAfterTheirClip) {
  auto& z = Zozad::Get();
  z.PlaySound.Invoke(std::string("UI_Click"));
  auto* first = audio->Sounds().Effect("UI_Click");
  ASSERT_NE(first, nullptr);
  // PlayClick plays the same UI_Click name and stops the last one, so it takes over from the first
  // shot.
  z.PlayClick.Invoke();
  EXPECT_FALSE(first->IsPlaying()) << "stop-last stops the earlier one";
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"UI_Click"}));
  z.PlaySoundOverlap.Invoke(std::string("UI_Click"));
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"UI_Click", "UI_Click"}));

  // 1 s clips: their objects outlive the clip by a tenth of a second.
  Frames(0.95f);
  // The three are the stopped first shot, the click that replaced it and the overlapping one. At
  // 0.95 s none has reached its 1.1 s; the next 0.25 s brings the total to 1.2 s, past all of
  // them.
  EXPECT_EQ(world->FindAllOfType<Engine::AudioSource>().size(), 3u);
  Frames(0.25f);
  EXPECT_TRUE(world->FindAllOfType<Engine::AudioSource>().empty());
  EXPECT_EQ(audio->Sounds().Effect("UI_Click"), nullptr);

  z.PlaySound.Invoke(std::string("Nope"));
  EXPECT_EQ(errors, (std::vector<std::string>{"miss audio: Nope"}));
  EXPECT_TRUE(world->FindAllOfType<Engine::AudioSource>().empty());
}

TEST_F(AudioTest, RarityPicksItsEffectAndStopsAnEarlierOne) {
  const std::pair<Model::RareValue, std::string> cases[] = {{Model::RareValue::Normal, "UI_ItemRewardSmall"},
                                                            {Model::RareValue::Rare, "UI_ItemRewardMid"},
                                                            {Model::RareValue::Epic, "UI_ItemRewardBig"},
                                                            {Model::RareValue::Legend, "UI_ItemRewardBig"},
                                                            {static_cast<Model::RareValue>(9), "UI_ItemRewardSmall"}};
  std::vector<std::string> heard;
  // Listens on PlaySound beside the module, which proves that the rarity action passes through it.
  // It captures a local by reference, so it has to be disposed before the test returns.
  auto spy = Zozad::Get().PlaySound.AddActionListener(
      [&](const Vessa::NullableString& n) { heard.push_back(n.value_or("")); });
  for (const auto& [rare, sound] : cases) {
    heard.clear();
    Zozad::Get().PlayRare.Invoke(rare);
    EXPECT_EQ(heard, std::vector<std::string>{sound});
  }
  spy->Dispose();
  // Five rewards leave three sounds, because the second Small and the second Big each stopped the
  // earlier one. No step has run, so none has ended by itself.
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"UI_ItemRewardSmall", "UI_ItemRewardBig", "UI_ItemRewardMid"}));
}

TEST_F(AudioTest, LoopsKeepRunningUntilStopped) {
  auto& z = Zozad::Get();
  z.PlaySoundLoop.Invoke(std::string("Hum"));
  auto* loop = audio->Sounds().Loop("Hum");
  ASSERT_NE(loop, nullptr);
  Frames(0.5f);
  // No step runs between this reading and the second call, so an equal time afterwards means the
  // running loop was left alone.
  const float at = loop->PlayTime();
  z.PlaySoundLoop.Invoke(std::string("Hum"));
  EXPECT_EQ(audio->Sounds().Loop("Hum"), loop);
  EXPECT_EQ(loop->PlayTime(), at) << "no restart";
  Frames(2);
  EXPECT_TRUE(loop->IsPlaying()) << "a loop outlives its clip";

  // Stopping the loop stops a one-shot of the same name too.
  z.PlaySoundOverlap.Invoke(std::string("Hum"));
  auto* shot = audio->Sounds().Effect("Hum");
  z.StopSoundLoop.Invoke(std::string("Hum"));
  EXPECT_FALSE(shot->IsPlaying());
  world->Step();
  EXPECT_EQ(audio->Sounds().Loop("Hum"), nullptr);

  // A missing clip loops silently.
  auto* silent = audio->Sounds().PlayLoop("Absent");
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(silent->Clip, nullptr);
  EXPECT_TRUE(silent->Loop);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, TheSoundSwitchStopsEverythingAndBlocksNewSounds) {
  auto& z = Zozad::Get();
  z.PlaySoundLoop.Invoke(std::string("Hum"));
  z.PlaySound.Invoke(std::string("UI_Click"));
  z.SoundEnabled.SetValue(false);
  EXPECT_FALSE(AppPrefs::EnableSound());
  EXPECT_FALSE(z.SoundEnabled.Value());
  world->Step();
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(audio->Sounds().Loop("Hum"), nullptr);
  z.PlaySound.Invoke(std::string("UI_Click"));
  z.PlaySoundLoop.Invoke(std::string("Hum"));
  world->Step();
  EXPECT_TRUE(Playing().empty());
  // Null rather than a stopped source: the blocked calls left nothing behind under either name.
  EXPECT_EQ(audio->Sounds().Effect("UI_Click"), nullptr);
  EXPECT_EQ(audio->Sounds().Loop("Hum"), nullptr);
  z.SoundEnabled.SetValue(true);
  z.PlaySound.Invoke(std::string("UI_Click"));
  // Only the new click is heard; the Hum loop from before does not return with the switch.
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"UI_Click"}));
}

TEST_F(AudioTest, StopAllSilencesShotsAndRemovesLoops) {
  auto& z = Zozad::Get();
  z.PlaySoundLoop.Invoke(std::string("Hum"));
  z.PlaySoundOverlap.Invoke(std::string("UI_Click"));
  z.PlaySoundOverlap.Invoke(std::string("UI_Click"));
  z.StopAllSound.Invoke();
  world->Step();
  // The last shot of a name is stopped; the loop's object is gone at once.
  EXPECT_EQ(Playing(), (std::multiset<std::string>{"UI_Click"}));
  EXPECT_EQ(audio->Sounds().Loop("Hum"), nullptr);
}

TEST_F(AudioTest, ADelayedEffectStartsLaterAndAStoppedOneNever) {
  auto clip = Engine::WorldResources(*world).FindAudioClip("Audio2/UI_Click");
  // A delayed effect can be found under its name at once, though it is not playing until the 0.5 s
  // have passed.
  audio->Sounds().Play(clip, 0.5f, true);
  auto* s = audio->Sounds().Effect("UI_Click");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsPlaying());
  Frames(0.6f);
  EXPECT_TRUE(s->IsPlaying());
  // Replaces the first shot and is itself stopped about 0.1 s in, well before its start at 0.5 s.
  audio->Sounds().Play(clip, 0.5f, true);
  Frames(0.1f);
  audio->Sounds().Stop("UI_Click");
  // Three seconds cover the 0.5 s delay, the 1 s clip and the extra tenth before the object goes.
  Frames(3);  // the stopped one's start and its destroy come due without harm
  EXPECT_TRUE(world->FindAllOfType<Engine::AudioSource>().empty());
}

TEST(SoundPackTest, HoldsEveryTrackAndEffectTheClientNames) {
  Engine::World world;
  // Reads the "sounds" folder beside the built-in pack into a world of its own, so the fixture's
  // made-up clips cannot stand in for a missing file.
  const auto result = Engine::LoadResourcePack(world, fs::path(DUDOD_BUILTIN_PACK) / ".." / "sounds");
  ASSERT_TRUE(result.Loaded);
  EXPECT_TRUE(result.Warnings.empty());
  std::vector<std::string> names;
  // Four of each matches the draw for the UI and the upper limit for game ids; raising either in
  // the module needs a further clip in the pack.
  for (int i = 1; i <= 4; ++i) {
    names.push_back("Music/Music_UI" + std::to_string(i));
    names.push_back("Music/Music_Game" + std::to_string(i));
  }
  for (const char* n : {"UI_Click", "UI_PanelOpen", "UI_CloseBox", "UI_ItemRewardSmall", "UI_ItemRewardMid",
                        "UI_ItemRewardBig", "UI_OpenChestBig"})
    names.push_back(std::string("Audio2/") + n);
  for (const auto& n : names) {
    auto clip = Engine::WorldResources(world).FindAudioClip(n);
    ASSERT_NE(clip, nullptr) << n;
    // An effect's object lives for its clip's length plus a tenth of a second, so a zero length
    // would cut the sound off.
    EXPECT_GT(clip->Length, 0.0f) << n;
  }
}

}  // namespace
}  // namespace Vavovi
