#pragma once
// The stoves of the home page: a row of at most four cooking slots, each
// showing one CookingSlotItem of the save (empty, offered for purchase,
// cooking with its countdown and smoke, cooked and ready to open, or lost)
// with the hotpot tile it carries. The countdowns follow the one-second
// tick by the server clock; only the smoke runs every frame. The taps'
// requests live in the pages' mediators.
//
// Every queued step, tween and listener holds the stove by handle. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/items/home_page_groups.h"
#include "client/ui/items/hotpot_items.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/pets/hotpot_info.h"

namespace Engine {
class ComponentRegistry;
}
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

// The cooking bar's fill: elapsed over total, each in single precision,
// clamped to 0..1. A total of 0 (no configuration, or a zero cooking time)
// divides nothing: full once the rest is over, else empty.
float CookingFill(Vessa::TimeSpan total, Vessa::TimeSpan rest);
// The protection bar's fill while the protection runs: 1 - elapsed/total
// in double precision, raised to 0; above 1 it draws as 0.9999. A total of
// 0 draws nothing (the bar is hidden then).
float ProtectionFill(Vessa::TimeSpan total, Vessa::TimeSpan rest);

class Gui_Slot_CookingBehavior final
    : public Engine::ComponentBase<Gui_Slot_CookingBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::CookingSlotItem>>,
      public IHotpotFlyTarget {
public:
  std::string_view TypeName() const override { return "Gui_Slot_CookingBehavior"; }
  Gui_Slot_CookingBehavior();
  // A clone starts from a fresh one given the declared fields.
  Gui_Slot_CookingBehavior(const Gui_Slot_CookingBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> HotpotHolder;
  Engine::Ref<Engine::Button> ChestBtn;
  std::int32_t Index = 0;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProgressBar;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProtectBar;
  Engine::Ref<Engine::Button> AddBtn;
  Engine::Ref<Engine::Text> Stealtext;
  Engine::Ref<Engine::SceneObject> GoldIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldText;
  Engine::Ref<Engine::Text> OpenLevelText;
  Engine::Ref<Engine::Image> Backgroud;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> ReadyToCookIcon;
  // One puff of smoke, copied under the slot.
  Engine::Ref<Engine::SceneObject> CookingSmokeType;
  Engine::Ref<Engine::SceneObject> FinishCookingBG;
  Engine::Ref<Engine::SceneObject> FinishCookingIcon;

  // Set and cleared by the stove's mediator.
  std::function<void()> DiamondOpenAction;
  std::function<void()> AdSpeedUpAction;
  std::function<void()> PressOpenHotpotAction;

  Gui_Item_HotpotBehavior* HotpotItem() const { return hotpot_.Get(); }
  bool CanOpenHotpot() const { return canOpenHotpot_; }
  bool IsFadingIn() const { return fadingIn_; }
  // The state of the tile's own record; Empty without a tile.
  Vavovi::Model::HotpotSlotStates HotpotState() const;
  void DisplayOpenInformation();
  void HotpotFadeIn(Engine::Vector3 globalPositionFrom, float delay) override;
  // The one-second tick: cooking progress, then protection.
  void SecondTick();
  // What the scripts see of the stove.
  VavoviScripts::Functions::ICookingSlot& ScriptSlot() { return script_; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Slot_CookingBehavior& o);

protected:
  void UpdateDisplayOnStart() override;
  void OnUpdate() override;
  void UpdateDisplay() override;

private:
  class ScriptFace final : public VavoviScripts::Functions::ICookingSlot {
  public:
    explicit ScriptFace(Gui_Slot_CookingBehavior& slot) : slot_(slot) {}
    VavoviScripts::Functions::IHotpotItem* HotpotItem() override {
      auto* tile = slot_.HotpotItem();
      return tile ? &tile->ScriptItem() : nullptr;
    }
    Engine::SceneObject* Object() override { return &slot_.GetSceneObject(); }
    bool CanOpenHotpot() const override { return slot_.CanOpenHotpot(); }
    std::function<void()> PressOpenHotpotAction() const override { return slot_.PressOpenHotpotAction; }
    std::shared_ptr<Vavovi::Model::CookingSlotItem> Displayed() const override { return slot_.DisplayedData(); }

  private:
    Gui_Slot_CookingBehavior& slot_;
  };

  void RestDisplay();
  void UpdateHotpotItem();
  void DestroyHotpotItem();
  void UpdateCookingProgress();
  void UpdateProtect();
  void ShowCookOk();
  void HideCookOk();
  void HideReadyToCook();
  void SetLight(bool on);
  void CreateSmoke();

  Engine::Ref<Gui_Item_HotpotBehavior> hotpot_;
  float wait_ = 1;
  bool canOpenHotpot_ = false;
  bool fadingIn_ = false;
  ScriptFace script_{*this};
};

class Gui_Group_CookingSlotBehavior final
    : public Engine::ComponentBase<Gui_Group_CookingSlotBehavior, Vessa::Rez::ViewBehaviour>,
      public IStoveSlots,
      public IHomeDataGroup {
public:
  using Records = std::vector<std::shared_ptr<Vavovi::Model::CookingSlotItem>>;
  static constexpr std::int32_t MaxStoves = 4;
  std::string_view TypeName() const override { return "Gui_Group_CookingSlotBehavior"; }
  Gui_Group_CookingSlotBehavior() = default;
  // A clone starts from a fresh row given the declared fields.
  Gui_Group_CookingSlotBehavior(const Gui_Group_CookingSlotBehavior&) = delete;

  // The row's layout, from the scene: stove i sits at local x
  // SlotStartX + i * SlotSpacing. A spacing of 0 leaves the stoves where
  // their template puts them.
  float SlotStartX = 0;
  float SlotSpacing = 0;

  void PerformDisplay(Records list);
  // The home page's full redisplay: the record's cooking slots.
  void PerformDisplay(std::shared_ptr<Vavovi::Model::GameData> data) override {
    PerformDisplay(data ? data->CookingSlots : Records{});
  }
  const Records& DisplayedData() const { return displayed_; }

  // The first stove showing that key, or null.
  Gui_Slot_CookingBehavior* GetSlot(std::string_view key) const;
  Gui_Slot_CookingBehavior* GetSlotBehaviorAt(int index) const;
  bool HasAnyHotpotSlot() const;
  std::int32_t SlotCount() const { return static_cast<std::int32_t>(items_.size()); }

  IHotpotFlyTarget* GetSlotAt(int index) override { return GetSlotBehaviorAt(index); }

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnStart() override;
  void UpdateDisplay() override;

private:
  std::vector<Engine::Ref<Gui_Slot_CookingBehavior>> items_;
  Records displayed_;
};

}  // namespace VavoviScripts::GuiComponent

namespace Vavovi {
// The stoves and their row, under their class names; it also hands the
// resource module the stoves' producer.
void RegisterCookingItems(Engine::ComponentRegistry& registry);
// The resource module's producer of stoves, from the stove's view row;
// what it registers goes into keep.
void ProvideCookingSlotProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);
}  // namespace Vavovi
