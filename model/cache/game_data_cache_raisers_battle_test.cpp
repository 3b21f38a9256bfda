// The raisers of the chest, clock, custom data, trigger, cat, slot and
// battle events, one row each (cache_raisers_test.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/cache/cache_raisers_test.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

// Runs a table of raises through the shared fixture and compares the tree traffic of each with an
// ordered list. A row joins an event of the cache, the method that raises it, sometimes a prepared
// record, and the expected paths, where "set" stands for a written value and "update" for a path
// told to read again. Check plays the rows, and what they write stays in the fixture's tree. The
// expectations after it read those entries back, because the lists name paths but not values.
TEST_F(Raisers, EachChestToBattleRaiserHearsTellsAndRefreshesInOrder) {
  using C = GameDataCache;
  using Model::ChestTypes;
  using RC = RaisingCache;
  // The records differ in Type alone, so a difference between the chest rows comes from that
  // field. The type is captured by value and does not depend on the parameter's lifetime.
  const auto chest = [](ChestTypes type) { return Make<P::ChestStateNotify>([type](auto& p) { p.Type = type; }); };
  // Type picks the path: Timer expects GameData.TimerChest, while None, Level, Guild and
  // GuildAdventure expect an empty list, meaning a raise that touches no path.
  const std::vector<Row> rows = {
      R("chest none", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::None), {}),
      R("timer chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Timer), {"set GameData.TimerChest"}),
      R("challenge chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Challenge),
        {"set GameData.ChallengeChest"}),
      R("gold buying chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::GoldBuying),
        {"set GameData.GoldBuyingChest"}),
      R("ring chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Ring), {"set GameData.RingChest"}),
      R("level chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Level), {}),
      R("guild chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::Guild), {}),
      R("guild adventure chest", &C::ChestUpdated, &RC::OnChestUpdated, chest(ChestTypes::GuildAdventure), {}),
      R("server time", &C::ServerTimeUpdated, &RC::OnServerTimeUpdated, {"update ServerTime"}),
      R("custom data", &C::CustomDataUpdated, &RC::OnCustomDataUpdated,
        Make<P::CustomDataNotify>([](auto& p) {
          // The key becomes the last part of the path, under GameDataMapped.CustomDatas.
          p.Key = "Tutorial";
          p.Value = "done";
        }),
        {"set GameDataMapped.CustomDatas.Tutorial"}),
      // A dotted key is a deeper path, not one odd name.
      R("custom data with a dotted key", &C::CustomDataUpdated, &RC::OnCustomDataUpdated,
        Make<P::CustomDataNotify>([](auto& p) {
          p.Key = "a.b";
          // Differs from the "done" of the row before, so the reads at the end can tell the two
          // entries apart.
          p.Value = "v";
        }),
        {"set GameDataMapped.CustomDatas.a.b"}),
      R("client trigger", &C::ClientGlobalTriggerUpdated, &RC::OnClientGlobalTriggerUpdated,
        Make<P::ClientGlobalTriggerNotify>([](auto& p) { p.Key = "Trigger_1"; }),
        {"set GameDataMapped.GlobalTriggers.Trigger_1"}),
      R("client trigger enabled", &C::ClientGlobalTriggerUpdated, &RC::OnClientGlobalTriggerUpdated,
        Make<P::ClientGlobalTriggerNotify>([](auto& p) {
          p.Key = "Trigger_2";
          // Both trigger rows expect the same kind of write, so the flag shows only in the value
          // read back below.
          p.Enabled = true;
        }),
        {"set GameDataMapped.GlobalTriggers.Trigger_2"}),
      R("gold cat", &C::GoldCatStateUpdated, &RC::OnGoldCatStateUpdated, {"set GameData.GoldCat"}),
      R("ring cat", &C::RingCatStateUpdated, &RC::OnRingCatStateUpdated, {"set GameData.RingCat"}),
      R("protection cat", &C::ProtectionCatStateUpdated, &RC::OnProtectionCatStateUpdated,
        {"set GameData.ProtectionCat"}),
      R("hotpot slot", &C::HotpotSlotUpdated, &RC::OnHotpotSlotUpdated,
        Make<P::HotpotSlotStateNotify>([](auto& p) { p.Index = 1; }), {"update GameData.HotpotSlots.[1]"}),
      R("cooking slot", &C::CookingSlotUpdated, &RC::OnCookingSlotUpdated,
        Make<P::CookingSlotStateNotify>([](auto& p) { p.Index = 0; }), {"update GameData.CookingSlots.[0]"}),
      R("battle refreshed", &C::BattleRefreshed, &RC::OnBattleRefreshed, {"set GameData.CurrentBattleMatch"}),
      R("refresh price", &C::RefreshBattlePriceUpdated, &RC::OnRefreshBattlePriceUpdated,
        {"set GameData.RefreshBattleGold", "set GameData.RefreshBattleResetTime",
         "set GameData.RefreshBattleTimes"}),
      R("battle notify", &C::BattleNotifyAdded, &RC::OnBattleNotifyAdded, {"set GameData.BattleNotifyItems"}),
      R("character level", &C::CharacterLevelUp, &RC::OnCharacterLevelUp, kLevelPaths),
      R("revenge", &C::RevengeStateUpdated, &RC::OnRevengeStateUpdated, {"set GameData.BattleNotifyItems"}),
      R("protection end", &C::BattleProtectEndTimeUpdated, &RC::OnBattleProtectEndTimeUpdated,
        {"set GameData.BattleProtectEndTime"}),
  };
  Check(rows);
  // The entry holds the item's text, not the item, the same type that AddMirrors writes for
  // CustomDatas.
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.Tutorial"), "done");
  // The dotted text is parsed as a path here too, so it leads to the entry the raise wrote.
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.a.b"), "v");
  // False marks a disabled trigger, as in the mirror of DisabledClientGlobalTriggers.
  EXPECT_FALSE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.Trigger_1"));
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.Trigger_2"));
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
