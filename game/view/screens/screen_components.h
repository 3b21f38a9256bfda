#pragma once
// Registers the battle screens' scene components by their scene-description
// type names. The debug keys are left out on purpose: only the level tester
// adds them, in code, and the level tester is named only in developer
// builds, so no scene description can give a shipped battle its developer
// keys.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/disposable.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "game/view/screens/lose_window.h"
#include "game/view/screens/stop_window.h"
#include "game/view/screens/win_window.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/handle.h"

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

class BattleAssessmentDialog;
class BattleResultHandlers;
class DefenseSetupComponent;
class BoardComponent;
class IndicatorComponent;

void RegisterScreenComponents(Engine::ComponentRegistry& registry);

// The assessment dialog on its scene object: the mapper's handler of the
// three assessment records while the object lives, its frame and its board
// taken from the scene's board view.
class BattleAssessmentDialogComponent final : public Engine::ComponentBase<BattleAssessmentDialogComponent> {
public:
  std::string_view TypeName() const override { return "BattleAssessmentDialog"; }
  BattleAssessmentDialogComponent() = default;
  // A clone starts from a fresh component given the declared fields: it
  // makes a dialog of its own at its start.
  BattleAssessmentDialogComponent(const BattleAssessmentDialogComponent&) = delete;
  ~BattleAssessmentDialogComponent() override;

  const std::shared_ptr<BattleAssessmentDialog>& Dialog() const { return dialog_; }

  // The dialog's scene objects, all optional. The panel is up while the
  // dialog is and the board waits in its assessment; every frame it shows
  // the dialog's texts, buttons and deck toggles (A to E). A toggle turned
  // on asks the dialog for its deck.
  struct Objects {
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::Text> GoldText;
    Engine::Ref<Engine::Text> VitalityText;
    Engine::Ref<Engine::Text> GoldLabel;
    Engine::Ref<Engine::Text> VitalityLabel;
    std::array<Engine::Ref<Engine::Toggle>, 5> Decks;
    Engine::Ref<Engine::Button> StartButton;
    Engine::Ref<Engine::Button> ExitButton;
    Engine::Ref<Engine::Button> RefreshButton;
    Engine::Ref<Engine::Text> StartLabel;
    Engine::Ref<Engine::Text> ExitLabel;
    Engine::Ref<Engine::Text> RefreshLabel;
  };
  Objects Shown;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void ShowDialog();

  std::shared_ptr<BattleAssessmentDialog> dialog_;
  Engine::Ref<BoardComponent> board_;
  Engine::Ref<IndicatorComponent> indicator_;
  std::vector<std::function<void()>> unsubscribe_;
};

// The win and lose windows on their scene object: the mapper's handler of
// WinVo and LoseVo while the object lives; each record hands the window the
// scene's board and pet lists and starts its flow, and every frame steps it.
class BattleResultWindowsComponent final : public Engine::ComponentBase<BattleResultWindowsComponent> {
public:
  std::string_view TypeName() const override { return "BattleResultWindows"; }
  BattleResultWindowsComponent() = default;
  // A clone starts from a fresh component given the declared fields: it
  // makes handlers of its own at its start.
  BattleResultWindowsComponent(const BattleResultWindowsComponent&) = delete;
  ~BattleResultWindowsComponent() override;

  // The windows' scene objects, all optional: without them a window keeps
  // its flow and shows nothing. A window's mask, drawn behind its panel
  // over the whole screen, is up while the window is, as every pop-up
  // window's is: the battle lies dimmed behind it, whatever part of it
  // (the stick's foot on a short screen) reaches past the panel.
  struct WinObjects {
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::SceneObject> Mask;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Score;
    std::array<Engine::Ref<Engine::Image>, 3> Stars;
    Engine::Ref<Engine::Button> OkButton;
    Engine::Ref<Engine::Text> OkLabel;
  };
  struct LoseObjects {
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::SceneObject> Mask;
    Engine::Ref<Engine::Text> Reason;
    Engine::Ref<Engine::Button> BackButton;
    Engine::Ref<Engine::Text> BackLabel;
  };
  WinObjects Win;
  LoseObjects Lose;

  const std::shared_ptr<BattleResultHandlers>& Handlers() const { return handlers_; }
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  std::shared_ptr<BattleResultHandlers> handlers_;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Vavovi::Game

namespace Vavovi::Game {

// The defence editor on the board view's object (the board view adds it by
// this name). It is in the mapper while it lives, which is how the defence
// dialog finds it; the dialog lays it out each time it opens, and when it
// has not by the component's start, the start does. Every frame it hands
// the editor the pointer's cell, with whether a dialog window is open.
class DefenseSetupSceneComponent final
    : public Engine::ComponentBase<DefenseSetupSceneComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DefenseSetupComponent"; }
  DefenseSetupSceneComponent();
  DefenseSetupSceneComponent(const DefenseSetupSceneComponent& o);
  ~DefenseSetupSceneComponent() override;

  const std::shared_ptr<DefenseSetupComponent>& Editor() const { return editor_; }
  // Lays the editor out over the board view on the same object; nothing
  // without one.
  void InitializeDefenseSetup();

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  std::shared_ptr<DefenseSetupComponent> editor_;
  Engine::Ref<BoardComponent> board_;
};

// The two windows and their handlers, apart from the scene component so
// that the mapper holds no engine object.
class BattleResultHandlers final : public Vessa::RootObject,
                                   public Vessa::Rez::IRezHandler<ClientModel::WinVo>,
                                   public Vessa::Rez::IRezHandler<ClientModel::LoseVo> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  // The scene's board and pet lists at each record; none without a board
  // view.
  std::function<SettlementBoard()> FindBoard;
  std::shared_ptr<WinWindow> Win;
  std::shared_ptr<LoseWindow> Lose;
  std::shared_ptr<StopWindow> Stop;

  void Register();
  void Unregister();
  void Handle(const std::shared_ptr<ClientModel::WinVo>& vo) override;
  void Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) override;
  // The menu window's give-up, for a control of the scene: the game's end
  // like the two records', and the board takes no more moves.
  void Quit();

private:
  // True the first time for a game: its end is sent once, whatever the
  // order of the board's own end and the player's give-up.
  bool FirstEndOf(const SettlementBoard& board);
  // A game's end that failed to reach the server may be sent again.
  void ReleaseEndOf(const std::weak_ptr<const void>& game);

  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations_;
  std::weak_ptr<const void> endedGame_;
};

}  // namespace Vavovi::Game
