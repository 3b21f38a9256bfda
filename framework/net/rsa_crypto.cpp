// The RSA side of CryptoHelper and RsaKey: keys in the XML key form, PKCS #1
// v1.5 padding for encryption and for signatures over MD5.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/foundation/byte_helpers.h"
#include "framework/foundation/errors.h"
#include "framework/net/crypto_helper.h"
#include "framework/net/cryptographic_exception.h"

namespace Vessa::Networking {

using Helpers::ByteHelpers;

namespace {

// OpenSSL objects have their own free functions. Holding them in unique_ptr with these deleters
// releases them on every path, including the many throws below.
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
struct BnFree {
  // Wipes the number before releasing it, since private key parameters pass through this type too.
  void operator()(BIGNUM* p) const { BN_clear_free(p); }
};
struct ParamBldFree {
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Bn = std::unique_ptr<BIGNUM, BnFree>;

// Turns a null result of an OpenSSL constructor into an exception. It does not take ownership, so
// the caller wraps the returned pointer at once.
template <class T>
T Checked(T p) {
  if (!p) throw CryptographicException();
  return p;
}

// The trimmed text of the first <name> element inside the RSAKeyValue
// element, or nothing when there is none.
std::optional<std::string_view> ElementText(std::string_view xml, std::string_view name) {
  // The closing bracket is part of the search text, so looking for D does not stop at DP or DQ. An
  // element written with attributes is not found.
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  const std::size_t at = xml.find(open);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = at + open.size();
  const std::size_t to = xml.find(close, from);
  if (to == std::string_view::npos) return std::nullopt;
  std::string_view text = xml.substr(from, to - from);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  // A view into the caller's XML, not a copy; it lasts as long as that text does.
  return text;
}

// Reads a Base64 element as a big-endian number. An absent element gives null, so the caller
// decides whether it was required, while one that is present but malformed or empty is an error in
// any case.
Bn NumberOf(std::string_view xml, std::string_view name) {
  const auto text = ElementText(xml, name);
  if (!text) return nullptr;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ByteHelpers::FromBase64(*text);
  } catch (const Exception&) {
    throw CryptographicException(CryptoMessages::BadXmlKey);
  }
  if (bytes.empty()) throw CryptographicException(CryptoMessages::BadXmlKey);
  return Bn(Checked(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr)));
}

// Builds an OpenSSL key from the XML form. With needPrivate false the private elements are not
// even read, so the XML of a private key also serves where a public one is expected.
Pkey LoadKey(std::string_view xml, bool needPrivate) {
  const std::size_t root = xml.find("<RSAKeyValue>");
  if (root == std::string_view::npos || xml.find("</RSAKeyValue>", root) == std::string_view::npos)
    throw CryptographicException(CryptoMessages::BadXmlKey);
  // Drops what precedes the root element, so that elements of the same name in front of it are not
  // picked up.
  xml = xml.substr(root);
  const Bn n = NumberOf(xml, "Modulus");
  const Bn e = NumberOf(xml, "Exponent");
  if (!n || !e) throw CryptographicException(CryptoMessages::BadXmlKey);
  // The builder keeps pointers to the pushed numbers and reads them in OSSL_PARAM_BLD_to_param.
  // Each number must therefore stay alive until that call.
  const std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> bld(Checked(OSSL_PARAM_BLD_new()));
  if (OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
    throw CryptographicException();
  const Bn d = needPrivate ? NumberOf(xml, "D") : nullptr;
  // Modulus and exponent were found by now, so a missing D means a public key was given for a
  // private operation, which gets a message of its own.
  if (needPrivate && !d) throw CryptographicException(CryptoMessages::NotPrivateKey);
  // Declared outside the block below because the builder still refers to these numbers when the
  // parameters are made; inside it they would be freed too early.
  std::vector<Bn> crt;
  if (d) {
    if (OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_D, d.get()) != 1) throw CryptographicException();
    // The CRT parameters speed the private operations up; they are used
    // only when all five are there.
    static constexpr std::pair<std::string_view, const char*> kCrt[] = {
        {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},       {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
        {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
        {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1}};
    // The results keep the order of kCrt, since the push below pairs them by index. An element
    // that is absent only turns the shortcut off, but a malformed one throws.
    for (const auto& [name, param] : kCrt) crt.push_back(NumberOf(xml, name));
    bool all = true;
    for (const Bn& b : crt) all = all && b != nullptr;
    if (all) {
      for (std::size_t i = 0; i < crt.size(); ++i)
        if (OSSL_PARAM_BLD_push_BN(bld.get(), kCrt[i].second, crt[i].get()) != 1) throw CryptographicException();
    }
  }
  const std::unique_ptr<OSSL_PARAM, ParamFree> params(Checked(OSSL_PARAM_BLD_to_param(bld.get())));
  const PkeyCtx ctx(Checked(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)));
  // EVP_PKEY_fromdata allocates the key into this pointer; ownership passes to Pkey at the return.
  EVP_PKEY* raw = nullptr;
  if (EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &raw, d ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1 ||
      raw == nullptr)
    throw CryptographicException(CryptoMessages::BadXmlKey);
  return Pkey(raw);
}

// The size of the modulus in bytes, which is also the length of one encrypted block. Sizes of 11
// or less are refused because callers subtract the 11 bytes that PKCS #1 v1.5 padding takes at
// least: the result would wrap around, or give a chunk of 0 that never advances the loop in
// RsaEncryptLarge.
std::size_t BlockBytes(EVP_PKEY* key) {
  const int size = EVP_PKEY_get_size(key);
  if (size <= 11) throw CryptographicException(CryptoMessages::BadXmlKey);
  return static_cast<std::size_t>(size);
}

CryptoHelper::Bytes EncryptBlock(EVP_PKEY* key, std::span<const std::uint8_t> plain) {
  // A 1024-bit key has blocks of 128 bytes and so takes at most 117 bytes of plain text. Checking
  // here gives the specific error in place of the general one.
  if (plain.size() > BlockBytes(key) - 11) throw CryptographicException(CryptoMessages::RsaTooLong);
  const PkeyCtx ctx(Checked(EVP_PKEY_CTX_new(key, nullptr)));
  std::size_t length = 0;
  // The call with a null output only asks for the buffer size; the second call encrypts and sets
  // length to what was written.
  if (EVP_PKEY_encrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &length, plain.data(), plain.size()) != 1)
    throw CryptographicException();
  CryptoHelper::Bytes out(length);
  if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, plain.data(), plain.size()) != 1)
    throw CryptographicException();
  out.resize(length);
  return out;
}

CryptoHelper::Bytes DecryptBlock(EVP_PKEY* key, std::span<const std::uint8_t> block) {
  // Ciphertext of one block is exactly as long as the modulus, so any other length is rejected
  // before OpenSSL is asked.
  if (block.size() != BlockBytes(key)) throw CryptographicException(CryptoMessages::RsaBadData);
  const PkeyCtx ctx(Checked(EVP_PKEY_CTX_new(key, nullptr)));
  std::size_t length = 0;
  if (EVP_PKEY_decrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_decrypt(ctx.get(), nullptr, &length, block.data(), block.size()) != 1)
    throw CryptographicException(CryptoMessages::RsaBadData);
  CryptoHelper::Bytes out(length);
  if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, block.data(), block.size()) != 1)
    throw CryptographicException(CryptoMessages::RsaBadData);
  // The size asked for beforehand is an upper bound. The padding is gone from the plain text, so
  // the real length is usually smaller and the surplus must be cut off.
  out.resize(length);
  return out;
}

// Reinterprets the text's bytes without copying or converting them; the span is valid only while
// the text is.
std::span<const std::uint8_t> Utf8(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Text(const CryptoHelper::Bytes& bytes) { return ByteHelpers::ToString(bytes); }

}  // namespace

// Hashes the bytes with MD5 and signs the digest. No padding is set here: PKCS #1 v1.5 is
// OpenSSL's default for RSA signatures, and RsaVerify relies on the same default, so a change must
// be made in both.
CryptoHelper::Bytes CryptoHelper::RsaSign(std::string_view privateKey, std::span<const std::uint8_t> bytes) {
  const Pkey key = LoadKey(privateKey, true);
  const MdCtx md(Checked(EVP_MD_CTX_new()));
  std::size_t length = 0;
  if (EVP_DigestSignInit(md.get(), nullptr, EVP_md5(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(md.get(), nullptr, &length, bytes.data(), bytes.size()) != 1)
    throw CryptographicException();
  Bytes signature(length);
  if (EVP_DigestSign(md.get(), signature.data(), &length, bytes.data(), bytes.size()) != 1)
    throw CryptographicException();
  signature.resize(length);
  return signature;
}

bool CryptoHelper::RsaVerify(std::string_view publicKey, std::span<const std::uint8_t> bytes,
                             std::span<const std::uint8_t> signature) {
  const Pkey key = LoadKey(publicKey, false);
  const MdCtx md(Checked(EVP_MD_CTX_new()));
  if (EVP_DigestVerifyInit(md.get(), nullptr, EVP_md5(), nullptr, key.get()) != 1) throw CryptographicException();
  // OpenSSL answers 1 for a match, 0 for a mismatch and possibly a negative number for other
  // failures. Comparing with 1 turns the last two into false; only a bad key or a failed setup
  // throws.
  return EVP_DigestVerify(md.get(), signature.data(), signature.size(), bytes.data(), bytes.size()) == 1;
}

CryptoHelper::Bytes CryptoHelper::RsaEncrypt(std::string_view publicKey, std::span<const std::uint8_t> plainBytes) {
  const Pkey key = LoadKey(publicKey, false);
  return EncryptBlock(key.get(), plainBytes);
}

CryptoHelper::Bytes CryptoHelper::RsaDecrypt(std::string_view privateKey,
                                             std::span<const std::uint8_t> encryptedBytes) {
  const Pkey key = LoadKey(privateKey, true);
  return DecryptBlock(key.get(), encryptedBytes);
}

// Splits the input into the largest chunks one block can hold and encrypts each by itself. With a
// 1024-bit key, 300 bytes are cut into 117, 117 and 66 and come out as three blocks, 384 bytes.
// Empty input gives empty output, though the key is still loaded and checked.
CryptoHelper::Bytes CryptoHelper::RsaEncryptLarge(std::string_view publicKey,
                                                  std::span<const std::uint8_t> plainBytes) {
  const Pkey key = LoadKey(publicKey, false);
  const std::size_t chunk = BlockBytes(key.get()) - 11;
  Bytes out;
  for (std::size_t at = 0; at < plainBytes.size(); at += chunk) {
    const Bytes block = EncryptBlock(key.get(), plainBytes.subspan(at, std::min(chunk, plainBytes.size() - at)));
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

// The counterpart of RsaEncryptLarge: the input is cut at multiples of the block size and the
// plain chunks are joined in order. Chunk lengths need not be stored, because the padding of each
// block tells where its content starts.
CryptoHelper::Bytes CryptoHelper::RsaDecryptLarge(std::string_view privateKey,
                                                  std::span<const std::uint8_t> encryptedBytes) {
  const Pkey key = LoadKey(privateKey, true);
  const std::size_t block = BlockBytes(key.get());
  // Ensures that each subspan below is a whole block and stays inside the input.
  if (encryptedBytes.size() % block != 0) throw CryptographicException(CryptoMessages::RsaBadData);
  Bytes out;
  for (std::size_t at = 0; at < encryptedBytes.size(); at += block) {
    const Bytes plain = DecryptBlock(key.get(), encryptedBytes.subspan(at, block));
    out.insert(out.end(), plain.begin(), plain.end());
  }
  return out;
}

// The text overloads encrypt the string's bytes as they are and carry the binary result as Base64;
// the decrypting ones undo both steps.
std::string CryptoHelper::RsaEncrypt(std::string_view publicKey, std::string_view plainText) {
  return ByteHelpers::ToBase64(RsaEncrypt(publicKey, Utf8(plainText)));
}

std::string CryptoHelper::RsaEncryptLarge(std::string_view publicKey, std::string_view plainText) {
  return ByteHelpers::ToBase64(RsaEncryptLarge(publicKey, Utf8(plainText)));
}

std::string CryptoHelper::RsaDecrypt(std::string_view privateKey, std::string_view encryptedText) {
  // The decoded temporary lives until the end of the full expression, so the span over it remains
  // valid throughout the decryption.
  return Text(RsaDecrypt(privateKey, std::span<const std::uint8_t>(ByteHelpers::FromBase64(encryptedText))));
}

std::string CryptoHelper::RsaDecryptLarge(std::string_view privateKey, std::string_view encryptedText) {
  return Text(RsaDecryptLarge(privateKey, std::span<const std::uint8_t>(ByteHelpers::FromBase64(encryptedText))));
}

std::string CryptoHelper::RsaSign(std::string_view privateKey, std::string_view text) {
  return ByteHelpers::ToBase64(RsaSign(privateKey, Utf8(text)));
}

bool CryptoHelper::RsaVerify(std::string_view publicKey, std::string_view text, std::string_view signature) {
  // Decoding takes place before the verification, so an exception from it reaches the caller and
  // is not turned into false.
  const Bytes raw = ByteHelpers::FromBase64(signature);
  return RsaVerify(publicKey, Utf8(text), std::span<const std::uint8_t>(raw));
}

namespace {
// Writes a number as a Base64 element, big-endian and with leading zeros up to width. A width of 0
// means the shortest form: 65537 takes three bytes and becomes AQAB. A value longer than width is
// not cut, since the larger of the two lengths is used.
std::string Element(std::string_view name, const BIGNUM* value, int width) {
  CryptoHelper::Bytes bytes(static_cast<std::size_t>(std::max(width, BN_num_bytes(value))));
  if (BN_bn2binpad(value, bytes.data(), static_cast<int>(bytes.size())) < 0) throw CryptographicException();
  return "<" + std::string(name) + ">" + ByteHelpers::ToBase64(bytes) + "</" + std::string(name) + ">";
}

// With a null pointer passed in, OpenSSL allocates the number itself, and the returned Bn owns it.
Bn Param(EVP_PKEY* key, const char* name) {
  BIGNUM* raw = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) throw CryptographicException();
  return Bn(raw);
}
}  // namespace

std::shared_ptr<RsaKey> RsaKey::GenerateKeys() {
  // The key size goes through a variadic argument that OpenSSL reads as size_t, so the cast is
  // needed; a plain int would have the wrong type there.
  const Pkey key(Checked(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(1024))));
  const int k = EVP_PKEY_get_size(key.get());
  // For 1024 bits k is 128 and half is 64; rounding up leaves room for the primes of a modulus
  // with an odd number of bytes.
  const int half = (k + 1) / 2;
  const Bn n = Param(key.get(), OSSL_PKEY_PARAM_RSA_N);
  const Bn e = Param(key.get(), OSSL_PKEY_PARAM_RSA_E);
  const std::string pub = Element("Modulus", n.get(), k) + Element("Exponent", e.get(), 0);
  // Private parameters padded to the widths the XML key form uses: the
  // CRT values to half the modulus, D to the whole.
  const std::string priv =
      pub + Element("P", Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR1).get(), half) +
      Element("Q", Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR2).get(), half) +
      Element("DP", Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1).get(), half) +
      Element("DQ", Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2).get(), half) +
      Element("InverseQ", Param(key.get(), OSSL_PKEY_PARAM_RSA_COEFFICIENT1).get(), half) +
      Element("D", Param(key.get(), OSSL_PKEY_PARAM_RSA_D).get(), k);
  auto result = std::make_shared<RsaKey>();
  // Both forms share the modulus and exponent elements, so the private XML holds the whole public
  // key and LoadKey can read either one.
  result->Public = "<RSAKeyValue>" + pub + "</RSAKeyValue>";
  result->Private = "<RSAKeyValue>" + priv + "</RSAKeyValue>";
  return result;
}

}  // namespace Vessa::Networking
