// Sound-effect files. Each top-level table is one effect; its name is the clip name. An effect is
// one or more voices mixed together, each a synthesised note:
//
//   [move]                    # the clip "move"
//   volume = 0.8              # optional gain of the whole effect, 0..1 (default 1)
//
//   [[move.voices]]           # one voice; list as many as the effect needs
//   wave = "square"           # required: square, triangle, saw, sine or noise
//   duty = 0.25               # square only: fraction of the period high (default 0.5)
//   pitch = "E5"              # required: a note name ("C4", "F#5", "Bb3") or Hz (440);
//                             # for noise, how often it takes a new value (8000 hisses)
//   pitch_end = "A5"          # optional slide target (note or Hz), even in semitones
//   slide = 0.05              # seconds the slide takes (default: the whole duration)
//   vibrato_depth = 0.3       # semitones (default 0)
//   vibrato_rate = 6          # Hz (default 0)
//   attack = 0.005            # ADSR envelope: seconds, seconds, level 0..1, seconds
//   decay = 0.05
//   sustain = 0.7
//   release = 0.05
//   duration = 0.1            # seconds held before the release starts
//   cutoff = 3000             # optional low-pass in Hz
//   volume = 0.5              # 0..1 (default 1)
//   at = 0.0                  # seconds after the effect's start (default 0)
//   notes = ["C5", "E5"]      # optional arpeggio: the voice plays once per note, replacing
//   step = 0.07               #   pitch; note i starts at at + i * step (step required then)
//
// A clip lasts until its last voice has released. Unknown keys, waves and notes are errors that
// name the file and line.
#include "engine/audio/SoundEffectLoader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/TomlFile.h"
#include "engine/audio/internal/Synth.h"
#include "engine/audio/internal/SynthVoiceReader.h"

namespace Engine {

namespace {

struct PlacedVoice {
  SynthVoice Voice;
  float At = 0.0f;
};

constexpr float MAX_EFFECT_SECONDS = 30.0f;
// Voices can pile up past full scale; a clip is brought back under this peak rather than clip.
constexpr float PEAK_LIMIT = 0.95f;

std::vector<PlacedVoice> ReadVoice(SynthVoiceReader& reader, const toml::table& table,
                                   std::uint32_t seed) {
  const bool arpeggio = table.contains("notes");
  SynthVoice voice = reader.Voice(table, !arpeggio);
  voice.Seed = seed;
  const float at = reader.Number(table, "at", 0.0f, 0.0f, MAX_EFFECT_SECONDS);
  std::vector<PlacedVoice> placed;
  if (!arpeggio) {
    placed.push_back({voice, at});
    return placed;
  }
  const float step = reader.Number(table, "step", 0.0f, 0.001f, MAX_EFFECT_SECONDS, true);
  const toml::array* notes = table.get("notes")->as_array();
  if (!notes || notes->empty()) {
    reader.Error(SynthVoiceReader::Line(*table.get("notes")),
                 "'notes' must be a non-empty list of notes");
    return placed;
  }
  const float slideRatio = voice.PitchEnd > 0.0f ? voice.PitchEnd / voice.Pitch : 0.0f;
  for (std::size_t i = 0; i < notes->size(); ++i) {
    const toml::node& node = *notes->get(i);
    const auto* name = node.as_string();
    std::optional<float> hz = name ? Synth::NoteFrequency(name->get()) : std::nullopt;
    if (!hz) {
      reader.Error(SynthVoiceReader::Line(node),
                   "bad note " + (name ? "'" + name->get() + "'" : std::string("(not text)")) +
                       " in 'notes'");
      continue;
    }
    SynthVoice note = voice;
    note.Pitch = *hz;
    // A slide in an arpeggio bends each note by the same interval.
    note.PitchEnd = slideRatio > 0.0f ? *hz * slideRatio : 0.0f;
    note.Seed = seed + static_cast<std::uint32_t>(i) * 7919u;
    placed.push_back({note, at + step * static_cast<float>(i)});
  }
  return placed;
}

SoundClip Render(const std::string& name, const std::vector<PlacedVoice>& voices, float gain) {
  float seconds = 0.0f;
  for (const PlacedVoice& v : voices) seconds = std::max(seconds, v.At + v.Voice.Length());
  SoundClip clip;
  clip.Name = name;
  clip.Channels = 1;
  const int frames = Synth::FrameCount(seconds);
  clip.Samples.assign(static_cast<std::size_t>(frames), 0.0f);
  for (const PlacedVoice& v : voices) {
    const int offset = static_cast<int>(std::lround(v.At * Synth::SAMPLE_RATE));
    Synth::AddVoice(v.Voice, clip.Samples.data(), frames, offset);
  }
  float peak = 0.0f;
  for (float s : clip.Samples) peak = std::max(peak, std::fabs(s * gain));
  if (peak > PEAK_LIMIT) gain *= PEAK_LIMIT / peak;
  for (float& s : clip.Samples) s *= gain;
  return clip;
}

}  // namespace

SoundEffectLoader::Result SoundEffectLoader::Parse(std::string_view text, std::string_view path) {
  Result result;
  SynthVoiceReader reader(path, result.Errors);
  toml::table root;
  if (auto error = TomlFile::Parse(text, path, root)) {
    reader.Error(error->Line, std::move(error->Reason));
    return result;
  }
  if (root.empty()) reader.Error(0, "no sound effect in the file");
  std::vector<std::pair<std::string, std::vector<PlacedVoice>>> effects;
  std::vector<float> gains;
  for (const auto& [key, node] : root) {
    const std::string name(key.str());
    const auto* effect = node.as_table();
    if (!effect) {
      reader.Error(TomlFile::LineOf(key),
                   "'" + name + "' must be a table of an effect ([" + name + "])");
      continue;
    }
    reader.CheckKeys(*effect, {"volume", "voices"}, "effect '" + name + "'");
    const float gain = reader.Number(*effect, "volume", 1.0f, 0.0f, 1.0f);
    const toml::node* voicesNode = effect->get("voices");
    const toml::array* voiceList = voicesNode ? voicesNode->as_array() : nullptr;
    if (!voiceList || voiceList->empty()) {
      reader.Error(SynthVoiceReader::Line(voicesNode ? *voicesNode : *effect),
                   "effect '" + name + "' needs at least one voice ([[" + name + ".voices]])");
      continue;
    }
    std::vector<PlacedVoice> placed;
    auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(name)) | 1u;
    for (const toml::node& voiceNode : *voiceList) {
      const auto* voice = voiceNode.as_table();
      if (!voice) {
        reader.Error(SynthVoiceReader::Line(voiceNode),
                     "a voice of '" + name + "' must be a table");
        continue;
      }
      reader.CheckKeys(
          *voice,
          {"wave", "duty", "pitch", "pitch_end", "slide", "vibrato_depth", "vibrato_rate", "attack",
           "decay", "sustain", "release", "duration", "cutoff", "volume", "at", "notes", "step"},
          "a voice of '" + name + "'");
      seed = seed * 1664525u + 1013904223u;
      auto more = ReadVoice(reader, *voice, seed);
      placed.insert(placed.end(), more.begin(), more.end());
    }
    float seconds = 0.0f;
    for (const PlacedVoice& v : placed) seconds = std::max(seconds, v.At + v.Voice.Length());
    if (seconds > MAX_EFFECT_SECONDS)
      reader.Error(SynthVoiceReader::Line(*effect), "effect '" + name + "' lasts " +
                                                        std::to_string(seconds) + " s, more than " +
                                                        std::to_string(MAX_EFFECT_SECONDS));
    effects.emplace_back(name, std::move(placed));
    gains.push_back(gain);
  }
  if (!result.Errors.empty()) return result;
  for (std::size_t i = 0; i < effects.size(); ++i)
    result.Clips.push_back(Render(effects[i].first, effects[i].second, gains[i]));
  return result;
}

}  // namespace Engine
