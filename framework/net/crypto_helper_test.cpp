/*
 * Checks the ciphers, digests, salt and RSA calls against fixed values, by round trips and by the
 * kind of error a bad input raises. Cases that differ only in their data sit in tables, whose rows
 * are named in the failure message by a label or a trace. The keys at file level are constants
 * shared by the tests, also by the last one, which calls the helpers from three threads at once.
 */
#include "framework/net/crypto_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <atomic>
#include <cstring>
#include <functional>

#include "framework/foundation/byte_helpers.h"
#include "framework/foundation/errors.h"
#include "framework/net/cryptographic_exception.h"

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Helpers::ByteHelpers;

Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }
// High half of the byte first, so 0x4f gives "4f", the lower-case form the expected texts use.
std::string Hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}
// The AES calls take 32-bit signed lengths, so the vector's size is narrowed here once.
std::int32_t Size(const Bytes& b) { return static_cast<std::int32_t>(b.size()); }

// The key's length picks the cipher: 32 characters give AES-256, the 16 of the next key AES-128.
// Both use the same 16-character IV.
const AesKey kAes256("0123456789abcdef0123456789abcdef", "fedcba9876543210");
const AesKey kAes128("0123456789abcdef", "fedcba9876543210");

// Expected values made with the openssl command-line tool.
TEST(CryptoHelperTest, AesGivesTheStandardCipherTexts) {
  // The rows include the two edges of PKCS7: an empty text still gives one block (32 hex digits),
  // and exactly 16 characters give two (64 hex digits), the second holding only padding. The key
  // is held by reference, as the file-level keys outlive the table.
  const struct {
    const AesKey& key;
    CipherMode mode;
    std::string plain;
    const char* cipherHex;
  } cases[] = {
      {kAes256, CipherMode::CBC, "hello", "4369f252d11fc8b9354b69708387bd81"},
      {kAes256, CipherMode::CBC, "", "04989748156efd600d9acee2267dccc3"},
      {kAes256, CipherMode::CBC, "0123456789abcdef", "f44ed38b9e88242c45e55257c7c9d2493df26ef253de67972771896a87e22382"},
      {kAes128, CipherMode::CBC, "hello", "7bedceb0655f38941069789f36462091"},
      {kAes128, CipherMode::ECB, "hello", "674c7ef38e78cabd9cec9c125823a639"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    const Bytes plain = Ascii(c.plain);
    const Bytes cipher = CryptoHelper::AesEncrypt(c.key, plain, 0, Size(plain), c.mode, PaddingMode::PKCS7);
    EXPECT_EQ(Hex(cipher), c.cipherHex);
    EXPECT_EQ(CryptoHelper::AesDecrypt(c.key, cipher, 0, Size(cipher), c.mode, PaddingMode::PKCS7), plain);
  }
  // The short form is CBC with PKCS7; a window of the array is enciphered.
  const Bytes framed = Ascii("..hello..");
  // Offset 2 and length 5 select "hello", so the result must equal the first row of the table;
  // dots taken in by mistake would change it.
  EXPECT_EQ(Hex(CryptoHelper::AesEncrypt(kAes256, framed, 2, 5)), "4369f252d11fc8b9354b69708387bd81");
  const Bytes sixteen(16, 7);
  const Bytes cipher = CryptoHelper::AesEncrypt(kAes256, sixteen, 0, 16);
  // 16 bytes already fill a block, so padding adds another 16.
  EXPECT_EQ(cipher.size(), 32u);
  EXPECT_EQ(CryptoHelper::AesDecrypt(kAes256, cipher, 0, 32), sixteen);
}

TEST(CryptoHelperTest, AesWithoutPaddingTakesWholeBlocksOnly) {
  // Two whole blocks. Without padding the length stays 32, and 31 bytes are refused because the
  // last block cannot be filled.
  const Bytes block(32, 0x11);
  const Bytes cipher = CryptoHelper::AesEncrypt(kAes256, block, 0, 32, CipherMode::CBC, PaddingMode::None);
  EXPECT_EQ(cipher.size(), 32u);
  EXPECT_EQ(CryptoHelper::AesDecrypt(kAes256, cipher, 0, 32, CipherMode::CBC, PaddingMode::None), block);
  EXPECT_THROW(CryptoHelper::AesEncrypt(kAes256, block, 0, 31, CipherMode::CBC, PaddingMode::None),
               CryptographicException);
}

TEST(CryptoHelperTest, AesRefusalsAreErrorsOfTheirKind) {
  const Bytes data(20, 1);
  // 20 bytes are padded with 12 to make 32, so the ciphertext is two blocks long.
  const Bytes good = CryptoHelper::AesEncrypt(kAes256, data, 0, 20);
  Bytes badPadding = good;
  // The changed byte lies in the last cipher block, which then deciphers to unrelated bytes and
  // fails the padding check. Key and data are fixed, so the outcome does not vary between runs.
  badPadding.back() ^= 0x01;
  // Building a key of the wrong length must succeed: these two lines stand outside EXPECT_THROW,
  // and the refusal is expected when the key is used.
  const AesKey shortKey("0123456789", "fedcba9876543210");
  const AesKey shortIv("0123456789abcdef", "fedcba98");
  // The lambdas capture by reference and are called while the locals above still live. In the row
  // with an empty ciphertext, offset 0 and length 0 form a valid range, so the error has to come
  // from the cipher and not from the range check.
  const struct {
    const char* what;
    std::function<void()> call;
  } crypto[] = {
      {"short key", [&] { CryptoHelper::AesEncrypt(shortKey, data, 0, 20); }},
      {"short iv", [&] { CryptoHelper::AesEncrypt(shortIv, data, 0, 20); }},
      {"short iv in ECB", [&] { CryptoHelper::AesEncrypt(shortIv, data, 0, 20, CipherMode::ECB, PaddingMode::PKCS7); }},
      {"OFB", [&] { CryptoHelper::AesEncrypt(kAes256, data, 0, 20, CipherMode::OFB, PaddingMode::PKCS7); }},
      {"CTS", [&] { CryptoHelper::AesEncrypt(kAes256, data, 0, 20, CipherMode::CTS, PaddingMode::PKCS7); }},
      {"zero padding", [&] { CryptoHelper::AesEncrypt(kAes256, data, 0, 20, CipherMode::CBC, PaddingMode::Zeros); }},
      {"not whole blocks", [&] { CryptoHelper::AesDecrypt(kAes256, good, 0, Size(good) - 1); }},
      {"empty ciphertext", [&] { CryptoHelper::AesDecrypt(kAes256, good, 0, 0); }},
      {"bad padding", [&] { CryptoHelper::AesDecrypt(kAes256, badPadding, 0, Size(badPadding)); }},
  };
  for (const auto& c : crypto) EXPECT_THROW(c.call(), CryptographicException) << c.what;
  // The array has 20 bytes. Offset 21 is past the end even for length 0, and 10 with 11 ends at
  // 21, one too far. The negative values must be caught before they are converted to unsigned
  // sizes.
  const struct {
    const char* param;
    std::int32_t offset, length;
  } outside[] = {{"offset", -1, 1}, {"offset", 21, 0}, {"length", 0, 21}, {"length", 10, 11}, {"length", 0, -2}};
  for (const auto& o : outside) {
    try {
      CryptoHelper::AesEncrypt(kAes256, data, o.offset, o.length);
      // Reached only when the call did not throw. An exception of another type passes the catch
      // below and fails the test by itself.
      ADD_FAILURE() << o.offset << "," << o.length;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), o.param);
    }
  }
}

TEST(CryptoHelperTest, DesIsCbcWithPkcs7) {
  // DES works on blocks of 8 bytes, so the 11 characters of the text are padded to 16, which are
  // 32 hex digits.
  const DesKey key("abcdefgh", "12345678");
  const Bytes plain = Ascii("hello world");
  const Bytes cipher = CryptoHelper::DesEncrypt(key, plain);
  EXPECT_EQ(Hex(cipher), "f004d29390cb044746905cde8ee41358");
  EXPECT_EQ(CryptoHelper::DesDecrypt(key, cipher), plain);
  // One key character too many, an IV of half a block and a ciphertext of 15 bytes must each be
  // refused.
  EXPECT_THROW(CryptoHelper::DesEncrypt(DesKey("abcdefghi", "12345678"), plain), CryptographicException);
  EXPECT_THROW(CryptoHelper::DesEncrypt(DesKey("abcdefgh", "1234"), plain), CryptographicException);
  EXPECT_THROW(CryptoHelper::DesDecrypt(key, Bytes(cipher.begin(), cipher.end() - 1)), CryptographicException);
}

TEST(CryptoHelperTest, DigestsAreTheRawBytes) {
  // The empty input must still give a digest of full length.
  const struct {
    std::string input;
    const char* md5;
    const char* sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
  };
  for (const auto& c : cases) {
    const Bytes md5 = CryptoHelper::Md5Encrypt(Ascii(c.input));
    const Bytes sha1 = CryptoHelper::Sha1Encrypt(Ascii(c.input));
    EXPECT_EQ(md5.size(), 16u);
    EXPECT_EQ(sha1.size(), 20u);
    EXPECT_EQ(Hex(md5), c.md5);
    EXPECT_EQ(Hex(sha1), c.sha1);
  }
}

TEST(CryptoHelperTest, SaltHasTheAskedSize) {
  for (const std::int32_t size : {0, 1, 16, 1000}) EXPECT_EQ(CryptoHelper::GenerateSalt(size).size(), static_cast<std::size_t>(size));
  // Two draws of 32 random bytes are equal with a chance of 1 in 2 to the power 256, so equality
  // would mean a source that repeats itself.
  EXPECT_NE(CryptoHelper::GenerateSalt(32), CryptoHelper::GenerateSalt(32));
  EXPECT_THROW(CryptoHelper::GenerateSalt(-1), ArgumentOutOfRangeException);
}

// A 1,024-bit pair made with the openssl tool, in the XML key form, with a
// signature and a ciphertext that tool made.
constexpr const char* kPublic =
    "<RSAKeyValue><Modulus>0eI7PMAn8qLFyciBNxPeaHjGkJtvD7Y+0M7lEVzCQByIUCSY3bPyw/a/z3ZOsmxp4GXV6BlZWJt/5r3tHBkuxgbn+"
    "LUC2cPljPa3yeq4L1SyyEMRe5IIHQtbe6usOTXSVCWBYp83zQaBSSQQ/hAVtWe7ndoQINBVN5qtnlFZ8zE=</Modulus><Exponent>AQAB</"
    "Exponent></RSAKeyValue>";
// Repeats the modulus and exponent of kPublic and adds the private values. D comes last, which the
// test of a key without CRT values relies on.
constexpr const char* kPrivate =
    "<RSAKeyValue><Modulus>0eI7PMAn8qLFyciBNxPeaHjGkJtvD7Y+0M7lEVzCQByIUCSY3bPyw/a/z3ZOsmxp4GXV6BlZWJt/5r3tHBkuxgbn+"
    "LUC2cPljPa3yeq4L1SyyEMRe5IIHQtbe6usOTXSVCWBYp83zQaBSSQQ/hAVtWe7ndoQINBVN5qtnlFZ8zE=</Modulus><Exponent>AQAB</"
    "Exponent><P>+EH3bwU9X+FU2w0lUOnKH7/N0Fef/YJ0R4Fiz9E+VhJg4WLLVYQm1M26odyssh9b8sr8xIUzxmX3PM/AVYsxhw==</"
    "P><Q>2G3lUCOW10Cug+STdSBCN1N/nOWSepNREXxFpG4P+6bZKuQAt+Ki7yvBW1HMK5VFfKSKVLcjlfjivx84kj/Dhw==</"
    "Q><DP>VxCLflwQEjgsUkZh9+aGBGx3+cFBUt8VeJ5f0RJJElaPs3u6Y9tc4vTjpzCFQFLPJG8cBq/QYJwSATm68kVGsQ==</"
    "DP><DQ>pInn7CUiaEMkaeE8ua7sqGMygXWHBuk4mLKBv6BtRkRylckBQstqU6pQNbzaG8hAK6JsCDuzMjElMWfq+kS/wQ==</"
    "DQ><InverseQ>zK1Cysd+kMvwigBwBI8VKOMpLZPCwmndtRB6FsYkMdAElrZOccxQr9kVR/dPjUTsXpSizT3TM0ykmiun1fb2lg==</"
    "InverseQ><D>fAIRQgm/EKt/9YNUZXiF1nBV0ickbcIeRz2XNrT5yOuS1tdowsWJ0KNAHZInWWCZBg7lXidsFOB7p5fcOtfeO+"
    "xVJqASW2kaN3fHfWWQxffYfLlOnoqIF6y5pwx+fCKdekAhz8kEF8r9dgddm5lyplv0iRURjVvI2vPqbM17wUk=</D></RSAKeyValue>";
// The signature of "sign me". PKCS #1 v1.5 signing has no random part, so a new signature can be
// compared with this text directly.
constexpr const char* kSignMeSignature =
    "ymzyfXYlvcHF8Utx4intg7WVwtRxNk4s2mOKEU9gr14G9U0gS3VReP2XmKC1H1+06bk+p9GLTzjYF00352lksZk4HhSc3bJMv5iWhgy6TFGu0s0f5"
    "PNAkepGMc3J9fYgiyvE7p1sI8D4rXaX3P+ns/Z6/vD9/SdhcN5MTNGTPb0=";
// The ciphertext of "secret". Encryption padding is random, so tests can decipher this text but
// cannot expect to produce it again.
constexpr const char* kSecretCipher =
    "M96UJotc+T6rdJyFYCNXfcY7uhmc/j3qnvGvYPlSK5X5GVugLL1l84RUug2CqBSgQW+zEa1kCKxDE95yKrrcBx7gmeC9czidA2vgMBU9NKB8PQWQ5"
    "DYJKbBoH7L8zCZ0+Dz1j3PvSGPh11/He8dMBh2hG9r3UbCRqVv4JC3xoOw=";

TEST(CryptoHelperTest, RsaReadsTheXmlKeyFormAsTheStandardToolWritesIt) {
  // The string_view arguments go to the text overloads, which return and accept Base64.
  EXPECT_EQ(CryptoHelper::RsaSign(kPrivate, std::string_view("sign me")), kSignMeSignature);
  EXPECT_TRUE(CryptoHelper::RsaVerify(kPublic, std::string_view("sign me"), std::string_view(kSignMeSignature)));
  EXPECT_FALSE(CryptoHelper::RsaVerify(kPublic, std::string_view("sign me!"), std::string_view(kSignMeSignature)));
  EXPECT_EQ(CryptoHelper::RsaDecrypt(kPrivate, std::string_view(kSecretCipher)), "secret");
  // Without the CRT values the private key still works.
  const std::string bare = std::string(kPublic).replace(std::string(kPublic).find("</RSAKeyValue>"), 14,
                                                        std::string(std::strstr(kPrivate, "<D>")));
  EXPECT_EQ(CryptoHelper::RsaDecrypt(bare, std::string_view(kSecretCipher)), "secret");
}

TEST(CryptoHelperTest, RsaLargeCutsTheInputIntoBlocks) {
  // The key is 128 bytes long, so a block carries at most 128 - 11 = 117 bytes. 117 fit in one
  // block and 118 need two; 300 split into 117, 117 and 66, giving 3 * 128 = 384. Empty input
  // makes no block at all.
  const struct {
    std::size_t plain, cipher;
  } cases[] = {{0, 0}, {1, 128}, {117, 128}, {118, 256}, {300, 384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    Bytes plain(c.plain);
    // The values run 5, 36, 67 and so on and differ from chunk to chunk, so chunks that were
    // swapped or repeated would break the comparison.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 31 + 5);
    const Bytes cipher = CryptoHelper::RsaEncryptLarge(kPublic, plain);
    EXPECT_EQ(cipher.size(), c.cipher);
    EXPECT_EQ(CryptoHelper::RsaDecryptLarge(kPrivate, cipher), plain);
  }
  // 252 bytes, cut into 117, 117 and 18; the last two bytes are one UTF-8 character that must come
  // back unchanged.
  const std::string text = std::string(250, 'x') + "\xC3\xA9";
  EXPECT_EQ(CryptoHelper::RsaDecryptLarge(kPrivate, CryptoHelper::RsaEncryptLarge(kPublic, std::string_view(text))), text);
}

TEST(CryptoHelperTest, RsaRefusalsAreCryptographicErrors) {
  const Bytes block = CryptoHelper::RsaEncrypt(kPublic, Ascii("x"));
  EXPECT_EQ(block.size(), 128u);
  EXPECT_EQ(CryptoHelper::RsaDecrypt(kPrivate, block), Ascii("x"));
  // 117 bytes is the most one block takes; the first row of the table tries 118.
  EXPECT_EQ(CryptoHelper::RsaEncrypt(kPublic, Bytes(117, 1)).size(), 128u);
  // The two rows with a public key show that operations needing the private exponent refuse a key
  // without it. The rows with 127 bytes are one short of a block.
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"too long for a block", [] { CryptoHelper::RsaEncrypt(kPublic, Bytes(118, 1)); }},
      {"not XML", [] { CryptoHelper::RsaEncrypt("-----BEGIN PUBLIC KEY-----", Bytes(1, 1)); }},
      {"no modulus", [] { CryptoHelper::RsaEncrypt("<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>", Bytes(1, 1)); }},
      {"modulus not Base64", [] { CryptoHelper::RsaEncrypt("<RSAKeyValue><Modulus>*</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>", Bytes(1, 1)); }},
      {"public key to decrypt", [&] { CryptoHelper::RsaDecrypt(kPublic, block); }},
      {"public key to sign", [] { CryptoHelper::RsaSign(kPublic, Bytes(1, 1)); }},
      {"short block", [&] { CryptoHelper::RsaDecrypt(kPrivate, Bytes(block.begin(), block.end() - 1)); }},
      {"partial last block", [&] { CryptoHelper::RsaDecryptLarge(kPrivate, Bytes(block.begin(), block.end() - 1)); }},
      {"garbage block", [] { CryptoHelper::RsaDecrypt(kPrivate, Bytes(128, 0x42)); }},
  };
  for (const auto& c : cases) EXPECT_THROW(c.call(), CryptographicException) << c.what;
  const Bytes signature = CryptoHelper::RsaSign(kPrivate, Ascii("data"));
  // A signature of the wrong length, even an empty one, counts as a mismatch and gives false, not
  // an exception.
  EXPECT_FALSE(CryptoHelper::RsaVerify(kPublic, Ascii("data"), Bytes(signature.begin(), signature.end() - 1)));
  EXPECT_FALSE(CryptoHelper::RsaVerify(kPublic, Ascii("data"), Bytes()));
}

TEST(CryptoHelperTest, GeneratedRsaPairsWorkTogether) {
  const auto pair = RsaKey::GenerateKeys();
  ASSERT_TRUE(pair->Public && pair->Private);
  // The public text must not carry the private exponent, while the private text must include the
  // CRT values.
  EXPECT_EQ(pair->Public->find("<D>"), std::string::npos);
  EXPECT_NE(pair->Private->find("<InverseQ>"), std::string::npos);
  const Bytes plain = Ascii("round trip");
  EXPECT_EQ(CryptoHelper::RsaDecrypt(*pair->Private, CryptoHelper::RsaEncrypt(*pair->Public, plain)), plain);
  EXPECT_TRUE(CryptoHelper::RsaVerify(*pair->Public, plain, CryptoHelper::RsaSign(*pair->Private, plain)));
  // A well-formed signature from another pair with a modulus of the same length must give false.
  EXPECT_FALSE(CryptoHelper::RsaVerify(kPublic, plain, CryptoHelper::RsaSign(*pair->Private, plain)));
  // 22 is the length of "<RSAKeyValue><Modulus>", 13 + 9 characters, so the cut yields just the
  // Base64 modulus. Its 128 bytes make a 1,024-bit key.
  EXPECT_EQ(ByteHelpers::FromBase64(pair->Public->substr(22, pair->Public->find("</Modulus>") - 22)).size(), 128u);
}

TEST(CryptoHelperThreads, HelpersRunOnManyThreadsAtOnce) {
  // The workers only count failures here, and one check after the joins reports them.
  std::atomic<int> bad{0};
  const auto work = [&] {
    for (int i = 0; i < 50; ++i) {
      // Lengths from 0 to 49, each filled with its own value, cover the empty input and the block
      // edges at 16, 32 and 48.
      const Bytes plain(static_cast<std::size_t>(i), static_cast<std::uint8_t>(i));
      const Bytes c = CryptoHelper::AesEncrypt(kAes256, plain, 0, Size(plain));
      if (CryptoHelper::AesDecrypt(kAes256, c, 0, Size(c)) != plain) ++bad;
      if (CryptoHelper::Md5Encrypt(plain).size() != 16) ++bad;
      if (AesKey::GenerateKeys()->Key().size() != 32) ++bad;
    }
    if (!CryptoHelper::RsaVerify(kPublic, std::string_view("sign me"), std::string_view(kSignMeSignature))) ++bad;
    // DES is the part with state shared between threads. When this test runs alone, the workers
    // may reach the first load of the cipher together.
    if (CryptoHelper::DesDecrypt(DesKey("abcdefgh", "12345678"),
                                 CryptoHelper::DesEncrypt(DesKey("abcdefgh", "12345678"), Ascii("x"))) != Ascii("x"))
      ++bad;
  };
  std::thread a(work), b(work), c(work);
  // All three must finish before bad is read, and destroying a thread that is still joinable would
  // end the process.
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace Vessa::Networking
