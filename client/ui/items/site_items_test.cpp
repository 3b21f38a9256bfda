// The sites of the island map: the marks table, the locked and fogged
// looks, the tap's road (out of time, the newest intro, the dialog, the
// ship) and the unlock fade outliving its site.
#include "client/ui/items/site_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/island_items_test_support.h"
#include "client/viewobjects/gui_types.h"
#include "model/config/effect_config.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "protocol/messages/site_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace QuestModel = Vavovi::QuestModel;
namespace Protocol = Vavovi::Protocol;

// Checks the rules as a plain table, with no scene or cache involved.
TEST(SiteMarkTable, TheMarksEndWhereThePartsOrderLeavesThem) {
  struct Case {
    const char* name;
    bool main, shop, side;
    int quests, completed;
    bool showsMain, showsSide;
    int badge;
    bool important;
  };
  // Each row lists main, shop, side, quests and completed, then the expected main, side, badge and
  // importance. The row with 3 quests and 2 completed expects badge 2 and no side mark, which
  // shows that completed quests win over both the total and the side quest.
  const Case cases[] = {
      {"main and side, none completed: the side mark", true, false, true, 2, 0, false, true, 0, false},
      {"main and side, one completed: main and the important badge", true, false, true, 2, 1, true, false, 1, true},
      {"main only, none completed: main and the ordinary badge", true, false, false, 1, 0, true, false, 1, false},
      {"side only, none completed", false, false, true, 1, 0, false, true, 0, false},
      {"side only, two completed", false, false, true, 3, 2, false, false, 2, true},
      {"three others, none completed: ordinary badge 3", false, false, false, 3, 0, false, false, 3, false},
      {"three others, one completed: important badge 1", false, false, false, 3, 1, false, false, 1, true},
      {"shop items, no quests: the main mark alone", false, true, false, 0, 0, true, false, 0, false},
      {"nothing at all", false, false, false, 0, 0, false, false, 0, false},
  };
  for (const auto& c : cases) {
    const auto m = ComputeSiteMarks(c.main, c.shop, c.side, c.quests, c.completed);
    EXPECT_EQ(m.Main, c.showsMain) << c.name;
    EXPECT_EQ(m.Side, c.showsSide) << c.name;
    EXPECT_EQ(m.Badge, c.badge) << c.name;
    EXPECT_EQ(m.ImportantBadge, c.important) << c.name;
  }
}

// A portrait that writes down what the site asks of it.
class SiteTestNpc final : public Engine::ComponentBase<SiteTestNpc>, public INpcIconView {
public:
  std::string_view TypeName() const override { return "SiteTestNpc"; }
  // Returns the object the component sits on, so a test reads the portrait's visibility from npc's
  // own ActiveSelf.
  Engine::SceneObject& IconObject() override { return GetSceneObject(); }
  void UpdateNpcIcon(const std::string& name, bool bind) override { calls.push_back("icon " + name + (bind ? " bound" : "")); }
  void SetNpcLightVisible(bool v) override { calls.push_back(v ? "light" : "no light"); }
  void SetNewIconVisible(bool v) override { calls.push_back(v ? "new" : "no new"); }
  void HideNumTips() override { calls.push_back("no badge"); }
  void UpdateNumTips(std::int32_t n, bool important) override {
    calls.push_back("badge " + std::to_string(n) + (important ? " important" : ""));
  }
  void ShowMainQuest() override { calls.push_back("main"); }
  void ShowSideQuest(const QuestModel::SiteInfo& info) override {
    // Writes the record's FavFood number, which proves that the site passed its own info along.
    calls.push_back("side " + std::to_string(static_cast<int>(info.FavFood)));
  }
  void HideQuest() override { calls.push_back("no quest"); }
  void HighlightEffect() override { calls.push_back("highlight"); }
  Vessa::Rez::IRezEvent<>& NpcButtonClicked() override { return clicked; }
  // A real event handle, so invoking it runs the listener the site added at start.
  Vessa::Rez::RezEventHandle<> clicked;
  // Kept in call order, since the order decides which mark ends on top.
  std::vector<std::string> calls;
};

class SiteItemTest : public IslandTesting::World {
public:
  void SetUp() override {
    World::SetUp();
    // The same pointer stays in the records, so a test can change the site's settings in place
    // after Make.
    info = records.Put("Site.Pier", std::make_shared<QuestModel::SiteInfo>());
    info->SiteNpc = std::string("Npc.Juniper");
    info->FavFood = Vavovi::Model::PetFoodType::Crab;
    info->FogEnabled = true;
  }
  // Files a quest definition and the player's copy of it for the test site. It writes straight to
  // the data and raises no quest event, so a site that already exists needs an explicit
  // UpdateDisplay.
  std::shared_ptr<QuestModel::PlayerQuest> AddQuest(const std::string& key, QuestModel::QuestTypes type, bool isNew,
                                                    int startDay, bool withIntro) {
    auto q = records.Put(key, std::make_shared<QuestModel::QuestInfo>());
    q->Type = type;
    q->OwnerSite = std::string("Site.Pier");
    q->Items.push_back(std::make_shared<QuestModel::QuestConditionItem>());
    // One condition that needs a value of 1, paired with the untouched progress entry below, keeps
    // the quest uncompleted.
    q->Items.back()->ValueMax = 1;
    if (withIntro) {
      // The intro key is filed under two record types. The tap handler first asks the quest for
      // its intro entry and then looks the key up as a DialogSequenceInfo.
      q->SiteIntroDialog = "Intro." + key;
      records.Put("Intro." + key, std::make_shared<Vavovi::Model::DialogHolderInfo>());
      records.Put("Intro." + key, std::make_shared<Vavovi::Functions::DialogSequenceInfo>());
    }
    auto p = std::make_shared<QuestModel::PlayerQuest>();
    p->Quest = key;
    p->IsNew = isNew;
    p->StartTime = Vessa::DateTime(2026, 12, startDay);
    p->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
    data->Quests.push_back(p);
    return p;
  }
  // The window ran from two days ago to yesterday. It counts only with timeEnabled set: Open()
  // gives a site without a limit, Open(true) one whose time is already over.
  void Open(bool timeEnabled = false) {
    auto s = std::make_shared<QuestModel::PlayerSiteItem>();
    s->Site = std::string("Site.Pier");
    s->TimeEnabled = timeEnabled;
    s->StartTime = now - Vessa::TimeSpan::FromDays(2);
    s->EndTime = now - Vessa::TimeSpan::FromDays(1);
    data->Sites.push_back(s);
  }
  // Fills in the id and the parts before the frame runs, because the site subscribes to its
  // portrait when it starts.
  void Make() {
    Load();
    auto* o = world->CreateObject("SitePier");
    site = o->AddComponent<Gui_SiteBehavior>();
    site->SiteId = "Site.Pier";
    auto* npcObject = Part(o, "Npc");
    npc = npcObject->AddComponent<SiteTestNpc>();
    site->Npc = npcObject->GetRef();
    site->Background = Part(o, "Ground")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    site->LockedFog = Part(o, "Fog")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    site->UnlockedObjects = Part(o, "Unlocked")->GetRef();
    site->ShipPosition = Part(o, "ShipPosition")->GetRef();
    Frame();
  }
  // Reads the object's active flag, not the image's alpha, so a fully transparent image still
  // counts as shown.
  bool Shown(const Engine::Ref<Engine::Image>& i) const { return i.Get()->GetSceneObject().ActiveSelf(); }
  std::shared_ptr<QuestModel::SiteInfo> info;
  Gui_SiteBehavior* site = nullptr;
  SiteTestNpc* npc = nullptr;
};

TEST_F(SiteItemTest, ALockedSiteShowsItsFogOrItsPlainGroundAndHidesItsNpc) {
  for (bool fogged : {true, false}) {
    info->FogEnabled = fogged;
    // Both rounds use one site; the second only flips FogEnabled and redraws.
    if (!site) Make();
    // Drops what Make caused, so exactly one notice from the explicit pass is expected.
    events.clear();
    site->UpdateDisplay();
    EXPECT_EQ(Shown(site->LockedFog), fogged);
    EXPECT_EQ(Shown(site->Background), !fogged);
    EXPECT_FALSE(npc->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(site->UnlockedObjects.Get()->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"npc Npc.Juniper"})) << "the dock hears of every pass";
  }
  // A window that has ended reads as locked too.
  Open(true);
  // The site item now exists, so only the ended window can keep the site locked.
  site->UpdateDisplay();
  EXPECT_FALSE(npc->GetSceneObject().ActiveSelf());
}

TEST_F(SiteItemTest, AnOpenSiteAsksItsPortraitForTheMarksInOrder) {
  Open();
  AddQuest("Quest.Main", QuestModel::QuestTypes::MainQuest, false, 1, false);
  AddQuest("Quest.Side", QuestModel::QuestTypes::SideQuest, true, 2, false);
  Make();
  // Forgets the calls made while starting, leaving those of a single pass.
  npc->calls.clear();
  site->UpdateDisplay();
  // The three resets come first, then the icon. The main mark is asked for and overridden by the
  // side mark, no badge follows because a side quest with nothing completed hides it, and the new
  // mark comes from Quest.Side.
  EXPECT_EQ(npc->calls, (std::vector<std::string>{"no badge", "no quest", "no new", "icon Npc.Juniper bound", "main",
                                                  "side 5", "new"}));
  EXPECT_TRUE(npc->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Shown(site->LockedFog));
}

// Quest.Seen started last, on day 5, but is not new and drops out. Of the two new ones, day 3
// beats day 1, so the intro of Quest.Late is expected.
TEST_F(SiteItemTest, ATapPlaysTheNewestIntroThenOpensTheSiteAndMovesTheShipOnce) {
  Open();
  AddQuest("Quest.Old", QuestModel::QuestTypes::SideQuest, true, 1, true);
  AddQuest("Quest.Late", QuestModel::QuestTypes::SideQuest, true, 3, true);
  AddQuest("Quest.Seen", QuestModel::QuestTypes::SideQuest, false, 5, true);
  Make();
  events.clear();
  npc->clicked.Invoke();
  ASSERT_EQ(dialogs->Intro.size(), 1u);
  EXPECT_EQ(dialogs->Intro[0]->Dialog, records.GetObject("Intro.Quest.Late", Vessa::TypeOf<Vavovi::Functions::DialogSequenceInfo>())
                                           .TryGetRef<Vavovi::Functions::DialogSequenceInfo>());
  EXPECT_TRUE(dialogs->Site.empty()) << "the site dialog waits for the intro";
  // Ends the intro by hand, which is what opens the site dialog.
  dialogs->Intro[0]->CallBack();
  ASSERT_EQ(dialogs->Site.size(), 1u);
  EXPECT_EQ(dialogs->Site[0]->Site, info);
  // The ship comes before the site dialog because it moves within the tap itself, while the dialog
  // waits for the intro's callback.
  EXPECT_EQ(events, (std::vector<std::string>{"controller " + std::string(Vavovi::Functions::GuiTypes::SiteClicked),
                                              "intro", "ship", "site"}));
  EXPECT_EQ(Vavovi::Zozad::Get().LastClickedSite.Value(), "Site.Pier");
  const auto writes = SentOf<Protocol::UpdateShipPosition>();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]->Key, "Site.Pier");
  EXPECT_EQ(writes[0]->Type, QuestModel::ShipPositionTypes::Site);
  // The ship already stands there: the dialog opens, nothing is sent.
  npc->clicked.Invoke();
  EXPECT_EQ(SentOf<Protocol::UpdateShipPosition>().size(), 1u);
  // The intro plays again since the tap leaves the quest's IsNew flag unchanged.
  EXPECT_EQ(dialogs->Intro.size(), 2u);
}

TEST_F(SiteItemTest, ATapOnASiteOutOfTimeOnlySaysSo) {
  Open(true);
  Make();
  events.clear();
  site->HandleButtonClick();
  // The list holds nothing but the message: no controller event, no dialog and no ship move.
  EXPECT_EQ(events, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(SentOf<Protocol::UpdateShipPosition>().empty());
}

TEST_F(SiteItemTest, TheUnlockFadeSkipsDisplayPassesAndOutlivesItsSiteHarmlessly) {
  Open();
  Make();
  events.clear();
  site->DoSiteUnlockAnimation();
  EXPECT_TRUE(site->Animating());
  // A normal pass hides the fog of an open site, so seeing it here means the fade switched it back
  // on.
  EXPECT_TRUE(Shown(site->LockedFog)) << "the fog lies over the open site";
  EXPECT_EQ(std::count(events.begin(), events.end(), "sound UI_SiteUnlock"), 1);
  npc->calls.clear();
  site->UpdateDisplay();
  EXPECT_TRUE(npc->calls.empty()) << "a pass during the fade is skipped";
  // The fade ends 1.5 seconds after its start, so 1.7 seconds takes it past completion.
  Run(1.7f);
  EXPECT_FALSE(site->Animating());
  EXPECT_FALSE(Shown(site->LockedFog));

  site->DoSiteUnlockAnimation();
  // At 0.7 seconds the 0.5 second delay is over and the fade is running, so the site is destroyed
  // in the middle of it.
  Run(0.7f);
  world->Destroy(&site->GetSceneObject());
  site = nullptr;
  // Brings the total to 2.2 seconds, beyond the point where the fade would have completed. The
  // test passes if nothing touches the destroyed site on the way.
  Run(1.5f);
  SUCCEED() << "the fade's end found no site and did nothing";
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
