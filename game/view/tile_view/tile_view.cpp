/*
 * Builds and drives the scene object that shows one board piece. CreatePiece copies a template and
 * gives the new model a handle to the view; InitializePiece then binds that model to the view and
 * builds either a shape or a dish. Later calls change the look by making, tweening or removing
 * child objects, mostly copied from the EffectTypes table and tracked in reference fields. The
 * calls that change the look first check IsAlive, so one that arrives after teardown has begun
 * does nothing. Teardown goes through CleanUp, which clears the view's parts before it lets go of
 * the model.
 */
#include "game/view/tile_view/tile_view.h"

#include "framework/engine/digi_sprite.h"
#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/board_records.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "game/view/tile_view/tile_view_handle.h"
#include "model/config/effect_config.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::SceneObject;
using Engine::Vector3;
namespace Tw = Engine::Tweens;

namespace {
// Searches one level deep and returns the first match. A null parent gives null, so callers can
// pass shape_.Get() without a check of their own.
SceneObject* DirectChild(const SceneObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    SceneObject* c = parent->GetChild(i);
    if (c && c->Name() == name) return c;
  }
  return nullptr;
}
}  // namespace

PieceComponent::~PieceComponent() = default;

const Engine::FieldTable& PieceComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("PopStarCount", &PieceComponent::PopStarCount),
      Engine::Field("EffectTypes", &PieceComponent::EffectTypes),
  });
  return table;
}

Engine::Ref<PieceComponent> PieceComponent::Handle() { return GetRefAs<PieceComponent>(); }

// The handle is made on first use and then kept, so repeated calls return the same object. It is
// built from a reference to this component, not from a raw pointer.
std::shared_ptr<IPieceView> PieceComponent::ViewHandle() {
  if (!handle_) handle_ = std::make_shared<PieceViewHandle>(Handle());
  return handle_;
}

// The way back from a model to its component. The cast gives null both for a piece without a view
// and for one whose view is some other IPieceView, so callers must check the result.
PieceComponent* PieceComponent::Of(const DudodPiece& piece) {
  auto* handle = dynamic_cast<PieceViewHandle*>(piece.PieceView.get());
  return handle ? handle->View() : nullptr;
}

// The template is checked before it is copied, so a template without this component leaves nothing
// behind in the scene. The returned model knows its view, but the view does not know the model
// until InitializePiece runs.
std::shared_ptr<DudodPiece> PieceComponent::CreatePiece(const SceneObject& pieceTemplate, SceneObject* parent) {
  if (!pieceTemplate.GetComponent<PieceComponent>()) return nullptr;
  SceneObject* obj = pieceTemplate.GetWorld().Instantiate(&pieceTemplate, parent, false);
  if (!obj) return nullptr;
  obj->SetActive(true);
  auto* view = obj->GetComponent<PieceComponent>();
  if (!view) return nullptr;
  return std::make_shared<DudodPiece>(view->ViewHandle());
}

// destroy_ is set at the very start of CleanUp, so calls that come back during teardown already
// see a dead view. HasOwner is tested before GetSceneObject is used.
bool PieceComponent::IsAlive() const {
  return !destroy_ && HasOwner() && !IsPendingDestroy() && !GetSceneObject().IsPendingDestroy();
}

// The rest scale that effects return to. Before a model is bound it reads as the normal size.
Vector3 PieceComponent::ShapeSizeScale() const {
  return pieceMain_ && pieceMain_->IsSmall() ? ShapeScale_Small : ShapeScale_Normal;
}

// ---- helpers ----

SceneObject* PieceComponent::Template(PieceEffectKind kind) const {
  // Both a missing table object and a table without IPieceEffectTypes give null, and the Make
  // helpers turn that into "no effect" rather than an error.
  SceneObject* table = EffectTypes.Get();
  if (!table) return nullptr;
  auto* types = table->GetComponent<IPieceEffectTypes>();
  return types ? types->Template(kind) : nullptr;
}

SceneObject* PieceComponent::MakeUnder(PieceEffectKind kind, SceneObject* parent) {
  SceneObject* tmpl = Template(kind);
  if (!tmpl) return nullptr;
  SceneObject* obj = GetWorld().Instantiate(tmpl, parent, false);
  // Templates are kept inactive so that they never run; what is made from
  // them is meant to be seen.
  if (obj) obj->SetActive(true);
  return obj;
}

// Same as MakeUnder but with this view's own object as the parent; keepWorld is handed on to
// Instantiate.
SceneObject* PieceComponent::MakeChild(PieceEffectKind kind, bool keepWorld) {
  SceneObject* tmpl = Template(kind);
  if (!tmpl) return nullptr;
  SceneObject* obj = GetWorld().Instantiate(tmpl, &Self(), keepWorld);
  if (obj) obj->SetActive(true);
  return obj;
}

Engine::SpriteRenderer* PieceComponent::ImageSprite() const {
  return GetShapeChildComponent<Engine::SpriteRenderer>("image");
}

void PieceComponent::KillTweens(SceneObject* obj, bool complete) const {
  if (obj) GetWorld().Tweens().Kill(obj, complete);
}

// Tweens are stopped before their target goes. The field is cleared even when the object it
// referred to has already gone, so a later test of the field reads as empty.
void PieceComponent::KillAndDestroy(Engine::Ref<SceneObject>& field) {
  if (SceneObject* obj = field.Get()) {
    KillTweens(obj);
    // A part of a tree already going (the view's own teardown) goes with it.
    if (!obj->IsPendingDestroy()) GetWorld().Destroy(obj);
  }
  field = nullptr;
}

void PieceComponent::DetachAndDestroy() {
  if (!HasOwner() || Self().IsPendingDestroy()) return;
  // Destruction may be put off until later in the frame; detaching first takes the object out of
  // its parent's children at once.
  Self().SetParent(nullptr, true);
  GetWorld().Destroy(&Self());
}

// k is relative to the piece's own rest scale, so k = 1 brings a small piece back to small and a
// normal one back to normal.
void PieceComponent::ScaleShapeTo(float k, float duration) {
  if (SceneObject* shape = shape_.Get()) Tw::Scale(shape->GetTransform(), ShapeSizeScale() * k, duration);
}

// ---- set-up ----

void PieceComponent::InitializePiece(DudodPiece& piece) {
  if (!IsAlive()) return;
  // A view is bound to one model for its whole life; a second call throws.
  if (pieceMain_) throw Vessa::InvalidOperationException();
  // The view shares ownership of the model from here until CleanUp. The lock fails if the piece is
  // not held by a shared_ptr, which ends in the exception below.
  pieceMain_ = piece.weak_from_this().lock();
  if (!pieceMain_) throw Vessa::ArgumentNullException("piece");
  const Infos::PieceInfo& info = piece.Info();
  // Dishes get no shape and no image, so methods that work on shape_ find nothing to act on for
  // them.
  if (info.SpecialType == Infos::SpecialPieceType::Dish) {
    InitializeEmptyDish(info.DishType);
  } else {
    // The kept row is read-only here; the table's own row makes the shape.
    auto row = Infos::PieceInfoManager::Global().GetInfo(info.Key, false);
    SceneObject* shape = row ? CreatePieceKindShape(*row, &Self()) : nullptr;
    if (shape) {
      shape->SetParent(&Self(), false);
      shape->GetTransform().SetLocalPosition(ShapeOffset);
      shape->GetTransform().SetLocalScale(ShapeSizeScale());
      shape_ = shape->GetRef();
      if (SceneObject* image = DirectChild(shape, "image")) image_ = image->GetRef();
    }
    // Reached when the table row, the shape or its "image" child is missing. The piece stays in
    // play without a picture; only the log tells.
    if (!image_) Engine::LogError("_image == null : " + info.Key);
  }
  // Applies to dishes as well as shaped pieces; an empty name means no sound.
  if (!info.CreationSound.empty()) BoardZozad::PlaySound(info.CreationSound);
}

void PieceComponent::InitializeEmptyDish(Infos::DishTypes dishType) {
  PieceEffectKind kind;
  bool hasLook = true;
  switch (dishType) {
    case Infos::DishTypes::Horizontal: kind = PieceEffectKind::DishHorizontalType; break;
    case Infos::DishTypes::Vertical: kind = PieceEffectKind::DishVerticalType; break;
    case Infos::DishTypes::Cross:
    case Infos::DishTypes::Around: kind = PieceEffectKind::DishAroundType; break;
    // kind gets a value here just so that it is initialized; with hasLook false it is not read.
    // Such a dish has no visible object but still gets its blast effect below.
    default: hasLook = false; kind = PieceEffectKind::DishAroundType; break;
  }
  if (hasLook) {
    if (SceneObject* dish = MakeChild(kind)) {
      dishEffect_ = dish->GetRef();
      // Only a piece that starts out as a dish gets this component here; MakeDish does not add it.
      dish->AddComponentByName(ShakeComponentTypeName);
    }
  }
  ReadyBlastEffect();
}

void PieceComponent::ReadyBlastEffect() {
  if (!IsAlive()) return;
  // dynamicEffect_ holds one effect at a time, so the previous one is stopped before the reference
  // is overwritten.
  StopDynamicEffect();
  if (SceneObject* blast = MakeChild(PieceEffectKind::BlastEffectType)) {
    blast->GetTransform().SetLocalPosition(ActionOffset);
    dynamicEffect_ = blast->GetRef();
  }
}

// ---- placement and render order ----

void PieceComponent::SetPosition(Vector3 position, bool global) {
  if (!IsAlive()) return;
  if (global) GetTransform().SetPosition(position);
  else GetTransform().SetLocalPosition(position);
}

Vector3 PieceComponent::GetPosition(bool global) const {
  // Tests for an owner rather than IsAlive, so the position can still be read while the view is
  // being torn down. Without an owner the result is the zero vector.
  if (!HasOwner()) return {};
  return global ? GetTransform().Position() : GetTransform().LocalPosition();
}

void PieceComponent::SetRenderOrder(std::int32_t order) {
  if (!IsAlive()) return;
  // The order is written to the sprite and not remembered here, so a shape built later does not
  // receive it from this call.
  if (auto* sprite = ImageSprite()) sprite->SortingOrder = order;
}

void PieceComponent::StopShapeEffect(bool resetScale) {
  if (!IsAlive()) return;
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  // Tweens must stop before the pose is reset, or a running one would overwrite the rest position
  // on its next step.
  KillTweens(shape);
  auto& t = shape->GetTransform();
  t.SetLocalPosition(ShapeOffset);
  // With resetScale false the shape keeps whatever scale the stopped tween had reached.
  if (resetScale) t.SetLocalScale(ShapeSizeScale());
  t.SetLocalRotation(0);
}

// ---- persistent looks ----

void PieceComponent::UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType last, bool withEffect) {
  if (!IsAlive()) return;
  // The old wrap goes first whatever the new one is, so a wrap type not handled below simply
  // leaves the piece unwrapped.
  KillAndDestroy(wrap_);
  if (SceneObject* shape = shape_.Get()) {
    using W = Infos::PieceWrapType;
    if (wrap == W::Ice) {
      if (SceneObject* ice = MakeUnder(PieceEffectKind::WrapIceType, shape)) wrap_ = ice->GetRef();
    } else if (wrap == W::SleepOneStep || wrap == W::Light || wrap == W::Dark) {
      auto config = Model::ClientEffectConfig::Default();
      auto actors = PieceEffectActors();
      if (config && actors) {
        const Vessa::NullableString& key = wrap == W::SleepOneStep ? config->Shield_SleepOneStep
                                           : wrap == W::Light      ? config->Wrap_LightSource
                                                                   : config->Wrap_Dark;
        if (key) {
          if (SceneObject* actor = actors->StartAsObject(*key)) {
            // The actor starts outside this view, so it is moved under the shape and centred
            // there. It then follows the shape's moves and scale, and goes when the shape goes.
            actor->SetParent(shape, false);
            actor->GetTransform().SetLocalPosition({0, 0, 0});
            wrap_ = actor->GetRef();
          }
        }
      }
    }
  }
  // Depends only on the wrap being left and on withEffect; it plays even if the piece has no
  // shape.
  if (last == Infos::PieceWrapType::Ice && withEffect) BoardZozad::PlaySound(std::string("Game_IcePop"));
}

void PieceComponent::SetSmall(bool small) {
  if (!IsAlive()) return;
  // This snaps the shape to the scale given by the model's IsSmall, and the tween then runs to the
  // scale given by the argument. The change is visible only while the two still differ.
  StopShapeEffect(true);
  if (SceneObject* shape = shape_.Get())
    Tw::Scale(shape->GetTransform(), small ? ShapeScale_Small : ShapeScale_Normal, 0.5f)
        ->SetEase(Engine::Ease::OutBack);
}

void PieceComponent::MakePowerPiece() {
  if (!IsAlive()) return;
  BackLightEffect(0);
  ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

void PieceComponent::MakeRainbowPiece() {
  if (!IsAlive()) return;
  DestroyShape();
  auto config = Infos::GameConfigInfo::Default();
  auto rainbow = config ? config->RainbowPiece_Object() : nullptr;
  SceneObject* shape = rainbow ? CreatePieceKindShape(*rainbow, nullptr) : nullptr;
  if (!shape) return;
  // The shape is built without a parent and joins the view with its world placement kept; only its
  // local position is then set.
  shape->SetParent(&Self(), true);
  shape->GetTransform().SetLocalPosition(ShapeOffset);
  shape_ = shape->GetRef();
}

void PieceComponent::DestroyShape() {
  if (!IsAlive()) return;
  if (SceneObject* shape = shape_.Get()) {
    KillTweens(shape);
    // Detached first, so that searches through the view's children stop finding the old shape even
    // if its destruction comes later.
    shape->SetParent(nullptr, true);
    GetWorld().Destroy(shape);
  }
  shape_ = nullptr;
}

void PieceComponent::MakeDish(PieceEffectKind kind, std::int32_t backLight) {
  if (!IsAlive()) return;
  // Removes the former dish together with its back light, so BackLightEffect makes a fresh light.
  // If there was no dish, a light left by MakePowerPiece is reused and only its picture changes.
  if (dishEffect_) UnmakeCompondDishPiece();
  if (SceneObject* dish = MakeChild(kind)) dishEffect_ = dish->GetRef();
  BackLightEffect(backLight);
  ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

void PieceComponent::MakeCompondDish_Hori() { MakeDish(PieceEffectKind::DishHorizontalType, 0); }
void PieceComponent::MakeCompondDish_Vert() { MakeDish(PieceEffectKind::DishVerticalType, 0); }
void PieceComponent::MakeCompondDish_Around() { MakeDish(PieceEffectKind::DishAroundType, 0); }
// A cross shares the dish look of the around type; back light picture 1 instead of 0 tells them
// apart.
void PieceComponent::MakeCompondDish_Cross() { MakeDish(PieceEffectKind::DishAroundType, 1); }

void PieceComponent::UnmakeCompondDishPiece() {
  if (!IsAlive()) return;
  KillAndDestroy(dishEffect_);
  KillAndDestroy(powerEffect_);
}

void PieceComponent::BackLightEffect(std::int32_t index) {
  if (!IsAlive()) return;
  // The light is made once; later calls skip this block and just switch the picture below.
  if (!powerEffect_) {
    SceneObject* light = MakeChild(PieceEffectKind::PowerPieceEffectType, true);
    if (!light) return;
    light->GetTransform().SetLocalPosition({0, 0, 0.25f});
    powerEffect_ = light->GetRef();
  }
  if (SceneObject* image = DirectChild(powerEffect_.Get(), "image"))
    if (auto* sprite = image->GetComponent<ISpriteByIndex>()) sprite->UpdateIndex(index);
}

void PieceComponent::SetCompondDishEffectVisible(bool visible) {
  if (!IsAlive()) return;
  if (SceneObject* dish = dishEffect_.Get()) dish->SetActive(visible);
  if (SceneObject* light = powerEffect_.Get()) light->SetActive(visible);
}

// Leaves the back light as it is, unlike SetCompondDishEffectVisible, which switches both.
void PieceComponent::SetDishImageVisible(bool visible) {
  if (!IsAlive()) return;
  if (SceneObject* dish = dishEffect_.Get()) dish->SetActive(visible);
}

void PieceComponent::SetImageIndex(std::int32_t index) {
  if (!IsAlive()) return;
  SceneObject* shape = shape_.Get();
  if (!shape) {
    Engine::LogError("shape = null.");
    return;
  }
  // Looked up afresh instead of through image_, which is set only in InitializePiece and would not
  // point into a shape put in later by MakeRainbowPiece.
  SceneObject* image = DirectChild(shape, "image");
  if (!image) {
    Engine::LogError("shape.image not found.");
    return;
  }
  auto* sprite = image->GetComponent<ISpriteByIndex>();
  if (!sprite) {
    Engine::LogError("shape.image.RandomSprite component not found.");
    return;
  }
  sprite->UpdateIndex(index);
}

void PieceComponent::UpdateHp(std::int32_t hp, bool showNumber) {
  if (!IsAlive()) return;
  // Zero, a negative value or a hidden number all fall through to the removal at the end; showing
  // the number again rebuilds the digits.
  if (hp > 0 && showNumber) {
    if (!hpDigi_) {
      SceneObject* digits = MakeChild(PieceEffectKind::HpDigiType);
      if (!digits) return;
      digits->GetTransform().SetLocalPosition({1.4f, 0, -4});
      hpDigi_ = digits->GetRef();
      if (auto* digi = digits->GetComponent<Vessa::Extensions::Tessel::DigiSprite>())
        TakeDigitSprites(GetWorld().GetResources(), *digi);
    }
    // hpDigi_ is set at this point: it either existed already or was made just above, where a
    // failure returns early.
    if (auto* digi = hpDigi_->GetComponent<Vessa::Extensions::Tessel::DigiSprite>()) digi->UpdateDigi(hp);
    return;
  }
  KillAndDestroy(hpDigi_);
}

void PieceComponent::SetStoveSmokeParticle(std::int32_t level) {
  if (!IsAlive()) return;
  SceneObject* smoke = DirectChild(&Self(), "StoveSmokeEffect");
  if (level == 0) {
    if (smoke) {
      // Detaching takes the smoke out of the name search at once, so a call later in the same
      // frame makes new smoke instead of finding the one on its way out.
      smoke->SetParent(nullptr, true);
      GetWorld().Destroy(smoke);
    }
    return;
  }
  if (!smoke) {
    smoke = MakeChild(PieceEffectKind::StoveSmokeType);
    if (!smoke) return;
    // No field keeps the smoke. This name is how later calls and RemoveStoveSmokeParticle find it,
    // so the strings must stay the same.
    smoke->SetName("StoveSmokeEffect");
    smoke->GetTransform().SetLocalPosition({0.5f, -0.5f, -7});
  }
  auto* emitter = smoke->GetComponentInChildren<Engine::ParticleEmitter>(true);
  if (!emitter) return;
  auto config = Infos::GameConfigInfo::Default();
  // Rates by level are 1, 3, 12 for the normal stove and 3, 12 for the two-step one.
  const bool twoStep = config && config->OptionTwoStepStove;
  // The two-step stove has no third level: its top rate is reached at 2.
  switch (level) {
    case 1: emitter->EmissionRate = twoStep ? 3.0f : 1.0f; break;
    case 2: emitter->EmissionRate = twoStep ? 12.0f : 3.0f; break;
    case 3:
      // With the two-step option on, level 3 leaves the rate alone, so going from level 2 to 3
      // stays at 12.
      if (!twoStep) emitter->EmissionRate = 12.0f;
      break;
    default: break;
  }
}

void PieceComponent::RemoveStoveSmokeParticle() {
  if (!IsAlive()) return;
  if (SceneObject* smoke = DirectChild(&Self(), "StoveSmokeEffect")) {
    smoke->SetParent(nullptr, true);
    GetWorld().Destroy(smoke);
  }
}

void PieceComponent::AddFloatingParticle() {
  if (!IsAlive()) return;
  // The floating particle is taken from the table of the table's own piece
  // template, as the piece template may carry a table of its own.
  SceneObject* pieceTemplate = Template(PieceEffectKind::PieceObjectType);
  auto* templateView = pieceTemplate ? pieceTemplate->GetComponent<PieceComponent>() : nullptr;
  SceneObject* tmpl = templateView ? templateView->Template(PieceEffectKind::FloatingType) : nullptr;
  if (!tmpl) return;
  // No reference is kept, so each call adds one more particle; as children they go with the view.
  SceneObject* particle = GetWorld().Instantiate(tmpl, &Self(), true);
  if (!particle) return;
  particle->SetActive(true);
  particle->GetTransform().SetLocalPosition({0.5f, -0.5f, 0});
}

void PieceComponent::HideDirectionLight() {
  if (!IsAlive()) return;
  if (SceneObject* light = DirectChild(shape_.Get(), "light")) light->SetActive(false);
}

void PieceComponent::DirectionMove(DudodBoard& board, std::int32_t, std::int32_t, float rotation, float size) {
  if (!IsAlive() || !pieceMain_) return;
  SceneObject* image = DirectChild(shape_.Get(), "image");
  if (!image) return;
  // du and dv count cells, with v growing downwards.
  float du = 0, dv = 0;
  switch (pieceMain_->Info().Direction) {
    case Infos::DirectionType::Dir_Up: dv = -1; break;
    case Infos::DirectionType::Dir_Down: dv = 1; break;
    case Infos::DirectionType::Dir_Left: du = -1; break;
    case Infos::DirectionType::Dir_Right: du = 1; break;
    default: break;
  }
  const BoardLayer* layer = board.HasLayers() ? board.GetLayer(Infos::LayerId::Direction) : nullptr;
  // The layer's own duration wins; the board's general one serves when there are no layers or no
  // direction layer.
  const float d = layer ? layer->MoveDownDuration : DudodBoard::MoveDownDuration;
  auto& t = image->GetTransform();
  // The pose is noted before any tween is made, because the callback puts the image back to
  // exactly this state.
  const Vector3 restPosition = t.LocalPosition();
  const float restRotation = t.LocalRotation();
  // Local y grows upwards while v grows downwards, hence the minus sign. For Dir_Up with size 2,
  // dv is -1 and the image moves by +2 in y. A piece without a direction moves by zero and only
  // turns.
  auto move = Tw::MoveLocal(t, {du * size, -dv * size, 0}, d);
  move->SetRelative().SetEase(Engine::Ease::OutBack);
  auto turn = Tw::Rotate(t, rotation, 0.75f * d);
  turn->SetRelative().SetEase(Engine::Ease::InOutQuad);
  auto seq = Tw::CreateSequence(GetWorld());
  // With the image as target, KillTweens on the image also ends this sequence; CleanUp relies on
  // that through image_.
  seq->SetTarget(image->GetRef());
  Engine::Ref<SceneObject> imageRef = image->GetRef();
  // The turn starts after the move has ended: with d = 0.4 that is 0.4 plus 0.3, so the callback
  // comes after 0.7. References are captured because the view or the image may be gone by then.
  seq->Append(move).Append(turn).AppendCallback([this, self = Handle(), imageRef, restPosition, restRotation] {
    SceneObject* img = imageRef.Get();
    // The view must be checked before KillTweens, which is a member call and needs a living
    // object.
    if (!self.Get() || !img) return;
    KillTweens(img);
    img->GetTransform().SetLocalPosition(restPosition);
    img->GetTransform().SetLocalRotation(restRotation);
  });
}

void PieceComponent::DirectionIndicate() {}
void PieceComponent::DirectionIndicateOff() {}

// ---- short moves ----

void PieceComponent::FakeMove(float x, float y, float duration, Engine::Ease ease) {
  if (!IsAlive()) return;
  auto& t = GetTransform();
  const Vector3 p = t.LocalPosition();
  // Only the view jumps; the model's cell is untouched. From rest at (2, 3) with x = 0 and y = 1
  // the piece appears at (2, 4) and slides back to (2, 3).
  t.SetLocalPosition({p.x + x, p.y + y, p.z});
  Tw::MoveLocal(t, p, duration)->SetEase(ease);
}

void PieceComponent::FakeMove(DudodBoard& board, std::int32_t uFrom, std::int32_t vFrom, float duration,
                              Engine::Ease ease) {
  if (!IsAlive() || !pieceMain_) return;
  const BoardLayer* layer = board.HasLayers() ? board.GetLayer(pieceMain_->Layer()) : nullptr;
  // The start cell is turned into a position by the piece's own layer, so without that layer there
  // is no move at all.
  if (!layer) return;
  auto& t = GetTransform();
  const Vector3 p = t.LocalPosition();
  t.SetLocalPosition(layer->GetPiecePosition(uFrom, vFrom));
  Tw::MoveLocal(t, p, duration)->SetEase(ease);
}

void PieceComponent::FakePushForce(float offsetX, float offsetY, float duration) {
  if (!IsAlive()) return;
  // Puts the shape back at its rest position first, so that the relative push starts from there
  // and repeated pushes do not add up.
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  KillTweens(shape);
  // Two yoyo loops are one way out and one way back, each lasting duration: 0.1 gives 0.2 in total
  // and ends at the start position.
  Tw::MoveLocal(shape->GetTransform(), {offsetX, offsetY, 0}, duration)
      ->SetRelative()
      .SetEase(Engine::Ease::OutQuad)
      .SetLoops(2, Engine::LoopType::Yoyo);
}

// ---- destruction ----

void PieceComponent::Destroy() {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  KillTweens(&Self());
  // The fields are not cleared here; that happens in CleanUp when the engine calls OnDestroy.
  GetWorld().Destroy(&Self());
}

void PieceComponent::OnDestroy() { CleanUp(); }

void PieceComponent::CleanUp() {
  // Makes a second run harmless. Setting the flag before anything else also turns IsAlive false,
  // so calls made back into the view from here on do nothing.
  if (destroy_) return;
  destroy_ = true;
  KillTweens(&Self());
  KillAndDestroy(shape_);
  // Image tweens, such as the DirectionMove sequence, have the image as target and are not covered
  // by stopping those of the shape.
  if (SceneObject* image = image_.Get()) KillTweens(image);
  image_ = nullptr;
  KillAndDestroy(powerEffect_);
  if (SceneObject* notice = blockingNotice_.Get()) {
    // These tweens target the sprite renderers themselves, so the kill by scene object in
    // KillAndDestroy would miss them.
    for (auto* sprite : notice->GetComponents<Engine::SpriteRenderer>()) GetWorld().Tweens().Kill(sprite);
  }
  KillAndDestroy(blockingNotice_);
  KillAndDestroy(targetNotice_);
  KillAndDestroy(matchNotice_);
  KillAndDestroy(dishEffect_);
  KillAndDestroy(dynamicEffect_);
  KillAndDestroy(hpDigi_);
  // Just dropped, since UpdateWrap puts each wrap under the shape, which has been destroyed above.
  wrap_ = nullptr;
  // The model goes last, and is let go before it hears of its end: its
  // logics may call back through the handle, which already reads as gone.
  // The clean-up may run inside one of the piece's own calls (its Destroy
  // ends the view at once outside a frame), so the last reference is
  // dropped at the next tween phase, never under that call.
  if (auto piece = std::move(pieceMain_)) {
    piece->Destroy();
    GetWorld().Tweens().DelayedCall(0, [keep = std::move(piece)] {});
  }
}

}  // namespace Vavovi::Game
