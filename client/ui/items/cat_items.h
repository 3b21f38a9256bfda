#pragma once
// The cats of the home page, each tied to a game system the server opens:
// the gold cat (collects gold over time), the protection cat (counts down
// its cool-down, then shows its protection hours), the ring cat (marks the
// timer chest and the claimable daily tasks), the challenge cat (stars
// toward the next challenge chest; its mediator binds its button) and the
// season-activity cat (a decoration that leads to the season activity).
// Gui_Group_CatSlotBehavior holds the first four and shows each only while
// its system is open and it lies inside the page's visible band.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class Tween;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

// How the gold cat's collect reaches the game connection's channel 2, which
// carries one request at a time: the pages' one queue of channel-2 writes
// fills it (`write` starts the request and calls its `done` once answered).
// Unset, the write starts at once.
using CatChannelTwoSend = std::function<void(std::string kind, std::function<void(Vessa::Callback<void()>)> write)>;
void SetCatChannelTwoSend(CatChannelTwoSend send);

// "gold/cap", as the gold cat shows it.
std::string CatGoldText(std::int32_t gold, std::int32_t cap);
// The challenge cat's caption and fill for `value` stars against `max`: a
// requirement of 0 reads as full.
struct CatChallengeLook {
  std::int32_t Value = 0;
  std::string Caption;
  float Fill = 0;
  bool operator==(const CatChallengeLook&) const = default;
};
CatChallengeLook CatChallengeProgress(std::int32_t value, std::int32_t max);

class Gui_Item_CatGoldBehavior final
    : public Engine::ComponentBase<Gui_Item_CatGoldBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_CatGoldBehavior"; }
  Gui_Item_CatGoldBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CatGoldBehavior(const Gui_Item_CatGoldBehavior&) = delete;

  Engine::Ref<Engine::Text> Msg;
  Engine::Ref<Engine::Button> ChestBtn;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldText;

  void UpdateGoldText(std::int32_t gold);
  void OnCollect();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  // The loop's step: the gold gathered by now.
  void ReadGold();
  float wait_ = 1;
};

class Gui_Item_CatProtectBehavior final
    : public Engine::ComponentBase<Gui_Item_CatProtectBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ProtectionCatState>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_CatProtectBehavior"; }
  Gui_Item_CatProtectBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CatProtectBehavior(const Gui_Item_CatProtectBehavior&) = delete;

  Engine::Ref<Engine::Text> Msg;
  Engine::Ref<Engine::Button> ProtectBtn;

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  // The loop's step: the cooldown left, or the hours once it is over.
  void ReadCooldown();
  float wait_ = 1;
  bool canProtect_ = false;
};

class Gui_Item_CatRingBehavior final
    : public Engine::ComponentBase<Gui_Item_CatRingBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_CatRingBehavior"; }
  Gui_Item_CatRingBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CatRingBehavior(const Gui_Item_CatRingBehavior&) = delete;

  Engine::Ref<Engine::Text> Msg;
  Engine::Ref<Engine::Button> ChestBtn;
  Engine::Ref<Engine::SceneObject> IconBox;
  Engine::Vector3 OkIconScale{1, 1, 1};

  void SecoundUpdate();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  // The marks follow the one-second tick, not the display.
  void UpdateDisplay() override {}

private:
  // The box's pulse, started again at every tick; kept so that a tick
  // rewinds it instead of making a new one.
  std::shared_ptr<Engine::Tween> pulse_;
};

class Gui_Item_CatChallengeBehavior final
    : public Engine::ComponentBase<Gui_Item_CatChallengeBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ChestState>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_CatChallengeBehavior"; }
  Gui_Item_CatChallengeBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CatChallengeBehavior(const Gui_Item_CatChallengeBehavior&) = delete;

  Engine::Ref<Engine::Button> ChallengeBtn;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Engine::SceneObject> Star;

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplay() override;
};

class Gui_Item_CatSeasonActivityBehavior final
    : public Engine::ComponentBase<Gui_Item_CatSeasonActivityBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_Item_CatSeasonActivityBehavior"; }
  Gui_Item_CatSeasonActivityBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CatSeasonActivityBehavior(const Gui_Item_CatSeasonActivityBehavior&) = delete;

  Engine::Ref<Engine::Button> NavigateButton;
  Engine::Ref<Engine::SceneObject> Fairy;
  Engine::Ref<Engine::Image> Halo, Butterfly;

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void OnUpdate() override;
};

class Gui_Group_CatSlotBehavior final
    : public Engine::ComponentBase<Gui_Group_CatSlotBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>,
      public IHomeDataGroup {
public:
  std::string_view TypeName() const override { return "Gui_Group_CatSlotBehavior"; }
  Gui_Group_CatSlotBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Group_CatSlotBehavior(const Gui_Group_CatSlotBehavior&) = delete;

  Engine::Ref<Gui_Item_CatGoldBehavior> GoldCat;
  Engine::Ref<Gui_Item_CatRingBehavior> RingCat;
  Engine::Ref<Gui_Item_CatProtectBehavior> ProtectionCat;
  Engine::Ref<Gui_Item_CatChallengeBehavior> ChallegeCat;

  // The home page's full redisplay hands the whole record, as the cache's
  // pushes do.
  void PerformDisplay(std::shared_ptr<Vavovi::Model::GameData> data) override {
    ViewBehaviourOf::PerformDisplay(std::move(data));
  }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  void ReadOpenFlags();
  bool goldOpen_ = false, ringOpen_ = false, protectOpen_ = false, challengeOpen_ = false;
};

}  // namespace VavoviScripts::GuiComponent
