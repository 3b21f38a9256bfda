// libFuzzer target: one line of an account's kept purchases
// (ReadPurchaseLine), from arbitrary bytes. The first byte picks the way:
// the rest read as a line must, when it reads, write a line that reads back
// to the same transaction and amounts and writes itself again unchanged; or
// the rest taken as a transaction id (any bytes a client sends) with amounts
// from its first bytes must write a line that reads back to both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "model/core/reward_info.h"
#include "servers/loopback/game_server_rewards.h"

namespace {

using Vavovi::Model::RewardInfo;
// Every amount a purchase line holds.
constexpr std::int32_t RewardInfo::*kAmounts[] = {
    &RewardInfo::Gold,    &RewardInfo::Diamond,  &RewardInfo::Ring, &RewardInfo::Wasabi,
    &RewardInfo::Ketchup, &RewardInfo::Beer,     &RewardInfo::Sala, &RewardInfo::SoySauce,
    &RewardInfo::Jam,     &RewardInfo::Vitality, &RewardInfo::Experience, &RewardInfo::BlackIronCoin};

bool SameAmounts(const RewardInfo& a, const RewardInfo& b) {
  for (const auto field : kAmounts)
    if (a.*field != b.*field) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Vavovi::Servers;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    const auto read = ReadPurchaseLine(rest);
    if (!read) return 0;
    if (!read->second) __builtin_trap();
    const std::string written = PurchaseLine(read->first, *read->second);
    const auto again = ReadPurchaseLine(written);
    if (!again || again->first != read->first || !SameAmounts(*again->second, *read->second)) __builtin_trap();
    if (PurchaseLine(again->first, *again->second) != written) __builtin_trap();
    return 0;
  }
  // Amounts from the id's own bytes: a purchase's amounts are never below 0.
  RewardInfo reward;
  std::int32_t amounts[std::size(kAmounts)] = {};
  std::memcpy(amounts, rest.data(), std::min(rest.size(), sizeof amounts));
  for (std::size_t i = 0; i < std::size(kAmounts); ++i) reward.*kAmounts[i] = amounts[i] & 0x7fffffff;
  const std::string line = PurchaseLine(rest, reward);
  if (line.find('\n') != std::string::npos) __builtin_trap();
  const auto read = ReadPurchaseLine(line);
  // An empty id writes a line no reader takes: never one a grant keeps.
  if (rest.empty()) return read ? (__builtin_trap(), 0) : 0;
  if (!read || read->first != rest || !SameAmounts(*read->second, reward)) __builtin_trap();
  return 0;
}
