// The site, quest, resource-island and solo-adventure updaters against a
// logged-in cache.
#include "protocol/core/site_updaters.h"

#include <gtest/gtest.h>

#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// A quest of Site_1 with one condition item counting to 5.
void AddCountingQuest(UpdaterFixture& t, const char* key) {
  auto info = std::make_shared<QuestModel::QuestInfo>();
  // The QuestStatusNotify row looks the quest up by this site, so the two names must stay the
  // same.
  info->OwnerSite = "Site_1";
  auto item = std::make_shared<QuestModel::QuestConditionItem>();
  // The QuestProgressNotify row sends exactly this value to finish the item; change both together.
  item->ValueMax = 5;
  info->Items.push_back(item);
  // The quest has to be configured before the push is applied, since the cache drops one it finds
  // no configuration for.
  t.Data().Add(key, info);
}

// Rows run as arrange, apply, check, with the expected events listed between. Where a row compares
// pointers, the cache must keep the pushed object itself and not a copy.
std::vector<UpdaterCase> SiteCases() {
  return {
      {.name = "SiteStatusNotifyOpensTheSite",
       .apply = Sends<SiteStatusNotifyUpdater>([](auto& m) {
         // Only a key is pushed here, so the check asks whether the site is open and has no pushed
         // object to compare with.
         m.SiteId = "Site_1";
         m.IsOpened = true;
       }),
       .events = {"SiteStatusUpdated", "SiteAdded"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_TRUE(t.cache.GetIsSiteOpened("Site_1")); }},
      {.name = "SiteItemNotifyStoresThePushedSite",
       .apply = Sends<SiteItemNotifyUpdater>([](auto& m) {
         // This push carries the site record itself, which the check then expects back from the
         // cache by identity.
         m.Site = std::make_shared<QuestModel::PlayerSiteItem>();
         m.Site->Site = "Site_2";
         m.IsOpened = true;
       }),
       .events = {"SiteStatusUpdated", "SiteAdded"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.cache.GetSiteItem("Site_2"), Sent<SiteItemNotify>(sent)->Site);
           }},
      {.name = "QuestStatusNotifyAddsTheQuest",
       .arrange = [](UpdaterFixture& t) { AddCountingQuest(t, "Quest_1"); },
       .apply = Sends<QuestStatusNotifyUpdater>([](auto& m) { m.Quest = UpdaterFixture::Quest("Quest_1"); }),
       .events = {"QuestAdded", "QuestStatusUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_TRUE(t.cache.ContainsQuest("Quest_1"));
             // One quest under the site shows that the push was filed by its owner site as well as
             // by its key.
             EXPECT_EQ(t.cache.GetQuestsBySite("Site_1").size(), 1u);
           }},
      {.name = "QuestProgressNotifySetsTheProgressOfTheItem",
       .arrange =
           [](UpdaterFixture& t) {
             // The progress push names its quest by key only, so both the configuration and the
             // player's quest must exist beforehand.
             AddCountingQuest(t, "Quest_1");
             t.save->Quests.push_back(UpdaterFixture::Quest("Quest_1"));
           },
       .apply = Sends<QuestProgressNotifyUpdater>([](auto& m) {
         m.Quest = "Quest_1";
         // The configured quest has a single condition item, so 0 is its only valid index.
         m.ItemIndex = 0;
         // Equal to the item's ValueMax of 5, in agreement with the Completed flag below.
         m.Progress = 5;
         m.Completed = true;
       }),
       .events = {"QuestProgressUpdated", "QuestProgress", "QuestCompleted"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             const auto& progress = t.save->Quests.front()->Progress;
             // Stops the check before progress[0] would read from an empty list.
             ASSERT_FALSE(progress.empty());
             EXPECT_EQ(progress[0]->Progress, 5);
             EXPECT_TRUE(progress[0]->Completed);
           },
       .raisesReceived = true},
      {.name = "ResourceIslandNotifySetsTheSlot",
       .apply = Sends<ResourceIslandNotifyUpdater>([](auto& m) {
         // A middle slot, so the size check can tell a fixed table from one grown to fit.
         m.Index = 1;
         m.Item = std::make_shared<Model::ResourceIslandBattleData>();
       }),
       .events = {"ResourceIslandUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Growing to fit index 1 would give two slots. Three shows that the table keeps its
             // configured length, unlike the shop lists, which are as long as the pushed index
             // needs.
             ASSERT_EQ(t.cache.ResourceIslandList().size(), 3u);
             EXPECT_EQ(t.cache.ResourceIslandList()[1], Sent<ResourceIslandNotify>(sent)->Item);
           }},
      {.name = "SoloAdventureNotifySetsTheSlot",
       .apply = Sends<SoloAdventureNotifyUpdater>([](auto& m) {
         // The last of the three slots, the upper edge of the table.
         m.Index = 2;
         m.Item = std::make_shared<Model::PlayerSoloAdventureItem>();
       }),
       .events = {"SoloAdventureUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // The size is checked first because slot 2 exists only with three entries.
             ASSERT_EQ(t.save->SoloAdventureItems.size(), 3u);
             EXPECT_EQ(t.save->SoloAdventureItems[2], Sent<SoloAdventureNotify>(sent)->Item);
           }},
  };
}

DUDOD_UPDATER_CASES(Site, SiteCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
