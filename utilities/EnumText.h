#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Utilities {

/// The text of `value` from `names`, for an enum whose enumerators run 0, 1, 2, ... in the order
/// of the table; `fallback` for a value outside it. Keep a static_assert beside each table that
/// its size matches the last enumerator, so that a new enumerator cannot be left without a name.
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
