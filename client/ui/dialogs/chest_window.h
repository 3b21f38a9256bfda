#pragma once
// The reward reveal: a chest of the bundle's quality shakes closed, opens a
// second later and deals the bundle card by card; each press of the next
// button sends the shown card home into a grid of small cards and reveals
// the following one. After the last card the window closes and runs the
// caller's callback, hands over to the character level-up when one waits,
// or first offers the caller's additional reward.
//
// Sound against the original flow:
// - Every opening carries a generation: the one-second open of an earlier
//   opening that was reset finds a newer generation and does nothing, so a
//   second opening within a second never reveals twice.
// - A record that arrives while a reveal is open waits its turn (first in,
//   first out) and opens once the current one has closed, so no caller's
//   continuation is dropped unrun.
// - A reward for which no card picture can be made is left out of the
//   reveal (its slot destroyed, a warning logged) instead of shifting every
//   later reward onto the wrong slot.
// - A reward that brings nothing opens no window (an empty chest would
//   read as a reward lost); the caller's flow goes on as after a close.
// - A maximum of 0 (experience at the top level, a pet past its last
//   level-up row) hides the bar: no index past the rows, no division by 0.
//
// Lifetime: the delayed open, the flights and the caption tween hold the
// window by handle; after its destruction they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/texts/reward_vo.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "model/core/chest_quality.h"
#include "model/core/reward_info.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct ChestGetVo;
}

namespace Vavovi {

// The companion on every card slot of the grid; no behaviour of its own.
class ChestCardComponent final : public Engine::ComponentBase<ChestCardComponent> {
public:
  std::string_view TypeName() const override { return "ChestCardComponent"; }
  ChestCardComponent() = default;

  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> CardNum;
  Engine::Ref<Engine::SceneObject> CardHolder;
  Engine::Ref<Engine::Image> NewImage;
  // The sample art's stand-in for CardNum: a plain label; either or both.
  Engine::Ref<Engine::Text> CardNumText;

  static const Engine::FieldTable& Fields();
};

// The bar's maximum for one reward; none leaves the bar as it is, 0 hides
// it. Read from the player's data and configuration unless a test sets
// ChestGetWindowComponent::MaximumSource.
struct ChestRewardMaximum {
  enum class Kind { Unchanged, Hidden, Limit };
  Kind Kind = Kind::Unchanged;
  std::int32_t Limit = 0;
};

class ChestGetWindowComponent final : public Engine::ComponentBase<ChestGetWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ChestGetWindowComponent"; }
  ChestGetWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  ChestGetWindowComponent(const ChestGetWindowComponent&) = delete;

  Engine::Ref<Engine::SceneObject> CardContainer;
  Engine::Ref<Engine::SceneObject> CardPrefab;
  Engine::Ref<Engine::SceneObject> Light;
  Engine::Ref<Engine::Image> Chest;
  Engine::Ref<Engine::Button> nextBtn;
  Engine::Ref<Engine::Button> OkBtn;
  Engine::Ref<Engine::Button> AdditionalRewardBtn;
  Engine::Ref<Engine::Text> AdditionalRewardText;
  Engine::Ref<Engine::SceneObject> IntroGroup;
  Engine::Ref<Engine::Text> CardIntro;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProgressBar;
  std::vector<Engine::Ref<Engine::SceneObject>> Titles;

  using MaximumFn = std::function<ChestRewardMaximum(const Client::RewardVo&)>;
  // Null: the player's data and configuration.
  static MaximumFn& MaximumSource();
  static ChestRewardMaximum MaximumOf(const Client::RewardVo& reward);

  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo);
  void Handle(const std::shared_ptr<Model::RewardInfo>& reward);
  void SetupWindow(const std::shared_ptr<Model::RewardInfo>& reward, Model::ChestQuality quality,
                   Vessa::Callback<void()> callback, Vessa::Callback<void()> additionalCallBack, float additionalRate,
                   float buttonDelay);
  void ShowTitle(Model::RewardTypes type);
  Vessa::Callback<void()> PickupCloseCallBack();
  std::string GetCardMessage(const Model::CardInstance& card) const;

  // What tests and the demo read.
  const std::vector<Engine::Ref<ChestCardComponent>>& Cards() const { return _cards; }
  const std::vector<Engine::Vector3>& Positions() const { return _pos; }
  std::int32_t Count() const { return _count; }
  std::size_t Waiting() const { return _waiting.size(); }
  void PressNext();
  void PressOk();
  void PressAdditional();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  struct Opening {
    std::shared_ptr<Model::RewardInfo> Reward;
    Model::ChestQuality Quality{};
    Vessa::Callback<void()> CallBack;
    Vessa::Callback<void()> AdditionalCallBack;
    float AdditionalRate = 1;
    float ButtonDelay = 0;
  };
  void Open(Opening opening);
  void OpenWaiting();
  void ResetWindow();
  void AddRewardReceiveItem(const std::shared_ptr<Client::RewardVo>& reward, std::int32_t index);
  void OnChestOpen(std::uint64_t generation);
  void ShowCurrent();
  void ShowNext();
  void Advance();
  void CloseWithEvent();
  // What follows the window's close: the waiting level-up, which runs the
  // callback when it calls back, or the callback itself.
  static void AfterClose(Vessa::Callback<void()> callback);
  // An opening with nothing to reveal: no window; the close's follow-up
  // runs on the next frame.
  void PassOn(Vessa::Callback<void()> callback);
  void ShowProgress(float rate, const std::string& text);
  void TweenProgress(float from, float to, std::int32_t limit);
  void KillTweensOf(const Engine::Ref<Engine::SceneObject>& obj);
  void FitToRows();

  std::vector<Engine::Ref<ChestCardComponent>> _cards;
  std::vector<std::shared_ptr<Client::RewardVo>> _rewards;
  Vessa::Callback<void()> _onCloseCallback;
  Vessa::Callback<void()> _additionalCallBack;
  std::int32_t _count = 0;
  std::vector<Engine::Vector3> _pos;
  Engine::Vector3 _size{0.32f, 0.32f, 0.32f};
  Model::ChestQuality _quality{};
  float _btnDelay = 0;
  std::function<void()> _nextAction;
  std::shared_ptr<Engine::Tween> _tweenBarText;
  // Raised by every opening; a delayed open of an older one is stale.
  std::uint64_t _generation = 0;
  // An opening is shown and has not closed through one of its own paths.
  bool _busy = false;
  std::deque<Opening> _waiting;
  std::uint64_t _closedId = 0;
  // The panel's place, the places of what comes down over the buttons and
  // the buttons', as the scene gives them, taken before the first fit moves
  // them.
  bool _measured = false;
  std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Engine::Vector2>> _movedRest;
  std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Engine::Vector2>> _buttonsRest;
  float _containerRestY = 0;
  float _nextRestY = 0;
  Engine::Vector2 _panelRestPosition{};
  Engine::Vector2 _panelRestSize{};
};

}  // namespace Vavovi
