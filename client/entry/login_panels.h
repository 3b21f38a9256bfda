#pragma once
// The two panels of the loading scene that follow a tree property instead
// of a handler: the password form follows "Gui.Panel.LoginDialog", the
// count-down panel "Gui.Panel.CountDownDialog". Neither opens a pop-up
// window. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Engine

namespace Vavovi::Protocol {
struct GetBattleBriefResult;
}

namespace Vavovi {

// The password login and registration form. Shown while the boot holds a
// LoginDialogVo (the name input then takes its NameText), hidden when it
// holds none and from its start on. Each button hides the form, sets the
// status label, fires "Account.Actions.AccountPasswordLogin" or
// "Account.Actions.AccountRegister" with the two inputs as they are (the
// account module answers empty ones), then queues false into
// "Bootstrap.Values.LoginAvailable". The password leaves the form only as
// the action's argument: it is neither kept nor logged.
class PasswordLoginRegisterComponent final
    : public Engine::ComponentBase<PasswordLoginRegisterComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "PasswordLoginRegisterComponent"; }
  PasswordLoginRegisterComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  PasswordLoginRegisterComponent(const PasswordLoginRegisterComponent&) = delete;

  // Set with the scene; any may be absent.
  Engine::Ref<Engine::Button> LoginBtn;
  Engine::Ref<Engine::Button> RegistBtn;
  Engine::Ref<Engine::InputField> NameText;
  Engine::Ref<Engine::InputField> PasswordText;
  Engine::Ref<Engine::Text> StatusText;


  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Submit(bool reg);
};

// The count-down panel of a login refused while another player attacks the
// player's defence. Active exactly while "Gui.Panel.CountDownDialog" holds a
// value; while active it asks the game server every 3 s how the attack
// stands (GetBattleBrief on channel 5), shows it, and once the server
// allows the login it hides itself and fires "Bootstrap.Actions.DoLoginGame".
class CountDownComponent final : public Engine::ComponentBase<CountDownComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CountDownComponent"; }
  CountDownComponent() = default;
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  CountDownComponent(const CountDownComponent&) = delete;

  // Set with the scene; any may be absent, and the three lists need not be
  // of one length (a slot without its sprite is left as it is).
  Engine::Ref<Engine::Text> Content;
  Engine::Ref<Engine::SceneObject> GoalBar;
  std::vector<Engine::Ref<Engine::Image>> Stars;
  std::vector<Engine::SpritePtr> StarsHas;
  std::vector<Engine::SpritePtr> StarsEmpty;

  // The seconds between two requests.
  static constexpr float RequestInterval = 3.0f;

  // Slot `starNum` shows its empty sprite.
  void SetStarEmpty(int starNum);
  // Slots 0 to star - 1 show their reached sprite; the others stay.
  void StarGet(int star);
  // The bar's width is its full width times min(value, 1); no lower bound.
  void UpdateProgressBar(float value);

  Engine::Rect BarRect() const { return _barRect; }
  float WaitTime() const { return _waitTime; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields: the bar's measure and
  // clock.
  void CopyRunState(const CountDownComponent& o);

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  void OnBrief(const Protocol::GetBattleBriefResult& result);

  Engine::Rect _barRect{};
  // 3 from the start, so the first request leaves on the first frame.
  float _waitTime = RequestInterval;
};

}  // namespace Vavovi
