/*
 * Turns each curve move into a Pending record that a test drives with Step, while the other lists
 * keep what was asked for. The create methods only hand out named recording effects, and that name
 * becomes the left side of a flight's description.
 */
#include "testing/board/actions_doubles.h"

#include "game/board/dudod_tile.h"

namespace Vavovi::Game::Testing {

namespace {
std::string Name(const std::shared_ptr<IFlyingEffect>& effect) {
  // A null effect, or one of another class, casts to null and reads as "none".
  auto* e = dynamic_cast<RecordingEffect*>(effect.get());
  return e ? e->Name : std::string("none");
}
}  // namespace

void FlightBoardView::Step(float delta) {
  // Landings may start new flights; those wait for the next step.
  std::vector<Flight> flying;
  // Emptying Pending first puts the flights still in the air back ahead of any that a landing
  // starts.
  flying.swap(Pending);
  std::vector<std::function<void()>> landing;
  for (Flight& f : flying) {
    // With a duration of 0.5 and steps of 0.25, a flight stays after the first step and lands on
    // the second.
    f.Elapsed += delta;
    if (f.Elapsed >= f.Duration) landing.push_back(std::move(f.Landed));
    else Pending.push_back(std::move(f));
  }
  // Callbacks run once the whole list is sorted out, so none of them finds a flight of this
  // landing in Pending.
  for (auto& land : landing)
    if (land) land();
}

std::shared_ptr<IFlyingEffect> FlightBoardView::CreateProjectileAtOriginPosition(std::string_view effectKey,
                                                                                 std::int32_t origin, std::int32_t) {
  auto e = std::make_shared<RecordingEffect>(std::string(effectKey) + "@" + std::to_string(origin));
  Effects.push_back(e);
  return e;
}

std::shared_ptr<IFlyingEffect> FlightBoardView::CreateImageEffectAtOriginPosition(std::int32_t origin, std::int32_t,
                                                                                  std::int32_t sortingOrder) {
  auto e = std::make_shared<RecordingEffect>("image" + std::to_string(sortingOrder) + "@" + std::to_string(origin));
  Effects.push_back(e);
  return e;
}

void FlightBoardView::CurveMoveToUV(const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u, std::int32_t v,
                                    float duration, FlightLanding landed, CellFlightPath path) {
  std::string d = Name(effect) + "->" + std::to_string(u) + "," + std::to_string(v);
  Started.push_back(d);
  CellPaths.push_back(path);
  Pending.push_back({std::move(d), duration, 0, std::move(landed)});
}

void FlightBoardView::CurveMoveToPiece(const std::shared_ptr<IFlyingEffect>& effect,
                                       const std::shared_ptr<DudodPiece>& piece, float duration,
                                       FlightLanding landed, float curvePower) {
  std::string d = Name(effect) + "->" + (piece ? piece->TypeId() : std::string("null"));
  Started.push_back(d);
  PieceCurvePowers.push_back(curvePower);
  Pending.push_back({std::move(d), duration, 0, std::move(landed)});
}

}  // namespace Vavovi::Game::Testing
