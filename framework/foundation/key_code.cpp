/*
 * Splits and joins two-part keys around Splitter. Splitting cuts at the first separator, so a
 * combined key reads back as the same parts provided the main key contains none.
 */
#include "framework/foundation/key_code.h"

#include "framework/foundation/errors.h"

namespace Vessa {

KeyCode::KeyCode(const NullableString& fullCode) {
  if (!fullCode) return;
  const std::string& text = *fullCode;
  const std::size_t split = text.find(Splitter);
  if (split == std::string::npos) {
    _mainKey = text;
    return;
  }
  _mainKey = text.substr(0, split);
  // For "a|b|c" the split is 1 and the element starts at 2, "b|c"; for "abc|" it starts at the end
  // and is empty.
  _elementKey = text.substr(split + Splitter.size());
}

KeyCode::KeyCode(const NullableString& mainKey, const NullableString& elementKey)
    : _mainKey(mainKey.value_or(std::string())), _elementKey(elementKey.value_or(std::string())) {
  // Parts "a|b" and "c" would otherwise read back as "a" and "b|c".
  if (_mainKey.find(Splitter) != std::string::npos) throw ArgumentException("mainKey", "mainKey");
}

std::string KeyCode::Combine(const NullableString& mainKey, const NullableString& elementKey) {
  std::string result = mainKey.value_or(std::string());
  if (IsNullOrEmpty(elementKey)) return result;
  result.append(Splitter);
  result.append(*elementKey);
  return result;
}

bool KeyCode::HasElement(const NullableString& keyString) {
  return !IsNullOrEmpty(keyString) && keyString->find(Splitter) != std::string::npos;
}

}  // namespace Vessa
