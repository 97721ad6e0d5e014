#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace Engine {

/// A running 64-bit FNV-1a digest: tells "the same as last time" apart from "changed" cheaply
/// (no cryptographic strength). Feed it the values, in a fixed order, that decide a result.
class Digest {
 public:
  /// Adds the bytes of a plain value (no padding bytes: pass fields, not structs with gaps).
  template <class T>
  Digest& Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash = (hash ^ b) * PRIME;
    return *this;
  }
  Digest& AddText(std::string_view text) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * PRIME;
    return Add(text.size());
  }
  std::uint64_t Value() const { return hash; }

 private:
  static constexpr std::uint64_t PRIME = 1099511628211ull;
  std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace Engine
