// The purchase digest against MD5 values worked out independently (Python's
// hashlib over the same signing texts), and the salt setting's checks.
#include "protocol/messages/purchase_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vavovi::Protocol {
namespace {

constexpr const char* kSalt = "Ab3dEf6hIj9kLm2nOp5qRs8t";

TEST(PurchaseDigest, SigningTextAndDigestMatchIndependentMd5) {
  struct Case {
    std::int64_t PlayerId;
    const char* Product;
    const char* Transaction;
    Vessa::DateTime Time;
    const char* Salt;
    const char* Text;
    const char* Md5;
  };
  const std::vector<Case> cases = {
      // Month and day without leading zeros.
      {123456789, "com.dudod.gem6", "GPA.3312-5521", Vessa::DateTime(2026, 1, 5, 23, 59, 59), kSalt,
       "123456789-com.dudod.gem6-GPA.3312-5521-2026/1/5-Ab3dEf6hIj9kLm2nOp5qRs8t", "FEE37404CF1B384C420725E337B2E614"},
      // The next server day gives another digest for the same purchase.
      {123456789, "com.dudod.gem6", "GPA.3312-5521", Vessa::DateTime(2026, 1, 6, 0, 0, 0), kSalt,
       "123456789-com.dudod.gem6-GPA.3312-5521-2026/1/6-Ab3dEf6hIj9kLm2nOp5qRs8t", "498DDB8DFF527C98452CDCCDA88C059A"},
      // A negative id keeps its sign; two-digit month and day.
      {-42, "p", "t", Vessa::DateTime(2026, 12, 31), "ZZZZZZZZZZZZZZZZZZZZZZZZ",
       "-42-p-t-2026/12/31-ZZZZZZZZZZZZZZZZZZZZZZZZ", "055B60EF32F862F0D6EC1A2FD6D79829"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(PurchaseDigest::SigningText(c.PlayerId, c.Product, c.Transaction, c.Time, c.Salt), c.Text);
    EXPECT_EQ(PurchaseDigest::Compute(c.PlayerId, c.Product, c.Transaction, c.Time, c.Salt), c.Md5);
  }
}

TEST(PurchaseDigest, Md5IsOfTheUtf8BytesInUpperCase) {
  EXPECT_EQ(PurchaseDigest::ComputeMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(PurchaseDigest::ComputeMD5("caf\xC3\xA9"), "07117FE4A1EBD544965DC19573183DA2");
}

TEST(PurchaseDigest, SaltIsASettingOf24LettersAndDigits) {
  EXPECT_EQ(PurchaseDigest::Salt(), "") << "no built-in secret";
  PurchaseDigest::SetSalt(kSalt);
  EXPECT_EQ(PurchaseDigest::Salt(), kSalt);
  for (const char* bad : {"short", "Ab3dEf6hIj9kLm2nOp5qRs8t9", "Ab3dEf6hIj9kLm2nOp5qRs8-", "Ab3dEf6hIj9kLm2nOp5qRs8\xC3"}) {
    EXPECT_THROW(PurchaseDigest::SetSalt(bad), Vessa::ArgumentException) << bad;
    EXPECT_EQ(PurchaseDigest::Salt(), kSalt) << "a refused salt leaves the setting";
  }
  PurchaseDigest::SetSalt("");
  EXPECT_EQ(PurchaseDigest::Salt(), "");
}

}  // namespace
}  // namespace Vavovi::Protocol
