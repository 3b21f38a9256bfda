/*
 * Decides whether a card request is still open, who may supply to it, what one supply gives and
 * earns, and whether a message still has content. Rules that need a limit or a rate fetch the
 * GuildConfig during the call and answer expired, or 0, when there is none. GetCanSupply and both
 * NeedRemove rules rest on GetTimeIsOver, so a missing configuration closes card requests in all
 * of them. No record is changed here.
 */
#include "model/guild/guild_messages.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/numeric.h"
#include "model/config/default_or_warn.h"
#include "model/guild/guild_config.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(GuildCardRequestData, "Vavovi.GuildModel.GuildCardRequestData", nullptr)
VESSA_DEFINE_TYPE(GuildMessageItem, "Vavovi.GuildModel.GuildMessageItem", nullptr)
VESSA_DEFINE_TYPE(GuildMessageData, "Vavovi.GuildModel.GuildMessageData", nullptr)
VESSA_DEFINE_TYPE(GuildMessageConfig, "Vavovi.GuildModel.GuildMessageConfig", nullptr)

bool GuildCardRequestData::GetTimeIsOver(Vessa::DateTime now) const {
  const auto config = Model::DefaultOrWarn<GuildConfig>("card requests count as expired");
  if (!config) return true;
  // Compared in whole ticks (128 bits: times and the limit come from the
  // server and their difference or product can leave 64 bits), so a request
  // one tick past its lifetime is expired and one exactly at it is not.
  const __int128 age = static_cast<__int128>(now.Ticks()) - Time.Ticks();
  // The cast comes before the multiplication, so the product itself is formed in 128 bits.
  const __int128 limit = static_cast<__int128>(config->CardSupplyTimeLimitH) * Vessa::TimeSpan::TicksPerHour;
  return age > limit;
}

// A request of 0 cards with none supplied is finished too, since 0 >= 0.
bool GuildCardRequestData::GetSupplyFinish() const { return CardNumSupply >= CardNumRequest; }

bool GuildCardRequestData::NeedRemove(Vessa::DateTime now) const { return GetTimeIsOver(now) || GetSupplyFinish(); }

std::int32_t GuildCardRequestData::GetCardRest() const {
  if (CardNumRequest < 1) return 0;
  // Widened before subtracting, because a negative CardNumSupply can push the difference past 32
  // bits.
  const std::int64_t rest = std::int64_t{CardNumRequest} - CardNumSupply;
  return rest < 1 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(rest, INT32_MAX));
}

bool GuildCardRequestData::GetCanSupply(std::int64_t playerId, const Model::PlayerPetItem* ownPet,
                                        Vessa::DateTime now) const {
  if (GetTimeIsOver(now)) return false;
  if (CardNumSupply >= CardNumRequest) return false;
  if (playerId == PlayerId) return false;
  // Reached only with a negative CardNumSupply; otherwise a request of 0 cards has already been
  // refused as fully supplied.
  if (CardNumRequest == 0) return false;
  if (std::find(SuppliedPlayers.begin(), SuppliedPlayers.end(), playerId) != SuppliedPlayers.end()) return false;
  return ownPet != nullptr && ownPet->CardNum != 0;
}

std::int32_t GuildCardRequestData::GetSupplyCardCount(const Model::PlayerPetItem* ownPet) const {
  if (CardNumSupply >= CardNumRequest || CardNumRequest == 0) return 0;
  if (ownPet == nullptr || ownPet->CardNum == 0) return 0;
  const auto config = Model::DefaultOrWarn<GuildConfig>("no cards to supply");
  if (!config) return 0;
  const std::int64_t cap =
      Vessa::TruncateToInt32(std::ceil(config->MaxCardSupplyRate * static_cast<float>(CardNumRequest)));
  const std::int64_t missing = std::int64_t{CardNumRequest} - CardNumSupply;
  // The missing count can exceed 32 bits but the cap cannot, so the smallest of the three is never
  // too large for the cast.
  return static_cast<std::int32_t>(std::min({cap, missing, std::int64_t{ownPet->CardNum}}));
}

std::int32_t GuildCardRequestData::GetSupplyExpReward(const Model::CardLevelUpItem* levelUp, std::int32_t supply) {
  if (levelUp == nullptr) return 0;
  const auto config = Model::DefaultOrWarn<GuildConfig>("no experience for a supply");
  if (!config) return 0;
  float fraction = static_cast<float>(supply) / static_cast<float>(levelUp->CardNum);
  // 0 / 0 is not a number: no cards supplied earns nothing.
  if (!(fraction > 0.0f)) fraction = 0.0f;
  // More cards than the row asks for earn no more than the whole step. This also brings the
  // infinity from a CardNum of 0 down to 1.
  if (fraction > 1.0f) fraction = 1.0f;
  const float reward = (fraction * static_cast<float>(levelUp->Experience)) * config->CardSupplyExpMul;
  // For 1 of 4 cards, 100 experience and a multiplier of 1.5, the reward is 0.25 x 100 x 1.5 =
  // 37.5, raised to 38.
  return Vessa::TruncateToInt32(std::ceil(reward));
}

bool GuildMessageItem::NeedRemove(Vessa::DateTime now) const {
  switch (MessageType) {
    case GuildMessageType::Chat: return Vessa::IsNullOrEmpty(Message);
    case GuildMessageType::SystemNotice: return Notice == nullptr;
    case GuildMessageType::Replay: return Replay == nullptr;
    case GuildMessageType::CardRequest:
      // The null test must stay first, since the tests after it read through the pointer.
      return CardRequest == nullptr || CardRequest->GetTimeIsOver(now) ||
             CardRequest->CardNumSupply >= CardRequest->CardNumRequest;
  }
  return false;
}

}  // namespace Vavovi::GuildModel
