#pragma once
// The protection windows: the protection cat's window (the tower range of
// the player's defence, the cat's cool-down or its protection hours, and the
// way into the defence editor) and the report of a perfect protection.
//
// Sound against the original flow:
// - A cool-down length of 0 hours fills the bar (it divided by zero), and a
//   character level without its level row reads 0 protection hours (the
//   row was dereferenced).
// - The editor entry needs a level of the player's rank band: without one
//   (no battle configuration, or a band without levels) the button logs why
//   and stays on the main screen, instead of throwing out of the click.
//
// Lifetime: clicks and the one-second tick hold the window by handle; once
// it is destroyed they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/viewobjects/battle_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class Image;
class Text;
}  // namespace Engine

namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi {

class ProtectCatWindowComponent final
    : public Engine::ComponentBase<ProtectCatWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ProtectCatWindowComponent"; }
  ProtectCatWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  ProtectCatWindowComponent(const ProtectCatWindowComponent&) = delete;

  // May be absent: the window then offers no way into the editor.
  Engine::Ref<Engine::Button> SetDefendButton;
  Engine::Ref<Engine::Button> ShowPtotectCatTipButton;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> DefenseTowerCount, ProtectCatTimeNum, ProtectText;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> NextProtectTime;
  Engine::Ref<Engine::Text> Hour, ConditionText;

  void Handle(const std::shared_ptr<ClientModel::ProtectCatVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void ShowDefenseInfo();
  // The one-second tick.
  void SecoundUpdate();
  // The editor entry: a defence setup of the player's band, then the door
  // to the battle scene. False (and nothing changed) when no level is found.
  bool StartDefenseSetup();

  // The share of the cool-down already run: (length − rest) / length with
  // the rest in hours; 1 for a length of 0 or less.
  static float CooldownFill(Vessa::TimeSpan rest, std::int32_t cdHours);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // The bar's fill and caption as the template names them: the bar
  // component does not load its parts, and the main screen's loader of
  // them is above this library.
  Engine::Ref<Engine::Image> _barSlider;
  Engine::Ref<Engine::Text> _barCaption;
};

class PerfectProtectDialog final : public Engine::ComponentBase<PerfectProtectDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "PerfectProtectDialog"; }
  PerfectProtectDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  PerfectProtectDialog(const PerfectProtectDialog&) = delete;

  Engine::Ref<Engine::Text> LevelText, DiamondText;
  Engine::Ref<Engine::Button> SubmitBtn;

  void Handle(const std::shared_ptr<ClientModel::PerfectProtectVo>& vo);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
