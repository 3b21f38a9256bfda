/*
 * Drives the settings window: its switches, its language buttons and one leave button whose
 * caption and action depend on the active scene. OnStart registers the record handler and wires
 * the buttons; each SettingVo then reaches Handle, which pops the window up, chooses the visible
 * groups and the leave action, and refreshes the display. The settings themselves live in Zozad
 * and the language in LocalizationManager, so the window keeps no copy and reads them again
 * whenever it draws. Group visibility goes through the global RezTree, which the window's bindings
 * follow.
 */
#include "client/ui/dialogs/settings_dialog.h"

#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/disposable_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/game_plays.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::LocalizationManager;

// Forwards the settings records the mapper hands over while the window lives.
class SettingVoHandler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::SettingVo> {
public:
  // Holds a reference to look up on each record, not a raw pointer, so a record that arrives after
  // the window is gone is dropped in Handle.
  explicit SettingVoHandler(SettingComponent& window) : window_(window.GetRefAs<SettingComponent>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.SettingVoHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::SettingVo>& value) override {
    if (auto* w = window_.Get()) w->Handle(value);
  }

private:
  Engine::Ref<SettingComponent> window_;
};

// The picture of a switch or language button: on the button's object or
// among its children.
IndexedImage* SettingPictureOf(Engine::Button* button) {
  return button ? button->GetSceneObject().GetComponentInChildren<IndexedImage>(true) : nullptr;
}

// A null button, or one with no picture, is skipped, so callers can pass an unset field straight
// in.
void SettingSetPicture(Engine::Button* button, int index) {
  if (auto* picture = SettingPictureOf(button)) picture->UpdateIndex(index);
}

// The tree is global, so a value stays after the window closes. That is why both scene branches in
// Handle write all three visibility paths: a value left from the other scene would otherwise still
// hold.
void SettingWriteWindowValue(std::string_view path, bool value) {
  Vessa::Rez::RezTree::Global()->SetData(Vessa::Rez::RezPath(std::string(path)), value);
}

}  // namespace

// Each row pairs a name with a member pointer, so the one table, built on the first call, serves
// every instance.
const Engine::FieldTable& SettingComponent::Fields() {
  using C = SettingComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CloseButton", &C::CloseButton),
      Field("LogoutButton", &C::LogoutButton),
      Field("SoundSwitchButton", &C::SoundSwitchButton),
      Field("BgmSwitchButton", &C::BgmSwitchButton),
      Field("MscSwitchButton", &C::MscSwitchButton),
      Field("LangBtn_zh_cn", &C::LangBtn_zh_cn),
      Field("LangBtn_zh_tw", &C::LangBtn_zh_tw),
      Field("LangBtn_en_us", &C::LangBtn_en_us),
      Field("SwitchAccountButton", &C::SwitchAccountButton),
      Field("BindGuestButton", &C::BindGuestButton),
  });
  return table;
}

PopUpWindowComponent* SettingComponent::Window() const { return GetComponent<PopUpWindowComponent>(); }

// Wires one button to one member function. An unset button is skipped, so a template may leave
// some out. The listener looks the window up at each press, and the id returned by Add lets the
// cleanup remove just this listener and leave others on the same button.
void SettingComponent::Subscribe(const Engine::Ref<Engine::Button>& button, void (SettingComponent::*press)()) {
  auto* b = button.Get();
  if (!b) return;
  const Engine::Ref<SettingComponent> self = GetRefAs<SettingComponent>();
  const auto id = b->OnClick.Add([self, press] {
    if (auto* me = self.Get()) (me->*press)();
  });
  // The buttons may outlive the window: a press after it went reaches nothing.
  Listeners += std::make_shared<Vessa::Rez::DisposableAction>([button, id] {
    if (auto* still = button.Get()) still->OnClick.Remove(id);
  });
}

void SettingComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  ProvideHandler<ClientModel::SettingVo>(std::make_shared<SettingVoHandler>(*this));
  Subscribe(CloseButton, &SettingComponent::PressClose);
  Subscribe(LogoutButton, &SettingComponent::PressLogOut);
  Subscribe(SoundSwitchButton, &SettingComponent::PressSound);
  Subscribe(BgmSwitchButton, &SettingComponent::PressBgm);
  Subscribe(MscSwitchButton, &SettingComponent::PressMsc);
  Subscribe(LangBtn_zh_cn, &SettingComponent::PressZhCn);
  Subscribe(LangBtn_zh_tw, &SettingComponent::PressZhTw);
  Subscribe(LangBtn_en_us, &SettingComponent::PressEnUs);
  Subscribe(SwitchAccountButton, &SettingComponent::PressSwitchAccount);
  Subscribe(BindGuestButton, &SettingComponent::PressBindGuest);
  UpdateDisplay();
}

// Opens the window and fits it to the active scene. In a scene that is neither battle nor main,
// the groups, the caption and the leave action stay as they were, and only the display and the
// panel height are refreshed.
void SettingComponent::Handle(const std::shared_ptr<ClientModel::SettingVo>& vo) {
  static_cast<void>(vo);  // the record has no fields
  if (auto* window = Window()) window->PopUp(true, Functions::Valigns::Middle);
  const std::string& scene = GetWorld().ActiveSceneName();
  auto& z = Zozad::Get();
  if (scene == BattleScene) {
    SettingWriteWindowValue(LanguageGroupVisiblePath, false);
    SettingWriteWindowValue(AccountGroupVisiblePath, false);
    SettingWriteWindowValue(BindGuestVisiblePath, false);
    // A language switch forces a reboot, which would cut the running battle short, so the buttons
    // are locked here as well as hidden. The main scene branch unlocks them again.
    SetLanguageButtonsInteractable(false);
    CaptionLogOut(Game::GamePlays::IsReplaying() ? LeaveReplayCaption : GiveUpCaption);
    const Engine::Ref<SettingComponent> self = GetRefAs<SettingComponent>();
    _logOutHandle = [self] {
      // The press only queues the work, so the window may be gone when it runs; hence the second
      // lookup inside. The window closes before the _battleLeft test, so a repeated press still
      // closes it but sends nothing more. A replay goes back to the home page through the door,
      // while a live game hands over a give-up record.
      Vessa::QueuedAction::Do([self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* window = me->Window()) window->Close();
        // The game ends once: until the answer to the first closes the door,
        // the window opens again, and a second give-up would send a second
        // end of the same game.
        if (me->_battleLeft) return;
        me->_battleLeft = true;
        if (Game::GamePlays::IsReplaying()) Zozad::Get().CloseDoorToMainScene.Invoke(Functions::PageId::Home);
        else Vessa::Rez::RezBehaviour::Handle(ClientModel::LoseVo::GiveUp());
      });
    };
  } else if (scene == MainScene) {
    SettingWriteWindowValue(LanguageGroupVisiblePath, true);
    SettingWriteWindowValue(AccountGroupVisiblePath, z.SwitchAccountEnabled.Value());
    SettingWriteWindowValue(BindGuestVisiblePath, z.BindGuestEnabled.Value());
    SetLanguageButtonsInteractable(true);
    CaptionLogOut(LogOutCaption);
    _logOutHandle = [] { Zozad::Get().HandleApplicationQuit.Invoke(); };
  }
  // Settings may have changed since the window was last shown, so the marks are read afresh on
  // every opening. The panel is fitted last because its height depends on the groups chosen above.
  UpdateDisplay();
  FitPanel();
}

// Without a layout group among the children, the panel keeps its height.
void SettingComponent::FitPanel() {
  // The groups' bindings have shown or hidden them by now: the panel takes
  // the height of the rows it shows.
  if (auto* rows = GetSceneObject().GetComponentInChildren<Engine::LayoutGroup>(true))
    DialogFrame::FitRowsArea(&rows->GetSceneObject(), false);
}

void SettingComponent::Redisplay() { UpdateDisplay(); }

void SettingComponent::SetLanguageButtonsInteractable(bool interactable) {
  for (const auto* ref : {&LangBtn_zh_cn, &LangBtn_zh_tw, &LangBtn_en_us})
    if (auto* b = ref->Get()) b->SetInteractable(interactable);
}

// Changes the key and not the text itself, so the caption still comes from the text binding.
// UpdateText must follow the new key, as it is what redraws the caption here.
void SettingComponent::CaptionLogOut(std::string_view key) {
  auto* button = LogoutButton.Get();
  if (!button) return;
  auto* caption = button->GetSceneObject().GetComponentInChildren<TextBindComponent>(true);
  if (!caption) return;
  caption->BindKey = std::string(key);
  caption->UpdateText();
}

void SettingComponent::UpdateDisplay() {
  auto& z = Zozad::Get();
  UpdateButtonStatus(SoundSwitchButton.Get(), z.SoundEnabled.Value());
  UpdateButtonStatus(BgmSwitchButton.Get(), z.BGMEnabled.Value());
  UpdateButtonStatus(MscSwitchButton.Get(), z.ManualSkillCasting.Value());
  UpdateLanguageStatus();
  // The manual skill switch shows its state even when it is locked; only pressing it depends on
  // ManualSkillSettingEnabled.
  if (auto* msc = MscSwitchButton.Get()) msc->SetInteractable(z.ManualSkillSettingEnabled.Value());
}

// Picture 0 means on and 1 means off, the reverse of the language buttons, where 1 marks the
// chosen one. With sound off, for example, the button gets picture 1 and the off text.
void SettingComponent::UpdateButtonStatus(Engine::Button* button, bool status) {
  if (!button) return;
  SettingSetPicture(button, status ? 0 : 1);
  if (auto* label = button->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
    label->SetText(status ? Client::ClientText::ButtonText_On() : Client::ClientText::ButtonText_Off());
}

// Clears all three marks first, so at most one stays set. With "zh_tw" the pictures end as 0, 1, 0
// in the order below; a language without a button leaves all at 0.
void SettingComponent::UpdateLanguageStatus() {
  SettingSetPicture(LangBtn_zh_cn.Get(), 0);
  SettingSetPicture(LangBtn_zh_tw.Get(), 0);
  SettingSetPicture(LangBtn_en_us.Get(), 0);
  const std::string lang = LocalizationManager::Language();
  if (lang == "zh_cn") SettingSetPicture(LangBtn_zh_cn.Get(), 1);
  else if (lang == "zh_tw") SettingSetPicture(LangBtn_zh_tw.Get(), 1);
  else if (lang == "en_us") SettingSetPicture(LangBtn_en_us.Get(), 1);
}

// Choosing the current language returns early and so costs no restart. Otherwise the new language
// is set before the reboot is invoked, since the texts loaded afterwards depend on it.
void SettingComponent::HandleSwitchLanguage(const std::string& lang) {
  if (lang == LocalizationManager::Language()) return;
  LocalizationManager::Language(lang);
  Vessa::Logs::AddLog(Vessa::LogMessageType::Info,
                      Vessa::Boxed("Change langauge : " + LocalizationManager::Language()));
  // The restart loads every text again in the new language; the marks are
  // not redrawn before it.
  Zozad::Get().ForceReboot.Invoke();
}

void SettingComponent::PressClose() {
  if (auto* window = Window()) window->Close();
}

// Runs whichever action Handle stored last; before the first record there is none, and the press
// does nothing.
void SettingComponent::PressLogOut() {
  // Copied: the action may hand a record whose handling replaces it.
  if (auto action = _logOutHandle) action();
}

// Flips the stored setting, then draws from the value read back, so the button shows what the
// setting holds. From on, the value becomes false and the button turns to picture 1. The other two
// switches work the same way.
void SettingComponent::PressSound() {
  auto& z = Zozad::Get();
  z.SoundEnabled.SetValue(!z.SoundEnabled.Value());
  UpdateButtonStatus(SoundSwitchButton.Get(), z.SoundEnabled.Value());
}

void SettingComponent::PressBgm() {
  auto& z = Zozad::Get();
  z.BGMEnabled.SetValue(!z.BGMEnabled.Value());
  UpdateButtonStatus(BgmSwitchButton.Get(), z.BGMEnabled.Value());
}

void SettingComponent::PressMsc() {
  auto& z = Zozad::Get();
  z.ManualSkillCasting.SetValue(!z.ManualSkillCasting.Value());
  UpdateButtonStatus(MscSwitchButton.Get(), z.ManualSkillCasting.Value());
}

// These codes must match the ones UpdateLanguageStatus compares, or the chosen language would get
// no mark.
void SettingComponent::PressZhCn() { HandleSwitchLanguage("zh_cn"); }
void SettingComponent::PressZhTw() { HandleSwitchLanguage("zh_tw"); }
void SettingComponent::PressEnUs() { HandleSwitchLanguage("en_us"); }
// This and the guest binding only raise the request on Zozad; the window does not close itself
// here.
void SettingComponent::PressSwitchAccount() { Zozad::Get().SwitchAccount.Invoke(); }
void SettingComponent::PressBindGuest() { Zozad::Get().BindGuest.Invoke(); }

}  // namespace Vavovi
