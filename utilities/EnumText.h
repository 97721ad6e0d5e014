#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Utilities {

/// The names of an enum whose enumerators run 0, 1, 2, ... up to `LAST`, in enumerator order; it
/// does not compile unless there is exactly one name per enumerator.
template <auto LAST, std::size_t N>
requires std::is_enum_v<decltype(LAST)>
constexpr std::array<std::string_view, N> EnumNames(const std::string_view (&names)[N]) {
  static_assert(N == static_cast<std::size_t>(LAST) + 1, "one name per enumerator");
  std::array<std::string_view, N> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = names[i];
  return table;
}

/// The text of `value` from a table made by EnumNames; `fallback` for a value outside it.
template <class E, std::size_t N>
requires std::is_enum_v<E>
constexpr std::string_view EnumText(E value, const std::array<std::string_view, N>& names,
                                    std::string_view fallback) {
  const auto index = static_cast<std::underlying_type_t<E>>(value);
  if constexpr (std::is_signed_v<std::underlying_type_t<E>>) {
    if (index < 0) return fallback;
  }
  if (static_cast<std::size_t>(index) >= N) return fallback;
  return names[static_cast<std::size_t>(index)];
}

}  // namespace Utilities
