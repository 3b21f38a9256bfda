#pragma once
// Two windows of the shop page. The shop chest dialog previews a chest (its
// price or the ad it costs, the lower ends of its contents at the player's
// levels) and hands the purchase back to the caller once the currency test
// passes. The buying window buys one or all remaining copies of a card on
// offer, through the economy's gold test and `ShopBuyCard`, and redraws
// from the refreshed offer.
//
// Sound against the original flow:
// - A missing card or price row (prices -1), or no copies left, made both
//   buy buttons ask for -1 or 0 gold (and send a count of 0), which the
//   economy passed as affordable. The buttons are not interactable then.
// - The chest button's subscription goes into the dialog's Listeners: kept
//   for the button's life, it would outlive the dialog.
//
// Lifetime: clicks, the economy's answers and request answers hold the
// window by handle; once it is destroyed they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class FieldTable;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::Model {
struct RewardPoolExItem;
}

namespace Vavovi {

class ICardTileView;

class ShopChestDialog final : public Engine::ComponentBase<ShopChestDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ShopChestDialog"; }
  ShopChestDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  ShopChestDialog(const ShopChestDialog&) = delete;

  Engine::Ref<Engine::SceneObject> CurrencyGold, CurrencyRing, CurrencyExp, CurrencyDiamond;
  Engine::Ref<Engine::SceneObject> CardNormal, CardRare, CardEpic, CardLegend;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> PriceIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> PriceNumber;
  Engine::Ref<Engine::Image> AdsIcon;
  Engine::Ref<Engine::Button> ActionButton;
  Engine::Ref<Engine::Text> ActionButtonText;

  void Handle(const std::shared_ptr<ClientModel::ShopChestVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  bool AdMode() const;
  void SetupWindow();
  // True when the chest can be paid (always in ad mode); with showDialog a
  // shortfall is told in the OK dialog.
  bool TestCurrency(bool showDialog);
  // The buy action, taken out with the chest and its row.
  ClientModel::ViewCallback GetBuyCallBack();
  void PressAction();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  std::shared_ptr<Model::ShopChestConfig> _chest;
  std::shared_ptr<Model::RewardPoolExItem> _reward;
  bool _disableAd = false;
  ClientModel::ViewCallback _buyCallBack;

  // The shown lines close up into the scene's places from the first, and
  // the rows they leave empty come off the panel: the price and the button
  // follow the last line instead of standing under a blank band.
  void CloseUpLines();
  struct PlacedObject {
    Engine::Ref<Engine::SceneObject> Object;
    Engine::Vector2 Position{};
    Engine::Vector2 Size{};
  };
  // As the scene placed them, found once: the lines' places in field
  // order, what stands above their last row and under it, and the panel.
  bool _placesKnown = false;
  std::vector<Engine::Vector2> _lineSlots;
  std::vector<PlacedObject> _aboveLines, _underLines, _panels;
};

class BuyingWindowComponent final : public Engine::ComponentBase<BuyingWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "BuyingWindowComponent"; }
  BuyingWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  BuyingWindowComponent(const BuyingWindowComponent&) = delete;

  Engine::Ref<Engine::Button> BuyAllBtn, BuyOneBtn;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> TotalPrice, OnePrice;
  Engine::Ref<Engine::Text> Descript;
  Engine::Ref<Engine::SceneObject> CardHolder;

  void Handle(const std::shared_ptr<ClientModel::BuyingCardVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void SetupWindow(const std::shared_ptr<Model::ShopCardItem>& card);
  void OnBuyOne();
  void OnBuyAll();
  void BuyHandle(std::int32_t count, bool daimond);

  std::int32_t OnePriceValue() const { return _onePrice; }
  std::int32_t TotalPriceValue() const { return _totalPrice; }
  std::int32_t TotalTimes() const { return _totalTimes; }
  ICardTileView* Tile() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Buy(std::int32_t price, std::int32_t count);

  std::string _pet;
  // The offer shown, for a redraw.
  std::shared_ptr<Model::ShopCardItem> _card;
  Engine::Ref<Engine::SceneObject> _cardImg;
  std::int32_t _onePrice = 0;
  std::int32_t _totalTimes = 0;
  std::int32_t _totalPrice = 0;
};

}  // namespace Vavovi
