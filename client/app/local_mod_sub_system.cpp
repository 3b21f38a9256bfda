/*
 * Turns the game login signal into a check-then-register pass over the ad platforms and the share
 * service. Attach puts the listener in attached_, the pass adds the share registration to the same
 * collector, and Detach disposes both together. Since the pass asks what is present before adding,
 * repeated logins add nothing twice.
 */
#include "client/app/local_mod_sub_system.h"

#include <string>
#include <utility>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "framework/engine/ads.h"
#include "framework/engine/share.h"
#include "framework/foundation/logs.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::LocalModSubSystem, "Vavovi.LocalModSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {
namespace {

using Vessa::AdsPlatforms;

// The mapper keeps framework objects; this one hands every call to the
// shared empty share.
class EmptyShareService final : public Vessa::RootObject, public Vessa::Social::IShare {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Vavovi.LocalModSubSystem.EmptyShareService"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void ShowShareMenu(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>& content) override {
    Vessa::Social::EmptyShare::Empty()->ShowShareMenu(content);
  }
  void Share(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>& content) override {
    Vessa::Social::EmptyShare::Empty()->Share(content);
  }
  void Invite(const std::string& msg) override { Vessa::Social::EmptyShare::Empty()->Invite(msg); }
};

}  // namespace

// The listener is bound to this object, so it has to go before the object does, even when
// OnDestroy was not called.
LocalModSubSystem::~LocalModSubSystem() { Detach(); }

void LocalModSubSystem::Attach() {
  // Attaching again first drops the earlier listener, so one login does not run the pass twice.
  Detach();
  attached_ += Zozad::Get().GameLoggedIn.AddActionListener(
      Vessa::Callback<void()>::Bind<&LocalModSubSystem::OnGameLoggedIn>(*this));
}

void LocalModSubSystem::Detach() {
  // The member is emptied before disposal, so a second call, such as the destructor's after
  // OnDestroy, finds null and does nothing.
  if (auto attached = std::exchange(attached_, nullptr)) attached->Dispose();
}

void LocalModSubSystem::OnDestroy() {
  Detach();
  RezModule::OnDestroy();
}

void LocalModSubSystem::OnGameLoggedIn() {
  if (!CurrentClientSettings().Development) return;
  static constexpr struct {
    AdsPlatforms Platform;
    const char* Name;
  } kPlatforms[] = {{AdsPlatforms::DudodShanJia, "DudodShanJia"},
                    {AdsPlatforms::IronSource, "IronSource"},
                    {AdsPlatforms::AdTiming, "AdTiming"},
                    {AdsPlatforms::Custom, "Custom"}};
  for (const auto& p : kPlatforms) {
    // A platform registered before the login keeps its place. The empty ones added below do not
    // enter attached_, so Detach leaves them alone.
    if (Vessa::Ads::AdsManager::ContainsAdsPlatform(p.Platform)) continue;
    Vessa::Logs::LogDebug(Vessa::Boxed(std::string("LocalModSubSystem register AdsPlatforms.") + p.Name));
    Vessa::Ads::AdsManager::RegisterAdsPlatform(p.Platform, Vessa::Ads::EmptyAdsPlatform::Empty());
  }
  if (!mapper_->Get<Vessa::Social::IShare>()) {
    Vessa::Logs::LogDebug(Vessa::Boxed("LocalModSubSystem register IShare"));
    attached_ += mapper_->Provide<Vessa::Social::IShare>(
        std::static_pointer_cast<Vessa::Social::IShare>(std::make_shared<EmptyShareService>()));
  }
}

}  // namespace Vavovi
