/*
 * Implements the part of the script catalogue that reads and steers a running game, and publishes
 * the whole catalogue. Each script function is a small C++ function that fetches the current
 * board, falls back to false, 0 or no action when there is none, and otherwise passes the call to
 * the board, its configuration or its screen. AddBoardRows binds these functions to their script
 * names. Rows joins them with the piece rows once, and both the published signatures and the
 * callable script type are built from that one table.
 */
#include "client/entry/scripts/game_function.h"

#include <vector>

#include "client/entry/scripts/game_function_binding.h"
#include "client/entry/scripts/game_targets.h"
#include "framework/engine/script_types.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/game_modes.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/stick/stick_component.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "protocol/core/vavovi_client_global.h"

VESSA_DEFINE_ABSTRACT_TYPE(VavoviScripts::Functions::GameFunction, "VavoviScripts.Functions.GameFunction", nullptr)

namespace VavoviScripts::Functions::GameBinding {
namespace {

using Vavovi::Game::DudodBoard;
using Vavovi::Game::GamePlays;
namespace GS = Vavovi::GameSetups;

// Null is an ordinary answer, so callers test it. They also keep the returned pointer in a local
// where they go on to use raw pointers taken from the board, which keeps the board alive
// meanwhile.
std::shared_ptr<DudodBoard> Board() { return GameTargets::Board(); }

template <class T>
bool SetupIs() {
  // A cast from null gives null, so having no setup reads as false. Setups derived from T count as
  // T.
  return dynamic_cast<const T*>(GamePlays::Setup().get()) != nullptr;
}

// ---- board state ----

bool RollRandom0_1(Ctx, float rate) {
  // Without a board or its random source the answer is false and nothing is drawn. The comparison
  // is strict: at a rate of 0.25 a draw of 0.1 succeeds and a draw of exactly 0.25 does not.
  auto board = Board();
  if (!board || !board->HasRandom()) return false;
  // Drawn whatever the rate: each call moves the sequence on by one.
  return board->Random().NextFloat() < rate;
}

// Null both when the board has no goal and when its goal does not offer this interface. The board
// owns the result, so it is valid only while the caller holds the board.
Vavovi::Game::ILevelGoalResult* GoalResult(const DudodBoard& board) {
  return dynamic_cast<Vavovi::Game::ILevelGoalResult*>(board.LevelGoal.get());
}

bool GetIsLevelGoalClear(Ctx) {
  auto board = Board();
  auto* goal = board ? GoalResult(*board) : nullptr;
  return goal && goal->CalculateLevelClear();
}
bool GetIsLevelTimeUp(Ctx) {
  auto board = Board();
  return board && board->LevelGoal && board->IsTimeUp();
}
std::int32_t GetRestTargetCount(Ctx) {
  auto board = Board();
  // A script cannot tell a finished goal from a missing board or goal by this value, as each reads
  // as 0.
  return board && board->LevelGoal ? board->LevelGoal->RestTargetCount() : 0;
}
bool IsStepZero(Ctx) {
  auto board = Board();
  // Negative counts are zero steps too. Without a board this is false although GetStepRest gives
  // 0, so a script cannot replace one by the other.
  return board && board->StepRest < 1;
}
std::int32_t GetStepRest(Ctx) {
  auto board = Board();
  return board ? board->StepRest : 0;
}
std::int32_t GetStepUsed(Ctx) {
  auto board = Board();
  return board ? board->StepUsed : 0;
}
std::int32_t GetStepTotal(Ctx) {
  auto board = Board();
  return board ? board->StepTotal : 0;
}
std::int32_t GetStepShield(Ctx) {
  auto board = Board();
  return board ? board->StepShield : 0;
}
std::int32_t GetStepBonus(Ctx) {
  auto board = Board();
  return board ? board->StepBonus : 0;
}
std::int32_t GetFloor(Ctx) {
  auto board = Board();
  // Counted from 0, unlike the number that the floor notices show.
  return board ? board->StatsLevel.Floor : 0;
}

// ---- game and mode ----

NullableString GetPlayingLevelKey(Ctx) {
  // Asks the setup and not the board, so the key can still be read after the board is gone. No
  // setup gives the script null.
  const auto& setup = GamePlays::Setup();
  return setup ? setup->PlayingLevelKey() : std::nullopt;
}
bool IsInTutorial(Ctx) {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  return cache && cache->HasTutorialLevel();
}
bool LastEnterLevelIs(Ctx, Str levelInfo) { return GamePlays::LastEnterLevel == levelInfo; }
// Both halves are needed: the setup stays current after its game ends, so on its own it would
// still report a battle.
bool IsInBattle(Ctx) { return Board() && SetupIs<GS::GameSetupChallenge>(); }
bool IsInMainLevel(Ctx) { return Board() && SetupIs<GS::GameSetupLevel>(); }
// Practice and main level are the same condition under two script names.
bool IsInPractice(Ctx ctx) { return IsInMainLevel(ctx); }
// For the screens after a battle, where the last game's setup is still current.
bool IsInBattleLastLevel(Ctx) { return !Board() && SetupIs<GS::GameSetupChallenge>(); }
bool IsInPracticeLastLevel(Ctx) { return !Board() && SetupIs<GS::GameSetupLevel>(); }

// ---- rule switches ----

template <void (Vavovi::Game::DudodBoardConfig::*Setter)(bool)>
void Switch(Ctx, bool value) {
  // The setter is a template argument, so each switch becomes a distinct plain function that Make
  // can bind without a wrapper of its own. A call made without a board is dropped and not kept for
  // the next game.
  if (auto board = Board()) (board->Config.*Setter)(value);
}

using Config = Vavovi::Game::DudodBoardConfig;

// Not bound through Switch because enabling also has the board get its hint ready, and that comes
// after the rule is set. Disabling changes the configuration only.
void SetQteEnabled(Ctx, bool enable) {
  auto board = Board();
  if (!board) return;
  board->Config.SetQteEnabled(enable);
  if (enable) board->ReadyShowHint();
}
void SetPreventZeroStep(Ctx, bool enable) {
  if (auto board = Board()) board->Config.PreventZeroStep = enable;
}
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
void SetCustomGameLose(Ctx, bool enable) {
  auto board = Board();
  if (!board) return;
  board->Config.CustomGameLose = enable;
  Vessa::Logs::LogInfo(Boxed("SetCustomGameLose : " + TrueFalse(enable)));
}
void SetCustomGameWin(Ctx, bool enable) {
  auto board = Board();
  if (!board) return;
  board->Config.CustomGameWin = enable;
  Vessa::Logs::LogInfo(Boxed("SetCustomGameWin : " + TrueFalse(enable)));
}
// The setting has three states: true, false and not set. Passing false here is therefore not the
// same as calling UnsetAutoCastMySkill, which removes the choice altogether.
void SetAutoCastMySkill(Ctx, bool enable) {
  if (auto board = Board()) board->Config.AutoCastMySkill = enable;
}
void UnsetAutoCastMySkill(Ctx) {
  if (auto board = Board()) board->Config.AutoCastMySkill.reset();
}

// ---- battle screen and sound ----

void SetSettingButtonVisible(Ctx, bool visible) {
  // The board stays in a local for the whole call because the indicator is only a raw pointer. A
  // board without an indicator is passed over silently, as in the functions below.
  auto board = Board();
  if (auto* hud = board ? GameTargets::Indicator(*board) : nullptr) hud->SetSettingButtonVisible(visible);
}
void SetMagicItemVisible(Ctx, bool visible) {
  auto board = Board();
  // The group is found by its name on the battle screen and is switched as a whole object.
  if (auto* group = board ? GameTargets::ScreenPart(*board, "MagicItemGroup") : nullptr) group->SetActive(visible);
}
void SetStepIndicatorVisible(Ctx, bool visible) {
  auto board = Board();
  if (auto* hud = board ? GameTargets::Indicator(*board) : nullptr) hud->SetStepIndicatorVisible(visible);
}
void SetStickIndicatorVisible(Ctx, bool visible) {
  auto board = Board();
  if (auto* hud = board ? GameTargets::Indicator(*board) : nullptr) hud->UpdateStickNumVisible(visible);
}
void SetDragAreaVisible(Ctx, bool visible, bool animate) {
  auto board = Board();
  // The area is touched only once the board has its layers; a call before that is dropped, not
  // postponed.
  if (board && board->HasLayers()) board->SetAreaVisible(visible, animate);
}
void SetDragAreaScaleRepeatedly(Ctx, bool enabled) {
  auto board = Board();
  if (board && board->HasLayers()) board->SetAreaScaleRepeatedly(enabled);
}
void ShowUndo(Ctx) {
  auto board = Board();
  // The rule switch takes precedence: while undo is disabled, a script cannot bring the button up
  // this way.
  if (!board || board->Config.UndoDisabled) return;
  if (auto* hud = GameTargets::Indicator(*board)) hud->ShowUndo();
}
void ShowFinishStep(Ctx) {
  auto board = Board();
  // Follows the same rule as ShowUndo, with the finish step switch deciding.
  if (!board || board->Config.FinishStepDisabled) return;
  if (auto* view = GameTargets::View(*board)) view->ShowClickToMoveDown();
}
void ShowBigMessage(Ctx, Str message) {
  auto board = Board();
  // A null message is shown as an empty text.
  if (auto* hud = board ? GameTargets::Indicator(*board) : nullptr) hud->ShowBigNotifyText(message.value_or(""));
}
// Shared by the start and end notices, which differ only in the text key. The key selects a
// format, and the floor number is its single argument: a stored floor of 2 is shown as 3.
void ShowFloorNotice(std::string_view textKey) {
  auto board = Board();
  auto* hud = board ? GameTargets::Indicator(*board) : nullptr;
  if (!hud) return;
  // Floors count from 0; the notice counts from 1.
  const std::int32_t floor = board->StatsLevel.Floor + 1;
  const Vessa::FormatArg args[] = {Vessa::FormatArg(floor)};
  hud->ShowBigNotifyText(Vavovi::Model::ClientTextInfo::GetClientTextInfo(textKey)->GetTextFormat(args));
}
void ShowNoticeFloorStart(Ctx) { ShowFloorNotice("Game_Notice_FloorStart"); }
void ShowNoticeFloorEnd(Ctx) { ShowFloorNotice("Game_Notice_FloorEnd"); }
// Places and starts the highlight, or stops it. The part is looked up by exactly this spelling, so
// the string must match the object's name on the screen.
void HighlightMoveAera(Ctx, float x, float y, float width, float height, bool enable) {
  auto board = Board();
  Engine::SceneObject* part = board ? GameTargets::ScreenPart(*board, "HighlightMoveAera") : nullptr;
  auto* effect = part ? part->GetComponent<Vavovi::Game::HighlightEfect>() : nullptr;
  if (!effect) return;
  // When stopping, the position and size arguments are ignored and the part stays where it was.
  if (!enable) {
    effect->Stop();
    return;
  }
  // The size is applied along each axis under the current anchors. A part without a rectangle
  // keeps its size but is still moved and played.
  if (auto* rect = part->GetComponent<Engine::RectTransform>()) {
    rect->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(Engine::Axis::Vertical, height);
  }
  // The coordinates are relative to the part's parent. Position and size are both set before Play,
  // so the effect starts in its new place.
  part->GetTransform().SetLocalPosition({x, y, 0});
  effect->Play();
}
// Needs no board, so a script can play sounds outside a game as well. A null key is passed on as
// it is.
void PlaySound(Ctx, Str soundKey) { Vavovi::Game::BoardZozad::PlaySound(soundKey); }

// ---- steps, floors, goals and the end of a level ----

void AddStep(Ctx, std::int32_t step, std::int32_t stepShield) {
  if (auto board = Board()) board->AddStep(step, stepShield);
}
void SetStep(Ctx, std::int32_t step, std::int32_t stepShield) {
  if (auto board = Board()) board->SetStep(step, stepShield);
}
void AddFloor(Ctx) {
  // Raises the counter and nothing else; a script that wants the notice has to call it separately.
  if (auto board = Board()) ++board->StatsLevel.Floor;
}
// Replaces the goal with a newly built defeat condition. A null array counts as an empty one and a
// null entry becomes an empty key, so ["A", null] gives two pieces. The count is handed on without
// a range check.
void SetLevelGoal_Boss(Ctx, const StringArray& pieces, std::int32_t count, bool preview) {
  auto board = Board();
  if (!board) return;
  auto condition = std::make_shared<Vavovi::Infos::LevelWinCondition_DefeatBoss>();
  for (const auto& key : pieces.Items) condition->Pieces.push_back(key.value_or(""));
  condition->Count = count;
  board->ChangeLevelGoal(condition, preview);
  Vessa::Logs::LogInfo(Boxed(std::string("SetLevelGoal_Boss")));
}
void SetCustomLevelClear(Ctx) {
  auto board = Board();
  // The win is handled without asking whether the goal has been reached; a goal merely has to
  // exist.
  if (board && board->LevelGoal) board->HandleWinFinal();
}
void FirstBattleIntro(Ctx) { throw Vessa::NotImplementedException(); }

}  // namespace

// Adds one row for each function, under the name that scripts call. Make derives the parameter and
// result types from the C++ function, so changing a function's parameters also changes its
// published signature.
void AddBoardRows(std::vector<Row>& r) {
  r.push_back(Make<&RollRandom0_1>("RollRandom0_1"));
  r.push_back(Make<&GetIsLevelGoalClear>("GetIsLevelGoalClear"));
  r.push_back(Make<&GetIsLevelTimeUp>("GetIsLevelTimeUp"));
  r.push_back(Make<&GetRestTargetCount>("GetRestTargetCount"));
  r.push_back(Make<&IsStepZero>("IsStepZero"));
  r.push_back(Make<&GetStepRest>("GetStepRest"));
  r.push_back(Make<&GetStepUsed>("GetStepUsed"));
  r.push_back(Make<&GetStepTotal>("GetStepTotal"));
  r.push_back(Make<&GetStepShield>("GetStepShield"));
  r.push_back(Make<&GetStepBonus>("GetStepBonus"));
  r.push_back(Make<&GetFloor>("GetFloor"));
  r.push_back(Make<&GetPlayingLevelKey>("GetPlayingLevelKey"));
  r.push_back(Make<&IsInTutorial>("IsInTutorial"));
  r.push_back(Make<&LastEnterLevelIs>("LastEnterLevelIs"));
  r.push_back(Make<&IsInBattle>("IsInBattle"));
  r.push_back(Make<&IsInMainLevel>("IsInMainLevel"));
  r.push_back(Make<&IsInPractice>("IsInPractice"));
  r.push_back(Make<&IsInBattleLastLevel>("IsInBattleLastLevel"));
  r.push_back(Make<&IsInPracticeLastLevel>("IsInPracticeLastLevel"));
  // The switches share one body, and the setter named here is what tells the rows apart. Setter
  // and script name must be kept in step by hand, since a mismatch would still compile.
  r.push_back(Make<&Switch<&Config::SetStickPierceEnabled>>("SetStickPierceEnabled"));
  r.push_back(Make<&Switch<&Config::SetStickPopEnabled>>("SetStickPopEnabled"));
  r.push_back(Make<&Switch<&Config::SetStickTouchEnabled>>("SetStickTouchEnabled"));
  r.push_back(Make<&Switch<&Config::SetCanUseSkill>>("SetCanUseSkill"));
  r.push_back(Make<&Switch<&Config::SetMoveEnabled>>("SetMoveEnabled"));
  r.push_back(Make<&Switch<&Config::SetPopButtonEnabled>>("SetPopButtonEnabled"));
  r.push_back(Make<&Switch<&Config::SetFinishStepEnabled>>("SetFinishStepEnabled"));
  r.push_back(Make<&Switch<&Config::SetUndoEnabled>>("SetUndoEnabled"));
  r.push_back(Make<&SetQteEnabled>("SetQteEnabled"));
  r.push_back(Make<&Switch<&Config::SetCanMakeDish>>("SetCanMakeDish"));
  r.push_back(Make<&Switch<&Config::SetCanMakeMoveArea>>("SetCanMakeMoveArea"));
  r.push_back(Make<&Switch<&Config::SetCanCloseArea>>("SetCanCloseArea"));
  r.push_back(Make<&Switch<&Config::SetCanStickSiblingPop>>("SetCanStickSiblingPop"));
  r.push_back(Make<&Switch<&Config::SetCanFillEnergyBall>>("SetCanFillEnergyBall"));
  r.push_back(Make<&Switch<&Config::SetCanShowTurnDialog>>("SetCanShowTurnDialog"));
  r.push_back(Make<&Switch<&Config::SetStepRedTextEnabled>>("SetStepRedTextEnabled"));
  r.push_back(Make<&SetPreventZeroStep>("SetPreventZeroStep"));
  r.push_back(Make<&SetCustomGameLose>("SetCustomGameLose"));
  r.push_back(Make<&SetCustomGameWin>("SetCustomGameWin"));
  r.push_back(Make<&SetAutoCastMySkill>("SetAutoCastMySkill"));
  r.push_back(Make<&UnsetAutoCastMySkill>("UnsetAutoCastMySkill"));
  r.push_back(Make<&SetSettingButtonVisible>("SetSettingButtonVisible"));
  r.push_back(Make<&SetMagicItemVisible>("SetMagicItemVisible"));
  r.push_back(Make<&SetStepIndicatorVisible>("SetStepIndicatorVisible"));
  r.push_back(Make<&SetStickIndicatorVisible>("SetStickIndicatorVisible"));
  r.push_back(Make<&SetDragAreaVisible>("SetDragAreaVisible"));
  r.push_back(Make<&SetDragAreaScaleRepeatedly>("SetDragAreaScaleRepeatedly"));
  r.push_back(Make<&ShowUndo>("ShowUndo"));
  r.push_back(Make<&ShowFinishStep>("ShowFinishStep"));
  r.push_back(Make<&ShowBigMessage>("ShowBigMessage"));
  r.push_back(Make<&ShowNoticeFloorStart>("ShowNoticeFloorStart"));
  r.push_back(Make<&ShowNoticeFloorEnd>("ShowNoticeFloorEnd"));
  r.push_back(Make<&HighlightMoveAera>("HighlightMoveAera"));
  r.push_back(Make<&PlaySound>("PlaySound"));
  r.push_back(Make<&AddStep>("AddStep"));
  r.push_back(Make<&SetStep>("SetStep"));
  r.push_back(Make<&AddFloor>("AddFloor"));
  r.push_back(Make<&SetLevelGoal_Boss>("SetLevelGoal_Boss"));
  r.push_back(Make<&SetCustomLevelClear>("SetCustomLevelClear"));
  r.push_back(Make<&FirstBattleIntro>("FirstBattleIntro"));
}

}  // namespace VavoviScripts::Functions::GameBinding

namespace VavoviScripts::Functions {
namespace {

// Built on first use and kept until the program ends. The board rows come first, and that order
// carries over to the signatures and to the script type.
const std::vector<GameBinding::Row>& Rows() {
  static const std::vector<GameBinding::Row> rows = [] {
    std::vector<GameBinding::Row> r;
    // Only reserves memory; a different number of rows works just as well.
    r.reserve(117);
    GameBinding::AddBoardRows(r);
    GameBinding::AddPieceRows(r);
    return r;
  }();
  return rows;
}

}  // namespace

// The span points into a static vector, so callers may keep it for as long as the program runs.
std::span<const GameFunction::Signature> GameFunction::Signatures() {
  static const std::vector<Signature> signatures = [] {
    std::vector<Signature> s;
    for (const auto& row : Rows()) s.push_back(row.Signature);
    return s;
  }();
  return signatures;
}

// Built once, so every caller shares the same type object and it is registered a single time.
// Nothing called during the construction may ask for ScriptType again, because re-entering the
// initialization of a static local is undefined.
const std::shared_ptr<Vessa::Extensions::Js::JsType>& GameFunction::ScriptType() {
  static const std::shared_ptr<Vessa::Extensions::Js::JsType> type = [] {
    auto t = std::make_shared<Vessa::Extensions::Js::JsType>(std::string(FullName), &StaticType());
    for (const auto& row : Rows()) t->AddFunction(std::string(row.Signature.Name), row.Call);
    // A script reaching the catalogue through the type registry gets this
    // table too.
    Vessa::Extensions::ScriptTypes::AddTypeReference(t);
    return t;
  }();
  return type;
}

}  // namespace VavoviScripts::Functions
