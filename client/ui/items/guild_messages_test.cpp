// The guild board and its rows: the withdraw window, the sender's name,
// the board's order, in-place replacement, cut and removal, the rows'
// escaping of other members' text, the card request's supply group and
// supply step, and the board's and rows' lifetime against queued calls
// and ticks.
#include "client/ui/items/guild_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/items/tab_item_support.h"
#include "client/ui/items/tv_rows.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/data/data_storage.h"
#include "framework/net/future.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "model/guild/guild_protocol.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace GuildModel = Vavovi::GuildModel;
namespace Protocol = Vavovi::Protocol;
using GuildModel::GuildMessageItem;
using GuildModel::GuildMessageType;
using Vessa::Networking::Testing::LoopbackTransport;

// The logged-in player's id. SetUp also lists a guild member with the literal id 1, so changing
// this constant alone would leave the player outside the fixture's guild.
constexpr std::int64_t kGuildBoardSelf = 1;

// Both times are arguments, so the ages are exact and the test needs neither the clock nor the
// fixture. The limit is pinned from both sides: posted at 12:00:00 with 10 minutes allowed,
// 12:10:00 is still open and 12:10:01 is closed.
TEST(GuildMessageRules, TheWithdrawWindowEndsAfterTheRecallMinutes) {
  const Vessa::DateTime posted(2026, 6, 1, 12, 0, 0);
  struct Case {
    const char* name;
    Vessa::TimeSpan age;
    bool open;
  };
  const Case cases[] = {
      {"just posted", Vessa::TimeSpan(), true},
      {"exactly the recall minutes", Vessa::TimeSpan::FromMinutes(10), true},
      {"one second more", Vessa::TimeSpan::FromMinutes(10) + Vessa::TimeSpan::FromSeconds(1), false},
      {"one minute more", Vessa::TimeSpan::FromMinutes(11), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuildMessageRules::WithdrawOpen(posted, posted + c.age, 10), c.open);
  }
}

// Records the dialogs the rows open.
class GuildBoardTestDialogs final : public Vessa::RootObject,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::YesNoDialogVo>,
                                    public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  // The type is a function-local static, so it is built on the first call and later calls return
  // that same object.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.GuildBoardTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The dialog is stored and nothing is answered, so a test decides itself when to say yes by
  // calling OnYes on the stored object.
  void Handle(const std::shared_ptr<Vavovi::ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// Player 1 ("Me") of a guild with members 2 ("Bea") and 3 (no name), the
// four row templates registered as "GuiItems/Test*", the board logged in
// to the guild server, at most 3 rows, 10 minutes to withdraw.
class GuildBoardFixture : public ::testing::Test {
protected:
  // The order matters. Components are registered before any object uses them, the client is
  // initialized before the cache is filled, and the cached player, the guild, the login flag and
  // the row templates are all in place before the board is created. The last Drain gives the new
  // board a world step before the test body runs.
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    // The default configurations outlive a single test, so the previous ones are saved here and
    // put back in TearDown. Otherwise the small limits set below would reach tests that run later
    // in the same process.
    savedMessages_ = GuildModel::GuildMessageConfig::Default();
    messages_ = std::make_shared<GuildModel::GuildMessageConfig>();
    messages_->MaxMessageViewCount = 3;
    messages_->MessageRecallTimeSpanM = 10;
    GuildModel::GuildMessageConfig::SetDefault(messages_);
    savedGuild_ = GuildModel::GuildConfig::Default();
    auto guildConfig = std::make_shared<GuildModel::GuildConfig>();
    // The supply group test relies on this limit: its requests are 1 hour old, inside the 8 hours,
    // except for the run-out one at 9 hours.
    guildConfig->CardSupplyTimeLimitH = 8;
    guildConfig->MaxCardSupplyRate = 0.5f;
    GuildModel::GuildConfig::SetDefault(guildConfig);
    data_ = std::make_shared<Vavovi::Model::GameData>();
    data_->Id = kGuildBoardSelf;
    data_->PlayerName = Vessa::NullableString("Me");
    // Pet.Cat is the one card the player holds, with 4 copies. Requests built by the fixture ask
    // for it, and Pet.Dog, which is not added here, serves as the card the player lacks.
    auto info = std::make_shared<Vavovi::Model::PetInfo>();
    info->Enabled = true;
    models_.Add<Vavovi::Model::PetInfo>("Pet.Cat", info);
    auto pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
    pet->Pet = Vessa::NullableString("Pet.Cat");
    pet->CardNum = 4;
    data_->Pets.push_back(pet);
    data_->Guild = std::make_shared<Vavovi::Model::PlayerGuildData>();
    Cache()->SetData(data_);
    auto guild = std::make_shared<GuildModel::GuildData>();
    guild->Id = Vessa::NullableString("g1");
    // The empty name of member 3 is deliberate: a message from that member without a
    // SenderPlayerName has no name to find, so the row has to fall back to the id and show "3".
    for (auto [id, name] : {std::pair<std::int64_t, const char*>{1, "Me"}, {2, "Bea"}, {3, ""}}) {
      auto m = std::make_shared<GuildModel::GuildMemberInfo>();
      m->Id = id;
      m->PlayerName = Vessa::NullableString(name);
      guild->Members.push_back(m);
    }
    Cache()->UpdateGuild(guild);
    // A board redrawn while this is false hides itself and builds no rows, so the flag has to be
    // set before a test calls PerformDisplay.
    Vavovi::Zozad::Get().IsInGuildServer.SetValue(true);
    AddTemplates();
    auto* root = world_->CreateUIObject("Board");
    board_ = root->AddComponent<Gui_GuildMessageBehavior>();
    board_->ItemSpace = world_->CreateUIObject("Items", root)->GetRef();
    board_->ChatItemType = "GuiItems/TestChat";
    board_->NoticeItemType = "GuiItems/TestNotice";
    board_->ReplayItemType = "GuiItems/TestReplay";
    board_->CardRequestItemType = "GuiItems/TestCardRequest";
    // Both dialog kinds go to the same recorder. The registrations are kept because TearDown has
    // to dispose them; the recorder belongs to this one test.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::YesNoDialogVo>(dialogs_));
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(dialogs_));
    Drain();
  }
  // Teardown runs roughly backwards. Handlers and listeners go first so that nothing raised later
  // reaches them, then the configurations are restored. The transport is disposed and drained
  // while the world still exists, and the world is destroyed before the client scope its
  // components were using.
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    keep_.clear();
    GuildModel::GuildMessageConfig::SetDefault(savedMessages_);
    GuildModel::GuildConfig::SetDefault(savedGuild_);
    game_->Dispose();
    // This must stay ahead of world_.reset(), because Drain dereferences world_.
    Drain();
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  static const std::shared_ptr<Vavovi::Storage::ClientGameDataCache>& Cache() { return Vavovi::VavoviClientGlobal::DataCache(); }
  // Runs one world step, which is when queued pushes reach the board. Work that is itself queued
  // during a step may need another one, which is why some tests drain twice.
  void Drain() { world_->Step(0.02); }
  // The component gets a scene object of its own below the parent, so a row can hide a button's
  // object without hiding anything beside it.
  template <class C>
  Engine::Ref<C> Make(const char* name, Engine::SceneObject* parent) {
    return world_->CreateUIObject(name, parent)->AddComponent<C>()->template GetRefAs<C>();
  }
  void Register(const char* name, Engine::SceneObject* root) {
    // The template object is itself part of the world. Switching it off before registering it
    // keeps it from standing there as an active row.
    root->SetActive(false);
    Engine::WorldResources(*world_).AddTemplate(name, root->GetRef());
  }
  void AddTemplates() {
    auto* chat = world_->CreateUIObject("Chat");
    auto* c = chat->AddComponent<Gui_GuildMsgItem_ChatBehavior>();
    c->PlayerName = Make<Engine::Text>("Name", chat);
    // Green has a red channel of 0 where the default white has 1, so the red value tells another
    // member's name from the player's own.
    c->SelfPlayerColor = Engine::Color(0, 1, 0, 1);
    c->Message = Make<Engine::Text>("Message", chat);
    c->TimeText = Make<Engine::Text>("Time", chat);
    c->RemoveButton = Make<Engine::Button>("Remove", chat);
    Register("GuiItems/TestChat", chat);
    auto* notice = world_->CreateUIObject("Notice");
    auto* n = notice->AddComponent<Gui_GuildMsgItem_NoticeBehavior>();
    n->Title = Make<Engine::Text>("Title", notice);
    n->Message = Make<Engine::Text>("Message", notice);
    Register("GuiItems/TestNotice", notice);
    auto* replay = world_->CreateUIObject("Replay");
    auto* rr = replay->AddComponent<Gui_GuildMsgItem_ReplayBehavior>();
    auto* tv = world_->CreateUIObject("TV", replay);
    auto* entry = tv->AddComponent<Gui_Item_TVBattleBehavior>();
    // The entry gets both buttons so that the replay test can press the one and check that the
    // other is hidden.
    entry->ReplayButton = Make<Engine::Button>("Watch", tv);
    entry->ShareButton = Make<Engine::Button>("Share", tv);
    rr->TV = entry->GetRefAs<Gui_Item_TVBattleBehavior>();
    Register("GuiItems/TestReplay", replay);
    auto* request = world_->CreateUIObject("CardRequest");
    auto* r = request->AddComponent<Gui_GuildMsgItem_CardRequestBehavior>();
    r->PlayerName = Make<Engine::Text>("Name", request);
    r->TimeText = Make<Engine::Text>("Time", request);
    r->Message = Make<Engine::Text>("Message", request);
    auto* progress = world_->CreateUIObject("Progress", request);
    auto* pb = progress->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
    // The caption has to be wired to the bar itself, since the tests read the "supplied/requested"
    // text from PercentTxt.
    pb->PercentTxt = Make<Engine::Text>("Caption", progress);
    r->Progress = pb->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    auto* group = world_->CreateUIObject("Supply", request);
    r->SupplyGroup = group->GetRef();
    r->SupplyButton = Make<Engine::Button>("Button", group);
    r->RewardText = Make<Engine::Text>("Reward", group);
    Register("GuiItems/TestCardRequest", request);
  }
  // The time is the current one, so an own message starts inside the withdraw window unless a test
  // moves it back. SenderPlayerName stays unset, which makes the row look the name up by the
  // sender's id.
  static std::shared_ptr<GuildMessageItem> Msg(const char* id, GuildMessageType type, std::int64_t sender,
                                               const char* text = "") {
    auto m = std::make_shared<GuildMessageItem>();
    m->Id = Vessa::NullableString(id);
    m->MessageType = type;
    m->SenderPlayerId = sender;
    m->Message = Vessa::NullableString(text);
    m->Time = Vessa::DateTime::UtcNow();
    return m;
  }
  // The defaults describe a request another member could have filled: fresh, for a card the player
  // holds, 6 copies wanted. The request's id differs from the message's, "req-q" for message "q",
  // so sending the wrong one of the two in a supply shows up in the test.
  std::shared_ptr<GuildMessageItem> Request(const char* id, std::int64_t requester) {
    auto m = Msg(id, GuildMessageType::CardRequest, requester);
    m->CardRequest = std::make_shared<GuildModel::GuildCardRequestData>();
    m->CardRequest->Id = Vessa::NullableString(std::string("req-") + id);
    m->CardRequest->PlayerId = requester;
    m->CardRequest->Card = Vessa::NullableString("Pet.Cat");
    m->CardRequest->CardNumRequest = 6;
    m->CardRequest->Time = Vessa::DateTime::UtcNow();
    return m;
  }
  // Reads the ids through the rows instead of the board's message list, so it reports what is on
  // display. A row whose object was destroyed, or that has no data, appears as "gone" and still
  // takes its place; a message without an id appears as "?".
  std::vector<std::string> ShownIds() const {
    std::vector<std::string> ids;
    for (const auto& v : board_->Views())
      ids.push_back(v.Get() && v.Get()->DisplayedData() ? v.Get()->DisplayedData()->Id.value_or("?") : "gone");
    return ids;
  }
  // An index past the last row throws from at(), while a row of another kind gives null from the
  // cast. That lets a test check which template a message was built from.
  template <class T>
  T* ViewAt(std::size_t i) const {
    return dynamic_cast<T*>(board_->Views().at(i).Get());
  }
  // Collects the sent bodies of one type in sending order and passes over the rest, so a count is
  // not disturbed by other traffic on the game connection.
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : game_->Sent)
      if (auto r = p.Body.TryGetRef<T>()) out.push_back(r);
    return out;
  }

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  Vavovi::Model::Testing::FakeModelData models_;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<GuildModel::GuildMessageConfig> savedMessages_, messages_;
  std::shared_ptr<GuildModel::GuildConfig> savedGuild_;
  std::shared_ptr<Vavovi::Model::GameData> data_;
  // Not owned: the board belongs to the world and dies with it. A test that destroys the board has
  // to clear this pointer too.
  Gui_GuildMessageBehavior* board_ = nullptr;
  std::shared_ptr<GuildBoardTestDialogs> dialogs_ = std::make_shared<GuildBoardTestDialogs>();
  // Holds handler registrations and also listeners whose callbacks capture a test's locals by
  // reference. Those locals are gone when TearDown starts, so it disposes these before it steps
  // the world again.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

TEST_F(GuildBoardFixture, TheBoardShowsTheListInOrderPutsPushesOnTopAndCutsTheBottom) {
  // The list is given newest first, the order in which the rows are expected from top to bottom.
  board_->PerformDisplay({Msg("c", GuildMessageType::Chat, 2), Msg("b", GuildMessageType::SystemNotice, 0),
                          Msg("a", GuildMessageType::Replay, 2)});
  Drain();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"c", "b", "a"}));
  ASSERT_NE(ViewAt<Gui_GuildMsgItem_NoticeBehavior>(1), nullptr) << "each kind by its own template";
  auto& z = Vavovi::Zozad::Get();
  // Raised through the client-wide event, as a pushed message would be, so the board's own
  // subscription and queuing are covered, not just AddMessage.
  z.GuildMessageAdded.Invoke(Msg("d", GuildMessageType::Chat, 3));
  EXPECT_EQ(ShownIds().size(), 3u) << "queued: nothing before the next drain";
  Drain();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"d", "c", "b"})) << "on top, the bottom cut to 3";
  // The scene order has to follow the view order: inserting on top moves the new row to child
  // index 0 instead of appending it after the older ones.
  EXPECT_EQ(board_->ItemSpace.Get()->GetChild(0), &board_->Views()[0].Get()->GetSceneObject());
  // Local y grows upwards, so the upper row has the larger value.
  EXPECT_GT(ViewAt<GuildMessageView>(0)->GetTransform().LocalPosition().y,
            ViewAt<GuildMessageView>(1)->GetTransform().LocalPosition().y);
  // The space ends where the last row does, so a scroll area reaches it.
  {
    const auto* space = board_->ItemSpace.Get()->GetRectTransform();
    const auto* last = dynamic_cast<const Engine::RectTransform*>(&ViewAt<GuildMessageView>(2)->GetTransform());
    ASSERT_NE(space, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_GT(last->SizeDelta().y, 0);
    // The row's position is taken as its centre, so subtracting half its height gives its lower
    // edge, measured downwards from the top of the space. With three rows of height 100 and no
    // gaps, the last centre is at -250 and its edge at -300, which asks for a space 300 high.
    EXPECT_FLOAT_EQ(last->LocalPosition().y - last->SizeDelta().y / 2, -space->SizeDelta().y);
  }

  // The pointer is kept to prove that the replacement reuses the row: after the push the same view
  // has to stand at index 1 but display the new message object.
  auto* shown = ViewAt<GuildMessageView>(1);
  auto again = Msg("c", GuildMessageType::Chat, 2, "edited");
  z.GuildMessageAdded.Invoke(again);
  Drain();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"d", "c", "b"})) << "replaced in its place";
  EXPECT_EQ(ViewAt<GuildMessageView>(1), shown);
  EXPECT_EQ(shown->DisplayedData(), again);

  // A withdrawal can name a message the board has already cut or never displayed, so an unmatched
  // id must be ignored.
  z.GuildMessageRemoved.Invoke(Vessa::NullableString("zz"));
  Drain();
  EXPECT_EQ(ShownIds().size(), 3u) << "an id not shown changes nothing";
  z.GuildMessageRemoved.Invoke(Vessa::NullableString("c"));
  Drain();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"d", "b"}));

  // The value 9 has no template name on the board. AddMessage is called directly here, not through
  // the queued event, so its effect is checked without a Drain.
  auto odd = Msg("e", static_cast<GuildMessageType>(9), 2);
  board_->AddMessage(odd, true);
  EXPECT_EQ(ShownIds().size(), 2u) << "a kind without a template is not shown";
}

TEST_F(GuildBoardFixture, WithoutTheGuildServerTheRedrawHidesTheBoard) {
  // The flag is changed before PerformDisplay because the redraw is what reads it. The checks
  // follow without a Drain, so the hiding has to happen within the call itself.
  Vavovi::Zozad::Get().IsInGuildServer.SetValue(false);
  board_->PerformDisplay({Msg("a", GuildMessageType::Chat, 2)});
  EXPECT_FALSE(board_->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(board_->Views().empty());
}

TEST_F(GuildBoardFixture, OtherMembersTextIsEscapedAndTheSenderFallsBackToTheMemberThenTheId) {
  // Shown unescaped, a tag like this would let one member restyle the text on everybody's board.
  const std::string spam = "<size=200>spam</size>";
  auto fromBea = Msg("1", GuildMessageType::Chat, 2, spam.c_str());
  fromBea->SenderPlayerName = Vessa::NullableString("<color=red>Bea</color>");
  // The test reads a fourth row although the fixture's limit is 3. A list passed to PerformDisplay
  // is thus expected to be shown whole here; cutting it to the limit at that point would make the
  // access to index 3 throw. The second to fourth messages carry no SenderPlayerName and so go
  // through the name lookup.
  board_->PerformDisplay({fromBea, Msg("2", GuildMessageType::Chat, 2), Msg("3", GuildMessageType::Chat, 3),
                          Msg("4", GuildMessageType::Chat, kGuildBoardSelf, "mine")});
  Drain();
  using Vavovi::Client::StringHelper;
  auto* first = ViewAt<Gui_GuildMsgItem_ChatBehavior>(0);
  EXPECT_EQ(first->Message.Get()->GetText(), StringHelper::EscapeRichText(spam));
  // Comparing with EscapeRichText alone would also pass if the helper returned its input
  // unchanged, so the text must differ from the raw message as well.
  EXPECT_NE(first->Message.Get()->GetText(), spam);
  EXPECT_EQ(first->PlayerName.Get()->GetText(), StringHelper::EscapeRichText("<color=red>Bea</color>"));
  EXPECT_EQ(ViewAt<Gui_GuildMsgItem_ChatBehavior>(1)->PlayerName.Get()->GetText(), "Bea") << "the member's name";
  EXPECT_EQ(ViewAt<Gui_GuildMsgItem_ChatBehavior>(2)->PlayerName.Get()->GetText(), "3") << "the id";
  auto* mine = ViewAt<Gui_GuildMsgItem_ChatBehavior>(3);
  EXPECT_EQ(mine->PlayerName.Get()->GetText(), "Me");
  EXPECT_EQ(mine->PlayerName.Get()->GetColor().g, 1);
  EXPECT_EQ(first->PlayerName.Get()->GetColor().r, 1) << "others in white";
}

TEST_F(GuildBoardFixture, OnlyTheOwnRecentLineOffersTheWithdrawAndItAsksFirst) {
  const auto now = Vessa::DateTime::UtcNow();
  auto recent = Msg("r", GuildMessageType::Chat, kGuildBoardSelf);
  recent->Time = now - Vessa::TimeSpan::FromMinutes(10) + Vessa::TimeSpan::FromSeconds(30);
  auto old = Msg("o", GuildMessageType::Chat, kGuildBoardSelf);
  old->Time = now - Vessa::TimeSpan::FromMinutes(11);
  auto other = Msg("x", GuildMessageType::Chat, 2);
  board_->PerformDisplay({recent, old, other});
  Drain();
  // Looks the row and its button up anew on each call, so the same check works before and after
  // the server's answer.
  auto shown = [&](std::size_t i) {
    return ViewAt<Gui_GuildMsgItem_ChatBehavior>(i)->RemoveButton.Get()->GetSceneObject().ActiveSelf();
  };
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_FALSE(shown(2));

  // No GuildProtocolSender has been provided at this point, even though the login flag is true, so
  // the handler cannot rely on that flag alone.
  ViewAt<Gui_GuildMsgItem_ChatBehavior>(0)->OnRemoveClick();
  EXPECT_TRUE(dialogs_->YesNo.empty()) << "without the guild connection the button does nothing";
  // The guild server gets a transport separate from the game's, so the removal can be looked for
  // on the connection it belongs to.
  auto guild = std::make_shared<LoopbackTransport>(8, 8);
  auto guildSender = std::make_shared<Vavovi::GuildProtocol::GuildProtocolSender>();
  guildSender->SetRequester(guild);
  guild->Connect("127.0.0.1", 4001);
  Drain();
  // The rows were drawn before the sender was provided, so the next click has to find it at the
  // time of the press.
  keep_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::GuildProtocol::GuildProtocolSender>(guildSender));
  // The button of this row is hidden, but the handler is called directly. It must check the sender
  // itself and not depend on the button being out of reach.
  ViewAt<Gui_GuildMsgItem_ChatBehavior>(2)->OnRemoveClick();
  EXPECT_TRUE(dialogs_->YesNo.empty()) << "another member's line";
  ViewAt<Gui_GuildMsgItem_ChatBehavior>(0)->OnRemoveClick();
  ASSERT_EQ(dialogs_->YesNo.size(), 1u);
  EXPECT_TRUE(guild->Sent.empty()) << "nothing before the yes";
  // Stands in for the player's yes; the removal request is sent from this callback.
  dialogs_->YesNo[0]->OnYes();
  ASSERT_EQ(guild->Sent.size(), 1u);
  const auto removal = guild->Sent[0].Body.TryGetRef<Vavovi::GuildProtocol::RemoveGuildMessage>();
  ASSERT_TRUE(removal);
  EXPECT_EQ(removal->Id, Vessa::NullableString("r"));
  // The server found the window closed: the error dialog, and the button goes.
  guild->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult("OutOfTime")), 1);
  Drain();
  ASSERT_EQ(dialogs_->Errors.size(), 1u);
  // The line is still within its 10 minutes by the local clock, so it is the server's refusal that
  // takes the button away.
  EXPECT_FALSE(shown(0));
  // TearDown disposes the game transport but not this local one, so the test has to do it.
  guild->Dispose();
}

TEST_F(GuildBoardFixture, TheSupplyGroupShowsOnlyForARequestThePlayerCanFill) {
  struct Case {
    const char* name;
    std::int64_t requester;
    std::int32_t supplied;
    bool suppliedByMe;
    std::int64_t hoursOld;
    const char* card;
    bool group;
  };
  // The first case is the one that passes, and the others each give a reason to refuse. "Run out"
  // is 9 hours against the limit of 8, and "complete" has 6 of the 6 requested cards.
  const Case cases[] = {
      {"another member's open request", 2, 0, false, 1, "Pet.Cat", true},
      {"the player's own", kGuildBoardSelf, 0, false, 1, "Pet.Cat", false},
      {"already supplied by the player", 2, 1, true, 1, "Pet.Cat", false},
      {"run out", 2, 0, false, 9, "Pet.Cat", false},
      {"complete", 2, 6, false, 1, "Pet.Cat", false},
      {"a card the player does not hold", 2, 0, false, 1, "Pet.Dog", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Request("q", c.requester);
    m->CardRequest->CardNumSupply = c.supplied;
    // The supplied count alone does not say who supplied; the player's id in this list does.
    if (c.suppliedByMe) m->CardRequest->SuppliedPlayers.push_back(kGuildBoardSelf);
    // The request's own time is what is moved back. The time of the message around it stays
    // current, so the expiry has to be judged from the request.
    m->CardRequest->Time = Vessa::DateTime::UtcNow() - Vessa::TimeSpan::FromHours(c.hoursOld);
    m->CardRequest->Card = Vessa::NullableString(c.card);
    board_->PerformDisplay({m});
    Drain();
    auto* row = ViewAt<Gui_GuildMsgItem_CardRequestBehavior>(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SupplyGroup.Get()->ActiveSelf(), c.group);
    // The caption is checked in all cases, including those where the group is hidden: with 1 card
    // supplied it reads "1/6".
    EXPECT_EQ(row->Progress.Get()->PercentTxt.Get()->GetText(), std::to_string(c.supplied) + "/6");
  }
}

TEST_F(GuildBoardFixture, ARequestTextThatDoesNotFormatIsShownAsStored) {
  // The request's text is data; one naming an argument the row does not
  // pass is shown as it is instead of throwing out of the board's redraw.
  struct Case {
    const char* stored;
    std::string shown;
  };
  const Case cases[] = {
      {"{0} wants {1}", "Bea wants " + Vavovi::Client::TextHelper::GetPetName("Pet.Cat")},
      {"{0} wants {2}", "{0} wants {2}"},
  };
  // One text object serves both cases. Its content is changed before each redraw, so the row must
  // read the template while drawing.
  auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
  models_.Add<Vavovi::Model::ClientTextInfo>("ClientText.Message_CardRequest", text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    text->Text = Vessa::NullableString(c.stored);
    // The stored text doubles as the message id, which gives the two cases different ids. Argument
    // 0 is the sender's name, "Bea" through the member lookup, and argument 1 the pet's name;
    // "{2}" has nothing to fill it.
    EXPECT_NO_THROW(board_->PerformDisplay({Request(c.stored, 2)}));
    Drain();
    auto* row = ViewAt<Gui_GuildMsgItem_CardRequestBehavior>(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Message.Get()->GetText(), c.shown);
  }
}

TEST_F(GuildBoardFixture, ASupplyCountsOncePerPressUpdatesTheRequestAndRedrawsThePage) {
  auto m = Request("q", 2);
  board_->PerformDisplay({m});
  Drain();
  auto* row = ViewAt<Gui_GuildMsgItem_CardRequestBehavior>(0);
  int redraws = 0;
  // Counts the requests to redraw the guild page, which is the last step of a supply.
  keep_.push_back(Vavovi::Zozad::Get().UpdateGuildDisplay.AddActionListener(Vessa::Callback<void()>([&] { ++redraws; })));
  auto guildSender = std::make_shared<Vavovi::GuildProtocol::GuildProtocolSender>();
  // The sender is provided without a requester, which is enough for the supply to go past its
  // check for a guild connection.
  keep_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::GuildProtocol::GuildProtocolSender>(guildSender));
  // Changed after the rows are drawn, since a redraw of the board with the flag off would have
  // hidden it.
  Vavovi::Zozad::Get().IsInGuildServer.SetValue(false);

  row->OnSupplyClick();
  EXPECT_TRUE(row->IsSupplying());
  EXPECT_FALSE(row->SupplyButton.Get()->Interactable());
  // Calling the handler directly gets past the disabled button, so it is the row's supplying state
  // that has to stop the second request.
  row->OnSupplyClick();
  const auto supplies = SentOf<Protocol::GuildSupplyCard>();
  ASSERT_EQ(supplies.size(), 1u) << "the second press while the first is out";
  EXPECT_EQ(supplies[0]->CardRequestId, Vessa::NullableString("req-q"));
  EXPECT_TRUE(dialogs_->Errors.empty());

  auto result = std::make_shared<Protocol::GuildSupplyCardResult>();
  result->CardNumSupply = 3;
  result->GuildCardSupplyTimes = 2;
  // The answer arrives on the game connection, which has to confirm the supply before the guild
  // side is told.
  game_->Reply(Vessa::Boxed::FromObject(result), 1);
  Drain();
  Drain();
  EXPECT_FALSE(row->IsSupplying());
  EXPECT_TRUE(row->SupplyButton.Get()->Interactable());
  // m is the very object given to the board, so the new count is visible to whoever shares the
  // record, without a pushed replacement.
  EXPECT_EQ(m->CardRequest->CardNumSupply, 3) << "the listed record changes in place";
  // The player's number of supplies comes from the answer and is written to the cached player
  // data, not counted up locally.
  EXPECT_EQ(data_->GuildCardSupplyTimes, 2);
  EXPECT_EQ(redraws, 1) << "the page redraws even without a guild-server login";
}

TEST_F(GuildBoardFixture, WithoutTheGuildConnectionASupplyEndsBeforeThePageRedraw) {
  // No GuildProtocolSender is provided in this test, in contrast to the one above.
  board_->PerformDisplay({Request("q", 2)});
  Drain();
  int redraws = 0;
  keep_.push_back(Vavovi::Zozad::Get().UpdateGuildDisplay.AddActionListener(Vessa::Callback<void()>([&] { ++redraws; })));
  ViewAt<Gui_GuildMsgItem_CardRequestBehavior>(0)->OnSupplyClick();
  // The game server answers with a success, so the missing redraw comes from the absent guild
  // connection and not from an error.
  game_->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::GuildSupplyCardResult>()), 1);
  Drain();
  Drain();
  EXPECT_EQ(redraws, 0);
}

TEST_F(GuildBoardFixture, AReplayRowOffersNoSharingAndWatchesOnlyThroughTheReplayCheck) {
  std::vector<std::shared_ptr<Vavovi::Model::PlayerReplayItem>> checked;
  // The replaced check returns false, which refuses the replay: the test sees that it was asked
  // without a battle starting to play.
  SetWatchedReplayCheck([&](const std::shared_ptr<Vavovi::Model::PlayerReplayItem>& r) {
    checked.push_back(r);
    return false;
  });
  auto m = Msg("r", GuildMessageType::Replay, 2);
  m->Replay = std::make_shared<Vavovi::Model::BattleNotifyItem>();
  m->Replay->Replay = std::make_shared<Vavovi::Model::PlayerReplayItem>();
  m->Replay->Replay->Record = std::make_shared<Vavovi::Model::ReplayInfo>();
  m->Replay->StorageId = Vessa::NullableString("replay-1");
  board_->PerformDisplay({m});
  Drain();
  auto* row = ViewAt<Gui_GuildMsgItem_ReplayBehavior>(0);
  ASSERT_NE(row, nullptr);
  auto* tv = row->TV.Get();
  // Compares pointers: the entry has to display the message's own battle record, not a copy.
  EXPECT_EQ(tv->DisplayedData(), m->Replay);
  EXPECT_FALSE(tv->ShareButtonVisible().Value());
  EXPECT_FALSE(tv->ShareButton.Get()->GetSceneObject().ActiveSelf()) << "in a guild, logged in, yet not shared again";
  // Pressed through the button's event, so the wiring from the button to the check is covered too.
  tv->ReplayButton.Get()->OnClick.Invoke();
  ASSERT_EQ(checked.size(), 1u) << "another member's battle is checked before it plays";
  EXPECT_EQ(checked[0], m->Replay->Replay);
  // The installed check captures the local list by reference, so it has to be removed before the
  // list goes out of scope.
  SetWatchedReplayCheck(nullptr);
}

TEST_F(GuildBoardFixture, QueuedPushesAndTicksNeverReachRowsOrBoardsThatWent) {
  auto& z = Vavovi::Zozad::Get();
  board_->PerformDisplay({Request("q", 2), Msg("a", GuildMessageType::Chat, 2)});
  Drain();
  // A card request removed, then ticking before and after its destruction.
  z.GuildMessageRemoved.Invoke(Vessa::NullableString("q"));
  Drain();
  z.SecondAction.Invoke();
  Drain();
  z.SecondAction.Invoke();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"a"}));
  // A row destroyed from outside before a push of its id: a new row.
  auto* gone = ViewAt<GuildMessageView>(0);
  // The board is not told about this, so its view list still holds a reference to a row that no
  // longer exists.
  world_->Destroy(&gone->GetSceneObject());
  Drain();
  // The id matches the lost row, but there is nothing left to update in place. The push has to end
  // in one live row, neither "gone" nor a duplicate.
  z.GuildMessageAdded.Invoke(Msg("a", GuildMessageType::Chat, 2));
  Drain();
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"a"}));
  // The board itself destroyed between the push and its queued run.
  z.GuildMessageAdded.Invoke(Msg("b", GuildMessageType::Chat, 2));
  // The push above is already queued for the board, so its call comes due after the board is gone.
  // The remaining steps carry no expectation of their own; getting through them without touching
  // the destroyed board is the test.
  world_->Destroy(&board_->GetSceneObject());
  board_ = nullptr;
  Drain();
  Drain();
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
