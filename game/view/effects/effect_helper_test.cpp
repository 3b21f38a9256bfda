/*
 * Checks the effect keys, the board direction helpers, the flights and creation functions of
 * EffectHelper, and the template table, against a real engine world stepped by hand. Time is
 * counted in frames of 1/60 s, so a duration in seconds turns into an exact number of steps.
 * FakeEffectView stands in for both the board view and the actor service and logs the keys it is
 * asked for; FollowedTileView is a tile that a flight can track. Each test builds its own world,
 * so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/quiet_tile_view_test_support.h"
#include "game/rules/board_kinds.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/board_math_helper.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/effects_view_components.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/board_doubles.h"

namespace Vavovi::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;
using Infos::DirectionType;

// The frame length fixes the step counts used below, such as 45 steps for 0.75 s; changing it
// would break them. The fixed seed keeps random choices the same from run to run.
Engine::WorldSettings Settings() {
  Engine::WorldSettings s;
  s.FrameDelta = 1.0 / 60.0;
  s.RandomSeed = 3;
  return s;
}

void Steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step();
}

// The names are written out by hand and not taken from the header, so a typo in a key, a swapped
// pair or a forgotten entry of All shows up as a difference.
TEST(EffectActorKeys, EveryKeyIsThePrefixAndItsOwnNameInDeclarationOrder) {
  const std::string names =
      "ConfettiBlast0 ConfettiBlast1 ConfettiBlast2 ConfettiBlast3 CombineDishLine CombineDishCross CombineRainbow "
      "BlastLine BlastCross BlastRainbow ShowRainbow CardReadyGreen CardReadyBlue CardReadyPink CardReadyYellow "
      "DishBonusLine DishBonusCross DishBonusRainbow DishGarbage DishDark DishBoss StickTouch1 StickTouch2 "
      "StickTouch3 StickTouch4 TowerHit BossHit GarbageHit PlantHit PlacementDust BuffWithAbilityAura BuffDestroyed "
      "BuffHighLight EnergyHighLight FillEnergy EnergyBall StickFootAttack Bomb BombGarbage FireBallGreenOBJ "
      "FireBallBlueOBJ FireBallPinkOBJ FireBallFireOBJ FireBallGreenOBJ1_Slow FireBallBlueOBJ1_Slow "
      "FireBallPinkOBJ1_Fast FireBallFireOBJ1_Slow MagicSoftGreenOBJ MagicSoftBlueOBJ MagicSoftPinkOBJ "
      "MagicSoftFireOBJ NovaGreenOBJ NovaBlueOBJ NovaPinkOBJ NovaFireOBJ SingleBeamOBJ NinjaSmall NinjaMedium "
      "NinjaBig BowSmall BowMedium BowBig FighterMedium FighterBig Panda GunSmall Mouse Fox Samurai BronzeSword "
      "BronzeWarrior BlackIronBullet BlackIronFire BlackIronRocket EarthShieldSimple LightSource Dark HolyShield "
      "SmoothShield SmoothShield2 AirShield ShadowShield EarthDome ConfettiBlast_ StickTouch";
  std::istringstream in(names);
  std::vector<std::string> expected;
  // ConfettiBlast_ is the one name whose text is not the prefix plus the name, since its
  // underscore is not in the key.
  for (std::string n; in >> n;)
    expected.push_back(n == "ConfettiBlast_" ? "EffectActor.ConfettiBlast" : "EffectActor." + n);
  // An ASSERT, because the loop below indexes All by the size of the expected list.
  ASSERT_EQ(expected.size(), EffectActorKeys::All.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(EffectActorKeys::All[i], expected[i]) << i;
}

TEST(EffectActorKeys, ChoicesOfStickTouchConfettiAndDishBonus) {
  struct Touch {
    int power;
    const char* key;
  };
  // 1 to 4 give their own key; 0, 9 and -7 cover values below, above and negative, which all take
  // the default.
  for (const Touch& t : {Touch{1, "EffectActor.StickTouch1"}, Touch{2, "EffectActor.StickTouch2"},
                         Touch{3, "EffectActor.StickTouch3"}, Touch{4, "EffectActor.StickTouch4"},
                         Touch{0, "EffectActor.StickTouch4"}, Touch{9, "EffectActor.StickTouch4"},
                         Touch{-7, "EffectActor.StickTouch4"}})
    EXPECT_EQ(EffectActorKeys::GetStickTouch(t.power), t.key) << t.power;
  EXPECT_EQ(EffectActorKeys::GetConfettiBlast(3), "EffectActor.ConfettiBlast3");
  // There is no range check: the minus sign simply becomes part of the key.
  EXPECT_EQ(EffectActorKeys::GetConfettiBlast(-1), "EffectActor.ConfettiBlast-1");

  // The plain kind keeps its default IsBoss, which must be false for the garbage row below to
  // hold.
  Infos::PieceInfo boss, plain;
  boss.IsBoss = true;
  using Infos::DishTypes;
  using Model::PlayerSides;
  struct Dish {
    DishTypes type;
    PlayerSides side;
    const Infos::PieceInfo* change;
    const char* key;
  };
  // The first three rows show that the defender's key depends on the boss flag and not on the dish
  // type. The fourth gives a boss change to the other side and still expects the dish key.
  const Dish cases[] = {
      {DishTypes::Line, PlayerSides::DefenderSide, nullptr, "EffectActor.DishGarbage"},
      {DishTypes::Line, PlayerSides::DefenderSide, &plain, "EffectActor.DishGarbage"},
      {DishTypes::Cross, PlayerSides::DefenderSide, &boss, "EffectActor.DishBoss"},
      {DishTypes::None, PlayerSides::MySide, &boss, "EffectActor.DishBonusLine"},
      {DishTypes::Line, PlayerSides::MySide, nullptr, "EffectActor.DishBonusLine"},
      {DishTypes::Horizontal, PlayerSides::MySide, nullptr, "EffectActor.DishBonusLine"},
      {DishTypes::Vertical, PlayerSides::MySide, nullptr, "EffectActor.DishBonusLine"},
      {DishTypes::Cross, PlayerSides::MySide, nullptr, "EffectActor.DishBonusCross"},
      {DishTypes::Around, PlayerSides::MySide, nullptr, "EffectActor.DishBonusCross"},
  };
  for (const Dish& d : cases)
    EXPECT_EQ(EffectActorKeys::GetDishBonusKey(d.type, d.side, d.change), d.key)
        << static_cast<int>(d.type) << " " << static_cast<int>(d.side);
}

TEST(BoardMathHelper, DirectionsTurnsAndCells) {
  // The last entry is a value outside the named directions; the tables below expect it to behave
  // like None.
  const DirectionType dirs[] = {DirectionType::None, DirectionType::Dir_Up, DirectionType::Dir_Down,
                                DirectionType::Dir_Left, DirectionType::Dir_Right, static_cast<DirectionType>(9)};
  // Rows from, columns to, in the order above.
  const float turns[6][6] = {
      {0, 0, 0, 0, 0, 0},    {0, 0, 180, 90, -90, 0}, {0, 180, 0, -90, 90, 0},
      {0, -90, 90, 0, 180, 0}, {0, 90, -90, 180, 0, 0}, {0, 0, 0, 0, 0, 0},
  };
  // Opposite directions are 180 apart in both orders, while a quarter turn changes sign when from
  // and to are swapped: up to left is 90, left to up is -90. A None or unknown direction on either
  // side gives 0.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(BoardMathHelper::GetRotation(dirs[i], dirs[j]), turns[i][j]) << i << j;
  EXPECT_EQ(BoardMathHelper::GetRotation_Left(DirectionType::Dir_Right), 180);
  // The suffix is the direction turned from: this equals GetRotation(Dir_Down, Dir_Left), which is
  // -90. With the two swapped it would be 90.
  EXPECT_EQ(BoardMathHelper::GetRotation_Down(DirectionType::Dir_Left), -90);

  const DirectionType opposite[] = {DirectionType::None, DirectionType::Dir_Down, DirectionType::Dir_Up,
                                    DirectionType::Dir_Right, DirectionType::Dir_Left, DirectionType::None};
  // Up lowers v and down raises it, so rows are counted from the top. None and the unknown value
  // do not move.
  const Int2 offsets[] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(BoardMathHelper::GetOpposite(dirs[i]), opposite[i]) << i;
    EXPECT_EQ(BoardMathHelper::GetUVOffset(dirs[i]), offsets[i]) << i;
    // From cell (3, 4), up leads to (3, 3) and right to (4, 4).
    EXPECT_EQ(BoardMathHelper::GetTargetPosition(dirs[i], 3, 4), (Int2{3 + offsets[i].x, 4 + offsets[i].y})) << i;
  }

  struct Pair {
    int u1, v1, u2, v2;
    UVMode mode;
    bool sibling;
  };
  // Mode U means the same row with different columns, V the same column with different rows; the
  // same cell and a diagonal give None. Siblings must also be exactly one step apart, so (2, 5)
  // and (7, 5) share a row but are not siblings.
  const Pair pairs[] = {
      {2, 5, 2, 5, UVMode::None, false}, {2, 5, 3, 6, UVMode::None, false}, {2, 5, 3, 5, UVMode::U, true},
      {2, 5, 7, 5, UVMode::U, false},    {2, 5, 2, 4, UVMode::V, true},      {2, 5, 2, 0, UVMode::V, false},
      // Far apart: a 32-bit difference would wrap round to a neighbour.
      {INT_MIN, 0, INT_MAX, 0, UVMode::U, false}, {0, INT_MAX, 0, INT_MIN, UVMode::V, false},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(BoardMathHelper::GetUVMode(p.u1, p.v1, p.u2, p.v2), p.mode) << p.u1 << "," << p.v1;
    EXPECT_EQ(BoardMathHelper::IsSibling(p.u1, p.v1, p.u2, p.v2), p.sibling) << p.u1 << "," << p.v1;
  }
  // Index 1 is not tried here; 3 and -1 show that both ends outside 0 to 2 give the stick.
  EXPECT_EQ(EffectHelper::GetOriginSkillPosition(0), OriginPositionTypes::Skill1);
  EXPECT_EQ(EffectHelper::GetOriginSkillPosition(2), OriginPositionTypes::Skill3);
  EXPECT_EQ(EffectHelper::GetOriginSkillPosition(3), OriginPositionTypes::Stick);
  EXPECT_EQ(EffectHelper::GetOriginSkillPosition(-1), OriginPositionTypes::Stick);
}

// A board view with one anchor per type and side, a standard effect
// template (child "image" with a sprite and a sprite chooser) and effect
// actors that know one key.
class FakeEffectView final : public IEffectBoardView, public IEffectActorManager {
public:
  explicit FakeEffectView(World& w) : world(w) {
    board = w.CreateObject("Board");
    // Off the origin on purpose, so that a mix-up of local and world positions changes the numbers
    // in the tests.
    board->GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject* table = w.CreateObject("EffectTypes");
    types = table->AddComponent<EffectTypeComponent>();
    SceneObject* standard = w.CreateObject("Standard", table);
    // Inactive, so the tests can see that a copy is switched on by the code that makes it.
    standard->SetActive(false);
    // The child must be called "image", the name CreateImageEffect looks for.
    SceneObject* image = w.CreateObject("image", standard);
    image->AddComponent<Engine::SpriteRenderer>();
    auto* rs = image->AddComponent<RandomSprite>();
    // Named by letter so a test can tell which one is shown: index 2 is "c".
    for (const char* n : {"a", "b", "c", "d"}) rs->sprites.push_back(Engine::MakeSprite(n));
    types->StandardEffectType = standard->GetRef();
  }
  SceneObject* BoardObject() override { return board; }
  Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override {
    // Encodes the arguments in the result: x is the anchor type's number, y the side's and z is
    // always -1. An expected vector therefore proves that the right type and side were passed on.
    const Vector3 local{static_cast<float>(type), static_cast<float>(side), -1};
    return global ? board->GetTransform().TransformPoint(local) : local;
  }
  EffectTypeComponent* EffectTypes() override { return types; }
  // Not owned: the view outlives every call of its test.
  std::shared_ptr<IEffectActorManager> EffectActors() override { return {std::shared_ptr<void>(), this}; }
  void StartBatch(SceneObject*, std::string_view, Vector3, float, bool) override {}
  SceneObject* StartAsObject(std::string_view) override { return nullptr; }
  // Logs the request before deciding, so failed starts are recorded too, and marks those that
  // asked for sound.
  SceneObject* StartAsProjectile(std::string_view key, bool sound) override {
    started.push_back(std::string(key) + (sound ? "+sound" : ""));
    // Made without a parent, so a test that finds it under the board has seen the helper do the
    // parenting.
    return key == "EffectActor.Bomb" ? world.CreateObject("Bomb") : nullptr;
  }

  World& world;
  SceneObject* board;
  EffectTypeComponent* types;
  std::vector<std::string> started;
};

TEST(EffectHelper, ProjectilesAndImageEffectsAndTheirFallback) {
  World w(Settings());
  FakeEffectView view(w);
  EXPECT_EQ(EffectHelper::CreateProjectile(view, "", true), nullptr);
  // The service was never reached: the empty key is turned away before it.
  EXPECT_TRUE(view.started.empty());
  EXPECT_EQ(EffectHelper::CreateProjectile(view, "EffectActor.Nope", false), nullptr);

  SceneObject* bomb = EffectHelper::CreateProjectileAtOriginPosition(view, "EffectActor.Bomb", OriginPositionTypes::Tower,
                                                                     Model::PlayerSides::DefenderSide, true);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->Name(), "Bomb");
  EXPECT_EQ(bomb->Parent(), view.board);
  // Tower is 3 and DefenderSide is 1 in the fake's encoding, in the board's local space.
  EXPECT_EQ(bomb->GetTransform().LocalPosition(), Vector3(3, 1, -1));

  // An actor the manager cannot start: the standard effect at the anchor.
  SceneObject* fallback = EffectHelper::CreateProjectileAtOriginPosition(
      view, "EffectActor.Nope", OriginPositionTypes::Step, Model::PlayerSides::MySide, false);
  ASSERT_NE(fallback, nullptr);
  // The name shows that a copy was returned and not the template itself.
  EXPECT_EQ(fallback->Name(), "Standard(Clone)");
  EXPECT_TRUE(fallback->ActiveSelf());  // from an inactive template
  EXPECT_EQ(fallback->Parent(), view.board);
  // Step is 4 and MySide is 0.
  EXPECT_EQ(fallback->GetTransform().LocalPosition(), Vector3(4, 0, -1));
  EXPECT_EQ(fallback->Find("image")->GetComponent<Engine::SpriteRenderer>()->SortingOrder, 2);
  // Three requests, in order: the direct Nope call, the bomb with sound, and the Nope call that
  // fell back. The fallback image itself asks the service for nothing.
  EXPECT_EQ(view.started, (std::vector<std::string>{"EffectActor.Nope", "EffectActor.Bomb+sound", "EffectActor.Nope"}));

  // The empty key goes straight to the fallback image. Its world x of 101 minus the board's 100
  // leaves a local x of 1.
  SceneObject* atWorld = EffectHelper::CreateProjectileAtGlobalPosition(view, "", {101, 2, 0}, false);
  ASSERT_NE(atWorld, nullptr);
  EXPECT_EQ(atWorld->GetTransform().LocalPosition(), Vector3(1, 2, 0));
  SceneObject* atLocal = EffectHelper::CreateProjectileAtLocalPosition(view, "EffectActor.Bomb", {5, 6, 7}, false);
  EXPECT_EQ(atLocal->Name(), "Bomb");
  EXPECT_EQ(atLocal->GetTransform().LocalPosition(), Vector3(5, 6, 7));

  // A sprite index above 0 is shown; -1 leaves the template's own choice.
  SceneObject* third = EffectHelper::CreateImageEffect(view, view.types->StandardEffectType.Get(), 7, 2);
  auto* image = third->Find("image");
  EXPECT_EQ(image->GetComponent<RandomSprite>()->currentSprite, 2);
  EXPECT_EQ(image->GetComponent<Engine::SpriteRenderer>()->GetSprite()->Name, "c");
  EXPECT_EQ(image->GetComponent<Engine::SpriteRenderer>()->SortingOrder, 7);
  SceneObject* plain = EffectHelper::CreateImageEffect(view, view.types->StandardEffectType.Get(), 1, -1);
  EXPECT_EQ(plain->Find("image")->GetComponent<RandomSprite>()->currentSprite, -1);
  // A null template is accepted and gives null, which the fallback paths rely on when no standard
  // effect is set.
  EXPECT_EQ(EffectHelper::CreateImageEffect(view, nullptr, 1, 0), nullptr);

  // An unknown tile kind's shape is the standard effect.
  SceneObject* shape = EffectHelper::CreatePieceShape(view, "NoSuchTile", 4);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Name(), "Standard(Clone)");
  // Without a standard template the fallback is none.
  view.types->StandardEffectType = nullptr;
  // Both ways fail here, as the key cannot be started and the template is gone, so the caller gets
  // null and no half-made object.
  EXPECT_EQ(EffectHelper::CreateProjectileAtLocalPosition(view, "EffectActor.Nope", {}, false), nullptr);
}

TEST(EffectHelper, CellFlightsReachTheCellsMiddleAtTheRowsDepth) {
  World w(Settings());
  DudodBoard board(std::make_shared<Testing::FakeBoardView>());
  // The layer has to be set up before LayerMain is used and its sizes are overridden.
  board.InitializeLayer();
  BoardLayer& layer = board.LayerMain();
  // Cells of 1 by 1 make the half-unit tile offset equal to the cell's middle, so objects a and b
  // must land on the same point.
  layer.CellWidth = 1;
  layer.CellHeight = 1;
  // Each row lies 0.3 nearer to negative z than the one before: row 5 is at -10 - 1.5 = -11.5 and
  // row 7 at -12.1.
  layer.CellDepth = 0.3f;
  layer.PieceZ = -10;
  SceneObject* a = w.CreateObject("A");
  SceneObject* b = w.CreateObject("B");
  SceneObject* c = w.CreateObject("C");
  SceneObject* d = w.CreateObject("D");
  int landed = 0;
  // The four landing actions share one counter, so its value shows how many flights have arrived.
  EffectHelper::CurveMoveToUVMid(layer, *a, 2, 5, 1.0f, 0.75f, 3.0f, [&] { ++landed; });
  EffectHelper::CurveMoveToUV(layer, *b, 2, 5, 1.0f, 0.75f, 3.0f, [&] { ++landed; });
  EffectHelper::CurveMoveToUV(layer, *c, Int2{0, 7}, 1.0f, 0.75f, 3.0f, [&] { ++landed; });
  EffectHelper::CurveMoveToLocalPosition(*d, {1, 2, 3}, Model::PlayerSides::DefenderSide, 1.0f, 0.75f, 3.0f,
                                         [&] { ++landed; });
  // 0.75 s is 45 frames of 1/60 s. The actions have not run by then; they run in the step that
  // follows.
  Steps(w, 45);
  EXPECT_EQ(landed, 0);
  w.Step();
  EXPECT_EQ(landed, 4);
  const Vector3 goal{2.5f, -5.5f, -10 - 0.3f * 5};
  EXPECT_EQ(a->GetTransform().LocalPosition(), goal);
  EXPECT_EQ(b->GetTransform().LocalPosition(), goal);
  EXPECT_EQ(c->GetTransform().LocalPosition(), Vector3(0.5f, -7.5f, -10 - 0.3f * 7));
  // The defender's side is passed in, yet the goal is the given position unchanged.
  EXPECT_EQ(d->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

// A tile view on a scene object that flights can follow; the rest of the
// view does nothing here.
class FollowedTileView final : public Testing::QuietTileView, public IEffectTarget {
public:
  // Keeps an engine reference and not a pointer, so the view can tell when its object has been
  // destroyed.
  explicit FollowedTileView(SceneObject& obj) : obj_(obj.GetRef()) {}
  // Null once the object is gone; CurveMoveToPiece then turns to its fixed goal.
  Engine::SceneObject* EffectObject() override { return obj_.Get(); }
  bool IsAlive() const override { return obj_.IsAlive(); }
  void SetParent(Engine::SceneObject*) override {}
  // Uses the object without a check, like the other position functions, so a caller has to ask
  // IsAlive first.
  Vector3 GetLocalPosition() const override { return obj_.Get()->GetTransform().LocalPosition(); }
  void SetLocalPosition(Vector3 p) override { obj_.Get()->GetTransform().SetLocalPosition(p); }
  Vector3 GetWorldPosition() const override { return obj_.Get()->GetTransform().Position(); }
  void SetWorldPosition(Vector3 p) override { obj_.Get()->GetTransform().SetPosition(p); }
  void MoveLocal(Vector3, float, Engine::Ease, float, std::function<void()>) override {}
  void MoveLocalX(float, float, Engine::Ease, float, std::function<void()>) override {}
  void MoveLocalY(float, float, Engine::Ease, float) override {}

private:
  Engine::Ref<SceneObject> obj_;
};

TEST(EffectHelper, AnchorFlightsAndTileFlights) {
  World w(Settings());
  FakeEffectView view(w);
  // Placed under the board because the anchor is given in the board's space, and the flight moves
  // the local position.
  SceneObject* energy = w.CreateObject("Energy", view.board);
  int landed = 0;
  FxUpdaterPtr flight = EffectHelper::CurveMoveToOriginPosition(view, *energy, OriginPositionTypes::Skill2,
                                                                Model::PlayerSides::DefenderSide, 0.5f, 1.0f, 1.5f,
                                                                [&] { ++landed; });
  ASSERT_NE(energy->GetComponent<FxUpdateComponent>(), nullptr);
  // The caller gets the very updater that the component runs, not a copy.
  EXPECT_EQ(energy->GetComponent<FxUpdateComponent>()->Updaters()[0], flight);
  // 60 frames for the flight of 1 s and one more for the landing action.
  Steps(w, 61);
  EXPECT_EQ(landed, 1);
  // Skill2 is 10 and DefenderSide is 1 in the fake's encoding.
  EXPECT_EQ(energy->GetTransform().LocalPosition(), Vector3(10, 1, -1));
  // The scale argument is the size at the end of the flight, applied to all three axes.
  EXPECT_EQ(energy->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

  // A tile whose view cannot be followed: flown to where the view is now.
  auto pieceView = std::make_shared<Testing::FakePieceView>(std::make_shared<Testing::ViewLog>());
  // The offset (0.5, -0.5, 0) is added to this, which gives the goal (3.5, -4.5, -10).
  pieceView->Local = {3, -4, -10};
  DudodPiece piece(pieceView);
  SceneObject* star = w.CreateObject("Star", view.board);
  EffectHelper::CurveMoveToPiece(*star, piece, 1.0f, 0.5f, 3.0f, nullptr);
  // Exactly the 30 frames of 0.5 s: the position is already the goal then, with no action to wait
  // for. The null action also shows that one may be left out.
  Steps(w, 30);
  EXPECT_EQ(star->GetTransform().LocalPosition(), Vector3(3.5f, -4.5f, -10));

  // A tile view that can be followed: the flight lands where the tile is
  // at the end, on its drawn centre.
  SceneObject* tileObject = w.CreateObject("Tile", view.board);
  DudodPiece followed(std::make_shared<FollowedTileView>(*tileObject));
  SceneObject* energy2 = w.CreateObject("Energy2", view.board);
  EffectHelper::CurveMoveToPiece(*energy2, followed, 1.0f, 0.5f, 3.0f, nullptr);
  for (int i = 1; i <= 30; ++i) {
    // Moves the tile before each step, so the flight sees this frame's place. The last value is
    // (2, -3, -10), which with the offset gives (2.5, -3.5, -10). A goal fixed at the start would
    // have ended near the origin instead.
    tileObject->GetTransform().SetLocalPosition({2, -static_cast<float>(i) / 10, -10});
    w.Step();
  }
  EXPECT_EQ(energy2->GetTransform().LocalPosition(), Vector3(2.5f, -3.5f, -10));
}

TEST(EffectHelper, ExpandingCopiesStartOneDelayApartAndNoneIsLeft) {
  World w(Settings());
  SceneObject* parent = w.CreateUIObject("Icon");
  SceneObject* prefab = w.CreateUIObject("Ripple");
  prefab->AddComponent<Engine::Image>();
  // An inactive prefab, so the check of ActiveSelf below proves that the copies are switched on.
  prefab->SetActive(false);
  // A count of 0 makes nothing and returns at once.
  EffectHelper::WaveEffect(*prefab->GetComponent<Engine::Image>(), *parent, 0, 2, 0.5f, 0.2f);
  EXPECT_EQ(parent->ChildCount(), 0);
  EffectHelper::WaveEffect(*prefab->GetComponent<Engine::Image>(), *parent, 3, 2, 0.5f, 0.2f);
  // All three exist before any step is taken; only their tweens are delayed.
  ASSERT_EQ(parent->ChildCount(), 3);
  std::vector<Engine::Image*> copies;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(parent->GetChild(i)->ActiveSelf());
    copies.push_back(parent->GetChild(i)->GetComponent<Engine::Image>());
  }
  // Copy i waits 12 i frames (0.2 s each), then starts fading.
  Steps(w, 12);
  // After 12 frames (0.2 s) the first copy is fading, while the second has just used up its wait
  // and is still opaque. One more step starts it.
  EXPECT_LT(copies[0]->GetColor().a, 1);
  EXPECT_EQ(copies[1]->GetColor().a, 1);
  w.Step();
  EXPECT_LT(copies[1]->GetColor().a, 1);
  EXPECT_EQ(copies[2]->GetColor().a, 1);
  // 25 steps in all, one past the third copy's wait of 24.
  Steps(w, 12);
  EXPECT_LT(copies[2]->GetColor().a, 1);
  // 25 + 29 = 54 frames: 0.4 s of waiting plus 0.5 s of tween. The earlier copies went at 0.5 s
  // and 0.7 s.
  Steps(w, 29);  // 0.9 s: the last copy has grown and gone
  EXPECT_EQ(parent->ChildCount(), 0);
}

TEST(EffectHelper, RotationTurnsOnceEveryThreeSecondsUntilDisabled) {
  World w(Settings());
  SceneObject* halo = w.CreateObject("Halo");
  // Any angle other than 0 would do; it shows that enabling resets the rotation before turning.
  halo->GetTransform().SetLocalRotation(45);
  EffectHelper::RotationEffect(halo->GetTransform(), true);
  EXPECT_EQ(halo->GetTransform().LocalRotation(), 0);
  Steps(w, 90);
  // 90 frames are 1.5 s, half of a 3 s turn. A tolerance is used because the angle is built from
  // fractional frame times.
  EXPECT_NEAR(halo->GetTransform().LocalRotation(), 180, 1e-3);
  EffectHelper::RotationEffect(halo->GetTransform(), false);
  // Read after disabling, so the check is that nothing turns it further, whatever angle it stopped
  // at.
  const float stopped = halo->GetTransform().LocalRotation();
  Steps(w, 10);
  EXPECT_EQ(halo->GetTransform().LocalRotation(), stopped);
}

TEST(EffectTypeComponent, FindsTemplatesByFieldNameAndMissesOtherwise) {
  World w(Settings());
  SceneObject* table = w.CreateObject("EffectTypes");
  auto* types = table->AddComponent<EffectTypeComponent>();
  SceneObject* star = w.CreateObject("PopStar", table);
  types->PopStarType = star->GetRef();
  EXPECT_EQ(types->Find("PopStarType"), star);
  // An unset reference, an unknown name, the list field and a wrong case all give null, so a
  // caller cannot tell them apart by the result.
  EXPECT_EQ(types->Find("SmokeEffectType"), nullptr);   // unset
  EXPECT_EQ(types->Find("NoSuchType"), nullptr);        // no such field
  EXPECT_EQ(types->Find("PrefabItems2"), nullptr);      // a list, not one template
  EXPECT_EQ(types->Find("popstartype"), nullptr);       // names are exact
  w.Destroy(star);
  // No step is taken between the destruction and the lookup, so a destroyed template is missed at
  // once.
  EXPECT_EQ(types->Find("PopStarType"), nullptr);       // destroyed
  // Every field is found under its own name.
  for (const auto& f : EffectTypeComponent::TemplateFields()) {
    SceneObject* o = w.CreateObject(std::string(f.Name), table);
    // Sets the field through its member pointer and then looks it up by name, which catches a
    // table row that pairs a name with the wrong member.
    types->*f.Member = o->GetRef();
    EXPECT_EQ(types->Find(f.Name), o) << f.Name;
  }
}

TEST(EffectTypeComponent, TheSceneSetsEveryTemplateByPath) {
  World w(Settings());
  // Has to come before the scene is loaded, so that the component types named in the description
  // are known to the world.
  RegisterEffectsViewComponents(w.Components());
  std::string error;
  // The description mixes good paths with "Templates/Missing", used once for a single template and
  // once inside a list, to show that a bad path does not stop the load.
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format": 1, "name": "Fx", "objects": [
    {"name": "Board", "components": [
      {"type": "EffectTypeComponent", "PopStarType": "Templates/Star", "StandardEffectType": "Templates/Standard",
       "PrefabItems2": ["Templates/Star", "Templates/Missing"], "SmokeEffectType": "Templates/Missing"}]},
    {"name": "Templates", "active": false, "children": [
      {"name": "Star", "components": [{"type": "FxUpdateComponent"}]},
      {"name": "Standard", "children": [{"name": "image", "components": [
        {"type": "SpriteRenderer"}, {"type": "RandomSprite", "currentSprite": 1}]}]}]}]})",
                                       &error))
      << error;
  ASSERT_TRUE(w.LoadScene("Fx"));
  auto* types = w.FindFirstOfType<EffectTypeComponent>();
  ASSERT_NE(types, nullptr);
  SceneObject* star = types->Find("PopStarType");
  // Found although its parent "Templates" is inactive, so templates can be kept switched off.
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->Name(), "Star");
  EXPECT_NE(star->GetComponent<FxUpdateComponent>(), nullptr);
  // A path that names nothing leaves the reference empty.
  EXPECT_EQ(types->Find("SmokeEffectType"), nullptr);
  // The missing entry is dropped from the list and does not stay as an empty slot, so list
  // positions may differ from those in the description.
  ASSERT_EQ(types->PrefabItems2.size(), 1u);
  // The field value set in the description reaches the component on the nested child.
  EXPECT_EQ(types->Find("StandardEffectType")->Find("image")->GetComponent<RandomSprite>()->currentSprite, 1);
  // The load names both missing paths; the templates the table leaves out
  // are the rest of what it says.
  std::vector<std::string> named;
  // Filters out the warnings about fields the description does not set; there is one kind of text
  // for those, and it would otherwise bury the two of interest.
  for (const auto& warning : w.LastSceneWarnings())
    if (warning.find("which the scene leaves out") == std::string::npos) named.push_back(warning);
  // The comparison is exact in text and order. SmokeEffectType comes first here although the
  // description lists PrefabItems2 before it.
  EXPECT_EQ(named, (std::vector<std::string>{
                       "EffectTypeComponent on \"Board\": \"SmokeEffectType\" \"Templates/Missing\" names no object of the scene",
                       "EffectTypeComponent on \"Board\": \"PrefabItems2\" \"Templates/Missing\" names no object of the scene"}));
}

}  // namespace
}  // namespace Vavovi::Game
