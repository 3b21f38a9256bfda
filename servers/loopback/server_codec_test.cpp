// A session's codec against the client's: every frame it writes, kept head
// or not, unpacks to exactly the document it was given, and the client's
// chain reads it; the element splice gives the record writer's own bytes and
// refuses documents that do not walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/net/aes_transform.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/lz4_codec.h"
#include "model/config/shop_config.h"
#include "model/player/guild_membership.h"
#include "model/quests/reward_strategies.h"
#include "protocol/messages/login_messages.h"
#include "servers/loopback/server_codec.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi::Servers {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Vessa::Boxed;
using Vessa::Networking::AesCbcTransform;
using Vessa::Networking::AesKey;

class ServerCodecTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegisterServerFamilies();
    samples = new ServerSamples(LoadSamples(DefaultSamplesFolder()));
  }
  static void TearDownTestSuite() {
    delete samples;
    samples = nullptr;
  }

  // A login answer with its save and the fields that change per login.
  static std::shared_ptr<Protocol::GameLoginResult> Answer(std::int32_t gold, const std::string& pubId,
                                                           const std::string& digest) {
    auto r = std::make_shared<Protocol::GameLoginResult>();
    r->Data = CloneRecord(samples->NewPlayer);
    r->Data->Gold = gold;
    r->PubId = pubId;
    r->GuildMD5 = digest;
    r->Guild = samples->Guild;
    return r;
  }
  static Bytes Document(const Boxed& body) {
    Vessa::BsonDataWriter writer;
    return BsonOf(writer, body);
  }
  // A login answer's server time and guild digest characters.
  static std::vector<PreparedDocument::Range> TimeAndDigest(const Bytes& document) {
    std::vector<PreparedDocument::Range> ranges;
    const auto time = TopElement(document, "ServerTime");
    const auto digest = TopElement(document, "GuildMD5");
    if (!time || !digest) return ranges;
    ranges.push_back({static_cast<std::size_t>(time->data() - document.data()) + 2 + 10, 8});
    ranges.push_back({static_cast<std::size_t>(digest->data() - document.data()) + 2 + 8 + 4, 32});
    return ranges;
  }
  // Where the save's element ends in a login answer's document.
  static std::size_t SaveEnd(const Bytes& document) {
    const auto element = TopElement(document, "Data");
    EXPECT_TRUE(element);
    return element ? static_cast<std::size_t>(element->data() - document.data()) + element->size() : 0;
  }
  // The document a frame's body unpacks to, the way the client's layers
  // undo it.
  static Bytes Unpack(const Bytes& body, const std::shared_ptr<const AesKey>& key) {
    Bytes plain = body;
    if (key) plain = AesCbcTransform(key->Key(), key->Iv(), AesCbcTransform::Direction::Decrypt).Transform(body);
    return Vessa::LZ4Codec::Unpickle(plain);
  }
  static Bytes Encode(ServerCodec& codec, const Boxed& body) {
    Vessa::BinaryDataWriter writer;
    writer.SetOffset(5);  // as the frame leaves room for its header
    codec.Encode(writer, body);
    const auto all = writer.ToBytes();
    return Bytes(all.begin() + 5, all.end());
  }

  static ServerSamples* samples;
};

ServerSamples* ServerCodecTest::samples = nullptr;

TEST_F(ServerCodecTest, EveryFrameUnpacksToItsDocumentWithItsStretchesKeptOrMadeAgain) {
  const Bytes first = Document(Boxed(Answer(100, "P42", std::string(32, 'a'))));
  const Bytes nextDigest = Document(Boxed(Answer(100, "P42", std::string(32, 'b'))));
  const Bytes otherSave = Document(Boxed(Answer(101, "P42", std::string(32, 'b'))));
  const Bytes longer = Document(Boxed(Answer(100, "P4242", std::string(32, 'b'))));
  auto withPort = Answer(100, "P42", std::string(32, 'c'));
  withPort->GuildPort = 7;
  const Bytes otherPort = Document(Boxed(withPort));
  ASSERT_EQ(first.size(), otherPort.size());
  auto small = std::make_shared<Protocol::HeartBeatResult>();
  const Bytes beat = Document(Boxed(small));
  // {"a": 1}: packed and padded, less than two cipher blocks.
  const Bytes tiny = {12, 0, 0, 0, 0x10, 'a', 0, 1, 0, 0, 0, 0};
  using Ranges = std::vector<PreparedDocument::Range>;
  const Ranges login = TimeAndDigest(first);
  ASSERT_EQ(login.size(), 2u);
  const std::size_t t = login[0].Offset, d = login[1].Offset, n = first.size();

  struct Step {
    const Bytes* Doc;
    Ranges Changing;  // none: packed whole (a plain record for `beat`)
    std::size_t Reused;  // stretches found kept
  };
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  const Case cases[] = {
      {"the same stretches again, another digest",
       {{&first, login, 0}, {&nextDigest, login, 3}, {&first, login, 3}}},
      {"a changed save packs the first stretch again", {{&first, login, 0}, {&otherSave, login, 2}, {&otherSave, login, 3}}},
      {"a changed middle stretch is packed again alone", {{&first, login, 0}, {&otherPort, login, 2}}},
      {"a changed length is packed again", {{&first, login, 0}, {&longer, TimeAndDigest(longer), 0}}},
      {"a plain record between keeps the stretches", {{&first, login, 0}, {&beat, {}, 0}, {&nextDigest, login, 3}}},
      {"a document packed whole between drops nothing", {{&first, login, 0}, {&first, {}, 0}, {&nextDigest, login, 3}}},
      {"a changing range first", {{&first, {{0, 4}}, 0}, {&nextDigest, {{0, 4}}, 0}}},
      {"only the closing zero changes", {{&first, {{n - 1, 1}}, 0}, {&first, {{n - 1, 1}}, 1}}},
      {"a changing range to the end", {{&first, {{n - 40, 40}}, 0}, {&first, {{n - 40, 40}}, 1}, {&nextDigest, {{n - 40, 40}}, 0}}},
      {"adjacent and empty ranges", {{&first, {{t, 4}, {t + 4, 4}, {d, 0}, {d, 32}}, 0}, {&nextDigest, {{t, 4}, {t + 4, 4}, {d, 0}, {d, 32}}, 3}}},
      {"ranges out of order are packed whole", {{&first, {{d, 32}, {t, 8}}, 0}, {&first, {{d, 32}, {t, 8}}, 0}}},
      {"a range past the end is packed whole", {{&first, {{n - 2, 5}}, 0}, {&first, {{n + 1, 0}}, 0}}},
      {"a document shorter than two cipher blocks", {{&tiny, {{7, 1}}, 0}, {&tiny, {{7, 1}}, 2}, {&tiny, {{4, 8}}, 0}}},
  };
  for (const bool cipher : {false, true}) {
    const std::shared_ptr<const AesKey> key = cipher ? AesKey::GenerateKeys() : nullptr;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (cipher ? ", enciphered" : ", not enciphered"));
      ServerCodec codec(key);
      // A session's frames come from WriteFrame, which copies the kept
      // cipher blocks into the frame itself: a twin codec given the same
      // documents must write the header and exactly Encode's bytes.
      ServerCodec framing(key);
      Bytes framed(7000, 0xCC);  // a reused array, larger than any frame here
      const auto client = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, key);
      for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = c.Steps[i];
        const Boxed body = s.Doc == &beat ? Boxed(small) : Boxed(std::make_shared<PreparedDocument>(*s.Doc, s.Changing));
        const Bytes frame = Encode(codec, body);
        framing.WriteFrame(framed, body, Vessa::Networking::TcpPacketFrame::HeaderByte(5, 3));
        EXPECT_EQ(framing.ReusedHead(), codec.ReusedHead());
        ASSERT_GE(framed.size(), 5u);
        EXPECT_EQ(framed[0], Vessa::Networking::TcpPacketFrame::HeaderByte(5, 3));
        std::uint32_t length = 0;
        for (std::size_t b = 0; b < 4; ++b) length |= static_cast<std::uint32_t>(framed[1 + b]) << (8 * b);
        EXPECT_EQ(length, frame.size());
        EXPECT_EQ(Bytes(framed.begin() + 5, framed.end()), frame);
        EXPECT_EQ(codec.ReusedStretches(), s.Reused);
        EXPECT_EQ(Unpack(frame, key), *s.Doc);
        if (s.Doc == &tiny) continue;  // not a message
        Vessa::NullableString type;
        Boxed read;
        ASSERT_TRUE(client->Decode(frame, 0, static_cast<std::int32_t>(frame.size()), type, read));
        EXPECT_TRUE(read.TryGetRef<Protocol::GameLoginResult>() || read.TryGetRef<Protocol::HeartBeatResult>());
      }
    }
  }
}

// A stamp stands for a comparison only while the document's stamp, size and
// changing ranges are the kept ones; any of them other, or no stamp, and the
// stretches are compared byte for byte. Every frame unpacks to its document.
TEST_F(ServerCodecTest, AStampReplacesTheComparisonOnlyForTheSameStampSizeAndRanges) {
  const Bytes first = Document(Boxed(Answer(100, "P42", std::string(32, 'a'))));
  const Bytes nextDigest = Document(Boxed(Answer(100, "P42", std::string(32, 'b'))));
  const Bytes longer = Document(Boxed(Answer(100, "P4242", std::string(32, 'b'))));
  using Ranges = std::vector<PreparedDocument::Range>;
  const Ranges login = TimeAndDigest(first), timeOnly = {login[0]};
  const std::uint64_t one = PreparedDocument::NewStamp(), two = PreparedDocument::NewStamp();
  ASSERT_NE(one, 0u);
  ASSERT_NE(one, two);
  struct Step {
    const Bytes* Doc;
    Ranges Changing;
    std::uint64_t Stamp;
    std::size_t Reused;   // stretches found kept
    std::size_t Stamped;  // of them, taken by the stamp
  };
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  const Case cases[] = {
      {"the same stamp again", {{&first, login, one, 0, 0}, {&nextDigest, login, one, 3, 3}, {&first, login, one, 3, 3}}},
      {"another stamp is compared", {{&first, login, one, 0, 0}, {&nextDigest, login, two, 3, 0}, {&first, login, two, 3, 3}}},
      {"no stamp is compared", {{&first, login, 0, 0, 0}, {&nextDigest, login, 0, 3, 0}}},
      {"the same stamp of another size", {{&first, login, one, 0, 0}, {&longer, TimeAndDigest(longer), one, 0, 0}}},
      {"the same stamp with other ranges", {{&first, login, one, 0, 0}, {&first, timeOnly, one, 1, 0}, {&first, timeOnly, one, 2, 2}}},
      {"a document packed whole between keeps the stamp",
       {{&first, login, one, 0, 0}, {&first, {}, one, 0, 0}, {&nextDigest, login, one, 3, 3}}},
  };
  for (const bool cipher : {false, true}) {
    const std::shared_ptr<const AesKey> key = cipher ? AesKey::GenerateKeys() : nullptr;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (cipher ? ", enciphered" : ", not enciphered"));
      ServerCodec codec(key);
      for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = c.Steps[i];
        const Bytes frame = Encode(codec, Boxed(std::make_shared<PreparedDocument>(*s.Doc, s.Changing, s.Stamp)));
        EXPECT_EQ(codec.ReusedStretches(), s.Reused);
        EXPECT_EQ(codec.StampedStretches(), s.Stamped);
        EXPECT_EQ(Unpack(frame, key), *s.Doc);
      }
    }
  }
}

// A stretch's block is joined to what comes before and after it wherever it
// is cut: changing ranges all over a login answer, each frame (made, then
// made from kept stretches with other changing bytes) unpacks to exactly its
// document.
TEST_F(ServerCodecTest, StretchesJoinWhereverTheDocumentIsCut) {
  const Bytes first = Document(Boxed(Answer(100, "P42", std::string(32, 'a'))));
  for (const bool cipher : {false, true}) {
    const std::shared_ptr<const AesKey> key = cipher ? AesKey::GenerateKeys() : nullptr;
    ServerCodec codec(key);
    for (std::size_t at = 5; at + 300 < first.size(); at += 53) {
      SCOPED_TRACE("ranges at " + std::to_string(at) + (cipher ? ", enciphered" : ", not enciphered"));
      const std::vector<PreparedDocument::Range> changing{{at, 1 + at % 17}, {at + 150, 9}, {at + 290, 3}};
      Bytes other = first;
      for (const auto& r : changing)
        for (std::size_t i = 0; i < r.Length; ++i) other[r.Offset + i] ^= 0x5A;
      EXPECT_EQ(Unpack(Encode(codec, Boxed(std::make_shared<PreparedDocument>(first, changing))), key), first);
      EXPECT_EQ(Unpack(Encode(codec, Boxed(std::make_shared<PreparedDocument>(other, changing))), key), other);
      EXPECT_EQ(codec.ReusedStretches(), 4u);
    }
    // A kept first stretch followed by every length of tail: whatever
    // follows the kept cipher blocks, a whole block or less, enciphering
    // goes on from the right one.
    // Documents of other lengths end the first stretch's block at other
    // places within a cipher block.
    for (std::size_t pubId = 1; pubId <= 16; ++pubId) {
      const Bytes document = Document(Boxed(Answer(100, std::string(pubId, '4'), std::string(32, 'a'))));
      for (std::size_t tail = 0; tail <= 24; ++tail) {
        SCOPED_TRACE("a tail of " + std::to_string(tail) + " after " + std::to_string(document.size()) +
                     (cipher ? " bytes, enciphered" : " bytes, not enciphered"));
        const std::vector<PreparedDocument::Range> changing{{document.size() - tail, tail}};
        ServerCodec fresh(key);
        EXPECT_EQ(Unpack(Encode(fresh, Boxed(std::make_shared<PreparedDocument>(document, changing))), key), document);
        EXPECT_EQ(Unpack(Encode(fresh, Boxed(std::make_shared<PreparedDocument>(document, changing))), key), document);
        EXPECT_TRUE(fresh.ReusedHead());
      }
    }
  }
}

// Small documents go as one run of literals: around the run lengths whose
// encoding takes another byte (15) and the size where packing starts (128),
// each frame unpacks through the client's layers to its document.
TEST_F(ServerCodecTest, SmallDocumentsUnpackWholeAroundEveryLengthBoundary) {
  for (const bool cipher : {false, true}) {
    const std::shared_ptr<const AesKey> key = cipher ? AesKey::GenerateKeys() : nullptr;
    ServerCodec codec(key);
    for (const std::size_t size : {13u, 14u, 15u, 16u, 17u, 126u, 127u, 128u, 129u, 300u}) {
      SCOPED_TRACE(std::to_string(size) + (cipher ? " bytes, enciphered" : " bytes, not enciphered"));
      // {"a": "xx…"} of `size` bytes.
      const std::size_t chars = size - 13;
      Bytes document = {0, 0, 0, 0, 0x02, 'a', 0};
      const auto stringLength = static_cast<std::uint32_t>(chars + 1);
      for (int i = 0; i < 4; ++i) document.push_back(static_cast<std::uint8_t>(stringLength >> (8 * i)));
      document.insert(document.end(), chars, 'x');
      document.push_back(0);
      document.push_back(0);
      ASSERT_EQ(document.size(), size);
      document[0] = static_cast<std::uint8_t>(size & 0xFF);
      document[1] = static_cast<std::uint8_t>(size >> 8);
      EXPECT_EQ(Unpack(Encode(codec, Boxed(std::make_shared<PreparedDocument>(document, std::vector<PreparedDocument::Range>{}))), key), document);
    }
  }
}

// The game server moves the answer's changing fields last; the client finds
// fields by name, so it reads the same record either way.
TEST_F(ServerCodecTest, TheClientReadsAPreparedAnswerAsTheRecordItWasMadeFrom) {
  const auto answer = Answer(555, "P9", std::string(32, 'c'));
  answer->ServerTime = Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  const auto key = AesKey::GenerateKeys();
  const Bytes document = Document(Boxed(answer));
  Bytes moved = document;
  ASSERT_TRUE(MoveTopElementLast(moved, "ServerTime"));
  ASSERT_TRUE(MoveTopElementLast(moved, "GuildMD5"));
  ASSERT_NE(moved, document);
  const auto client = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, key);
  for (const Bytes* sent : {&document, static_cast<const Bytes*>(&moved)}) {
    SCOPED_TRACE(sent == &document ? "as written" : "the changing fields last");
    ServerCodec codec(key);
    for (int i = 0; i < 2; ++i) {
      const Bytes frame = Encode(codec, Boxed(std::make_shared<PreparedDocument>(*sent, TimeAndDigest(*sent))));
      EXPECT_EQ(codec.ReusedHead(), i == 1);
      Vessa::NullableString type;
      Boxed read;
      ASSERT_TRUE(client->Decode(frame, 0, static_cast<std::int32_t>(frame.size()), type, read));
      const auto r = read.TryGetRef<Protocol::GameLoginResult>();
      ASSERT_TRUE(r);
      ASSERT_TRUE(r->Data);
      EXPECT_EQ(r->Data->Gold, 555);
      EXPECT_EQ(r->PubId, "P9");
      EXPECT_EQ(r->ServerTime, answer->ServerTime);
      EXPECT_EQ(r->GuildMD5, std::string(32, 'c'));
      EXPECT_EQ(Document(read), document) << "read back, it writes the record writer's bytes";
    }
  }
}

TEST_F(ServerCodecTest, AnElementMovedLastKeepsTheOthersInOrderAndTheLength) {
  // {"a": int32 1, "b": "xy", "c": null}
  const Bytes original = {25, 0, 0, 0, 0x10, 'a', 0, 1, 0, 0, 0, 0x02, 'b', 0, 3, 0, 0, 0, 'x', 'y', 0, 0x0A, 'c', 0, 0};
  const Bytes a(original.begin() + 4, original.begin() + 11), b(original.begin() + 11, original.begin() + 21),
      c(original.begin() + 21, original.begin() + 24);
  auto join = [](std::initializer_list<const Bytes*> parts) {
    Bytes out = {25, 0, 0, 0};
    for (const Bytes* p : parts) out.insert(out.end(), p->begin(), p->end());
    out.push_back(0);
    return out;
  };
  struct Case {
    const char* Key;
    Bytes Expected;
  };
  const Case cases[] = {{"a", join({&b, &c, &a})}, {"b", join({&a, &c, &b})}, {"c", original}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Key);
    Bytes document = original;
    ASSERT_TRUE(MoveTopElementLast(document, k.Key));
    EXPECT_EQ(document, k.Expected);
    EXPECT_TRUE(TopElement(document, "a") && TopElement(document, "b") && TopElement(document, "c")) << "still walks";
  }
  Bytes document = original;
  EXPECT_FALSE(MoveTopElementLast(document, "d"));
  EXPECT_EQ(document, original) << "an absent element changes nothing";
}

// The codec deciphers and reads every request of a session on its own,
// whatever came before it: requests of every length around the cipher
// blocks, and between them bodies that do not decipher or whose document
// does not read, which fail alone.
TEST_F(ServerCodecTest, EachRequestOfASessionIsReadOnItsOwnWhateverCameBefore) {
  const auto key = AesKey::GenerateKeys();
  ServerCodec codec(key);
  const auto client = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, key);
  // One block whose plaintext ends in 0, which no padding does.
  Bytes badPadding = AesCbcTransform(key->Key(), key->Iv(), AesCbcTransform::Direction::Encrypt).Transform(Bytes(16, 0));
  badPadding.resize(16);
  const Bytes partBlock(17, 0x5A);
  for (std::size_t n = 0; n < 40; ++n) {
    SCOPED_TRACE("digest of " + std::to_string(n) + " characters");
    auto request = std::make_shared<Protocol::GameLogin>();
    request->PlayerId = static_cast<std::int64_t>(n) + 1;
    request->MD5 = std::string(n, 'x');
    Vessa::BinaryDataWriter writer;
    client->Encode(writer, Boxed(request));
    const Bytes body = writer.ToBytes();
    Vessa::NullableString type;
    Boxed read;
    ASSERT_TRUE(codec.Decode(body, 0, static_cast<std::int32_t>(body.size()), type, read));
    const auto r = read.TryGetRef<Protocol::GameLogin>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PlayerId, request->PlayerId);
    EXPECT_EQ(r->MD5, request->MD5);
    const Bytes& bad = n % 2 == 0 ? badPadding : partBlock;
    EXPECT_THROW(codec.Decode(bad, 0, static_cast<std::int32_t>(bad.size()), type, read), std::exception);
    // A body that deciphers and unpacks to a document that does not read
    // (its stated length lies) fails alone too, and the next request of
    // another type reads as itself.
    Bytes lying = Document(Boxed(request));
    lying[0] = static_cast<std::uint8_t>(lying[0] + 100);
    Bytes lyingBody = AesCbcTransform(key->Key(), key->Iv(), AesCbcTransform::Direction::Encrypt)
                          .Transform(Vessa::LZ4Codec::Pickle(lying));
    EXPECT_THROW(codec.Decode(lyingBody, 0, static_cast<std::int32_t>(lyingBody.size()), type, read), std::exception);
    Vessa::BinaryDataWriter beatWriter;
    client->Encode(beatWriter, Boxed(std::make_shared<Protocol::HeartBeat>()));
    const Bytes beat = beatWriter.ToBytes();
    ASSERT_TRUE(codec.Decode(beat, 0, static_cast<std::int32_t>(beat.size()), type, read));
    EXPECT_TRUE(read.TryGetRef<Protocol::HeartBeat>());
    EXPECT_EQ(type, "Vavovi.Protocol.HeartBeat");
    // The login read before holds nothing of the reader the decodes after
    // it loaded again (a digest of 16 characters or more lives outside the
    // text itself).
    EXPECT_EQ(r->PlayerId, request->PlayerId);
    EXPECT_EQ(r->MD5, request->MD5);
  }
  Vessa::NullableString type;
  Boxed read;
  EXPECT_THROW(codec.Decode(Bytes{}, 0, 0, type, read), std::exception) << "an empty body";
}

TEST_F(ServerCodecTest, ASplicedElementGivesTheWritersBytesForTheWholeRecord) {
  struct Case {
    const char* Name;
    std::function<void(Model::GameData&)> Change;
  };
  const Case cases[] = {
      {"the sample", [](Model::GameData&) {}},
      {"without a guild", [](Model::GameData& s) { s.Guild = nullptr; }},
      {"another guild", [](Model::GameData& s) {
         s.Guild = std::make_shared<Model::PlayerGuildData>();
         s.Guild->GuildId = "guild-other";
       }},
      {"other numbers", [](Model::GameData& s) {
         s.Diamond = 1'000'000;
         s.Vitality = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto whole = Answer(7, "P1", std::string(32, 'd'));
    c.Change(*whole->Data);
    const Bytes expected = Document(Boxed(whole));
    auto probe = std::make_shared<Protocol::GameLoginResult>();
    probe->Data = whole->Data;
    const Bytes probeDocument = Document(Boxed(probe));
    const auto element = TopElement(probeDocument, "Data");
    ASSERT_TRUE(element);
    whole->Data = nullptr;
    const auto spliced = ReplaceTopElement(Document(Boxed(whole)), "Data", *element);
    ASSERT_TRUE(spliced);
    EXPECT_EQ(spliced->Bytes, expected);
    EXPECT_EQ(spliced->ElementEnd, SaveEnd(expected));
  }
}

TEST_F(ServerCodecTest, TheElementWalkRefusesWhatDoesNotWalk) {
  // {"a": int32 1, "b": "xy", "c": null}
  const Bytes good = {27, 0, 0, 0, 0x10, 'a', 0, 1, 0, 0, 0, 0x02, 'b', 0, 3, 0, 0, 0, 'x', 'y', 0, 0x0A, 'c', 0, 0};
  Bytes fixed = good;
  fixed[0] = static_cast<std::uint8_t>(good.size());
  ASSERT_TRUE(TopElement(fixed, "a"));
  EXPECT_EQ(TopElement(fixed, "b")->size(), 10u);
  EXPECT_EQ(TopElement(fixed, "c")->size(), 3u);
  EXPECT_FALSE(TopElement(fixed, "d")) << "absent";
  EXPECT_FALSE(TopElement(fixed, "")) << "absent";

  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Break;
  };
  const Case cases[] = {
      {"a stated length that is not the size", [](Bytes& b) { b[0] += 1; }},
      {"no closing zero", [](Bytes& b) { b.back() = 1; }},
      {"a string longer than the document", [](Bytes& b) { b[14] = 200; }},
      {"an element type the writer never emits", [](Bytes& b) { b[11] = 0x07; }},
      {"a key without its end", [](Bytes& b) { b = {7, 0, 0, 0, 0x10, 'c', 0}; }},
      {"too short for a document", [](Bytes& b) { b.resize(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes broken = fixed;
    c.Break(broken);
    EXPECT_FALSE(TopElement(broken, "c"));
    EXPECT_FALSE(ReplaceTopElement(broken, "c", std::span<const std::uint8_t>(fixed).subspan(21, 3)));
    Bytes moved = broken;
    EXPECT_FALSE(MoveTopElementLast(moved, "c"));
    EXPECT_EQ(moved, broken) << "left as it was";
  }
}

}  // namespace
}  // namespace Vavovi::Servers

namespace Vavovi::Servers {
namespace {

// The shop's advert rewards reach the login answer as reward entries of any
// kind: in a list, and as a single field of the reward group. Both must
// encode and read back as the client reads them.
TEST(ServerCodecRewardEntriesTest, ALoginAnswerWithTheShopsAdvertRewardsEncodesAndReadsBack) {
  RegisterServerFamilies();
  auto gold = [](std::int32_t value) {
    auto r = std::make_shared<Model::RewardItemCurrency>();
    r->Currency = Model::CurrencyTypes::Gold;
    r->Value = value;
    return r;
  };
  auto group = [&](std::int32_t value) {
    auto g = std::make_shared<Model::DailyAdsRewardConfig>();
    g->DailyAdsCheckPoint1 = 2;
    g->DailyAdsReward1 = gold(value);
    return g;
  };
  struct Case {
    const char* name;
    std::function<void(Model::ShopConfig&)> fill;
    std::int32_t expected;  // the first group's first reward, as read back
  };
  const std::vector<Case> cases = {
      {"the opening group alone", [&](Model::ShopConfig& s) { s.DailyAdsRewardInit = group(25); }, 25},
      {"a list of groups", [&](Model::ShopConfig& s) { s.DailyAdsRewards = {group(30), group(40)}; }, 30},
      {"both", [&](Model::ShopConfig& s) {
         s.DailyAdsRewardInit = group(15);
         s.DailyAdsRewards = {group(50)};
       }, 15},
  };
  const auto key = AesKey::GenerateKeys();
  const auto client = Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, key);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = std::make_shared<Protocol::GameLoginResult>();
    answer->Shop = std::make_shared<Model::ShopConfig>();
    answer->Shop->DailyAdsEnabeld = true;
    c.fill(*answer->Shop);
    ServerCodec codec(key);
    Vessa::BinaryDataWriter writer;
    writer.SetOffset(5);
    ASSERT_NO_THROW(codec.Encode(writer, Boxed(answer)));
    const auto all = writer.ToBytes();
    const Bytes frame(all.begin() + 5, all.end());
    Vessa::NullableString type;
    Boxed read;
    ASSERT_TRUE(client->Decode(frame, 0, static_cast<std::int32_t>(frame.size()), type, read));
    const auto r = read.TryGetRef<Protocol::GameLoginResult>();
    ASSERT_TRUE(r && r->Shop);
    const auto& shop = *r->Shop;
    const auto first = shop.DailyAdsRewardInit ? shop.DailyAdsRewardInit
                                               : (shop.DailyAdsRewards.empty() ? nullptr : shop.DailyAdsRewards[0]);
    ASSERT_TRUE(first);
    const auto reward = std::dynamic_pointer_cast<Model::RewardItemCurrency>(first->DailyAdsReward1);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Value, c.expected);
    EXPECT_EQ(shop.DailyAdsRewards.size(), answer->Shop->DailyAdsRewards.size());
  }
}

}  // namespace
}  // namespace Vavovi::Servers
