// Deep writes of registered records: the typed walk of their field tables
// must leave exactly the tree, and tell exactly the listeners, that the walk
// through the registry's exchange does. The exchange walk is what a record
// whose registration was replaced by hand still gets, so each case is run
// both ways and the two journals compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "framework/types/exchange.h"
#include "framework/types/object_type.h"
#include "framework/types/record.h"
#include "framework/types/record_io.h"

namespace Vessa::DeepWriteTest {

enum class Shade : std::int32_t { Pale = 0, Dark = 3 };

}  // namespace Vessa::DeepWriteTest

VESSA_DECLARE_ENUM(Vessa::DeepWriteTest::Shade)

namespace Vessa::DeepWriteTest {

struct Leaf : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Name;
  std::int32_t Count = 0;
  Shade Tint = Shade::Pale;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Name", &Leaf::Name), Field("Count", &Leaf::Count), Field("Tint", &Leaf::Tint)};
  }
};

// A subclass held in a field typed by its base: walked by its own table.
struct DeepLeaf final : Leaf {
  VESSA_DECLARE_TYPE()
  double Depth = 0;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Name", &DeepLeaf::Name), Field("Count", &DeepLeaf::Count),
                            Field("Tint", &DeepLeaf::Tint), Field("Depth", &DeepLeaf::Depth)};
  }
};

struct Prize : RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()
};

struct GoldPrize final : Prize {
  VESSA_DECLARE_TYPE()
  std::int32_t Gold = 0;
  std::vector<std::int64_t> Bonus;
  static constexpr auto Fields() { return Vessa::FieldList{Field("Gold", &GoldPrize::Gold), Field("Bonus", &GoldPrize::Bonus)}; }
};

struct Holder final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Title;
  std::shared_ptr<Leaf> Main;
  std::vector<std::shared_ptr<Leaf>> Leaves;
  std::vector<NullableString> Tags;
  std::vector<std::int32_t> Counts;
  std::shared_ptr<Prize> Reward;
  std::vector<Shade> Shades;
  DateTime When;
  bool Open = false;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Title", &Holder::Title), Field("Main", &Holder::Main), Field("Leaves", &Holder::Leaves),
                            Field("Tags", &Holder::Tags),   Field("Counts", &Holder::Counts), Field("Reward", &Holder::Reward),
                            Field("Shades", &Holder::Shades), Field("When", &Holder::When), Field("Open", &Holder::Open)};
  }
};

namespace {
constexpr EnumValueName kShades[] = {{"Pale", 0}, {"Dark", 3}};
}  // namespace

}  // namespace Vessa::DeepWriteTest

VESSA_DEFINE_ENUM(Vessa::DeepWriteTest::Shade, "DeepWriteTest.Shade", Vessa::DeepWriteTest::kShades)

namespace Vessa::DeepWriteTest {

VESSA_DEFINE_TYPE(Leaf, "DeepWriteTest.Leaf", nullptr)
VESSA_DEFINE_TYPE(DeepLeaf, "DeepWriteTest.DeepLeaf", &Leaf::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(Prize, "DeepWriteTest.Prize", nullptr)
VESSA_DEFINE_TYPE(GoldPrize, "DeepWriteTest.GoldPrize", &Prize::StaticType())
VESSA_DEFINE_TYPE(Holder, "DeepWriteTest.Holder", nullptr)

namespace {

using Rez::RezNode;
using Rez::RezPath;
using Rez::RezTree;

void RegisterOnce() {
  static const bool once = [] {
    RegisterRecordFamily("de3b0a1c-0000-4000-8000-00000000d33b", "DeepWriteTest.Family", EnumType<Shade>("k-Shade"),
                         RecordType<Leaf>("k-Leaf"), RecordType<DeepLeaf>("k-DeepLeaf"),
                         RecordType<GoldPrize>("k-GoldPrize"), RecordType<Holder>("k-Holder"));
    return true;
  }();
  (void)once;
}

std::shared_ptr<Leaf> MakeLeaf(const char* name, int count, Shade tint = Shade::Pale) {
  auto leaf = std::make_shared<Leaf>();
  if (name) leaf->Name = name;
  leaf->Count = count;
  leaf->Tint = tint;
  return leaf;
}

std::shared_ptr<Holder> Full() {
  auto h = std::make_shared<Holder>();
  h->Title = "a title longer than the short-text buffer";
  h->Main = MakeLeaf("main", 1, Shade::Dark);
  h->Leaves = {MakeLeaf("x", 2), nullptr, MakeLeaf(nullptr, 3, Shade::Dark)};
  h->Tags = {"t0", std::nullopt, "t2"};
  h->Counts = {1, 2, 3};
  auto prize = std::make_shared<GoldPrize>();
  prize->Gold = 50;
  prize->Bonus = {7, 8};
  h->Reward = prize;
  h->Shades = {Shade::Dark, Shade::Pale};
  h->When = DateTime(2026, 12, 29, 10, 30);
  h->Open = true;
  return h;
}

// Another shape of the same record: fewer and more elements, a field gone
// null, a subclass where the base was.
std::shared_ptr<Holder> Reshaped() {
  auto h = std::make_shared<Holder>();
  auto deep = std::make_shared<DeepLeaf>();
  deep->Name = "deep";
  deep->Depth = 2.5;
  h->Main = deep;
  h->Leaves = {MakeLeaf("only", 9)};
  h->Tags = {"u0", "u1", "u2", "u3"};
  h->Counts = {};
  return h;
}

// Records are named by the order the journal first meets them, so that two
// runs over records made afresh compare, and a node holding a copy instead
// of the very record shows.
using Seen = std::map<const void*, int>;

std::string Describe(const Boxed& v, Seen* seen = nullptr) {
  std::string text = v.GetType() ? std::string(v.GetType()->FullName()) : "null";
  text += ":" + v.ToDebugString();
  if (const auto* ref = v.TryGetObject()) {
    if (const auto* list = dynamic_cast<const IBoxedElements*>(ref->get())) {
      text += "[" + std::to_string(list->ElementCount()) + "]";
    } else if (seen) {
      const auto it = seen->emplace(ref->get(), static_cast<int>(seen->size())).first;
      text += "#" + std::to_string(it->second);
    }
  }
  return text;
}

void Dump(const RezNode& node, Seen& seen, std::vector<std::string>& out) {
  out.push_back(node.ToString() + " = " + Describe(node.GetData(), &seen) + " #" + std::to_string(node.Counter()) +
                " listeners " + std::to_string(node.ListenerCount()));
  for (const auto& c : node.ChildNodes()) Dump(*c, seen, out);
}

// The paths the journal listens at: records, lists, elements, plain fields,
// a subclass's own field and paths the values do not always have.
const char* const kHeard[] = {"h",          "h.Title",      "h.Main",        "h.Main.Name", "h.Main.Depth",
                              "h.Leaves",   "h.Leaves.[0]", "h.Leaves.[1]",  "h.Leaves.[2].Count",
                              "h.Tags.[1]", "h.Tags.[3]",   "h.Counts.[1]", "h.Reward.Gold", "h.Reward.Bonus.[1]",
                              "h.Shades.[0]", "h.When",     "h.Open"};

struct Case {
  const char* name;
  // The writes of the case, in order; each may add listeners that act.
  std::function<void(RezTree& tree, std::vector<std::string>& journal)> run;
};

std::vector<std::string> Journal(const Case& c) {
  auto tree = std::make_shared<RezTree>();
  std::vector<std::string> journal;
  Seen seen;
  std::vector<std::shared_ptr<IDisposable>> handles;
  for (const char* path : kHeard)
    handles.push_back(tree->AddDataListener<Boxed>(path, [&journal, &seen, path](const Boxed& v) {
      journal.push_back(std::string(path) + " hears " + Describe(v, &seen));
    }));
  c.run(*tree, journal);
  Dump(tree->RootNode(), seen, journal);
  for (auto& h : handles) h->Dispose();
  return journal;
}

// Replaces the registrations' exchange by a forwarding one: the tree then
// walks these records through the exchange, as before it had a typed walk.
class ExchangeWalk {
public:
  ExchangeWalk() {
    for (const Type* type : {&Leaf::StaticType(), &DeepLeaf::StaticType(), &GoldPrize::StaticType(), &Holder::StaticType()}) {
      ClassTypeInfo* info = ObjectType::GetClassTypeInfo(type);
      saved_.emplace_back(info, info->Exchanger);
      info->Exchanger = [original = info->Exchanger](const Boxed& obj, IExchange& ex) { original(obj, ex); };
    }
  }
  ~ExchangeWalk() {
    for (auto& [info, exchanger] : saved_) info->Exchanger = exchanger;
  }
  ExchangeWalk(const ExchangeWalk&) = delete;
  ExchangeWalk& operator=(const ExchangeWalk&) = delete;

private:
  std::vector<std::pair<ClassTypeInfo*, ClassTypeInfo::ExchangeDelegate>> saved_;
};

class RezDeepWrite : public ::testing::Test {
protected:
  void SetUp() override { RegisterOnce(); }
};

TEST_F(RezDeepWrite, TheTypedWalkLeavesAndTellsWhatTheExchangeWalkDoes) {
  const auto full = Full();
  const auto reshaped = Reshaped();
  const Case cases[] = {
      {"one record", [&](RezTree& t, auto&) { t.SetDataDeep("h", full); }},
      {"a null record", [&](RezTree& t, auto&) { t.SetDataDeep("h", std::shared_ptr<Holder>()); }},
      {"an empty record", [&](RezTree& t, auto&) { t.SetDataDeep("h", std::make_shared<Holder>()); }},
      {"the same shape again",
       [&](RezTree& t, auto&) {
         t.SetDataDeep("h", full);
         t.SetDataDeep("h", Full());
       }},
      {"another shape and back",
       [&](RezTree& t, auto&) {
         t.SetDataDeep("h", full);
         t.SetDataDeep("h", reshaped);
         t.SetDataDeep("h", full);
       }},
      {"a plain value in place of the record and back",
       [&](RezTree& t, auto&) {
         t.SetDataDeep("h", full);
         t.SetDataDeep("h", Boxed(7));
         t.SetDataDeep("h", reshaped);
       }},
      {"a node written below the record between writes",
       [&](RezTree& t, auto&) {
         t.SetDataDeep("h", full);
         t.SetData("h.Main.Extra", 5);
         t.SetData("h.Leaves.[7]", 1);
         t.SetDataDeep("h", full);
       }},
      {"a record inside a list node written alone",
       [&](RezTree& t, auto&) {
         t.SetDataDeep("h", full);
         t.SetDataDeep("h.Leaves.[0]", reshaped->Main);
       }},
      {"a listener that changes the record while it is written",
       [&](RezTree& t, std::vector<std::string>& journal) {
         auto h = Full();
         auto handle = t.AddDataListener<Boxed>("h.Main.Name", [h, &journal](const Boxed&) {
           // Later fields and a list already boxed: the write keeps the
           // values it read before the first field.
           h->Open = false;
           h->Title = "changed";
           h->Tags.push_back("late");
           h->Leaves.clear();
           journal.push_back("changed");
         });
         t.SetDataDeep("h", h);
         handle->Dispose();
         t.SetDataDeep("h", h);
       }},
      {"a listener that writes into the node being written",
       [&](RezTree& t, auto&) {
         auto handle = t.AddDataListener<Boxed>("h.Leaves.[0].Name", [&t](const Boxed&) {
           t.SetData("h.Leaves.[2].Count", 99);
           t.SetData("h.Leaves.[0].Other", 1);
         });
         t.SetDataDeep("h", full);
         t.SetDataDeep("h", full);
         handle->Dispose();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto typed = Journal(c);
    std::vector<std::string> exchanged;
    {
      const ExchangeWalk walk;
      exchanged = Journal(c);
    }
    EXPECT_EQ(typed, exchanged);
    EXPECT_FALSE(typed.empty());
  }
}

// The journal above compares two walks; this pins what both give, so that a
// fault shared by both cannot hide.
TEST_F(RezDeepWrite, EveryFieldAndElementHasItsNodeWithItsValue) {
  auto tree = std::make_shared<RezTree>();
  const auto full = Full();
  tree->SetDataDeep("h", full);
  tree->SetDataDeep("h", Full());  // taken back, not built anew
  const struct {
    const char* path;
    std::string value;
  } rows[] = {
      {"h.Title", "System.String:a title longer than the short-text buffer"},
      {"h.Main.Name", "System.String:main"},
      {"h.Main.Tint", "DeepWriteTest.Shade:Dark"},
      {"h.Leaves.[0].Count", "System.Int32:2"},
      {"h.Leaves.[1]", "null:null"},
      {"h.Leaves.[2].Name", "null:null"},
      {"h.Tags.[1]", "null:null"},
      {"h.Tags.[2]", "System.String:t2"},
      {"h.Counts.[1]", "System.Int32:2"},
      {"h.Reward.Gold", "System.Int32:50"},
      {"h.Reward.Bonus.[1]", "System.Int64:8"},
      {"h.Shades.[0]", "DeepWriteTest.Shade:Dark"},
      {"h.Open", "System.Boolean:True"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(Describe(tree->GetData(row.path)), row.value);
  }
  EXPECT_EQ(tree->GetData(RezPath("h.Counts")).TryGetRef<std::vector<std::int32_t>>()->size(), 3u);
  EXPECT_EQ(tree->GetData(RezPath("h.Leaves")).TryGetRef<std::vector<std::shared_ptr<Leaf>>>()->size(), 3u);
  EXPECT_TRUE(tree->GetData(RezPath("h.Leaves.[3]")).IsNull());
  // The very records of the second save, not copies.
  const auto second = Full();
  tree->SetDataDeep("h", second);
  EXPECT_EQ(tree->GetData(RezPath("h.Main")).TryGetRef<Leaf>(), second->Main);
  EXPECT_EQ(tree->GetData(RezPath("h.Leaves.[2]")).TryGetRef<Leaf>(), second->Leaves[2]);
}

// An outside resolver that gives every enumeration value a part "Seen":
// the registry asks it for the parts of values it has no class for.
class SeenResolver final : public IObjectResolver {
public:
  std::vector<std::string> GetPropertyNames(const Boxed& obj) override {
    if (obj.IsEnum()) return {"Seen"};
    return {};
  }
  Boxed GetProperty(const Boxed& obj, std::string_view) override { return obj.IsEnum() ? Boxed(true) : Boxed(); }
  void SetProperty(const Boxed&, std::string_view, const Boxed&) override {}
  bool ObjectEquals(const Boxed&, const Boxed&) override { return false; }
  Boxed Clone(const Boxed& source) override { return source; }
};

// The write asks whether a resolver is set when it starts and again
// whenever a listener has run: one set or cleared by a listener mid-write
// holds from the next node on, as when every node asked the registry.
TEST_F(RezDeepWrite, AResolverSetOrClearedByAListenerHoldsFromTheNextNode) {
  struct Restore {
    ~Restore() { ObjectType::SetObjectResolver(nullptr); }
  } restore;
  SeenResolver resolver;
  const auto full = Full();
  const struct {
    const char* name;
    IObjectResolver* before;
    IObjectResolver* set;
    bool resolvedAfter;
  } rows[] = {
      {"set by a listener", nullptr, &resolver, true},
      {"cleared by a listener", &resolver, nullptr, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ObjectType::SetObjectResolver(row.before);
    auto tree = std::make_shared<RezTree>();
    auto handle = tree->AddDataListener<Boxed>("h.Title", [&row](const Boxed&) { ObjectType::SetObjectResolver(row.set); });
    tree->SetDataDeep("h", full);
    handle->Dispose();
    // Main and Shades come after Title in the field table.
    EXPECT_EQ(tree->GetData<bool>(RezPath("h.Main.Tint.Seen")), row.resolvedAfter);
    EXPECT_EQ(tree->GetData<bool>(RezPath("h.Shades.[1].Seen")), row.resolvedAfter);
    EXPECT_EQ(Describe(tree->GetData(RezPath("h.Shades.[1]"))), "DeepWriteTest.Shade:Pale");
  }
}

}  // namespace
}  // namespace Vessa::DeepWriteTest
