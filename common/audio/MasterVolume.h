#pragma once

namespace Common::Audio {

/// The player's volume: the saved "VOLUME" sets the listener's master volume from start-up, so a
/// player who turned the game down never hears it at full level first. Screens with a quieter mix
/// play at a fixed share of it.
class MasterVolume {
 public:
  /// The volume of a first run, with nothing saved.
  static constexpr float DEFAULT_VOLUME = 0.4f;

  /// The saved volume, or DEFAULT_VOLUME.
  static float Saved();
  /// Sets the listener's master volume to `share` of the saved volume.
  static void ApplySaved(float share = 1.0f);
};

}  // namespace Common::Audio
