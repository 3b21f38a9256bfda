#include "apps/dudod/battle_mode.h"

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>

#include "apps/dudod/watched_replay.h"
#include "client/app/audio_sub_system.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/debug_setup.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/setups/replay_setups.h"
#include "model/pets/stick_records.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/board_matching.h"
#include "game/view/battle_sprites.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/replay/headless_battle.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

// The level tester's game of one level of the rules (GameSetupDebug over a
// tester of that level, the start's steps and the level's three-star score),
// so the level plays with its own layers, towers and goal. The tester's setup
// draws its board's seed unseeded; the battle mode takes the start's seed
// instead, so the same start and taps give the same game again.
class BattleModeSetup final : public GameSetups::DudodGameSetup {
public:
  BattleModeSetup(const std::string& key, std::int32_t steps, std::int32_t seed)
      : tester_(Tester(key, steps)), seed_(seed) {}
  Model::GameModeEnum GameMode() const override { return tester_.GameMode(); }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return tester_.PlayingLevel(); }
  std::int32_t StepCount() const override { return tester_.StepCount(); }
  std::int32_t StepShield() const override { return tester_.StepShield(); }
  std::int32_t GetStarScore(std::int32_t star) const override { return tester_.GetStarScore(star); }
  // The tester names its defender "Debug", a developer's label in no
  // language of the client: the battle mode, played in all three, names
  // neither side, as a main level does.
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override { return tester_.GetCharacterLevel(side); }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override {
    return tester_.GetCardDeckProfession(side);
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override {
    return tester_.GetPet(side, index);
  }
  GameSetups::PetList GetPets(Model::PlayerSides side) const override { return tester_.GetPets(side); }
  bool ShowDefenderCards() const override { return tester_.ShowDefenderCards(); }
  std::int32_t DefenderEnergyBallEachStep() const override { return tester_.DefenderEnergyBallEachStep(); }
  bool IsDebuging() const override { return tester_.IsDebuging(); }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return tester_.GetDefaultStick(); }
  std::int32_t Seed() const override { return seed_; }

private:
  static GameSetups::GameSetupDebug Tester(const std::string& key, std::int32_t steps) {
    GameSetups::LevelTestSettings test;
    test.DebugLevel = key;
    test.StepLimit = steps;
    test.MyCharacterLevel = 1;
    test.DefenderCharacterLevel = 1;
    const auto level = Infos::LevelInfoManager::Global().GetInfo(key, true);
    test.TargetScore = level ? level->WinStarThree : 0;
    return GameSetups::GameSetupDebug(&test);
  }
  GameSetups::GameSetupDebug tester_;
  std::int32_t seed_;
};

}  // namespace

std::string OpenBattleScene(Engine::World& world, const std::filesystem::path& dataFolder, const BattleStart& start) {
  const std::string& level = start.Level;
  // The built-in configuration first, as the client boots with it: the
  // texts the HUD and its windows show (the settings window among them)
  // come from there. Without it the battle plays the same with raw keys.
  if (const std::string error = LoadWatchConfiguration(dataFolder); !error.empty())
    Engine::LogWarning("the battle's texts: " + error);
  // The audio module, as the client's start-up builds it: the settings
  // window's sound and music switches read and write the preferences
  // through it, and the battle's sounds and music play through it.
  if (!Vessa::Rez::RezMapper::Global()->Get<AudioSubSystem>()) (void)Vessa::Rez::RezModule::Create<AudioSubSystem>();
  // As the verifier loads them: the rules with the sample pets and battle
  // configuration beside them, whose star rates score the game's stars.
  if (std::string error = Game::LoadBattleRules(dataFolder / "rules" / "BoardSample.xml"); !error.empty())
    return error;
  if (!Infos::LevelInfoManager::Global().GetInfo(level, false)) return "no level \"" + level + "\" in the rules";
  // The game's setup is current before the scene starts the board, so the
  // board view's start takes it as it is.
  Game::GamePlays::SetupLevel(std::make_shared<BattleModeSetup>(level, start.Steps, start.Seed));
  auto tree = Vessa::Rez::RezTree::Global();
  tree->SetData<float>(Vessa::Rez::RezPath(Game::BoardComponent::TimeScalePath), 1.0f);
  tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

  Game::RegisterBattleViewComponents(world.Components());
  // The pictures go in before the scene, which takes its sprites by name as
  // it loads. Without them the battle plays the same, undrawn; the loader
  // has said why.
  const bool art = Engine::LoadResourcePack(world, dataFolder / "packs" / "battle").Loaded;
  world.Scenes().SetFolder(dataFolder / "scenes");
  if (!world.LoadScene("Vavovi")) return "the battle scene \"Vavovi\" is missing";
  if (art)
    for (const std::string& missing : Game::MissingBattleSprites(world)) Engine::LogWarning("battle art: " + missing);
  if (!UseTheBattleScenesPieceShape(world)) return "the battle scene has no piece shape";
  return {};
}

std::optional<int> BattleModeEnd::AfterFrame(Engine::World& world) {
  Engine::SceneObject* boardObject = world.Find("Board");
  auto* view = boardObject ? boardObject->GetComponent<Game::BoardComponent>() : nullptr;
  if (!view) return std::nullopt;
  if (!view->StartError().empty()) {
    refusal_ = view->StartError();
    return 1;
  }
  const auto board = view->BoardMain();
  if (!board) return std::nullopt;
  const Game::GameResults result = board->GameResult();
  if (result == Game::GameResults::None) return std::nullopt;
  const float score = board->Score + board->ScoreFromDefender;
  if (!decided_) {
    decided_ = true;
    stepsLeft_ = board->StepRest;
    lastScore_ = score;
    return std::nullopt;
  }
  ++framesSince_;
  stillFrames_ = score == lastScore_ ? stillFrames_ + 1 : 0;
  lastScore_ = score;
  if (stillFrames_ < kRestFrames && framesSince_ < kMostFrames) return std::nullopt;

  const bool won = result == Game::GameResults::LevelClear || result == Game::GameResults::Win;
  const std::int32_t shown = score >= 2147483520.0f ? INT32_MAX : static_cast<std::int32_t>(score);
  // The stars the level's goals and the win window count: strictly above
  // a star's score.
  std::int32_t stars = 0;
  if (won)
    if (const auto& setup = Game::GamePlays::Setup()) stars = setup->GetStarByScore(shown);
  out_ << "battle result: " << (won ? "won" : "lost") << ", score " << shown << ", stars " << stars
       << ", steps left " << stepsLeft_ << std::endl;
  return 0;
}

bool UseTheBattleScenesPieceShape(Engine::World& world) {
  Engine::SceneObject* tableObject = world.Find("EffectTable");
  auto* table = tableObject ? tableObject->GetComponent<Game::EffectTypeComponent>() : nullptr;
  Engine::SceneObject* templates = table && table->PieceObjectType ? table->PieceObjectType->Parent() : nullptr;
  Engine::SceneObject* shape = templates ? templates->Find("Pieces/Piece_Miss") : nullptr;
  if (!shape) return false;
  // The rules' kinds all draw with the scene's one shape.
  world.GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
  return true;
}

std::uint64_t BattleBoardDigest(Engine::World& world) {
  Engine::SceneObject* boardObject = world.Find("Board");
  auto* view = boardObject ? boardObject->GetComponent<Game::BoardComponent>() : nullptr;
  Game::DudodBoard* board = view ? view->BoardMain().get() : nullptr;
  if (!board || !board->HasLayers()) return 0;
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::string_view text) {
    for (const unsigned char c : text) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  for (Game::BoardLayer* layer : {&board->LayerMain(), &board->LayerDown(), &board->LayerUp()})
    for (std::int32_t v = 0; v < layer->SizeV(); ++v)
      for (std::int32_t u = 0; u < layer->SizeU(); ++u) {
        const Game::DudodPiece* piece = layer->GetPiece(u, v);
        mix(piece ? piece->TypeId() : ".");
        mix(" ");
      }
  mix(std::to_string(board->StepRest) + " " + std::to_string(board->StepUsed) + " " +
      std::to_string(static_cast<int>(board->ActionState())));
  return h;
}

}  // namespace Vavovi
