#pragma once
// Plays audio sources through SDL2_mixer: one mixer channel per playing
// source, its clip's sound file decoded once and kept. Without an audio
// device it stays silent and says so once. Only the SDL2 backend includes
// this.
#include <SDL_mixer.h>

#include <map>
#include <string>

namespace Engine {

class AudioSource;
struct AudioClip;

class SdlAudio {
public:
  // Opens the device; Available() tells whether it worked.
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Available() const { return open_; }
  void Play(const AudioSource& source);
  void Stop(const AudioSource& source);
  void Pause(const AudioSource& source);
  void Update(const AudioSource& source);
  bool IsSounding(const AudioSource& source) const;
  double DecodedLength(const AudioClip& clip);

private:
  Mix_Chunk* Chunk(const AudioClip& clip);
  int Channel(const AudioSource& source) const;

  bool open_ = false;
  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 2;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: failed, not tried again
  // Sources are keyed by address only while they play: a source stops
  // (OnDisable) before it can be destroyed, which takes it out of here.
  std::map<const AudioSource*, int> playing_;
};

}  // namespace Engine
