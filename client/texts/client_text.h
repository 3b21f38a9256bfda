#pragma once
// The client's fixed texts. For every key name K of client_text_keys.h:
//  - Key_K, the full key "ClientText." + K under which the data store keeps
//    the text's record;
//  - K(), the record's Text: the empty string when no record is stored or
//    its Text is null;
//  - GetK(), the stored record itself, or, when none is stored, a new record
//    (never stored) whose Text is the full key, with empty Description and
//    Brief, rate 0 and flag false.
// Nothing is cached: every call asks the data store, so a reload or another
// language layer shows at the next call. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "client/texts/client_text_keys.h"
#include "model/config/client_text_info.h"

namespace Vavovi::Client {

class ClientText {
public:
  ClientText() = delete;

#define DUDOD_CLIENT_TEXT_MEMBERS(K)                                \
  static constexpr std::string_view Key_##K = "ClientText." #K;     \
  static std::string K();                                           \
  static std::shared_ptr<Model::ClientTextInfo> Get##K();
  DUDOD_CLIENT_TEXT_KEYS(DUDOD_CLIENT_TEXT_MEMBERS)
#undef DUDOD_CLIENT_TEXT_MEMBERS

  // The Text of the record under a full key, "" when none is stored or its
  // Text is null: what every K() answers, for its own constant key.
  static std::string TextOf(std::string_view fullKey);
  // That Text formatted with args, as the record formats it (a malformed
  // pattern is logged and shown unformatted); "" when none is stored.
  static std::string FormatOf(std::string_view fullKey, std::span<const Vessa::FormatArg> args);
};

}  // namespace Vavovi::Client
