/*
 * Exercises the base objects through small subclasses that count or record the calls made to them.
 * Construction and resource entries are observed on a manual device installed before each test,
 * while destruction is observed through the subclasses' own counters and call lists. Together the
 * tests fix the naming fallback, the order stop then dispose, and the rule that an object without
 * a key logs no access.
 */
#include "framework/foundation/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/disposable.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

class NamedThing : public Object {
public:
  VESSA_DECLARE_TYPE()
  NullableString name;
  // Shows that assigning through Name(value) reaches the SetName override exactly once.
  int setCalls = 0;

protected:
  NullableString GetName() const override { return name; }
  void SetName(const NullableString& value) override {
    ++setCalls;
    name = value;
  }
};

class DisposableThing : public Object, public IDisposable {
public:
  VESSA_DECLARE_TYPE()
  int disposed = 0;
  // Counts calls and does not guard against repeats, so a test can see each Destroy that gets
  // through.
  void Dispose() override { ++disposed; }
};

class KeyedThing : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()
  explicit KeyedThing(NullableString key) : ResourceObject(std::move(key)) {}
  // Leaves the key null, as the ResourceObject default does.
  KeyedThing() = default;
};

// Records its life-cycle calls; disposable, so the base destruction shows.
class Engine : public SystemObject, public IDisposable {
public:
  VESSA_DECLARE_TYPE()
  bool started = false;
  // The calls in the order they came. The order is what matters here, so a counter for each call
  // would not be enough.
  std::vector<std::string> calls;
  bool IsStarted() const override { return started; }
  void Start() override {
    calls.emplace_back("Start");
    started = true;
  }
  void Stop() override {
    calls.emplace_back("Stop");
    started = false;
  }
  void Dispose() override { calls.emplace_back("Dispose"); }
};

}  // namespace
}  // namespace Vessa

// Each definition names the descriptor of the class's direct base, so the chain of types follows
// the C++ inheritance.
VESSA_DEFINE_TYPE(Vessa::Engine, "Vessa.Tests.Engine", &Vessa::SystemObject::StaticType())
VESSA_DEFINE_TYPE(Vessa::NamedThing, "Vessa.Tests.NamedThing", &Vessa::Object::StaticType())
VESSA_DEFINE_TYPE(Vessa::DisposableThing, "Vessa.Tests.DisposableThing", &Vessa::Object::StaticType())
VESSA_DEFINE_TYPE(Vessa::KeyedThing, "Vessa.Tests.KeyedThing", &Vessa::ResourceObject::StaticType())

namespace Vessa {
namespace {

class ObjectTest : public ::testing::Test {
protected:
  // The device has to be in place before a test builds an object, because the Object constructor
  // reports to whichever device is current at that moment.
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
};

TEST_F(ObjectTest, ToStringIsTheFullTypeNameUntilTheObjectHasAName) {
  NamedThing thing;
  EXPECT_EQ(thing.ToString(), "Vessa.Tests.NamedThing");
  EXPECT_EQ(thing.Name(), std::nullopt);
  thing.Name("Alpha");
  EXPECT_EQ(thing.setCalls, 1);
  EXPECT_EQ(thing.ToString(), "Alpha");
  // An empty name is still a name.
  thing.Name(std::string());
  EXPECT_EQ(thing.ToString(), "");
}

TEST_F(ObjectTest, ConstructionReportsTheObjectOnceToTheCurrentDevice) {
  NamedThing a;
  auto b = std::make_shared<KeyedThing>("k");
  // One report for each object: the constructor in Object makes it, and the subclasses add none of
  // their own.
  EXPECT_EQ(device->CreatedObjectCount(), 2u);
  // The cast gives the same Object pointer that the constructor handed to the device.
  EXPECT_TRUE(device->WasCreated(static_cast<Object*>(&a)));
  EXPECT_TRUE(device->WasCreated(static_cast<Object*>(b.get())));
}

TEST_F(ObjectTest, DestroyDisposesOnlyObjectsThatAreDisposable) {
  auto disposable = std::make_shared<DisposableThing>();
  Object::DestroyObject(disposable);
  Object::DestroyObject(disposable.get());
  // Both overloads end in the same Destroy, which keeps no record of earlier calls, so destroying
  // twice disposes twice.
  EXPECT_EQ(disposable->disposed, 2);

  NamedThing plain;
  Object::DestroyObject(&plain);  // nothing to do, nothing to fail
  Object::DestroyObject(nullptr);
  Object::DestroyObject(std::shared_ptr<Object>());
}

TEST_F(ObjectTest, MarkAccessReachesTheResourceLogOnlyWithAKey) {
  struct Case {
    NullableString Key;
    NullableString Message;
    bool Logged;
  };
  // A null and an empty key both silence the entry, even with a message; with a key, an entry is
  // made whether or not there is a message.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false},
      {std::nullopt, "m", false},
      {"", "m", false},
      {"card.1", std::nullopt, true},
      {"card.1", "m", true},
  };
  for (const auto& c : cases) {
    // Every case shares one device, so earlier entries are cleared to let the count of one hold
    // for each case.
    device->ClearLogs();
    KeyedThing thing(c.Key);
    // A null message selects the overload without arguments, which logs a null message, so
    // c.Message is the expected value on both paths.
    if (c.Message) thing.MarkAccess(c.Message);
    else thing.MarkAccess();
    const auto logs = device->ResourceLogs();
    if (!c.Logged) {
      EXPECT_TRUE(logs.empty()) << c.Key.value_or("<null>");
      continue;
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], (Testing::ResourceLogEntry{c.Key, c.Message}));
  }
}

TEST_F(ObjectTest, DestroyStopsAStartedSystemObjectBeforeTheBaseDestruction) {
  Engine running;
  running.Start();
  Object::DestroyObject(&running);
  // Stop comes from SystemObject::Destroy and Dispose from the base call after it.
  EXPECT_EQ(running.calls, (std::vector<std::string>{"Start", "Stop", "Dispose"}));

  Engine idle;
  Object::DestroyObject(&idle);
  // IsStarted is false here, so Stop is skipped, but the object is still disposed.
  EXPECT_EQ(idle.calls, (std::vector<std::string>{"Dispose"}));
}

TEST_F(ObjectTest, DescriptorsChainToObject) {
  EXPECT_TRUE(SystemObject::StaticType().IsAbstract());
  EXPECT_TRUE(SystemObject::StaticType().IsSubclassOf(Object::StaticType()));
  EXPECT_TRUE(ObjectWithId::StaticType().IsSubclassOf(Object::StaticType()));
  EXPECT_TRUE(Object::StaticType().IsAbstract());
  EXPECT_TRUE(ResourceObject::StaticType().IsSubclassOf(Object::StaticType()));
  // Looks the name up by its number, which ties LimitedInOneThread to the value 4 in the enum's
  // name table.
  EXPECT_EQ(TypeOf<MultiThreadSecurityMethods>().FindEnumValue(4)->Name, "LimitedInOneThread");
}

}  // namespace
}  // namespace Vessa
