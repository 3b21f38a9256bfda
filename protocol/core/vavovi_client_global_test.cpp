// The access point's binding of the game client, and the updater family it
// registers there.
#include "protocol/core/vavovi_client_global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/profile_records.h"
#include "protocol/core/custom_data_updaters.h"
#include "protocol/core/login_updaters.h"
#include "protocol/core/protocol_core_test_support_test.h"
#include "protocol/core/protocol_message_list.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/protocol_updater_family.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

class ClientGlobal : public ProtocolCoreTest {};

TEST_F(ClientGlobal, AnAbsentClientIsRefusedByName) {
  try {
    VavoviClientGlobal::InitializeClient(nullptr);
    FAIL() << "no error";
  } catch (const Vessa::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "client");
  }
  EXPECT_FALSE(VavoviClientGlobal::IsInitialized());
  EXPECT_EQ(VavoviClientGlobal::GameClient(), nullptr);
}

TEST_F(ClientGlobal, InitializingBindsTheSenderAndRegistersTheUpdaters) {
  const auto sender = VavoviClientGlobal::Sender();
  const auto cache = VavoviClientGlobal::DataCache();
  Initialize();
  EXPECT_TRUE(VavoviClientGlobal::IsInitialized());
  EXPECT_EQ(VavoviClientGlobal::GameClient(), client);
  EXPECT_EQ(sender->Request(), client);
  // The same sender and cache as before, never replaced.
  EXPECT_EQ(VavoviClientGlobal::Sender(), sender);
  EXPECT_EQ(VavoviClientGlobal::DataCache(), cache);
  // The family's updaters run on the client's packets, which a client
  // dispatches only while connected.
  Connect();
  LogIn();
  auto push = std::make_shared<CustomDataNotify>();
  push->Key = "Tutorial";
  push->Value = "done";
  Push(push);
  EXPECT_EQ(cache->GetCustomData("Tutorial"), "done");
}

TEST_F(ClientGlobal, ASecondCallIsRefusedAndChangesNothing) {
  Initialize();
  auto other = std::make_shared<LoopbackTransport>(32, 32);
  try {
    VavoviClientGlobal::InitializeClient(other);
    FAIL() << "no error";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Initialized");
  }
  EXPECT_EQ(VavoviClientGlobal::GameClient(), client);
  EXPECT_EQ(VavoviClientGlobal::Sender()->Request(), client);
  // No updater reached the second client.
  LogIn();
  auto push = std::make_shared<CustomDataNotify>();
  push->Key = "Other";
  push->Value = "x";
  other->Reply(Vessa::Boxed(push), 0, NetworkDeliveryMethods::Unreliable);
  device->RunQueuedActions();
  EXPECT_FALSE(Cache().HasCustomData("Other"));
  other->Dispose();
}

// The cache's profile requests leave through the bound sender on channel 1.
TEST_F(ClientGlobal, TheCachesProfileRequestsGoThroughTheSender) {
  Initialize();
  Connect();
  std::vector<std::string> heard;
  Cache().GetPlayerPublicInfo(
      77, [&](const std::shared_ptr<Model::PlayerPublicInfo>& info) { heard.push_back(info->PlayerName.value_or("")); },
      [&](const std::shared_ptr<Vessa::ErrorResult>& e) { heard.push_back("failed " + e->StatusCode.value_or("")); });
  ASSERT_EQ(client->Sent.size(), 1u);
  const auto request = client->Sent[0].Body.TryGetRef<GetPlayerPublicInfo>();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->PlayerId, 77);
  EXPECT_EQ(client->Sent[0].Channel, 1);
  // A second ask while the first waits: the busy channel's refusal arrives
  // through failed.
  Cache().GetPlayerPublicInfo(77, nullptr,
                              [&](const std::shared_ptr<Vessa::ErrorResult>& e) {
                                heard.push_back("failed " + e->StatusCode.value_or(""));
                              });
  auto answer = std::make_shared<GetPlayerPublicInfoResult>();
  answer->Info = std::make_shared<Model::PlayerPublicInfo>();
  answer->Info->PlayerName = "Rival";
  Reply(answer, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed ChannelNotIdle", "Rival"}));
}

TEST_F(ClientGlobal, AClosedConnectionFailsTheProfileRequest) {
  Initialize();
  std::string failed;
  Cache().GetPlayerPublicInfo(1, nullptr, [&](const std::shared_ptr<Vessa::ErrorResult>& e) {
    failed = e->StatusCode.value_or("");
  });
  EXPECT_EQ(failed, "ConnectionClosed");
}

// An updater that fails leaves the dispatch logged with the packet's type;
// the next packet is still applied.
TEST_F(ClientGlobal, AFailingUpdaterIsLoggedWithItsTypeAndTheNextPacketApplies) {
  Initialize();
  Connect();
  LogIn();
  Push(std::make_shared<ReLoginResult>());  // no save: SetData refuses it
  auto push = std::make_shared<CustomDataNotify>();
  push->Key = "After";
  push->Value = "yes";
  Push(push);
  bool named = false;
  for (const auto& line : Lines(Vessa::LogMessageType::Error))
    named = named || line.find("Vavovi.Protocol.ReLoginResult") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(Cache().GetCustomData("After"), "yes");
  EXPECT_EQ(Cache().Data()->Id, 900);  // the refused save changed nothing
}

TEST(ProtocolUpdaterFamily, IsTheProtocolsFamilyInListOrderWithoutRepeats) {
  ProtocolUpdaterFamily family;
  EXPECT_EQ(family.Key(), "192053a9-f07f-4ad0-8459-6c10a1fc022a");
  EXPECT_EQ(family.GetName(), "Vavovi.Protocol.Protocol");
  EXPECT_EQ(family.Version(), "0");

  // One updater per received type, filed under its full name, in the
  // received list's order.
  std::vector<std::string> listed;
#define VAVOVI_ROW(Domain, Type) listed.push_back("Vavovi.Protocol." #Type);
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_ROW)
#undef VAVOVI_ROW
  std::vector<std::string> registered;
  for (const auto& updater : family.Updaters()) {
    const std::string name = updater->GetName().value_or("");
    EXPECT_EQ(name, std::string(updater->ResultType().FullName()));
    registered.push_back(name);
  }
  EXPECT_EQ(listed.size(), 142u);
  EXPECT_EQ(registered, listed);
}

TEST(ProtocolUpdaterInitializer, OffersTheFamilyUnderTheProtocolKeyOnce) {
  ProtocolUpdaterInitializer first;
  ProtocolUpdaterInitializer second;
  const auto* entries = Vessa::ObjectType::GetAssetImplements(std::string("192053a9-f07f-4ad0-8459-6c10a1fc022a"));
  ASSERT_NE(entries, nullptr);
  int families = 0;
  for (const auto& entry : *entries) families += &entry->ServiceType() == &ProtocolUpdaterFamily::StaticType() ? 1 : 0;
  EXPECT_EQ(families, 1);
}

}  // namespace
}  // namespace Vavovi::Protocol::Testing
