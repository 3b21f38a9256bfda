#pragma once
// The tutorial speech bubble: a message with a speaker or an illustration,
// shown as its own pop-up window in one of six closing modes; dialog
// sequences line by line; the hole of its backdrop mask. It handles
// TutorialMessageVo, DialogSequenceVo and SetupMaskVo from its start until
// it is destroyed. Main thread only.
#include <cstdint>
#include <memory>

#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "platform/engine/handle.h"

namespace Engine {
class Image;
class Text;
class Button;
class Tween;
}  // namespace Engine

namespace Vavovi {

class PopUpWindowComponent;

class GuideDialog : public Engine::ComponentBase<GuideDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GuideDialog"; }

  Engine::Ref<Engine::Image> Background;
  Engine::Ref<Engine::SceneObject> Character;
  Engine::Ref<Engine::SceneObject> TutorialImgSpace;
  Engine::Ref<Engine::Text> Message;
  Engine::Ref<Engine::Button> ConfirmButton;
  Engine::Ref<Engine::Button> BGButton;
  float CharacterLeftPosition = 0, CharacterRightPosition = 0;
  float TextLeftPosition = 0, TextRightPosition = 0;

  void ShowMessage(const std::shared_ptr<ClientModel::TutorialMessageVo>& msg);
  void PlaySequence(const std::shared_ptr<ClientModel::DialogSequenceVo>& vo);
  void SetupMask(const std::shared_ptr<ClientModel::SetupMaskVo>& vo);
  // What a tap on either button does.
  void OnTap();

  Functions::TutorialDialogModes Mode() const { return mode_; }
  bool HasPendingClose() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  void KillPendingClose();
  void ClearIllustration();
  void ShowCharacterMessage(const Vessa::NullableString& text, Functions::TutorialCharacterTypes character,
                            Functions::Valigns align, Functions::TutorialDialogModes mode, bool rightSide);
  void LayoutAndOpen(Functions::Valigns align, Functions::TutorialDialogModes mode, bool rightSide);
  void ShowLine(std::int32_t index);
  void Advance();
  void CloseAndRunCallback();
  PopUpWindowComponent* Window() const;

  Functions::TutorialDialogModes mode_{};
  std::shared_ptr<Engine::Tween> tween_;
  Vessa::Callback<void()> okCallBack_;
  std::shared_ptr<Functions::DialogSequenceInfo> sequence_;
  std::int32_t sequenceIndex_ = 0;
  Vessa::Callback<void()> sequenceOkCallBack_;
  std::uint64_t confirmClick_ = 0, bgClick_ = 0;
};

}  // namespace Vavovi
