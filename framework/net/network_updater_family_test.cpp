// Updater families: their names, registration and the views the inspector
// and the exchange visitor get of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/network_test_support.h"
#include "framework/net/network_updater.h"
#include "testing/manual_device.h"

namespace Vessa::Networking {
namespace {

using Testing::Notice;
using Testing::Pong;

template <class T>
class NullUpdater final : public NetworkUpdater<T> {
protected:
  void Execute(NetworkClient&, const Boxed&, const std::shared_ptr<T>&, const INetworkInfo&) override {}
};

class TestFamily final : public NetworkUpdaterFamily {
public:
  VESSA_DECLARE_TYPE()
  TestFamily() = default;
  TestFamily(NullableString key, NullableString name) : NetworkUpdaterFamily(std::move(key), std::move(name)) {}
  explicit TestFamily(NullableString key) : NetworkUpdaterFamily(std::move(key)) {}
  TestFamily(NullableString key, NullableString name, NullableString version)
      : NetworkUpdaterFamily(std::move(key), std::move(name), std::move(version)) {}
  using NetworkUpdaterFamily::RegisterUpdater;
};
VESSA_DEFINE_TYPE(TestFamily, "Test.Protocol.TestFamily", &NetworkUpdaterFamily::StaticType())

// Records elements as "name[attr=value,...]".
class RecordingWriter final : public NodeQuery::INodeWriter {
public:
  void AddElement(const NullableString& name, const Action& action) override {
    Elements.push_back(name.value_or("?") + "[");
    ++depth_;
    if (action) action(*this);
    --depth_;
    Elements.back() += "]";
    if (depth_ > 0) Elements.back() += "(nested)";
  }
  void SetValue(const NullableString&) override {}
  void SetAttribute(const NullableString& name, const Boxed& value) override {
    std::string& e = Elements.back();
    if (e.back() != '[') e += ",";
    e += name.value_or("?") + "=" + NodeQuery::NodeValueText(value).value_or("null");
  }
  std::vector<std::string> Elements;

private:
  int depth_ = 0;
};

class NetworkUpdaterFamilyTest : public ::testing::Test {
protected:
  void SetUp() override { Vessa::Testing::ManualDevice::Install(); }
};

TEST_F(NetworkUpdaterFamilyTest, ConstructorsNameTheFamily) {
  struct Case {
    const char* Name;
    std::shared_ptr<TestFamily> Family;
    NullableString Key, FamilyName, Version;
  };
  const Case cases[] = {
      {"()", std::make_shared<TestFamily>(), "Test.Protocol.TestFamily", "Test.Protocol.TestFamily", "0"},
      {"(key)", std::make_shared<TestFamily>("k"), "k", "Test.Protocol.TestFamily", "0"},
      {"(key, name)", std::make_shared<TestFamily>("k", "Vavovi.Protocol"), "k", "Vavovi.Protocol", "0"},
      {"(key, name, version)", std::make_shared<TestFamily>("k", "n", "3"), "k", "n", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Family->Key(), c.Key);
    EXPECT_EQ(c.Family->GetName(), c.FamilyName);
    EXPECT_EQ(c.Family->Version(), c.Version);
    EXPECT_EQ(c.Family->ToString(), *c.FamilyName);
  }
  // An absent name falls back to the type's text.
  EXPECT_EQ(TestFamily("k", std::nullopt).ToString(), "Test.Protocol.TestFamily");
}

TEST_F(NetworkUpdaterFamilyTest, RegistrationKeepsOrderAndRefusesDuplicatesAndNull) {
  TestFamily family("k", "n");
  auto pong = std::make_shared<NullUpdater<Pong>>();
  auto notice = std::make_shared<NullUpdater<Notice>>();
  family.RegisterUpdater(notice);
  family.RegisterUpdater(pong);
  EXPECT_THROW(family.RegisterUpdater(std::make_shared<NullUpdater<Pong>>()), DuplicateKeyException);
  try {
    family.RegisterUpdater(nullptr);
    ADD_FAILURE() << "null accepted";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "updater");
  }
  ASSERT_EQ(family.Updaters().size(), 2u);
  EXPECT_EQ(family.Updaters()[0], notice);
  EXPECT_EQ(family.Updaters()[1], pong);
  // An updater is named by its body type's full name.
  EXPECT_EQ(pong->GetName(), "Test.Protocol.Pong");
  EXPECT_EQ(&pong->ResultType(), &Pong::StaticType());
}

TEST_F(NetworkUpdaterFamilyTest, ExchangeVisitsEveryUpdaterByNameAndIgnoresTheAnswer) {
  TestFamily family("k", "n");
  auto pong = std::make_shared<NullUpdater<Pong>>();
  family.RegisterUpdater(pong);
  family.RegisterUpdater(std::make_shared<NullUpdater<Notice>>());
  struct Visitor final : IExchange {
    Boxed Exchange(std::string_view name, Boxed value) override {
      Names.emplace_back(name);
      Values.push_back(value);
      return Boxed();
    }
    std::vector<std::string> Names;
    std::vector<Boxed> Values;
  } visitor;
  family.ExchangeProperty(visitor);
  EXPECT_EQ(visitor.Names, (std::vector<std::string>{"Test.Protocol.Pong", "Test.Protocol.Notice"}));
  EXPECT_EQ(visitor.Values[0].TryGetRef<NetworkUpdater<>>(), pong);
  EXPECT_EQ(family.Updaters().size(), 2u);
}

TEST_F(NetworkUpdaterFamilyTest, WriteInfoIsOneElementWithoutChildren) {
  TestFamily family("guid-1", "n");
  family.RegisterUpdater(std::make_shared<NullUpdater<Pong>>());
  RecordingWriter writer;
  family.WriteInfo(writer);
  EXPECT_EQ(writer.Elements, (std::vector<std::string>{"NetworkUpdaterFamily[text=guid-1,icon=*CoreIcon|Family]"}));
}

}  // namespace
}  // namespace Vessa::Networking
