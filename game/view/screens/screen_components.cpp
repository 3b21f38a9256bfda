/*
 * Connects the battle scene's panels, buttons and board to the plain objects that hold the logic
 * of the assessment dialog, the result windows and the defence editor. The dialog and result
 * components create those objects in OnStart, give them a function that looks up the board, and
 * subscribe the buttons; OnUpdate drives them and OnDestroy takes the subscriptions off. The
 * dialog's state is copied to the scene on each update, while the result windows draw when their
 * own hooks are called. Win, lose and quit all pass through BattleResultHandlers, which recognises
 * a game by its record and acts on its first end.
 */
#include "game/view/screens/screen_components.h"

#include "client/texts/text_helper.h"
#include "client/viewobjects/gui_service.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/defence_layout.h"
#include "game/view/screens/level_tester.h"
#include "game/view/screens/magic_items.h"
#include "game/view/tile_view/tile_view.h"
#include "game/view/screens/turn_windows.h"
#include "game/view/screens/window_components.h"
#include "platform/engine/fields.h"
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
  // Filled in by InitializeDefenseSetup, which searches again on a later call while this is unset.
  // Without a display in the scene it stays null and the count is not drawn.
  Engine::Ref<IndicatorComponent> Indicator;

protected:
  // The level's tower goal counts the editor's board too: no turn of a
  // game sets its counter up here, and its icon stood without a number.
  void UpdateTowerText(std::int32_t count) override {
    if (Indicator) Indicator->UpdateTowerText(count);
    if (_board)
      if (auto* goal = dynamic_cast<ILevelGoalResult*>(_board->LevelGoal.get())) goal->SetupCounter();
  }
  void ShowMoveFocus(DudodPiece& piece) override {
    if (auto* view = PieceComponent::Of(piece)) view->ShowMoveFocus();
  }
  void HideFocus(DudodPiece& piece) override {
    if (auto* view = PieceComponent::Of(piece)) view->HideFocus();
  }
};

// Either of the two dialog layers counts. Without a GUI service the answer is false, so a scene
// running without one still takes editor input as if no dialog were up.
bool DialogWindowOpen() {
  const auto gui = Functions::FindGuiService();
  return gui && (gui->IsWindowPopped(Functions::WindowLayers::Dialog) ||
                 gui->IsWindowPopped(Functions::WindowLayers::TopDialog));
}

// The window tests tell a lit star from an unlit one by its green part, with 0.5 as the border:
// 0.3 here is unlit and 0.85 below is lit. Keep new colours on their sides of it.
constexpr Engine::Color kStarUnlit{0.25f, 0.25f, 0.3f, 1};
constexpr Engine::Color kStarLit{1, 0.85f, 0.2f, 1};

// White leaves the switch and takes the return at the end, which also covers a value outside the
// enum. The panel tests compare with this exact red and grey.
constexpr Engine::Color ColourOf(ShownColour colour) {
  switch (colour) {
    case ShownColour::Red: return {1, 0, 0, 1};
    case ShownColour::Grey: return {0.5f, 0.5f, 0.5f, 1};
    case ShownColour::White: break;
  }
  return Engine::Color::White();
}

// A scene may leave a field unbound, and an object may go before its user does. The write is then
// dropped, so callers need no check of their own; SetActive and SetColour below keep the same
// rule.
void SetText(const Engine::Ref<Engine::Text>& ref, std::string text) {
  if (Engine::Text* t = ref.Get()) t->SetText(std::move(text));
}

void SetActive(const Engine::Ref<Engine::SceneObject>& ref, bool active) {
  if (Engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void SetColour(const Engine::Ref<Engine::Text>& ref, ShownColour colour) {
  if (Engine::Text* t = ref.Get()) t->SetColor(ColourOf(colour));
}

// A press of the button runs `action`; the returned undo takes it off again
// and does nothing once the button is gone.
void Subscribe(const Engine::Ref<Engine::Button>& ref, std::function<void()> action,
               std::vector<std::function<void()>>& undo) {
  // An unbound button adds no undo, so the undo list can be shorter than the list of buttons.
  Engine::Button* b = ref.Get();
  if (!b) return;
  const auto id = b->OnClick.Add(std::move(action));
  // Holds the reference and the id instead of the raw pointer, because the button is looked up
  // again at teardown and may be gone by then.
  undo.push_back([ref, id] {
    if (Engine::Button* button = ref.Get()) button->OnClick.Remove(id);
  });
}

// The win window drawn by the scene's panel: the rolling score, the stars
// as they light, and the OK button once the count is done, which goes on to
// the rewards and home. The goal panel's move belongs to the goal view; the
// window goes on at once.
class SceneWinWindow final : public WinWindow {
public:
  BattleResultWindowsComponent::WinObjects Objects;

  void MoveLevelGoal(float, float, bool, std::function<void()> done) override {
    // The window learns that the move is over through this callback alone, so a version that
    // animates the panel would still have to call it at the end.
    if (done) done();
  }

protected:
  void ShowScore(std::int32_t score) override { SetText(Objects.Score, std::to_string(score)); }
  void LightStar(std::int32_t index) override {
    // Index 0 is the first star. A negative index must be turned away before the cast, which would
    // make -1 a huge unsigned number.
    if (index < 0 || index >= static_cast<std::int32_t>(Objects.Stars.size())) return;
    if (Engine::Image* star = Objects.Stars[static_cast<std::size_t>(index)].Get()) star->SetColor(kStarLit);
  }
  void ShowLevelText(const std::string& text) override { SetText(Objects.Title, text); }
  void ShowButtons() override {
    if (Engine::Button* ok = Objects.OkButton.Get()) ok->GetSceneObject().SetActive(true);
  }
  // The window's heading from the moment it shows: the battle's own line
  // when the settlement wrote one, else the level cleared with its number.
  // The settlement has laid the window out before it pops up.
  std::string Heading() const {
    if (Layout.ChallengeText) return Layout.ChallengeTextValue;
    return Vessa::Format(Client::TextHelper::GetText("ClientText.LevelClearedTitle"),
                         {Vessa::FormatArg(LevelNumber)});
  }
  // Puts the score, the stars and the OK button back to their starting look before the panel
  // becomes visible, so nothing of an earlier win shows. The button stays hidden until
  // ShowButtons, which keeps the player from leaving during the count.
  void PopUp() override {
    SetText(Objects.Title, Heading());
    SetText(Objects.Score, "");
    for (const auto& ref : Objects.Stars)
      if (Engine::Image* star = ref.Get()) star->SetColor(kStarUnlit);
    if (Engine::Button* ok = Objects.OkButton.Get()) ok->GetSceneObject().SetActive(false);
    SetActive(Objects.Mask, true);
    SetActive(Objects.Panel, true);
  }
  void Close() override {
    SetActive(Objects.Panel, false);
    SetActive(Objects.Mask, false);
  }
};

// The lose window of the battle modes: why the battle was lost, and the way
// home. A main level leaves on its own once the server has the result.
class SceneLoseWindow final : public LoseWindow {
public:
  BattleResultWindowsComponent::LoseObjects Objects;

protected:
  void PopUp() override {
    // ReasonText begins as the scene's own text, read in the component's OnStart, and is replaced
    // only when a settlement gives a reason.
    SetText(Objects.Reason, ReasonText);
    SetActive(Objects.Mask, true);
    SetActive(Objects.Panel, true);
  }
};

}  // namespace

// The strings are the names by which a scene description asks for a component, and they need not
// match the class: DefenseSetupSceneComponent answers to "DefenseSetupComponent". Renaming a class
// must therefore leave its string alone.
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
  RegisterMagicItemComponents(registry);
}

const Engine::FieldTable& BattleAssessmentDialogComponent::Fields() {
  using C = BattleAssessmentDialogComponent;
  using O = Objects;
  using Engine::Field;
  // The table is built on the first call and shared by all instances. The number in a deck's row
  // is its index in Decks, which OnStart casts straight to CardDeckTypes, so AttackA has to stay
  // at 0 and AttackB at 1.
  static const Engine::FieldTable table({
      Field("Panel", &C::Shown, &O::Panel),
      Field("GoldText", &C::Shown, &O::GoldText),
      Field("VitalityText", &C::Shown, &O::VitalityText),
      Field("GoldLabel", &C::Shown, &O::GoldLabel),
      Field("VitalityLabel", &C::Shown, &O::VitalityLabel),
      Field("AttackA", &C::Shown, &O::Decks, 0),
      Field("AttackB", &C::Shown, &O::Decks, 1),
      Field("AttackC", &C::Shown, &O::Decks, 2),
      Field("AttackD", &C::Shown, &O::Decks, 3),
      Field("AttackE", &C::Shown, &O::Decks, 4),
      Field("StartButton", &C::Shown, &O::StartButton),
      Field("ExitButton", &C::Shown, &O::ExitButton),
      Field("RefreshButton", &C::Shown, &O::RefreshButton),
      Field("StartLabel", &C::Shown, &O::StartLabel),
      Field("ExitLabel", &C::Shown, &O::ExitLabel),
      Field("RefreshLabel", &C::Shown, &O::RefreshLabel),
  });
  return table;
}

// Copies the dialog's state onto the scene objects. The panel is up only while the dialog is
// popped and the board is in its assessment state; when either ends, the panel is hidden and the
// fields under it keep their last values. The caller makes sure that dialog_ exists.
void BattleAssessmentDialogComponent::ShowDialog() {
  const DudodBoard* board = dialog_->CurrentBoard();
  const bool up = dialog_->Shown.Popped && board && board->ActionState() == BoardActionStates::BattleAssessment;
  SetActive(Shown.Panel, up);
  if (!up) return;
  SetText(Shown.GoldText, dialog_->Shown.GoldText);
  SetColour(Shown.GoldText, dialog_->Shown.GoldColour);
  // Only a player battle prices a new opponent: no figure, no label.
  if (Engine::Text* label = Shown.GoldLabel.Get()) label->GetSceneObject().SetActive(!dialog_->Shown.GoldText.empty());
  SetText(Shown.VitalityText, dialog_->Shown.VitalityText);
  SetColour(Shown.VitalityText, dialog_->Shown.VitalityColour);
  // Decks beyond the character level's count are hidden; the chosen one is
  // on and greyed. A tap on the chosen one would turn it off: drawn on again.
  for (std::size_t i = 0; i < Shown.Decks.size(); ++i) {
    Engine::Toggle* toggle = Shown.Decks[i].Get();
    if (!toggle) continue;
    const AssessmentDeckToggle& deck = dialog_->Shown.Decks[i];
    toggle->GetSceneObject().SetActive(deck.Visible);
    // Set without notifying, since a normal change would run the OnValueChanged handler and make a
    // mere redraw choose a deck.
    toggle->SetIsOnWithoutNotify(deck.On);
    if (Engine::Graphic* graphic = toggle->TargetGraphic.Get()) graphic->SetColor(ColourOf(deck.Graphic));
  }
  for (const auto* ref : {&Shown.StartButton, &Shown.ExitButton, &Shown.RefreshButton})
    if (Engine::Button* b = ref->Get()) b->SetInteractable(dialog_->Shown.ButtonsEnabled);
  if (Engine::Button* refresh = Shown.RefreshButton.Get())
    refresh->GetSceneObject().SetActive(dialog_->Shown.RefreshVisible);
}

// Covers a component that goes without OnDestroy. After OnDestroy the dialog is still held, so End
// then runs a second time and has to bear that.
BattleAssessmentDialogComponent::~BattleAssessmentDialogComponent() {
  if (dialog_) dialog_->End();
}

// Builds the dialog and ties it to the scene. UpdateRestTime and FindBoard are set before Start so
// that the dialog has both from its first step, and ShowDialog at the end brings the panel into
// line without waiting for the first update.
void BattleAssessmentDialogComponent::OnStart() {
  dialog_ = std::make_shared<BattleAssessmentDialog>();
  auto& world = GetWorld();
  if (auto* board = world.FindFirstOfType<BoardComponent>(true)) board_ = board->GetRefAs<BoardComponent>();
  if (auto* indicator = world.FindFirstOfType<IndicatorComponent>(true))
    indicator_ = indicator->GetRefAs<IndicatorComponent>();
  // The callback takes a copy of the reference instead of `this`, so it does not depend on the
  // component's lifetime.
  auto indicator = indicator_;
  dialog_->UpdateRestTime = [indicator](Vessa::TimeSpan rest, bool ex) {
    if (indicator) indicator->UpdateRestTime(rest, ex);
  };
  // The board is looked up at each use: the board view may go first.
  auto board = board_;
  // Gives null without a board view or while the view has no board; ShowDialog then keeps the
  // panel hidden.
  dialog_->FindBoard = [board]() -> DudodBoard* { return board ? board->BoardMain().get() : nullptr; };
  dialog_->Start();
  SetText(Shown.StartLabel, Client::TextHelper::GetText("ClientText.BattleButtonText_Challenge"));
  SetText(Shown.ExitLabel, Client::TextHelper::GetText("ClientText.ButtonText_Back"));
  SetText(Shown.RefreshLabel, Client::TextHelper::GetText("ClientText.BattleButtonText_Next"));
  SetText(Shown.GoldLabel, Client::TextHelper::GetText("ClientText.Type_Gold"));
  SetText(Shown.VitalityLabel, Client::TextHelper::GetText("ClientText.Type_Vitality"));
  std::weak_ptr<BattleAssessmentDialog> weak = dialog_;
  // Turns a method of the dialog into a button action. The action holds the dialog weakly: a press
  // after the dialog is gone does nothing, and the button does not keep the dialog alive.
  const auto on = [weak](void (BattleAssessmentDialog::*handle)()) {
    return [weak, handle] {
      if (auto d = weak.lock()) (d.get()->*handle)();
    };
  };
  Subscribe(Shown.StartButton, on(&BattleAssessmentDialog::HandleStartBattle), unsubscribe_);
  Subscribe(Shown.ExitButton, on(&BattleAssessmentDialog::HandleExit), unsubscribe_);
  Subscribe(Shown.RefreshButton, on(&BattleAssessmentDialog::HandleRefresh), unsubscribe_);
  for (std::size_t i = 0; i < Shown.Decks.size(); ++i) {
    Engine::Toggle* toggle = Shown.Decks[i].Get();
    if (!toggle) continue;
    const auto deck = static_cast<Model::CardDeckTypes>(i);
    const auto id = toggle->OnValueChanged.Add([weak, deck](bool on) {
      // A tap on B arrives here as on and chooses deck 1. A tap on the deck already in use arrives
      // as off, which is no choice; the next ShowDialog turns that toggle on again.
      if (!on) return;
      if (auto d = weak.lock()) d->HandleChangeCardDeck(deck);
    });
    unsubscribe_.push_back([ref = Shown.Decks[i], id] {
      if (Engine::Toggle* t = ref.Get()) t->OnValueChanged.Remove(id);
    });
  }
  ShowDialog();
}

void BattleAssessmentDialogComponent::OnUpdate() {
  if (!dialog_) return;
  // Unscaled time lets the dialog's clock run on when game time is slowed or stopped. The update
  // comes before the drawing so that a frame shows the state it has just reached.
  dialog_->Update(GetWorld().GetTime().UnscaledDeltaTime());
  ShowDialog();
}

void BattleAssessmentDialogComponent::OnDestroy() {
  // The button and toggle handlers come off first, so no press reaches the dialog while it ends.
  // FindBoard is cleared after End, which may still ask for the board.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  if (!dialog_) return;
  dialog_->End();
  dialog_->FindBoard = nullptr;
}

// The editor exists from construction on, so InitializeDefenseSetup can be called before OnStart
// has run.
DefenseSetupSceneComponent::DefenseSetupSceneComponent() : editor_(std::make_shared<SceneDefenseEditor>()) {}

// A clone edits on its own.
DefenseSetupSceneComponent::DefenseSetupSceneComponent(const DefenseSetupSceneComponent& o)
    : Engine::ComponentBase<DefenseSetupSceneComponent, Vessa::Rez::RezBehaviour>(o),
      editor_(std::make_shared<SceneDefenseEditor>()) {}

DefenseSetupSceneComponent::~DefenseSetupSceneComponent() = default;

// Finds what is still missing and hands the board to the editor. The indicator is searched for in
// the whole world, the board view only on this component's own object. Without an owner, a board
// view or a board the editor is not set up, and the call can be repeated later; references already
// found are kept.
void DefenseSetupSceneComponent::InitializeDefenseSetup() {
  if (!HasOwner()) return;
  // The cast holds because both constructors create a SceneDefenseEditor; a different editor type
  // there would break it.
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
  // Skipped when an earlier call has already given the editor its board, so that the setup is not
  // done twice.
  if (!editor_->_board) InitializeDefenseSetup();
}

void DefenseSetupSceneComponent::OnUpdate() {
  if (!editor_ || !board_) return;
  const auto board = board_->BoardMain();
  // The editor works only on the board it was set up with. If the view now has another one, input
  // is ignored until InitializeDefenseSetup passes the new board on.
  if (!board || !board->HasLayers() || editor_->_board != board.get()) return;
  const auto& input = GetWorld().GetInput();
  if (!input.PointerDown() && !input.PointerHeld()) return;
  // Stays empty while the pointer is off the board. The editor is told of that too, so a drag that
  // leaves the board does not simply go silent.
  std::optional<DefenceCell> cell;
  const Engine::Vector3 local = board_->GetMousePosition(false);
  if (board->LayerMain().IsInBoardXY(local.x, local.y)) {
    const Int2 uv = board_->GetMouseUVPosition();
    cell = DefenceCell{uv.x, uv.y};
  }
  const bool dialogOpen = DialogWindowOpen();
  // In the frame of the press the editor gets both calls, the press first and then a move with the
  // same cell; in later frames of the hold it gets the move alone.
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

// Unregister comes first so that a second call replaces the registrations instead of doubling
// them. The object must already be owned by a shared_ptr, or shared_from_this fails.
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

// The list is emptied, so a repeated call does nothing; Register, OnDestroy and the destructor can
// each call it without asking who came first.
void BattleResultHandlers::Unregister() {
  for (auto& r : registrations_)
    if (r) r->Dispose();
  registrations_.clear();
}

namespace {
// A game is told apart by its record, which a new game makes anew.
std::shared_ptr<const void> GameOf(const SettlementBoard& board) {
  return board.BoardMain ? std::static_pointer_cast<const void>(board.BoardMain->GetRecordInfo()) : nullptr;
}
}  // namespace

// Claims the game for the caller and tells whether this is its first end. After a quit, a loss
// finds the same record in endedGame_ and gets false; a new game has a new record and gets true.
// Without a board or a record games cannot be told apart, and each end passes.
bool BattleResultHandlers::FirstEndOf(const SettlementBoard& board) {
  const std::shared_ptr<const void> game = GameOf(board);
  if (!game) return true;
  // endedGame_ is weak and so does not keep a finished game's record alive. Once that record is
  // gone the lock gives null, which cannot equal the present game.
  if (endedGame_.lock() == game) return false;
  endedGame_ = game;
  return true;
}

// Lets a game be ended again, but only if it is still the one marked. A late answer about an
// earlier game thus leaves the mark of the present one in place.
void BattleResultHandlers::ReleaseEndOf(const std::weak_ptr<const void>& game) {
  const auto ended = game.lock();
  if (ended && endedGame_.lock() == ended) endedGame_.reset();
}

// Ends the game at the player's wish. The game is claimed before anything is sent, so a second
// quit stops at FirstEndOf. A board that is already decided keeps its result: a lost game that is
// then quit remains Lose.
void BattleResultHandlers::Quit() {
  if (!Stop) return;
  const SettlementBoard board = FindBoard ? FindBoard() : SettlementBoard{};
  if (!FirstEndOf(board)) return;
  if (board.BoardMain && board.BoardMain->GameResult() == GameResults::None)
    board.BoardMain->SetGameResult(GameResults::GiveUp);
  std::weak_ptr<const void> game = GameOf(board);
  std::weak_ptr<BattleResultHandlers> self = std::static_pointer_cast<BattleResultHandlers>(shared_from_this());
  // The callback reopens the game when the quit did not go through, and the next quit sends again.
  // It holds both the handlers and the game weakly, since either may be gone by the time the
  // answer comes.
  Stop->LoseAndExitThisLevel([self, game] {
    if (auto handlers = self.lock()) handlers->ReleaseEndOf(game);
  });
}

void BattleResultHandlers::Handle(const std::shared_ptr<ClientModel::WinVo>&) {
  // Tested before the game is claimed: with no window to act on it, this end must not use up the
  // game's only one. Quit and the LoseVo handler follow the same order.
  if (!Win) return;
  const SettlementBoard board = FindBoard ? FindBoard() : SettlementBoard{};
  if (!FirstEndOf(board)) return;
  // The board and the level number have to be in place before SetupWindow, since the window opens
  // during that call and its heading reads LevelNumber. Without a setup the number is 0.
  Win->Board = board;
  const auto& setup = GamePlays::Setup();
  Win->LevelNumber = setup ? setup->LevelNumber() : 0;
  Win->SetupWindow();
}

void BattleResultHandlers::Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) {
  if (!Lose) return;
  const SettlementBoard board = FindBoard ? FindBoard() : SettlementBoard{};
  if (!FirstEndOf(board)) return;
  // A given-up game takes no more moves: the board's input stops with it,
  // though the door has yet to close.
  if (vo && vo->Cancelled && board.BoardMain && board.BoardMain->GameResult() == GameResults::None)
    board.BoardMain->SetGameResult(GameResults::GiveUp);
  Lose->Board = board;
  // A null vo counts as a plain loss, not as a game given up.
  Lose->HandleLose(vo && vo->Cancelled);
}

// Covers a component that goes without OnDestroy, so that its entries do not stay behind in the
// global mapper and tree.
BattleResultWindowsComponent::~BattleResultWindowsComponent() {
  if (handlers_) handlers_->Unregister();
}

const Engine::FieldTable& BattleResultWindowsComponent::Fields() {
  using C = BattleResultWindowsComponent;
  using W = WinObjects;
  using L = LoseObjects;
  using Engine::Field;
  // Star names count from 1 and indexes from 0: WinStar1 is Stars[0], the one LightStar(0) lights.
  static const Engine::FieldTable table({
      Field("WinPanel", &C::Win, &W::Panel),
      Field("WinMask", &C::Win, &W::Mask),
      Field("WinTitle", &C::Win, &W::Title),
      Field("WinScore", &C::Win, &W::Score),
      Field("WinStar1", &C::Win, &W::Stars, 0),
      Field("WinStar2", &C::Win, &W::Stars, 1),
      Field("WinStar3", &C::Win, &W::Stars, 2),
      Field("WinOkButton", &C::Win, &W::OkButton),
      Field("WinOkLabel", &C::Win, &W::OkLabel),
      Field("LosePanel", &C::Lose, &L::Panel),
      Field("LoseMask", &C::Lose, &L::Mask),
      Field("LoseReason", &C::Lose, &L::Reason),
      Field("LoseBackButton", &C::Lose, &L::BackButton),
      Field("LoseBackLabel", &C::Lose, &L::BackLabel),
  });
  return table;
}

void BattleResultWindowsComponent::OnStart() {
  handlers_ = std::make_shared<BattleResultHandlers>();
  auto win = std::make_shared<SceneWinWindow>();
  // The windows work on copies of the bound references, so Win and Lose must be filled in before
  // the component starts; later assignments do not reach the windows.
  win->Objects = Win;
  auto lose = std::make_shared<SceneLoseWindow>();
  lose->Objects = Lose;
  // The scene's own reason, shown when the mode's settlement gives none (a
  // lost guild adventure's leaves it as it is): the heading above it already
  // says the battle was lost.
  if (const Engine::Text* reason = Lose.Reason.Get()) lose->ReasonText = reason->GetText();
  handlers_->Win = win;
  handlers_->Lose = lose;
  handlers_->Stop = std::make_shared<StopWindow>();
  SetText(Win.OkLabel, Client::TextHelper::GetText("ClientText.ButtonText_OK"));
  SetText(Lose.BackLabel, Client::TextHelper::GetText("ClientText.ButtonText_Back"));
  // The buttons reach the windows through weak handles: a press after the
  // component is gone does nothing.
  std::weak_ptr<SceneWinWindow> weakWin = win;
  Subscribe(Win.OkButton, [weakWin] {
    if (auto w = weakWin.lock()) w->HandleOkButton(Functions::PageId::Home);
  }, unsubscribe_);
  std::weak_ptr<SceneLoseWindow> weakLose = lose;
  Subscribe(Lose.BackButton, [weakLose] {
    if (auto l = weakLose.lock()) l->HandleBackButton();
  }, unsubscribe_);
  Engine::Ref<BoardComponent> board;
  if (auto* found = GetWorld().FindFirstOfType<BoardComponent>(true)) board = found->GetRefAs<BoardComponent>();
  // Runs at each end of a game instead of once, so it sees the board the view has at that moment.
  // The sides are raw pointers and own nothing. Without a board view all three stay null.
  handlers_->FindBoard = [board]() {
    SettlementBoard sides;
    if (!board) return sides;
    sides.BoardMain = board->BoardMain().get();
    sides.MyPetList = board->MyPetListMain().get();
    sides.DefenderPetList = board->DefenderPetListMain().get();
    return sides;
  };
  // Comes last because a WinVo or LoseVo can arrive from here on and needs the windows and
  // FindBoard in place.
  handlers_->Register();
}

void BattleResultWindowsComponent::OnUpdate() {
  if (!handlers_) return;
  const auto& time = GetWorld().GetTime();
  // The win window's count follows the game's time scale, while the lose window runs on real time
  // and goes on even when game time is stopped.
  if (handlers_->Win) handlers_->Win->Update(time.DeltaTime());
  if (handlers_->Lose) handlers_->Lose->Update(time.UnscaledDeltaTime());
}

void BattleResultWindowsComponent::OnDestroy() {
  // Buttons are released before the registrations. The handlers object may be held elsewhere and
  // outlive the component, so its lookup of the board view is dropped as well.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  if (!handlers_) return;
  handlers_->Unregister();
  handlers_->FindBoard = nullptr;
}

}  // namespace Vavovi::Game
