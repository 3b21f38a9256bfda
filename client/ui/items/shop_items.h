#pragma once
// The progress chests' tiles: the challenge chest (filled by stars), the
// ring chest (filled by banked rings) and the timer chest (ready some hours
// after its start). Each shows how full its chest is, spins a glow once it
// can be opened, checks again when tapped and either says why not in an OK
// dialog or sends OpenChest, then shows the rewards. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/core/chest_quality.h"
#include "model/core/chest_types.h"
#include "model/player/game_data.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Image;
class Text;
class ComponentRegistry;
}  // namespace Engine
namespace Vavovi::Model {
struct ChestState;
}

namespace VavoviScripts::GuiComponent {

// What a progress chest shows for `value` of `full`: "value/full", "x" and
// the whole multiple from 2 on, the fill clamped to 0..1, openable at 1.
struct ProgressChestLook {
  std::string Text;
  std::string Times;
  float Fill = 0;
  bool Openable = false;
};
ProgressChestLook ChallengeChestLook(std::int32_t value, std::int32_t full);
// The timer chest with `rest` left of `hours`: the countdown (whole hours
// unpadded) or "00:00:00" once done, and the fill 1 - rest / hours.
struct TimerChestLook {
  std::string Text;
  float Fill = 0;
};
TimerChestLook TimerChestLookAt(Vessa::TimeSpan rest, std::int32_t hours);
// The reward window's quality of each chest.
Vavovi::Model::ChestQuality ChestRewardQuality(Vavovi::Model::ChestTypes type);

// The three tiles differ in their record, their full mark, their tap
// check and their quality; the look and the request are shared.
class Gui_Item_ProgressChestBase : public Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ChestState> {
public:
  VESSA_DECLARE_TYPE()
  Engine::Ref<Engine::Text> Text;
  Engine::Ref<Engine::Button> ChestBtn;
  Engine::Ref<Engine::Image> Slider;
  Engine::Ref<Engine::SceneObject> SliderObj;
  Engine::Ref<Engine::SceneObject> CanOpenButton;
  Engine::Ref<Engine::Image> Glow;
  Engine::Ref<Engine::Image> TextImage;
  Engine::Ref<Engine::Text> TextLabel;
  Engine::SpritePtr OpenSprite;
  Engine::SpritePtr ChestSprite;
  Engine::Ref<Engine::SceneObject> Mark;  // Star or Ring: shown while not full
  Engine::Ref<Engine::Text> Times;

  bool IsGlowing() const { return _isGlow; }
  virtual Vavovi::Model::ChestTypes ChestType() const = 0;
  // The tap: the check, then the request or the refusal.
  void OnChestClick();

  static const Engine::FieldTable& Fields();

protected:
  Gui_Item_ProgressChestBase() : ViewBehaviourOf(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_ProgressChestBase(const Gui_Item_ProgressChestBase&) = delete;
  void OnStart() override;
  void OnDestroy() override;
  // Shows the look of a full or not yet full chest.
  void ApplyLook(float fill, bool openable);
  void StartGlow();
  void StopGlow();
  virtual bool CanOpen() const = 0;
  virtual std::string RefusalText() const = 0;
  // The player's state of this chest, redisplayed after an opening.
  virtual std::shared_ptr<Vavovi::Model::ChestState> CurrentState() const = 0;
  virtual void ShowOpenLabel(bool open);

private:
  void SendOpen();
  std::uint64_t clickListener_ = 0;
  bool subscribed_ = false;
  bool _isGlow = false;
};

class Gui_Item_ChallengeChestBehavior final
    : public Engine::ComponentBase<Gui_Item_ChallengeChestBehavior, Gui_Item_ProgressChestBase> {
public:
  std::string_view TypeName() const override { return "Gui_Item_ChallengeChestBehavior"; }
  Gui_Item_ChallengeChestBehavior() = default;
  Gui_Item_ChallengeChestBehavior(const Gui_Item_ChallengeChestBehavior&) = delete;
  Vavovi::Model::ChestTypes ChestType() const override { return Vavovi::Model::ChestTypes::Challenge; }
  void UpdateDisplay() override;

protected:
  bool CanOpen() const override;
  std::string RefusalText() const override;
  std::shared_ptr<Vavovi::Model::ChestState> CurrentState() const override;
};

class Gui_Item_RingChestBehavior final
    : public Engine::ComponentBase<Gui_Item_RingChestBehavior, Gui_Item_ProgressChestBase> {
public:
  std::string_view TypeName() const override { return "Gui_Item_RingChestBehavior"; }
  Gui_Item_RingChestBehavior() = default;
  Gui_Item_RingChestBehavior(const Gui_Item_RingChestBehavior&) = delete;
  Vavovi::Model::ChestTypes ChestType() const override { return Vavovi::Model::ChestTypes::Ring; }
  void UpdateDisplay() override;

protected:
  // The balance, not the record: rings banked since the record was drawn
  // count.
  bool CanOpen() const override;
  std::string RefusalText() const override;
  std::shared_ptr<Vavovi::Model::ChestState> CurrentState() const override;
  void ShowOpenLabel(bool open) override;
};

class Gui_Item_TimerChestBehavior final
    : public Engine::ComponentBase<Gui_Item_TimerChestBehavior, Gui_Item_ProgressChestBase> {
public:
  std::string_view TypeName() const override { return "Gui_Item_TimerChestBehavior"; }
  Gui_Item_TimerChestBehavior() = default;
  Gui_Item_TimerChestBehavior(const Gui_Item_TimerChestBehavior&) = delete;
  Vavovi::Model::ChestTypes ChestType() const override { return Vavovi::Model::ChestTypes::Timer; }
  void UpdateDisplay() override;
  // Time left on the server clock; zero without a record or a clock.
  Vessa::TimeSpan Rest() const;

protected:
  void OnStart() override;
  void OnUpdate() override;
  bool CanOpen() const override;
  std::string RefusalText() const override;
  std::shared_ptr<Vavovi::Model::ChestState> CurrentState() const override;
};

// The gold-buying chest of the shop's list at Index: its price against the
// balance of its own currency, paid by the matching test, and ShopOpenChest.
class Gui_Item_GoldBuyingChestBehavior final
    : public Engine::ComponentBase<Gui_Item_GoldBuyingChestBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ChestState>> {
public:
  using Base =
      Engine::ComponentBase<Gui_Item_GoldBuyingChestBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ChestState>>;
  std::string_view TypeName() const override { return "Gui_Item_GoldBuyingChestBehavior"; }
  Gui_Item_GoldBuyingChestBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_GoldBuyingChestBehavior(const Gui_Item_GoldBuyingChestBehavior&) = delete;

  static constexpr Engine::Color Red{1, 0, 0, 1};

  Engine::Ref<Engine::Text> Text;
  Engine::Ref<Engine::Button> ChestBtn;
  std::int32_t Index = 0;

  void UpdateDisplay() override;
  void OnChestClick();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void Send(bool consumeDiamond);
  Engine::Color _textColor{1, 1, 1, 1};
  // The sender's pushes: not in Listeners, removed after the base destroy.
  std::vector<std::shared_ptr<Vessa::IDisposable>> _pushes;
  std::uint64_t clickListener_ = 0;
  bool subscribed_ = false;
};

void RegisterShopItems(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
