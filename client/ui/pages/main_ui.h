#pragma once
// The main screen, root view of the "MainUI" scene: it hands the player's
// record to the header and the bar, tracks the page on screen, runs the
// start-up notice chain and the centre notice, asks about invitation codes
// and follows the game time scale. Its mediator holds what happens when the
// scene is entered and the one-second checks of the battle protection and
// the daily reset.
//
// The screen is the mapper's IMainScreenView while it lives. Every queued
// step, delayed call and tween it starts holds it weakly: a scene change
// before they run leaves them with nothing to do.
#include <cstdint>
#include <memory>
#include <string>

#include "client/entry/main_screen_seams.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "framework/reactive/rez_mapper_object.h"
#include "model/player/game_data.h"

namespace Engine {
class Text;
}

namespace VavoviScripts::GuiComponent {

class Gui_HeaderBehavior;
class Gui_NaviBarBehavior;
class Gui_PageHomeBehavior;
class Gui_LevelIslandPageBehavior;
class Gui_PageCardBehavior;
class Gui_PageShopBehavior;
class Gui_PageGuildBehavior;
class Gui_PageCastleBehavior;
class ScreenDragComponent;

// "{0}:{1:00}:{2:00}" of the whole total hours, minutes and seconds: a
// rest of 25 hours reads "25:00:00".
std::string FormatProtectRest(Vessa::TimeSpan rest);
// Whether the daily reset is due: the date of now minus the date of the
// last reset is one whole day or more.
bool DailyResetDue(Vessa::DateTime now, Vessa::DateTime lastReset);
// An invitation code read from the clipboard that may be offered: not
// empty, at most 64 bytes, no control characters.
bool AcceptableInvitationCode(const std::string& code);

class Gui_MainUIBehavior final
    : public Engine::ComponentBase<Gui_MainUIBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_MainUIBehavior"; }
  Gui_MainUIBehavior() = default;
  // A clone starts from a fresh screen given the declared fields: it shows
  // home until it turns a page itself.
  Gui_MainUIBehavior(const Gui_MainUIBehavior&) = delete;

  Engine::Ref<Gui_HeaderBehavior> Header;
  Engine::Ref<Gui_NaviBarBehavior> NaviBar;
  Engine::Ref<Gui_PageHomeBehavior> HomePage;
  Engine::Ref<Gui_LevelIslandPageBehavior> LevelSelectPage;
  Engine::Ref<Gui_PageCardBehavior> CardPage;
  Engine::Ref<Gui_PageShopBehavior> ShopPage;
  Engine::Ref<Gui_PageGuildBehavior> GuildPage;
  Engine::Ref<Gui_PageCastleBehavior> CastlePage;
  Engine::Ref<Engine::Text> CenterNotifyText;
  // The plate the notice's text stands on, so that it reads over any page
  // or window; it grows, holds and goes with the text. Without one the
  // text shows alone.
  Engine::Ref<Engine::SceneObject> CenterNotifyPlate;
  Engine::Ref<Engine::SceneObject> StickUpgradePrefab;
  std::int32_t DebugPlayerId = 0;

  Vavovi::Functions::PageId CurrentPage() const { return currentPage_; }

  void HandleInitMessage();
  void DisplaySocialNotice();
  void GuiShowCenterNotifyText(const Vessa::NullableString& text);
  // What a notice shows and hides: its plate, or its text without one.
  Engine::SceneObject* CenterNotify() const;
  void HandleInvitationCode(const std::string& code);
  void Gui_MainUIBehavior_PageChanged();
  void Gui_PageUpdated();
  void DataCache_CurrencyUpdated(Vavovi::Model::CurrencyTypes type);
  void DataCache_CookingSlotUpdated();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void UpdateDisplay() override;
  // The steps between the mediators and the base start: the base start's
  // display hook runs them, after the mediators and before the display.
  void UpdateDisplayOnStart() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

private:
  void StartSteps();
  Vavovi::Functions::PageId currentPage_ = Vavovi::Functions::PageId::Home;
};

class Gui_MainUIMediator final : public Vessa::Rez::RezMediator<Gui_MainUIBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void OnCheckProtectEndTime();
  void OnCheckDayRest();

protected:
  void OnInitialize() override;

private:
  bool resetWaitLogged_ = false;
};

}  // namespace VavoviScripts::GuiComponent
