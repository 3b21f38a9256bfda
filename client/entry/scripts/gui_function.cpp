/*
 * Lets game scripts drive the client's screens: tutorial messages, hint fingers, buttons, page
 * moves, player data checks, server requests and analytics marks. Each script function is a free
 * C++ function, and Rows binds it to its script name with argument and result conversion;
 * Signatures and ScriptType are both built from that one table. The functions look up their target
 * view at the time of the call, or raise a signal on Zozad, and mostly do nothing when the target
 * is absent. Between calls the catalogue keeps a finger index, a hotpot key and a borrowed
 * preferences pointer.
 */
#include "client/entry/scripts/gui_function.h"

#include <utility>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/network_settings.h"
#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/entry/loading_scene.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/scripts/function_binding.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/texts/page_id_helper.h"
#include "client/texts/status_code_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/js_interpreter.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/script_types.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/object_type.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/view/board_view/board_service.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/pets/board_enums.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"
#include "model/pets/record_enums.h"
#include "model/player/game_data.h"
#include "model/player/player_enums.h"
#include "model/quests/quest_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(VavoviScripts::Functions::GuiFunction, "VavoviScripts.Functions.GuiFunction", nullptr)

namespace VavoviScripts::Functions {
namespace {

using Vavovi::Zozad;
using Vessa::Boxed;
using Vessa::FunctionContextPtr;
using Vessa::NullableString;
using Vessa::Extensions::Js::JsType;
using Vessa::Extensions::Js::ScriptArgs;
using Vessa::Extensions::Tessel::EngineLog;
using Vessa::Extensions::Tessel::RezComponent;
using Vessa::Rez::RezMapper;
namespace F = Vavovi::Functions;
namespace M = Vavovi::Model;
namespace Q = Vavovi::QuestModel;
namespace VO = Vavovi::ClientModel;

// ---- state ----

std::int32_t fingerIndex = -1;
// Written by ListenHotpotCanChest and read from outside through ListenningHotpot. Nothing else
// here acts on it; null means no hotpot has been named.
NullableString listenningHotpot;
// Borrowed, not owned. Null is a normal state and makes StatPreferences fall back to the program's
// own preferences.
Engine::Preferences* preferences = nullptr;

// ---- script values ----

using Binding::StringArray;

// A named array rather than a literal, because C++ does not accept a string literal as a template
// argument and the converters below take the catalogue name that way.
constexpr char kCatalogue[] = "GuiFunction";
using Values = Binding::Values<kCatalogue>;

// Reads one script argument as a T. Types without a specialisation below use BasicArg; positions
// and the listed enums have their own.
template <class T>
struct Arg : Binding::BasicArg<T, kCatalogue> {};

template <>
struct Arg<Engine::Vector3> {
  static constexpr std::string_view Name = "Vector3";
  // A position comes as an array [x, y, z]; null is the origin.
  static Engine::Vector3 Read(const Boxed& v, std::size_t i) {
    // Null is accepted here, so a script may leave a position out and get (0, 0, 0) instead of an
    // error.
    if (v.IsNull()) return {};
    auto list = v.TryGetRef<Vessa::ObjectList>();
    // Exactly three items are required: [1, 2] and [1, 2, 3, 4] are both refused. The reads below
    // dereference the list, so they rely on WrongKind not returning. They pass on the same i, so a
    // bad coordinate is reported against the whole argument and not its place in the array.
    if (!list || list->Items.size() != 3) Values::WrongKind(i, "a position [x, y, z]");
    return {Arg<float>::Read(list->Items[0], i), Arg<float>::Read(list->Items[1], i),
            Arg<float>::Read(list->Items[2], i)};
  }
};

// Fixes the catalogue name, so the macro below has to supply just the enum type and its display
// name.
template <class E, const char* N>
using EnumArg = Binding::EnumArg<E, N, kCatalogue>;
// Each use makes a named character array, such as kPageId holding "PageId", and an Arg
// specialisation that refers to it. The array is needed for the same reason as kCatalogue. An enum
// that becomes a parameter of a bound function needs its own line below, or it is read by
// BasicArg.
#define DUDOD_GUI_ENUM_ARG(Type, Text)               \
  constexpr char k##Text[] = #Text;                  \
  template <>                                        \
  struct Arg<Type> : EnumArg<Type, k##Text> {};
DUDOD_GUI_ENUM_ARG(F::Valigns, Valigns)
DUDOD_GUI_ENUM_ARG(F::TutorialDialogModes, TutorialDialogModes)
DUDOD_GUI_ENUM_ARG(F::TutorialCharacterTypes, TutorialCharacterTypes)
DUDOD_GUI_ENUM_ARG(F::TutorialImgId, TutorialImgId)
DUDOD_GUI_ENUM_ARG(F::FingerDir, FingerDir)
DUDOD_GUI_ENUM_ARG(F::PageId, PageId)
DUDOD_GUI_ENUM_ARG(M::PlayerSides, PlayerSides)
DUDOD_GUI_ENUM_ARG(M::GameSystemEnum, GameSystemEnum)
DUDOD_GUI_ENUM_ARG(M::CharacterAbilities, CharacterAbilities)
DUDOD_GUI_ENUM_ARG(Q::QuestTypes, QuestTypes)
#undef DUDOD_GUI_ENUM_ARG

template <class T>
struct Result : Binding::BasicResult<T> {};
// Writes a C++ result back to the script. It mirrors the position form that Arg reads, so the
// result of GetIslandLocatorPosition can be handed straight to SetHovercraftToPosition.
template <>
struct Result<Engine::Vector3> {
  static constexpr std::string_view Name = "Vector3";
  // To the script as [x, y, z].
  static Boxed Write(const Engine::Vector3& v) {
    // The floats are widened to double inside the list, in the order x, y, z; changing that order
    // here would break the match with the reader above.
    return Boxed(std::make_shared<Vessa::ObjectList>(
        nullptr, std::vector<Boxed>{static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)}));
  }
};

// ---- rows: one C++ function per script function ----

using Row = Binding::Row<GuiFunction::Signature>;

// The function is a template argument while the script name is an ordinary one, so the table can
// bind the same function under several names, as it does for FingerTips.
template <auto Fn>
Row Make(std::string_view name) {
  return Binding::Make<GuiFunction::Signature, Arg, Result, Fn>(kCatalogue, name);
}

// ---- shared helpers ----

using Ctx = const FunctionContextPtr&;
using Str = const NullableString&;

// Scripts may write an id or class name with or without these prefixes. Bare takes them off before
// a name reaches RezComponent.
constexpr std::string_view RezIdPrefix = "RezId.";
constexpr std::string_view RezClassPrefix = "RezClass.";

// Asks the mapper for the view registered as T at the moment of the call. The result may be null,
// so each caller tests it first; keeping it between calls would risk using a view that has since
// gone.
template <class T>
std::shared_ptr<T> Target() {
  return RezMapper::Global()->Get<T>();
}

// The active scene object with that name (or path), or null.
Engine::SceneObject* Named(Str name) {
  // A null name is answered before the world is asked, as is a missing world below. Both look to
  // the caller like an object that was not found.
  if (!name) return nullptr;
  Engine::World* world = Engine::World::Current();
  return world ? world->Find(*name) : nullptr;
}

// Gives "Shop" for both "RezId.Shop" and "Shop". A null name turns into an empty string, which the
// flicker functions treat as nothing to do.
std::string Bare(Str name, std::string_view prefix) {
  return GuiFunction::TrimPrefix(name, NullableString(std::string(prefix))).value_or(std::string());
}

// Reaches the three controllers before it returns.
void RaiseEvent(std::string_view key) { Zozad::Get().DoControllerEvent.Invoke(NullableString(std::string(key))); }

// Tests whether the value that set off the running script is this very text. A null context, a
// null text or a value of another type gives false, so a null name never matches.
bool ValueIsText(Ctx ctx, Str text) {
  if (!ctx || !text) return false;
  const std::string* value = ctx->Value().TryGet<std::string>();
  return value && *value == *text;
}

std::shared_ptr<Vavovi::Storage::ClientGameDataCache> Cache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// The player's record inside the cache, or null before there is a cache. Callers have to allow for
// both the cache and the record being absent.
std::shared_ptr<M::GameData> Data() {
  auto cache = Cache();
  return cache ? cache->Data() : nullptr;
}

// What a message runs once it is confirmed: it raises TutorialOK as a controller event, which lets
// a script continue from there. Every kind of message and dialog sequence below uses it.
Vessa::Callback<void()> TutorialOkCallback() {
  return Vessa::Callback<void()>([] { RaiseEvent(F::GuiTypes::TutorialOK); });
}

// ---- tutorial messages and overlays ----

NullableString TrimPrefixFn(Str str, Str prefix) { return GuiFunction::TrimPrefix(str, prefix); }

// Last step of the three plain message functions. It sets the callback itself, so whatever a
// caller had put there is replaced, and then hands the message to the view through the mapper.
void ShowMessage(std::shared_ptr<VO::TutorialMessageVo> vo) {
  vo->CallBack = TutorialOkCallback();
  RezMapper::Global()->Handle(vo);
}

void ShowTutorialMessage(Ctx, Str message, F::Valigns valign, F::TutorialDialogModes mode) {
  // Character, picture and side are not set here and keep the defaults of the message object.
  auto vo = std::make_shared<VO::TutorialMessageVo>();
  vo->Message = message;
  vo->Align = valign;
  vo->Mode = mode;
  ShowMessage(vo);
}
void ShowCharacterMessage(Ctx, F::TutorialCharacterTypes character, Str message, F::Valigns valign,
                          F::TutorialDialogModes mode, bool rightSideMode) {
  auto vo = std::make_shared<VO::TutorialMessageVo>();
  vo->Message = message;
  vo->Character = character;
  vo->Align = valign;
  vo->Mode = mode;
  vo->RightSideMode = rightSideMode;
  ShowMessage(vo);
}
void ShowImgTutorialMessage(Ctx, Str message, F::TutorialImgId imgId, F::Valigns valign, F::TutorialDialogModes mode) {
  auto vo = std::make_shared<VO::TutorialMessageVo>();
  vo->Message = message;
  vo->ImgId = imgId;
  vo->Align = valign;
  vo->Mode = mode;
  ShowMessage(vo);
}
void ShowPieceTutorialMessage(Ctx, Str message, F::Valigns valign, Str pieceKey, F::TutorialDialogModes mode) {
  // Builds a different message type from the functions above, so it does not go through
  // ShowMessage and has to set the callback itself before handing the message over.
  auto vo = std::make_shared<VO::PieceMessageVo>();
  vo->Message = message;
  vo->PieceKey = pieceKey;
  vo->Align = valign;
  vo->Mode = mode;
  vo->CallBack = TutorialOkCallback();
  RezMapper::Global()->Handle(vo);
}

// Finds a dialog sequence record by key. Null and empty keys are turned away before the storage is
// asked.
std::shared_ptr<F::DialogSequenceInfo> Sequence(Str key) {
  if (!key || key->empty()) return nullptr;
  return Vessa::DataStorage::GetObject<F::DialogSequenceInfo>(*key);
}

void ShowDialogSequence(Ctx, Str dialog) {
  auto info = Sequence(dialog);
  // An unknown key shows nothing, and then no TutorialOK comes from here either, so a script that
  // waits for that event would not be woken by this call.
  if (!info) return;
  auto vo = std::make_shared<VO::DialogSequenceVo>();
  vo->Dialog = info;
  vo->CallBack = TutorialOkCallback();
  RezMapper::Global()->Handle(vo);
}
bool GetIsTriggeringDialogSequance(Ctx ctx, Str dialog) {
  auto info = Sequence(dialog);
  // This test also guards the pointer comparison below: without it, an unknown key and a context
  // value of another type would both be null and would count as equal.
  if (!info || !ctx) return false;
  // The very record: a copy with the same lines is another sequence.
  auto value = ctx->Value().TryGetRef<F::DialogSequenceInfo>();
  return value.get() == info.get();
}
void SetupMessageMask(Ctx, bool circle, float x, float y, float size) {
  auto vo = std::make_shared<VO::SetupMaskVo>();
  vo->Circle = circle;
  vo->X = x;
  vo->Y = y;
  vo->Size = size;
  RezMapper::Global()->Handle(vo);
}
void SetScenarioImage(Ctx, Str name) {
  // A null name goes on as an empty string. Taking the picture away is a separate call,
  // CloseScenarioImage.
  if (auto panel = Target<IScenarioPanel>()) panel->SetImage(name.value_or(std::string()));
}
void CloseScenarioImage(Ctx) {
  if (auto panel = Target<IScenarioPanel>()) panel->CloseImage();
}
void HighlightPosition(Ctx, float posX, float posY, float posZ) {
  auto circle = Target<IHighlightCircle>();
  if (!circle) return;
  // The three coordinates are handed over before HighlightPos, so the circle has its place by the
  // time it is told to show.
  circle->PosX(posX);
  circle->PosY(posY);
  circle->PosZ(posZ);
  circle->HighlightPos();
}
void UnhighlightPosition(Ctx) {
  auto circle = Target<IHighlightCircle>();
  if (!circle) return;
  // Puts the coordinates back to the origin before cancelling, so the old position does not stay
  // in the circle for a later highlight.
  circle->PosX(0);
  circle->PosY(0);
  circle->PosZ(0);
  circle->CancelHighlightPos();
}
void BlackScreenFadeIn(Ctx, float duration) {
  if (auto fade = Vessa::Rez::RezBehaviour::Get<Vavovi::BlackFadeScreen>()) fade->FadeIn(duration);
}
void BlackScreenFadeOut(Ctx, float duration) {
  if (auto fade = Vessa::Rez::RezBehaviour::Get<Vavovi::BlackFadeScreen>()) fade->FadeOut(duration);
}
void ShowStickUpgrade(Ctx) { Zozad::Get().TutorialShowStickUpgrade.Invoke(); }
void CharacterAbilityUnlockEffect(Ctx, M::CharacterAbilities ability, float delay) {
  Zozad::Get().CharacterAbilityUnlockEffect.Invoke(ability, delay);
}
void ShowChallengeInvite(Ctx) { RezMapper::Global()->Handle(VO::ChallengeTipsVo::Empty()); }
// Without a board view or such a card in the side's hand nothing shows.
void ShowPetCardTips(Ctx, M::PlayerSides side, Str pet, Str message) {
  // A null pet is ignored, while a null message is passed on as an empty text.
  if (pet) ShowBattlePetCardTips(side, *pet, message.value_or(std::string()));
}
void RemoveAllAttackArea(Ctx) {
  // Works on the board the service reports as running; between battles there is none and the call
  // does nothing.
  if (auto board = Vavovi::Game::DudodBoardService::Get()) board->RemoveAllAttackArea();
}

// ---- fingers and hints ----

void FingerTips(Ctx, F::FingerDir, Str targetName, float offsetX, float offsetY) {
  // The direction is part of the script signature but has no effect on the finger. The target goes
  // on as a name, so finding it is left to the finger view.
  auto fingers = Target<IFingerTips>();
  if (fingers && targetName) fingers->ShowFingerTips(*targetName, offsetX, offsetY);
}
// Finds a slot in the waiting group by its hotpot key. The group is held just for the lookup and
// the slot is returned as a bare pointer, so use it within the same call and do not store it.
IHotpotSlot* HotpotSlot(Str hotpot) {
  auto group = Target<IHotpotSlotGroup>();
  return group && hotpot ? group->GetSlot(*hotpot) : nullptr;
}
// The same lookup in the cooking group. A key may be known to one group and not to the other,
// which is what the two slot checks further down report.
ICookingSlot* CookingSlot(Str hotpot) {
  auto group = Target<ICookingSlotGroup>();
  return group && hotpot ? group->GetSlot(*hotpot) : nullptr;
}
void FingerTipsHotpot(Ctx, F::FingerDir, Str targetName, float offsetX, float offsetY) {
  auto fingers = Target<IFingerTips>();
  if (!fingers) return;
  // Points at the slot's own object instead of a name, so the finger lands on the slot that holds
  // this hotpot wherever it sits in the group.
  if (IHotpotSlot* slot = HotpotSlot(targetName)) fingers->ShowFingerTips(slot->Object(), offsetX, offsetY);
}
void FingerTipsCookingHotpot(Ctx, F::FingerDir, Str targetName, float offsetX, float offsetY) {
  auto fingers = Target<IFingerTips>();
  if (!fingers) return;
  if (ICookingSlot* slot = CookingSlot(targetName)) fingers->ShowFingerTips(slot->Object(), offsetX, offsetY);
}
void FingerTipsPositionLocal(Ctx, float x, float y) {
  if (auto fingers = Target<IFingerTips>()) fingers->ShowFingerTipsLocal({x, y, 0});
}
// Does not touch fingerIndex. The hint functions set it back to -1 themselves before they call
// this.
void CloseFingers() {
  if (auto fingers = Target<IFingerTips>()) fingers->Close();
}
void CloseFinger(Ctx) { CloseFingers(); }

// Shows the hint finger at `obj` and marks it.
void ShowHintFinger(Engine::SceneObject* obj) {
  auto fingers = Target<IFingerTips>();
  if (!fingers) return;
  // Show first, then count: the new finger is taken to be the last one, so with three fingers up
  // afterwards the index kept is 2. Without a finger view the function has already returned and
  // the index stays at -1.
  fingers->ShowFingerTips(obj, 0, 1);
  fingerIndex = fingers->Count() - 1;
}

void HotpotSlotHint(Ctx, bool hint) {
  // Hiding comes before the slot checks, so a hint can be taken down even when a hotpot has
  // started cooking since it was shown. The index test leaves other fingers alone when no hint is
  // up.
  if (!hint && fingerIndex != -1) {
    fingerIndex = -1;
    CloseFingers();
    return;
  }
  // No hint is wanted while a hotpot sits in the cooking group.
  if (auto cooking = Target<ICookingSlotGroup>(); cooking && cooking->HasAnyHotpotSlot()) return;
  auto group = Target<IHotpotSlotGroup>();
  IHotpotSlot* ready = group ? group->GetFirstReadyHotpotSlot() : nullptr;
  if (!ready) return;
  // The index test keeps a repeated call from adding a second finger. A call with hint false and
  // no hint up also ends here, without effect.
  if (hint && fingerIndex == -1) ShowHintFinger(ready->Object());
}
void CookedHotpotSlotHint(Ctx, Str key, bool hint) {
  // An unknown key ends the call at once: no event is raised and no finger is shown or closed.
  ICookingSlot* slot = CookingSlot(key);
  if (!slot) return;
  // Raised whether the hint is to be shown or hidden, as long as the hotpot can be opened.
  if (slot->CanOpenHotpot()) RaiseEvent(F::GuiTypes::HotpotCanChest);
  if (!hint) {
    // Unlike HotpotSlotHint, this closes the fingers without asking whether a hint was up.
    fingerIndex = -1;
    CloseFingers();
    return;
  }
  // The event above may have run scripts that removed the slot; look again.
  slot = CookingSlot(key);
  // Both hint functions share fingerIndex, so while either one's finger is marked the other adds
  // none.
  if (slot && fingerIndex == -1) ShowHintFinger(slot->Object());
}

// ---- controls ----

void Lock(Str targetButton, bool on) {
  // Here on means unlocked. The line is written before the lookup, so the log shows the attempt
  // even when no such object is found.
  EngineLog::Log(on ? "unlock" : "lock");
  // Named sees active objects only, so a hidden button is neither locked nor unlocked by this
  // call.
  Engine::SceneObject* obj = Named(targetButton);
  if (!obj) return;
  if (auto* button = obj->GetComponent<Engine::Button>()) button->SetEnabled(on);
  // Locked is shown as half transparent. The colour is written whole, so a tint the image had is
  // replaced by white and does not come back on unlocking.
  if (auto* image = obj->GetComponent<Engine::Image>()) image->SetColor(Engine::Color{1, 1, 1, on ? 1.0f : 0.5f});
}
void LockButton(Ctx, Str targetButton) { Lock(targetButton, false); }
void UnLockButton(Ctx, Str targetButton) { Lock(targetButton, true); }
void Click(Engine::Button* button) {
  // As a player's click, but whatever the button's own state.
  if (button) button->OnClick.Invoke();
}
void DoButtonClick(Ctx, Str btn) {
  // An object without a Button component is passed over, as Click accepts null.
  if (Engine::SceneObject* obj = Named(btn)) Click(obj->GetComponent<Engine::Button>());
}
// Works when the running script was set off by a value that is the button's name; it does not look
// at the button itself.
bool IsButtonClicked(Ctx ctx, Str button) { return ValueIsText(ctx, button); }
void SetAllButtonEnabled(Ctx, bool enabled) {
  for (Engine::Button* button : RezComponent::GetAllButtons()) {
    if (button) Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(button, enabled);
  }
}
// This and the five functions after it strip the matching prefix and leave the rest to
// RezComponent.
void SetActiveById(Ctx, Str id, bool enabled) { RezComponent::SetActiveById(Bare(id, RezIdPrefix), enabled); }
void UnsetActiveById(Ctx, Str id) { RezComponent::UnsetActiveById(Bare(id, RezIdPrefix)); }
void SetActiveByClass(Ctx, Str className, bool enabled) {
  RezComponent::SetActiveByClass(Bare(className, RezClassPrefix), enabled);
}
void SetEnabledById(Ctx, Str id, bool enabled) { RezComponent::SetEnableById(Bare(id, RezIdPrefix), enabled); }
void UnsetEnabledById(Ctx, Str id) { RezComponent::UnsetEnableById(Bare(id, RezIdPrefix)); }
void SetEnabledByClass(Ctx, Str className, bool enabled) {
  RezComponent::SetEnableByClass(Bare(className, RezClassPrefix), enabled);
}

// One part of a flickering object: its tweens stop, its colour goes white
// and, when flickering, a 0.4 s linear tween to grey runs back and forth
// without end.
template <class Part>
void Flicker(Part& part, bool flicker) {
  Engine::World* world = Engine::World::Current();
  // Ends an earlier flicker on the same part before a new one starts. Without this, calling twice
  // with flicker on would leave two tweens writing one colour, and switching off would have no way
  // to stop them.
  if (world) world->Tweens().Kill(&part);
  // White is both the resting colour and the start of the tween, so it has to be set after the old
  // tween is gone and before the new one is made. It is also set when there is no world.
  part.SetColor(Engine::Color{1, 1, 1, 1});
  if (!flicker || !world) return;
  // From 1 down to 0.5 takes 0.4 s and the way back another 0.4 s, so a full pulse lasts 0.8 s. It
  // goes on until the Kill above ends it.
  Engine::Tweens::ColorTo(part, Engine::Color{0.5f, 0.5f, 0.5f, 1}, 0.4f)
      ->SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Yoyo);
}
// Treats the parts that can carry an object's colour: the control's target graphic, its sprite
// and, on request, its image. The lookup by id asks for the image and the lookup by class does
// not.
void FlickerParts(Engine::SceneObject& obj, bool flicker, bool withImage) {
  if (auto* control = obj.GetComponent<Engine::Selectable>()) {
    if (Engine::Graphic* graphic = control->TargetGraphic.Get()) Flicker(*graphic, flicker);
  }
  if (auto* sprite = obj.GetComponent<Engine::SpriteRenderer>()) Flicker(*sprite, flicker);
  if (withImage) {
    // The cast makes this the same Flicker as the one used for the target graphic. When the image
    // is that graphic, both calls use the same pointer, so the second replaces the first tween
    // instead of adding to it.
    if (auto* image = obj.GetComponent<Engine::Image>()) Flicker(static_cast<Engine::Graphic&>(*image), flicker);
  }
}
void SetFlickerById(Ctx, Str id, bool flicker, float fingerOffsetX, float fingerOffsetY) {
  const std::string bare = Bare(id, RezIdPrefix);
  // Comes before the id is checked, so switching off removes the fingers even if the id is empty
  // or its object has gone.
  if (!flicker) CloseFingers();
  if (bare.empty()) return;
  auto objects = RezComponent::GetObjectsById(bare);
  if (objects.empty() || !objects.front()) return;
  // Where several objects share the id, the first one alone flickers and gets the finger.
  Engine::SceneObject* obj = objects.front();
  FlickerParts(*obj, flicker, true);
  if (flicker) {
    if (auto fingers = Target<IFingerTips>()) fingers->ShowFingerTips(obj, fingerOffsetX, fingerOffsetY);
  }
}
// The same as SetFlickerById with the finger placed at no offset.
void SetButtonFlicker(Ctx ctx, Str button, bool flicker) { SetFlickerById(ctx, button, flicker, 0, 0); }
void SetFlickerByClass(Ctx, Str className, bool flicker) {
  const std::string bare = Bare(className, RezClassPrefix);
  if (bare.empty()) return;
  // Every object of the class flickers, in contrast to the lookup by id, and no finger is shown or
  // closed.
  for (Engine::SceneObject* obj : RezComponent::GetObjectsByClass(bare)) {
    if (obj) FlickerParts(*obj, flicker, false);
  }
}
// Bound to script names that take one text and have no effect, so scripts calling them still run.
// NoEffectAtAll does the same for names without arguments; the signature has to fit the script's
// call.
void NoEffect(Ctx, Str) {}
void SetInputEnable(Ctx, bool enable) { Zozad::Get().GuiInputEnabledCustom.SetValue(enable); }
void EnableYesNoDialogCancel(Ctx, bool enable) {
  // Holds the flag by value, because the queue may run it after this function has returned.
  auto set = [enable] { Zozad::Get().YesNoDialog_EnableCancel.SetValue(enable); };
  if (auto app = Vessa::Extensions::Tessel::TesselRezApplication::Instance()) {
    // The change goes through the application's queue, so a script should not count on it having
    // taken effect when the call returns.
    app->QueueAction(Vessa::Callback<void()>(set));
  } else {
    // Without the application there is no queue to wait for.
    set();
  }
}
void SetManualSkilkSettingEnabled(Ctx, bool enabled) { Zozad::Get().ManualSkillSettingEnabled.SetValue(enabled); }

// ---- texts and logs ----

NullableString GetClientText(Ctx, Str clientText) { return Vavovi::Client::TextHelper::GetText(clientText.value_or("")); }
NullableString GetClientTextFormat(Ctx, Str clientText, const StringArray& params) {
  // A null array is an error, while an empty one is fine and formats the text without values.
  if (params.IsNull) throw Vessa::ArgumentNullException("Params");
  const std::string key = clientText.value_or("");
  // An empty key skips the storage and goes straight to the fallback below.
  auto record = key.empty() ? nullptr : Vessa::DataStorage::GetObject<M::ClientTextInfo>(key);
  // Without a record the marker shows, unformatted.
  if (!record) return Vavovi::Client::TextHelper::GetText(key);
  std::vector<Vessa::FormatArg> args(params.Items.begin(), params.Items.end());
  return record->GetTextFormat(args);
}
// A script's log lines are cut (Js::CutScriptLogLine): a script can build a
// text of megabytes, which no log or screen line should take whole.
NullableString ScriptLogLine(Str message) {
  // Null stays null here, so the listener of the signal can still tell it from an empty text.
  // AddLogError turns it into an empty line instead.
  if (!message) return message;
  return Vessa::Extensions::Js::CutScriptLogLine(*message);
}
void AddUiLog(Ctx, Str message) { Zozad::Get().AddUiLog.Invoke(Vessa::LogMessageType::Info, ScriptLogLine(message)); }
void AddUiLogError(Ctx, Str message) {
  Zozad::Get().AddUiLog.Invoke(Vessa::LogMessageType::Error, ScriptLogLine(message));
}
void AddLogError(Ctx, Str message) { EngineLog::LogError(ScriptLogLine(message).value_or("")); }

// ---- hotpots ----

IHotpotItem* CookingItem(Str hotpot) {
  ICookingSlot* slot = CookingSlot(hotpot);
  return slot ? slot->HotpotItem() : nullptr;
}
void PressMenuProtectHotpot(Ctx, Str hotpot) {
  if (IHotpotItem* item = CookingItem(hotpot)) Click(item->ProtectBtn());
}
void PressMenuDiamonOpenHotpot(Ctx, Str hotpot) {
  if (IHotpotItem* item = CookingItem(hotpot)) Click(item->DiamondOpenBtn());
}
void PressOpenHotpot(Ctx, Str hotpot) {
  ICookingSlot* slot = CookingSlot(hotpot);
  if (!slot) return;
  // The slot hands out the action as a callable that may be empty; calling it untested would fail.
  if (auto action = slot->PressOpenHotpotAction()) action();
}
void PressCookingHotpot(Ctx, Str hotpot) {
  IHotpotItem* item = CookingItem(hotpot);
  // Sets the toggle on instead of flipping it, so a second call leaves the hotpot selected.
  if (Engine::Toggle* toggle = item ? item->SelectBtn() : nullptr) toggle->SetIsOn(true);
}
void DisableCookingHotpotMenu(Ctx, Str hotpot, bool enable) {
  IHotpotItem* item = CookingItem(hotpot);
  // The flag goes to the toggle unchanged: true lets the player use it and false blocks it.
  if (Engine::Toggle* toggle = item ? item->SelectBtn() : nullptr) toggle->SetInteractable(enable);
}
void HotpotCookPressed(Ctx, Str hotpot) {
  IHotpotSlot* slot = HotpotSlot(hotpot);
  // Listeners are given the item's index and not the key the script used.
  if (IHotpotItem* item = slot ? slot->HotpotItem() : nullptr) Zozad::Get().GuiCookHotpot.Invoke(item->Index());
}
void HotpotSlotPressed(Ctx, Str hotpot) {
  IHotpotSlot* slot = HotpotSlot(hotpot);
  IHotpotItem* item = slot ? slot->HotpotItem() : nullptr;
  if (!item) return;
  // The mark is optional, but the click event below is raised with or without it. A slot without
  // an item gets neither.
  if (Engine::SceneObject* mark = item->Selected()) mark->SetActive(true);
  RaiseEvent(F::GuiTypes::ButtonClick);
}
// Only stores the key for readers of ListenningHotpot. Passing null clears it.
void ListenHotpotCanChest(Ctx, Str hotpot) { listenningHotpot = hotpot; }
bool CheckCookingFinish(Ctx, Str hotpot) {
  ICookingSlot* slot = CookingSlot(hotpot);
  // A hotpot that is not in a cooking slot counts as not finished. The table also offers this
  // under the name CheckHotpotCooked.
  return slot && slot->CanOpenHotpot();
}
bool CheckHotpotSlot(Ctx, Str hotpot) { return HotpotSlot(hotpot) != nullptr; }
bool CheckCookingHotpotSlot(Ctx, Str hotpot) { return CookingSlot(hotpot) != nullptr; }
bool CheckProtectingHotpotSlot(Ctx, Str hotpot) {
  ICookingSlot* slot = CookingSlot(hotpot);
  auto shown = slot ? slot->Displayed() : nullptr;
  // A slot that displays no hotpot, or one whose protection has a duration of 0, gives false.
  return shown && shown->ProtectionDuration > 0;
}

// ---- navigation and scenes ----

void LoadMainUI(Ctx) { Zozad::Get().LoadMainUI.Invoke(); }
void StartMainUI(Ctx) { Zozad::Get().CloseDoorToMainScene.Invoke(F::PageId::Home); }
void StartCustomLevel(Ctx, Str level) {
  // The level is set up before the door to the game scene closes, so the choice is in place when
  // the scene takes over. StartLevel instead passes just the key on to its listeners.
  Vavovi::Game::GamePlays::SetupLevelCustom(level, M::LevelHeroMode::Normal, 0);
  Zozad::Get().CloseDoorToGameScene.Invoke();
}
void StartLevel(Ctx, Str levelKey) { Zozad::Get().StartLevel.Invoke(levelKey); }
// Presses the open begin window's start; without one nothing happens.
void StartGame(Ctx) { StartBeginWindowLevel(); }
void TweenToPage(Ctx, F::PageId page) {
  // The level page is reached by the signal that opens the island, not by a page index as the
  // others are.
  if (page == F::PageId::Level) {
    Zozad::Get().GuiOpenIsland.Invoke();
  } else {
    Zozad::Get().GuiTweenToPage.Invoke(Vavovi::Client::PageIdHelper::GetPageIndex(page));
  }
}
void TweenPageVert(Ctx, float speed) {
  if (auto drag = Target<Vavovi::IScreenDrag>()) drag->MovePageVertSpeed(speed);
}
void TweenToHotpot(Ctx) { Zozad::Get().GuiTweenToHotpotSlow.Invoke(); }
void BackHomePage(Ctx) { Zozad::Get().GuiBackHomePage.Invoke(); }
void OpenIsland(Ctx) { Zozad::Get().GuiOpenIsland.Invoke(); }
void HighlightGameSystem(Ctx, M::GameSystemEnum gameSystem) { Zozad::Get().GuiHighlightGameSystem.Invoke(gameSystem); }
void CancelHighlightLevel(Ctx) {
  auto page = Target<ILevelSelectPage>();
  if (!page) return;
  // A copy, because the page's own value is cleared at the end of the function.
  const NullableString key = page->HighlightingLevel();
  Engine::SceneObject* obj = key && !key->empty() ? page->GetLevelObject(*key) : nullptr;
  // When the level's object is not found the page keeps its highlighted key, so a later call can
  // try again.
  if (!obj) return;
  if (auto* item = obj->GetComponent<ILevelSelectItem>()) item->CancelHighlightLevel();
  // Cleared once the object is found, even if it carries no level item to cancel.
  page->HighlightingLevel(std::nullopt);
}
bool CheckPageId(Ctx, F::PageId page) {
  // An open sub-page counts as the level page whatever the main screen shows. When none is open,
  // the current page decides, for Level as for the others.
  if (page == F::PageId::Level && Zozad::Get().SubPageShowing.Value()) return true;
  auto screen = Target<Vavovi::IMainScreenView>();
  return screen && screen->CurrentPage() == page;
}
void NoEffectAtAll(Ctx) {}

// ---- the island map and quests ----

// Hands `work` to the island page's started actions; the page owns them, so
// they hold it weakly.
template <class Work>
void WhenIslandStarted(Work work) {
  auto page = Target<IIslandPage>();
  if (!page) return;
  // The work is copied into the action because it may run after this call has ended. For the same
  // reason the callers below capture their arguments by value; a reference to a parameter would be
  // dangling by then.
  page->AddStartedAction([weak = std::weak_ptr<IIslandPage>(page), work] {
    if (auto p = weak.lock()) work(*p);
  });
}
void IslandSetAllLevelsVisible(Ctx, bool visible) {
  WhenIslandStarted([visible](IIslandPage& p) { p.SetAllIslandVisible(visible); });
}
void IslandSetMyShipVisible(Ctx, bool visible) {
  WhenIslandStarted([visible](IIslandPage& p) { p.SetMyShipVisible(visible); });
}
void SetHovercraftToPosition(Ctx, Engine::Vector3 position, float duration) {
  // Goes to the page at once and does not wait for its start, unlike the two visibility calls
  // above.
  if (auto page = Target<IIslandPage>()) page->SetHovercraftPosition(position, duration);
}
void HideHovercraft(Ctx) {
  if (auto page = Target<IIslandPage>()) page->HideHovercraft();
}
Engine::Vector3 GetIslandLocatorPosition(Ctx, Str locator) {
  auto page = Target<IIslandPage>();
  Engine::SceneObject* obj = page && locator ? page->FindLocator(*locator) : nullptr;
  // A missing page, a null name and an unknown locator all give [0, 0, 0], which a script cannot
  // tell from a locator at the origin.
  return obj ? obj->GetTransform().Position() : Engine::Vector3{};
}
void ScrollIslandPageToPosition(Ctx, float y, float duration) {
  WhenIslandStarted([y, duration](IIslandPage& p) { p.ScreenToLocalPosition(y, duration); });
}
void ScrollIslandPageToShipPosition(Ctx, float duration) {
  // Called directly, whereas scrolling to a given position waits until the page has started.
  if (auto page = Target<IIslandPage>()) page->ScreenToShipPosition(duration);
}
void DoLevelUnlockAnimation(Ctx, Str level) { Zozad::Get().DoLevelUnlockAnimation.Invoke(level); }
void DoSiteUnlockAnimation(Ctx, Str site) { Zozad::Get().DoSiteUnlockAnimation.Invoke(site); }
void DoSiteHighlightAnimation(Ctx, Str site) { Zozad::Get().DoSiteHighlightAnimation.Invoke(site); }
void DoQuestUnlockAnimation(Ctx, Str quest, bool highlight) {
  Zozad::Get().NavigateToQuestLocation.Invoke(quest, highlight);
}
void SetCustomCastle(Ctx, Str id) { Zozad::Get().CustomCastle.SetValue(id); }
// Compares two values that may both be null, so a null site matches as long as no site is stored.
// This differs from ValueIsText, where null never matches.
bool CheckLastClickedSite(Ctx, Str site) { return Zozad::Get().LastClickedSite.Value() == site; }
void SetQuestTypeVisible(Ctx, Q::QuestTypes questType, bool visible) {
  auto visibility = Target<Vavovi::IQuestTypeVisibility>();
  if (!visibility) return;
  // The view changes before the signal goes out, so listeners that read the visibility see the new
  // state. Without the view there is no signal.
  visibility->SetQuestTypeVisible(questType, visible);
  Zozad::Get().QuestTypeVisibilityChanged.Invoke();
}
// Sends null in place of a site; AniUnlockQuestsBySite uses the same signal with one.
void AniUnlockQuests(Ctx, Q::QuestTypes questType) { Zozad::Get().AniUnlockQuests.Invoke(questType, std::nullopt); }
void AniUnlockQuestsBySite(Ctx, Q::QuestTypes questType, Str site) {
  Zozad::Get().AniUnlockQuests.Invoke(questType, site);
}
// The player's quest from the cache, or null. A quest the player does not have therefore reads as
// not new in GetQuestIsNew and as absent in HasQuest.
std::shared_ptr<Q::PlayerQuest> Quest(Str key) {
  auto cache = Cache();
  return cache && key ? cache->GetQuest(*key) : nullptr;
}
bool GetQuestIsNew(Ctx, Str quest) {
  auto q = Quest(quest);
  return q && q->IsNew;
}
bool HasQuest(Ctx, Str quest) { return Quest(quest) != nullptr; }
bool IsTriggeringQuest(Ctx ctx, Str quest) { return ValueIsText(ctx, quest); }

// ---- cards and equip slots ----

void CardPetPressed(Ctx, Str card) {
  // Here the card is the name of an active scene object, while the level and deck checks below
  // take a key into the cache.
  Engine::SceneObject* obj = Named(card);
  if (auto* item = obj ? obj->GetComponent<ICardItemView>() : nullptr) item->OpenCardInfoWindow();
}
// The index is not used: the page's equip action always fills slot 0.
void CardEquipPetPressed(Ctx, Str card, std::int32_t) {
  // Windows are closed first, and this happens even when there is no card page to equip on.
  Zozad::Get().ClosePopupWindows.Invoke();
  auto page = Target<ICardPage>();
  if (!page) return;
  if (auto action = page->EquipCardAction()) action(card, 0);
}
void EquipSlotOpenPressed(Ctx, std::int32_t index) {
  // Stops as soon as the player's data shows at least one attack slot. Missing data does not stop
  // the request.
  if (auto data = Data(); data && data->EquipPetAttackSlots > 0) return;
  auto page = Target<ICardPage>();
  // Negative numbers are turned away before the casts below make them unsigned. With four slots, 0
  // to 3 are accepted and 4 is stopped by the size test, as is a place that holds a null slot.
  if (!page || index < 0) return;
  const std::vector<IEquipSlot*> slots = page->EquipedPetContainers();
  if (static_cast<std::size_t>(index) >= slots.size() || !slots[static_cast<std::size_t>(index)]) return;
  if (auto request = slots[static_cast<std::size_t>(index)]->RequestOpenEquipSlot()) request(false);
}
void EquipSlotOpenPressed1(Ctx, std::int32_t) { throw Vessa::NotImplementedException(); }
void ClosePetInfoWindow(Ctx) {
  if (auto window = Target<ICardInfoWindow>()) window->ClosePopup();
}
bool CheckItemIsOpen(Ctx, Str card) {
  Engine::SceneObject* obj = Named(card);
  auto* item = obj ? obj->GetComponent<ICardItemView>() : nullptr;
  // True only if the card's object is active in the scene and shows its info; a card that is not
  // on screen counts as closed.
  return item && item->CardInfoDisplay();
}
// Lets the level checks log a card the player does not own as "null" instead of asking a missing
// item for its text.
template <class T>
std::string DebugText(const std::shared_ptr<T>& item) {
  return item ? Boxed(item).ToDebugString() : std::string("null");
}
bool CheckStickCardLevel(Ctx, Str card, std::int32_t level) {
  auto cache = Cache();
  auto item = cache && card ? cache->GetStickItem(*card) : nullptr;
  EngineLog::Log(DebugText(item));
  EngineLog::Log("Card: " + card.value_or(""));
  // The level has to be equal, not merely reached: a card at level 4 fails a check for level 3.
  return item && item->Level == level;
}
bool CheckPetCardLevel(Ctx, Str card, std::int32_t level) {
  auto cache = Cache();
  auto item = cache && card ? cache->GetPetItem(*card) : nullptr;
  EngineLog::Log(DebugText(item));
  EngineLog::Log("Card: " + card.value_or(""));
  return item && item->Level == level;
}
bool CheckEquipPetCard(Ctx, Str card) {
  auto cache = Cache();
  // The card has to be owned as well as placed in deck A, so a key left in the deck without a
  // matching pet gives false.
  if (!cache || !card || !cache->GetPetItem(*card)) return false;
  auto deck = cache->GetCardDeck(M::CardDeckTypes::A);
  if (!deck) return false;
  for (const NullableString& key : deck->Cards) {
    if (key == card) return true;
  }
  return false;
}

// ---- player data and server requests ----

std::int32_t GetCharacterLevel(Ctx) {
  auto data = Data();
  // Without player data the level reads as 0, so a script comparing for a minimum level simply
  // does not pass.
  return data ? data->CharacterLevel : 0;
}
bool IsMainLevelCleared(Ctx, Str level) {
  auto cache = Cache();
  auto item = cache && level ? cache->GetMainLevel(*level) : nullptr;
  return item && item->State == M::LevelPlayState::Cleared;
}
bool CheckMainLevel(Ctx, Str level) {
  auto cache = Cache();
  if (!cache || !level) return false;
  auto last = cache->GetLastMainLevel();
  auto item = cache->GetMainLevel(*level);
  // True while this is the player's latest main level and still open. If the latest is level 5,
  // asking for 5 gives true until it is cleared, and asking for 4 gives false.
  return last && item && last->Level == item->Level && item->State != M::LevelPlayState::Cleared;
}
bool CheckBattleTimes(Ctx, std::int64_t times) {
  auto data = Data();
  // Passes once the count is reached: with 10 battles, 9 and 10 pass and 11 does not. The count is
  // widened to 64 bits so that a large number from the script is compared without loss.
  return data && data->Stats && static_cast<std::int64_t>(data->Stats->BattleTimes) >= times;
}
bool CheckSetUsername(Ctx) {
  auto data = Data();
  if (!data) return false;
  if (data->PlayerName && !data->PlayerName->empty()) return true;
  // This check has an effect: each call without a name asks the player for one and answers false,
  // so the script has to ask again later. Without player data it answers false and opens nothing.
  RezMapper::Global()->Handle(VO::UserNameInputVo::Empty());
  return false;
}
NullableString GetCustomData(Ctx, Str key) {
  auto cache = Cache();
  return cache && key ? cache->GetCustomData(*key) : std::nullopt;
}
// An empty text that has been stored counts as present; only a missing value gives false.
bool HasCustomData(Ctx ctx, Str key) { return GetCustomData(ctx, key).has_value(); }
// Shared by the two requests below, which both go out on this channel.
constexpr std::int32_t RequestChannel = 2;
// The sender while a game client is bound to it, else null.
std::shared_ptr<Vavovi::Protocol::ProtocolSender> Sender() {
  if (!Vavovi::VavoviClientGlobal::GameClient()) return nullptr;
  return Vavovi::VavoviClientGlobal::Sender();
}
void SetCustomData(Ctx, Str key, Str value) {
  auto sender = Sender();
  // Without a bound client the request is dropped with no message to the script or the log.
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::SetCustomData>();
  request->Key = key;
  request->Value = value;
  // The cache takes the value when the server pushes its notice, not here.
  auto future = sender->SendSetCustomData(request, Vessa::Networking::NetworkDeliveryMethods::Default, RequestChannel);
  // The reply only leads to a log line. The text is copied into the callback because the answer
  // comes after this function and its arguments are gone.
  future->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::SetCustomDataResult>&)>(
      [text = value.value_or("")](const std::shared_ptr<Vavovi::Protocol::SetCustomDataResult>&) {
        EngineLog::Log("SetCustomData : " + text);
      }));
  future->OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
        // The error or its code may be missing; the status text is then looked up with no code.
        EngineLog::LogError(Vavovi::Client::StatusCodeHelper::GetText(error ? error->StatusCode : std::nullopt));
      }));
}
bool GetClientGlobalTriggerEnabled(Ctx, Str key) {
  auto cache = Cache();
  // Triggers count as enabled unless the cache says otherwise, so a missing cache or a null key
  // does not switch anything off.
  return !cache || !key || cache->GetClientGlobalTriggerEnabled(*key);
}
void SetClientGlobalTriggerEnabled(Ctx, Str key, bool enabled) {
  Zozad::Get().SetGlobalTriggerEnabled.Invoke(key, enabled);
}
void OpenGameSystem(Ctx, M::GameSystemEnum gameSystem) {
  auto sender = Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::OpenGameSystem>();
  request->GameSystem = gameSystem;
  // The result is not waited for or logged, unlike that of SetCustomData.
  sender->SendOpenGameSystem(request, Vessa::Networking::NetworkDeliveryMethods::Default, RequestChannel);
}

// ---- analytics ----

// The marks go to the preferences given here, else to the program's own
// (those the start-up reads its settings from), found at every call so a
// host that ends them leaves nothing pointing at them.
Engine::Preferences* StatPreferences() { return preferences ? preferences : Vavovi::AppPrefs::Preferences(); }
// Only a publishing build remembers which once-only events went out.
bool Remembers() { return StatPreferences() && Vavovi::NetworkSettings::IsPublishingPlatform(); }
// The key under which a sent event is kept: "win" becomes "stat_win". AddFirstStat and
// AddTutorialStat share these keys, so a name sent by one is skipped by the other.
std::string StatKey(Str name) { return "stat_" + name.value_or(""); }
// Uses the preferences without a test, as MarkSent does, so call both only after Remembers has
// returned true. Any stored value other than "true" counts as not sent.
bool WasSent(Str name) { return StatPreferences()->GetString(StatKey(name)) == "true"; }
void MarkSent(Str name) {
  Engine::Preferences* prefs = StatPreferences();
  prefs->SetString(StatKey(name), "true");
  // Written out at once, so the mark does not depend on a later save.
  prefs->Save();
}

void AddStat(Ctx, Str name) { Zozad::Get().AddStat.Invoke(name, Vavovi::ObjectMap()); }
void AddFirstStat(Ctx, Str name) {
  // When nothing is remembered the event goes out on every call, and no mark is left that would
  // hold it back later.
  if (Remembers()) {
    if (WasSent(name)) return;
    // Marked before sending, so a listener that asks for the same event again is already turned
    // away.
    MarkSent(name);
  }
  Zozad::Get().AddStat.Invoke(name, Vavovi::ObjectMap());
}
void AddCustomStat(Ctx, Str channel, Str name) { Zozad::Get().AddCustomStat.Invoke(channel, name, Vavovi::ObjectMap()); }
void AddTutorialStat(Ctx, std::int32_t number, Str channel, Str name) {
  // Asked once, so that the test before sending and the mark after it follow the same answer.
  const bool remembers = Remembers();
  if (remembers) {
    Vessa::Logs::LogDebug(Boxed("Try add tutorial first stat : " + name.value_or("")));
    if (WasSent(name)) {
      Vessa::Logs::LogDebug(Boxed("Skip tutorial first stat : " + name.value_or("")));
      return;
    }
  }
  Zozad::Get().AddTutorialStat.Invoke(channel, number, name, Vavovi::ObjectMap());
  // Marked after the signal has returned, the reverse of AddFirstStat: if a listener throws, the
  // event stays unmarked and can be sent again.
  if (remembers) MarkSent(name);
}

// ---- the table ----

const std::vector<Row>& Rows() {
  // Built on the first call and shared afterwards. Signatures and ScriptType both walk it in this
  // order, so one added line makes a function known to both.
  static const std::vector<Row> rows = [] {
    std::vector<Row> r;
    // Room for the 128 rows below. The vector still grows past it, so a new row does not depend on
    // this number.
    r.reserve(128);
    r.push_back(Make<&TrimPrefixFn>("TrimPrefix"));
    r.push_back(Make<&ShowTutorialMessage>("ShowTutorialMessage"));
    r.push_back(Make<&ShowCharacterMessage>("ShowCharacterMessage"));
    r.push_back(Make<&ShowImgTutorialMessage>("ShowImgTutorialMessage"));
    r.push_back(Make<&ShowPieceTutorialMessage>("ShowPieceTutorialMessage"));
    r.push_back(Make<&ShowDialogSequence>("ShowDialogSequence"));
    r.push_back(Make<&GetIsTriggeringDialogSequance>("GetIsTriggeringDialogSequance"));
    r.push_back(Make<&SetupMessageMask>("SetupMessageMask"));
    r.push_back(Make<&SetScenarioImage>("SetScenarioImage"));
    r.push_back(Make<&CloseScenarioImage>("CloseScenarioImage"));
    r.push_back(Make<&HighlightPosition>("HighlightPosition"));
    r.push_back(Make<&UnhighlightPosition>("UnhighlightPosition"));
    r.push_back(Make<&BlackScreenFadeIn>("BlackScreenFadeIn"));
    r.push_back(Make<&BlackScreenFadeOut>("BlackScreenFadeOut"));
    r.push_back(Make<&ShowStickUpgrade>("ShowStickUpgrade"));
    r.push_back(Make<&CharacterAbilityUnlockEffect>("CharacterAbilityUnlockEffect"));
    r.push_back(Make<&ShowChallengeInvite>("ShowChallengeInvite"));
    r.push_back(Make<&ShowPetCardTips>("ShowPetCardTips"));
    r.push_back(Make<&RemoveAllAttackArea>("RemoveAllAttackArea"));
    r.push_back(Make<&FingerTips>("FingerTips"));
    // The same function under further names; a change to FingerTips reaches all three.
    r.push_back(Make<&FingerTips>("FingerTipsLevel"));
    r.push_back(Make<&FingerTips>("FingerTipsCardPet"));
    r.push_back(Make<&FingerTipsHotpot>("FingerTipsHotpot"));
    r.push_back(Make<&FingerTipsCookingHotpot>("FingerTipsCookingHotpot"));
    r.push_back(Make<&FingerTipsPositionLocal>("FingerTipsPositionLocal"));
    r.push_back(Make<&CloseFinger>("CloseFinger"));
    r.push_back(Make<&CloseFinger>("CancelButtonFinger"));
    r.push_back(Make<&HotpotSlotHint>("HotpotSlotHint"));
    r.push_back(Make<&CookedHotpotSlotHint>("CookedHotpotSlotHint"));
    r.push_back(Make<&LockButton>("LockButton"));
    r.push_back(Make<&UnLockButton>("UnLockButton"));
    r.push_back(Make<&DoButtonClick>("DoButtonClick"));
    r.push_back(Make<&IsButtonClicked>("IsButtonClicked"));
    r.push_back(Make<&SetAllButtonEnabled>("SetAllButtonEnabled"));
    r.push_back(Make<&SetActiveById>("SetActiveById"));
    r.push_back(Make<&UnsetActiveById>("UnsetActiveById"));
    r.push_back(Make<&SetActiveByClass>("SetActiveByClass"));
    r.push_back(Make<&SetEnabledById>("SetEnabledById"));
    r.push_back(Make<&UnsetEnabledById>("UnsetEnabledById"));
    r.push_back(Make<&SetEnabledByClass>("SetEnabledByClass"));
    r.push_back(Make<&SetFlickerById>("SetFlickerById"));
    r.push_back(Make<&SetButtonFlicker>("SetButtonFlicker"));
    // Takes the full argument list of SetFlickerById, so a script using this name also passes the
    // flicker flag before the two offsets.
    r.push_back(Make<&SetFlickerById>("SetButtonFingerOffset"));
    r.push_back(Make<&SetFlickerByClass>("SetFlickerByClass"));
    r.push_back(Make<&NoEffect>("SaveButtonStateByClass"));
    r.push_back(Make<&NoEffect>("RestoreButtonStateByClass1"));
    r.push_back(Make<&SetInputEnable>("SetInputEnable"));
    r.push_back(Make<&EnableYesNoDialogCancel>("EnableYesNoDialogCancel"));
    r.push_back(Make<&SetManualSkilkSettingEnabled>("SetManualSkilkSettingEnabled"));
    r.push_back(Make<&GetClientText>("GetClientText"));
    r.push_back(Make<&GetClientTextFormat>("GetClientTextFormat"));
    r.push_back(Make<&AddUiLog>("AddUiLog"));
    r.push_back(Make<&AddUiLogError>("AddUiLogError"));
    r.push_back(Make<&AddLogError>("AddLogError"));
    r.push_back(Make<&PressMenuProtectHotpot>("PressMenuProtectHotpot"));
    r.push_back(Make<&PressMenuDiamonOpenHotpot>("PressMenuDiamonOpenHotpot"));
    r.push_back(Make<&PressOpenHotpot>("PressOpenHotpot"));
    r.push_back(Make<&PressCookingHotpot>("PressCookingHotpot"));
    r.push_back(Make<&DisableCookingHotpotMenu>("DisableCookingHotpotMenu"));
    r.push_back(Make<&HotpotCookPressed>("HotpotCookPressed"));
    r.push_back(Make<&HotpotSlotPressed>("HotpotSlotPressed"));
    r.push_back(Make<&ListenHotpotCanChest>("ListenHotpotCanChest"));
    r.push_back(Make<&CheckCookingFinish>("CheckCookingFinish"));
    r.push_back(Make<&CheckCookingFinish>("CheckHotpotCooked"));
    r.push_back(Make<&CheckHotpotSlot>("CheckHotpotSlot"));
    r.push_back(Make<&CheckCookingHotpotSlot>("CheckCookingHotpotSlot"));
    r.push_back(Make<&CheckProtectingHotpotSlot>("CheckProtectingHotpotSlot"));
    r.push_back(Make<&LoadMainUI>("LoadMainUI"));
    r.push_back(Make<&StartMainUI>("StartMainUI"));
    r.push_back(Make<&StartCustomLevel>("StartCustomLevel"));
    r.push_back(Make<&StartLevel>("StartLevel"));
    r.push_back(Make<&StartGame>("StartGame"));
    r.push_back(Make<&TweenToPage>("TweenToPage"));
    r.push_back(Make<&TweenPageVert>("TweenPageVert"));
    r.push_back(Make<&TweenToHotpot>("TweenToHotpot"));
    r.push_back(Make<&BackHomePage>("BackHomePage"));
    r.push_back(Make<&OpenIsland>("OpenIsland"));
    r.push_back(Make<&HighlightGameSystem>("HighlightGameSystem"));
    // Has no effect, although CancelHighlightLevel below does act on the page.
    r.push_back(Make<&NoEffect>("HighlightLevel"));
    r.push_back(Make<&CancelHighlightLevel>("CancelHighlightLevel"));
    r.push_back(Make<&CheckPageId>("CheckPageId"));
    r.push_back(Make<&NoEffectAtAll>("PressBattle"));
    r.push_back(Make<&IslandSetAllLevelsVisible>("IslandSetAllLevelsVisible"));
    r.push_back(Make<&IslandSetMyShipVisible>("IslandSetMyShipVisible"));
    r.push_back(Make<&SetHovercraftToPosition>("SetHovercraftToPosition"));
    r.push_back(Make<&HideHovercraft>("HideHovercraft"));
    r.push_back(Make<&GetIslandLocatorPosition>("GetIslandLocatorPosition"));
    r.push_back(Make<&ScrollIslandPageToPosition>("ScrollIslandPageToPosition"));
    r.push_back(Make<&ScrollIslandPageToShipPosition>("ScrollIslandPageToShipPosition"));
    r.push_back(Make<&DoLevelUnlockAnimation>("DoLevelUnlockAnimation"));
    r.push_back(Make<&DoSiteUnlockAnimation>("DoSiteUnlockAnimation"));
    r.push_back(Make<&DoSiteHighlightAnimation>("DoSiteHighlightAnimation"));
    r.push_back(Make<&DoQuestUnlockAnimation>("DoQuestUnlockAnimation"));
    r.push_back(Make<&SetCustomCastle>("SetCustomCastle"));
    r.push_back(Make<&CheckLastClickedSite>("CheckLastClickedSite"));
    r.push_back(Make<&SetQuestTypeVisible>("SetQuestTypeVisible"));
    r.push_back(Make<&AniUnlockQuests>("AniUnlockQuests"));
    r.push_back(Make<&AniUnlockQuestsBySite>("AniUnlockQuestsBySite"));
    r.push_back(Make<&GetQuestIsNew>("GetQuestIsNew"));
    r.push_back(Make<&HasQuest>("HasQuest"));
    r.push_back(Make<&IsTriggeringQuest>("IsTriggeringQuest"));
    r.push_back(Make<&CardPetPressed>("CardPetPressed"));
    r.push_back(Make<&CardEquipPetPressed>("CardEquipPetPressed"));
    r.push_back(Make<&NoEffect>("CardIntroPressed"));
    r.push_back(Make<&EquipSlotOpenPressed>("EquipSlotOpenPressed"));
    // Opens the same slots as EquipSlotOpenPressed, with the same test of the attack slots.
    r.push_back(Make<&EquipSlotOpenPressed>("DefendEquipOpenPressed"));
    r.push_back(Make<&EquipSlotOpenPressed1>("EquipSlotOpenPressed1"));
    r.push_back(Make<&NoEffectAtAll>("DefendCardDeckPressed"));
    r.push_back(Make<&ClosePetInfoWindow>("ClosePetInfoWindow"));
    r.push_back(Make<&CheckItemIsOpen>("CheckItemIsOpen"));
    r.push_back(Make<&CheckStickCardLevel>("CheckStickCardLevel"));
    r.push_back(Make<&CheckPetCardLevel>("CheckPetCardLevel"));
    r.push_back(Make<&CheckEquipPetCard>("CheckEquipPetCard"));
    r.push_back(Make<&GetCharacterLevel>("GetCharacterLevel"));
    r.push_back(Make<&IsMainLevelCleared>("IsMainLevelCleared"));
    r.push_back(Make<&CheckMainLevel>("CheckMainLevel"));
    r.push_back(Make<&CheckBattleTimes>("CheckBattleTimes"));
    r.push_back(Make<&CheckSetUsername>("CheckSetUsername"));
    r.push_back(Make<&GetCustomData>("GetCustomData"));
    r.push_back(Make<&HasCustomData>("HasCustomData"));
    r.push_back(Make<&SetCustomData>("SetCustomData"));
    r.push_back(Make<&GetClientGlobalTriggerEnabled>("GetClientGlobalTriggerEnabled"));
    r.push_back(Make<&SetClientGlobalTriggerEnabled>("SetClientGlobalTriggerEnabled"));
    r.push_back(Make<&OpenGameSystem>("OpenGameSystem"));
    r.push_back(Make<&AddStat>("AddStat"));
    r.push_back(Make<&AddFirstStat>("AddFirstStat"));
    r.push_back(Make<&AddCustomStat>("AddCustomStat"));
    r.push_back(Make<&AddTutorialStat>("AddTutorialStat"));
    return r;
  }();
  return rows;
}

}  // namespace

// The span points into a static vector, so it stays valid after the call and callers need not copy
// it.
std::span<const GuiFunction::Signature> GuiFunction::Signatures() {
  static const std::vector<Signature> signatures = [] {
    std::vector<Signature> s;
    for (const Row& row : Rows()) s.push_back(row.Signature);
    return s;
  }();
  return signatures;
}

// Makes the type the script engine sees, once, on the first call. Later calls return the same
// object, so the registration inside is not repeated; until that first call the registry does not
// hold this table.
const std::shared_ptr<JsType>& GuiFunction::ScriptType() {
  static const std::shared_ptr<JsType> type = [] {
    auto t = std::make_shared<JsType>(std::string(FullName), &StaticType());
    for (const Row& row : Rows()) t->AddFunction(std::string(row.Signature.Name), row.Call);
    // A script reaching the catalogue through the type registry gets this
    // table too.
    Vessa::Extensions::ScriptTypes::AddTypeReference(t);
    return t;
  }();
  return type;
}

// Takes the prefix off once and minds upper and lower case: "RezId.RezId.A" gives "RezId.A", and
// "rezid.A" stays as it is. A text equal to the prefix gives an empty string, not null. A null
// text stays null, and a null prefix leaves the text unchanged.
NullableString GuiFunction::TrimPrefix(const NullableString& str, const NullableString& prefix) {
  if (!str || !prefix || !str->starts_with(*prefix)) return str;
  return str->substr(prefix->size());
}

std::int32_t GuiFunction::FingerIndex() { return fingerIndex; }
// Returns a reference to the stored key itself, so a caller that keeps it sees later changes; copy
// it to hold on to a value.
const NullableString& GuiFunction::ListenningHotpot() { return listenningHotpot; }
// The object has to outlive its use here. Its owner should pass null before ending it, which
// brings back the program's own preferences.
void GuiFunction::SetPreferences(Engine::Preferences* p) { preferences = p; }

}  // namespace VavoviScripts::Functions
