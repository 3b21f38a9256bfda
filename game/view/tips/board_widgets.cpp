#include "game/view/tips/board_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/direction_group.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/magic_items.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

void AnimatedImage::SetFrame(std::int32_t frame) {
  if (frame == _frame) return;
  const auto last = static_cast<std::int32_t>(Sprites.size()) - 1;
  _frame = frame < 1 ? 0 : std::min(frame, std::max(last, 0));
}

void AnimatedImage::OnStart() {
  Engine::SceneObject& obj = GetSceneObject();
  if (auto* image = obj.GetComponent<Engine::Image>()) _image = image->GetRefAs<Engine::Image>();
  if (auto* renderer = obj.GetComponent<Engine::SpriteRenderer>())
    _renderer = renderer->GetRefAs<Engine::SpriteRenderer>();
  if (Sprites.empty()) return;
  if (Engine::Image* image = _image.Get()) image->SetSprite(Sprites[0]);
  if (Engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(Sprites[0]);
}

void AnimatedImage::OnUpdate() {
  if (Sprites.size() < 2 || (!_image.Get() && !_renderer.Get())) return;
  if (!(FrameTime > 0)) return;
  _time += GetWorld().GetTime().DeltaTime();
  // A time that is no number (or none that counts) starts the count again.
  if (!std::isfinite(_time)) _time = 0;
  if (!(_time > FrameTime)) return;
  // The steps due are counted by division, not by subtracting FrameTime
  // until the time is used up: a tiny FrameTime from a scene file would
  // otherwise make one frame loop for ever. A frame steps only once the
  // time run is strictly more than FrameTime, so what is left is in
  // (0, FrameTime].
  const double frameTime = FrameTime;
  double rest = std::fmod(static_cast<double>(_time), frameTime);
  if (rest <= 0) rest = frameTime;
  const double due = std::round((static_cast<double>(_time) - rest) / frameTime);
  _time = static_cast<float>(rest);
  constexpr double kMaxDue = 4.0e18;  // within int64
  std::int64_t steps = !(due >= 1) ? 0 : due >= kMaxDue ? static_cast<std::int64_t>(kMaxDue) : static_cast<std::int64_t>(due);
  if (PlayMode == PlayModes::Stop || Loop == 0 || steps < 1) return;
  // One step first: a frame set from outside (or the first frame of a
  // Yoyo) may stand outside the cycle the frames then run in.
  Step();
  if (IsPendingDestroy() || --steps < 1) return;
  // Repeat passes every frame once per pass; Yoyo goes there and back, a
  // pass each way. Whole cycles beyond what can still show are skipped, so
  // the walk below is bounded by a few cycles whatever the time asked for.
  const auto count = static_cast<std::int64_t>(Sprites.size());
  const std::int64_t cycle = PlayMode == PlayModes::Yoyo ? 2 * (count - 1) : count;
  const std::int64_t passesPerCycle = PlayMode == PlayModes::Yoyo ? 2 : 1;
  if (Loop < 0) {
    if (steps > cycle) steps = cycle + steps % cycle;
  } else if (Loop > 0) {
    // More than one cycle of passes is kept, so the skipped cycles never
    // reach the last pass, whose end (and destroy) stays in the walk.
    const std::int64_t skipped =
        std::min(steps / cycle, (static_cast<std::int64_t>(Loop) - 1) / passesPerCycle) - 1;
    if (skipped > 0) {
      steps -= skipped * cycle;
      Loop -= static_cast<std::int32_t>(skipped * passesPerCycle);
    }
  }
  for (std::int64_t i = 0; i < steps && Loop != 0; ++i) {
    Step();
    if (IsPendingDestroy()) return;
  }
}

void AnimatedImage::Step() {
  if (PlayMode == PlayModes::Stop || Loop == 0) return;
  const auto count = static_cast<std::int32_t>(Sprites.size());
  if (Revert) {
    if (_frame > 0) {
      --_frame;
    } else {
      if (Loop > 0) --Loop;
      if (Loop == 0) {
        if (AutoDestroy) GetWorld().Destroy(&GetSceneObject());
      } else if (PlayMode == PlayModes::Yoyo) {
        Revert = false;
        _frame = std::min(1, count - 1);
      } else {
        _frame = count - 1;
      }
    }
  } else {
    if (_frame < count - 1) {
      ++_frame;
    } else {
      if (Loop > 0) --Loop;
      if (Loop != 0) {
        if (PlayMode == PlayModes::Yoyo) {
          _frame = std::max(count - 2, 0);
          Revert = true;
        } else {
          _frame = 0;
        }
      } else if (AutoDestroy) {
        GetWorld().Destroy(&GetSceneObject());
      }
    }
  }
  if (Loop != 0) Show();
}

void AnimatedImage::Show() {
  if (_frame < 0 || static_cast<std::size_t>(_frame) >= Sprites.size()) return;
  if (Engine::Image* image = _image.Get()) image->SetSprite(Sprites[static_cast<std::size_t>(_frame)]);
  if (Engine::SpriteRenderer* renderer = _renderer.Get())
    renderer->SetSprite(Sprites[static_cast<std::size_t>(_frame)]);
}

void BoardDirectionMove::OnStart() {
  if (Board) return;
  if (auto* view = GetSceneObject().GetComponent<BoardComponent>()) Board = view->BoardMain().get();
}

void BoardDirectionMove::OnUpdate() {
  time -= GetWorld().GetTime().DeltaTime();
  if (time > 0) return;
  time = MoveDuration;
  StepChain();
}

void BoardDirectionMove::StepChain() {
  if (!Board) return;
  const DirectionGroup& group = Board->Directions;
  if (_lineIndex >= group.ChainCount()) return;
  const DirectionList& chain = group.GetChain(_lineIndex);
  if (_posIndex >= chain.Count()) return;
  const Int2 cell = chain.GetPosition(_posIndex);
  if (DudodPiece* piece = Board->LayerDirection().GetPiece(cell.x, cell.y)) piece->Send_DirectionIndicate();
  if (++_posIndex < chain.Count()) return;
  _posIndex = 0;
  if (++_lineIndex >= group.ChainCount()) {
    time = WaitDuration;
    _lineIndex = 0;
  }
}


void BoardUIComponent::SetSettingButtonVisible(bool visible) {
  if (Engine::SceneObject* button = SettingButton.Get()) button->SetActive(visible);
}

const Engine::FieldTable& BoardUIComponent::Fields() {
  using C = BoardUIComponent;
  static const Engine::FieldTable table({
      Engine::Field("SettingButton", &C::SettingButton).Optional(),
      Engine::Field("SkillGroup", &C::SkillGroup).Optional(),
      Engine::Field("HighlightMoveAera", &C::HighlightMoveAera).Optional(),
      Engine::Field("WindowShow", &C::WindowShow),
  });
  return table;
}

void BoardUIComponent::SetMagicItemGroupVisible(bool visible) {
  Engine::SceneObject* group = SkillGroup.Get();
  if (!group) return;
  group->SetActive(visible);
  if (auto* bar = group->GetComponent<GameMagicItemList>()) bar->GameItemDisplay();
}

void BoardUIComponent::OnApplicationQuit() {
  Vessa::Rez::RezAction<> quit(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("App.Actions.OnApplicationQuit"));
  quit.Invoke();
}

}  // namespace Vavovi::Game
