#pragma once
// The pop kinds' fixture: the pieces fixture over a board view whose
// flights run on the headless world's scaled time (so per-cell delays on
// unscaled time and flight durations share one clock), a skill view that
// records the aiming, and the draw counts of the skill's generator.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/board_views.h"
#include "game/pieces/tiles_test_support.h"
#include "game/skills/kinds/pop_kinds_support.h"
#include "game/skills/skill.h"
#include "game/skills/skill_kind_view.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/flight_doubles.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

using Cells = std::vector<Int2>;

// The aiming a skill draws: "Mark(u,v)" per cell and "Clear" per clearing.
class AimingRecorder final : public ISkillKindView {
public:
  std::vector<std::string> Calls;
  Cells Marked;
  void ClearSkillAiming() override { Calls.push_back("Clear"); }
  void HideUnaimedFoodsAndObstacles() override { Calls.push_back("Hide"); }
  std::int32_t UndoStickActions() override {
    Calls.push_back("Undo");
    return 0;
  }
  bool UnsafeMatchPop() override {
    Calls.push_back("MatchPop");
    return false;
  }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override {
    Calls.push_back("Mark(" + std::to_string(u) + "," + std::to_string(v) + (highLightMyArea ? ")" : ",dim)"));
    Marked.push_back({u, v});
  }
  // The pop kinds draw no shaped marks.
  void ShowSkillAiming(std::int32_t, std::int32_t, Infos::DishTypes, bool, float, float) override {}
  void ShowSkillAiming(std::int32_t, std::int32_t, std::string_view, std::int32_t, bool, float, float) override {}
};

// A board view whose flights land on the first frame of the log's world
// whose scaled time reaches their duration. Pieces are the board doubles'.
class TimedFlightView final : public IBoardView {
public:
  explicit TimedFlightView(std::shared_ptr<FakeBoardView> inner) : inner_(std::move(inner)) {}
  struct Flight {
    std::string Effect;
    Int2 Cell;
    float Duration;
    double StartedAt;
    CellFlightPath Path;
  };
  std::vector<Flight> Flights;
  std::vector<std::shared_ptr<RecordingEffect>> Effects;
  std::int32_t InAir = 0;

  FakeBoardView& Inner() { return *inner_; }
  Cells Targets() const {
    Cells out;
    for (const auto& f : Flights) out.push_back(f.Cell);
    return out;
  }

  std::shared_ptr<DudodPiece> CreatePiece() override { return inner_->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override {
    inner_->CreateReduceHpPop(u, v, amount);
  }
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return inner_->Geometry(); }
  std::shared_ptr<IFlyingEffect> CreateProjectileAtOriginPosition(std::string_view key, std::int32_t origin,
                                                                  std::int32_t) override {
    return Keep(std::string(key) + "@" + std::to_string(origin));
  }
  std::shared_ptr<IFlyingEffect> CreateImageEffectAtOriginPosition(std::int32_t origin, std::int32_t,
                                                                   std::int32_t order) override {
    return Keep("image" + std::to_string(order) + "@" + std::to_string(origin));
  }
  void CurveMoveToUV(const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u, std::int32_t v, float duration,
                     FlightLanding landed, CellFlightPath path = {}) override {
    auto* e = dynamic_cast<RecordingEffect*>(effect.get());
    Flights.push_back({e ? e->Name : std::string("none"), {u, v}, duration, inner_->Log->Now, path});
    ++InAir;
    auto land = [this, landed = std::move(landed)] {
      --InAir;
      if (landed) landed();
    };
    if (path.Aim == CellAim::Middle)
      flying_.ToCellMiddle(u, v, duration, std::move(land));
    else
      flying_.ToCell(u, v, duration, std::move(land));
  }

private:
  std::shared_ptr<IFlyingEffect> Keep(std::string name) {
    auto e = std::make_shared<RecordingEffect>(std::move(name));
    Effects.push_back(e);
    return e;
  }
  std::shared_ptr<FakeBoardView> inner_;
  HeadlessFlights flying_{inner_->Log->World()};
};

// A Down-layer mark of a cell outside the board's play, which the bottom-row
// search looks through.
inline constexpr std::string_view kPopKindsRows =
    "<PieceInfo><Key>OutMark</Key><Name>OutMark</Name><Layer>Down</Layer><IsOutSide>True</IsOutSide></PieceInfo>\n";

class PopKindsTest : public PiecesTest {
protected:
  void SetUp() override {
    PiecesTest::SetUp();
    std::ifstream in(DUDOD_BOARD_SAMPLE);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    doc.insert(doc.find("\n  </Piece>") + 1, std::string(kReplacementRows) + std::string(kPopKindsRows));
    Infos::LoadRuleTables(doc);
    flights = std::make_shared<TimedFlightView>(view);
    board = std::make_unique<DudodBoard>(flights);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    log = std::make_shared<CallLog>();
    board->Effects = std::make_shared<FakeEffects>(log);
    aiming = std::make_shared<AimingRecorder>();
  }
  void TearDown() override {
    skills.clear();
    PiecesTest::TearDown();
  }

  // A kind as the factory would hand it, with the values of the case.
  void Prepare(const std::shared_ptr<DudodSkill>& skill, std::int32_t value, std::int32_t power, std::int32_t seed) {
    skill->Initialize(nullptr, Model::PlayerSides::MySide, Model::SkillOpenAreaMode{}, value, power);
    skill->UpdateSeed(seed);
    skill->SkillView = aiming;
    skills.push_back(skill);
  }

  // Draws the skill's generator has made since its last reseed.
  static std::int32_t SkillDraws(const DudodSkill& skill) {
    Vessa::Helpers::SeededRandom ref(skill.Seed());
    for (std::int32_t n = 0; n < 2000; ++n) {
      Vessa::Helpers::SeededRandom a = skill.Random;
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    return -1;
  }
  // Draws a search makes from a generator seeded as the skill's.
  static std::int32_t DrawsOf(std::int32_t seed, const std::function<void(Vessa::Helpers::SeededRandom&)>& search) {
    Vessa::Helpers::SeededRandom r(seed);
    search(r);
    Vessa::Helpers::SeededRandom ref(seed);
    for (std::int32_t n = 0; n < 2000; ++n) {
      Vessa::Helpers::SeededRandom a = r;
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    return -1;
  }

  bool Busy() const {
    if (flights->InAir > 0) return true;
    for (const auto& s : skills)
      if (s->State() != DudodSkillState::None) return true;
    return false;
  }
  // Runs frames until every flight has landed and every cast has ended (at most `seconds`).
  void Land(float seconds = 10) {
    for (float t = 0; t < seconds && Busy(); t += 0.05f) Advance(0.05f);
  }
  void Advance(float seconds) { view->Log->Advance(seconds); }

  // The type keys of the Main pieces at the cells, "." for empty.
  std::vector<std::string> MainAt(const Cells& cells) const {
    std::vector<std::string> out;
    for (Int2 c : cells) {
      const DudodPiece* p = board->LayerMain().GetPiece(c.x, c.y);
      out.push_back(p ? p->TypeId() : ".");
    }
    return out;
  }

  std::shared_ptr<TimedFlightView> flights;
  std::shared_ptr<CallLog> log;
  std::shared_ptr<AimingRecorder> aiming;
  std::vector<std::shared_ptr<DudodSkill>> skills;
};

}  // namespace Vavovi::Game::Testing
