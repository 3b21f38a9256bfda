#include "framework/foundation/trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "testing/manual_device.h"

namespace Vessa::Controlling {
namespace {

std::vector<std::string> Keys(const Collections::Enumerable<std::string>& seq) {
  std::vector<std::string> out;
  for (const auto& k : seq) out.push_back(k);
  return out;
}

class TriggerTest : public ::testing::Test {
protected:
  void SetUp() override { device = Testing::ManualDevice::Install(); }

  std::shared_ptr<Trigger> Make(const std::string& name, std::vector<std::string> events, bool enabled = true) {
    auto t = std::make_shared<Trigger>(name, [this, name](const FunctionContextPtr& ctx) {
      fired.push_back(name + ":" + ctx->EventKey().value_or("<null>"));
    });
    for (const auto& e : events) t->AddEvent(e);
    t->IsEnabled(enabled);
    return t;
  }

  std::shared_ptr<Testing::ManualDevice> device;
  std::vector<std::string> fired;
};

TEST_F(TriggerTest, StartsDisabledAndFiresOnlyWhileEnabled) {
  int runs = 0;
  Trigger trigger("t", "trigger.key", [&](const FunctionContextPtr&) { ++runs; });
  EXPECT_FALSE(trigger.IsEnabled());
  auto ctx = std::make_shared<FunctionContext>("Update");
  trigger.DoAction(ctx);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(device->ResourceLogs().empty());

  trigger.IsEnabled(true);
  trigger.DoAction(ctx);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(device->ResourceLogs(), (std::vector<Testing::ResourceLogEntry>{{"trigger.key", std::nullopt}}));

  Trigger noAction("quiet", nullptr);
  noAction.IsEnabled(true);
  noAction.DoAction(ctx);  // nothing to run, nothing to fail
  EXPECT_EQ(noAction.ToString(), "quiet");
}

TEST_F(TriggerTest, NamesAndEventKeysMustNotBeEmpty) {
  EXPECT_THROW(Trigger("", nullptr), ArgumentNullException);
  Trigger trigger("t", nullptr);
  EXPECT_THROW(trigger.AddEvent(""), ArgumentNullException);
  trigger.AddEvent("B");
  trigger.AddEvent("A");
  trigger.AddEvent("B");
  EXPECT_EQ(Keys(trigger.Events()), (std::vector<std::string>{"B", "A"}));
}

TEST_F(TriggerTest, EventKeysAreFixedOnceTheTriggerJoinsACollection) {
  TriggerCollection collection;
  auto trigger = Make("t", {"A"});
  collection.AddTrigger(trigger);
  EXPECT_EQ(trigger->Collection(), &collection);
  EXPECT_THROW(trigger->AddEvent("B"), InvalidOperationException);
  EXPECT_EQ(Keys(trigger->Events()), (std::vector<std::string>{"A"}));
}

TEST_F(TriggerTest, CollectionRefusesNullAndRepeatedNames) {
  TriggerCollection collection;
  EXPECT_THROW(collection.AddTrigger(nullptr), ArgumentNullException);
  collection.AddTrigger(Make("t", {"A"}));
  auto twin = Make("t", {"B"});
  EXPECT_THROW(collection.AddTrigger(twin), InvalidOperationException);
  EXPECT_EQ(twin->Collection(), nullptr);
  EXPECT_EQ(Keys(collection.HandledEvents()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Keys(collection.GetTrigger("t")->Events()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(collection.GetTrigger("missing"), nullptr);
}

TEST_F(TriggerTest, DispatchRunsTheTriggersOfTheEventKeyInTheOrderAdded) {
  TriggerCollection collection;
  collection.AddTrigger(Make("second-added-first", {"Hit", "Pop"}));
  collection.AddTrigger(Make("off", {"Hit"}, false));
  collection.AddTrigger(Make("only-pop", {"Pop"}));
  collection.AddTrigger(Make("last", {"Hit"}));
  EXPECT_EQ(Keys(collection.HandledEvents()), (std::vector<std::string>{"Hit", "Pop"}));

  collection.DoAction(std::make_shared<FunctionContext>("Hit"));
  collection.DoAction(std::make_shared<FunctionContext>("Pop"));
  collection.DoAction(std::make_shared<FunctionContext>("Unknown"));
  collection.DoAction(std::make_shared<FunctionContext>());
  collection.DoAction(std::make_shared<FunctionContext>(""));
  EXPECT_EQ(fired, (std::vector<std::string>{"second-added-first:Hit", "last:Hit", "second-added-first:Pop",
                                             "only-pop:Pop"}));
  EXPECT_THROW(collection.DoAction(nullptr), ArgumentNullException);
}

TEST_F(TriggerTest, ATriggerAddedDuringDispatchHearsTheNextEvent) {
  TriggerCollection collection;
  bool added = false;
  auto adder = std::make_shared<Trigger>("adder", [&](const FunctionContextPtr&) {
    fired.push_back("adder");
    if (added) return;
    added = true;
    collection.AddTrigger(Make("late", {"Hit"}));
    // A new key grows the index while its walk is in progress.
    for (int i = 0; i < 64; ++i) collection.AddTrigger(Make("other" + std::to_string(i), {"K" + std::to_string(i)}));
  });
  adder->AddEvent("Hit");
  adder->IsEnabled(true);
  collection.AddTrigger(adder);
  collection.DoAction(std::make_shared<FunctionContext>("Hit"));
  EXPECT_EQ(fired, (std::vector<std::string>{"adder"}));
  collection.DoAction(std::make_shared<FunctionContext>("Hit"));
  EXPECT_EQ(fired, (std::vector<std::string>{"adder", "adder", "late:Hit"}));
}

TEST_F(TriggerTest, ATriggerOutlivingItsCollectionNoLongerPointsIntoIt) {
  auto trigger = Make("t", {"A"});
  {
    TriggerCollection collection;
    collection.AddTrigger(trigger);
  }
  EXPECT_EQ(trigger->Collection(), nullptr);
  EXPECT_THROW(trigger->AddEvent("B"), InvalidOperationException);
}

}  // namespace
}  // namespace Vessa::Controlling
