#include "framework/data/raw_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/data/raw_node_writer.h"

namespace Vessa::NodeQuery {
namespace {

using Node = std::shared_ptr<RawNode>;

Node Make(const char* name, const char* value = nullptr) {
  return std::make_shared<RawNode>(name ? NullableString(name) : std::nullopt,
                                   value ? NullableString(value) : std::nullopt);
}

std::vector<std::string> Names(const INodeReader& r) {
  std::vector<std::string> out;
  for (const auto& n : r.NodeNames()) out.push_back(n.value_or("<null>"));
  return out;
}

std::vector<std::string> AttributeTexts(const INodeReader& r) {
  std::vector<std::string> out;
  for (const auto& a : r.Attributes()) out.push_back(a.Name.value_or("<null>") + "=" + a.Value.value_or("<null>"));
  return out;
}

// A small tree: root(value v, a=1, b=2) with children x(y) and z.
Node Sample() {
  auto root = Make("root", "v");
  root->SetAttribute("a", "1");
  root->SetAttribute("b", "2");
  auto x = root->AddNode("x");
  x->AddNode("y")->SetNodeValue("deep");
  root->AddNode("z");
  return root;
}

TEST(RawNodeTest, NewNodeIsEmpty) {
  RawNode node;
  EXPECT_TRUE(node.Exist());
  EXPECT_EQ(node.ChildCount(), 0);
  EXPECT_EQ(node.AttributeCount(), 0);
  EXPECT_FALSE(node.Node(0)->Exist());
  EXPECT_FALSE(node.Nodes().Any());
  EXPECT_EQ(node.GetAttribute("a"), std::nullopt);
  EXPECT_EQ(node.Item(0), nullptr);
  EXPECT_EQ(node.ToString(), "Vessa.NodeQuery.RawNode");
  EXPECT_EQ(RawNode("n").ToString(), "n");
  EXPECT_EQ(RawNode(std::string()).ToString(), "Vessa.NodeQuery.RawNode");
}

TEST(RawNodeTest, MissesGiveTheEmptyReaderAllTheWayDown) {
  auto root = Sample();
  for (const auto& miss : {root->Node(-1), root->Node(root->ChildCount()), root->Node("nope")}) {
    EXPECT_FALSE(miss->Exist());
    EXPECT_EQ(miss->NodeValue(), std::string());
    EXPECT_EQ(miss->NodeName(), std::string());
    EXPECT_EQ(miss->GetAttribute("a"), std::string());
    EXPECT_EQ(miss->ToString(), "");
    EXPECT_EQ(miss->Node("any"), EmptyNodeReader::Empty());
    EXPECT_EQ(miss->Node(0), EmptyNodeReader::Empty());
    EXPECT_FALSE(miss->Nodes().Any());
    EXPECT_FALSE(miss->Attributes().Any());
  }
  EXPECT_EQ(root->Node("x")->Node("y")->NodeValue(), "deep");
  EXPECT_EQ(root->Node("x")->Node("q")->Node("r")->NodeValue(), "");
}

TEST(RawNodeTest, ChildSequencesByName) {
  auto root = Make("r");
  root->AddNode("b");
  root->AddNode("c");
  root->AddNode("b")->SetNodeValue("2");
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"b", "c", "b"}));
  EXPECT_EQ(root->Nodes("b").Count(), 2);
  EXPECT_EQ(root->Nodes("b").ToList()[1]->NodeValue(), "2");
  EXPECT_EQ(root->Node("b")->NodeValue(), std::nullopt);
  EXPECT_EQ(root->Nodes(NullableString()).Count(), 0);
  // A sequence is re-read on every walk.
  auto seq = root->Nodes();
  root->AddNode("d");
  EXPECT_EQ(seq.Count(), 4);
}

TEST(RawNodeTest, ChangingANodeWhileWalkingItFails) {
  auto root = Sample();
  EXPECT_THROW(
      {
        for (const auto& child : root->Nodes()) {
          (void)child;
          root->AddNode("more");
        }
      },
      InvalidOperationException);
  EXPECT_THROW(
      {
        for (const auto& a : root->Attributes()) {
          (void)a;
          root->SetAttribute("c", "3");
        }
      },
      InvalidOperationException);
  EXPECT_THROW(
      {
        for (const auto& n : root->NodeNames()) {
          (void)n;
          root->RemoveAll("z");
        }
      },
      InvalidOperationException);
}

TEST(RawNodeTest, SequenceKeepsATemporaryNodeAlive) {
  int n = 0;
  for (const auto& child : RawNode::FromReader(Sample())->Nodes()) n += child->Exist() ? 1 : 0;
  EXPECT_EQ(n, 2);
}

TEST(RawNodeTest, AttributeForms) {
  RawNode node("n");
  node.SetAttribute(std::string(), NullableString("x"));
  node.SetAttribute(NullableString(), NullableString("x"));
  EXPECT_EQ(node.AttributeCount(), 0);
  EXPECT_FALSE(node.HasAttributeMap());

  node.SetAttribute("k", NullableString());  // text form: stored as null
  EXPECT_EQ(node.AttributeCount(), 1);
  EXPECT_EQ(node.GetAttribute("k"), std::nullopt);
  node.SetAttribute("k", Boxed());  // object form: null removes
  EXPECT_EQ(node.AttributeCount(), 0);

  node.SetAttribute("t", Boxed(true));
  node.SetAttribute("i", Boxed(std::int32_t{-5}));
  node.SetAttribute("d", Boxed(0.1));
  node.SetAttribute("s", Boxed("text"));
  node.SetAttribute("o", Boxed(Make("child")));
  EXPECT_EQ(AttributeTexts(node), (std::vector<std::string>{"t=True", "i=-5", "d=0.1", "s=text", "o=child"}));
}

TEST(RawNodeTest, AttributeOrderAndReplacement) {
  RawNode node("n");
  node.SetAttribute("a", "1");
  node.SetAttribute("b", "2");
  node.SetAttribute("c", "3");
  node.SetAttribute("a", "4");
  EXPECT_EQ(AttributeTexts(node), (std::vector<std::string>{"a=4", "b=2", "c=3"}));
  node.UnsetAttribute("b");
  node.SetAttribute("b", "5");
  EXPECT_EQ(AttributeTexts(node), (std::vector<std::string>{"a=4", "c=3", "b=5"}));
  EXPECT_EQ(node.GetAttribute("c"), "3");
  EXPECT_EQ(node.GetAttribute(NullableString()), std::nullopt);
}

TEST(RawNodeTest, AbsentAndPresentEmptyStatesShowInEquality) {
  auto unset = Make("n", "v");
  unset->SetAttribute("a", "1");
  unset->UnsetAttribute("a");
  EXPECT_TRUE(unset->Equals(Make("n", "v")));

  auto removedAll = Make("n", "v");
  removedAll->AddNode("c");
  removedAll->AddNode("c");
  EXPECT_EQ(removedAll->RemoveAll("c"), 2);
  EXPECT_EQ(removedAll->ChildCount(), 0);
  EXPECT_TRUE(removedAll->HasChildList());
  EXPECT_FALSE(removedAll->Equals(Make("n", "v")));

  auto removedLast = Make("n", "v");
  auto c = removedLast->AddNode("c");
  EXPECT_TRUE(removedLast->RemoveNode(c));
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_TRUE(removedLast->Equals(Make("n", "v")));
}

TEST(RawNodeTest, AddNodeMovesBetweenParents) {
  auto a = Make("a");
  auto b = Make("b");
  auto x = a->AddNode("x");
  auto y = a->AddNode("y");
  a->AddNode(x);  // already a child: stays first
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"x", "y"}));
  b->AddNode("w");
  b->AddNode(x);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"y"}));
  EXPECT_EQ(Names(*b), (std::vector<std::string>{"w", "x"}));
  EXPECT_EQ(x->Parent(), b.get());
  EXPECT_THROW(a->AddNode(Node()), ArgumentNullException);
  // A node is never put below itself.
  EXPECT_THROW(x->AddNode(b), ArgumentException);
  EXPECT_THROW(x->AddNode(x), ArgumentException);
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST(RawNodeTest, RemoveNodeIsByIdentity) {
  auto a = Make("a");
  a->AddNode("x");
  EXPECT_FALSE(a->RemoveNode(Make("x")));
  EXPECT_FALSE(Make("e")->RemoveNode(Make("x")));
  EXPECT_EQ(a->ChildCount(), 1);
}

TEST(RawNodeTest, IndexedSetter) {
  auto a = Make("a");
  auto v = Make("v");
  a->SetItem(2, v);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"Item", "Item", "v"}));
  EXPECT_EQ(a->Item(0)->Parent(), a.get());
  EXPECT_EQ(a->Item(1)->Parent(), a.get());
  EXPECT_EQ(v->Parent(), a.get());

  auto replaced = a->Item(0);
  auto w = Make("w");
  a->SetItem(0, w);
  EXPECT_EQ(replaced->Parent(), nullptr);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"w", "Item", "v"}));

  // Moving a child to another position takes it out first.
  a->SetItem(1, v);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"w", "v"}));

  // Putting a child back at its own place keeps its siblings.
  a->SetItem(0, w);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"w", "v"}));

  EXPECT_THROW(a->SetItem(0, Node()), ArgumentNullException);
  auto other = Make("o");
  auto moved = other->AddNode("m");
  EXPECT_THROW(a->SetItem(-1, moved), ArgumentOutOfRangeException);
  EXPECT_EQ(other->ChildCount(), 0);  // taken from its parent before the index was refused
  EXPECT_EQ(a->Item(-1), nullptr);
  EXPECT_EQ(a->Item(2), nullptr);
}

TEST(RawNodeTest, ClearEmptiesTheWholeSubtree) {
  auto root = Sample();
  auto x = root->Item(0);
  auto y = x->Item(0);
  root->Clear();
  EXPECT_EQ(root->NodeName(), "root");
  EXPECT_EQ(root->NodeValue(), "v");
  EXPECT_FALSE(root->HasChildList());
  EXPECT_FALSE(root->HasAttributeMap());
  EXPECT_EQ(x->Parent(), nullptr);
  EXPECT_EQ(x->ChildCount(), 0);
  EXPECT_EQ(x->NodeName(), "x");
  EXPECT_EQ(y->Parent(), nullptr);
  EXPECT_EQ(y->NodeValue(), "deep");
}

TEST(RawNodeTest, ReadCopiesAReaderRecursively) {
  auto source = Sample();
  auto node = Make("old");
  node->AddNode("gone");
  node->Read(source);
  EXPECT_TRUE(node->Equals(source));
  EXPECT_EQ(node->Item(0)->Parent(), nullptr);
  EXPECT_NE(node->Item(0), source->Item(0));
  EXPECT_EQ(AttributeTexts(*node), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_THROW(node->Read(nullptr), ArgumentNullException);
  EXPECT_TRUE(RawNode::FromReader(nullptr)->Equals(Make(nullptr)));
  // Reading the empty reader gives empty texts, not nulls.
  node->Read(EmptyNodeReader::Empty());
  EXPECT_EQ(node->NodeName(), std::string());
  EXPECT_EQ(node->ChildCount(), 0);
}

TEST(RawNodeTest, ReadFromItsOwnTreeEnds) {
  auto root = Sample();
  auto x = root->Item(0);
  x->Read(root);  // x is cleared first, then sees root with itself emptied
  EXPECT_EQ(x->NodeName(), "root");
  EXPECT_EQ(Names(*x), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(x->Item(0)->ChildCount(), 0);
}

TEST(RawNodeTest, CloneIsDeepAndEqual) {
  auto root = Sample();
  auto copy = root->Clone();
  EXPECT_TRUE(copy->Equals(root));
  EXPECT_TRUE(root->Equals(copy));
  EXPECT_EQ(copy->Parent(), nullptr);
  copy->Item(0)->Item(0)->SetNodeValue("changed");
  EXPECT_EQ(root->Item(0)->Item(0)->NodeValue(), "deep");
  EXPECT_FALSE(copy->Equals(root));
}

TEST(RawNodeTest, ClonePropertyFromKeepsPresentStatesAndFreesOldChildren) {
  auto target = Make("t");
  auto old = target->AddNode("old");
  target->SetAttribute("k", "v");
  target->ClonePropertyFrom(Make("s", "sv"));
  EXPECT_EQ(target->NodeName(), "s");
  EXPECT_EQ(target->NodeValue(), "sv");
  EXPECT_TRUE(target->HasChildList());
  EXPECT_TRUE(target->HasAttributeMap());
  EXPECT_EQ(target->ChildCount(), 0);
  // The old child can be added back: it no longer claims to be a child here.
  EXPECT_EQ(old->Parent(), nullptr);
  target->AddNode(old);
  EXPECT_EQ(target->ChildCount(), 1);

  target->ClonePropertyFrom(nullptr);
  EXPECT_EQ(target->ChildCount(), 1);
  auto root = Sample();
  root->Item(0)->ClonePropertyFrom(root);  // copying an ancestor ends
  EXPECT_EQ(root->Item(0)->NodeName(), "root");
}

TEST(RawNodeTest, Equality) {
  struct Case {
    const char* what;
    std::function<void(RawNode&)> changeB;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same content", [](RawNode&) {}, true},
      {"attribute order differs",
       [](RawNode& b) {
         b.UnsetAttribute("a");
         b.SetAttribute("a", "1");
       },
       true},
      {"child order differs",
       [](RawNode& b) {
         auto x = b.Item(0);
         b.RemoveNode(x);
         b.AddNode(x);
       },
       false},
      {"name differs", [](RawNode& b) { b.SetNodeName(std::string("other")); }, false},
      {"null name", [](RawNode& b) { b.SetNodeName(std::nullopt); }, false},
      {"value differs", [](RawNode& b) { b.Item(0)->Item(0)->SetNodeValue(std::nullopt); }, false},
      {"attribute value differs", [](RawNode& b) { b.SetAttribute("b", "3"); }, false},
      {"extra attribute", [](RawNode& b) { b.SetAttribute("c", "3"); }, false},
      {"extra grandchild", [](RawNode& b) { b.Item(1)->AddNode("g"); }, false},
  };
  for (const auto& c : cases) {
    auto a = Sample();
    auto b = Sample();
    c.changeB(*b);
    EXPECT_EQ(a->Equals(b), c.equal) << c.what;
    EXPECT_EQ(b->Equals(a), c.equal) << c.what;
  }
  auto a = Sample();
  EXPECT_TRUE(a->Equals(a));
  EXPECT_FALSE(a->Equals(nullptr));

  // One attribute each, this one null-valued, the other under another name:
  // the counts match and the other's value for "k" is null.
  RawNode p("n");
  RawNode q("n");
  p.SetAttribute("k", NullableString());
  q.SetAttribute("j", "v");
  EXPECT_TRUE(p.Equals(&q));
}

TEST(RawNodeTest, DeepTreesNeedNoDeepStack) {
  auto root = Make("d");
  RawNode* tip = root.get();
  for (int i = 0; i < 200000; ++i) tip = tip->AddNode("d").get();
  auto copy = root->Clone();
  EXPECT_TRUE(copy->Equals(root));
  auto read = RawNode::FromReader(root);
  EXPECT_TRUE(read->Equals(root));
  copy->Clear();
  EXPECT_EQ(copy->ChildCount(), 0);
}

TEST(RawNodeWriterTest, BuildsNodes) {
  RawNodeWriter writer("Styles");
  writer.AddElement("x", [](INodeWriter& w) {
    w.SetValue("1");
    w.SetAttribute("flag", Boxed(true));
    w.SetAttribute("gone", Boxed("g"));
    w.SetAttribute("gone", Boxed());
  });
  const auto& result = writer.Result();
  EXPECT_EQ(result->NodeName(), "Styles");
  ASSERT_EQ(result->ChildCount(), 1);
  EXPECT_EQ(result->Node("x")->NodeValue(), "1");
  EXPECT_EQ(AttributeTexts(*result->Node("x")), (std::vector<std::string>{"flag=True"}));
  EXPECT_THROW(RawNodeWriter(std::shared_ptr<RawNode>()), ArgumentNullException);
}

TEST(RawNodeWriterTest, FailingActionLeavesTheElementAndRestoresTheWriter) {
  auto root = Make("r");
  RawNodeWriter writer(root);
  EXPECT_THROW(writer.AddElement("x", [](INodeWriter& w) {
    w.AddElement("inner", [](INodeWriter&) { throw std::runtime_error("boom"); });
  }),
               std::runtime_error);
  EXPECT_EQ(writer.Result(), root);
  EXPECT_EQ(root->Node("x")->Node("inner")->Exist(), true);
  EXPECT_THROW(writer.AddElement("y", nullptr), ArgumentNullException);
  EXPECT_EQ(writer.Result(), root);
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"x", "y"}));
}

TEST(EmptyNodeWriterTest, DiscardsEverything) {
  bool ran = false;
  EmptyNodeWriter::Empty().AddElement("x", [&](INodeWriter&) { ran = true; });
  EmptyNodeWriter::Empty().SetValue("v");
  EmptyNodeWriter::Empty().SetAttribute("a", Boxed(1));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Vessa::NodeQuery
