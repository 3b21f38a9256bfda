#pragma once
// Joins the text forms of a sequence's items with a separator. An absent
// item (null pointer, empty optional, absent text) reads "null"; present
// items read as they do in composite formatting (format.h). An empty
// sequence gives the empty text; pass an empty separator for an absent one.
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/foundation/format.h"

namespace Vessa::Helpers {

class ToStringHelper {
public:
  template <class Range>
  static std::string ToString(const Range& collection, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& item : collection) {
      if (!first) out += separator;
      first = false;
      AppendItem(out, item);
    }
    return out;
  }

  // The same with `toString` giving each item's text; it is called for
  // absent items too, and an absent text it returns reads empty.
  template <class Range, class F>
  static std::string ToString(const Range& collection, F&& toString, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& item : collection) {
      if (!first) out += separator;
      first = false;
      AppendText(out, toString(item));
    }
    return out;
  }

private:
  template <class T>
  static void AppendText(std::string& out, const T& text) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      if constexpr (std::is_pointer_v<T>) {
        if (text == nullptr) return;
      }
      out += std::string_view(text);
    } else {
      if (text) out += *text;  // a nullable text
    }
  }

  template <class T>
  static void AppendItem(std::string& out, const T& item) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
      if (item == nullptr) {
        out += "null";
      } else {
        out += item;
      }
    } else if constexpr (std::is_pointer_v<T>) {
      if (item == nullptr) {
        out += "null";
      } else {
        AppendItem(out, *item);
      }
    } else if constexpr (IsSmartPointer<T>::value) {
      if (!item) {
        out += "null";
      } else {
        AppendItem(out, *item);
      }
    } else if constexpr (IsOptional<T>::value) {
      if (!item) {
        out += "null";
      } else {
        AppendItem(out, *item);
      }
    } else {
      out += Vessa::ToString(FormatArg(item));
    }
  }

  template <class T>
  struct IsSmartPointer : std::false_type {};
  template <class T>
  struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
  template <class T, class D>
  struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
};

}  // namespace Vessa::Helpers
