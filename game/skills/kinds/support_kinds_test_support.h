/*
 * Replaces the board's outside world with recording doubles, so that a test can build one skill,
 * run frames and read what the skill asked for. SetUp puts a single KindsView behind the board as
 * view, kinds' host and sides, then adds the buff rows, effects and stick. Make seeds a skill and
 * hooks its events; Frame moves the world on, which lands flights, and then lets the poppers act.
 * Results are read from the call list, the event list and the board itself. The skill and the
 * stick view lean on the board, so they are dropped before the base fixture is torn down.
 */
#pragma once
// The fixture of the food, energy, buff and stick kinds' tests: the pieces
// fixture's board on a view that also answers the kinds' host (pet lists,
// anchors, aiming, looks and flights) and the board's sides, a real stick
// on the stick view's double, real buff rows on the buff doubles, and the
// frames of the headless world in which flights land and timers run. Every
// call is recorded in one log, in order.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/foundation/logs.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/tiles_test_support.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_test_support.h"
#include "game/skills/kinds/support_kind_host.h"
#include "game/skills/skill.h"
#include "game/skills/skill_test_support.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "testing/board/flight_doubles.h"
#include "testing/board/areas_doubles.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/stick_doubles.h"

namespace Vavovi::Game::Testing {

// Type id, then the cell: a piece of type "Food1" at column 2, row 0 reads "Food1(2,0)". The
// flight log and MainText share this form, so their texts can be compared directly.
inline std::string CellText(const DudodPiece& piece) {
  return piece.TypeId() + "(" + std::to_string(piece.U()) + "," + std::to_string(piece.V()) + ")";
}

// The battle view as the kinds reach it: the board view (its pieces come
// from the board doubles' view), the kinds' host and the board's sides.
class KindsView final : public IBoardView, public ISupportKindHost, public IBoardSides {
public:
  // `inner` must not be null: the initializer of Flying reads its log's world during construction.
  // Inner must also stay declared above Flying, since members are initialized in declaration
  // order.
  explicit KindsView(std::shared_ptr<FakeBoardView> inner) : Inner(std::move(inner)) {}
  std::shared_ptr<FakeBoardView> Inner;
  // The effect helper's flights, on the board view's world.
  HeadlessFlights Flying{Inner->Log->World()};
  // Host calls and sides calls go into this one list, so a test can check their order against each
  // other.
  std::vector<std::string> Calls;
  // Food types the hand's cards like, and whether every card is full.
  std::set<std::string> Liked;
  // A fixed answer that the test sets; no recorded energy call changes it.
  bool AllFull = false;
  // Aimed cells, in order.
  std::vector<Int2> Aimed;
  // Goes up when a flight is launched and down when it lands, so zero means that no launched
  // flight is still waiting to land.
  std::size_t FlightsInAir = 0;
  // Matches from the start of a line only: "EnergyByFood" does not count "Sides EnergyByFood"
  // lines. A prefix that begins a longer name counts both, so "ShowSkillAiming " needs its
  // trailing space to leave out ShowSkillAimingShape.
  std::size_t Count(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) {
      return c.compare(0, prefix.size(), prefix) == 0;
    }));
  }

  // IBoardView.
  std::shared_ptr<DudodPiece> CreatePiece() override { return Inner->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override {
    Inner->CreateReduceHpPop(u, v, amount);
  }
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return Inner->Geometry(); }

  // ISupportKindHost.
  bool IsAllEnergyFullyMax(Model::PlayerSides) override { return AllFull; }
  // A null `except` answers false even for a liked food, so a kind that forgets to pass itself
  // finds no card to feed.
  bool ContainsFavorateFood(Model::PlayerSides, const Infos::PieceInfo& info, const DudodSkill* except) override {
    return except != nullptr && Liked.count(info.Key) > 0;
  }
  // Reports success without giving any energy; the line in Calls is the only effect. The " share"
  // and " except" words appear only when those arguments are set.
  bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                           const DudodSkill* except, float duration) override {
    Calls.push_back("EnergyByFood " + SideText(side) + " " + piece.TypeId() + " " + std::to_string(count) +
                    (share ? " share" : "") + (except ? " except" : "") + " " + Num(duration));
    return true;
  }
  // Packs the arguments into the vector so that a later MoveWorld line shows which anchor was
  // asked for: type value 3, side value 1 and global give (30, 1, 1). MoveWorld logs x and y only,
  // so the global flag has to be read from the returned vector.
  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override {
    return {static_cast<float>(type) * 10.0f, static_cast<float>(side), global ? 1.0f : 0.0f};
  }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override {
    Aimed.push_back({u, v});
    Calls.push_back("ShowSkillAiming " + std::to_string(u) + "," + std::to_string(v) +
                    (highLightMyArea ? " my" : ""));
  }
  // Adds to Aimed just as the plain marker does, so Aimed alone gives the cells and Calls tells
  // which kind of marker each one got.
  void ShowSkillAimingShape(std::int32_t u, std::int32_t v, std::string_view pieceKey, bool highLightMyArea,
                            float offsetX, float offsetY) override {
    Aimed.push_back({u, v});
    Calls.push_back("ShowSkillAimingShape " + std::to_string(u) + "," + std::to_string(v) + " " +
                    std::string(pieceKey) + (highLightMyArea ? " my " : " ") + Num(offsetX) + "," + Num(offsetY));
  }
  void SetRenderOrderNormal(DudodPiece& piece) override { Calls.push_back("Normal " + piece.TypeId()); }
  // The curve power is left unnamed and unlogged here and in the other two flights. A null piece
  // is noted as " null" in the line, while the other two flights read the piece and need a real
  // one.
  void FlyNewPieceToUV(const PiecePtr& piece, OriginPositionTypes from, Model::PlayerSides side, std::int32_t u,
                       std::int32_t v, float scale, float duration, float, std::function<void()> arrived) override {
    Calls.push_back("FlyNewPieceToUV " + std::to_string(static_cast<int>(from)) + " " + SideText(side) + " " +
                    std::to_string(u) + "," + std::to_string(v) + " " + Num(scale) + " " + Num(duration) +
                    (piece ? "" : " null"));
    Flying.ToCell(u, v, duration, Landing(std::move(arrived)));
  }
  void SetRenderOrderHighLight(DudodPiece& piece) override { Calls.push_back("HighLight " + piece.TypeId()); }
  void SetRenderOrderFlying(DudodPiece& piece) override { Calls.push_back("Flying " + piece.TypeId()); }
  void MoveWorld(DudodPiece& piece, Engine::Vector3 target, float duration, Engine::Ease ease) override {
    Calls.push_back("MoveWorld " + piece.TypeId() + " " + Num(target.x) + "," + Num(target.y) + " " +
                    Num(duration) + " " + std::to_string(static_cast<int>(ease)));
  }
  void CurveMoveToOriginPosition(const PiecePtr& piece, OriginPositionTypes type, Model::PlayerSides side,
                                 float scale, float duration, float, std::function<void()> arrived) override {
    Calls.push_back("FlyToOrigin " + piece->TypeId() + " " + std::to_string(static_cast<int>(type)) + " " +
                    SideText(side) + " " + Num(scale) + " " + Num(duration));
    Flying.ToAnchor(static_cast<std::int32_t>(type), static_cast<std::int32_t>(side), duration,
                    Landing(std::move(arrived)));
  }
  // The cell in the line is where the piece stood at launch. The flight itself is given the piece,
  // not that cell.
  void CurveMoveEffectToPiece(const DudodSkill&, const PiecePtr& piece, float scale, float duration, float,
                              std::function<void()> arrived) override {
    Calls.push_back("FlyEffectToPiece " + CellText(*piece) + " " + Num(scale) + " " + Num(duration));
    Flying.ToPiece(piece, duration, Landing(std::move(arrived)));
  }

  // IBoardSides.
  bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t, bool, DudodPiece*,
                           float) override {
    // The "Sides " prefix tells this call from the host method of the same name, which differs in
    // taking a skill as `except` where this one takes a piece.
    Calls.push_back("Sides EnergyByFood " + SideText(side) + " " + piece.TypeId());
    return true;
  }
  void AniFillEnergyAll(Model::PlayerSides, Engine::Vector3, std::int32_t, float) override {}
  // Logs the ball count and says yes, but no pet gains energy; a test checks the balls through the
  // "EnergyBall" line.
  bool AniFillEnergyBall(Model::PlayerSides side, OriginPositionTypes from, std::int32_t count,
                         float duration) override {
    Calls.push_back("EnergyBall " + SideText(side) + " " + std::to_string(static_cast<int>(from)) + " " +
                    std::to_string(count) + " " + Num(duration));
    return true;
  }
  bool FillExtraPets(Model::PlayerSides, std::int32_t) override { return false; }
  void CreateShield(Model::PlayerSides, OriginPositionTypes, std::int32_t, bool) override {}
  OriginPositionTypes FindBuffPosition(Model::PlayerSides, Model::AttackAbilities, bool) override {
    return OriginPositionTypes::None;
  }
  OriginPositionTypes FindPetPosition(Model::PlayerSides, Model::AttackAbilities) override {
    return OriginPositionTypes::None;
  }
  void HandleReduceBuffHp(Model::AttackAbilities) override {}
  void HandleReduceBuffHpOfPet(Model::PlayerSides, const Model::PlayerPetItem&) override {}

  // Every value other than MySide reads as "DefenderSide".
  static std::string SideText(Model::PlayerSides side) {
    return side == Model::PlayerSides::MySide ? "MySide" : "DefenderSide";
  }

private:
  // Counts the flights in the air around the landing.
  std::function<void()> Landing(std::function<void()> arrived) {
    // Counted at launch, before the flight starts to move.
    ++FlightsInAir;
    return [this, arrived = std::move(arrived)] {
      // Lowered before `arrived` runs, so a callback that launches the next flight takes the count
      // 1, 0, 1 and never sees its own flight as still in the air. An empty callback still lowers
      // it. The lambda holds a bare `this`, so the view must outlive its flights.
      --FlightsInAir;
      if (arrived) arrived();
    };
  }
};

// Both sides' buff rows, real, on the buff doubles; the rest answers nothing.
class KindsBuffHost final : public IBoardBuffHost {
public:
  // The sides are pushed in the order MySide, DefenderSide, and Row relies on it: index 0 is mine,
  // index 1 the defender's. Views and Rows grow together, so the same index gives a row and its
  // view.
  KindsBuffHost() {
    for (auto side : {Model::PlayerSides::MySide, Model::PlayerSides::DefenderSide}) {
      auto view = std::make_shared<FakeBuffListView>(BuffLog, side, &Board);
      auto row = std::make_shared<DudodBuffList>(view);
      row->Side = side;
      Views.push_back(view);
      Rows.push_back(row);
    }
  }
  // Must stay above Board, whose initializer takes this log. Both are ready by the time the
  // constructor body hands them to the views.
  Testing::Log BuffLog = std::make_shared<std::vector<std::string>>();
  FakeBuffBoard Board{BuffLog};
  std::vector<std::shared_ptr<FakeBuffListView>> Views;
  std::vector<std::shared_ptr<DudodBuffList>> Rows;
  std::shared_ptr<DudodBuffList> Row(Model::PlayerSides side) {
    return Rows[side == Model::PlayerSides::MySide ? 0 : 1];
  }

  // Gives the board the same row object that Row gives the test, so buffs a skill adds through the
  // board can be read there.
  std::shared_ptr<IBoardBuffList> BuffList(Model::PlayerSides side) override { return Row(side); }
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities, bool) override {
    return OriginPositionTypes::None;
  }
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities) override { return OriginPositionTypes::None; }
  std::optional<Engine::Vector3> FindGamePetPosition(Model::PlayerSides, Model::DefendAbilities) override {
    return std::nullopt;
  }
  void AniFillEnergyForHigherOne(Model::PlayerSides, OriginPositionTypes, std::int32_t, float) override {}
  void FillEnergyAll(Model::PlayerSides, std::int32_t) override {}
  std::vector<std::string> FindFavorateFoods(Model::PlayerSides) override { return {}; }
  std::int32_t EnergyIncrementByFoodCounter(Model::PlayerSides) override { return 0; }
  void HandlePetsNewTurn(Model::PlayerSides) override {}
  void ShowTurnDialog(Model::PlayerSides) override {}
  void DoControllerAction(std::string_view, const BoardBuffPtr&) override {}
  void FlyPieceToPet(DudodPiece&, Engine::Vector3, Model::PlayerSides, std::function<void()>) override {}
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard&) override { return {}; }
};

class SupportKindsTest : public PiecesTest, public BuffFixtureBase {
protected:
  void SetUp() override {
    // Leftovers go first, before the base fixture builds its own state anew.
    skill.reset();
    stickView.reset();
    events.clear();
    zozad.reset();
    PiecesTest::SetUp();
    // Sounds and controller events, in order.
    zozadLog = std::make_shared<CallLog>();
    zozad = std::make_unique<ZozadRecorder>(zozadLog);
    // Queued calls wait for a frame's fixed step, as in the client.
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
    PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<FoodStandIn>(); });
    // Wraps the base fixture's view, so pieces still come from it and Frame can drive flights
    // through that view's log.
    kinds = std::make_shared<KindsView>(view);
    board = std::make_unique<DudodBoard>(kinds);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    // The same object as the board's view, which is what puts both interfaces' calls into one
    // list.
    board->Sides = kinds;
    board->PieceActions = std::make_shared<BoardPieceActions>();
    areas = AreasDouble::Install(*board);
    effectsLog = std::make_shared<CallLog>();
    effects = std::make_shared<FakeEffects>(effectsLog);
    board->Effects = effects;
    buffs = std::make_shared<KindsBuffHost>();
    board->BuffHost = buffs;
    // Takes the board as a bare pointer, so it is built after the board and reset ahead of it in
    // TearDown.
    stickView = std::make_unique<FakeStickView>(board.get());
    stickView->Stick->StickSize = 8;
    board->SetStickMain(stickView->Stick);
    // The sample names no dish pieces; the blasting dishes these kinds
    // leave need one.
    Infos::GameConfigInfo::Default()->DishHori = "SpecialDish";
  }
  // Also undoes what reaches past one test: the queue mode and the dish name written into the
  // default config.
  void TearDown() override {
    skill.reset();
    stickView.reset();
    zozad.reset();
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
    Infos::GameConfigInfo::Default()->DishHori.clear();
    PiecesTest::TearDown();
  }

  // A card of a fresh pet with no configured effect; the kind is the test's.
  template <class Kind, class... A>
  std::shared_ptr<Kind> Make(Model::PlayerSides side, std::int32_t value, std::int32_t power, A... args) {
    // Constructor arguments are held by value and passed on as lvalues, so a move-only argument
    // does not compile.
    auto kind = std::make_shared<Kind>(args...);
    kind->Side = side;
    kind->SkillValue = value;
    kind->SkillPower = power;
    kind->PositionType = OriginPositionTypes::Skill1;
    // SkillDraws starts its count from this very seed; reseeding the skill with another value
    // would make that count meaningless.
    kind->UpdateSeed(kSkillSeed);
    kind->SkillStarted.Add([this]() { events.push_back("SkillStarted"); });
    kind->SkillFinished.Add([this]() { events.push_back("SkillFinished"); });
    // The fixture follows the newest skill only. A second Make in one test redirects Finished and
    // SkillDraws to the new one, while both skills go on writing to the same `events`.
    skill = kind;
    return kind;
  }
  // Sets the item and its pet info together so that they cannot disagree; a null item clears both.
  void GivePet(DudodSkill& kind, const std::shared_ptr<Model::PlayerPetItem>& item) {
    kind.PetItem = item;
    kind.Info = item ? item->GetPetObject() : nullptr;
  }

  // One frame of the headless world, then the popper pass (and the placer
  // pass when asked), as the board's frame runs them.
  void Frame(bool placers = false) {
    // The world moves first, so a landing or timer that ends in this frame is already done when
    // the popper pass runs.
    view->Log->Advance(static_cast<float>(ViewLog::FrameDelta));
    board->UpdatePoppers();
    if (placers) board->UpdatePlacers();
  }
  // Frames until `seconds` have passed.
  void Run(float seconds, bool placers = false) {
    // Adding 0.5 before the cut rounds to the nearest frame. With a 0.02 s frame, 0.5 s gives 25.5
    // and so 25 frames, and a quotient that floats down to 24.99 still gives 25. Zero seconds run
    // no frame.
    const auto frames = static_cast<std::int32_t>(seconds / ViewLog::FrameDelta + 0.5);
    for (std::int32_t i = 0; i < frames; ++i) Frame(placers);
  }
  // The skill's generator draws since it was seeded: the n for which a
  // fresh generator advanced n times continues as the skill's does.
  std::int32_t SkillDraws() const {
    // `ref` steps one draw per round, while the comparison works on copies, so neither it nor the
    // skill's own generator is disturbed. Three equal draws in a row are asked for because one
    // could match by chance. A skill that drew twice fails at n = 0 and 1 and returns 2.
    Vessa::Helpers::SeededRandom ref(kSkillSeed);
    for (std::int32_t n = 0; n < 500; ++n) {
      Vessa::Helpers::SeededRandom a = skill->Random;
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    // No match among 0 to 499 draws: the skill drew more than that or was seeded differently.
    return -1;
  }
  std::vector<std::string> MainText() const {
    std::vector<std::string> out;
    // Keeps the order in which the board finds the pieces, so an expected list must be written in
    // that order.
    for (DudodPiece* p : board->FindMainPieces([](const DudodPiece&) { return true; }, Model::AreaModes::All)) out.push_back(CellText(*p));
    return out;
  }
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    // Counts over everything the device's log holds, so a test that wants only its own errors
    // compares the count before and after the step.
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }
  // A castable failure ends at the next drain of the main-thread queue.
  void ExpectEndsAtTheDrain() {
    // One drain must be enough. The exact list below also fails on a second SkillFinished or on
    // events left from an earlier cast.
    device->RunQueuedActions();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(events, (std::vector<std::string>{"SkillStarted", "SkillFinished"}));
  }
  // Looks at the present state only and cannot tell whether a cast ever began; `events` shows
  // that. Needs a skill from Make.
  bool Finished() const { return !skill->IsSkillCasting() && skill->State() == DudodSkillState::None; }

  static constexpr std::int32_t kSkillSeed = 777;
  std::shared_ptr<KindsView> kinds;
  std::shared_ptr<AreasDouble> areas;
  std::shared_ptr<CallLog> effectsLog = std::make_shared<CallLog>();
  std::shared_ptr<FakeEffects> effects;
  std::shared_ptr<KindsBuffHost> buffs;
  std::unique_ptr<FakeStickView> stickView;
  std::shared_ptr<DudodSkill> skill;
  std::vector<std::string> events;
  std::shared_ptr<CallLog> zozadLog;
  std::unique_ptr<ZozadRecorder> zozad;
};

}  // namespace Vavovi::Game::Testing
