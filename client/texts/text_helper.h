#pragma once
// Display texts whose key comes from data or from the caller. Only the
// names of opponents without an account are here so far.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vavovi::Client {

class TextHelper {
public:
  TextHelper() = delete;

  // The NPC name of `index` reduced modulo the NPC name table's size (the
  // sign follows index); the reduced number in decimal when the table has
  // no such entry. An empty table reduces nothing (no division by zero).
  static std::string GetNpcName(std::int32_t index);
  // The entry "NPC_Name" + key of the NPC name table, else key unchanged.
  static std::string GetNpcName(std::string_view key);
};

}  // namespace Vavovi::Client
