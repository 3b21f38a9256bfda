/*
 * Tests the enable switches and default lookups of the abstract Controller through a small
 * concrete subclass. ScriptLike counts the change hook's calls and answers one trigger name, so
 * the tests can see both the notifications and whether the base's methods go through the
 * overridden lookup.
 */
#include "framework/foundation/controller.h"

#include <gtest/gtest.h>

#include "framework/foundation/state_machine.h"
#include "framework/foundation/trigger.h"
#include "testing/manual_device.h"

namespace Vessa::Controlling {
namespace {

class ScriptLike : public Controller {
public:
  VESSA_DECLARE_TYPE()
  ScriptLike() {
    trigger = std::make_shared<Trigger>("OnTap", nullptr);
  }
  std::shared_ptr<Trigger> GetTrigger(std::string_view name) override { return name == "OnTap" ? trigger : nullptr; }
  int changes = 0;
  std::shared_ptr<Trigger> trigger;

protected:
  void OnEnabledChanged() override { ++changes; }
};

}  // namespace
}  // namespace Vessa::Controlling

// Stands outside the unnamed namespace; ScriptLike can still be reached by its qualified name
// because this is the same translation unit.
VESSA_DEFINE_TYPE(Vessa::Controlling::ScriptLike, "Vessa.Tests.ScriptLike", &Vessa::Controlling::Controller::StaticType())

namespace Vessa::Controlling {
namespace {

class ControllerTest : public ::testing::Test {
protected:
  void SetUp() override { Testing::ManualDevice::Install(); }
};

TEST_F(ControllerTest, EveryAssignmentOfIsEnabledIsReported) {
  ScriptLike c;
  EXPECT_TRUE(c.IsEnabled());
  // Already true, yet this assignment counts, as does the second false: three assignments, three
  // calls, though the value changes once.
  c.IsEnabled(true);
  c.IsEnabled(false);
  c.IsEnabled(false);
  EXPECT_FALSE(c.IsEnabled());
  EXPECT_EQ(c.changes, 3);
}

TEST_F(ControllerTest, TriggerSwitchesGoThroughTheVirtualLookup) {
  ScriptLike c;
  EXPECT_FALSE(c.GetTriggerEnabled("OnTap"));
  c.SetTriggerEnabled("OnTap", true);
  EXPECT_TRUE(c.trigger->IsEnabled());
  EXPECT_TRUE(c.GetTriggerEnabled("OnTap"));
  c.SetTriggerEnabled("Missing", true);  // nothing happens
  EXPECT_FALSE(c.GetTriggerEnabled("Missing"));
}

TEST_F(ControllerTest, BaseHasNoNamedPartsAndNoName) {
  ScriptLike c;
  EXPECT_EQ(c.GetController("x"), nullptr);
  EXPECT_EQ(c.GetStateMachine("x"), nullptr);
  EXPECT_EQ(c.GetState("x"), nullptr);
  EXPECT_EQ(c.ToString(), "Vessa.Tests.ScriptLike");
  EXPECT_TRUE(Controller::StaticType().IsAbstract());
  EXPECT_EQ(SystemTypes::Update, "Update");
}

}  // namespace
}  // namespace Vessa::Controlling
