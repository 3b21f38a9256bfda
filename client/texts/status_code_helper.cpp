/*
 * Builds one table from status names to enumeration values and text keys, and answers every lookup
 * by name from it. GetEnumObject, the by-name GetKey, GetText and GetLogText all go through Find,
 * which fills the table on first use, so callers need no set-up call. The table holds keys and not
 * texts: GetText and GetLogText ask the data store anew at each call, so texts loaded later show
 * up without refilling. GetFailureLogLine builds on GetLogText.
 */
#include "client/texts/status_code_helper.h"

#include <algorithm>
#include <unordered_map>
#include <mutex>
#include <vector>

#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/text_helper.h"
#include "framework/types/error_result.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"

namespace Vavovi::Client {
namespace {

struct Entry {
  Vessa::EnumBox Value;
  // Held as the store's key type, so a lookup copies nothing.
  Vessa::NullableString Key;
};

// Filled once and only read afterwards; looked up by exact name and never
// walked, so its order reaches nothing.
std::unordered_map<std::string, Entry>& Map() {
  // Created at the first call, so it exists however early in start-up a lookup comes.
  static std::unordered_map<std::string, Entry> map;
  return map;
}
std::once_flag& InitFlag() {
  static std::once_flag flag;
  return flag;
}

template <class E>
void AddAll(std::string (*key)(E)) {
  const Vessa::Type& type = Vessa::TypeOf<E>();
  // Ascending number, whatever order the descriptor lists them in.
  std::vector<Vessa::EnumValueName> values(type.EnumValues().begin(), type.EnumValues().end());
  // Where one enumeration repeats a name, the higher number is inserted later and wins, so the
  // result does not hang on descriptor order.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.Value < b.Value; });
  // Overwriting is what lets a later enumeration take a name: "DataNotFound" first enters with the
  // framework's bare key, then VavoviStatusCode replaces both value and key. A plain insert would
  // keep the first.
  for (const Vessa::EnumValueName& v : values)
    Map().insert_or_assign(std::string(v.Name), Entry{Vessa::EnumBox{&type, v.Value}, key(static_cast<E>(v.Value))});
}

const Entry* Find(const Vessa::NullableString& code) {
  if (!code) return nullptr;
  StatusCodeHelper::Initialize();
  const auto it = Map().find(*code);
  // The pointer stays valid after return: nothing is inserted once Initialize has finished, and an
  // unordered_map does not move its elements.
  return it == Map().end() ? nullptr : &it->second;
}

}  // namespace

std::string StatusCodeHelper::GetKey(Vessa::StatusCodes status) {
  using S = Vessa::StatusCodes;
  // The keys are spelled out because a key need not follow from the name, as NotLoggedIn shows. A
  // status added here changes the table too, since Initialize takes its framework keys from this
  // function.
  switch (status) {
    case S::None: return std::string(ClientText::Key_StatusCodes_None);
    case S::ServerInternalError: return std::string(ClientText::Key_StatusCodes_ServerInternalError);
    case S::ServerNoResponse: return std::string(ClientText::Key_StatusCodes_ServerNoResponse);
    case S::ServerNotImplemented: return std::string(ClientText::Key_StatusCodes_ServerNotImplemented);
    case S::UnknownRequest: return std::string(ClientText::Key_StatusCodes_UnknownRequest);
    case S::ConnectionClosed: return std::string(ClientText::Key_StatusCodes_ConnectionClosed);
    case S::ClientError: return std::string(ClientText::Key_StatusCodes_ClientError);
    case S::ChannelNotIdle: return std::string(ClientText::Key_StatusCodes_ChannelNotIdle);
    case S::NotLoggedIn: return std::string(ClientText::Key_StatusCodes_UnLogin);
    case S::NoPermission: return std::string(ClientText::Key_StatusCodes_NoPermission);
    case S::InvalidCast: return std::string(ClientText::Key_StatusCodes_InvalidCast);
    default: break;
  }
  return Vessa::ToString(status);
}

void StatusCodeHelper::Initialize() {
  // Nothing in this lambda may call Find or Initialize: that would enter call_once again on the
  // same flag while it is running. If a step throws, the flag stays unset and the next lookup
  // starts over, which overwriting inserts allow.
  std::call_once(InitFlag(), [] {
    // The order of these four calls decides who owns a shared name; moving one changes what "None"
    // or "DataNotFound" answers.
    AddAll<Vessa::StatusCodes>(&StatusCodeHelper::GetKey);
    AddAll<Model::VavoviStatusCode>(&Model::VavoviStatusCodeText::GetKey);
    AddAll<Model::AccountStatusCode>(&Model::AccountStatusCodeText::GetKey);
    AddAll<Model::BattlePhase>(&Model::BattlePhaseText::GetKey);
  });
}

Vessa::Boxed StatusCodeHelper::GetEnumObject(const Vessa::NullableString& code) {
  const Entry* e = Find(code);
  return e ? Vessa::Boxed(e->Value) : Vessa::Boxed();
}

Vessa::NullableString StatusCodeHelper::GetKey(const Vessa::NullableString& code) {
  const Entry* e = Find(code);
  if (!e) return std::nullopt;
  return e->Key;
}

std::string StatusCodeHelper::GetText(const Vessa::NullableString& code) {
  const Entry* e = Find(code);
  if (!e) return TextHelper::GetText(std::string_view());
  // The prebuilt key finds the record without building a key text; a miss
  // takes TextHelper's road for its marker.
  const auto info = Model::ModelData::GetObject<Model::ClientTextInfo>(e->Key);
  // The dereference holds because AddAll gives each entry a key.
  if (!info) return TextHelper::GetText(*e->Key);
  // A record that exists but has no Text shows as empty, not as a marker.
  return info->Text.value_or(std::string());
}

std::string StatusCodeHelper::GetLogText(const Vessa::NullableString& code) {
  if (!code || code->empty()) return "no status";
  const Entry* e = Find(code);
  if (!e) return "unknown status \"" + *code + "\"";
  const auto info = Model::ModelData::GetObject<Model::ClientTextInfo>(e->Key);
  const std::string text = info ? info->Text.value_or(std::string()) : std::string();
  // A missing record, a null Text and an empty Text all end here, so the line still names the
  // status.
  if (text.empty()) return *code + " (no text for \"" + e->Key.value_or(std::string()) + "\")";
  return text + " (" + *code + ")";
}

std::string StatusCodeHelper::GetFailureLogLine(std::string_view what, const std::shared_ptr<Vessa::ErrorResult>& error) {
  // For example, what "Login", status "NotLoggedIn" and message "expired" give "Login: Please sign
  // in (NotLoggedIn) - expired" once the texts are loaded.
  std::string line = std::string(what) + ": " + GetLogText(error ? error->StatusCode : Vessa::NullableString());
  const std::string message = error ? error->Message.value_or(std::string()) : std::string();
  if (!message.empty()) line += " - " + message;
  return line;
}

}  // namespace Vavovi::Client
