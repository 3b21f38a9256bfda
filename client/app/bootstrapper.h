#pragma once
// Bootstrapper: the boot from the loading scene to a logged-in game. It owns
// no connection and reads no file: every step is an action fired to the
// module that does the work (the account module answers the version check
// and the logins, the data module the configuration read, the game module
// the game login, the resource download manager the downloads), and the
// answers come back on other entries. Failures reach the player as dialogs
// handed to the mapper's handler of their type; the boot never waits for
// one and never retries in a loop: every dialog's button starts the failed
// step again, or offers the login choices.
//
// A failed configuration read shows the data-corrupted dialog and a failed
// bundle the reload dialog, from the outcome the data module records: the
// boot never logs in on half-read data.
//
// A login server that asks for new resources again after a finished
// download would make the boot fetch and check without end. Each further
// round waits the client's back-off (RetryBackoff, on the device clock, run
// by the one-second tick) and, once MaxResRounds downloads left the version
// still asked for, the boot stops at the reload dialog, whose button starts
// the boot over.
//
// The boot's own dialogs may come before the configuration's texts are
// loaded: a text that reads as a missing-text marker is replaced by the
// built-in one (InternalLocalization) of the stored language.
//
// Lifetime: every queued step and download callback holds the boot weakly
// and carries the number of the boot it belongs to; a new
// "Bootstrap.Actions.StartBoot" makes earlier ones stale. Main thread only.
#include <cstdint>
#include <memory>

#include "client/app/op_settings.h"
#include "client/app/retry_backoff.h"
#include "framework/engine/rez_module.h"
#include "framework/foundation/text.h"

namespace Vavovi::Model {
enum class AccountStatusCode : std::int32_t;
}

namespace Vavovi {

class ResourceDownloadManager;

class Bootstrapper final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()
  Bootstrapper();
  ~Bootstrapper() override;

  // What OnStart does: the fourteen subscriptions in the table's order,
  // then, in a build that is not a publishing one, the ad stand-in under
  // IAdsPlatform (kept in Listeners), then the login mode (from the
  // settings).
  void Attach();
  // Withdraws what Attach made.
  void Detach() {
    if (const auto& l = Listeners()) l->Dispose();
  }

  void StartBoot();
  void DoRequestUrl();
  void OnCheckVersionOK();
  void HandleDownloadVersionInfo();
  void HandleDownloadApp();
  void HandleLoginAccount();
  void OnLoginAccountFinished(std::int64_t playerId);
  void OnLoginAccountFailed(Model::AccountStatusCode code, const Vessa::NullableString& text);
  void DoLoginGame();
  void OnLoginGameFailed(const Vessa::NullableString& statusName);
  void HideAllUI();

  // Downloads after which the server may still ask for new resources
  // before the boot gives up with the reload dialog.
  static constexpr std::int32_t MaxResRounds = 3;

  LoginMode Mode() const { return _loginMode; }
  // Downloads of this boot that finished (reset by an accepted version).
  std::int32_t ResRounds() const { return resRounds_; }
  // The wait before the next round, while one is waiting.
  const RetryBackoff& ResRetry() const { return resRetry_; }
  bool ResRoundWaiting() const { return resRoundWaiting_; }
  // The boot under way (0: none yet).
  std::uint64_t BootNumber() const { return boot_; }

private:
  void OnStart() override { Attach(); }
  void OnResVersionAsked();
  void OnSecond();
  void ShowRoundsExhaustedUI();
  void OnDownloadAssetBundleFinished();
  void DownloadAssetFiles();
  void ShowReloadResUI();
  void ShowBadResUI();
  void ShowDataCorruptedUI();
  void ShowLoginUI();
  void ShowCommonDialog(std::string button, std::string content, void (*onClick)(Bootstrapper&));
  void QueueLoginAccount();
  void CheckBundleOutcome();

  std::shared_ptr<ResourceDownloadManager> _resManager;
  LoginMode _loginMode = LoginMode::MobShare;
  std::uint64_t boot_ = 0;
  bool bundleAwaited_ = false;
  std::int32_t resRounds_ = 0;
  RetryBackoff resRetry_;
  bool resRoundWaiting_ = false;
};

}  // namespace Vavovi
