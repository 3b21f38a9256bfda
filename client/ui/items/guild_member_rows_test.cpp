/*
 * Checks the member row and the flag tile as live components in a small world, with a fake info
 * service recording which player cards are asked for. The fixture puts a player and a guild
 * configuration into the global state that the rows read, and clears it again after each test. A
 * test sets the configuration and the player's guild, builds a row, displays a record and then
 * reads the widgets. The visibility rules run from a table, one named case per row.
 */
#include "client/ui/items/guild_member_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/support_services.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::GuildModel::GuildData;
using Vavovi::GuildModel::GuildMemberInfo;
using Vavovi::GuildModel::GuildMemberTitle;
using Vavovi::GuildModel::GuildVisibilityTypes;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::TooltipTrigger;

// Differs from the ids 12, 30 and 44 used for other members, so those rows count as someone
// else's.
constexpr std::int64_t kRowsPlayerId = 7;

// Writes each request down as text, such as "44 member", so one comparison covers the id, the
// guild flag and the number of calls.
class RowsInfoService final : public Vessa::RootObject, public Vavovi::IInfoCacheService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.RowsInfoService"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::shared_ptr<Vavovi::Model::PlayerPublicInfo> GetPlayerInfo(std::int64_t) override { return nullptr; }
  void ShowPlayerInfo(std::int64_t playerId, bool guildMember) override {
    Shown.push_back(std::to_string(playerId) + (guildMember ? " member" : " stranger"));
  }
  std::vector<std::string> Shown;
};

// Contribution and rank default to 0 for tests that look at neither.
std::shared_ptr<GuildMemberInfo> RowsMember(std::int64_t id, const char* name, GuildMemberTitle title,
                                            std::int32_t contribution = 0, std::int32_t rank = 0) {
  auto m = std::make_shared<GuildMemberInfo>();
  m->Id = id;
  m->PlayerName = std::string(name);
  m->Title = title;
  m->Contribution = contribution;
  m->Rank = rank;
  return m;
}

class GuildMemberRowsTest : public ::testing::Test {
protected:
  // The global state is put in place before a row exists, because a row reads the cache and the
  // configuration whenever it draws.
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto game = std::make_shared<Vavovi::Model::GameData>();
    // This id is what a row compares with its member's id to choose the name's colour.
    game->Id = kRowsPlayerId;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    // The fixture keeps the pointer it installs, so a test can change PointVisibility on it
    // afterwards and the next Display goes by the new value.
    config = std::make_shared<Vavovi::GuildModel::GuildConfig>();
    Vavovi::GuildModel::GuildConfig::SetDefault(config);
    // The returned handle is kept so that TearDown can dispose of it and the fake service does not
    // stay provided for the next test.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IInfoCacheService>(
        std::static_pointer_cast<Vavovi::IInfoCacheService>(info)));
  }
  // Undoes SetUp: the provided service and listeners go first, then the world with its rows, and
  // after that the configuration and the singleton the rows relied on.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    world.reset();
    Vavovi::GuildModel::GuildConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // Returns the component, not the object, so a caller can take a typed reference straight from
  // it.
  template <class C>
  C* Child(Engine::SceneObject* parent, const char* name) {
    return world->CreateUIObject(name, parent)->AddComponent<C>();
  }
  // A row as the dialog's template builds it: a badge of four sprites with
  // its tool-tip, the labels, the contribution icon and the button.
  Gui_GuildMemberItemBehavior* MakeRow() {
    auto* obj = world->CreateUIObject("Row");
    auto* row = obj->AddComponent<Gui_GuildMemberItemBehavior>();
    auto* badge = world->CreateUIObject("Title", obj);
    badge->AddComponent<Engine::Image>();
    auto* indexed = badge->AddComponent<IndexedImage>();
    // Empty sprites are enough, as the tests read the index and not the picture. Four slots make
    // index 2, used for ViceCaptain, a valid one.
    indexed->sprites.resize(4);
    badge->AddComponent<TooltipTrigger>();
    row->MemberTitle = indexed->GetRefAs<IndexedImage>();
    row->TextOrder = Child<Engine::Text>(obj, "Order")->GetRefAs<Engine::Text>();
    row->TextPlayerName = Child<Engine::Text>(obj, "Name")->GetRefAs<Engine::Text>();
    row->IconContribution = Child<Engine::Image>(obj, "PointIcon")->GetRefAs<Engine::Image>();
    row->TextContribution = Child<Engine::Text>(obj, "Point")->GetRefAs<Engine::Text>();
    row->TextRank = Child<Engine::Text>(obj, "Rank")->GetRefAs<Engine::Text>();
    row->ActionButton = Child<Engine::Button>(obj, "Action")->GetRefAs<Engine::Button>();
    // Differs from both the field's default and white, so the colour test can tell that the row
    // used this field.
    row->SelfColor = Engine::Color(1, 0.5f, 0, 1);
    // The row has to start before it is used: until then UpdateDisplay returns early and the
    // button has no handler.
    world->Step(0.02);
    return row;
  }
  // The player in a guild of their own, with the given title.
  void JoinOwnGuild(GuildMemberTitle myTitle) {
    auto guild = std::make_shared<GuildData>();
    guild->Id = std::string("g-own");
    guild->Members.push_back(RowsMember(kRowsPlayerId, "me", myTitle));
    Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  }
  // Looks at the object's own flag and not at its parents', which is the flag the row switches. An
  // empty reference counts as hidden.
  static bool Shown(const auto& ref) { return ref.Get() && ref.Get()->GetSceneObject().ActiveSelf(); }

  Vavovi::Model::Testing::FakeModelData data;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Vavovi::GuildModel::GuildConfig> config;
  std::shared_ptr<RowsInfoService> info = std::make_shared<RowsInfoService>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
};

// The escaped form is not spelled out here: the name must differ from the raw markup and still
// contain "Bob".
TEST_F(GuildMemberRowsTest, ARowShowsTheMemberWithTheTitleBadgeAndAnEscapedName) {
  auto* row = MakeRow();
  row->Display(RowsMember(12, "<color=red>Bob</color>", GuildMemberTitle::ViceCaptain, 340, 1500));
  row->UpdateOrder(4);
  // ViceCaptain has the enum value 2, which is the sprite index the row must choose.
  EXPECT_EQ(row->MemberTitle.Get()->currentSprite, 2);
  const auto* tip = row->MemberTitle.Get()->GetComponent<TooltipTrigger>();
  EXPECT_EQ(tip->text.value_or(""), Vavovi::Model::ClientTextInfo::GetTextByEnumValue(
                                        Vessa::Boxed(GuildMemberTitle::ViceCaptain)));
  EXPECT_NE(row->TextPlayerName.Get()->GetText(), "<color=red>Bob</color>");
  EXPECT_NE(row->TextPlayerName.Get()->GetText().find("Bob"), std::string::npos);
  EXPECT_EQ(row->TextContribution.Get()->GetText(), "340");
  EXPECT_EQ(row->TextRank.Get()->GetText(), "1500");
  EXPECT_EQ(row->TextOrder.Get()->GetText(), "4");
}

// One row shows ids 7 and then 8, so the second check also proves that the colour goes back to
// white on reuse.
TEST_F(GuildMemberRowsTest, OnlyThePlayersOwnRowTakesSelfColour) {
  auto* row = MakeRow();
  row->Display(RowsMember(kRowsPlayerId, "me", GuildMemberTitle::Member));
  EXPECT_EQ(row->TextPlayerName.Get()->GetColor(), Engine::Color(1, 0.5f, 0, 1));
  row->Display(RowsMember(kRowsPlayerId + 1, "other", GuildMemberTitle::Member));
  EXPECT_EQ(row->TextPlayerName.Get()->GetColor(), Engine::Color::White());
}

// One line of the visibility table: the configuration, the viewer's standing, the dialog's answer
// and the look expected from them.
struct PointCase {
  const char* name;
  GuildVisibilityTypes visibility;
  bool inGuild;                 // the player has a guild and member record
  GuildMemberTitle myTitle;     // the player's title there
  int ownGuild;                 // the dialog's answer: 1 own, 0 other, -1 unset
  bool shown;
};

// Joins the fixture to the table parameter, so the cases share the same world and helpers as the
// plain tests.
class GuildMemberPointCases : public GuildMemberRowsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(GuildMemberPointCases, ContributionFollowsVisibilityTitleAndOwnGuild) {
  const auto& c = GetParam();
  config->PointVisibility = c.visibility;
  // Without a guild myTitle goes unused, and the row has to fall back to its default title.
  if (c.inGuild) JoinOwnGuild(c.myTitle);
  auto* row = MakeRow();
  // A value of -1 sets no callback at all, which is different from a callback that answers false.
  if (c.ownGuild >= 0) row->SetIsMyGuild([own = c.ownGuild == 1] { return own; });
  // Start from the opposite look, so a row that forgets a widget fails.
  row->IconContribution.Get()->GetSceneObject().SetActive(!c.shown);
  row->TextContribution.Get()->GetSceneObject().SetActive(!c.shown);
  row->Display(RowsMember(30, "m", GuildMemberTitle::Member, 5));
  EXPECT_EQ(Shown(row->IconContribution), c.shown);
  EXPECT_EQ(Shown(row->TextContribution), c.shown);
}

using RowTitle = GuildMemberTitle;
using RowVis = GuildVisibilityTypes;
// The TitledMember lines change one condition at a time. The last one names Captain but has no
// guild, so the row sees no member record, takes the viewer for a Member and hides the
// contribution.
const PointCase kPointCases[] = {
    {"NoneHidesFromACaptainAtHome", RowVis::None, true, RowTitle::Captain, 1, false},
    {"AllShowsToAStranger", RowVis::All, false, RowTitle::Member, 0, true},
    {"AllShowsWithoutTheQuery", RowVis::All, false, RowTitle::Member, -1, true},
    {"TitledMemberHidesFromAMemberAtHome", RowVis::TitledMember, true, RowTitle::Member, 1, false},
    {"TitledMemberShowsToAManagerAtHome", RowVis::TitledMember, true, RowTitle::Manager, 1, true},
    {"TitledMemberShowsToAViceCaptainAtHome", RowVis::TitledMember, true, RowTitle::ViceCaptain, 1, true},
    {"TitledMemberShowsToACaptainAtHome", RowVis::TitledMember, true, RowTitle::Captain, 1, true},
    {"TitledMemberHidesFromAManagerElsewhere", RowVis::TitledMember, true, RowTitle::Manager, 0, false},
    {"TitledMemberHidesFromACaptainElsewhere", RowVis::TitledMember, true, RowTitle::Captain, 0, false},
    {"TitledMemberHidesWithoutTheQuery", RowVis::TitledMember, true, RowTitle::Captain, -1, false},
    {"TitledMemberHidesWithoutAMemberRecord", RowVis::TitledMember, false, RowTitle::Captain, 1, false},
};
// The case name becomes part of the test name. GoogleTest wants these unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, GuildMemberPointCases, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildMemberRowsTest, AnUnknownVisibilityLeavesTheWidgetsAsTheyWere) {
  // The value 9 matches none of the named visibilities, so the switch reaches its default branch.
  config->PointVisibility = static_cast<GuildVisibilityTypes>(9);
  auto* row = MakeRow();
  // One widget starts hidden and the other shown. Hiding both or showing both would therefore fail
  // one of the two checks.
  row->IconContribution.Get()->GetSceneObject().SetActive(false);
  row->Display(RowsMember(30, "m", GuildMemberTitle::Member));
  EXPECT_FALSE(Shown(row->IconContribution));
  EXPECT_TRUE(Shown(row->TextContribution));
}

// Presses three times: before a record, with one and after clearing. The single entry in the list
// proves that the first and third did nothing.
TEST_F(GuildMemberRowsTest, TheButtonOpensTheShownMemberAsAGuildMemberAndAClearedRowNothing) {
  auto* row = MakeRow();
  row->ActionButton.Get()->Press();
  row->Display(RowsMember(44, "m", GuildMemberTitle::Member));
  row->ActionButton.Get()->Press();
  row->ClearDisplay();
  row->ActionButton.Get()->Press();
  EXPECT_EQ(info->Shown, (std::vector<std::string>{"44 member"}));
  EXPECT_EQ(row->TextPlayerName.Get()->GetText(), "");
}

TEST_F(GuildMemberRowsTest, AFlagTileStartsUnmarkedAndEveryTapMarksItAndRaises) {
  auto* obj = world->CreateUIObject("Flag");
  auto* tile = obj->AddComponent<Gui_GuildFlagSelectionBehavior>();
  auto* bg = world->CreateUIObject("Background", obj);
  // References are wired before the step, because the tile binds its button when it starts.
  tile->Background = bg->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  auto* iconObj = world->CreateUIObject("Icon", obj);
  iconObj->AddComponent<Engine::Image>();
  auto* icon = iconObj->AddComponent<IndexedImage>();
  tile->FlagIcon = icon->GetRefAs<IndexedImage>();
  tile->FlagButton = Child<Engine::Button>(obj, "Button")->GetRefAs<Engine::Button>();
  world->Step(0.02);
  bg->SetActive(false);  // as waking does for a template built whole
  std::vector<Vavovi::IGuildFlagChoiceView*> raised;
  // The subscription is kept in the fixture, where TearDown disposes of it along with the service.
  keep.push_back(tile->FlagClicked().AddListener(
      Vessa::Callback<void(Vavovi::IGuildFlagChoiceView* const&)>([&](Vavovi::IGuildFlagChoiceView* const& s) {
        raised.push_back(s);
      })));
  tile->SetFlagName("Flag_Red");
  EXPECT_EQ(tile->FlagName(), "Flag_Red");
  tile->FlagButton.Get()->Press();
  EXPECT_TRUE(bg->ActiveSelf());
  tile->FlagButton.Get()->Press();
  EXPECT_TRUE(bg->ActiveSelf());
  // Two taps give two entries for the same tile, so an already marked tile still reports its tap.
  EXPECT_EQ(raised, (std::vector<Vavovi::IGuildFlagChoiceView*>{tile, tile}));
  // Plays the dialog's part: the mark goes only when it is told to.
  tile->SetBackground(false);
  EXPECT_FALSE(bg->ActiveSelf());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
