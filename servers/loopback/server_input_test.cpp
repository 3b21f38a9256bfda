// What a client can send a server and what it gets: a frame of a wrong
// length or a body that does not decipher or decode ends the session with
// one line naming it, an unserved type is answered "ServerNotImplemented",
// and the server goes on serving the others. Also the servers' life cycle
// and the sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "framework/net/aes_transform.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/lz4_codec.h"
#include "model/battle/notify_records.h"
#include "model/player/state_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "servers/loopback/servers_fixture_test.h"
#include "testing/loopback_server.h"

namespace Vavovi::Servers::Testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(std::uint8_t first, std::int32_t length) {
  Bytes h(5);
  h[0] = first;
  const auto u = static_cast<std::uint32_t>(length);
  for (int i = 0; i < 4; ++i) h[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
  return h;
}

Bytes Frame(Vessa::Networking::PacketFormatter& codec, const Boxed& body, std::int32_t channel) {
  Vessa::BinaryDataWriter buffer;
  return Vessa::Networking::TcpPacketFrame::Frame(buffer, codec, body, 5, channel);
}

// The packets of written steps, decoded with the client's filter.
std::vector<std::shared_ptr<Vessa::Networking::ObjectPackageInfo>> Decode(
    const std::vector<WriteStep>& steps, std::shared_ptr<Vessa::Networking::PacketFormatter> codec) {
  Vessa::Networking::VessaPackageFilter filter;
  filter.SetFormatter(std::move(codec));
  std::vector<std::shared_ptr<Vessa::Networking::ObjectPackageInfo>> out;
  for (const auto& s : steps) filter.Filter(s.Bytes, [&](auto p) { out.push_back(p); });
  return out;
}

class ServerInputThreads : public ServerWorld {};

TEST_F(ServerInputThreads, BadInputEndsTheSessionUnservedTypesAreAnswered) {
  const auto codec = game->MakeCodec();
  auto heartbeat = Frame(*codec, Boxed(std::make_shared<Protocol::HeartBeat>()), 3);
  Bytes undecipherable = Header(0xA1, 16);
  undecipherable.insert(undecipherable.end(), 16, 0x5A);
  // A well-formed frame of the login connection's chain: no cipher, so the
  // game server cannot decipher it.
  const auto plain = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, nullptr);
  const Bytes unciphered = Frame(*plain, Boxed(std::make_shared<Protocol::HeartBeat>()), 1);
  // A heartbeat whose unpacked body is changed before it is enciphered again.
  auto alteredHeartBeat = [&](const std::function<void(Bytes&)>& alter) {
    using Vessa::Networking::AesCbcTransform;
    const Bytes body(heartbeat.begin() + 5, heartbeat.end());
    Bytes packed = AesCbcTransform(keys->Key(), keys->Iv(), AesCbcTransform::Direction::Decrypt).Transform(body);
    alter(packed);
    const Bytes again = AesCbcTransform(keys->Key(), keys->Iv(), AesCbcTransform::Direction::Encrypt).Transform(packed);
    Bytes frame = Header(0xA3, static_cast<std::int32_t>(again.size()));
    frame.resize(frame.size() + again.size());
    std::memcpy(frame.data() + 5, again.data(), again.size());
    return frame;
  };
  const Bytes lyingLz4 = alteredHeartBeat([](Bytes& packed) { packed[0] += 100; });
  const Bytes lyingBson = alteredHeartBeat([](Bytes& packed) {
    Bytes document = Vessa::LZ4Codec::Unpickle(packed);
    document[0] += 100;
    packed = Vessa::LZ4Codec::Pickle(document);
  });
  // A registered type that is no request of the game server, nor of the
  // guild server, which refuses by a list of its own.
  const Bytes unknownType = Frame(*codec, Boxed(std::make_shared<Vessa::ErrorResult>()), 1);
  const Bytes guildHeartBeat = Frame(*codec, Boxed(std::make_shared<Protocol::HeartBeat>()), 2);
  struct Case {
    const char* Name;
    Bytes Input;
    bool Closes;
    std::vector<std::string> Answers;  // "<type or status>@<channel>"
    LoopbackServer* Server = nullptr;  // the game server unless named
  };
  const Case cases[] = {
      {"a heartbeat", heartbeat, false, {"HeartBeatResult@3"}},
      {"half a heartbeat", Bytes(heartbeat.begin(), heartbeat.begin() + 9), false, {}},
      {"a length below 0", Header(0xA1, -1), true, {}},
      {"a length above the cap", Header(0xA1, 1024 * 1024 + 1), true, {}},
      {"the largest length", Header(0xA1, 0x7FFFFFFF), true, {}},
      {"a body that does not decipher", undecipherable, true, {}},
      {"a body without cipher", unciphered, true, {}},
      {"an LZ4 length that lies", lyingLz4, true, {}},
      {"a BSON length that lies", lyingBson, true, {}},
      {"a type the server does not serve", unknownType, false, {"ServerNotImplemented@1"}},
      {"a type the guild server does not serve", unknownType, false, {"ServerNotImplemented@1"}, guild.get()},
      {"a game request to the guild server", guildHeartBeat, false, {"ServerNotImplemented@2"}, guild.get()},
      // Even an empty body is enciphered on this connection: none does not decipher.
      {"an empty body", Header(0xA2, 0), true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverLog.Clear();
    LoopbackServer& server = c.Server ? *c.Server : *game;
    SessionCore session(server, 41);
    const auto steps = session.Receive(c.Input);
    EXPECT_EQ(session.MustClose(), c.Closes);
    std::vector<std::string> answers;
    for (const auto& p : Decode(steps, server.MakeCodec())) {
      std::string what(p->Key().value_or(""));
      if (const auto e = p->Body().TryGetRef<Vessa::ErrorResult>()) what = e->StatusCode.value_or("");
      else what = what.substr(what.rfind('.') + 1);
      answers.push_back(what + "@" + std::to_string(p->Channel()));
    }
    EXPECT_EQ(answers, c.Answers);
    const auto lines = serverLog.Lines();
    if (c.Closes) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("session 41"), std::string::npos) << lines[0];
      // Never the bytes: no hex or decimal run of them.
      EXPECT_EQ(lines[0].find("5a"), std::string::npos);
      EXPECT_EQ(lines[0].find("90"), std::string::npos);
      // After the close nothing more is taken.
      EXPECT_TRUE(session.Receive(heartbeat).empty());
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(ServerInputThreads, ABadClientIsClosedAndTheOthersAreStillServed) {
  auto good = LongTermClient("Game");
  ASSERT_TRUE(ConnectTo(*good, game->EndPoint()));
  Protocol::ProtocolSender sender;
  sender.SetRequester(good);
  asio::io_context io;
  asio::ip::tcp::socket bad(io);
  bad.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), game->Port()));
  ASSERT_TRUE(Pump([&] { return game->SessionCount() == 2; }));
  asio::write(bad, asio::buffer(Header(0xA1, -1)));
  std::array<std::uint8_t, 16> some{};
  asio::error_code ec;
  bad.read_some(asio::buffer(some), ec);
  EXPECT_EQ(ec, asio::error::eof) << "the server closed the session";
  ASSERT_TRUE(Pump([&] { return game->SessionCount() == 1; }));
  EXPECT_TRUE(Await(sender.SendHeartBeat(std::make_shared<Protocol::HeartBeat>(), Default, 3))->Ok());
}

// Answers leave in the order the requests came, a delayed one holding back
// the ones behind it, and pushes for a request go before its answer.
TEST_F(ServerInputThreads, AnswersLeaveInArrivalOrder) {
  const auto codec = game->MakeCodec();
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), game->Port()));
  Fault slow{FaultKind::Delay};
  slow.Wait = std::chrono::milliseconds(100);
  game->SetFault(slow);
  Bytes batch;
  for (const std::int32_t channel : {1, 1, 2, 3}) {
    const auto f = Frame(*codec, Boxed(std::make_shared<Protocol::HeartBeat>()), channel);
    batch.insert(batch.end(), f.begin(), f.end());
  }
  asio::write(s, asio::buffer(batch));
  Vessa::Networking::VessaPackageFilter filter;
  filter.SetFormatter(game->MakeCodec());
  std::vector<std::int32_t> channels;
  std::array<std::uint8_t, 4096> chunk{};
  while (channels.size() < 4) {
    const std::size_t n = s.read_some(asio::buffer(chunk));
    filter.Filter(std::span(chunk.data(), n), [&](auto p) {
      EXPECT_EQ(p->Method(), Vessa::Networking::NetworkDeliveryMethods::ReliableOrdered);
      channels.push_back(p->Channel());
    });
  }
  EXPECT_EQ(channels, (std::vector<std::int32_t>{1, 1, 2, 3}));
  const auto journal = game->Journal();
  ASSERT_EQ(journal.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(journal[i].Order, i + 1);
}

// A long run keeps the newest requests and numbers them on: the journal
// neither grows past its limit nor restarts its order when it drops the older
// half, and what it keeps is the last requests, in order, up to the newest.
TEST_F(ServerInputThreads, TheJournalKeepsTheNewestRequestsPastItsLimit) {
  const auto codec = game->MakeCodec();
  SessionCore session(*game, 7);
  const std::size_t sent = LoopbackServer::JournalLimit * 2 + 3;
  for (std::size_t i = 0; i < sent; ++i) {
    const auto channel = static_cast<std::int32_t>(1 + i % 30);
    ASSERT_EQ(session.Receive(Frame(*codec, Boxed(std::make_shared<Protocol::HeartBeat>()), channel)).size(), 1u);
  }
  const auto journal = game->Journal();
  ASSERT_LE(journal.size(), LoopbackServer::JournalLimit);
  ASSERT_GT(journal.size(), LoopbackServer::JournalLimit / 2);
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const std::uint64_t order = sent - journal.size() + 1 + i;
    EXPECT_EQ(journal[i].Order, order);
    EXPECT_EQ(journal[i].Channel, static_cast<std::int32_t>(1 + (order - 1) % 30));
    EXPECT_EQ(journal[i].Session, 7u);
    EXPECT_NE(journal[i].Body.TryGetRef<Protocol::HeartBeat>(), nullptr);
  }
}

// A session writes what the socket takes at once and leaves the rest to the
// socket's readiness: a client that reads nothing until it has sent every
// request, over a small receive window, still gets every answer whole and in
// order, though the answers are more than the kernel's buffers hold. One
// that leaves more than the server queues for a session unread is closed,
// with a line naming why; what it still reads is whole and in order.
TEST_F(ServerInputThreads, AClientThatReadsLateIsAnsweredInOrderUntilTheBacklogIsTooLong) {
  game->SetDevelopment(true);
  const auto codec = game->MakeCodec();
  auto login = std::make_shared<Protocol::DebugLogin>();
  login->PlayerId = 7;
  struct Case {
    const char* Name;
    // About 3 KiB an answer; a socket buffers 4 MiB at most, the server
    // queues 8 MiB for a session.
    std::size_t Requests;
    bool Closed;
  };
  const Case cases[] = {
      {"6 MiB of answers", 2'000, false},
      {"18 MiB of answers", 6'000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverLog.Clear();
    asio::io_context io;
    asio::ip::tcp::socket s(io);
    s.open(asio::ip::tcp::v4());
    s.set_option(asio::socket_base::receive_buffer_size(4096));
    s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), game->Port()));
    Bytes batch;
    std::vector<std::int32_t> sent;
    for (std::size_t i = 0; i < c.Requests; ++i) {
      const auto channel = static_cast<std::int32_t>(1 + i % 3);
      const auto f = Frame(*codec, Boxed(login), channel);
      batch.insert(batch.end(), f.begin(), f.end());
      sent.push_back(channel);
    }
    asio::write(s, asio::buffer(batch));
    if (c.Closed) {
      // Nothing is read until the server has given up, so what it queued
      // never drains meanwhile.
      ASSERT_TRUE(Pump([&] { return game->SessionCount() == 0; }));
    } else {
      // Long enough for the server to meet a full send buffer.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    Vessa::Networking::VessaPackageFilter filter;
    filter.SetFormatter(game->MakeCodec());
    std::vector<std::int32_t> channels;
    std::array<std::uint8_t, 16384> chunk{};
    asio::error_code ec;
    while (channels.size() < c.Requests && !filter.IsError() && !ec) {
      const std::size_t n = s.read_some(asio::buffer(chunk), ec);
      filter.Filter(std::span(chunk.data(), n), [&](auto p) {
        const auto r = p->Body().template TryGetRef<Protocol::GameLoginResult>();
        EXPECT_TRUE(r && r->Data && r->Data->Id == 7);
        channels.push_back(p->Channel());
      });
    }
    EXPECT_FALSE(filter.IsError());
    const auto lines = serverLog.Lines();
    if (c.Closed) {
      EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
      EXPECT_LT(channels.size(), c.Requests);
      EXPECT_TRUE(std::equal(channels.begin(), channels.end(), sent.begin())) << "whole and in order up to the close";
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("does not read its answers"), std::string::npos) << lines[0];
    } else {
      EXPECT_FALSE(ec) << ec.message();
      EXPECT_EQ(filter.Pending(), 0u);
      EXPECT_EQ(channels, sent);
      EXPECT_EQ(game->SessionCount(), 1u);
      EXPECT_TRUE(lines.empty());
    }
  }
}

// A push leaves with delivery method 1 on channel 0, whatever channel the
// request that caused it came on, and in its place beside the answer: the
// game's custom data push before its answer, the guild's message pushes
// (of every kind of post it serves, and of a removal) after theirs. Read from each frame's own header byte, as the client's
// receive filter would route it.
TEST_F(ServerInputThreads, PushesGoWithMethodOneOnChannelZeroInTheirPlaceBesideTheAnswer) {
  using namespace Vavovi::GuildProtocol;
  const auto account = DeviceLogin("dev-frames");
  ASSERT_TRUE(account);
  MakeAMember(account->PlayerId);
  const auto codec = game->MakeCodec();
  // What one request brings: "<type>:<method>/<channel>" for each frame.
  auto frames = [&](SessionCore& session, const Boxed& request) {
    std::vector<std::string> out;
    for (const auto& step : session.Receive(Frame(*codec, request, 4))) {
      EXPECT_GE(step.Bytes.size(), 5u);
      if (step.Bytes.size() < 5) continue;
      const auto decoded = Decode({step}, codec);
      EXPECT_EQ(decoded.size(), 1u) << "one frame a step";
      if (decoded.size() != 1) continue;
      std::string what(decoded[0]->Key().value_or(""));
      what = what.substr(what.rfind('.') + 1);
      if (const auto added = decoded[0]->Body().TryGetRef<GuildMessageAddedNotify>(); added && added->Message)
        what += "(" + std::to_string(static_cast<int>(added->Message->MessageType)) + ")";
      using Vessa::Networking::TcpPacketFrame;
      out.push_back(what + ":" + std::to_string(TcpPacketFrame::MethodOf(step.Bytes[0])) + "/" +
                    std::to_string(TcpPacketFrame::ChannelOf(step.Bytes[0])));
    }
    return out;
  };
  SessionCore gameSession(*game, 61);
  std::shared_ptr<Protocol::GameLoginResult> entered;
  {
    auto r = std::make_shared<Protocol::GameLogin>();
    r->PlayerId = account->PlayerId;
    r->ClientVersion = "1.02";
    r->Time = account->Time;
    r->MD5 = account->MD5;
    const auto in = Decode(gameSession.Receive(Frame(*codec, Boxed(r), 1)), codec);
    ASSERT_EQ(in.size(), 1u);
    entered = in[0]->Body().TryGetRef<Protocol::GameLoginResult>();
    ASSERT_TRUE(entered && entered->Data && entered->Data->Guild);
  }
  SessionCore guildSession(*guild, 62);
  {
    auto r = std::make_shared<GuildLogin>();
    r->PlayerId = account->PlayerId;
    r->GuildId = entered->Data->Guild->GuildId;
    r->Time = entered->ServerTime;
    r->MD5 = entered->GuildMD5;
    const auto in = Decode(guildSession.Receive(Frame(*codec, Boxed(r), 1)), codec);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_TRUE(in[0]->Body().TryGetRef<GuildLoginResult>());
  }
  auto custom = std::make_shared<Protocol::SetCustomData>();
  custom->Key = "k1";
  custom->Value = "v1";
  auto chat = std::make_shared<AddGuildChatMessage>();
  chat->Message = "hello";
  auto replay = std::make_shared<AddGuildReplayMessage>();
  replay->ReplayStorageId = "replay-1";
  auto cardRequest = std::make_shared<AddGuildCardRequestMessage>();
  cardRequest->CardRequestId = "card-request-1";
  // The guild server posts only a request the game server made.
  auto book = std::make_shared<GuildCardRequestBook>();
  GuildModel::GuildCardRequestData made;
  made.Id = "card-request-1";
  made.PlayerId = account->PlayerId;
  book->Record(made);
  guild->SetCardRequests(book);
  // And only a replay of one of the poster's own battle reports.
  auto reports = std::make_shared<BattleReportBook>();
  auto report = std::make_shared<Model::BattleNotifyItem>();
  report->StorageId = "replay-1";
  reports->Record(account->PlayerId, {report});
  guild->SetBattleReports(reports);
  auto removal = std::make_shared<RemoveGuildMessage>();
  removal->Id = "msg-sample-2";
  struct Case {
    const char* Name;
    SessionCore& Session;
    Boxed Request;
    std::vector<std::string> Frames;
  };
  const Case cases[] = {
      {"a custom data change", gameSession, Boxed(custom), {"CustomDataNotify:1/0", "SetCustomDataResult:5/4"}},
      {"a chat post", guildSession, Boxed(chat), {"EmptyResult:5/4", "GuildMessageAddedNotify(0):1/0"}},
      {"a replay post", guildSession, Boxed(replay), {"EmptyResult:5/4", "GuildMessageAddedNotify(2):1/0"}},
      {"a card request post", guildSession, Boxed(cardRequest), {"EmptyResult:5/4", "GuildMessageAddedNotify(3):1/0"}},
      {"a removal", guildSession, Boxed(removal), {"EmptyResult:5/4", "GuildMessageRemovedNotify:1/0"}},
      // Nothing happened, so nothing is pushed.
      {"a removal of what is gone", guildSession, Boxed(removal), {"ErrorResult:5/4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(frames(c.Session, c.Request), c.Frames);
    EXPECT_FALSE(c.Session.MustClose());
  }
}

TEST_F(ServerInputThreads, StartStopAndRestartKeepThePortAndTheState) {
  const auto port = game->Port();
  EXPECT_NE(port, 0);
  const auto account = DeviceLogin("dev-life");
  ASSERT_TRUE(account);
  game->Stop();
  EXPECT_FALSE(game->IsRunning());
  auto c = LoginClient();
  const auto failed = std::make_shared<std::string>();
  c->Connect(game->EndPoint())->OnError([failed](const std::shared_ptr<Vessa::ErrorResult>& e) {
    *failed = e->StatusCode.value_or("?");
  });
  ASSERT_TRUE(Pump([&] { return !failed->empty(); }));
  EXPECT_EQ(*failed, "ClientError") << "nothing listens once stopped";
  game->Start();
  EXPECT_EQ(game->Port(), port);
  game->Restart();
  EXPECT_EQ(game->Port(), port);
  // The digest issued before the stop is still good: the state stayed.
  auto g = LongTermClient("Game");
  ASSERT_TRUE(ConnectTo(*g, game->EndPoint()));
  Protocol::ProtocolSender sender;
  sender.SetRequester(g);
  EXPECT_TRUE(GameLogIn(sender, *account)->Ok());
  // A server may be destroyed running: its destructor stops it.
  guild.reset();
}

TEST_F(ServerInputThreads, RefusalsByFault) {
  auto c = LoginClient();
  login->SetFault({FaultKind::NotListening});
  const auto failed = std::make_shared<std::string>();
  c->Connect(login->EndPoint())->OnError([failed](const std::shared_ptr<Vessa::ErrorResult>& e) {
    *failed = e->StatusCode.value_or("?");
  });
  ASSERT_TRUE(Pump([&] { return !failed->empty(); }));
  EXPECT_EQ(*failed, "ClientError");
  {
    // A refusing server keeps its port: a test process running beside it
    // must not get it and answer the reconnecting clients instead.
    asio::io_context io;
    asio::ip::tcp::acceptor other(io);
    other.open(asio::ip::tcp::v4());
    asio::error_code ec;
    other.bind(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), login->Port()), ec);
    EXPECT_EQ(ec, asio::error::address_in_use);
  }
  login->SetFault({FaultKind::AcceptAndClose});
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), login->Port()));
  std::array<std::uint8_t, 4> some{};
  asio::error_code ec;
  s.read_some(asio::buffer(some), ec);
  EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
  login->ClearFault();
  EXPECT_TRUE(DeviceLogin("dev-back"));
}

TEST_F(ServerInputThreads, TheSampleDataReadsThroughTheRecordReaders) {
  ASSERT_TRUE(samples.NewPlayer);
  EXPECT_EQ(samples.NewPlayer->CharacterLevel, 1);
  // The fields the cache's load-time repairs read are there.
  EXPECT_FALSE(samples.NewPlayer->Pets.empty());
  EXPECT_FALSE(samples.NewPlayer->CardDecks.empty());
  EXPECT_FALSE(samples.NewPlayer->HotpotSlots.empty());
  EXPECT_FALSE(samples.NewPlayer->CookingSlots.empty());
  EXPECT_FALSE(samples.NewPlayer->DailyTaskSlots.empty());
  EXPECT_FALSE(samples.NewPlayer->SoloAdventureItems.empty());
  ASSERT_TRUE(samples.NewPlayer->CharacterAbility);
  // The challenge cat counts its chest's stars: a new player's holds none
  // at its first opening.
  ASSERT_TRUE(samples.NewPlayer->ChallengeChest);
  EXPECT_EQ(samples.NewPlayer->ChallengeChest->Value, 0);
  EXPECT_EQ(samples.NewPlayer->ChallengeChest->Times, 0);
  // Guilds open at a higher level: a new player is in none.
  EXPECT_FALSE(samples.NewPlayer->Guild && !Vessa::IsNullOrEmpty(samples.NewPlayer->Guild->GuildId));
  ASSERT_TRUE(samples.SeasonedPlayer && samples.SeasonedPlayer->Guild);
  EXPECT_EQ(samples.SeasonedPlayer->Guild->GuildId, samples.Guild->Id);
  ASSERT_TRUE(samples.SecondPlayer);
  EXPECT_EQ(samples.SecondPlayer->PlayerName, "Pepper Rival");
  // One message of each kind, newest first, and the seasoned player's own
  // card request; each card request carries its request record.
  ASSERT_EQ(samples.GuildMessages.size(), 5u);
  EXPECT_EQ(samples.GuildMessages[0]->Id, "msg-sample-4");
  ASSERT_TRUE(samples.GuildMessages[0]->CardRequest);
  EXPECT_EQ(samples.GuildMessages[0]->CardRequest->Card, "Tide");
  ASSERT_TRUE(samples.GuildMessages[1]->CardRequest);
  EXPECT_EQ(samples.GuildMessages[1]->CardRequest->PlayerId, samples.SeasonedPlayer->Id);
  ASSERT_TRUE(samples.GuildMessages[2]->Replay);
  ASSERT_TRUE(samples.GuildMessages[3]->Notice);
  EXPECT_EQ(samples.GuildMessages[4]->Message, "Who wants a rematch?");
  // Every other guild's whole record, in the briefs' order.
  ASSERT_EQ(samples.OtherGuildData.size(), samples.OtherGuilds.size());
  for (std::size_t i = 0; i < samples.OtherGuilds.size(); ++i) {
    EXPECT_EQ(samples.OtherGuildData[i]->Id, samples.OtherGuilds[i]->Id);
    EXPECT_EQ(static_cast<std::int32_t>(samples.OtherGuildData[i]->Members.size()),
              samples.OtherGuilds[i]->MemberCount);
  }
  ASSERT_EQ(samples.SeasonedIslands.size(), 2u);
  EXPECT_TRUE(samples.SeasonedIslands[0]->GetIsDefending(samples.SeasonedPlayer->Id, SampleIslandReference()))
      << "the first island is in its defend phase at the reference time";
  EXPECT_ANY_THROW(LoadSamples(DefaultSamplesFolder() + "/missing"));
}

// A damaged samples folder (a folder where a sample belongs, or a sample cut
// short) stops the load with an error that names the file, which the local
// mode prints before it refuses to start: a stream over a folder used to
// throw the library's own read error, naming nothing.
TEST(ServerSamplesTest, ADamagedSampleStopsTheLoadNamingTheFile) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/dudod-samples-XXXXXX";
  const fs::path root = mkdtemp(tmpl);
  const fs::path folder = root / "servers";
  fs::copy(DefaultSamplesFolder(), folder, fs::copy_options::recursive);
  std::vector<std::string> names = {"new_player.json", "seasoned_player.json", "second_player.json",
                                    "guild.json",      "guild_messages.json",  "other_guilds.json",
                                    "resource_islands.json", "tv_replays.json", "battle_match.json"};
  for (const auto& e : fs::directory_iterator(folder / "guilds")) names.push_back("guilds/" + e.path().filename().string());
  ASSERT_GT(names.size(), 9u) << "the other guilds' records are read too";
  const auto errorOf = [&] {
    try {
      (void)LoadSamples(folder.string());
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("<loaded>");
  };
  ASSERT_EQ(errorOf(), "<loaded>");
  for (const auto& name : names) {
    const fs::path file = folder / name;
    const fs::path kept = root / "kept";
    fs::rename(file, kept);
    fs::create_directory(file);
    const std::string asFolder = errorOf();
    EXPECT_EQ(asFolder.rfind("unreadable sample \"" + file.string() + "\" is a folder", 0), 0u) << asFolder;
    fs::remove(file);

    const auto size = fs::file_size(kept);
    fs::copy_file(kept, file);
    fs::resize_file(file, size / 2);
    EXPECT_EQ(errorOf(), "malformed sample " + file.string()) << name << " cut short";
    fs::remove(file);
    fs::rename(kept, file);
  }
  EXPECT_EQ(errorOf(), "<loaded>");
  fs::remove_all(root);
}

}  // namespace
}  // namespace Vavovi::Servers::Testing

namespace Vavovi::Servers::Testing {
namespace {

// The fuzz target's seeds: a selector byte (0 login, 1 game, 2 guild), then
// frames of the client's requests without cipher. Set DUDOD_UPDATE_FIXTURES=1
// to write them again; otherwise every seed must still be served whole.
TEST_F(ServerInputThreads, TheSessionFuzzSeedsAreServedWhole) {
  const auto codec = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, nullptr);
  auto frames = [&](std::uint8_t selector, std::vector<Boxed> bodies) {
    Bytes out{selector};
    std::int32_t channel = 1;
    for (const auto& b : bodies) {
      const auto f = Frame(*codec, b, channel++);
      out.insert(out.end(), f.begin(), f.end());
    }
    return out;
  };
  auto device = LoginRequest<LoginModel::AndroidMachineCodeLoginV2>();
  device->UserId = "fuzz-device";
  auto reg = LoginRequest<LoginModel::RegisterV2>();
  reg->UserId = "fuzz";
  reg->Password = "fuzz-pass";
  auto pass = LoginRequest<LoginModel::PasswordLoginV2>();
  pass->UserId = "fuzz";
  pass->Password = "fuzz-pass";
  auto gameLogin = std::make_shared<Protocol::GameLogin>();
  gameLogin->PlayerId = 5'000'000'001LL;
  gameLogin->MD5 = "0123456789abcdef0123456789abcdef";
  auto info = std::make_shared<Protocol::GetPlayerPublicInfo>();
  info->PlayerId = 5'000'000'777LL;
  auto guildLogin = std::make_shared<GuildProtocol::GuildLogin>();
  guildLogin->PlayerId = 5'000'000'001LL;
  guildLogin->GuildId = "guild-loopback";
  const std::pair<const char*, Bytes> seeds[] = {
      {"login_version", frames(0, {Boxed(LoginRequest<LoginModel::CheckVersionV2>())})},
      {"login_device", frames(0, {Boxed(device)})},
      {"login_register_password", frames(0, {Boxed(reg), Boxed(pass)})},
      {"game_heartbeat", frames(1, {Boxed(std::make_shared<Protocol::HeartBeat>())})},
      {"game_login_requests", frames(1, {Boxed(gameLogin), Boxed(info)})},
      {"guild_login_heartbeat", frames(2, {Boxed(guildLogin), Boxed(std::make_shared<GuildProtocol::GuildHeartBeat>())})},
  };
  const std::string folder = DUDOD_SESSION_SEEDS;
  const bool update = std::getenv("DUDOD_UPDATE_FIXTURES") != nullptr;
  ServerSettings plain = Settings(false);
  LoginServer loginPlain(plain, loginDigests);
  GameServer gamePlain(GameServerSettings{plain, loginDigests, guildDigests, salt, false, samples});
  GuildServer guildPlain(GuildServerSettings{plain, guildDigests, samples});
  LoopbackServer* servers[] = {&loginPlain, &gamePlain, &guildPlain};
  for (const auto& [name, bytes] : seeds) {
    SCOPED_TRACE(name);
    const std::string path = folder + "/" + name;
    if (update) std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(path, std::ios::binary);
    const Bytes stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(stored.empty()) << "missing seed " << path;
    SessionCore session(*servers[stored[0] % 3], 1);
    const auto steps = session.Receive(std::span(stored).subspan(1));
    EXPECT_FALSE(session.MustClose());
    EXPECT_FALSE(steps.empty()) << "every request is answered";
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing

namespace Vavovi::Servers::Testing {
namespace {

TEST_F(ServerInputThreads, ACipherThatCannotBeMadeIsRefusedAtConstruction) {
  struct Case {
    const char* Name;
    Vessa::NullableString Key, Iv;
  };
  const std::string key = keys->KeyPart(), iv = keys->IvPart();
  const Case cases[] = {
      {"a key without IV", key, std::nullopt},
      {"an IV without key", std::nullopt, iv},
      {"a short key", key.substr(0, 31), iv},
      {"a long IV", key, iv + "x"},
      {"a key with a space", " " + key.substr(1), iv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ServerSettings s = Settings(false);
    s.CipherKey = c.Key;
    s.CipherIv = c.Iv;
    EXPECT_THROW(LoginServer(s, loginDigests), std::invalid_argument);
  }
  ServerSettings good = Settings(true);
  EXPECT_NO_THROW(LoginServer(good, loginDigests));
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
