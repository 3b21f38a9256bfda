/*
 * Turns pointer presses, drags and releases into pierces, piece drags and pops on the board, and
 * keeps the stick and the pieces on it in place. OnUpdate handles a press, then a release, then
 * the held or idle pointer, and leaves the stick to the automation while that reports it is at
 * work. The handlers share the last cell, the heights and the flags recorded by HandleMouseDown,
 * so a press has to come first. Board access goes through BoardView and BoardMain, which may turn
 * null between two calls. Timed stick changes check a liveness token and a generation number
 * before they act.
 */
#include "game/view/stick/stick_component.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/numeric.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_states.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_actions.h"
#include "game/rules/game_config_info.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/timer_action.h"
#include "game/pieces/stick_hints.h"
#include "game/view/stick/stick_board_view.h"
#include "model/config/client_text_info.h"
#include "model/pets/stick_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

// The application's tree entries the touch reads, fires and writes.
constexpr const char* IsMySkillPanelOpenedPath = "GameSystem.IsMySkillPanelOpened";
constexpr const char* UseCurrentSkillPath = "GameSystem.UseCurrentSkill";
constexpr const char* TimeScalePath = "GameSystem.TimeScale";

// The pointer is borrowed from the piece's view and is null when the view is missing, no longer
// alive or has no stick looks. Callers test it at each use and don't keep it.
IStickPieceLooks* LooksOf(DudodPiece& piece) {
  if (!piece.PieceView || !piece.PieceView->IsAlive()) return nullptr;
  return dynamic_cast<IStickPieceLooks*>(piece.PieceView.get());
}

// The component's stick board view: itself, or the one it hands out.
IStickBoardView* StickViewOf(Engine::Component& c) {
  // The component itself is tried first, so one that is both a view and a source answers as the
  // view. A source may still hand out null, which callers read as no board view here.
  if (auto* view = dynamic_cast<IStickBoardView*>(&c)) return view;
  auto* source = dynamic_cast<IStickBoardViewSource*>(&c);
  return source ? source->StickBoardView() : nullptr;
}

}  // namespace

StickComponent::StickComponent() { MakeModel(); }

// Only the link to the board view passes over. The stick model, its steps and the automation hold
// pointers to the component that made them, so each component keeps its own.
void StickComponent::CopyRunState(const StickComponent& o) {
  boardViewRef_ = o.boardViewRef_;
  boardView_ = o.boardView_;
}

StickComponent::~StickComponent() {
  *self_ = nullptr;
  // The automation and the steps point into the stick: they go first.
  automation_.reset();
  steps_.reset();
}

// The order matters: the steps take a reference to the stick model, and the automation takes a
// pointer to the steps. The self_ cell holds this component's address; delayed calls keep a weak
// pointer to it and read null once the stick has ended.
void StickComponent::MakeModel() {
  self_ = std::make_shared<StickComponent*>(this);
  stick_ = std::make_shared<DudodStick>(this);
  steps_ = std::make_unique<StickSteps>(*stick_);
  automation_ = std::make_unique<StickAutomation>(steps_.get(), this);
}

// True from any of three stages of ending: no owning object, destruction pending, or OnDestroy
// already run and the self_ cell cleared. Code that goes on after a callback or a board action
// asks this again, because that call may have ended the stick.
bool StickComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || *self_ == nullptr; }

// ---- board view ----

void StickComponent::SetBoardView(Engine::Component& boardView) {
  // The view pointer and the component reference are set together. A component that yields no view
  // clears both, so BoardView doesn't pair an old pointer with a new reference.
  boardView_ = StickViewOf(boardView);
  boardViewRef_ = boardView_ ? boardView.GetRef() : Engine::Ref<Engine::Component>();
}

// The raw view pointer can't tell whether its object still exists, so it is handed out only while
// the component it came from is alive. Other methods call this afresh instead of using boardView_
// directly.
IStickBoardView* StickComponent::BoardView() const {
  Engine::Component* c = boardViewRef_.Get();
  return c && !c->IsDestroyed() ? boardView_ : nullptr;
}

DudodBoard* StickComponent::BoardMain() const {
  IStickBoardView* view = BoardView();
  return view ? view->BoardMain() : nullptr;
}

void StickComponent::OnCreate() {
  // A board view that was already given wins; otherwise the first suitable component on the parent
  // is taken.
  if (!BoardView()) {
    if (Engine::SceneObject* parent = GetSceneObject().Parent())
      for (const auto& c : parent->Components())
        if (StickViewOf(*c)) {
          SetBoardView(*c);
          break;
        }
  }
  // The scene's depth is remembered here because UpdateLocalPosition writes it back with every
  // move. A move made before this point would use whatever stickZ_ held until then.
  stickZ_ = GetTransform().LocalPosition().z;
}

// The stick waits hidden for the board's set-up. A board that started
// first has set its stick up already: hiding it then would leave it below
// its rest height for good, where the idle stick only sinks further and the
// first pierce climbs for seconds.
void StickComponent::OnStart() {
  if (!stick_->StickInfo) SetInvisiblePosition();
}

void StickComponent::OnDestroy() {
  // Nothing the stick handed out may reach it from here on.
  KillChangeAction();
  // Raising the generation makes a timer callback that is already on its way return without
  // acting, even if killing the action came too late for it.
  ++changeGeneration_;
  automation_->Stop();
  focusPiece_.reset();
  *self_ = nullptr;
}

// The board view is found through the "Board" object by hand, so remapped
// here.
void StickComponent::RemapReferences(const Engine::CloneMap& map) {
  // When the map gives back the same component, nothing changes. Otherwise the old link is dropped
  // before the new one is set, so a board that maps to nothing leaves no view behind.
  Engine::Ref<Engine::Component> board = map.Remap(boardViewRef_);
  if (board.Get() != boardViewRef_.Get()) {
    boardViewRef_ = Engine::Ref<Engine::Component>();
    boardView_ = nullptr;
    if (board.Get()) SetBoardView(*board.Get());
  }
}

const Engine::FieldTable& StickComponent::Fields() {
  using C = StickComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("StickBackSpeed", &C::StickBackSpeed),
      Field("PieceOffsetX", &C::PieceOffsetX),
      Field("PieceOffsetY", &C::PieceOffsetY),
      Field("PieceSpan", &C::PieceSpan),
      Field("PieceMoveDuration", &C::PieceMoveDuration),
      Field("PierceScale", &C::PierceScale),
      Field("PierceScaleDuration", &C::PierceScaleDuration),
      Field("PierceEffectDuration", &C::PierceEffectDuration),
      Field("Shape", &C::Shape),
      // A stick may show no pierce effect.
      Field("PierceEffect", &C::PierceEffect).Optional(),
      Field("MatchPopParticleType", &C::MatchPopParticleType),
      // The object whose component is the board's view: read by hand.
      Engine::Key("Board", Engine::FieldKind::Object),
  });
  return table;
}

// The scene names an object, not a component, so its components are searched and the first one
// that yields a stick board view is linked. Without the key, OnCreate falls back to the parent.
void StickComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  if (ctx.Given(props, "Board"))
    if (Engine::SceneObject* o = ctx.ResolveObject(props["Board"]))
      for (const auto& c : o->Components())
        if (StickViewOf(*c)) {
          SetBoardView(*c);
          break;
        }
}

// ---- geometry ----

float StickComponent::CellWidth() const {
  IStickBoardView* view = BoardView();
  return view ? view->CellWidth() : 1.0f;
}

float StickComponent::CellHeightValue() const {
  IStickBoardView* view = BoardView();
  return view ? view->CellHeight() : 1.0f;
}

// The main layer's conversions when the board has its layers, else the same
// rules on the board view's cells without offsets. A piece is drawn centred
// half a cell right of and below its cell's corner, so the battle scene gives
// its layers a pointer offset of one cell down ("OffsetY" -1): a point on a
// drawn piece is then that piece's row. The offset moves only this
// conversion, never where a cell or its piece is placed.
float StickComponent::ColumnX(std::int32_t u) const {
  const DudodBoard* board = BoardMain();
  if (board && board->HasLayers()) return board->LayerMain().GetX(u);
  return CellWidth() * static_cast<float>(u);
}

float StickComponent::RowY(std::int32_t v) const {
  const DudodBoard* board = BoardMain();
  if (board && board->HasLayers()) return board->LayerMain().GetY(v);
  return -CellHeightValue() * static_cast<float>(v);
}

std::int32_t StickComponent::ColumnOf(float x) const {
  const DudodBoard* board = BoardMain();
  if (board && board->HasLayers()) return board->LayerMain().GetU(x);
  // Floor rather than plain truncation keeps points left of the board negative: with a width of 1,
  // x = -0.2 gives column -1, where truncation would give 0. The slide's edge clamp relies on that
  // sign.
  return Vessa::TruncateToInt32(std::floor(x / CellWidth()));
}

std::int32_t StickComponent::RowOf(float y) const {
  const DudodBoard* board = BoardMain();
  if (board && board->HasLayers()) return board->LayerMain().GetV(y);
  // Rows count downwards while y grows upwards, hence the minus sign. With a height of 1, y = -6.3
  // floors to -7 and gives row 7, and y = -7 gives row 7 as well, which matches RowY(7).
  return -Vessa::TruncateToInt32(std::floor(y / CellHeightValue()));
}

// False as long as the board has no layers, so a press at that time counts as one outside the
// board.
bool StickComponent::InGrid(float x, float y) const {
  const DudodBoard* board = BoardMain();
  return board && board->HasLayers() && board->LayerMain().IsInBoardXY(x, y);
}

Engine::Vector2 StickComponent::MouseLocal() {
  IStickBoardView* view = BoardView();
  return view ? view->GetMousePosition(false) : Engine::Vector2{};
}

Int2 StickComponent::GetMouseUVPosition() {
  const Engine::Vector2 local = MouseLocal();
  return Int2{ColumnOf(local.x), RowOf(local.y)};
}

std::int32_t StickComponent::GetStickU() const { return ColumnOf(GetTransform().LocalPosition().x); }
std::int32_t StickComponent::GetStickV() const { return RowOf(GetTransform().LocalPosition().y); }
float StickComponent::StickLocalY() const { return GetTransform().LocalPosition().y; }

// The rest height, two rows below the initial row. With the fallback row 7, a cell height of 1 and
// no layer offset it is RowY(9) - 0.5 = -9.5.
float StickComponent::GetStickInitialY() const {
  IStickBoardView* view = BoardView();
  const std::int32_t initialV = view ? view->StickInitialV() : 7;
  // A fixed half unit, not half a cell.
  return RowY(initialV + 2) - 0.5f;
}

// The hidden height, eight rows below the initial row: 7 + 8 = 15 cells, so -15 with a cell height
// of 1. It is computed from the cell height alone, without the layer's conversion.
float StickComponent::GetStickInvisibleY() const {
  IStickBoardView* view = BoardView();
  const std::int32_t initialV = view ? view->StickInitialV() : 7;
  return CellHeightValue() * -static_cast<float>(initialV + 8);
}

float StickComponent::GetStickStartX() const {
  IStickBoardView* view = BoardView();
  const std::int32_t sizeU = view ? view->BoardSizeU() : 8;
  // The right edge of the column left of the middle. With 8 columns of width 1 and no offset this
  // is ColumnX(3) + 1 = 4, the line between columns 3 and 4.
  return ColumnX(sizeU / 2 - 1) + CellWidth();
}

void StickComponent::UpdateLocalPosition(float x, float y) { GetTransform().SetLocalPosition({x, y, stickZ_}); }

void StickComponent::SetInitialPosition() {
  if (!BoardView()) return;
  UpdateLocalPosition(GetStickStartX(), GetStickInitialY());
}

void StickComponent::SetInvisiblePosition() {
  const DudodBoard* board = BoardMain();
  if (!BoardView() || !board || !board->HasLayers()) return;
  UpdateLocalPosition(GetStickStartX(), GetStickInvisibleY());
}

bool StickComponent::IsInActionArea(std::int32_t u, std::int32_t v) const {
  IStickBoardView* view = BoardView();
  const std::int32_t sizeU = view ? view->BoardSizeU() : 8;
  const std::int32_t sizeV = view ? view->BoardSizeV() : 8;
  // A strip below the board that leaves out two columns at each side. On an 8 by 8 board it takes
  // rows 9 to 11 and columns 2 to 5, both ends included.
  return v >= sizeV + 1 && v <= sizeV + 3 && u >= 2 && u <= sizeU - 3;
}

bool StickComponent::IsInActionArea() {
  const Int2 uv = GetMouseUVPosition();
  return IsInActionArea(uv.x, uv.y);
}

// ---- pieces on the stick ----

void StickComponent::UpdatePiecesPosition(bool tween) {
  IStickBoardView* view = BoardView();
  const float z = view ? view->LayerMainZ() : -3.0f;
  for (std::int32_t i = 0; i < stick_->PieceCount(); ++i) {
    const PiecePtr piece = stick_->GetPieceAt(i);
    IPieceView* pieceView = piece ? piece->View() : nullptr;
    if (!pieceView) continue;
    // Index 0 is the piece taken last: the tip of the stick.
    const Engine::Vector3 at{PieceOffsetX, PieceOffsetY - PieceSpan * static_cast<float>(i), z};
    if (tween) {
      pieceView->MoveLocal(at, PieceMoveDuration, Engine::Ease::OutQuad, 0, nullptr);
    } else {
      // A running move would overwrite the position set on the next line, so it is stopped first.
      pieceView->KillTweens();
      pieceView->SetLocalPosition(at);
    }
  }
}

void StickComponent::SetupStickPiece(DudodPiece& piece) {
  IPieceView* view = piece.View();
  if (!view) return;
  // The world position is read before the parent changes and written back after it, so the piece
  // stays where it is drawn while its coordinates become relative to the stick. From there
  // UpdatePiecesPosition can bring it to its slot.
  const Engine::Vector3 world = view->GetWorldPosition();
  view->SetParent(&GetSceneObject());
  view->SetWorldPosition(world);
  // The piece has left the board, so it must not stay remembered as the focused one; HideFocus
  // would otherwise still act on it later.
  if (focusPiece_.lock().get() == &piece) focusPiece_.reset();
  view->HideFocus();
  // The move that brought the piece here stops before the pulse starts, so
  // the pulse is not taken with it.
  view->KillTweens();
  view->ScaleUpDownEffect(PierceScale, PierceScaleDuration, 2, 0);
}

void StickComponent::UnsetStickPiece(DudodPiece& piece) {
  IPieceView* view = piece.View();
  if (!view) return;
  // Moves on the stick aim at local positions under the stick. They stop before the piece is
  // handed to the stick's parent, where the same numbers would mean another place.
  view->KillTweens();
  const Engine::Vector3 world = view->GetWorldPosition();
  view->SetParent(GetSceneObject().Parent());
  view->SetWorldPosition(world);
}

void StickComponent::HideFocus() {
  if (const PiecePtr focus = focusPiece_.lock())
    if (IPieceView* view = focus->View()) view->HideFocus();
  // The focus is held weakly, so a piece that was destroyed meanwhile is simply forgotten here.
  // Calling this with no focus does nothing, which lets the release handler call it on every path.
  focusPiece_.reset();
}

void StickComponent::ShowMatchNotice(DudodPiece& piece, std::int32_t count) {
  if (IStickPieceLooks* looks = LooksOf(piece)) looks->ShowMatchNotice(count);
}

void StickComponent::HideMatchNotice(DudodPiece& piece) {
  if (IStickPieceLooks* looks = LooksOf(piece)) looks->HideMatchNotice();
}

void StickComponent::GravityPop(DudodPiece& piece) {
  if (IStickPieceLooks* looks = LooksOf(piece)) {
    looks->GravityPop();
    return;
  }
  // A view without the fall still goes, as the fall would take it.
  piece.Destroy();
}

void StickComponent::StopPieceEffects(DudodPiece& piece) {
  if (IStickPieceLooks* looks = LooksOf(piece)) looks->StopEffects();
}

void StickComponent::ShakeEffect() {
  for (const PiecePtr& piece : stick_->Pieces())
    if (piece)
      if (IStickPieceLooks* looks = LooksOf(*piece)) looks->ShakeEffect(0.05f, 5.0f, 0.03f);
}

void StickComponent::StartMatchPopParticleEffect() {
  // The particle type is optional in practice: with none set, the pop goes on without the effect.
  // The copy becomes a child of the stick and therefore moves with it.
  Engine::SceneObject* original = MatchPopParticleType.Get();
  if (!original || Gone()) return;
  Engine::SceneObject* effect = GetWorld().Instantiate(original, &GetSceneObject(), false);
  if (!effect) return;
  effect->GetTransform().SetLocalPosition({0, 0, -7});
  matchPopParticleEffect_ = effect->GetRef();
}

// Sends one dummy piece flying for each matched piece that has a view, and leaves the matched
// pieces themselves untouched. It reads their local positions, so they must still have their views
// when this is called.
void StickComponent::StickPopBackEffect(const std::vector<PiecePtr>& matchedPieces) {
  DudodBoard* board = BoardMain();
  IStickBoardView* view = BoardView();
  const auto& config = Infos::GameConfigInfo::Default();
  if (!board || !view || !config || Gone()) return;
  const float z = board->HasLayers() ? board->LayerMain().PieceZ : view->LayerMainZ();
  const Engine::Vector3 stickAt = GetTransform().LocalPosition();
  for (const PiecePtr& matched : matchedPieces) {
    IPieceView* matchedView = matched ? matched->View() : nullptr;
    if (!matchedView) continue;
    const PiecePtr dummy = board->CreatePiece(config->PowerPieceDummy);
    IPieceView* dummyView = dummy ? dummy->View() : nullptr;
    if (!dummyView) continue;
    if (IStickPieceLooks* looks = LooksOf(*dummy)) looks->SetImageIndex(3);
    // Under the stick at the matched piece's board-local place; the goal is
    // the stick's own board-local place, so the whole flight lies shifted
    // by the stick's position, as the fly-off always looked.
    dummyView->SetParent(&GetSceneObject());
    const Engine::Vector3 from = matchedView->GetLocalPosition();
    dummyView->SetLocalPosition({from.x, from.y, z});
    if (IStickPieceLooks* looks = LooksOf(*dummy)) looks->SetRenderOrderFlying();
    // The callback holds the dummy weakly because the flight already keeps it. If the dummy is
    // gone by the time of landing, there is nothing left to destroy.
    const std::weak_ptr<DudodPiece> keep = dummy;
    view->CurvePieceToLocal(dummy, {stickAt.x, stickAt.y, z}, 0.8f, 0.5f, 3.0f, [keep] {
      if (const PiecePtr d = keep.lock()) d->Destroy();
    });
  }
}

// ---- hiding and changing the stick ----

void StickComponent::StopStickTweens() {
  // Stops the slides that run on the stick's object. Without this an earlier slide would go on
  // writing the height that a new change is about to set.
  if (HasOwner()) GetWorld().Tweens().Kill(&GetSceneObject());
}

void StickComponent::KillChangeAction() {
  if (changeAction_) changeAction_->Kill();
  changeAction_.reset();
}

// Runs the call after the delay unless the stick has ended or another change has begun. The
// generation is read here, so callers raise it before they start their timer.
void StickComponent::StartChangeTimer(float seconds, std::function<void()> call) {
  DudodBoard* board = BoardMain();
  const std::uint64_t generation = changeGeneration_;
  const std::weak_ptr<StickComponent*> token = self_;
  auto fire = [token, generation, call = std::move(call)] {
    const auto self = token.lock();
    if (!self || !*self) return;
    StickComponent& stick = **self;
    if (stick.changeGeneration_ != generation || stick.Gone()) return;
    // The handle is cleared before the call, because the call may start the next timer, as
    // SetupStick's second half does. Clearing it afterwards would drop that new handle.
    stick.changeAction_.reset();
    call();
  };
  if (!board) {
    // Without a board no timer holds the turn machine: the change ends at once.
    fire();
    return;
  }
  changeAction_ = PopperExtension::CreatePopperTimer(*board, OriginPositionTypes::None, Model::PlayerSides::MySide,
                                                     seconds, std::move(fire));
}

// Cancels any change under way, then hides the stick, either at once or with a slide of 0.5. The
// callback comes after the hiding in both cases; another change started during the slide drops it,
// since the generation no longer matches.
void StickComponent::DisableStick(bool animate, std::function<void()> callBack) {
  StopStickTweens();
  KillChangeAction();
  ++changeGeneration_;
  if (!animate || Gone()) {
    SetInvisiblePosition();
    if (callBack) callBack();
    return;
  }
  Engine::Tweens::MoveLocalY(GetTransform(), GetStickInvisibleY(), 0.5f)->SetEase(Engine::Ease::InQuad);
  StartChangeTimer(0.5f, [callBack = std::move(callBack)] {
    if (callBack) callBack();
  });
}

// Shows the shape object and picks its picture. With a null info the picture stays as it was, but
// the shape is still made visible.
void StickComponent::ApplyShape(const std::shared_ptr<Model::StickInfo>& info) {
  Engine::SceneObject* shape = Shape.Get();
  if (!shape) return;
  if (info)
    for (const auto& c : shape->Components())
      if (auto* picture = dynamic_cast<IStickShape*>(c.get())) picture->SetIndex(info->ImageIndex);
  shape->SetActive(true);
  if (auto* sprite = shape->GetComponent<Engine::SpriteRenderer>()) sprite->SortingOrder = 0;
}

// Swaps the stick in two halves of 0.5 each: the old one slides down and oldGone runs, then the
// new shape rises and newArrived runs. The shape changes only at the hidden height, out of sight
// of the board. Without animation both callbacks run during this call, so a caller can't count on
// returning first.
void StickComponent::SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate,
                                std::function<void()> oldGone, std::function<void()> newArrived) {
  StopStickTweens();
  KillChangeAction();
  ++changeGeneration_;
  if (!animate || Gone()) {
    if (oldGone) oldGone();
    if (Gone()) return;
    ApplyShape(info);
    SetInitialPosition();
    if (newArrived) newArrived();
    return;
  }
  Engine::Tweens::MoveLocalY(GetTransform(), GetStickInvisibleY(), 0.5f)->SetEase(Engine::Ease::InQuad);
  const std::weak_ptr<StickComponent*> token = self_;
  const std::uint64_t generation = changeGeneration_;
  StartChangeTimer(0.5f, [token, generation, info, oldGone = std::move(oldGone), newArrived = std::move(newArrived)] {
    if (oldGone) oldGone();
    // The out callback may end the stick or start another change.
    const auto self = token.lock();
    if (!self || !*self) return;
    StickComponent& stick = **self;
    if (stick.Gone() || stick.changeGeneration_ != generation) return;
    stick.ApplyShape(info);
    Engine::Tweens::MoveLocalY(stick.GetTransform(), stick.GetStickInitialY(), 0.5f)->SetEase(Engine::Ease::OutQuad);
    // The second timer keeps the generation of the first, as both belong to one change. A new
    // SetupStick or DisableStick during the rise therefore still cancels newArrived.
    stick.StartChangeTimer(0.5f, [newArrived] {
      if (newArrived) newArrived();
    });
  });
}

// ---- the automation's host ----

bool StickComponent::IsSkillIdle() const {
  DudodBoard* board = BoardMain();
  // Without a board there is no skill to wait for, so the answer is true. IsIdle answers false in
  // the same case, because no board can take an action then.
  return !board || board->IsSkillIdle();
}

bool StickComponent::IsIdle() const {
  const DudodBoard* board = BoardMain();
  return board && board->ActionState() == BoardActionStates::Idle;
}

void StickComponent::ReadyShowHint() {
  if (IStickBoardView* view = BoardView()) view->ReadyShowHint();
}

void StickComponent::DoClickInteraction(std::int32_t u, std::int32_t v) {
  if (DudodBoard* board = BoardMain()) board->DoClickInteraction(u, v);
}

bool StickComponent::TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) {
  DudodBoard* board = BoardMain();
  // True means the way up is free: HandleStickMove holds the stick back when this test on the
  // board gives false. A missing board blocks nothing.
  return !board || board->TestBlockingStickUp(u, v, effect);
}

void StickComponent::HideSkillPanel() {
  if (DudodBoard* board = BoardMain()) board->HideSkillPanel();
}

bool StickComponent::HasTouchHints() const {
  IStickBoardView* view = BoardView();
  const StickHintCollection* hints = view ? view->StickHints() : nullptr;
  return hints && !hints->TouchHints.empty();
}

float StickComponent::FrameTime() const { return HasOwner() ? GetWorld().GetTime().DeltaTime() : 0.0f; }

void StickComponent::CheckShowStickHint(bool force) {
  if (IStickBoardView* view = BoardView()) view->CheckShowStickHint(force);
}

void StickComponent::ShowSiblingPopEffect(std::int32_t u, std::int32_t v) {
  if (IStickBoardView* view = BoardView()) view->ShowStickSiblingPopEffect(u, v);
}

void StickComponent::UpdatePetStates() {
  if (IStickBoardView* view = BoardView()) view->UpdatePetStates();
}

// ---- input ----

void StickComponent::OnUpdate() {
  DudodBoard* board = BoardMain();
  if (!board || !board->HasLayers() || Gone()) return;
  const Engine::Input& input = GetWorld().GetInput();
  // The press is handled before the release, so a press and release within one frame still give
  // the release fresh cells to work with.
  if (input.PointerDown()) HandleMouseDown();
  if (input.PointerUp()) {
    if (board->CanUserMove())
      HandleMouseUp();
    else if (board->GameResult() == GameResults::LevelClear)
      HandleMouseUp_Clearing();
  }
  // A release may have ended the stick or the board's game.
  if (Gone() || BoardMain() != board) return;
  // While the automation's update returns true, neither the held pointer nor the idle return moves
  // the stick. The held pointer is only passed on for the board's pieces, hence the false.
  if (automation_->UpdateStickAutomation()) {
    if (input.PointerHeld() && !Gone()) HandleBoardMove(false);
  } else if (input.PointerHeld()) {
    HandleMouseMove();
  } else {
    HandleStickBack();
  }
}

void StickComponent::HandleMouseDown() {
  DudodBoard* board = BoardMain();
  if (!board || !board->HasLayers()) return;
  const Engine::Vector2 local = MouseLocal();
  // The pointer's and the stick's heights are stored as a pair; their difference lets a drag move
  // the stick without a jump to the pointer.
  lastY_ = local.y;
  lastStickY_ = StickLocalY();
  lastPosInBoard_ = InGrid(local.x, local.y);
  if (lastPosInBoard_) {
    lastU_ = ColumnOf(local.x);
    lastV_ = RowOf(local.y);
  } else {
    // Outside the grid the pointer's cell means nothing for the board, so the stick's own cell
    // becomes the starting point.
    lastU_ = GetStickU();
    lastV_ = GetStickV();
  }
  // The pressed cell is kept apart from the last cell, which follows the pointer. Comparing with
  // it tells a tap from a drag.
  downU_ = lastU_;
  downV_ = lastV_;
  pressingMoved_ = false;
  lastMouseDownTime_ = GetWorld().GetTime().CurrentTime();
}

void StickComponent::HandleMouseUp() {
  DudodBoard* board = BoardMain();
  IStickBoardView* view = BoardView();
  if (!board || !view || !board->HasLayers()) return;
  const Int2 released = GetMouseUVPosition();
  const Engine::Vector2 world = view->GetMousePosition(true);

  // 1. An area piece's drag ends with the lift.
  if (board->IsAreaPieceMoving()) {
    HideFocus();
    board->RecordStep(Model::ReplayActionType::DragFinish, 0, 0);
    board->FinishPieceMove();
    HideFocus();
    return;
  }

  // 2. A tap on the board: the tutorial gate (which takes its cell) first.
  if (!pressingMoved_ && lastPosInBoard_ && board->TestTutorialClickAt(lastU_, lastV_, true) &&
      !board->Config.StickPierceDisabled) {
    // The first match wins: the hint indicator, then an open skill panel, then a piece that takes
    // clicks, and last a pierce up the tapped column. An open panel thus takes the tap before the
    // piece under it can.
    const std::int32_t u = lastU_, v = lastV_;
    DudodPiece* clickPiece = board->GetClickInteractionPiece(u, v);
    if (view->HitStickInitIndicator(world.x, world.y)) {
      const StickHintCollection* hints = view->StickHints();
      const StickFoodHint* best = hints ? hints->GetBestFoodHint() : nullptr;
      automation_->StartHintAutomation(best ? &best->Positions : nullptr);
    } else if (Vessa::Rez::RezTree::Global()->GetData<bool>(IsMySkillPanelOpenedPath)) {
      Vessa::Rez::RezAction<>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(UseCurrentSkillPath)).Invoke();
    } else if (clickPiece) {
      HideFocus();
      if (!board->GetInteractionBlocked(u, v, true)) board->DoClickInteraction(u, v);
    } else if (stick_->StickEnabled) {
      // A pierce is queued only if the cell isn't blocked, the stick has room and the board is
      // idle; otherwise the tap has no effect beyond the lines below.
      if (!board->GetInteractionBlocked(u, v, true) && !stick_->IsFull() &&
          board->ActionState() == BoardActionStates::Idle)
        automation_->AddTarget(u, v, false);
    }
    // A tap on the board arms the attack notice again, so the next tap on the action area may show
    // it once more.
    attackableIndicate_ = false;
    HideFocus();
    return;
  }

  // 3. The action area below the board.
  if (stick_->StickEnabled && IsInActionArea(released.x, released.y) && !board->Config.StickPopDisabled &&
      board->CanUserMove() && view->GetWindowCount(0) == 0) {
    if (automation_->IsWorking()) {
      // The pop joins the automation's queue instead of running now, so it doesn't cut into
      // pierces still under way.
      automation_->AddPopCommand();
    } else if (GetWorld().GetTime().CurrentTime() - lastMouseDownTime_ < 0.3f) {
      const StickHintCollection* hints = view->StickHints();
      const auto& setup = GamePlays::Setup();
      // All three parts must hold to do nothing. A full stick with no piece taken this step goes
      // on to the match check, and so does a step in a round that already had a pop.
      if (stick_->PieceCountStep() < 1 && !stick_->IsFull() && board->StatsRound.StickPopTimes < 1) {
        // Nothing to pop yet this step.
      } else if (steps_->CheckMatch()) {
        steps_->MatchPop(false);
      } else if (!attackableIndicate_ && hints && !hints->TouchHints.empty() && setup &&
                 setup->ContainsAttackAbility(Model::CharacterAbilities::StickTouch)) {
        // The first such tap only shows the notice. The flag then sends the next one past this
        // branch to MatchPop(true), unless finishing the step is disabled.
        attackableIndicate_ = true;
        const Vessa::NullableString text = Model::ClientTextInfo::GetClientText("Game_Notice_StickCanAttack");
        view->ShowSmallNotifyText(text ? *text : std::string());
      } else if (!board->Config.FinishStepDisabled) {
        steps_->MatchPop(true);
      }
    }
  }

  // 4. The focus goes with every release.
  HideFocus();
}

void StickComponent::HandleMouseUp_Clearing() {
  if (!IsInActionArea()) return;
  const auto& tree = Vessa::Rez::RezTree::Global();
  const float scale = tree->GetData<float>(TimeScalePath);
  // Twice as fast, then four times; never further.
  if (scale == 1.0f)
    tree->SetData(TimeScalePath, 2.0f);
  else if (scale == 2.0f)
    tree->SetData(TimeScalePath, 4.0f);
}

void StickComponent::HandleMouseMove() {
  DudodBoard* board = BoardMain();
  if (!board) return;
  // With the pointer held there are three outcomes. A free board and a press on it lead to
  // HandleBoardMove; a busy board makes that press wait. A press outside the board slides the
  // stick sideways in both cases, but not during a replay.
  const bool free = board->CanUserMove() && !automation_->IsWorking();
  if (free && (lastPosInBoard_ || board->IsAreaPieceMoving())) {
    HandleBoardMove(true);
    return;
  }
  // A press that started on the board waits while the board is busy.
  if (!free && lastPosInBoard_) return;
  if (!board->Replayer()) HandleStickMoveBusy();
}

void StickComponent::HandleBoardMove(bool moveStick) {
  DudodBoard* board = BoardMain();
  if (!board || !board->HasLayers() || automation_->IsWorking()) return;
  if (board->CanUserMove()) {
    const Int2 uv = GetMouseUVPosition();
    DudodPiece* piece = board->LayerMain().GetPiece(uv.x, uv.y);
    // The focus changes only when the piece under the pointer does, so resting on one piece
    // doesn't restart its focus effect each frame.
    if (piece != focusPiece_.lock().get()) {
      HideFocus();
      if (piece) {
        focusPiece_ = piece->weak_from_this();
        if (IPieceView* view = piece->View()) view->ShowFocus();
      }
    }
    if (uv.x != lastU_ || uv.y != lastV_) HandlePieceMove(uv.x, uv.y);
    // The drag may have ended the game and the board with it.
    if (BoardMain() != board || Gone()) return;
    // The last cell is updated only after HandlePieceMove, which reads it as the cell the drag
    // comes from.
    lastU_ = uv.x;
    lastV_ = uv.y;
    // Once set, the flag stays until the next press. Going from cell (3, 4) to (3, 5) and back to
    // (3, 4) is still a drag, so the release won't pierce.
    if (uv.x != downU_ || uv.y != downV_) pressingMoved_ = true;
  }
  if (moveStick && stick_->StickEnabled) {
    const Engine::Vector2 local = MouseLocal();
    // The stick snaps to the middle of the pointer's column: with a width of 1 and no offset, x =
    // 3.7 gives 3 + 0.5 = 3.5. Its height stays the one from the press.
    UpdateLocalPosition(ColumnX(ColumnOf(local.x)) + CellWidth() * 0.5f, lastStickY_);
    // Leaving the grid ends the board part of this press: later frames slide the stick, and the
    // release is no longer taken as a tap on the board.
    if (!InGrid(local.x, local.y)) lastPosInBoard_ = false;
  }
}

void StickComponent::HandlePieceMove(std::int32_t u, std::int32_t v) {
  DudodBoard* board = BoardMain();
  if (!board || board->Config.PieceMoveDisabled) return;
  HideFocus();
  const std::int32_t fromU = lastU_, fromV = lastV_;
  // A move that the board refuses changes nothing else: no pierce is undone and no step is
  // recorded.
  if (!board->DoPieceMove(fromU, fromV, u, v)) return;
  // The step's pierces go back before the drag is recorded.
  steps_->UndoStickActions();
  board->RecordStep(Model::ReplayActionType::DragStart, fromU, fromV);
  board->RecordStep(Model::ReplayActionType::DragMove, u, v);
}

void StickComponent::HandleStickMoveBusy() {
  IStickBoardView* view = BoardView();
  if (!view || !stick_->StickEnabled) return;
  const Engine::Vector2 local = MouseLocal();
  const std::int32_t u = ColumnOf(local.x);
  const std::int32_t sizeU = view->BoardSizeU();
  // The pointer's x is followed freely inside the board and held just inside the outer columns
  // beyond it. With 8 columns of width 1 and no offset the limits are 7.9 and 0.1, so the stick's
  // own column stays within 0 to 7.
  float x = local.x;
  if (u > sizeU - 1)
    x = ColumnX(sizeU - 1) + 0.9f * CellWidth();
  else if (u < 0)
    x = ColumnX(0) + 0.1f * CellWidth();
  UpdateLocalPosition(x, lastStickY_);
  // Both heights are stored again after the move, so a later drag measures from here and not from
  // the original press.
  lastY_ = local.y;
  lastStickY_ = StickLocalY();
  lastU_ = GetStickU();
}

void StickComponent::HandleStickBack() {
  if (!stick_->StickEnabled) return;
  const Engine::Vector3 at = GetTransform().LocalPosition();
  const float rest = GetStickInitialY();
  // Below the rest height the idle stick keeps dropping and never climbs back.
  const float y = at.y >= rest ? rest : std::min(rest, at.y - StickBackSpeed);
  // At its rest height the idle stick stands on the board's middle line,
  // between the hand's cards, wherever a pierce or a slide left it: under
  // any other column its pieces would hang across a card. Where it stands
  // idle moves no pierce, which always goes up the tapped cell's column.
  const float x = at.y >= rest ? GetStickStartX() : at.x;
  UpdateLocalPosition(x, y);
  lastV_ = RowOf(y);
}


void StickComponent::HandleStickMove() {
  DudodBoard* board = BoardMain();
  IStickBoardView* view = BoardView();
  if (!board || !view || !board->HasLayers()) return;
  const Engine::Vector2 local = MouseLocal();
  const float cellHeight = view->CellHeight();
  const float cellWidth = view->CellWidth();
  const std::int32_t sizeU = view->BoardSizeU();
  const std::int32_t sizeV = view->BoardSizeV();
  const std::int32_t topRow = view->StickInitialV() + 2;

  // The stick keeps the distance to the pointer that it had at the press. Half a cell is added
  // before the row is read, so a stick standing half a cell below RowY(v) counts as being in row
  // v.
  float y = local.y + lastStickY_ - lastY_;
  std::int32_t row = RowOf(y + cellHeight * 0.5f);
  float x = local.x;
  // One row a call at most.
  if (lastV_ - row > 1) {
    // With lastV_ at 6 and the pointer in row 2, this call goes to row 5 and later calls follow.
    // No row between is passed without its own test and pierce.
    row = lastV_ - 1;
    y = RowY(row);
  }
  if (row >= topRow) {
    // Below the board the drag starts afresh from where the stick is.
    lastY_ = local.y;
    lastStickY_ = StickLocalY();
    lastU_ = GetStickU();
    lastV_ = GetStickV();
    row = topRow;
    y = RowY(row) - cellHeight * 0.5f - 0.01f;
  } else if (row < 0) {
    row = 0;
    y = RowY(0);
  }
  const std::int32_t pointerU = ColumnOf(x);
  if (pointerU > sizeU - 1)
    x = ColumnX(sizeU - 1) + 0.9f * cellWidth;
  else if (pointerU < 0)
    x = ColumnX(0) + 0.1f * cellWidth;
  std::int32_t u = ColumnOf(x);
  if (!board->TestBlockingStickUp(lastU_, row, true)) {
    // The stick stays in its last row, half a cell below RowY, the height that the row conversion
    // above maps back to the same row.
    row = lastV_;
    y = RowY(row) - cellHeight * 0.5f;
  }
  if (u != lastU_) {
    // The shaft fills the rows from the tip down to the board's bottom, so a step sideways needs
    // each of them free. One blocked row holds the stick at the near edge of its column, at 0.9 or
    // 0.1 of the width.
    const std::int32_t step = u > lastU_ ? 1 : -1;
    for (std::int32_t r = row; r <= sizeV - 1; ++r)
      if (!board->TestBlockingStickPan(lastU_ + step, r, true)) {
        x = ColumnX(lastU_) + (step > 0 ? 0.9f : 0.1f) * cellWidth;
        u = lastU_;
        break;
      }
  }
  // The upward test is repeated because the column may have changed since the first one. A full
  // stick also may not enter a cell that holds a piece, as it couldn't take it.
  if ((stick_->IsFull() && board->LayerMain().GetPiece(u, row)) || !board->TestBlockingStickUp(u, row, true)) {
    row = lastV_;
    y = RowY(row) - cellHeight * 0.5f;
  }
  UpdateLocalPosition(x, y);
  if (u != lastU_ || row != lastV_) {
    lastU_ = u;
    if (lastV_ - row > 1) {
      // Rows are pierced from the bottom up, with lastV_ set before each one: from 11 to row 9
      // this pierces 10 and then 9. The loop stops as soon as a pierce ends the stick.
      for (std::int32_t r = lastV_ - 1; r >= row && !Gone(); --r) {
        lastV_ = r;
        steps_->DoStickPierceAction(lastU_, lastV_, false, false);
      }
    } else {
      lastV_ = row;
      steps_->DoStickPierceAction(lastU_, lastV_, false, false);
    }
  }
  if (Gone() || BoardMain() != board) return;
  DudodPiece* focus = GetFocusPiece(lastU_, lastV_);
  if (focus != focusPiece_.lock().get()) {
    HideFocus();
    if (focus) {
      focusPiece_ = focus->weak_from_this();
      if (IPieceView* pieceView = focus->View()) pieceView->ShowFocus();
    }
  }
}

// Finds the piece the stick would take next, looking at its row and the two above: for v = 5 the
// rows 5, 4 and 3, in that order. Empty cells, pieces that can't go on the stick and cells blocked
// on the upper or lower layer are passed over. A full stick has no next piece.
DudodPiece* StickComponent::GetFocusPiece(std::int32_t u, std::int32_t v) {
  DudodBoard* board = BoardMain();
  if (!board || !board->HasLayers() || stick_->IsFull()) return nullptr;
  for (std::int32_t row : {v, v - 1, v - 2}) {
    DudodPiece* piece = board->LayerMain().GetPiece(u, row);
    if (!piece || !piece->CanPutInStick()) continue;
    const DudodPiece* up = board->LayerUp().GetPiece(u, row);
    const DudodPiece* down = board->LayerDown().GetPiece(u, row);
    if ((up && up->IsBlockingStickUp()) || (down && down->IsBlockingStickUp())) continue;
    return piece;
  }
  return nullptr;
}

}  // namespace Vavovi::Game
