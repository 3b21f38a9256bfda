/*
 * Keeps the playing state of sounds and particle emitters and advances it once per update.
 * AudioSource holds the position in its clip itself and tells the world's backend about changes,
 * so the end of a clip is decided here and not by the sound device. ParticleEmitter moves, ages
 * and creates its particles here, and other code reads them through its accessors. The two follow
 * different clocks: sound uses unscaled time, particles scaled time. In both, LoadProperties
 * completes what the Fields table describes and relies on the table's values being in the members
 * already.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/backend.h"
#include "platform/engine/fields.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

void AudioSource::SetVolume(float v) {
  // Written so that NaN fails the first comparison and becomes 0; 1.5 becomes 1.
  float c = v > 0 ? (v < 1 ? v : 1) : 0;
  if (c == volume_) return;
  volume_ = c;
  if (HasOwner()) GetWorld().GetBackend().Update(*this);
}

void AudioSource::SetMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  if (HasOwner()) GetWorld().GetBackend().Update(*this);
}

// Starts the clip from the beginning even when it is already playing. Without a clip, or while
// inactive or disabled, the call does nothing.
void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !Clip) return;
  playing_ = true;
  time_ = 0;
  GetWorld().GetBackend().Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0;
  GetWorld().GetBackend().Stop(*this);
}

// Unlike Stop, this leaves time_ alone, so PlayTime still tells where the clip was halted.
void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  GetWorld().GetBackend().Pause(*this);
}

void AudioSource::OnEnable() {
  if (PlayOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnUpdate() {
  if (!playing_ || !Clip) return;
  // Sound plays on the device's clock: a slowed or paused game does not
  // stretch a clip.
  time_ += GetWorld().GetTime().UnscaledDeltaTime();
  float len = Clip->Length;
  if (time_ < len) return;
  // The length check keeps fmod from dividing by zero, so a looping clip of length 0 ends like any
  // other. The remainder keeps the overshoot: with a length of 2, a time of 2.5 goes on at 0.5.
  // The backend is not told of the wrap.
  if (Loop && len > 0) {
    time_ = std::fmod(time_, len);
  } else {
    playing_ = false;
    time_ = 0;
    GetWorld().GetBackend().Stop(*this);
  }
}

// The Key entries have no member behind them; LoadProperties reads those two by name.
const FieldTable& AudioSource::Fields() {
  static const FieldTable table({
      Key("clip", FieldKind::Text),
      Key("clipLength", FieldKind::Float),
      Field("loop", &AudioSource::Loop),
      Field("playOnCreate", &AudioSource::PlayOnCreate),
      Field("volume", &AudioSource::volume_),
      Field("mute", &AudioSource::mute_),
  });
  return table;
}

void AudioSource::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  if (props["clip"].IsString()) {
    // A clip a pack registered, unless the scene gives its own length;
    // otherwise a clip of that name and length (headless scenes have no
    // sound files).
    auto known = ctx.GetWorld().GetResources().FindAudioClip(props["clip"].AsString());
    // Registered clips are shared and const, so a length of the scene's own needs a new clip. A
    // known clip of 3 seconds with clipLength 5 gives a 5 second clip that uses the same sound
    // file.
    if (known && !props.Has("clipLength")) {
      Clip = known;
    } else {
      auto c = std::make_shared<AudioClip>();
      c->Name = props["clip"].AsString();
      c->Length = props["clipLength"].AsFloat(known ? known->Length : 0);
      if (known) c->File = known->File;
      Clip = c;
    }
  }
  // The table names volume_ directly, which bypasses the clamp in SetVolume.
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
}

void ParticleEmitter::Play() {
  playing_ = true;
  playTime_ = 0;
}

// Living particles are still moved and aged by OnUpdate after a stop, so they run out naturally
// unless clear is set.
void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  emitCarry_ = 0;
  if (clear) particles_.clear();
}

// Works whether or not the emitter is playing. What exceeds MaxParticles is dropped, not kept for
// later, and a count of zero or less adds nothing.
void ParticleEmitter::Emit(int count) {
  const Transform& t = GetTransform();
  Vector2 at = t.Position().XY();
  float up = t.Rotation();
  // Half the spread goes to each side: 60 allows 30 degrees either way. With no rotation and a
  // spread of 0 the angle is 90 degrees, straight up.
  float half = std::clamp(std::isfinite(Spread) ? Spread : 0.0f, 0.0f, 360.0f) / 2;
  float speed = std::isfinite(StartSpeed) ? StartSpeed : 0;
  EffectRandom& random = GetWorld().Random();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
    // Degrees from up, turned anticlockwise, as rotations are.
    float radians = (up + 90 + random.Range(-half, half)) * 3.14159265f / 180;
    particles_.push_back({at, {std::cos(radians) * speed, std::sin(radians) * speed}, 0});
  }
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  // The share of its life a particle has used. A lifetime of zero or less counts as fully used,
  // which avoids the division. From size 0.2 to 0.6, a particle halfway through is 0.4.
  float f = StartLifetime > 0 ? std::clamp(p.Age / StartLifetime, 0.0f, 1.0f) : 1;
  return StartSize + (EndSize - StartSize) * f;
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  float f = StartLifetime > 0 ? std::clamp(p.Age / StartLifetime, 0.0f, 1.0f) : 1;
  return StartColor + (EndColor - StartColor) * f;
}

void ParticleEmitter::OnCreate() {
  if (PlayOnCreate) Play();
}

// Old particles are moved and removed before new ones are made, so the expired free their places
// under MaxParticles and the new start at age 0 where the emitter is.
void ParticleEmitter::OnUpdate() {
  float dt = GetWorld().GetTime().DeltaTime();
  for (auto& p : particles_) {
    p.Age += dt;
    p.Position = p.Position + p.Velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.Age >= StartLifetime; });
  if (!playing_) return;
  playTime_ += dt;
  // The small margin absorbs rounding in the summed frame times, so a frame landing on Duration
  // still emits.
  if (!Looping && playTime_ > Duration + 1e-6) {
    playing_ = false;
    return;
  }
  // The fraction of a particle carries over, so the count follows the rate
  // exactly at any frame rate.
  emitCarry_ += static_cast<double>(EmissionRate > 0 ? EmissionRate : 0) * dt;
  // At rate 10 and a frame of 0.25, 2.5 are due: 2 are emitted and 0.5 stays, and the next frame
  // emits 3. The tiny addition counts a sum just short of a whole number as whole, and the limit
  // keeps the conversion within int.
  int whole = emitCarry_ > 1e6 ? 1000000 : static_cast<int>(emitCarry_ + 1e-9);
  emitCarry_ -= whole;
  // That addition can round up, leaving the carry slightly below zero.
  if (emitCarry_ < 0) emitCarry_ = 0;
  Emit(whole);
}

const FieldTable& ParticleEmitter::Fields() {
  static const FieldTable table({
      Field("emissionRate", &ParticleEmitter::EmissionRate),
      Field("startLifetime", &ParticleEmitter::StartLifetime),
      Field("maxParticles", &ParticleEmitter::MaxParticles),
      Field("duration", &ParticleEmitter::Duration),
      Field("looping", &ParticleEmitter::Looping),
      Field("playOnCreate", &ParticleEmitter::PlayOnCreate),
      Field("startSpeed", &ParticleEmitter::StartSpeed),
      Field("spread", &ParticleEmitter::Spread),
      Field("startSize", &ParticleEmitter::StartSize),
      // The start size when left out.
      Key("endSize", FieldKind::Float),
      Field("startColor", &ParticleEmitter::StartColor),
      Field("endColor", &ParticleEmitter::EndColor),
      Field("sortingOrder", &ParticleEmitter::SortingOrder),
      // Any name: one no pack gave draws the placeholder.
      Key("sprite", FieldKind::Sprite).Optional(),
  });
  return table;
}

void ParticleEmitter::LoadProperties(const SceneValue& props, SceneLoadContext&) {
  // A scene giving only startSize 0.5 gets particles that stay 0.5; one giving neither size keeps
  // the current EndSize.
  EndSize = props["endSize"].AsFloat(props.Has("startSize") ? StartSize : EndSize);
  if (std::string name = props["sprite"].AsString(""); !name.empty())
    ParticleSprite = GetWorld().GetResources().GetSprite(name);
}

}  // namespace Engine
