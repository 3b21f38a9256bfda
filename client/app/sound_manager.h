#pragma once
// Short sound effects, each on an object of its own that goes once its clip
// is over, and named loops that live until stopped. The sound switch
// (AppPrefs::EnableSound) is read at each play.
#include <map>
#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/handle.h"

namespace Vavovi {

class SoundManager {
public:
  SoundManager() = default;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // The clip "Audio2/" + fileName; a missing clip logs an engine error.
  void Play(const std::string& fileName, bool stopLast);
  // With stopLast the earlier effect of the clip's name stops first.
  void Play(const Engine::AudioClipPtr& clip, bool stopLast);
  // Starts after delay seconds.
  void Play(const Engine::AudioClipPtr& clip, float delay, bool stopLast);
  // Stops the last one-shot effect of that name.
  void Stop(const std::string& name);
  // The loop of that name, started when not running yet; null while the
  // sound switch is off. A missing clip gives a silent loop.
  Engine::AudioSource* PlayLoop(const std::string& fileName);
  // Also stops a one-shot effect of that name.
  void StopLoop(const std::string& name, bool detory);
  void StopAll();
  void PlayClick();

  // The last one-shot source of that name, or the loop of that name; null
  // when none is live.
  Engine::AudioSource* Effect(const std::string& name) const;
  Engine::AudioSource* Loop(const std::string& name) const;

  // Never set: the click goes through the named clip.
  Engine::AudioClipPtr clickSound;

private:
  Engine::AudioSource* Start(const Engine::AudioClipPtr& clip, const std::string& name, float delay, bool stopLast);

  std::map<std::string, Engine::Ref<Engine::AudioSource>, std::less<>> audioGroup_;
  std::map<std::string, Engine::Ref<Engine::AudioSource>, std::less<>> loopGroup_;
};

}  // namespace Vavovi
