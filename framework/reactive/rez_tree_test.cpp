/*
 * Checks the reactive tree's behaviour through its public operations: when nodes appear, which
 * listeners are told and in what order, what a deep write keeps or drops, and what happens when a
 * listener throws or lets go of its tree. Most tests attach listeners that append "name=value" to
 * a shared log, perform writes or actions, then compare the log, the stored values and the nodes'
 * counters. Two small records feed the deep writes their fields in a fixed order. A second fixture
 * starts from a tree that is already populated, so that writing over existing children can be
 * compared with building them anew.
 */
#include "framework/reactive/rez_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/rez_test_support.h"
#include "framework/types/exchange.h"

namespace Vessa::Rez {
namespace {

using RezTesting::BaseRecord;
using RezTesting::Color;
using RezTesting::DerivedRecord;

// GoogleTest constructs a new fixture for each test, so the tree starts without nodes or listeners
// and the log starts empty.
class RezTreeTest : public ::testing::Test {
protected:
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
  std::vector<std::string> seen;

  // T is given explicitly because it decides which values the listener accepts. The callback keeps
  // its own copy of the name but writes into the fixture's log, so a write of 5 heard by "L" adds
  // "L=5".
  template <class T>
  std::shared_ptr<RezNodeDataListener<T>> Record(const RezPath& path, const std::string& name,
                                                 NullableString tag = std::nullopt) {
    return tree->AddDataListener<T>(
        path, [this, name](const T& v) { seen.push_back(name + "=" + Internal::ValueTraits<T>::ToBoxed(v).ToDebugString()); },
        std::move(tag));
  }
  // Walks the child lists from the root instead of calling GetData, so it raises no PathGet and
  // reaches counters and children that a value read cannot show. It answers null at the first
  // missing segment and the root for an empty path. The pointer is borrowed: a later deep write
  // may drop the node, so look it up again after writing.
  const RezNode* Node(const RezPath& path) const {
    const RezNode* n = &tree->RootNode();
    for (const auto& item : path.Items()) {
      const RezNode* next = nullptr;
      for (const auto& c : n->ChildNodes())
        if (c->LocalPath() == item) next = c.get();
      if (!next) return nullptr;
      n = next;
    }
    return n;
  }
};

// A missing node reads as null untyped, and as 0 or a null pointer typed. The update and the
// action are included because neither may leave a node behind either.
TEST_F(RezTreeTest, ReadingAnAbsentPathCreatesNothing) {
  EXPECT_TRUE(tree->GetData("a.b").IsNull());
  EXPECT_EQ(tree->GetData<int>("a.b"), 0);
  EXPECT_EQ(tree->GetData<std::shared_ptr<BaseRecord>>("a.b"), nullptr);
  tree->UpdateData("a.b");
  tree->DoAction("a.b");
  EXPECT_TRUE(tree->RootNode().ChildNodes().empty());
}

TEST_F(RezTreeTest, ListenerWaitsAtAPathBeforeItsNodesExist) {
  auto h = Record<int>("a.b", "L");
  EXPECT_EQ(Node("a.b"), nullptr);
  tree->SetData("a.b", 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"L=5"}));
  ASSERT_NE(Node("a"), nullptr);
  EXPECT_TRUE(Node("a")->GetData().IsNull());
  EXPECT_EQ(Node("a.b")->ListenerCount(), 1);
}

// A path without segments needs no child node, so the value lands on the root itself and the
// root's listeners hear it.
TEST_F(RezTreeTest, EmptyPathAddressesTheRoot) {
  auto h = Record<int>(RezPath::Empty(), "root");
  tree->SetData(RezPath::Empty(), 9);
  EXPECT_EQ(tree->RootNode().GetData(), Boxed(9));
  EXPECT_EQ(seen, (std::vector<std::string>{"root=9"}));
}

// Writes are not compared with the stored value: writing 1 twice tells the listener twice and
// counts two changes.
TEST_F(RezTreeTest, EveryWriteStoresAndTellsAgain) {
  auto h = Record<int>("p", "L");
  tree->SetData("p", 1);
  tree->SetData("p", 1);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(Node("p")->Counter(), 2);
}

// The stored type must match exactly, so an int32 of 7 reads as 0 through int64 or float, and a
// mismatched enumeration reads as its default. Object pointers are the exception, since a derived
// record may be read through its base.
TEST_F(RezTreeTest, TypedReadsConvertNothing) {
  tree->SetData("i", std::int32_t{7});
  tree->SetData("c", Color::Green);
  tree->SetData("r", std::make_shared<DerivedRecord>());
  EXPECT_EQ(tree->GetData<std::int32_t>("i"), 7);
  EXPECT_EQ(tree->GetData<std::int64_t>("i"), 0);
  EXPECT_EQ(tree->GetData<float>("i"), 0.0f);
  EXPECT_EQ(tree->GetData<Color>("i"), Color::Red) << "an integer is not an enumeration value";
  EXPECT_EQ(tree->GetData<RezTesting::Shape>("c"), RezTesting::Shape::Round) << "one enumeration is not another";
  EXPECT_EQ(tree->GetData<std::int32_t>("c"), 0);
  EXPECT_NE(tree->GetData<std::shared_ptr<BaseRecord>>("r"), nullptr) << "a derived record is a base record";
}

// Storing a null default leaves the node without a value, so the second null and then "x" are
// still taken. "y" comes after a real value and is refused without telling the listener, which
// gives three log entries for four PathSet events.
TEST_F(RezTreeTest, DefaultDataFillsOnlyAnEmptyNode) {
  int raised = 0;
  tree->PathSet.Add([&](const RezTree&, const RezPathValueEventArgs&) { ++raised; });
  auto h = Record<NullableString>("p", "L");
  tree->SetDefaultData("p", NullableString());  // null default on an empty node: told every time
  tree->SetDefaultData("p", NullableString());
  tree->SetDefaultData("p", NullableString("x"));
  tree->SetDefaultData("p", NullableString("y"));
  EXPECT_EQ(seen, (std::vector<std::string>{"L=null", "L=null", "L=x"}));
  EXPECT_EQ(tree->GetData<NullableString>("p"), "x");
  EXPECT_EQ(raised, 4) << "PathSet is raised in every case";
}

// While the node is computed, a write goes to the setter and is neither stored nor told to
// listeners. They hear the getter's result only when UpdateData asks for it.
TEST_F(RezTreeTest, ComputedNodeTakesWritesAndTellsOnlyOnUpdate) {
  int value = 3;
  std::vector<int> setterGot;
  auto h = Record<int>("c", "L");
  tree->SetData("c", 1);
  // Drops the entry from the plain write of 1, so that an empty log further down speaks for the
  // computed writes alone.
  seen.clear();
  auto computed = tree->SetComputedData<int>("c", [&] { return value; }, [&](const int& v) { setterGot.push_back(v); });
  EXPECT_TRUE(Node("c")->IsComputedData());
  EXPECT_EQ(tree->GetData<int>("c"), 3);
  tree->SetData("c", 8);
  tree->SetData("c", std::string("text"));  // not an int: dropped by the setter
  EXPECT_EQ(setterGot, (std::vector<int>{8}));
  EXPECT_TRUE(seen.empty());
  // Changing the captured variable tells nobody. The update is what runs the getter again and
  // hands 4 to the listener.
  value = 4;
  tree->UpdateData("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"L=4"}));
  computed->Dispose();
  EXPECT_FALSE(Node("c")->IsComputedData());
  EXPECT_TRUE(tree->GetData("c").IsNull()) << "the earlier stored value is not restored";
}

// Each call adds one to the counter, even the first, which finds nothing to remove. With the write
// counted as 1, the three calls bring it to 2, 3 and 4. The value 2 survives the empty removal but
// is gone once computed data has been installed and removed.
TEST_F(RezTreeTest, InstallingAndRemovingComputedDataCountChanges) {
  tree->SetData("v", 2);
  const int before = Node("v")->Counter();
  auto none = tree->SetComputedData<int>("v", nullptr, nullptr);
  EXPECT_EQ(tree->GetData<int>("v"), 2) << "removing nothing keeps the stored value";
  EXPECT_EQ(Node("v")->Counter(), before + 1);
  auto h = tree->SetComputedData<int>("v", [] { return 1; });
  EXPECT_EQ(Node("v")->Counter(), before + 2);
  auto removed = tree->SetComputedData<int>("v", nullptr, nullptr);
  EXPECT_TRUE(tree->GetData("v").IsNull());
  EXPECT_EQ(Node("v")->Counter(), before + 3);
}

// The texts a.[3] and a.[03] name the same node but two different listener sets. The action looks
// up the set by text and reaches a.[03]; the write goes through the node and reaches a.[3]. The
// data listener at a.[03] therefore hears neither.
TEST_F(RezTreeTest, NodesAreReachedBySegmentsListenersByText) {
  auto byThree = Record<int>("a.[3]", "a.[3]");
  auto byZeroThree = Record<int>("a.[03]", "a.[03]");
  auto actionAtZeroThree = tree->AddActionListener("a.[03]", [&] { seen.push_back("action a.[03]"); });
  tree->DoAction("a.[03]");
  tree->SetData("a.[03]", 1);  // stored in node a.[3], whose set is that of the text a.[3]
  EXPECT_EQ(seen, (std::vector<std::string>{"action a.[03]", "a.[3]=1"}));
  EXPECT_EQ(tree->GetData<int>("a.[3]"), 1);
}

TEST_F(RezTreeTest, DeepWriteTellsTheNodeThenEachElementAndDropsOldChildren) {
  auto q = Record<Boxed>("q", "q");
  auto q0 = Record<Boxed>("q.[0]", "q.[0]");
  auto q1 = Record<Boxed>("q.[1]", "q.[1]");
  auto q2 = Record<Boxed>("q.[2]", "q.[2]");
  tree->SetDataDeep("q", Boxed::FromValue(std::vector<Boxed>{Boxed(1), Boxed(2), Boxed(3)}));
  // The first deep write only creates the three element nodes. Clearing the log leaves just what
  // the shorter list causes: q, q.[0] and q.[1] are told, while the listener at q.[2] is not told
  // that its element went away.
  seen.clear();
  tree->SetDataDeep("q", Boxed::FromValue(std::vector<Boxed>{Boxed("x"), Boxed("y")}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "q.[0]=x");
  EXPECT_EQ(seen[2], "q.[1]=y");
  EXPECT_TRUE(tree->GetData("q.[2]").IsNull()) << "a sub-path the new value no longer has reads as absent";
  EXPECT_EQ(Node("q")->GetBreifString(), "[2 items]");
  EXPECT_EQ(Node("q.[0]")->GetBreifString(), "\"x\"");
}

// The order of the Exchange calls is the order in which a deep write visits the fields, so X must
// stay ahead of Y for the tests below. Each answer is assigned back to its field, so an exchange
// can supply values as well as read them.
struct Point final : RootObject, IExchangableObject {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.Point"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  void ExchangeProperty(IExchange& ex) override {
    X = ex.Exchange("X", Boxed(X)).Get<std::int32_t>();
    Y = ex.Exchange("Y", Boxed(Y)).Get<std::int32_t>();
  }
  std::int32_t X = 1;
  std::int32_t Y = 2;
};

// The listener for Y is added before the one for X, so the expected X, Y order can only come from
// the record, not from the order of registration. Counters of 1 show that a single deep write
// touches each node once.
TEST_F(RezTreeTest, DeepWriteOfARecordTellsTheNodeThenEachPropertyInOrder) {
  auto p = Record<Boxed>("p", "p");
  auto y = Record<std::int32_t>("p.Y", "p.Y");
  auto x = Record<std::int32_t>("p.X", "p.X");
  tree->SetDataDeep("p", std::make_shared<Point>());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "p.X=1");
  EXPECT_EQ(seen[2], "p.Y=2");
  EXPECT_EQ(Node("p")->Counter(), 1);
  EXPECT_EQ(Node("p.X")->Counter(), 1);
}

// Records box their typed list fields as std::vector<E>; a deep write used to
// walk only untyped lists, so listeners under s.Items.[i] heard nothing.
struct Shelf final : RootObject, IExchangableObject {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.Shelf"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  // The answers are dropped here, so this record only hands out its lists and never takes values
  // back.
  void ExchangeProperty(IExchange& ex) override {
    ex.Exchange("Items", Boxed::FromValue(Items));
    ex.Exchange("Numbers", Boxed::FromValue(Numbers));
  }
  std::vector<std::shared_ptr<Point>> Items;
  std::vector<std::int32_t> Numbers;
};

// The walk is depth first: an element is told, then its fields, and only then the next field of
// the shelf. An element that is a record logs as its type name, hence "Testing.Point".
TEST_F(RezTreeTest, DeepWriteWalksTypedListFields) {
  auto shelf = std::make_shared<Shelf>();
  shelf->Items = {std::make_shared<Point>(), std::make_shared<Point>()};
  shelf->Items[1]->X = 7;
  shelf->Numbers = {5, 6};
  auto item = Record<std::shared_ptr<Point>>("s.Items.[1]", "s.Items.[1]");
  auto x = Record<std::int32_t>("s.Items.[1].X", "s.Items.[1].X");
  auto n = Record<std::int32_t>("s.Numbers.[1]", "s.Numbers.[1]");
  tree->SetDataDeep("s", shelf);
  EXPECT_EQ(seen, (std::vector<std::string>{"s.Items.[1]=Testing.Point", "s.Items.[1].X=7", "s.Numbers.[1]=6"}));
  EXPECT_EQ(tree->GetData<std::int32_t>("s.Items.[1].X"), 7);
  // Compares pointers: the tree holds the same Point object as the shelf, not a copy.
  EXPECT_EQ(tree->GetData<std::shared_ptr<Point>>("s.Items.[0]"), shelf->Items[0]);
  EXPECT_EQ(tree->GetData<std::int32_t>("s.Numbers.[0]"), 5);
  EXPECT_EQ(Node("s.Numbers")->GetBreifString(), "[2 items]");
}

// A deep write over a node that already has children must read as if the
// children were dropped and built anew, whatever it reuses underneath.
class RezTreeRewriteTest : public RezTreeTest {
protected:
  static std::shared_ptr<Point> MakePoint(std::int32_t x, std::int32_t y) {
    auto p = std::make_shared<Point>();
    p->X = x;
    p->Y = y;
    return p;
  }
  // Gives the segments in the order the nodes joined their parent. The path must have a node, as
  // the lookup result is used without a null test.
  std::vector<std::string> ChildrenOf(const RezPath& path) const {
    std::vector<std::string> names;
    for (const auto& c : Node(path)->ChildNodes()) names.push_back(c->LocalPath().ToString());
    return names;
  }
  // Leaves p with the children X, Y and Z, and X with a child Sub. Rewriting p with another Point
  // has to remove both Z and Sub. No listener is attached yet, so the log stays empty.
  void SetUp() override {
    tree->SetDataDeep("p", MakePoint(1, 2));
    tree->SetData("p.Z", 9);       // not a field of the record
    tree->SetData("p.X.Sub", 3);   // below a field
  }
};

// The seeding already counted one write on p.X, so a counter of 1 after the rewrite shows that a
// reused node starts over; carrying on from the old count would give 2.
TEST_F(RezTreeRewriteTest, ChildrenReadAsNewOnesAndOnlyTheRecordsFieldsStay) {
  std::vector<std::string> duringWrite;
  auto h = tree->AddDataListener<Boxed>("p", [&](const Boxed&) {
    duringWrite.push_back(tree->GetData("p.X").ToDebugString());
    duringWrite.push_back(tree->GetData("p.Z").ToDebugString());
  });
  tree->SetDataDeep("p", MakePoint(5, 6));
  EXPECT_EQ(duringWrite, (std::vector<std::string>{Boxed().ToDebugString(), Boxed().ToDebugString()}))
      << "the parent's listener runs before any child is written";
  EXPECT_EQ(tree->GetData<std::int32_t>("p.X"), 5);
  EXPECT_EQ(tree->GetData<std::int32_t>("p.Y"), 6);
  EXPECT_TRUE(tree->GetData("p.Z").IsNull());
  EXPECT_TRUE(tree->GetData("p.X.Sub").IsNull());
  EXPECT_EQ(ChildrenOf("p"), (std::vector<std::string>{"X", "Y"}));
  EXPECT_TRUE(Node("p.X")->ChildNodes().empty());
  EXPECT_EQ(Node("p.X")->Counter(), 1);
  EXPECT_EQ(Node("p.X")->Parent(), Node("p"));
}

// The parent's listener runs while the old children are held aside, so its write makes Y join
// first. The deep write then adds X and overwrites Y's 0 with 6 without moving it, although the
// record lists X first.
TEST_F(RezTreeRewriteTest, ChildrenKeepTheOrderARebuildGives) {
  // A listener of the parent writes a field first: a rebuild makes that
  // child first, the others after it.
  auto h = tree->AddDataListener<Boxed>("p", [&](const Boxed&) { tree->SetData("p.Y", 0); });
  tree->SetDataDeep("p", MakePoint(5, 6));
  EXPECT_EQ(ChildrenOf("p"), (std::vector<std::string>{"Y", "X"}));
  EXPECT_EQ(tree->GetData<std::int32_t>("p.Y"), 6);
}

// The set for p.X is created while the old X node is held aside. When the node is taken back it
// must be joined to that new set, or the 5 would be told to nobody. The null test keeps a repeated
// call from registering a second time.
TEST_F(RezTreeRewriteTest, AListenerAddedDuringTheWriteHearsItsChild) {
  std::shared_ptr<RezNodeDataListener<std::int32_t>> late;
  auto h = tree->AddDataListener<Boxed>("p", [&](const Boxed&) {
    if (!late) late = Record<std::int32_t>("p.X", "late");
  });
  tree->SetDataDeep("p", MakePoint(5, 6));
  EXPECT_EQ(seen, (std::vector<std::string>{"late=5"}));
  EXPECT_EQ(Node("p.X")->ListenerCount(), 1);
}

// A handle removes whatever computed data its node holds when disposed, not just its own. Were the
// old X node reused, disposing the first handle would remove the second getter; that is why a node
// that ever held computed data is never taken back.
TEST_F(RezTreeRewriteTest, AnEarlierComputedHandleDoesNotReachTheRewrittenNode) {
  auto first = tree->SetComputedData<std::int32_t>("p.X", [] { return 40; });
  tree->SetDataDeep("p", MakePoint(5, 6));
  EXPECT_EQ(tree->GetData<std::int32_t>("p.X"), 5) << "the rewrite drops the computed data";
  auto second = tree->SetComputedData<std::int32_t>("p.X", [] { return 50; });
  first->Dispose();
  EXPECT_EQ(tree->GetData<std::int32_t>("p.X"), 50);
}

// X is written first and its listener throws, so the deep write never gets to Y. The old Y must
// then be gone, neither readable nor listed, and the later write creates a new Y that joins after
// X.
TEST_F(RezTreeRewriteTest, AThrowingListenerLeavesNoHiddenChild) {
  auto h = tree->AddDataListener<std::int32_t>("p.X", [](const std::int32_t&) { throw InvalidOperationException(); });
  EXPECT_THROW(tree->SetDataDeep("p", MakePoint(5, 6)), InvalidOperationException);
  EXPECT_EQ(ChildrenOf("p"), (std::vector<std::string>{"X"}));
  EXPECT_TRUE(tree->GetData("p.Y").IsNull());
  tree->SetData("p.Y", 7);
  EXPECT_EQ(ChildrenOf("p"), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(tree->GetData<std::int32_t>("p.Y"), 7);
}

// Removal walks the nodes, not the listener sets. The write gives v.a a node, but firing an action
// creates none, so the entry at act stays although it carries the same tag. The second call takes
// only the untagged "b", leaving "c".
TEST_F(RezTreeTest, RemoveListenersByTagReachesOnlyPathsWithNodes) {
  auto withNode = Record<int>("v.a", "a", std::string("view"));
  auto untagged = Record<int>("v.a", "b");
  auto otherTag = Record<int>("v.a", "c", std::string("other"));
  auto actionOnly = tree->AddActionListener("act", [&] { seen.push_back("act"); }, std::string("view"));
  tree->SetData("v.a", 1);
  seen.clear();

  EXPECT_EQ(tree->RemoveListenersByTag(std::string("view")), 1);
  tree->SetData("v.a", 2);
  tree->DoAction("act");
  EXPECT_EQ(seen, (std::vector<std::string>{"b=2", "c=2", "act"})) << "the pure action path keeps its entry";
  EXPECT_EQ(tree->RemoveListenersByTag(std::nullopt), 1) << "null removes the untagged entries";
}

// Listeners run in the order they were added, and the error ends the dispatch: "first" hears 4,
// "last" hears nothing. The stored value is not rolled back.
TEST_F(RezTreeTest, FailingDataListenerReachesTheWriterAfterTheValueIsStored) {
  auto first = Record<int>("p", "first");
  auto failing = tree->AddDataListener<int>("p", [](const int&) { throw InvalidOperationException("boom"); });
  auto last = Record<int>("p", "last");
  EXPECT_THROW(tree->SetData("p", 4), InvalidOperationException);
  EXPECT_EQ(tree->GetData<int>("p"), 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"first=4"}));
  EXPECT_EQ(Node("p")->Counter(), 0) << "the counter is not increased";
}

// Cancelling also keeps "last" from being told, but unlike other errors it does not reach the
// writer, and the write counts as completed: the counter becomes 1, not 0.
TEST_F(RezTreeTest, CancelEndsTheDispatchQuietly) {
  auto first = Record<int>("p", "first");
  auto cancel = tree->AddDataListener<int>("p", [](const int&) { throw RezCancelException(); });
  auto last = Record<int>("p", "last");
  EXPECT_NO_THROW(tree->SetData("p", 4));
  EXPECT_EQ(seen, (std::vector<std::string>{"first=4"}));
  EXPECT_EQ(Node("p")->Counter(), 1);
}

// The number at the end of the "set" entry is the root's child count during the event. It is 0
// because PathSet comes before node a is created. The update of zz is announced even though no
// such node exists.
TEST_F(RezTreeTest, EventsAreRaisedBeforeEachOperation) {
  std::vector<std::string> events;
  tree->PathSet.Add([&](const RezTree& t, const RezPathValueEventArgs& e) {
    events.push_back("set " + e.Path.ToString() + " " + e.Value.ToDebugString() + " " +
                     std::to_string(t.RootNode().ChildNodes().size()));
  });
  tree->PathUpdate.Add([&](const RezTree&, const RezPathEventArgs& e) { events.push_back("update " + e.Path.ToString()); });
  tree->PathGet.Add([&](const RezTree&, const RezPathEventArgs& e) { events.push_back("get " + e.Path.ToString()); });
  tree->PathSetComputed.Add([&](const RezTree&, const RezPathEventArgs& e) { events.push_back("computed " + e.Path.ToString()); });
  tree->PathDoAction.Add([&](const RezTree&, const RezPathValueEventArgs& e) {
    events.push_back("action " + e.Path.ToString() + " " +
                     std::dynamic_pointer_cast<ActionArguments>(*e.Value.TryGetObject())->ToString());
  });
  tree->SetData("a", 1);
  (void)tree->GetData<int>("a");
  tree->UpdateData("zz");
  auto c = tree->SetComputedData<int>("b", [] { return 0; });
  tree->DoAction<int, std::string>("act", 3, "a");
  EXPECT_EQ(events, (std::vector<std::string>{"set a 1 0", "get a", "update zz", "computed b", "action act (3, a)"}));
  // This read raises PathGet as well, so it has to come after the event list has been compared.
  EXPECT_TRUE(tree->GetData("act").IsNull());
}

// The error from the subscriber leaves SetData before any node is made, so the tree stays empty.
TEST_F(RezTreeTest, TreeEventFailureStopsTheOperation) {
  tree->PathSet.Add([](const RezTree&, const RezPathValueEventArgs&) { throw InvalidOperationException(); });
  EXPECT_THROW(tree->SetData("a", 1), InvalidOperationException);
  EXPECT_TRUE(tree->RootNode().ChildNodes().empty());
}

// Node a was only created on the way to a.b and previews as empty text, whereas n was explicitly
// given null and previews as "null", though both read as null.
TEST_F(RezTreeTest, NamesAndPreviews) {
  EXPECT_EQ(RezTree::Global()->GetName(), "Global RezTree");
  EXPECT_EQ(RezTree::Global().get(), RezTree::Global().get());
  EXPECT_FALSE(tree->GetName().has_value());
  tree->SetData("a.b", 2);
  EXPECT_EQ(Node("a")->GetBreifString(), "");
  EXPECT_EQ(Node("a.b")->GetBreifString(), "2");
  EXPECT_EQ(Node("a.b")->ToString(), "a.b");
  tree->SetData("n", Boxed());
  EXPECT_EQ(Node("n")->GetBreifString(), "null");
  tree->SetData("f", Boxed::FromValue(Callback<void()>([] {})));
  EXPECT_TRUE(Node("f")->IsAction());
  EXPECT_EQ(Node("f")->GetBreifString(), "[Action]");
  auto c = tree->SetComputedData<int>("k", [] { return 5; });
  EXPECT_EQ(Node("k")->GetBreifString(), "(Computed) 5");
}

// Writing 1 runs the listener, which deep-writes 7 at a. A plain number has no fields, so a.b is
// dropped while its own write is still in progress. The listener set belongs to the path and
// outlives the node; the later 2 skips the branch and stays stored.
TEST_F(RezTreeTest, AListenerMayRebuildTheAncestorOfThePathBeingWritten) {
  auto h = tree->AddDataListener<int>("a.b", [&](const int& v) {
    if (v == 1) tree->SetDataDeep("a", Boxed(7));  // drops the node a.b being written
  });
  tree->SetData("a.b", 1);
  EXPECT_TRUE(tree->GetData("a.b").IsNull());
  EXPECT_EQ(tree->GetData<int>("a"), 7);
  tree->SetData("a.b", 2);
  EXPECT_EQ(tree->GetData<int>("a.b"), 2);
}

// During the seeding write the listener resets other, but keep still holds the tree. For the
// second write the roles are swapped, so the listener on X releases the last outside owner halfway
// through the record, with Y still to come.
TEST_F(RezTreeTest, AListenerMayDropItsTreeDuringADeepWrite) {
  auto other = std::make_shared<RezTree>();
  auto h = other->AddDataListener<std::int32_t>("p.X", [&](const std::int32_t&) { other.reset(); });
  auto keep = other;
  keep->SetDataDeep("p", std::make_shared<Point>());  // seeds the nodes
  other = keep;
  auto p = std::make_shared<Point>();
  keep.reset();
  other->SetDataDeep("p", p);  // p.Y is written after the tree went
  EXPECT_EQ(other, nullptr);
}

// An entry held by its owner can outlive the tree. It then reports no node, and both disposing it
// and pushing afterwards must pass without an error.
TEST_F(RezTreeTest, EntriesOutliveTheirTreeHarmlessly) {
  auto other = std::make_shared<RezTree>();
  auto entry = other->AddDataListener<int>("p", [](const int&) {});
  other.reset();
  EXPECT_EQ(entry->Node(), nullptr);
  entry->Dispose();
  EXPECT_NO_THROW(entry->Push());
}

// Covers a plain write and an action. The write's listener resets other while keep still owns the
// tree; after the swap other is the only owner left, so the action's listener releases the tree
// from inside the firing.
TEST_F(RezTreeTest, AListenerMayDropItsTree) {
  auto other = std::make_shared<RezTree>();
  auto h = other->AddDataListener<int>("p", [&](const int&) { other.reset(); });
  auto h2 = other->AddActionListener("a", [&] { other.reset(); });
  auto keep = other;
  keep->SetData("p", 1);
  other = keep;
  keep.reset();
  other->DoAction("a");
  EXPECT_EQ(other, nullptr);
}

}  // namespace
}  // namespace Vessa::Rez
