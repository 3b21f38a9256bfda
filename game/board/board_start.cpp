// The game start: the board random and its first draws, the record, the
// step counters, the background, the layer fill from the level's map codes
// and the delay before play, and the reset that takes the board back.
#include "framework/foundation/errors.h"
#include "game/board/board_services.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/battle/replay_records.h"
#include "model/cache/game_data_cache.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

using Model::PlayerSides;

// Throws before it changes the board or calls the host when there is no setup or no playing level.
// The map codes are not read here: InitializePiece fills the layers later, so between the two
// calls the board has its counters and random but no level pieces.
void DudodBoard::InitializeBoard() {
  const auto& setup = GamePlays::Setup();
  std::shared_ptr<Infos::LevelInfo> level = setup ? setup->PlayingLevel() : nullptr;
  if (!level) throw Vessa::InvalidOperationException("GamePlays.GameMode.PlayingLevel == null");
  SetPlayingLevel(level);

  FillOption = level->FillOption;
  if (StartHost) LevelGoal = StartHost->SetupLevelGoal(*level);

  InitializeLayer();
  if (StartHost) {
    StartHost->HideGoalAndPlayerBars();
    StartHost->UpdateSkillEnergy(PlayerSides::MySide);
    StartHost->UpdateSkillEnergy(PlayerSides::DefenderSide);
  }

  // The setup's seed is a new value on every read in modes without a fixed
  // one: read it once.
  InitializeRandom(setup->Seed());

  StartRecording(setup->Replay());

  // The first draws of the board random, in this order; the pet lists'
  // reloads draw nothing from it.
  auto& rnd = Random();
  // The draws are made with or without a host, so a bare board and a full one with the same seed
  // stay on the same random sequence. Moving, adding or dropping a draw here changes both pet
  // seeds and what follows them.
  LastRandomValue = rnd.NextInt();
  const std::int32_t mySeed = rnd.NextInt();
  if (StartHost) StartHost->SetupPetList(PlayerSides::MySide, mySeed, Seed);
  const std::int32_t defenderSeed = rnd.NextInt();
  if (StartHost) StartHost->SetupPetList(PlayerSides::DefenderSide, defenderSeed, Seed);

  StepTotal = StepRest = setup->StepCount();
  // Single precision, truncated toward zero: 10 steps give 3, 25 give 7.
  FastEnergyModeStartStep = static_cast<std::int32_t>(static_cast<float>(setup->StepCount()) * 0.3f);
  // With the shield off, StepShield keeps the value it had; BoardReset does not clear it either.
  if (setup->StepShieldEnabled()) StepShield = setup->StepShield();

  // Has to follow both SetupPetList calls, because it reads the pet items back from the host. It
  // refreshes the UI itself when an ability object exists, so the host can see two refreshes in a
  // row.
  CalculateAbility();
  if (StartHost) StartHost->UpdateBasicUI(false);

  canUserMoveInternal_ = true;
  StickInitialV = BoardSizeV - 1;
  if (StartHost) {
    StartHost->SetupEmptyStick();
    StartHost->HideStickIndicators();
  }

  // Only a setup without a scene draws the background from the board random.
  const std::int32_t sceneId = setup->SceneId();
  // Scene ids count from 1 and background indexes from 0, so scene 2 gives index 1. This draw
  // comes after the pet seeds, so whether it happens does not alter them.
  BackgroundIndex = sceneId < 1 ? rnd.Range(0, 3) : sceneId - 1;
  if (StartHost) {
    StartHost->UpdateBackground(BackgroundIndex, level->SceneColorStyle);
    if (!level->AutoFillOnTop) StartHost->SetAutoFillClosed(true);
    StartHost->CreateRowLogicEffects();
    for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
      if (setup->ShowDisplayName(side))
        StartHost->ShowInfoText(side, setup->GetDisplayName(side), setup->GetCharacterLevel(side));
      else
        StartHost->HideInfoText(side);
    }
  }

  GotoState(BoardActionStates::OpenDoor, 0.01f);

  // Goes through the setter, which calls the host just on a change, so starting the same level
  // twice without a reset sends one hint update.
  if (level->DisableAutoStick) SetStickHintEnabled(false);
  if (StartHost) {
    // The cache and its data may both be null here, as in a board run by tests, so they are
    // checked before the authority is asked.
    const auto& cache = BoardServices::DataCache();
    if (cache && cache->Data() &&
        (cache->HasAuthority(Model::DevAuthority::PreEntry) || cache->HasAuthority(Model::DevAuthority::ModifyCurrency)))
      StartHost->ShowDebugLevelKey(level->Key);
    StartHost->UpdateProfession(0, setup->GetCardDeckProfession(PlayerSides::MySide));
    StartHost->UpdateProfession(1, setup->GetCardDeckProfession(PlayerSides::DefenderSide));
  }

  BoardZozad::StartGameMode(setup->GameMode());
}

// Returns the seconds to wait before play: 0 without a level or layers, and 0 when `animate` is
// false. `fillFood` alone fills nothing, since the level's own FillRandomFood must be on too.
float DudodBoard::InitializePiece(bool fillFood, bool animate) {
  const auto& setup = GamePlays::Setup();
  const auto& level = PlayingLevel();
  if (!level || !HasLayers()) return 0;
  const bool hasTowers = setup && !setup->DefenseTowers().empty();

  // A code that names a kind of another layer stops that layer's decoding;
  // the game still starts with the other layers.
  auto fill = [&](BoardLayer& layer, const std::string& code) {
    try {
      // Pieces decoded before the bad token stay on the layer. Other exception types still leave
      // the function.
      layer.FillMapCode(code, false, false, {});
    } catch (const Vessa::InvalidOperationException& e) {
      Engine::LogError(e.what());
    }
  };
  fill(LayerArea(), level->LayerArea);
  fill(LayerDirection(), level->LayerDirection);
  fill(LayerDown(), level->LayerDown);
  fill(LayerMain(), level->LayerMain);
  fill(LayerUp(), level->LayerUP);

  if (StartHost) InitialTowerCount = StartHost->PlaceTowersAndUpgrade(*this, hasTowers);
  // Comes after PlaceTowersAndUpgrade, so the DefendAreaPiece cells are still on the area layer
  // while the towers are placed.
  if (auto config = Infos::GameConfigInfo::Default()) LayerArea().ClearByTypeId(config->DefendAreaPiece);

  // The map code is handed over again so that its Void cells stay empty: one Void among 64 cells
  // leaves 63 with food.
  if (fillFood && level->FillRandomFood) LayerMain().FillRandom(level->LayerMain, false);

  float delay = 0;
  float mainDelay = 0;
  float upDelay = 0;
  if (animate) {
    // One Down or Direction code is enough for the long timing. The lower layers then enter at 0,
    // Main at 1.2 and Up at 1.5 seconds, instead of Main at 0 and Up at 0.3.
    if (level->LayerDown.empty() && level->LayerDirection.empty()) {
      delay = Duration_Initialize;
      upDelay = 0.3f;
    } else {
      delay = Duration_Initialize_TwoLayer;
      mainDelay = 1.2f;
      upDelay = 1.5f;
    }
    LayerArea().DelayEnterEffect(0, nullptr);
    LayerDirection().DelayEnterEffect(0, nullptr);
    LayerDown().DelayEnterEffect(0, nullptr);
    LayerMain().DelayEnterEffect(mainDelay, nullptr);
    LayerUp().DelayEnterEffect(upDelay, nullptr);
  }

  CollectDirections();
  if (StartHost) {
    StartHost->AfterFill(*this);
    StartHost->ControllerEvent("Vavovi.Functions.LevelPieceInitialized");
  }
  return delay;
}

// Without a host the four lists stay empty and the ability is still calculated from them. The
// favourite food mode is compared first, so the host gets a set call just when the value differs.
void DudodBoard::CalculateAbility() {
  const auto& ability = GamePlays::Ability();
  if (!ability) return;
  IBoardStartHost::PetItems my, defender, myBuffs, defenderBuffs;
  if (StartHost) {
    my = StartHost->GetPetItems(PlayerSides::MySide);
    defender = StartHost->GetPetItems(PlayerSides::DefenderSide);
    myBuffs = StartHost->GetBuffPetItems(PlayerSides::MySide);
    defenderBuffs = StartHost->GetBuffPetItems(PlayerSides::DefenderSide);
  }
  ability->CalulateAbility(my, defender, &myBuffs, &defenderBuffs);
  if (StartHost) {
    if (StartHost->AnyFavFoodMode(PlayerSides::MySide) != ability->Attack_AnyFavFoodForEnergy)
      StartHost->SetAnyFavFoodMode(PlayerSides::MySide, ability->Attack_AnyFavFoodForEnergy);
    if (StartHost->AnyFavFoodMode(PlayerSides::DefenderSide) != ability->Defend_AnyFavFoodForEnergy)
      StartHost->SetAnyFavFoodMode(PlayerSides::DefenderSide, ability->Defend_AnyFavFoodForEnergy);
    StartHost->UpdateBasicUI(false);
  }
}

// Takes the board back without starting a new game. StepTotal and StepShield are left as they are,
// and the next InitializeBoard sets them from its setup.
void DudodBoard::BoardReset() {
  ++gameGeneration_;
  if (HasLayers()) {
    LayerMain().Clear();
    LayerDown().Clear();
    LayerUp().Clear();
    LayerDirection().Clear();
    LayerArea().Clear();
  }
  GotoState(BoardActionStates::None, BoardActionPhase::Initialize, 0);
  ForgetSettling();
  gameResult_ = GameResults::None;
  canUserMoveInternal_ = false;
  // Written directly and not through SetStickHintEnabled, so the reset sends no hint update to the
  // host.
  autoStickEnabled_ = true;
  if (StartHost) StartHost->DestroyRowLogicEffects();
  // Also ends the identity that a pending respawn answer is compared with, so an answer that
  // arrives after the reset is dropped.
  StopRecording();
  // The whole struct is replaced, so flags set during the old game, such as UndoDisabled, do not
  // reach the next one.
  Config = DudodBoardConfig();
  if (StartHost) StartHost->ClearForReset();
  IsDebugging = false;
  StepRest = StepUsed = StepBonus = FastEnergyModeStartStep = 0;
  LastPlacedPiece.reset();
  LastRandomValue = 0;
  Directions.Clear();
  // The old game's clocks stop; a prolong reply still on its way finds no battle.
  stepTime_ = 0;
  stepTimedOut_ = false;
  battlePhase_ = Model::BattlePhase::None;
  timeUp_ = false;
  canProlongBattleTime_ = false;
  prolongUpdate_ = 0;
  battleTicket_.reset();
}

// Needs both the board's own switch and the rule configuration; a missing configuration counts as
// off.
bool DudodBoard::AutoStickEnabled() const {
  auto config = Infos::GameConfigInfo::Default();
  return autoStickEnabled_ && config && config->AutoStickEnabled;
}

void DudodBoard::SetStickHintEnabled(bool enabled) {
  if (autoStickEnabled_ == enabled) return;
  autoStickEnabled_ = enabled;
  if (StartHost) StartHost->CheckShowStickHint(true);
}

// A null condition or a missing host leaves the present goal in place.
void DudodBoard::ChangeLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>& condition, bool preview) {
  if (!condition || !StartHost) return;
  LevelGoal = StartHost->ChangeLevelGoal(*condition, preview ? 1.5f : 0.0f);
}

// The setup's seed is read again, so a fixed seed replays the same game and other modes get a new
// one. If the start throws, the board stays in its reset state.
void DudodBoard::Restart() {
  BoardReset();
  InitializeBoard();
  if (StartHost) StartHost->SceneEntered();
}

}  // namespace Vavovi::Game
