#pragma once
// The store purchase package's stand-in: a catalogue of products, a
// purchase flow whose outcome a test scripts, and purchases kept pending
// until the app confirms them. Pending purchases live in a file only its
// owner may read, rewritten whole and atomically at every change, so a
// purchase made before the process ended is reported again after the next
// initialisation. Listener calls come from Tick, on the main thread; the
// listener is held weakly, so one that has gone hears nothing.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/sdk/sdk_driver.h"

namespace Sdk::Store {

enum class ProductType { Consumable, NonConsumable, Subscription };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid, UserCancelled,
  PaymentDeclined, DuplicateTransaction, Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view ReasonName(InitializationFailureReason reason);
std::string_view ReasonName(PurchaseFailureReason reason);

struct ProductDefinition {
  std::string Id;               // the catalogue id
  std::string StoreProductId;  // the store's own id
  ProductType Type = ProductType::Consumable;
};

// A product as the app sees it. A purchase hands over its own copy, which
// carries that purchase's transaction and receipt.
struct Product {
  ProductDefinition Definition;
  std::string LocalizedPriceString;
  // The product's name as the store shows it on its sheet.
  std::string LocalizedTitle;
  bool AvailableToPurchase = true;
  std::string TransactionId;
  std::string Receipt;
};

class ProductCollection {
public:
  const std::vector<std::shared_ptr<const Product>>& All() const { return all_; }
  std::shared_ptr<const Product> WithID(std::string_view id) const;

private:
  friend class StorePackage;
  std::vector<std::shared_ptr<const Product>> all_;
};

class ConfigurationBuilder {
public:
  void AddProduct(std::string id, ProductType type) { products_.push_back(ProductDefinition{std::move(id), {}, type}); }
  const std::vector<ProductDefinition>& Products() const { return products_; }

private:
  std::vector<ProductDefinition> products_;
};

// Platform extensions; this stand-in offers none (no restore).
class IExtensionProvider {
public:
  virtual ~IExtensionProvider() = default;
};

class IStoreController {
public:
  virtual ~IStoreController() = default;
  virtual const ProductCollection& Products() const = 0;
  virtual void InitiatePurchase(const std::shared_ptr<const Product>& product) = 0;
  // Ends the pending purchase of that transaction.
  virtual void ConfirmPendingPurchase(const std::shared_ptr<const Product>& product) = 0;
};

class IStoreListener {
public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(const std::shared_ptr<IStoreController>& controller,
                             const std::shared_ptr<IExtensionProvider>& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<const Product>& purchase) = 0;
  virtual void OnPurchaseFailed(const std::shared_ptr<const Product>& product, PurchaseFailureReason reason) = 0;
};

class StorePackage final : public Tickable, public std::enable_shared_from_this<StorePackage> {
public:
  // A package that keeps its pending purchases in `pendingFile` (read now;
  // a missing file holds none). A file that cannot be read whole is kept:
  // one that does not read at all is moved aside ("<file>.bad-N") and holds
  // none; one with damaged lines holds its whole lines and a copy of it is
  // kept aside. Each is one error line.
  static std::shared_ptr<StorePackage> Create(std::filesystem::path pendingFile);
  // The package the app reaches; null until the app or a test sets one.
  static std::shared_ptr<StorePackage>& Current();

  void Initialize(const std::shared_ptr<IStoreListener>& listener, const ConfigurationBuilder& builder);

  struct CatalogueItem {
    std::string StoreProductId;
    std::string Price;
    bool Available = true;
    // The name its sheet shows; the catalogue id when empty.
    std::string Title;
  };
  // What the store sells, by catalogue id.
  std::map<std::string, CatalogueItem> Catalogue;
  // Whether a purchase is first asked on the store's sheet (PurchaseSheet),
  // as a platform store always asks: Buy goes on with it, Cancel reports
  // it failed as UserCancelled and nothing is bought. A test that scripts
  // the store's answers (PurchaseOutcomes) may skip the sheet.
  bool AskOnSheet = true;
  // The language the sheet speaks, as the engine names a system language
  // ("English", "ChineseSimplified", "ChineseTraditional"): the player's,
  // which the app sets; the device's when empty.
  std::string SheetLanguage;
  // Frames from a request to its answer (at least one).
  int Frames = 1;
  std::deque<InitializationFailureReason> FailNextInitializations;
  // Outcomes of the next purchases, oldest first: none is a purchase made.
  std::deque<std::optional<PurchaseFailureReason>> PurchaseOutcomes;

  struct PendingPurchase {
    std::string TransactionId;
    std::string ProductId;
    std::string StoreProductId;
    std::string Receipt;
  };
  const std::vector<PendingPurchase>& Pending() const { return pending_; }
  const std::filesystem::path& PendingFile() const { return file_; }
  // False when the last write of the file failed (the purchases are still
  // held in memory and written again at the next change).
  bool LastWriteSucceeded() const { return lastWriteOk_; }

  void Tick() override;

private:
  class Controller;
  explicit StorePackage(std::filesystem::path file);
  void Later(std::function<void()> action);
  void Load();
  void Save();
  // Asks on the sheet (or not, by AskOnSheet), then purchases.
  void Ask(const std::shared_ptr<const Product>& product);
  void Purchase(const std::shared_ptr<const Product>& product);
  void Fail(const std::shared_ptr<const Product>& product, PurchaseFailureReason reason);
  void Confirm(const std::string& transactionId);
  void Report(const PendingPurchase& p);

  struct Due {
    int Frames;
    std::function<void()> Action;
  };
  std::filesystem::path file_;
  std::vector<Due> due_;
  std::vector<PendingPurchase> pending_;
  std::uint64_t nextTransaction_ = 1;
  bool lastWriteOk_ = true;
  // The file could not be read nor moved aside: it is never replaced.
  bool keptUnread_ = false;
  std::weak_ptr<IStoreListener> listener_;
  // The sheet asking now, if any: one purchase is asked at a time.
  Engine::Ref<Engine::SceneObject> sheet_;
  std::shared_ptr<Controller> controller_;
};

}  // namespace Sdk::Store
