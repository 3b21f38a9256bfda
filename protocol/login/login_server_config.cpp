#include "protocol/login/login_server_config.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "model/core/model_data.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(ClientVersionConfig, "Vavovi.LoginModel.ClientVersionConfig", nullptr)
VESSA_DEFINE_TYPE(OperatorConfig, "Vavovi.LoginModel.OperatorConfig", nullptr)
VESSA_DEFINE_TYPE(OpEvaluationConfig, "Vavovi.LoginModel.OpEvaluationConfig", nullptr)
VESSA_DEFINE_TYPE(LoginServerConfig, "Vavovi.LoginModel.LoginServerConfig", nullptr)

namespace {

bool IsEmpty(const Vessa::NullableString& text) { return !text || text->empty(); }

// One placeholder after the other, each replacing every occurrence in the
// text the step before produced; an absent value removes the placeholder.
// The scan resumes after each inserted value, so a value holding its own
// placeholder does not loop.
std::string Substitute(std::string text,
                       std::initializer_list<std::pair<std::string_view, const Vessa::NullableString*>> steps) {
  for (const auto& [placeholder, value] : steps) {
    const std::string_view with = *value ? std::string_view(**value) : std::string_view();
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), with);
      at += with.size();
    }
  }
  return text;
}

// Like every link getter: null for an empty key, looked up at every call.
template <class T>
std::shared_ptr<T> LookUpByAds(const Vessa::NullableString& ads) {
  return Model::ModelData::GetObject<T>(ads);
}

std::shared_ptr<LoginServerConfig>& DefaultSlot() {
  static std::shared_ptr<LoginServerConfig> slot;
  return slot;
}

}  // namespace

std::shared_ptr<Model::AdsConfig> OperatorConfig::GetAdsObject() const { return LookUpByAds<Model::AdsConfig>(Ads); }
std::shared_ptr<Model::SocialConfig> OperatorConfig::GetSocialConfig() const {
  return LookUpByAds<Model::SocialConfig>(Ads);
}
std::shared_ptr<Model::ShopConfig> OperatorConfig::GetShopConfig() const { return LookUpByAds<Model::ShopConfig>(Ads); }
std::shared_ptr<Model::IronSourceConfig> OperatorConfig::GetIronSourceConfig() const {
  return LookUpByAds<Model::IronSourceConfig>(Ads);
}
std::shared_ptr<Model::TouTiaoConfig> OperatorConfig::GetTouTiaoConfig() const {
  return LookUpByAds<Model::TouTiaoConfig>(Ads);
}

std::shared_ptr<LoginServerConfig> LoginServerConfig::Default() { return DefaultSlot(); }
void LoginServerConfig::SetDefault(std::shared_ptr<LoginServerConfig> config) { DefaultSlot() = std::move(config); }

std::shared_ptr<OperatorConfig> LoginServerConfig::GetOperatorConfig(const Vessa::NullableString& opId) const {
  if (IsEmpty(opId)) return nullptr;
  for (const auto& entry : OperatorConfigs)
    if (entry && entry->OperatorId == opId) return entry;
  return nullptr;
}

Vessa::NullableString LoginServerConfig::GetAppUrl(const Vessa::NullableString& opId) const {
  const Vessa::NullableString& id = IsEmpty(opId) ? DefaultOperator : opId;
  if (IsEmpty(id)) return std::nullopt;
  const auto entry = GetOperatorConfig(id);
  if (!entry) return std::nullopt;
  if (!IsEmpty(entry->OverrideAppUrl)) return entry->OverrideAppUrl;
  const Vessa::NullableString suffix = GetResourceSuffix(entry->ClientVersion);
  if (IsEmpty(suffix)) return std::string();
  if (!AppUrlPattern) return std::nullopt;
  return Substitute(*AppUrlPattern, {{"{BaseUrl}", &BaseUrl},
                                     {"{ClientVersion}", &entry->ClientVersion},
                                     {"{ResourceVersionSuffix}", &suffix},
                                     {"{Operator}", &entry->OperatorName}});
}

Vessa::NullableString LoginServerConfig::GetDefaultAppUrl() const { return GetAppUrl(DefaultOperator); }

Vessa::NullableString LoginServerConfig::GetResourceSuffix(const Vessa::NullableString& clientVersion) const {
  for (const auto& entry : ClientVersions)
    if (entry && entry->ClientVersion == clientVersion) return entry->ResourceVersionSuffix;
  return std::nullopt;
}

Vessa::NullableString LoginServerConfig::GetCurrentResourceSuffix() const { return GetResourceSuffix(CurrentVersion); }

Vessa::NullableString LoginServerConfig::GetResourceUrl(const Vessa::NullableString& clientVersion) const {
  if (IsEmpty(clientVersion)) return std::nullopt;
  const Vessa::NullableString suffix = GetResourceSuffix(clientVersion);
  if (IsEmpty(suffix) || !ResourceUrlPattern) return std::nullopt;
  return Substitute(*ResourceUrlPattern,
                    {{"{BaseUrl}", &BaseUrl}, {"{ClientVersion}", &clientVersion}, {"{ResourceVersionSuffix}", &suffix}});
}

Vessa::NullableString LoginServerConfig::GetCurrentResourceUrl() const { return GetResourceUrl(CurrentVersion); }

std::string LoginServerConfig::GetFullResourceVersion() const {
  return CurrentVersion.value_or("") + "." + GetResourceSuffix(CurrentVersion).value_or("");
}

std::shared_ptr<OpEvaluationConfig> LoginServerConfig::GetOpEvaluationConfig(
    const Vessa::NullableString& opId, const Vessa::NullableString& appVersion) const {
  if (Evaluation && Evaluation->Enabled && Evaluation->OperatorId == opId && Evaluation->AppVersion == appVersion)
    return Evaluation;
  return nullptr;
}

bool LoginServerConfig::ConainsOpEvaluationServer(const Vessa::NullableString& serverId) const {
  return Evaluation && Evaluation->Enabled && Evaluation->EvaluationServerId == serverId;
}

}  // namespace Vavovi::LoginModel
