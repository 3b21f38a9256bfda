/*
 * Turns firings of the global tree's audio entries into calls on a music player and an effect
 * player, both owned by the module. The constructor hooks the entries up, and the destructor
 * disposes the handles because the listeners capture this. Track numbers are drawn or clamped
 * here, while the players are handed plain names. The two switches live in AppPrefs, and changing
 * one also acts on its player.
 */
#include "client/app/audio_sub_system.h"

#include <algorithm>
#include <string>

#include "client/app/app_prefs.h"
#include "client/app/zozad.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::AudioSubSystem, "Vavovi.AudioSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace {

// 1 to count from the effects' random source, never the game's generator:
// the music choice must not move a replay's draws.
int Draw(int count) {
  // Range leaves out its upper bound, hence count + 1: Draw(4) gives 1 to 4. Without a world there
  // is nothing to draw from and the first track is taken.
  auto* world = Engine::World::Current();
  return world ? world->Random().Range(1, count + 1) : 1;
}

std::string Text(const Vessa::NullableString& s) { return s.value_or(std::string()); }

}  // namespace

AudioSubSystem::AudioSubSystem() {
  auto& z = Zozad::Get();
  auto& r = registrations_;
  r.push_back(z.PlayBGMLoop.AddActionListener([this](const Vessa::NullableString& n) { bgmManager_.Play(Text(n), true); }));
  r.push_back(z.PlayBGMOnce.AddActionListener([this](const Vessa::NullableString& n) { bgmManager_.Play(Text(n), false); }));
  r.push_back(z.PlayBGM_MainUI.AddActionListener([this] { PlayBGM_UI(); }));
  r.push_back(z.PlayBGM_Game.AddActionListener([this] { PlayBGM_Game(); }));
  r.push_back(z.PlayBGM_Game_Id.AddActionListener([this](const std::int32_t& id) { PlayBGM_Game(id); }));
  // Writing the property goes through EnableBGM, so it saves the choice and acts on the player;
  // reading it goes back to the stored preference.
  r.push_back(z.BGMEnabled.SetComputed([] { return AppPrefs::EnableBGM(); }, [this](const bool& v) { EnableBGM(v); }));
  r.push_back(z.StopAllBgm.AddActionListener([this] { bgmManager_.Stop(true); }));
  r.push_back(z.PlaySound.AddActionListener([this](const Vessa::NullableString& n) { soundManager_.Play(Text(n), true); }));
  r.push_back(
      z.PlaySoundOverlap.AddActionListener([this](const Vessa::NullableString& n) { soundManager_.Play(Text(n), false); }));
  r.push_back(z.PlayClick.AddActionListener([this] { soundManager_.PlayClick(); }));
  // Fires PlaySound rather than calling the player, so other listeners of that action hear of
  // reward effects too.
  r.push_back(z.PlayRare.AddActionListener(
      [](const Model::RareValue& rare) { Zozad::Get().PlaySound.Invoke(std::string(RareSound(rare))); }));
  r.push_back(z.PlaySoundLoop.AddActionListener([this](const Vessa::NullableString& n) { soundManager_.PlayLoop(Text(n)); }));
  r.push_back(
      z.StopSoundLoop.AddActionListener([this](const Vessa::NullableString& n) { soundManager_.StopLoop(Text(n), true); }));
  r.push_back(z.StopAllSound.AddActionListener([this] { soundManager_.StopAll(); }));
  r.push_back(z.SoundEnabled.SetComputed([] { return AppPrefs::EnableSound(); }, [this](const bool& v) { EnableSound(v); }));
}

AudioSubSystem::~AudioSubSystem() {
  for (auto& d : registrations_)
    if (d) d->Dispose();
}

const char* AudioSubSystem::RareSound(Model::RareValue rare) {
  switch (rare) {
    case Model::RareValue::Rare: return "UI_ItemRewardMid";
    case Model::RareValue::Epic:
    case Model::RareValue::Legend: return "UI_ItemRewardBig";
    // Normal shares the return below with values outside the enumeration, such as a cast 9.
    case Model::RareValue::Normal: break;
  }
  return "UI_ItemRewardSmall";
}

void AudioSubSystem::PlayBGM_UI() { bgmManager_.Play("Music_UI" + std::to_string(Draw(4)), true); }

void AudioSubSystem::PlayBGM_Game() { bgmManager_.Play("Music_Game" + std::to_string(Draw(3)), true); }

void AudioSubSystem::PlayBGM_Game(int id) {
  if (id < 1) {
    PlayBGM_Game();
    return;
  }
  // Higher ids share the last track, so 7 plays Music_Game4. The draw above stops at 3 and never
  // picks that one.
  bgmManager_.Play("Music_Game" + std::to_string(std::min(id, 4)), true);
}

void AudioSubSystem::EnableSound(bool value) {
  AppPrefs::EnableSound(value);
  // Runs for on as well as off, so a loop does not come back with the switch and must be started
  // again.
  soundManager_.StopAll();
}

void AudioSubSystem::EnableBGM(bool value) {
  // Stored before the player is called, because Play() returns at once while the stored switch is
  // off.
  AppPrefs::EnableBGM(value);
  if (value) bgmManager_.Play();
  else bgmManager_.Stop(false);
}

}  // namespace Vavovi
