#pragma once
// Audio sources: a clip with loop, volume, mute and a play position that the
// loop advances. The backend makes the sound; headless there is none, but
// the position, the end of a clip and IsPlaying behave the same.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace Engine {

struct AudioClip {
  std::string Name;
  float Length = 0;  // seconds
  // The sound file (a pack's WAV or OGG), empty for a clip without sound.
  std::string File;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public ComponentBase<AudioSource> {
public:
  std::string_view TypeName() const override { return "AudioSource"; }
  AudioClipPtr Clip;
  bool Loop = false;
  bool PlayOnCreate = false;
  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float v);
  bool Mute() const { return mute_; }
  void SetMute(bool m);
  void Play();
  void Stop();
  void Pause();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float PlayTime() const { return time_; }
  float ClipLength() const { return Clip ? Clip->Length : 0; }
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

private:
  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  float time_ = 0;
};

// A particle emitter: EmissionRate particles a second of scaled time while
// playing, each living StartLifetime seconds, at most MaxParticles at once.
// Headless it counts particles; the backend draws them.
class ParticleEmitter : public ComponentBase<ParticleEmitter> {
public:
  std::string_view TypeName() const override { return "ParticleEmitter"; }
  float EmissionRate = 10;
  float StartLifetime = 1;
  int MaxParticles = 1000;
  // Seconds of emission; with Looping it starts again.
  float Duration = 5;
  bool Looping = true;
  bool PlayOnCreate = true;
  void Play();
  void Stop(bool clear = false);
  void Clear() { ages_.clear(); }
  // Particles at once (a burst ignores the rate; still capped).
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(ages_.size()); }
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  bool playing_ = false;
  double playTime_ = 0;
  double emitCarry_ = 0;
  std::vector<float> ages_;
};

}  // namespace Engine
