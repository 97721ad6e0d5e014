#include "engine/audio/internal/PcmStream.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "engine/audio/DeferredPcm.h"

namespace Engine {

PcmStream::PcmStream(std::shared_ptr<DeferredPcm> source)
    : pcm(std::move(source)),
      frames(pcm->Frames()),
      channels(pcm->Channels()),
      chunks(std::max(1, (frames + CHUNK_FRAMES - 1) / CHUNK_FRAMES)) {
  const auto size = static_cast<std::size_t>(std::min(frames, CHUNK_FRAMES) * channels);
  for (Slot& slot : slots) slot.Samples.resize(size);
}

std::shared_ptr<PcmStream> PcmStream::Start(std::shared_ptr<DeferredPcm> pcm) {
#ifdef __EMSCRIPTEN__
  // A browser page may have no threads.
  (void)pcm;
  return nullptr;
#else
  auto stream = std::make_shared<PcmStream>(std::move(pcm));
  try {
    std::thread([stream] { stream->Produce(); }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  return stream;
#endif
}

void PcmStream::Stop() {
  stopping.store(true);
  wake.fetch_add(1);
  wake.notify_all();
  written.fetch_add(1);
  written.notify_all();
}

bool PcmStream::Holds(int chunk) const {
  for (const Slot& slot : slots)
    if (slot.Chunk.load(std::memory_order_acquire) == chunk) return true;
  return false;
}

bool PcmStream::Filled() const {
  const int at = named.load();
  return Holds(at) && Holds(Next(at)) && Holds(Next(Next(at)));
}

// The ring should hold the named chunk and the two after it; whichever of those is missing first
// is written into a slot holding none of them.
void PcmStream::Produce() {
  pcm->Gain();
  while (!stopping.load()) {
    const unsigned seen = wake.load();
    const int at = named.load();
    const int wanted[SLOTS] = {at, Next(at), Next(Next(at))};
    const int* missing = std::find_if(std::begin(wanted), std::end(wanted),
                                      [this](int chunk) { return !Holds(chunk); });
    if (missing == std::end(wanted)) {
      wake.wait(seen);
      continue;
    }
    Slot* victim = nullptr;
    for (Slot& slot : slots) {
      const int held = slot.Chunk.load();
      if (std::find(std::begin(wanted), std::end(wanted), held) == std::end(wanted)) {
        victim = &slot;
        break;
      }
    }
    if (!victim)
      continue;  // cannot happen: a wanted chunk is missing, so a slot holds no wanted one
    const int old = victim->Chunk.exchange(WRITING);
    // The reader may have moved on since `at` was read; if it now reads what this slot held, it
    // may be reading it this moment: give the slot back and look again.
    const int now = named.load();
    if (old >= 0 && (old == now || old == Next(now))) {
      victim->Chunk.store(old);
      continue;
    }
    const int start = *missing * CHUNK_FRAMES;
    pcm->RenderWindow(start, std::min(CHUNK_FRAMES, frames - start), victim->Samples.data());
    victim->Chunk.store(*missing, std::memory_order_release);
    written.fetch_add(1);
    written.notify_all();
  }
}

const std::int16_t* PcmStream::Acquire(int chunk) {
  if (named.load(std::memory_order_relaxed) != chunk) {
    named.store(chunk);
    wake.fetch_add(1);
    wake.notify_one();
  }
  return Peek(chunk);
}

const std::int16_t* PcmStream::Peek(int chunk) const {
  for (const Slot& slot : slots)
    if (slot.Chunk.load() == chunk) return slot.Samples.data();
  return nullptr;
}

void PcmStream::WaitFilled() const {
  for (;;) {
    const unsigned seen = written.load();
    if (Filled() || stopping.load()) return;
    written.wait(seen);
  }
}

}  // namespace Engine
