// The mixer backend on SDL's dummy audio driver: real channels and music stream, no sound card.
#if TAILRUN_SDL_BACKEND_TESTS
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <vector>

#include "../../../support/temp_content.h"
#include "../clip_bytes.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_internal.h"

namespace {

using engine::Audio;
using engine::AudioSource;
using engine::Music;

// Fixture for the tests that need a working mixer: the clips are written first, then the backend
// is installed, and a test is skipped when the mixer did not take over. Tests compare the engine's
// answers with SDL_mixer's own counters.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clips far longer than a test lasts, so the mixer's own clock never ends them under us.
    content.write("Sound/Long.wav", clip_bytes::wav(30.0, 8000));
    content.write("Sound/Tune.wav", clip_bytes::wav(30.0, 8000, 2));
    // Set before the install, which opens the device; the last argument replaces a driver already
    // named in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::install_sdl_audio();
    if (std::string(Audio::backend().name()) != "mixer") GTEST_SKIP() << "SDL's dummy audio driver did not open";
  }
  // Makes a new object on each call, so two sources with the same clip are still separate voices.
  // Nothing sounds until the caller plays it.
  AudioSource& source(const std::string& clip) {
    auto* s = e.create_object("speaker").add<AudioSource>();
    s->clip = clip;
    return *s;
  }

  // Declared before the engine, so it is destroyed after it and the clip files outlast their user.
  TempContent content;
  engine::Engine e;
};

TEST_F(MixerTest, EachSourcePlaysOnAChannelOfItsOwnAndAPlayCutsItsLastClip) {
  AudioSource& a = source("Sound/Long");
  AudioSource& b = source("Sound/Long");
  a.Play();
  b.Play();
  // With -1 the mixer counts busy channels over all of them, and a paused channel still counts as
  // busy.
  EXPECT_EQ(Mix_Playing(-1), 2);
  a.Play();
  EXPECT_EQ(Mix_Playing(-1), 2) << "the new clip took the old one's channel";
  EXPECT_TRUE(a.isPlaying());
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1);
  a.clip = "Sound/Nothing";
  a.Play();
  EXPECT_FALSE(a.isPlaying());
  e.destroy(b.game_object());
  e.step_frame(1.0f / 60);
  EXPECT_EQ(Mix_Playing(-1), 0) << "a destroyed source falls silent";
}

TEST_F(MixerTest, MoreSourcesThanChannelsGetMoreChannels) {
  std::vector<AudioSource*> many;
  // SDL_mixer starts with 8 channels by default, so 40 sources at once need the backend to
  // allocate more.
  for (int i = 0; i < 40; ++i) {
    many.push_back(&source("Sound/Long"));
    many.back()->Play();
  }
  EXPECT_EQ(Mix_Playing(-1), 40);
  for (auto* s : many) EXPECT_TRUE(s->isPlaying());
}

TEST_F(MixerTest, VolumesReachTheMixerHeldBetweenZeroAndOne) {
  AudioSource& s = source("Sound/Long");  // the first voice gets the lowest channel
  s.volume = 0.5f;
  s.Play();
  // A volume of -1 only queries. MIX_MAX_VOLUME is 128, so 0.5 reads back as 64; below, 3.0 is
  // held to 128 and music at 0.25 gives 32.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  s.set_volume(3.0f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  Music::play("Sound/Tune", true, 0.25f);
  EXPECT_TRUE(Music::playing());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  Music::set_volume(-1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(MixerTest, TheBackgroundPausesEverythingAndTheGamesPausesSurviveIt) {
  AudioSource& playing = source("Sound/Long");
  AudioSource& paused = source("Sound/Long");
  playing.Play();
  paused.Play();
  paused.Pause();
  Music::play("Sound/Tune");
  // Counts paused channels only: one here, two once the background also holds the playing source,
  // three with the late one, and one again on return.
  EXPECT_EQ(Mix_Paused(-1), 1);

  e.set_background(true);
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  AudioSource& late = source("Sound/Long");
  late.Play();
  EXPECT_EQ(Mix_Paused(-1), 3) << "a clip started while away waits too";

  e.set_background(false);
  EXPECT_EQ(Mix_Paused(-1), 1) << "the game's own pause stays";
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_FALSE(paused.isPlaying());

  Music::pause();
  e.set_background(true);
  e.set_background(false);
  EXPECT_EQ(Mix_PausedMusic(), 1) << "music the game paused stays paused";
  Music::resume();
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(MixerTest, ShuttingDownLeavesTheSilentBackend) {
  source("Sound/Long").Play();
  engine::shutdown_sdl_audio();
  EXPECT_STREQ(Audio::backend().name(), "headless");
}

TEST(MixerStart, WithoutASoundDeviceTheSilentBackendStaysAndTheMixerOpensOnceThereIsOne) {
  // The mixer's library is closed again when the sound does not open; opening it later finds its
  // functions anew.
  TempContent content;
  content.write("Sound/Tune.wav", clip_bytes::wav(30.0, 8000, 2));
  engine::Engine e;
  // A driver name SDL does not know makes the open fail, whatever sound hardware the machine has.
  SDL_setenv("SDL_AUDIODRIVER", "tailrun-no-such-driver", 1);
  engine::install_sdl_audio();
  EXPECT_STREQ(Audio::backend().name(), "headless");
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::install_sdl_audio();
  if (std::string(Audio::backend().name()) != "mixer") GTEST_SKIP() << "SDL's dummy audio driver did not open";
  Music::play("Sound/Tune", true, 1);
  EXPECT_TRUE(Music::playing()) << "through the mixer opened again";
  // Asks SDL_mixer directly, so the engine's own answer above is not the only evidence.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  engine::shutdown_sdl_audio();
}

}  // namespace
#endif
