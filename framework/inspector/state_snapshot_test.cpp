// The display trees the host receives: value conversion, the reactive-tree
// snapshot and the mapping snapshot, and walks over trees too deep for a
// recursive walk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/inspector/internal/display_tree_walk.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/net/redaction.h"
#include "framework/inspector/state_snapshot.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"

namespace StateMonitoring {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;

// Reads one level and keeps its order, so comparing with a list checks the sorting as well.
std::vector<std::string> Texts(const StateNode& node) {
  std::vector<std::string> texts;
  for (const auto& child : node.ChildNodes) texts.push_back(child->Text.value_or("<null>"));
  return texts;
}

class Snapshots : public ::testing::Test {
protected:
  // Runs once, before the first test of the suite. Login must be known to ObjectType by then, or
  // StateNode::FromObject would show it as a single text node without members.
  static void SetUpTestSuite() { StateMonitorModelFormatter::Initialize(); }
};

TEST_F(Snapshots, ValuesBecomeDisplayNodes) {
  // With its quotes the text has 402 characters and is cut at 300: the opening quote and 299 x
  // remain, and the closing quote is lost.
  const std::string longText(400, 'x');
  const struct {
    const char* Name;
    Boxed Value;
    std::string Text;
  } cases[] = {
      {"null", Boxed(), "null"},
      {"text", Boxed(std::string("hi")), "\"hi\""},
      {"long text loses its closing quote", Boxed(longText), "\"" + std::string(299, 'x')},
      {"integer", Boxed(5), "5"},
      {"boolean", Boxed(true), Boxed(true).ToDebugString()},
  };
  for (const auto& c : cases) {
    const auto node = StateNode::FromObject(c.Value);
    ASSERT_NE(node, nullptr) << c.Name;
    EXPECT_EQ(node->Text, c.Text) << c.Name;
    EXPECT_EQ(node->Icon, "*CoreIcon|Value") << c.Name;
    EXPECT_TRUE(node->ChildNodes.empty()) << c.Name;
    // The conversion fills in text and icon but leaves Name unset.
    EXPECT_EQ(node->Name, std::nullopt) << c.Name;
  }
}

TEST_F(Snapshots, ARegisteredRecordShowsItsJsonMembers) {
  auto login = std::make_shared<Login>();
  login->Name = "Development";
  const auto node = StateNode::FromObject(Boxed(login));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Icon, "*CoreIcon|Object");
  ASSERT_TRUE(node->Text.has_value());
  // Just the braces are checked, since what stands between them is the record's own text form.
  EXPECT_EQ(node->Text->front(), '{');
  EXPECT_EQ(node->Text->back(), '}');
  const auto texts = Texts(*node);
  // Members become children that read "key : value", with text values in quotes.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Name : \"Development\""), texts.end())
      << ::testing::PrintToString(texts);
}

TEST_F(Snapshots, TheTreeSnapshotShowsEveryNodeSorted) {
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  tree->SetData("b", 1);
  tree->SetData("b.y", 2);
  tree->SetData("b.x", std::string("t"));
  // Set after b and set twice: the snapshot must still list a first, and its counter must read 2.
  tree->SetData("a", 3);
  tree->SetData("a", 4);

  const auto top = BuildTreeSnapshot(*tree);
  EXPECT_EQ(top->Name, "RezTree");
  EXPECT_EQ(top->Text, "RezTree");
  EXPECT_EQ(top->Icon, "*CoreIcon|Node");
  ASSERT_EQ(Texts(*top), (std::vector<std::string>{"a", "b"}));

  const StateNode& a = *top->ChildNodes[0];
  EXPECT_EQ(a.Name, "Rez");
  EXPECT_EQ(a.Icon, "*CoreIcon|Value");
  EXPECT_EQ(a.Info, "@0 #2");
  EXPECT_TRUE(a.Preview.has_value());

  // A node with children is a folder even when it also holds a value.
  const StateNode& b = *top->ChildNodes[1];
  EXPECT_EQ(b.Icon, "*CoreIcon|Folder");
  EXPECT_EQ(Texts(b), (std::vector<std::string>{"x", "y"}));
}

// The network log's rule: a secret's value never reaches the host, neither
// from a tree node nor from a logged message.
TEST_F(Snapshots, SecretsShowTheMark) {
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  tree->SetData("Account.Password", std::string("hunter2-secret"));
  tree->SetData("Account.UserId", std::string("ana"));
  const auto snapshot = BuildTreeSnapshot(*tree);
  std::vector<std::string> previews;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const StateNode&)> walk = [&](const StateNode& n) {
    // A node's text is the last part of its path, so Account.Password is recorded as "Password="
    // followed by its preview.
    previews.push_back(n.Text.value_or("") + "=" + n.Preview.value_or(""));
    for (const auto& child : n.ChildNodes) walk(*child);
  };
  walk(*snapshot);
  // Looks at all the nodes, so the value may not turn up under another node either.
  for (const auto& p : previews) EXPECT_EQ(p.find("hunter2"), std::string::npos) << p;
  EXPECT_NE(std::find(previews.begin(), previews.end(), "Password=******"), previews.end())
      << ::testing::PrintToString(previews);

  // The message arrives with its password already masked. The mark is shown without quotes because
  // the field is recognised by its name and its value replaced, not displayed as text.
  const auto logged = StateNode::FromObject(Boxed(std::make_shared<Vessa::Networking::Redaction::RedactedMessage>(
      "Vavovi.LoginModel.PasswordLoginV2", R"({"UserId":"ana","Password":"******"})")));
  const auto texts = Texts(*logged);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Password : ******"), texts.end())
      << ::testing::PrintToString(texts);
  // A JSON form that still held one is masked on its own.
  EXPECT_EQ(Texts(*StateNode::FromObject(Boxed(std::make_shared<Vessa::Networking::Redaction::RedactedMessage>(
                "T", R"({"OpToken":"abc123"})"))))
                .back(),
            "OpToken : ******");
}

// The root of the source does not appear as a child, so an empty tree gives the titled node alone.
TEST_F(Snapshots, AnEmptyTreeIsOneNode) {
  Vessa::Rez::RezTree tree;
  EXPECT_TRUE(BuildTreeSnapshot(tree)->ChildNodes.empty());
}

TEST_F(Snapshots, ADeepTreeIsCutAtTheSnapshotDepth) {
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  std::string path = "n";
  // Starts with one level and adds 275 (i runs from 1 to 275), which makes 276 levels, 20 more
  // than the snapshot keeps.
  for (std::size_t i = 1; i < MaxSnapshotDepth + 20; ++i) path += ".n";
  tree->SetData(path, 1);

  const auto top = BuildTreeSnapshot(*tree);
  std::size_t depth = 0;
  const StateNode* node = top.get();
  // Counts the real nodes below the top and stops in front of the "..." child, so depth ends at
  // the last node that kept its own fields.
  while (!node->ChildNodes.empty() && node->ChildNodes[0]->Text != "...") {
    node = node->ChildNodes[0].get();
    ++depth;
  }
  EXPECT_EQ(depth, MaxSnapshotDepth);
  ASSERT_EQ(node->ChildNodes.size(), 1u);
  EXPECT_EQ(node->ChildNodes[0]->Text, "...");
}

// A chain far deeper than the stack would allow a recursive walk.
TEST_F(Snapshots, AWalkSurvivesAVeryDeepSource) {
  struct Chain {
    std::vector<const Chain*> Children;
  };
  constexpr std::size_t levels = 300000;
  // Sized once and not resized later, so the pointers between its elements stay valid.
  std::vector<Chain> chain(levels);
  // Stops one short of the end: the last element has no successor and keeps an empty child list.
  for (std::size_t i = 0; i + 1 < levels; ++i) chain[i].Children = {&chain[i + 1]};

  StateNode top;
  std::size_t filled = 0;
  Internal::WalkDisplayTree(
      chain[0], top, [](const Chain& c) -> const auto& { return c.Children; },
      [&filled](const Chain&, StateNode& s) {
        s.Text = "n";
        ++filled;
      },
      MaxSnapshotDepth);
  // Neither the source's root nor the "..." node is passed to the fill function, so the count
  // equals the number of levels kept.
  EXPECT_EQ(filled, MaxSnapshotDepth);

  // The same walk without a bound still returns; the nodes are released
  // level by level so that their destruction does not recurse either.
  StateNode unbounded;
  // The bound equals the number of source nodes, and the deepest of them is levels - 1 below the
  // root, so nothing is cut.
  Internal::WalkDisplayTree(
      chain[0], unbounded, [](const Chain& c) -> const auto& { return c.Children; },
      [](const Chain&, StateNode& s) { s.Text = "n"; }, levels);
  std::shared_ptr<StateNode> next = unbounded.ChildNodes.empty() ? nullptr : unbounded.ChildNodes[0];
  unbounded.ChildNodes.clear();
  std::size_t count = 0;
  while (next) {
    ++count;
    // The grandchild is taken over before the list is cleared. Each node then dies with no
    // children; clearing first would destroy the rest of the chain through nested destructors and
    // could exhaust the stack.
    auto after = next->ChildNodes.empty() ? nullptr : next->ChildNodes[0];
    next->ChildNodes.clear();
    next = std::move(after);
  }
  // The first source node is represented by `unbounded` itself, which leaves 299999 nodes below
  // it.
  EXPECT_EQ(count, levels - 1);
}

struct Widget : Vessa::RootObject {
  static const Vessa::Type& StaticType() {
    // A function-local static, built on first use, so that callers all get the same Type object.
    static const Vessa::Type t(Vessa::Type::Init{"Testing.Widget"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
};
struct WidgetFactory : Vessa::RootObject, Vessa::Rez::IRezProducer<Widget> {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.WidgetFactory"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::shared_ptr<Widget> Produce(const NullableString& name) override {
    // A null name or any name other than "known" yields no widget, which the mapper records as a
    // failure.
    return name && *name == "known" ? std::make_shared<Widget>() : nullptr;
  }
  bool Recycle(const NullableString&, const std::shared_ptr<Widget>&) override { return false; }
};

TEST_F(Snapshots, TheMappingSnapshotHasSixSections) {
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  const auto top = BuildMappingSnapshot(*mapper);
  EXPECT_EQ(top->Name, "RezMapping");
  EXPECT_EQ(top->Icon, "*CoreIcon|Mapping");
  EXPECT_EQ(Texts(*top),
            (std::vector<std::string>{"Object", "Handler", "Producer", "Assembler", "Mediator", "Disabled"}));
  // Empty sections stay in the snapshot, unlike empty types, which AddCollections leaves out.
  for (const auto& section : top->ChildNodes) EXPECT_TRUE(section->ChildNodes.empty()) << *section->Text;
}

TEST_F(Snapshots, ProducerRecordsShowSuccessesAndFailures) {
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  const auto handle = mapper->ProvideProducer<Widget>(std::make_shared<WidgetFactory>());
  // Five hits under one name and three misses under another, so that successes and failures land
  // in separate name records.
  for (int i = 0; i < 5; ++i) mapper->Produce<Widget>(std::string("known"));
  for (int i = 0; i < 3; ++i) mapper->Produce<Widget>(std::string("lost"));
  const auto top = BuildMappingSnapshot(*mapper);
  // Index 2 is the Producer section; the order is fixed by BuildMappingSnapshot.
  const StateNode& producers = *top->ChildNodes[2];
  ASSERT_EQ(producers.ChildNodes.size(), 1u);
  const StateNode& type = *producers.ChildNodes[0];
  EXPECT_EQ(type.Name, "Type");
  EXPECT_EQ(type.Icon, "*CoreIcon|Produce");
  EXPECT_EQ(type.Preview, "[1 items]");
  ASSERT_EQ(type.ChildNodes.size(), 1u);
  const StateNode& info = *type.ChildNodes[0];
  EXPECT_EQ(info.Name, "Info");
  EXPECT_EQ(info.Preview, "Preset");
  // Names are sorted too, and a name that never produced anything is still listed.
  ASSERT_EQ(Texts(info), (std::vector<std::string>{"known", "lost"}));
  EXPECT_EQ(info.ChildNodes[0]->Preview, "5");
  EXPECT_EQ(info.ChildNodes[0]->Status, "Normal");
  // The number of successes stays in front even when it is zero.
  EXPECT_EQ(info.ChildNodes[1]->Preview, "0 (failed:3)");
  EXPECT_EQ(info.ChildNodes[1]->Status, "Error");
  EXPECT_EQ(info.ChildNodes[1]->Icon, "*CoreIcon|Input");
  handle->Dispose();
}

}  // namespace
}  // namespace StateMonitoring
