#include "game/view/screens/screen_components.h"

#include "client/viewobjects/gui_service.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/defence_layout.h"
#include "game/view/screens/level_tester.h"
#include "game/view/tile_view/tile_view.h"
#include "game/view/screens/turn_windows.h"
#include "game/view/screens/window_components.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

// The editor's tower count on the scene's head-up display, and its focus
// looks on the piece views (a piece without a view shows none).
class SceneDefenseEditor final : public DefenseSetupComponent {
public:
  Engine::Ref<IndicatorComponent> Indicator;

protected:
  void UpdateTowerText(std::int32_t count) override {
    if (Indicator) Indicator->UpdateTowerText(count);
  }
  void ShowMoveFocus(DudodPiece& piece) override {
    if (auto* view = PieceComponent::Of(piece)) view->ShowMoveFocus();
  }
  void HideFocus(DudodPiece& piece) override {
    if (auto* view = PieceComponent::Of(piece)) view->HideFocus();
  }
};

bool DialogWindowOpen() {
  const auto gui = Functions::FindGuiService();
  return gui && (gui->IsWindowPopped(Functions::WindowLayers::Dialog) ||
                 gui->IsWindowPopped(Functions::WindowLayers::TopDialog));
}

// The goal panel's move belongs to the goal view; the window goes on at once.
class SceneWinWindow final : public WinWindow {
public:
  void MoveLevelGoal(float, float, bool, std::function<void()> done) override {
    if (done) done();
  }
};

}  // namespace

void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
  registry.Register<BattleAssessmentDialogComponent>("BattleAssessmentDialog");
  registry.Register<BattleResultWindowsComponent>("BattleResultWindows");
  registry.Register<DefenseSetupSceneComponent>("DefenseSetupComponent");
  registry.Register<InputComponent>("InputComponent");
  registry.Register<MainTouchComponent>("MainTouchComponent");
#ifdef DUDOD_DEBUG_REQUESTS
  // The level tester brings the developer keys: only developer builds let a
  // scene description name it.
  registry.Register<LevelTestComponent>("LevelTestComponent");
#endif
  registry.Register<TurnDialogComponent>("TurnDialogComponent");
  registry.Register<StickUpgradeComponent>("StickUpgradeComponent");
  RegisterWindowComponents(registry);
}

// A clone starts without a dialog of its own; it makes one at its start.
BattleAssessmentDialogComponent::BattleAssessmentDialogComponent(const BattleAssessmentDialogComponent& o)
    : Engine::ComponentBase<BattleAssessmentDialogComponent>(o) {}

BattleAssessmentDialogComponent::~BattleAssessmentDialogComponent() {
  if (dialog_) dialog_->End();
}

void BattleAssessmentDialogComponent::OnStart() {
  dialog_ = std::make_shared<BattleAssessmentDialog>();
  auto& world = GetWorld();
  if (auto* board = world.FindFirstOfType<BoardComponent>(true)) board_ = board->GetRefAs<BoardComponent>();
  if (auto* indicator = world.FindFirstOfType<IndicatorComponent>(true))
    indicator_ = indicator->GetRefAs<IndicatorComponent>();
  auto indicator = indicator_;
  dialog_->UpdateRestTime = [indicator](Vessa::TimeSpan rest, bool ex) {
    if (indicator) indicator->UpdateRestTime(rest, ex);
  };
  // The board is looked up at each use: the board view may go first.
  auto board = board_;
  dialog_->FindBoard = [board]() -> DudodBoard* { return board ? board->BoardMain().get() : nullptr; };
  dialog_->Start();
}

void BattleAssessmentDialogComponent::OnUpdate() {
  if (!dialog_) return;
  dialog_->Update(GetWorld().GetTime().UnscaledDeltaTime());
}

void BattleAssessmentDialogComponent::OnDestroy() {
  if (!dialog_) return;
  dialog_->End();
  dialog_->FindBoard = nullptr;
}

DefenseSetupSceneComponent::DefenseSetupSceneComponent() : editor_(std::make_shared<SceneDefenseEditor>()) {}

// A clone edits on its own.
DefenseSetupSceneComponent::DefenseSetupSceneComponent(const DefenseSetupSceneComponent& o)
    : Engine::ComponentBase<DefenseSetupSceneComponent, Vessa::Rez::RezBehaviour>(o),
      editor_(std::make_shared<SceneDefenseEditor>()) {}

DefenseSetupSceneComponent::~DefenseSetupSceneComponent() = default;

void DefenseSetupSceneComponent::InitializeDefenseSetup() {
  if (!HasOwner()) return;
  auto* editor = static_cast<SceneDefenseEditor*>(editor_.get());
  if (!editor->Indicator)
    if (auto* indicator = GetWorld().FindFirstOfType<IndicatorComponent>(true))
      editor->Indicator = indicator->GetRefAs<IndicatorComponent>();
  if (!board_)
    if (auto* board = GetComponent<BoardComponent>()) board_ = board->GetRefAs<BoardComponent>();
  if (board_ && board_->BoardMain()) editor_->InitializeDefenseSetup(*board_->BoardMain());
}

void DefenseSetupSceneComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  if (!editor_->_board) InitializeDefenseSetup();
}

void DefenseSetupSceneComponent::OnUpdate() {
  if (!editor_ || !board_) return;
  const auto board = board_->BoardMain();
  if (!board || !board->HasLayers() || editor_->_board != board.get()) return;
  const auto& input = GetWorld().GetInput();
  if (!input.PointerDown() && !input.PointerHeld()) return;
  std::optional<DefenceCell> cell;
  const Engine::Vector3 local = board_->GetMousePosition(false);
  if (board->LayerMain().IsInBoardXY(local.x, local.y)) {
    const Int2 uv = board_->GetMouseUVPosition();
    cell = DefenceCell{uv.x, uv.y};
  }
  const bool dialogOpen = DialogWindowOpen();
  if (input.PointerDown()) editor_->PointerDown(cell, dialogOpen);
  editor_->PointerMove(cell, dialogOpen);
}

void DefenseSetupSceneComponent::OnDestroy() {
  Vessa::Rez::RezBehaviour::OnDestroy();
  editor_->OnDestroy();
}

const Vessa::Type& BattleResultHandlers::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.BattleResultHandlers"});
  return type;
}

void BattleResultHandlers::Register() {
  Unregister();
  auto self = std::static_pointer_cast<BattleResultHandlers>(shared_from_this());
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  registrations_.push_back(mapper.ProvideHandler<ClientModel::WinVo>(self));
  registrations_.push_back(mapper.ProvideHandler<ClientModel::LoseVo>(self));
  // The board's respawn offer goes to the lose window, which answers it
  // exactly once.
  std::weak_ptr<LoseWindow> lose = Lose;
  registrations_.push_back(Vessa::Rez::RezTree::Global()->AddActionListener<Vessa::Callback<void(bool)>>(
      Vessa::Rez::RezPath(BoardZozad::HandleAdRespawnPath), [lose](const Vessa::Callback<void(bool)>& answer) {
        if (auto window = lose.lock()) window->HandleAdRespawn(answer);
      }));
}

void BattleResultHandlers::Unregister() {
  for (auto& r : registrations_)
    if (r) r->Dispose();
  registrations_.clear();
}

void BattleResultHandlers::Handle(const std::shared_ptr<ClientModel::WinVo>&) {
  if (!Win) return;
  Win->Board = FindBoard ? FindBoard() : SettlementBoard{};
  Win->SetupWindow();
}

void BattleResultHandlers::Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) {
  if (!Lose) return;
  Lose->Board = FindBoard ? FindBoard() : SettlementBoard{};
  Lose->HandleLose(vo && vo->Cancelled);
}

BattleResultWindowsComponent::BattleResultWindowsComponent(const BattleResultWindowsComponent& o)
    : Engine::ComponentBase<BattleResultWindowsComponent>(o) {}

BattleResultWindowsComponent::~BattleResultWindowsComponent() {
  if (handlers_) handlers_->Unregister();
}

void BattleResultWindowsComponent::OnStart() {
  handlers_ = std::make_shared<BattleResultHandlers>();
  handlers_->Win = std::make_shared<SceneWinWindow>();
  handlers_->Lose = std::make_shared<LoseWindow>();
  Engine::Ref<BoardComponent> board;
  if (auto* found = GetWorld().FindFirstOfType<BoardComponent>(true)) board = found->GetRefAs<BoardComponent>();
  handlers_->FindBoard = [board]() {
    SettlementBoard sides;
    if (!board) return sides;
    sides.BoardMain = board->BoardMain().get();
    sides.MyPetList = board->MyPetListMain().get();
    sides.DefenderPetList = board->DefenderPetListMain().get();
    return sides;
  };
  handlers_->Register();
}

void BattleResultWindowsComponent::OnUpdate() {
  if (!handlers_) return;
  const auto& time = GetWorld().GetTime();
  if (handlers_->Win) handlers_->Win->Update(time.DeltaTime());
  if (handlers_->Lose) handlers_->Lose->Update(time.UnscaledDeltaTime());
}

void BattleResultWindowsComponent::OnDestroy() {
  if (!handlers_) return;
  handlers_->Unregister();
  handlers_->FindBoard = nullptr;
}

}  // namespace Vavovi::Game
