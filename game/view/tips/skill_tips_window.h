#pragma once
// The pop-up window of the skill tips when the battle runs without the
// application's window manager (a sample scene, a tool): the window is its
// scene object, shown at the given place and hidden when it closes. A
// window that closes on a click outside it closes on the next press that
// does not start on one of its own widgets. Main thread only.
#include <string_view>

#include "framework/foundation/event.h"
#include "game/view/tips/skill_tips_component.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class SkillTipsWindow final : public Engine::ComponentBase<SkillTipsWindow>, public ISkillTipsPopup {
public:
  SkillTipsWindow() = default;
  // It reads no scene key: a copy starts with none of the original's run-time state.
  SkillTipsWindow(const SkillTipsWindow& o) : Engine::ComponentBase<SkillTipsWindow>(o) {}

  std::string_view TypeName() const override { return "SkillTipsWindow"; }

  bool IsPoppedUp() const override { return open_; }
  void PopUp(Engine::Vector2 position, bool closeOnClickOutside) override;
  void Close() override;
  Vessa::Event<>& Closed() override { return closed_; }

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  bool PressedOnSelf() const;

  bool open_ = false;
  bool closeOnClickOutside_ = false;
  // The press that opened the window is not a click outside it.
  bool skipPress_ = false;
  Vessa::Event<> closed_;
};

}  // namespace Vavovi::Game
