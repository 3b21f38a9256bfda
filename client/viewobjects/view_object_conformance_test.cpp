// The view-object and GUI-types families against their golden tables (types
// in registration order under key and full name, bases, fields, enumeration
// values, the 100 event names), and every record through the record
// invariants: round trips in the three encodings and type-tagged, every
// field in equality, clones. A view object added to the family is covered by
// listing it in ViewObjectTypes and its rows in testdata/.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "client/viewobjects/tutorial_vos.h"
#include "client/viewobjects/view_object_test_support_test.h"
#include "framework/types/type_family.h"
#include "model/quests/client_conditions.h"
#include "model/quests/quest_completions.h"
#include "model/quests/quest_icons.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/server_conditions.h"
#include "model/pets/level_conditions.h"
#include "model/quests/quest_samples_test.h"

namespace Vavovi::Model::Conformance {
// A reward row's reward in the harness: a currency entry of the quest family.
template <>
struct PolymorphicSample<RewardItem> {
  // The seed becomes the amount and the currency stays Diamond, so rewards made from seeds 1 and 2
  // differ only in Value. Each call makes a new object, so two filled records never hold the same
  // reward by accident.
  static std::shared_ptr<RewardItem> Make(int seed) {
    auto r = std::make_shared<RewardItemCurrency>();
    r->Currency = CurrencyTypes::Diamond;
    r->Value = seed;
    return r;
  }
};
}  // namespace Vavovi::Model::Conformance

namespace Vavovi::ClientModel {
namespace {

using namespace Model::Conformance;
using Testing::Filled;

// Every view object, in registration order.
using ViewObjectTypes = std::tuple<
    CommonDialogVo, LoginDialogVo, YesNoDialogVo, WatchAdsDialogVo, OkDialogVo, MainLevelConditionDialogVo,
    AssessmentChallengeVo, AssessmentResourceIslandVo, AssessmentGuildAdventureVo, PetLevelUpVo, FingerTipsVo,
    ChestGetVo, ChestDetailVo, HotpotDetailVo, BuyingCardVo, ShopChestVo, UserNameInputVo, WinVo, LoseVo,
    DefenseSetupVo, CharacterLevelUpVo, CharacterRankUpVo, CardInfoVo, SettingVo, ClearStickVo, PlayerInfoVo,
    MyPlayerInfoVo, StrengthenVo, PerfectProtectVo, TutorialMessageVo, DialogSequenceVo, PieceMessageVo,
    SetupMaskVo, ErrorResultVo, AchievementVo, BattleDetalVo, ChallengeTipsVo, ProtectCatVo, ChallengeCatVo,
    RewardAssessmentVo, RewardDailyTaskVo, AndroidCPLoginVo, SiteDialogVo, QuestDetailDialogVo,
    CharacterAbilityDialogVo, CharacterAbilityDetailDialogVo, StickInfoTipsVo, SiteChestPreviewDialogVo,
    ResourceIslandVo, ActivityStartVo, CreateGuildVo, EditGuildVo, GuildDetailVo, GuildAdventureRankVo,
    ChangeGuildMemberTitleVo, SeasonPassVo, GuildServerVo, GuildChatMessageVo>;
using GuiRecordTypes = std::tuple<Functions::RezIdInfo, Functions::RezClassInfo, Functions::UVPosition,
                                  Functions::DialogSequenceInfo, Functions::DialogItem, Functions::RewardViewItem>;

// The directory is a macro set by the build. Each test appends a name that begins with a slash,
// such as "/view_object_types.txt".
const std::string kTestData = CLIENT_VIEWOBJECTS_TESTDATA;

class ViewObjectFamily : public ::testing::Test {
protected:
  // Runs once, before the first test of the suite. The tests look types up by key and read
  // RecordRegistration<T>::Info, and both depend on the families having been registered.
  static void SetUpTestSuite() { Testing::RegisterFamilies(); }
};

// The family under its key and name, its marker class under the family's
// name, and its types exactly the golden rows in order, each found by
// class, by full name and by key; a class's base as the row gives it.
void CheckFamily(const std::shared_ptr<Vessa::TypeFamily>& family, const std::string& key, const std::string& name,
                 const Vessa::Type& marker, const std::vector<GoldenType>& golden) {
  // A fatal assertion inside a helper leaves only the helper, so the calling test carries on:
  // after a failure here the client model test still counts its 37 rows. Here it also guards the
  // dereferences of family below.
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), key);
  EXPECT_EQ(family->GetName(), name);
  EXPECT_EQ(Vessa::ObjectType::GetFamily(key), family.get());
  // The marker class is found under the family's name, but it is no golden row: the size check
  // below leaves no room for it among the family's own TypeInfos.
  Vessa::TypeInfo* markerInfo = Vessa::ObjectType::GetTypeInfo(name);
  ASSERT_NE(markerInfo, nullptr);
  EXPECT_EQ(&markerInfo->Type(), &marker);

  const auto infos = family->TypeInfos();
  // Must be fatal, because the loop indexes infos by the golden position. The position is also the
  // order check, so two types registered in swapped order fail on both rows.
  ASSERT_EQ(infos.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenType& row = golden[i];
    const auto& info = infos[i];
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(std::string(info->Type().FullName()), row.Name);
    EXPECT_EQ(info->GetName(), row.Name) << "no alias: named by the full name";
    EXPECT_EQ(info->Key(), row.Key);
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->Family(), family.get());
    // The three lookups are compared by address with the family's own entry. A key or name that
    // led to another entry, even one describing an equal type, would fail.
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
    // The Folder column selects the base check. "ViewObject" expects that class as direct base,
    // "root" expects no base at all, and a row with any other text has its base left unchecked.
    if (row.Folder == "ViewObject") {
      EXPECT_EQ(info->Type().BaseType(), &ViewObject::StaticType());
    } else if (row.Folder == "root") {
      EXPECT_EQ(info->Type().BaseType(), nullptr) << "derives from the root object";
    }
  }
}

TEST_F(ViewObjectFamily, ClientModelIsTheGoldenRowsBesideItsMarkerClass) {
  const auto golden = ReadGoldenTypes(kTestData + "/view_object_types.txt");
  // 59 is the 58 classes of ViewObjectTypes plus the one enumeration, CardUseState. The Row
  // numbers must then run from 0 to 58 in file order, so a golden line that was dropped or moved
  // is noticed before the registry is compared with it.
  ASSERT_EQ(golden.size(), 59u);
  for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(golden[i].Row, static_cast<int>(i)) << golden[i].Name;
  CheckFamily(ClientModelFormatter::Family(), "5a1e8f6a-cd7d-4288-badd-bcddbed00d9e", "Vavovi.ClientModel.ClientModel",
              ClientModel::StaticType(), golden);
  // CheckFamily compares bases row by row and trusts the table for which base to expect. This
  // count pins the table itself: 37 rows on ViewObject, which leaves 21 of the 58 classes with
  // another base.
  int onViewObject = 0;
  for (const auto& row : golden) onViewObject += row.Folder == "ViewObject";
  EXPECT_EQ(onViewObject, 37);
}

TEST_F(ViewObjectFamily, GuiTypesIsTheGoldenRowsBesideItsMarkerClass) {
  CheckFamily(Functions::GuiTypesFormatter::Family(), "871738fa-4a78-4e7b-9596-43c14cc2456a",
              "Vavovi.Functions.GuiTypes", Functions::GuiTypes::StaticType(),
              ReadGoldenTypes(kTestData + "/gui_type_types.txt"));
}

TEST_F(ViewObjectFamily, ListedRecordsAreTheFamiliesClasses) {
  // The tuple pointer only lets the compiler deduce T...; it is null and never dereferenced. The
  // same trick passes the type lists to CheckFields and CheckEvery.
  auto names = []<class... T>(std::tuple<T...>*) { return std::vector<std::string>{Testing::FullName(Vessa::TypeOf<T>())...}; };
  std::vector<std::string> expected;
  for (const auto& row : ReadGoldenTypes(kTestData + "/view_object_types.txt"))
    if (row.Kind == "class") expected.push_back(row.Name);
  // Compared as vectors, so ViewObjectTypes has to keep the registration order as well as the full
  // set. A class added to the golden file but not to the tuple fails here, which keeps the
  // invariant tests below from passing it over.
  EXPECT_EQ(names(static_cast<ViewObjectTypes*>(nullptr)), expected);
  std::set<std::string> gui;
  for (const auto& row : ReadGoldenTypes(kTestData + "/gui_type_types.txt"))
    if (row.Kind == "class") gui.insert(row.Name);
  const auto listed = names(static_cast<GuiRecordTypes*>(nullptr));
  // Compared as sets, so the order inside GuiRecordTypes carries no meaning, unlike that of
  // ViewObjectTypes.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), gui);
}

TEST_F(ViewObjectFamily, InitializingAgainRegistersNothing) {
  const auto family = ClientModelFormatter::Family();
  const auto gui = Functions::GuiTypesFormatter::Family();
  // Remembered before the repeated initialization, so that the last expectation can tell an entry
  // that was kept from one that was replaced by an equal one.
  Vessa::ClassTypeInfo* info = Vessa::RecordRegistration<OkDialogVo>::Info;
  // Both ways in are tried, construction and the static Initialize. Neither may make a new family
  // or append types: the counts stay at 59 and at 14, the latter being 6 records and 8
  // enumerations.
  ClientModelFormatter();
  ClientModelFormatter::Initialize();
  Functions::GuiTypesFormatter::Initialize();
  EXPECT_EQ(ClientModelFormatter::Family(), family);
  EXPECT_EQ(Functions::GuiTypesFormatter::Family(), gui);
  EXPECT_EQ(family->TypeInfos().size(), 59u);
  EXPECT_EQ(gui->TypeInfos().size(), 14u);
  EXPECT_EQ(Vessa::RecordRegistration<OkDialogVo>::Info, info);
}

template <class... T>
void CheckFields(const std::string& path, std::tuple<T...>*) {
  // Expands to one pair of full name and field lines for each type in the tuple, so the whole
  // golden file is compared in a single call.
  CheckFieldLinesGolden(path, {{Testing::FullName(Vessa::TypeOf<T>()), Testing::FieldLines<T>()}...});
}

TEST_F(ViewObjectFamily, FieldsMatchTheGoldenLists) {
  CheckFields(kTestData + "/view_object_fields.txt", static_cast<ViewObjectTypes*>(nullptr));
  CheckFields(kTestData + "/gui_type_fields.txt", static_cast<GuiRecordTypes*>(nullptr));
}

TEST_F(ViewObjectFamily, EnumerationsHaveTheGoldenValues) {
  // Values are grouped by enumeration and kept in file order. The comparison below is between
  // vectors, so the declaration order counts as much as the names and numbers.
  std::map<std::string, std::vector<std::pair<std::int64_t, std::string>>> expected;
  for (const auto& v : ReadGoldenEnums(kTestData + "/view_object_enums.txt")) expected[v.Enum].push_back({v.Value, v.Name});
  std::vector<GoldenType> rows = ReadGoldenTypes(kTestData + "/view_object_types.txt");
  const auto gui = ReadGoldenTypes(kTestData + "/gui_type_types.txt");
  rows.insert(rows.end(), gui.begin(), gui.end());
  std::size_t enums = 0;
  for (const auto& row : rows) {
    if (row.Kind != "enumeration") continue;
    ++enums;
    SCOPED_TRACE(row.Name);
    Vessa::TypeInfo* info = Vessa::ObjectType::GetTypeInfo(row.Key);
    ASSERT_NE(info, nullptr);
    std::vector<std::pair<std::int64_t, std::string>> actual;
    for (const auto& v : info->Type().EnumValues()) actual.push_back({v.Value, std::string(v.Name)});
    // operator[] adds an empty entry when the golden values have none under this name. Such a type
    // fails here and also pushes the final size of expected above nine.
    EXPECT_EQ(actual, expected[row.Name]);
    // An unknown or empty name reads as the first declared value.
    const Vessa::Boxed unknown = Vessa::ObjectType::ParseEnumString(info->Type(), "NoSuchName");
    const auto* first = unknown.TryGetEnum();
    ASSERT_NE(first, nullptr);
    // Compared with the first declared value and not with zero. For CardUseState both are the
    // same, since Equip is declared first and is 0.
    EXPECT_EQ(first->Value, actual.front().first);
  }
  // The two counts cover both directions: enums counts the type rows, one from the client model
  // and eight from the GUI types, and expected counts the enumerations that have values. Values
  // for an enumeration without a type row would raise only the second.
  EXPECT_EQ(enums, 9u);
  EXPECT_EQ(expected.size(), 9u);
}

// ---- the record invariants, with the family's three field kinds ----
//
// As in the model's harness, a record's template makes only what needs its
// type, and the expectations are written once over that probe.

struct VoFieldProbe {
  std::string_view Name;
  void (*Alter)(Vessa::RootObject& record);
  // Whether a's field holds a record that b's holds too.
  bool (*Shared)(const Vessa::RootObject& a, const Vessa::RootObject& b);
};

// One record type with its type erased. The template code fills it with plain function pointers,
// and the Check functions below work on boxed values alone, so they are compiled once and not per
// record.
struct VoProbe {
  std::string Type;
  Vessa::ClassTypeInfo* Info = nullptr;
  bool Fieldless = false;
  Vessa::Boxed (*Filled)(int seed) = nullptr;
  Vessa::Boxed (*AsReadBack)(const Vessa::Boxed& v) = nullptr;
  Vessa::Boxed (*Clone)(const Vessa::Boxed& v) = nullptr;
  Vessa::Boxed (*New)() = nullptr;
  std::string (*Differences)(const Vessa::Boxed& a, const Vessa::Boxed& b) = nullptr;
  std::vector<VoFieldProbe> Fields;
  std::vector<std::string> FieldNames;
};

template <class T, std::size_t I>
void AlterVoField(Vessa::RootObject& record) {
  constexpr auto f = Vessa::FieldAt<I>(T::Fields());
  // The cast is unchecked, so record must really be a T. CheckEveryFieldInEquality keeps to this
  // by altering only clones of what the same probe's Filled made.
  Testing::Alter(static_cast<T&>(record).*f.Member);
}

template <class T, std::size_t I>
bool VoFieldShared(const Vessa::RootObject& a, const Vessa::RootObject& b) {
  constexpr auto f = Vessa::FieldAt<I>(T::Fields());
  // Decided at compile time, since only a shared pointer member has a get() to compare. Two null
  // fields do not count as shared, because x must hold something first; for other field kinds the
  // answer is false.
  if constexpr (IsShared<MemberOf<decltype(f)>>::value) {
    const auto& x = static_cast<const T&>(a).*f.Member;
    return x && x.get() == (static_cast<const T&>(b).*f.Member).get();
  } else {
    return false;
  }
}

template <class T, std::size_t... I>
std::vector<VoFieldProbe> VoFieldProbes(std::index_sequence<I...>) {
  return {VoFieldProbe{Vessa::FieldAt<I>(T::Fields()).Name, &AlterVoField<T, I>, &VoFieldShared<T, I>}...};
}

template <class T>
VoProbe VoProbeOf() {
  constexpr std::size_t fields = Vessa::FieldCount<decltype(T::Fields())>;
  VoProbe p;
  p.Type = Testing::FullName(Vessa::TypeOf<T>());
  // Null as long as T is not registered. CheckRoundTrips tests for that before it dereferences the
  // pointer.
  p.Info = Vessa::RecordRegistration<T>::Info;
  p.Fieldless = fields == 0;
  p.Filled = [](int seed) { return Vessa::Boxed(Filled<T>(seed)); };
  p.AsReadBack = [](const Vessa::Boxed& v) { return Vessa::Boxed(Testing::AsReadBack(v.TryGetRef<T>())); };
  p.Clone = [](const Vessa::Boxed& v) { return Vessa::Boxed(Vessa::ObjectType::Clone(v.TryGetRef<T>())); };
  p.New = [] { return Vessa::Boxed(std::make_shared<T>()); };
  p.Differences = &Differences<T>;
  p.Fields = VoFieldProbes<T>(std::make_index_sequence<fields>{});
  p.FieldNames = FieldNames<T>();
  return p;
}

void CheckRoundTrips(const VoProbe& p) {
  ASSERT_NE(p.Info, nullptr) << p.Type << " is not registered";
  const Vessa::Boxed filled = p.Filled(1);
  // What comes back is compared with this and not with filled, because some fields do not survive
  // writing: callbacks and scene objects are written as absent.
  const Vessa::Boxed expected = p.AsReadBack(filled);
  for (const Encoding& e : Encodings()) {
    // A record without fields goes through the untagged form in binary only. The type-tagged form
    // below is tried in every encoding for every record.
    if (!p.Fieldless || std::string_view(e.Name) == "binary") {
      const Vessa::Boxed back = e.Record(*p.Info, filled);
      EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(back, expected))
          << p.Type << " in " << e.Name << " differs in: " << p.Differences(back, expected);
    }
    const Vessa::Boxed tagged = e.Tagged(filled);
    EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(tagged, expected))
        << p.Type << " type-tagged in " << e.Name << " differs in: " << p.Differences(tagged, expected);
  }
}

void CheckEveryFieldInEquality(const VoProbe& p) {
  const Vessa::Boxed filled = p.Filled(1);
  // The baseline for the loop: if an untouched clone were already unequal, the inequalities below
  // would prove nothing about the altered field.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(filled, p.Clone(filled))) << p.Type;
  for (const VoFieldProbe& f : p.Fields) {
    // A new clone for every field, so exactly one field differs each time. With one copy altered
    // step by step, the first change would hide a later field that equality ignores.
    const Vessa::Boxed changed = p.Clone(filled);
    ASSERT_FALSE(changed.IsNull()) << p.Type << " did not clone";
    f.Alter(**changed.TryGetObject());
    EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(changed, filled)) << p.Type << "." << f.Name << " does not take part in equality";
  }
}

void CheckClone(const VoProbe& p) {
  const Vessa::Boxed source = p.Filled(1);
  const Vessa::Boxed copy = p.Clone(source);
  ASSERT_FALSE(copy.IsNull());
  const Vessa::RootObject& from = **source.TryGetObject();
  const Vessa::RootObject& to = **copy.TryGetObject();
  EXPECT_NE(&to, &from) << p.Type;
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(copy, source)) << p.Type;
  for (const VoFieldProbe& f : p.Fields) {
    // A nested record has to be cloned along with its owner. The Dialog of a cloned
    // DialogSequenceVo, for example, must be another object than the source's, although the two
    // compare equal.
    EXPECT_FALSE(f.Shared(from, to)) << p.Type << "." << f.Name << " is shared";
  }
  EXPECT_EQ(Vessa::ObjectType::GetPropertyNames(p.New()), p.FieldNames) << p.Type;
}

// One record's probe at a time, each made by its own function: the probes
// of every record made in one expression were one function of all of them.
template <class... T>
void CheckEvery(std::tuple<T...>*) {
  // The list holds pointers to functions, so a probe is built only when its turn comes and is
  // dropped before the next. The trace names the record in any failure inside the three checks.
  for (VoProbe (*probe)() : {&VoProbeOf<T>...}) {
    const VoProbe p = probe();
    SCOPED_TRACE(p.Type);
    CheckRoundTrips(p);
    CheckEveryFieldInEquality(p);
    CheckClone(p);
  }
}

TEST_F(ViewObjectFamily, EveryRecordHoldsTheRecordInvariants) {
  CheckEvery(static_cast<ViewObjectTypes*>(nullptr));
  CheckEvery(static_cast<GuiRecordTypes*>(nullptr));
}

}  // namespace
}  // namespace Vavovi::ClientModel

