// libFuzzer target: the resource host's version lists on arbitrary bytes.
// Nothing may crash, and every name of a list that is accepted is a bare
// file name that cannot leave the download folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/app/resources/resource_version_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto num = Vavovi::ParseNumXml(text, "VersionNum.xml")) {
    for (const auto& entry : *num)
      if (!Vavovi::IsSafeResourceFileName(entry.first)) __builtin_trap();
  }
  if (const auto md5 = Vavovi::ParseMD5Xml(text, "VersionMD5.xml")) {
    Vavovi::ResourceVersionCache cache;
    cache.SetVersionMd5(*md5);
    for (const auto& entry : *md5) {
      if (!Vavovi::IsSafeResourceFileName(entry.first)) __builtin_trap();
      (void)cache.ConvertToAssetBundleName(Vavovi::ResourceVersionCache::ShortName(entry.first));
    }
  }
  return 0;
}
