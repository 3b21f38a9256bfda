#pragma once
// The tutorial view objects: a message, a conversation and the pointing //
// finger.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "client/viewobjects/gui_types.h"

namespace Vavovi::ClientModel {

// One tutorial speech bubble: a speaker (ImgId None) or a picture
// "Tutorial/" + the ImgId name.
struct TutorialMessageVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Message;
  Functions::TutorialCharacterTypes Character{};
  bool RightSideMode = false;
  Functions::TutorialImgId ImgId{};
  Functions::Valigns Align{};
  Functions::TutorialDialogModes Mode{};
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = TutorialMessageVo;
    return Vessa::FieldList{Field("Message", &T::Message),
                            Field("Character", &T::Character),
                            Field("RightSideMode", &T::RightSideMode),
                            Field("ImgId", &T::ImgId),
                            Field("Align", &T::Align),
                            Field("Mode", &T::Mode),
                            Field("CallBack", &T::CallBack)};
  }
};

// A scripted conversation; CallBack runs after the last line, or queued
// when there is nothing to show.
struct DialogSequenceVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Functions::DialogSequenceInfo> Dialog;
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DialogSequenceVo;
    return Vessa::FieldList{Field("Dialog", &T::Dialog),
                            Field("CallBack", &T::CallBack)};
  }
};

// The tutorial finger, held by "Gui.FingerTips". The finger view writes
// ReturnIndex back.
struct FingerTipsVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Functions::FingerDir Direction{};
  SceneObjectRef Obj;
  float OffsetX = 0;
  float OffsetY = 0;
  std::int32_t ReturnIndex = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = FingerTipsVo;
    return Vessa::FieldList{Field("Direction", &T::Direction),
                            Field("Obj", &T::Obj),
                            Field("OffsetX", &T::OffsetX),
                            Field("OffsetY", &T::OffsetY),
                            Field("ReturnIndex", &T::ReturnIndex)};
  }
};

}  // namespace Vavovi::ClientModel
