// View properties, their styles, and the operations that add fields to a view.
#include "framework/data/view_setup.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "framework/types/fixture_records_test.h"

namespace Vessa::Views {
namespace {

// A setup that records what it is given.
class RecordingSetup final : public IViewObjectSetup {
public:
  // One AddField call as it arrived. The list keeps call order, so the tests can pick fields by
  // index.
  struct Added {
    const Type* FieldType;
    ViewPropertyPtr Property;
  };
  bool IsTypeSupported(const Type&) override { return true; }
  // Only one id is accepted, so the tests see both answers: 11 gives true and 1 gives false.
  bool IsViewIdSupported(std::int32_t viewId) override { return viewId == ViewIds::TreeView; }
  // Stores without checking the view id, which lets the tests add inspector fields although that
  // view is reported as unsupported.
  void AddField(const Type* type, const ViewPropertyPtr& property) override { Fields.push_back({type, property}); }
  Boxed GetService(const Type&) const override { return {}; }
  Boxed Parent() const override { return {}; }
  std::vector<Added> Fields;
};

// An object with three properties; the second is marked read-only.
class Sample final : public ISyncObject {
public:
  // The order of these calls is the order in which fields reach the setup. Each member takes
  // whatever the visitor returns, so a visitor that alters a value would be noticed.
  void Sync(IPropertySync& sync, ISyncContext&) override {
    Level = sync.Sync<std::int32_t>("Level", Level, SyncFlag::None, 0);
    Name = sync.Sync<NullableString>("Name", Name, SyncFlag::ReadOnly, std::nullopt);
    Prize = sync.Sync<std::shared_ptr<Fixture::Reward>>("Prize", Prize, SyncFlag::None, nullptr);
  }
  // These values differ from the defaults passed in Sync, so a visitor that returned the default
  // would show up as 0 or null.
  std::int32_t Level = 3;
  NullableString Name = "n";
  // Declared as Reward but holding a RewardGold, so the declared type can be told from the
  // object's own class.
  std::shared_ptr<Fixture::Reward> Prize = std::make_shared<Fixture::RewardGold>();
};

TEST(ViewPropertyTest, NamesAndDisplayNames) {
  EXPECT_EQ(ViewProperty().Name(), "");
  // The description is present but empty, which must fall back to the name just as null does.
  ViewProperty p("Level", std::string(""));
  EXPECT_EQ(p.DisplayName(), "Level");
  p.Description = "Player level";
  EXPECT_EQ(p.DisplayName(), "Player level");
  EXPECT_EQ(p.Status, TextStatus::Normal);
  EXPECT_FALSE(p.Enabled);
  try {
    // Braces are needed: with parentheses this would declare a function and construct nothing.
    ViewProperty bad{std::string()};
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "name");
  }
  // The cast selects the const char* constructor, which turns the null pointer into a null name,
  // so the name check throws.
  EXPECT_THROW(ViewProperty(static_cast<const char*>(nullptr)), ArgumentException);
}

TEST(ViewPropertyTest, WithOperationsChainAndStyleNodesAreKept) {
  ViewProperty p("P");
  // The overload with an id changes the view and leaves the flag alone; the one without, used
  // below, does the reverse.
  ViewPropertyExtensions::WithReadOnly(p, 12);
  EXPECT_FALSE(p.ReadOnly);
  EXPECT_EQ(p.ViewId, 12);
  EXPECT_TRUE(ViewPropertyExtensions::WithReadOnly(ViewPropertyExtensions::WithTreeView(p)).ReadOnly);
  EXPECT_EQ(p.ViewId, ViewIds::TreeView);

  // A style reader of another kind is replaced by a node named "Styles".
  p.Styles = NodeQuery::EmptyNodeReader::Empty();
  auto styles = ViewPropertyExtensions::EnsureStyles(p);
  EXPECT_EQ(styles->Name(), "Styles");
  // The second call must find the node made by the first, or styles set earlier would be lost.
  EXPECT_EQ(ViewPropertyExtensions::EnsureStyles(p), styles);

  EXPECT_FALSE(ViewPropertyExtensions::GetEmptyListGray(*styles));
  ViewPropertyExtensions::WithEmptyListGray(ViewPropertyExtensions::WithConfirm(p, "Sure?"));
  ViewPropertyExtensions::WithConfirm(p, "Really?");
  ViewPropertyExtensions::WithHeaderStyle(p, std::nullopt);
  EXPECT_TRUE(ViewPropertyExtensions::GetEmptyListGray(*p.Styles));
  EXPECT_EQ(ViewPropertyExtensions::GetConfirm(*p.Styles), "Really?");
  // A null style reads back as null but still counts as an attribute below.
  EXPECT_FALSE(ViewPropertyExtensions::GetHeaderStyle(*p.Styles).has_value());
  // Confirm, EmptyListGray and HeaderStyle; the second Confirm replaced the first instead of
  // adding a fourth.
  EXPECT_EQ(styles->AttributeCount(), 3);
}

TEST(ViewSetupTest, OneFieldTakesTheValuesClassOrTheDeclaredType) {
  RecordingSetup setup;
  EXPECT_TRUE(IViewObjectSetupExtensions::SupportTreeView(setup));
  EXPECT_FALSE(IViewObjectSetupExtensions::SupportInspector(setup));

  std::shared_ptr<Fixture::Reward> none;
  // The type is written out because auto would make T a pointer to RewardGold, and the result
  // would no longer show that the object's own class was used.
  std::shared_ptr<Fixture::Reward> gold = std::make_shared<Fixture::RewardGold>();
  IViewObjectSetupExtensions::InspectorField(setup, none, std::make_shared<ViewProperty>("a"));
  IViewObjectSetupExtensions::InspectorField(setup, gold, std::make_shared<ViewProperty>("b"));
  IViewObjectSetupExtensions::DetailTreeViewFieldOf<std::int32_t>(setup, std::make_shared<ViewProperty>("c"));
  // ASSERT rather than EXPECT, so a short list ends the test before the indexing below.
  ASSERT_EQ(setup.Fields.size(), 3u);
  EXPECT_EQ(setup.Fields[0].FieldType, &TypeOf<Fixture::Reward>());
  EXPECT_EQ(setup.Fields[1].FieldType, &TypeOf<Fixture::RewardGold>());
  EXPECT_EQ(setup.Fields[1].Property->ViewId, ViewIds::Inspector);
  EXPECT_EQ(setup.Fields[2].FieldType, &TypeOf<std::int32_t>());
  EXPECT_EQ(setup.Fields[2].Property->ViewId, ViewIds::DetailTreeView);
}

TEST(ViewSetupTest, AllFieldsUnderTheirDeclaredTypesLeavingTheObjectAlone) {
  Fixture::RegisterFixtureFamily();
  Sample obj;
  const auto prize = obj.Prize;
  RecordingSetup setup;
  // The predicate rejects Level, so Name moves to index 0 and Prize to index 1.
  IViewObjectSetupExtensions::AllTreeViewField(
      setup, obj, [](const NullableString& name) { return name != "Level"; }, true, false);
  ASSERT_EQ(setup.Fields.size(), 2u);
  EXPECT_EQ(setup.Fields[0].Property->Name(), "Name");
  // A nullable text is listed under the plain string type.
  EXPECT_EQ(setup.Fields[0].FieldType, &TypeOf<std::string>());
  // The object's read-only mark does not reach the field.
  EXPECT_FALSE(setup.Fields[0].Property->ReadOnly);
  EXPECT_TRUE(setup.Fields[0].Property->Expand);
  EXPECT_EQ(setup.Fields[0].Property->ViewId, ViewIds::TreeView);
  EXPECT_EQ(setup.Fields[1].FieldType, &TypeOf<Fixture::Reward>());
  EXPECT_EQ(obj.Level, 3);
  EXPECT_EQ(obj.Name, "n");
  // Compares pointers: the very same object must still be there, not an equal copy.
  EXPECT_EQ(obj.Prize, prize);

  RecordingSetup all;
  // No predicate, so all three arrive. The flags are the reverse of the first call, which would
  // reveal a mix-up of expand and readOnly.
  IViewObjectSetupExtensions::AllInspectorField(all, obj, false, true);
  ASSERT_EQ(all.Fields.size(), 3u);
  EXPECT_TRUE(all.Fields[0].Property->ReadOnly);
  EXPECT_EQ(all.Fields[0].Property->ViewId, ViewIds::Inspector);
}

}  // namespace
}  // namespace Vessa::Views
