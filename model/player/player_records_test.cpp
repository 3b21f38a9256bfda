// The cases of model/player's records that the family harness does not show:
// the daily-task condition kinds by type name, the mail's language choice and
// the link getters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/datetime.h"
#include "framework/types/json_data.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/pet_info.h"
#include "model/pets/stick_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/mail_records.h"
#include "model/player/player_records.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"

namespace Vavovi::Model {
namespace {

// Registers the rows before the formatter is first constructed, once for the whole suite; the
// helpers below look up their type information there.
class PlayerRecordRules : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    PlayerRecords::Register();
    ModelFormatter();
  }
};

// Lets an exception of the reader pass through, which the test of a wrong condition type relies
// on.
template <class T>
std::shared_ptr<T> FromJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ModelFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

template <class T>
std::string ToJson(const std::shared_ptr<T>& record) {
  Vessa::JsonDataWriter w;
  ModelFormatter::TypeInfoOf<T>()->Write(&w, Vessa::Boxed(record));
  return w.ToString().value_or("");
}

// The condition is held through its base class, so the JSON has to carry the class name under
// "@type" for the reader to build the right kind. The event key then comes from the object's
// class, not from any field.
TEST_F(PlayerRecordRules, ConditionKindsTravelByTypeNameAndAnswerTheirEventKey) {
  struct Case {
    const char* TypeName;
    const char* EventKey;
  };
  const Case cases[] = {
      {"Vavovi.Model.DTCondition_OpenHotpot", "Vavovi.HotpotCook"},
      {"Vavovi.Model.DTCondition_LevelUpCard", "Vavovi.CardLevelUp"},
      {"Vavovi.Model.DTCondition_ClearLevel", "Vavovi.LevelCleared"},
      {"Vavovi.Model.DTCondition_Challenge", "Vavovi.ChallengeWin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TypeName);
    // TextType is ClearLevel in every case, so three of the four tasks pair a condition with
    // another kind's text; neither may influence the other.
    const auto task = FromJson<DailyTaskInfo>(std::string(R"({"Type":{"@type":")") + c.TypeName +
                                              R"("},"TextType":"ClearLevel","RewardType":"Gold"})");
    // Ends the test on null, because the next lines dereference the condition.
    ASSERT_NE(task->Type, nullptr);
    EXPECT_EQ(task->Type->GetType().FullName(), c.TypeName);
    EXPECT_STREQ(task->Type->EventKey(), c.EventKey);
    EXPECT_EQ(task->TextType, DailyTaskTextType::ClearLevel);
    EXPECT_EQ(task->RewardType, CurrencyTypes::Gold);

    const std::string written = ToJson(task);
    EXPECT_NE(written.find(c.TypeName), std::string::npos) << written;
    EXPECT_NE(written.find("\"ClearLevel\""), std::string::npos) << "the text type is written by name: " << written;
  }

  // A task without a "Type" entry is valid and has no condition, whereas a known type that doesn't
  // derive from the condition class makes the read throw.
  EXPECT_EQ(FromJson<DailyTaskInfo>(R"({"RankLevel":2})")->Type, nullptr);
  EXPECT_ANY_THROW(FromJson<DailyTaskInfo>(R"({"Type":{"@type":"Vavovi.Model.ChestState"}})"))
      << "a registered record that is no condition";
}

// The two Challenge conditions are separate objects, so equality can't rest on the pointer; a
// different kind or a null on one side makes the tasks unequal.
TEST_F(PlayerRecordRules, ConditionsAreEqualByKindAndCloneToANewObjectOfTheKind) {
  const auto* info = ModelFormatter::TypeInfoOf<DailyTaskInfo>();
  auto a = std::make_shared<DailyTaskInfo>();
  auto b = std::make_shared<DailyTaskInfo>();
  a->Type = std::make_shared<DTCondition_Challenge>();
  b->Type = std::make_shared<DTCondition_Challenge>();
  EXPECT_TRUE(info->ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));
  b->Type = std::make_shared<DTCondition_OpenHotpot>();
  EXPECT_FALSE(info->ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));
  b->Type = nullptr;
  EXPECT_FALSE(info->ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b)));

  auto target = std::make_shared<DailyTaskInfo>();
  // The target starts with a condition of another kind, which the clone can't fill in place: it
  // has to be replaced by a new Challenge object.
  auto old = std::make_shared<DTCondition_OpenHotpot>();
  target->Type = old;
  info->Clone(Vessa::Boxed(a), Vessa::Boxed(target), false);
  ASSERT_NE(target->Type, nullptr);
  // Compares pointers: source and clone must not share one condition.
  EXPECT_NE(target->Type, a->Type);
  EXPECT_NE(dynamic_cast<DTCondition_Challenge*>(target->Type.get()), nullptr);

  // A null condition stays null even when the clone makes new records.
  auto none = std::make_shared<DailyTaskInfo>();
  const auto copy = info->Clone(Vessa::Boxed(none), Vessa::Boxed(), true).GetRef<DailyTaskInfo>();
  EXPECT_EQ(copy->Type, nullptr);
}

TEST_F(PlayerRecordRules, MailChoosesItsTextByLanguageName) {
  auto mail = std::make_shared<MailState>();
  // Without contents there is no first item to fall back on, so the result is null.
  EXPECT_EQ(mail->GetContentOrDefault("en_us"), nullptr);

  auto zh = std::make_shared<MailLanguageItem>();
  zh->Language = LanguageCodes::zh_cn;
  auto en = std::make_shared<MailLanguageItem>();
  en->Language = LanguageCodes::en_us;
  // The leading null tells the two getters apart: the search by language steps over it, but the
  // fallback takes the first item as it stands and so returns null for "jp".
  mail->Contents = {nullptr, zh, en};

  EXPECT_EQ(mail->GetContent("en_us"), en);
  EXPECT_EQ(mail->GetContent("jp"), nullptr);
  EXPECT_EQ(mail->GetContent("EN_US"), nullptr) << "the language name is compared case-sensitively";
  EXPECT_EQ(mail->GetContentOrDefault("jp"), nullptr) << "the first item is a null one";
  // With the null gone, the same fallback for "jp" yields zh, while a language that is present
  // still wins over the first item.
  mail->Contents = {zh, en};
  EXPECT_EQ(mail->GetContentOrDefault("jp"), zh);
  EXPECT_EQ(mail->GetContentOrDefault("en_us"), en);
}

// The list is absent from the JSON, not written as empty, and still reads as a list that can be
// walked without a check.
TEST_F(PlayerRecordRules, MailReadWithoutContentsHasAnEmptyList) {
  const auto mail = FromJson<MailState>(R"({"Id":"m1","Type":"Charge"})");
  EXPECT_TRUE(mail->Contents.empty());
  EXPECT_EQ(mail->Type, MailTypes::Charge);
}

// Reading accepts a number too, so only the written text shows that the
// enumerations travel by name, as saves and packets expect.
TEST_F(PlayerRecordRules, EnumerationsAreWrittenByTheirNames) {
  auto side = std::make_shared<PlayerBattleSetupInfo>();
  side->Profession = CardProfession::Warrior;
  auto magic = std::make_shared<MagicItemState>();
  magic->MagicItemType = MagicItemTypes::ClearCross;
  auto ability = std::make_shared<CharacterAbilityInfo>();
  // Two values in one list also show that the names are written in the list's order, next to each
  // other.
  ability->Abilities = {CharacterAbilities::Match6DrawCard, CharacterAbilities::DishLength};
  ability->Professions = {CardProfession::Spell};
  auto mail = std::make_shared<MailState>();
  mail->Type = MailTypes::Message;

  struct Case {
    std::string Json;
    const char* Expected;
  };
  const Case cases[] = {
      {ToJson(side), R"("Profession":"Warrior")"},
      {ToJson(magic), R"("MagicItemType":"ClearCross")"},
      {ToJson(ability), R"("Match6DrawCard","DishLength")"},
      {ToJson(ability), R"("Spell")"},
      {ToJson(mail), R"("Type":"Message")"},
  };
  for (const auto& c : cases) EXPECT_NE(c.Json.find(c.Expected), std::string::npos) << c.Expected << " in " << c.Json;
}

// Both times hold the same tick count and differ only in their kind, which equality ignores; a
// single tick more is enough to make the records unequal.
TEST_F(PlayerRecordRules, ChestTimesCompareByInstantNotByKind) {
  const auto* info = ModelFormatter::TypeInfoOf<ChestState>();
  auto utc = std::make_shared<ChestState>();
  auto unspecified = std::make_shared<ChestState>();
  utc->StartTime = Vessa::DateTime(637134336000000000LL, Vessa::DateTimeKind::Utc);
  unspecified->StartTime = Vessa::DateTime(637134336000000000LL);
  EXPECT_TRUE(info->ObjectEquals(Vessa::Boxed(utc), Vessa::Boxed(unspecified)));
  unspecified->StartTime = Vessa::DateTime(637134336000000001LL);
  EXPECT_FALSE(info->ObjectEquals(Vessa::Boxed(utc), Vessa::Boxed(unspecified)));
}

// The getters are given no data source, so they find these objects through what `data` sets up. A
// link that is unset, empty, unknown or that names an object of another type gives null, not an
// error.
TEST_F(PlayerRecordRules, LinksResolveOnlyToTheirOwnType) {
  Testing::FakeModelData data;
  auto task = std::make_shared<DailyTaskInfo>();
  auto pet = std::make_shared<PetInfo>();
  auto stick = std::make_shared<StickInfo>();
  data.Add("task", task);
  data.Add("pet", pet);
  data.Add("stick", stick);

  DailyTaskSlotItem slot;
  EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
  slot.DailyTask = "";
  EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
  // The key exists but names a PetInfo, so the type check alone turns it down.
  slot.DailyTask = "pet";
  EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
  slot.DailyTask = "task";
  EXPECT_EQ(slot.GetDailyTaskObject(), task);

  // A supply's card is looked up as a PetInfo: the task's key fails and the pet's key succeeds.
  CardSupplyNotifyItem supply;
  supply.Card = "task";
  EXPECT_EQ(supply.GetCardObject(), nullptr);
  supply.Card = "pet";
  EXPECT_EQ(supply.GetCardObject(), pet);

  InvitationCodeData invitation;
  invitation.RequestPet = "pet";
  EXPECT_EQ(invitation.GetRequestPetObject(), pet);

  CharacterAbilityInfo ability;
  ability.BaseStick = "missing";
  EXPECT_EQ(ability.GetBaseStickObject(), nullptr);
  ability.BaseStick = "stick";
  EXPECT_EQ(ability.GetBaseStickObject(), stick);
}

}  // namespace
}  // namespace Vavovi::Model
