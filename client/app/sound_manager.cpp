/*
 * Turns each sound into a scene object with an AudioSource of its own and keeps references to the
 * sources by name, one-shots in one map and loops in another. The Play overloads funnel into
 * Start, which creates the source, records it and schedules the object's removal. The maps don't
 * own the sources: an object can go while its entry stays, so every lookup goes through Get() and
 * copes with null. Creating a sound needs a current world.
 */
#include "client/app/sound_manager.h"

#include <memory>
#include <vector>

#include "client/app/app_prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

Engine::AudioClipPtr FindClip(const std::string& fileName) {
  auto* world = Engine::World::Current();
  // Null also when there is no current world, so Play by name logs a miss then too. That lookup
  // comes before the sound switch is read.
  return world ? Engine::WorldResources(*world).FindAudioClip("Audio2/" + fileName) : nullptr;
}

// A clip's resource name carries its folder; the effect is known by the
// file name alone, as the loops and the stop-last rule name it.
std::string EffectName(const std::string& clipName) {
  // "Audio2/UI_Click" has its last slash at 6, so the name is "UI_Click"; a name without a slash
  // is kept whole.
  const auto slash = clipName.rfind('/');
  return slash == std::string::npos ? clipName : clipName.substr(slash + 1);
}

void DestroyObject(Engine::AudioSource* source) {
  if (auto* world = Engine::World::Current()) world->Destroy(&source->GetSceneObject());
}

}  // namespace

void SoundManager::Play(const std::string& fileName, bool stopLast) {
  auto clip = FindClip(fileName);
  if (!clip) {
    Engine::LogError("miss audio: " + fileName);
    return;
  }
  Play(clip, stopLast);
}

void SoundManager::Play(const Engine::AudioClipPtr& clip, bool stopLast) { Play(clip, 0, stopLast); }

void SoundManager::Play(const Engine::AudioClipPtr& clip, float delay, bool stopLast) {
  if (!clip || !AppPrefs::EnableSound()) return;
  // A negative delay counts as 0; otherwise it would shorten the object's lifetime set in Start.
  Start(clip, EffectName(clip->Name), delay > 0 ? delay : 0, stopLast);
}

Engine::AudioSource* SoundManager::Start(const Engine::AudioClipPtr& clip, const std::string& name, float delay,
                                         bool stopLast) {
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  // Must come before the new source takes over the name's entry. Without stopLast the earlier
  // effect plays on, but Stop and StopAll no longer reach it.
  if (stopLast) Stop(name);
  auto* obj = world->CreateObject(name);
  auto* source = obj->AddComponent<Engine::AudioSource>();
  source->Clip = clip;
  auto ref = source->GetRefAs<Engine::AudioSource>();
  audioGroup_[name] = ref;
  if (delay > 0) {
    // The source may be stopped or gone before its start is due.
    world->Tweens().DelayedCall(delay, [ref] {
      if (auto* s = ref.Get()) s->Play();
    });
  } else {
    source->Play();
  }
  // Lifetime runs from creation, so the delay is added: a 1.5 s clip delayed by 0.5 s goes after
  // 2.1 s.
  world->Destroy(obj, clip->Length + delay + 0.1f);
  return source;
}

void SoundManager::Stop(const std::string& name) {
  auto it = audioGroup_.find(name);
  if (it == audioGroup_.end()) return;
  if (auto* source = it->second.Get()) source->Stop();
  // Only the entry goes here; the object stays until the removal Start scheduled.
  audioGroup_.erase(it);
}

Engine::AudioSource* SoundManager::PlayLoop(const std::string& fileName) {
  if (!AppPrefs::EnableSound()) return nullptr;
  if (auto it = loopGroup_.find(fileName); it != loopGroup_.end()) {
    if (auto* running = it->second.Get()) return running;
    // Its object went with the scene it was made in: start it anew.
    loopGroup_.erase(it);
  }
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  auto* source = world->CreateObject(fileName)->AddComponent<Engine::AudioSource>();
  loopGroup_[fileName] = source->GetRefAs<Engine::AudioSource>();
  source->Clip = FindClip(fileName);
  source->Loop = true;
  source->Play();
  return source;
}

void SoundManager::StopLoop(const std::string& name, bool detory) {
  auto it = loopGroup_.find(name);
  if (it == loopGroup_.end()) return;
  // Touches only audioGroup_, so the iterator into loopGroup_ stays valid.
  Stop(name);
  if (!detory) {
    if (auto* source = it->second.Get()) source->Stop();
    return;
  }
  // Read before the erase, which destroys the reference held in the entry.
  auto* source = it->second.Get();
  loopGroup_.erase(it);
  if (source) DestroyObject(source);
}

void SoundManager::StopAll() {
  for (auto& [name, ref] : audioGroup_)
    if (auto* source = ref.Get(); source && source->IsPlaying()) source->Stop();
  // A loop that is not playing loses its object too: once the map is
  // emptied nothing could reach it again.
  for (auto& [name, ref] : loopGroup_)
    if (auto* source = ref.Get()) {
      if (source->IsPlaying()) source->Stop();
      DestroyObject(source);
    }
  // One-shot objects are left to their scheduled removal.
  audioGroup_.clear();
  loopGroup_.clear();
}

void SoundManager::PlayClick() { Play("UI_Click", true); }

Engine::AudioSource* SoundManager::Effect(const std::string& name) const {
  auto it = audioGroup_.find(name);
  // Null for an unknown name and for an effect whose object is gone, as finished effects keep
  // their entry.
  return it == audioGroup_.end() ? nullptr : it->second.Get();
}

Engine::AudioSource* SoundManager::Loop(const std::string& name) const {
  auto it = loopGroup_.find(name);
  return it == loopGroup_.end() ? nullptr : it->second.Get();
}

}  // namespace Vavovi
