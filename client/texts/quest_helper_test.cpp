// A quest's pre-conditions against the player's data, and the OK dialog of
// the first unmet one.
#include "client/texts/quest_helper.h"

#include <gtest/gtest.h>

#include "client/texts/texts_test_support_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/pets/level_conditions.h"
#include "model/quests/quest_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Client {
namespace {

// Runs CheckCondition on quests made on the spot and records the dialogs it sends. The fixture's
// Quest stores a QuestInfo in DataStorage under a fresh key and returns a PlayerQuest that is
// given only this key, so the lookup of the configuration is exercised too. Dialogs is registered
// at the global mapper as a handler for OkDialogVo and appends what it receives to shown, which
// lets the test count the messages and read their text.
class Dialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.Dialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override { shown.push_back(value); }
  std::vector<std::shared_ptr<ClientModel::OkDialogVo>> shown;
};

class QuestHelperTest : public Testing::TextsTest {
protected:
  std::shared_ptr<QuestModel::PlayerQuest> Quest(std::vector<std::shared_ptr<Model::LevelCondition>> pre) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    info->PreConditions = std::move(pre);
    // The counter is raised first, so the keys run Quest1, Quest2 and so on, and no two quests of
    // one test share a configuration.
    const std::string key = "Quest" + std::to_string(++made_);
    Vessa::DataStorage::AddDefaultObject(key, key, info, Vessa::DataConflictMode::Override);
    auto quest = std::make_shared<QuestModel::PlayerQuest>();
    quest->Quest = key;
    return quest;
  }
  static std::shared_ptr<Model::LevelCondition> NeedsLevel(std::int32_t level) {
    auto c = std::make_shared<Model::LvCondition_CharacterLevel>();
    c->Level = level;
    return c;
  }
  VavoviClientGlobal::TestScope scope;
  int made_ = 0;
};

TEST_F(QuestHelperTest, PreConditions) {
  auto dialogs = std::make_shared<Dialogs>();
  const auto registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(dialogs);
  EXPECT_FALSE(QuestHelper::CheckCondition(nullptr, true));
  auto unknown = std::make_shared<QuestModel::PlayerQuest>();
  unknown->Quest = "Nowhere";
  EXPECT_FALSE(QuestHelper::CheckCondition(unknown, true)) << "no configuration";
  EXPECT_TRUE(QuestHelper::CheckCondition(Quest({}), true));
  EXPECT_TRUE(QuestHelper::CheckCondition(Quest({NeedsLevel(0)}), true));
  EXPECT_TRUE(dialogs->shown.empty());

  // Kept in a variable so that its brief can be compared with the dialog's message. The level 9
  // condition after it is unmet as well, so a second dialog would show that the loop had gone on.
  const auto unmet = NeedsLevel(5);
  EXPECT_FALSE(QuestHelper::CheckCondition(Quest({NeedsLevel(0), unmet, NeedsLevel(9)}), false));
  EXPECT_TRUE(dialogs->shown.empty()) << "no dialog unless asked";
  EXPECT_FALSE(QuestHelper::CheckCondition(Quest({NeedsLevel(0), unmet, NeedsLevel(9)}), true));
  ASSERT_EQ(dialogs->shown.size(), 1u) << "only the first unmet condition speaks";
  EXPECT_EQ(dialogs->shown[0]->Message, unmet->GetTextBrief());
  // The global mapper is shared, so the handler is taken out again at the end.
  registration->Dispose();
}

}  // namespace
}  // namespace Vavovi::Client
