// The derived-key rule against values computed independently: the RFC's
// published version-5 example and python3's uuid.uuid5 (its output pasted
// here, not recomputed by the test).
#include "protocol/messages/type_key.h"

#include <gtest/gtest.h>

#include <string>

namespace Vavovi::Protocol {
namespace {

// RFC 4122 appendix C namespaces.
constexpr UuidBytes kDnsNamespace = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                                     0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
constexpr UuidBytes kUrlNamespace = {0x6b, 0xa7, 0xb8, 0x11, 0x9d, 0xad, 0x11, 0xd1,
                                     0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

struct UuidCase {
  const UuidBytes* Space;
  std::string Name;
  std::string Expected;
};

TEST(TypeKey, NameBasedUuidMatchesIndependentComputations) {
  const UuidCase cases[] = {
      // The published version-5 example (RFC 9562 appendix A.4, which
      // replaces RFC 4122; python3 gives the same).
      {&kDnsNamespace, "www.example.com", "2ed6657d-e927-568b-95e1-2665a8aea6a2"},
      // python3: uuid.uuid5(uuid.NAMESPACE_DNS, "python.org")
      {&kDnsNamespace, "python.org", "886313e1-3b8a-5372-9b90-0c9aee199e5d"},
      // Multi-byte UTF-8 is hashed as its bytes.
      {&kUrlNamespace, "https://example.com/caf\xC3\xA9", "60c2a4cb-5b0b-59bf-a9a3-ad819ea730d0"},
      // python3: uuid.uuid5(UUID("466e2a4b-3b4f-4de9-b8b9-1a2d3e196146"), name)
      {&ProtocolKeyNamespace, "", "35f811ce-8a54-5792-b67c-0c2d4c0ed085"},
      {&ProtocolKeyNamespace, "Vavovi.Protocol.StartBattle", "1c40b28b-49b5-55e1-9170-09bbcc9d8423"},
      {&ProtocolKeyNamespace, "Vavovi.Protocol.AddStatEvent", "56cd5251-e146-5ddb-bcf4-4ad79f1ebd7a"},
      {&ProtocolKeyNamespace, "Vavovi.Protocol.SeasonDataNotify", "2fdbcad4-cab1-54a9-9e45-2c35442c7467"},
      {&ProtocolKeyNamespace, "Vavovi.Protocol.GetGuildInvitationCode", "add4d4d3-e874-5885-a08b-cf5d79ba0ba9"},
  };
  for (const UuidCase& c : cases) EXPECT_EQ(NameBasedUuid(*c.Space, c.Name), c.Expected) << '"' << c.Name << '"';
}

TEST(TypeKey, DerivedKeyIsTheFullNameUnderTheProjectNamespace) {
  EXPECT_EQ(DerivedTypeKey("Vavovi.Protocol.StartBattle"), "1c40b28b-49b5-55e1-9170-09bbcc9d8423");
  // The short name is not the full name: peers and the registry use the full one.
  EXPECT_NE(DerivedTypeKey("StartBattle"), DerivedTypeKey("Vavovi.Protocol.StartBattle"));
  // Names are case-sensitive, as the registry's names are.
  EXPECT_NE(DerivedTypeKey("Vavovi.Protocol.startbattle"), DerivedTypeKey("Vavovi.Protocol.StartBattle"));
}

}  // namespace
}  // namespace Vavovi::Protocol
