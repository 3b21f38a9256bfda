#pragma once
// The background music: one track at a time on its own "BgMusic" object of
// the current world. The music switch (AppPrefs::EnableBGM) is read at each
// play, so a track never starts while the player turned music off.
#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/handle.h"

namespace Vavovi {

class BgMusicManager {
public:
  BgMusicManager() = default;
  BgMusicManager(const BgMusicManager&) = delete;
  BgMusicManager& operator=(const BgMusicManager&) = delete;

  // The clip "Music/" + fileName; a missing clip logs an engine error.
  void Play(const std::string& fileName, bool isloop);
  // Replaces the current track (stopped and its object destroyed).
  void Play(const Engine::AudioClipPtr& clip, bool isloop);
  // Resumes the current track, looping from now on; nothing without one.
  void Play();
  // With clear the track's object goes too, so a later resume plays nothing.
  void Stop(bool clear);
  bool Isplaying() const;

  // The current track's source, or null.
  Engine::AudioSource* Source() const { return audioBGM_.Get(); }

private:
  Engine::Ref<Engine::AudioSource> audioBGM_;
  const float volume_ = 0.5f;
};

}  // namespace Vavovi
