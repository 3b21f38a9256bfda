#pragma once
// The audio module: maps the "Audio." actions and the two switch
// properties of the global tree to the music and effect players. Its
// registrations are made at construction and kept while the module lives
// (the whole process once the start-up built it); they go with the module,
// so no firing reaches a destroyed one.
#include <memory>
#include <vector>

#include "client/app/bg_music_manager.h"
#include "client/app/sound_manager.h"
#include "framework/engine/rez_module.h"
#include "framework/foundation/disposable.h"
#include "model/core/rare_value.h"

namespace Vavovi {

class AudioSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()
  ~AudioSubSystem() override;

  // "Music_UI" 1 to 4, looping.
  void PlayBGM_UI();
  // "Music_Game" 1 to 3, looping.
  void PlayBGM_Game();
  // Below 1 as PlayBGM_Game(); otherwise "Music_Game" min(id, 4).
  void PlayBGM_Game(int id);
  void EnableSound(bool value);
  void EnableBGM(bool value);

  BgMusicManager& Music() { return bgmManager_; }
  SoundManager& Sounds() { return soundManager_; }

  // The effect of a reward's rarity.
  static const char* RareSound(Model::RareValue rare);

private:
  friend class Vessa::Rez::RezModule;
  AudioSubSystem();

  BgMusicManager bgmManager_;
  SoundManager soundManager_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations_;
};

}  // namespace Vavovi
