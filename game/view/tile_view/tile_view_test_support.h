/*
 * Gives each test a fresh world stepped by hand and a real board whose pieces get views cloned
 * from a template. The doubles behind the views' interfaces keep what they were told in public
 * fields, so a test acts, runs frames and then reads those fields. SetUp builds in order of need:
 * rules, world, templates, board view, board, then the effect service and the sound recorder.
 * TearDown takes the global registration away first and drops the board before the world its views
 * live in.
 */
#pragma once
// The tile view tests' fixture: the sample board rules, a headless world
// with a piece template, its effect table and shape templates, a board over
// a board view that makes real piece views, and a log of the sounds played
// through the board's sound entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/board_test_support.h"
#include "framework/engine/digi_sprite.h"
#include "game/board/dudod_board.h"
#include "game/view/tile_view/tile_view.h"
#include "game/view/tile_view/tile_view_seams.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

// The effect template table.
class TestEffectTypes final : public Engine::ComponentBase<TestEffectTypes>, public IPieceEffectTypes {
public:
  std::string_view TypeName() const override { return "TestEffectTypes"; }
  std::map<PieceEffectKind, Engine::Ref<Engine::SceneObject>> Templates;
  Engine::SceneObject* Template(PieceEffectKind kind) const override {
    // Uses find because operator[] would add an empty entry for a missing kind and cannot be
    // called on a const map. A test can erase a kind to get the null answer.
    auto it = Templates.find(kind);
    return it == Templates.end() ? nullptr : it->second.Get();
  }
};

// A sprite chosen by index; -1 until chosen.
class TestIndexedSprite final : public Engine::ComponentBase<TestIndexedSprite>, public ISpriteByIndex {
public:
  std::string_view TypeName() const override { return "TestIndexedSprite"; }
  std::int32_t Chosen = -1;
  void UpdateIndex(std::int32_t index) override { Chosen = index; }
  std::int32_t Index() const override { return Chosen; }
};

// The pop star's updater list: keeps the flings it was given.
class TestFlingHost final : public Engine::ComponentBase<TestFlingHost>, public IGravityFlingHost {
public:
  std::string_view TypeName() const override { return "TestFlingHost"; }
  std::vector<GravityFling> Flings;
  void AddGravityFling(const GravityFling& fling) override { Flings.push_back(fling); }
};

// Shake and floating looks that record their calls.
class TestShakeLook final : public Engine::ComponentBase<TestShakeLook>, public IShakeLook {
public:
  std::string_view TypeName() const override { return "TestShakeLook"; }
  std::vector<std::string> Calls;
  void StartEffect() override { Calls.push_back("Start"); }
  void StopEffect() override { Calls.push_back("Stop"); }
  void SetShake(float s, float r, float v) override {
    // std::to_string prints a float with six decimals, so SetShake(0.5, 1, 2) is logged as
    // "Set(0.500000,1.000000,2.000000)" and an expected string must be spelled that way.
    Calls.push_back("Set(" + std::to_string(s) + "," + std::to_string(r) + "," + std::to_string(v) + ")");
  }
};

class TestFloatingLook final : public Engine::ComponentBase<TestFloatingLook>, public IFloatingLook {
public:
  std::string_view TypeName() const override { return "TestFloatingLook"; }
  std::vector<std::string> Calls;
  void StartEffect() override { Calls.push_back("Start"); }
  void StopEffect() override { Calls.push_back("Stop"); }
  void SetFloating(float o, float d) override {
    Calls.push_back("Set(" + std::to_string(o) + "," + std::to_string(d) + ")");
  }
};

// The effect-actor service as the client registers it in the mapper: an
// object named by the key, and a log.
class TestEffectActors final : public Vessa::RootObject, public IEffectActorManager {
public:
  explicit TestEffectActors(Engine::World& world) : world_(world) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IEffectActorManager::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Game.Testing.TestEffectActors", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }

  std::vector<std::string> Calls;
  Engine::SceneObject* StartAsObject(std::string_view key) override {
    Calls.push_back("StartAsObject(" + std::string(key) + ")");
    // A real object is made, so the caller has something to work on and a test can recognise it by
    // its name, the key.
    return world_.CreateObject(std::string(key));
  }
  // Logs but creates nothing. The position and the float are left out of the entry; a null parent
  // with key "Pop" and global false gives "StartBatch(null,Pop,local)".
  void StartBatch(Engine::SceneObject* parent, std::string_view key, Engine::Vector3, float, bool global) override {
    Calls.push_back("StartBatch(" + (parent ? parent->Name() : std::string("null")) + "," + std::string(key) + "," +
                    (global ? "global" : "local") + ")");
  }
  Engine::SceneObject* StartAsProjectile(std::string_view key, bool soundEnabled) override {
    // The sound part is added just when enabled: "StartAsProjectile(Bolt,sound)" against
    // "StartAsProjectile(Bolt)".
    Calls.push_back("StartAsProjectile(" + std::string(key) + (soundEnabled ? ",sound" : "") + ")");
    return world_.CreateObject(std::string(key));
  }

private:
  // Borrowed, not owned: the two calls that create objects need the world to be alive.
  Engine::World& world_;
};

// The board view: pieces are clones of the piece template under the piece
// space; free-standing effects go to the effect space.
class TileBoardView final : public IBoardView, public IPieceEffectSpace {
public:
  Engine::Ref<Engine::SceneObject> PieceTemplate;
  Engine::Ref<Engine::SceneObject> Pieces;
  Engine::Ref<Engine::SceneObject> Effects;
  BoardGeometry Geo;

  // The template is checked before it is dereferenced for cloning; without one the answer is null.
  std::shared_ptr<DudodPiece> CreatePiece() override {
    Engine::SceneObject* tmpl = PieceTemplate.Get();
    return tmpl ? PieceComponent::CreatePiece(*tmpl, Pieces.Get()) : nullptr;
  }
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return Pieces.Get(); }
  BoardGeometry Geometry() const override { return Geo; }
  Engine::SceneObject* EffectSpace() override { return Effects.Get(); }
};

// GoogleTest makes a new fixture object for each test, so no member carries over. Static state
// does, which is why SetUp and TearDown reset it by hand.
class TileViewTest : public ::testing::Test {
protected:
  // Used as the world's FrameDelta, so Frames(30) stands for half a second.
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadBoardSample();
    RegisterStandIns();
    GamePlays::ResetForTests();
    Engine::WorldSettings settings;
    settings.FrameDelta = Frame;
    // Fixed, like the board's own seed below, so that random choices repeat from run to run.
    settings.RandomSeed = 7;
    world = std::make_unique<Engine::World>(settings);
    // Needs the world, and must come before the board view is filled, because it sets the
    // pieceTemplate read there.
    BuildTemplates();
    boardView = std::make_shared<TileBoardView>();
    boardView->PieceTemplate = pieceTemplate->GetRef();
    boardView->Pieces = world->CreateObject("PieceSpace")->GetRef();
    boardView->Effects = world->CreateObject("EffectSpace")->GetRef();
    board = std::make_unique<DudodBoard>(boardView);
    board->InitializeLayer();
    board->InitializeRandom(12345);
    actors = std::make_shared<TestEffectActors>(*world);
    // The mapper is global, so the registration could outlast this test; the returned handle is
    // kept for TearDown to dispose.
    actorsRegistration = Vessa::Rez::RezMapper::Global()->Provide<IEffectActorManager>(actors);
    sounds = std::make_shared<CallLog>();
    recorder = std::make_unique<ZozadRecorder>(sounds);
  }

  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp failed part way, so the handle may still be null.
    if (actorsRegistration) actorsRegistration->Dispose();
    recorder.reset();
    // Goes before the world, because the pieces' views are components of objects in that world.
    board.reset();
    world.reset();
    PieceLogicFactories::Clear();
    GamePlays::ResetForTests();
  }

  // A template: an inactive object under the templates' root.
  Engine::SceneObject* MakeTemplate(const std::string& name) {
    Engine::SceneObject* o = world->CreateObject(name, templates);
    o->SetActive(false);
    return o;
  }

  void BuildTemplates() {
    templates = world->CreateObject("Templates");
    // Every piece kind falls back to this shape: an image with a sprite
    // chosen by index, and a direction light.
    Engine::SceneObject* shape = MakeTemplate("Piece_Miss");
    Engine::SceneObject* image = world->CreateObject("image", shape);
    image->AddComponent<Engine::SpriteRenderer>();
    image->AddComponent<TestIndexedSprite>();
    world->CreateObject("light", shape);
    world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
    // A kind whose shape has no image.
    Engine::SceneObject* bare = MakeTemplate("Bean");
    world->GetResources().AddTemplate("Pieces/Bean", bare->GetRef(), true);

    // Made with CreateObject rather than MakeTemplate, so the table itself is not set inactive.
    Engine::SceneObject* table = world->CreateObject("EffectTable", templates);
    effectTypes = table->AddComponent<TestEffectTypes>();
    pieceTemplate = MakeTemplate("Piece");
    auto* view = pieceTemplate->AddComponent<PieceComponent>();
    view->EffectTypes = table->GetRef();
    // The same object that SetUp hands to the board view, so both routes to a piece lead to one
    // template.
    effectTypes->Templates[PieceEffectKind::PieceObjectType] = pieceTemplate->GetRef();

    using K = PieceEffectKind;
    // These kinds get a plain object with no component added. The name carries the enum's number,
    // so a kind with value 3 is called "Fx3".
    for (K kind : {K::SmokeEffectType, K::PopEffectType, K::TargetNoticeType, K::MoveNoticeType, K::BlastEffectType,
                   K::RainbowHaloEffectType, K::MatchPopParticleType, K::FloatingType, K::WrapIceType})
      effectTypes->Templates[kind] = MakeTemplate("Fx" + std::to_string(static_cast<int>(kind)))->GetRef();
    Engine::SceneObject* star = MakeTemplate("Star");
    star->AddComponent<TestFlingHost>();
    effectTypes->Templates[K::PopStarType] = star->GetRef();
    Engine::SceneObject* light = MakeTemplate("BackLight");
    world->CreateObject("image", light)->AddComponent<TestIndexedSprite>();
    effectTypes->Templates[K::PowerPieceEffectType] = light->GetRef();
    Engine::SceneObject* match = MakeTemplate("MatchNotice");
    match->AddComponent<TestIndexedSprite>();
    effectTypes->Templates[K::MatchingNoticeType] = match->GetRef();
    Engine::SceneObject* blocking = MakeTemplate("BlockingNotice");
    blocking->AddComponent<Engine::SpriteRenderer>();
    effectTypes->Templates[K::BlockingNoticeType] = blocking->GetRef();
    Engine::SceneObject* digits = MakeTemplate("HpDigits");
    digits->AddComponent<Vessa::Extensions::Tessel::DigiSprite>();
    effectTypes->Templates[K::HpDigiType] = digits->GetRef();
    Engine::SceneObject* smoke = MakeTemplate("StoveSmoke");
    smoke->AddComponent<Engine::ParticleEmitter>()->EmissionRate = 7;
    effectTypes->Templates[K::StoveSmokeType] = smoke->GetRef();
    for (auto [kind, name] : {std::pair{K::DishHorizontalType, "DishH"}, std::pair{K::DishVerticalType, "DishV"},
                              std::pair{K::DishAroundType, "DishA"}}) {
      Engine::SceneObject* dish = MakeTemplate(name);
      world->CreateObject("tips", dish);
      effectTypes->Templates[kind] = dish->GetRef();
    }
  }

  // A new piece of `key` with its view, placed on its layer without a tween.
  std::shared_ptr<DudodPiece> Put(const std::string& key, std::int32_t u = 0, std::int32_t v = 0) {
    auto p = board->CreatePiece(key);
    // ASSERT macros need a function that returns void, so the check is an EXPECT and the early
    // return below stops the use of a null piece.
    EXPECT_NE(p, nullptr) << key;
    if (!p) return nullptr;
    // The layer comes from the piece's own Info, not from the caller. Kinds on different layers
    // can share a cell, while two calls with the default cell on one layer aim at the same place.
    board->GetLayer(p->Info().Layer)->SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    return p;
  }
  // The piece must have a view, as the result is a reference and cannot say that there is none.
  static PieceComponent& ViewOf(const DudodPiece& piece) {
    PieceComponent* v = PieceComponent::Of(piece);
    EXPECT_NE(v, nullptr);
    return *v;
  }
  // The rule row of a kind, to change for one test (the rules are loaded
  // again before each test).
  static std::shared_ptr<Infos::PieceInfo> Row(const std::string& key) {
    return Infos::PieceInfoManager::Global().GetInfo(key, true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // Frames until `done` holds, at most `limit`; the count run, or -1.
  template <class F>
  int FramesUntil(F&& done, int limit = 400) {
    // The step comes before the test, so a condition that already holds gives 1, not 0, and one
    // that comes true in the third frame gives 3. The default limit of 400 frames is about 6.7
    // seconds at 1/60.
    for (int i = 1; i <= limit; ++i) {
      world->Step();
      if (done()) return i;
    }
    return -1;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    // rfind with position 0 can match at the start alone, which makes this a prefix test. Other
    // calls in the log are dropped and the order of the rest is kept.
    for (const auto& c : sounds->Calls)
      if (c.rfind("PlaySound(", 0) == 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  // This and the next two are plain pointers to things that live in the world, and are not valid
  // after TearDown resets it.
  Engine::SceneObject* templates = nullptr;
  Engine::SceneObject* pieceTemplate = nullptr;
  TestEffectTypes* effectTypes = nullptr;
  std::shared_ptr<TileBoardView> boardView;
  // Declared after `world`: members are destroyed in reverse order, so the board goes first even
  // if TearDown did not reset it.
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<TestEffectActors> actors;
  std::shared_ptr<Vessa::IDisposable> actorsRegistration;
  std::shared_ptr<CallLog> sounds;
  std::unique_ptr<ZozadRecorder> recorder;
};

}  // namespace Vavovi::Game::Testing
