#pragma once
// The daily task window: one row per daily task of the player (its name,
// its progress against the target, its reward, claimed by a tap once the
// target is reached) and the timer chest, which opens for free a fixed
// number of hours after it last opened.
//
// Sound against the original flow:
// - A task whose target is 0 would divide by 0: such a row reads "value/0"
//   with an empty bar and is never claimable.
// - The timer chest's time left, the tap's test and the bar all read the
//   server clock; the time left used to read the device's, so a device
//   clock set wrong showed a chest ready that the server refused (or kept
//   a ready chest waiting).
// - A slot whose task names no record has no row (a warning is logged); the
//   rows after it keep their places.
//
// Lifetime: request answers, the chest window's callback and the second
// tick hold the window and its rows by handle; after their destruction they
// do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/core/currency_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct AchievementVo;
}
namespace Vavovi::Model {
struct DailyTaskInfo;
struct DailyTaskSlotItem;
}  // namespace Vavovi::Model

namespace Vavovi {

class DayWorkBoxComponent final : public Engine::ComponentBase<DayWorkBoxComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DayWorkBoxComponent"; }
  DayWorkBoxComponent() = default;

  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> WorkDigi;
  Engine::Ref<Engine::Text> Name;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> RewardValue;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Bg;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  Engine::Ref<Engine::Image> Shadow;  // not read
  float Rate = 0;
  Model::CurrencyTypes CurrencyTypes{};
  bool IsClaim = false;
  std::int32_t BoxIndex = 0;

  // Shows slot `index` of the player's list with its task record.
  void Setup(std::int32_t index, const Model::DailyTaskSlotItem& slot, const Model::DailyTaskInfo& info);
  // The tap on the row: a claim once the target is reached and unclaimed.
  void PressClaim();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // Empty bar, half-transparent pictures, no percent: the claimed look.
  void ShowClaimed();
};

class DailyTaskWindow final : public Engine::ComponentBase<DailyTaskWindow, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DailyTaskWindow"; }
  DailyTaskWindow() = default;
  // A clone starts from a fresh component, without rows, given the declared
  // fields and CopyRunState's.
  DailyTaskWindow(const DailyTaskWindow&) = delete;

  // An IndexedImage on the button's object: 0 waiting, 1 ready.
  Engine::Ref<Engine::Button> TimesChestButton;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> TimerChestProgress;
  Engine::Ref<Engine::Image> TimesChestOkIcon;
  Engine::Ref<Engine::SceneObject> DayWorkBoxParent;
  Engine::Ref<DayWorkBoxComponent> DayWorkBox;

  // The rows 65 units apart downwards from this height.
  static constexpr float FirstRowY = 92.05f;
  static constexpr float RowStep = 65.0f;

  void Handle(const std::shared_ptr<ClientModel::AchievementVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void SecoundUpdate();
  void UpdateTimeChest();
  void StartDayWork();
  void OkIconGlint(Engine::SceneObject* obj, Engine::Vector3 okIconScale);
  void CloseWindow();
  void PressTimerChest();

  // The caption of a waiting chest: whole hours, minutes and seconds.
  static std::string TimerCaption(Vessa::TimeSpan rest);
  // The rows built by the last opening, in slot order (null for a skipped
  // slot).
  std::vector<DayWorkBoxComponent*> Rows() const;

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields: the glint's scale.
  void CopyRunState(const DailyTaskWindow& o);

protected:
  void OnStart() override;

private:
  std::vector<Engine::Ref<DayWorkBoxComponent>> _rows;
  Engine::Vector3 _TimeOkIconScale{1, 1, 1};
};

}  // namespace Vavovi
