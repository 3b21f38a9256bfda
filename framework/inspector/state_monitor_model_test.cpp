// What the host relies on of the inspector family: the registry entries
// with their fixed keys, and messages that read back unchanged in each
// body encoding.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/inspector/state_monitor_model.h"
#include "framework/types/binary_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace StateMonitoring {
namespace {

using Vessa::Boxed;
using Vessa::ObjectType;

// Builds a node with its six text fields set. Calls nest to form a tree: Node("a", {Node("b")})
// has two levels.
std::shared_ptr<StateNode> Node(std::string text, std::vector<std::shared_ptr<StateNode>> children = {}) {
  // Every text set: the binary encoding writes a null text as an empty one.
  auto node = std::make_shared<StateNode>();
  node->Name = "Rez";
  node->Text = std::move(text);
  node->Preview = "p";
  node->Info = "@0 #1";
  node->Status = "Normal";
  node->Icon = "*CoreIcon|Value";
  node->ChildNodes = std::move(children);
  return node;
}

// Writes and reads with the type info of the message's own type, so the reader is told from
// outside which type to expect.
Boxed BinaryRoundTrip(const Boxed& message) {
  Vessa::BinaryDataWriter w;
  ObjectType::GetClassTypeInfo(message.GetType())->Write(&w, message);
  const auto bytes = w.ToBytes();
  Vessa::BinaryDataReader r(bytes);
  return ObjectType::GetClassTypeInfo(message.GetType())->Read(&r);
}

// Unlike the binary helper, reading gets no type from outside: ReadObject is given only the
// reader, so the type has to come from the text itself.
Boxed JsonRoundTrip(const Boxed& message) {
  Vessa::JsonDataWriter w;
  ObjectType::WriteObject(&w, message);
  // If the writer yields no text, the literal null takes its place and the reader still gets valid
  // JSON.
  Vessa::JsonDataReader r(w.ToString().value_or("null"));
  return ObjectType::ReadObject(&r);
}

// Inside this unnamed namespace the name means the fixture and hides the marker class of the same
// name. In StateMonitoring itself, after the closing brace, an unqualified use would be ambiguous.
class StateMonitorModel : public ::testing::Test {
protected:
  // Runs once before the first test of the suite; the type lookups in the tests need the family
  // registered.
  static void SetUpTestSuite() { StateMonitorModelFormatter formatter; }
};

TEST_F(StateMonitorModel, RegistersEveryTypeOnceUnderItsKey) {
  // Counted after the fixture has registered the family, so neither the direct call nor the second
  // formatter may raise it.
  const auto familiesBefore = ObjectType::Families().size();
  StateMonitorModelFormatter::Initialize();
  StateMonitorModelFormatter again;
  EXPECT_EQ(ObjectType::Families().size(), familiesBefore);

  const auto& family = StateMonitorModelFormatter::Family();
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), "a9784baf-e7ce-4ede-8ee4-38964c574a9c");
  EXPECT_EQ(family->GetName(), "StateMonitoring.StateMonitorModel");
  // The 22 are 20 record and message classes plus two enumerations; the marker class is not among
  // them and is looked up separately below. Adding a type to the family changes this number.
  ASSERT_EQ(family->TypeInfos().size(), 22u);
  const std::pair<const char*, const char*> expected[] = {
      {"StateMonitoring.StateNode", "1bdabf36-497e-474c-905b-6311cb211258"},
      {"StateMonitoring.MonitorLogMessageType", "e96a1b2e-c6e8-4394-9f14-0800975bc2a7"},
      {"StateMonitoring.MonitorNetworkDirection", "fcecfdd4-3857-4165-bf58-f7ee18584a10"},
      {"StateMonitoring.Login", "f71f1363-4c5a-4ea5-b3b2-ce9a26896db7"},
      {"StateMonitoring.AddResourceLog", "87e74220-a8c6-42ad-a30b-eb512e12754c"},
      {"StateMonitoring.AssetUpdateNotify", "fe7c0e48-8e7d-4c9e-bf31-5544e5ed0c06"},
  };
  for (const auto& [name, key] : expected) {
    const auto* info = ObjectType::GetTypeInfo(name);
    // Stops the test on a missing type, since the next check reads through the pointer.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->Key(), key) << name;
  }
  // Pins the two ends of the registration order, which match the first and last message structs in
  // the model header.
  EXPECT_EQ(family->TypeInfos().front()->RegisteredName(), "StateMonitoring.StateNode");
  EXPECT_EQ(family->TypeInfos().back()->RegisteredName(), "StateMonitoring.AssetUpdateNotify");
  EXPECT_NE(ObjectType::GetClassTypeInfo("StateMonitoring.StateMonitorModel"), nullptr);
}

TEST_F(StateMonitorModel, MessagesReadBackAsWritten) {
  auto login = std::make_shared<Login>();
  login->Name = "Development";

  auto addLog = std::make_shared<AddLog>();
  auto first = std::make_shared<LogItem>();
  first->Priority = MonitorLogMessageType::Warning;
  // Three levels deep, so child lists must be read back recursively.
  first->Value = Node("a", {Node("b", {Node("c")})});
  // The second item keeps its defaults, Debug and a null Value, so a null reference inside a list
  // has to survive too.
  addLog->Items = {first, std::make_shared<LogItem>()};

  auto networkLog = std::make_shared<AddNetworkLog>();
  auto entry = std::make_shared<NetworkLogItem>();
  entry->Priority = MonitorLogMessageType::Error;
  entry->Direction = MonitorNetworkDirection::Download;
  entry->SessionId = "Rez.Set";  // an entry of tree activity
  entry->ChannelId = "a.b";
  entry->Value = Node("5");
  networkLog->Items = {entry};

  auto resources = std::make_shared<AddResourceLog>();
  auto resource = std::make_shared<ResourceLogItem>();
  resource->Key = "PetInfo:3";
  // Empty, not null: the binary encoding writes both alike, so a null could not come back as a
  // null.
  resource->Path = "";
  resources->Items = {resource};

  auto assets = std::make_shared<AssetUpdateNotify>();
  assets->AssetKeys = {std::string("ui/main"), std::string("ui/shop")};
  auto state = std::make_shared<FullStateUpdate>();
  state->Nodes = {Node("RezTree"), Node("RezMapping")};

  // The last three messages have no fields and check that an empty body survives both encodings.
  const std::pair<const char*, Boxed> cases[] = {
      {"login", Boxed(login)},
      {"log batch", Boxed(addLog)},
      {"network batch", Boxed(networkLog)},
      {"resource batch", Boxed(resources)},
      {"asset notice", Boxed(assets)},
      {"full state", Boxed(state)},
      {"login result", Boxed(std::make_shared<LoginResult>())},
      {"get assets", Boxed(std::make_shared<GetAssets>())},
      {"full state notice", Boxed(std::make_shared<RequestFullStateNotify>())},
  };
  for (const auto& [name, message] : cases) {
    // The message read back is a new object, so this has to compare content, not identity.
    EXPECT_TRUE(ObjectType::ObjectEquals(BinaryRoundTrip(message), message)) << name << " (binary)";
    EXPECT_TRUE(ObjectType::ObjectEquals(JsonRoundTrip(message), message)) << name << " (json)";
  }
}

// Checks the list alone. The node's texts are left null, which the binary encoding does not keep
// apart from empty, so comparing whole nodes would not fit here.
TEST_F(StateMonitorModel, AbsentChildListsReadBackEmpty) {
  auto node = std::make_shared<StateNode>();
  const auto back = BinaryRoundTrip(Boxed(node)).TryGetRef<StateNode>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->ChildNodes.empty());
}

// Warning and Download both have the value 2, so written as numbers the two fields would look
// alike. The searches demand the names, with no space after the colon.
TEST_F(StateMonitorModel, EnumerationsAreWrittenByName) {
  auto entry = std::make_shared<NetworkLogItem>();
  entry->Priority = MonitorLogMessageType::Warning;
  entry->Direction = MonitorNetworkDirection::Download;
  Vessa::JsonDataWriter w;
  ObjectType::WriteObject(&w, Boxed(entry));
  // A writer without text gives an empty string here, and both searches then fail.
  const std::string json = w.ToString().value_or("");
  EXPECT_NE(json.find("\"Priority\":\"Warning\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"Direction\":\"Download\""), std::string::npos) << json;
}

}  // namespace
}  // namespace StateMonitoring
