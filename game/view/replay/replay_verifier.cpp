/*
 * Replays a recorded battle on a headless one and condenses the outcome into a summary that can be
 * compared as text. VerifyReplay first turns away records that name another level, start with too
 * many steps or hold too many pierces, then steps a HeadlessBattle frame by frame until the game
 * is decided, breaks, stalls or uses up its frame allowance. The setup classes feed that battle:
 * one puts a record in front of a live setup, the other builds a sample game from a level key. The
 * remaining code renders the final board as text, hashes it, and writes and reads record files as
 * JSON. Checkpoint recording is a setting on DudodBoard itself, so it is switched for one
 * verification and then put back.
 */
#include "game/view/replay/replay_verifier.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/foundation/numeric.h"
#include "framework/foundation/seeded_random.h"
#include "framework/types/json_data.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_replayer.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/setups/replay_setups.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/replay_records.h"
#include "model/cache/game_data_cache.h"
#include "model/core/card_records.h"
#include "model/pets/level_stats.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/frame_hash.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

using GameSetups::DudodGameSetup;
using Model::PlayerSides;

// The live game's answers with the record attached: a replay must see the
// same setup the live game saw, apart from the seed and the steps, which
// come from the record.
class RecordAttachedSetup final : public DudodGameSetup {
public:
  // Both pointers must be non-null, because the overrides dereference them without a check.
  // VerifyReplay returns early on a null setup or record before it builds one of these.
  RecordAttachedSetup(std::shared_ptr<DudodGameSetup> live, std::shared_ptr<Model::ReplayInfo> record)
      : live_(std::move(live)), record_(std::move(record)) {}

  Model::GameModeEnum GameMode() const override { return live_->GameMode(); }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return live_->PlayingLevel(); }
  // The step count is the live setup's own answer. The record's list of steps reaches the board
  // through Replay() instead, so the two can differ, and VerifyReplay judges this count against
  // the level's budget.
  std::int32_t StepCount() const override { return live_->StepCount(); }
  std::int32_t StepShield() const override { return live_->StepShield(); }
  std::int32_t GetStarScore(std::int32_t star) const override { return live_->GetStarScore(star); }
  std::string GetDisplayName(PlayerSides side) const override { return live_->GetDisplayName(side); }
  std::int32_t GetCharacterLevel(PlayerSides side) const override { return live_->GetCharacterLevel(side); }
  Model::CardProfession GetCardDeckProfession(PlayerSides side) const override {
    return live_->GetCardDeckProfession(side);
  }
  GameSetups::PetPtr GetPet(PlayerSides side, std::int32_t index) const override { return live_->GetPet(side, index); }
  GameSetups::PetList GetPets(PlayerSides side) const override { return live_->GetPets(side); }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return live_->BattleMatch(); }
  std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const override { return live_->ResourceIsland(); }
  // Handing out the record here is what makes it visible to the board as a replay. Seed() must
  // come from the same record, since recorded moves only fit the board they were made on.
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return record_; }
  std::shared_ptr<GuildModel::GuildAdventureInfo> GuildAdventure() const override { return live_->GuildAdventure(); }
  bool IsDebuging() const override { return live_->IsDebuging(); }
  bool RequireAssessment() const override { return live_->RequireAssessment(); }
  bool SupportGameMode(QuestModel::GameModeConditions c) const override { return live_->SupportGameMode(c); }
  // The record carries no respawn: a replay never offers one.
  bool SupportAdRespawn() const override { return false; }
  std::int32_t LevelNumber() const override { return live_->LevelNumber(); }
  std::int32_t Seed() const override { return record_->Seed; }
  std::int32_t SceneId() const override { return live_->SceneId(); }
  GameSetups::TowerList DefenseTowers() const override { return live_->DefenseTowers(); }
  std::int32_t DefenseTowerCount() const override { return live_->DefenseTowerCount(); }
  std::int32_t DefenseTowerStackMax() const override { return live_->DefenseTowerStackMax(); }
  bool StepShieldEnabled() const override { return live_->StepShieldEnabled(); }
  std::shared_ptr<Model::MonsterConfigInfo> MonsterConfig() const override { return live_->MonsterConfig(); }
  std::int32_t MonsterLevelIndex() const override { return live_->MonsterLevelIndex(); }
  bool ShowDisplayName(PlayerSides side) const override { return live_->ShowDisplayName(side); }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return live_->GetDefaultStick(); }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     PlayerSides side) const override {
    return live_->GetProfessionAbility(ability, side);
  }
  bool CreateBonusDish() const override { return live_->CreateBonusDish(); }
  std::int32_t AttackerEnergyBallEachStep() const override { return live_->AttackerEnergyBallEachStep(); }
  std::int32_t DefenderEnergyBallEachStep() const override { return live_->DefenderEnergyBallEachStep(); }
  std::int32_t GetMyDefendScore() const override { return live_->GetMyDefendScore(); }
  bool ShuffleCards() const override { return live_->ShuffleCards(); }
  bool ShowDefenderCards() const override { return live_->ShowDefenderCards(); }
  bool IsDefenseSetup() const override { return live_->IsDefenseSetup(); }
  bool IsDefenseLanding() const override { return live_->IsDefenseLanding(); }
  bool RequireStepTime() const override { return live_->RequireStepTime(); }
  Vessa::TimeSpan BattleTimeSpan() const override { return live_->BattleTimeSpan(); }
  bool CanProlongBattleTime() const override { return live_->CanProlongBattleTime(); }
  // A replay reports nothing to the player's records.
  void OnGameStart() override {}
  // The outcome flag is dropped on purpose: the live setup behind this one must not hear that a
  // game finished when it was only replayed.
  void OnGameFinish(bool) override {}

private:
  std::shared_ptr<DudodGameSetup> live_;
  std::shared_ptr<Model::ReplayInfo> record_;
};

// A self-contained level game for samples: the caller chooses level, steps, seed, cards and stick
// ability, and everything else is a fixed plain answer. Questions it does not override fall
// through to DudodGameSetup. Its values are set in the constructor and do not change afterwards,
// so the setup answers alike for a recording and for a later replay built from the same arguments.
class SampleSetup final : public DudodGameSetup {
public:
  // The level may be shared with other holders, so it should already be a private copy if it was
  // altered; SampleLevelSetup makes one.
  SampleSetup(std::shared_ptr<Infos::LevelInfo> level, std::int32_t steps, std::int32_t seed, const SamplePets& pets,
              bool stickTouch)
      : level_(std::move(level)), steps_(steps), seed_(seed) {
    stick_ = std::make_shared<Model::StickInfo>();
    stick_->StickLength = 7;
    stick_->IsStartupStick = true;
    mine_ = Cards(pets.Mine);
    defender_ = Cards(pets.Defender);
    // Energy is only handed out when somebody can spend it. One card on either side is enough to
    // give both sides 1 ball each step; with two empty hands both get 0.
    balls_ = mine_.empty() && defender_.empty() ? 0 : 1;
    // stickTouch_ stays null unless asked for, and GetProfessionAbility uses that null as its "not
    // granted" test.
    if (stickTouch) {
      stickTouch_ = std::make_shared<Model::ProfessionAbilityInfo>();
      stickTouch_->Ability = Model::CharacterAbilities::StickTouch;
      stickTouch_->Value = 1;
    }
  }
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return level_; }
  std::int32_t StepCount() const override { return steps_; }
  std::int32_t StepShield() const override { return 0; }
  // As a level game scores its stars: the rules' star rates of the level's
  // own three-star score, so a cleared game that scores too little loses.
  std::int32_t GetStarScore(std::int32_t star) const override {
    // A missing level counts as a three-star score of 0, so the call stays valid without one.
    return GameSetups::StarRateScore(star, level_ ? level_->WinStarThree : 0, 1);
  }
  std::string GetDisplayName(PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(PlayerSides) const override { return Model::CardProfession::Neutral; }
  // An index outside the hand gives null. With three cards, 0 to 2 give a card, while -1 and 3
  // give null. The sign is tested before the cast, because a negative number cast to size_t would
  // become a huge one. Any side other than MySide is answered from the defender's hand.
  GameSetups::PetPtr GetPet(PlayerSides side, std::int32_t index) const override {
    const GameSetups::PetList& deck = side == PlayerSides::MySide ? mine_ : defender_;
    return index >= 0 && static_cast<std::size_t>(index) < deck.size() ? deck[static_cast<std::size_t>(index)]
                                                                        : nullptr;
  }
  GameSetups::PetList GetPets(PlayerSides side) const override {
    return side == PlayerSides::MySide ? mine_ : defender_;
  }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return stick_; }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     PlayerSides side) const override {
    // Only my side gets the granted ability. The defender, and every other ability, gets the base
    // class's answer.
    if (stickTouch_ && ability == Model::CharacterAbilities::StickTouch && side == PlayerSides::MySide)
      return stickTouch_;
    return DudodGameSetup::GetProfessionAbility(ability, side);
  }
  std::int32_t Seed() const override { return seed_; }
  std::int32_t AttackerEnergyBallEachStep() const override { return balls_; }
  std::int32_t DefenderEnergyBallEachStep() const override { return balls_; }
  // Both hands face up, so a watcher of the sample game sees what is cast.
  bool ShowDefenderCards() const override { return !defender_.empty(); }

private:
  // Turns card keys into level 3 cards in the order given, so a key's position in the list is the
  // index GetPet and CastPet use. Keys are not checked or deduplicated here: the same key twice
  // gives two separate items.
  static GameSetups::PetList Cards(const std::vector<std::string>& keys) {
    GameSetups::PetList out;
    for (const std::string& key : keys) {
      auto item = std::make_shared<Model::PlayerPetItem>();
      item->Pet = key;
      item->Level = 3;
      out.push_back(std::move(item));
    }
    return out;
  }

  std::shared_ptr<Infos::LevelInfo> level_;
  std::shared_ptr<Model::StickInfo> stick_;
  std::shared_ptr<Model::ProfessionAbilityInfo> stickTouch_;
  GameSetups::PetList mine_;
  GameSetups::PetList defender_;
  std::int32_t balls_ = 0;
  std::int32_t steps_;
  std::int32_t seed_;
};

// Folds the text into h byte by byte, so the order of the characters matters. Passing an earlier
// result as h continues that hash over more text. The loop reads unsigned char because a signed
// char above 127 would be sign-extended and change the upper bits too. Changing either constant
// makes hashes in stored summaries stop matching.
std::uint64_t Fnv(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The width is a minimum filled with leading zeros, not a limit: Hex(255, 8) gives "000000ff", and
// a longer value keeps all its digits. A 64-bit value needs at most 16 digits plus the terminator,
// which the buffer holds at the widths used here.
std::string Hex(std::uint64_t value, int width) {
  char out[24];
  std::snprintf(out, sizeof out, "%0*llx", width, static_cast<unsigned long long>(value));
  return out;
}

// Writes a float by its exact bits, so 1.0f becomes "3f800000". Decimal text could round two
// nearly equal scores to the same string and hide a difference.
std::string Bits(float f) { return Hex(std::bit_cast<std::uint32_t>(f), 8); }

// LevelClear is deliberately not among these: the board still plays out its remaining steps then,
// and VerifyReplay gives that phase its own frame limit.
bool Decided(GameResults result) {
  return result == GameResults::Win || result == GameResults::Lose || result == GameResults::GiveUp;
}

// Writes "Name=value" pairs separated by one space, in the order of LevelStats::Fields(). The fold
// over the comma operator runs left to right, which keeps that order. Adding, renaming or
// reordering a field therefore changes the summary text, and stored summaries no longer compare
// equal.
std::string StatsText(const Model::LevelStats& stats) {
  std::string out;
  Vessa::ApplyFields(
      [&](const auto&... field) {
        ((out += (out.empty() ? "" : " ") + std::string(field.Name) + "=" + std::to_string(stats.*(field.Member))),
         ...);
      },
      Model::LevelStats::Fields());
  return out;
}

}  // namespace

// These names go into the summary text and so into anything that stores or compares it. A value
// outside the enumeration falls past the switch and reads as "NotRun".
const char* ReplayVerdictName(ReplayVerdict verdict) {
  switch (verdict) {
    case ReplayVerdict::Ended: return "Ended";
    case ReplayVerdict::Broken: return "Broken";
    case ReplayVerdict::StepsLeft: return "StepsLeft";
    case ReplayVerdict::LostWithStepsLeft: return "LostWithStepsLeft";
    case ReplayVerdict::FrameCap: return "FrameCap";
    case ReplayVerdict::NotRun: return "NotRun";
    case ReplayVerdict::OtherLevel: return "OtherLevel";
    case ReplayVerdict::OverBudget: return "OverBudget";
    case ReplayVerdict::TooManyPierces: return "TooManyPierces";
  }
  return "NotRun";
}

// One "Name value" pair per line, each ended by a newline, which SummaryOfTheGame relies on to
// pick lines apart. The broken step, the reason and the frame hashes appear only when there is
// something to tell.
std::string ReplaySummary::Text() const {
  std::string out;
  out += std::string("Verdict ") + ReplayVerdictName(Verdict) + "\n";
  if (Verdict == ReplayVerdict::Broken) out += "BrokenStep " + std::to_string(BrokenStep) + "\n";
  if (!Reason.empty()) out += "Reason " + Reason + "\n";
  out += "GameResult " + std::to_string(GameResult) + "\n";
  // Score already holds the float's bit pattern, put there by SummarizeBattle, so this prints the
  // same digits as Bits would for the board's score.
  out += "Score " + Hex(Score, 8) + "\n";
  out += "ScoreFromDefender " + Hex(ScoreFromDefender, 8) + "\n";
  out += "StepUsed " + std::to_string(StepUsed) + "\n";
  out += "StepRest " + std::to_string(StepRest) + "\n";
  out += "RestTargetCount " + std::to_string(RestTargetCount) + "\n";
  out += "MaxTotalCombo " + std::to_string(MaxTotalCombo) + "\n";
  out += "StatsLevel " + StatsLevel + "\n";
  out += "BoardHash " + Hex(BoardHash, 16) + "\n";
  out += "Steps " + std::to_string(StepsRead) + "/" + std::to_string(StepsTotal) + "\n";
  out += "Frames " + std::to_string(Frames) + "\n";
  // Zero stands for "not hashed", as VerifyReplay fills this only when asked to hash frames.
  if (FrameHashes != 0) out += "FrameHashes " + Hex(FrameHashes, 16) + "\n";
  return out;
}

// Spells out the board state that two runs must share: five layers, the stick, steps, scores, the
// random's next draw, the goal and the result. ReplayBoardHash hashes exactly this string, so any
// change of format, even a space, changes every hash. When two hashes differ, comparing the texts
// shows where.
std::string ReplayBoardText(DudodBoard& board) {
  std::string out;
  if (board.HasLayers()) {
    for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(),
                              &board.LayerArea()}) {
      // Cells go row by row, u fastest. The layer order and this cell order are part of the text,
      // so neither may change without changing the hashes.
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        for (std::int32_t u = 0; u < layer->SizeU(); ++u) {
          const DudodPiece* piece = layer->GetPiece(u, v);
          // An empty cell still writes a mark. Without it, a piece that moved along its row could
          // leave the same text behind.
          if (!piece) {
            out += ". ";
            continue;
          }
          // Type, hit points, wrap type with optional "s" and "f", then stack count. A small,
          // non-floating piece of type "A" with 2 hit points, wrap type 0 and a stack of 1 reads
          // "A:2:0s:1".
          out += piece->TypeId() + ":" + std::to_string(piece->Hp()) + ":" +
                 std::to_string(static_cast<int>(piece->WrapType())) + (piece->IsSmall() ? "s" : "") +
                 (piece->IsFloating() ? "f" : "") + ":" + std::to_string(piece->TotalStackCount()) + ' ';
        }
      out += '|';
    }
  }
  out += " stick";
  if (const auto& stick = board.StickMain())
    for (std::int32_t i = 0; i < stick->PieceCount(); ++i) out += " " + stick->GetPieceTypeIdAt(i).value_or("?");
  out += " steps " + std::to_string(board.StepRest) + "/" + std::to_string(board.StepUsed) + " shield " +
         std::to_string(board.StepShield);
  out += " score " + Bits(board.Score) + " " + Bits(board.ScoreFromDefender);
  // The next number is drawn from a local copy rather than by calling NextInt on board.Random().
  // Including it lets the text tell apart two boards that look the same but stand at different
  // points of their random sequence, which would diverge on later refills.
  if (board.HasRandom()) {
    Vessa::Helpers::SeededRandom random = board.Random();
    out += " draw " + std::to_string(random.NextInt());
  }
  // -1 means the board has no goal, which keeps it distinct from 0, a goal with nothing left to
  // reach.
  out += " goal " + std::to_string(board.LevelGoal ? board.LevelGoal->RestTargetCount() : -1);
  out += " result " + std::to_string(static_cast<int>(board.GameResult()));
  return out;
}

std::uint64_t ReplayBoardHash(DudodBoard& board) { return Fnv(ReplayBoardText(board)); }

// Drops the frame count so that two runs can be compared by their game alone. From "Score
// 3f800000\nFrames 90\nSteps 2/2\n" the middle line goes and the others stay as they were,
// newlines included.
std::string SummaryOfTheGame(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Takes the newline along with the line; a last line without one takes all the rest. Each pass
    // removes at least one character, so the loop ends.
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    // The trailing space in the prefix matters: it matches "Frames 90" but leaves "FrameHashes
    // ..." in the result.
    if (line.rfind("Frames ", 0) != 0) out += line;
  }
  return out;
}

// Remembers the current setting before changing it and puts it back on destruction, also when the
// scope is left by an early return or an exception. The setting belongs to DudodBoard as a whole,
// so nested switches must end in the reverse order of their start, as locals do.
CheckPointSwitch::CheckPointSwitch(bool on) : old_(DudodBoard::RecorderExInfoEnabled()) {
  DudodBoard::SetRecorderExInfoEnabled(on);
}

CheckPointSwitch::~CheckPointSwitch() { DudodBoard::SetRecorderExInfoEnabled(old_); }

// The most frames a game of this many moves may take: the wait for the first step, a share per
// move, and a clear with all of those moves still left. For 10 moves that is
// ReplayFramesToTheFirstStep + 10 * ReplayFramesForAMove + 11 * ReplayFramesForAStep. Negative
// counts act as 0 and large ones stop at ReplayMovesAtMost, so the result stays bounded.
std::int64_t ReplayFrameBound(std::int32_t moves) {
  const std::int64_t n = std::clamp<std::int64_t>(moves, 0, ReplayMovesAtMost);
  return ReplayFramesToTheFirstStep + ReplayFramesForAMove * n + ReplayFramesForTheLevelClear(static_cast<std::int32_t>(n));
}

// Divides the frames in which steps can be read by the least frames one pierce takes. The division
// rounds down, so a pierce that only partly fits is not counted.
std::int64_t ReplayPiercesTheLevelHolds(std::int32_t moves) {
  const std::int64_t n = std::clamp<std::int64_t>(moves, 0, ReplayMovesAtMost);
  // The clear's frames read no steps.
  return (ReplayFramesToTheFirstStep + ReplayFramesForAMove * n) / ReplayFramesAPierceTakesAtLeast;
}

// The steps the level itself grants: its own limit plus what the AddSteps ability of my cards
// adds, with the fraction cut off. A limit of 20 and a sum of 2.7 give 22. Without a level the
// budget is 0. The sum is made in 64 bits and then clamped, so it cannot overflow or turn
// negative.
std::int32_t LevelStepBudget(const DudodGameSetup& setup) {
  const auto level = setup.PlayingLevel();
  if (!level) return 0;
  const float added = Storage::GameDataCache::GetAbilitySumValue(Model::AttackAbilities::AddSteps,
                                                                 setup.GetPets(PlayerSides::MySide), nullptr);
  const std::int64_t budget = std::int64_t{level->UserStepLimit} + Vessa::TruncateToInt32(added);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(budget, 0, std::numeric_limits<std::int32_t>::max()));
}

// Chooses whose count the time limit rests on: the level's own budget when the caller holds the
// game to it, otherwise whatever the setup starts with.
std::int32_t ReplayMoveBudget(const DudodGameSetup& setup, bool holdToTheLevelBudget) {
  const std::int32_t steps = holdToTheLevelBudget ? LevelStepBudget(setup) : setup.StepCount();
  return std::clamp(steps, 0, ReplayMovesAtMost);
}

// Adds MagicItemAddedSteps for each recorded use of the AddStep item, so three uses give three
// times that number. The action is narrowed to a byte because steps store it that way. Null steps
// are skipped, and the product is 64 bits wide and capped before it is narrowed.
std::int32_t ReplayMovesTheItemsAdd(const Model::ReplayInfo& record) {
  const auto action = static_cast<std::uint8_t>(DudodBoard::MagicItemAction(Model::MagicItemTypes::AddStep));
  const auto uses = std::count_if(record.Steps.begin(), record.Steps.end(),
                                  [action](const auto& step) { return step && step->Action == action; });
  const std::int64_t moves = std::int64_t{DudodBoard::MagicItemAddedSteps} * uses;
  return static_cast<std::int32_t>(std::min<std::int64_t>(moves, ReplayItemMovesAtMost));
}

// An empty result means the levels match; otherwise it is the reason. A record with no level at
// all is refused with its own message, and is not treated as one whose level is an empty string.
std::string CheckRecordLevel(const Model::ReplayInfo& record, const std::string& level) {
  if (!record.Level) return "the record names no level; the level played is \"" + level + "\"";
  if (*record.Level != level)
    return "the record's level \"" + *record.Level + "\" is not the level played \"" + level + "\"";
  return {};
}

// One share for each step left plus one more, so a level cleared on its last step still gets time
// to finish: 0 steps left give one share, 4 give five. The count is held between 0 and 1000.
std::int64_t ReplayFramesForTheLevelClear(std::int32_t stepsLeft) {
  const std::int64_t left = std::clamp<std::int64_t>(stepsLeft, 0, 1000);
  return ReplayFramesForAStep * (left + 1);
}

// Reads the state the battle is in now and does not step it. Without a board only the frame count
// is filled in. Verdict and reason are left to the caller, since they depend on how the run
// stopped.
ReplaySummary SummarizeBattle(HeadlessBattle& battle) {
  ReplaySummary s;
  s.Frames = battle.FrameCount();
  DudodBoard* board = battle.Board();
  if (!board) return s;
  s.GameResult = static_cast<std::int32_t>(board->GameResult());
  s.Score = std::bit_cast<std::uint32_t>(board->Score);
  s.ScoreFromDefender = std::bit_cast<std::uint32_t>(board->ScoreFromDefender);
  s.StepUsed = board->StepUsed;
  s.StepRest = board->StepRest;
  s.RestTargetCount = board->LevelGoal ? board->LevelGoal->RestTargetCount() : -1;
  s.MaxTotalCombo = board->MaxTotalCombo;
  s.StatsLevel = StatsText(board->StatsLevel);
  s.BoardText = ReplayBoardText(*board);
  // Hashes the text just built instead of calling ReplayBoardHash, which would build the same
  // string a second time.
  s.BoardHash = Fnv(s.BoardText);
  // A replaying board tells how far its replayer got. A board that records instead has both counts
  // equal to the steps recorded so far, so a live game reads as "12/12" after 12 steps.
  if (const GameReplayer* replayer = board->Replayer()) {
    s.StepsRead = replayer->Index();
    s.StepsTotal = replayer->Record()->Steps.size();
  } else if (const auto& record = board->Record()) {
    s.StepsRead = s.StepsTotal = record->Steps.size();
  }
  return s;
}

// The cheap refusals come first, from the record and setup alone, so a refused record never starts
// a battle or loads a scene. Each refusal still fills StepsTotal, so the summary shows how long
// the record was.
ReplaySummary VerifyReplay(const std::shared_ptr<DudodGameSetup>& liveSetup, std::shared_ptr<Model::ReplayInfo> record,
                           const ReplayVerifyOptions& options) {
  ReplaySummary summary;
  if (!liveSetup || !record) {
    summary.Reason = !record ? "no record" : "no setup";
    return summary;
  }
  const auto& level = liveSetup->PlayingLevel();
  if (std::string why = CheckRecordLevel(*record, level ? level->Key : std::string()); !why.empty()) {
    summary.Verdict = ReplayVerdict::OtherLevel;
    summary.Reason = std::move(why);
    summary.StepsTotal = record->Steps.size();
    return summary;
  }
  const std::size_t total = record->Steps.size();
  // Only an excess is refused. With a budget of 22, a setup starting with 25 steps is OverBudget,
  // while one starting with 18 passes.
  if (const std::int32_t budget = LevelStepBudget(*liveSetup);
      options.HoldToTheLevelBudget && liveSetup->StepCount() > budget) {
    summary.Verdict = ReplayVerdict::OverBudget;
    summary.Reason = "the game starts with " + std::to_string(liveSetup->StepCount()) + " steps; the level gives " +
                     std::to_string(budget);
    summary.StepsTotal = total;
    return summary;
  }
  // The cap is applied again after adding the item moves, because each part has only been capped
  // on its own.
  const std::int32_t moves = std::min(
      ReplayMoveBudget(*liveSetup, options.HoldToTheLevelBudget) + ReplayMovesTheItemsAdd(*record), ReplayMovesAtMost);
  // A pierce takes a minimum number of frames, so a record with more of them than the allowed time
  // can hold could not have been played in these moves.
  const auto pierces = static_cast<std::int64_t>(std::count_if(record->Steps.begin(), record->Steps.end(), [](const auto& step) {
    return step && step->Action == static_cast<std::uint8_t>(Model::ReplayActionType::StickPierce);
  }));
  if (const std::int64_t most = ReplayPiercesTheLevelHolds(moves); pierces > most) {
    summary.Verdict = ReplayVerdict::TooManyPierces;
    summary.Reason = "the record holds " + std::to_string(pierces) + " pierces; " + std::to_string(moves) +
                     " moves hold at most " + std::to_string(most);
    summary.StepsTotal = total;
    return summary;
  }
  // Declared before the battle so that it is destroyed after it: the setting must hold from the
  // board's start until the battle is gone.
  const CheckPointSwitch checkPoints(record->ExInfoEnabled);
  HeadlessBattle battle(std::make_shared<RecordAttachedSetup>(liveSetup, record), options);
  if (!battle.Ready()) {
    summary.Reason = battle.Error();
    return summary;
  }
  // The caller's cap can only shorten the run. A value of 0 or less means no cap of its own, and
  // the bound from the moves applies.
  const std::int64_t bound = ReplayFrameBound(moves);
  const std::int64_t cap = options.FrameCap > 0 ? std::min(options.FrameCap, bound) : bound;
  // The frame the level was cleared on, once it was.
  std::optional<std::int64_t> clearedAt;
  std::uint64_t frameHashes = 1469598103934665603ull;
  // FrameCap is the starting assumption. The time-outs below leave it in place and only set the
  // reason, so the reason is what tells a stalled step from a board at rest or a clear that did
  // not end.
  ReplayVerdict verdict = ReplayVerdict::FrameCap;
  std::size_t brokenStep = 0;
  std::string reason;
  // Frames the board has rested with nothing left to read, and frames since
  // the last step was read (or since the start, before the first).
  std::int64_t idle = 0;
  std::int64_t sinceStep = 0;
  std::size_t read = 0;
  for (std::int64_t frame = 0; frame < cap; ++frame) {
    battle.Frame();
    ++sinceStep;
    // Each frame's hash is mixed into the running value, so the result depends on every frame and
    // on their order. A difference that appears for one frame and vanishes again still shows.
    if (options.HashFrames) frameHashes = (frameHashes ^ Engine::FrameHash(battle.World())) * 1099511628211ull;
    DudodBoard* board = battle.Board();
    // Frames before the board exists are not judged, but sinceStep has already counted them, so a
    // late start uses up part of the time for the first step.
    if (!board) continue;
    // Checked before the result, so a broken replay is reported as Broken even if the board also
    // shows a decision on that frame.
    if (const GameReplayer* replayer = board->Replayer(); replayer && replayer->IsBroken()) {
      verdict = ReplayVerdict::Broken;
      brokenStep = replayer->Index();
      reason = battle.LastDialog();
      break;
    }
    const GameResults result = board->GameResult();
    const GameReplayer* replayer = board->Replayer();
    // While the level clear plays out, only this limit and the overall cap apply. The continue
    // skips the resting and waiting checks below, which would otherwise take the clear for a
    // stalled replay.
    if (result == GameResults::LevelClear) {
      const std::int64_t allowed = ReplayFramesForTheLevelClear(board->StepRest);
      if (!clearedAt) clearedAt = frame;
      if (frame - *clearedAt > allowed) {
        reason = "the cleared level did not end within " + std::to_string(allowed) + " frames";
        break;
      }
      continue;
    }
    if (!Decided(result)) {
      const std::size_t index = replayer ? replayer->Index() : 0;
      // The replayer moved on since the last look, so the wait starts again. A step read on this
      // frame leaves sinceStep at 0.
      if (index != read) {
        read = index;
        sinceStep = 0;
      }
      // The board rests as it does for a player, though a replay never lets
      // the player move: the turn machine idle, no piece action, no cast,
      // the stick's automation still and no window up. A replaying board
      // hands each such moment to the replayer through a short state of its
      // own, entered only from rest, so that state counts as rest too.
      const bool resting = board->ActionState() == BoardActionStates::Replay || board->IsInIdleState();
      // Reading the last step is not the end of it: the replayer's wait must have run out as well
      // before the board counts as having nothing left to do.
      const bool drained = replayer && index >= total && replayer->Wait() <= 0;
      // Only an unbroken run of resting frames counts. One busy frame sets it back to 0, so a
      // short pause between two animations does not end the verification.
      idle = drained && resting ? idle + 1 : 0;
      if (idle >= ReplayIdleFramesAtTheEnd) {
        reason = "every step was read and the board rested undecided";
        break;
      }
      // Before the first step the longer start-up of a battle may be under way, so that phase has
      // its own allowance. With 4 of 10 steps read, a time-out names step 5 as the one not read
      // after step 4.
      const std::int64_t allowed = read == 0 ? ReplayFramesToTheFirstStep : ReplayFramesForAStep;
      if (sinceStep > allowed) {
        reason = read == 0 ? "no step was read in the first " + std::to_string(allowed) + " frames"
                 : read >= total
                     ? "the board did not settle within " + std::to_string(allowed) + " frames of the last step"
                     : "step " + std::to_string(read + 1) + " was not read within " + std::to_string(allowed) +
                           " frames of step " + std::to_string(read);
        break;
      }
      continue;
    }
    // For a record of 12 steps decided after 10 were read, a loss gives LostWithStepsLeft, and a
    // win or a give-up gives StepsLeft. With all 12 read, or with no replayer, it is Ended
    // whatever the result.
    const bool left = replayer && replayer->Index() < total;
    verdict = !left ? ReplayVerdict::Ended
              : result == GameResults::Lose ? ReplayVerdict::LostWithStepsLeft
                                            : ReplayVerdict::StepsLeft;
    break;
  }
  // Only a loop that ran to its cap gets here with an empty reason, as each time-out above sets
  // one before it breaks.
  if (verdict == ReplayVerdict::FrameCap && reason.empty())
    reason = "the game was not decided within the " + std::to_string(cap) + " frames of " + std::to_string(moves) +
             " moves";
  // This replaces the whole summary, so the verdict, the reason and the counts found by the loop
  // must be assigned after it.
  summary = SummarizeBattle(battle);
  summary.Verdict = verdict;
  summary.BrokenStep = brokenStep;
  summary.Reason = reason;
  summary.StepsTotal = total;
  if (options.HashFrames) summary.FrameHashes = frameHashes;
  return summary;
}

// The setup's constructor may throw on an unusable item; its message then becomes the reason, and
// no battle starts. Otherwise the record comes from the setup itself, and a null one is answered
// by VerifyReplay.
ReplaySummary VerifyWatchedReplay(std::shared_ptr<Model::PlayerReplayItem> item, const ReplayVerifyOptions& options) {
  ReplaySummary summary;
  std::shared_ptr<DudodGameSetup> setup;
  try {
    setup = std::make_shared<GameSetups::GameSetupReplay>(std::move(item));
  } catch (const std::exception& e) {
    summary.Reason = e.what();
    return summary;
  }
  auto record = setup->Replay();
  return VerifyReplay(setup, std::move(record), options);
}

// Returns null for a key the rules do not know, so the caller must check before playing it.
std::shared_ptr<DudodGameSetup> SampleLevelSetup(const std::string& key, std::int32_t steps, std::int32_t seed,
                                                 const SamplePets& pets, bool levelLayout, bool stickTouch) {
  const auto base = Infos::LevelInfoManager::Global().GetInfo(key, false);
  if (!base) return nullptr;
  // Works on a copy: the changes below would otherwise alter the level held by the rules for every
  // later game in the process.
  auto level = std::make_shared<Infos::LevelInfo>(*base);
  level->FillRandomFood = true;
  if (!levelLayout) {
    // The first entry has no comma before it and the loop adds 63 more, which makes 64 equal
    // entries for the layer.
    level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) level->LayerMain += ",E";
  }
  return std::make_shared<SampleSetup>(std::move(level), steps, seed, pets, stickTouch);
}

// ---- files ----

std::string WriteVerifiedRecord(const VerifiedRecord& in) {
  Vessa::JsonDataWriter w;
  w.Node("Level").WriteString(in.Level);
  w.Node("StepBudget").WriteInt32(in.StepBudget);
  for (const auto& [name, keys] : {std::pair<const char*, const std::vector<std::string>*>{"MyPets", &in.Pets.Mine},
                                   {"DefenderPets", &in.Pets.Defender}}) {
    // Left out for a game without cards, so such files read as before.
    if (keys->empty()) continue;
    Vessa::IDataArrayWriter& list = w.Nodes(name, static_cast<std::int32_t>(keys->size()));
    for (const std::string& key : *keys) list.Item().WriteString(key);
  }
  if (in.LevelLayout) w.Node("LevelLayout").WriteBoolean(true);
  if (in.StickTouch) w.Node("StickTouch").WriteBoolean(true);
  Vessa::IDataWriter& r = w.Node("Record");
  // A missing record, step or info is written with the default values of its type instead of as
  // null. The empty objects are named locals because the references chosen next to them must not
  // outlive them.
  const Model::ReplayInfo empty;
  const Model::ReplayInfo& record = in.Record ? *in.Record : empty;
  r.Node("Level").WriteString(record.Level);
  r.Node("Seed").WriteInt32(record.Seed);
  r.Node("Version").WriteInt32(record.Version);
  Vessa::IDataArrayWriter& steps = r.Nodes("Steps", static_cast<std::int32_t>(record.Steps.size()));
  for (const auto& step : record.Steps) {
    Vessa::IDataWriter& s = steps.Item();
    const Model::ReplayStep blank;
    const Model::ReplayStep& st = step ? *step : blank;
    s.Node("Action").WriteInt32(st.Action);
    s.Node("U").WriteInt32(st.U);
    s.Node("V").WriteInt32(st.V);
    Vessa::IDataArrayWriter& infos = s.Nodes("ExInfos", static_cast<std::int32_t>(st.ExInfos.size()));
    for (const auto& info : st.ExInfos) {
      Vessa::IDataWriter& x = infos.Item();
      const Model::ReplayExInfo none;
      const Model::ReplayExInfo& e = info ? *info : none;
      x.Node("Name").WriteString(e.Name);
      x.Node("U").WriteInt32(e.U);
      x.Node("V").WriteInt32(e.V);
      x.Node("Value").WriteInt32(e.Value);
      x.Node("Message").WriteString(e.Message);
    }
    // Each list is finished once its last item is written, the inner one before the next step
    // begins and the outer one after the loop.
    infos.Finish();
  }
  steps.Finish();
  r.Node("ExInfoEnabled").WriteBoolean(record.ExInfoEnabled);
  w.Node("Summary").WriteString(in.Summary);
  return w.ToString(true).value_or("");
}

namespace {

// A whole number: the integer reading of 1.5 would be 1, a cell the record
// never named.
std::int64_t WholeOf(Vessa::IDataReader& reader, const char* name) {
  Vessa::IDataReader& node = reader.Node(name);
  const double number = node.ReadDouble();
  const std::int64_t value = node.ReadInt64();
  if (number != static_cast<double>(value))
    throw std::out_of_range(std::string(name) + " " + std::to_string(number) + " is no whole number");
  return value;
}

// Refuses a value that does not fit instead of letting the cast wrap it: 256 would become 0 and
// name a different cell or action.
std::uint8_t ByteOf(Vessa::IDataReader& reader, const char* name) {
  const std::int64_t value = WholeOf(reader, name);
  if (value < 0 || value > 255) throw std::out_of_range(std::string(name) + " " + std::to_string(value) + " is no byte");
  return static_cast<std::uint8_t>(value);
}

std::int32_t Int32Of(Vessa::IDataReader& reader, const char* name) {
  const std::int64_t value = WholeOf(reader, name);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range(std::string(name) + " " + std::to_string(value) + " is out of range");
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Returns an empty string on success, else the reason. Everything is read into a local first, so
// after a failure the caller's record is just as it was. Errors thrown by the number readers or
// the JSON reader end up in the same message form.
std::string ReadVerifiedRecord(std::string_view json, VerifiedRecord& out) {
  constexpr std::size_t kMaxText = 16u << 20;
  // Tested before parsing, so an oversized text costs nothing more than its length check. The
  // limit is 16 * 1024 * 1024 = 16777216 bytes, and a text of exactly that size is still read.
  if (json.size() > kMaxText) return "the record is larger than 16 MiB";
  try {
    Vessa::JsonDataReader reader(json);
    VerifiedRecord read;
    read.Level = reader.Node("Level").ReadString().value_or("");
    read.StepBudget = Int32Of(reader, "StepBudget");
    for (const auto& [name, keys] : {std::pair<const char*, std::vector<std::string>*>{"MyPets", &read.Pets.Mine},
                                     {"DefenderPets", &read.Pets.Defender}}) {
      for (Vessa::IDataReader* key : reader.Nodes(name)) {
        // A hand holds four cards; a longer list is no sample game's.
        if (keys->size() == 4) throw std::out_of_range(std::string(name) + " holds more than four cards");
        keys->push_back(key->ReadString().value_or(""));
      }
    }
    read.LevelLayout = reader.Node("LevelLayout").ReadBoolean();
    read.StickTouch = reader.Node("StickTouch").ReadBoolean();
    // The stored summary is only carried along as text; comparing it with a new run is up to the
    // caller.
    read.Summary = reader.Node("Summary").ReadString().value_or("");
    Vessa::IDataReader& r = reader.Node("Record");
    if (r.ReadIsEmpty()) return "the file holds no record";
    auto record = std::make_shared<Model::ReplayInfo>();
    record->Level = r.Node("Level").ReadString();
    record->Seed = Int32Of(r, "Seed");
    record->Version = Int32Of(r, "Version");
    record->ExInfoEnabled = r.Node("ExInfoEnabled").ReadBoolean();
    for (Vessa::IDataReader* s : r.Nodes("Steps")) {
      // A null step is no step: reading it as a default one would replay a
      // pierce of the top-left cell nobody made.
      if (!s || s->ReadIsEmpty())
        throw std::out_of_range("step " + std::to_string(record->Steps.size() + 1) + " is null");
      auto step = std::make_shared<Model::ReplayStep>();
      step->Action = ByteOf(*s, "Action");
      step->U = ByteOf(*s, "U");
      step->V = ByteOf(*s, "V");
      for (Vessa::IDataReader* x : s->Nodes("ExInfos")) {
        auto info = std::make_shared<Model::ReplayExInfo>();
        info->Name = x->Node("Name").ReadString();
        info->U = ByteOf(*x, "U");
        info->V = ByteOf(*x, "V");
        info->Value = Int32Of(*x, "Value");
        info->Message = x->Node("Message").ReadString();
        step->ExInfos.push_back(std::move(info));
      }
      record->Steps.push_back(std::move(step));
    }
    read.Record = std::move(record);
    // The single place where the caller's object changes, reached only after every field has been
    // read.
    out = std::move(read);
    return {};
  } catch (const std::exception& e) {
    return std::string("the record does not read: ") + e.what();
  }
}

}  // namespace Vavovi::Game
