// The cache's life cycle: what SetData adopts, fills, indexes and publishes,
// and that a second account leaves nothing of the first answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/player/full_save_sample_test.h"

namespace Vavovi::Storage::Testing {
namespace {

using Model::GameData;

// Overrides nothing, so the tests that use it see the base class's own behaviour.
class PlainCache final : public GameDataCache {};

// A derived cache that records what its raisers heard.
class RecordingCache final : public GameDataCache {
public:
  // Both raisers append to this one list, so a test that compares it whole checks the order of the
  // calls as well as their number.
  std::vector<std::string> heard;

protected:
  void OnDataSet() override { heard.push_back("data set"); }
  void OnQuestAdded(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool isInit) override {
    // The quest is dereferenced unchecked, so a null quest in a save has to be dropped before this
    // raiser is reached. An initial quest Q1 is recorded as "quest Q1 init", a later one as "quest
    // Q1".
    heard.push_back("quest " + quest->Quest.value_or("") + (isInit ? " init" : ""));
    // Passed on to the base so that recording does not replace what the base does for an added
    // quest.
    GameDataCache::OnQuestAdded(quest, isInit);
  }
};

// Builds whole accounts whose keys all start with the account's prefix, so a key found after a
// login tells which account it came from.
class CacheLifeCycle : public CacheTest {
protected:
  // Save("A") holds APet, AItem, AReward, ACustom with the value Avalue, ATrigger and AQuest on
  // ASite. The pet and the quest are also registered as configuration here, because a quest
  // without one is dropped from the save. Each call makes new objects, so pointer comparisons tell
  // two logins of the same account apart.
  std::shared_ptr<GameData> Save(const std::string& prefix) {
    auto save = std::make_shared<GameData>();
    // Another account is another player.
    save->Id = prefix == "A" ? 1 : 2;
    save->CharacterLevel = 5;
    AddPet(prefix + "Pet");
    save->Pets = {Pet(prefix + "Pet")};
    auto inv = std::make_shared<Model::PlayerInventoryItem>();
    inv->Item = prefix + "Item";
    save->InventoryItems = {inv};
    auto reward = std::make_shared<Model::PlayerStoryRewardItem>();
    reward->Reward = prefix + "Reward";
    save->StoryRewards = {reward};
    save->CustomDatas = {Custom(prefix + "Custom", prefix + "value")};
    save->DisabledClientGlobalTriggers = {prefix + "Trigger"};
    AddQuest(prefix + "Quest", prefix + "Site");
    save->Quests = {Quest(prefix + "Quest")};
    // The two accounts open different systems, so a change of account must both close one and open
    // the other. A prefix other than "A" gets the second account's id and system.
    save->OpenedGameSystem = {prefix == "A" ? Model::GameSystemEnum::GoldCat : Model::GameSystemEnum::RingCat};
    return save;
  }
};

TEST_F(CacheLifeCycle, ASecondAccountLeavesNothingOfTheFirstAnswering) {
  PlainCache cache;
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  cache.SetRez(tree);
  cache.SetData(Save("A"));
  // These checks show that the first account did answer; without them the negative checks after
  // the second login could pass on a cache that never filled anything.
  ASSERT_TRUE(cache.GetPetItem("APet"));
  ASSERT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.ACustom"), "Avalue");
  ASSERT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));

  cache.SetData(Save("B"));
  // Tables: the first account's keys are gone, the second's answer.
  EXPECT_FALSE(cache.GetPetItem("APet"));
  EXPECT_FALSE(cache.GetInventoryItem("AItem"));
  EXPECT_FALSE(cache.GetStoryRewardItem("AReward"));
  EXPECT_FALSE(cache.GetCustomDataItem("ACustom"));
  EXPECT_FALSE(cache.IsClientGlobalTriggerDisabled("ATrigger"));
  EXPECT_FALSE(cache.GetQuest("AQuest"));
  // The lookup by site is checked apart from the lookup by key: a quest could leave one and still
  // be found through the other.
  EXPECT_TRUE(cache.GetQuestsOfSite("ASite").empty());
  EXPECT_TRUE(cache.GetPetItem("BPet"));
  EXPECT_TRUE(cache.GetInventoryItem("BItem"));
  EXPECT_TRUE(cache.GetStoryRewardItem("BReward"));
  EXPECT_TRUE(cache.GetCustomDataItem("BCustom"));
  EXPECT_TRUE(cache.IsClientGlobalTriggerDisabled("BTrigger"));
  EXPECT_TRUE(cache.GetQuest("BQuest"));
  EXPECT_EQ(cache.GetQuestsOfSite("BSite").size(), 1u);
  // Tree: the mapped children of the first account read empty.
  EXPECT_TRUE(tree->GetData("GameDataMapped.Pets.APet").IsNull());
  EXPECT_TRUE(tree->GetData("GameDataMapped.CustomDatas.ACustom").IsNull());
  EXPECT_TRUE(tree->GetData("GameDataMapped.GlobalTriggers.ATrigger").IsNull());
  // Read by type, unlike the three children above: what is required is that the system reads as
  // closed, not that its child is empty.
  EXPECT_FALSE(tree->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));
  // Pointers are compared here, so the tree must hold the very object that the table answers with,
  // not an equal copy.
  EXPECT_EQ(tree->GetData<std::shared_ptr<Model::PlayerPetItem>>("GameDataMapped.Pets.BPet"), cache.GetPetItem("BPet"));
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.BCustom"), "Bvalue");
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.RingCat"));
  EXPECT_EQ(tree->GetData<std::shared_ptr<GameData>>("GameData"), cache.Data());
}

TEST_F(CacheLifeCycle, MirrorsRunOncePerWriteHoweverManyLogins) {
  PlainCache cache;
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  cache.SetRez(tree);
  int writes = 0;
  // Only writes that carry a pet are counted, so a write that clears the child does not disturb
  // the number.
  auto listener = tree->AddDataListener<std::shared_ptr<Model::PlayerPetItem>>(
      "GameDataMapped.Pets.APet", [&](const std::shared_ptr<Model::PlayerPetItem>& pet) { writes += pet ? 1 : 0; });
  for (int login = 0; login < 3; ++login) cache.SetData(Save("A"));
  // Three logins give three writes. If each login added another set of mirrors beside the old
  // ones, the count would be 1 + 2 + 3 = 6.
  EXPECT_EQ(writes, 3);
  // The listener refers to the local counter, which is destroyed before the tree and the cache, so
  // it is taken off while that reference still holds.
  listener->Dispose();
}

// The computed paths stay from one login to the next while they are the
// cache's; one that another owner replaced or removed is installed again at
// the next publication (skipped, it would read the other owner's getter).
TEST_F(CacheLifeCycle, ComputedPathsReplacedOrRemovedAreInstalledAgain) {
  // Each row acts on the tree between two logins of the same account; the first row does nothing
  // and is the control for the other two.
  struct Row {
    const char* name;
    std::function<std::shared_ptr<Vessa::IDisposable>(Vessa::Rez::RezTree&)> between;
  };
  const Row rows[] = {
      {"nothing", [](Vessa::Rez::RezTree&) { return std::shared_ptr<Vessa::IDisposable>(); }},
      {"replaced",
       [](Vessa::Rez::RezTree& tree) {
         // The answer -1 makes a getter left in place visible, since the final check compares the
         // path with the cache's own maximum.
         return tree.SetComputedData<std::int32_t>("GameDataComputed.MaxGold", [] { return -1; });
       }},
      {"removed",
       [](Vessa::Rez::RezTree& tree) { return tree.SetComputedData<std::int32_t>("GameDataComputed.MaxGold", {}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlainCache cache;
    const auto tree = std::make_shared<Vessa::Rez::RezTree>();
    cache.SetRez(tree);
    cache.SetData(Save("A"));
    // Kept in a variable so that the other owner's handle is still alive while the second login
    // publishes.
    const auto other = row.between(*tree);
    cache.SetData(Save("A"));
    EXPECT_EQ(tree->GetData<std::int32_t>("GameDataComputed.MaxGold"), cache.GetMaxGold());
    // An ordinary stored number would satisfy the value check above; this one requires that a
    // getter stands at the path.
    EXPECT_NE(tree->GetComputed("GameDataComputed.MaxGold"), nullptr);
  }
}

// The mirrors are kept from one login to the next on the same tree; one that
// lost its path, or a tree that is no longer the cache's, gets a new set at
// the next publication (kept as they were, the mirrors would stay deaf).
TEST_F(CacheLifeCycle, MirrorsThatLostTheirPathOrTreeAreMadeAgain) {
  struct Row {
    const char* name;
    // What happens to the published tree between the two logins; answers
    // the tree the second login publishes to.
    std::function<std::shared_ptr<Vessa::Rez::RezTree>(PlainCache&, const std::shared_ptr<Vessa::Rez::RezTree>&)> between;
  };
  const Row rows[] = {
      {"nothing", [](PlainCache&, const auto& tree) { return tree; }},
      {"the untagged listeners removed",
       [](PlainCache&, const auto& tree) {
         // No tag means the listeners registered without one, which takes the cache's mirrors off
         // while the tree itself stays bound.
         tree->RemoveListenersByTag(std::nullopt);
         return tree;
       }},
      {"another tree",
       [](PlainCache& cache, const auto&) {
         auto other = std::make_shared<Vessa::Rez::RezTree>();
         // Binding already publishes the save held from the first login, so the new tree has
         // values before the second login and the stale one planted below overwrites a real one.
         cache.SetRez(other);
         return other;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlainCache cache;
    const auto first = std::make_shared<Vessa::Rez::RezTree>();
    cache.SetRez(first);
    cache.SetData(Save("A"));
    const auto tree = row.between(cache, first);
    // Wrong values are planted so that the checks below cannot pass on what the first login left.
    // With deaf mirrors "stale" would survive the second login.
    tree->SetData("GameDataMapped.CustomDatas.ACustom", Vessa::NullableString("stale"));
    // Written to the first tree in every row. Where the tree is unchanged the login must turn it
    // back to true; where it was swapped the value must stay false, which the last check relies
    // on.
    first->SetData("GameDataMapped.OpenSystems.GoldCat", false);
    cache.SetData(Save("A"));
    EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.ACustom"), "Avalue");
    // The second save has its own pet object, so a mapped child left from the first login would
    // fail this comparison.
    EXPECT_EQ(tree->GetData<std::shared_ptr<Model::PlayerPetItem>>("GameDataMapped.Pets.APet"), cache.GetPetItem("APet"));
    EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));
    if (tree != first) {
      // The first tree's mirrors went with it: its lists write nothing there.
      first->SetDataDeep("GameData", cache.Data());
      EXPECT_FALSE(first->GetData<bool>("GameDataMapped.OpenSystems.GoldCat"));
    }
  }
}

// A login clears a mapped child only when its base and key went: keys that
// come back in another order keep theirs (with the new value), and the same
// key under two bases is two children.
TEST_F(CacheLifeCycle, ALoginClearsOnlyTheMappedChildrenWhoseKeysWent) {
  PlainCache cache;
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  cache.SetRez(tree);
  auto first = Save("A");
  // "Same" is used as a custom key and as a trigger key, and one key contains dots, so matching on
  // the bare key or on its last part would confuse children.
  first->CustomDatas = {Custom("X", "x1"), Custom("Same", "s1"), Custom("tutorial.step.2", "t1"), Custom("Y", "y1")};
  first->DisabledClientGlobalTriggers = {std::string("Same"), std::string("Kept")};
  cache.SetData(first);
  ASSERT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.Y"), "y1");
  ASSERT_FALSE(tree->GetData("GameDataMapped.GlobalTriggers.Same").IsNull());

  struct Login {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Customs;
    std::vector<std::string> Triggers;
  };
  // The digit in each value is the number of the login, the save before the loop being the first,
  // so a value left from an earlier login cannot pass. The second row drops the trigger "Same" but
  // keeps the custom "Same": clearing by key without the base would empty the wrong child too.
  const Login logins[] = {
      {"the same keys again", {{"X", "x2"}, {"Same", "s2"}, {"tutorial.step.2", "t2"}, {"Y", "y2"}}, {"Same", "Kept"}},
      {"reordered, one custom and one trigger gone",
       {{"tutorial.step.2", "t3"}, {"Same", "s3"}, {"X", "x3"}},
       {"Kept"}},
      {"reordered, nothing gone", {{"X", "x4"}, {"tutorial.step.2", "t4"}, {"Same", "s4"}}, {"Kept"}},
  };
  for (const Login& login : logins) {
    SCOPED_TRACE(login.Name);
    auto save = Save("A");
    // Save puts in a custom entry and a trigger of its own; both lists are emptied so that the row
    // alone decides the keys.
    save->CustomDatas.clear();
    for (const auto& [key, value] : login.Customs) save->CustomDatas.push_back(Custom(key, value));
    save->DisabledClientGlobalTriggers.clear();
    for (const auto& key : login.Triggers) save->DisabledClientGlobalTriggers.push_back(key);
    cache.SetData(save);
    // All four keys are checked at every login, including those no longer listed: Y goes in the
    // second row and must still be empty after the third.
    for (const char* key : {"X", "Same", "tutorial.step.2", "Y"}) {
      const auto it = std::find_if(login.Customs.begin(), login.Customs.end(),
                                   [&](const auto& custom) { return custom.first == key; });
      const auto mapped = tree->GetData(Vessa::Rez::RezPath("GameDataMapped.CustomDatas") + std::string(key));
      if (it == login.Customs.end()) EXPECT_TRUE(mapped.IsNull()) << key;
      else EXPECT_EQ(mapped.Get<Vessa::NullableString>(), it->second) << key;
    }
    for (const char* key : {"Same", "Kept"}) {
      const bool listed = std::find(login.Triggers.begin(), login.Triggers.end(), key) != login.Triggers.end();
      const auto mapped = tree->GetData(Vessa::Rez::RezPath("GameDataMapped.GlobalTriggers") + std::string(key));
      // A disabled trigger is stored as false, so its value says nothing about presence; whether
      // the child is null does.
      EXPECT_EQ(mapped.IsNull(), !listed) << key;
    }
  }
}

TEST_F(CacheLifeCycle, ADerivedCachesRaisersHearTheFirstSave) {
  AddQuest("Q1");
  auto save = std::make_shared<GameData>();
  save->Quests = {Quest("Q1"), Quest("Missing")};
  // While a base class constructor runs, virtual calls do not reach a derived class's overrides.
  // Create therefore has to hand over the save once the whole object exists, or the recording
  // would stay empty.
  auto cache = GameDataCache::Create<RecordingCache>(save);
  // "Missing" has no configuration and is not announced, and the data-set call comes after the
  // last quest.
  EXPECT_EQ(cache->heard, (std::vector<std::string>{"quest Q1 init", "data set"}));
  // The quest is taken out of the caller's own save object, not only left out of the cache's
  // table.
  ASSERT_EQ(save->Quests.size(), 1u);
  EXPECT_EQ(save->Quests[0]->Quest, "Q1");
}

TEST_F(CacheLifeCycle, QuestsWithoutAConfigurationLeaveTheSaveWhereverTheyStand) {
  // The kept list is only made from the first quest dropped: one dropped
  // first, in the middle or last, a null, or none at all, and the save still
  // keeps exactly the configured quests in their order.
  AddQuest("A");
  AddQuest("B");
  AddQuest("C");
  const struct {
    const char* name;
    // "Gone" and "Lost" are never registered, so they stand for quests without a configuration.
    std::vector<const char*> keys;  // nullptr: a null quest
    std::vector<std::string> kept;
  } cases[] = {
      {"none dropped", {"A", "B", "C"}, {"A", "B", "C"}},
      {"the first dropped", {"Gone", "A", "B"}, {"A", "B"}},
      {"one in the middle", {"A", "Gone", "B", "C"}, {"A", "B", "C"}},
      {"the last dropped", {"A", "B", "Gone"}, {"A", "B"}},
      {"a null and two dropped", {"Gone", "A", nullptr, "Lost", "C"}, {"A", "C"}},
      {"all dropped", {"Gone", nullptr}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto save = std::make_shared<GameData>();
    for (const char* key : c.keys) save->Quests.push_back(key ? Quest(key) : nullptr);
    auto cache = GameDataCache::Create<RecordingCache>(save);
    std::vector<std::string> kept, heard;
    // The markers "null" and "-" let a null or nameless quest left in the save appear as a
    // mismatch instead of crashing the loop.
    for (const auto& quest : save->Quests) kept.push_back(quest ? quest->Quest.value_or("-") : "null");
    EXPECT_EQ(kept, c.kept);
    // The expected calls are derived from the kept keys: for A and C they are "quest A init",
    // "quest C init" and then "data set". A call for a dropped quest, or one out of order, breaks
    // the equality.
    for (const std::string& key : c.kept) {
      heard.push_back("quest " + key + " init");
      EXPECT_TRUE(cache->GetQuest(key)) << key;
    }
    heard.push_back("data set");
    EXPECT_EQ(cache->heard, heard);
    EXPECT_FALSE(cache->GetQuest("Gone"));
    EXPECT_FALSE(cache->GetQuest("Lost"));
  }
}

TEST_F(CacheLifeCycle, NullArgumentsChangeNothing) {
  PlainCache cache;
  EXPECT_THROW(cache.SetData(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(cache.SetRez(nullptr), Vessa::ArgumentNullException);
  // The refused calls must leave no save behind, and without a save even the valid shop index 0
  // gets null instead of a new item.
  EXPECT_FALSE(cache.Data());
  EXPECT_FALSE(cache.GetOrCreateShopItem(0));
}

TEST_F(CacheLifeCycle, AbsentPartsAreFilledAndPresentOnesKept) {
  PlainCache cache;
  auto save = std::make_shared<GameData>();
  // Above the top level of 30, so adopting the save must bring it down to 30.
  save->CharacterLevel = 99;
  save->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  // The season differs from the running one, Season_4, so the progress does not carry over: the id
  // changes and level 7 becomes 0.
  save->SeasonData->SeasonId = "Season_3";
  save->SeasonData->Level = 7;
  cache.SetData(save);
  ASSERT_TRUE(save->CharacterAbility);
  EXPECT_FALSE(save->CharacterAbility->Enabled);
  EXPECT_EQ(save->CharacterAbility->BaseStick, "Stick_Branch");
  ASSERT_TRUE(save->ProtectionCat);
  EXPECT_EQ(save->ProtectionCat->ProtectionLevel, 1);
  // The cooldown of a new record ends at the moment of login, so it is already over. The exact
  // comparison needs the device clock to stand still between SetData and this line.
  EXPECT_EQ(save->ProtectionCat->CoolDownFinishTime, device->UtcNow());
  EXPECT_TRUE(save->Stats && save->ShipPosition && save->Guild);
  EXPECT_EQ(save->CharacterLevel, 30);
  EXPECT_EQ(save->SeasonData->SeasonId, "Season_4");
  EXPECT_EQ(save->SeasonData->Level, 0);
  // The five entries follow the fixture's shop configuration; ShopItemIndexesAreBounded empties
  // that configuration and so starts from none.
  ASSERT_EQ(save->ShopChests.size(), 5u);
  for (const auto& chest : save->ShopChests) EXPECT_TRUE(chest);

  auto current = std::make_shared<GameData>();
  current->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  current->SeasonData->SeasonId = "Season_4";
  // In the running season only the invalid level is corrected, from -3 to 0. The experience of 40
  // stays, which shows that the record was not replaced by a new one.
  current->SeasonData->Level = -3;
  current->SeasonData->Experience = 40;
  auto keptCat = std::make_shared<Model::ProtectionCatState>();
  current->ProtectionCat = keptCat;
  cache.SetData(current);
  EXPECT_EQ(current->SeasonData->Level, 0);
  EXPECT_EQ(current->SeasonData->Experience, 40);
  // The same object is expected, so code that already holds a pointer to a present part goes on
  // seeing the save's state.
  EXPECT_EQ(current->ProtectionCat, keptCat);
}

TEST_F(CacheLifeCycle, TablesIndexTheSavesOwnItems) {
  AddPet("P");
  PlainCache cache;
  auto save = std::make_shared<GameData>();
  auto first = Pet("P"), second = Pet("P"), unknown = Pet("Unknown");
  unknown->Version = 9;
  save->Pets = {first, second};
  cache.SetData(save);
  // When a key occurs twice among the pets, the later entry is the one the table answers with.
  EXPECT_EQ(cache.GetPetItem("P"), second);
  EXPECT_EQ(first->Version, 3);
  EXPECT_EQ(second->Version, 3);
  // The duplicate is hidden by the table but stays in the save's list.
  EXPECT_EQ(save->Pets.size(), 2u);

  std::vector<std::shared_ptr<Model::PlayerLevelItem>> levels;
  for (const char* key : {"L1", "L2", "L1"}) {
    auto l = std::make_shared<Model::PlayerLevelItem>();
    l->Level = key;
    levels.push_back(l);
  }
  cache.RebuildLevelCache(&levels);
  ASSERT_EQ(cache.MainLevelList().size(), 2u);
  // Levels go the other way from pets: of the two L1 entries the first is kept, so the list has
  // two entries for three inputs.
  EXPECT_EQ(cache.GetLevelItem("L1"), levels[0]);
  // A null list means no change rather than an empty table, so the two levels remain.
  cache.RebuildLevelCache(nullptr);
  EXPECT_EQ(cache.MainLevelList().size(), 2u);
}

TEST_F(CacheLifeCycle, ShopItemIndexesAreBounded) {
  PlainCache cache;
  // Emptied before the login, which would otherwise fill entries from it and hide how far the list
  // grows.
  shop->ShopChests.clear();
  cache.SetData(std::make_shared<GameData>());
  // Index 3 needs a list of 3 + 1 = 4 entries. Only the one asked for is created; the three before
  // it stay null, so readers of the list must expect gaps.
  auto item = cache.GetOrCreateShopItem(3);
  ASSERT_TRUE(item);
  // A reference to the save's own list, so the size checks in the loop below see any growth.
  const auto& chests = cache.Data()->ShopChests;
  ASSERT_EQ(chests.size(), 4u);
  EXPECT_FALSE(chests[0] || chests[1] || chests[2]);
  EXPECT_EQ(cache.GetOrCreateShopItem(3), item);
  // One below the range, one just above it, and one that fits an int but would grow the list to
  // two billion entries. Each must be refused before the list is resized.
  for (int bad : {-1, GameDataCache::MaxServerListIndex + 1, 2'000'000'000}) {
    EXPECT_FALSE(cache.GetOrCreateShopItem(bad)) << bad;
    EXPECT_EQ(chests.size(), 4u) << bad;
  }
  // One warning for each refused index; the two valid calls add none.
  EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(CacheLifeCycle, ComputedPathsFollowTheSave) {
  PlainCache cache;
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  auto save = std::make_shared<GameData>();
  save->CharacterLevel = 2;
  save->Gold = 1000;
  save->Experience = 150;
  cache.SetData(save);
  cache.SetRez(tree);  // a save set before the tree is published on binding
  // Level 2 gives a maximum of 2000, so 1000 gold is a rate of 1000 / 2000 = 0.5.
  EXPECT_EQ(tree->GetData<std::int32_t>("GameDataComputed.MaxGold"), 2000);
  EXPECT_EQ(tree->GetData<std::int32_t>("GameDataComputed.NextLevelExperience"), 300);
  EXPECT_FLOAT_EQ(tree->GetData<float>("GameDataComputed.GoldValueRate"), 0.5f);
  int told = 0;
  auto listener = tree->AddDataListener<std::int32_t>("GameDataComputed.MaxGold", [&](const std::int32_t&) { ++told; });
  // Both steps are needed: the getter reads the save, while the write to the tree is what tells
  // the path's listeners. Either one alone would leave the value old or the listener untold.
  save->CharacterLevel = 3;
  tree->SetData("GameData.CharacterLevel", 3);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(tree->GetData<std::int32_t>("GameDataComputed.MaxGold"), 3000);
  listener->Dispose();

  // At the top level the next-level experience is 0: a rate of 1, or NaN
  // without experience.
  save->CharacterLevel = 30;
  // Nothing was written to the tree since the level changed, so the getter has to run at this
  // read. 150 / 0 is infinity in floating point, held to 1, whereas 0 / 0 is NaN.
  EXPECT_FLOAT_EQ(tree->GetData<float>("GameDataComputed.ExperienceValueRate"), 1.0f);
  save->Experience = 0;
  // NaN is unequal to everything, itself included, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(tree->GetData<float>("GameDataComputed.ExperienceValueRate")));
}

TEST_F(CacheLifeCycle, TheFullSaveIsPublishedDeep) {
  for (int i = 0; i < 42; ++i) AddPet(Model::Samples::Key("Pet_", i));
  PlainCache cache;
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  cache.SetRez(tree);
  auto save = Model::Samples::FullSave();
  cache.SetData(save);
  EXPECT_EQ(tree->GetData<std::int32_t>("GameData.Gold"), save->Gold);
  EXPECT_EQ(tree->GetData<std::shared_ptr<Model::PlayerPetItem>>("GameDataMapped.Pets.Pet_7"), cache.GetPetItem("Pet_7"));
  // The key itself contains dots, and the whole text after the base still has to lead to its
  // value.
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.tutorial.step.2"), "done");
  EXPECT_FALSE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.Trigger_FirstBattleHint"));
  // False on its own could also come from a child that is not there, so its presence is checked
  // separately.
  EXPECT_FALSE(tree->GetData("GameDataMapped.GlobalTriggers.Trigger_FirstBattleHint").IsNull());
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.OpenSystems.Guild"));
}

TEST_F(CacheLifeCycle, EveryElementOfALongListIsPublishedAtItsIndex) {
  // The elements of a list are boxed in the walk's frame up to some tens and
  // on the heap beyond: each size around the two, written into a fresh tree
  // and again over the same shape (where the nodes are taken back), must put
  // each element at its own index and nothing past the last.
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{9}, std::size_t{64},
                              std::size_t{65}, std::size_t{130}}) {
    SCOPED_TRACE(n);
    PlainCache cache;
    auto tree = std::make_shared<Vessa::Rez::RezTree>();
    cache.SetRez(tree);
    // The second round has the same length but other texts, so an element kept from the first
    // round fails the comparison.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      auto save = std::make_shared<GameData>();
      for (std::size_t i = 0; i < n; ++i) {
        auto item = std::make_shared<Model::PlayerInventoryItem>();
        item->Item = "Item_" + std::to_string(i) + "_of_round_" + std::to_string(round);
        save->InventoryItems.push_back(item);
        save->DisabledClientGlobalTriggers.push_back("Trigger_" + std::to_string(i) + "_of_round_" +
                                                    std::to_string(round));
      }
      cache.SetData(save);
      for (std::size_t i = 0; i < n; ++i) {
        const std::string at = ".[" + std::to_string(i) + "]";
        // Three reads for each index: the element itself, a field below it, and an element of a
        // list of plain strings. ASSERT stops at the first wrong index instead of reporting each
        // one after it.
        ASSERT_EQ(tree->GetData<std::shared_ptr<Model::PlayerInventoryItem>>("GameData.InventoryItems" + at),
                  save->InventoryItems[i]);
        ASSERT_EQ(tree->GetData<Vessa::NullableString>("GameData.InventoryItems" + at + ".Item"),
                  save->InventoryItems[i]->Item);
        ASSERT_EQ(tree->GetData<Vessa::NullableString>("GameData.DisabledClientGlobalTriggers" + at),
                  save->DisabledClientGlobalTriggers[i]);
      }
      // With n = 0 this is ".[0]", so an empty list must not publish even a first element.
      const std::string past = ".[" + std::to_string(n) + "]";
      EXPECT_TRUE(tree->GetData("GameData.InventoryItems" + past).IsNull());
      EXPECT_TRUE(tree->GetData("GameData.DisabledClientGlobalTriggers" + past).IsNull());
    }
  }
}

TEST_F(CacheLifeCycle, ComputedPathsGoWithTheCache) {
  // Declared outside the block so that the tree outlives the cache and can be read after it is
  // gone.
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  {
    PlainCache cache;
    cache.SetRez(tree);
    cache.SetData(std::make_shared<GameData>());
    // A second login comes first, so the paths kept or installed again by it must be released too,
    // not just those of the first publication.
    cache.SetData(std::make_shared<GameData>());
    ASSERT_FALSE(tree->GetData("GameDataComputed.MaxGold").IsNull());
  }
  // The getters read the cache: once it is gone the paths hold nothing.
  EXPECT_TRUE(tree->GetData("GameDataComputed.MaxGold").IsNull());
  EXPECT_TRUE(tree->GetData("GameDataComputed.GoldValueRate").IsNull());
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
