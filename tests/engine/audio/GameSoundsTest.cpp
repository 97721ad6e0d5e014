/*
 * Loads the game's sound and music folders into the shared clip library once for the suite, then
 * checks that each listed name finds a clip of sensible length and level. The tests reach clips
 * through ClipLibrary::Find alone, so they rely on the suite setup having filled the library. A
 * sound added to the folders is checked only once its name joins one of the lists above.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/ClipLibrary.h"

namespace {

// Every name the game plays: its effects and its music (the title track and the stage tracks
// the stage music is drawn from).
const char* const EFFECT_NAMES[] = {"buttonDown",  "buttonUp", "move",      "gravity", "goal",
                                    "clone",       "switch",   "cantClone", "clear",   "retry",
                                    "appearClear", "twinkle",  "undo",      "crumble"};
const char* const MUSIC_NAMES[] = {"title", "stage1", "stage2", "stage3", "world2"};

class GameSoundsTest : public ::testing::Test {
 protected:
  // Clears first, so clips left by an earlier suite in the same process cannot satisfy a lookup. A
  // load error is recorded as a failure without stopping the loop, so one run reports every bad
  // asset.
  static void SetUpTestSuite() {
    Engine::ClipLibrary::Clear();
    // The tests run in the build tree, where the assets are copied beside the binaries.
    for (const char* folder : {"assets/sounds", "assets/music"})
      for (const auto& error : Engine::ClipLibrary::LoadDirectory(folder))
        ADD_FAILURE() << error.Message();
  }
  static void TearDownTestSuite() { Engine::ClipLibrary::Clear(); }

  static float Peak(const Engine::SoundClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Floats()) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};

TEST_F(GameSoundsTest, EveryEffectExistsAndIsAShortAudibleSound) {
  for (const char* name : EFFECT_NAMES) {
    const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.03f) << name;
    EXPECT_LT(clip->Length(), 2.0f) << name;
    EXPECT_GT(Peak(*clip), 0.2f) << name;
    EXPECT_LE(Peak(*clip), 1.0f) << name;
  }
}

TEST_F(GameSoundsTest, EveryTrackExistsAndLoopsForFifteenToFortySeconds) {
  for (const char* name : MUSIC_NAMES) {
    const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Channels, 2) << name;
    EXPECT_GE(clip->Length(), 15.0f) << name;
    EXPECT_LE(clip->Length(), 40.0f) << name;
    EXPECT_GT(Peak(*clip), 0.3f) << name;
    EXPECT_LE(Peak(*clip), 1.0f) << name;
  }
}

TEST_F(GameSoundsTest, EverySoundIsDistinct) {
  std::vector<const Engine::SoundClip*> clips;
  for (const char* name : EFFECT_NAMES) clips.push_back(Engine::ClipLibrary::Find(name));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    for (std::size_t j = i + 1; j < clips.size(); ++j) {
      // A missing clip is skipped because the effects test already reports it, and the comparison
      // would dereference null.
      if (!clips[i] || !clips[j]) continue;
      // Compares sample contents, not addresses, so a file copied under a second name fails.
      EXPECT_NE(clips[i]->Samples, clips[j]->Samples)
          << clips[i]->Name << " and " << clips[j]->Name;
    }
  }
}

}  // namespace
