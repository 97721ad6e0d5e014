/*
 * Drives the audio service through its own calls and checks what comes of them in the sound
 * sources, the mixer channels, the preference store and the trace. The fixture puts named clips in
 * the library, CreateAudio builds the service and its players from the template, and the short
 * accessors then reach into that object. Time passes only through Step, at 0.1 s a frame, so a
 * fade can be looked at before, during and after its run.
 */
#include "common/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/audio/MuteKey.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Objects.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Common::Audio::AudioManager;
using Common::Audio::BGMManager;
using Common::Audio::ClipData;
using Common::Audio::SEManager;

// The names the players can be asked for; the tests' `missing` and `tilte` are in neither list.
constexpr std::string_view EFFECTS[] = {"move", "goal"};
constexpr std::string_view MUSIC[] = {"title"};

// The audio objects as the scenes lay them out: the service on a surviving root, the music and
// effect players on children of it.
Engine::Template AudioTemplate(int stageTrackCount) {
  // The count is captured by value because the lambda outlives this call inside the returned
  // template.
  return {"Audio", [stageTrackCount](Engine::SceneObject& root) {
            auto& manager = root.AddComponent<AudioManager>();
            auto& bgmObject = root.CreateChild("BGM");
            bgmObject.AddComponent<Engine::SoundSource>().SetLoop(true);
            auto& bgm = bgmObject.AddComponent<BGMManager>();
            bgm.SetClips(ClipData::FromLibrary(MUSIC));
            // The stage tracks form a pool apart from the named music, and BGMRandomPlay draws
            // from it.
            std::vector<const Engine::SoundClip*> pool;
            for (int i = 0; i < stageTrackCount; ++i)
              pool.push_back(Engine::ClipLibrary::Find("stage" + std::to_string(i)));
            bgm.SetRandomClips(pool);
            auto& se = root.CreateChild("SE").AddComponent<SEManager>();
            se.SetClips(ClipData::FromLibrary(EFFECTS));
            manager.SetBGMManager(&bgm);
            manager.SetSEManager(&se);
          }};
}

class AudioManagerTest : public StackstepTests::ServiceFixture {
 protected:
  bool pressM = false;
  // The base constructor clears the clip library, so the clips go in after it, and before
  // CreateAudio, whose template looks them up by name.
  AudioManagerTest() {
    Engine::ClipLibrary::Add(Engine::SoundClip::Constant("title", 0.1f, 30.0f));
    for (int i = 0; i < 4; ++i)
      Engine::ClipLibrary::Add(
          Engine::SoundClip::Constant("stage" + std::to_string(i), 0.1f, 30.0f));
    Engine::ClipLibrary::Add(Engine::SoundClip::Constant("move", 0.1f, 1.0f));
    Engine::ClipLibrary::Add(Engine::SoundClip::Constant("goal", 0.1f, 1.0f));
  }

  void CreateAudio(int stageTrackCount = 4) { Engine::Instantiate(AudioTemplate(stageTrackCount)); }
  // This and the accessors below are valid only once CreateAudio has run.
  AudioManager& Audio() { return *AudioManager::I(); }
  BGMManager& Bgm() { return *Audio().GetBGMManager(); }
  Engine::SoundSource& Music() { return *Bgm().Source(); }
  SEManager& Se() { return *Audio().GetSEManager(); }
};

TEST_F(AudioManagerTest, SeventeenthOverlappingEffectCutsOffSourceZero) {
  CreateAudio();
  // Fills all 16 sources, without a frame in between in which an effect could end and free its
  // source.
  for (int i = 0; i < SEManager::AUDIO_SOURCE_NUM; ++i) Audio().SEPlay("move", 1.0f, 128);
  for (const auto& source : Se().AudioSources()) EXPECT_TRUE(source.audioSource->IsPlaying());

  // With no silent source left, the effect takes source 0 and the one there is lost; source 1
  // keeps its `move`. The trace then holds 16 + 1 = 17 effects.
  Audio().SEPlay("goal", 1.0f, 128);

  EXPECT_EQ(Se().PlayedClipNames()[0], "goal");
  EXPECT_EQ(Se().PlayedClipNames()[1], "move");
  EXPECT_EQ(Se().AudioSources()[0].audioSource->Clip()->Name, "goal");
  EXPECT_EQ(TraceArgs("se").size(), 17u);
}

TEST_F(AudioManagerTest, AnEffectTakesTheFirstSilentSourceAndAnUnknownNameDoesNothing) {
  CreateAudio();
  Audio().SEPlay("move", 1.0f, 128);
  Audio().SEPlay("move", 0.5f, 128);
  // The two moves sit on sources 0 and 1. Stopping the first makes source 0 the first silent one,
  // so `goal` goes there and source 1 keeps its own volume of 0.5. The unknown name takes no
  // source and leaves no trace line.
  Se().AudioSources()[0].audioSource->Stop();
  Audio().SEPlay("goal", 1.0f, 128);
  Audio().SEPlay("missing", 1.0f, 128);

  EXPECT_EQ(Se().PlayedClipNames()[0], "goal");
  EXPECT_EQ(Se().PlayedClipNames()[1], "move");
  EXPECT_FLOAT_EQ(Se().AudioSources()[1].audioSource->Volume(), 0.5f);
  EXPECT_EQ(Se().PlayedClipNames()[2], "");
  EXPECT_EQ(TraceArgs("se"), (std::vector<std::string>{"move", "move", "goal"}));
}

TEST_F(AudioManagerTest, StoppingWithTheEmptyNameDisablesEverySourceUntilTheNextEffect) {
  CreateAudio();
  Audio().SEPlay("move", 1.0f, 128);
  Audio().SEPlay("goal", 1.0f, 128);
  // The empty name stands for all effects and switches the sources off, whereas a stop by name,
  // further down, only silences the matching source and leaves it enabled.
  Audio().SEStop("");
  for (const auto& source : Se().AudioSources()) EXPECT_FALSE(source.audioSource->Enabled());

  // An effect has to enable its source again, or everything after a full stop would stay silent.
  Audio().SEPlay("goal", 1.0f, 128);
  EXPECT_TRUE(Se().AudioSources()[0].audioSource->Enabled());
  EXPECT_TRUE(Se().AudioSources()[0].audioSource->IsPlaying());

  Audio().SEPlay("move", 1.0f, 128);
  Audio().SEStop("goal");
  EXPECT_FALSE(Se().AudioSources()[0].audioSource->IsPlaying());
  EXPECT_TRUE(Se().AudioSources()[0].audioSource->Enabled());
  EXPECT_TRUE(Se().AudioSources()[1].audioSource->IsPlaying());
}

// The parameter is the number of stage tracks in the pool.
class RandomPlayTest : public AudioManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomPlayTest, NeverStartsTheSameTrackTwiceInARowWhenThereIsAChoice) {
  const int count = GetParam();
  CreateAudio(count);
  std::vector<std::string> started;
  // With two tracks, plain random picks would almost surely repeat within 60 calls. The fixture
  // seeds the random numbers, so a failure comes back on the next run.
  for (int i = 0; i < 60; ++i) {
    Audio().BGMRandomPlay(2.0f);
    started.push_back(Music().Clip()->Name);
    EXPECT_EQ(Bgm().CurrentClipName(), started.back());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);
  }
  for (std::size_t i = 1; i < started.size(); ++i) {
    // A pool of one has no other track to give, so it starts the same one again, and each start is
    // still traced.
    if (count == 1)
      EXPECT_EQ(started[i], "stage0");
    else
      EXPECT_NE(started[i], started[i - 1]) << "call " << i;
  }
  EXPECT_EQ(TraceArgs("bgm"), started);
}

INSTANTIATE_TEST_SUITE_P(PoolSizes, RandomPlayTest, ::testing::Values(1, 2, 4));

TEST_F(AudioManagerTest, RandomPlayFadesInFromSilence) {
  CreateAudio();
  Audio().BGMRandomPlay(2.0f);
  // Ten frames are 1 s, halfway through the 2 s fade; the next eleven bring it to 2.1 s, one frame
  // past the end.
  Step(10);
  EXPECT_GT(Music().Volume(), 0.0f);
  EXPECT_LT(Music().Volume(), BGMManager::DEFAULT_VOLUME);
  Step(11);
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioManagerTest, FadeOutOfNoTimeThenFadeInDropsToSilenceAndRisesOverTheFadeIn) {
  CreateAudio();
  Audio().BGMPlay("title", 0.0f);
  // Even with no fade time the music starts at START_VOLUME and reaches its full volume on the
  // next frame, so the test needs this step before it fades out.
  Step();
  ASSERT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);

  // Both calls come in the same frame: the fade-out has to take effect at once, or the fade-in
  // would not rise from silence.
  Audio().BGMFadeOut(0.0f);
  Audio().BGMFadeIn(0.5f);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);

  // Two frames are 0.2 s of the 0.5 s fade; four more make 0.6 s, past its end.
  Step(2);
  EXPECT_GT(Music().Volume(), 0.0f);
  EXPECT_LT(Music().Volume(), BGMManager::DEFAULT_VOLUME);
  Step(4);
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);
}

TEST_F(AudioManagerTest, PlayingTheCurrentNameLetsTheMusicGoOnEvenWhenPaused) {
  CreateAudio();
  Audio().BGMPlay("title", 1.0f);
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::START_VOLUME);
  Step(5);
  const float playhead = Music().Time();
  // The name is already current, so the track is not started again: the playhead stays, and the
  // trace ends with a single `title`.
  Audio().BGMPlay("title", 0.0f);
  EXPECT_FLOAT_EQ(Music().Time(), playhead);
  // The running fade-in was completed by the call.
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);

  Audio().BGMPause();
  // Asking for the current name does not lift a pause; only BGMUnPause does.
  Audio().BGMPlay("title", 0.0f);
  EXPECT_TRUE(Music().IsPaused());
  Audio().BGMUnPause();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(TraceArgs("bgm"), std::vector<std::string>{"title"});
}

TEST_F(AudioManagerTest, TitleStartsAgainFromItsBeginningAfterStageMusic) {
  CreateAudio();
  Audio().BGMPlay("title", 1.0f);
  Audio().BGMRandomPlay(2.0f);
  Step(3);
  // The stage track has replaced `title` as the current name, so this call is a real start, from
  // time 0 and at START_VOLUME.
  Audio().BGMPlay("title", 0.0f);
  EXPECT_EQ(Music().Clip()->Name, "title");
  EXPECT_FLOAT_EQ(Music().Time(), 0.0f);
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::START_VOLUME);
  Step();
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);
}

TEST_F(AudioManagerTest, PlayingANameNoTrackCarriesLogsOnceAndLeavesTheMusicAsItWas) {
  CreateAudio();
  Audio().BGMPlay("title", 0.0f);
  Step(3);
  const float playhead = Music().Time();

  // The unknown name still becomes the current one, so the second call counts as a repeat and logs
  // nothing more, while the old clip plays on.
  Audio().BGMPlay("tilte", 0.0f);
  Audio().BGMPlay("tilte", 0.0f);

  EXPECT_EQ(TraceArgs("error").size(), 1u);
  EXPECT_EQ(Bgm().CurrentClipName(), "tilte");
  EXPECT_EQ(Music().Clip()->Name, "title");
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FLOAT_EQ(Music().Time(), playhead);
  EXPECT_FLOAT_EQ(Music().Volume(), BGMManager::DEFAULT_VOLUME);
  // The real name starts the track again, since it is no longer the current name.
  Audio().BGMPlay("title", 0.0f);
  EXPECT_FLOAT_EQ(Music().Time(), 0.0f);
}

TEST_F(AudioManagerTest, ASecondAudioManagerDestroysItsOwnObjectAndTheFirstSurvivesSceneChanges) {
  // The scene brings an audio object of its own, so loading it makes a second AudioManager; a
  // single root afterwards shows that the newcomer removed itself.
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World&) { Engine::Instantiate(AudioTemplate(2)); });
  CreateAudio();
  AudioManager* first = AudioManager::I();
  Audio().BGMPlay("title", 0.0f);

  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately("Select"));
  Step(2);

  EXPECT_EQ(AudioManager::I(), first);
  EXPECT_EQ(Runtime().GetWorld().Roots().size(), 1u);
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioManagerTest, SoundEnableSilencesBothPlayersAndBringsThemBack) {
  CreateAudio();
  Audio().BGMPlay("title", 0.0f);
  Audio().SEPlay("move", 1.0f, 128);
  Audio().SoundEnable(false);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_FALSE(Se().AudioSources()[0].audioSource->IsPlaying());
  Audio().SoundEnable(true);
  // The disabled sound left source 0 silent, so this effect lands there again.
  Audio().SEPlay("goal", 1.0f, 128);
  EXPECT_TRUE(Se().AudioSources()[0].audioSource->IsPlaying());
}

// Music and effects each have a channel under the master volume, saved beside "VOLUME"; M mutes
// both and unmutes them again, their volumes untouched.
TEST_F(AudioManagerTest, MusicAndEffectsPlayThroughChannelsOfTheirOwnThatMKeyMutes) {
  // Stored before CreateAudio, so that the music channel starts at 0.5; the effects channel has no
  // stored value and starts at the default.
  Engine::PreferenceStore::I().SetFloat("MUSIC_VOLUME", 0.5f);
  CreateSaveManager();
  CreateAudio();
  Engine::SceneObject& audioRoot = Audio().Object();
  audioRoot.AddComponent<Common::Audio::MuteKey>();
  Engine::MixerGroup* music = Music().Output();
  Engine::MixerGroup* effects = Se().AudioSources()[0].audioSource->Output();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, effects);
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(effects->Volume(), AudioManager::DEFAULT_CHANNEL_VOLUME);

  Audio().SetChannelVolume(AudioManager::Channel::Effects, 0.25f);
  EXPECT_FLOAT_EQ(effects->Volume(), 0.25f);
  Step();
  // The store is checked after 41 frames, 4.1 s of game time, and the test itself calls no save.
  Runtime().RunFrames(40);
  EXPECT_EQ(Engine::PreferenceStore::I().ReadFloat("EFFECTS_VOLUME"), 0.25f);

  // The key goes down inside the frame's own input, and the flag is cleared at once so that each
  // request gives one press.
  Runtime().AddInputHook([this](Engine::InputState& input, float) {
    if (pressM) input.PressKey(Engine::Key::M);
    pressM = false;
  });
  for (bool muted : {true, false}) {
    pressM = true;
    Step();
    // The release and a further frame make the next round a new press instead of a key still held.
    Runtime().Input().ReleaseKey(Engine::Key::M);
    Step();
    EXPECT_EQ(Audio().IsMuted(), muted);
    // Unmuting has to bring back each channel's own volume, 0.5 and 0.25, not the default.
    EXPECT_FLOAT_EQ(music->Volume(), muted ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(effects->Volume(), muted ? 0.0f : 0.25f);
  }
}

}  // namespace
