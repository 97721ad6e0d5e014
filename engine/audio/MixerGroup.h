#pragma once
#include <atomic>
#include <string>

namespace Engine {

/// A named bus that sources send to; its volume multiplies theirs. Owned by whoever creates it
/// (scene data, a service); it must outlive the sources that name it as their output, or be
/// destroyed only while a Runtime is current (it then detaches them itself).
class MixerGroup {
 public:
  /// A group called `name` (for logs and tests) at `volume`.
  explicit MixerGroup(std::string name = "Master", float volume = 1.0f);
  MixerGroup(const MixerGroup&) = delete;
  MixerGroup& operator=(const MixerGroup&) = delete;
  ~MixerGroup();

  /// The name it was made with.
  const std::string& Name() const { return name; }
  /// Volume in [0, 1] (clamped; nan is refused with an error); read by the mixer at the next
  /// mixed block.
  void SetVolume(float value);
  float Volume() const { return volume.load(std::memory_order_relaxed); }

 private:
  std::string name;
  std::atomic<float> volume;
};

}  // namespace Engine
