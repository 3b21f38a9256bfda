#pragma once
// The area files of the two family tests (player_messages_conformance_test.cpp
// and battle_messages_conformance_test.cpp): each lists the message classes
// of one or a few areas, so that the record checks of about 250 classes
// compile in several files side by side. Test code only.
#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/core/card_sample_test.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/protocol_conformance_test.h"

namespace Vavovi::Model::Conformance {

// No concrete reward item is registered with the model family yet: the
// configuration records that the login answer carries hold none here.
template <>
struct PolymorphicSample<RewardItem> {
  static std::shared_ptr<RewardItem> Make(int) { return nullptr; }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::Protocol::Conformance {

// Positions 0 to 134.
AreaMessages LoginAndPlayerNameMessages();
AreaMessages LevelAndChestMessages();
AreaMessages PetAndItemMessages();
AreaMessages CookingTaskAndDailyMessages();
AreaMessages ShopAndPurchaseMessages();

// Positions 135 to 250.
AreaMessages PvpAndDebugMessages();
AreaMessages SiteAndIslandMessages();
AreaMessages SeasonAndSocialMessages();
AreaMessages GuildMessages();

}  // namespace Vavovi::Protocol::Conformance
