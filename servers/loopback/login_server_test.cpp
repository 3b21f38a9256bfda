// The login server as the client's login connection meets it: the version
// check answers what the test set, every login kind the client sends opens
// or finds its account and names the game server with a fresh digest, and
// what the client never sends is not served. No secret reaches a log line.
#include <functional>
#include <set>

#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::LoginModel;
using Code = Model::AccountStatusCode;

class LoginServerThreads : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    client = LoginClient();
    ASSERT_TRUE(ConnectTo(*client, login->EndPoint()));
    sender.SetRequester(client);
  }
  // A fresh connection per request, as the account module does it.
  void Reconnect() {
    client->Close("bye");
    ASSERT_TRUE(ConnectTo(*client, login->EndPoint()));
  }
  std::shared_ptr<TcpNetworkClient> client;
  LoginModelSender sender;
};

TEST_F(LoginServerThreads, TheVersionCheckAnswersWhatTheTestSet) {
  struct Case {
    const char* Name;
    std::function<void(CheckVersionResultV2&)> Set;
    Code Result;
    std::vector<std::string> Flags;
    std::string ResourceUrl, AppUrl;
  };
  const Case cases[] = {
      {"default", nullptr, Code::Successful, {}, "", ""},
      {"flags", [](CheckVersionResultV2& r) { r.Result = Code::Successful; r.Flags = {"NRM", "RPT"}; },
       Code::Successful, {"NRM", "RPT"}, "", ""},
      {"new resources", [](CheckVersionResultV2& r) { r.Result = Code::RequestNewResVersion; r.ResourceUrl = "http://127.0.0.1/res/"; },
       Code::RequestNewResVersion, {}, "http://127.0.0.1/res/", ""},
      {"new application", [](CheckVersionResultV2& r) { r.Result = Code::RequestNewAppVersion; r.AppUrl = "http://127.0.0.1/app"; },
       Code::RequestNewAppVersion, {}, "", "http://127.0.0.1/app"},
      {"maintenance", [](CheckVersionResultV2& r) { r.Result = Code::Maintenance; }, Code::Maintenance, {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Set) {
      auto answer = std::make_shared<CheckVersionResultV2>();
      c.Set(*answer);
      login->SetVersionAnswer(answer);
    }
    auto request = LoginRequest<CheckVersionV2>();
    const auto o = Await(sender.SendCheckVersionV2(request, Default, 1));
    ASSERT_TRUE(o->Ok()) << o->Status;
    EXPECT_EQ(o->Result->Result, c.Result);
    std::vector<std::string> flags;
    for (const auto& f : o->Result->Flags) flags.push_back(f.value_or(""));
    EXPECT_EQ(flags, c.Flags);
    EXPECT_EQ(o->Result->ResourceUrl.value_or(""), c.ResourceUrl);
    EXPECT_EQ(o->Result->AppUrl.value_or(""), c.AppUrl);
    Reconnect();
  }
}

// Each login kind, its first success and what a second or wrong attempt
// gets.
TEST_F(LoginServerThreads, EveryLoginKindOpensOrFindsItsAccount) {
  login->RegisterIdentity("FaceBookLogin", "fb-1", "fb-token");
  login->RegisterIdentity("AndroidCPLoginV2_1", "cp-1", "cp-token");
  login->RegisterIdentity("IosGameCenterLogin", "gc-1");
  login->RegisterIdentity("GooglePlayLogin", "gp-1");
  login->RegisterIdentity("UWPLogin", "uwp-1");
  login->RegisterIdentity("LumaroLogin", "lu-1");
  login->RegisterIdentity("MobShareLogin", "mob-1");

  using Send = std::function<std::shared_ptr<IFuture<UserLoginResultV2>>(LoginModelSender&)>;
  auto device = [](const char* id) {
    return Send([id](LoginModelSender& s) {
      auto r = LoginRequest<AndroidMachineCodeLoginV2>();
      r->UserId = id;
      return s.SendAndroidMachineCodeLoginV2(r, Default, 1);
    });
  };
  auto reg = [](const char* name, const char* password) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<RegisterV2>();
      r->UserId = name;
      r->Password = password;
      return s.SendRegisterV2(r, Default, 1);
    });
  };
  auto pass = [](const char* name, const char* password) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<PasswordLoginV2>();
      r->UserId = name;
      r->Password = password;
      return s.SendPasswordLoginV2(r, Default, 1);
    });
  };
  auto mob = [](const char* op, const char* id) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<MobShareLogin>();
      r->Operator = op;
      r->UserId = id;
      r->UserName = "Mob";
      return s.SendMobShareLogin(r, Default, 1);
    });
  };
  auto fast = [](const char* op, const char* id) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<MobShareFastLogin>();
      r->Operator = op;
      r->UserId = id;
      return s.SendMobShareFastLogin(r, Default, 1);
    });
  };
  auto facebook = [](const char* id, const char* token) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<FaceBookLogin>();
      r->UserId = id;
      r->TokenString = token;
      return s.SendFaceBookLogin(r, Default, 1);
    });
  };
  auto cp = [](const char* id, const char* token) {
    return Send([=](LoginModelSender& s) {
      auto r = LoginRequest<AndroidCPLoginV2_1>();
      r->OpUserId = id;
      r->OpToken = token;
      r->Operator = "cp";
      return s.SendAndroidCPLoginV2_1(r, Default, 1);
    });
  };
  auto byName = [](const char* kind, const char* id) {
    return Send([=](LoginModelSender& s) -> std::shared_ptr<IFuture<UserLoginResultV2>> {
      const std::string k = kind;
      if (k == "IosGameCenterLogin") {
        auto r = LoginRequest<IosGameCenterLogin>();
        r->UserId = id;
        return s.SendIosGameCenterLogin(r, Default, 1);
      }
      if (k == "GooglePlayLogin") {
        auto r = LoginRequest<GooglePlayLogin>();
        r->UserId = id;
        return s.SendGooglePlayLogin(r, Default, 1);
      }
      if (k == "UWPLogin") {
        auto r = LoginRequest<UWPLogin>();
        r->UserId = id;
        return s.SendUWPLogin(r, Default, 1);
      }
      auto r = LoginRequest<LumaroLogin>();
      r->UserId = id;
      return s.SendLumaroLogin(r, Default, 1);
    });
  };

  struct Step {
    const char* Name;
    Send Request;
    Code Result;
    // The account of this step is the one of step number Same (-1: a new one).
    int Same;
  };
  const Step steps[] = {
      {"device", device("dev-1"), Code::Successful, -1},
      {"same device", device("dev-1"), Code::Successful, 0},
      {"other device", device("dev-2"), Code::Successful, -1},
      {"register", reg("ana", "s3cret-pass"), Code::Successful, -1},
      {"register again", reg("ana", "other"), Code::UserIdExists, -1},
      {"password", pass("ana", "s3cret-pass"), Code::Successful, 3},
      {"wrong password", pass("ana", "s3cret-pasS"), Code::PasswordIncorrect, -1},
      {"no such user", pass("bob", "x"), Code::NoUser, -1},
      {"fast before social", fast("wx", "mob-1"), Code::NoUser, -1},
      {"social", mob("wx", "mob-1"), Code::Successful, -1},
      {"fast", fast("wx", "mob-1"), Code::Successful, 9},
      {"social unknown", mob("wx", "mob-2"), Code::UserIdInvalid, -1},
      {"facebook", facebook("fb-1", "fb-token"), Code::Successful, -1},
      {"facebook wrong token", facebook("fb-1", "fb-tokeN"), Code::UserIdInvalid, -1},
      {"channel partner", cp("cp-1", "cp-token"), Code::Successful, -1},
      {"channel partner unknown", cp("cp-2", "cp-token"), Code::UserIdInvalid, -1},
      {"game centre", byName("IosGameCenterLogin", "gc-1"), Code::Successful, -1},
      {"google play", byName("GooglePlayLogin", "gp-1"), Code::Successful, -1},
      {"windows store", byName("UWPLogin", "uwp-1"), Code::Successful, -1},
      {"publisher", byName("LumaroLogin", "lu-1"), Code::Successful, -1},
      {"publisher unknown", byName("LumaroLogin", "lu-9"), Code::UserIdInvalid, -1},
  };
  std::vector<std::int64_t> players;
  std::set<std::string> digests;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    const auto o = Await(step.Request(sender));
    ASSERT_TRUE(o->Ok()) << o->Status;
    const auto& r = *o->Result;
    EXPECT_EQ(r.Result, step.Result);
    players.push_back(r.PlayerId);
    if (step.Result == Code::Successful) {
      EXPECT_NE(r.PlayerId, 0);
      if (step.Same >= 0) EXPECT_EQ(r.PlayerId, players[static_cast<std::size_t>(step.Same)]);
      else
        for (std::size_t i = 0; i + 1 < players.size(); ++i) EXPECT_NE(r.PlayerId, players[i]) << "a new account";
      EXPECT_TRUE(r.NamesGameServer());
      EXPECT_EQ(r.GameSeverIP, "127.0.0.1");
      EXPECT_EQ(r.GameServerPort, game->Port());
      EXPECT_EQ(r.Time, DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc));
      ASSERT_EQ(r.MD5.value_or("").size(), 32u);
      EXPECT_TRUE(digests.insert(*r.MD5).second) << "every digest is new";
    } else {
      EXPECT_EQ(r.PlayerId, 0);
      EXPECT_EQ(r.MD5.value_or(""), "");
    }
    Reconnect();
  }
}

TEST_F(LoginServerThreads, TheStoredDigestLoginTakesTheLastDigestOnly) {
  const auto first = DeviceLogin("dev-md5");
  ASSERT_TRUE(first);
  auto md5 = [&](const std::string& user, const std::string& digest) {
    auto r = LoginRequest<MD5LoginV2>();
    r->UserId = user;
    r->MD5 = digest;
    const auto o = Await(sender.SendMD5LoginV2(r, Default, 1));
    Reconnect();
    return o->Result;
  };
  const auto second = md5(first->UserId.value_or(""), first->MD5.value_or(""));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Result, Code::Successful);
  EXPECT_EQ(second->PlayerId, first->PlayerId);
  EXPECT_EQ(md5(first->UserId.value_or(""), first->MD5.value_or(""))->Result, Code::TokenExpired)
      << "the older digest was replaced";
  EXPECT_EQ(md5(first->UserId.value_or(""), "")->Result, Code::TokenExpired);
  EXPECT_EQ(md5("nobody", second->MD5.value_or(""))->Result, Code::NoUser);
  EXPECT_EQ(md5(first->UserId.value_or(""), second->MD5.value_or(""))->Result, Code::Successful);
}

TEST_F(LoginServerThreads, RequestsTheClientNeverSendsAreNotServed) {
  using Send = std::function<std::shared_ptr<IFuture<UserLoginResultV2>>()>;
  const std::pair<const char*, Send> cases[] = {
      {"RegistAndLoginV2", [&] { return sender.SendRegistAndLoginV2(LoginRequest<RegistAndLoginV2>(), Default, 1); }},
      {"PlatformLoginV2", [&] { return sender.SendPlatformLoginV2(LoginRequest<PlatformLoginV2>(), Default, 1); }},
      {"AndroidCPLoginV2", [&] { return sender.SendAndroidCPLoginV2(LoginRequest<AndroidCPLoginV2>(), Default, 1); }},
  };
  for (const auto& [name, send] : cases) {
    SCOPED_TRACE(name);
    const auto o = Await(send());
    EXPECT_EQ(o->Completions, 1);
    EXPECT_EQ(o->Status, "ServerNotImplemented");
    EXPECT_TRUE(client->IsConnected()) << "the server never closes first";
    Reconnect();
  }
  EXPECT_EQ(login->AccountCount(), 0u);
}

TEST_F(LoginServerThreads, NoSecretOfAnyLoginKindReachesALogLine) {
  client->SetLogEvent(true);
  const std::string password = "pw-" + salt.substr(0, 10);
  const std::string fbToken = "fb-" + salt.substr(10, 10);
  const std::string cpToken = "cp-" + salt.substr(4, 10);
  login->RegisterIdentity("FaceBookLogin", "fb-9", fbToken);
  login->RegisterIdentity("AndroidCPLoginV2_1", "cp-9", cpToken);
  std::vector<std::string> secrets = {password, fbToken, cpToken, keys->KeyPart(), keys->IvPart(), salt};

  auto r1 = LoginRequest<RegisterV2>();
  r1->UserId = "carla";
  r1->Password = password;
  secrets.push_back(Await(sender.SendRegisterV2(r1, Default, 1))->Result->MD5.value_or("?"));
  Reconnect();
  auto r2 = LoginRequest<PasswordLoginV2>();
  r2->UserId = "carla";
  r2->Password = password;
  const auto byPassword = Await(sender.SendPasswordLoginV2(r2, Default, 1))->Result;
  secrets.push_back(byPassword->MD5.value_or("?"));
  Reconnect();
  auto r3 = LoginRequest<FaceBookLogin>();
  r3->UserId = "fb-9";
  r3->TokenString = fbToken;
  secrets.push_back(Await(sender.SendFaceBookLogin(r3, Default, 1))->Result->MD5.value_or("?"));
  Reconnect();
  auto r4 = LoginRequest<AndroidCPLoginV2_1>();
  r4->OpUserId = "cp-9";
  r4->OpToken = cpToken;
  secrets.push_back(Await(sender.SendAndroidCPLoginV2_1(r4, Default, 1))->Result->MD5.value_or("?"));
  Reconnect();
  auto r5 = LoginRequest<MD5LoginV2>();
  r5->UserId = byPassword->UserId;
  r5->MD5 = byPassword->MD5;
  const auto byDigest = Await(sender.SendMD5LoginV2(r5, Default, 1))->Result;
  ASSERT_EQ(byDigest->Result, Code::Successful);
  secrets.push_back(byDigest->MD5.value_or("?"));
  Reconnect();
  // The kinds without a secret of their own still answer with a digest.
  login->RegisterIdentity("MobShareLogin", "mob-9");
  login->RegisterIdentity("IosGameCenterLogin", "gc-9");
  login->RegisterIdentity("GooglePlayLogin", "gp-9");
  login->RegisterIdentity("UWPLogin", "uwp-9");
  login->RegisterIdentity("LumaroLogin", "lu-9");
  std::vector<std::function<std::shared_ptr<IFuture<UserLoginResultV2>>()>> others = {
      [&] {
        auto r = LoginRequest<AndroidMachineCodeLoginV2>();
        r->UserId = "dev-9";
        return sender.SendAndroidMachineCodeLoginV2(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<MobShareLogin>();
        r->Operator = "wx";
        r->UserId = "mob-9";
        return sender.SendMobShareLogin(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<MobShareFastLogin>();
        r->Operator = "wx";
        r->UserId = "mob-9";
        return sender.SendMobShareFastLogin(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<IosGameCenterLogin>();
        r->UserId = "gc-9";
        return sender.SendIosGameCenterLogin(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<GooglePlayLogin>();
        r->UserId = "gp-9";
        return sender.SendGooglePlayLogin(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<UWPLogin>();
        r->UserId = "uwp-9";
        return sender.SendUWPLogin(r, Default, 1);
      },
      [&] {
        auto r = LoginRequest<LumaroLogin>();
        r->UserId = "lu-9";
        return sender.SendLumaroLogin(r, Default, 1);
      },
  };
  for (const auto& send : others) {
    const auto o = Await(send());
    ASSERT_TRUE(o->Ok() && o->Result->Result == Code::Successful) << o->Status;
    secrets.push_back(o->Result->MD5.value_or("?"));
    Reconnect();
  }
  client->Close("bye");

  // The game and guild logins carry the digests on.
  auto gameClient = LongTermClient("Game");
  ASSERT_TRUE(ConnectTo(*gameClient, game->EndPoint()));
  Protocol::ProtocolSender gameSender;
  gameSender.SetRequester(gameClient);
  // A member, so that the game login hands out a guild digest too.
  MakeAMember(byDigest->PlayerId);
  const auto entered = GameLogIn(gameSender, *byDigest);
  ASSERT_TRUE(entered->Ok()) << entered->Status;
  secrets.push_back(entered->Result->GuildMD5.value_or("?"));
  GameLoginContent sold;
  sold.Shop = OnePackShop();
  game->SetLoginContent(sold);
  auto purchase = std::make_shared<Protocol::PurchaseInAppProduct>();
  purchase->ProductId = "Gems_1";
  purchase->TransactionId = "tx-secret";
  purchase->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  purchase->MD5 = Protocol::PurchaseDigest::Compute(byDigest->PlayerId, "Gems_1", "tx-secret", purchase->Time, salt);
  secrets.push_back(*purchase->MD5);
  EXPECT_TRUE(Await(gameSender.SendPurchaseInAppProduct(purchase, Default, 8))->Ok());
  auto guildClient = LongTermClient("Guild");
  ASSERT_TRUE(ConnectTo(*guildClient, guild->EndPoint()));
  GuildProtocol::GuildProtocolSender guildSender;
  guildSender.SetRequester(guildClient);
  EXPECT_TRUE(GuildLogIn(guildSender, byDigest->PlayerId, *entered->Result)->Ok());

  const auto lines = EveryLogLine();
  EXPECT_FALSE(lines.empty());
  for (const auto& secret : secrets) {
    ASSERT_GE(secret.size(), 8u);
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
