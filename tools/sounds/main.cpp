// stackstep-sounds: renders every synthesized clip of the asset folders to 16-bit WAV files, so
// that effects and music can be listened to and measured (sox --i, sox FILE -n stat) outside the
// game.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace {

// Shifts the value down a byte at a time, lowest byte first, so the output is little-endian
// whatever the host's byte order: 300 in 2 bytes goes out as 0x2c, 0x01.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const Engine::SoundClip& clip, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::vector<float> samples = clip.Floats();
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto channels = static_cast<std::uint32_t>(clip.Channels);
  out.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes up to and including itself: 4 for "WAVE", 24 for the fmt
  // chunk and 8 for the data header make the 36.
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // integer PCM
  PutLe(out, channels, 2);
  PutLe(out, Engine::SoundClip::SAMPLE_RATE, 4);
  PutLe(out, Engine::SoundClip::SAMPLE_RATE * channels * 2, 4);
  PutLe(out, channels * 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping keeps the scaled value inside 16 bits: 1.5 becomes 32767 and -1.5 becomes -32767.
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutLe(out, static_cast<std::uint16_t>(v), 2);
  }
  // A failed write leaves the stream in a failed state, so the loop above need not test each
  // sample.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stackstep-sounds OUT_DIR ASSET_DIR...\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::filesystem::create_directories(outDir);
  for (int i = 2; i < argc; ++i) {
    // Every directory loads before the first clip is written, so a load error ends the run with no
    // WAV made.
    const auto errors = Engine::ClipLibrary::LoadDirectory(argv[i]);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.Message().c_str());
    if (!errors.empty()) return 1;
  }
  for (const auto& name : Engine::ClipLibrary::Names()) {
    const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name);
    const auto path = outDir / (name + ".wav");
    if (!WriteWav(*clip, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s %.2f s\n", path.c_str(), clip->Length());
  }
  return 0;
}
