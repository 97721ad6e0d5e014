/*
 * Turns the keys of a TOML table into range-checked values and whole synth voices. Voice draws
 * each field through Text, Number or Pitch, and these report problems through Error into a list
 * the caller owns. A bad value doesn't stop the reading: a fallback or nothing takes its place, so
 * one pass can gather several problems. A returned voice is therefore no proof of good input; the
 * error list has to be checked as well.
 */
#include "engine/audio/internal/SynthVoiceReader.h"

#include <algorithm>

namespace Engine {

void SynthVoiceReader::Error(int line, std::string reason) {
  errors.push_back(AssetError{path, line, std::move(reason)});
}

void SynthVoiceReader::CheckKeys(const toml::table& table,
                                 std::initializer_list<std::string_view> allowed,
                                 std::string_view what) {
  // toml++ keeps a table sorted by key, so several unknown keys are reported in key order, not
  // file order.
  for (const auto& [key, value] : table) {
    if (std::find(allowed.begin(), allowed.end(), key.str()) != allowed.end()) continue;
    std::string list;
    for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
    Error(TomlFile::LineOf(key), "unknown key '" + std::string(key.str()) + "' in " +
                                     std::string(what) + " (known: " + list + ")");
  }
}

float SynthVoiceReader::Number(const toml::table& table, std::string_view key, float fallback,
                               float min, float max, bool required) {
  const toml::node* node = table.get(key);
  if (!node) {
    // An absent key has no line of its own, so the error points at its table.
    if (required) Error(Line(table), "missing key '" + std::string(key) + "'");
    return fallback;
  }
  std::optional<double> value = node->value<double>();
  // Integers pass too, so `duration = 1` reads as 1.0; the type test turns away every other kind
  // of node.
  if (!value || !(node->is_integer() || node->is_floating_point())) {
    Error(Line(*node), "'" + std::string(key) + "' must be a number");
    return fallback;
  }
  // Written so that nan fails too.
  if (!(*value >= min && *value <= max)) {
    Error(Line(*node), "'" + std::string(key) + "' = " + std::to_string(*value) + " is outside " +
                           std::to_string(min) + " to " + std::to_string(max));
    return fallback;
  }
  return static_cast<float>(*value);
}

std::optional<float> SynthVoiceReader::Pitch(const toml::table& table, std::string_view key,
                                             bool required) {
  const toml::node* node = table.get(key);
  if (!node) {
    if (required) Error(Line(table), "missing key '" + std::string(key) + "'");
    return std::nullopt;
  }
  if (const auto* text = node->as_string()) {
    // Names skip the Hz range test below because they can't leave it: they run from about 7.7 Hz
    // (Cb-1) to about 16744 Hz (B#9).
    if (auto hz = Synth::NoteFrequency(text->get())) return hz;
    Error(Line(*node), "bad note '" + text->get() + "' in '" + std::string(key) +
                           "' (a letter A-G, optional # or b, an octave: \"C#5\")");
    return std::nullopt;
  }
  if (node->is_integer() || node->is_floating_point()) {
    const double hz = node->value<double>().value_or(0.0);
    // From 1 Hz: a tinier pitch would become 0 as a float, a tone that never moves.
    if (hz >= 1.0 && hz <= 24000.0) return static_cast<float>(hz);
    Error(Line(*node), "'" + std::string(key) + "' must be from 1 to 24000 Hz");
    return std::nullopt;
  }
  Error(Line(*node), "'" + std::string(key) + "' must be a note name or a number of Hz");
  return std::nullopt;
}

std::optional<std::string> SynthVoiceReader::Text(const toml::table& table, std::string_view key,
                                                  bool required) {
  const toml::node* node = table.get(key);
  if (!node) {
    if (required) Error(Line(table), "missing key '" + std::string(key) + "'");
    return std::nullopt;
  }
  if (const auto* text = node->as_string()) return text->get();
  Error(Line(*node), "'" + std::string(key) + "' must be text");
  return std::nullopt;
}

SynthVoice SynthVoiceReader::Voice(const toml::table& table, bool pitchRequired) {
  SynthVoice voice;
  if (auto wave = Text(table, "wave", true)) {
    if (auto shape = Synth::ParseWave(*wave)) {
      voice.Shape = *shape;
    } else {
      // The lookup can't be null here, since Text has just returned this key's value.
      Error(Line(*table.get("wave")),
            "unknown wave '" + *wave + "' (square, triangle, saw, sine, noise)");
    }
  }
  // The file's value is compared as a double with float bounds; 0.01f lies just below 0.01 and
  // 0.99f just above 0.99, so both written limits are accepted.
  voice.Duty = Number(table, "duty", voice.Duty, 0.01f, 0.99f);
  // Without a usable pitch the voice keeps its default of 440 Hz.
  if (auto pitch = Pitch(table, "pitch", pitchRequired)) voice.Pitch = *pitch;
  if (auto end = Pitch(table, "pitch_end", false)) voice.PitchEnd = *end;
  voice.Slide = Number(table, "slide", 0.0f, 0.0f, 60.0f);
  voice.VibratoDepth = Number(table, "vibrato_depth", 0.0f, 0.0f, 24.0f);
  voice.VibratoRate = Number(table, "vibrato_rate", 0.0f, 0.0f, 100.0f);
  voice.Attack = Number(table, "attack", voice.Attack, 0.0f, 60.0f);
  voice.Decay = Number(table, "decay", voice.Decay, 0.0f, 60.0f);
  voice.Sustain = Number(table, "sustain", voice.Sustain, 0.0f, 1.0f);
  voice.Release = Number(table, "release", voice.Release, 0.0f, 60.0f);
  voice.Duration = Number(table, "duration", voice.Duration, 0.0f, 60.0f);
  // The fallback lies outside the range on purpose: leaving the key out gives 0, which turns the
  // filter off, while a written 0 is an error.
  voice.Cutoff = Number(table, "cutoff", 0.0f, 20.0f, 24000.0f);
  voice.Volume = Number(table, "volume", voice.Volume, 0.0f, 1.0f);
  return voice;
}

}  // namespace Engine
