#pragma once
// The quest banner and the quest light. The banner slides in from the left
// for a few seconds when a quest is added, moves on (for quests that ask
// for it) or is completed, and when a guild card supply arrives, with a
// caption and the quest's icon card (or the supplied pet's card). There is
// no queue: a new notice cuts the one on screen short and starts again.
// The light is a pulsing halo on quest marks, switched on and off by the
// views that carry it.
//
// Lifetime: the banner's subscriptions go with its Listeners; its tweens
// are tied to its own object and killed when it goes, so no slide ends on
// a destroyed banner. The light's tweens are tied to its image and object.
//
// Threads: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class FieldTable;
class Image;
class Text;
}  // namespace Engine

namespace Vavovi {

class CardImageComponent;

class QuestNoticeTips final : public Engine::ComponentBase<QuestNoticeTips, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "QuestNoticeTips"; }
  QuestNoticeTips() = default;
  // A clone starts from a fresh component given the declared fields.
  QuestNoticeTips(const QuestNoticeTips&) = delete;

  Engine::Ref<Engine::SceneObject> IconSpace;
  Engine::Ref<Engine::Text> CompleteText;
  Engine::Ref<Engine::Image> Highlight;

  void ShowQuest(const Vessa::NullableString& questKey);
  void ShowCard(const Vessa::NullableString& cardKey);

  // What tests read.
  bool NoticeEnabled() const { return _noticeEnabled; }
  CardImageComponent* Card() const;
  Engine::Vector3 OriginPosition() const { return _originPosition; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void SetCaption(const std::string& text);
  // Steps 1 to 4 of a notice: the old card gone, the wave when the banner
  // was hidden, the banner shown with its tweens cut.
  void Begin();
  void Slide();
  void TakeCard(CardImageComponent* card);

  Engine::Ref<CardImageComponent> _cardImg;
  Engine::Vector3 _originPosition;
  bool _noticeEnabled = false;
};

class QuestLightEffect final : public Engine::ComponentBase<QuestLightEffect> {
public:
  std::string_view TypeName() const override { return "QuestLightEffect"; }

  float EndScale = 2;
  float ScaleDuration = 0.5f;
  float EffectTimeSpan = 1;

  bool LightEnabled() const { return _lightEnabled; }
  void SetLightEnable(bool enable);

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  void KillPulse();

  Engine::Vector3 _lightScale = Engine::Vector3::One();
  float _time = 0;
  bool _lightEnabled = false;
};

}  // namespace Vavovi
