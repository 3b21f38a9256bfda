/*
 * Passes store purchases to the game server, one at a time, and confirms them with the store only
 * after the server has answered with a result. The first game login opens the store. A purchase it
 * reports is sent at once if the player is in the game server and no other send is running, and is
 * queued otherwise. When an answer arrives, a queued action reports the outcome, lowers sending_
 * and drains the next purchase. The store controller and extension provider are static and outlive
 * any one component, while the queue and the flag belong to the component, so callbacks test their
 * reference to it before touching them.
 */
#include "client/entry/glue/dudod_purchaser.h"

#include <utility>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/store_package.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"

namespace Vavovi {

namespace {

using Sdk::Store::Product;
using Vessa::Logs;

// The price the shop screens show, for one store product.
class WrapProduct final : public Vessa::Purchasing::IProduct {
public:
  // The product must not be null, as the price is read through it unchecked; GetProduct wraps only
  // products it has found. Sharing ownership keeps the price readable for as long as a screen
  // holds the wrapper.
  explicit WrapProduct(std::shared_ptr<const Product> product) : product_(std::move(product)) {}
  std::string LocalizedPriceText() const override { return product_->LocalizedPriceString; }

private:
  std::shared_ptr<const Product> product_;
};

// What the mapper holds: forwards to the component while it lives.
class PurchaseService final : public Vessa::RootObject, public Vessa::Purchasing::IPurchase {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DudodPurchaserService", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  explicit PurchaseService(Engine::Ref<DudodPurchaser> owner) : owner_(std::move(owner)) {}
  // Null has two meanings for the caller: the component is gone, or it has no such product to
  // offer at the moment.
  std::shared_ptr<Vessa::Purchasing::IProduct> GetProduct(const std::string& productId) override {
    auto* o = owner_.Get();
    return o ? o->GetProduct(productId) : nullptr;
  }
  void BuyProductID(const std::string& productId) override {
    if (auto* o = owner_.Get()) o->BuyProductID(productId);
  }

private:
  Engine::Ref<DudodPurchaser> owner_;
};

}  // namespace

// The store's listener: the component while it lives, nothing after.
class DudodPurchaser::StoreListener final : public Sdk::Store::IStoreListener {
public:
  explicit StoreListener(Engine::Ref<DudodPurchaser> owner) : owner_(std::move(owner)) {}
  void OnInitialized(const std::shared_ptr<Sdk::Store::IStoreController>& controller,
                     const std::shared_ptr<Sdk::Store::IExtensionProvider>& extensions) override {
    if (auto* o = owner_.Get()) o->OnInitialized(controller, extensions);
  }
  void OnInitializeFailed(Sdk::Store::InitializationFailureReason reason) override {
    if (auto* o = owner_.Get()) o->OnInitializeFailed(reason);
  }
  Sdk::Store::PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<const Product>& purchase) override {
    if (auto* o = owner_.Get()) return o->ProcessPurchase(purchase);
    // With no component left to tell the server, the purchase must stay unconfirmed, or the store
    // would regard it as finished although nothing was granted.
    return Sdk::Store::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const std::shared_ptr<const Product>& product, Sdk::Store::PurchaseFailureReason reason) override {
    if (auto* o = owner_.Get()) o->OnPurchaseFailed(product, reason);
  }

private:
  Engine::Ref<DudodPurchaser> owner_;
};

DudodPurchaser::DudodPurchaser() = default;
// Only the base is copied, so the queue, the send flag and the listener of the original are not
// taken over.
DudodPurchaser::DudodPurchaser(const DudodPurchaser& o)
    : Engine::ComponentBase<DudodPurchaser, Vessa::Rez::RezBehaviour>(o) {}
DudodPurchaser::~DudodPurchaser() = default;

// Filled by OnInitialized. Being static, it lets a purchaser created later find the store already
// open.
std::shared_ptr<Sdk::Store::IStoreController>& DudodPurchaser::StoreController() {
  static std::shared_ptr<Sdk::Store::IStoreController> controller;
  return controller;
}
std::shared_ptr<Sdk::Store::IExtensionProvider>& DudodPurchaser::StoreExtensionProvider() {
  static std::shared_ptr<Sdk::Store::IExtensionProvider> provider;
  return provider;
}
bool DudodPurchaser::IsInitialized() { return StoreController() && StoreExtensionProvider(); }

// Returned by reference, so the sending step can be replaced. A replacement may return a null
// future, which SendToServer treats as not sent.
DudodPurchaser::PurchaseSend& DudodPurchaser::Send() {
  static PurchaseSend send = [](const std::shared_ptr<Protocol::PurchaseInAppProduct>& request) {
    return VavoviClientGlobal::Sender()->SendPurchaseInAppProduct(
        request, Vessa::Networking::NetworkDeliveryMethods::Default, 8);
  };
  return send;
}

// shared_from_this works only once a shared pointer owns the component, so this must not be called
// from the constructor.
Engine::Ref<DudodPurchaser> DudodPurchaser::Self() {
  return Engine::Ref<DudodPurchaser>(std::static_pointer_cast<DudodPurchaser>(shared_from_this()));
}

void DudodPurchaser::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // The first scene is loaded again at every new login; the purchaser kept
  // from the first load stays the one service, and a new copy goes.
  for (const auto* other : GetWorld().FindAllOfType<DudodPurchaser>(true))
    if (other != this && !other->IsPendingDestroy()) {
      // Leaving before Provide keeps the earlier purchaser registered as the service. One already
      // marked for destruction does not count as a keeper, otherwise the new copy would give way
      // to a component that is going as well.
      GetWorld().Destroy(&GetSceneObject());
      return;
    }
  // The mapper receives a small forwarding object and not the component, so a caller that still
  // holds the service after the component's end gets null or no action.
  Provide<Vessa::Purchasing::IPurchase>(std::make_shared<PurchaseService>(Self()));
  // Made before the login listener is added, because InitializeStore hands it to the store.
  listener_ = std::make_shared<StoreListener>(Self());
  const Engine::Ref<DudodPurchaser> self = Self();
  Listeners += Zozad::Get().GameLoggedIn.AddActionListener(Vessa::Callback<void()>([self] {
    auto* o = self.Get();
    if (!o) return;
    // A failed initialization leaves the controller null, so the next login tries to open the
    // store again.
    if (!StoreController()) return o->InitializeStore();
    // Purchases held back while the connection was down go out now.
    o->Drain();
  }));
  GetWorld().KeepAcrossLoads(&GetSceneObject());
}

void DudodPurchaser::InitializeStore() {
  if (IsInitialized()) return;
  // Taken by reference, so that assigning the created store below also makes it the current one
  // for the rest of the program.
  auto& store = Sdk::Store::StorePackage::Current();
  const auto shop = Model::ShopConfig::Default();
  if (!store) {
    store = Sdk::Store::StorePackage::Create(GetWorld().Application().PersistentDataPath / "store" / "pending-purchases");
    // The desktop has no platform store: the stand-in made here sells the
    // products the shop configures, at their default price. A store set
    // up beforehand keeps its own catalogue.
    if (shop)
      for (const auto& info : shop->InAppPurchaseItems)
        if (info && info->ProductId && !info->ProductId->empty())
          // The product's name on the store's sheet, as a store holds the
          // names the app registered with it.
          store->Catalogue.try_emplace(
              *info->ProductId,
              Sdk::Store::StorePackage::CatalogueItem{*info->ProductId, info->DefaultPriceText.value_or(""), true,
                                                      info->Title ? Client::ClientText::TextOf(*info->Title) : ""});
  }
  Sdk::SdkDriver::Drive(GetSceneObject(), store);
  Sdk::Store::ConfigurationBuilder builder;
  if (shop)
    for (const auto& info : shop->InAppPurchaseItems) {
      if (!info) continue;
      const std::string id = info->ProductId.value_or("");
      Engine::Log("Add product : " + id);
      // A consumable can be bought again, but only after the earlier purchase of it has been
      // confirmed.
      builder.AddProduct(id, Sdk::Store::ProductType::Consumable);
    }
  // The outcome comes back through the listener, as OnInitialized or OnInitializeFailed.
  store->Initialize(listener_, builder);
}

void DudodPurchaser::OnInitialized(const std::shared_ptr<Sdk::Store::IStoreController>& controller,
                                   const std::shared_ptr<Sdk::Store::IExtensionProvider>& extensions) {
  Engine::Log("DudodPurchaser : OnInitialized: PASS");
  if (controller)
    for (const auto& p : controller->Products().All()) Engine::Log("Product : " + p->Definition.Id);
  // Both statics are stored before the action below is queued, so whoever reacts to
  // InAppPurchaseInitialized can already look up products.
  StoreController() = controller;
  StoreExtensionProvider() = extensions;
  const Engine::Ref<DudodPurchaser> self = Self();
  Vessa::QueuedAction::Do([self] {
    Zozad::Get().InAppPurchaseInitialized.SetValue(true);
    // The initialized signal is given even if the component has gone meanwhile; draining needs its
    // queue and so depends on it.
    if (auto* o = self.Get()) o->Drain();
  });
}

void DudodPurchaser::OnInitializeFailed(Sdk::Store::InitializationFailureReason reason) {
  Engine::LogError("DudodPurchaser : OnInitializeFailed InitializationFailureReason:" +
                   std::string(Sdk::Store::ReasonName(reason)));
}

std::shared_ptr<Vessa::Purchasing::IProduct> DudodPurchaser::GetProduct(const std::string& productId) {
  // The controller is null until the store has opened, so prices are unavailable before the first
  // login has led to a successful initialization.
  const auto& controller = StoreController();
  if (!controller) return nullptr;
  const auto product = controller->Products().WithID(productId);
  return product ? std::make_shared<WrapProduct>(product) : nullptr;
}

// Only starts the purchase. The outcome arrives later through ProcessPurchase or OnPurchaseFailed,
// and a refusal here is logged without firing OnInAppPurchaseResult.
void DudodPurchaser::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) return Engine::LogError("DudodPurchaser : BuyProductID FAIL. Not initialized.");
  const auto product = StoreController()->Products().WithID(productId);
  if (!product || !product->AvailableToPurchase)
    return Engine::LogError(
        "DudodPurchaser : BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  Engine::Log("DudodPurchaser : Purchasing product asychronously: '" + productId + "'");
  // The store's sheet speaks the player's language, which may not be the
  // device's.
  if (const auto& store = Sdk::Store::StorePackage::Current()) {
    // Only the exact codes "zh_cn" and "zh_tw" select a Chinese sheet; any other language, "ja"
    // for example, gets the English one.
    const std::string language = Vessa::Extensions::Tessel::LocalizationManager::Language();
    store->SheetLanguage = language == "zh_cn"   ? "ChineseSimplified"
                           : language == "zh_tw" ? "ChineseTraditional"
                                                 : "English";
  }
  StoreController()->InitiatePurchase(product);
}

void DudodPurchaser::RestorePurchases() {
  if (!IsInitialized()) return Engine::LogError("DudodPurchaser : RestorePurchases FAIL. Not initialized.");
  // The store's restore exists on the Apple players only; this is none.
  Engine::LogError("DudodPurchaser : RestorePurchases FAIL. Not supported on this platform. Current = " +
                   GetWorld().Application().Device.OperatingSystem);
}

Sdk::Store::PurchaseProcessingResult DudodPurchaser::ProcessPurchase(const std::shared_ptr<const Product>& purchase) {
  if (!purchase) return Sdk::Store::PurchaseProcessingResult::Pending;
  const std::string& id = purchase->Definition.Id;
  // Two purchases reported in a row show the rule: the first is sent and raises sending_, the
  // second is queued and goes out when the first has been answered.
  if (Zozad::Get().IsInGameServer.Value() && !sending_) {
    Logs::LogInfo("DudodPurchaser ProcessPurchase : " + id);
    SendToServer(purchase);
  } else {
    Logs::LogInfo("DudodPurchaser Enqueue product : " + id);
    pendingProducts_.push_back(purchase);
  }
  // Confirmed only once the server granted it.
  return Sdk::Store::PurchaseProcessingResult::Pending;
}

// Sends one purchase at most. The rest follow one by one, because each answer from the server
// calls this again.
void DudodPurchaser::Drain() {
  // While the connection is down every send would fail with a dialog of
  // its own; the purchases wait, pending in the store, for the next login.
  if (pendingProducts_.empty() || sending_ || !Zozad::Get().IsInGameServer.Value()) return;
  // Copied out of the queue before the pop, which would otherwise destroy the element still in
  // use. If it cannot be sent, SendToServer puts it back at the front.
  const auto product = pendingProducts_.front();
  pendingProducts_.pop_front();
  Logs::LogInfo("DudodPurchaser Dequeue product : " + product->Definition.Id);
  SendToServer(product);
}

// Expects sending_ to be false; both callers check it first. On return the product is either in
// flight, with the flag raised, or back at the head of the queue.
void DudodPurchaser::SendToServer(const std::shared_ptr<const Product>& product) {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto serverTime = cache ? cache->ServerTime() : nullptr;
  if (!serverTime) {
    // No server clock yet: no digest the server could check. It waits.
    Logs::LogError("DudodPurchaser no server time, product kept : " + product->Definition.Id);
    // Goes to the front so that the order is kept. Drain is not called here, since it would pick
    // the same product again at once.
    pendingProducts_.push_front(product);
    return;
  }
  // Read once and used for both the Time field and the digest. Two separate readings could differ,
  // and the digest would then not match the time sent with it.
  const Vessa::DateTime now = serverTime->RemoteNow();
  // The cache is known to exist here, as the server time was obtained from it.
  const std::int64_t playerId = cache->PlayerId();
  const std::string& id = product->Definition.Id;
  Logs::LogInfo("DudodPurchaser HandlePurchase : " + id);
  auto request = std::make_shared<Protocol::PurchaseInAppProduct>();
  request->ProductId = id;
  request->StoreProductId = product->Definition.StoreProductId;
  request->TransactionId = product->TransactionId;
  request->Receipt = product->Receipt;
  request->Time = now;
  request->MD5 = Protocol::PurchaseDigest::Compute(playerId, id, product->TransactionId, now,
                                                   CurrentClientSettings().PurchaseSalt);
  // Raised before the call, so a purchase reported while it runs is queued and not sent alongside.
  sending_ = true;
  const auto future = Send()(request);
  if (!future) {
    // Without a future no callback will ever lower the flag, so it is done here; otherwise every
    // later purchase would stay in the queue.
    sending_ = false;
    pendingProducts_.push_front(product);
    return;
  }
  const Engine::Ref<DudodPurchaser> self = Self();
  // The handler holds the product itself, so the purchase can be confirmed even if the component
  // is gone by then. An empty result still counts as success and passes on null rewards.
  future->OnResult([self, product](const std::shared_ptr<Protocol::PurchaseInAppProductResult>& result) {
    Logs::LogInfo(std::string("DudodPurchaser Purchase successful."));
    const auto rewards = result ? result->Rewards : nullptr;
    Vessa::QueuedAction::Do([self, product, rewards] {
      auto& z = Zozad::Get();
      const std::string& id = product->Definition.Id;
      z.PlaySound.Invoke(std::string("Game_Start"));
      // This is the only place where a purchase is confirmed; until then the store keeps it
      // pending. The controller is static, so no component is needed.
      if (const auto& controller = StoreController()) controller->ConfirmPendingPurchase(product);
      z.InAppProductPurchased.Invoke(id, rewards);
      ObjectMap map;
      map.Add("ProductId", Vessa::Boxed(id));
      z.AddStat.Invoke(std::string("InAppPurchase"), map);
      // DudodPPEvent listens to this action and makes its purchase event from it.
      z.OnInAppPurchaseResult.Invoke(id, true);
      if (auto* o = self.Get()) {
        // Lowered only after the listeners above have run, so a purchase reported from within one
        // of them joins the queue. Drain then starts the next.
        o->sending_ = false;
        o->Drain();
      }
    });
  });
  // A refused purchase is neither confirmed nor put back in the queue. It stays pending in the
  // store, and the queue moves on to the next one, so one failing product does not block the
  // others.
  future->OnError([self, product](const std::shared_ptr<Vessa::ErrorResult>& error) {
    Logs::LogError("DudodPurchaser Purchase Failed : " + (error ? error->StatusCode.value_or("") : std::string()));
    // Passes the error to the global handler at once, whereas the failed result and the next send
    // wait for the queued action.
    if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
    Vessa::QueuedAction::Do([self, product] {
      Zozad::Get().OnInAppPurchaseResult.Invoke(product->Definition.Id, false);
      if (auto* o = self.Get()) {
        o->sending_ = false;
        o->Drain();
      }
    });
  });
}

// A failure on the store's side, before anything was sent to the server, so sending_ and the queue
// are left as they are. Listeners get the same failed result as after a server error.
void DudodPurchaser::OnPurchaseFailed(const std::shared_ptr<const Product>& product,
                                      Sdk::Store::PurchaseFailureReason reason) {
  if (!product) return;
  Engine::LogError("DudodPurchaser : OnPurchaseFailed: FAIL. Product: '" + product->Definition.StoreProductId +
                   "', PurchaseFailureReason: " + std::string(Sdk::Store::ReasonName(reason)));
  Zozad::Get().OnInAppPurchaseResult.Invoke(product->Definition.Id, false);
}

}  // namespace Vavovi
