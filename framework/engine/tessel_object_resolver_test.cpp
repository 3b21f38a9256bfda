/*
 * Checks how scene components are found, first through the resolver alone and then through the
 * mapper, the short forms on RezBehaviour and the device once the shell runs. The fixture gives
 * each test its own world, while the mapper and the resolver live for the whole process. The small
 * component classes carry ids or stand in different places so that a result shows which search
 * step produced it.
 */
#include "framework/engine/tessel_object_resolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/environment.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

// Id tells the instances apart in the checks. Tests that need a registered component pass true for
// provideMe; the others leave it false and rely on the scene search.
class Marker : public Engine::ComponentBase<Marker, Rez::RezBehaviour> {
public:
  Marker() = default;
  explicit Marker(int id, bool provideMe = false) : ComponentBase(provideMe), Id(id) {}
  std::string_view TypeName() const override { return "Marker"; }
  int Id = 0;
};
// Hands on the id alone, so provideMe stays false and the component can be reached only by
// searching the scene.
class SpecialMarker final : public Engine::ComponentBase<SpecialMarker, Marker> {
public:
  explicit SpecialMarker(int id) : ComponentBase(id) {}
  std::string_view TypeName() const override { return "SpecialMarker"; }
};
// Not a Marker, so IdOf reads -1 for it even when it was found.
class Kept final : public Engine::ComponentBase<Kept, Rez::RezBehaviour> {
public:
  Kept() : ComponentBase(false) {}
  std::string_view TypeName() const override { return "Kept"; }
};
class NeverPlaced final : public Engine::ComponentBase<NeverPlaced, Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "NeverPlaced"; }
};

// Gives -1 both for a null result and for an object that unwraps to no Marker; callers check for
// null separately where the difference matters.
int IdOf(const std::shared_ptr<RootObject>& found) {
  auto m = Rez::RezBehaviourObject::Unwrap<Marker>(found);
  return m ? m->Id : -1;
}

class ResolverTest : public ::testing::Test {
protected:
  void SetUp() override { TesselRezSingleton::ResetAfterWorldEnd(); }
  void TearDown() override {
    // The shell quits while the world still exists. The reset comes last because a singleton
    // destroyed with the world would set the quit flag, which would leave the next test without
    // one.
    TesselRezApplication::Quit();
    world_.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  Engine::SceneObject* Object(const char* name, Engine::SceneObject* parent = nullptr) {
    return world_->CreateObject(name, parent);
  }
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
  Testing::LogRecorder log_;
};

TEST_F(ResolverTest, ComponentTypesHaveDescriptorsOfTheirOwnDerivedFromTheirBases) {
  auto* special = Object("S")->AddComponent<SpecialMarker>(1);
  EXPECT_EQ(&special->GetType(), &TypeOf<SpecialMarker>());
  EXPECT_EQ(TypeOf<SpecialMarker>().BaseType(), &TypeOf<Marker>());
  EXPECT_EQ(TypeOf<Marker>().BaseType(), &Rez::RezBehaviour::StaticType());
  EXPECT_NE(&TypeOf<Marker>(), &TypeOf<Kept>());
  EXPECT_TRUE(TesselObjectResolver::IsEngineObjectType(TypeOf<Marker>()));
  EXPECT_TRUE(TesselObjectResolver::IsEngineObjectType(Rez::RezBehaviour::StaticType()));
  EXPECT_FALSE(TesselObjectResolver::IsEngineObjectType(Rez::RezMapper::StaticType()));
  EXPECT_EQ(&special->MapperObject()->GetType(), &TypeOf<SpecialMarker>());
  EXPECT_EQ(special->MapperObject(), special->MapperObject()) << "one stand-in per component";
}

TEST_F(ResolverTest, FindsTheFirstLiveActiveComponentOfTheTypeInSearchOrder) {
  // For Marker the search passes A, which is inactive, finds nothing on B itself, and takes id 2
  // from its child B1 before it reaches id 3 on C.
  auto* inactive = Object("A");
  inactive->AddComponent<Marker>(1);
  inactive->SetActive(false);
  auto* b = Object("B");
  Object("B1", b)->AddComponent<SpecialMarker>(2);
  Object("C")->AddComponent<Marker>(3);
  auto* kept = Object("K");
  kept->AddComponent<Kept>();
  world_->KeepAcrossLoads(kept);

  const auto& resolver = *TesselObjectResolver::Instance();
  struct Case {
    const char* what;
    const Type& type;
    bool found;
    int id;
  };
  // The Kept row expects an object and the id -1 together: it is found, but it isn't a Marker.
  const Case cases[] = {
      {"a derived component counts, depth first, inactive skipped", TypeOf<Marker>(), true, 2},
      {"the exact type", TypeOf<SpecialMarker>(), true, 2},
      {"the framework base", Rez::RezBehaviour::StaticType(), true, 2},
      {"objects kept across loads, after the active scene", TypeOf<Kept>(), true, -1},
      {"a component type with none in the scene", TypeOf<NeverPlaced>(), false, -1},
      {"not an engine object type", Rez::RezMapper::StaticType(), false, -1},
  };
  for (const auto& c : cases) {
    auto found = resolver.GetService(c.type);
    EXPECT_EQ(found != nullptr, c.found) << c.what;
    if (found) {
      EXPECT_TRUE(c.type.IsAssignableFrom(found->GetType())) << c.what;
      EXPECT_EQ(IdOf(found), c.id) << c.what;
    }
  }

  // Held across the destruction below, to show that an old result doesn't keep its component
  // reachable.
  auto before = resolver.GetService(TypeOf<Marker>());
  world_->Destroy(b->GetChild(0));
  world_->Step();
  EXPECT_EQ(IdOf(resolver.GetService(TypeOf<Marker>())), 3) << "a destroyed component is passed over";
  EXPECT_EQ(Rez::RezBehaviourObject::Unwrap<Marker>(before), nullptr) << "a stand-in of a destroyed component reads absent";
  EXPECT_EQ(resolver.GetService(TypeOf<SpecialMarker>()), nullptr);

  world_.reset();
  EXPECT_EQ(resolver.GetService(TypeOf<Marker>()), nullptr) << "no world";
}

TEST_F(ResolverTest, TheShellLetsTheMapperAndTheDeviceFindSceneComponents) {
  auto* firstInScene = Object("X");
  auto* secondInScene = Object("Y");
  // Y gets its component first although X comes first in the scene. A scene search would give id
  // 1, so the id 2 expected below can only come from the registrations.
  secondInScene->AddComponent<Marker>(2, true);  // registered first
  firstInScene->AddComponent<Marker>(1, true);
  Object("Quiet")->AddComponent<SpecialMarker>(3);
  TesselRezApplication::Initialize();

  EXPECT_EQ(Rez::RezBehaviour::Get<Marker>()->Id, 2) << "registrations answer before the scene search";
  auto special = Rez::RezBehaviour::Get<SpecialMarker>();
  ASSERT_NE(special, nullptr) << "an unregistered component is found in the scene";
  EXPECT_EQ(special->Id, 3);
  EXPECT_EQ(Rez::RezMapper::Global()->Get<Marker>(), nullptr)
      << "the typed mapper lookup cannot answer a component; the short form unwraps it";

  int seen = 0;
  Rez::RezBehaviour::Do<SpecialMarker>([&](const std::shared_ptr<SpecialMarker>& m) { seen = m->Id; });
  EXPECT_EQ(seen, 3);
  // Nothing provides this type, so the callback must not run and seen keeps its 3.
  Rez::RezBehaviour::Do<NeverPlaced>([&](const std::shared_ptr<NeverPlaced>&) { seen = -1; });
  EXPECT_EQ(seen, 3);

  EXPECT_EQ(IdOf(Environment::GetService(TypeOf<SpecialMarker>())), 3) << "the device answers the same";
  EXPECT_EQ(TesselRezDevice::Instance()->GetService(Rez::RezMapper::StaticType()), nullptr);

  world_->Destroy(secondInScene);
  world_->Step();
  EXPECT_EQ(Rez::RezBehaviour::Get<Marker>()->Id, 1) << "a destroyed component's registration is gone";
}

TEST_F(ResolverTest, ASceneAnswerIsCountedOnTheTypesExternalEntry) {
  TesselRezApplication::Initialize();
  auto* registered = Object("Registered")->AddComponent<Marker>(1, true);
  // Takes the only registered Marker away again. The next one is made without provideMe, so the id
  // 2 read below has to come from the scene.
  world_->Destroy(&registered->GetSceneObject());
  world_->Step();
  Object("Unregistered")->AddComponent<Marker>(2);
  EXPECT_EQ(Rez::RezBehaviour::Get<Marker>()->Id, 2);

  std::shared_ptr<Rez::RezMappingCollection> collection;
  for (const auto& c : Rez::RezMapper::Global()->ObjectTypes())
    if (c->RequestType() == &TypeOf<Marker>()) collection = c;
  ASSERT_NE(collection, nullptr) << "the collection stays when its last registration goes";
  auto infos = collection->Infos();
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(infos.back()->MappingMode(), Rez::RezMappingMode::External);
  // The mapper outlives the tests, so the counter may already hold earlier answers. Comparing it
  // before and after one more request avoids relying on a start value.
  const auto counted = infos.back()->Counter();
  EXPECT_GE(counted, 1);
  (void)Rez::RezBehaviour::Get<Marker>();
  EXPECT_EQ(collection->Infos().back()->Counter(), counted + 1);
}

// A type of its own, because DoNotProvide is set on the process-wide mapper and would otherwise
// change the results of the other tests.
class Disabled final : public Engine::ComponentBase<Disabled, Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "Disabled"; }
};

TEST_F(ResolverTest, ADisabledComponentTypeIsNeitherRegisteredNorFound) {
  Rez::RezMapper::Global()->DoNotProvide<Disabled>();
  TesselRezApplication::Initialize();
  Object("D")->AddComponent<Disabled>();
  // The resolver itself knows nothing of the setting and still finds the component; it is the
  // lookup through the mapper that refuses it.
  EXPECT_NE(TesselObjectResolver::Instance()->GetService(TypeOf<Disabled>()), nullptr);
  EXPECT_EQ(Rez::RezBehaviour::Get<Disabled>(), nullptr) << "neither the registration nor the scene's answer counts";
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
