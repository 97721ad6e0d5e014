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

  /// Decibels the mixer's output is raised by before its limiter. The game's volume model (music
  /// at 0.43, effects near 1, both times a master of 0.4) leaves a whole play about 15 dB below
  /// what players expect of a game; this brings it there and the limiter keeps the peaks in.
  /// Measured with scripts/measure-loudness.sh at default settings: music alone about -23 LUFS,
  /// the effects some 8 dB above it, a whole play about -19 LUFS, nothing clipped.
  static constexpr float OUTPUT_MAKEUP_DB = 15.0f;
  /// Sets the mixer's output stage: OUTPUT_MAKEUP_DB and the limiter.
  static void ConfigureOutput();
};

}  // namespace Common::Audio
