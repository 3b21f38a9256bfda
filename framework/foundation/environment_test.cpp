/*
 * Checks the rules for installing a device and how Environment forwards to the current one. The
 * slot tests each use a local DeviceSlot, so they can try replacements without touching the
 * process-wide slot, which accepts a host device only once. The EnvironmentTest cases go through
 * that shared slot, using the device their fixture obtains before each test.
 */
#include "framework/foundation/environment.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

// Adds almost nothing to DefaultDevice; what matters is that its exact type differs, which is
// enough to make the slot refuse later replacements.
class HostDevice : public DefaultDevice {
public:
  std::string Location() const override { return "host"; }
};

class Service : public RootObject {
public:
  VESSA_DECLARE_TYPE()
};
class OtherService : public RootObject {
public:
  VESSA_DECLARE_TYPE()
};

}  // namespace
}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::Service, "Vessa.Tests.Service", nullptr)
VESSA_DEFINE_TYPE(Vessa::OtherService, "Vessa.Tests.OtherService", nullptr)

namespace Vessa {
namespace {

TEST(DeviceSlotTest, StartsWithTheDefaultDeviceWhichCanBeReplacedOnce) {
  Internal::DeviceSlot slot;
  EXPECT_EQ(&slot.Current(), DefaultDevice::Default().get());

  auto first = std::make_shared<Testing::ManualDevice>();
  slot.Install(first);
  EXPECT_EQ(&slot.Current(), first.get());
  // The slot compares pointers before it looks at the installed type, so repeating an installation
  // is a no-op rather than a security error.
  slot.Install(first);  // the same device again is accepted
  EXPECT_EQ(&slot.Current(), first.get());

  EXPECT_THROW(slot.Install(std::make_shared<Testing::ManualDevice>()), SecurityException);
  // Not even the built-in device can be put back once a host device is in place.
  EXPECT_THROW(slot.Install(DefaultDevice::Default()), SecurityException);
  EXPECT_EQ(&slot.Current(), first.get());
}

TEST(DeviceSlotTest, NullIsRefusedNamingDevice) {
  Internal::DeviceSlot slot;
  // A try block is used instead of EXPECT_THROW because the parameter name inside the exception is
  // checked too.
  try {
    slot.Install(nullptr);
    FAIL() << "expected an absent-argument error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "device");
  }
  EXPECT_EQ(&slot.Current(), DefaultDevice::Default().get());
}

TEST(DeviceSlotTest, OnlyTheExactDefaultClassIsReplaceable) {
  // Another plain DefaultDevice still counts as the default one...
  Internal::DeviceSlot slot;
  auto plain = std::make_shared<DefaultDevice>();
  // This changes the current device but not its exact type, so the slot remains open for the host
  // device that follows.
  slot.Install(plain);
  auto host = std::make_shared<HostDevice>();
  slot.Install(host);
  EXPECT_EQ(slot.Current().Location(), "host");
  // ...but a class derived from it is a host's device: nothing replaces it.
  EXPECT_THROW(slot.Install(std::make_shared<DefaultDevice>()), SecurityException);
  EXPECT_EQ(&slot.Current(), host.get());
}

TEST(DefaultDeviceTest, RunsQueuedActionsAtOnceAndAnswersNothing) {
  DefaultDevice device;
  int runs = 0;
  device.QueueAction([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  device.QueueAction(nullptr);  // ignored
  EXPECT_EQ(device.Location(), "");
  EXPECT_EQ(device.GetEnvironmentConfig("key"), std::nullopt);
  EXPECT_EQ(device.GetService(Service::StaticType()), nullptr);
  const float t = device.Time();
  EXPECT_GE(t, 0.0f);
  EXPECT_LT(t, 60.0f);
  // The readings may be equal; only a clock that runs backwards fails here.
  EXPECT_GE(device.Time(), t);
}

class EnvironmentTest : public ::testing::Test {
protected:
  // Within one process every test of this fixture must share one instance, because the
  // process-wide slot refuses a second host device. Each test therefore sets the values it relies
  // on.
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
};

TEST_F(EnvironmentTest, ForwardsToTheInstalledDeviceAtEachCall) {
  EXPECT_EQ(&Environment::CurrentDevice(), device.get());
  device->SetLocation("node-1");
  device->SetConfig("ServerUrl", "tcp://a");
  EXPECT_EQ(Environment::Location(), "node-1");
  EXPECT_EQ(Environment::GetConfig("ServerUrl"), "tcp://a");
  EXPECT_EQ(Environment::GetConfig("Missing"), std::nullopt);
  // Changing the location after it was read shows that Environment keeps no copy of the earlier
  // answer.
  device->SetLocation("node-2");
  EXPECT_EQ(Environment::Location(), "node-2");
}

TEST_F(EnvironmentTest, GetServiceOfTypeYieldsNullForAnObjectOfAnotherType) {
  auto service = std::make_shared<Service>();
  device->AddService(Service::StaticType(), service);
  // Registers an object under a type it does not have. The typed lookup finds it, but the dynamic
  // cast to OtherService fails and yields null instead of throwing.
  device->AddService(OtherService::StaticType(), std::make_shared<Service>());
  EXPECT_EQ(Environment::GetService(Service::StaticType()), service);
  EXPECT_EQ(Environment::GetService<Service>(), service);
  EXPECT_EQ(Environment::GetService<OtherService>(), nullptr);
}

TEST_F(EnvironmentTest, ASecondDeviceIsRefusedAndTheFirstStays) {
  device->SetLocation("first");
  // Installing the current device again passes; the two refused calls after it must leave the
  // location reading "first".
  Environment::InitializeDevice(device);
  EXPECT_THROW(Environment::InitializeDevice(std::make_shared<Testing::ManualDevice>()), SecurityException);
  EXPECT_THROW(Environment::InitializeDevice(nullptr), ArgumentNullException);
  EXPECT_EQ(Environment::Location(), "first");
}

}  // namespace
}  // namespace Vessa
