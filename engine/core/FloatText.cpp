#include "engine/core/FloatText.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The general format of from_chars, checked before strtof, which would also take leading
// blanks, a '+' and hexadecimal floats.
bool IsGeneralFormat(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::string_view rest = s.substr(i);
  if (rest.size() == 3 &&
      (strncasecmp(rest.data(), "inf", 3) == 0 || strncasecmp(rest.data(), "nan", 3) == 0))
    return true;
  if (rest.size() == 8 && strncasecmp(rest.data(), "infinity", 8) == 0) return true;
  if (rest.size() > 4 && strncasecmp(rest.data(), "nan(", 4) == 0 && rest.back() == ')') {
    for (const char c : rest.substr(4, rest.size() - 5))
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
  }
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++expDigits;
    // from_chars leaves a bare 'e' unread; a whole-text parse fails on it all the same.
    if (expDigits == 0) return false;
    i = j;
  }
  return i == s.size();
}

}  // namespace

std::optional<float> FloatText::Parse(std::string_view text, Error* error) {
#ifdef __EMSCRIPTEN__
  return ParsePortable(text, error);
#else
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    if (error)
      *error = ec == std::errc::result_out_of_range ? Error::OutOfRange : Error::NotANumber;
    return std::nullopt;
  }
  if (error) *error = Error::None;
  return value;
#endif
}

std::string FloatText::Format(float value) {
#ifdef __EMSCRIPTEN__
  return FormatPortable(value);
#else
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc{} ? end : buffer);
#endif
}

std::optional<float> FloatText::ParsePortable(std::string_view text, Error* error) {
  if (!IsGeneralFormat(text)) {
    if (error) *error = Error::NotANumber;
    return std::nullopt;
  }
  const std::string copy(text);
  errno = 0;
  const float value = std::strtof(copy.c_str(), nullptr);
  // strtof flags underflow to a denormal as a range error too; from_chars keeps those.
  if (errno == ERANGE && (std::isinf(value) || value == 0.0f)) {
    if (error) *error = Error::OutOfRange;
    return std::nullopt;
  }
  if (error) *error = Error::None;
  return value;
}

std::string FloatText::FormatPortable(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  std::string best;
  // The fewest significant digits that read back exactly, in whichever of the fixed and the
  // scientific notation is shorter, as to_chars chooses.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) != value) continue;
    std::string scientific = buffer;
    // printf writes at least two exponent digits ("1e+08"); to_chars does too.
    std::string fixed;
    if (value == 0.0f) {
      fixed = std::signbit(value) ? "-0" : "0";
    } else {
      // Only here: the log of zero is -inf, which no int holds.
      const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
      const int decimals = std::max(0, precision - 1 - exponent);
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
      fixed = buffer;
    }
    if (std::strtof(fixed.c_str(), nullptr) != value) fixed.clear();
    best = !fixed.empty() && fixed.size() <= scientific.size() ? fixed : scientific;
    break;
  }
  return best;
}

}  // namespace Engine
