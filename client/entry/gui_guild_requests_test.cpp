// The GUI module over in-memory game and guild connections: its two guild
// actions (sharing a replay after the player's yes, asking the guild for a
// card when its configuration allows it, and where their answers and
// errors go) and the game server's level-up push.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/gui_sub_system.h"
#include "client/entry/main_screen_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/future.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/card_records.h"
#include "model/guild/guild_protocol.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Networking::Testing::LoopbackTransport;
using Vessa::Rez::RezMapper;

// Mapper handler that keeps each object it is handed, in arrival order. The kept pointers let a
// test read the fields and also press the dialog later, by calling got[0]->OnYes() itself.
template <class T>
class Recorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    // Statics in a template are separate for each T, and T's full name in the string gives the two
    // recorders used here different type names. The string is static so that it lives as long as
    // the type built from it.
    static const std::string name = "Testing.GuildRecorder." + std::string(Vessa::TypeOf<T>().FullName());
    static const Vessa::Type t(Vessa::Type::Init{name});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& vo) override { got.push_back(vo); }
  std::vector<std::shared_ptr<T>> got;
};

// Takes the place of the main screen's page swiper. It notes each scroll as text and drops the
// callback, so whatever a reaction wants to run after its scroll does not run in these tests.
class Drag final : public Vessa::RootObject, public IScreenDrag {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.GuildDrag"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()>) override {
    // Whole pixels, then the first three characters of each float: MovePageVertTo(400, 0.6f, 0.4f)
    // gives "0.600000" and "0.400000" and is stored as "400/0.6/0.4".
    scrolls.push_back(std::to_string(int(y)) + "/" + std::to_string(duration).substr(0, 3) + "/" +
                      std::to_string(delay).substr(0, 3));
  }
  void MovePageVertSpeed(float) override {}
  std::vector<std::string> scrolls;
};

// Each test raises an action on Zozad, reads what went out through Sent, answers with Reply on the
// transport concerned and calls Drain so that the answer is delivered. game_ serves the global
// client, while guild_ is reached only through the sender registered in the mapper.
class GuiGuildRequests : public ::testing::Test {
protected:
  // The process has one GUI module; each test's start wires it and the
  // quit at its end releases what it kept.
  static void SetUpTestSuite() { Vessa::Rez::RezModule::Create<GuiSubSystem>(); }

  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    world_->GetTime().SetFixedDeltaTime(0.02f);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      // rfind with position 0 is a starts-with check. It keeps "CardRequestId : ..." and
      // "CardRequest message ok", and leaves out other lines such as an error that starts with
      // "GuildRequestCard".
      const std::string text(m.Text);
      if (text.rfind("CardRequest", 0) == 0) info_.push_back(text);
    });
    Vessa::DataStorage::Clear(true);
    // HoldCard installs its own readers, so the installed set is saved here and put back in
    // TearDown.
    savedReaders_ = Model::PetConfigReaders::Installed();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    // Has to come before the first Drain: the module's queued step subscribes to the level-up push
    // only if the game sender exists by then, and it does not try again.
    VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    guild_ = std::make_shared<LoopbackTransport>(8, 8);
    guildSender_ = std::make_shared<GuildProtocol::GuildProtocolSender>();
    guildSender_->SetRequester(guild_);
    guild_->Connect("127.0.0.1", 4001);
    Drain();
    // Must stay the first thing kept, because the test of the missing guild sender ends this
    // registration through kept_.front().
    Keep(RezMapper::Global()->Provide<GuildProtocol::GuildProtocolSender>(guildSender_));
    Keep(RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs_));
    Keep(RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(errors_));
    Keep(RezMapper::Global()->Provide<IScreenDrag>(drag_));
    // Each entry joins the page index with the number of card log lines seen so far, which makes
    // the order of the two checkable: "page 0 after 2 lines" means that both lines were written
    // before the page was opened.
    Keep(Zozad::Get().GuiTweenToPage.AddActionListener(
        [this](const std::int32_t& page) {
          journal_.push_back("page " + std::to_string(page) + " after " + std::to_string(InfoLines().size()) + " lines");
        }));
  }
  // The registrations and the log listener go first, since they reach into this fixture. The
  // transports are disposed while the world still exists, so the Drain after them can run what
  // they left queued.
  void TearDown() override {
    for (auto& k : kept_) k->Dispose();
    Engine::RemoveLogListener(logId_);
    guild_->Dispose();
    game_->Dispose();
    Drain();
    scope_.reset();
    Model::PetConfigReaders::Install(savedReaders_);
    Vessa::DataStorage::Clear(true);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // The mapper and Zozad are global and outlast a test. Whatever is registered there has to pass
  // through here, or a later test would still reach this test's recorders.
  void Keep(std::shared_ptr<Vessa::IDisposable> d) { kept_.push_back(std::move(d)); }
  // One fixed step: the answers queued for the main thread arrive.
  void Drain() { world_->Step(0.02); }

  // The player holds the card "Ace" of a Legend pet; `allowed` is the
  // Legend level-up table's guild-request switch, `withTable` whether the
  // table exists at all.
  void HoldCard(bool withConfig, bool withTable, bool allowed) {
    // Without a configuration the storage is left as it is, not emptied. A test that calls this
    // more than once has to clear DataStorage itself.
    if (withConfig) {
      auto info = std::make_shared<Model::PetInfo>();
      info->Rare = Model::RareValue::Legend;
      info->Enabled = true;
      Vessa::DataStorage::AddDefaultObject<Model::PetInfo>("Ace", "Ace", info, Vessa::DataConflictMode::Override);
    }
    auto table = std::make_shared<Model::CardLevelUpInfo>();
    table->GuildCardRequestEnabled = allowed;
    // Starts from the saved readers rather than the installed ones, so repeated calls do not stack
    // and only the level-up table differs from the normal set.
    Model::PetConfigReaders readers = savedReaders_;
    readers.CardLevelUpTable = [table, withTable](Model::RareValue rare) -> std::shared_ptr<Model::CardLevelUpInfo> {
      return withTable && rare == Model::RareValue::Legend ? table : nullptr;
    };
    Model::PetConfigReaders::Install(readers);
    auto data = std::make_shared<Model::GameData>();
    auto card = std::make_shared<Model::PlayerPetItem>();
    card->Pet = std::string("Ace");
    card->Level = 1;
    data->Pets.push_back(card);
    // The save is replaced as a whole, so "Ace" is the only card held after this call.
    VavoviClientGlobal::DataCache()->SetData(data);
  }
  // The card request's log lines.
  const std::vector<std::string>& InfoLines() const { return info_; }
  template <class T>
  std::vector<std::shared_ptr<T>> Sent(const LoopbackTransport& transport, std::int32_t channel = 1) {
    // Bodies of another type are skipped and the rest are returned in sending order. A match on
    // another channel fails the test but is still returned, so the count stays right.
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : transport.Sent)
      if (auto r = p.Body.TryGetRef<T>()) {
        EXPECT_EQ(p.Channel, channel);
        out.push_back(r);
      }
    return out;
  }

  std::unique_ptr<Engine::World> world_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> info_;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  Model::PetConfigReaders savedReaders_;
  std::shared_ptr<LoopbackTransport> game_, guild_;
  std::shared_ptr<GuildProtocol::GuildProtocolSender> guildSender_;
  std::shared_ptr<Recorder<ClientModel::YesNoDialogVo>> dialogs_ = std::make_shared<Recorder<ClientModel::YesNoDialogVo>>();
  std::shared_ptr<Recorder<Vessa::ErrorResult>> errors_ = std::make_shared<Recorder<Vessa::ErrorResult>>();
  std::shared_ptr<Drag> drag_ = std::make_shared<Drag>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
  std::vector<std::string> journal_;
};

TEST_F(GuiGuildRequests, ASharedReplayIsPostedOnlyAfterYesAndItsAnswerShowsTheGuild) {
  Zozad::Get().ShareReplay.Invoke(NullableString("Replay-7"));
  ASSERT_EQ(dialogs_->got.size(), 1u);
  EXPECT_FALSE(dialogs_->got[0]->OnNo) << "no answer to a no";
  EXPECT_TRUE(Sent<GuildProtocol::AddGuildReplayMessage>(*guild_).empty()) << "nothing before the yes";

  // The post leaves inside this call, so it can be read without a step. Only the answer needs the
  // Drain.
  dialogs_->got[0]->OnYes();
  const auto sent = Sent<GuildProtocol::AddGuildReplayMessage>(*guild_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReplayStorageId, NullableString("Replay-7"));
  guild_->Reply(Boxed(std::make_shared<Vessa::EmptyResult>()), 1);
  Drain();
  // Zero lines, because sharing a replay writes no card log line. The page is opened by the answer
  // and not by the yes.
  EXPECT_EQ(journal_, std::vector<std::string>{"page 0 after 0 lines"});
  EXPECT_EQ(drag_->scrolls, std::vector<std::string>{"400/0.6/0.4"});

  // A refusal goes to the mapper, and the page stays.
  journal_.clear();
  // The callback builds a new message from the replay id it captured, so the same dialog can be
  // confirmed again to try the error branch.
  dialogs_->got[0]->OnYes();
  guild_->Reply(Boxed(Vessa::Networking::MakeErrorResult("NotInGuild")), 1);
  Drain();
  ASSERT_EQ(errors_->got.size(), 1u);
  EXPECT_EQ(errors_->got[0]->StatusCode, NullableString("NotInGuild"));
  EXPECT_TRUE(journal_.empty());
}

TEST_F(GuiGuildRequests, WithoutTheGuildSenderNothingIsAskedAndALateYesSendsNothing) {
  Zozad::Get().ShareReplay.Invoke(NullableString("Replay-7"));
  ASSERT_EQ(dialogs_->got.size(), 1u);
  // The guild connection goes while the dialog is open.
  kept_.front()->Dispose();
  // Ending the registration is not enough: while the fixture holds its own pointer, the weak
  // reference in the dialog could still be locked and the yes would send.
  guildSender_.reset();
  dialogs_->got[0]->OnYes();
  EXPECT_TRUE(guild_->Sent.empty());
  Zozad::Get().ShareReplay.Invoke(NullableString("Replay-8"));
  // Still the one dialog from before: with no sender in the mapper the second share returns before
  // it builds one.
  EXPECT_EQ(dialogs_->got.size(), 1u);
}

TEST_F(GuiGuildRequests, ACardRequestNeedsTheCardItsConfigurationAndTheSwitch) {
  // The first four rows each take away a single condition from the last one, so a row that sends
  // by mistake points at the check that failed.
  const struct {
    const char* name;
    const char* card;
    bool withConfig, withTable, allowed;
    bool sent;
  } rows[] = {
      {"not held", "King", true, true, true, false},
      {"no configuration", "Ace", false, true, true, false},
      {"no level-up table", "Ace", true, false, true, false},
      {"requests forbidden", "Ace", true, true, false, false},
      {"allowed", "Ace", true, true, true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Both clears are needed on each pass. The "Ace" configuration of the first row would
    // otherwise still be found in the "no configuration" row, and old messages would be counted
    // again.
    Vessa::DataStorage::Clear(true);
    game_->Sent.clear();
    HoldCard(r.withConfig, r.withTable, r.allowed);
    Zozad::Get().RequestCard.Invoke(NullableString(r.card));
    const auto sent = Sent<Protocol::GuildRequestCard>(*game_);
    ASSERT_EQ(sent.size(), r.sent ? 1u : 0u);
    if (r.sent) {
      EXPECT_EQ(sent[0]->Card, NullableString("Ace"));
    }
  }
}

TEST_F(GuiGuildRequests, AnAnsweredCardRequestIsPostedThenShowsTheGuild) {
  auto* manager = world_->CreateObject("Windows")->AddComponent<WindowManagerComponent>();
  auto* window = world_->CreateObject("Card", &manager->GetSceneObject())->AddComponent<PopUpWindowComponent>();
  window->Layer = Functions::WindowLayers::Dialog;
  Drain();
  Drain();
  // Makes the last window check meaningful: it can only show that the pop-ups were cleared if one
  // was really open before.
  ASSERT_TRUE(window->PopUp(false, Functions::Valigns::Middle));
  ASSERT_TRUE(manager->IsAnyWindowPopped());
  HoldCard(true, true, true);
  Zozad::Get().RequestCard.Invoke(NullableString("Ace"));
  ASSERT_EQ(Sent<Protocol::GuildRequestCard>(*game_).size(), 1u);
  auto result = std::make_shared<Protocol::GuildRequestCardResult>();
  result->CardRequestId = std::string("R-1");
  game_->Reply(Boxed(result), 1);
  Drain();
  // One Drain was enough for this, since the continuation of the game server's answer posts to the
  // guild in the same step.
  const auto posted = Sent<GuildProtocol::AddGuildCardRequestMessage>(*guild_);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]->CardRequestId, NullableString("R-1"));
  EXPECT_EQ(InfoLines(), std::vector<std::string>{"CardRequestId : R-1"});
  // The game server's answer alone opens no page. That waits until the guild has accepted the
  // post.
  EXPECT_TRUE(journal_.empty());
  guild_->Reply(Boxed(std::make_shared<Vessa::EmptyResult>()), 1);
  Drain();
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"CardRequestId : R-1", "CardRequest message ok"}));
  EXPECT_EQ(journal_, std::vector<std::string>{"page 0 after 2 lines"}) << "the page after the line";
  EXPECT_EQ(drag_->scrolls, std::vector<std::string>{"400/0.6/0.4"});
  EXPECT_FALSE(manager->IsAnyWindowPopped()) << "every pop-up is cleared";
  EXPECT_TRUE(errors_->got.empty());
}

TEST_F(GuiGuildRequests, EitherRequestsErrorGoesToTheMapper) {
  HoldCard(true, true, true);
  Zozad::Get().RequestCard.Invoke(NullableString("Ace"));
  game_->Reply(Boxed(Vessa::Networking::MakeErrorResult("CardRequestTooMany")), 1);
  Drain();
  ASSERT_EQ(errors_->got.size(), 1u);
  EXPECT_EQ(errors_->got[0]->StatusCode, NullableString("CardRequestTooMany"));
  // A refused card request ends the chain, so nothing may reach the guild.
  EXPECT_TRUE(guild_->Sent.empty());

  Zozad::Get().RequestCard.Invoke(NullableString("Ace"));
  // No id is set on this result. The guild post goes out all the same, because the continuation
  // forwards the id without checking it.
  game_->Reply(Boxed(std::make_shared<Protocol::GuildRequestCardResult>()), 1);
  Drain();
  guild_->Reply(Boxed(Vessa::Networking::MakeErrorResult("NotInGuild")), 1);
  Drain();
  // The recorder was not cleared, so the first refusal is still at index 0 and the guild's is at
  // index 1.
  ASSERT_EQ(errors_->got.size(), 2u);
  EXPECT_EQ(errors_->got[1]->StatusCode, NullableString("NotInGuild"));
  EXPECT_TRUE(drag_->scrolls.empty());
}

// The level-up subscription is made one queued step after the start, once
// the game sender exists (here the first step of the fixture).
TEST_F(GuiGuildRequests, ALevelUpPushAsksForTheLevelUpWindow) {
  // The push updates the player's save, which must be there.
  VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());
  // The flag lives on Zozad and outlasts the test. It is lowered first, so that only the push can
  // raise it, and lowered again at the end for the tests that follow.
  auto& flag = Zozad::Get().RequireCharacterLevelUpPop;
  flag.SetValue(false);
  // A push, not an answer: it comes unasked, outside the answer channels.
  game_->Reply(Boxed(std::make_shared<Protocol::CharacterLevelUpNotify>()), 1,
               Vessa::Networking::NetworkDeliveryMethods::Unreliable);
  Drain();
  EXPECT_TRUE(flag.Value());
  flag.SetValue(false);
}

}  // namespace
}  // namespace Vavovi
