#include "game/view/replay/replay_verifier.h"

#include <bit>
#include <cstdio>
#include <exception>
#include <vector>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/object_type.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/replay/attached_replay_setup.h"
#include "game/view/stick/stick_component.h"
#include "model/battle/replay_records.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& h, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    h ^= (value >> (8 * i)) & 0xff;
    h *= kFnvPrime;
  }
}

// The replayer tells of a break only in an OK dialog: the verifier is its
// receiver while it plays, and keeps the last message.
class BreakMessages final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Game.ReplayBreakMessages"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override {
    Last = value->Message.value_or("");
  }
  std::string Last;
};

ReplaySummary Refused(std::string reason) {
  ReplaySummary out;
  out.Verdict = ReplayVerdicts::NoBattle;
  out.Reason = std::move(reason);
  return out;
}

bool StepsUnread(const GameReplayer& replayer) { return replayer.Index() < replayer.Record()->Steps.size(); }

}  // namespace

std::string_view ReplayVerdictName(ReplayVerdicts verdict) {
  switch (verdict) {
    case ReplayVerdicts::Ended: return "ended";
    case ReplayVerdicts::Broken: return "broken";
    case ReplayVerdicts::StepsLeft: return "steps left unread";
    case ReplayVerdicts::LostWithStepsLeft: return "lost with steps left";
    case ReplayVerdicts::FrameCap: return "frame cap";
    case ReplayVerdicts::NoBattle: return "no battle";
  }
  return "unknown";
}

float ReplaySummary::Score() const { return std::bit_cast<float>(ScoreBits); }
float ReplaySummary::ScoreFromDefender() const { return std::bit_cast<float>(ScoreFromDefenderBits); }

bool ReplaySummary::SameOutcome(const ReplaySummary& other) const {
  auto a = std::make_shared<Model::LevelStats>(StatsLevel);
  auto b = std::make_shared<Model::LevelStats>(other.StatsLevel);
  return Verdict == other.Verdict && BrokenStep == other.BrokenStep && Reason == other.Reason &&
         Result == other.Result && ScoreBits == other.ScoreBits &&
         ScoreFromDefenderBits == other.ScoreFromDefenderBits && StepUsed == other.StepUsed &&
         StepRest == other.StepRest && RestTargetCount == other.RestTargetCount &&
         MaxTotalCombo == other.MaxTotalCombo && BoardHash == other.BoardHash && StepsRead == other.StepsRead &&
         StepCount == other.StepCount && Vessa::ObjectType::ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b));
}

std::string ReplaySummary::Describe() const {
  char line[320];
  std::snprintf(line, sizeof line,
                "%s step %zu result %d score %08x defender %08x used %d rest %d targets %d combo %d hash %016llx "
                "frames %lld read %zu/%zu",
                std::string(ReplayVerdictName(Verdict)).c_str(), BrokenStep, static_cast<int>(Result), ScoreBits,
                ScoreFromDefenderBits, StepUsed, StepRest, RestTargetCount, MaxTotalCombo,
                static_cast<unsigned long long>(BoardHash), static_cast<long long>(Frames), StepsRead, StepCount);
  std::string out = line;
  if (!Reason.empty()) out += " : " + Reason;
  return out;
}

std::int64_t ReplayFrameCap(std::size_t steps) {
  // A step waits for the board to rest, which takes seconds, never minutes:
  // 20 s a step and 60 s for the start and the end.
  constexpr std::int64_t kPerStep = 1200, kFixed = 3600;
  return kFixed + kPerStep * static_cast<std::int64_t>(steps);
}

std::uint64_t BoardHash(DudodBoard& board) {
  std::uint64_t h = kFnvOffset;
  if (board.HasLayers()) {
    for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(),
                              &board.LayerArea()}) {
      Mix(h, static_cast<std::uint64_t>(layer->SizeU()) << 32 | static_cast<std::uint32_t>(layer->SizeV()));
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        for (std::int32_t u = 0; u < layer->SizeU(); ++u) {
          const DudodPiece* piece = layer->GetPiece(u, v);
          if (!piece) {
            Mix(h, 0);
            continue;
          }
          for (const char c : std::string_view(piece->TypeId())) Mix(h, static_cast<unsigned char>(c));
          Mix(h, static_cast<std::uint32_t>(piece->TotalStackCount()) | (1ull << 40));
        }
    }
  }
  std::int32_t draw = -1;
  if (board.HasRandom()) {
    Vessa::Helpers::SeededRandom random = board.Random();
    draw = random.NextInt();
  }
  Mix(h, std::bit_cast<std::uint32_t>(board.Score));
  Mix(h, std::bit_cast<std::uint32_t>(board.ScoreFromDefender));
  Mix(h, static_cast<std::uint32_t>(board.StepRest));
  Mix(h, static_cast<std::uint32_t>(board.StepUsed));
  Mix(h, static_cast<std::uint32_t>(draw));
  return h;
}

ReplaySummary SummarizeBoard(DudodBoard& board) {
  ReplaySummary out;
  out.Verdict = board.GameResult() == GameResults::None ? ReplayVerdicts::FrameCap : ReplayVerdicts::Ended;
  out.Result = board.GameResult();
  out.ScoreBits = std::bit_cast<std::uint32_t>(board.Score);
  out.ScoreFromDefenderBits = std::bit_cast<std::uint32_t>(board.ScoreFromDefender);
  out.StepUsed = board.StepUsed;
  out.StepRest = board.StepRest;
  out.RestTargetCount = board.RestTargetCount();
  out.MaxTotalCombo = board.MaxTotalCombo;
  out.StatsLevel = board.StatsLevel;
  out.BoardHash = BoardHash(board);
  return out;
}

ReplaySummary VerifyReplay(const std::shared_ptr<GameSetups::DudodGameSetup>& setup,
                           const std::shared_ptr<Model::ReplayInfo>& record, const ReplayVerifyOptions& options) {
  if (!setup) return Refused("no setup");
  if (!record) return Refused("no record");
  if (!setup->PlayingLevel()) return Refused("no level");

  auto attached = std::make_shared<AttachedReplaySetup>(setup, record);
  auto tree = Vessa::Rez::RezTree::Global();
  tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);

  auto messages = std::make_shared<BreakMessages>();
  std::shared_ptr<Vessa::IDisposable> receiver;
  try {
    receiver = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(messages);
  } catch (const Vessa::Exception&) {
    // Another receiver holds the dialogs (a client with its screens): the
    // verdict still comes from the replayer, only without its text.
  }

  ReplaySummary out;
  out.StepCount = record->Steps.size();
  const std::int64_t cap = options.FrameCap > 0 ? options.FrameCap : ReplayFrameCap(record->Steps.size());
  const std::shared_ptr<GameSetups::DudodGameSetup> previous = GamePlays::Setup();
  try {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    GamePlays::SetupLevel(attached);
    Engine::WorldSettings settings;
    settings.FrameDelta = kFrame;
    settings.RandomSeed = options.EffectSeed;
    Engine::World world(settings);
    RegisterBattleViewComponents(world.Components());
    world.Scenes().SetFolder(options.SceneFolder);
    BoardComponent* view = nullptr;
    if (world.LoadScene(options.SceneName)) {
      if (Engine::SceneObject* object = world.Find("Board")) view = object->GetComponent<BoardComponent>();
    }
    if (!view) {
      out = Refused("no battle scene " + options.SceneName);
    } else {
      std::int64_t decidedAt = -1;
      std::int64_t frame = 0;
      std::uint64_t chain = kFnvOffset;
      bool capped = true;
      for (; frame < cap; ++frame) {
        world.Step();
        const std::shared_ptr<DudodBoard> board = view->BoardMain();
        if (!board) continue;
        if (options.HashEveryFrame) Mix(chain, BoardHash(*board));
        const GameReplayer* replayer = board->Replayer();
        if (replayer && replayer->IsBroken()) {
          capped = false;
          ++frame;
          break;
        }
        if (board->GameResult() != GameResults::None && decidedAt < 0) decidedAt = frame;
        if (decidedAt >= 0 && frame - decidedAt >= options.FramesAfterResult) {
          capped = false;
          ++frame;
          break;
        }
      }
      const std::shared_ptr<DudodBoard> board = view->BoardMain();
      if (board) {
        out = SummarizeBoard(*board);
        const GameReplayer* replayer = board->Replayer();
        out.StepsRead = replayer ? replayer->Index() : 0;
        if (replayer && replayer->IsBroken()) {
          out.Verdict = ReplayVerdicts::Broken;
          out.BrokenStep = replayer->Index();
          out.Reason = messages->Last;
        } else if (capped) {
          out.Verdict = ReplayVerdicts::FrameCap;
        } else if (replayer && StepsUnread(*replayer)) {
          out.Verdict =
              board->GameResult() == GameResults::Lose ? ReplayVerdicts::LostWithStepsLeft : ReplayVerdicts::StepsLeft;
        } else {
          out.Verdict = ReplayVerdicts::Ended;
        }
      } else {
        out = Refused("the board never started");
      }
      out.StepCount = record->Steps.size();
      out.Frames = frame;
      out.FrameHashChain = options.HashEveryFrame ? chain : 0;
    }
  } catch (const std::exception& error) {
    // A fault of the board on some record: reported, never passed on to a
    // server's request loop.
    out = Refused(std::string("the replay failed: ") + error.what());
    out.StepCount = record->Steps.size();
  }
  if (previous) GamePlays::SetupLevel(previous);
  if (receiver) receiver->Dispose();
  return out;
}

}  // namespace Vavovi::Game
