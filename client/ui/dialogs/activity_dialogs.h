#pragma once
// The start confirmation of an activity battle (its title, description and
// vitality cost), shared by its openers, and the black-iron activity's entry
// button.
//
// The confirmation charges nothing: it asks the economy service whether the
// vitality covers the cost or the player pays the shortfall in diamonds,
// then runs the opener's start callback once.
//
// Sound against the original flow: a `BlackIronConfig.ActivityText` that
// names no text record (or no black-iron configuration at all) keeps the
// entry hidden, and a press then opens nothing; the record was
// dereferenced.
//
// Lifetime: clicks, the economy's answers, the queued first check and the
// request answers hold the component by handle; once it is destroyed they
// do nothing. Threads: main thread only.
#include <memory>
#include <string_view>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi::Model {
struct ClientTextInfo;
}

namespace Vavovi {

class ActivityStartDialog final : public Engine::ComponentBase<ActivityStartDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ActivityStartDialog"; }
  ActivityStartDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  ActivityStartDialog(const ActivityStartDialog&) = delete;

  // The cost icon's sprite: the place of Vitality in CurrencyTypes.
  static constexpr int VitalitySprite = 2;

  Engine::Ref<Engine::Text> TitleText, DescriptionText;
  Engine::Ref<Engine::Button> CloseButton, StartButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> CurrencyIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> CurrencyValue;

  void Handle(const std::shared_ptr<ClientModel::ActivityStartVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void HandleStart();
  const std::shared_ptr<ClientModel::ActivityStartVo>& Vo() const { return _vo; }

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnStart() override;

private:
  std::shared_ptr<ClientModel::ActivityStartVo> _vo;
};

class BlackIronActivityButton final
    : public Engine::ComponentBase<BlackIronActivityButton, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "BlackIronActivityButton"; }
  BlackIronActivityButton() = default;

  Engine::Ref<Engine::Button> LevelButton;

  // Shown exactly while the activity is open for the player and its text
  // record exists.
  void UpdateVisible();
  void HandleStartActivity1();
  void HandleStartActivity2(bool consumeDiamond);

  // The activity's text record, or null.
  static std::shared_ptr<Model::ClientTextInfo> ActivityTextRecord();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
