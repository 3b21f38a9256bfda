/*
 * Declares plain data records, each with defaulted public members and a constexpr Fields() that
 * pairs every wire name with a member pointer. Island battles are addressed by a string Id, solo
 * adventures by a slot Index, and the start and finish requests of one battle carry the same kind
 * of address. Replies do not repeat that address, so the receiver must know which request a reply
 * answers. Pushes carry a slot number and the slot's whole item.
 */
#pragma once
// Resource island and solo adventure messages: starting, finishing and
// claiming island battles, the island slots' pushes, and starting and
// finishing solo adventures with their slots' pushes. Each record's fields
// are its wire body: the binary encoding binds their order, JSON and BSON
// their names; never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/player/player_enums.h"

namespace Vavovi::Model {
struct RewardInfo;
struct ResourceIslandBattleData;
struct PlayerSoloAdventureItem;
}  // namespace Vavovi::Model

namespace Vavovi::Protocol {

// ---- resource islands ----

struct ResourceIslandNotify final : Vessa::RootObject {
  // Goes with the VESSA_DEFINE_TYPE line of the same struct in the .cpp; a record needs both.
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;                                 // the island slot, from 0
  std::shared_ptr<Model::ResourceIslandBattleData> Item;  // null empties the slot

  // Static and constexpr, so the layout can be read without an instance. The string is the wire
  // name and the member pointer finds the value; a member left out of the list is not part of the
  // body.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ResourceIslandNotify::Index), Field("Item", &ResourceIslandNotify::Item)};
  }
};

// Never sent by the client; answered by the framework's EmptyResult.
struct UpdateResourceIsland final : Vessa::RootObject {
  // With an empty field list the type itself is the whole message.
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// Asks to start an island battle and is answered by StartResIslandBattleResult.
// FinishResIslandBattle later names the battle through an Id of its own.
struct StartResIslandBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;  // the island battle attacked
  // The braces set the enum to its zero value, so a sender that means another deck must assign it.
  Model::CardDeckTypes CardDeck{};
  bool ConsumeDiamond = false;  // diamonds pay for the missing vitality
  // Null until the sender sets it.
  std::shared_ptr<Model::BattleBriefInfo> Brief;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = StartResIslandBattle;
    // The list order is what the binary encoding follows; the order of the member declarations has
    // no effect on it.
    return Vessa::FieldList{Field("Id", &T::Id), Field("CardDeck", &T::CardDeck), Field("ConsumeDiamond", &T::ConsumeDiamond),
                            Field("Brief", &T::Brief)};
  }
};

// Has the same shape as CancelResIslandBattleResult but stays a separate type, since each has its
// own position, full name and key.
struct StartResIslandBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &StartResIslandBattleResult::VitalityConsumed)};
  }
};

// Reports the end of the battle named by Id, with the outcome in Info; FinishResIslandBattleResult
// answers it.
struct FinishResIslandBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::shared_ptr<Model::FinishLevelInfo> Info;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &FinishResIslandBattle::Id), Field("Info", &FinishResIslandBattle::Info)};
  }
};

// Carries both the old and the new defence figures instead of a difference, so the reader
// subtracts: OldDefendTower 4 and NewDefendTower 6 mean a change of 2.
struct FinishResIslandBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Duration = 0;
  std::int32_t Star = 0;
  // Null by default, so test it before reading. Its wire name is BattleReward, while
  // ClaimResIslandResult and FinishSoloAdventureResult use Reward for the same type.
  std::shared_ptr<Model::RewardInfo> BattleReward;
  std::int32_t OldDefendScore = 0;
  std::int32_t NewDefendScore = 0;
  std::int32_t OldDefendTower = 0;
  std::int32_t NewDefendTower = 0;
  Vessa::NullableString GameResVersion;
  bool ServerStopping = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = FinishResIslandBattleResult;
    return Vessa::FieldList{Field("Duration", &T::Duration),
                            Field("Star", &T::Star),
                            Field("BattleReward", &T::BattleReward),
                            Field("OldDefendScore", &T::OldDefendScore),
                            Field("NewDefendScore", &T::NewDefendScore),
                            Field("OldDefendTower", &T::OldDefendTower),
                            Field("NewDefendTower", &T::NewDefendTower),
                            Field("GameResVersion", &T::GameResVersion),
                            Field("ServerStopping", &T::ServerStopping)};
  }
};

// Never sent by the client.
struct CancelResIslandBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  // Here the version travels in the request; for a finished battle it comes back in the reply.
  Vessa::NullableString GameResVersion;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &CancelResIslandBattle::Id),
                            Field("GameResVersion", &CancelResIslandBattle::GameResVersion)};
  }
};

// Reply at position 188, one after its request.
struct CancelResIslandBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &CancelResIslandBattleResult::VitalityConsumed)};
  }
};

struct ClaimResIsland final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;  // the island battle whose reward is claimed

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Id", &ClaimResIsland::Id)}; }
};

// The reward is the whole reply: there is no status field beside it.
struct ClaimResIslandResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &ClaimResIslandResult::Reward)}; }
};

// ---- solo adventures ----

struct SoloAdventureNotify final : Vessa::RootObject {
  // Same two wire names as ResourceIslandNotify, but another item type, so a body must be read as
  // the type its message names.
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;                                // the adventure slot, from 0
  std::shared_ptr<Model::PlayerSoloAdventureItem> Item;  // null empties the slot

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &SoloAdventureNotify::Index), Field("Item", &SoloAdventureNotify::Item)};
  }
};

// Unlike StartResIslandBattle it sends no deck and no brief, just the slot. The default Index 0 is
// a real slot, so a forgotten assignment addresses the first adventure.
struct StartSoloAdventure final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;       // position in GameData.SoloAdventureItems
  bool ConsumeDiamond = false;  // the vitality is below the battle's cost

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &StartSoloAdventure::Index),
                            Field("ConsumeDiamond", &StartSoloAdventure::ConsumeDiamond)};
  }
};

// One more reply holding a single VitalityConsumed; it answers position 192 from 193.
struct StartSoloAdventureResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &StartSoloAdventureResult::VitalityConsumed)};
  }
};

// Index must be kept from the start of the game until this request, because the reply to the start
// does not return it.
struct FinishSoloAdventure final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;  // the slot the game was set up for
  std::shared_ptr<Model::FinishLevelInfo> Info;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &FinishSoloAdventure::Index), Field("Info", &FinishSoloAdventure::Info)};
  }
};

// Close to FinishResIslandBattleResult, but with StarAdd and without the defence figures, so the
// two bodies are not interchangeable.
struct FinishSoloAdventureResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Duration = 0;
  std::int32_t Star = 0;
  std::int32_t StarAdd = 0;
  std::shared_ptr<Model::RewardInfo> Reward;
  Vessa::NullableString GameResVersion;
  bool ServerStopping = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = FinishSoloAdventureResult;
    // The entries are set two to a line and their order runs across, then down: Duration, Star,
    // StarAdd, Reward, GameResVersion, ServerStopping.
    return Vessa::FieldList{Field("Duration", &T::Duration), Field("Star", &T::Star),
                            Field("StarAdd", &T::StarAdd),   Field("Reward", &T::Reward),
                            Field("GameResVersion", &T::GameResVersion), Field("ServerStopping", &T::ServerStopping)};
  }
};

}  // namespace Vavovi::Protocol
