// The 100 event names against their golden list, and the GUI-types records'
// own rules: the two UVPosition constructors, dialog sequences with null
// lines, a reward row's type-tagged reward.
#include "client/viewobjects/gui_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "client/viewobjects/view_object_test_support_test.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/quests/reward_strategies.h"

namespace Vavovi::Functions {
namespace {

// SetUpTestSuite runs once before the first test of the suite, so the tests here, including the
// data-table test further down, share one registration and none of them registers families itself.
class GuiTypesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ClientModel::Testing::RegisterFamilies(); }
};

TEST_F(GuiTypesTest, EventNamesAreTheGoldenListInMemberOrder) {
  const auto golden = Model::Conformance::ReadLines(std::string(CLIENT_VIEWOBJECTS_TESTDATA) + "/gui_type_names.txt");
  // Both sizes are asserted before the loop, so an index is valid in both lists; a length mismatch
  // ends the test instead of reading past the end.
  ASSERT_EQ(golden.size(), 100u);
  ASSERT_EQ(GuiTypes::All.size(), 100u);
  for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(GuiTypes::All[i], golden[i]) << i;
  // The macro builds each string from the member's own spelling, so renaming a member also changes
  // the event string that scripts use.
  EXPECT_EQ(GuiTypes::GarbageBlaced, "Vavovi.Functions.GarbageBlaced");
  EXPECT_EQ(GuiTypes::ButtonClick, "Vavovi.Functions.ButtonClick");
}

TEST_F(GuiTypesTest, UVPositionConstructorsAndEquality) {
  using Vessa::Boxed;
  // The two boxes hold different objects, so equality here comes from the fields and not from the
  // pointers. Below, (0, 0) against (0, 1) differs in V alone.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(std::make_shared<UVPosition>()), Boxed(std::make_shared<UVPosition>(0, 0))));
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(std::make_shared<UVPosition>()), Boxed(std::make_shared<UVPosition>(0, 1))));
  // A type can be looked up by its full name or by its row key, and both must lead to the same
  // type info.
  EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Functions.UVPosition"),
            Vessa::ObjectType::GetTypeInfo("c13368c6-82fc-4929-8f42-ba9cd5510af2"));
}

TEST_F(GuiTypesTest, DialogSequenceKeepsLineOrderAndNullLines) {
  auto seq = std::make_shared<DialogSequenceInfo>();
  EXPECT_TRUE(seq->Dialogs.empty());
  // Sets only the text and the speaker; VAlign and RightSideMode keep their defaults.
  auto line = [](const char* text, TutorialCharacterTypes who) {
    auto d = std::make_shared<DialogItem>();
    d->Dialog = text;
    d->Character = who;
    return d;
  };
  // The null sits in the middle on purpose of the check: if it were dropped, the size would be 2
  // and Witch would move from index 2 to index 1.
  seq->Dialogs = {line("one", TutorialCharacterTypes::Owl), nullptr, line("three", TutorialCharacterTypes::Witch)};
  Vessa::JsonDataWriter w;
  Vessa::ObjectType::WriteObject(&w, Vessa::Boxed(seq));
  Vessa::JsonDataReader r(w.ToString().value_or("null"));
  // ReadObject is given no type, so the record's type has to come from the written text itself.
  auto back = Vessa::ObjectType::ReadObject(&r).TryGetRef<DialogSequenceInfo>();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Dialogs.size(), 3u);
  EXPECT_EQ(back->Dialogs[0]->Dialog, "one");
  EXPECT_EQ(back->Dialogs[1], nullptr);
  EXPECT_EQ(back->Dialogs[2]->Character, TutorialCharacterTypes::Witch);
  // Missing or unknown names read as the first declared values.
  Vessa::JsonDataReader bad(R"({"Character":"Nobody","Dialog":"x"})");
  // This JSON carries no type tag, so it is read through the registration of DialogItem directly.
  // "Nobody" names no speaker and VAlign is absent, so both end at value 0: Teacher and Top.
  auto item = Vessa::RecordRegistration<DialogItem>::Info->Read(&bad).TryGetRef<DialogItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Character, TutorialCharacterTypes::Teacher);
  EXPECT_EQ(item->VAlign, Valigns::Top);
}

TEST_F(GuiTypesTest, RewardRowWritesItsRewardTypeTagged) {
  auto row = std::make_shared<RewardViewItem>();
  auto reward = std::make_shared<Model::RewardItemCurrency>();
  reward->Currency = Model::CurrencyTypes::Diamond;
  reward->Value = 30;
  // The field is declared as the base RewardItem but holds a RewardItemCurrency, which is why the
  // written data must name the concrete class.
  row->Reward = reward;
  row->ClaimState = Model::RewardClaimState::Claimed;
  Vessa::BsonDataWriter w;
  Vessa::RecordRegistration<RewardViewItem>::Info->Write(&w, Vessa::Boxed(row));
  Vessa::BsonDataReader r(w.ToBytes());
  auto back = Vessa::RecordRegistration<RewardViewItem>::Info->Read(&r).TryGetRef<RewardViewItem>();
  ASSERT_NE(back, nullptr);
  // The cast succeeds only if the reader rebuilt the derived class; a plain RewardItem would give
  // null here.
  auto currency = std::dynamic_pointer_cast<Model::RewardItemCurrency>(back->Reward);
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->Value, 30);
  auto copy = Vessa::ObjectType::Clone(row);
  // Clone copies deeply: the copy owns a different reward object, yet the two rows still compare
  // equal by value.
  EXPECT_NE(copy->Reward, row->Reward);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(copy), Vessa::Boxed(row)));
}

}  // namespace
}  // namespace Vavovi::Functions

#include "framework/data/data_storage.h"
#include "model/pets/pet_info.h"
#include "client/viewobjects/card_vos.h"

namespace Vavovi::Functions {
namespace {

// Dialog sequences are configuration records: once the family is registered
// the data store reads them from a table by their type name.
TEST_F(GuiTypesTest, DialogSequenceLoadsFromADataTable) {
  // The store is shared by the whole process, so it is emptied first to keep entries loaded
  // elsewhere out of this test.
  Vessa::DataStorage::Clear(true);
  // Each component names its record through "@type", while the lines inside Dialogs need no tag
  // because the field's element type is fixed. The second line leaves out VAlign and
  // RightSideMode.
  Vessa::DataStorage::Load(
      R"({"DataCollection":[{"Key":"Dialogs","TableId":"D","Data":[)"
      R"({"Key":"Intro","LocalId":"1","Component":[{"@type":"Vavovi.Functions.DialogSequenceInfo","Dialogs":[)"
      R"({"Character":"Owl","Dialog":"Hello","VAlign":"Bottom","RightSideMode":true},)"
      R"({"Character":"Witch","Dialog":"Bye"}]}]},)"
      R"({"Key":"Pet_A","LocalId":"2","Component":[{"@type":"Vavovi.Model.PetInfo"}]}]}]})",
      Vessa::DataConflictMode::Override);
  const auto seq = Vessa::DataStorage::GetObject<DialogSequenceInfo>("Intro");
  ASSERT_NE(seq, nullptr);
  ASSERT_EQ(seq->Dialogs.size(), 2u);
  EXPECT_EQ(seq->Dialogs[0]->Character, TutorialCharacterTypes::Owl);
  EXPECT_EQ(seq->Dialogs[0]->VAlign, Valigns::Bottom);
  EXPECT_TRUE(seq->Dialogs[0]->RightSideMode);
  EXPECT_EQ(seq->Dialogs[1]->Dialog, "Bye");
  // An unknown key answers null and does not throw.
  EXPECT_EQ(Vessa::DataStorage::GetObject<DialogSequenceInfo>("Missing"), nullptr);

  // A pet level-up looks its pet up at every call; a key of another type
  // answers none.
  ClientModel::PetLevelUpVo vo;
  vo.Pet = "Pet_A";
  EXPECT_NE(vo.GetPetObject(), nullptr);
  // "Intro" exists in the store but holds a DialogSequenceInfo, so this checks a type mismatch and
  // not a missing key.
  vo.Pet = "Intro";
  EXPECT_EQ(vo.GetPetObject(), nullptr);
  // The same view object found "Pet_A" earlier, so a null after this clear shows that it kept no
  // result. It also leaves the store empty for whatever test runs next.
  Vessa::DataStorage::Clear(true);
  vo.Pet = "Pet_A";
  EXPECT_EQ(vo.GetPetObject(), nullptr) << "nothing cached";
}

}  // namespace
}  // namespace Vavovi::Functions
