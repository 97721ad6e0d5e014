// Music files. One file is one looping track, named after the file ("title.toml" -> "title"):
//
//   tempo = 120               # required: beats per minute
//   steps_per_beat = 4        # pattern steps per beat (default 4: a step is a sixteenth)
//   order = ["intro", "a", "a", "b"]   # required: the patterns in playing order
//   loop = true               # default true: release tails past the end wrap to the start,
//                             # so the clip loops without a seam
//
//   [channels.lead]           # a melodic channel: the keys of a voice (see
//   wave = "square"           # SoundEffectLoader.cpp) except pitch, pitch_end, slide, plus:
//   duty = 0.25
//   attack = 0.01
//   decay = 0.1
//   sustain = 0.6
//   release = 0.08
//   volume = 0.3
//   pan = -0.2                # -1 left .. 1 right (default 0)
//   gate = 0.85               # fraction of a note's steps held before its release (default 0.9)
//
//   [channels.beat]           # a drum channel plays the hits of [drums] by their names
//   drums = true
//   volume = 0.8              # 0..1 (default 1)
//   pan = 0.1
//
//   [drums.k]                 # a drum hit: a full voice, pitch required ("k" kick,
//   wave = "sine"             # "s" snare, "h" hat are the usual names, any word works)
//   pitch = 160
//   pitch_end = 45
//   duration = 0.06
//   release = 0.06
//
//   [patterns.a]              # a pattern: one string per channel, whitespace-separated steps:
//   lead = "C5 - E5 - G5 . . . | C6 - - - . . . ."   # a note, '-' holds the note before,
//   beat = "k . h . s . h . | k k h . s . h ."       # '.' rests, '|' is a bar line (ignored)
//
// Every channel of a pattern has the same number of steps; a channel a pattern leaves out rests
// for that pattern. Unknown keys, channels, patterns, drums, waves and notes are errors that name
// the file and line.
#include "engine/audio/MusicLoader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthVoiceReader.h"

namespace Engine {

namespace {

constexpr float PEAK_LIMIT = 0.9f;
constexpr float MAX_TRACK_SECONDS = 300.0f;

struct Channel {
  std::string Name;
  SynthVoice Voice;
  float Pan = 0.0f;
  float Gate = 0.9f;
  float Gain = 1.0f;  // drum channels only; a melodic channel's volume is in its voice
  bool Drums = false;
};

enum class StepKind { Rest, Hold, Note, Drum };
struct Step {
  StepKind Kind = StepKind::Rest;
  float Hz = 0.0f;
  std::string Drum;
};

struct Pattern {
  int Length = 0;
  std::map<std::string, std::vector<Step>> Lines;  // by channel name
};

// 1-based file line of the first character of a string value: a multi-line string whose opening
// quotes end their line starts on the next one.
int ContentLine(std::string_view text, const toml::node& node) {
  const auto begin = node.source().begin;
  std::size_t at = 0;
  for (unsigned line = 1; line < begin.line; ++line) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return static_cast<int>(begin.line);
    ++at;
  }
  const std::size_t end = text.find('\n', at);
  std::string_view rest = text.substr(at, end == std::string_view::npos ? end : end - at);
  rest = rest.substr(std::min<std::size_t>(rest.size(), begin.column - 1));
  const bool multiLine = rest.starts_with("\"\"\"") || rest.starts_with("'''");
  if (multiLine && rest.substr(3).find_first_not_of(" \t\r") == std::string_view::npos)
    return static_cast<int>(begin.line) + 1;
  return static_cast<int>(begin.line);
}

std::vector<Step> ReadSteps(SynthVoiceReader& reader, std::string_view source,
                            const toml::node& node, const Channel& channel,
                            const std::string& patternName,
                            const std::map<std::string, SynthVoice>& drums) {
  std::vector<Step> steps;
  const auto* value = node.as_string();
  if (!value) {
    reader.Error(SynthVoiceReader::Line(node), "pattern '" + patternName + "', channel '" +
                                                   channel.Name + "' must be a string of steps");
    return steps;
  }
  const std::string& text = value->get();
  int line = ContentLine(source, node);
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') ++line;
    if (std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string token = text.substr(at, end - at);
    at = end;
    if (token == "|") continue;
    Step step;
    if (token == ".") {
      step.Kind = StepKind::Rest;
    } else if (token == "-") {
      step.Kind = StepKind::Hold;
    } else if (channel.Drums) {
      if (!drums.contains(token)) {
        reader.Error(line, "unknown drum '" + token + "' in pattern '" + patternName +
                               "', channel '" + channel.Name + "' (define it as [drums." + token +
                               "])");
        continue;
      }
      step.Kind = StepKind::Drum;
      step.Drum = token;
    } else if (auto hz = Synth::NoteFrequency(token)) {
      step.Kind = StepKind::Note;
      step.Hz = *hz;
    } else {
      reader.Error(line, "bad note '" + token + "' in pattern '" + patternName + "', channel '" +
                             channel.Name + "' (a note like C#4, '-' hold, '.' rest)");
      continue;
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace

MusicLoader::Result MusicLoader::Parse(std::string_view text, std::string_view path,
                                       std::string name) {
  Result result;
  SynthVoiceReader reader(path, result.Errors);
  toml::table root;
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& error) {
    reader.Error(static_cast<int>(error.source().begin.line), std::string(error.description()));
    return result;
  }
  reader.CheckKeys(root,
                   {"tempo", "steps_per_beat", "order", "loop", "channels", "drums", "patterns"},
                   "a music file");
  const float tempo = reader.Number(root, "tempo", 120.0f, 20.0f, 400.0f, true);
  const float stepsPerBeat = reader.Number(root, "steps_per_beat", 4.0f, 1.0f, 16.0f);
  const bool loop = root["loop"].value_or(true);
  const float stepSeconds = 60.0f / (tempo * std::round(stepsPerBeat));

  std::map<std::string, SynthVoice> drums;
  if (const toml::node* node = root.get("drums")) {
    if (const auto* table = node->as_table()) {
      for (const auto& [key, value] : *table) {
        const std::string drum(key.str());
        const auto* voice = value.as_table();
        if (!voice) {
          reader.Error(static_cast<int>(key.source().begin.line),
                       "drum '" + drum + "' must be a table ([drums." + drum + "])");
          continue;
        }
        reader.CheckKeys(
            *voice,
            {"wave", "duty", "pitch", "pitch_end", "slide", "vibrato_depth", "vibrato_rate",
             "attack", "decay", "sustain", "release", "duration", "cutoff", "volume"},
            "drum '" + drum + "'");
        drums[drum] = reader.Voice(*voice, true);
        drums[drum].Seed = static_cast<std::uint32_t>(drums.size()) * 2654435761u;
      }
    } else {
      reader.Error(SynthVoiceReader::Line(*node), "'drums' must be a table of drum hits");
    }
  }

  std::vector<Channel> channels;
  const toml::table* channelTable = root["channels"].as_table();
  if (!channelTable || channelTable->empty()) {
    reader.Error(root.get("channels") ? SynthVoiceReader::Line(*root.get("channels")) : 0,
                 "missing key 'channels' (at least one [channels.NAME] table)");
  } else {
    for (const auto& [key, value] : *channelTable) {
      Channel channel;
      channel.Name = std::string(key.str());
      const auto* table = value.as_table();
      if (!table) {
        reader.Error(static_cast<int>(key.source().begin.line),
                     "channel '" + channel.Name + "' must be a table");
        continue;
      }
      const std::string what = "channel '" + channel.Name + "'";
      channel.Drums = (*table)["drums"].value_or(false);
      if (channel.Drums) {
        reader.CheckKeys(*table, {"drums", "volume", "pan"}, what);
        channel.Gain = reader.Number(*table, "volume", 1.0f, 0.0f, 1.0f);
      } else {
        reader.CheckKeys(*table,
                         {"wave", "duty", "vibrato_depth", "vibrato_rate", "attack", "decay",
                          "sustain", "release", "cutoff", "volume", "pan", "gate"},
                         what);
        channel.Voice = reader.Voice(*table, false);
        channel.Gate = reader.Number(*table, "gate", 0.9f, 0.05f, 1.0f);
      }
      channel.Pan = reader.Number(*table, "pan", 0.0f, -1.0f, 1.0f);
      channels.push_back(channel);
    }
  }

  std::map<std::string, Pattern> patterns;
  const toml::table* patternTable = root["patterns"].as_table();
  if (!patternTable || patternTable->empty()) {
    reader.Error(0, "missing key 'patterns' (at least one [patterns.NAME] table)");
  } else {
    for (const auto& [key, value] : *patternTable) {
      const std::string patternName(key.str());
      const int keyLine = static_cast<int>(key.source().begin.line);
      const auto* table = value.as_table();
      if (!table || table->empty()) {
        reader.Error(keyLine, "pattern '" + patternName + "' must be a table of channel steps");
        continue;
      }
      Pattern pattern;
      for (const auto& [channelKey, steps] : *table) {
        const std::string channelName(channelKey.str());
        auto channel = std::find_if(channels.begin(), channels.end(),
                                    [&](const Channel& c) { return c.Name == channelName; });
        if (channel == channels.end()) {
          reader.Error(static_cast<int>(channelKey.source().begin.line),
                       "pattern '" + patternName + "' names unknown channel '" + channelName + "'");
          continue;
        }
        auto line = ReadSteps(reader, text, steps, *channel, patternName, drums);
        const int length = static_cast<int>(line.size());
        if (pattern.Length != 0 && length != pattern.Length) {
          reader.Error(ContentLine(text, steps),
                       "pattern '" + patternName + "', channel '" + channelName + "' has " +
                           std::to_string(length) + " steps, the pattern's other channels " +
                           std::to_string(pattern.Length));
        }
        pattern.Length = std::max(pattern.Length, length);
        pattern.Lines[channelName] = std::move(line);
      }
      patterns[patternName] = std::move(pattern);
    }
  }

  std::vector<const Pattern*> order;
  const toml::node* orderNode = root.get("order");
  const toml::array* orderList = orderNode ? orderNode->as_array() : nullptr;
  if (!orderList || orderList->empty()) {
    reader.Error(
        orderNode ? SynthVoiceReader::Line(*orderNode) : 0,
        orderNode ? "'order' must be a non-empty list of pattern names" : "missing key 'order'");
  } else {
    for (const toml::node& entry : *orderList) {
      const auto* patternName = entry.as_string();
      auto found = patternName ? patterns.find(patternName->get()) : patterns.end();
      if (found == patterns.end()) {
        reader.Error(
            SynthVoiceReader::Line(entry),
            "'order' names unknown pattern " +
                (patternName ? "'" + patternName->get() + "'" : std::string("(not text)")));
        continue;
      }
      order.push_back(&found->second);
    }
  }
  int totalSteps = 0;
  for (const Pattern* pattern : order) totalSteps += pattern->Length;
  if (result.Errors.empty() && totalSteps * stepSeconds > MAX_TRACK_SECONDS)
    reader.Error(0, "the track lasts more than " + std::to_string(MAX_TRACK_SECONDS) + " s");
  if (result.Errors.empty() && totalSteps == 0) reader.Error(0, "the track has no steps");
  if (!result.Errors.empty()) return result;

  auto frameOf = [&](int step) {
    return static_cast<int>(std::lround(step * stepSeconds * Synth::SAMPLE_RATE));
  };
  const int loopFrames = frameOf(totalSteps);
  float tail = 0.0f;
  for (const Channel& channel : channels) tail = std::max(tail, channel.Voice.Release);
  for (const auto& [drumName, drum] : drums) tail = std::max(tail, drum.Length());
  const int frames = loop ? loopFrames : loopFrames + static_cast<int>(tail * Synth::SAMPLE_RATE);

  SoundClip clip;
  clip.Name = std::move(name);
  clip.Channels = 2;
  clip.Samples.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  std::vector<float> mono(static_cast<std::size_t>(frames));
  for (const Channel& channel : channels) {
    std::fill(mono.begin(), mono.end(), 0.0f);
    int start = 0;
    for (const Pattern* pattern : order) {
      auto lineOf = pattern->Lines.find(channel.Name);
      if (lineOf != pattern->Lines.end()) {
        const std::vector<Step>& steps = lineOf->second;
        for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
          const Step& step = steps[static_cast<std::size_t>(i)];
          if (step.Kind == StepKind::Drum) {
            Synth::AddVoice(drums.at(step.Drum), mono.data(), frames, frameOf(start + i), loop);
          } else if (step.Kind == StepKind::Note) {
            int held = 1;
            while (i + held < static_cast<int>(steps.size()) &&
                   steps[static_cast<std::size_t>(i + held)].Kind == StepKind::Hold)
              ++held;
            SynthVoice note = channel.Voice;
            note.Pitch = step.Hz;
            note.Duration = held * stepSeconds * channel.Gate;
            Synth::AddVoice(note, mono.data(), frames, frameOf(start + i), loop);
          }
        }
      }
      start += pattern->Length;
    }
    const float left = channel.Gain * std::min(1.0f, 1.0f - channel.Pan);
    const float right = channel.Gain * std::min(1.0f, 1.0f + channel.Pan);
    for (int i = 0; i < frames; ++i) {
      clip.Samples[2 * static_cast<std::size_t>(i)] += mono[static_cast<std::size_t>(i)] * left;
      clip.Samples[2 * static_cast<std::size_t>(i) + 1] +=
          mono[static_cast<std::size_t>(i)] * right;
    }
  }
  float peak = 0.0f;
  for (float s : clip.Samples) peak = std::max(peak, std::fabs(s));
  if (peak > PEAK_LIMIT)
    for (float& s : clip.Samples) s *= PEAK_LIMIT / peak;
  result.Clip = std::move(clip);
  return result;
}

}  // namespace Engine
