// libFuzzer target: the store package's file of pending purchases, read
// from arbitrary bytes. Nothing may crash. The file is never lost: one that
// reads whole stays as it is, one that does not is kept aside whole (moved
// when nothing of it reads, copied when some lines do). A purchase made
// afterwards gets a transaction of its own (none pending from the file) and
// is written with the others, so a package opened on the written file holds
// the same pending purchases in the same order.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/sdk/store_package.h"

namespace {

namespace fs = std::filesystem;
using namespace Sdk::Store;

const fs::path& Folder() {
  static const fs::path folder = [] {
    char tmpl[] = "/tmp/dudod-store-package-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    return fs::path(made);
  }();
  return folder;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Same(const std::vector<StorePackage::PendingPurchase>& a, const std::vector<StorePackage::PendingPurchase>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].TransactionId != b[i].TransactionId || a[i].ProductId != b[i].ProductId ||
        a[i].StoreProductId != b[i].StoreProductId || a[i].Receipt != b[i].Receipt)
      return false;
  return true;
}

// Buys the first product once it is offered and leaves every purchase
// pending, as an app does that has not handed the goods out yet.
class Buyer final : public IStoreListener {
public:
  void OnInitialized(const std::shared_ptr<IStoreController>& controller,
                     const std::shared_ptr<IExtensionProvider>&) override {
    controller_ = controller;
  }
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<const Product>& purchase) override {
    bought.push_back(purchase->TransactionId);
    return PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const std::shared_ptr<const Product>&, PurchaseFailureReason) override {}
  std::shared_ptr<IStoreController> controller_;
  std::vector<std::string> bought;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  const fs::path file = Folder() / "pending";
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << content;

  const auto package = StorePackage::Create(file);
  const auto fromFile = package->Pending();
  const fs::path aside = Folder() / "pending.bad-1";
  if (fs::exists(aside)) {
    if (Read(aside) != content) __builtin_trap();  // kept whole
    if (fs::exists(file) ? Read(file) != content : !fromFile.empty()) __builtin_trap();
  } else if (Read(file) != content) {
    __builtin_trap();  // read whole: untouched
  }
  for (std::size_t i = 0; i < fromFile.size(); ++i)
    for (std::size_t j = i + 1; j < fromFile.size(); ++j)
      if (fromFile[i].TransactionId == fromFile[j].TransactionId) __builtin_trap();

  package->Catalogue["gems"] = {"store.gems", "$1", true, "Gems"};
  // The purchase is scripted here: no sheet asks.
  package->AskOnSheet = false;
  ConfigurationBuilder builder;
  builder.AddProduct("gems", ProductType::Consumable);
  const auto buyer = std::make_shared<Buyer>();
  package->Initialize(buyer, builder);
  package->Tick();
  if (!buyer->controller_) __builtin_trap();
  const auto product = buyer->controller_->Products().WithID("gems");
  buyer->controller_->InitiatePurchase(product);
  package->Tick();
  if (package->Pending().size() != fromFile.size() + 1) __builtin_trap();
  const std::string made = package->Pending().back().TransactionId;
  for (const auto& p : fromFile)
    if (p.TransactionId == made) __builtin_trap();  // a new purchase is a new transaction
  if (!package->LastWriteSucceeded()) __builtin_trap();

  const auto reopened = StorePackage::Create(file);
  if (!Same(reopened->Pending(), package->Pending())) __builtin_trap();
  if (fs::exists(Folder() / "pending.bad-2")) __builtin_trap();  // what it wrote reads whole
  if (fs::exists(aside) && Read(aside) != content) __builtin_trap();
  return 0;
}
