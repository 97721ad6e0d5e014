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
#include <cstdint>
#include <map>
#include <memory>

#include "engine/assets/TomlFile.h"
#include "engine/audio/internal/Synth.h"
#include "engine/audio/internal/SynthVoiceReader.h"

namespace Engine {

namespace {

// Render scales a track down to this peak when its mix is louder; quieter tracks keep their level.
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

// Only Note and Drum start a sound. Hold lengthens the Note it follows; after a rest, after a drum
// hit or at the start of a pattern it sounds like a rest.
enum class StepKind { Rest, Hold, Note, Drum };
struct Step {
  StepKind Kind = StepKind::Rest;
  // Set for Note steps only, as Drum is for drum hits.
  float Hz = 0.0f;
  std::string Drum;
};

struct Pattern {
  // The step count of the longest line; RenderChannel advances by it even for a channel that has
  // no line here.
  int Length = 0;
  std::map<std::string, std::vector<Step>> Lines;  // by channel name
};

// 1-based file line of the first character of a string value: a multi-line string whose opening
// quotes end their line starts on the next one.
int ContentLine(std::string_view text, const toml::node& node) {
  const auto begin = node.source().begin;
  std::size_t at = 0;
  // Moves `at` to the start of the node's line. If the text has fewer lines than expected, the
  // node's own line is the best answer left.
  for (unsigned line = 1; line < begin.line; ++line) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return static_cast<int>(begin.line);
    ++at;
  }
  const std::size_t end = text.find('\n', at);
  std::string_view rest = text.substr(at, end == std::string_view::npos ? end : end - at);
  // Columns count from 1. The min keeps substr from throwing when the column lies past the end of
  // the line.
  rest = rest.substr(std::min<std::size_t>(rest.size(), begin.column - 1));
  const bool multiLine = rest.starts_with("\"\"\"") || rest.starts_with("'''");
  if (multiLine && rest.substr(3).find_first_not_of(" \t\r") == std::string_view::npos)
    return static_cast<int>(begin.line) + 1;
  return static_cast<int>(begin.line);
}

// Splits one channel's string at whitespace and turns each token except '|' into a step. A bad
// token is reported and left out, so the result can be too short; that does no harm, because Parse
// renders nothing once there is an error.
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
    // Tokens hold no whitespace, so each newline is met here and `line` is right for the token
    // that follows.
    if (text[at] == '\n') ++line;
    // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can
    // be.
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
      // Checked here so that the at() lookup in RenderChannel cannot throw.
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

using DrumKit = std::map<std::string, SynthVoice>;

DrumKit ReadDrums(SynthVoiceReader& reader, const toml::table& root) {
  DrumKit drums;
  const toml::node* node = root.get("drums");
  if (!node) return drums;
  const auto* table = node->as_table();
  if (!table) {
    reader.Error(SynthVoiceReader::Line(*node), "'drums' must be a table of drum hits");
    return drums;
  }
  for (const auto& [key, value] : *table) {
    const std::string drum(key.str());
    const auto* voice = value.as_table();
    if (!voice) {
      reader.Error(TomlFile::LineOf(key),
                   "drum '" + drum + "' must be a table ([drums." + drum + "])");
      continue;
    }
    reader.CheckKeys(
        *voice,
        {"wave", "duty", "pitch", "pitch_end", "slide", "vibrato_depth", "vibrato_rate", "attack",
         "decay", "sustain", "release", "duration", "cutoff", "volume"},
        "drum '" + drum + "'");
    SynthVoice hit = reader.Voice(*voice, true);
    hit.Seed = static_cast<std::uint32_t>(drums.size() + 1) * 2654435761u;
    drums[drum] = hit;
  }
  return drums;
}

std::vector<Channel> ReadChannels(SynthVoiceReader& reader, const toml::table& root) {
  std::vector<Channel> channels;
  const toml::node* node = root.get("channels");
  const toml::table* table = node ? node->as_table() : nullptr;
  if (!table || table->empty()) {
    reader.Error(node ? SynthVoiceReader::Line(*node) : 0,
                 "missing key 'channels' (at least one [channels.NAME] table)");
    return channels;
  }
  for (const auto& [key, value] : *table) {
    Channel channel;
    channel.Name = std::string(key.str());
    const auto* keys = value.as_table();
    if (!keys) {
      reader.Error(TomlFile::LineOf(key), "channel '" + channel.Name + "' must be a table");
      continue;
    }
    const std::string what = "channel '" + channel.Name + "'";
    channel.Drums = (*keys)["drums"].value_or(false);
    if (channel.Drums) {
      reader.CheckKeys(*keys, {"drums", "volume", "pan"}, what);
      channel.Gain = reader.Number(*keys, "volume", 1.0f, 0.0f, 1.0f);
    } else {
      reader.CheckKeys(*keys,
                       {"wave", "duty", "vibrato_depth", "vibrato_rate", "attack", "decay",
                        "sustain", "release", "cutoff", "volume", "pan", "gate"},
                       what);
      channel.Voice = reader.Voice(*keys, false);
      channel.Gate = reader.Number(*keys, "gate", 0.9f, 0.05f, 1.0f);
    }
    channel.Pan = reader.Number(*keys, "pan", 0.0f, -1.0f, 1.0f);
    channels.push_back(channel);
  }
  return channels;
}

std::map<std::string, Pattern> ReadPatterns(SynthVoiceReader& reader, std::string_view text,
                                            const toml::table& root,
                                            const std::vector<Channel>& channels,
                                            const DrumKit& drums) {
  std::map<std::string, Pattern> patterns;
  const toml::table* table = root["patterns"].as_table();
  if (!table || table->empty()) {
    reader.Error(0, "missing key 'patterns' (at least one [patterns.NAME] table)");
    return patterns;
  }
  for (const auto& [key, value] : *table) {
    const std::string patternName(key.str());
    const auto* lines = value.as_table();
    if (!lines || lines->empty()) {
      reader.Error(TomlFile::LineOf(key),
                   "pattern '" + patternName + "' must be a table of channel steps");
      continue;
    }
    Pattern pattern;
    for (const auto& [channelKey, steps] : *lines) {
      const std::string channelName(channelKey.str());
      auto channel = std::find_if(channels.begin(), channels.end(),
                                  [&](const Channel& c) { return c.Name == channelName; });
      if (channel == channels.end()) {
        reader.Error(TomlFile::LineOf(channelKey),
                     "pattern '" + patternName + "' names unknown channel '" + channelName + "'");
        continue;
      }
      auto line = ReadSteps(reader, text, steps, *channel, patternName, drums);
      const int length = static_cast<int>(line.size());
      if (pattern.Length != 0 && length != pattern.Length) {
        reader.Error(ContentLine(text, steps), "pattern '" + patternName + "', channel '" +
                                                   channelName + "' has " + std::to_string(length) +
                                                   " steps, the pattern's other channels " +
                                                   std::to_string(pattern.Length));
      }
      pattern.Length = std::max(pattern.Length, length);
      pattern.Lines[channelName] = std::move(line);
    }
    patterns[patternName] = std::move(pattern);
  }
  return patterns;
}

// Resolves the playing order to pointers into `patterns`, so that map must outlive the result and
// keep its entries. A pattern listed twice gives the same pointer twice and is stored once.
std::vector<const Pattern*> ReadOrder(SynthVoiceReader& reader, const toml::table& root,
                                      const std::map<std::string, Pattern>& patterns) {
  std::vector<const Pattern*> order;
  const toml::node* node = root.get("order");
  const toml::array* list = node ? node->as_array() : nullptr;
  if (!list || list->empty()) {
    reader.Error(
        node ? SynthVoiceReader::Line(*node) : 0,
        node ? "'order' must be a non-empty list of pattern names" : "missing key 'order'");
    return order;
  }
  for (const toml::node& entry : *list) {
    const auto* patternName = entry.as_string();
    auto found = patternName ? patterns.find(patternName->get()) : patterns.end();
    if (found == patterns.end()) {
      reader.Error(SynthVoiceReader::Line(entry),
                   "'order' names unknown pattern " +
                       (patternName ? "'" + patternName->get() + "'" : std::string("(not text)")));
      continue;
    }
    order.push_back(&found->second);
  }
  return order;
}

struct Arrangement {
  std::vector<Channel> Channels;
  DrumKit Drums;
  std::vector<const Pattern*> Order;
  float StepSeconds = 0.125f;
  bool Loop = true;

  // Wide: a long order of long patterns must fail the length check, not wrap past it.
  std::int64_t TotalSteps() const {
    std::int64_t steps = 0;
    for (const Pattern* pattern : Order) steps += pattern->Length;
    return steps;
  }
  int FrameOf(int step) const {
    return static_cast<int>(std::lround(step * StepSeconds * Synth::SAMPLE_RATE));
  }
};

// One channel of the whole order, the track's frames from `windowStart` into `mono`.
void RenderChannel(const Arrangement& song, const Channel& channel, int frames, int windowStart,
                   std::vector<float>& mono) {
  const int windowFrames = static_cast<int>(mono.size());
  int start = 0;
  for (const Pattern* pattern : song.Order) {
    auto lineOf = pattern->Lines.find(channel.Name);
    if (lineOf != pattern->Lines.end()) {
      const std::vector<Step>& steps = lineOf->second;
      const int count = static_cast<int>(steps.size());
      for (int i = 0; i < count; ++i) {
        const Step& step = steps[static_cast<std::size_t>(i)];
        const int at = song.FrameOf(start + i);
        if (step.Kind == StepKind::Drum) {
          Synth::AddVoiceWindow(song.Drums.at(step.Drum), mono.data(), windowStart, windowFrames,
                                frames, at, song.Loop);
        } else if (step.Kind == StepKind::Note) {
          int held = 1;
          while (i + held < count &&
                 steps[static_cast<std::size_t>(i + held)].Kind == StepKind::Hold)
            ++held;
          SynthVoice note = channel.Voice;
          note.Pitch = step.Hz;
          note.Duration = static_cast<float>(held) * song.StepSeconds * channel.Gate;
          Synth::AddVoiceWindow(note, mono.data(), windowStart, windowFrames, frames, at,
                                song.Loop);
        }
      }
    }
    start += pattern->Length;
  }
}

// The arrangement with the patterns its order points into, kept together until it is rendered.
struct Song {
  Arrangement Track;
  std::map<std::string, Pattern> Patterns;
};

int TrackFrames(const Arrangement& song) {
  const int loopFrames = song.FrameOf(static_cast<int>(song.TotalSteps()));
  float tail = 0.0f;
  for (const Channel& channel : song.Channels) tail = std::max(tail, channel.Voice.Release);
  for (const auto& [drumName, drum] : song.Drums) tail = std::max(tail, drum.Length());
  return song.Loop ? loopFrames : loopFrames + Synth::FrameCount(tail);
}

// The loudest magnitude, kept in four running maxima: one would wait on the last comparison every
// sample, and music streams through here all the time it plays.
float PeakOf(const std::vector<float>& mix) {
  float lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::size_t i = 0;
  for (; i + 4 <= mix.size(); i += 4)
    for (std::size_t lane = 0; lane < 4; ++lane)
      lanes[lane] = std::max(lanes[lane], std::fabs(mix[i + lane]));
  for (; i < mix.size(); ++i) lanes[0] = std::max(lanes[0], std::fabs(mix[i]));
  return std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
}

// std::lround of a sample in [-32767, 32767], without the library call: half a unit added in
// double is exact for any float of that range, so truncating it rounds halves away from zero.
std::int16_t RoundToSample(float value) {
  const double shifted = value >= 0.0f ? static_cast<double>(value) + 0.5 : value - 0.5;
  return static_cast<std::int16_t>(static_cast<int>(shifted));
}

// Mixes frames [begin, end) of the track `chunkFrames` at a time and, when `pcm` is given (it
// points at frame `begin`), writes them out at `gain`; returns the loudest sample of the mix. Only
// a chunk's floats are ever held.
float RenderPass(const Arrangement& song, int frames, int begin, int end, int chunkFrames,
                 float gain, std::int16_t* pcm) {
  std::vector<float> mix;
  std::vector<float> mono;
  float peak = 0.0f;
  const int chunk = std::max(1, chunkFrames);
  for (int windowStart = begin; windowStart < end; windowStart += chunk) {
    const auto window = static_cast<std::size_t>(std::min(chunk, end - windowStart));
    mix.assign(window * 2, 0.0f);
    for (const Channel& channel : song.Channels) {
      mono.assign(window, 0.0f);
      RenderChannel(song, channel, frames, windowStart, mono);
      const float left = channel.Gain * std::min(1.0f, 1.0f - channel.Pan);
      const float right = channel.Gain * std::min(1.0f, 1.0f + channel.Pan);
      for (std::size_t i = 0; i < window; ++i) {
        mix[2 * i] += mono[i] * left;
        mix[2 * i + 1] += mono[i] * right;
      }
    }
    peak = std::max(peak, PeakOf(mix));
    if (!pcm) continue;
    std::int16_t* out = pcm + static_cast<std::size_t>(windowStart - begin) * 2;
    for (std::size_t i = 0; i < mix.size(); ++i)
      out[i] = RoundToSample(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f);
  }
  return peak;
}

float GainFor(float peak) {
  return peak > PEAK_LIMIT ? PEAK_LIMIT / peak : 1.0f;
}

// A track mostly sits under the limit and is written in one pass at unit gain; a louder one is
// mixed again once its peak is known, rather than held whole as floats until then.
std::vector<std::int16_t> Render(const Arrangement& song, int chunkFrames) {
  const int frames = TrackFrames(song);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  const float peak = RenderPass(song, frames, 0, frames, chunkFrames, 1.0f, pcm.data());
  if (peak > PEAK_LIMIT)
    RenderPass(song, frames, 0, frames, chunkFrames, GainFor(peak), pcm.data());
  return pcm;
}

}  // namespace

MusicLoader::Result MusicLoader::Parse(std::string_view text, std::string_view path,
                                       std::string name, int chunkFrames) {
  Result result;
  SynthVoiceReader reader(path, result.Errors);
  toml::table root;
  if (auto error = TomlFile::Parse(text, path, root)) {
    reader.Error(error->Line, std::move(error->Reason));
    return result;
  }
  reader.CheckKeys(root,
                   {"tempo", "steps_per_beat", "order", "loop", "channels", "drums", "patterns"},
                   "a music file");
  auto whole = std::make_shared<Song>();
  Arrangement& song = whole->Track;
  const float tempo = reader.Number(root, "tempo", 120.0f, 20.0f, 400.0f, true);
  const float stepsPerBeat = std::round(reader.Number(root, "steps_per_beat", 4.0f, 1.0f, 16.0f));
  song.StepSeconds = 60.0f / (tempo * stepsPerBeat);
  song.Loop = root["loop"].value_or(true);
  song.Drums = ReadDrums(reader, root);
  song.Channels = ReadChannels(reader, root);
  whole->Patterns = ReadPatterns(reader, text, root, song.Channels, song.Drums);
  song.Order = ReadOrder(reader, root, whole->Patterns);
  if (result.Errors.empty() && song.TotalSteps() == 0) reader.Error(0, "the track has no steps");
  if (result.Errors.empty() &&
      static_cast<double>(song.TotalSteps()) * song.StepSeconds > MAX_TRACK_SECONDS)
    reader.Error(0, "the track lasts more than " + std::to_string(MAX_TRACK_SECONDS) + " s");
  if (!result.Errors.empty()) return result;
  SoundClip clip;
  clip.Name = std::move(name);
  clip.Channels = 2;
  const int frames = TrackFrames(song);
  // Streamed, the peak is measured in a pass of its own before any window is written at the gain
  // it gives: the same bits as the whole render, which writes its first pass at unit gain.
  clip.Deferred = std::make_shared<DeferredPcm>(
      frames, 2, [whole, chunkFrames] { return Render(whole->Track, chunkFrames); },
      [whole, frames, chunkFrames] {
        return GainFor(RenderPass(whole->Track, frames, 0, frames, chunkFrames, 1.0f, nullptr));
      },
      [whole, frames, chunkFrames](int start, int count, float gain, std::int16_t* out) {
        RenderPass(whole->Track, frames, start, start + count, chunkFrames, gain, out);
      });
  result.Clip = std::move(clip);
  return result;
}

}  // namespace Engine
