/*
 * Tracks what a level still asks the player to collect and reports a win when nothing is left.
 * SetupLevelGoal picks the panel that matches the win condition and hands it the board; this has
 * to happen before pieces are offered, since collecting needs both. HandleCollect then marks a
 * piece as taken, lowers the real count at once and sends the piece's view flying to the panel.
 * The shown number, the collect event, the removal of the view and a win check follow when the
 * flight lands. Because the board or panel may vanish during a flight, the delayed steps look both
 * up again before using them.
 */
#include "game/view/goals/level_goals.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/board_states.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "game/view/goals/goal_widgets.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

constexpr const char* kPieceScoring = "Game_PieceScoring";
constexpr const char* kTowerCollected = "Vavovi.Functions.TowerCollected";

// An empty reference is skipped, so callers can pass scene links that were never filled.
void SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active) {
  if (auto* obj = o.Get()) obj->SetActive(active);
}

template <class C>
void SetActiveOf(const Engine::Ref<C>& c, bool active) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(active);
}

// Flies one piece: the view moves the share t*t of what is left each frame,
// with t summed in float from the frame times, and lands exactly on the goal
// at t >= 1. It lives on an object of its own, so it flies on while the goal
// panel is hidden, and goes with the scene.
class StraightGoalFlight final : public Engine::ComponentBase<StraightGoalFlight> {
public:
  std::string_view TypeName() const override { return "StraightGoalFlight"; }
  // Shared ownership keeps the piece alive until the landing, even after the board has let go of
  // it.
  std::shared_ptr<DudodPiece> Piece;
  Engine::Vector3 Goal;
  float EndScale = 1;
  float Duration = 1;
  std::function<void()> Landed;

  // The share applies to the distance still left, so the path depends on the frame times: at half
  // the duration a frame covers a quarter of the remaining way. The scale uses t itself and so
  // closes in faster than the position. A duration of zero or less lands on the first update.
  void OnUpdate() override {
    if (done_) return;
    time_ += GetWorld().GetTime().DeltaTime();
    const float t = Duration > 0 ? std::min(time_ / Duration, 1.0f) : 1.0f;
    IPieceView* view = Piece ? Piece->PieceView.get() : nullptr;
    // A view that dies on the way only stops the movement. Time keeps running, so Landed is still
    // called and the goal can finish its bookkeeping.
    const bool alive = view && view->IsAlive();
    if (t < 1) {
      if (alive) {
        const Engine::Vector3 at = view->GetWorldPosition();
        view->SetWorldPosition(at + (Goal - at) * (t * t));
        if (auto* obj = view->ViewObject()) {
          auto& tr = obj->GetTransform();
          const Engine::Vector3 s = tr.LocalScale();
          tr.SetLocalScale({s.x + t * (EndScale - s.x), s.y + t * (EndScale - s.y), s.z + t * (EndScale - s.z)});
        }
      }
      return;
    }
    done_ = true;
    if (alive) {
      view->SetWorldPosition(Goal);
      if (auto* obj = view->ViewObject()) obj->GetTransform().SetLocalScale({EndScale, EndScale, EndScale});
    }
    // The callback is moved to a local and run last, after this object has been given up for
    // destruction. It may then do as it likes with the scene, because no member is read after it.
    // done_ covers a further update arriving before the object is gone.
    auto landed = std::move(Landed);
    Piece.reset();
    GetWorld().Destroy(&GetSceneObject());
    if (landed) landed();
  }

private:
  float time_ = 0;
  bool done_ = false;
};

Engine::Vector3 ScaledBy(Engine::Vector3 v, float f) { return v * f; }

}  // namespace

void StartStraightGoalFlight(Engine::World& world, const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal,
                             float endScale, float duration, std::function<void()> landed) {
  auto* obj = world.CreateObject("GoalFlight");
  auto* flight = obj->AddComponent<StraightGoalFlight>();
  flight->Piece = piece;
  flight->Goal = goal;
  flight->EndScale = endScale;
  flight->Duration = duration;
  flight->Landed = std::move(landed);
}

// --- shared goal work ---

void LevelGoalComponent::StoreBoard(DudodBoard* board) {
  board_ = board;
  boardAlive_ = board ? board->TurnLifeToken() : std::weak_ptr<char>();
}

bool LevelGoalComponent::ScoreEarnsStar() const {
  if (!BoardAlive()) return false;
  const auto& setup = GamePlays::Setup();
  if (!setup) return false;
  // Truncated toward zero, as an integer cast of the float does; a score
  // past the 32-bit range counts as the range's end.
  const float total = board_->TotalScore();
  std::int32_t score = 0;
  // The limits are tested before the cast because casting a float outside the int32 range is
  // undefined. 2147483520 is the largest float below 2^31 and already gives INT32_MAX. An ordinary
  // 1999.9 becomes 1999.
  if (total >= 2147483520.0f) score = INT32_MAX;
  else if (total <= -2147483648.0f) score = INT32_MIN;
  else score = static_cast<std::int32_t>(total);
  return setup->GetStarByScore(score) > 0;
}

// Needs a live board, which both HandleCollect methods check first. The piece is marked as
// collected even when it has no view, so the rest of the method is display work only.
void LevelGoalComponent::TakePiece(DudodPiece& piece) {
  piece.Collected = true;
  IPieceView* view = piece.PieceView.get();
  if (!view || !view->IsAlive()) return;
  view->SetRenderOrder(99);
  view->DoPop(*board_, false);
  // Asked again because the pop just run may have ended the view.
  if (!view->IsAlive()) return;
  Engine::SceneObject* space = board_->BoardView() ? board_->BoardView()->PieceSpace() : nullptr;
  // The view moves up from the piece space to that object's parent, or stays under the piece space
  // if there is none. Its world position is read before the change and written back after it, so
  // the piece does not jump.
  Engine::SceneObject* boardObject = space && space->Parent() ? space->Parent() : space;
  if (boardObject) {
    const Engine::Vector3 world = view->GetWorldPosition();
    view->SetParent(boardObject);
    view->SetWorldPosition(world);
  }
}

// Works in stages: the view plays its scale effect, then calls start, which launches the flight,
// which calls land at the end. Without a live view the flight starts at once and, with the default
// flight, still takes the full duration before arrived runs.
void LevelGoalComponent::FlyPiece(const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal, float duration,
                                  std::function<void(DudodBoard&, DudodPiece&)> arrived) {
  Engine::Ref<LevelGoalComponent> self = GetRefAs<LevelGoalComponent>();
  Engine::World* world = &GetWorld();
  auto land = [self, piece, arrived]() {
    auto* goal = self.Get();
    // The level may have ended while the piece was in the air. In that case arrived is dropped
    // altogether, with no event, no removal of the view and no win check.
    if (!goal || goal->Gone() || !goal->BoardAlive()) return;
    arrived(*goal->board_, *piece);
  };
  auto start = [self, world, piece, goal, duration, land]() {
    // The world is held as a plain pointer and used only after the goal, which lives in that
    // world, has been found again.
    auto* g = self.Get();
    if (!g || g->Gone()) return;
    // A starter set in Flight replaces the straight flight. It has to call land itself when the
    // piece arrives, or the collection never completes.
    const GoalFlightStarter& fly = g->Flight ? g->Flight : GoalFlightStarter(StartStraightGoalFlight);
    fly(*world, piece, goal, 1.0f, duration, land);
  };
  IPieceView* view = piece->PieceView.get();
  if (view && view->IsAlive()) view->ScaleBeforeCollect(start);
  else start();
}

// --- counter slot ---

void LevelGoal_PieceCountComponent::OnStart() {
  // The x scale found here is the resting size that TextScaleEffect returns to, so it must be read
  // before any pulse has changed it.
  if (auto* t = TextCount.Get()) _initTextScale = t->GetTransform().LocalScale().x;
  SetActive(ImageFinish, false);
}

// The icon and the text are the slot's children and go with it.
void LevelGoal_PieceCountComponent::OnDestroy() { _iconDisplay = nullptr; }

void LevelGoal_PieceCountComponent::SetCondition(const std::shared_ptr<Infos::PopPieceCondition>& condition,
                                                 Infos::SizerTypes sizeCondition) {
  // Thrown before anything is changed, so the slot keeps its former condition, icon and count.
  if (!condition) throw Vessa::ArgumentNullException("condition");
  _condition = condition;
  _sizeCondition = sizeCondition;
  const float s = sizeCondition == Infos::SizerTypes::Small ? IconScaleSmall : IconScale;
  _iconScale = {s, s, 0};
  // A slot is used again when a new goal is set up. Without this, the former icon would stay
  // beneath the new one.
  if (auto* old = _iconDisplay.Get()) GetWorld().Destroy(old);
  _iconDisplay = nullptr;
  if (auto* prefab = PieceImagePrefab.Get()) {
    Engine::SceneObject* icon = GetWorld().Instantiate(prefab, &GetSceneObject());
    if (icon) {
      icon->SetActive(true);
      if (auto info = Infos::PieceInfoManager::Global().GetInfo(condition->Piece, false)) {
        // The kind's own picture where a pack gives one, else its shape's.
        Engine::SpritePtr sprite = FindPieceKindSprite(GetWorld().GetResources(), *info);
        if (!sprite) sprite = info->GetPieceSprite();
        // An Image takes the sprite even when none was found, while a SpriteRenderer keeps the
        // prefab's picture in that case. A piece with no info leaves the prefab untouched.
        if (auto* image = icon->GetComponent<Engine::Image>()) {
          image->SetSprite(sprite);
        } else if (auto* renderer = icon->GetComponent<Engine::SpriteRenderer>(); renderer && sprite) {
          renderer->SetSprite(sprite);
        }
      }
      icon->SetAsFirstSibling();
      icon->GetTransform().SetLocalPosition({IconOffsetX, IconOffsetY, 0});
      icon->GetTransform().SetLocalScale(_iconScale);
      _iconDisplay = icon->GetRef();
    }
  }
  SetRestCount(condition->Count, true);
}

void LevelGoal_PieceCountComponent::WriteCount() {
  if (auto* t = TextCount.Get()) t->SetText(std::to_string(_count));
}

// With update false only the number changes and the screen keeps the old value until an effect
// writes it. From 3, a popped piece makes the count 2 while the text still reads 3 until the
// landing. With update true, a value below 1 swaps the text for the finish mark.
void LevelGoal_PieceCountComponent::SetRestCount(std::int32_t value, bool update) {
  _count = value;
  if (!update || !TextCount) return;
  WriteCount();
  const bool done = value < 1;
  TextCount->GetSceneObject().SetActive(!done);
  SetActive(ImageFinish, done);
}

std::optional<Engine::Vector3> LevelGoal_PieceCountComponent::GetPiecePosition() const {
  auto* icon = _iconDisplay.Get();
  // A finished slot offers no target, and this is what makes
  // LevelGoalPopPieceComponent::HandleCollect refuse further pieces of that kind.
  if (_count <= 0 || !icon) return std::nullopt;
  const Engine::Vector3 p = icon->GetTransform().Position();
  return Engine::Vector3{p.x + IconTargetOffsetX, p.y + IconTargetOffsetY, 0};
}

void LevelGoal_PieceCountComponent::PieceScaleEffect() {
  auto* icon = _iconDisplay.Get();
  if (!icon) return;
  // Writes the current count, not one less than the shown one. If two of 5 pieces are in the air,
  // the first landing already shows 3.
  SetRestCount(_count, true);
  // Pieces can land closer together than the 0.2 s this pulse lasts. The running pulse is stopped
  // so that two do not drive the same scale, and the target set on the sequence ties it to the
  // icon for the next Kill. Both steps aim at fixed sizes, so a pulse cut short leaves no lasting
  // growth.
  GetWorld().Tweens().Kill(icon);
  auto seq = Engine::Tweens::CreateSequence(GetWorld());
  seq->SetTarget(icon->GetRef());
  auto& tr = icon->GetTransform();
  auto up = Engine::Tweens::Scale(tr, ScaledBy(_iconScale, 1.5f), 0.1f);
  up->SetEase(Engine::Ease::Linear);
  auto down = Engine::Tweens::Scale(tr, _iconScale, 0.1f);
  down->SetEase(Engine::Ease::Linear);
  seq->Append(up);
  seq->Append(down);
}

void LevelGoal_PieceCountComponent::PreviewScaleUpEffect(float delay) {
  auto* icon = _iconDisplay.Get();
  if (!icon) return;
  // Set at once, so the icon stays invisible during the delay instead of showing at full size and
  // then vanishing.
  icon->GetTransform().SetLocalScale({0, 0, 0});
  auto t = Engine::Tweens::Scale(icon->GetTransform(), _iconScale, 0.5f);
  t->SetEase(Engine::Ease::OutBack).SetDelay(delay);
}

void LevelGoal_PieceCountComponent::TextScaleEffect() {
  auto* text = TextCount.Get();
  if (!text) return;
  GetWorld().Tweens().Kill(&text->GetSceneObject());
  // Updates the digits only. Unlike SetRestCount, it does not switch between the text and the
  // finish mark.
  WriteCount();
  const float t = _initTextScale;
  auto seq = Engine::Tweens::CreateSequence(GetWorld());
  seq->SetTarget(text->GetSceneObject().GetRef());
  auto& tr = text->GetTransform();
  auto up = Engine::Tweens::Scale(tr, Engine::Vector3{1.5f * t, 1.5f * t, 1}, 0.1f);
  up->SetEase(Engine::Ease::Linear);
  auto down = Engine::Tweens::Scale(tr, Engine::Vector3{t, t, 1}, 0.1f);
  down->SetEase(Engine::Ease::Linear);
  seq->Append(up);
  seq->Append(down);
}

// --- pop-piece goal ---

std::array<LevelGoal_PieceCountComponent*, 4> LevelGoalPopPieceComponent::Slots() const {
  // The order matters: entry i is paired with entry i of the condition's pieces. An entry is null
  // where the scene has no such slot.
  return {Goal1.Get(), Goal2.Get(), Goal3.Get(), Goal4.Get()};
}

void LevelGoalPopPieceComponent::OnStart() {
  CheckMarkOriginPosition();
  SetActive(BackGround, false);
}

void LevelGoalPopPieceComponent::CheckMarkOriginPosition() {
  // A zero position stands for not recorded yet, so later calls keep the first values. Several
  // entry points call this because any of them may come first. ShowPreview must do so before it
  // moves the panel, or it would record the preview place as the resting place.
  if (!(_levelGoalPos == Engine::Vector3::Zero())) return;
  _levelGoalPos = GetTransform().LocalPosition();
  _levelGoalScale = GetTransform().LocalScale();
}

void LevelGoalPopPieceComponent::SetupGoal(DudodBoard* board,
                                           const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  StoreBoard(board);
  auto pop = std::dynamic_pointer_cast<Infos::LevelWinCondition_PopPiece>(condition);
  if (!pop) {
    // The old condition is dropped before throwing, so a failed setup does not leave the goal
    // listing targets of the previous level.
    _condition = nullptr;
    throw Vessa::InvalidOperationException();
  }
  _condition = pop;
  for (auto& [key, counter] : _popPieceCounters) SetActiveOf(counter, true);
  _popPieceCounters.clear();
  const auto slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    LevelGoal_PieceCountComponent* slot = slots[i];
    if (!slot) continue;
    // With two pieces in the condition, Goal1 and Goal2 are shown and Goal3 and Goal4 are hidden.
    // Pieces past the fourth get no counter.
    if (i < pop->Pieces.size() && pop->Pieces[i]) {
      const auto& c = pop->Pieces[i];
      slot->GetSceneObject().SetActive(true);
      slot->SetCondition(c, c->Sizer);
      // A later condition with the same key takes that key's pieces.
      _popPieceCounters[c->Piece] = slot->GetRefAs<LevelGoal_PieceCountComponent>();
    } else {
      slot->GetSceneObject().SetActive(false);
    }
  }
}

void LevelGoalPopPieceComponent::SetupCounter() {
  if (Gone()) return;
  CheckMarkOriginPosition();
  GetSceneObject().SetActive(true);
}

// The panel grows for 1 s at the preview place, waits for delay, then moves and scales back to its
// recorded place in 0.7 s. A delay of 0.5 makes 2.2 s in all.
void LevelGoalPopPieceComponent::ShowPreview(float delay) {
  if (Gone()) return;
  CheckMarkOriginPosition();
  auto& tr = GetTransform();
  GetSceneObject().SetActive(true);
  SetActive(BackGround, true);
  tr.SetLocalPosition(PreviewPosition);
  tr.SetLocalScale({0, 0, 0});
  SetActive(LevelGoalText, true);
  auto grow = Engine::Tweens::Scale(tr, PreviewScale, 1.0f);
  grow->SetEase(Engine::Ease::OutBack);
  const auto slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) slots[i]->PreviewScaleUpEffect(0.5f + 0.1f * static_cast<float>(i));
  Engine::Ref<LevelGoalPopPieceComponent> self = GetRefAs<LevelGoalPopPieceComponent>();
  // The callbacks hold a reference rather than this, because the panel may be destroyed before the
  // tweens finish.
  grow->OnComplete([self, delay] {
    auto* me = self.Get();
    if (!me) return;
    auto& t = me->GetTransform();
    auto move = Engine::Tweens::MoveLocal(t, me->_levelGoalPos, 0.7f);
    move->SetEase(Engine::Ease::InOutCubic).SetDelay(delay);
    move->OnStart([self] {
      if (auto* m = self.Get()) SetActive(m->BackGround, false);
    });
    move->OnComplete([self] {
      if (auto* m = self.Get()) {
        SetActive(m->LevelGoalText, false);
        SetActive(m->BackGround, false);
      }
    });
    auto scale = Engine::Tweens::Scale(t, me->_levelGoalScale, 0.7f);
    scale->SetEase(Engine::Ease::InOutCubic).SetDelay(delay);
  });
}

void LevelGoalPopPieceComponent::HidePreview() {
  if (Gone()) return;
  GetSceneObject().SetActive(false);
}

LevelGoal_PieceCountComponent* LevelGoalPopPieceComponent::GetPieceCounter(std::string_view typeId) const {
  auto it = _popPieceCounters.find(typeId);
  return it == _popPieceCounters.end() ? nullptr : it->second.Get();
}

// A Large counter takes only pieces that are not small and a Small counter only small ones. With
// another size setting the counter takes both.
LevelGoal_PieceCountComponent* LevelGoalPopPieceComponent::GetPieceCounter(std::string_view typeId,
                                                                           bool isSmall) const {
  auto* counter = GetPieceCounter(typeId);
  if (!counter) return nullptr;
  switch (counter->SizeCondition()) {
    case Infos::SizerTypes::Large: return isSmall ? nullptr : counter;
    case Infos::SizerTypes::Small: return isSmall ? counter : nullptr;
    default: return counter;
  }
}

std::optional<Engine::Vector3> LevelGoalPopPieceComponent::GetPieceCounterPosition(std::string_view typeId,
                                                                                   bool isSmall) const {
  auto* counter = GetPieceCounter(typeId, isSmall);
  if (!counter) return std::nullopt;
  return counter->GetPiecePosition();
}

// 0 is returned both for a finished target and for a type that is no target at all.
// ContainsPieceCounter tells the two apart.
std::int32_t LevelGoalPopPieceComponent::GetTargetRest(std::string_view typeId) const {
  auto* counter = GetPieceCounter(typeId);
  return counter ? counter->RestCount() : 0;
}

std::vector<std::string> LevelGoalPopPieceComponent::GetTargets() const {
  std::vector<std::string> keys;
  if (!_condition) return keys;
  // In the condition's order, each key once.
  for (const auto& c : _condition->Pieces)
    if (c && _popPieceCounters.count(c->Piece) && std::find(keys.begin(), keys.end(), c->Piece) == keys.end())
      keys.push_back(c->Piece);
  return keys;
}

bool LevelGoalPopPieceComponent::ContainsPieceCounter(std::string_view typeId) const {
  return _popPieceCounters.find(typeId) != _popPieceCounters.end();
}

void LevelGoalPopPieceComponent::NotifyPiecePopped(std::string_view typeId, bool isSmall) {
  auto* counter = GetPieceCounter(typeId, isSmall);
  if (!counter) return;
  // Stops at 0, and passes false so that the visible number waits for the piece to land.
  counter->SetRestCount(std::max(0, counter->RestCount() - 1), false);
}

// A goal that is gone gives 0 here, while CheckWin_PopPiece gives false for it, so a zero sum
// alone does not prove a win.
std::int32_t LevelGoalPopPieceComponent::RestTargetCount() const {
  if (Gone()) return 0;
  std::int32_t sum = 0;
  for (const auto& [key, counter] : _popPieceCounters)
    if (auto* c = counter.Get()) sum += c->RestCount();
  return sum;
}

bool LevelGoalPopPieceComponent::CheckWin_PopPiece() const {
  if (Gone()) return false;
  for (const auto& [key, counter] : _popPieceCounters)
    if (auto* c = counter.Get(); c && c->RestCount() != 0) return false;
  return true;
}

bool LevelGoalPopPieceComponent::IsTargetPiece(const DudodPiece& piece) const {
  return IsTargetPieceType(piece.PrimaryTypeId(), piece.IsSmall());
}

bool LevelGoalPopPieceComponent::IsTargetPieceType(std::string_view typeId, bool isSmall) const {
  if (Gone()) return false;
  auto* counter = GetPieceCounter(typeId, isSmall);
  return counter && counter->RestCount() > 0;
}

void LevelGoalPopPieceComponent::PieceCounterScaleEffect(std::string_view typeId) {
  if (auto* counter = GetPieceCounter(typeId)) counter->PieceScaleEffect();
}

bool LevelGoalPopPieceComponent::HandleCollect(DudodPiece& piece, std::function<void()> winResult) {
  if (Gone() || !BoardAlive()) return false;
  const std::string key = piece.PrimaryTypeId();
  const bool small = piece.IsSmall();
  // The target is read before the count drops. For the last piece the count goes from 1 to 0,
  // after which GetPieceCounterPosition would return nothing.
  const auto target = GetPieceCounterPosition(key, small);
  if (!target) return false;
  // The piece must already be owned by a shared_ptr. This copy keeps it alive through the pop and
  // the flight, whatever the board does with its own.
  std::shared_ptr<DudodPiece> held = piece.shared_from_this();
  TakePiece(piece);
  FlyPiece(held, {target->x, target->y, -15}, 1.5f,
           [self = GetRefAs<LevelGoalPopPieceComponent>(), key, winResult](DudodBoard& board, DudodPiece& p) {
             BoardZozad::PlaySound(std::string(kPieceScoring));
             // The event goes out before the panel is looked up again, since its handlers may
             // remove the panel.
             p.Send_OnPieceCollect(board);
             auto* me = self.Get();
             if (!me) return;
             me->PieceCounterScaleEffect(key);
             if (p.PieceView && p.PieceView->IsAlive()) p.PieceView->Destroy();
             // Every landing checks for a win. With the last two pieces both in the air the count
             // is already 0, so each of them calls winResult, which therefore has to bear repeated
             // calls.
             if (me->CheckWin_PopPiece() && winResult) winResult();
           });
  // FlyPiece only starts the flight. The count falls here, so the landing callback, which runs in
  // a later frame with the default flight, sees the new value.
  NotifyPiecePopped(key, small);
  return true;
}

// --- tower and boss goals ---

void CountingGoalComponent::OnStart() { _originScale = GetTransform().LocalScale(); }

// A cloned panel must write to its own text and icon, so the references are mapped to the copies.
void CountingGoalComponent::RemapReferences(const Engine::CloneMap& map) {
  GoalText = map.Remap(GoalText);
  Icon = map.Remap(Icon);
}

void CountingGoalComponent::ShowCount(std::int32_t count) {
  if (auto* text = GoalText.Get()) text->UpdateText(std::to_string(count));
}

void CountingGoalComponent::DisplayRestIncr() {
  // Falls by one for each landing but never below the real count. With 5 shown and 3 left, two
  // landings show 4 and then 3. If the real count has risen to 7 meanwhile, the display jumps up
  // to 7.
  _restCountDisplay = std::max(_restCountDisplay - 1, RealCount());
  ShowCount(_restCountDisplay);
}

bool CountingGoalComponent::HandleCollect(DudodPiece& piece, std::function<void()> winResult) {
  if (Gone() || !BoardAlive()) return false;
  if (!Takes(piece)) return false;
  std::shared_ptr<DudodPiece> held = piece.shared_from_this();
  TakePiece(piece);
  CountTaken();
  FlyPiece(held, {_goalPosGlobal.x, _goalPosGlobal.y, -15}, 1.0f,
           [self = GetRefAs<CountingGoalComponent>(), winResult](DudodBoard& board, DudodPiece& p) {
             auto* me = self.Get();
             if (!me) return;
             me->DisplayRestIncr();
             auto& world = me->GetWorld();
             world.Tweens().Kill(&me->GetSceneObject());
             auto& tr = me->GetTransform();
             // A yoyo tween returns to the scale it started from. Without stopping the old pulse
             // and resetting the scale, a second landing in mid-pulse would start enlarged and
             // leave the panel that way.
             tr.SetLocalScale(me->_originScale);
             auto pulse = Engine::Tweens::Scale(tr, 1.4f, 0.2f);
             pulse->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo);
             BoardZozad::PlaySound(std::string(kPieceScoring));
             p.Send_OnPieceCollect(board);
             if (p.PieceView && p.PieceView->IsAlive()) p.PieceView->Destroy();
             // Counted afresh because the board may have changed since the piece was taken.
             me->Recount();
             if (me->RealCount() == 0 && winResult) winResult();
           });
  BoardZozad::DoControllerEvent(std::string(kTowerCollected));
  // The win is tested at the take as well as at the landing, so winResult can run more than once.
  // The pop-piece goal waits for the landing.
  Recount();
  // Through the main-thread queue: it runs at the next tick, after the
  // board has finished this pop. Queued at every take while nothing is left.
  if (RealCount() == 0 && winResult) Vessa::QueuedAction::Do(winResult);
  return true;
}

void LevelGoalBossComponent::RemapReferences(const Engine::CloneMap& map) {
  CountingGoalComponent::RemapReferences(map);
  Preview = map.Remap(Preview);
}

void LevelGoalBossComponent::SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  StoreBoard(board);
  auto boss = std::dynamic_pointer_cast<Infos::LevelWinCondition_DefeatBoss>(condition);
  if (!boss) {
    _condition = nullptr;
    throw Vessa::InvalidOperationException();
  }
  _condition = boss;
  // The list keeps the condition's order for the preview, and the set answers the lookups in
  // IsTargetPiece.
  _pieceKeyList.clear();
  _pieceKeys.clear();
  for (const auto& key : boss->Pieces) {
    _pieceKeyList.push_back(key);
    _pieceKeys.insert(key);
  }
  // Read once, so TowerAnchor has to be set before SetupGoal, and later movement of the anchor is
  // not followed. Without it, pieces fly to x and y zero.
  _goalPosGlobal = TowerAnchor ? TowerAnchor() : Engine::Vector3{};
  _restBossCount = boss->Count;
  _restCountDisplay = boss->Count;
}

void LevelGoalBossComponent::SetupCounter() {
  if (Gone()) return;
  SetActiveOf(GoalText, true);
  SetActiveOf(Icon, true);
  ShowCount(_restBossCount);
  if (auto* icon = Icon.Get()) icon->UpdateIndex(1);
}

void LevelGoalBossComponent::ShowPreview(float delay) {
  if (Gone()) return;
  SetupCounter();
  // With no keys there is nothing to preview, but the counter has been set up by then.
  if (_pieceKeyList.empty()) return;
  if (auto* preview = Preview.Get()) preview->ShowPreview(_pieceKeyList, delay);
}

bool LevelGoalBossComponent::IsTargetPiece(const DudodPiece& piece) const {
  // Matches by key alone, so a boss piece still counts as a target when none are left to defeat.
  // CountTaken holds the number at 0 in that case.
  return _pieceKeys.find(piece.Info().Key) != _pieceKeys.end();
}

bool LevelGoalBossComponent::IsTargetPieceType(std::string_view typeId, bool) const {
  return _pieceKeys.find(typeId) != _pieceKeys.end();
}

void LevelGoalBossComponent::CountTaken() { _restBossCount = std::max(0, _restBossCount - 1); }

void LevelGoalTowerComponent::SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  StoreBoard(board);
  auto battle = std::dynamic_pointer_cast<Infos::LevelWinCondition_Battle>(condition);
  if (!battle) {
    _condition = nullptr;
    throw Vessa::InvalidOperationException();
  }
  _condition = battle;
  // No count is taken here. SetupCounter gets it by scanning the board.
  _goalPosGlobal = TowerAnchor ? TowerAnchor() : Engine::Vector3{};
}

// Counts from the pieces on the main and lower layers instead of subtracting, so towers that
// appear or vanish in other ways are included. Each tower adds its StackNum: two towers with 1 and
// 3 give 4. If the board is gone, the last count stays.
void LevelGoalTowerComponent::UpdateRest() {
  if (!BoardAlive()) return;
  std::int32_t count = 0;
  for (BoardLayer* layer : {&board_->LayerMain(), &board_->LayerDown()})
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeVAll(); ++v)
        if (DudodPiece* p = layer->GetPiece(u, v); p && p->Info().IsBattleTower) count += p->Info().StackNum;
  _restTowerCount = count;
}

void LevelGoalTowerComponent::SetupCounter() {
  if (Gone()) return;
  SetActiveOf(GoalText, true);
  SetActiveOf(Icon, true);
  UpdateRest();
  ShowCount(_restTowerCount);
  // The shown and the real count start equal. DisplayRestIncr then lets the shown one trail behind
  // while pieces fly.
  _restCountDisplay = _restTowerCount;
  if (auto* icon = Icon.Get()) icon->UpdateIndex(0);
}

void LevelGoalTowerComponent::ShowPreview(float) {
  if (Gone()) return;
  UpdateRest();
  // The delay is ignored and _restCountDisplay is left alone, so only the text changes.
  ShowCount(_restTowerCount);
}

bool LevelGoalTowerComponent::IsTargetPiece(const DudodPiece& piece) const { return piece.Info().IsBattleTower; }

bool LevelGoalTowerComponent::IsTargetPieceType(std::string_view typeId, bool) const {
  auto info = Infos::PieceInfoManager::Global().GetInfo(typeId, false);
  return info && info->IsBattleTower;
}

// --- free battle ---

// The text and icon are given by code, no scene key.
void LevelGoalFreeBattleComponent::RemapReferences(const Engine::CloneMap& map) {
  GoalText = map.Remap(GoalText);
  Icon = map.Remap(Icon);
}

void LevelGoalFreeBattleComponent::SetupGoal(DudodBoard* board,
                                             const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  StoreBoard(board);
  // The condition is checked but not kept, since this goal has no pieces to count.
  if (!std::dynamic_pointer_cast<Infos::LevelWinCondition_FreeBattle>(condition))
    throw Vessa::InvalidOperationException();
}

void LevelGoalFreeBattleComponent::SetupCounter() {
  if (Gone()) return;
  SetActive(GoalText, false);
  SetActive(Icon, false);
}

// --- the board view's part ---

std::shared_ptr<LevelGoalComponent> SetupLevelGoal(const LevelGoalPanels& panels, DudodBoard* board,
                                                   const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  // The scene may lack any of the panels: those are skipped.
  SetActiveOf(panels.PopPiece, false);
  SetActiveOf(panels.Tower, false);
  SetActiveOf(panels.Boss, false);
  SetActiveOf(panels.FreeBattle, false);
  // By now all the panels are hidden, so a level without a condition shows none and has no goal
  // object.
  if (!condition) return nullptr;
  LevelGoalComponent* goal = nullptr;
  // The first matching type decides. If its panel is missing, the result is null and the other
  // types are not tried.
  if (std::dynamic_pointer_cast<Infos::LevelWinCondition_PopPiece>(condition)) goal = panels.PopPiece.Get();
  else if (std::dynamic_pointer_cast<Infos::LevelWinCondition_Battle>(condition)) goal = panels.Tower.Get();
  else if (std::dynamic_pointer_cast<Infos::LevelWinCondition_DefeatBoss>(condition)) goal = panels.Boss.Get();
  else if (std::dynamic_pointer_cast<Infos::LevelWinCondition_FreeBattle>(condition)) goal = panels.FreeBattle.Get();
  if (!goal) return nullptr;
  goal->GetSceneObject().SetActive(true);
  goal->SetupGoal(board, condition);
  return std::dynamic_pointer_cast<LevelGoalComponent>(goal->shared_from_this());
}

// The hook holds a plain pointer to the board that stores it, so a copy must not be called once
// that board is gone. It acts only while the board is Idle, which makes further win reports do
// nothing after the board has left that state.
void InstallGoalWinResult(DudodBoard& board) {
  DudodBoard* b = &board;
  board.GoalWinResultHook = [b] {
    if (b->ActionState() == BoardActionStates::Idle) b->GotoState(BoardActionStates::GameResult, 1.5f);
  };
}

const Engine::FieldTable& LevelGoal_PieceCountComponent::Fields() {
  using C = LevelGoal_PieceCountComponent;
  using Engine::Field;
  // Built once, on the first call. The strings are the keys under which scene data names the
  // members, so renaming one means changing the scenes as well.
  static const Engine::FieldTable table({
      Field("TextCount", &C::TextCount),
      Field("ImageFinish", &C::ImageFinish),
      Field("PieceImagePrefab", &C::PieceImagePrefab),
      Field("IconOffsetX", &C::IconOffsetX),
      Field("IconOffsetY", &C::IconOffsetY),
      Field("IconTargetOffsetX", &C::IconTargetOffsetX),
      Field("IconTargetOffsetY", &C::IconTargetOffsetY),
      Field("IconScale", &C::IconScale),
      Field("IconScaleSmall", &C::IconScaleSmall),
  });
  return table;
}

const Engine::FieldTable& LevelGoalPopPieceComponent::Fields() {
  using C = LevelGoalPopPieceComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Goal1", &C::Goal1),
      Field("Goal2", &C::Goal2),
      Field("Goal3", &C::Goal3),
      Field("Goal4", &C::Goal4),
      Field("BackGround", &C::BackGround),
      Field("LevelGoalText", &C::LevelGoalText),
      Field("PreviewPosition", &C::PreviewPosition),
      Field("PreviewScale", &C::PreviewScale),
  });
  return table;
}

const Engine::FieldTable& LevelGoalBossComponent::Fields() {
  using C = LevelGoalBossComponent;
  using Engine::Field;
  // Preview is marked optional so that a scene may leave it out, and ShowPreview then shows the
  // counter alone.
  static const Engine::FieldTable table({
      Field("GoalText", &C::GoalText),
      Field("Icon", &C::Icon),
      Field("Preview", &C::Preview).Optional(),
  });
  return table;
}

const Engine::FieldTable& LevelGoalTowerComponent::Fields() {
  using C = LevelGoalTowerComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("GoalText", &C::GoalText),
      Field("Icon", &C::Icon),
  });
  return table;
}

}  // namespace Vavovi::Game
