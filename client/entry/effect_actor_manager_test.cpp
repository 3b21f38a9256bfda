/*
 * Runs the effect-actor player and the projectile script in a small simulated world and checks
 * what appears in it. The fixture provides an error listener, a data layer for effect records, a
 * library of inactive templates and a parent for batch copies. A test adds records under a key,
 * starts effects by that key, then inspects the parent's children, the returned object or the
 * logged lines. Time moves only through Step and RunFrames, 0.1 s a frame, so delays and lifetimes
 * are checked by counting frames. The projectile tests build on the same fixture and drive the
 * script through its start and its messages.
 */
#include "client/entry/effect_actor_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/helpers/prefab_library_component.h"
#include "client/entry/effect_actor_projectile.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/effect_config.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collision.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Model::EffectActorInfo;
using Model::EffectEmitterInfo;

// Holds one world per test, with the component under test on its own object. The raw pointers
// refer to objects the world owns, so they must not be used once a test has destroyed the object
// and stepped the world.
class EffectActors : public ::testing::Test {
protected:
  void SetUp() override {
    // Done here as well as in TearDown, so a test begins from a reset singleton whatever ran
    // before it.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Engine::WorldSettings s;
    // The tests' frame counts rest on this value: 1.5 s is 15 frames and 0.2 s is 2. Changing it
    // means recounting each Step and RunFrames.
    s.FrameDelta = 0.1;
    // A fixed seed keeps the scatter test repeatable from run to run.
    s.RandomSeed = 11;
    world_ = std::make_unique<Engine::World>(s);
    Vessa::DataStorage::PushDataLayer();
    // Only errors are collected, so other log lines cannot upset the tests that compare the whole
    // list.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Error) errors_.push_back(std::string(m.Text));
    });
    library_ = MakeLibrary("library", {MakeTemplate("Spark", 0), MakeTemplate("Glow", 0)});
    auto* host = world_->CreateObject("effects");
    manager_ = host->AddComponent<EffectActorManager>();
    // Setting the libraries after the component exists is early enough, because the template index
    // is built on the first lookup. For the same reason a test that adds templates or libraries
    // must do so before its first start.
    manager_->PrefabLibraries = {library_->GetRefAs<PrefabLibraryComponent>()};
    parent_ = world_->CreateObject("parent");
    // Away from the origin, so that a local position and a world position give different results
    // and a mix-up of the two shows.
    parent_->GetTransform().SetPosition({10, 20, 0});
  }
  // The listener goes first because it captures this fixture and writes to errors_; the world goes
  // before the singleton, whose reset is meant to follow the world's end.
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    Vessa::DataStorage::PopDataLayer();
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // An inactive template with a sound and an emitter, and a child with both.
  Engine::SceneObject* MakeTemplate(const std::string& name, int order) {
    auto* t = world_->CreateObject(name);
    t->AddComponent<Engine::AudioSource>();
    t->AddComponent<Engine::ParticleEmitter>()->SortingOrder = order;
    auto* child = world_->CreateObject("Child", t);
    child->AddComponent<Engine::AudioSource>();
    child->AddComponent<Engine::ParticleEmitter>()->SortingOrder = order;
    // Only the top object is switched off; the child is then inactive through its parent. A copy
    // has to be switched on by whoever makes it, which the batch test checks with ActiveSelf.
    t->SetActive(false);
    return t;
  }
  PrefabLibraryComponent* MakeLibrary(const std::string& name, std::vector<Engine::SceneObject*> templates) {
    auto* lib = world_->CreateObject(name)->AddComponent<PrefabLibraryComponent>();
    for (auto* t : templates) lib->PrefabLibrary.push_back(t->GetRef());
    return lib;
  }
  // Stores a record under the key and returns the same shared object, so a test can still change
  // fields such as OrderInLayer after adding it. Override lets a second call with the same key
  // replace the first record.
  static std::shared_ptr<EffectActorInfo> AddActor(const std::string& key, const std::string& effect,
                                                   std::int32_t count = 1, float delay = 0, float scale = 1) {
    auto info = std::make_shared<EffectActorInfo>();
    info->Main = std::make_shared<EffectEmitterInfo>();
    info->Main->Effect = effect;
    info->Main->Count = count;
    info->Main->DelayTimeSpan = delay;
    info->Main->Scale = scale;
    Vessa::DataStorage::AddDefaultObject<EffectActorInfo>(key, key, info, Vessa::DataConflictMode::Override);
    return info;
  }
  // Finds live batch copies among the parent's direct children, in child order, so later batches
  // come at higher indices. It matches the bare template name, which batch copies carry, unlike
  // the script's copies, such as "Impact(Clone)". Objects already marked for destruction are left
  // out.
  std::vector<Engine::SceneObject*> Copies(const std::string& name = "Spark") const {
    std::vector<Engine::SceneObject*> out;
    for (int i = 0; i < parent_->ChildCount(); ++i)
      if (parent_->GetChild(i)->Name() == name && !parent_->GetChild(i)->IsPendingDestroy())
        out.push_back(parent_->GetChild(i));
    return out;
  }
  // The object must have an audio source; there is no null check.
  static bool Muted(Engine::SceneObject& o) { return o.GetComponent<Engine::AudioSource>()->Mute(); }

  std::unique_ptr<Engine::World> world_;
  EffectActorManager* manager_ = nullptr;
  PrefabLibraryComponent* library_ = nullptr;
  Engine::SceneObject* parent_ = nullptr;
  std::vector<std::string> errors_;
  std::uint64_t logId_ = 0;
};

TEST_F(EffectActors, TheServiceIsTheMappersWhileTheComponentLives) {
  AddActor("EffectActor.Spark", "Spark");
  auto service = Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>();
  ASSERT_TRUE(service);
  // Made without a parent, so this object does not count in the Copies() check at the end.
  auto* obj = service->StartAsObject("EffectActor.Spark");
  ASSERT_NE(obj, nullptr);
  world_->Destroy(&manager_->GetSceneObject());
  // Destroy takes effect during the step, not at the call, so the mapper is asked only afterwards.
  world_->Step();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>());
  // A service taken before keeps answering nothing, safely.
  EXPECT_EQ(service->StartAsObject("EffectActor.Spark"), nullptr);
  // The parent is still alive here, so the empty result comes from the service having lost its
  // component.
  service->StartBatch(parent_, "EffectActor.Spark", {}, 1, false);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(EffectActors, BatchFailuresLogTheirLinesAndPlayNothing) {
  // A record without Main. Together with the record whose effect name is empty, it is a case a
  // batch passes over without logging, while the object and projectile forms log a line for each.
  auto noMain = std::make_shared<EffectActorInfo>();
  Vessa::DataStorage::AddDefaultObject<EffectActorInfo>("EffectActor.NoMain", "NoMain", noMain,
                                                          Vessa::DataConflictMode::Override);
  AddActor("EffectActor.NoEffect", "");
  AddActor("EffectActor.Missing", "Nowhere");
  struct Case {
    const char* key;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {"Effect actor key is empty.", "Effect actor key not found : "}},
      {"EffectActor.Unknown", {"Effect actor key not found : EffectActor.Unknown"}},
      {"EffectActor.NoMain", {}},
      {"EffectActor.NoEffect", {}},
      {"EffectActor.Missing", {"CreationEffect not found : Nowhere"}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the comparison covers exactly the lines of one start, their order
    // included. The empty key gives two lines, the second ending right after the colon.
    errors_.clear();
    manager_->StartBatch(parent_, c.key, {}, 1, false);
    EXPECT_EQ(errors_, c.lines) << "key " << c.key;
    EXPECT_EQ(parent_->ChildCount(), 0) << "key " << c.key;
  }
  // The template of this key does not exist either, so the exception for a null parent does not
  // depend on there being something to copy.
  EXPECT_THROW(manager_->StartBatch(nullptr, "EffectActor.Missing", {}, 1, false), Vessa::ArgumentNullException);
}

// The sound gate lets one copy per template name and frame be heard. Of three copies made at once
// the first sounds and the other two are muted, children included.
TEST_F(EffectActors, ABatchAtOnceScalesAndOnlyTheFramesFirstCopyOfATemplateSounds) {
  AddActor("EffectActor.Spark", "Spark", 3, 0, 1.5f);
  manager_->StartBatch(parent_, "EffectActor.Spark", {1, 2, 3}, 2, false);
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_FALSE(Muted(*copies[0]));
  EXPECT_FALSE(Muted(*copies[0]->GetChild(0)));
  for (int i : {1, 2}) {
    EXPECT_TRUE(Muted(*copies[i]));
    EXPECT_TRUE(Muted(*copies[i]->GetChild(0)));
  }
  // The record's scale times the caller's: 1.5 * 2 = 3 on each axis. With global false the
  // position is taken as local, so the parent's (10, 20, 0) is not added.
  EXPECT_EQ(copies[0]->GetTransform().LocalScale(), (Engine::Vector3{3, 3, 3}));
  EXPECT_EQ(copies[0]->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(copies[0]->ActiveSelf());
  // A second batch of the same template in the same frame is silent ...
  manager_->StartBatch(parent_, "EffectActor.Spark", {}, 1, true);
  // Each batch adds three children: the first batch holds indices 0 to 2, the second 3 to 5 and
  // the third 6 to 8. Index 3 is therefore the second batch's first copy, and index 6 below the
  // third's.
  EXPECT_TRUE(Muted(*Copies()[3]));
  // ... and in the next frame the first copy sounds again.
  world_->Step();
  manager_->StartBatch(parent_, "EffectActor.Spark", {}, 1, true);
  EXPECT_FALSE(Muted(*Copies()[6]));
}

// Three copies are spaced 0.2 s apart: the first at the next update, the second at 0.2 s, and the
// third would follow at 0.4 s had the parent not gone.
TEST_F(EffectActors, DelayedCopiesComeOnRealTimeAndSkipAParentThatWent) {
  AddActor("EffectActor.Spark", "Spark", 3, 0.2f);
  // With the game's time scale at zero, copies can appear only if the delays run on unscaled time.
  world_->GetTime().SetTimeScale(0);
  manager_->StartBatch(parent_, "EffectActor.Spark", {}, 1, false);
  EXPECT_EQ(Copies().size(), 0u);
  world_->Step();  // the first waits for the tweens' next update
  EXPECT_EQ(Copies().size(), 1u);
  world_->Step();
  world_->Step();  // 0.2 s
  EXPECT_EQ(Copies().size(), 2u);
  auto parentRef = parent_->GetRef();
  world_->Destroy(parent_);
  // Five frames are 0.5 s, enough to pass the moment at which the third copy was due.
  world_->RunFrames(5);
  EXPECT_FALSE(parentRef.IsAlive());
  // The inactive templates still have emitters, so a count of zero relies on this search passing
  // over inactive objects. It would also find a late copy made outside the parent.
  EXPECT_EQ(world_->FindAllOfType<Engine::ParticleEmitter>().size(), 0u);
}

TEST_F(EffectActors, ScatterStaysInTheAreaOnXAndYAndLifeSpanEndsTheCopies) {
  auto info = AddActor("EffectActor.Spark", "Spark", 40);
  // The stored record is this same object, so the range and life span set here apply to the batch
  // below.
  info->Main->AreaRange = 0.5f;
  info->Main->LifeSpan = 0.3f;
  manager_->StartBatch(parent_, "EffectActor.Spark", {10, 20, 5}, 1, true);
  bool scattered = false;
  for (auto* c : Copies()) {
    const auto p = c->GetTransform().Position();
    // x must lie between 9.5 and 10.5 and y between 19.5 and 20.5; the extra 0.0001 allows for
    // float rounding. z has to match exactly, as the scatter leaves it alone.
    EXPECT_LE(std::abs(p.x - 10), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(p.y - 20), 0.5f + 1e-4f);
    EXPECT_EQ(p.z, 5.0f);
    if (p.x != 10) scattered = true;
  }
  // Without this, a batch that put all 40 copies exactly on the given point would pass the range
  // checks.
  EXPECT_TRUE(scattered);
  // After 2 frames, 0.2 s, the life span of 0.3 s has not run out; 3 more bring it to 0.5 s and
  // the copies must be gone.
  world_->RunFrames(2);
  EXPECT_EQ(Copies().size(), 40u);
  world_->RunFrames(3);
  EXPECT_EQ(Copies().size(), 0u);
}

TEST_F(EffectActors, DrawingOrderAboveZeroReachesEveryEmitterAndZeroLeavesTheTemplates) {
  // Leaves the order 4 template as the only "Spark", so an unchanged order is told apart from one
  // overwritten with 0.
  library_->PrefabLibrary.clear();
  auto* lib2 = MakeLibrary("library2", {MakeTemplate("Spark", 4)});
  manager_->PrefabLibraries.push_back(lib2->GetRefAs<PrefabLibraryComponent>());
  // Order 0 means the template's own value stays, giving 4; order 7 replaces it on the copy and
  // its child. The second pass replaces the record under the same key, so the manager has to read
  // it anew at each start.
  for (int order : {0, 7}) {
    auto info = AddActor("EffectActor.Spark", "Spark");
    info->OrderInLayer = order;
    manager_->StartBatch(parent_, "EffectActor.Spark", {}, 1, false);
    // The first pass's copy is still under the parent, so the newest one is taken from the end.
    auto* copy = Copies().back();
    const int expected = order > 0 ? order : 4;
    EXPECT_EQ(copy->GetComponent<Engine::ParticleEmitter>()->SortingOrder, expected);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Engine::ParticleEmitter>()->SortingOrder, expected);
  }
}

TEST_F(EffectActors, ALaterLibraryWinsForTheSameTemplateName) {
  // Order 9 marks the template of the second library; the one in the first library has order 0.
  auto* lib2 = MakeLibrary("library2", {MakeTemplate("Spark", 9)});
  manager_->PrefabLibraries.push_back(lib2->GetRefAs<PrefabLibraryComponent>());
  AddActor("EffectActor.Spark", "Spark");
  manager_->StartBatch(parent_, "EffectActor.Spark", {}, 1, false);
  EXPECT_EQ(Copies()[0]->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 9);
}

// The object and projectile forms share their lookup, so one table serves both. Unlike a batch,
// they say nothing for an empty key but do log a missing main part and an empty effect name.
TEST_F(EffectActors, ObjectAndProjectileFailuresLogTheirLinesAndAnEmptyKeyIsSilent) {
  auto noMain = std::make_shared<EffectActorInfo>();
  Vessa::DataStorage::AddDefaultObject<EffectActorInfo>("EffectActor.NoMain", "NoMain", noMain,
                                                          Vessa::DataConflictMode::Override);
  AddActor("EffectActor.NoEffect", "");
  AddActor("EffectActor.Missing", "Nowhere");
  struct Case {
    const char* key;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"EffectActor.Unknown", {"Effect actor key not found : EffectActor.Unknown"}},
      {"EffectActor.NoMain", {"Effect actor main part not found : EffectActor.NoMain"}},
      {"EffectActor.NoEffect", {"Effect actor projectile is empty : EffectActor.NoEffect"}},
      {"EffectActor.Missing", {"Projectile not found : Nowhere"}},
  };
  for (const auto& c : cases) {
    errors_.clear();
    EXPECT_EQ(manager_->StartAsObject(c.key), nullptr);
    EXPECT_EQ(errors_, c.lines) << "object " << c.key;
    errors_.clear();
    EXPECT_EQ(manager_->StartAsProjectile(c.key, true), nullptr);
    EXPECT_EQ(errors_, c.lines) << "projectile " << c.key;
  }
}

TEST_F(EffectActors, AnObjectHasNoParentAndTheEmittersScale) {
  AddActor("EffectActor.Spark", "Spark", 1, 0, 2.5f);
  auto* obj = manager_->StartAsObject("EffectActor.Spark");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->Parent(), nullptr);
  EXPECT_EQ(obj->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(obj->GetTransform().LocalScale(), (Engine::Vector3{2.5f, 2.5f, 2.5f}));
  // It is the first copy of "Spark" in this frame, so the sound gate lets it through.
  EXPECT_FALSE(Muted(*obj));
}

// The script's sound needs three things at once: the caller asks for it, the record allows it, and
// the copy is the first of its template in the frame. The table varies the first and the last, and
// the record's flag is tested after the step.
TEST_F(EffectActors, AProjectileIsMarkedAndItsScriptTakesScaleSoundAndOrder) {
  auto* tmpl = MakeTemplate("Bolt", 0);
  tmpl->AddComponent<ETFXProjectileScript>();
  library_->PrefabLibrary.push_back(tmpl->GetRef());
  auto info = AddActor("EffectActor.Bolt", "Bolt", 1, 0, 2);
  info->OrderInLayer = 6;
  info->SoundEnabled = true;
  AddActor("EffectActor.Spark", "Spark", 1, 0, 2);
  struct Case {
    bool asked;
    bool expected;
  } cases[] = {{true, true}, {true, false}, {false, false}};  // the second is the frame's second copy
  for (const auto& c : cases) {
    auto* p = manager_->StartAsProjectile("EffectActor.Bolt", c.asked);
    ASSERT_NE(p, nullptr);
    auto* mark = p->GetComponent<EffectActorProjectile>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Info, info);
    EXPECT_EQ(mark->Manager.Get(), manager_);
    auto* script = p->GetComponent<ETFXProjectileScript>();
    EXPECT_EQ(script->InitialScale, (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(script->SoundEnabled, c.expected);
    EXPECT_EQ(script->OrderInLayer, 6);
    // With a script the projectile keeps scale 1, and the record's 2 goes into InitialScale, which
    // the script gives to the particles it spawns. Scaling both would multiply the two.
    EXPECT_EQ(p->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
  }
  // A new frame opens the sound gate again, so only the record's flag can silence the next
  // projectile.
  world_->Step();
  info->SoundEnabled = false;
  EXPECT_FALSE(manager_->StartAsProjectile("EffectActor.Bolt", true)->GetComponent<ETFXProjectileScript>()->SoundEnabled);
  // Without a script: still marked, unscaled; its start applies the order.
  auto* plain = manager_->StartAsProjectile("EffectActor.Spark", true);
  ASSERT_NE(plain->GetComponent<EffectActorProjectile>(), nullptr);
  EXPECT_EQ(plain->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
  // The drawing order is applied when the component starts, which takes a step; checking straight
  // after the call would be too early.
  world_->Step();
  EXPECT_EQ(plain->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 0);
  auto orderInfo = AddActor("EffectActor.Spark", "Spark");
  orderInfo->OrderInLayer = 3;
  auto* ordered = manager_->StartAsProjectile("EffectActor.Spark", true);
  world_->Step();
  EXPECT_EQ(ordered->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 3);
  EXPECT_EQ(ordered->GetChild(0)->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 3);
}

// A projectile template: flying particles with two trails, a muzzle flash
// and impact particles, all with emitters at order 5.
class Projectiles : public EffectActors {
protected:
  // Builds an active projectile whose script starts on the next step. OrderInLayer stays at its
  // default 0, while the particle templates use 5, so a check for 0 shows that the script wrote
  // it.
  Engine::SceneObject* MakeProjectile() {
    auto* flying = MakeTemplate("Flying", 5);
    // SmokeTrail is released through trailParticles, which names it; FireTrail is listed nowhere
    // and is found only by the "Trail" in its name.
    for (const char* trail : {"SmokeTrail", "FireTrail"}) {
      auto* t = world_->CreateObject(trail, flying);
      t->AddComponent<Engine::ParticleEmitter>();
    }
    // Only its name is used. It is inactive so that the impact test's search by name reaches the
    // released trail instead.
    auto* smokeTemplate = world_->CreateObject("SmokeTrail");
    smokeTemplate->SetActive(false);
    auto* muzzle = MakeTemplate("Muzzle", 5);
    auto* impact = MakeTemplate("Impact", 5);
    auto* p = world_->CreateObject("Projectile");
    auto* s = p->AddComponent<ETFXProjectileScript>();
    s->projectileParticle = flying->GetRef();
    s->muzzleParticle = muzzle->GetRef();
    s->impactParticle = impact->GetRef();
    s->trailParticles = {smokeTemplate->GetRef()};
    s->InitialScale = {2, 2, 2};
    s->SoundEnabled = false;
    s->impactNormal = {1, 0, 0};
    p->GetTransform().SetPosition({3, 4, 0});
    return p;
  }
};

TEST_F(Projectiles, TheStartSpawnsFlyingParticlesAndAShortMuzzleFlash) {
  auto* p = MakeProjectile();
  auto* s = p->GetComponent<ETFXProjectileScript>();
  world_->Step();
  auto* flying = s->projectileParticle.Get();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->Parent(), p);
  EXPECT_EQ(flying->GetTransform().Position(), (Engine::Vector3{3, 4, 0}));
  EXPECT_EQ(flying->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
  // Order 0 is applied too, and sound is off on the copy and its children.
  EXPECT_EQ(flying->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 0);
  EXPECT_EQ(flying->GetChild(0)->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 0);
  EXPECT_TRUE(Muted(*flying));
  EXPECT_TRUE(Muted(*flying->GetChild(0)));
  // The start has already replaced the template reference with the copy's. The flash lives 1.5 s:
  // still there after 14 frames, gone after 16.
  auto muzzle = s->muzzleParticle;
  ASSERT_TRUE(muzzle.IsAlive());
  world_->RunFrames(14);
  EXPECT_TRUE(muzzle.IsAlive());
  world_->RunFrames(2);
  EXPECT_FALSE(muzzle.IsAlive());
}

TEST_F(Projectiles, AnImpactHappensOnceAndLetsTheTrailsFadeOut) {
  auto* p = MakeProjectile();
  auto* s = p->GetComponent<ETFXProjectileScript>();
  world_->Step();
  auto flying = s->projectileParticle;
  // The result counts the components that took the message; the script is the only one.
  EXPECT_EQ(p->SendMessage("Impact"), 1);
  world_->Step();
  EXPECT_FALSE(flying.IsAlive());
  auto impact = s->impactParticle;
  ASSERT_TRUE(impact.IsAlive());
  EXPECT_EQ(impact->Parent(), p);
  EXPECT_NEAR(impact->GetTransform().Rotation(), -90, 1e-4);  // up turned onto +x
  // The named trail is let go for 3 s; the other "Trail" emitter for 2 s.
  auto* smoke = world_->Find("SmokeTrail");
  auto* fire = world_->Find("FireTrail");
  ASSERT_NE(smoke, nullptr);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(smoke->Parent(), nullptr);
  EXPECT_EQ(fire->Parent(), nullptr);
  auto smokeRef = smoke->GetRef(), fireRef = fire->GetRef();
  // A second hit must change nothing: hasCollided returns early, so impactParticle still refers to
  // the first copy.
  s->Impact();
  EXPECT_EQ(world_->Find("Impact(Clone)"), impact.Get());
  // Counting the step right after the impact, this is 2.1 s: past the 2 s of the fire trail but
  // short of the smoke trail's 3 s. The later checks fall at 3.1 s and 5.1 s, around the 5 s of
  // the impact particles.
  world_->RunFrames(20);
  EXPECT_FALSE(fireRef.IsAlive());
  EXPECT_TRUE(smokeRef.IsAlive());
  world_->RunFrames(10);
  EXPECT_FALSE(smokeRef.IsAlive());
  EXPECT_TRUE(impact.IsAlive());
  world_->RunFrames(20);
  EXPECT_FALSE(impact.IsAlive());
  EXPECT_TRUE(p->GetRef().IsAlive());
}

TEST_F(Projectiles, ACollisionDestroysADestructibleTargetThenImpactsOnlyOnce) {
  auto* p = MakeProjectile();
  auto* s = p->GetComponent<ETFXProjectileScript>();
  world_->Step();
  auto* target = world_->CreateObject("crate");
  target->SetTag("Destructible");
  auto* other = world_->CreateObject("wall");
  Engine::Collision c;
  c.Self = p->GetRef();
  c.Other = target->GetRef();
  p->SendMessage("OnCollisionEnter", c);
  EXPECT_TRUE(s->hasCollided);
  c.Other = other->GetRef();
  // The wall gets the tag too, so only the script's hasCollided flag can spare it.
  other->SetTag("Destructible");
  p->SendMessage("OnCollisionEnter", c);
  // Both objects still exist here although the crate is marked for destruction, so references can
  // be taken before the step removes it.
  auto targetRef = target->GetRef(), otherRef = other->GetRef();
  world_->Step();
  EXPECT_FALSE(targetRef.IsAlive());
  EXPECT_TRUE(otherRef.IsAlive());
}

}  // namespace
}  // namespace Vavovi
