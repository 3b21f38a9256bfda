#pragma once
// The pop-up window that describes a pet's skill and, for the player's own
// pets, offers the button that casts it. The board view opens it when a
// card is pressed; the tree entries "GameSystem.IsMySkillPanelOpened",
// "GameSystem.IsDefenderSkillPanelOpened", "GameSystem.UseCurrentSkill" and
// "GameSystem.CloseSkillPanel" connect it with the stick's input. The
// window itself (pop up at a place, close, its closed event) is the
// application's pop-up window on the same object, reached through
// ISkillTipsPopup. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/indexed_image.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"
#include "game/board/board_fwd.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Vavovi::Game {

class DudodPet;

class ISkillTipsPopup {
public:
  virtual ~ISkillTipsPopup() = default;
  virtual bool IsPoppedUp() const = 0;
  // Pops the window up at `position`, closing the other windows of its
  // layer; with `closeOnClickOutside` a click outside it closes it.
  virtual void PopUp(Engine::Vector2 position, bool closeOnClickOutside) = 0;
  // Closes it (after its own delay, when it has one).
  virtual void Close() = 0;
  // Raised each time the window has closed.
  virtual Vessa::Event<>& Closed() = 0;
};

// What the window asks of the head-up display and the board view.
class ISkillTipsHost {
public:
  virtual ~ISkillTipsHost() = default;
  virtual void ShowSmallNotifyText(const std::string& text) = 0;
  virtual void CheckShowStickHint() = 0;
};

class SkillTipsComponent final : public Engine::ComponentBase<SkillTipsComponent> {
public:
  SkillTipsComponent() = default;
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  SkillTipsComponent(const SkillTipsComponent&) = delete;

  std::string_view TypeName() const override { return "SkillTipsComponent"; }

  Engine::Ref<Engine::Button> CastButton;
  Engine::Ref<Engine::Button> CloseBtn;
  Engine::Ref<Engine::Image> SkillModeImage;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> SkillImage;
  // [0] a pet with a skill, [1] a pet without one.
  std::vector<Engine::SpritePtr> SkillTypeGroup;
  Engine::Ref<Engine::Text> IntroTxt;
  Engine::Ref<Engine::SceneObject> NoticeBG;
  Engine::Vector2 MyWindowPosition;
  Engine::Vector2 DefenderWindowPosition;
  std::weak_ptr<ISkillTipsHost> Host;

  static constexpr const char* IsMySkillPanelOpenedPath = "GameSystem.IsMySkillPanelOpened";
  static constexpr const char* IsDefenderSkillPanelOpenedPath = "GameSystem.IsDefenderSkillPanelOpened";
  static constexpr const char* UseCurrentSkillPath = "GameSystem.UseCurrentSkill";
  static constexpr const char* CloseSkillPanelPath = "GameSystem.CloseSkillPanel";

  // `useCallBack` runs once, on the first use after this call; both may be empty.
  void SetupWindow(DudodBoard* board, const std::shared_ptr<DudodPet>& gamePet, bool useEnabled,
                   std::function<void()> useCallBack, std::function<void()> closeCallBack);
  void UpdateWindow(bool useEnabled);
  bool IsPoppedUp() const;
  void OnHandleUse();
  void CloseWindow();

  // The battle scene's window: its cast and close buttons (required), the
  // skill's picture, mode, text and notice background (each optional), and
  // where the window opens for either side.
  static const Engine::FieldTable& Fields();
  // The sprites and the host, which the battle gives at run time.
  void CopyRunState(const SkillTipsComponent& o);

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  ISkillTipsPopup* Popup() const;
  bool ShowsSide(bool mine) const;

  DudodBoard* _board = nullptr;
  std::weak_ptr<DudodPet> _gamePet;
  std::function<void()> _useCallBack;
  std::function<void()> _closeCallBack;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners_;
};

}  // namespace Vavovi::Game
