#pragma once
// Guild messages (chat, system notices, shared replays, card requests), a
// guild's message list, the card request that travels inside a message, and
// the message list's configuration. Every time rule takes the server clock's
// now; stored times are server-clock times. Saves and packets depend on the
// field order and the wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/notify_records.h"
#include "model/config/social_config.h"
#include "model/core/card_records.h"
#include "model/core/configuration_default.h"
#include "model/core/model_data.h"
#include "model/guild/guild_enums.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::GuildModel {

// A member's request for cards of one of the member's pets, created by the
// game server. Fully supplied when CardNumSupply reaches CardNumRequest;
// expired CardSupplyTimeLimitH hours after Time.
struct GuildCardRequestData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int64_t PlayerId = 0;  // the requesting player
  Vessa::DateTime Time;
  Vessa::NullableString Card;  // key of the pet's PetInfo
  std::int32_t CardNumRequest = 0;
  std::int32_t CardNumSupply = 0;
  std::int32_t CardNumReceive = 0;
  std::vector<std::int64_t> SuppliedPlayers;  // each player supplies once

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildCardRequestData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("PlayerId", &T::PlayerId),
                            Field("Time", &T::Time),
                            Field("Card", &T::Card),
                            Field("CardNumRequest", &T::CardNumRequest),
                            Field("CardNumSupply", &T::CardNumSupply),
                            Field("CardNumReceive", &T::CardNumReceive),
                            Field("SuppliedPlayers", &T::SuppliedPlayers)};
  }

  // Older than GuildConfig.CardSupplyTimeLimitH hours at now (exactly that
  // old is not expired). Without a GuildConfig the lifetime is unknown and
  // the request counts as expired, so nobody is offered to supply to it.
  bool GetTimeIsOver(Vessa::DateTime now) const;
  bool GetSupplyFinish() const;
  bool NeedRemove(Vessa::DateTime now) const;
  // Cards still missing; 0 for a request of no cards or one supplied past
  // its count.
  std::int32_t GetCardRest() const;
  // Whether the player may supply now: not expired, not fully supplied,
  // not the player's own request, not a request of 0 cards, not supplied to
  // by the player already, and the player holds spare cards of the pet
  // (ownPet: the player's item of Card, null when the player has none).
  bool GetCanSupply(std::int64_t playerId, const Model::PlayerPetItem* ownPet, Vessa::DateTime now) const;
  // Cards one supply by the player gives: the smallest of the cap
  // (ceil(MaxCardSupplyRate x CardNumRequest) in float), the cards missing
  // and the player's spare cards; 0 when nothing is missing, the player has
  // no spare cards or there is no GuildConfig. Callers ask GetCanSupply first.
  std::int32_t GetSupplyCardCount(const Model::PlayerPetItem* ownPet) const;
  // Experience for supplying `supply` cards of a pet whose current level-up
  // row is levelUp: ceil(clamp01(supply / CardNum) x Experience x
  // CardSupplyExpMul) in float. 0 without a row, without a GuildConfig or
  // for no cards supplied.
  static std::int32_t GetSupplyExpReward(const Model::CardLevelUpItem* levelUp, std::int32_t supply);

  template <class Target = Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return Model::ModelData::GetObject<Target>(Card);
  }
};

// One guild message; MessageType selects the payload field that is read.
struct GuildMessageItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  Vessa::DateTime Time;
  std::int64_t SenderPlayerId = 0;
  Vessa::NullableString SenderPlayerName;  // may be empty: views take the member's name
  GuildMessageType MessageType{};
  Vessa::NullableString Message;                        // Chat
  std::shared_ptr<Model::NoticeInfo> Notice;            // SystemNotice
  std::shared_ptr<Model::BattleNotifyItem> Replay;      // Replay
  std::shared_ptr<GuildCardRequestData> CardRequest;    // CardRequest

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildMessageItem;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("Time", &T::Time),
                            Field("SenderPlayerId", &T::SenderPlayerId),
                            Field("SenderPlayerName", &T::SenderPlayerName),
                            Field("MessageType", &T::MessageType),
                            Field("Message", &T::Message),
                            Field("Notice", &T::Notice),
                            Field("Replay", &T::Replay),
                            Field("CardRequest", &T::CardRequest)};
  }

  // The message has lost its content or its purpose: an empty chat text, a
  // missing notice or replay, a card request missing, expired or fully
  // supplied. A kind without a name never needs removal.
  bool NeedRemove(Vessa::DateTime now) const;
};

// A guild's message list as one record; carried for the servers.
struct GuildMessageData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::vector<std::shared_ptr<GuildMessageItem>> Messages;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &GuildMessageData::Id), Field("Messages", &GuildMessageData::Messages)};
  }
};

// The singleton message list configuration (Default: the first record of
// the data, cached until the model cache rebuild resets it).
struct GuildMessageConfig final : Vessa::RootObject, Model::ConfigurationDefault<GuildMessageConfig> {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildMessageItem> GuildCreateWelcomeMessage;
  std::int32_t MaxMessageStorageCount = 0;
  // Most messages the client keeps, newest first.
  std::int32_t MaxMessageViewCount = 0;
  std::int32_t MaxMessageLength = 0;
  // Minutes during which the player may remove an own chat or replay message.
  std::int32_t MessageRecallTimeSpanM = 0;
  std::int32_t FrequencyDenseCount = 0;
  std::int32_t FrequencyDenseTimeSpanS = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildMessageConfig;
    return Vessa::FieldList{Field("GuildCreateWelcomeMessage", &T::GuildCreateWelcomeMessage),
                            Field("MaxMessageStorageCount", &T::MaxMessageStorageCount),
                            Field("MaxMessageViewCount", &T::MaxMessageViewCount),
                            Field("MaxMessageLength", &T::MaxMessageLength),
                            Field("MessageRecallTimeSpanM", &T::MessageRecallTimeSpanM),
                            Field("FrequencyDenseCount", &T::FrequencyDenseCount),
                            Field("FrequencyDenseTimeSpanS", &T::FrequencyDenseTimeSpanS)};
  }
};

}  // namespace Vavovi::GuildModel
