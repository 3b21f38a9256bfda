#pragma once
// The application's global entries the board and the battle fire or read.
// Each is a tree handle over the global tree with the exact path, kind and
// argument types of the application's catalogue (client/app's Zozad holds
// the same entries; a test there holds the two equal). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_property.h"
#include "model/pets/board_enums.h"
#include "model/pets/record_enums.h"

namespace Vessa {
class FunctionContext;
}

namespace Vavovi::Game {
// Defined with the board (dudod_board.h); declared here so that its type
// descriptor is seen wherever a result travels through an entry.
enum class GameResults : std::int32_t;
class DudodGameSimpleStat;
}  // namespace Vavovi::Game

VESSA_DECLARE_ENUM(Vavovi::Game::GameResults)

namespace Vavovi::Game {

// The parameters of an analytics event: text to any value, in the order added.
using StatParameters = Vessa::Collections::Dictionary<std::string, Vessa::Boxed>;

struct BoardZozad {
  // The handle types, as the catalogue declares them.
  using StartGameModeHandle = Vessa::Rez::RezAction<Model::GameModeEnum>;
  using FinishGameModeHandle = Vessa::Rez::RezAction<Model::GameModeEnum, std::shared_ptr<DudodGameSimpleStat>>;
  using LevelControllerHandle = Vessa::Rez::RezProperty<Vessa::NullableString>;
  using ManualSkillCastingHandle = Vessa::Rez::RezProperty<bool>;
  using AddStatHandle = Vessa::Rez::RezAction<Vessa::NullableString, StatParameters>;
  using OnPvpResultHandle = Vessa::Rez::RezAction<GameResults, std::int32_t>;
  using OnStageResultHandle = Vessa::Rez::RezAction<GameResults>;
  using OpenDoorHandle = Vessa::Rez::RezAction<Vessa::Callback<void()>>;
  using PlayBGM_Game_IdHandle = Vessa::Rez::RezAction<std::int32_t>;
  using SoundHandle = Vessa::Rez::RezAction<Vessa::NullableString>;  // PlaySound, PlaySoundLoop, StopSoundLoop
  using SignalHandle = Vessa::Rez::RezAction<>;  // StopAllBgm, ClosePopupWindows, SceneEntered
  using DoControllerEventHandle = Vessa::Rez::RezAction<Vessa::NullableString>;
  using DoControllerActionHandle = Vessa::Rez::RezAction<std::shared_ptr<Vessa::FunctionContext>>;
  using ShowTurnDialogHandle = Vessa::Rez::RezAction<Model::PlayerSides>;
  using HandleAdRespawnHandle = Vessa::Rez::RezAction<Vessa::Callback<void(bool)>>;

  // Paths, exactly as the catalogue spells them: "StartGameMode" and "FinishGameMode"
  // have no prefix; "Controller.Actions.LevelController" is a string
  // property although its path says Actions.
  static constexpr const char* StartGameModePath = "StartGameMode";
  static constexpr const char* FinishGameModePath = "FinishGameMode";
  static constexpr const char* LevelControllerPath = "Controller.Actions.LevelController";
  static constexpr const char* ManualSkillCastingPath = "GameSystem.ManualSkillCasting";
  static constexpr const char* AddStatPath = "Stat.AddStat";
  static constexpr const char* OnPvpResultPath = "Stat.OnPvpResult";
  static constexpr const char* OnStageResultPath = "Stat.OnStageResult";
  static constexpr const char* OpenDoorPath = "Scene.Actions.OpenDoor";
  static constexpr const char* PlayBGM_Game_IdPath = "Audio.PlayBGM_Game_Id";
  static constexpr const char* PlaySoundPath = "Audio.PlaySound";
  static constexpr const char* PlaySoundLoopPath = "Audio.PlaySoundLoop";
  static constexpr const char* StopSoundLoopPath = "Audio.StopSoundLoop";
  static constexpr const char* StopAllBgmPath = "Audio.StopAllBgm";
  static constexpr const char* DoControllerEventPath = "Controller.Actions.DoControllerEvent";
  static constexpr const char* DoControllerActionPath = "Controller.Actions.DoControllerAction";
  static constexpr const char* ShowTurnDialogPath = "Gui.ShowTurnDialog";
  static constexpr const char* ClosePopupWindowsPath = "Gui.ClosePopupWindows";
  static constexpr const char* SceneEnteredPath = "Scene.Actions.SceneEntered";
  static constexpr const char* HandleAdRespawnPath = "Ads.HandleAdRespawn";

  // Every entry above by the catalogue's field name, for the catalogue's test.
  struct Entry {
    std::string_view Field;
    std::string_view Path;
  };
  static constexpr std::array<Entry, 19> Entries() {
    return {{{"StartGameMode", StartGameModePath},
             {"FinishGameMode", FinishGameModePath},
             {"LevelController", LevelControllerPath},
             {"ManualSkillCasting", ManualSkillCastingPath},
             {"AddStat", AddStatPath},
             {"OnPvpResult", OnPvpResultPath},
             {"OnStageResult", OnStageResultPath},
             {"OpenDoor", OpenDoorPath},
             {"PlayBGM_Game_Id", PlayBGM_Game_IdPath},
             {"PlaySound", PlaySoundPath},
             {"PlaySoundLoop", PlaySoundLoopPath},
             {"StopSoundLoop", StopSoundLoopPath},
             {"StopAllBgm", StopAllBgmPath},
             {"DoControllerEvent", DoControllerEventPath},
             {"DoControllerAction", DoControllerActionPath},
             {"ShowTurnDialog", ShowTurnDialogPath},
             {"ClosePopupWindows", ClosePopupWindowsPath},
             {"SceneEntered", SceneEnteredPath},
             {"HandleAdRespawn", HandleAdRespawnPath}}};
  }

  static void StartGameMode(Model::GameModeEnum mode);
  static void FinishGameMode(Model::GameModeEnum mode, const std::shared_ptr<DudodGameSimpleStat>& stat);
  // A value equal to the current one is not written.
  static Vessa::NullableString LevelController();
  static void SetLevelController(const Vessa::NullableString& key);
  // Computed by the application; false while unset.
  static bool ManualSkillCasting();
  // An analytics event with its parameters in order.
  static void AddStat(const Vessa::NullableString& eventName, const StatParameters& parameters);
  static void OnPvpResult(GameResults result, std::int32_t stars);
  static void OnStageResult(GameResults result);
  // Opens the scene door; `onOpened` runs once it is open.
  static void OpenDoor(const Vessa::Callback<void()>& onOpened);
  static void PlayBGM_Game_Id(std::int32_t id);
  static void PlaySound(const Vessa::NullableString& key);
  static void PlaySoundLoop(const Vessa::NullableString& key);
  static void StopSoundLoop(const Vessa::NullableString& key);
  static void StopAllBgm();
  // A game event by its GuiTypes name, and one with a context.
  static void DoControllerEvent(const Vessa::NullableString& eventName);
  static void DoControllerAction(const std::shared_ptr<Vessa::FunctionContext>& context);
  static void ShowTurnDialog(Model::PlayerSides side);
  static void ClosePopupWindows();
  static void SceneEntered();
  // Offers a respawn for watching an ad; `answer` gets true when the player
  // was respawned.
  static void HandleAdRespawn(const Vessa::Callback<void(bool)>& answer);
};

}  // namespace Vavovi::Game
