/*
 * Raises the cache's own events and steps a simulated clock, then reads the banner's state back
 * from the scene. SetUp stores the texts and sites, builds the object tree and runs one step so
 * that the panel has started and subscribed before a test begins. The static helpers each raise
 * one event, and the small readers return visibility, height, message, sprite and the moment of a
 * sound. Timing tests step just short of a change and then just past it, so a shifted delay fails
 * on one side.
 */
#include "client/ui/dialogs/key_event_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/timed_notice_fixture_test.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/boxed.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/config/client_text_info.h"
#include "framework/data/data_storage.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::IndexedImage;

// The panel resting at (0, 100) over the player data cache, with texts for
// the two messages, the gold cat and the cooking profession, and four
// sites. Time runs in hundredths; each sound is logged with its moment.
class KeyEventPanelTest : public DialogsTesting::TimedNoticeFixture {
public:
  void SetUp() override {
    TimedNoticeFixture::SetUp();
    VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());
    // Stores one site record. "Site_Nowhere", raised further down, gets none, so its lookup finds
    // nothing.
    auto site = [this](const char* key, const char* npc, bool notice) {
      auto info = std::make_shared<QuestModel::SiteInfo>();
      info->SiteNpc = std::string(npc);
      info->ShowUnlockNotice = notice;
      Store(key, QuestModel::SiteInfo::StaticType(), Vessa::Boxed(info));
    };
    // RingCat, ChallengeMode and Warrior get no text on purpose: their messages show the fallback
    // to the enumerator's name.
    StoreText("ClientText.KeyEvent_SystemOpened", "Opened {0}");
    StoreText("ClientText.KeyEvent_ProfessionUnlocked", "Unlocked {0}");
    StoreText("Vavovi.Model.GameSystemEnum.GoldCat", "the gold cat");
    StoreText("Vavovi.Model.CardProfession.Cooking", "cooking");
    site("Site_Harbour", "Npc.B", true);
    site("Site_Quiet", "Npc.B", false);
    site("Site_Empty", "", true);
    LogSounds();
    auto* canvas = world->CreateUIObject("Canvas");
    auto* root = world->CreateUIObject("KeyEvent", canvas);
    // Set before the component is added, so that OnCreate records y 100 as the resting place and
    // 100 - 300 = -200 as the lowered one.
    root->GetTransform().SetLocalPosition({0, 100, 0});
    panel = root->AddComponent<KeyEventPanel>();
    // Builds an icon whose sprites carry recognisable names, so a test can tell which one was
    // picked by index or by name.
    auto icon = [&](const char* name, std::vector<const char*> sprites) {
      auto* o = world->CreateUIObject(name, root);
      o->AddComponent<Engine::Image>();
      auto* i = o->AddComponent<IndexedImage>();
      for (const char* s : sprites) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Name = s;
        i->sprites.push_back(std::move(sprite));
      }
      return i->GetRefAs<IndexedImage>();
    };
    // Six pictures cover the values 0 to 5, the ones below ShopCard.
    panel->SystemIcon = icon("System", {"S0", "S1", "S2", "S3", "S4", "S5"});
    panel->NpcIcon = icon("Npc", {"Npc.A", "Npc.B"});
    panel->ProfessionIcon = icon("Profession", {"P0", "P1", "P2"});
    panel->RotateBG = world->CreateUIObject("Rays", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    panel->MessageText = world->CreateUIObject("Message", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    // One step lets OnStart subscribe and hide the panel; an event raised before it would reach no
    // listener.
    Run(0.01);
  }
  static void System(Model::GameSystemEnum system) {
    auto n = std::make_shared<Protocol::OpenGameSystemNotify>();
    n->GameSystem = system;
    VavoviClientGlobal::DataCache()->OpenGameSystemUpdated.Invoke(n);
  }
  static void Site(const char* key) {
    auto s = std::make_shared<QuestModel::PlayerSiteItem>();
    s->Site = std::string(key);
    VavoviClientGlobal::DataCache()->SiteAdded.Invoke(s);
  }
  static void Profession(Model::CardProfession profession) {
    auto n = std::make_shared<Protocol::ProfessionUnlockNotify>();
    n->Profession = profession;
    VavoviClientGlobal::DataCache()->ProfessionUnlocked.Invoke(n);
  }
  bool Shown() const { return panel->GetSceneObject().ActiveSelf(); }
  // The moment of sound i, -1 when it is another sound.
  int SoundAt(std::size_t i, const std::string& name) const {
    // at() throws when fewer sounds were logged, so the test fails instead of reading past the
    // end.
    const auto& s = sounds.at(i);
    // Entries read "name moment": "UI_KeyEvent 51" gives 51. The space in the prefix keeps a
    // longer name that begins the same way from matching.
    if (s.rfind(name + " ", 0) != 0) return -1;
    return std::stoi(s.substr(name.size() + 1));
  }
  float Y() const { return panel->GetSceneObject().GetTransform().LocalPosition().y; }
  std::string Message() const { return panel->MessageText.Get()->GetText(); }
  // Reads the Image beside the IndexedImage, which is where the chosen sprite ends up. No sprite
  // gives an empty name.
  static std::string SpriteOf(const Engine::Ref<IndexedImage>& icon) {
    auto* image = icon.Get()->GetComponent<Engine::Image>();
    return image && image->GetSprite() ? image->GetSprite()->Name : std::string();
  }

  VavoviClientGlobal::TestScope scope;
  // The scene object holds the component, so this pointer must not be used once a test has
  // destroyed that object.
  KeyEventPanel* panel = nullptr;
};

TEST(KeyEventSystems, TheShopIslandActivityAdventureAndGuildAreNotAnnounced) {
  // The range takes in both borders: 5 is announced and 6 is not, 11 is not and 12 is.
  for (int v = 0; v <= 12; ++v)
    EXPECT_EQ(KeyEventPanel::CanGameSystemShow(static_cast<Model::GameSystemEnum>(v)), v < 6 || v > 11) << v;
}

// Which events raise a banner, with which icon and message.
TEST_F(KeyEventPanelTest, EachEventShowsItsIconAndMessage) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* icon;  // the one icon shown, or null for no banner
    const char* sprite;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"gold cat", [] { System(Model::GameSystemEnum::GoldCat); }, "System", "S0", "Opened the gold cat"},
      {"ring cat, no text", [] { System(Model::GameSystemEnum::RingCat); }, "System", "S1", "Opened RingCat"},
      {"shop card", [] { System(Model::GameSystemEnum::ShopCard); }, nullptr, "", ""},
      {"guild", [] { System(Model::GameSystemEnum::Guild); }, nullptr, "", ""},
      // The site's name is the text helper's for its key; the fixture's
      // records carry no stored key, so the helper answers its marker with
      // the key it was asked for.
      {"announced site", [] { Site("Site_Harbour"); }, "Npc", "Npc.B", "Opened miss-text:Site_Harbour"},
      {"quiet site", [] { Site("Site_Quiet"); }, nullptr, "", ""},
      {"site without a character", [] { Site("Site_Empty"); }, nullptr, "", ""},
      {"unknown site", [] { Site("Site_Nowhere"); }, nullptr, "", ""},
      {"cooking", [] { Profession(Model::CardProfession::Cooking); }, "Profession", "P1", "Unlocked cooking"},
      {"warrior, no text", [] { Profession(Model::CardProfession::Warrior); }, "Profession", "P2",
       "Unlocked Warrior"},
  };
  for (const auto& c : cases) {
    // Cleared so that a case without a banner can expect an empty message, proving that the
    // handler wrote nothing.
    panel->MessageText.Get()->SetText("");
    c.raise();
    EXPECT_EQ(Shown(), c.icon != nullptr) << c.name;
    EXPECT_EQ(Message(), c.message) << c.name;
    // A banner shows its own icon alone; no banner leaves the icons as they were.
    for (const auto& [name, icon] : {std::pair{"System", panel->SystemIcon}, std::pair{"Npc", panel->NpcIcon},
                                     std::pair{"Profession", panel->ProfessionIcon}}) {
      if (!c.icon) break;
      const bool mine = std::string(c.icon) == name;
      EXPECT_EQ(icon.Get()->GetSceneObject().ActiveSelf(), mine) << c.name << " " << name;
      if (mine) {
        EXPECT_EQ(SpriteOf(icon), c.sprite) << c.name;
      }
    }
    // Outlasts the 4.5 s of a banner. Without it, a following case that expects no banner would
    // find the previous one still active.
    Run(5);
    EXPECT_FALSE(Shown()) << c.name;
  }
}

// 0.5 s waiting 300 below, 0.5 s up with the sound as the move starts, 3 s
// at rest, 0.5 s down, hidden.
TEST_F(KeyEventPanelTest, ABannerWaitsRisesRestsAndLeaves) {
  EXPECT_FALSE(Shown()) << "hidden once started";
  System(Model::GameSystemEnum::GoldCat);
  // No step has run since the event, so the expected moments count from here.
  const int start = hundredths;
  EXPECT_FLOAT_EQ(Y(), -200);
  // Still inside the 0.5 s wait: the panel is active but has not moved.
  Run(0.49);
  EXPECT_FLOAT_EQ(Y(), -200);
  EXPECT_TRUE(sounds.empty());
  // Now 0.51 s after the event, just past the start of the move and its sound.
  Run(0.02);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(SoundAt(0, "UI_KeyEvent"), start + 50, 1);
  // At 1.01 s the slide in is complete.
  Run(0.5);
  EXPECT_NEAR(Y(), 100, 0.01);
  // At 3.91 s the rest, which lasts until 4 s, is nearly over.
  Run(2.9);
  EXPECT_NEAR(Y(), 100, 0.01);
  EXPECT_TRUE(Shown());
  // At 4.51 s the slide out has ended and hidden the panel.
  Run(0.6);
  EXPECT_FALSE(Shown());
  EXPECT_NEAR(Y(), -200, 0.01);
  // Still the one sound: the slide out plays none.
  EXPECT_EQ(sounds.size(), 1u);
}

// A second event cuts the first: a banner replaced in its first 0.5 s plays
// no sound, and the new one keeps its own timing.
TEST_F(KeyEventPanelTest, ANewEventRestartsTheBanner) {
  System(Model::GameSystemEnum::GoldCat);
  // Cuts the first banner inside its wait, before its sound is due at 0.5 s.
  Run(0.3);
  Profession(Model::CardProfession::Cooking);
  const int second = hundredths;
  EXPECT_FLOAT_EQ(Y(), -200);
  EXPECT_FALSE(panel->SystemIcon.Get()->GetSceneObject().ActiveSelf());
  // Long enough for the second banner to finish rising, so the next event has to cut a slide out
  // that is waiting its turn.
  Run(1);
  ASSERT_EQ(sounds.size(), 1u) << "none for the cut banner";
  EXPECT_NEAR(SoundAt(0, "UI_KeyEvent"), second + 50, 1);
  System(Model::GameSystemEnum::ChallengeMode);
  const int third = hundredths;
  EXPECT_EQ(Message(), "Opened ChallengeMode");
  // The second banner's slide out would have hidden the panel about 3.5 s after the third event.
  // Being shown at 4.4 s proves that it was killed.
  Run(4.4);
  EXPECT_TRUE(Shown()) << "the earlier slide out was cut";
  // 4.51 s after the third event, just past the end of its own slide out.
  Run(0.11);
  EXPECT_FALSE(Shown());
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_NEAR(SoundAt(1, "UI_KeyEvent"), third + 50, 1);
}

TEST_F(KeyEventPanelTest, TheRaysTurnWhileShownAndResetWhenHidden) {
  System(Model::GameSystemEnum::GoldCat);
  Run(0.1);
  auto& rays = panel->RotateBG.Get()->GetSceneObject().GetTransform();
  // Ten steps of -0.3 each.
  EXPECT_NEAR(rays.LocalRotation(), -3, 1e-3) << "ten frames";
  // Deactivating the panel runs OnDisable, which puts the angle back; no further step is needed.
  panel->ResetStatus();
  EXPECT_FLOAT_EQ(rays.LocalRotation(), 0);
}

// Under the address sanitizer: events and tweens after the panel went
// reach nothing.
TEST_F(KeyEventPanelTest, NothingReachesADestroyedPanel) {
  System(Model::GameSystemEnum::GoldCat);
  // Stops in the middle of the slide in, with the first sound already played and a tween still
  // running.
  Run(0.7);
  world->Destroy(&panel->GetSceneObject());
  Run(0.02);
  // Both events would raise a banner on a living panel, so a surviving subscription would show up
  // here.
  System(Model::GameSystemEnum::GoldCat);
  Site("Site_Harbour");
  Run(5);
  // Only the sound from before the destruction. A banner raised afterwards would have added
  // another.
  EXPECT_EQ(sounds.size(), 1u);
}

}  // namespace
}  // namespace Vavovi
