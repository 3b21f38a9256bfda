/*
 * Builds a battle scene from a plan, steps it frame by frame with taps and drags fed in as pointer
 * input, and tears it down again. The constructor sets process-wide state (rules, matcher, piece
 * logics, the reactive tree), loads the scene, and steps frames only if planned pieces or a
 * changed goal must wait for the board to rest. A failure leaves its reason in error_ and returns
 * early, so readiness has to be checked before the board is used. The waits, taps and drags
 * advance the world through Frame(), which also adds to the trace and calls the watch. One writer
 * gives both the readable board text and the hash the trace keeps. The destructor takes the shared
 * state down again, so battles must run one after another, not side by side.
 */
#include "testing/battle/battle_world.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <optional>
#include <string_view>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/seeded_random.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/zozad_entries.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_node_listener.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/skills/buff.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_hosts.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/view/battle_scene_warnings.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/goals/level_goals.h"
#include "game/view/stick/stick_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/tips/skill_tips_component.h"
#include "game/view/tips/skill_tips_window.h"
#include "game/rules/game_config_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/canvas.h"
#include "platform/engine/frame_hash.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/utc_clock.h"
#include "platform/engine/world.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/battle/battle_stand_ins.h"

namespace Vavovi::Game::Testing {

// A level game of the plan: the stick of the plan, the plan's star scores
// and its hands (none unless the plan deals cards).
class BattleWorldSetup final : public GameSetups::DudodGameSetup {
public:
  // The plan is copied, so later changes to the caller's plan do not reach the setup. The hands
  // are built here once, and GetPet() hands out the same card objects on each call.
  explicit BattleWorldSetup(const BattlePlan& plan)
      : plan_(plan), mine_(SampleCards(plan.MyPets, plan.PetLevel)), defender_(SampleCards(plan.DefenderPets, plan.PetLevel)) {}
  // Level and Stick are filled in after construction and before the setup is handed to
  // GamePlays::SetupLevel. Until then PlayingLevel() and GetDefaultStick() return null.
  std::shared_ptr<Infos::LevelInfo> Level;
  std::shared_ptr<Model::StickInfo> Stick;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return plan_.Steps; }
  std::int32_t StepShield() const override { return plan_.StepShield; }
  std::int32_t GetStarScore(std::int32_t star) const override {
    // Stars count from 1 while the array counts from 0: star 3 reads StarScores[2]. Star 0 or 4
    // scores 0 instead of reading outside the array.
    return star >= 1 && star <= 3 ? plan_.StarScores[star - 1] : 0;
  }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  // An index outside the hand gives null. With two cards, 0 and 1 are valid, and -1 or 2 gives
  // null.
  GameSetups::PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override {
    const GameSetups::PetList& deck = Deck(side);
    return index >= 0 && static_cast<std::size_t>(index) < deck.size() ? deck[static_cast<std::size_t>(index)]
                                                                        : nullptr;
  }
  GameSetups::PetList GetPets(Model::PlayerSides side) const override { return Deck(side); }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return Stick; }
  // A recorded game brings its own seed, which wins over the plan's, so that the replay draws the
  // same numbers as the game that was recorded.
  std::int32_t Seed() const override { return plan_.Record ? plan_.Record->Seed : plan_.GameSeed; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return plan_.Record; }
  bool SupportAdRespawn() const override { return plan_.AdRespawn; }
  bool IsDebuging() const override { return plan_.Debugging; }
  // A game with cards gives each side a ball a step, as the sample games
  // the replays hold; one without keeps the setup's own answers.
  std::int32_t AttackerEnergyBallEachStep() const override {
    // The test is for presence, not for a value above zero: a plan that sets 0 gets 0 balls, even
    // in a game with cards.
    if (plan_.EnergyBallsEachStep) return *plan_.EnergyBallsEachStep;
    return HasCards() ? 1 : DudodGameSetup::AttackerEnergyBallEachStep();
  }
  std::int32_t DefenderEnergyBallEachStep() const override {
    if (plan_.EnergyBallsEachStep) return *plan_.EnergyBallsEachStep;
    return HasCards() ? 1 : DudodGameSetup::DefenderEnergyBallEachStep();
  }
  bool ShowDefenderCards() const override {
    return defender_.empty() ? DudodGameSetup::ShowDefenderCards() : true;
  }

private:
  // The order of the keys is the order of the hand, so the first key becomes index 0 in GetPet().
  // A key given twice makes two separate cards of the same level.
  static GameSetups::PetList SampleCards(const std::vector<std::string>& keys, std::int32_t level) {
    GameSetups::PetList out;
    for (const std::string& key : keys) {
      auto item = std::make_shared<Model::PlayerPetItem>();
      item->Pet = key;
      item->Level = level;
      out.push_back(std::move(item));
    }
    return out;
  }
  // Whichever side is not MySide gets the defender's hand.
  const GameSetups::PetList& Deck(Model::PlayerSides side) const {
    return side == Model::PlayerSides::MySide ? mine_ : defender_;
  }
  // One hand is enough to make it a game with cards. With one card on my side and none on the
  // defender's, both sides still get a ball a step.
  bool HasCards() const { return !mine_.empty() || !defender_.empty(); }

  BattlePlan plan_;
  GameSetups::PetList mine_;
  GameSetups::PetList defender_;
};

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// UTC of the battle: the anchor plus the world's unscaled time, so a replay
// reads the same "now" at the same frame whatever the machine's clock says.
class FrameUtcClock final : public Engine::UtcClock {
public:
  explicit FrameUtcClock(TimePoint anchor) : anchor_(anchor) {}
  // Unscaled time keeps this clock going at the same rate when the game's time scale changes.
  // After 1.5 s of it, the answer is the anchor plus 1.5 s; before the world is attached, it is
  // the anchor itself.
  TimePoint Now() const override {
    const double seconds = world_ ? world_->GetTime().UnscaledTime() : 0.0;
    return anchor_ + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
  }
  // Not owned. It is set just after the world is built, because the world's settings need the
  // clock first, and the clock must not be asked for the time once that world is gone.
  Engine::World* world_ = nullptr;

private:
  TimePoint anchor_;
};

// Where a hash starts, and therefore also the hash of empty text. Hashes can only be compared when
// they began from the same value.
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;

// Passing the last result as `h` carries a hash on: Fnv("b", Fnv("a")) equals Fnv("ab"). That also
// means the borders between pieces leave no mark, so callers that fold in a list put a separator
// before each line.
std::uint64_t Fnv(std::string_view text, std::uint64_t h = kFnvOffset) {
  // Read as unsigned, so a byte above 127 changes only the low eight bits in the xor; a signed
  // char would be sign-extended over the whole word.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The sample pets, read through the model's types; empty when loaded,
// else why not. Loaded again for each battle that deals cards: the data
// layer keeps the last copy.
std::string LoadSamplePetsForBattle(const std::string& file) {
  std::ifstream in(file.empty() ? std::string(DUDOD_BATTLE_PETS) : file);
  if (!in) return "the sample pets cannot be read";
  std::stringstream text;
  text << in.rdbuf();
  // A failure is turned into text here, so the constructor can keep it in error_ and the test can
  // print it, instead of an exception leaving a half-built battle.
  try {
    // The pet types are added before the text is loaded, because the loader reads the entries
    // through them.
    Model::AddPetsModelTypes();
    Model::ModelFormatter();
    Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
  } catch (const std::exception& e) {
    return std::string("the sample pets do not load: ") + e.what();
  }
  return {};
}

}  // namespace

// Gives a condition with a single entry. The plan and the battle's copy of the level share the
// returned object, so changing it afterwards changes both.
std::shared_ptr<Infos::LevelWinCondition> PopPieceGoal(std::string piece, std::int32_t count) {
  auto condition = std::make_shared<Infos::LevelWinCondition_PopPiece>();
  auto pieces = std::make_shared<Infos::PopPieceCondition>();
  pieces->Piece = std::move(piece);
  pieces->Count = count;
  condition->Pieces.push_back(std::move(pieces));
  return condition;
}

namespace {

// The board's text is written to one of two sinks: the text itself, shown
// when a test fails, or the digest every frame of every battle takes, which
// reads the same words and numbers without formatting or keeping them
// (under the sanitizers the text was most of a frame's board digest).
struct FnvSink {
  static constexpr std::uint64_t Prime = 1099511628211ull;
  std::uint64_t Hash = kFnvOffset;
  // Carries the running hash on, so adding "ab" gives the same result as adding 'a' and then 'b'.
  // The writer can use either form without changing the digest.
  FnvSink& operator+=(std::string_view text) {
    Hash = Fnv(text, Hash);
    return *this;
  }
  FnvSink& operator+=(char c) {
    Hash = (Hash ^ static_cast<unsigned char>(c)) * Prime;
    return *this;
  }
};

void Number(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits
  // and its error code need not be looked at.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out += std::string_view(text, static_cast<std::size_t>(end - text));
}

// A number as one word of the digest.
void Number(FnvSink& out, long long value) { out.Hash = (out.Hash ^ static_cast<std::uint64_t>(value)) * FnvSink::Prime; }

// Writes the bits and not a rounded decimal: 1.0f becomes 3f800000. Two scores that differ only in
// their last bit then differ in the text as they do in the digest.
void FloatBits(std::string& out, float f) {
  char text[12];
  const int n = std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(f));
  out += std::string_view(text, static_cast<std::size_t>(n));
}

// The 32 bits go in as one word, so 0.0f and -0.0f give different digests although they compare
// equal.
void FloatBits(FnvSink& out, float f) { Number(out, std::bit_cast<std::uint32_t>(f)); }

// The order and the separators written here are the format of both the text and the digest, so
// adding, dropping or moving a field changes the hash of a board that is otherwise the same. A
// sink needs += for characters and text, plus its own Number and FloatBits, declared above this
// template so that lookup finds them.
template <class Out>
void WriteBoard(DudodBoard& board, Out& out) {
  // A board that has not started has no layers to walk. The fields below are still written, so
  // such a board can be hashed too.
  if (board.HasLayers()) {
    for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(),
                              &board.LayerArea()}) {
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        for (std::int32_t u = 0; u < layer->SizeU(); ++u) {
          const DudodPiece* piece = layer->GetPiece(u, v);
          if (!piece) {
            // An empty cell still writes a mark. Without it, a piece that moved by one cell past
            // empty ones would leave the text unchanged.
            out += ". ";
            continue;
          }
          // A cell reads type, Hp, wrap and stack count. An Apple with Hp 1, wrap 0 and a stack of
          // 1 gives "Apple:1:0:1 ", and a small one gives "Apple:1:0s:1 ".
          out += piece->TypeId();
          out += ':';
          Number(out, piece->Hp());
          out += ':';
          Number(out, static_cast<int>(piece->WrapType()));
          if (piece->IsSmall()) out += 's';
          if (piece->IsFloating()) out += 'f';
          out += ':';
          Number(out, piece->TotalStackCount());
          out += ' ';
        }
      out += '|';
    }
  }
  out += " stick";
  if (const auto& stick = board.StickMain())
    for (std::int32_t i = 0; i < stick->PieceCount(); ++i) {
      out += ' ';
      // Held in a local because the view made from it on the next line points into its text. A
      // piece without a key is written as "?", so it still takes its place in the row.
      const NullableKey key = stick->GetPieceTypeIdAt(i);
      out += key ? std::string_view(*key) : std::string_view("?");
    }
  out += " steps ";
  Number(out, board.StepRest);
  out += '/';
  Number(out, board.StepUsed);
  out += " shield ";
  Number(out, board.StepShield);
  out += " score ";
  FloatBits(out, board.Score);
  out += ' ';
  FloatBits(out, board.ScoreFromDefender);
  out += " state ";
  Number(out, static_cast<int>(board.ActionState()));
  out += ' ';
  FloatBits(out, board.ActionStateTimer());
  if (board.HasRandom()) {
    // This is a copy, so drawing from it leaves the board's own sequence where it was; drawing
    // from the board would make a traced game play differently from an untraced one. The number
    // shows when one of two equal-looking boards has used more draws.
    Vessa::Helpers::SeededRandom random = board.Random();
    out += " draw ";
    Number(out, random.NextInt());
  }
  out += " record";
  if (const auto& record = board.Record())
    for (const auto& step : record->Steps)
      if (step) {
        // Each step reads as action and cell, such as " 1(2,7)". The whole record is written every
        // time, so a difference in an early step stays visible in all later frames.
        out += ' ';
        Number(out, step->Action);
        out += '(';
        Number(out, step->U);
        out += ',';
        Number(out, step->V);
        out += ')';
      }
  out += " goal ";
  // -1 stands for a board without a goal, which keeps it apart from a goal with nothing left to
  // collect, written as 0.
  Number(out, board.LevelGoal ? board.LevelGoal->RestTargetCount() : -1);
  // A pop-piece goal's own counters, each by its key: the rest alone would
  // not see one counter taking what another should have.
  if (const auto* pieces = dynamic_cast<const LevelGoalPopPieceComponent*>(board.LevelGoal.get()))
    for (const std::string& key : pieces->GetTargets()) {
      // A counter reads as key and rest, for example " Apple=3".
      out += ' ';
      out += key;
      out += '=';
      Number(out, pieces->GetTargetRest(key));
    }
  out += " result ";
  Number(out, static_cast<int>(board.GameResult()));
  // The hands and buff rows of a game with cards: each card's key, hand
  // index, state, energy left and energy on its way; each buff's key, Hp of
  // its maximum and whether it is a shield or a weapon. An effect that
  // decided any of them would show here. A game without cards has none.
  const Model::PlayerSides sides[] = {Model::PlayerSides::MySide, Model::PlayerSides::DefenderSide};
  // A first pass only looks for something to write. If neither side has a card or a buff, the text
  // ends at the result, without the " sides" heading.
  bool any = false;
  for (const auto side : sides) {
    if (const DudodPetList* hand = DudodPetListSides::GetSkillList(board, side))
      for (const auto& pet : hand->InBoardPets()) any = any || pet;
    if (const auto row = board.GetBuffList(side))
      for (const auto& entry : row->Buffs()) any = any || dynamic_cast<const DudodBuff*>(entry.get());
  }
  if (!any) return;
  out += " sides";
  for (const auto side : sides) {
    if (const DudodPetList* hand = DudodPetListSides::GetSkillList(board, side))
      for (const auto& pet : hand->InBoardPets())
        if (pet) {
          // A card reads key, index, state, rest and increase, such as " Key:0:1:3:0". Empty
          // places in the hand are skipped, and the index still tells which place a card holds.
          out += ' ';
          const Vessa::NullableString key = pet->PetKey();
          out += key ? std::string_view(*key) : std::string_view("?");
          out += ':';
          Number(out, pet->Index);
          out += ':';
          Number(out, static_cast<int>(pet->State));
          out += ':';
          Number(out, pet->EnergyRest);
          out += ':';
          Number(out, pet->EnergyIncreasing);
        }
    if (const auto row = board.GetBuffList(side))
      for (const auto& entry : row->Buffs())
        if (const auto* buff = dynamic_cast<const DudodBuff*>(entry.get())) {
          // A buff reads key, Hp and maximum, then its marks: a shield with 3 of 5 gives "
          // Key=3/5s". Entries of the row that are not a DudodBuff are passed over.
          out += ' ';
          const Vessa::NullableString key = buff->PetKey();
          out += key ? std::string_view(*key) : std::string_view("?");
          out += '=';
          Number(out, buff->Hp());
          out += '/';
          Number(out, buff->HpMax());
          if (buff->IsShield()) out += 's';
          if (buff->IsWeapon()) out += 'w';
        }
    out += " |";
  }
}

}  // namespace

std::string BattleBoardText(DudodBoard& board) {
  std::string out;
  WriteBoard(board, out);
  return out;
}

// Takes the same walk as BattleBoardText(), so when two runs differ in this hash at some frame,
// the text of both boards at that frame can show which field parted.
std::uint64_t BattleBoardHash(DudodBoard& board) {
  FnvSink out;
  WriteBoard(board, out);
  return out.Hash;
}

BattleWorld::BattleWorld(BattlePlan plan) : plan_(std::move(plan)) {
  using Vessa::Extensions::Tessel::TesselRezApplication;
  using Vessa::Extensions::Tessel::TesselRezDevice;
  using Vessa::Extensions::Tessel::TesselRezSingleton;
  Vessa::Environment::InitializeDevice(TesselRezDevice::Instance());
  // Also called by the destructor. Here it clears what an earlier user of the singleton may have
  // left before this battle sets up its own.
  TesselRezSingleton::ResetAfterWorldEnd();
  LoadMovesRules(plan_.RulesFile.empty() ? DUDOD_BATTLE_RULES : plan_.RulesFile.c_str());
  GamePlays::ResetForTests();
  // A factory is registered and not one matcher, so every request gets a RunMatcher of its own.
  // The destructor clears the registration.
  BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
  // The pieces' behaviours (food, buttons, bubbles, features): without them
  // a piece is only its row, and a tap on a button does nothing.
  PieceLogic::RegisterPieceLogics();
  auto tree = Vessa::Rez::RezTree::Global();
  tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
  tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

  // The recorder writes into this log and Frame() folds its lines into the trace, so both hold the
  // same object.
  log_ = std::make_shared<CallLog>();
  zozad_ = std::make_unique<ZozadRecorder>(log_);
  auto mapper = Vessa::Rez::RezMapper::Global();
  // The lose window without ads: the offer is declined from the next queue
  // pass, never inside the board's own call.
  respawn_ = BoardZozad::HandleAdRespawnHandle(tree, Vessa::Rez::RezPath(BoardZozad::HandleAdRespawnPath))
                 .AddActionListener([offers = offers_](const Vessa::Callback<void(bool)>& reply) {
                   ++*offers;
                   // The listener captured the shared counter and not this battle, so it does not
                   // depend on the battle's own lifetime. The reply is copied into the queued
                   // action, since the reference is only good during this call.
                   if (auto app = Vessa::Extensions::Tessel::TesselRezApplication::Instance())
                     app->QueueAction(Vessa::Callback<void()>([reply] { reply(false); }));
                 });

  if (plan_.StickTouch) {
    auto ability = std::make_shared<Model::ProfessionAbilityInfo>();
    ability->Ability = Model::CharacterAbilities::StickTouch;
    ability->Value = 1;
    auto profession = std::make_shared<Model::ProfessionInfo>();
    profession->Profession = Model::CardProfession::Neutral;
    profession->Abilities.push_back(ability);
    // This replaces the whole cache with one Neutral entry, which matches the profession the setup
    // names for both sides. The destructor empties the cache again, so the ability does not carry
    // over into the next battle.
    Model::ProfessionInfo::CreateCache({profession});
  }

  if (!plan_.MyPets.empty() || !plan_.DefenderPets.empty()) {
    error_ = LoadSamplePetsForBattle(plan_.PetsFile);
    // An early return from here leaves gui_, world_ and the view references unset. The destructor
    // and Screens() allow for that, while Frame() and Board() need a battle that came up.
    if (!error_.empty()) return;
  }
  if (plan_.CastByHand) {
    if (const auto config = Infos::GameConfigInfo::Default()) {
      // The config is shared by all battles, so its old value is kept first. The destructor writes
      // it back only if something was saved here.
      savedManualCast_ = config->CanManualCastMySkill;
      config->CanManualCastMySkill = true;
    }
  }
  const auto base = Infos::LevelInfoManager::Global().GetInfo(plan_.LevelKey, true);
  if (!base) {
    error_ = "no level " + plan_.LevelKey;
    return;
  }
  setup_ = std::make_shared<BattleWorldSetup>(plan_);
  // The level is copied because the lines below change it, and the one from the manager would keep
  // those changes for later battles. The copy is shallow: what it holds through shared pointers is
  // still shared, so the win condition is replaced below and not edited.
  setup_->Level = std::make_shared<Infos::LevelInfo>(*base);
  if (!plan_.OwnLayout) {
    setup_->Level->FillRandomFood = true;
    // One "E" and 63 times ",E" make 64 entries, joined by commas without one at the end. A plan
    // with its own layout keeps the level's.
    setup_->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup_->Level->LayerMain += ",E";
  }
  if (plan_.WinCondition) setup_->Level->WinCondition = plan_.WinCondition;
  if (plan_.Stick) {
    setup_->Stick = plan_.Stick;
  } else {
    setup_->Stick = std::make_shared<Model::StickInfo>();
    setup_->Stick->StickLength = 7;
    setup_->Stick->IsStartupStick = true;
  }
  // The level and the stick are both in place by now, as the setup returns these members directly
  // to whoever asks for them.
  GamePlays::SetupLevel(setup_);

  auto clock = std::make_shared<FrameUtcClock>(plan_.ClockAnchor);
  Engine::WorldSettings settings;
  settings.FrameDelta = FrameDelta;
  settings.RandomSeed = plan_.EffectSeed;
  settings.ScreenWidth = plan_.ScreenWidth;
  settings.ScreenHeight = plan_.ScreenHeight;
  settings.Clock = clock;
  world_ = std::make_unique<Engine::World>(settings);
  // The world needs the clock in its settings and the clock needs the world for its time, so the
  // link back can only be made here, before the first frame.
  clock->world_ = world_.get();
  // The GUI module: the result screens, the OK dialogs, the window manager
  // the board asks about open windows, and the door home.
  gui_ = std::make_shared<GuiStandIn>(*world_);
  gui_->OkAnswers.assign(plan_.OkAnswers.begin(), plan_.OkAnswers.end());
  gui_->Register();
  effectActors_ = std::make_shared<EffectActorStandIn>(*world_);
  fingerTips_ = std::make_shared<FingerTipsStandIn>(*world_);
  yesNo_ = std::make_shared<YesNoDialogs>();
  yesNo_->CountIn(gui_);
  standIns_.push_back(mapper->Provide<IEffectActorManager>(std::static_pointer_cast<IEffectActorManager>(effectActors_)));
  standIns_.push_back(mapper->Provide<IFingerTips>(std::static_pointer_cast<IFingerTips>(fingerTips_)));
  standIns_.push_back(mapper->ProvideHandler<ClientModel::YesNoDialogVo>(yesNo_));
  if (plan_.Windowed) {
    Engine::SdlSettings sdl;
    sdl.Offscreen = true;
    sdl.Width = plan_.ScreenWidth;
    sdl.Height = plan_.ScreenHeight;
    sdl.Audio = false;
    std::string why;
    backend_ = Engine::SdlBackend::Create(sdl, &why);
    if (!backend_) {
      error_ = "no offscreen surface: " + why;
      return;
    }
    // From here the backend and the world belong together; the destructor drops the world first
    // and the backend after it.
    backend_->Attach(*world_);
  }
  // The shell first: its tick and the main-thread queue come before every
  // component of the scene in each fixed step.
  TesselRezApplication::Initialize();
  TesselRezSingleton::Instance();
  RegisterBattleViewComponents(world_->Components());
  // The scene takes its sprites by name as it loads, so the pictures come first.
  if (!plan_.WithoutArt && !Engine::LoadResourcePack(*world_, DUDOD_BATTLE_PACK).Loaded) {
    error_ = "the battle pack did not load";
    return;
  }
  world_->Scenes().SetFolder(DUDOD_BATTLE_SCENES);
  if (!world_->LoadScene("Vavovi")) {
    error_ = "the battle scene did not load";
    return;
  }
  // Warnings are gathered and do not stop the setup at once, so error_ may name several problems
  // together. The check further down then ends the constructor before a frame is stepped.
  for (const auto& warning : world_->LastSceneWarnings())
    if (!Vavovi::Game::IsClientWindowWarning(warning)) error_ += warning + "; ";
  // The piece shape is reached through the table: its PieceObjectType sits among the templates, so
  // the parent of that object is where "Pieces/Piece_Miss" is looked up. A gap anywhere in this
  // chain ends in the same message.
  auto* table = world_->Find("EffectTable") ? world_->Find("EffectTable")->GetComponent<EffectTypeComponent>() : nullptr;
  SceneObject* templates = table && table->PieceObjectType ? table->PieceObjectType->Parent() : nullptr;
  SceneObject* shape = templates ? templates->Find("Pieces/Piece_Miss") : nullptr;
  if (!shape) {
    error_ += "no piece shape in the scene's templates";
    return;
  }
  // Every kind of the sample rules draws with this shape.
  world_->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
  SceneObject* boardObject = world_->Find("Board");
  // Kept as a reference that can be asked whether the view is still there, not as a plain pointer.
  // Frame() relies on this when a test leaves the battle scene and goes on stepping.
  if (auto* view = boardObject ? boardObject->GetComponent<BoardComponent>() : nullptr)
    view_ = view->GetRefAs<BoardComponent>();
  SceneObject* stickObject = world_->Find("Board/Stick");
  if (auto* stick = stickObject ? stickObject->GetComponent<StickComponent>() : nullptr)
    stick_ = stick->GetRefAs<StickComponent>();
  if (!view_.Get() || !stick_.Get()) {
    error_ += "no board view or stick in the scene";
    return;
  }
  if (plan_.CastByHand) {
    // The player casts: the board leaves my ready cards alone, and the
    // battle scene's own skill window is the panel the view's hosts took.
    if (!view_.Get()->BoardMain()) {
      error_ += "no board to cast on";
      return;
    }
    // Set on this battle's own board, in addition to the shared config changed above, and before
    // any frame has run, so no ready card of mine is cast in the first ones.
    Board().Config.SetAutoCastMySkill(false);
    auto* tips = world_->FindFirstOfType<SkillTipsComponent>(true);
    if (!tips) {
      error_ += "no skill window in the scene";
      return;
    }
    tips_ = tips->GetRefAs<SkillTipsComponent>();
  }
  if (!error_.empty()) return;
  // A plan with none of these gets no frames from the constructor, so the test sees the battle
  // from its very first one.
  if (!plan_.Pieces.empty() || !plan_.AreaPieces.empty() || plan_.ChangedGoal) {
    // The board starts in the first frame; the pieces go on once it first
    // rests, at the same frame in every run of the plan. A replayer takes
    // its first step at that rest, inside the frame, before the pieces: a
    // window held open meanwhile keeps it waiting, as an open window keeps
    // any replay, and the rest is asked without it.
    std::optional<std::size_t> hold;
    if (plan_.Record) hold = gui_->Manager().Open("ReplayHold", "", Functions::WindowLayers::Normal);
    const auto rests = [&] {
      // The hold would itself count as an open window in the question, so it is closed just for
      // the asking and reopened before the next frame can run.
      if (hold) gui_->Manager().Close(*hold);
      const bool rest = View().BoardMain() && Board().HasLayers() && Board().IsInIdleState() &&
                        !Stick().IsStickAutomationWorking();
      if (hold) gui_->Manager().Reopen(*hold);
      return rest;
    };
    // The rest is asked before each frame, so no extra frame runs once the board is still. The
    // limit keeps a board that stays busy from hanging the test.
    for (int i = 0; i < 3000 && !rests(); ++i) Frame();
    PutPieces();
    if (plan_.ChangedGoal) Board().ChangeLevelGoal(plan_.ChangedGoal, false);
    // Closed last, so a replayer takes its first step in the next frame, with the pieces and the
    // goal already changed.
    if (hold) gui_->Manager().Close(*hold);
  }
}

BattleWorld::~BattleWorld() {
  // The watch may hold what the battle made: it goes first.
  watch_ = nullptr;
  Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
  for (const auto& s : standIns_) std::static_pointer_cast<Vessa::IDisposable>(s)->Dispose();
  // Null when the constructor returned before the GUI was made.
  if (gui_) gui_->End();
  world_.reset();
  backend_.reset();
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  if (respawn_) respawn_->Dispose();
  zozad_.reset();
  BoardMatching::Clear();
  PieceLogicFactories::Clear();
  if (plan_.StickTouch) Model::ProfessionInfo::CreateCache({});
  if (savedManualCast_)
    if (const auto config = Infos::GameConfigInfo::Default()) config->CanManualCastMySkill = *savedManualCast_;
  GamePlays::ResetForTests();
}

void BattleWorld::PutPieces() {
  const auto put = [this](BoardLayer& layer, std::int32_t u, std::int32_t v, const std::string& key) {
    // The old piece is taken out and destroyed first, so a cell named twice in the plan ends with
    // the later piece only.
    if (PiecePtr old = layer.PickPiece(u, v)) old->Destroy();
    PiecePtr piece = Board().CreatePiece(key);
    // If no piece could be made for the key, the cell stays empty, as the old piece is already
    // gone.
    if (piece) layer.SetPiece(u, v, piece, false, Engine::Ease::Linear, 0, 0, false, nullptr);
  };
  for (const auto& [u, v, key] : plan_.Pieces) put(Board().LayerMain(), u, v, key);
  for (const auto& [u, v, key] : plan_.AreaPieces) put(Board().LayerArea(), u, v, key);
}

// The three accessors below follow their references without a test. They hold only for a battle
// that is ready and whose scene has not been left.
BoardComponent& BattleWorld::View() { return *view_.Get(); }
StickComponent& BattleWorld::Stick() { return *stick_.Get(); }

DudodBoard& BattleWorld::Board() { return *View().BoardMain(); }

void BattleWorld::Frame() {
  world_->Step();
  gui_->AfterFrame();
  if (plan_.Traced != Tracing::Nothing) {
    FrameTrace t;
    // Once the scene is left there is no view, and the board's part of the trace keeps its default
    // while the frames go on.
    if (BoardComponent* view = view_.Get(); view && view->BoardMain()) t.Board = BattleBoardHash(*view->BoardMain());
    if (plan_.Traced == Tracing::Everything) t.Scene = Engine::FrameHash(*world_);
    // The sounds and events are only ever added to: each frame folds in
    // the lines since the last one (a log cut back is folded again whole).
    const std::vector<std::string>& calls = log_->Calls;
    if (calls.size() < callsFolded_) {
      callsFolded_ = 0;
      callsHash_ = kFnvOffset;
    }
    // The line break goes in before each line, so the logs "ab", "c" and "a", "bc" give different
    // hashes. callsFolded_ remembers how far the log was read, which keeps the cost of a frame
    // from growing with the battle's length.
    for (; callsFolded_ < calls.size(); ++callsFolded_) callsHash_ = Fnv(calls[callsFolded_], Fnv("\n", callsHash_));
    // Works on a copy: the lists below are folded in whole each frame, and adding them to
    // callsHash_ itself would count their lines again every time.
    std::uint64_t logs = callsHash_;
    for (const auto& line : gui_->Screens()) logs = Fnv(line, Fnv("\n", logs));
    // What the dialogs' answers did; empty in a game without them.
    for (const auto& line : gui_->Answered()) logs = Fnv(line, Fnv("\n", logs));
    for (const auto page : gui_->Doors())
      logs = Fnv("Door(" + std::to_string(static_cast<int>(page)) + ")", Fnv("\n", logs));
    t.Logs = logs;
    trace_.push_back(t);
  }
  if (watch_) watch_(*this);
}

void BattleWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Asks before stepping, so a board that is ready costs no frame. It gives up at once when the
// battle has a result, because no move will come. The state after the last allowed frame is not
// asked, so a limit of 0 always gives false.
bool BattleWorld::WaitForMove(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (Board().GameResult() != GameResults::None) return false;
    if (!Stick().IsStickAutomationWorking() && Board().CanUserMove()) return true;
    Frame();
  }
  return false;
}

bool BattleWorld::WaitForResult(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (Board().GameResult() != GameResults::None) return true;
    Frame();
  }
  // Asked once more, so a result that came in the very last frame still counts.
  return Board().GameResult() != GameResults::None;
}

bool BattleWorld::WaitForEnd(int maxFrames) {
  // LevelClear is a result but not yet the end, so this goes on stepping where WaitForResult()
  // would already have returned.
  const auto ended = [this] {
    const GameResults r = Board().GameResult();
    return r != GameResults::None && r != GameResults::LevelClear;
  };
  for (int i = 0; i < maxFrames && !ended(); ++i) Frame();
  return ended();
}

// Rows grow downwards while the view's y grows upwards, hence the minus: cell (2, 7) is the local
// point (2.5, -7.5). Fractions are allowed, so a point between two cells can be named too.
Vector2 BattleWorld::CellPoint(float u, float v) {
  // The middle of the cell's piece as drawn: half a cell right of and below
  // its corner.
  const Vector3 local{u + 0.5f, -v - 0.5f, 0};
  const Vector3 at = View().GetTransform().TransformPoint(local);
  const Vector3 screen = world_->MainCamera()->WorldToScreenPoint(at);
  return {screen.x, screen.y};
}

// For a board of 8 by 8 this asks for cell (2, 9.5), the local point (2.5, -10), which lies below
// the last row.
Vector2 BattleWorld::ActionAreaPoint() {
  // Between the hand's first two cards: a tap on a card's face opens the
  // card's skill window instead.
  return CellPoint(static_cast<float>(View().BoardSizeU) / 2 - 2.0f, static_cast<float>(View().BoardSizeV) + 1.5f);
}

// A missing widget gives (-1, -1), so a test should check the point before it taps there. The path
// is looked up on each call.
Vector2 BattleWorld::WidgetPoint(const std::string& path) {
  SceneObject* widget = world_->Find(path);
  if (!widget) return {-1, -1};
  return Engine::Canvas::WorldToScreenPoint(nullptr, widget->GetTransform().Position());
}

// Goes from the board's card to the view drawn for it and then to its button, and any missing link
// gives (-1, -1). The hand is placed through the main camera, unlike the widgets and the skill
// window's buttons, which are asked without one.
Vector2 BattleWorld::CardPoint(std::int32_t index) {
  BoardComponent* view = view_.Get();
  const auto mine = view ? view->MyPetListMain() : nullptr;
  const auto pet = mine ? mine->GetDudodPet(index) : nullptr;
  SceneObject* hand = view ? view->GetSceneObject().Find("MyPetList") : nullptr;
  auto* handView = hand ? hand->GetComponent<GamePetListComponent>() : nullptr;
  GamePetComponent* card = pet && handView ? handView->CardOf(*pet) : nullptr;
  Engine::Button* button = card ? card->PetButton.Get() : nullptr;
  if (!button) return {-1, -1};
  return Engine::Canvas::WorldToScreenPoint(world_->MainCamera(), button->GetTransform().Position());
}

Vector2 BattleWorld::UseButtonPoint() {
  SkillTipsComponent* tips = Tips();
  Engine::Button* use = tips ? tips->CastButton.Get() : nullptr;
  if (!use) return {-1, -1};
  return Engine::Canvas::WorldToScreenPoint(nullptr, use->GetTransform().Position());
}

Vector2 BattleWorld::CloseButtonPoint() {
  SkillTipsComponent* tips = Tips();
  Engine::Button* close = tips ? tips->CloseBtn.Get() : nullptr;
  if (!close) return {-1, -1};
  return Engine::Canvas::WorldToScreenPoint(nullptr, close->GetTransform().Position());
}

// Null unless the plan casts by hand, since the constructor looks for the window only then. The
// button points above turn that into (-1, -1).
SkillTipsComponent* BattleWorld::Tips() { return tips_.Get(); }

void BattleWorld::Press(Vector2 at) {
  // Input given now is taken by the next step, so it is recorded under that frame: after frame 10
  // it is written as 11. This lets played_ be fed back as a script with the same timing.
  const std::int64_t frame = world_->GetTime().FrameCount() + 1;
  world_->GetInput().MovePointer(at);
  world_->GetInput().PressPointer(at);
  // The move is recorded before the press, in the order the input received them, so a replayed
  // press lands where the pointer already is.
  played_.Events.push_back({frame, Engine::InputEvent::Kind::PointerMove, at, Engine::KeyCode::None, {}});
  played_.Events.push_back({frame, Engine::InputEvent::Kind::PointerDown, at, Engine::KeyCode::None, {}});
}

void BattleWorld::Move(Vector2 at) {
  world_->GetInput().MovePointer(at);
  played_.Events.push_back(
      {world_->GetTime().FrameCount() + 1, Engine::InputEvent::Kind::PointerMove, at, Engine::KeyCode::None, {}});
}

void BattleWorld::Release(Vector2 at) {
  world_->GetInput().ReleasePointer(at);
  played_.Events.push_back(
      {world_->GetTime().FrameCount() + 1, Engine::InputEvent::Kind::PointerUp, at, Engine::KeyCode::None, {}});
}

void BattleWorld::Tap(Vector2 at, int holdFrames) {
  Press(at);
  // At least one frame lies between press and release, even for a hold of 0, so that the world
  // sees the pointer down. A hold of 3 takes 4 frames in all, counting the one that handles the
  // release.
  Frames(std::max(1, holdFrames));
  Release(at);
  Frame();
}

bool BattleWorld::TapCell(std::int32_t u, std::int32_t v, int holdFrames) {
  // False means that no move became possible and nothing was tapped. True says that the tap was
  // made, not that it hit a piece or was accepted.
  if (!WaitForMove()) return false;
  Tap(CellPoint(static_cast<float>(u), static_cast<float>(v)), holdFrames);
  return true;
}

bool BattleWorld::TapActionArea(int holdFrames) {
  if (!WaitForMove()) return false;
  Tap(ActionAreaPoint(), holdFrames);
  return true;
}

// The points are screen points, as CellPoint() gives them, and not cells. Each one gets its own
// frame, so the board sees every position on the way: three points take 4 frames, the last one for
// the release. A single point is a plain tap.
bool BattleWorld::DragCells(const std::vector<Vector2>& points) {
  if (points.empty() || !WaitForMove()) return false;
  Press(points.front());
  Frame();
  for (std::size_t i = 1; i < points.size(); ++i) {
    Move(points[i]);
    Frame();
  }
  Release(points.back());
  Frame();
  return true;
}

void BattleWorld::PlayScript(const Engine::InputScript& script) {
  world_->GetInput().SetScript(script);
  // This drops what was recorded by hand before. Taps made after this call are added behind the
  // script's events.
  played_ = script;
}

std::vector<std::string> BattleWorld::SoundsAndEvents() const { return log_->Calls; }

std::vector<std::string> BattleWorld::Sounds() const {
  std::vector<std::string> out;
  // "PlaySound(" is 10 characters long, and the closing bracket is dropped as well:
  // "PlaySound(pop)" has 14, so 3 are taken from position 10, giving "pop".
  for (const auto& line : log_->Calls)
    if (line.rfind("PlaySound(", 0) == 0) out.push_back(line.substr(10, line.size() - 11));
  return out;
}

const std::vector<std::string>& BattleWorld::Screens() const {
  // A battle that failed before its GUI was made still has to return a reference, and a static
  // empty list outlives the call.
  static const std::vector<std::string> none;
  return gui_ ? gui_->Screens() : none;
}

std::int32_t BattleWorld::RespawnOffers() const { return *offers_; }

std::string BattleWorld::RecordedSteps() {
  std::string out;
  if (const auto& record = Board().Record())
    for (const auto& step : record->Steps)
      if (step) out += std::to_string(step->Action) + "(" + std::to_string(step->U) + "," + std::to_string(step->V) + ") ";
  return out;
}

}  // namespace Vavovi::Game::Testing
