#pragma once
// The login server's own settings: the default game server, the operators
// with their download addresses, the client versions with their resource
// suffixes, the address patterns and one evaluation server entry. They are
// part of the model shared with the servers; the client registers them and
// can read, write and query them but holds none of their values.
//
// Lookups compare texts exactly (ordinal, case-sensitive; an absent text
// equals only an absent one), search lists from the first entry and answer
// a miss with an absent text or false. None changes the record or caches.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/ads_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "protocol/login/login_results.h"

namespace Vavovi::LoginModel {

struct ClientVersionConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ClientVersion;
  Vessa::NullableString ResourceVersionSuffix;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ClientVersionConfig;
    return Vessa::FieldList{Field("ClientVersion", &T::ClientVersion),
                            Field("ResourceVersionSuffix", &T::ResourceVersionSuffix)};
  }
};

struct OperatorConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Enabled = false;  // the operator lookup does not consult it
  Vessa::NullableString OperatorId;
  Vessa::NullableString OperatorName;  // the value of "{Operator}"
  bool MultipleVersionEnabled = false;
  Vessa::NullableString ClientVersion;
  Vessa::NullableString OverrideAppUrl;  // answered unchanged when not empty
  Vessa::NullableString Ads;  // data key of the operator's configuration records

  // The configuration record of each type stored under Ads; looked up anew
  // on every call, null for an empty key or when none is stored.
  std::shared_ptr<Model::AdsConfig> GetAdsObject() const;
  std::shared_ptr<Model::SocialConfig> GetSocialConfig() const;
  std::shared_ptr<Model::ShopConfig> GetShopConfig() const;
  std::shared_ptr<Model::IronSourceConfig> GetIronSourceConfig() const;
  std::shared_ptr<Model::TouTiaoConfig> GetTouTiaoConfig() const;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = OperatorConfig;
    return Vessa::FieldList{Field("Enabled", &T::Enabled),
                            Field("OperatorId", &T::OperatorId),
                            Field("OperatorName", &T::OperatorName),
                            Field("MultipleVersionEnabled", &T::MultipleVersionEnabled),
                            Field("ClientVersion", &T::ClientVersion),
                            Field("OverrideAppUrl", &T::OverrideAppUrl),
                            Field("Ads", &T::Ads)};
  }
};

struct OpEvaluationConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Enabled = false;  // the entry counts only when set
  Vessa::NullableString EvaluationServerId;
  Vessa::NullableString OperatorId;
  Vessa::NullableString OperatorName;
  Vessa::NullableString AppVersion;
  bool NonResMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = OpEvaluationConfig;
    return Vessa::FieldList{Field("Enabled", &T::Enabled),       Field("EvaluationServerId", &T::EvaluationServerId),
                            Field("OperatorId", &T::OperatorId), Field("OperatorName", &T::OperatorName),
                            Field("AppVersion", &T::AppVersion), Field("NonResMode", &T::NonResMode)};
  }
};

struct LoginServerConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString DefaultGameServerId;
  Vessa::NullableString DefaultGameServerIP;
  std::int32_t DefaultGameServerPort = 0;
  Vessa::NullableString DefaultOperator;  // used when an address is asked for without an operator
  Vessa::NullableString BaseUrl;
  // Placeholders: "{BaseUrl}", "{ClientVersion}", "{ResourceVersionSuffix}"
  // and, in the application address only, "{Operator}".
  Vessa::NullableString AppUrlPattern;
  Vessa::NullableString ResourceUrlPattern;
  Vessa::NullableString CurrentVersion;
  std::int32_t DataVersion = 0;
  std::int32_t MinDataVersion = 0;
  std::vector<std::shared_ptr<ClientVersionConfig>> ClientVersions;
  std::vector<std::shared_ptr<ResFileConfig>> ResFileConfigs;
  std::vector<std::shared_ptr<OperatorConfig>> OperatorConfigs;
  std::shared_ptr<OpEvaluationConfig> Evaluation;
  std::int32_t BalenceCheckTimeSpan = 0;
  std::int32_t TimeOutIgnore = 0;
  std::int32_t ReBalenceCheckCount = 0;
  Vessa::NullableString Notice;
  bool Blocking = false;
  std::int32_t DeadKickTimeSpanSec = 0;

  // A plain process-wide slot: null until set, no data-store lookup. The
  // client never sets it.
  static std::shared_ptr<LoginServerConfig> Default();
  static void SetDefault(std::shared_ptr<LoginServerConfig> config);

  // The first operator entry of that id; null for an absent or empty id.
  std::shared_ptr<OperatorConfig> GetOperatorConfig(const Vessa::NullableString& opId) const;
  // The operator's (DefaultOperator's when opId is empty) download address:
  // its override when set, else the pattern filled in; the empty text when
  // its client version has no suffix; absent when there is no such operator
  // or no pattern.
  Vessa::NullableString GetAppUrl(const Vessa::NullableString& opId) const;
  Vessa::NullableString GetDefaultAppUrl() const;
  // The first entry's suffix for exactly that version, even when empty.
  Vessa::NullableString GetResourceSuffix(const Vessa::NullableString& clientVersion) const;
  Vessa::NullableString GetCurrentResourceSuffix() const;
  // Absent for an empty version, a missing or empty suffix, or no pattern.
  Vessa::NullableString GetResourceUrl(const Vessa::NullableString& clientVersion) const;
  Vessa::NullableString GetCurrentResourceUrl() const;
  // CurrentVersion "." suffix, absent parts as empty text.
  std::string GetFullResourceVersion() const;
  // Evaluation when enabled and made for exactly that operator and version;
  // null otherwise, also when there is no entry.
  std::shared_ptr<OpEvaluationConfig> GetOpEvaluationConfig(const Vessa::NullableString& opId,
                                                            const Vessa::NullableString& appVersion) const;
  // The name is the login server's own, misspelling included.
  bool ConainsOpEvaluationServer(const Vessa::NullableString& serverId) const;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = LoginServerConfig;
    return Vessa::FieldList{Field("DefaultGameServerId", &T::DefaultGameServerId),
                            Field("DefaultGameServerIP", &T::DefaultGameServerIP),
                            Field("DefaultGameServerPort", &T::DefaultGameServerPort),
                            Field("DefaultOperator", &T::DefaultOperator),
                            Field("BaseUrl", &T::BaseUrl),
                            Field("AppUrlPattern", &T::AppUrlPattern),
                            Field("ResourceUrlPattern", &T::ResourceUrlPattern),
                            Field("CurrentVersion", &T::CurrentVersion),
                            Field("DataVersion", &T::DataVersion),
                            Field("MinDataVersion", &T::MinDataVersion),
                            Field("ClientVersions", &T::ClientVersions),
                            Field("ResFileConfigs", &T::ResFileConfigs),
                            Field("OperatorConfigs", &T::OperatorConfigs),
                            Field("Evaluation", &T::Evaluation),
                            Field("BalenceCheckTimeSpan", &T::BalenceCheckTimeSpan),
                            Field("TimeOutIgnore", &T::TimeOutIgnore),
                            Field("ReBalenceCheckCount", &T::ReBalenceCheckCount),
                            Field("Notice", &T::Notice),
                            Field("Blocking", &T::Blocking),
                            Field("DeadKickTimeSpanSec", &T::DeadKickTimeSpanSec)};
  }
};

}  // namespace Vavovi::LoginModel
