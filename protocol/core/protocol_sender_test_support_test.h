#pragma once
// A request double for the sender's tests: it records every send, refuses
// when told to, keeps the last pending future for the test to answer, and
// hands packages on as a client does.
#include <memory>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/net/network_request.h"
#include "framework/types/error_result.h"

namespace Vavovi::Protocol::Testing {

class RecordingRequest final : public Vessa::Networking::NetworkRequest {
public:
  struct Send {
    Vessa::Boxed Request;
    const Vessa::Type* RequestType = nullptr;
    Vessa::Networking::NetworkDeliveryMethods Method{};
    std::int32_t Channel = 0;
  };

  bool Push(const Vessa::Boxed&, Vessa::Networking::NetworkDeliveryMethods, std::int32_t) override { return true; }

  // Completes the pending future with `answer`, as a reply does.
  void Answer(const Vessa::Boxed& answer) {
    auto pending = std::move(Pending);
    if (pending) pending->SetSendResult(answer);
  }

  std::vector<Send> Sent;
  // When set, every send is refused with it.
  std::shared_ptr<Vessa::ErrorResult> Refusal;
  std::shared_ptr<Vessa::Networking::ISendFuture> Pending;

protected:
  std::shared_ptr<Vessa::ErrorResult> SendRequest(const Vessa::Boxed& request, const Vessa::Type& requestType,
                                                  Vessa::Networking::NetworkDeliveryMethods method,
                                                  std::int32_t channel, const PendingFactory& makePending) override {
    Sent.push_back(Send{request, &requestType, method, channel});
    if (Refusal) return Refusal;
    Pending = makePending(request, std::nullopt);
    return nullptr;
  }
};

}  // namespace Vavovi::Protocol::Testing
