#pragma once
// The player's mails. The texts per language are the configuration's
// MailLanguageItem. Saves depend on the field order and the wire names.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/config/social_config.h"
#include "model/player/player_enums.h"

namespace Vavovi::Model {

// One mail of the player's mailbox, with its flags.
struct MailState final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  MailTypes Type{};
  Vessa::DateTime Time;
  std::vector<std::shared_ptr<MailLanguageItem>> Contents;
  bool MailChecked = false;
  std::int32_t RewardGolds = 0;
  std::int32_t RewardDiamonds = 0;
  bool RewardClaimed = false;
  Vessa::NullableString Language;
  Vessa::NullableString Title;
  Vessa::NullableString Content;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MailState;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("Type", &T::Type),
                            Field("Time", &T::Time),
                            Field("Contents", &T::Contents),
                            Field("MailChecked", &T::MailChecked),
                            Field("RewardGolds", &T::RewardGolds),
                            Field("RewardDiamonds", &T::RewardDiamonds),
                            Field("RewardClaimed", &T::RewardClaimed),
                            Field("Language", &T::Language),
                            Field("Title", &T::Title),
                            Field("Content", &T::Content)};
  }

  // The first content whose language's value name is `language` exactly;
  // null when none is.
  std::shared_ptr<MailLanguageItem> GetContent(std::string_view language) const;
  // That content, else the first; null without contents.
  std::shared_ptr<MailLanguageItem> GetContentOrDefault(std::string_view language) const;
};

// A mail's own content and reward, without a player's state.
struct MailInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  MailTypes Type{};
  Vessa::DateTime Time;
  std::vector<std::shared_ptr<MailLanguageItem>> Contents;
  std::int32_t RewardGolds = 0;
  std::int32_t RewardDiamonds = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MailInfo;
    return Vessa::FieldList{Field("Type", &T::Type),
                            Field("Time", &T::Time),
                            Field("Contents", &T::Contents),
                            Field("RewardGolds", &T::RewardGolds),
                            Field("RewardDiamonds", &T::RewardDiamonds)};
  }
};

}  // namespace Vavovi::Model
