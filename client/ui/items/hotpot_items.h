#pragma once
// The hotpot slots of the home page and the hotpot tile they and the stoves
// carry. The group lays the slots out in rows of four and redraws on every
// hotpot-slot push; a slot shows one HotpotSlotItem (empty, held, lost, or
// the next one offered for purchase); the tile shows the hotpot's picture,
// type and rank level and opens its menu through its select toggle. The
// buttons' requests live in the pages' mediators.
//
// Every queued step, tween and listener these views start holds them by
// handle, so a view destroyed before it runs leaves it nothing to do. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
// item_seams.h names the card professions without declaring them.
#include "model/pets/record_enums.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "model/config/battle_config.h"
#include "model/core/hotpot_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"

namespace Engine {
class ComponentRegistry;
}
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace VavoviScripts::GuiComponent {

class Gui_Item_HotpotBehavior;

// What the items ask of the main screen, which sits above them: the pages
// library sets these when it registers its components. Left null, a tile
// joins the nearest toggle group above it and a cooked hotpot redraws
// nothing else.
struct HotpotScreenSeams {
  // The home page's toggle group that keeps one tile menu open at a time.
  Engine::ToggleGroup* (*HotpotToggleGroup)() = nullptr;
  // Redraws the main screen's navigation bar (its badges count cooked
  // hotpots).
  void (*RedrawNaviBar)() = nullptr;
};
HotpotScreenSeams& HotpotScreen();

// The 1-based position of the first band whose Rank is above `rank`, in
// the table's order; 0 when none is.
std::int32_t HotpotRankLevel(const std::vector<std::shared_ptr<Vavovi::Model::RankConfig>>& ranks, std::int32_t rank);
// The local position of hotpot slot i: four columns 90 apart from x -135,
// rows 100 apart going down from y -315.
Engine::Vector3 HotpotSlotPosition(std::int32_t i);
// A scroll window: a slot shows while its world y lies strictly inside.
constexpr float HotpotSlotBandLow = -9.5f;
constexpr float HotpotSlotBandHigh = 9.5f;

// The tile.
class Gui_Item_HotpotBehavior final
    : public Engine::ComponentBase<Gui_Item_HotpotBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::HotpotSlotItem>>,
      public Vavovi::IHotpotTileMenu {
public:
  std::string_view TypeName() const override { return "Gui_Item_HotpotBehavior"; }
  Gui_Item_HotpotBehavior();
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_HotpotBehavior(const Gui_Item_HotpotBehavior&) = delete;

  Engine::Ref<Engine::Text> HotpotType;
  Engine::Ref<Engine::Image> Icon;
  Engine::Ref<Engine::Image> TypeIcon;
  Engine::Ref<Engine::Text> HotpotLevel;
  // The chip the level reads on; shown only with a level.
  Engine::Ref<Engine::SceneObject> LevelBack;
  // One symbol per HotpotTypes value, indexed by the value.
  std::vector<Engine::SpritePtr> HotpotTypes;
  Engine::Ref<Engine::Toggle> SelectBtn;
  Engine::Ref<Engine::SceneObject> Selected;
  Engine::Ref<Engine::Button> CookingBtn;
  Engine::Ref<Engine::Button> ProtectBtn;
  Engine::Ref<Engine::Button> DiamondOpenBtn;
  Engine::Ref<Engine::Button> SpeedUpBtn;
  Engine::Ref<Engine::Button> GrabbedBtn;
  // The reward preview beside the menu; shown while the menu is open.
  Engine::Ref<Engine::SceneObject> DetailWindow;

  // The position of the slot that holds the tile (hotpot slot or stove).
  std::int32_t Index = 0;
  // True on a stove.
  bool IsCooking = false;
  // Set by the stove that holds the tile; cleared with the tile.
  std::function<void()> DiamondOpen;
  std::function<void()> AdSpeedUp;

  // Sets the toggle; a change runs its handler (the tile's mediator).
  void SetMenuShow(bool show);
  bool IsMenuShowing() const;
  // The sound and protect button when opened; Selected while on; the
  // DetailWindow's reward preview of this hotpot while on, hidden when off.
  void UpdateMenuShowing();
  bool IsMenuToggleOn() const override { return IsMenuShowing(); }
  std::int32_t GetHotpotRankLv() const;
  // Rare, Epic or Legend (1 to 3); 0 for any other value.
  std::int32_t GetHotpotRare() const;

  // What the script functions see of the tile.
  VavoviScripts::Functions::IHotpotItem& ScriptItem() { return script_; }

  static const Engine::FieldTable& Fields();

protected:
  void OnDestroy() override;
  void UpdateDisplay() override;

private:
  class ScriptFace final : public VavoviScripts::Functions::IHotpotItem {
  public:
    explicit ScriptFace(Gui_Item_HotpotBehavior& tile) : tile_(tile) {}
    std::int32_t Index() const override { return tile_.Index; }
    Engine::Button* ProtectBtn() override { return tile_.ProtectBtn.Get(); }
    Engine::Button* DiamondOpenBtn() override { return tile_.DiamondOpenBtn.Get(); }
    Engine::Toggle* SelectBtn() override { return tile_.SelectBtn.Get(); }
    Engine::SceneObject* Selected() override { return tile_.Selected.Get(); }
    void SetMenuShow(bool show) override { tile_.SetMenuShow(show); }

  private:
    Gui_Item_HotpotBehavior& tile_;
  };

  void ResetDisplay();
  void InitCookingSlot();
  void InitSlot();
  void SetIcon();
  ScriptFace script_{*this};
};

class Gui_Slot_HotpotBehavior final
    : public Engine::ComponentBase<Gui_Slot_HotpotBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::HotpotSlotItem>>,
      public IHotpotFlyTarget {
public:
  std::string_view TypeName() const override { return "Gui_Slot_HotpotBehavior"; }
  Gui_Slot_HotpotBehavior();
  // A clone starts from a fresh one given the declared fields.
  Gui_Slot_HotpotBehavior(const Gui_Slot_HotpotBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> HotpotHolder;
  std::int32_t Index = 0;
  Engine::Ref<Engine::Button> AddBtn;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> DurationText;
  Engine::Ref<Engine::SceneObject> GoldIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldText;
  Engine::Ref<Engine::Text> StealText;
  Engine::Ref<Engine::Text> OpenLevelText;
  Engine::Ref<Engine::Image> Backgroud;
  Engine::Ref<Engine::Image> Light;

  // The tile, or null.
  Gui_Item_HotpotBehavior* HotpotItem() const { return hotpot_.Get(); }
  void DisplayOpenInformation();
  void HotpotFadeIn(Engine::Vector3 globalPositionFrom, float delay) override;

  VavoviScripts::Functions::IHotpotSlot& ScriptSlot() { return script_; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Slot_HotpotBehavior& o);

protected:
  void OnStart() override;
  void UpdateDisplay() override;

private:
  class ScriptFace final : public VavoviScripts::Functions::IHotpotSlot {
  public:
    explicit ScriptFace(Gui_Slot_HotpotBehavior& slot) : slot_(slot) {}
    VavoviScripts::Functions::IHotpotItem* HotpotItem() override {
      auto* tile = slot_.HotpotItem();
      return tile ? &tile->ScriptItem() : nullptr;
    }
    Engine::SceneObject* Object() override { return &slot_.GetSceneObject(); }

  private:
    Gui_Slot_HotpotBehavior& slot_;
  };

  void ResetDisplay();
  void DestroyTile();
  void SetLight(bool on);
  void ScaleUpHotpot();

  Engine::Ref<Gui_Item_HotpotBehavior> hotpot_;
  ScriptFace script_{*this};
};

class Gui_Group_HotpotSlotBehavior final
    : public Engine::ComponentBase<Gui_Group_HotpotSlotBehavior, Vessa::Rez::ViewBehaviour>,
      public IHotpotSlots,
      public IHomeDataGroup {
public:
  using Records = std::vector<std::shared_ptr<Vavovi::Model::HotpotSlotItem>>;
  std::string_view TypeName() const override { return "Gui_Group_HotpotSlotBehavior"; }
  Gui_Group_HotpotSlotBehavior() = default;
  Gui_Group_HotpotSlotBehavior(const Gui_Group_HotpotSlotBehavior& o)
      : Engine::ComponentBase<Gui_Group_HotpotSlotBehavior, Vessa::Rez::ViewBehaviour>(o) {}

  void PerformDisplay(Records list);
  // The home page's full redisplay: the record's hotpot slots.
  void PerformDisplay(std::shared_ptr<Vavovi::Model::GameData> data) override {
    PerformDisplay(data ? data->HotpotSlots : Records{});
  }
  const Records& DisplayedData() const { return displayed_; }

  // The first slot showing that key, or null.
  Gui_Slot_HotpotBehavior* GetSlot(std::string_view key) const;
  Gui_Slot_HotpotBehavior* GetSlotBehaviorAt(int index) const;
  // The first slot whose hotpot key is not empty (lost ones too), or null.
  Gui_Slot_HotpotBehavior* GetFirstReadyHotpotSlot() const;
  std::int32_t SlotCount() const { return static_cast<std::int32_t>(items_.size()); }

  IHotpotFlyTarget* GetSlotAt(int index) override { return GetSlotBehaviorAt(index); }
  std::optional<Engine::Vector3> HotpotItemPosition(int index) const override;

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void UpdateDisplay() override;

private:
  std::vector<Engine::Ref<Gui_Slot_HotpotBehavior>> items_;
  Records displayed_;
};

}  // namespace VavoviScripts::GuiComponent

namespace Vavovi {
// The hotpot slots, their group and the tile, under their class names; it
// also hands the resource module the slots' and tiles' producers.
void RegisterHotpotItems(Engine::ComponentRegistry& registry);
// The resource module's producers of hotpot slots and hotpot tiles, from
// their view rows; what they register goes into keep.
void ProvideHotpotItemProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);
}  // namespace Vavovi
