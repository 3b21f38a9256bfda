/*
 * Drives both guild dialogs through the mapper, their buttons and direct calls, with replies fed
 * in by hand. The title tests fill the cache with a guild, open the window for member 20, 21 or
 * 22, and compare buttons, questions, requests and cached titles. The chat tests use a loopback
 * transport of their own for the guild sender and look at what was posted. The recorder notes
 * questions with "ask " in front and errors with "error ", in the order they arrive.
 */
#include "client/ui/dialogs/guild_title_chat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/guild_dialogs_fixture_test.h"
#include "model/guild/guild_protocol.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {
namespace {

using namespace GuildDialogsTesting;
using Ti = GuildMemberTitle;

class GuildTitleTest : public GuildDialogsFixture {
protected:
  // The fields are filled before Step because the dialog's OnStart reads them to bind its
  // listeners; a button assigned later would never be listened to.
  void Build() {
    root = Window("GuildTitle");
    dialog = root->AddComponent<ChangeGuildTitleDialog>();
    dialog->TextPlayerName = Widget<Engine::Text>(root, "Name");
    for (auto* b : {&dialog->ButtonCaptain, &dialog->ButtonViceCaptain, &dialog->ButtonManager, &dialog->ButtonBoatman}) {
      *b = Widget<Engine::Button>(root, "Button");
      // The caption is written to a Text below the button, so each button needs a child label.
      world->CreateUIObject("Label", &b->Get()->GetSceneObject())->AddComponent<Engine::Text>();
    }
    Step();
  }
  // Opens by view object, as the game does. This overload hides the fixture's Open(root), which
  // tells whether a window is open; hence the qualified calls in the tests below.
  void Open(std::int64_t memberId) {
    auto vo = std::make_shared<ClientModel::ChangeGuildMemberTitleVo>();
    vo->MemberId = memberId;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Step();
  }
  // Captain, vice captain, manager, member.
  std::vector<bool> Interactable() const {
    std::vector<bool> out;
    for (auto* b : {&dialog->ButtonCaptain, &dialog->ButtonViceCaptain, &dialog->ButtonManager, &dialog->ButtonBoatman})
      out.push_back(b->Get()->Interactable());
    return out;
  }

  Engine::SceneObject* root = nullptr;
  ChangeGuildTitleDialog* dialog = nullptr;
};

struct TitleCase {
  const char* name;
  Ti mine, member;
  std::vector<bool> interactable;
};

class GuildTitleCases : public GuildTitleTest, public ::testing::WithParamInterface<TitleCase> {};

// The own title and member 20's title come from the row; the buttons are read after opening.
TEST_P(GuildTitleCases, WhichTitlesTheButtonsOffer) {
  const auto& c = GetParam();
  OwnGuild(c.mine, {Member(20, "Bob", c.member)});
  Build();
  Open(20);
  EXPECT_TRUE(GuildDialogsFixture::Open(root));
  EXPECT_EQ(Interactable(), c.interactable);
}

// Columns are Captain, ViceCaptain, Manager, Member. A captain facing a vice captain is offered
// every title except the one already held. A vice captain may only raise a Member to Manager or
// put a Manager back to Member, and has no say over an equal. A manager facing a Member is offered
// nothing.
const TitleCase kTitleCases[] = {
    {"CaptainForAViceCaptain", Ti::Captain, Ti::ViceCaptain, {true, false, true, true}},
    {"ViceCaptainForAMember", Ti::ViceCaptain, Ti::Member, {false, false, true, false}},
    {"ViceCaptainForAManager", Ti::ViceCaptain, Ti::Manager, {false, false, false, true}},
    {"ViceCaptainForAViceCaptain", Ti::ViceCaptain, Ti::ViceCaptain, {false, false, false, false}},
    {"ManagerForAMember", Ti::Manager, Ti::Member, {false, false, false, false}},
};
INSTANTIATE_TEST_SUITE_P(Table, GuildTitleCases, ::testing::ValuesIn(kTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Either gap makes Handle return before it reaches PopUp.
TEST_F(GuildTitleTest, MissingPartiesOpenNothing) {
  Build();
  Open(20);  // no guild
  EXPECT_FALSE(GuildDialogsFixture::Open(root));
  OwnGuild(Ti::Captain);
  Open(20);  // no such member
  EXPECT_FALSE(GuildDialogsFixture::Open(root));
}

TEST_F(GuildTitleTest, TheNameFallsBackToThePublicIdAndIsEscaped) {
  auto nameless = Member(21, nullptr, Ti::Member);
  nameless->PubId = std::string("P-21");
  OwnGuild(Ti::Captain, {nameless, Member(22, "<b>Bold</b>", Ti::Member)});
  Build();
  Open(21);
  EXPECT_EQ(dialog->TextPlayerName.Get()->GetText(), "P-21");
  // The same dialog is opened again without closing; the second member replaces the first.
  Open(22);
  EXPECT_EQ(dialog->TextPlayerName.Get()->GetText().find("<b>"), std::string::npos);
}

TEST_F(GuildTitleTest, HandingOverTheCaptaincyAsksThenSwapsBothTitles) {
  Text("AskTransferGuildCaptainTitle", "Make {0} captain?");
  auto guild = OwnGuild(Ti::Captain, {Member(20, "<i>Bob</i>", Ti::ViceCaptain)});
  Build();
  Open(20);
  dialog->ButtonCaptain.Get()->OnClick.Invoke();
  ASSERT_EQ(recorder->Seen.size(), 1u);
  EXPECT_EQ(recorder->Seen[0].find("<i>"), std::string::npos);
  EXPECT_NE(recorder->Seen[0].find("captain?"), std::string::npos);
  // The question alone sends nothing; the request leaves only after OnYes.
  EXPECT_TRUE(Sent<Protocol::ChangeGuildMemberTitle>().empty());
  recorder->LastQuestion->OnYes();
  const auto sent = Sent<Protocol::ChangeGuildMemberTitle>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->MemberId, 20);
  EXPECT_EQ(sent[0]->Title, Ti::Captain);
  // The redraw is queued behind the close and both title changes.
  std::string atRedraw;
  // Takes a snapshot at the moment the display update runs, since checks made after Reply could
  // not tell which came first.
  onGuildDisplay = [&] {
    atRedraw = std::to_string(static_cast<int>(guild->GetMember(20)->Title)) +
               std::to_string(static_cast<int>(guild->GetMember(kMe)->Title)) +
               (GuildDialogsFixture::Open(root) ? " open" : " closed");
  };
  Reply(Vessa::EmptyResult::Empty());
  EXPECT_EQ(guild->GetMember(20)->Title, Ti::Captain);
  EXPECT_EQ(guild->GetMember(kMe)->Title, Ti::Member);
  EXPECT_FALSE(GuildDialogsFixture::Open(root));
  EXPECT_EQ(guildDisplays, 1);
  // The digits are the enum values: 3 is Captain for member 20, 0 is Member for the player. A
  // redraw that ran too early would show other digits or "open".
  EXPECT_EQ(atRedraw, "30 closed");
}

TEST_F(GuildTitleTest, AnotherTitleAsksWithItsNameAndKeepsTheOwnTitle) {
  Text("AskChangeGuildMemberTitle", "{0} becomes {1}?");
  auto guild = OwnGuild(Ti::Captain, {Member(20, "Bob", Ti::Member)});
  Build();
  Open(20);
  dialog->ChangeTitle(Ti::Manager);
  // With the pattern above, {0} becomes Bob and {1} the text of the title.
  const std::string expected =
      "ask Bob becomes " + Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(Ti::Manager)) + "?";
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{expected}));
  recorder->LastQuestion->OnYes();
  Reply(Vessa::EmptyResult::Empty());
  EXPECT_EQ(guild->GetMember(20)->Title, Ti::Manager);
  EXPECT_EQ(guild->GetMember(kMe)->Title, Ti::Captain);
}

TEST_F(GuildTitleTest, AQuestionPatternThatDoesNotFormatIsAskedAsWritten) {
  // A translation naming an argument the dialog does not pass: the tap
  // still asks, with the text as stored, instead of throwing out of it.
  Text("AskChangeGuildMemberTitle", "{0} becomes {2}?");
  // This question is given one argument, so {1} is already out of range; the other gets two and
  // fails at {2}.
  Text("AskTransferGuildCaptainTitle", "Give {1} the guild?");
  OwnGuild(Ti::Captain, {Member(20, "Bob", Ti::Member)});
  Build();
  Open(20);
  EXPECT_NO_THROW(dialog->ChangeTitle(Ti::Manager));
  EXPECT_NO_THROW(dialog->ChangeTitle(Ti::Captain));
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"ask {0} becomes {2}?", "ask Give {1} the guild?"}));
}

TEST_F(GuildTitleTest, ARuleThatChangedSinceOpeningIsCheckedAgain) {
  auto guild = OwnGuild(Ti::Captain, {Member(20, "Bob", Ti::Member)});
  Build();
  Open(20);
  // The window is not drawn again, so ChangeTitle has to find the new title in the cache by
  // itself.
  guild->GetMember(kMe)->Title = Ti::Manager;  // a push took the captaincy away
  dialog->ChangeTitle(Ti::ViceCaptain);
  EXPECT_TRUE(recorder->Seen.empty());
}

// The titles are written only in the result handler, so an error leaves the captaincy where it was
// and the window open for another try.
TEST_F(GuildTitleTest, AFailedChangeKeepsTheRecords) {
  auto guild = OwnGuild(Ti::Captain, {Member(20, "Bob", Ti::Member)});
  Build();
  Open(20);
  dialog->ChangeTitle(Ti::Captain);
  recorder->LastQuestion->OnYes();
  ReplyError("TooMany");
  EXPECT_EQ(recorder->Seen.back(), "error TooMany");
  EXPECT_EQ(guild->GetMember(20)->Title, Ti::Member);
  EXPECT_EQ(guild->GetMember(kMe)->Title, Ti::Captain);
  EXPECT_TRUE(GuildDialogsFixture::Open(root));
}

class GuildChatTest : public GuildDialogsFixture {
protected:
  void SetUp() override {
    GuildDialogsFixture::SetUp();
    // Separate from the transport behind the title requests, so Posted sees only guild traffic.
    guildTransport = std::make_shared<LoopbackTransport>(8, 8);
    guildSender->SetRequester(guildTransport);
    guildTransport->Connect("127.0.0.1", 4100);
    Step();
    root = Window("GuildChat");
    dialog = root->AddComponent<GuildChatInputDialog>();
    dialog->ChatMessage = Widget<Engine::InputField>(root, "Message");
    dialog->SendButton = Widget<Engine::Button>(root, "Send");
    dialog->CloseButton = Widget<Engine::Button>(root, "Close");
    Step();
  }
  void TearDown() override {
    // The flag belongs to the shared Zozad object and would carry over into later tests.
    Zozad::Get().IsInGuildServer.SetValue(false);
    // The sender lets go of the transport before it is disposed, and the base fixture is torn down
    // last.
    guildSender->SetRequester(nullptr);
    guildTransport->Dispose();
    GuildDialogsFixture::TearDown();
  }
  // Messages of other types are skipped.
  std::vector<std::string> Posted() const {
    std::vector<std::string> out;
    for (const auto& p : guildTransport->Sent)
      if (auto r = p.Body.TryGetRef<GuildProtocol::AddGuildChatMessage>()) out.push_back(r->Message.value_or(""));
    return out;
  }

  std::shared_ptr<LoopbackTransport> guildTransport;
  // Exists from the start but is not provided to the mapper; a test that wants the dialog to find
  // it does that itself.
  std::shared_ptr<GuildProtocol::GuildProtocolSender> guildSender = std::make_shared<GuildProtocol::GuildProtocolSender>();
  Engine::SceneObject* root = nullptr;
  GuildChatInputDialog* dialog = nullptr;
};

struct ChatCase {
  const char* name;
  const char* typed;
  bool inGuildServer, hasSender;
  bool posted;
};

class GuildChatCases : public GuildChatTest, public ::testing::WithParamInterface<ChatCase> {};

TEST_P(GuildChatCases, SendPostsOnlyAFilledLineOverALiveGuildConnection) {
  const auto& c = GetParam();
  Zozad::Get().IsInGuildServer.SetValue(c.inGuildServer);
  // keep holds the registration for the length of the test.
  if (c.hasSender) keep.push_back(Vessa::Rez::RezMapper::Global()->Provide(guildSender));
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::GuildChatMessageVo::Empty());
  Step();
  dialog->ChatMessage.Get()->SetText(c.typed);
  // Raises the click event itself, so blank lines are put to Send although its button is disabled.
  dialog->SendButton.Get()->OnClick.Invoke();
  EXPECT_EQ(Posted(), c.posted ? std::vector<std::string>{c.typed} : std::vector<std::string>{});
  if (!c.posted) {
    // A refused line leaves the window up, with no reply to wait for.
    EXPECT_TRUE(Open(root));
    return;
  }
  guildTransport->Reply(Vessa::Boxed(Vessa::EmptyResult::Empty()), 1);
  Step();
  EXPECT_FALSE(Open(root));
  EXPECT_EQ(dialog->ChatMessage.Get()->GetText(), "");
}

// The ideographic row is blank throughout: three single bytes, one three-byte space, one more
// byte. The row "  hi" is stopped by the h at index 2 and goes out with its outer spaces. The last
// two rows hold good text and fail on the flag and on the missing sender.
const ChatCase kChatCases[] = {
    {"ALinePosts", "hello all", true, true, true},
    {"AnEmptyLineStays", "", true, true, false},
    {"ALineOfSpacesStays", "   ", true, true, false},
    {"ALineOfTabsBreaksAndIdeographicSpacesStays", "\t \n\xE3\x80\x80 ", true, true, false},
    {"ALineWithSpacesAroundPostsAsTyped", "  hi \xE3\x80\x80", true, true, true},
    {"OutsideTheGuildServerStays", "hello", false, true, false},
    {"WithoutTheGuildSenderStays", "hello", true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, GuildChatCases, ::testing::ValuesIn(kChatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildChatTest, AFailedPostKeepsTheText) {
  Zozad::Get().IsInGuildServer.SetValue(true);
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide(guildSender));
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::GuildChatMessageVo::Empty());
  Step();
  dialog->ChatMessage.Get()->SetText("hello");
  dialog->Send();
  auto e = std::make_shared<Vessa::ErrorResult>();
  e->StatusCode = std::string("Muted");
  guildTransport->Reply(Vessa::Boxed(e), 1);
  Step();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"error Muted"}));
  // Only a result clears the field, so the player can send the line again.
  EXPECT_EQ(dialog->ChatMessage.Get()->GetText(), "hello");
  EXPECT_TRUE(Open(root));
}

}  // namespace
}  // namespace Vavovi
