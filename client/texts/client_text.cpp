#include "client/texts/client_text.h"

#include "framework/data/data_storage.h"
#include "model/core/model_data.h"

namespace Vavovi::Client {

using Model::ClientTextInfo;

namespace {

std::shared_ptr<ClientTextInfo> StoredRecord(std::string_view fullKey) {
  // The key is a constant: ask the store by the view itself rather than
  // through the model's lookup, which wants an owned key text, unless a test
  // has installed a source of its own.
  if (Model::ModelData::Source())
    return Model::ModelData::GetObject<ClientTextInfo>(Vessa::NullableString(std::string(fullKey)));
  return Vessa::DataStorage::GetObject<ClientTextInfo>(fullKey);
}

}  // namespace

std::string ClientText::TextOf(std::string_view fullKey) {
  const auto info = StoredRecord(fullKey);
  if (!info || !info->Text) return std::string();
  return *info->Text;
}

std::string ClientText::FormatOf(std::string_view fullKey, std::span<const Vessa::FormatArg> args) {
  const auto info = StoredRecord(fullKey);
  if (!info) return std::string();
  return info->GetTextFormat(args);
}

namespace {
constexpr std::string_view NameOf(std::string_view fullKey) { return fullKey.substr(ClientTextInfo::ClientTextPrefix.size()); }
}  // namespace

#define DUDOD_CLIENT_TEXT_DEFINITIONS(K)                                                                       \
  std::string ClientText::K() { return TextOf(Key_##K); }                                                      \
  std::shared_ptr<ClientTextInfo> ClientText::Get##K() { return ClientTextInfo::GetClientTextInfo(NameOf(Key_##K)); }
DUDOD_CLIENT_TEXT_KEYS(DUDOD_CLIENT_TEXT_DEFINITIONS)
#undef DUDOD_CLIENT_TEXT_DEFINITIONS

}  // namespace Vavovi::Client
