/*
 * Fills a pop-up with one pet's skill text and pictures, decides whether its cast button may be
 * pressed, and hands presses on to callbacks. SetupWindow stores the pet and both callbacks;
 * UpdateWindow then draws from that stored state and pops the window up. OnStart ties buttons,
 * tree entries and the pop-up's closed event to the component and keeps the disposables in
 * listeners_, which OnDestroy releases. The pet is held weakly, so the methods lock it and treat
 * an expired one as nothing to show.
 */
#include "game/view/tips/skill_tips_component.h"

#include <utility>

#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/skill_use_last_skill.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/skill.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"

namespace Vavovi::Game {

using Model::PlayerSides;

namespace {

// Runs its action once, when disposed.
class OnDispose final : public Vessa::IDisposable {
public:
  explicit OnDispose(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override {
    // The member is emptied before the call, so a second or nested Dispose finds nothing to run.
    // The local keeps the callable alive even if the action releases this object.
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }

private:
  std::function<void()> action_;
};

std::shared_ptr<Vessa::IDisposable> MakeDisposable(std::function<void()> action) {
  return std::make_shared<OnDispose>(std::move(action));
}

}  // namespace

// Carries over two members that the field table leaves out. Board, pet, callbacks and listeners
// stay behind, so a clone has nothing to show until its own SetupWindow.
void SkillTipsComponent::CopyRunState(const SkillTipsComponent& o) {
  SkillTypeGroup = o.SkillTypeGroup;
  Host = o.Host;
}

const Engine::FieldTable& SkillTipsComponent::Fields() {
  using C = SkillTipsComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CastButton", &C::CastButton),
      Field("CloseBtn", &C::CloseBtn),
      Field("SkillModeImage", &C::SkillModeImage).Optional(),
      Field("SkillImage", &C::SkillImage).Optional(),
      Field("IntroTxt", &C::IntroTxt).Optional(),
      Field("NoticeBG", &C::NoticeBG).Optional(),
      Field("MyWindowPosition", &C::MyWindowPosition),
      Field("DefenderWindowPosition", &C::DefenderWindowPosition),
  });
  return table;
}

ISkillTipsPopup* SkillTipsComponent::Popup() const { return GetSceneObject().GetComponent<ISkillTipsPopup>(); }

bool SkillTipsComponent::IsPoppedUp() const {
  ISkillTipsPopup* popup = HasOwner() ? Popup() : nullptr;
  return popup && popup->IsPoppedUp();
}

bool SkillTipsComponent::ShowsSide(bool mine) const {
  if (!IsPoppedUp()) return false;
  const auto pet = _gamePet.lock();
  // An expired pet answers false for both sides. With a live pet exactly one side is true: a
  // MySide pet gives true for mine = true and false for mine = false.
  return pet && (pet->Side == PlayerSides::MySide) == mine;
}

void SkillTipsComponent::OnStart() {
  // Every callback names this component by handle: one that fires after
  // it has gone does nothing.
  const Engine::Ref<SkillTipsComponent> self = GetRefAs<SkillTipsComponent>();
  auto guard = [self](auto action) {
    return [self, action] {
      if (SkillTipsComponent* tips = self.Get()) action(*tips);
    };
  };
  const auto tree = Vessa::Rez::RezTree::Global();
  if (Engine::Button* cast = CastButton.Get()) {
    const auto id = cast->OnClick.Add(guard([](SkillTipsComponent& t) { t.OnHandleUse(); }));
    // The undo step holds the button by handle because the button may be destroyed before this
    // component; the removal is then skipped.
    const Engine::Ref<Engine::Button> button = CastButton;
    listeners_.push_back(MakeDisposable([button, id] {
      if (Engine::Button* b = button.Get()) b->OnClick.Remove(id);
    }));
  }
  if (Engine::Button* close = CloseBtn.Get()) {
    const auto id = close->OnClick.Add(guard([](SkillTipsComponent& t) {
      t.CloseWindow();
      if (auto host = t.Host.lock()) host->CheckShowStickHint();
    }));
    const Engine::Ref<Engine::Button> button = CloseBtn;
    listeners_.push_back(MakeDisposable([button, id] {
      if (Engine::Button* b = button.Get()) b->OnClick.Remove(id);
    }));
  }
  listeners_.push_back(tree->SetComputedData<bool>(Vessa::Rez::RezPath(IsMySkillPanelOpenedPath),
                                                   Vessa::Callback<bool()>([self] {
                                                     SkillTipsComponent* t = self.Get();
                                                     return t && t->ShowsSide(true);
                                                   })));
  listeners_.push_back(tree->SetComputedData<bool>(Vessa::Rez::RezPath(IsDefenderSkillPanelOpenedPath),
                                                   Vessa::Callback<bool()>([self] {
                                                     SkillTipsComponent* t = self.Get();
                                                     return t && t->ShowsSide(false);
                                                   })));
  Vessa::Rez::RezAction<> use(tree, Vessa::Rez::RezPath(UseCurrentSkillPath));
  listeners_.push_back(use.AddActionListener(guard([](SkillTipsComponent& t) {
    // The tree entry obeys the same limits as the button on screen. If the button is missing,
    // hidden or disabled, the entry closes the window without casting.
    Engine::Button* cast = t.CastButton.Get();
    if (cast && cast->GetSceneObject().ActiveSelf() && cast->Interactable()) t.OnHandleUse();
    else t.CloseWindow();
  })));
  Vessa::Rez::RezAction<> closePanel(tree, Vessa::Rez::RezPath(CloseSkillPanelPath));
  listeners_.push_back(closePanel.AddActionListener(guard([](SkillTipsComponent& t) { t.CloseWindow(); })));
  if (ISkillTipsPopup* popup = Popup())
    listeners_.push_back(popup->Closed().Add(guard([](SkillTipsComponent& t) {
      if (t._closeCallBack) {
        // Assigning a new function to the member while it runs would destroy the callable being
        // executed, hence the copy. The member stays set, so later closes run it too until
        // SetupWindow replaces it.
        auto call = t._closeCallBack;  // it may set up the window again
        call();
      }
      if (Engine::SceneObject* bg = t.NoticeBG.Get()) bg->SetActive(false);
    })));
  if (Engine::SceneObject* bg = NoticeBG.Get()) bg->SetActive(false);
}

void SkillTipsComponent::OnDestroy() {
  // The tree is global and outlives this component, so its registrations have to be undone here.
  for (auto& l : listeners_)
    if (l) l->Dispose();
  listeners_.clear();
  _useCallBack = nullptr;
  _closeCallBack = nullptr;
}

void SkillTipsComponent::SetupWindow(DudodBoard* board, const std::shared_ptr<DudodPet>& gamePet, bool useEnabled,
                                     std::function<void()> useCallBack, std::function<void()> closeCallBack) {
  _board = board;
  _gamePet = gamePet;
  _useCallBack = std::move(useCallBack);
  _closeCallBack = std::move(closeCallBack);
  UpdateWindow(useEnabled);
}

void SkillTipsComponent::UpdateWindow(bool useEnabled) {
  const auto pet = _gamePet.lock();
  // Without a board or a live pet nothing changes: no text is set and the window does not pop up.
  if (!_board || !pet) return;
  const bool mine = pet->Side == PlayerSides::MySide;
  auto item = std::const_pointer_cast<Model::PlayerPetItem>(pet->PetItem);
  std::string description = item ? Client::CardHelper::GetPetDescriptions(pet->Side, item) : std::string();
  if (Vessa::Extensions::Tessel::IndexedImage* icon = SkillImage.Get(); icon && pet->Info)
    icon->UpdateIndex(static_cast<int>(mine ? pet->Info->AttackSkillIcon : pet->Info->DefendSkillIcon));
  // Such a pet is described by the name of the pet whose skill was used last. Its own description
  // stays when no skill was used yet, when the last one is this very skill, or when that skill has
  // no item.
  if (dynamic_cast<Skill_UseLastSkill*>(pet->Skill.get()))
    if (auto* list = dynamic_cast<DudodPetList*>(pet->PetListMain))
      if (const auto last = list->LastUsedSkill; last && last != pet->Skill && last->PetItem) {
        auto lastItem = std::const_pointer_cast<Model::PlayerPetItem>(last->PetItem);
        description = Vessa::Format(Client::ClientText::UseLastSkill(), {Client::CardHelper::GetPetName(lastItem)});
      }
  Engine::Button* cast = CastButton.Get();
  if (pet->Skill) {
    if (Engine::Image* mode = SkillModeImage.Get(); mode && !SkillTypeGroup.empty()) mode->SetSprite(SkillTypeGroup[0]);
    if (cast) cast->GetSceneObject().SetActive(true);
    bool usable = useEnabled && pet->IsEnergyMax() && mine;
    // The check runs even when usable is already false, so the player still sees the reason. It
    // can only narrow usable: NoTarget shows a notice but leaves a ready pet's button on, while
    // NotInIdleState turns it off.
    if (mine) {
      const Model::SkillStatusCode code = pet->CheckSkill();
      if (code != Model::SkillStatusCode::Success) {
        if (auto host = Host.lock()) host->ShowSmallNotifyText(Model::SkillStatusCodeText::GetText(code));
        usable = usable && SkillExtensions::CanSkillCast(code);
      }
    }
    if (Engine::SceneObject* bg = NoticeBG.Get()) bg->SetActive(false);
    if (cast) Helpers::ButtonHelper::SetEnabledWithEffect(cast, usable);
  } else {
    if (Engine::Image* mode = SkillModeImage.Get(); mode && SkillTypeGroup.size() > 1) mode->SetSprite(SkillTypeGroup[1]);
    if (cast) cast->GetSceneObject().SetActive(false);
  }
  if (Engine::Text* intro = IntroTxt.Get()) intro->SetText(description);
  const auto config = Infos::GameConfigInfo::Default();
  // Has to follow the branches above, because it overrides them: without a configuration, or with
  // manual casting off, the button is hidden even for a ready pet.
  if ((!config || !config->CanManualCastMySkill) && cast) cast->GetSceneObject().SetActive(false);
  // Each update that gets this far pops the window up, so UpdateWindow also reopens a closed one.
  if (ISkillTipsPopup* popup = Popup()) popup->PopUp(mine ? MyWindowPosition : DefenderWindowPosition, !mine);
}

void SkillTipsComponent::CloseWindow() {
  if (ISkillTipsPopup* popup = Popup()) popup->Close();
}

void SkillTipsComponent::OnHandleUse() {
  CloseWindow();
  // The callback leaves the member before it is called, so a second use runs nothing, and a
  // SetupWindow made from inside it keeps the callback it stores.
  if (auto use = std::move(_useCallBack)) {
    _useCallBack = nullptr;
    use();
  }
}

}  // namespace Vavovi::Game
