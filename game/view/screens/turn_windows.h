#pragma once
// Two self-running pop-ups: the turn banner of a battle, which announces
// whose turn it is, and the stick-upgrade pop-up of the main screen, which
// shows the old stick turning into the new one and then removes itself.
//
// Threads: main thread only; the animations run in the tween phase.
#include <memory>
#include <string_view>

#include "framework/engine/indexed_image.h"
#include "framework/foundation/disposable.h"
#include "model/pets/board_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class Sequence;
class Text;
}  // namespace Engine

namespace Vavovi::Game {

class DudodBoard;

// The banner's picture and text key for a side: the defender's for any side
// but the player's.
struct TurnBanner {
  int ImageIndex = 0;
  const char* TextKey = "";
};
TurnBanner TurnBannerFor(Model::PlayerSides side);

class TurnDialogComponent final : public Engine::ComponentBase<TurnDialogComponent> {
public:
  std::string_view TypeName() const override { return "TurnDialogComponent"; }

  // The board model whose goal decides whether a banner may show; found in
  // the world's board view when unset.
  const DudodBoard* Board = nullptr;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> TurnImage;
  Engine::Ref<Engine::Text> Message;
  Engine::Vector3 _originScale = Engine::Vector3::One();

  // A banner for `side`, only over a goal in battle mode.
  void OnShowTurnDialog(Model::PlayerSides side);
  // Half size up to full in 0.5 s (out-back), 0.7 s on screen, down to 0 in
  // 0.3 s (in-quad), then hidden: 1.5 s in all, restarted by a new banner.
  void ShowUp();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  const DudodBoard* FindBoard() const;
  std::shared_ptr<Vessa::IDisposable> listener_;
  std::shared_ptr<Engine::Sequence> running_;
};

class StickUpgradeComponent final : public Engine::ComponentBase<StickUpgradeComponent> {
public:
  std::string_view TypeName() const override { return "StickUpgradeComponent"; }

  Engine::Ref<Engine::Image> OldStick;
  Engine::Ref<Engine::Image> NewStick;
  Engine::Ref<Engine::Image> Effect;
  float InitY = -500;
  float _originY = 0;

  // The whole animation is 4.5 s; then the pop-up's object is destroyed.
  static constexpr float Duration = 4.5f;

protected:
  void OnStart() override;
};

}  // namespace Vavovi::Game
