#pragma once
// The shop's door to the app store: every in-app product of the shop
// configuration is offered to the store as a consumable at the first game
// login (and at later ones while the store is not ready), and every
// completed store purchase is handed to the game server before it is
// confirmed to the store. A purchase the server never answered, or
// refused, stays pending in the store, which reports it again after its
// next initialisation.
//
// The store controller is class-wide: it outlives the component, and a
// component made later finds the store ready. The store holds this
// component's listener weakly, and server answers reach the component by
// handle, so nothing arriving after a scene reload or a quit reaches a
// destroyed component.
//
// Neither the signing text nor the digest is ever logged: the digest is a
// value the server accepts once for that purchase.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/purchase.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/net/future.h"

namespace Sdk::Store {
class IStoreController;
class IExtensionProvider;
struct Product;
enum class InitializationFailureReason;
enum class PurchaseFailureReason;
enum class PurchaseProcessingResult;
}  // namespace Sdk::Store

namespace Vavovi::Protocol {
struct PurchaseInAppProduct;
struct PurchaseInAppProductResult;
}  // namespace Vavovi::Protocol

namespace Vavovi {

class DudodPurchaser final : public Engine::ComponentBase<DudodPurchaser, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodPurchaser"; }
  DudodPurchaser();
  DudodPurchaser(const DudodPurchaser& o);
  ~DudodPurchaser() override;

  // Both held once the store is ready.
  static std::shared_ptr<Sdk::Store::IStoreController>& StoreController();
  static std::shared_ptr<Sdk::Store::IExtensionProvider>& StoreExtensionProvider();
  static bool IsInitialized();

  // How a purchase reaches the game server: channel 8 of the client's
  // sender unless a test puts another in.
  using PurchaseSend = std::function<std::shared_ptr<Vessa::Networking::IFuture<Protocol::PurchaseInAppProductResult>>(
      const std::shared_ptr<Protocol::PurchaseInAppProduct>&)>;
  static PurchaseSend& Send();

  // The purchase service as the shop screens use it.
  std::shared_ptr<Vessa::Purchasing::IProduct> GetProduct(const std::string& productId);
  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  // Store purchases waiting for the game-server login.
  std::size_t QueuedCount() const { return pendingProducts_.size(); }

  // The store's listener operations.
  void OnInitialized(const std::shared_ptr<Sdk::Store::IStoreController>& controller,
                     const std::shared_ptr<Sdk::Store::IExtensionProvider>& extensions);
  void OnInitializeFailed(Sdk::Store::InitializationFailureReason reason);
  Sdk::Store::PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<const Sdk::Store::Product>& purchase);
  void OnPurchaseFailed(const std::shared_ptr<const Sdk::Store::Product>& product,
                        Sdk::Store::PurchaseFailureReason reason);

protected:
  void OnStart() override;

private:
  class StoreListener;
  void InitializeStore();
  void SendToServer(const std::shared_ptr<const Sdk::Store::Product>& product);
  void Drain();
  Engine::Ref<DudodPurchaser> Self();

  std::deque<std::shared_ptr<const Sdk::Store::Product>> pendingProducts_;
  std::shared_ptr<StoreListener> listener_;
  // A request is out on channel 8: its answer drains the queue.
  bool sending_ = false;
};

}  // namespace Vavovi
