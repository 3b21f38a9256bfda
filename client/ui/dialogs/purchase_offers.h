#pragma once
// The two store offers. `FirstChargeComponent` is the first-purchase panel
// the shop page places: shown only while the player's first-purchase
// promotion is available, with the product's currency and first card, its
// store price and a countdown to a fixed end; a granted purchase opens the
// chest window as a quality-5 chest. `SeasonPassPromotionDialog` is the
// season pass's pop-up: a granted purchase closes it and runs the caller's
// callback once.
//
// Sound against the original flow: the countdown shows the timer label it
// writes (it used to show the price label instead, so a hidden timer never
// came back).
//
// Lifetime: every tree, cache and button subscription is in Listeners, and
// the made card image is destroyed with its holder's next display or the
// panel.
//
// Threads: main thread only.
#include <memory>
#include <string_view>

#include "client/viewobjects/player_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::Model {
struct InAppPurchaseInfo;
struct PromotionItem;
}  // namespace Vavovi::Model

namespace Vavovi {

namespace PurchaseOffers {
// The store's price of a product: "---" before the store is ready or
// without a purchase service, "???" when it knows no such product or price.
std::string PriceText(const std::shared_ptr<Model::InAppPurchaseInfo>& product);
}  // namespace PurchaseOffers

class FirstChargeComponent final : public Engine::ComponentBase<FirstChargeComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "FirstChargeComponent"; }
  FirstChargeComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  FirstChargeComponent(const FirstChargeComponent&) = delete;

  Engine::Ref<Engine::SceneObject> _cardSpace;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> _cardNum;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> _currencyImage;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> _currencyNum;
  Engine::Ref<Engine::Text> _timerText;
  Engine::Ref<Engine::Button> _purchaseButton;
  Engine::Ref<Engine::Text> _prizeText;

  void UpdateDisplay();
  void UpdateTimeRest();
  void HandlePurchase();
  // Re-reads the product and the promotion record (on login).
  void ReadProduct();

  const std::shared_ptr<Model::PromotionItem>& FirstCharge() const { return _firstCharge; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  std::shared_ptr<Model::InAppPurchaseInfo> _product;
  Engine::Ref<Engine::SceneObject> _card;
  std::shared_ptr<Model::PromotionItem> _firstCharge;
  // Where the scene puts the currency and its amount: beside the card's
  // space, under the title. An offer without a card shows its currency as
  // its picture, large in the card's space, and its amount large alone in
  // the row, so that the panel's side is never an empty third.
  struct Placement {
    float X = 0, Y = 0, Scale = 1;
  };
  Placement _currencyHome, _currencyNumHome;
  bool _placementsRead = false;
  void PlaceCurrency(bool asPicture);
};

class SeasonPassPromotionDialog final
    : public Engine::ComponentBase<SeasonPassPromotionDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SeasonPassPromotionDialog"; }
  SeasonPassPromotionDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  SeasonPassPromotionDialog(const SeasonPassPromotionDialog&) = delete;

  Engine::Ref<Engine::Text> _prizeText;
  Engine::Ref<Engine::Button> _purchaseButton;
  Engine::Ref<Engine::Button> _closeButton;

  void Handle(const std::shared_ptr<ClientModel::SeasonPassVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateDisplay();
  void HandlePurchase();
  void PressClose();
  std::shared_ptr<ClientModel::SeasonPassVo> GetVo();

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnStart() override;

private:
  void ReadProduct();
  std::shared_ptr<Model::InAppPurchaseInfo> _product;
  std::shared_ptr<ClientModel::SeasonPassVo> _vo;
};

}  // namespace Vavovi
