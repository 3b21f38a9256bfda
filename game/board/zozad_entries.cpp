/*
 * Turns plain static calls into traffic on the global reactive tree. Action entries go through On,
 * which pairs a path parsed once with the tree as it is at that moment, and then invoke the handle
 * with the caller's arguments unchanged. The two properties skip On and read or write the tree's
 * data directly. Nothing is kept here except the parsed paths.
 */
#include "game/board/zozad_entries.h"

#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_records.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {
namespace {

// Name and number pairs for the enum descriptor registered at the end; the numbers must stay equal
// to the enum's own values.
constexpr Vessa::EnumValueName kGameResults[] = {
    {"None", 0}, {"LevelClear", 1}, {"Win", 2}, {"Lose", 3}, {"GiveUp", 4},
};

// The entry's path is parsed once: sounds and events are fired all through
// a battle and its settlement. Never destroyed, as the global tree, so an
// entry fired at exit still finds it; the tree is asked each time.
template <class Handle, const char* const& Path>
Handle On() {
  // Each pair of Handle and Path has its own static. PlaySound and StopSoundLoop share SoundHandle
  // but differ in Path, so neither can pick up the other's parsed path. Path is a reference
  // parameter, so it must name an object with static storage, such as the constants in BoardZozad.
  static const Vessa::Rez::RezPath* path = new Vessa::Rez::RezPath(Path);
  return Handle(Vessa::Rez::RezTree::Global(), *path);
}

}  // namespace

void BoardZozad::StartGameMode(Model::GameModeEnum mode) { On<StartGameModeHandle, StartGameModePath>().Invoke(mode); }

void BoardZozad::FinishGameMode(Model::GameModeEnum mode, const std::shared_ptr<DudodGameSimpleStat>& stat) {
  On<FinishGameModeHandle, FinishGameModePath>().Invoke(mode, stat);
}

Vessa::NullableString BoardZozad::LevelController() {
  return Vessa::Rez::RezTree::Global()->GetData<Vessa::NullableString>(LevelControllerPath);
}

void BoardZozad::SetLevelController(const Vessa::NullableString& key) {
  // Setting the key already held returns here, so SetData is not called and the tree sees no
  // second write.
  if (LevelController() == key) return;
  Vessa::Rez::RezTree::Global()->SetData(LevelControllerPath, key);
}

bool BoardZozad::ManualSkillCasting() {
  // Read on every frame the player may act: the path is parsed once.
  static const Vessa::Rez::RezPath path(ManualSkillCastingPath);
  return Vessa::Rez::RezTree::Global()->GetData<bool>(path);
}

void BoardZozad::AddStat(const Vessa::NullableString& eventName, const StatParameters& parameters) {
  On<AddStatHandle, AddStatPath>().Invoke(eventName, parameters);
}

void BoardZozad::OnPvpResult(GameResults result, std::int32_t stars) {
  On<OnPvpResultHandle, OnPvpResultPath>().Invoke(result, stars);
}

void BoardZozad::OnStageResult(GameResults result) { On<OnStageResultHandle, OnStageResultPath>().Invoke(result); }

// The callback is only handed on; nothing here runs it, so the opening depends on whoever handles
// the entry.
void BoardZozad::OpenDoor(const Vessa::Callback<void()>& onOpened) {
  On<OpenDoorHandle, OpenDoorPath>().Invoke(onOpened);
}
void BoardZozad::PlayBGM_Game_Id(std::int32_t id) { On<PlayBGM_Game_IdHandle, PlayBGM_Game_IdPath>().Invoke(id); }
void BoardZozad::PlaySound(const Vessa::NullableString& key) { On<SoundHandle, PlaySoundPath>().Invoke(key); }
void BoardZozad::PlaySoundLoop(const Vessa::NullableString& key) { On<SoundHandle, PlaySoundLoopPath>().Invoke(key); }
void BoardZozad::StopSoundLoop(const Vessa::NullableString& key) { On<SoundHandle, StopSoundLoopPath>().Invoke(key); }
void BoardZozad::StopAllBgm() { On<SignalHandle, StopAllBgmPath>().Invoke(); }
void BoardZozad::DoControllerEvent(const Vessa::NullableString& eventName) {
  On<DoControllerEventHandle, DoControllerEventPath>().Invoke(eventName);
}
void BoardZozad::DoControllerAction(const std::shared_ptr<Vessa::FunctionContext>& context) {
  On<DoControllerActionHandle, DoControllerActionPath>().Invoke(context);
}
void BoardZozad::ShowTurnDialog(Model::PlayerSides side) {
  On<ShowTurnDialogHandle, ShowTurnDialogPath>().Invoke(side);
}
void BoardZozad::ClosePopupWindows() { On<SignalHandle, ClosePopupWindowsPath>().Invoke(); }
void BoardZozad::SceneEntered() { On<SignalHandle, SceneEnteredPath>().Invoke(); }
// As with OpenDoor, the answer comes from the handler and not from this call, so don't count on it
// having arrived on return.
void BoardZozad::HandleAdRespawn(const Vessa::Callback<void(bool)>& answer) {
  On<HandleAdRespawnHandle, HandleAdRespawnPath>().Invoke(answer);
}

}  // namespace Vavovi::Game

// Stands outside the namespace, like its VESSA_DECLARE_ENUM partner in the header, so the names
// are written in full.
VESSA_DEFINE_ENUM(Vavovi::Game::GameResults, "Vavovi.Game.GameResults", Vavovi::Game::kGameResults)
