/*
 * Keeps one login mode for the whole process and answers from the social config whether ads and
 * purchases are enabled. RegisterOperatorSettings puts an adapter in the global mapper, so code
 * that asks there for the interface gets the same answers.
 */
#include "client/app/op_settings.h"

#include "client/texts/app_services.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/social_config.h"

namespace Vavovi {
namespace {

// Returned by reference, so the getter and the setter work on the same value.
LoginMode& Mode() {
  static LoginMode mode = OpSettings::DefaultLoginMode;
  return mode;
}

const Vessa::Type* const kOperatorInterfaces[] = {&Client::IOperatorSettings::StaticType()};

// Stores no values: each call asks OpSettings again, so nothing is fixed at registration.
class OperatorSettings final : public Vessa::RootObject, public Client::IOperatorSettings {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.OperatorSettings", Vessa::TypeKind::Class, nullptr, kOperatorInterfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  bool AdsEnabled() const override { return OpSettings::AdsEnabled(); }
  bool InAppPurchaseEnabled() const override { return OpSettings::InAppPurchaseEnabled(); }
};

}  // namespace

LoginMode OpSettings::GetLoginMode() { return Mode(); }
void OpSettings::SetLoginMode(LoginMode mode) { Mode() = mode; }

bool OpSettings::AdsEnabled() { return Model::SocialConfig::DefaultAdsEnabled(); }

bool OpSettings::InAppPurchaseEnabled() {
  const auto config = Model::SocialConfig::Default();
  // Without a default config, purchases count as disabled.
  return config && config->InAppPurchaseEnabled;
}

// The caller needs the returned handle to withdraw the registration.
std::shared_ptr<Vessa::IDisposable> RegisterOperatorSettings() {
  return Vessa::Rez::RezMapper::Global()->Provide<Client::IOperatorSettings>(
      std::shared_ptr<Client::IOperatorSettings>(std::make_shared<OperatorSettings>()));
}

}  // namespace Vavovi
