#pragma once
// The general dialog view objects: message boxes, notices, the error box,
// // the ad choice, settings, name input, the tutorial mask, the piece
// message // and the activity start.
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

// A message box with one OK button. Align is carried but not read (the box
// opens in the middle).
struct OkDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  bool ForceClose = false;
  Functions::Valigns Align{};
  Vessa::NullableString Message;
  ViewCallback OnOk;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = OkDialogVo;
    return Vessa::FieldList{Field("ForceClose", &T::ForceClose),
                            Field("Align", &T::Align),
                            Field("Message", &T::Message),
                            Field("OnOk", &T::OnOk)};
  }
};

// A yes/no question box; Ads shows the ad-marked yes button instead of the
// plain one.
struct YesNoDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  bool ForceClose = false;
  Functions::Valigns Align{};
  Vessa::NullableString Message;
  bool Ads = false;
  ViewCallback OnYes;
  ViewCallback OnNo;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = YesNoDialogVo;
    return Vessa::FieldList{Field("ForceClose", &T::ForceClose),
                            Field("Align", &T::Align),
                            Field("Message", &T::Message),
                            Field("Ads", &T::Ads),
                            Field("OnYes", &T::OnYes),
                            Field("OnNo", &T::OnNo)};
  }
};

// The boot and login notice with one button, shown before the configuration
// data is loaded.
struct CommonDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ButtonText;
  Vessa::NullableString ContentText;
  ViewCallback OnClick;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CommonDialogVo;
    return Vessa::FieldList{Field("ButtonText", &T::ButtonText),
                            Field("ContentText", &T::ContentText),
                            Field("OnClick", &T::OnClick)};
  }
};

// A failed request as the player sees it: the application module shows the
// status name's client text in an OK box.
struct ErrorResultVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Message;
  Vessa::NullableString StatusCode;
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ErrorResultVo;
    return Vessa::FieldList{Field("Message", &T::Message),
                            Field("StatusCode", &T::StatusCode),
                            Field("CallBack", &T::CallBack)};
  }
};

// A choice between a plain action and an ad-funded better one; the plain
// button stays hidden for AdsButtonDelaySec seconds.
struct WatchAdsDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  bool ForceClose = false;
  Functions::Valigns Align{};
  Vessa::NullableString Message;
  Vessa::NullableString NormalText;
  Vessa::NullableString AdsText;
  std::int32_t AdsButtonDelaySec = 0;
  ViewCallback OnNormal;
  ViewCallback OnAds;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = WatchAdsDialogVo;
    return Vessa::FieldList{Field("ForceClose", &T::ForceClose),
                            Field("Align", &T::Align),
                            Field("Message", &T::Message),
                            Field("NormalText", &T::NormalText),
                            Field("AdsText", &T::AdsText),
                            Field("AdsButtonDelaySec", &T::AdsButtonDelaySec),
                            Field("OnNormal", &T::OnNormal),
                            Field("OnAds", &T::OnAds)};
  }
};

// Opens the settings window. Handed as the shared Empty().
struct SettingVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<SettingVo>& Empty();
};

// Opens the player-name input. Handed as the shared Empty().
struct UserNameInputVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<UserNameInputVo>& Empty();
};

// The tutorial highlight mask: X, Y the centre and Size the radius of the
// hole; Circle is not read.
struct SetupMaskVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  bool Circle = false;
  float X = 0;
  float Y = 0;
  float Size = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SetupMaskVo;
    return Vessa::FieldList{Field("Circle", &T::Circle),
                            Field("X", &T::X),
                            Field("Y", &T::Y),
                            Field("Size", &T::Size)};
  }
};

// A tutorial message about one kind of piece; PieceKey names a piece of the
// piece table.
struct PieceMessageVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Message;
  Vessa::NullableString PieceKey;
  Functions::Valigns Align{};
  Functions::TutorialDialogModes Mode{};
  ViewCallback CallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PieceMessageVo;
    return Vessa::FieldList{Field("Message", &T::Message),
                            Field("PieceKey", &T::PieceKey),
                            Field("Align", &T::Align),
                            Field("Mode", &T::Mode),
                            Field("CallBack", &T::CallBack)};
  }
};

// The start dialog of a timed activity; StartCallBack runs after the
// economy check passed.
struct ActivityStartVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Title;
  Vessa::NullableString Description;
  std::int32_t Vitality = 0;
  ViewCallback StartCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ActivityStartVo;
    return Vessa::FieldList{Field("Title", &T::Title),
                            Field("Description", &T::Description),
                            Field("Vitality", &T::Vitality),
                            Field("StartCallBack", &T::StartCallBack)};
  }
};

}  // namespace Vavovi::ClientModel
