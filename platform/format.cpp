/*
 * Formats a printf pattern with arguments gathered at run time, and reports a pattern that does
 * not fit them as E_INVALIDARG.
 */
#include <fmt/args.h>
#include <fmt/printf.h>
#include <fmt/xchar.h>

#include "platform/cstring.h"
#include "platform/result.h"

CString FormatList(std::wstring_view format, std::initializer_list<FormatArg> args) {
  fmt::dynamic_format_arg_store<fmt::wprintf_context> store;
  for (const FormatArg& arg : args) {
    // Each value is stored under its own type, which fmt needs to interpret its conversion.
    std::visit([&](const auto& value) { store.push_back(value); }, arg.value);
  }
  try {
    return fmt::vsprintf(format, fmt::wprintf_args(store));
  } catch (const fmt::format_error&) {
    throw _com_error(E_INVALIDARG);
  }
}
