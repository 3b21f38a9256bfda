#pragma once
// Updaters apply a received result or push to the application's state; the
// client runs the one registered under the packet's key before the
// requester's continuation. Generated code derives one NetworkUpdater<T> per
// received type and gathers them in a NetworkUpdaterFamily.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/net/network_types.h"
#include "framework/types/exchange.h"
#include "framework/types/node_writer.h"

namespace Vessa::Networking {

class NetworkClient;

template <class T = void>
class NetworkUpdater;

// The untyped base the client keeps in its table.
//
// Threads: runs inside the client's dispatch; Counter may be read anywhere.
template <>
class NetworkUpdater<void> : public Object, public IExchangableObject {
public:
  VESSA_DECLARE_TYPE()

  // How many packets were dispatched to this updater, those whose Execute
  // failed included.
  std::int32_t Counter() const { return counter_.load(std::memory_order_relaxed); }

  // The body type this updater handles.
  virtual const Type& ResultType() const = 0;
  // Runs for one received packet; `request` is the sent request that the
  // packet answers, or null.
  virtual void ExecuteUpdater(NetworkClient& client, const Boxed& request, const INetworkInfo& resultInfo) = 0;

  void ExchangeProperty(IExchange&) override {}
  NullableString GetName() const override { return std::nullopt; }

protected:
  NetworkUpdater() = default;
  void CountRun() { counter_.fetch_add(1, std::memory_order_relaxed); }

private:
  std::atomic<std::int32_t> counter_{0};
};

template <class T>
class NetworkUpdater : public NetworkUpdater<void> {
  static_assert(std::is_base_of_v<RootObject, T>, "an updater handles a reference type");

public:
  // The full name of T, the key the client files it under.
  NullableString GetName() const override { return std::string(TypeOf<T>().FullName()); }
  const Type& ResultType() const override { return TypeOf<T>(); }

  // Counts the run, then calls Execute with the body as T (null stays null);
  // a body of another type is an invalid-cast error.
  void ExecuteUpdater(NetworkClient& client, const Boxed& request, const INetworkInfo& resultInfo) override {
    CountRun();
    const Boxed& body = resultInfo.Body();
    std::shared_ptr<T> typed;
    if (!body.IsNull()) {
      typed = body.TryGetRef<T>();
      if (!typed) throw InvalidCastException();
    }
    Execute(client, request, typed, resultInfo);
  }

protected:
  NetworkUpdater() = default;
  virtual void Execute(NetworkClient& client, const Boxed& request, const std::shared_ptr<T>& result,
                       const INetworkInfo& info) = 0;
};

// The updaters of one protocol, by name in registration order. The client
// copies them into its own table (NetworkClient::RegisterUpdaterFamily) and
// dispatches there, not through the family.
class NetworkUpdaterFamily : public Object, public IExchangableObject {
public:
  VESSA_DECLARE_TYPE()

  // Key and name are the full name of the family's own type; version "0".
  NetworkUpdaterFamily();
  // Name: the full name of the family's own type; version "0".
  explicit NetworkUpdaterFamily(NullableString key);
  NetworkUpdaterFamily(NullableString key, NullableString name, NullableString version = NullableString("0"));

  NullableString Key() const;
  const NullableString& Version() const { return version_; }
  NullableString GetName() const override;
  std::string ToString() const override;

  const std::vector<std::shared_ptr<NetworkUpdater<>>>& Updaters() const { return updaters_; }

  // Runs the updater registered under resultInfo's key; nothing when none is.
  void ExecuteUpdater(NetworkClient& client, const Boxed& request, const INetworkInfo& resultInfo);

  // Visits every updater under its name; what the visitor answers is ignored.
  void ExchangeProperty(IExchange& exchange) override;

  // One "NetworkUpdaterFamily" element: text the key, icon "*CoreIcon|Family",
  // no children (updaters are not info nodes).
  void WriteInfo(NodeQuery::INodeWriter& writer) const;

protected:
  // A null updater is an absent-argument error naming "updater"; a second
  // updater of one name a duplicate-key error.
  void RegisterUpdater(std::shared_ptr<NetworkUpdater<>> updater);

private:
  // Null while the key or name is the family type's full name, which the
  // constructor cannot read yet.
  NullableString key_;
  NullableString name_;
  bool keyFromType_ = false;
  bool nameFromType_ = false;
  NullableString version_;
  std::vector<std::shared_ptr<NetworkUpdater<>>> updaters_;
  std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace Vessa::Networking
