// stackstep-loudness: the loudness of a recording of the game's output.
//
//   stackstep-loudness FILE [--wav OUT.wav]
//
// FILE is a WAV (16-bit PCM or 32-bit float, 48 kHz stereo) or, with any other name, the raw
// 32-bit float stereo stream that SDL's "disk" audio driver writes. --wav keeps a WAV copy.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/loudness/LoudnessMeter.h"

namespace {

// memcpy avoids an unaligned read. The bytes are taken in the machine's own order, which matches
// WAV on little-endian machines.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
std::uint16_t U16(const std::vector<char>& b, std::size_t at) {
  std::uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// Walks the chunks until it meets "data". The "fmt " chunk must come first: until then the channel
// count is 0 and the data is refused.
bool ReadWav(const std::vector<char>& bytes, std::vector<float>& out, std::string& error) {
  // Skips "RIFF", the file size and "WAVE".
  std::size_t at = 12;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  while (at + 8 <= bytes.size()) {
    const std::string id(bytes.data() + at, 4);
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than remain ends the search, and the caller gets "no data
    // chunk".
    if (body + size > bytes.size()) break;
    if (id == "fmt ") {
      format = U16(bytes, body);
      channels = U16(bytes, body + 2);
      rate = U32(bytes, body + 4);
      bits = U16(bytes, body + 14);
    } else if (id == "data") {
      if (channels != 2 || rate != Tools::LoudnessMeter::SAMPLE_RATE) {
        error = "only 48 kHz stereo is measured";
        return false;
      }
      if (format == 3 && bits == 32) {
        // Rounds down, dropping an incomplete last sample.
        out.resize(size / 4);
        std::memcpy(out.data(), bytes.data() + body, out.size() * 4);
        return true;
      }
      if (format == 1 && bits == 16) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1, so only the
        // lowest value counts as clipped.
        out.resize(size / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
          out[i] =
              static_cast<float>(static_cast<std::int16_t>(U16(bytes, body + 2 * i))) / 32768.0f;
        return true;
      }
      error = "only 16-bit PCM and 32-bit float WAV are read";
      return false;
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    at = body + size + (size & 1u);
  }
  error = "no data chunk";
  return false;
}

void WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto data = static_cast<std::uint32_t>(samples.size() * 4);
  out.write("RIFF", 4);
  // The bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data header
  // make 36, plus the samples.
  put32(36 + data);
  out.write("WAVEfmt ", 8);
  put32(16);
  // Format 3 is floating point, so the copy is 32-bit float even when the input was 16-bit.
  put16(3);
  put16(2);
  put32(Tools::LoudnessMeter::SAMPLE_RATE);
  // Bytes per second: a frame is two floats of 4 bytes, which is also the 8 written next.
  put32(Tools::LoudnessMeter::SAMPLE_RATE * 8);
  put16(8);
  put16(32);
  out.write("data", 4);
  put32(data);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--wav")) {
    std::cerr << "usage: stackstep-loudness FILE [--wav OUT.wav]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<float> samples;
  // The content decides, not the file name: whatever lacks these marks is read as raw floats.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    std::string error;
    if (!ReadWav(bytes, samples, error)) {
      std::cerr << argv[1] << ": " << error << "\n";
      return 1;
    }
  } else {
    // Keeps whole stereo frames only: 20 bytes give 2 frames, so 4 floats, and the last 4 bytes
    // are left out.
    samples.resize(bytes.size() / 8 * 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
  }
  if (argc == 4) WriteWav(argv[3], samples);
  const Tools::LoudnessMeter::Result r = Tools::LoudnessMeter::Measure(samples);
  std::printf("seconds %.2f\nintegrated %.1f LUFS\nmax-momentary %.1f LUFS\n", r.seconds,
              r.integratedLufs, r.maxMomentaryLufs);
  std::printf("sample-peak %.2f dBFS\nclipped %zu\n", r.samplePeakDbfs, r.clippedSamples);
  return 0;
}
