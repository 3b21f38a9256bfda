#include "game/pieces/actions/flight.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::PieceActions {
namespace {

using Log = std::vector<std::string>;

// Frames of a quarter second: the flights below land on exact sums.
constexpr double kFrame = 0.25;

// Writes its name into the log from its OnUpdate: a component of the world
// that runs among the flights' updaters in creation order.
class Probe final : public Engine::ComponentBase<Probe> {
public:
  Probe(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
  std::string_view TypeName() const override { return "Probe"; }
  // Run once, from the probe's update of the frame it is due in.
  std::function<void()> Then;
  void OnUpdate() override {
    log_->push_back(name_);
    if (auto then = std::exchange(Then, nullptr)) then();
  }

private:
  Log* log_;
  std::string name_;
};

void Send(Log& log, const std::string& name, float duration) {
  FlyPiece(nullptr, nullptr, duration, 2, [&log, name] { log.push_back(name); });
}

Engine::SceneObject* Holder(Engine::World& world) { return world.Find("PieceFlights"); }

// Flights share one object, yet each lands from its own updater, in the
// order it was sent among the world's other components: a landing pops
// pieces and draws numbers, so a recorded battle depends on that order.
TEST(FlightTest, FlightsLandInTheOrderSentAmongTheWorldsComponents) {
  Engine::World world;
  Log log;
  Send(log, "A", 0.5f);
  world.CreateObject("probe")->AddComponent<Probe>(log, "probe");
  Send(log, "B", 0.5f);
  Send(log, "C", 0.25f);
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"probe", "C"}));
  log.clear();
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"A", "probe", "B"}));
  log.clear();
  world.Step(kFrame);
  EXPECT_EQ(log, (Log{"probe"}));  // each landed once
}

// A landing that sends a flight: the new one joins the holder while the
// world walks its updaters, and lands on its own time, not in that frame.
TEST(FlightTest, AFlightSentFromALandingLandsOnItsOwnTime) {
  Engine::World world;
  Log log;
  FlyPiece(nullptr, nullptr, 0.25f, 2, [&log] {
    log.push_back("A");
    Send(log, "B", 0.5f);
  });
  for (int frame = 1; frame <= 4; ++frame) {
    world.Step(kFrame);
    log.push_back(std::to_string(frame));
  }
  EXPECT_EQ(log, (Log{"A", "1", "2", "B", "3", "4"}));
}

// The holder goes with its scene, as each flight's own object went: what
// was in the air never lands and its landing is let go; a flight sent once
// it is gone, or while it is going, gets a new holder and lands.
TEST(FlightTest, AFlightAfterItsHolderIsGoneOrGoingStillLands) {
  struct Case {
    const char* Name;
    bool InFrame;  // the holder destroyed from a frame, the flight sent in that frame
  };
  for (const Case c : {Case{"destroyed outside a frame", false}, Case{"destroyed and sent in one frame", true}}) {
    SCOPED_TRACE(c.Name);
    Engine::World world;
    Log log;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> held = token;
    FlyPiece(nullptr, nullptr, 0.5f, 2, [&log, token] { log.push_back("lost"); });
    token.reset();
    Engine::SceneObject* first = Holder(world);
    ASSERT_NE(first, nullptr);
    if (c.InFrame) {
      auto* probe = world.CreateObject("probe")->AddComponent<Probe>(log, "probe");
      world.Step(0);  // the probe starts
      log.clear();
      probe->Then = [&world, first, &log] {
        world.Destroy(first);
        Send(log, "late", 0.5f);
      };
    } else {
      world.Destroy(first);
      Send(log, "late", 0.5f);
    }
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    std::erase(log, "probe");
    EXPECT_EQ(log, (Log{"late"}));
    EXPECT_TRUE(held.expired());
    ASSERT_NE(Holder(world), nullptr);
  }
}

// Each world flies its own flights, one after another at the same place
// in memory or not.
TEST(FlightTest, ANewWorldFliesOnItsOwnHolder) {
  Log log;
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> held = token;
  {
    std::optional<Engine::World> world;
    world.emplace();
    FlyPiece(nullptr, nullptr, 0.25f, 2, [&log, token] { log.push_back("lost"); });
    token.reset();
    world.reset();
    EXPECT_TRUE(held.expired());
    world.emplace();
    Send(log, "second world", 0.25f);
    world->Step(kFrame);
  }
  EXPECT_EQ(log, (Log{"second world"}));
}

}  // namespace
}  // namespace Vavovi::Game::PieceActions
