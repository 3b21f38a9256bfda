#pragma once
// The card strengthening window: one card with its price, buying one
// strengthening at a time. Gold mode serves a card of the player's shop
// (`ShopBuyStrengthen`), ring mode a card of the collection
// (`PetStrengthen`). A card in cooldown offers to clear it for diamonds.
// The card tile's bar shows the cooldown left on every one-second tick.
//
// Sound against the original flow:
// - The buy test and the bar both read the server clock; the buy test used
//   the device clock, so a device clock running ahead let the player buy
//   into the server's refusal.
// - A cooldown whose end is not after its start hides the bar: it used to
//   divide by zero, or fill past the end, while the server clock was
//   before its start.
// - The `Times` label shows the strengthenings left (the word, " x" and the
//   count in yellow) while there are any; the count used to be dropped.
//
// Lifetime: clicks, the tick, the economy's answers and request answers
// hold the window by handle; once it is destroyed they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/viewobjects/card_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class FieldTable;
class Text;
}  // namespace Engine

namespace Vavovi {

class AdditionBoxComponent;
class ICardTileView;

class StrengthenComponent final : public Engine::ComponentBase<StrengthenComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "StrengthenComponent"; }
  StrengthenComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  StrengthenComponent(const StrengthenComponent&) = delete;

  enum class Mode : std::int32_t { None, Gold, Ring };
  static constexpr std::size_t BoxCount = 3;
  static constexpr float BoxScale = 0.52f;
  static constexpr float TipsRise = 20;
  static constexpr float TipsSeconds = 1;
  static constexpr const char* MaxStrengthenKey = "ClientText.MaxStrengthen";

  Engine::Ref<Engine::Button> BuyOneBtn;
  Engine::Ref<Engine::Text> PriceLabel, Descript, Tips, Times;
  Engine::Ref<Engine::SceneObject> PriceGold, PriceRing, CardContainer, AbilityContainer;

  void Handle(const std::shared_ptr<ClientModel::StrengthenVo>& vo);
  void SetupGold(const std::shared_ptr<Model::ShopCardItem>& shopCard);
  void SetupRing(const std::shared_ptr<Model::PlayerPetItem>& pet);
  void PressBuyOne();
  // The one-second tick: the cooldown on the tile's bar.
  void UpdateCooldownBar();

  Mode CurrentMode() const { return _mode; }
  std::int32_t Price() const { return _price; }
  ICardTileView* Tile() const;

  // "h:mm:ss" of a span, whole seconds.
  static std::string RestText(Vessa::TimeSpan rest);
  // The `Times` label for the strengthenings left.
  static std::string TimesText(std::int32_t left);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Display(const std::shared_ptr<Model::PlayerPetItem>& card);
  void EnsureBoxes();
  void BuyGold();
  void BuyRing();
  void AskClearCooldown(std::int32_t diamonds, std::function<void()> clear);
  void ClearShopCooldown();
  void ClearPetCooldown();
  void SendShopStrengthen(bool consumeDiamond);
  void SendPetStrengthen(bool consumeDiamond);
  void FloatSuccess();
  std::shared_ptr<Model::PlayerPetItem> ShownCard() const;

  Mode _mode = Mode::None;
  Vessa::DateTime _cdStartTime, _cdEndTime;
  std::string _pet;
  std::string _color;
  std::int32_t _price = 0;
  std::shared_ptr<Model::ShopCardItem> _shopCard;
  std::shared_ptr<Model::PlayerPetItem> _card;
  Engine::Ref<Engine::SceneObject> _tile;
  std::optional<Engine::Vector3> _pos;
};

}  // namespace Vavovi
