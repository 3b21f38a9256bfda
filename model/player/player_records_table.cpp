/*
 * Builds the part of the family's table that follows the save, with one row for each listed record
 * or enumeration that binds a C++ type to a row number and a fixed key. Nothing is registered
 * here: PlayerRecords::Register appends the list to the save's own rows and hands both to the
 * formatter together. The rows need the full definition of their types, so the record headers are
 * included in this unit and not in the table's header.
 */
#include "model/player/player_records_table.h"

#include "model/core/model_rows_io.h"
#include "model/player/account_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/guild_membership.h"
#include "model/player/mail_records.h"
#include "model/player/player_enums.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Model::Internal {

// By row number, after the save itself (player_records.cpp). The keys are fixed
// values that saves and packets refer to: never change one.
std::vector<ModelTypeRow> PlayerPartRows() {
  // The numbers have gaps (182, 188, 189 and 193 are not used here), so a row's number can't be
  // worked out from its place in the list: MailState is the fifteenth entry, yet its number is 185
  // and not 184. Records and enumerations share the one numbering, as MailTypes at 186 between
  // MailState and MailInfo shows.
  return {
    RecordRow<NpcData>(170, "c075eb5c-ad64-478a-9a28-a006e0ce35e7"),
    RecordRow<PlayerInternalData>(171, "fb2ae7fc-0351-4c51-9d72-ef8bafd27155"),
    RecordRow<PlayerNotifyData>(172, "d246227a-b026-4444-9466-d117f753d499"),
    RecordRow<PlayerIdentityData>(173, "6f6982e2-1bad-4184-8bea-f29ef12d67aa"),
    RecordRow<InvitationCodeData>(174, "39f12bdf-5b9e-4e37-846d-4042540f4677"),
    RecordRow<ReplayRecordData>(175, "5b6581dc-4267-4038-8487-55f1e169517c"),
    RecordRow<OfflineRewardData>(176, "a3acbc1b-7d95-410f-b18e-35969e278844"),
    RecordRow<PlayerStatsInfo>(177, "bfa2af67-e4f1-48e1-8fae-48b66a743915"),
    RecordRow<PlayerBriefInfo>(178, "e976603f-da0c-4783-aff9-e4f13d21d870"),
    RecordRow<PlayerPublicInfo>(179, "b6879cd6-eeb1-497f-a73e-7066149b2204"),
    RecordRow<PlayerPeriodicInfo>(180, "727b9f29-d41e-4715-9ddd-f85264737410"),
    RecordRow<CharacterAbilityInfo>(181, "bb602fbd-9dd5-436b-9397-e7ad102630fc"),
    RecordRow<ChestState>(183, "67ba5b7d-088b-4012-b45e-e4ec826a8b3f"),
    RecordRow<MagicItemState>(184, "7fcb2e58-c787-4759-94ee-b85be79c6f74"),
    RecordRow<MailState>(185, "06e5aee1-8802-4ceb-a156-3c3bc53b0ec7"),
    EnumRow<MailTypes>(186, "d75dd706-c34f-4af6-ba06-f064b8e5845d"),
    RecordRow<MailInfo>(187, "0209aa94-dee8-48fd-a697-4ec1a7660f5b"),
    RecordRow<ChargeState>(190, "6deb78d3-dfd7-4684-ae18-a4ac75ee8e38"),
    EnumRow<DevAuthority>(191, "ad36fc1a-b57c-431e-a022-224e4c4d06a7"),
    RecordRow<KeyValueItem>(192, "f22eb82e-2790-47a6-a8e0-999a55932798"),
    RecordRow<ProtectionCatState>(194, "0c444645-5850-4876-92f6-d12cef6b2408"),
    RecordRow<PlayerSeasonData>(195, "dea421be-abe1-49d9-95c4-17e9a3b476d2"),
    RecordRow<PlayerGuildData>(196, "6bd3bf91-c827-487a-8573-60811fc0a8ce"),
    RecordRow<CardSupplyNotifyItem>(197, "75e96509-b9be-405a-ba4b-cfdd3f51a45b"),
    RecordRow<DailyTaskSlotItem>(198, "75bb4eb4-bdc0-4f79-9db7-be3494828bea"),
    RecordRow<DTCondition_OpenHotpot>(199, "1fc1daf4-e38c-47b5-84cf-f01d0703c485"),
    RecordRow<DTCondition_LevelUpCard>(200, "4bb0fc60-1e9b-43bf-a4bf-6b00e0607964"),
    RecordRow<DTCondition_ClearLevel>(201, "d2ee9ed9-a06d-4326-b0c4-a9fa1d4d2100"),
    RecordRow<DTCondition_Challenge>(202, "b9e2466a-706c-46d3-9ac2-8717e54f0598"),
    RecordRow<DailyTaskInfo>(203, "aa23fd73-29bb-4be9-8bca-d2be121bcfe0"),
    EnumRow<DailyTaskTextType>(204, "9c383a85-2572-4fad-bc9a-bafe950cc68c"),
  };
}

}  // namespace Vavovi::Model::Internal
