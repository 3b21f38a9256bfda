#include "framework/foundation/disposable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

std::vector<std::string>* g_released = nullptr;

class Subscription : public IDisposable {
public:
  explicit Subscription(std::string name, bool fail = false) : name_(std::move(name)), fail_(fail) {}
  void Dispose() override {
    g_released->push_back(name_);
    if (fail_) throw InvalidOperationException("cannot release " + name_);
  }

private:
  std::string name_;
  bool fail_;
};

// A framework object that is also disposable: released through Destroy.
class Module : public Object, public IDisposable {
public:
  VESSA_DECLARE_TYPE()
  Module() = default;
  explicit Module(std::string name) : name_(std::move(name)) {}
  void Dispose() override { g_released->push_back("dispose " + name_); }

protected:
  void Destroy() override {
    g_released->push_back("destroy " + name_);
    Object::Destroy();
  }

private:
  std::string name_;
};

struct Plain {
  int value = 0;
};

}  // namespace
}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::Module, "Vessa.Tests.Module", &Vessa::Object::StaticType())

namespace Vessa {
namespace {

class DisposeCollectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Testing::ManualDevice::Install();
    g_released = &released;
  }
  void TearDown() override { g_released = nullptr; }
  std::shared_ptr<Testing::ManualDevice> device;
  std::vector<std::string> released;
  std::shared_ptr<DisposeCollector> Listeners;
};

TEST_F(DisposeCollectorTest, AddingCreatesTheBagAndNullChangesNothing) {
  Listeners += nullptr;
  EXPECT_EQ(Listeners, nullptr);
  Listeners += std::shared_ptr<Subscription>();
  EXPECT_EQ(Listeners, nullptr);

  auto a = std::make_shared<Subscription>("a");
  Listeners += a;
  ASSERT_NE(Listeners, nullptr);
  const auto bag = Listeners;
  Listeners += nullptr;
  EXPECT_EQ(Listeners, bag);
  EXPECT_EQ(Listeners->Count(), 1u);
  EXPECT_EQ(Listeners + std::make_shared<Subscription>("b"), bag);
  EXPECT_EQ(bag->Count(), 2u);
}

TEST_F(DisposeCollectorTest, RemovingAnswersNullOnceEmpty) {
  auto a = std::make_shared<Subscription>("a");
  auto b = std::make_shared<Subscription>("b");
  Listeners -= a;  // absent stays absent
  EXPECT_EQ(Listeners, nullptr);

  Listeners += a;
  const auto bag = Listeners;
  Listeners -= b;  // never added: the bag stays
  EXPECT_EQ(Listeners, bag);
  Listeners -= nullptr;
  EXPECT_EQ(Listeners, bag);
  Listeners -= a;
  EXPECT_EQ(Listeners, nullptr);
}

TEST_F(DisposeCollectorTest, AnItemIsTheSameObjectThroughAnyOfItsBases) {
  auto module = std::make_shared<Module>("m");
  Listeners += module;
  Listeners += std::make_shared<Subscription>("other");
  EXPECT_TRUE(Listeners->Contains(std::shared_ptr<IDisposable>(module)));
  Listeners -= std::shared_ptr<IDisposable>(module);
  ASSERT_NE(Listeners, nullptr);
  EXPECT_FALSE(Listeners->Contains(std::shared_ptr<Object>(module)));
  EXPECT_EQ(Listeners->Count(), 1u);
}

TEST_F(DisposeCollectorTest, DisposeReleasesEachItemInOrderAndEmptiesTheBag) {
  auto twice = std::make_shared<Subscription>("twice");
  Listeners += std::make_shared<Module>("m");
  Listeners += twice;
  Listeners += std::make_shared<Plain>();  // kept alive, not released
  Listeners += twice;
  Listeners += std::make_shared<Subscription>("last");
  Listeners->Dispose();
  // A framework object goes through Destroy, whose base disposes it.
  EXPECT_EQ(released, (std::vector<std::string>{"destroy m", "dispose m", "twice", "twice", "last"}));
  EXPECT_EQ(Listeners->Count(), 0u);

  Listeners += std::make_shared<Subscription>("later");
  Listeners->Dispose();
  EXPECT_EQ(released.back(), "later");
}

TEST_F(DisposeCollectorTest, AFailingReleaseIsLoggedAndTheNextItemsAreStillReleased) {
  Listeners += std::make_shared<Subscription>("a");
  Listeners += std::make_shared<Subscription>("bad", true);
  Listeners += std::make_shared<Subscription>("c");
  EXPECT_NO_THROW(Listeners->Dispose());
  EXPECT_EQ(released, (std::vector<std::string>{"a", "bad", "c"}));
  EXPECT_EQ(Listeners->Count(), 0u);
  const auto errors = device->Logs(LogMessageType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Message.TryGetRef<LoggedException>()->Message(), "cannot release bad");
}

TEST_F(DisposeCollectorTest, SequenceFormsSkipNullsAndRemoveOneOccurrenceEach) {
  auto a = std::make_shared<Subscription>("a");
  auto b = std::make_shared<Subscription>("b");
  std::vector<std::shared_ptr<Subscription>> items{a, nullptr, b, a};
  Listeners += items;
  ASSERT_NE(Listeners, nullptr);
  EXPECT_EQ(Listeners->Count(), 3u);
  Listeners -= std::vector<std::shared_ptr<Subscription>>{a, b};
  ASSERT_NE(Listeners, nullptr);
  EXPECT_EQ(Listeners->Count(), 1u);
  Listeners -= std::vector<std::shared_ptr<Subscription>>{a};
  EXPECT_EQ(Listeners, nullptr);

  std::shared_ptr<DisposeCollector> none;
  none += std::vector<std::shared_ptr<Subscription>>{nullptr};
  EXPECT_EQ(none, nullptr);
}

TEST_F(DisposeCollectorTest, ItemsAddedWhileDisposingWaitForTheNextDispose) {
  class Readder : public IDisposable {
  public:
    explicit Readder(std::shared_ptr<DisposeCollector>* bag) : bag_(bag) {}
    void Dispose() override {
      g_released->push_back("readder");
      *bag_ += std::make_shared<Subscription>("added during dispose");
    }

  private:
    std::shared_ptr<DisposeCollector>* bag_;
  };
  Listeners += std::make_shared<Readder>(&Listeners);
  Listeners->Dispose();
  EXPECT_EQ(released, (std::vector<std::string>{"readder"}));
  ASSERT_EQ(Listeners->Count(), 1u);
  Listeners->Dispose();
  EXPECT_EQ(released.back(), "added during dispose");
}

TEST_F(DisposeCollectorTest, ABagInABagIsReleasedWithIt) {
  std::shared_ptr<DisposeCollector> inner;
  inner += std::make_shared<Subscription>("inner");
  Listeners += inner;
  Listeners->Dispose();
  EXPECT_EQ(released, (std::vector<std::string>{"inner"}));
}

}  // namespace
}  // namespace Vessa
