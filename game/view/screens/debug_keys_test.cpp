// The debug keys: which act, in what order, and the slow-motion switch.
#include "game/view/screens/debug_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "framework/reactive/rez_tree.h"
#include "game/view/board_view/board_component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

// Relies on the key codes of digits and lower-case letters being their character codes.
constexpr Engine::KeyCode Key(char c) { return static_cast<Engine::KeyCode>(c); }

// A bare world with no scene loaded, so there is no board view for the debug component to find.
class DebugKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    world = std::make_unique<Engine::World>();
  }
  // Presses the keys in one frame and releases them in the next.
  void Tap(std::initializer_list<char> keys) {
    for (char k : keys) world->GetInput().PressKey(Key(k));
    world->Step();
    for (char k : keys) world->GetInput().ReleaseKey(Key(k));
    world->Step();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
};

TEST_F(DebugKeysTest, KeysActWhenReleasedInTheTablesOrder) {
  std::vector<DebugAction> seen;
  // Pressed as w, 0, 1 but expected back as 1, 0, w, so the result can only follow the table and
  // not the order of the presses.
  for (char k : {'w', '0', '1'}) world->GetInput().PressKey(Key(k));
  world->Step();
  EXPECT_TRUE(ReleasedDebugActions(world->GetInput()).empty()) << "pressed, not yet released";
  for (char k : {'w', '0', '1'}) world->GetInput().ReleaseKey(Key(k));
  world->Step();
  EXPECT_EQ(ReleasedDebugActions(world->GetInput()),
            (std::vector<DebugAction>{DebugAction::Piece0, DebugAction::SlowMotion, DebugAction::Win}));
  world->Step();
  EXPECT_TRUE(ReleasedDebugActions(world->GetInput()).empty()) << "a release acts in its own frame only";

  // Every action has exactly one key, and no key two actions.
  std::set<int> keys, actions;
  for (const auto& k : DebugKeys()) {
    EXPECT_TRUE(keys.insert(static_cast<int>(k.Key)).second);
    EXPECT_TRUE(actions.insert(static_cast<int>(k.Action)).second);
  }
  // The enum counts from 0 without gaps, so its last value plus one is the number of actions: 24 +
  // 1 = 25. An action added after FillEnergy must take its place here.
  EXPECT_EQ(actions.size(), static_cast<std::size_t>(DebugAction::FillEnergy) + 1);
}

TEST_F(DebugKeysTest, ZeroSwitchesSlowMotionOnAndOff) {
  // Only 1 leads to slow motion; other speeds, such as 2 or a stopped 0, go back to 1.
  const std::pair<float, float> steps[] = {{1.0f, 0.2f}, {0.2f, 1.0f}, {2.0f, 1.0f}, {0.0f, 1.0f}};
  for (auto [from, to] : steps) EXPECT_EQ(NextDebugTimeScale(from), to) << from;

  auto* debug = world->CreateObject("Debug")->AddComponent<GameDebugComponent>();
  // The scale lives in the global tree. Had an earlier test left 0.2 there, the first tap would
  // give 1 and the checks would be reversed.
  BoardComponent::SetTimeScale(1.0f);
  world->Step();
  EXPECT_TRUE(debug->DebugEnabled);
  EXPECT_FALSE(debug->Board) << "no board view in this scene";
  auto scale = [] { return Vessa::Rez::RezTree::Global()->GetData<float>(BoardComponent::TimeScalePath); };
  Tap({'0'});
  EXPECT_EQ(scale(), 0.2f);
  Tap({'0'});
  EXPECT_EQ(scale(), 1.0f);
  // Without a board the board's keys do nothing.
  Tap({'w', 'k', 'f', '1'});
  EXPECT_EQ(scale(), 1.0f);
}

}  // namespace
}  // namespace Vavovi::Game
