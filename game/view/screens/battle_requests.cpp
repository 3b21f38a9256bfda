/*
 * Sends each battle-screen request through the process's protocol sender and hands the answer back
 * through a second future. The methods are stamped out from the header's request list, so an entry
 * added there gets its definition here. Each refuses null before touching the sender, then lets
 * Relay decide whether an answer passes straight on or waits for the action queue. The
 * implementation in use sits in one shared slot, filled on first use.
 */
#include "game/view/screens/battle_requests.h"

#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

namespace {

using Vessa::Networking::Future;
using Vessa::Networking::NetworkDeliveryMethods;

constexpr std::int32_t kChannel = 1;

// Re-answers `inner` through a future of our own. An answer that comes while
// the continuations are being attached (a refusal born failed) is handed on
// from the next queue pass, once the caller has attached its own.
template <class T>
RequestFuture<T> Relay(const RequestFuture<T>& inner) {
  auto outer = std::make_shared<Future<T>>();
  // Shared rather than a local, because the handlers can run long after Relay has returned and
  // must then read false.
  auto attaching = std::make_shared<bool>(true);
  inner->OnResult(typename Vessa::Networking::IFuture<T>::TypedResultHandler(
      [outer, attaching](const std::shared_ptr<T>& result) {
        if (!*attaching) {
          outer->SetResult(result);
          return;
        }
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([outer, result] { outer->SetResult(result); }));
      }));
  inner->OnError(Vessa::Networking::ErrorHandler([outer, attaching](const std::shared_ptr<Vessa::ErrorResult>& error) {
    if (!*attaching) {
      outer->SetError(error);
      return;
    }
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([outer, error] { outer->SetError(error); }));
  }));
  *attaching = false;
  return outer;
}

std::shared_ptr<IBattleRequests>& Installed() {
  static std::shared_ptr<IBattleRequests> installed;
  return installed;
}

}  // namespace

#define VAVOVI_BATTLE_REQUEST_DEFINITION(Req, Res)                                                          \
  RequestFuture<Protocol::Res> ProtocolBattleRequests::Req(const std::shared_ptr<Protocol::Req>& request) { \
    if (!request) throw Vessa::ArgumentNullException("request");                                          \
    return Relay<Protocol::Res>(                                                                            \
        VavoviClientGlobal::Sender()->Send##Req(request, NetworkDeliveryMethods::Default, kChannel));       \
  }
VAVOVI_BATTLE_REQUESTS(VAVOVI_BATTLE_REQUEST_DEFINITION)
#undef VAVOVI_BATTLE_REQUEST_DEFINITION

IBattleRequests& BattleRequests() {
  auto& installed = Installed();
  if (!installed) installed = std::make_shared<ProtocolBattleRequests>();
  return *installed;
}

// A reference taken from BattleRequests earlier must not be used after this call, since the slot
// may have been the old object's last owner.
void SetBattleRequests(std::shared_ptr<IBattleRequests> requests) { Installed() = std::move(requests); }

}  // namespace Vavovi::Game
