#include "platform/engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"

namespace Engine {

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no audio device (") + SDL_GetError() + "): sound is off");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning(std::string("cannot open the audio device (") + Mix_GetError() + "): sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(32);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  if (!open_ || clip.File.empty()) return nullptr;
  auto it = chunks_.find(clip.File);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.File.c_str());
  if (!c) LogWarning("audio clip \"" + clip.Name + "\": cannot load \"" + clip.File + "\": " + Mix_GetError());
  chunks_[clip.File] = c;
  return c;
}

int SdlAudio::Channel(const AudioSource& source) const {
  auto it = playing_.find(&source);
  return it == playing_.end() ? -1 : it->second;
}

void SdlAudio::Play(const AudioSource& source) {
  Stop(source);
  if (!source.Clip) return;
  Mix_Chunk* c = Chunk(*source.Clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, source.Loop ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this sound is dropped
  // A channel handed out again belongs to the new source only.
  std::erase_if(playing_, [ch](const auto& e) { return e.second == ch; });
  playing_[&source] = ch;
  Update(source);
}

void SdlAudio::Stop(const AudioSource& source) {
  int ch = Channel(source);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  playing_.erase(&source);
}

// A source has no resume: Play starts it again from the start, as its
// clock does. So a pause halts the sound (the mixer's own pause also fails
// within the first millisecond after start-up, when its tick count is 0).
void SdlAudio::Pause(const AudioSource& source) { Stop(source); }

void SdlAudio::Update(const AudioSource& source) {
  int ch = Channel(source);
  if (ch < 0) return;
  float v = source.Mute() ? 0.0f : source.Volume();
  Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

bool SdlAudio::IsSounding(const AudioSource& source) const {
  int ch = Channel(source);
  return ch >= 0 && Mix_Playing(ch);
}

double SdlAudio::DecodedLength(const AudioClip& clip) {
  Mix_Chunk* c = Chunk(clip);
  if (!c || frequency_ <= 0 || channels_ <= 0 || bytesPerSample_ <= 0) return -1;
  return static_cast<double>(c->alen) / (static_cast<double>(frequency_) * channels_ * bytesPerSample_);
}

}  // namespace Engine
