#pragma once
// The main screen's header: gold on its fill bar against the storage
// limit, diamonds, the vitality count with its recovery progress, and the
// gold, diamond and settings buttons. Its mediator runs the vitality
// recovery clock on the one-second tick. Beside it, the vertical span
// layout that stacks the blocks of the scrolling pages.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "framework/reactive/rez_mapper_object.h"
#include "model/player/game_data.h"

namespace Engine {
class Button;
}
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
class DigiImageGroup;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

// The recovery fill: 1 at or above the maximum, else 1 - rest / period
// (rest in seconds, as a float). 300 s with 60 s left gives 0.8.
float VitalityProgress(std::int32_t vitality, std::int32_t max, Vessa::TimeSpan rest, std::int32_t period);

class Gui_HeaderBehavior final : public Engine::ComponentBase<Gui_HeaderBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_HeaderBehavior"; }

  Engine::Ref<Engine::Button> GoldBtn;
  Engine::Ref<Engine::Button> DiamondBtn;
  Engine::Ref<Engine::Button> SettingBtn;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> GoldBar;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> DiamondText;

  void UpdateGold();
  void UpdateDiamond();
  // The ring is not shown in this header.
  void UpdateRing() {}
  void OnGoldClick();
  void OnDiamondClick();
  void OnSettingClick();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplay() override;
  void UpdateDisplayOnStart() override;
};

class Gui_HeaderMediator final : public Vessa::Rez::RezMediator<Gui_HeaderBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void SecondAction();
  void OnCheckVitality();
  void OnVitalityRecover();

protected:
  void OnInitialize() override;

private:
  bool refusalLogged_ = false;
};

class Gui_VitalityBehavior final : public Engine::ComponentBase<Gui_VitalityBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_VitalityBehavior"; }

  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Engine::Button> RecoverButton;

  void UpdateVitality();
  void AdsVitalityRecover();
  void AdRecoverFinish();

  // What the advert's button tells a player whose vitality is full.
  static constexpr std::string_view VitalityFullKey = "ClientText.Notice_VitalityFull";

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

class Gui_SpanBehavior final : public Engine::ComponentBase<Gui_SpanBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_SpanBehavior"; }

  float Width = 0;
  float Height = 0;
  float BeginY = 0;

  static const Engine::FieldTable& Fields();
};

class Gui_SpanVerticleLayoutBehavior final
    : public Engine::ComponentBase<Gui_SpanVerticleLayoutBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_SpanVerticleLayoutBehavior"; }

  std::vector<Engine::Ref<Gui_SpanBehavior>> Spans;
  std::int32_t YBegin = 0;
  std::int32_t Padding = 0;

  // Stacks the blocks downwards from YBegin, Padding apart (after the
  // start only).
  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();
};

}  // namespace VavoviScripts::GuiComponent
