#pragma once
// Gui_Item_CommonRewardBehavior: one slot of a reward row (the daily sign-in
// and advert rewards): the reward's picture and count, a blinking claim
// button while it can be claimed, a claimed mark once it was, and the
// advert badge. It claims nothing itself: a tap raises RequestClaimReward
// with the shown row for the owning panel. Gui_Item_StoryRewardBehavior
// views a story reward and draws nothing.
#include <memory>

#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_value.h"
#include "model/config/shop_config.h"
#include "model/pets/level_progress.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
}

namespace VavoviScripts::GuiComponent {

// The claim-state look shared by the reward slot and the season ladder:
// the button hidden and its blink stopped; then a half-transparent
// picture and the mark for Claimed, the blinking button for CanClaim, the
// plain picture for CanNotClaim. Answers whether the state is one of the
// three.
bool ApplyClaimStateLook(Vavovi::Model::RewardClaimState state, Vavovi::CardImageComponent* icon,
                         Engine::Button* button, Engine::Image* claimedMark);

class Gui_Item_CommonRewardBehavior final
    : public Engine::ComponentBase<Gui_Item_CommonRewardBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Functions::RewardViewItem>>,
      public Vavovi::ICommonRewardRowView {
public:
  std::string_view TypeName() const override { return "Gui_Item_CommonRewardBehavior"; }
  Gui_Item_CommonRewardBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CommonRewardBehavior(const Gui_Item_CommonRewardBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> IconSpace;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> IconCount;
  Engine::Ref<Engine::Button> BtnClaim;
  Engine::Ref<Engine::Image> ImgClaimed;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> IconEx;

  Vessa::Rez::RezEventHandle<std::shared_ptr<Vavovi::Functions::RewardViewItem>>& RequestClaimReward() {
    return requestClaimReward_;
  }
  Vavovi::Model::RewardClaimState ClaimState() const { return claimState_->Value(); }
  Vavovi::CardImageComponent* Icon() const;
  void OnClaimClick();

  // The dialogs' seam: the row's record, cleared look and claim event.
  void Display(const std::shared_ptr<Vavovi::Functions::RewardViewItem>& reward) override { PerformDisplay(reward); }
  void ClearDisplay() override;
  Vessa::Rez::IRezEvent<std::shared_ptr<Vavovi::Functions::RewardViewItem>>& ClaimRequested() override {
    return requestClaimReward_;
  }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  void ShowClaimState(Vavovi::Model::RewardClaimState state);

  Engine::Ref<Vavovi::CardImageComponent> icon_;
  std::shared_ptr<Vessa::Rez::RezValue<Vavovi::Model::RewardClaimState>> claimState_ =
      std::make_shared<Vessa::Rez::RezValue<Vavovi::Model::RewardClaimState>>(
          Vavovi::Model::RewardClaimState::CanNotClaim);
  Vessa::Rez::RezEventHandle<std::shared_ptr<Vavovi::Functions::RewardViewItem>> requestClaimReward_;
};

class Gui_Item_StoryRewardBehavior final
    : public Engine::ComponentBase<Gui_Item_StoryRewardBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerStoryRewardItem>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_StoryRewardBehavior"; }
  Gui_Item_StoryRewardBehavior() : ComponentBase(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  Gui_Item_StoryRewardBehavior(const Gui_Item_StoryRewardBehavior& o) : ComponentBase(o) {}

protected:
  // A story reward has no look of its own: its panel draws it.
  void UpdateDisplay() override {}
};

}  // namespace VavoviScripts::GuiComponent
