#pragma once
// The enumeration field codec takes two shortcuts in the binary encoding: a
// value's name written straight from the table, and a name read in place and
// matched exactly. Both must give what the general text forms give
// (ObjectType::EnumToString and ObjectType::ParseEnumString), for every value
// and flag combination a family writes and for any text a stream may hold.
// CheckRegisteredEnumCodecs walks every enumeration the registry holds, so a
// test program that registers its families covers them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/types/binary_data.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"
#include "framework/types/type_family.h"

namespace Vessa::EnumCodecChecks {

// Every enumeration registration of every registered family, once each.
inline std::vector<const EnumTypeInfo*> RegisteredEnumerations() {
  std::vector<const EnumTypeInfo*> out;
  std::set<const Type*> seen;
  for (const auto& family : ObjectType::Families())
    for (const auto& info : family->TypeInfos())
      if (const EnumTypeInfo* e = info->AsEnum(); e != nullptr && seen.insert(&e->Type()).second) out.push_back(e);
  return out;
}

// A text as the binary reader's ReadString gives it (malformed UTF-8
// replaced), which is what the general parse is handed.
inline NullableString AsReadText(std::string_view text) {
  BinaryDataWriter w;
  w.WriteString(std::string(text));
  const auto bytes = w.ToBytes();
  BinaryDataReader r(bytes);
  return r.ReadString();
}

inline std::int64_t ParsedValue(const Type& type, const EnumTypeInfo* info, std::string_view text) {
  const Boxed b = ObjectType::ParseEnumString(type, info, AsReadText(text));
  const auto* e = b.TryGetEnum();
  return e ? e->Value : 0;
}

inline bool AllNamesPlain(const Type& type) {
  for (const auto& v : type.EnumValues())
    if (!Internal::IsPlainEnumName(v.Name)) return false;
  return true;
}

// The exact match answers a text only as the general parse would.
inline void ExpectReadAsGeneralParse(const Type& type, const Internal::EnumNames& names, const EnumTypeInfo* info,
                                     std::string_view text) {
  if (const std::int64_t* exact = names.ExactValueOf(text)) {
    EXPECT_EQ(*exact, ParsedValue(type, info, text)) << type.FullName() << " \"" << text << '"';
  }
}

// Texts a stream may hold other than one exact name: blanks, lists, numbers,
// other letter cases, unknown and malformed texts, each around every name.
inline std::vector<std::string> OddTexts(const Type& type) {
  std::vector<std::string> out = {"", " ", ",", "0", "1", "-1", "+1", "99", "2147483648", "x", "\xFF", "None"};
  for (const auto& v : type.EnumValues()) {
    const std::string name(v.Name);
    const std::string number = std::to_string(v.Value);
    std::string lower = name;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string t : {" " + name, name + " ", "\t" + name, name + "\r\n", name + "," + name, name + ", " + name,
                          name + ",", "," + name, name + "x", name.substr(0, name.size() / 2), lower, number,
                          "+" + number, " " + number, name + "\xC3", "\xC3" + name, name + std::string(1, '\0')})
      out.push_back(std::move(t));
  }
  return out;
}

// The values a flags enumeration writes as combinations of its names: every
// combination of up to 12 named values, and every pair and triple of a
// larger table.
inline std::vector<std::int64_t> FlagCombinations(const Type& type) {
  std::vector<std::int64_t> named;
  for (const auto& v : type.EnumValues())
    if (v.Value != 0) named.push_back(v.Value);
  std::vector<std::int64_t> out;
  const std::size_t n = named.size();
  if (n <= 12) {
    for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
      std::int64_t c = 0;
      for (std::size_t i = 0; i < n; ++i)
        if (mask & (1u << i)) c |= named[i];
      out.push_back(c);
    }
    return out;
  }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      out.push_back(named[i] | named[j]);
      for (std::size_t k = j + 1; k < n; ++k) out.push_back(named[i] | named[j] | named[k]);
    }
  return out;
}

inline void CheckEnumCodec(const Type& type, const EnumTypeInfo* info) {
  SCOPED_TRACE(std::string(type.FullName()));
  // The codec's own lookup, built as FieldCodec<E>::Names() builds it.
  const Internal::EnumNames names(type.EnumValues());
  // Every value: the name written is the general text, and it reads back.
  for (const auto& v : type.EnumValues()) {
    const std::string general = ObjectType::EnumToString(type, info, v.Value);
    const std::string_view* written = names.NameOf(v.Value);
    ASSERT_NE(written, nullptr) << v.Name;
    EXPECT_EQ(*written, general);
    // A name the general parse splits or trims does not read back; that is
    // the general form's, and the shortcut leaves it to it.
    if (Internal::IsPlainEnumName(v.Name)) {
      EXPECT_EQ(ParsedValue(type, info, general), v.Value) << general;
    }
    ExpectReadAsGeneralParse(type, names, info, general);
  }
  // The shortcut finds every plain name, and no value without a name.
  std::int64_t top = 0;
  for (const auto& v : type.EnumValues()) {
    if (Internal::IsPlainEnumName(v.Name)) {
      EXPECT_NE(names.ExactValueOf(v.Name), nullptr) << v.Name;
    }
    top = std::max(top, v.Value);
  }
  const std::int64_t above = top < std::numeric_limits<std::int64_t>::max() ? top + 1 : top;
  for (const std::int64_t unnamed : {above, std::int64_t{-1}}) {
    if (type.FindEnumValue(unnamed) == nullptr) {
      EXPECT_EQ(names.NameOf(unnamed), nullptr) << unnamed;
    }
  }
  // Flag combinations as the family writes them, and back.
  if (type.EnumIsFlags()) {
    for (const std::int64_t c : FlagCombinations(type)) {
      const std::string general = ObjectType::EnumToString(type, info, c);
      if (const std::string_view* written = names.NameOf(c)) {
        EXPECT_EQ(*written, general);
      }
      if (AllNamesPlain(type)) {
        EXPECT_EQ(ParsedValue(type, info, general), c) << general;
      }
      ExpectReadAsGeneralParse(type, names, info, general);
    }
  }
  for (const std::string& text : OddTexts(type)) ExpectReadAsGeneralParse(type, names, info, text);
}

// Every registered enumeration, with its registration and without (the
// descriptor's own table answers then).
inline void CheckRegisteredEnumCodecs() {
  const auto enums = RegisteredEnumerations();
  ASSERT_FALSE(enums.empty());
  for (const EnumTypeInfo* info : enums) {
    CheckEnumCodec(info->Type(), info);
    CheckEnumCodec(info->Type(), nullptr);
  }
}

}  // namespace Vessa::EnumCodecChecks
