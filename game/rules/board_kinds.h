#pragma once
// The kinds of board pieces and the small records that tie them together:
// groups (stacked pieces), level spawn entries, start upgrades and pop targets.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/rule_enums.h"
#include "game/rules/rule_field.h"
#include "game/rules/rule_path.h"
#include "platform/engine/handle.h"

namespace Engine {
class SceneObject;
struct Sprite;
}  // namespace Engine

namespace Vavovi::Infos {

struct PieceGroup;

// One kind of board piece, read from the rule document and found by `Key`.
struct PieceInfo {
  RulePath PathName;
  std::string Key;
  std::string Name;
  std::string ResourceKey;
  LayerId Layer = LayerId::None;
  ReplacementLevels ReplacementLevel = ReplacementLevels::None;
  PieceEnterEffect EnterEffect = PieceEnterEffect::SizeUp;
  PopStyles PopStyle = PopStyles::Standard;
  PieceSides DefaultSide = PieceSides::None;
  std::int32_t HpMax = 0;
  std::int32_t StepLife = 0;
  std::int32_t Attack = 0;
  std::int32_t GroupAttack = 0;
  bool StepLifeTurnSmall = false;
  std::int32_t ExtraBaseScore = 0;
  std::string CreationSound;
  std::string PopSound;
  std::int32_t FavorateFoodIndex = 0;
  CrystalColor Crystal = CrystalColor::None;
  bool IsFood = false;
  bool IsBlockingStickUp = false;
  bool IsBlockingStickPan = false;
  bool IsLock = false;
  bool IsOutSide = false;
  bool IsBottom = false;
  bool StickTouchPop = false;
  bool StickTouchPopExactly = false;
  bool IsHolding = false;
  bool BlockPiece = false;
  bool BlockBlast = false;
  DishBlockMode BlockBlastMode = DishBlockMode::None;
  bool ShouldRemoveAtBottom = false;
  bool CollectAtBottom = false;
  bool ShouldRemoveFromLayerDown = false;
  bool DisablePopLayerDown = false;
  bool CanPutInStick = false;
  bool CanMatch = false;
  bool CanMatchAll = false;
  bool CanPop = false;
  bool CanPopNeignbor = false;
  bool CanPopByNeignbor = false;
  bool CanPopByPowerSibling = false;
  bool CanPopByBlast = false;
  bool Invincible = false;
  bool PopOnAttackAreaOpen = false;
  bool PopInstead = false;
  bool DoSwapAction = false;
  bool DoDeliverAction = false;
  bool IsStove = false;
  bool MakeFloating = false;
  bool CanJump = false;
  bool CanDrag = false;
  bool IsSpring = false;
  bool ClickInteraction = false;
  bool RandomFan = false;
  bool IsObstacle = false;
  bool IsBoss = false;
  bool IsLandscape = false;
  bool IsPlant = false;
  bool IsBattleTower = false;
  bool CanAttack = false;
  bool CanCounterAttack = false;
  bool AgainstCloseArea = false;
  bool FoodFreeze = false;
  bool PopByHeat = false;
  bool PopCreateAttackArea = false;
  bool AbsorbLightSource = false;
  std::string PopByHeatReplacement;
  SpecialPieceType SpecialType = SpecialPieceType::None;
  DirectionType Direction = DirectionType::None;
  DirectionType DirectionSource = DirectionType::None;
  SpawnLibraryType SpawnLibrary = SpawnLibraryType::None;
  DishTypes DishType = DishTypes::None;
  SizerTypes Sizer = SizerTypes::None;
  RotationModes RotationMode = RotationModes::None;
  BombTypes BombType = BombTypes::None;
  PieceCloneModes CloneMode = PieceCloneModes::None;
  std::string CloneSource;
  std::string CloneTarget;
  std::string ClonePop;
  bool CloneInDefenseArea = false;
  std::int32_t CloneAutoNum = 0;
  std::int32_t CloneAutoAround = 0;

  // Filled in when the group table is read, so a piece knows its stack;
  // never read from or written to the document.
  std::shared_ptr<PieceGroup> Group;
  std::int32_t StackNum = 0;

  static constexpr std::string_view TypeName = "PieceInfo";
  static constexpr auto Fields() {
    using R = PieceInfo;
    return Vessa::FieldList(
        Field("Key", &R::Key), Field("Name", &R::Name), Field("ResourceKey", &R::ResourceKey),
        Field("Layer", &R::Layer), Field("ReplacementLevel", &R::ReplacementLevel),
        Field("EnterEffect", &R::EnterEffect), Field("PopStyle", &R::PopStyle),
        Field("DefaultSide", &R::DefaultSide), Field("HpMax", &R::HpMax), Field("StepLife", &R::StepLife),
        Field("Attack", &R::Attack), Field("GroupAttack", &R::GroupAttack),
        Field("StepLifeTurnSmall", &R::StepLifeTurnSmall), Field("ExtraBaseScore", &R::ExtraBaseScore),
        Field("CreationSound", &R::CreationSound), Field("PopSound", &R::PopSound),
        Field("FavorateFoodIndex", &R::FavorateFoodIndex), Field("Crystal", &R::Crystal),
        Field("IsFood", &R::IsFood), Field("IsBlockingStickUp", &R::IsBlockingStickUp),
        Field("IsBlockingStickPan", &R::IsBlockingStickPan), Field("IsLock", &R::IsLock),
        Field("IsOutSide", &R::IsOutSide), Field("IsBottom", &R::IsBottom),
        Field("StickTouchPop", &R::StickTouchPop), Field("StickTouchPopExactly", &R::StickTouchPopExactly),
        Field("IsHolding", &R::IsHolding), Field("BlockPiece", &R::BlockPiece),
        Field("BlockBlast", &R::BlockBlast), Field("BlockBlastMode", &R::BlockBlastMode),
        Field("ShouldRemoveAtBottom", &R::ShouldRemoveAtBottom), Field("CollectAtBottom", &R::CollectAtBottom),
        Field("ShouldRemoveFromLayerDown", &R::ShouldRemoveFromLayerDown),
        Field("DisablePopLayerDown", &R::DisablePopLayerDown), Field("CanPutInStick", &R::CanPutInStick),
        Field("CanMatch", &R::CanMatch), Field("CanMatchAll", &R::CanMatchAll), Field("CanPop", &R::CanPop),
        Field("CanPopNeignbor", &R::CanPopNeignbor), Field("CanPopByNeignbor", &R::CanPopByNeignbor),
        Field("CanPopByPowerSibling", &R::CanPopByPowerSibling), Field("CanPopByBlast", &R::CanPopByBlast),
        Field("Invincible", &R::Invincible), Field("PopOnAttackAreaOpen", &R::PopOnAttackAreaOpen),
        Field("PopInstead", &R::PopInstead), Field("DoSwapAction", &R::DoSwapAction),
        Field("DoDeliverAction", &R::DoDeliverAction), Field("IsStove", &R::IsStove),
        Field("MakeFloating", &R::MakeFloating), Field("CanJump", &R::CanJump), Field("CanDrag", &R::CanDrag),
        Field("IsSpring", &R::IsSpring), Field("ClickInteraction", &R::ClickInteraction),
        Field("RandomFan", &R::RandomFan), Field("IsObstacle", &R::IsObstacle), Field("IsBoss", &R::IsBoss),
        Field("IsLandscape", &R::IsLandscape), Field("IsPlant", &R::IsPlant),
        Field("IsBattleTower", &R::IsBattleTower), Field("CanAttack", &R::CanAttack),
        Field("CanCounterAttack", &R::CanCounterAttack), Field("AgainstCloseArea", &R::AgainstCloseArea),
        Field("FoodFreeze", &R::FoodFreeze), Field("PopByHeat", &R::PopByHeat),
        Field("PopCreateAttackArea", &R::PopCreateAttackArea), Field("AbsorbLightSource", &R::AbsorbLightSource),
        Field("PopByHeatReplacement", &R::PopByHeatReplacement), Field("SpecialType", &R::SpecialType),
        Field("Direction", &R::Direction), Field("DirectionSource", &R::DirectionSource),
        Field("SpawnLibrary", &R::SpawnLibrary), Field("DishType", &R::DishType), Field("Sizer", &R::Sizer),
        Field("RotationMode", &R::RotationMode), Field("BombType", &R::BombType),
        Field("CloneMode", &R::CloneMode), Field("CloneSource", &R::CloneSource),
        Field("CloneTarget", &R::CloneTarget), Field("ClonePop", &R::ClonePop),
        Field("CloneInDefenseArea", &R::CloneInDefenseArea), Field("CloneAutoNum", &R::CloneAutoNum),
        Field("CloneAutoAround", &R::CloneAutoAround));
  }

  // The stand-in for a cell whose piece has no kind yet. Its enumerations
  // hold 0 rather than their usual defaults, so nothing mistakes it for a
  // standard piece.
  static const std::shared_ptr<const PieceInfo>& Empty();

  // The piece a key field names, looked up on every call so a reloaded
  // table is seen; null for an empty or unknown key.
  std::shared_ptr<PieceInfo> PopByHeatReplacement_Object() const;
  std::shared_ptr<PieceInfo> CloneSource_Object() const;
  std::shared_ptr<PieceInfo> CloneTarget_Object() const;
  std::shared_ptr<PieceInfo> ClonePop_Object() const;

  // Walking a stacked piece: the key one stack lower, one stack higher, and
  // the key that stands for the whole stack (the group's first when the
  // group says so, else this one). "" past either end or outside a group.
  std::string NextStackPiece() const;
  std::string PrevStackPiece() const;
  std::string PrimaryStackPiece() const;
  // The rows of those keys, looked up on every call; null for "" or an unknown key.
  std::shared_ptr<PieceInfo> NextStackPiece_Object() const;
  std::shared_ptr<PieceInfo> PrevStackPiece_Object() const;
  std::shared_ptr<PieceInfo> PrimaryStackPiece_Object() const;

  static bool CanPieceMatchAll(std::string_view typeId);
  const std::string& ToString() const { return Key; }

  // The shape template: the engine resource "Pieces/" + ResourceKey (Key when
  // that is empty), else "Pieces/Piece_Miss", from the current world's named
  // resources. Loaded when the row is stored so that making a piece during
  // play only copies it; without a world, or with neither resource, nothing
  // is kept and the next call tries again.
  void InitResource();
  // The kept template, or null (also once the engine has destroyed it).
  Engine::SceneObject* GetPrefabPieceShape() const;
  // A copy of the template (loaded on demand) under `parent` (the active
  // scene's root when null), or null without a template.
  Engine::SceneObject* CreatePieceShape(Engine::SceneObject* parent = nullptr);
  // The sprite of the template's child "image", or null at the first missing step.
  std::shared_ptr<const Engine::Sprite> GetPieceSprite();

private:
  Engine::Ref<Engine::SceneObject> shape_;
  std::string shapeName_;
};

// A stacked piece: its keys from stack 1 upwards.
class PieceInfoManager;

// Held by shared_ptr (its member pieces point back at it), hence
// enable_shared_from_this.
struct PieceGroup : std::enable_shared_from_this<PieceGroup> {
  RulePath PathName;
  std::string Key;
  std::vector<std::string> Pieces;
  bool FirstIsPrimary = true;

  static constexpr std::string_view TypeName = "PieceGroup";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Key", &PieceGroup::Key), Field("Pieces", &PieceGroup::Pieces),
                            Field("FirstIsPrimary", &PieceGroup::FirstIsPrimary));
  }

  std::int32_t Pieces_Count() const { return static_cast<std::int32_t>(Pieces.size()); }
  // An index outside Pieces is an ArgumentOutOfRangeException carrying the
  // index, so the log line says which one was asked for.
  std::shared_ptr<PieceInfo> GetPieces_Object(std::int32_t index) const;
  // The key at that stack level, or "" outside the list.
  std::string GetPieceKey(std::int32_t stack) const;
  // The key at that stack level with the level clamped into the list; "" for an empty list.
  std::string GetPieceKeyMinMax(std::int32_t stack) const;
  // The first key, or "" for an empty list.
  std::string PrimaryKey() const;
  // Gives every piece kind of `pieces` that Pieces names this group as its
  // Group and its 1-based position as its StackNum; unknown keys keep their
  // position. The group must be held by a shared_ptr (else
  // InvalidOperationException). The first form links the pieces of
  // PieceInfoManager::Global().
  void CreatePieceCache();
  void CreatePieceCache(PieceInfoManager& pieces);
};

// One weighted entry of a level's spawn library.
struct PieceSetup {
  RulePath PathName;
  std::string Piece;
  std::int32_t Rate = 100;

  static constexpr std::string_view TypeName = "PieceSetup";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Piece", &PieceSetup::Piece), Field("Rate", &PieceSetup::Rate));
  }
  std::shared_ptr<PieceInfo> Piece_Object() const;
  // The piece kind's CreatePieceShape, or null for an unknown key.
  Engine::SceneObject* CreatePieceShape(Engine::SceneObject* parent = nullptr) const;
};

// One start upgrade of a level.
struct PieceUpgradeInfo {
  RulePath PathName;
  std::string Piece;
  std::int32_t Count = 0;

  static constexpr std::string_view TypeName = "PieceUpgradeInfo";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Piece", &PieceUpgradeInfo::Piece), Field("Count", &PieceUpgradeInfo::Count));
  }
  std::shared_ptr<PieceInfo> Piece_Object() const;
};

// One target of a pop-these-pieces win condition.
struct PopPieceCondition {
  RulePath PathName;
  std::string Piece;
  std::int32_t Count = 0;
  SizerTypes Sizer = SizerTypes::None;

  // The default of a pop condition is none.
  static inline const std::shared_ptr<PopPieceCondition> Default{};

  static constexpr std::string_view TypeName = "PopPieceCondition";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Piece", &PopPieceCondition::Piece), Field("Count", &PopPieceCondition::Count),
                            Field("Sizer", &PopPieceCondition::Sizer));
  }
  std::shared_ptr<PieceInfo> Piece_Object() const;
};

}  // namespace Vavovi::Infos
