#pragma once
// Registration keys derived from type names. The messages of the battle,
// island, season, social and debug groups have no key of their own in the
// protocol's tables, yet the registry needs one per type. Peers name these
// types by full name only, so any fixed key serves as long as it never
// changes while the name stays: each key is the name-based UUID (version 5,
// SHA-1) of the type's full name under ProtocolKeyNamespace, written in
// lower-case 8-4-4-4-12 hexadecimal digits.
//
// Renaming a type changes its key; that is wanted, since the name is what
// travels. ProtocolKeyNamespace itself must never change.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vavovi::Protocol {

using UuidBytes = std::array<std::uint8_t, 16>;

// The project's own namespace for derived keys:
// "466e2a4b-3b4f-4de9-b8b9-1a2d3e196146".
inline constexpr UuidBytes ProtocolKeyNamespace = {0x46, 0x6e, 0x2a, 0x4b, 0x3b, 0x4f, 0x4d, 0xe9,
                                                   0xb8, 0xb9, 0x1a, 0x2d, 0x3e, 0x19, 0x61, 0x46};

// The version-5 UUID of `name` (its UTF-8 bytes) under `space`, as RFC 4122
// section 4.3 defines it.
std::string NameBasedUuid(const UuidBytes& space, std::string_view name);

// The key of a type of the protocol family: NameBasedUuid of its full name
// ("Vavovi.Protocol.StartBattle") under ProtocolKeyNamespace.
std::string DerivedTypeKey(std::string_view fullName);

}  // namespace Vavovi::Protocol
