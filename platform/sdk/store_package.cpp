/*
 * Plays a store that sells from a catalogue and keeps unconfirmed purchases in a file. Load runs
 * in the constructor; Initialize builds the products and a controller, through which the app
 * reaches Ask and Confirm. Ask goes to Purchase directly or by way of a sheet, and Purchase
 * records the purchase, saves it and only then reports it. Answers to the listener wait in due_
 * until Tick runs them, so without a ticking driver the app hears nothing. Once loaded, a purchase
 * leaves pending_ through Confirm alone.
 */
#include "platform/sdk/store_package.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/sdk/purchase_sheet.h"

namespace Sdk::Store {

namespace {

constexpr std::string_view kHeader = "dudod-store-pending 1";
constexpr std::uintmax_t kLargestFile = 1 << 20;

// Turns a field into one word without spaces, because Load splits its lines on white space and a
// field may contain some. The text {} becomes x7b7d, and an empty field becomes a lone x.
std::string Hex(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2 + 1);
  out.push_back('x');  // so an empty field is still a word
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Hex and refuses what Hex cannot have written. The x and the digit pairs add up to an odd
// length, so x7, of length 2, is turned down, while x alone gives an empty string.
std::optional<std::string> Unhex(std::string_view word) {
  if (word.empty() || word[0] != 'x' || word.size() % 2 != 1) return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < word.size(); i += 2) {
    const int hi = HexDigit(word[i]), lo = HexDigit(word[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

}  // namespace

std::string_view ReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

std::string_view ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

std::shared_ptr<const Product> ProductCollection::WithID(std::string_view id) const {
  for (const auto& p : all_)
    if (p->Definition.Id == id) return p;
  return nullptr;
}

// What the app holds of the store. The package keeps its controller by shared pointer, so the way
// back is weak, or the two would keep each other alive; once the package is gone, both calls do
// nothing.
class StorePackage::Controller final : public IStoreController {
public:
  explicit Controller(std::weak_ptr<StorePackage> package) : package_(std::move(package)) {}
  const ProductCollection& Products() const override { return products_; }
  void InitiatePurchase(const std::shared_ptr<const Product>& product) override {
    if (const auto p = package_.lock(); p && product) p->Ask(product);
  }
  void ConfirmPendingPurchase(const std::shared_ptr<const Product>& product) override {
    if (const auto p = package_.lock(); p && product) p->Confirm(product->TransactionId);
  }
  ProductCollection products_;

private:
  std::weak_ptr<StorePackage> package_;
};

// A shared owner must exist from the start, because weak_from_this, which the queued actions use,
// gives an empty pointer without one.
std::shared_ptr<StorePackage> StorePackage::Create(std::filesystem::path pendingFile) {
  return std::shared_ptr<StorePackage>(new StorePackage(std::move(pendingFile)));
}

std::shared_ptr<StorePackage>& StorePackage::Current() {
  static std::shared_ptr<StorePackage> package;
  return package;
}

StorePackage::StorePackage(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void StorePackage::Load() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_type type = fs::status(file_, error).type();
  if (type == fs::file_type::not_found) return;
  // A file that is not read whole holds purchases the app has not handed
  // out yet: it is kept aside before the next write replaces it.
  std::string why;
  std::size_t damaged = 0;
  if (type != fs::file_type::regular) {
    why = "it is no file";
  } else if (const auto size = fs::file_size(file_, error); error) {
    why = "it cannot be read";
  } else if (size > kLargestFile) {
    why = "it is larger than 1 MiB";
  } else {
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    if (!in) {
      why = "it cannot be read";
    } else if (!std::getline(in, line) || line != kHeader) {
      why = "it does not start with \"" + std::string(kHeader) + "\"";
    }
    while (why.empty() && std::getline(in, line)) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind == "next") {
        std::uint64_t n = 0;
        // The counter can only be raised here, so a later next line with a lower number has no
        // effect.
        if (words >> n)
          nextTransaction_ = std::max(nextTransaction_, n);
        else
          ++damaged;
        continue;
      }
      std::string w[4];
      if (kind != "p" || !(words >> w[0] >> w[1] >> w[2] >> w[3])) {
        ++damaged;
        continue;
      }
      const auto tx = Unhex(w[0]), product = Unhex(w[1]), store = Unhex(w[2]), receipt = Unhex(w[3]);
      // A purchase without a transaction id could not be told from others when confirmed, so that
      // field alone may not be empty.
      if (!tx || !product || !store || !receipt || tx->empty()) {
        ++damaged;
        continue;
      }
      bool seen = false;
      // A repeat of a known transaction is dropped without counting as damage, so it is reported
      // once.
      for (const auto& p : pending_) seen = seen || p.TransactionId == *tx;
      if (!seen) pending_.push_back(PendingPurchase{*tx, *product, *store, *receipt});
    }
    // Reading lines stops in the same way at the end and on a read error; only bad tells that the
    // rest was lost.
    if (why.empty() && in.bad()) why = "it cannot be read";
  }
  const std::string name = "store: the pending purchases \"" + file_.string() + "\"";
  if (!why.empty()) {
    // Lines read before the error are dropped as well, since the whole file is put aside with them
    // in it.
    pending_.clear();
    nextTransaction_ = 1;
    const fs::path aside = Engine::MoveAside(file_);
    if (aside.empty()) {
      // Never replaced unread: the purchases in it may still be delivered.
      keptUnread_ = true;
      Engine::LogError(name + " cannot be read (" + why +
                       ") nor moved aside; none is pending, and the file is not replaced");
    } else {
      Engine::LogError(name + " cannot be read (" + why + "); moved to \"" + aside.string() +
                       "\", none is pending");
    }
    return;
  }
  if (damaged > 0) {
    // A copy, where an unreadable file is moved: the good lines must stay in place until Save next
    // writes them.
    const fs::path aside = Engine::CopyAside(file_);
    Engine::LogError(name + " has " + std::to_string(damaged) + " damaged line(s), left out; " +
                     (aside.empty() ? std::string("no copy could be kept")
                                    : "a copy of the whole file is kept as \"" + aside.string() + "\""));
  }
}

void StorePackage::Save() {
  std::string text(kHeader);
  text += "\nnext " + std::to_string(nextTransaction_) + "\n";
  for (const auto& p : pending_)
    text += "p " + Hex(p.TransactionId) + " " + Hex(p.ProductId) + " " + Hex(p.StoreProductId) + " " +
            Hex(p.Receipt) + "\n";
  if (keptUnread_) {
    lastWriteOk_ = false;
    return;
  }
  // Written owner-only (0600), whole or not at all.
  lastWriteOk_ = Engine::WriteFileAtomically(file_, text);
}

void StorePackage::Later(std::function<void()> action) {
  // Frames of 0 or less count as 1: the next Tick brings that to 0 and runs the action, so nothing
  // is answered inside the call that asked.
  due_.push_back(Due{std::max(Frames, 1), std::move(action)});
}

void StorePackage::Tick() {
  std::vector<Due> now;
  std::vector<Due> later;
  // Due actions are taken out in their order before the first runs. One that calls Later thus adds
  // to the new due_ and waits for another Tick.
  for (auto& d : due_) (--d.Frames <= 0 ? now : later).push_back(std::move(d));
  due_ = std::move(later);
  for (auto& d : now) d.Action();
}

void StorePackage::Initialize(const std::shared_ptr<IStoreListener>& listener, const ConfigurationBuilder& builder) {
  std::optional<InitializationFailureReason> failure;
  // The script is consumed when the app asks, so outcomes go by the order of the calls and not by
  // when they are answered.
  if (!FailNextInitializations.empty()) {
    failure = FailNextInitializations.front();
    FailNextInitializations.pop_front();
  }
  std::weak_ptr<IStoreListener> weakListener = listener;
  std::weak_ptr<StorePackage> weak = weak_from_this();
  const std::vector<ProductDefinition> definitions = builder.Products();
  Later([weak, weakListener, failure, definitions] {
    const auto self = weak.lock();
    const auto l = weakListener.lock();
    if (!self || !l) return;
    auto controller = std::make_shared<Controller>(weak);
    for (const auto& d : definitions) {
      const auto it = self->Catalogue.find(d.Id);
      // Products the catalogue lacks are left out, and so is a second definition with the same id.
      if (it == self->Catalogue.end() || controller->products_.WithID(d.Id)) continue;
      auto p = std::make_shared<Product>();
      p->Definition = ProductDefinition{d.Id, it->second.StoreProductId, d.Type};
      p->LocalizedPriceString = it->second.Price;
      p->LocalizedTitle = it->second.Title;
      p->AvailableToPurchase = it->second.Available;
      controller->products_.all_.push_back(std::move(p));
    }
    if (!failure && controller->products_.All().empty())
      return l->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    if (failure) return l->OnInitializeFailed(*failure);
    // Set before OnInitialized, so a purchase the listener starts from inside it, and the reports
    // below, find both.
    self->listener_ = weakListener;
    self->controller_ = controller;
    l->OnInitialized(controller, std::make_shared<IExtensionProvider>());
    // What was bought and never confirmed is offered again, oldest first.
    const auto pending = self->pending_;
    for (const auto& p : pending) self->Report(p);
  });
}

// Offers one purchase to the listener. The recorded ids override the catalogue's, so a product no
// longer sold is still reported, without title or price. The argument must not refer into
// pending_, as Confirm erases there while still reading the id.
void StorePackage::Report(const PendingPurchase& p) {
  const auto l = listener_.lock();
  if (!l || !controller_) return;
  auto product = std::make_shared<Product>();
  if (const auto known = controller_->products_.WithID(p.ProductId)) *product = *known;
  product->Definition.Id = p.ProductId;
  product->Definition.StoreProductId = p.StoreProductId;
  product->TransactionId = p.TransactionId;
  product->Receipt = p.Receipt;
  if (l->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Confirm(p.TransactionId);
}

void StorePackage::Ask(const std::shared_ptr<const Product>& product) {
  if (!AskOnSheet) return Purchase(product);
  // Money is never taken unasked: with no screen to ask on, or while the
  // sheet asks about another purchase, the store refuses.
  Engine::World* world = Engine::World::Current();
  if (!world) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);
  if (const auto* open = sheet_.Get(); open && !open->IsPendingDestroy())
    return Fail(product, PurchaseFailureReason::ExistingPurchasePending);
  std::weak_ptr<StorePackage> weak = weak_from_this();
  auto* sheet = PurchaseSheet::Show(*world, *product, SheetLanguage, [weak, product](bool buy) {
    const auto self = weak.lock();
    if (!self) return;
    // Cleared before the outcome is handled, so the answered sheet no longer counts as open.
    self->sheet_ = {};
    if (buy) self->Purchase(product);
    else self->Fail(product, PurchaseFailureReason::UserCancelled);
  });
  sheet_ = sheet->GetRef();
}

void StorePackage::Fail(const std::shared_ptr<const Product>& product, PurchaseFailureReason reason) {
  std::weak_ptr<StorePackage> weak = weak_from_this();
  Later([weak, product, reason] {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto l = self->listener_.lock()) l->OnPurchaseFailed(product, reason);
  });
}

void StorePackage::Purchase(const std::shared_ptr<const Product>& product) {
  std::optional<PurchaseFailureReason> failure;
  if (!PurchaseOutcomes.empty()) {
    failure = PurchaseOutcomes.front();
    PurchaseOutcomes.pop_front();
  }
  const auto item = Catalogue.find(product->Definition.Id);
  // The catalogue is looked at again here, as it may have changed since the app got its products;
  // a scripted failure stays as it is.
  if (!failure && (item == Catalogue.end() || !item->second.Available))
    failure = PurchaseFailureReason::ProductUnavailable;
  std::weak_ptr<StorePackage> weak = weak_from_this();
  Later([weak, product, failure] {
    const auto self = weak.lock();
    if (!self) return;
    if (failure) {
      if (const auto l = self->listener_.lock()) l->OnPurchaseFailed(product, *failure);
      return;
    }
    PendingPurchase p;
    // The file's counter may lag behind its purchases (an older or edited
    // file): a transaction already pending is never handed out again, or
    // confirming one purchase would end the other with it.
    do {
      // With SI.1 and SI.2 pending and the counter at 1, two rounds are rejected, the third gives
      // SI.3, and the counter ends at 4.
      p.TransactionId = "SI." + std::to_string(self->nextTransaction_++);
    } while (std::any_of(self->pending_.begin(), self->pending_.end(),
                         [&p](const PendingPurchase& q) { return q.TransactionId == p.TransactionId; }));
    p.ProductId = product->Definition.Id;
    p.StoreProductId = product->Definition.StoreProductId;
    p.Receipt = "{\"Store\":\"StandIn\",\"TransactionID\":\"" + p.TransactionId + "\",\"ProductId\":\"" +
                p.ProductId + "\"}";
    // Kept before the app hears of it: a crash from here on still leaves
    // the purchase to report again.
    self->pending_.push_back(p);
    self->Save();
    self->Report(p);
  });
}

// An id that is not pending changes nothing and writes nothing. That covers a product straight
// from the list, whose id is empty, and a second confirmation.
void StorePackage::Confirm(const std::string& transactionId) {
  const auto before = pending_.size();
  std::erase_if(pending_, [&](const PendingPurchase& p) { return p.TransactionId == transactionId; });
  if (pending_.size() != before) Save();
}

}  // namespace Sdk::Store
