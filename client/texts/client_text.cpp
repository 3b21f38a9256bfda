#include "client/texts/client_text.h"

#include "framework/data/data_storage.h"
#include "model/core/model_data.h"

namespace Vavovi::Client {

using Model::ClientTextInfo;

std::string ClientText::TextOf(std::string_view fullKey) {
  // The key is a constant: ask the store by the view itself rather than
  // through the model's lookup, which wants an owned key text, unless a test
  // has installed a source of its own.
  std::shared_ptr<ClientTextInfo> info;
  if (Model::ModelData::Source())
    info = Model::ModelData::GetObject<ClientTextInfo>(Vessa::NullableString(std::string(fullKey)));
  else
    info = Vessa::DataStorage::GetObject<ClientTextInfo>(fullKey);
  if (!info || !info->Text) return std::string();
  return *info->Text;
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
