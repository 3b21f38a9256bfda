#pragma once
// The actions behind the stoves, the hotpot slots and the hotpot tiles: a
// tap on a cooked stove opens it for its rewards, a tap on a cooking one
// opens and closes its menu; the add buttons buy the next stove or slot;
// the tile's menu puts a hotpot on a stove, protects a cooking one, opens
// it for diamonds, speeds it up by an advert and clears a lost one. The
// slots themselves change only with the server's pushes.
//
// A mediator lives from its view's start to the view's destruction. Every
// answer, dialog callback and click it leaves behind holds it (or the view)
// weakly: an answer after the home page left does nothing. Main thread only.
#include <cstdint>
#include <memory>

#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"
#include "framework/reactive/rez_mapper_object.h"
#include "model/core/reward_info.h"
#include "model/pets/pet_enums.h"

namespace Engine {
class ComponentRegistry;
}

namespace VavoviScripts::GuiComponent {

class Gui_Slot_CookingMediator final : public Vessa::Rez::RezMediator<Gui_Slot_CookingBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void HandleButtonClick();
  void BuySlot();
  void DiamondOpen();
  void OnHandleHotpotByDiamond();
  void AdSpeedUp();
  void AdSpeedUpFinish();

protected:
  void OnInitialize() override;
  void OnDispose() override;

private:
  // The chest quality of the stove's hotpot, taken before a request.
  Vavovi::Model::ChestQuality CurrentQuality() const;
  void SendGetCookingReward(bool consumeDiamond);
  void ShowReward(const std::shared_ptr<Vavovi::Model::RewardInfo>& rewards, Vavovi::Model::ChestQuality quality);
  std::weak_ptr<Gui_Slot_CookingMediator> Weak();
};

class Gui_Slot_HotpotMediator final : public Vessa::Rez::RezMediator<Gui_Slot_HotpotBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void BuySlot();

protected:
  void OnInitialize() override;
};

class Gui_Item_HotpotMediator final : public Vessa::Rez::RezMediator<Gui_Item_HotpotBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void Cook();
  void Protect();
  void OpenByDiamond();
  void SpeedUp();
  void MenuChanged();
  void Grab();

protected:
  void OnInitialize() override;
};

}  // namespace VavoviScripts::GuiComponent

namespace Vavovi {
// The mapping rules of the stoves, hotpot slots and tiles (kept out of the
// mapper as services, and their mediators), and the seams the items reach
// the main screen through. RegisterPageComponents calls it.
void RegisterHotpotMediators(Engine::ComponentRegistry& registry);
}  // namespace Vavovi
