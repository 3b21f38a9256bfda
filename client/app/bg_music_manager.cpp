/*
 * Plays one music track on an object of the current world and holds just a reference to its
 * source, which is looked up again at each use. The name overload finds the clip and passes it on;
 * the clip overload clears the old track before it creates the next.
 */
#include "client/app/bg_music_manager.h"

#include "client/app/app_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi {

void BgMusicManager::Play(const std::string& fileName, bool isloop) {
  if (!AppPrefs::EnableBGM()) return;
  auto* world = Engine::World::Current();
  auto clip = world ? Engine::WorldResources(*world).FindAudioClip("Music/" + fileName) : nullptr;
  // A failed lookup returns before Stop, so a track already playing goes on.
  if (!clip) {
    Engine::LogError("missing music: " + fileName);
    return;
  }
  Play(clip, isloop);
}

void BgMusicManager::Play(const Engine::AudioClipPtr& clip, bool isloop) {
  if (!AppPrefs::EnableBGM()) return;
  Stop(true);
  auto* world = Engine::World::Current();
  if (!world) return;
  auto* source = world->CreateObject("BgMusic")->AddComponent<Engine::AudioSource>();
  source->Clip = clip;
  source->Loop = isloop;
  source->SetVolume(volume_);
  source->Play();
  audioBGM_ = source->GetRefAs<Engine::AudioSource>();
}

void BgMusicManager::Play() {
  if (!AppPrefs::EnableBGM()) return;
  if (auto* source = audioBGM_.Get()) {
    source->Play();
    source->Loop = true;
  }
}

void BgMusicManager::Stop(bool clear) {
  auto* source = audioBGM_.Get();
  if (!source) return;
  source->Stop();
  if (clear) {
    // Without a world there is nothing to destroy the object with, but the reference is still
    // dropped and Play() finds no track.
    if (auto* world = Engine::World::Current()) world->Destroy(&source->GetSceneObject());
    audioBGM_ = {};
  }
}

bool BgMusicManager::Isplaying() const {
  auto* source = audioBGM_.Get();
  return source && source->IsPlaying();
}

}  // namespace Vavovi
