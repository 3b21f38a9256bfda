#include "framework/types/synchronization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vessa::Synchonizing {
namespace {

// A list visitor that records what it was offered and answers from a script
// (one answer per call, by call order; null when the script runs out).
class ScriptedIndexSync : public IIndexSync {
public:
  ScriptedIndexSync(SyncMode mode, std::int32_t index = 0, std::int32_t count = 0) : mode_(mode), index_(index), count_(count) {}

  std::vector<Boxed> Answers;
  bool Echo = false;  // answer with the offered value (a reading visitor)
  std::vector<std::pair<std::int32_t, Boxed>> Offered;
  std::vector<const Type*> DeclaredTypes;

  SyncMode Mode() const override { return mode_; }
  SyncIntent Intent() const override { return SyncIntent::Visit; }
  std::int32_t Count() const override { return count_; }
  std::int32_t Index() const override { return index_; }
  Boxed Value() const override { return {}; }
  Boxed SyncValue(std::int32_t index, const Type* type, const Boxed& obj, SyncFlag flag) override {
    EXPECT_EQ(flag, SyncFlag::None);
    Offered.emplace_back(index, obj);
    DeclaredTypes.push_back(type);
    if (Echo) return obj;
    const std::size_t n = Offered.size() - 1;
    return n < Answers.size() ? Answers[n] : Boxed();
  }
  NullableString SyncAttribute(const NullableString&, const NullableString& value) override { return value; }

private:
  SyncMode mode_;
  std::int32_t index_;
  std::int32_t count_;
};

class PropertySync : public IPropertySync {
public:
  PropertySync(SyncMode mode, NullableString name = std::nullopt) : mode_(mode), name_(std::move(name)) {}
  NullableString Answer;
  NullableString LastOffered;
  SyncFlag LastFlag = SyncFlag::None;

  SyncMode Mode() const override { return mode_; }
  SyncIntent Intent() const override { return SyncIntent::View; }
  NullableString Name() const override { return name_; }
  Collections::Enumerable<NullableString> Names() const override { return {}; }
  Boxed Value() const override { return {}; }
  Boxed SyncValue(const NullableString&, const Type*, const Boxed& obj, SyncFlag flag, const Boxed&) override {
    LastOffered = obj.Get<NullableString>();
    LastFlag = flag;
    return Boxed(Answer);
  }

private:
  SyncMode mode_;
  NullableString name_;
};

struct Recorder {
  std::vector<Boxed> Added;
  std::vector<Boxed> Removed;
  SyncExtensions::Notify<Boxed> OnAdded() {
    return [this](const Boxed& v) { Added.push_back(v); };
  }
  SyncExtensions::Notify<Boxed> OnRemoved() {
    return [this](const Boxed& v) { Removed.push_back(v); };
  }
};

const Type& Int32Type() { return TypeOf<std::int32_t>(); }

TEST(SyncIListTest, SetRejectedByCheckChangesNothing) {
  std::vector<Boxed> list{Boxed(1), Boxed(2)};
  ScriptedIndexSync sync(SyncMode::Set, 1);
  sync.Answers = {Boxed(-7)};
  Recorder rec;
  SyncExtensions::SyncIList(&sync, &list, &Int32Type(), [](const Boxed& v) { return v.Get<std::int32_t>() >= 0; },
                            {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(list, (std::vector<Boxed>{Boxed(1), Boxed(2)}));
  EXPECT_TRUE(rec.Added.empty());
  EXPECT_TRUE(rec.Removed.empty());
  ASSERT_EQ(sync.Offered.size(), 1u);
  EXPECT_EQ(sync.Offered[0].second, Boxed(2));
}

TEST(SyncIListTest, SetPastTheEndGrowsTheList) {
  std::vector<Boxed> list{Boxed(1), Boxed(2)};
  ScriptedIndexSync sync(SyncMode::Set, 5);
  sync.Answers = {Boxed(9)};
  Recorder rec;
  SyncExtensions::SyncIList(&sync, &list, &Int32Type(), {}, {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(list, (std::vector<Boxed>{Boxed(1), Boxed(2), Boxed(), Boxed(), Boxed(), Boxed(9)}));
  EXPECT_TRUE(sync.Offered[0].second.IsNull());
  EXPECT_TRUE(rec.Removed.empty());
  EXPECT_EQ(rec.Added, (std::vector<Boxed>{Boxed(9)}));

  ScriptedIndexSync replace(SyncMode::Set, 0);
  replace.Answers = {Boxed(8)};
  SyncExtensions::SyncIList(&replace, &list, &Int32Type(), {}, {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(rec.Removed, (std::vector<Boxed>{Boxed(1)}));
  EXPECT_EQ(list[0], Boxed(8));

  ScriptedIndexSync negative(SyncMode::Set, -1);
  EXPECT_THROW(SyncExtensions::SyncIList(&negative, &list, &Int32Type()), ArgumentOutOfRangeException);
}

TEST(SyncIListTest, SetAllRemovesEveryOldElementThenKeepsTheAccepted) {
  std::vector<Boxed> list{Boxed(1), Boxed(), Boxed(3)};
  ScriptedIndexSync sync(SyncMode::SetAll, 0, 3);
  sync.Answers = {Boxed(10), Boxed(-1), Boxed(30)};
  Recorder rec;
  SyncExtensions::SyncIList(&sync, &list, &Int32Type(), [](const Boxed& v) { return v.Get<std::int32_t>() > 0; },
                            {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(rec.Removed, (std::vector<Boxed>{Boxed(1), Boxed(), Boxed(3)}));
  EXPECT_EQ(list, (std::vector<Boxed>{Boxed(10), Boxed(30)}));
  EXPECT_EQ(rec.Added, list);
}

TEST(SyncIListTest, ReadingModes) {
  const std::vector<Boxed> original{Boxed(1), Boxed(2)};
  struct Case {
    SyncMode mode;
    std::int32_t index;
    std::vector<std::int32_t> offeredIndexes;
  };
  const std::vector<Case> cases = {
      {SyncMode::Get, -1, {}},        {SyncMode::Get, 2, {}},         {SyncMode::Get, 1, {1}},
      {SyncMode::GetAll, 0, {0, 1}},  {SyncMode::Initialize, 0, {}},  {SyncMode::RequestElementType, 3, {0}},
      {static_cast<SyncMode>(42), 0, {}},
  };
  for (const auto& c : cases) {
    auto list = original;
    ScriptedIndexSync sync(c.mode, c.index);
    sync.Answers = {Boxed(99), Boxed(99)};
    SyncExtensions::SyncIList(&sync, &list, &Int32Type());
    EXPECT_EQ(list, original) << static_cast<int>(c.mode);
    std::vector<std::int32_t> indexes;
    for (const auto& [i, v] : sync.Offered) indexes.push_back(i);
    EXPECT_EQ(indexes, c.offeredIndexes) << static_cast<int>(c.mode);
  }
}

TEST(SyncIListTest, InsertRemoveAndCreateNew) {
  std::vector<Boxed> list{Boxed(1), Boxed(2)};
  Recorder rec;
  ScriptedIndexSync insert(SyncMode::Insert, 1);
  insert.Answers = {Boxed(5)};
  SyncExtensions::SyncIList(&insert, &list, &Int32Type(), {}, {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(list, (std::vector<Boxed>{Boxed(1), Boxed(5), Boxed(2)}));

  ScriptedIndexSync remove(SyncMode::RemoveAt, 0);
  SyncExtensions::SyncIList(&remove, &list, &Int32Type(), {}, {}, rec.OnAdded(), rec.OnRemoved());
  EXPECT_EQ(list, (std::vector<Boxed>{Boxed(5), Boxed(2)}));
  EXPECT_EQ(rec.Removed, (std::vector<Boxed>{Boxed(1)}));

  for (const std::int32_t bad : {-1, 2}) {
    ScriptedIndexSync outside(SyncMode::RemoveAt, bad);
    EXPECT_THROW(SyncExtensions::SyncIList(&outside, &list, &Int32Type()), ArgumentOutOfRangeException);
  }
  ScriptedIndexSync insertOutside(SyncMode::Insert, 3);
  EXPECT_THROW(SyncExtensions::SyncIList(&insertOutside, &list, &Int32Type()), ArgumentOutOfRangeException);

  ScriptedIndexSync create(SyncMode::CreateNew);
  SyncExtensions::SyncIList(&create, &list, &Int32Type());
  ASSERT_EQ(create.Offered.size(), 1u);
  EXPECT_EQ(create.Offered[0].second, Boxed(std::int32_t{0}));
  ScriptedIndexSync factory(SyncMode::CreateNew);
  SyncExtensions::SyncIList(&factory, &list, &Int32Type(), {}, [] { return Boxed("made"); });
  EXPECT_EQ(factory.Offered[0].second, Boxed("made"));
  ScriptedIndexSync noConstructor(SyncMode::CreateNew);
  EXPECT_THROW(SyncExtensions::SyncIList(&noConstructor, &list, &TypeOf<std::string>()), NotSupportedException);
  EXPECT_EQ(list.size(), 2u);
}

TEST(SyncIListTest, MissingArgumentsAreNamedInOrder) {
  std::vector<Boxed> list;
  ScriptedIndexSync sync(SyncMode::Get);
  const auto param = [](auto&& call) {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("none");
  };
  EXPECT_EQ(param([&] { SyncExtensions::SyncIList(nullptr, nullptr, nullptr); }), "sync");
  EXPECT_EQ(param([&] { SyncExtensions::SyncIList(&sync, nullptr, nullptr); }), "list");
  EXPECT_EQ(param([&] { SyncExtensions::SyncIList(&sync, &list, nullptr); }), "elementType");
  EXPECT_EQ(param([&] { SyncExtensions::SyncGenericIList<int>(&sync, nullptr); }), "list");
  EXPECT_EQ(param([&] { SyncExtensions::SyncGenericIListReadOnly<int>(nullptr, nullptr); }), "sync");
  EXPECT_EQ(param([&] { SyncExtensions::SyncListOperation(&sync, nullptr); }), "list");
}

TEST(SyncGenericIListTest, TypedListsAndDefaults) {
  std::vector<std::string> texts{"a"};
  ScriptedIndexSync createText(SyncMode::CreateNew);
  SyncExtensions::SyncGenericIList<std::string>(&createText, &texts);
  EXPECT_EQ(createText.Offered[0].second, Boxed(std::string()));

  std::vector<std::int32_t> numbers{4, 5};
  ScriptedIndexSync createNumber(SyncMode::CreateNew);
  SyncExtensions::SyncGenericIList<std::int32_t>(&createNumber, &numbers);
  EXPECT_EQ(createNumber.Offered[0].second, Boxed(std::int32_t{0}));

  ScriptedIndexSync type(SyncMode::RequestElementType);
  SyncExtensions::SyncGenericIList<std::int32_t>(&type, &numbers);
  ASSERT_TRUE(type.Offered[0].second.TryGetRef<const Type*>());
  EXPECT_EQ(*type.Offered[0].second.TryGetRef<const Type*>(), &TypeOf<std::int32_t>());

  ScriptedIndexSync set(SyncMode::Set, 3);
  set.Answers = {Boxed(std::int32_t{7})};
  SyncExtensions::SyncGenericIList<std::int32_t>(&set, &numbers);
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{4, 5, 0, 7}));
  EXPECT_EQ(set.DeclaredTypes[0], &TypeOf<std::int32_t>());

  ScriptedIndexSync wrongType(SyncMode::Set, 0);
  wrongType.Answers = {Boxed("seven")};
  EXPECT_THROW(SyncExtensions::SyncGenericIList<std::int32_t>(&wrongType, &numbers), InvalidCastException);

  // Null elements are absent for `removed` in Set and RemoveAt.
  std::vector<NullableString> maybe{std::nullopt, std::string("x")};
  std::vector<NullableString> removed;
  ScriptedIndexSync removeNull(SyncMode::RemoveAt, 0);
  SyncExtensions::SyncGenericIList<NullableString>(&removeNull, &maybe, nullptr, {}, {}, {},
                                                   [&](const NullableString& v) { removed.push_back(v); });
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(maybe.size(), 1u);
}

TEST(SyncGenericIListTest, ReadOnlyNeverChanges) {
  const std::vector<std::int32_t> numbers{1, 2, 3};
  for (const SyncMode mode : {SyncMode::Set, SyncMode::SetAll, SyncMode::Insert, SyncMode::RemoveAt, SyncMode::CreateNew}) {
    ScriptedIndexSync sync(mode, 0, 2);
    SyncExtensions::SyncGenericIListReadOnly(&sync, &numbers);
    EXPECT_TRUE(sync.Offered.empty());
  }
  ScriptedIndexSync all(SyncMode::GetAll);
  all.Echo = true;
  SyncExtensions::SyncGenericIListReadOnly(&all, &numbers);
  EXPECT_EQ(all.Offered.size(), 3u);
}

class RecordingOperation : public IIndexSyncOperation {
public:
  std::vector<Boxed> Items{Boxed(1), Boxed(2)};
  std::vector<std::string> Steps;
  const Type* GetElementType(IIndexSync&) override { return &TypeOf<std::int32_t>(); }
  std::int32_t Count() const override { return static_cast<std::int32_t>(Items.size()); }
  Boxed GetItem(IIndexSync&, std::int32_t index) override {
    Steps.push_back("get" + std::to_string(index));
    return index >= 0 && index < Count() ? Items[static_cast<std::size_t>(index)] : Boxed();
  }
  void SetItem(IIndexSync&, std::int32_t index, const Boxed& v) override {
    Steps.push_back("set" + std::to_string(index) + "=" + v.ToDebugString());
  }
  void Insert(IIndexSync&, std::int32_t index, const Boxed& v) override {
    Steps.push_back("insert" + std::to_string(index) + "=" + v.ToDebugString());
  }
  void RemoveAt(IIndexSync&, std::int32_t index) override { Steps.push_back("remove" + std::to_string(index)); }
  void Clear(IIndexSync&) override { Steps.push_back("clear"); }
  Boxed CreateNew(IIndexSync&) override {
    Steps.push_back("new");
    return Boxed(0);
  }
};

TEST(SyncListOperationTest, EveryStepGoesToTheOperation) {
  struct Case {
    SyncMode mode;
    std::int32_t index;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {SyncMode::Get, 1, {"get1"}},
      {SyncMode::Get, 2, {}},
      {SyncMode::Set, 4, {"get4", "set4=7"}},
      {SyncMode::GetAll, 0, {"get0", "get1"}},
      {SyncMode::SetAll, 0, {"clear", "insert0=7", "insert1=8"}},
      {SyncMode::Insert, 1, {"insert1=7"}},
      {SyncMode::RemoveAt, 1, {"remove1"}},
      {SyncMode::CreateNew, 0, {"new"}},
      {SyncMode::Initialize, 0, {}},
  };
  for (const auto& c : cases) {
    RecordingOperation op;
    ScriptedIndexSync sync(c.mode, c.index, 2);
    sync.Answers = {Boxed(7), Boxed(8)};
    SyncExtensions::SyncListOperation(&sync, &op);
    EXPECT_EQ(op.Steps, c.steps) << static_cast<int>(c.mode);
  }
}

TEST(SyncAttributeTest, BooleanAndIntegerTexts) {
  struct Case {
    NullableString answer;
    bool expected;
  };
  const std::vector<Case> booleans = {
      {"false", false}, {"TRUE", true}, {" True ", true}, {"yes", true}, {"1", true}, {std::nullopt, true},
  };
  for (const auto& c : booleans) {
    PropertySync sync(SyncMode::Set, "p");
    sync.Answer = c.answer;
    EXPECT_EQ(SyncExtensions::SyncBooleanAttribute(sync, "p", true), c.expected) << c.answer.value_or("null");
    EXPECT_EQ(sync.LastOffered, "True");
    EXPECT_EQ(sync.LastFlag, SyncFlag::AttributeMode);
  }
  struct IntCase {
    NullableString answer;
    std::int32_t expected;
  };
  const std::vector<IntCase> integers = {
      {"-12", -12}, {" +4 ", 4}, {"2147483647", 2147483647}, {"2147483648", 5}, {"4.0", 5}, {"", 5}, {std::nullopt, 5},
  };
  for (const auto& c : integers) {
    PropertySync sync(SyncMode::Set, "p");
    sync.Answer = c.answer;
    EXPECT_EQ(SyncExtensions::SyncInt32Attribute(sync, "p", 5), c.expected) << c.answer.value_or("null");
  }
  PropertySync echo(SyncMode::Get, "p");
  echo.Answer = "-2147483648";
  EXPECT_EQ(SyncExtensions::SyncInt32Attribute(echo, "p", -2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(echo.LastOffered, "-2147483648");
}

TEST(SyncAttributeTest, EnumerationsByValueName) {
  PropertySync sync(SyncMode::Set, "p");
  sync.Answer = "Visit";
  EXPECT_EQ(SyncExtensions::SyncEnumAttribute(sync, "p", SyncIntent::View), SyncIntent::Visit);
  EXPECT_EQ(sync.LastOffered, "View");
  sync.Answer = "4";
  EXPECT_EQ(SyncExtensions::SyncEnumAttribute(sync, "p", SyncIntent::View), SyncIntent::Clone);
  sync.Answer = "nothing";
  EXPECT_EQ(SyncExtensions::SyncEnumAttribute(sync, "p", SyncIntent::View), SyncIntent::View);
}

TEST(SyncPredicatesTest, ModesAndNames) {
  struct Case {
    SyncMode mode;
    bool setter;
    bool getter;
  };
  const std::vector<Case> cases = {
      {SyncMode::Initialize, false, false}, {SyncMode::RequestElementType, false, true},
      {SyncMode::Get, false, true},         {SyncMode::Set, true, false},
      {SyncMode::GetAll, false, true},      {SyncMode::SetAll, true, false},
      {SyncMode::Insert, true, false},      {SyncMode::RemoveAt, true, false},
      {SyncMode::CreateNew, false, true},
  };
  for (const auto& c : cases) {
    PropertySync p(c.mode, "a");
    ScriptedIndexSync i(c.mode, 3);
    EXPECT_EQ(SyncExtensions::IsSetter(p), c.setter) << static_cast<int>(c.mode);
    EXPECT_EQ(SyncExtensions::IsGetter(p), c.getter) << static_cast<int>(c.mode);
    EXPECT_EQ(SyncExtensions::IsSetter(i), c.setter);
    EXPECT_EQ(SyncExtensions::IsGetter(i), c.getter);
  }
  EXPECT_TRUE(SyncExtensions::IsSingleSetterOf(PropertySync(SyncMode::Set, "a"), "a"));
  EXPECT_FALSE(SyncExtensions::IsSingleSetterOf(PropertySync(SyncMode::Set, "a"), "b"));
  EXPECT_FALSE(SyncExtensions::IsSingleSetterOf(PropertySync(SyncMode::SetAll, "a"), "a"));
  EXPECT_TRUE(SyncExtensions::IsSetterOf(PropertySync(SyncMode::SetAll, "a"), "b"));
  EXPECT_TRUE(SyncExtensions::IsGetterOf(PropertySync(SyncMode::GetAll), "b"));
  EXPECT_TRUE(SyncExtensions::IsSingleGetterOf(PropertySync(SyncMode::Get), std::nullopt));
  EXPECT_FALSE(SyncExtensions::IsSingleGetterOf(PropertySync(SyncMode::Get), std::string()));
  EXPECT_TRUE(SyncExtensions::IsSetterOf(ScriptedIndexSync(SyncMode::Set, 3), 3));
  EXPECT_FALSE(SyncExtensions::IsSetterOf(ScriptedIndexSync(SyncMode::Set, 3), 2));
  EXPECT_TRUE(SyncExtensions::IsGetterOf(ScriptedIndexSync(SyncMode::GetAll, 3), 2));
}

TEST(EmptySyncContextTest, HasNothing) {
  const auto& empty = *EmptySyncContext::Empty();
  EXPECT_TRUE(empty.Parent().IsNull());
  EXPECT_TRUE(empty.GetService(TypeOf<std::int32_t>()).IsNull());
  EXPECT_EQ(EmptySyncContext::Empty(), EmptySyncContext::Empty());
}

}  // namespace
}  // namespace Vessa::Synchonizing
