/*
 * Drives colliders in a real World and checks which contacts are reported, how often and in what
 * order. The fixture puts a collider and a message probe on each object, and all probes write to
 * one shared log, so the log holds the order of delivery. Tests move objects by tween or by
 * setting a position, step the world, then compare the log with what OnContact listeners counted.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/engine/collision.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Notes every "OnCollisionEnter" its object hears.
class ContactProbe final : public ComponentBase<ContactProbe> {
public:
  std::string_view TypeName() const override { return "ContactProbe"; }
  // Must be set before the first contact, since OnMessage writes through it unchecked; Add does so
  // as it attaches the probe.
  std::vector<std::string>* log = nullptr;
  bool OnMessage(std::string_view name, const std::any& arg) override {
    if (name != "OnCollisionEnter") return false;
    // Throws std::bad_any_cast if the message carries anything but a Collision.
    auto& c = std::any_cast<const Collision&>(arg);
    log->push_back(GetSceneObject().Name() + " hit " + (c.Other ? c.Other->Name() : "?"));
    return true;
  }
};

class CollisionFixture : public ::testing::Test {
protected:
  CollisionFixture() : w(Settings()) {}
  // Static because it runs to build w, before the fixture is complete.
  static WorldSettings Settings() {
    WorldSettings s;
    s.FrameDelta = 0.02;  // one fixed step a frame
    return s;
  }
  // The size is the full width for either shape: 0.2 gives a circle of radius 0.1 or a box with
  // half side 0.1.
  Collider2D* Add(const char* name, Vector2 at, ColliderShape shape, float size, bool projectile = false) {
    auto* o = w.CreateObject(name);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    auto* c = o->AddComponent<Collider2D>();
    c->Shape = shape;
    c->Radius = size / 2;
    c->Size = {size, size};
    c->Projectile = projectile;
    o->AddComponent<ContactProbe>()->log = &log;
    return c;
  }
  World w;
  std::vector<std::string> log;
};

TEST_F(CollisionFixture, AProjectileReportsEachContactOnceOnBothSides) {
  auto* shot = Add("shot", {0, 0}, ColliderShape::Circle, 0.2f, true);
  Add("wall", {3, 0}, ColliderShape::Box, 1);
  int contacts = 0;
  shot->OnContact.Add([&](const Collision& c) {
    ++contacts;
    EXPECT_NEAR(c.Point.x, 2.4f, 1e-3);  // the box's edge less the shot's radius
  });
  // The shot covers 0.24 units a step and stops at 6, past the wall's far edge at 3.5, so
  // entering, crossing and leaving must together give one contact.
  Tweens::MoveX(shot->GetTransform(), 6, 0.5f)->SetEase(Ease::Linear);
  w.RunFrames(40);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"shot hit wall", "wall hit shot"}));
}

// Two projectiles that meet: one contact, heard once by each side and
// raised once on each projectile, and again only after they part.
TEST_F(CollisionFixture, TwoProjectilesThatMeetMakeOneContact) {
  auto* left = Add("left", {-3, 0}, ColliderShape::Circle, 0.5f, true);
  auto* right = Add("right", {3, 0}, ColliderShape::Circle, 0.5f, true);
  std::vector<std::string> raised;
  left->OnContact.Add([&](const Collision& c) { raised.push_back("left with " + c.Other->Name()); });
  right->OnContact.Add([&](const Collision& c) { raised.push_back("right with " + c.Other->Name()); });
  Tweens::MoveX(left->GetTransform(), 0, 0.3f)->SetEase(Ease::Linear);
  // They come to rest 0.2 apart with radii adding up to 0.5, so the contact lasts until the test
  // parts them.
  Tweens::MoveX(right->GetTransform(), 0.2f, 0.3f)->SetEase(Ease::Linear);
  w.RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"left hit right", "right hit left"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"left with right", "right with left"}));
  // The path out still starts on the left collider, but a contact that ended in a step is not
  // restarted by that step's path.
  right->GetTransform().SetPosition({9, 0, 0});
  w.Step();
  right->GetTransform().SetPosition({0.2f, 0, 0});
  w.Step();
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(raised.size(), 4u);
}

TEST_F(CollisionFixture, AFastProjectileCannotPassThroughBetweenSteps) {
  auto* shot = Add("shot", {-50, 0}, ColliderShape::Circle, 0.1f, true);
  Add("thin", {0, 0}, ColliderShape::Box, 0.05f);
  Add("ball", {0, 30}, ColliderShape::Circle, 1);  // never on the path
  int contacts = 0;
  shot->OnContact.Add([&](const Collision&) { ++contacts; });
  // The first step only records the start; without it the jump would have no previous position to
  // sweep from.
  w.Step();
  shot->GetTransform().SetPosition({50, 0, 0});  // 100 units in one step
  w.Step();
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(log.front(), "shot hit thin");
}

TEST_F(CollisionFixture, ContactsEndAndStartAgainAndSkipInactiveColliders) {
  auto* shot = Add("shot", {0, 0}, ColliderShape::Circle, 1, true);
  auto* ring = Add("ring", {0.8f, 0}, ColliderShape::Circle, 1);
  int contacts = 0;
  shot->OnContact.Add([&](const Collision&) { ++contacts; });
  w.RunFrames(3);
  EXPECT_EQ(contacts, 1);  // still touching: no new contact
  shot->GetTransform().SetPosition({0, 5, 0});
  w.Step();
  shot->GetTransform().SetPosition({0, 0, 0});
  w.Step();
  EXPECT_EQ(contacts, 2);  // apart at (0, 5), so coming back is a new contact
  // The shot moves away and back so that an enabled ring would have given a third contact.
  ring->SetEnabled(false);
  shot->GetTransform().SetPosition({0, 9, 0});
  w.Step();
  shot->GetTransform().SetPosition({0, 0, 0});
  w.Step();
  EXPECT_EQ(contacts, 2);
}

TEST_F(CollisionFixture, AListenerThatDestroysTheProjectileEndsItsContacts) {
  auto* shot = Add("shot", {0, 0}, ColliderShape::Circle, 1, true);
  Add("a", {0.5f, 0}, ColliderShape::Circle, 1);
  Add("b", {-0.5f, 0}, ColliderShape::Circle, 1);
  int contacts = 0;
  shot->OnContact.Add([&](const Collision& c) {
    // Both neighbours overlap the shot in the first step, but the sweep stops at the next collider
    // once the shot is marked for destruction.
    ++contacts;
    w.Destroy(c.Self.Get());
  });
  w.RunFrames(3);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(w.Find("shot"), nullptr);
}

// No step is run: IsTouching reads the transforms as they stand.
TEST_F(CollisionFixture, ScaleAndOffsetMoveTheShape) {
  auto* shot = Add("shot", {0, 0}, ColliderShape::Circle, 0.2f, true);
  auto* box = Add("box", {5, 0}, ColliderShape::Box, 1);
  box->GetTransform().SetLocalScale({4, 1, 1});  // reaches x = 3
  EXPECT_FALSE(shot->IsTouching(*box));
  shot->GetTransform().SetPosition({2.95f, 0, 0});
  EXPECT_TRUE(shot->IsTouching(*box));
  // The box's near edge moves from 3 to 7, away from the shot at 2.95.
  box->Offset = {1, 0};  // one local unit is four world units
  EXPECT_FALSE(shot->IsTouching(*box));
}

}  // namespace
}  // namespace Engine
