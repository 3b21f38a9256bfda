/*
 * Runs the codec chains as a client would: a message is encoded behind a filler header, and the
 * bytes after the header are decoded and compared. Several tests walk kChains, so that each body
 * encoding meets each mix of LZ4 and AES. Others put RawFormatter under a single layer, or build
 * the expected bytes with the writers, LZ4Codec and CryptoHelper on their own. The rest feed
 * bodies that are malformed, cut, empty or out of range, and run codecs on several threads. The
 * fixture registers the record family first, since encoding a message of an unregistered type is
 * an error.
 */
#include "framework/net/packet_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_helper.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/cryptographic_exception.h"
#include "framework/net/packet_body_codecs.h"
#include "framework/net/packet_codec_records_test.h"
#include "framework/net/packet_wrap_codecs.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/data_exception.h"
#include "framework/types/json_data.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/object_type.h"

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;
using CodecTest::LoginRequest;

// A layer that rewinds past the start of the body would overwrite some of these bytes, which the
// header checks then notice.
constexpr std::uint8_t kHeaderFill = 0xEE;
// Not a multiple of 16, so the body starts off the AES block grid of the buffer, and a layer that
// counted blocks from the buffer's start would be caught.
constexpr std::int32_t kHeader = 5;

// The key text has 32 characters and the IV 16, one of the size pairs AES accepts. Each call makes
// a new object with equal contents, so two chains can share the key's value without sharing the
// key.
std::shared_ptr<const AesKey> TestKey() {
  return std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
}

// Takes two digits at a time: "0489" gives 0x04 and 0x89. The bound `i + 1` drops a last unpaired
// digit instead of reading past the text.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The list runs in steps of seven from below zero, so 5 numbers give -3, 4, 11, 18, 25 and both
// signs are sent. With `numbers` 0 the list stays empty.
std::shared_ptr<LoginRequest> Login(std::string account, int numbers) {
  auto msg = std::make_shared<LoginRequest>();
  msg->Account = std::move(account);
  msg->Version = 42;
  for (int i = 0; i < numbers; ++i) msg->Numbers.push_back(i * 7 - 3);
  return msg;
}

// Encodes behind a reserved header, as the transport does, starting from a
// small buffer so that every layer has to grow it.
Bytes EncodeAt(PacketFormatter& formatter, const Boxed& obj, std::int32_t start = kHeader) {
  BinaryDataWriter writer(8);
  for (std::int32_t i = 0; i < start; ++i) writer.WriteByte(kHeaderFill);
  formatter.Encode(writer, obj);
  return writer.ToBytes();
}

// Holds only for packets encoded with the default start; one shorter than kHeader would make the
// range invalid.
Bytes BodyOf(const Bytes& packet) { return Bytes(packet.begin() + kHeader, packet.end()); }

using CodecTest::RawFormatter;

// Has a type name but is left out of RegisterCodecTestFamily, so that encoding one has to fail.
struct Unregistered final : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(Unregistered, "NetTest.Unregistered", nullptr)

class PacketFormatterTest : public ::testing::Test {
protected:
  void SetUp() override { CodecTest::RegisterCodecTestFamily(); }
};

// `format` picks the body codec and the two flags the layers around it; `name` only labels
// failures.
struct Chain {
  const char* name;
  PacketFormats format;
  bool compressed;
  bool enciphered;
};
// Three encodings times four mixes of layers, 12 rows. A new encoding or layer needs its rows
// here, or the tests that loop over the table pass it by.
constexpr Chain kChains[] = {
    {"binary", PacketFormats::Binary, false, false},     {"bson", PacketFormats::Bson, false, false},
    {"json", PacketFormats::Json, false, false},         {"binary+lz4", PacketFormats::Binary, true, false},
    {"bson+lz4", PacketFormats::Bson, true, false},      {"json+lz4", PacketFormats::Json, true, false},
    {"binary+aes", PacketFormats::Binary, false, true},  {"bson+aes", PacketFormats::Bson, false, true},
    {"json+aes", PacketFormats::Json, false, true},      {"binary+lz4+aes", PacketFormats::Binary, true, true},
    {"bson+lz4+aes", PacketFormats::Bson, true, true},   {"json+lz4+aes", PacketFormats::Json, true, true},
};

// Passing no key is what leaves the AES layer out. Each call builds a new chain, so no test meets
// the kept readers and writers of another.
std::shared_ptr<PacketFormatter> Make(const Chain& c) {
  return PacketFormatter::CreatePacketFormatter(c.format, c.compressed, c.enciphered ? TestKey() : nullptr);
}

TEST_F(PacketFormatterTest, EveryChainRoundTripsBehindAnUntouchedHeader) {
  for (const Chain& c : kChains) {
    // 0 sends an empty list, 3 a short body and 3000 one far beyond the writer's first 8 bytes, so
    // growing the buffer is covered as well.
    for (const int numbers : {0, 3, 3000}) {
      SCOPED_TRACE(std::string(c.name) + " numbers=" + std::to_string(numbers));
      const auto formatter = Make(c);
      // The last letter takes two bytes in UTF-8, so a codec that counted letters instead of bytes
      // would lose the end of the text.
      const auto sent = Login("ana\xC3\xAF", numbers);
      const Bytes packet = EncodeAt(*formatter, Boxed(sent));
      // Stops the test if a codec wrote nothing, before the length of the body is worked out from
      // the packet's size.
      ASSERT_GT(packet.size(), static_cast<std::size_t>(kHeader));
      for (std::int32_t i = 0; i < kHeader; ++i) EXPECT_EQ(packet[static_cast<std::size_t>(i)], kHeaderFill);
      NullableString typeName;
      Boxed obj;
      ASSERT_TRUE(formatter->Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, typeName,
                                    obj));
      EXPECT_EQ(typeName, NullableString("NetTest.LoginRequest"));
      EXPECT_TRUE(ObjectType::ObjectEquals(obj, Boxed(sent)));
    }
  }
}

// GetType tells only the outermost codec, so these rows say nothing of the order below it;
// LayersWrapTheBsonDocumentInOrder checks that. The values 17 and -1 match neither the Json nor
// the Bson case of the factory's switch and so must reach its default, the binary codec.
TEST_F(PacketFormatterTest, FactoryPicksTheBodyCodecAndPutsAesOutermost) {
  const struct {
    PacketFormats format;
    bool compressed;
    bool enciphered;
    // A reference, because types are compared by address below; a copy would never be equal.
    const Type& expected;
  } cases[] = {
      {PacketFormats::Default, false, false, BinaryPacketFormatter::StaticType()},
      {PacketFormats::Binary, false, false, BinaryPacketFormatter::StaticType()},
      {static_cast<PacketFormats>(17), false, false, BinaryPacketFormatter::StaticType()},
      {static_cast<PacketFormats>(-1), false, false, BinaryPacketFormatter::StaticType()},
      {PacketFormats::Bson, false, false, BsonPacketFormatter::StaticType()},
      {PacketFormats::Json, false, false, JsonPacketFormatter::StaticType()},
      {PacketFormats::Bson, true, false, LZ4PacketFormatter::StaticType()},
      {PacketFormats::Bson, false, true, AesPacketFormatter::StaticType()},
      {PacketFormats::Bson, true, true, AesPacketFormatter::StaticType()},
  };
  for (const auto& c : cases) {
    const auto f = PacketFormatter::CreatePacketFormatter(c.format, c.compressed, c.enciphered ? TestKey() : nullptr);
    EXPECT_EQ(&f->GetType(), &c.expected) << f->GetType().FullName();
  }
  EXPECT_EQ(&PacketFormatter::CreatePacketFormatter(PacketFormats::Default)->GetType(),
            &BinaryPacketFormatter::StaticType());
  EXPECT_EQ(&PacketFormatter::CreateCompressedPacketFormatter(std::make_shared<RawFormatter>())->GetType(),
            &LZ4PacketFormatter::StaticType());
}

// The layers nest body, LZ4, AES: deciphering with the one-shot helper and
// unpickling gives the BSON document the BSON writer makes on its own.
TEST_F(PacketFormatterTest, LayersWrapTheBsonDocumentInOrder) {
  const auto sent = Login("bo", 5);
  // The expected document and frame are made without any formatter, so a mistake in a codec cannot
  // turn up on both sides of the comparison.
  BsonDataWriter bson;
  ObjectType::WriteObject(&bson, Boxed(sent), false);
  const Bytes document = bson.ToBytes();
  const Bytes frame = LZ4Codec::Pickle(document);
  const auto key = TestKey();
  const auto decipher = [&](const Bytes& body) {
    return CryptoHelper::AesDecrypt(*key, body, 0, static_cast<std::int32_t>(body.size()));
  };

  // With no layers the body must be the document itself, byte for byte, with no length or tag
  // added by the codec.
  EXPECT_EQ(BodyOf(EncodeAt(*PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false, nullptr),
                            Boxed(sent))),
            document);
  EXPECT_EQ(BodyOf(EncodeAt(*PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr),
                            Boxed(sent))),
            frame);
  EXPECT_EQ(decipher(BodyOf(EncodeAt(*PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false, key),
                                     Boxed(sent)))),
            document);
  // Deciphering to the frame proves that LZ4 ran first. With the layers swapped, the body would
  // begin with a readable LZ4 frame and its deciphering could not give this result.
  const Bytes body = BodyOf(EncodeAt(*PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, key),
                                     Boxed(sent)));
  EXPECT_EQ(decipher(body), frame);
  // The frame's four length bytes are hidden in the first cipher block.
  EXPECT_FALSE(std::equal(frame.begin(), frame.begin() + 4, body.begin()));
}

TEST_F(PacketFormatterTest, AbsentPartsNameTheirParameter) {
  const auto raw = std::make_shared<RawFormatter>();
  // The row with both parts absent expects "key", which fixes the order of the checks in the AES
  // constructor: the key first, then the formatter.
  const struct {
    const char* expected;
    std::function<void()> build;
  } cases[] = {
      {"inner", [] { PacketFormatter::CreateCompressedPacketFormatter(nullptr); }},
      {"formatter", [] { LZ4PacketFormatter f(nullptr); }},
      {"key", [&] { AesPacketFormatter f(nullptr, raw); }},
      {"key", [] { AesPacketFormatter f(nullptr, nullptr); }},
      {"formatter", [] { AesPacketFormatter f(TestKey(), nullptr); }},
  };
  for (const auto& c : cases) {
    try {
      c.build();
      // Reached only when `build` did not throw; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), c.expected);
    }
  }
}

TEST_F(PacketFormatterTest, AesTakesKeysOf16To32BytesAndIvsOf16) {
  // AES has three key sizes, 16, 24 and 32 bytes, and nothing between them, so 31 fails just as 33
  // does. The IV is one cipher block, which makes 15 and 17 the nearest wrong lengths.
  const struct {
    std::size_t key, iv;
    bool ok;
  } cases[] = {{16, 16, true},  {24, 16, true},  {32, 16, true},  {0, 16, false},
               {31, 16, false}, {33, 16, false}, {32, 15, false}, {32, 0, false}, {32, 17, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.iv));
    // Built outside the expectations, so that the error has to come from the formatter's
    // constructor and not from AesKey.
    const auto key = std::make_shared<AesKey>(std::string(c.key, 'k'), std::string(c.iv, 'v'));
    if (c.ok) {
      EXPECT_NO_THROW(AesPacketFormatter(key, std::make_shared<RawFormatter>()));
    } else {
      EXPECT_THROW(AesPacketFormatter(key, std::make_shared<RawFormatter>()), CryptographicException);
    }
  }
}

// Expected ciphertexts made with the openssl command-line tool.
TEST_F(PacketFormatterTest, AesBodiesAreTheStandardCipherTextWithPkcs7Padding) {
  // PKCS#7 adds 1 to 16 bytes, never none: the empty text becomes one block of pure padding,
  // "hello" is filled up to one block, and the 16-byte text gains a whole second block, 32 bytes
  // in all.
  const struct {
    std::string plain;
    const char* cipherHex;
  } cases[] = {
      {"", "04989748156efd600d9acee2267dccc3"},
      {"hello", "4369f252d11fc8b9354b69708387bd81"},
      {"0123456789abcdef", "f44ed38b9e88242c45e55257c7c9d2493df26ef253de67972771896a87e22382"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    auto raw = std::make_shared<RawFormatter>();
    raw->Output = Ascii(c.plain);
    AesPacketFormatter aes(TestKey(), raw);
    const Bytes packet = EncodeAt(aes, Boxed());
    EXPECT_EQ(Bytes(packet.begin(), packet.begin() + kHeader), Bytes(kHeader, kHeaderFill));
    EXPECT_EQ(BodyOf(packet), FromHex(c.cipherHex));
    NullableString name;
    Boxed obj;
    ASSERT_TRUE(aes.Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, name, obj));
    // Received is what the AES layer passed inwards, so this shows that the padding was taken off
    // again and nothing else was.
    EXPECT_EQ(raw->Received, Ascii(c.plain));
  }
  for (const std::size_t n : {1u, 15u, 16u, 17u, 31u, 32u, 100u, 1000u}) {
    auto raw = std::make_shared<RawFormatter>();
    raw->Output = Bytes(n, 0x41);
    AesPacketFormatter aes(TestKey(), raw);
    // The division drops the remainder, so 15 gives 16, 16 gives 32, 17 gives 32 and 1000 gives
    // 1008. An exact multiple of 16 still grows by a block.
    EXPECT_EQ(BodyOf(EncodeAt(aes, Boxed())).size(), 16 * (n / 16 + 1)) << n;
  }
}

TEST_F(PacketFormatterTest, EveryAesPacketStartsAgainFromTheIv) {
  const auto formatter = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, TestKey());
  const auto sent = Boxed(Login("same", 40));
  const Bytes first = EncodeAt(*formatter, sent);
  // The same codec encodes the same message twice. Had the CBC state carried over, the second
  // packet would chain from the last cipher block of the first and differ from it.
  EXPECT_EQ(EncodeAt(*formatter, sent), first);
  const auto length = static_cast<std::int32_t>(first.size()) - kHeader;
  NullableString name;
  Boxed obj;
  Bytes damaged = first;
  // One changed byte in the last cipher block scrambles that whole plaintext block, padding
  // included, while the blocks before it still decipher well. The decode therefore fails late,
  // with part of the work done.
  damaged.back() ^= 0x5A;
  // The second round is the one that decodes after a failure; a single round would show only that
  // the error is raised.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(formatter->Decode(first, kHeader, length, name, obj));
    EXPECT_TRUE(ObjectType::ObjectEquals(obj, sent));
    // A packet that fails half-way leaves nothing behind for the next one.
    EXPECT_THROW(formatter->Decode(damaged, kHeader, length, name, obj), Exception);
  }
  // Another codec with the same key reads it: both sides share key and IV.
  EXPECT_TRUE(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, TestKey())
                  ->Decode(first, kHeader, length, name, obj));
}

TEST_F(PacketFormatterTest, CipherTextThatDoesNotDecipherIsAnError) {
  const auto formatter = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false, TestKey());
  const Bytes good = BodyOf(EncodeAt(*formatter, Boxed(Login("x", 1))));
  // CBC output with padding is at least one block and always whole blocks, so lengths 0, 15 and 17
  // cannot be valid. The last row keeps whole blocks but has lost the one that held the padding.
  // The slices need `good` to be longer than 16 bytes, which the type name in the document
  // ensures.
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"empty", {}},
      {"one short of a block", Bytes(good.begin(), good.begin() + 15)},
      {"a block and one byte", Bytes(good.begin(), good.begin() + 17)},
      {"cut by a block", Bytes(good.begin(), good.end() - 16)},
  };
  for (const auto& c : cases) {
    NullableString name;
    Boxed obj;
    EXPECT_THROW(formatter->Decode(c.body, 0, static_cast<std::int32_t>(c.body.size()), name, obj), Exception)
        << c.what;
  }
  // Same length and same IV with only the first four characters changed, so the key is accepted
  // and the failure comes from what the body deciphers to.
  const auto otherKey = std::make_shared<AesKey>("ZZZZ456789abcdef0123456789abcdef", "fedcba9876543210");
  NullableString name;
  Boxed obj;
  EXPECT_THROW(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false, otherKey)
                   ->Decode(good, 0, static_cast<std::int32_t>(good.size()), name, obj),
               Exception);
}

// A body written straight with a writer of each encoding.
Bytes WriteBody(PacketFormats format, const std::function<void(IDataWriter&)>& write) {
  switch (format) {
    case PacketFormats::Bson: {
      BsonDataWriter w;
      write(w);
      return w.ToBytes();
    }
    case PacketFormats::Json: {
      JsonDataWriter w;
      write(w);
      // ToString may give no text; that becomes a body of no bytes.
      return Ascii(w.ToString(false).value_or(""));
    }
    default: {
      BinaryDataWriter w;
      write(w);
      return w.ToBytes();
    }
  }
}

// These bodies are well formed, so the answer is false and not an exception. The list is readable
// and made of known messages; it is refused only because ReadMessage takes a single object.
TEST_F(PacketFormatterTest, BodiesThatAreNotOneKnownMessageDecodeToFalse) {
  const std::vector<Boxed> pair = {Boxed(Login("a", 1)), Boxed(Login("b", 2))};
  const struct {
    const char* what;
    std::function<void(IDataWriter&)> write;
  } cases[] = {
      {"unknown type",
       [](IDataWriter& w) {
         w.WriteEmpty(false);
         w.WriteTypeName("NetTest.NoSuchMessage");
       }},
      {"no type name",
       [](IDataWriter& w) {
         w.WriteEmpty(false);
         w.Node("Account").WriteString("x");
       }},
      {"list of known messages",
       [&](IDataWriter& w) { ObjectType::WriteObjects(&w, LoginRequest::StaticType(), pair, false); }},
  };
  for (const PacketFormats format : {PacketFormats::Binary, PacketFormats::Bson, PacketFormats::Json}) {
    for (const bool compressed : {false, true}) {
      const auto formatter = PacketFormatter::CreatePacketFormatter(format, compressed, nullptr);
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " format=" + std::to_string(static_cast<int>(format)));
        Bytes body = WriteBody(format, c.write);
        // Pickle makes the frame the LZ4 layer unpacks, so the compressed chain's body codec meets
        // the same bytes as the plain one.
        if (compressed) body = LZ4Codec::Pickle(body);
        // Both outputs start filled. With fresh ones, a Decode that returned false without
        // clearing the object would still pass.
        NullableString name = "left over";
        Boxed obj = Boxed(Login("left over", 0));
        EXPECT_FALSE(formatter->Decode(body, 0, static_cast<std::int32_t>(body.size()), name, obj));
        EXPECT_TRUE(obj.IsNull());
      }
    }
  }
}

TEST_F(PacketFormatterTest, AnEmptyBodyIsTrueWithNeitherNameNorMessage) {
  for (const Chain& c : kChains) {
    SCOPED_TRACE(c.name);
    const auto formatter = Make(c);
    // A null object is a body of no bytes in BSON only. The binary and JSON codecs write something
    // for it, since no bytes at all is an error for them, as the rows "binary empty" and "json
    // empty" show.
    const Bytes packet = EncodeAt(*formatter, Boxed());
    NullableString name = "left over";
    Boxed obj = Boxed(Login("left over", 0));
    EXPECT_TRUE(formatter->Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, name, obj));
    EXPECT_FALSE(name.has_value());
    EXPECT_TRUE(obj.IsNull());
  }
  // A JSON body whose top value is not an object holds no message either.
  const auto json = PacketFormatter::CreatePacketFormatter(PacketFormats::Json);
  // Valid JSON, so the parser raises no FormatException and the result is the empty value.
  const Bytes text = Ascii("[1,2]");
  NullableString name;
  Boxed obj;
  EXPECT_TRUE(json->Decode(text, 0, static_cast<std::int32_t>(text.size()), name, obj));
  EXPECT_FALSE(name.has_value());
}

TEST_F(PacketFormatterTest, MalformedBodiesRaiseTheirDecodersErrors) {
  Bytes hugeFrame = {0xFF, 0xFF, 0xFF, 0x7F, 0x10, 0x41};  // claims 2 GiB, holds one literal
  // Lengths are little-endian. The BSON rows have three bytes where a length needs four, and a
  // stated 255 in a body of five. For LZ4, FF FF FF 7F is the largest positive 32-bit length and
  // 00 00 00 80 the most negative. In the corrupt block the token F0 asks for 15 literals and the
  // next byte adds 1, but none of the 16 follow.
  const struct {
    const char* what;
    PacketFormats format;
    bool compressed;
    Bytes body;
    // EXPECT_THROW needs its exception type at compile time, so each row carries the whole check
    // as a function and gets the decode handed in as a call.
    std::function<void(const std::function<void()>&)> expect;
  } cases[] = {
      {"bson garbage", PacketFormats::Bson, false, {0x05, 0x00, 0x00},
       [](auto f) { EXPECT_THROW(f(), DataException); }},
      {"bson length beyond body", PacketFormats::Bson, false, {0xFF, 0x00, 0x00, 0x00, 0x00},
       [](auto f) { EXPECT_THROW(f(), DataException); }},
      {"json unterminated", PacketFormats::Json, false, Ascii("{\"a\":"),
       [](auto f) { EXPECT_THROW(f(), FormatException); }},
      // An empty array has no storage; the parser must not be handed its
      // null pointer.
      {"json empty", PacketFormats::Json, false, {}, [](auto f) { EXPECT_THROW(f(), FormatException); }},
      {"binary empty", PacketFormats::Binary, false, {},
       [](auto f) { EXPECT_THROW(f(), ArgumentOutOfRangeException); }},
      {"lz4 huge length", PacketFormats::Binary, true, hugeFrame,
       [](auto f) { EXPECT_THROW(f(), ArgumentException); }},
      {"lz4 negative length", PacketFormats::Binary, true, {0x00, 0x00, 0x00, 0x80, 0x00},
       [](auto f) { EXPECT_THROW(f(), Exception); }},
      {"lz4 short header", PacketFormats::Binary, true, {0x01, 0x00},
       [](auto f) { EXPECT_THROW(f(), Exception); }},
      {"lz4 corrupt block", PacketFormats::Bson, true, {0x10, 0x00, 0x00, 0x00, 0xF0, 0x01},
       [](auto f) { EXPECT_THROW(f(), ArgumentException); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto formatter = PacketFormatter::CreatePacketFormatter(c.format, c.compressed, nullptr);
    NullableString name;
    Boxed obj;
    c.expect([&] { formatter->Decode(c.body, 0, static_cast<std::int32_t>(c.body.size()), name, obj); });
  }
}

TEST_F(PacketFormatterTest, DecodingStaysInsideTheGivenBytes) {
  const auto binary = PacketFormatter::CreatePacketFormatter(PacketFormats::Binary);
  const Bytes message = BodyOf(EncodeAt(*binary, Boxed(Login("inside", 4))));
  const auto n = static_cast<std::int32_t>(message.size());
  NullableString name;
  Boxed obj;
  // Bytes after the message inside the body are ignored.
  Bytes padded = message;
  padded.insert(padded.end(), {1, 2, 3, 4});
  EXPECT_TRUE(binary->Decode(padded, 0, n + 4, name, obj));
  // A body cut short does not read on into what follows it in the array.
  EXPECT_FALSE(binary->Decode(padded, 0, n - 2, name, obj));
  // The body may start anywhere inside the array.
  Bytes shifted(3, 0xAB);
  shifted.insert(shifted.end(), message.begin(), message.end());
  EXPECT_TRUE(binary->Decode(shifted, 3, n, name, obj));

  // With n bytes, offset n + 1 is already outside even for length 0, and offset 1 with length n
  // ends one byte too far. Offset n with length 0 would be valid and is therefore not listed.
  const struct {
    std::int32_t offset, length;
    const char* param;
  } outside[] = {{-1, 1, "offset"}, {n + 1, 0, "offset"}, {0, n + 1, "length"}, {1, n, "length"}, {0, -1, "length"}};
  for (const Chain& c : kChains) {
    const auto formatter = Make(c);
    for (const auto& o : outside) {
      try {
        // The message is a plain binary body for all the chains. That is enough, because the range
        // has to be refused before a layer looks at the content.
        formatter->Decode(message, o.offset, o.length, name, obj);
        ADD_FAILURE() << c.name << " " << o.offset << "," << o.length;
      } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), o.param) << c.name;
      }
    }
  }
}

TEST_F(PacketFormatterTest, AnUnregisteredMessageIsAnErrorThatLeavesTheCodecUsable) {
  for (const Chain& c : kChains) {
    SCOPED_TRACE(c.name);
    const auto formatter = Make(c);
    // The error leaves Encode between the Reset of a kept BSON or JSON writer and the reading of
    // its result. The lock is released as the exception passes, and the Reset at the start of the
    // next Encode drops whatever was half written.
    EXPECT_THROW(EncodeAt(*formatter, Boxed(std::make_shared<Unregistered>())), InvalidOperationException);
    const Bytes packet = EncodeAt(*formatter, Boxed(Login("after", 2)));
    NullableString name;
    Boxed obj;
    EXPECT_TRUE(formatter->Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, name, obj));
  }
}

// The packet of the chain whose BSON document states one byte more than it
// holds (behind the header, packed and enciphered as the chain does).
Bytes Lying(const Chain& c, const std::shared_ptr<LoginRequest>& msg) {
  // Starts from the bare BSON codec even when the chain has layers, because the length can only be
  // altered before the document is packed and enciphered.
  Bytes body = BodyOf(EncodeAt(*PacketFormatter::CreatePacketFormatter(PacketFormats::Bson), Boxed(msg)));
  // The low byte of the document's little-endian length. Adding one raises the stated length by
  // one as long as this byte is below 0xFF; there it would wrap to 0 and state less.
  body[0] = static_cast<std::uint8_t>(body[0] + 1);
  if (c.compressed) body = LZ4Codec::Pickle(body);
  if (c.enciphered) {
    const auto key = TestKey();
    // A new transform starts from the IV, as the chain does for each packet, so the receiving side
    // deciphers this body like any other.
    body = AesCbcTransform(key->Key(), key->Iv(), AesCbcTransform::Direction::Encrypt).Transform(body);
  }
  Bytes packet(kHeader + body.size(), kHeaderFill);
  std::copy(body.begin(), body.end(), packet.begin() + kHeader);
  return packet;
}

// The BSON codec loads one kept reader again for every body: a message it
// decoded must hold nothing of that reader, whatever the next decode loads
// into it (a larger document, one over the kept size, one that fails).
TEST_F(PacketFormatterTest, ABsonMessageKeepsItsFieldsThroughTheDecodesAfterIt) {
  for (const Chain& c : kChains) {
    // Leaves four chains, the BSON codec with each mix of layers around it.
    if (c.format != PacketFormats::Bson) continue;
    SCOPED_TRACE(c.name);
    const auto formatter = Make(c);
    const auto decode = [&](const Bytes& packet, NullableString& name, Boxed& obj) {
      return formatter->Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, name, obj);
    };
    // Longer than any short-string buffer, so a text that pointed into the
    // reader's copy of the document would be seen.
    const std::string account(100, 'a');
    NullableString firstName;
    Boxed first;
    ASSERT_TRUE(decode(EncodeAt(*formatter, Boxed(Login(account, 5))), firstName, first));
    // The rows run in order on one codec. KeptDocument / 8 is 8192 numbers: as int32 elements of a
    // BSON array, each takes a type byte, its index as text with a closing zero and four value
    // bytes, about 80,000 bytes against the limit of 65,536. That row is read by a reader of its
    // own, the others by the kept one.
    const struct {
      const char* what;
      Bytes packet;
      bool throws;
    } after[] = {
        {"a larger document", EncodeAt(*formatter, Boxed(Login(std::string(300, 'b'), 400))), false},
        {"a document over the kept size",
         EncodeAt(*formatter, Boxed(Login("c", static_cast<int>(BsonPacketFormatter::KeptDocument / 8)))), false},
        {"a smaller document", EncodeAt(*formatter, Boxed(Login("d", 1))), false},
        {"a document whose length lies", Lying(c, Login(std::string(50, 'e'), 2)), true},
    };
    for (const auto& a : after) {
      SCOPED_TRACE(a.what);
      NullableString name;
      Boxed obj;
      if (a.throws) {
        EXPECT_THROW(decode(a.packet, name, obj), DataException);
      } else {
        EXPECT_TRUE(decode(a.packet, name, obj));
      }
      // Looked at after each decode and not once at the end, so the trace names the decode that
      // spoiled the first message.
      const auto kept = first.TryGetRef<LoginRequest>();
      ASSERT_TRUE(kept);
      EXPECT_EQ(firstName, NullableString("NetTest.LoginRequest"));
      EXPECT_EQ(kept->Account, NullableString(account));
      EXPECT_EQ(kept->Version, 42);
      EXPECT_EQ(kept->Numbers, (std::vector<std::int32_t>{-3, 4, 11, 18, 25}));
    }
    // The kept reader reads the next body as itself after all of them.
    NullableString name;
    Boxed obj;
    const auto last = Login("last", 3);
    ASSERT_TRUE(decode(EncodeAt(*formatter, Boxed(last)), name, obj));
    EXPECT_TRUE(ObjectType::ObjectEquals(obj, Boxed(last)));
  }
}

// Sends hold the client's lock, but a body codec may be shared between
// clients, and a connection decodes on its receive thread while it sends.
TEST(PacketFormatterThreads, SharedBodyCodecAndAesBothWaysAtOnce) {
  CodecTest::RegisterCodecTestFamily();
  constexpr int kRounds = 200;
  // Gives a plain bool instead of using expectations, so the threads only count failures and the
  // test judges the sum once they are joined.
  const auto check = [](PacketFormatter& f, const Boxed& sent, const Bytes& packet) {
    NullableString name;
    Boxed obj;
    return f.Decode(packet, kHeader, static_cast<std::int32_t>(packet.size()) - kHeader, name, obj) &&
           ObjectType::ObjectEquals(obj, sent);
  };
  // The binary codec is left out because it keeps no reader or writer that two threads could
  // disturb.
  for (const PacketFormats format : {PacketFormats::Bson, PacketFormats::Json}) {
    const auto shared = PacketFormatter::CreatePacketFormatter(format);
    std::atomic<int> bad{0};
    const auto sender = [&](const std::string& who) {
      for (int i = 0; i < kRounds; ++i) {
        // The thread's name and the round make each account unique, and the list length runs from
        // 0 to 8. A message mixed up with the other thread's would therefore not compare equal.
        const Boxed sent(Login(who + std::to_string(i), i % 9));
        if (!check(*shared, sent, EncodeAt(*shared, sent))) ++bad;
      }
    };
    std::thread a(sender, "a"), b(sender, "b");
    // Both threads use `shared` and `bad` by reference, so they must end before the loop body does
    // and before the count is read.
    a.join();
    b.join();
    EXPECT_EQ(bad.load(), 0);
  }

  const auto aes = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, TestKey());
  const Boxed received(Login("from the server", 30));
  // Encoded before the decoder thread starts, so that encoding stays on this thread alone, as a
  // chain requires.
  const Bytes incoming = EncodeAt(*aes, received);
  std::atomic<int> bad{0};
  std::thread decoder([&] {
    for (int i = 0; i < kRounds; ++i)
      if (!check(*aes, received, incoming)) ++bad;
  });
  Bytes last;
  const Boxed sent(Login("to the server", 12));
  // One encode beside one decode is what a chain allows: the BSON codec holds separate locks for
  // its writer and its reader, and the AES layer has a transform per direction.
  for (int i = 0; i < kRounds; ++i) last = EncodeAt(*aes, sent);
  decoder.join();
  EXPECT_EQ(bad.load(), 0);
  // This decodes, so it has to wait for the join above; earlier it could have been a second decode
  // at the same time on the chain. It shows that the packets encoded meanwhile were good too.
  EXPECT_TRUE(check(*aes, sent, last));
}

}  // namespace
}  // namespace Vessa::Networking
