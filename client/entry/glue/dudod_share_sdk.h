#pragma once
// The share SDK's glue: the social login the account module uses (ISocial)
// and the image shares and invitations of the screens (IShare), over the
// share SDK's component on the same scene object.
//
// The application key and secret come from the client settings and are
// handed to the SDK only, never logged. A development build's login answers
// at once with the settings' test identity. A publishing build's login with
// no platform ever chosen answers LoginFailed, so the account login never
// waits for an answer that cannot come. A successful authorisation logs
// its platform only: the result table may hold tokens.
//
// The mapper and the SDK's handlers reach this component by handle, so a
// result that arrives after the component is gone reaches nothing.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/platform_logins.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/share.h"
#include "framework/foundation/text.h"

namespace Sdk::Share {
class ShareSdk;
enum class PlatformType : std::int32_t;
enum class ResponseState : std::int32_t;
}  // namespace Sdk::Share

namespace Vavovi {

class DudodShareSDK final : public Engine::ComponentBase<DudodShareSDK, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodShareSDK"; }
  DudodShareSDK();
  DudodShareSDK(const DudodShareSDK& o);
  ~DudodShareSDK() override;

  // The player's operator preference ("mobOpId" of the program's
  // preferences, empty without them); the client never writes it. A host or
  // a test may hand in another reader.
  static std::function<std::string()>& OperatorPreference();

  std::shared_ptr<Vessa::Social::ISocialListener> Listener;

  void DoLogin(const Vessa::NullableString& opId);
  void ShowShareMenu(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>& content);
  void Share(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>& content);
  void Invite(const std::string& msg);
  std::shared_ptr<Vessa::Social::SimpleImageShareContent> PickUpShareContent();

protected:
  void OnStart() override;

private:
  void OnAuthResult(std::int32_t reqId, Sdk::Share::ResponseState state, Sdk::Share::PlatformType platform,
                    const std::shared_ptr<const std::map<std::string, std::string>>& result);
  void OnShareResult(std::int32_t reqId, Sdk::Share::ResponseState state, Sdk::Share::PlatformType platform);
  void LoginFailed();

  Engine::Ref<Sdk::Share::ShareSdk> ssdk_;
  std::optional<Sdk::Share::PlatformType> platformType_;
  Vessa::NullableString opId_;
  std::shared_ptr<Vessa::Social::SimpleImageShareContent> lastContent_;
};

}  // namespace Vavovi
