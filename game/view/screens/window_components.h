#pragma once
// The pop-up windows of the battle screens on their scene objects: the game
// begin window and the four small dialogs (a level's unlock condition, a
// piece's tutorial message, the clear-stick question and the rank detail).
//
// Each is a framework component: the mapper finds the begin window by its
// type (the "StartGame" script reaches it so), and each dialog is the
// mapper's handler of its record while its object lives. A window pops up
// and closes through the pop-up behaviour on its own object when there is
// one; what it shows is kept in its Shown fields, which the scene's texts,
// buttons and pictures copy.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_behaviour.h"
#include "game/view/screens/begin_window.h"
#include "game/view/screens/small_dialogs.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class ComponentRegistry;
class SceneObject;
class Text;
}  // namespace Engine

namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi::Game {

void RegisterWindowComponents(Engine::ComponentRegistry& registry);

// The begin window. The level page fills it (SetupWindow); its buttons and
// the "StartGame" script press start (Gui_HandleBeginLevel) and watch.
class GameBeginWindowScene final : public Engine::ComponentBase<GameBeginWindowScene, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GameBeginWindowComponent"; }
  GameBeginWindowScene() = default;
  GameBeginWindowScene(const GameBeginWindowScene& o);
  ~GameBeginWindowScene() override;

  // The window's flow, made at first use and kept for the component's life.
  const std::shared_ptr<GameBeginWindowComponent>& Window() {
    MakeWindow();
    return window_;
  }

  void SetupWindow(const Vessa::NullableString& levelKey, Vessa::Callback<void()> closeCallBack);
  void Gui_HandleBeginLevel();
  void HandleWatch();
  void Close();

protected:
  void OnDestroy() override;

private:
  void MakeWindow();
  std::shared_ptr<GameBeginWindowComponent> window_;
};

// What the condition dialog shows of its record.
struct ConditionDialogShown {
  bool Popped = false;
  std::string ConditionText;
  ConditionProgress Progress;
  ConditionReward Reward;
  bool Met = false;
  bool OkIcon = false;
  bool LockIcon = false;
  bool GotoButton = false;
  bool StartInteractable = false;
  float StartAlpha = 1;
};

class MainLevelConditionDialogComponent final
    : public Engine::ComponentBase<MainLevelConditionDialogComponent,
                                   Vessa::Rez::ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>> {
public:
  std::string_view TypeName() const override { return "MainLevelConditionDialog"; }
  // The handler once started: a pack's template of the window is never
  // started, so only the scene's copy receives the records.
  MainLevelConditionDialogComponent()
      : Engine::ComponentBase<MainLevelConditionDialogComponent,
                              Vessa::Rez::ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>>(false) {}
  MainLevelConditionDialogComponent(const MainLevelConditionDialogComponent& o)
      : Engine::ComponentBase<MainLevelConditionDialogComponent,
                              Vessa::Rez::ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>>(o),
        CurrencyIcon(o.CurrencyIcon), CurrencyNumber(o.CurrencyNumber), StartButton(o.StartButton),
        GotoButton(o.GotoButton), CloseButton(o.CloseButton), ConditionText(o.ConditionText), Progress(o.Progress),
        OkIcon(o.OkIcon), LockIcon(o.LockIcon) {}

  ConditionDialogShown Shown;

  // What the scene draws it with; each may be left out (the dialog then
  // keeps only its Shown fields for that part).
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> CurrencyIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> CurrencyNumber;
  Engine::Ref<Engine::Button> StartButton, GotoButton, CloseButton;
  Engine::Ref<Engine::Text> ConditionText;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Engine::SceneObject> OkIcon, LockIcon;

  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  void RemapReferences(const Engine::CloneMap& map) override;
  void Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) override;
  void HandleClose();
  // Closes, then starts the level when the record says how.
  void HandleStart();
  // Only for the three battle conditions: closes and leads to the challenge
  // mode.
  void HandleGoto();

protected:
  void OnStart() override;

private:
  // Copies Shown onto the scene's objects.
  void Draw();
  std::shared_ptr<ClientModel::MainLevelConditionDialogVo> _value;
};

// What the piece message shows.
struct PieceMessageShown {
  bool Popped = false;
  bool Tip = false;
  std::string PieceSprite;  // empty for a key that names no piece
  std::string Message;
  bool NextButton = true;
};

class PieceMessageWindowComponent final
    : public Engine::ComponentBase<PieceMessageWindowComponent,
                                   Vessa::Rez::ViewBehaviourOf<ClientModel::PieceMessageVo>> {
public:
  std::string_view TypeName() const override { return "PieceMessageWindowComponent"; }
  PieceMessageWindowComponent() = default;
  PieceMessageWindowComponent(const PieceMessageWindowComponent& o)
      : Engine::ComponentBase<PieceMessageWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::PieceMessageVo>>(
            o) {}

  PieceMessageShown Shown;

  void Handle(const std::shared_ptr<ClientModel::PieceMessageVo>& value) override;
  void SetupDialog(const ClientModel::PieceMessageVo& value);
  // The next button.
  void HandleOK();

private:
  Vessa::Callback<void()> _okCallBack;
  Functions::TutorialDialogModes _mode{};
};

class ClearStickDialogComponent final
    : public Engine::ComponentBase<ClearStickDialogComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::ClearStickVo>> {
public:
  std::string_view TypeName() const override { return "ClearStickDialog"; }
  ClearStickDialogComponent();
  ClearStickDialogComponent(const ClearStickDialogComponent& o);

  bool Popped() const;

  void Handle(const std::shared_ptr<ClientModel::ClearStickVo>& value) override;
  void HandleYes();
  void HandleNo();

private:
  class Dialog;
  std::shared_ptr<Dialog> dialog_;
};

class BattleDetalWindowComponent final
    : public Engine::ComponentBase<BattleDetalWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::BattleDetalVo>> {
public:
  std::string_view TypeName() const override { return "BattleDetalWindowComponent"; }
  BattleDetalWindowComponent() = default;
  BattleDetalWindowComponent(const BattleDetalWindowComponent& o)
      : Engine::ComponentBase<BattleDetalWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::BattleDetalVo>>(o) {
  }

  bool Popped = false;
  RankDetailPage Page;
  std::string RankLevelText;
  std::int32_t _currentRankLevel = 1;
  // The ship's sail picture, one sprite per rank band (sprite 0 for the
  // first band); a scene without it shows no ship.
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ShipSail;

  void Handle(const std::shared_ptr<ClientModel::BattleDetalVo>& value) override;
  void NextRankLevel();
  void PreviousRankLevel();
  // A chest button's click: the details of that quality at the rank level
  // shown now.
  void ClickChest(std::int32_t buttonIndex, Engine::Vector3 position);
  void UpdateWindowInfo();
};

}  // namespace Vavovi::Game
