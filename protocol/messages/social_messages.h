#pragma once
// Social share and invitation messages: the reward for sharing a new card,
// invitation codes for a card or the player's guild, and the reward an
// invited player claims with a code. Each record's fields are its wire body:
// the binary encoding binds their order, JSON and BSON their names; never
// reorder or rename.
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {
struct RewardInfo;
struct InvitationCodeData;
}  // namespace Vavovi::Model

namespace Vavovi::Protocol {

// Sent after the share service reported a successful share.
struct SocialShareNewCard final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;  // key of the shared card's PetInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Card", &SocialShareNewCard::Card)}; }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return Model::ModelData::GetObject<Target>(Card);
  }
};

struct SocialShareNewCardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &SocialShareNewCardResult::Reward)}; }
};

struct GetCardInvitationCode final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;  // key of the PetInfo the invitation is for

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Card", &GetCardInvitationCode::Card)}; }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return Model::ModelData::GetObject<Target>(Card);
  }
};

// No fields: the server knows the player's guild.
struct GetGuildInvitationCode final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// Answers both invitation-code requests.
struct GetInvitationCodeResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  // 16 characters: a receiving client reads exactly that many after the
  // invitation text's prefix.
  Vessa::NullableString Code;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Code", &GetInvitationCodeResult::Code)}; }
};

struct GetInvitationReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Code;  // the 16-character code taken from the clipboard

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Code", &GetInvitationReward::Code)}; }
};

struct GetInvitationRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::InvitationCodeData> Data;  // the client reads only RequestGuildId
  std::shared_ptr<Model::RewardInfo> Reward;        // the invited player's reward

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Data", &GetInvitationRewardResult::Data),
                            Field("Reward", &GetInvitationRewardResult::Reward)};
  }
};

}  // namespace Vavovi::Protocol
