#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {

class DeferredPcm;

/// One playing voice's view of a clip that is streamed rather than held whole (music): a ring of
/// three chunks that a worker thread keeps written ahead of the chunk the audio thread reads.
///
/// The audio thread is the only reader. Before it reads a chunk it names it (Acquire); the worker
/// never rewrites the named chunk nor the one after it (the next frame of the chunk's last), and
/// it reads the name again after marking a slot as being rewritten, so a read and a write never
/// overlap: either the reader sees the mark, or the worker sees the name. The reader neither
/// blocks nor allocates: a chunk that is not written yet reads as missing, and the mixer holds the
/// voice where it is until it is there.
///
/// The worker holds the stream too, so it may be dropped by the mixer at any time once no mix can
/// read it; Stop lets the worker go.
class PcmStream {
 public:
  static constexpr int CHUNK_FRAMES = AudioMixer::STREAM_CHUNK_FRAMES;
  static constexpr int SLOTS = 3;

  /// Starts a worker that measures the clip's gain and then writes from its first chunk; null
  /// when the platform has no thread to give (the caller renders the whole clip instead).
  static std::shared_ptr<PcmStream> Start(std::shared_ptr<DeferredPcm> pcm);
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  /// Lets the worker finish. Main thread; the ring stays readable until the stream is dropped.
  void Stop();

  // Audio thread.
  int Frames() const { return frames; }
  int Channels() const { return channels; }
  static int ChunkOf(int frame) { return frame / CHUNK_FRAMES; }
  /// The chunk after `chunk`: the first again after the last (a loop's seam).
  int Next(int chunk) const { return chunk + 1 < chunks ? chunk + 1 : 0; }
  /// Names `chunk` as the one read from now on and returns its samples (its first frame first), or
  /// null if it is not written yet. Wakes the worker when the name changes.
  const std::int16_t* Acquire(int chunk);
  /// The samples of `chunk`, which must be the named one or the one after it, or null.
  const std::int16_t* Peek(int chunk) const;

  /// Blocks until the named chunk and the two after it are written (tests, benchmarks).
  void WaitFilled() const;

  explicit PcmStream(std::shared_ptr<DeferredPcm> pcm);

 private:
  static constexpr int EMPTY = -1;
  static constexpr int WRITING = -2;
  struct Slot {
    std::atomic<int> Chunk{EMPTY};
    std::vector<std::int16_t> Samples;
  };

  void Produce();
  bool Holds(int chunk) const;
  bool Filled() const;

  std::shared_ptr<DeferredPcm> pcm;
  int frames;
  int channels;
  int chunks;
  std::array<Slot, SLOTS> slots;
  std::atomic<int> named{0};
  std::atomic<unsigned> wake{0};
  std::atomic<unsigned> written{0};
  std::atomic<bool> stopping{false};
};

}  // namespace Engine
