#pragma once
// Audio sources: a clip with loop, volume, mute and a play position that the
// loop advances. The backend makes the sound; headless there is none, but
// the position, the end of a clip and IsPlaying behave the same.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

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
  static const FieldTable& Fields();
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
  // Each particle starts at the emitter's position (in world units; it
  // does not follow the emitter afterwards) and moves at StartSpeed in a
  // direction up to Spread / 2 degrees either side of the emitter's up
  // (drawn from the world's effect random source). Its size and colour go
  // from the start values to the end values over its life.
  float StartSpeed = 1;
  float Spread = 360;
  float StartSize = 0.2f, EndSize = 0.2f;
  Color StartColor = Color::White();
  Color EndColor{1, 1, 1, 0};
  // Drawn for each particle at its size (world units, the longer side);
  // without one, a square of the particle's colour.
  SpritePtr ParticleSprite;
  int SortingOrder = 0;
  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Particles at once (a burst ignores the rate; still capped).
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  struct Particle {
    Vector2 Position;  // world units
    Vector2 Velocity;
    float Age = 0;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  // Size and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  bool playing_ = false;
  double playTime_ = 0;
  double emitCarry_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace Engine
