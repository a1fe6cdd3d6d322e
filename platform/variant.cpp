/*
 * Converts a held value to a number, a truth value or text; `ToInt64` holds the rules for each
 * type, and the other conversions build on its answer.
 */
#include "platform/variant.h"

#include <cmath>
#include <utility>

#include <boost/lexical_cast/try_lexical_convert.hpp>

std::optional<std::int64_t> VARIANT::ToInt64() const {
  return std::visit(
      []<class T>(const T& value) -> std::optional<std::int64_t> {
        if constexpr (std::is_same_v<T, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<T, bool>) {
          // Tested before the integral branch, which would also take a `bool` and give 1.
          return value ? -1 : 0;
        } else if constexpr (std::is_integral_v<T>) {
          return value;
        } else if constexpr (std::is_same_v<T, double>) {
          // NaN and values outside the 64-bit range fail this test; 2.6 becomes 3 in the default
          // rounding mode.
          if (std::fabs(value) < 0x1p63) return std::llrint(value);
        } else if constexpr (std::is_same_v<T, CString>) {
          std::int64_t number = 0;
          if (boost::conversion::try_lexical_convert(value.Trimmed().Utf8(), number)) return number;
        }
        return std::nullopt;
      },
      value_);
}

std::optional<std::int32_t> VARIANT::ToInt() const {
  const auto number = ToInt64();
  if (!number || !std::in_range<std::int32_t>(*number)) return std::nullopt;
  return std::int32_t(*number);
}

std::optional<bool> VARIANT::ToBool() const {
  const auto number = ToInt64();
  if (!number) return std::nullopt;
  return *number != 0;
}

std::optional<CString> VARIANT::ToString() const {
  if (IsEmpty()) return CString();
  if (const auto* text = GetIf<CString>()) return *text;
  // Written out before `ToInt64` could round it: 0.25 stays 0.25.
  if (const auto* real = GetIf<double>()) return Format(L"%.15g", *real);
  const auto number = ToInt64();
  if (!number) return std::nullopt;
  return std::to_wstring(*number);
}
