/*
 * Exercises the guild detail dialog and the adventure ranking dialog on windows assembled in code,
 * with doubles standing in for their rows. Build creates the widgets and hands them to the dialog,
 * Show sends a view object through the global mapper, and the checks read labels, row doubles and
 * sent requests. A guild that the player belongs to goes into the cache before Show, since the
 * offered buttons depend on it. Paging and button rules run from tables, and single tests cover
 * server answers, redraws and late replies.
 */
#include "client/ui/dialogs/guild_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/guild_dialogs_fixture_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/share.h"
#include "platform/engine/application.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi {
namespace {

using namespace GuildDialogsTesting;

// A share service that records invitations and ignores the two image calls. The dialog finds it
// once a test has provided it to the mapper.
class DetailShare final : public Vessa::RootObject, public Vessa::Social::IShare {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DetailShare"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void ShowShareMenu(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>&) override {}
  void Share(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>&) override {}
  void Invite(const std::string& msg) override { Invited.push_back(msg); }
  std::vector<std::string> Invited;
};

// Call Build once per window and then Show as often as needed. Configuration and the player's own
// guild are prepared before Show.
class GuildDetailTest : public GuildDialogsFixture {
protected:
  // The dialog as its template lays it out, with `rows` member rows.
  void Build(std::size_t rows) {
    root = Window("GuildDetail");
    dialog = root->AddComponent<GuildDetailDialog>();
    dialog->TextGuildName = Widget<Engine::Text>(root, "Name");
    dialog->TextGuildId = Widget<Engine::Text>(root, "Id");
    dialog->TextGuildIntro = Widget<Engine::Text>(root, "Intro");
    dialog->TextPage = Widget<Engine::Text>(root, "Page");
    dialog->ButtonClose = Widget<Engine::Button>(root, "Close");
    dialog->ButtonJoinGuild = Widget<Engine::Button>(root, "Join");
    dialog->ButtonExitGuild = Widget<Engine::Button>(root, "Exit");
    dialog->ButtonEditGuild = Widget<Engine::Button>(root, "Edit");
    dialog->ButtonInvite = Widget<Engine::Button>(root, "Invite");
    dialog->ButtonPagePrevious = Widget<Engine::Button>(root, "Previous");
    dialog->ButtonPageNext = Widget<Engine::Button>(root, "Next");
    dialog->ButtonCopyGuidId = Widget<Engine::Button>(root, "Copy");
    // Made by hand because this object carries two components, an Image and the IndexedImage
    // beside it, where Widget adds a single one.
    auto* flag = world->CreateUIObject("Flag", root);
    flag->AddComponent<Engine::Image>();
    dialog->GuildFlagIcon =
        flag->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->GuildLevel = Widget<Vessa::Extensions::Tessel::DigiImageGroup>(root, "Level");
    dialog->MinRank = Widget<Vessa::Extensions::Tessel::DigiImageGroup>(root, "MinRank");
    for (std::size_t i = 0; i < rows; ++i) {
      auto* row = world->CreateUIObject("Row" + std::to_string(i), root);
      // The dialog receives the row's scene object, not the double, so it has to find the view on
      // that object itself.
      rowDoubles.push_back(row->AddComponent<MemberRowDouble>());
      dialog->GuildMemberItems.push_back(row->GetRef());
    }
    // Gives the new components frames to start before a test shows something.
    Step();
  }
  // A null guild is allowed and gives a view object without one.
  void Show(const std::shared_ptr<GuildData>& guild) {
    auto vo = std::make_shared<ClientModel::GuildDetailVo>();
    vo->Guild = guild;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Step();
  }
  // The order numbers of the shown rows; 0 for a hidden row.
  std::vector<std::int32_t> Orders() const {
    std::vector<std::int32_t> out;
    for (auto* row : rowDoubles) out.push_back(row->GetSceneObject().ActiveSelf() ? row->Order : 0);
    return out;
  }

  Engine::SceneObject* root = nullptr;
  GuildDetailDialog* dialog = nullptr;
  // Owned by the world; the pointers dangle once a row or its window is destroyed.
  std::vector<MemberRowDouble*> rowDoubles;
};

// One paging scenario. The page index counts from 0 and the label from 1, so index 1 of 2 pages
// reads "2/2".
struct PageCase {
  const char* name;
  std::size_t members, rows;
  int nexts;  // presses of next after the first page (negative: of previous)
  std::int32_t totalPage, pageIndex;
  std::vector<std::int32_t> orders;
  bool pagingShown;
  const char* label;
};

// Joins the fixture with a table row, so the test below runs once per entry with a fresh world.
class GuildDetailPageCases : public GuildDetailTest, public ::testing::WithParamInterface<PageCase> {};

// Order numbers continue across pages. With 11 members on 5 rows, index 2 starts at 2 x 5 + 1 =
// 11, and the four rows left over are hidden and read as 0.
TEST_P(GuildDetailPageCases, PagesRowsAndOrderNumbers) {
  const auto& c = GetParam();
  Build(c.rows);
  Show(OtherGuild(c.members));
  // At most one of the two loops runs: a count of 5 presses next five times, -1 presses previous
  // once, and 0 presses neither.
  for (int i = 0; i < c.nexts; ++i) dialog->ButtonPageNext.Get()->OnClick.Invoke();
  for (int i = 0; i > c.nexts; --i) dialog->ButtonPagePrevious.Get()->OnClick.Invoke();
  EXPECT_EQ(dialog->TotalPage, c.totalPage);
  EXPECT_EQ(dialog->PageIndex, c.pageIndex);
  EXPECT_EQ(Orders(), c.orders);
  EXPECT_EQ(Shown(dialog->TextPage), c.pagingShown);
  EXPECT_EQ(Shown(dialog->ButtonPageNext), c.pagingShown);
  EXPECT_EQ(Shown(dialog->ButtonPagePrevious), c.pagingShown);
  // The label is written even while it is hidden: a single page still reads "1/1".
  EXPECT_EQ(dialog->TextPage.Get()->GetText(), c.label);
}

// Five and six members on five rows mark the edge between one page and two. Without rows a page
// counts as one member, so 3 members make 3 pages and one press of next gives "2/3".
const PageCase kPageCases[] = {
    {"NoMembersIsOneHiddenPage", 0, 5, 0, 1, 0, {0, 0, 0, 0, 0}, false, "1/1"},
    {"AFullPageIsOnePage", 5, 5, 0, 1, 0, {1, 2, 3, 4, 5}, false, "1/1"},
    {"OneMoreIsASecondPage", 6, 5, 1, 2, 1, {6, 0, 0, 0, 0}, true, "2/2"},
    {"ElevenInFivesEndOnEleven", 11, 5, 2, 3, 2, {11, 0, 0, 0, 0}, true, "3/3"},
    {"NextOnTheLastPageStays", 11, 5, 5, 3, 2, {11, 0, 0, 0, 0}, true, "3/3"},
    {"PreviousOnTheFirstPageStays", 11, 5, -1, 3, 0, {1, 2, 3, 4, 5}, true, "1/3"},
    {"NoRowsCountsAPageOfOne", 3, 0, 1, 3, 1, {}, true, "2/3"},
};
// The entry's name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, GuildDetailPageCases, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Captain 4 leads with rank 0 and vice captain 2 follows with rank 1, so title outweighs rank.
// Among plain members 900 comes before 500, and the two at 500 are split by join time, 10 before
// 20, giving 4, 2, 5, 3, 1.
TEST_F(GuildDetailTest, MembersAreSortedByTitleThenRankThenJoinTime) {
  Build(5);
  auto guild = OtherGuild(0);
  guild->Members = {Member(1, "late", GuildMemberTitle::Member, 500, 20), Member(2, "vice", GuildMemberTitle::ViceCaptain, 1),
                    Member(3, "early", GuildMemberTitle::Member, 500, 10), Member(4, "cap", GuildMemberTitle::Captain, 0),
                    Member(5, "high", GuildMemberTitle::Member, 900, 30)};
  Show(guild);
  std::vector<std::int64_t> ids;
  // Reads the ids from the guild itself: the dialog sorts the list it was handed, so the caller
  // sees the new order.
  for (const auto& m : guild->Members) ids.push_back(m->Id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 2, 5, 3, 1}));
  EXPECT_EQ(rowDoubles[0]->Shown, guild->Members[0]);
}

// One combination of membership, title and sharing with the four buttons it should show. The title
// has no effect when the player is in no guild.
struct ButtonCase {
  const char* name;
  int inGuild;  // -1 none, 0 another one, 1 the shown one
  GuildMemberTitle myTitle;
  bool sharing;
  bool join, exit, edit, invite;
};

class GuildDetailButtonCases : public GuildDetailTest, public ::testing::WithParamInterface<ButtonCase> {};

// The player's guild is cached before the dialog is shown. For 1 the cached guild is also the
// displayed one; for 0 it is cached while the other guild stays on display.
TEST_P(GuildDetailButtonCases, WhichActionsTheGuildOffers) {
  const auto& c = GetParam();
  social->SocialShareEnabled = c.sharing;
  std::shared_ptr<GuildData> shown = OtherGuild(2);
  if (c.inGuild == 1) shown = OwnGuild(c.myTitle);
  if (c.inGuild == 0) OwnGuild(c.myTitle);
  Build(5);
  Show(shown);
  EXPECT_EQ(Shown(dialog->ButtonJoinGuild), c.join);
  EXPECT_EQ(Shown(dialog->ButtonExitGuild), c.exit);
  EXPECT_EQ(Shown(dialog->ButtonEditGuild), c.edit);
  EXPECT_EQ(Shown(dialog->ButtonInvite), c.invite);
  EXPECT_EQ(dialog->IsMyGuild(), c.inGuild == 1);
  // Asks through the function that the dialog gave the first row, and the row must agree with the
  // dialog. The left side guards against a function that was never set.
  EXPECT_EQ(rowDoubles[0]->IsMyGuild && rowDoubles[0]->IsMyGuild(), c.inGuild == 1);
}

using Ti = GuildMemberTitle;
// Editing takes the captain's title. The two vice captain entries differ in sharing alone, which
// shows that the invite button follows the configuration.
const ButtonCase kButtonCases[] = {
    {"OutsideAGuildOnlyJoins", -1, Ti::Member, true, true, false, false, false},
    {"AnotherGuildOffersNothing", 0, Ti::Captain, true, false, false, false, false},
    {"OwnAsCaptainEditsAndInvites", 1, Ti::Captain, true, false, true, true, true},
    {"OwnAsViceCaptainCannotEdit", 1, Ti::ViceCaptain, true, false, true, false, true},
    {"OwnWithoutSharingHasNoInvite", 1, Ti::ViceCaptain, false, false, true, false, false},
    {"OwnAsMemberLeavesOnly", 1, Ti::Member, false, false, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, GuildDetailButtonCases, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rich text tags in a guild's name or description must not reach the label as markup. The checks
// want the opening tag gone and the readable word kept, without fixing how the escaping is done.
TEST_F(GuildDetailTest, TheGuildsOwnTextsAreEscapedAndTheFiguresShown) {
  Build(5);
  auto guild = OtherGuild(1);
  guild->Name = std::string("<color=red>Pirates</color>");
  guild->Description = std::string("<size=200>big</size>");
  guild->GuildLevel = 4;
  guild->MinRank = 1500;
  Show(guild);
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText().find("<color"), std::string::npos);
  EXPECT_NE(dialog->TextGuildName.Get()->GetText().find("Pirates"), std::string::npos);
  EXPECT_EQ(dialog->TextGuildIntro.Get()->GetText().find("<size"), std::string::npos);
  EXPECT_EQ(dialog->TextGuildId.Get()->GetText(), "ID : g-other");
  EXPECT_EQ(dialog->GuildLevel.Get()->text(), "4");
  // The minimum rank carries a plus sign, so 1500 is shown as "1500+".
  EXPECT_EQ(dialog->MinRank.Get()->text(), "1500+");
}

// The escaped texts are kept between redraws; each redraw still shows the
// shown guild's own texts, and puts back a label changed from elsewhere.
TEST_F(GuildDetailTest, EachRedrawShowsTheShownGuildsTexts) {
  Build(5);
  auto first = OtherGuild(1), second = OtherGuild(2);
  first->Name = std::string("<b>First</b>");
  first->Description = std::string("one");
  second->Id = std::string("g-second");
  second->Name = std::string("Second");
  second->Description = std::string("<i>two</i>");
  Show(first);
  // Copied into strings because the labels are overwritten before the comparison at the end.
  const std::string firstName = dialog->TextGuildName.Get()->GetText();
  const std::string firstIntro = dialog->TextGuildIntro.Get()->GetText();
  ASSERT_EQ(firstName.find("<b>"), std::string::npos);
  Show(second);
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "Second");
  EXPECT_EQ(dialog->TextGuildId.Get()->GetText(), "ID : g-second");
  EXPECT_EQ(dialog->TextGuildIntro.Get()->GetText().find("<i>"), std::string::npos);
  // Showing the first guild again must write its label anew, even though its escaped text was
  // worked out earlier.
  dialog->TextGuildName.Get()->SetText("changed elsewhere");
  Show(first);
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), firstName);
  EXPECT_EQ(dialog->TextGuildId.Get()->GetText(), "ID : g-other");
  EXPECT_EQ(dialog->TextGuildIntro.Get()->GetText(), firstIntro);
}

// The row views are kept between redraws; a row whose view was destroyed
// and replaced is drawn on its new view.
TEST_F(GuildDetailTest, ARowsReplacedViewIsTheOneDrawn) {
  Build(2);
  auto guild = OtherGuild(2);
  Show(guild);
  ASSERT_NE(rowDoubles[0]->Shown, nullptr);
  // The scene object is fetched while its component still exists; after the destroy, the old
  // double must not be touched.
  auto& row = rowDoubles[0]->GetSceneObject();
  world->Destroy(rowDoubles[0]);
  Step();
  // Takes the place of the destroyed view on the same row. rowDoubles still holds the old pointer,
  // so the checks go through this one.
  auto* replacement = row.AddComponent<MemberRowDouble>();
  Show(guild);
  EXPECT_EQ(replacement->Shown, guild->Members[0]);
  EXPECT_EQ(replacement->Order, 1);
}

// The second view object has no guild, so the window opens while the name of the guild shown
// before stays in place.
TEST_F(GuildDetailTest, AViewObjectWithoutAGuildOpensAndLeavesTheWidgets) {
  Build(5);
  Show(OtherGuild(3));
  Show(nullptr);
  EXPECT_TRUE(Open(root));
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "Other");
}

// The request carries the shown guild's id. The window stays open until the answer arrives, and
// the frames stepped by Reply cover both the close and the redraw queued after it.
TEST_F(GuildDetailTest, JoinSendsTheIdClosesAndRedrawsTheGuildOnePassLater) {
  Build(5);
  Show(OtherGuild(2));
  dialog->ButtonJoinGuild.Get()->OnClick.Invoke();
  ASSERT_EQ(Sent<Protocol::JoinGuild>().size(), 1u);
  EXPECT_EQ(Sent<Protocol::JoinGuild>()[0]->GuildId.value_or(""), "g-other");
  // The redraw is queued behind the close: it finds the window closed.
  bool openAtRedraw = true;
  onGuildDisplay = [&] { openAtRedraw = Open(root); };
  Reply(std::make_shared<Protocol::GuildLocationResult>());
  EXPECT_EQ(guildDisplays, 1);
  // The flag started out true, so this also fails if the redraw callback never ran.
  EXPECT_FALSE(openAtRedraw);
  EXPECT_FALSE(Open(root));
}

// The failure reaches the recorder as an error, and neither the close nor the redraw of a
// successful join happens.
TEST_F(GuildDetailTest, AFailedJoinShowsTheErrorAndStaysOpen) {
  Build(5);
  Show(OtherGuild(2));
  dialog->ButtonJoinGuild.Get()->OnClick.Invoke();
  ReplyError("GuildFull");
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"error GuildFull"}));
  EXPECT_TRUE(Open(root));
  EXPECT_EQ(guildDisplays, 0);
}

// Calls the method directly, since the join button is hidden for a player with a guild. The check
// therefore has to sit in JoinGuild as well as in the button's visibility.
TEST_F(GuildDetailTest, JoinIsNotSentFromInsideAGuild) {
  OwnGuild(GuildMemberTitle::Member);
  Build(5);
  Show(OtherGuild(2));
  dialog->JoinGuild();
  EXPECT_TRUE(Sent<Protocol::JoinGuild>().empty());
}

// Pressing exit raises a question and sends nothing. The request goes out when OnYes is called,
// and the window closes on the answer.
TEST_F(GuildDetailTest, ExitAsksFirstAndLeavesOnYes) {
  Text("AskExitGuild", "Leave the guild?");
  auto guild = OwnGuild(GuildMemberTitle::Member);
  Build(5);
  Show(guild);
  dialog->ButtonExitGuild.Get()->OnClick.Invoke();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"ask Leave the guild?"}));
  EXPECT_TRUE(Sent<Protocol::ExitGuild>().empty());
  recorder->LastQuestion->OnYes();
  ASSERT_EQ(Sent<Protocol::ExitGuild>().size(), 1u);
  Reply(std::make_shared<Protocol::ExitGuildResult>());
  EXPECT_FALSE(Open(root));
}

TEST_F(GuildDetailTest, CopyPutsTheIdOnTheClipboardWithANotice) {
  Text("Notice_TextCopied", "Copied");
  std::vector<std::string> notices;
  // The listener writes to a local, so its registration goes into keep, which TearDown releases
  // before it does anything else.
  keep.push_back(Zozad::Get().GuiShowCenterNotifyText.AddActionListener(
      [&notices](const Vessa::NullableString& t) { notices.push_back(t.value_or("")); }));
  Build(5);
  auto guild = OtherGuild(1);
  Show(guild);
  dialog->ButtonCopyGuidId.Get()->OnClick.Invoke();
  EXPECT_EQ(world->Application().Clipboard(), "g-other");
  // The id is changed on the guild already on display, so the dialog must read it at the press.
  // With no id it leaves the clipboard alone and raises no second notice.
  guild->Id = std::string();
  world->Application().SetClipboard("kept");
  dialog->ButtonCopyGuidId.Get()->OnClick.Invoke();
  EXPECT_EQ(world->Application().Clipboard(), "kept");
  EXPECT_EQ(notices, (std::vector<std::string>{"Copied"}));
}

// Argument 0 is the prefix, 1 the code from the server, 2 the app address and 3 the suffix. The
// bars in the pattern make a swapped or missing argument visible.
TEST_F(GuildDetailTest, InviteFormatsTheCodeIntoTheConfiguredMessage) {
  Text("InviteMessage_Guild", "{0}|{1}|{2}|{3}");
  social->SocialShareEnabled = true;
  social->InvitaionPrefix = std::string("pre");
  social->InvitationAppUrl = std::string("http://app");
  social->InvitaionSuffix = std::string("suf");
  auto guild = OwnGuild(GuildMemberTitle::Member);
  Build(5);
  Show(guild);
  dialog->ButtonInvite.Get()->OnClick.Invoke();
  EXPECT_TRUE(Sent<Protocol::GetGuildInvitationCode>().empty());  // no share service: nothing
  auto share = std::make_shared<DetailShare>();
  // Registered under the interface type, as that is what the dialog asks the mapper for; hence the
  // cast.
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::IShare>(
      std::static_pointer_cast<Vessa::Social::IShare>(share)));
  dialog->ButtonInvite.Get()->OnClick.Invoke();
  ASSERT_EQ(Sent<Protocol::GetGuildInvitationCode>().size(), 1u);
  auto code = std::make_shared<Protocol::GetInvitationCodeResult>();
  code->Code = std::string("ABCDEFGH12345678");
  Reply(code);
  EXPECT_EQ(share->Invited, (std::vector<std::string>{"pre|ABCDEFGH12345678|http://app|suf"}));
}

TEST_F(GuildDetailTest, AnInvitePatternThatDoesNotFormatIsSentAsStored) {
  // A stored text naming a fifth argument: the answer still reaches the
  // share service, with the text as it is, instead of throwing out of it.
  Text("InviteMessage_Guild", "{1} {4}");
  social->SocialShareEnabled = true;
  auto guild = OwnGuild(GuildMemberTitle::Member);
  Build(5);
  Show(guild);
  auto share = std::make_shared<DetailShare>();
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::IShare>(
      std::static_pointer_cast<Vessa::Social::IShare>(share)));
  dialog->ButtonInvite.Get()->OnClick.Invoke();
  auto code = std::make_shared<Protocol::GetInvitationCodeResult>();
  code->Code = std::string("ABCDEFGH12345678");
  // Reply steps the world and the answer is handled inside that call, so an exception from the
  // formatting would surface here.
  EXPECT_NO_THROW(Reply(code));
  EXPECT_EQ(share->Invited, (std::vector<std::string>{"{1} {4}"}));
}

// Three members on a single row make three pages, so the test can leave page one and see the push
// return to it.
TEST_F(GuildDetailTest, AGuildPushRedrawsTheOwnGuildOnPageOneAndNoOtherGuild) {
  auto guild = OwnGuild(GuildMemberTitle::Member, {Member(8, "a", GuildMemberTitle::Member), Member(9, "b", GuildMemberTitle::Member)});
  Build(1);
  Show(guild);
  dialog->NextPage();
  ASSERT_EQ(dialog->PageIndex, 1);
  // A copy, so that comparing pointers afterwards proves the dialog took over the pushed guild
  // instead of keeping the old object.
  auto pushed = std::make_shared<GuildData>(*guild);
  pushed->Name = std::string("Renamed");
  VavoviClientGlobal::DataCache()->UpdateGuild(pushed);
  Step();
  EXPECT_EQ(dialog->Shown(), pushed);
  EXPECT_EQ(dialog->PageIndex, 0);
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "Renamed");

  auto other = OtherGuild(2);
  Show(other);
  // The same redraw signal with another guild on display: the dialog must not swap it for the
  // player's own.
  Zozad::Get().UpdateGuildDisplay.Invoke();
  Step();
  EXPECT_EQ(dialog->Shown(), other);
}

TEST_F(GuildDetailTest, AClosedDialogIgnoresTheRedraw) {
  auto guild = OwnGuild(GuildMemberTitle::Member);
  Build(5);
  Show(guild);
  // Hides the window without going through its close button. The push that follows must leave the
  // dialog holding the old guild object.
  root->SetActive(false);
  VavoviClientGlobal::DataCache()->UpdateGuild(std::make_shared<GuildData>(*guild));
  Step();
  EXPECT_EQ(dialog->Shown(), guild);
}

// A guild answer that arrives after the dialog's scene is gone reaches
// neither the dialog nor the error dialog.
TEST_F(GuildDetailTest, AnswersAfterTheDialogIsDestroyedReachNothing) {
  // Runs a successful and a failed answer in turn. The counter and the recorder are not reset
  // between rounds, so both must stay untouched throughout.
  for (const bool fails : {false, true}) {
    Build(5);
    Show(OtherGuild(2));
    dialog->JoinGuild();
    // Destroyed while the join request is still unanswered, so the reply below finds no dialog
    // waiting.
    world->Destroy(root);
    Step();
    if (fails) ReplyError("late");
    else Reply(std::make_shared<Protocol::GuildLocationResult>());
    Step();
    EXPECT_EQ(guildDisplays, 0) << fails;
    EXPECT_TRUE(recorder->Seen.empty()) << fails;
    // The rows went down with the window; without this, the next Build would add its rows behind
    // dangling pointers.
    rowDoubles.clear();
  }
}

// The quotient is rounded up and is never below one: 10 over 5 gives 2, 11 over 5 gives 3. Zero
// rows count as one, so 4 members give 4 pages.
TEST(GuildPageCount, IsOneForNoneAndTreatsNoRowsAsOne) {
  EXPECT_EQ(GuildPageCount(0, 5), 1);
  EXPECT_EQ(GuildPageCount(0, 0), 1);
  EXPECT_EQ(GuildPageCount(10, 5), 2);
  EXPECT_EQ(GuildPageCount(11, 5), 3);
  EXPECT_EQ(GuildPageCount(4, 0), 4);
}

}  // namespace
}  // namespace Vavovi

namespace Vavovi {
namespace {

using namespace GuildDialogsTesting;

// A ranking row: records what the dialog shows on it.
class RankRowDouble final : public Engine::ComponentBase<RankRowDouble>, public IGuildAdventurePlayerRowView {
public:
  std::string_view TypeName() const override { return "RankRowDouble"; }
  void Display(const std::shared_ptr<GuildModel::GuildAdventurePlayerInfo>& player) override { Shown = player; }
  void UpdateOrder(std::int32_t order) override { Order = order; }
  // Rows reports the order number without asking whether the row is active, so a hidden row reads
  // {0, 0} because the dialog clears it here.
  void ClearDisplay() override {
    Shown = nullptr;
    Order = 0;
  }
  std::shared_ptr<GuildModel::GuildAdventurePlayerInfo> Shown;
  std::int32_t Order = 0;
};

// The ranking dialog's counterpart to the detail fixture: Build once, then Show records one after
// another on the same window.
class GuildRankTest : public GuildDialogsFixture {
protected:
  void Build(std::size_t rows) {
    root = Window("GuildAdventureRank");
    dialog = root->AddComponent<GuildAdventureRankDialog>();
    dialog->TextPage = Widget<Engine::Text>(root, "Page");
    dialog->ButtonClose = Widget<Engine::Button>(root, "Close");
    dialog->ButtonPagePrevious = Widget<Engine::Button>(root, "Previous");
    dialog->ButtonPageNext = Widget<Engine::Button>(root, "Next");
    for (std::size_t i = 0; i < rows; ++i) {
      auto* row = world->CreateUIObject("Row" + std::to_string(i), root);
      rowDoubles.push_back(row->AddComponent<RankRowDouble>());
      dialog->PlayerItems.push_back(row->GetRef());
    }
    Step();
  }
  // Ids follow the input position from 100 upward, so {3, 7} gives player 100 three towers and
  // player 101 seven. The ids thus reveal how the dialog reordered the list.
  static std::shared_ptr<GuildModel::GuildAdventureInfo> Adventure(const std::vector<std::int32_t>& towers) {
    auto adventure = std::make_shared<GuildModel::GuildAdventureInfo>();
    for (std::size_t i = 0; i < towers.size(); ++i) {
      auto p = std::make_shared<GuildModel::GuildAdventurePlayerInfo>();
      p->PlayerId = 100 + static_cast<std::int64_t>(i);
      p->TowerCount = towers[i];
      adventure->Players.push_back(p);
    }
    return adventure;
  }
  // The adventure may be null, which makes a record without one.
  void Show(const std::shared_ptr<GuildModel::GuildAdventureInfo>& adventure) {
    auto vo = std::make_shared<ClientModel::GuildAdventureRankVo>();
    vo->GuildAdventure = adventure;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Step();
  }
  // Each shown row's player id and order number; {0, 0} for a hidden row.
  std::vector<std::pair<std::int64_t, std::int32_t>> Rows() const {
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    for (auto* row : rowDoubles)
      out.emplace_back(row->GetSceneObject().ActiveSelf() && row->Shown ? row->Shown->PlayerId : 0, row->Order);
    return out;
  }

  Engine::SceneObject* root = nullptr;
  GuildAdventureRankDialog* dialog = nullptr;
  std::vector<RankRowDouble*> rowDoubles;
};

// Most towers first, equal counts in the order handed over, a null entry
// last; the last page shows the rest with their places in the whole list.
TEST_F(GuildRankTest, PlayersRankByTowersAPageAtATime) {
  Build(2);
  auto adventure = Adventure({3, 7, 3, 9});
  // Placed second rather than at the end, so its last place must come from the sort and not from
  // the input.
  adventure->Players.insert(adventure->Players.begin() + 1, nullptr);
  Show(adventure);
  EXPECT_TRUE(Open(root));
  EXPECT_EQ(dialog->TotalPage, 3);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::int64_t, std::int32_t>>{{103, 1}, {101, 2}}));
  EXPECT_EQ(dialog->TextPage.Get()->GetText(), "1/3");
  dialog->ButtonPageNext.Get()->OnClick.Invoke();
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::int64_t, std::int32_t>>{{100, 3}, {102, 4}}));
  dialog->ButtonPageNext.Get()->OnClick.Invoke();
  // The first of the two presses reaches the last page and this one has nowhere to go.
  dialog->ButtonPageNext.Get()->OnClick.Invoke();
  EXPECT_EQ(dialog->PageIndex, 2) << "next on the last page stays";
  // The null entry counts towards the number of pages but fills no row, so the last page is blank.
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 0}, {0, 0}})) << "the null entry shows nothing";
  Show(Adventure({1}));
  EXPECT_EQ(dialog->PageIndex, 0) << "a new record starts on its first page";
  EXPECT_FALSE(Shown(dialog->ButtonPageNext)) << "one page has no paging";
}

// A record without an adventure, or with no players, is one empty page.
TEST_F(GuildRankTest, NoAdventureOrNoPlayersIsOneEmptyPage) {
  Build(3);
  // The second record arrives on the window the first one opened, so an empty list must also work
  // as a redraw.
  for (const auto& adventure : {std::shared_ptr<GuildModel::GuildAdventureInfo>(), Adventure({})}) {
    Show(adventure);
    EXPECT_EQ(dialog->TotalPage, 1);
    // The count constructor: three pairs of {0, 0}, one for each row built.
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::int64_t, std::int32_t>>(3, {0, 0})));
    EXPECT_FALSE(Shown(dialog->TextPage));
  }
}

}  // namespace
}  // namespace Vavovi
