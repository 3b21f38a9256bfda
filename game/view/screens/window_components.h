#pragma once
// The pop-up windows of the battle screens on their scene objects: the game
// begin window and the four small dialogs (a level's unlock condition, a
// piece's tutorial message, the clear-stick question and the rank detail).
//
// Each is a framework component: the mapper finds the begin window by its
// type (the "StartGame" script reaches it so), and each dialog is the
// mapper's handler of its record from its start until its object goes (a
// pack's template copy, built but never started, takes no record). A window pops up
// and closes through the pop-up behaviour on its own object when there is
// one; what it shows is kept in its Shown fields, which the scene's texts,
// buttons and pictures copy.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_behaviour.h"
#include "game/view/screens/begin_window.h"
#include "game/view/screens/ship_view.h"
#include "game/view/screens/small_dialogs.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/selectable.h"

namespace Engine {
class ComponentRegistry;
}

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
  // The handler of its record from its start on, not from its making: a
  // pack's template of the window never starts and so never takes the
  // record from the window the scene shows.
  MainLevelConditionDialogComponent()
      : Engine::ComponentBase<MainLevelConditionDialogComponent,
                              Vessa::Rez::ViewBehaviourOf<ClientModel::MainLevelConditionDialogVo>>(false) {}
  // A clone starts from a fresh component given the declared fields.
  MainLevelConditionDialogComponent(const MainLevelConditionDialogComponent&) = delete;

  ConditionDialogShown Shown;

  // The widgets that draw Shown. The reward row and the go-to button show
  // only when Shown says so; the start button is half transparent and
  // takes no tap while the condition is not met.
  Engine::Ref<Engine::Text> ConditionText;
  Engine::Ref<Engine::Text> ProgressText;
  Engine::Ref<Engine::Image> ProgressFill;
  Engine::Ref<Engine::SceneObject> RewardGroup;
  Engine::Ref<Engine::Text> RewardText;
  Engine::Ref<Engine::SceneObject> OkIcon;
  Engine::Ref<Engine::SceneObject> LockIcon;
  Engine::Ref<Engine::Button> StartButton;
  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<Engine::Button> GotoButton;

  void Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value) override;
  void HandleClose();
  // Closes, then starts the level when the record says how.
  void HandleStart();
  // Only for the three battle conditions: closes and leads to the challenge
  // mode.
  void HandleGoto();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void Show(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& value);
  void Draw();
  std::shared_ptr<ClientModel::MainLevelConditionDialogVo> _value;
  // The buttons' listeners, removed when the dialog goes.
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> clicks_;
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
  // Like the condition dialog, the handler of its record from its start on.
  PieceMessageWindowComponent()
      : Engine::ComponentBase<PieceMessageWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::PieceMessageVo>>(
            false) {}
  // A clone starts from a fresh component given the declared fields.
  PieceMessageWindowComponent(const PieceMessageWindowComponent&) = delete;

  PieceMessageShown Shown;
  // What draws it: the piece's picture (hidden for a key that names no
  // piece), the message and the button that confirms it.
  Engine::Ref<Engine::Image> PiecePic;
  Engine::Ref<Engine::Text> MessageObj;
  Engine::Ref<Engine::Button> NextButton;

  void Handle(const std::shared_ptr<ClientModel::PieceMessageVo>& value) override;
  void SetupDialog(const ClientModel::PieceMessageVo& value);
  // The next button.
  void HandleOK();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void Draw(const std::shared_ptr<const Engine::Sprite>& picture);
  void FitMessage(bool picture);

  Vessa::Callback<void()> _okCallBack;
  Functions::TutorialDialogModes _mode{};
  // The next button's listener, removed when the window goes.
  std::uint64_t nextClick_ = 0;
};

class ClearStickDialogComponent final
    : public Engine::ComponentBase<ClearStickDialogComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::ClearStickVo>> {
public:
  std::string_view TypeName() const override { return "ClearStickDialog"; }
  ClearStickDialogComponent();
  // A clone asks its own question: it starts from a fresh component given
  // the declared fields.
  ClearStickDialogComponent(const ClearStickDialogComponent&) = delete;

  // The question's text, which the scene words; the code never writes it.
  Engine::Ref<Engine::SceneObject> YNTipsOrText;
  // The two answers, each bound once the dialog starts.
  Engine::Ref<Engine::Button> YesButton;
  Engine::Ref<Engine::Button> NoButton;

  bool Popped() const;

  void Handle(const std::shared_ptr<ClientModel::ClearStickVo>& value) override;
  void HandleYes();
  void HandleNo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  class Dialog;
  std::shared_ptr<Dialog> dialog_;
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> clicks_;
};

class BattleDetalWindowComponent final
    : public Engine::ComponentBase<BattleDetalWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::BattleDetalVo>> {
public:
  std::string_view TypeName() const override { return "BattleDetalWindowComponent"; }
  BattleDetalWindowComponent()
      : Engine::ComponentBase<BattleDetalWindowComponent, Vessa::Rez::ViewBehaviourOf<ClientModel::BattleDetalVo>>(
            false) {}
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  BattleDetalWindowComponent(const BattleDetalWindowComponent&) = delete;

  bool Popped = false;
  RankDetailPage Page;
  std::int32_t _currentRankLevel = 1;

  Engine::Ref<Engine::Button> NextButton;
  Engine::Ref<Engine::Button> PreviousButton;
  // The shown band's lower bound and "+", in digits.
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> RankText;
  Engine::Ref<Engine::Text> RankLevelText;
  // The object of the ship (an IShipView); a scene without it shows no
  // ship.
  Engine::Ref<Engine::SceneObject> Ship;
  // One per chest quality shown: the index is the quality.
  std::vector<Engine::Ref<Engine::Button>> ChestDetailButton;

  void Handle(const std::shared_ptr<ClientModel::BattleDetalVo>& value) override;
  void NextRankLevel();
  void PreviousRankLevel();
  // A chest button's click: the details of that quality at the rank level
  // shown now.
  void ClickChest(std::int32_t buttonIndex, Engine::Vector3 position);
  void UpdateWindowInfo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> clicks_;
};

}  // namespace Vavovi::Game
