#pragma once
// MD5 digests of texts and files, as the version lists and the login
// compare them.
#include <string>
#include <string_view>

namespace Vavovi::Client {

class MD5Helper {
public:
  MD5Helper() = delete;

  // 32 upper-case hex digits of the MD5 of the text's UTF-8 bytes.
  static std::string ComputeMD5(std::string_view text);
  // The file's MD5 as 16 upper-case hex pairs joined by "-"; "" when the
  // file is missing or cannot be read (the failure is logged then).
  static std::string Generate(const std::string& filePath);
};

}  // namespace Vavovi::Client
