// Effect sources, the music and the silent backend, stepped in game frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "../../support/temp_content.h"
#include "clip_bytes.h"
#include "engine/audio/audio.h"
#include "engine/console.h"
#include "engine/engine.h"

namespace {

using engine::Audio;
using engine::AudioSource;
using engine::HeadlessAudio;
using engine::Music;

// Fixture shared by the tests below: it puts three clips of known length (0.5, 3 and 2 seconds)
// into temporary content and owns an engine to play them. The files are written in the constructor
// body, after both members exist and before any test plays a clip. Members are destroyed in
// reverse order, so the engine goes before the content it reads.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    content.write("Sound/Short.wav", clip_bytes::wav(0.5, 8000));
    content.write("Sound/Long.wav", clip_bytes::wav(3.0, 8000));
    content.write("Sound/Bg1.ogg", clip_bytes::ogg(8000, 8000 * 2));
  }
  // Asks for the backend afresh on each call, so it stays right after a test installs another one.
  // The cast to a reference throws std::bad_cast if the current backend is not the headless one.
  HeadlessAudio& silent() { return dynamic_cast<HeadlessAudio&>(Audio::backend()); }
  // Returns a copy, so call it again after each step to see new values. A voice the backend does
  // not know gives a default Track instead of a dereference of nothing.
  HeadlessAudio::Track track(const AudioSource& s) {
    auto t = silent().voice(s.voice());
    return t ? *t : HeadlessAudio::Track{};
  }
  // Makes a new object on each call, even under the same name, and does not play it, so a test can
  // set fields first.
  AudioSource& source(const std::string& clip, const std::string& name = "speaker") {
    auto* s = e.create_object(name).add<AudioSource>();
    s->clip = clip;
    return *s;
  }
  void step(float seconds) { e.step_seconds(seconds); }

  TempContent content;
  engine::Engine e;
};

TEST(ClipLength, ComesFromTheHeaders) {
  struct Case {
    const char* name;
    std::string bytes;
    double seconds;
  };
  // The header still announces 32000 bytes of samples, but only half of the 32044-byte file is
  // kept: 16022 bytes, less the 44 of header, at 16000 bytes a second is about 0.9986 seconds.
  std::string truncated = clip_bytes::wav(2.0, 8000);
  truncated.resize(truncated.size() / 2);
  // The Ogg case holds a page whose position has all bits set, meaning that no packet ends there;
  // the length has to come from the last page, 132300 samples at 44100, and not from that value.
  const Case cases[] = {
      {"mono 22050", clip_bytes::wav(0.5, 22050), 0.5},
      {"stereo 44100", clip_bytes::wav(1.25, 44100, 2), 1.25},
      {"a chunk before the data", clip_bytes::wav(0.75, 8000, 1, true), 0.75},
      {"cut short: what is there", truncated, double(truncated.size() - 44) / 16000},
      {"ogg vorbis", clip_bytes::ogg(44100, 44100 * 3), 3.0},
  };
  for (const Case& c : cases) {
    auto got = engine::clip_length(c.bytes);
    ASSERT_TRUE(got) << c.name;
    // The tolerance is tight enough to tell the truncated clip's 0.9986 from an even 1.0.
    EXPECT_NEAR(*got, c.seconds, 1e-3) << c.name;
  }
  // Each of these must give no length: empty input, the four opening letters of either format with
  // nothing behind them, and plain text.
  for (const char* bad : {"", "RIFF", "hello world, not a sound", "OggS"})
    EXPECT_FALSE(engine::clip_length(bad)) << bad;
  std::string no_format = clip_bytes::wav(0.5, 8000);
  // Offset 12 follows "RIFF", the four size bytes and "WAVE", so this renames the format chunk.
  // Its size stays correct, and a reader that skips unknown chunks still reaches the data.
  no_format.replace(12, 4, "junk");
  EXPECT_FALSE(engine::clip_length(no_format)) << "a WAV without its format has no rate";
}

TEST_F(AudioTest, PlayCutsThePreviousClipOfTheSameSource) {
  AudioSource& s = source("Sound/Long");
  s.Play();
  step(1.0f);
  // Positions after a step are compared within 0.02, a little more than one frame at sixty a
  // second.
  EXPECT_NEAR(track(s).position, 1.0, 0.02);
  s.clip = "Sound/Short";
  s.Play();
  EXPECT_EQ(track(s).clip, "Sound/Short");
  EXPECT_NEAR(track(s).position, 0.0, 1e-9) << "starts from its beginning";
  EXPECT_EQ(silent().voice_count(), 1u) << "one voice per source";
  // Past the short clip's 0.5 seconds but well inside the long one's 3, so a long clip still alive
  // would show up as playing.
  step(0.6f);
  EXPECT_FALSE(s.isPlaying()) << "the long clip is gone, not resumed";

  AudioSource& other = source("Sound/Long", "other");
  s.Play();
  other.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(other.isPlaying()) << "another object's source does not cut this one";
  EXPECT_NE(s.voice(), other.voice());
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipsLength) {
  struct Case {
    const char* clip;
    float length;
  };
  for (Case c : {Case{"Sound/Short", 0.5f}, Case{"Sound/Long", 3.0f}, Case{"Sound/Bg1", 2.0f}}) {
    // Each round has a source of its own, so nothing carries over from the clip before.
    AudioSource& s = source(c.clip);
    s.Play();
    // The two steps straddle the end: for the short clip 0.45 seconds is still playing and 0.55 is
    // over.
    step(c.length - 0.05f);
    EXPECT_TRUE(s.isPlaying()) << c.clip;
    step(0.1f);
    EXPECT_FALSE(s.isPlaying()) << c.clip;
    // An ended voice can still be looked up, and its position rests at the clip's length instead
    // of running on to the 0.05 seconds stepped beyond it.
    EXPECT_NEAR(track(s).position, c.length, 1e-6) << c.clip;
  }
}

TEST_F(AudioTest, SoundGoesOnWhileTheGameStandsStill) {
  AudioSource& s = source("Sound/Short");
  s.Play();
  e.time().time_scale = 0;  // the pause screen
  step(0.6f);
  EXPECT_FALSE(s.isPlaying()) << "a mixer plays on real time, not on the time scale";
}

TEST_F(AudioTest, PauseKeepsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource& s = source("Sound/Long");
  s.UnPause();  // nothing to go on with
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  step(1.0f);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // Longer than the two seconds left in the clip, so it would have ended here if the pause did not
  // hold the position.
  step(5.0f);
  EXPECT_NEAR(track(s).position, 1.0, 0.02);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  // From 1.0 this reaches 2.9, just short of the end at 3.0; the next step crosses it. The five
  // paused seconds count for nothing.
  step(1.9f);
  EXPECT_TRUE(s.isPlaying());
  step(0.2f);
  EXPECT_FALSE(s.isPlaying());
  s.Pause();  // a finished clip cannot be paused into playing again
  s.UnPause();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, StopEndsItAndALoopingClipNeverEndsByItself) {
  AudioSource& s = source("Sound/Short");
  s.loop = true;
  s.Play();
  // Four full rounds of 0.5 seconds take 2.0, which leaves 0.2 into the next one.
  step(2.2f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(track(s).position, 0.2, 0.02) << "fifth time round";
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, AClipThatIsNotThereLeavesTheSourceSilent) {
  AudioSource& s = source("Sound/Long");
  // Something has to be sounding before the loop, or the missing clip would have nothing to cut.
  s.Play();
  for (const char* missing : {"Sound/Nothing", ""}) {
    s.clip = missing;
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "\"" << missing << "\" cut the clip before and played nothing";
    s.clip = "Sound/Long";
    // Starts the long clip again, so the empty name, and then the broken file, also have a playing
    // clip to cut.
    s.Play();
  }
  // This file is found, unlike the two names above, and opens like a WAV, but it has no format or
  // data chunk to play.
  content.write("Sound/Broken.wav", "RIFF....WAVEnothing here");
  s.clip = "Sound/Broken";
  s.Play();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ASourceSwitchedOffOrHiddenIsSilent) {
  AudioSource& s = source("Sound/Long");
  s.Play();
  s.game_object().set_active(false);
  EXPECT_FALSE(s.isPlaying()) << "hiding the object stops its sound";
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "a hidden source does not play";
  // The object is shown again before the component is disabled, so the next check depends on the
  // component's own switch alone.
  s.game_object().set_active(true);
  s.set_enabled(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  s.set_enabled(true);
  EXPECT_FALSE(s.isPlaying()) << "no play_on_awake: it waits to be played";
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObjectFromContent) {
  auto& o = e.instantiate(engine::Json::parse(R"({"name": "Jingle", "components": [
      {"type": "AudioSource", "clip": "Sound/Short", "volume": 0.25, "play_on_awake": true}]})"),
                          "test");
  auto* s = o.get<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(track(*s).volume, 0.25f);
  // Lets the clip run out before the object is hidden, so the sound found after showing it is a
  // new start and not the old one carried on.
  step(0.6f);
  o.set_active(false);
  o.set_active(true);
  EXPECT_TRUE(s->isPlaying()) << "shown again, it plays again";
}

TEST_F(AudioTest, VolumesAreHeldBetweenZeroAndOne) {
  struct Case {
    float asked, applied;
  };
  // NaN compares false with everything, so a plain range check can let it through; here it has to
  // come out as 0.
  const Case cases[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  AudioSource& s = source("Sound/Long");
  for (Case c : cases) {
    s.volume = c.asked;
    s.Play();
    EXPECT_FLOAT_EQ(track(s).volume, c.applied) << c.asked;
    // Playing writes the held value back, so 1.7 asked for reads as 1.0 on the source as well as
    // on the voice.
    EXPECT_FLOAT_EQ(s.volume, c.applied) << "the field reads what sounds";
    // Moves the volume away from the expected value first; otherwise the check below could pass on
    // what Play had already set.
    s.set_volume(0.5f);
    s.set_volume(c.asked);
    EXPECT_FLOAT_EQ(track(s).volume, c.applied) << c.asked;

    Music::play("Sound/Bg1", true, c.asked);
    EXPECT_FLOAT_EQ(Music::volume(), c.applied) << c.asked;
    EXPECT_FLOAT_EQ(silent().music().volume, c.applied) << c.asked;
    // The same detour through 0.5 as for the source, so the second check tests set_volume and not
    // play.
    Music::set_volume(0.5f);
    Music::set_volume(c.asked);
    EXPECT_FLOAT_EQ(silent().music().volume, c.applied) << c.asked;
  }
}

TEST_F(AudioTest, AVolumeChangedOnTheFieldReachesTheClipPlayingNow) {
  AudioSource& s = source("Sound/Long");
  s.Play();
  s.volume = 0.3f;  // as the console or a settings slider would set it
  // Assigning the field calls nothing on the source, so a frame has to run before the voice takes
  // the new volume.
  step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(track(s).volume, 0.3f);
  EXPECT_TRUE(s.isPlaying()) << "a volume change does not restart the clip";
  EXPECT_GT(track(s).position, 0.0);
}

TEST_F(AudioTest, TheMusicKeepsItsState) {
  EXPECT_EQ(Music::current(), "");
  Music::pause();  // no music: nothing to pause
  EXPECT_FALSE(Music::paused());

  Music::play("Sound/Bg1", true, 0.8f);
  EXPECT_EQ(Music::current(), "Sound/Bg1");
  EXPECT_TRUE(Music::playing());
  EXPECT_TRUE(Music::loop());
  // Longer than the two-second clip, so only looping keeps it playing.
  step(3.0f);
  EXPECT_TRUE(Music::playing()) << "looping music goes round";

  Music::pause();
  EXPECT_TRUE(Music::paused());
  EXPECT_FALSE(Music::playing());
  double at = silent().music().position;
  step(1.0f);
  EXPECT_NEAR(silent().music().position, at, 1e-9);
  Music::resume();
  EXPECT_TRUE(Music::playing());

  Music::play("Sound/Short", false, 1.0f);
  EXPECT_EQ(silent().music().clip, "Sound/Short") << "one music stream: the new clip replaces the old";
  step(0.6f);
  EXPECT_FALSE(Music::playing());
  EXPECT_EQ(Music::current(), "Sound/Short") << "an ended clip is still the current one";

  // A clip that cannot be found clears the current name, whereas a clip that merely ended, as
  // above, keeps it.
  Music::play("Sound/Nothing");
  EXPECT_EQ(Music::current(), "");
  EXPECT_FALSE(Music::playing());
  Music::play("Sound/Bg1");
  Music::stop();
  EXPECT_EQ(Music::current(), "");
  EXPECT_FALSE(Music::playing());
  // Stopping is not pausing: it drops the clip, so there is nothing for resume to continue.
  Music::resume();
  EXPECT_FALSE(Music::playing());
}

TEST_F(AudioTest, NothingSoundsInTheBackgroundAndAllGoesOnFromWhereItWas) {
  AudioSource& playing = source("Sound/Long", "playing");
  AudioSource& paused = source("Sound/Long", "paused");
  playing.Play();
  paused.Play();
  Music::play("Sound/Bg1", false);
  step(0.5f);
  // Paused by the game before the switch to the background, so that coming back can be checked to
  // undo only the background's own hold.
  paused.Pause();

  e.set_background(true);
  EXPECT_TRUE(Audio::background());
  // Longer than any of the clips, so one that kept running would be over by now.
  step(10.0f);
  EXPECT_NEAR(track(playing).position, 0.5, 0.02) << "frozen while away";
  EXPECT_NEAR(silent().music().position, 0.5, 0.02);
  EXPECT_TRUE(playing.isPlaying()) << "not over: it waits";

  AudioSource& late = source("Sound/Short", "late");
  late.Play();  // started while away: it waits too
  step(1.0f);
  EXPECT_NEAR(track(late).position, 0.0, 1e-9);

  e.set_background(false);
  // One second takes the long clip and the music from 0.5 to 1.5, the music still short of its 2
  // seconds, and is enough for the late clip to finish.
  step(1.0f);
  EXPECT_NEAR(track(playing).position, 1.5, 0.02);
  EXPECT_NEAR(silent().music().position, 1.5, 0.02);
  EXPECT_FALSE(paused.isPlaying()) << "what the game paused stays paused";
  EXPECT_NEAR(track(paused).position, 0.5, 0.02);
  EXPECT_FALSE(late.isPlaying()) << "the late clip played its half second after the return";
}

TEST_F(AudioTest, ADestroyedSourceGivesUpItsVoice) {
  AudioSource& a = source("Sound/Long", "a");
  AudioSource& b = source("Sound/Long", "b");
  a.Play();
  b.Play();
  EXPECT_EQ(silent().voice_count(), 2u);
  e.destroy(a.game_object());
  // The voice count is read after a frame has run, not straight after the call to destroy.
  step(1.0f / 60.0f);
  EXPECT_EQ(silent().voice_count(), 1u);
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioTest, ANewBackendStartsSilentButForTheMusic) {
  AudioSource& s = source("Sound/Long");
  s.Play();
  Music::play("Sound/Bg1", true, 0.5f);
  // The backend is handed over by unique_ptr. Sources have to be played again on the new one,
  // while the music is started there without being asked.
  Audio::install(std::make_unique<HeadlessAudio>());
  EXPECT_FALSE(s.isPlaying()) << "the old voice is gone with its backend";
  ASSERT_EQ(silent().played().size(), 1u) << "a device that opens late still plays the music";
  EXPECT_EQ(silent().played()[0].clip, "Sound/Bg1");
  EXPECT_TRUE(Music::playing());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // Taken after the source has played on the new backend, so both ids compared come from the same
  // one.
  int before = s.voice();
  AudioSource& t = source("Sound/Long", "t");
  t.Play();
  EXPECT_GT(t.voice(), before) << "voice ids are never reused, so no stale id plays another's clip";
}

TEST_F(AudioTest, TheConsoleDrivesSourcesAndShowsTheMusic) {
  source("Sound/Long");
  Music::play("Sound/Bg1", true, 0.5f);
  // Eight commands give six lines, because set and frames print nothing. The volume of 2 reads
  // back as 1.0 after the one frame between them.
  std::istringstream in("call AudioSource.Play()\nget AudioSource.isPlaying\nset AudioSource.volume 2\nframes 1\n"
                        "get AudioSource.volume\ncall AudioSource.Stop()\nget AudioSource.isPlaying\nmusic\n");
  std::ostringstream out, err;
  engine::Console console(e, out, err);
  EXPECT_EQ(console.run_script(in), 0) << err.str();
  EXPECT_EQ(out.str(),
            "null\ntrue\n1.0\nnull\nfalse\n"
            "{\"clip\": \"Sound/Bg1\", \"playing\": true, \"paused\": false, \"loop\": true, \"volume\": 0.5, "
            "\"background\": false, \"backend\": \"headless\"}\n");
}

TEST_F(AudioTest, TheSilentBackendRecordsWhatStartedAndTheConsoleShowsIt) {
  AudioSource& s = source("Sound/Short");
  s.Play();
  // Puts a quarter of a second between the two starts, so their recorded times differ: 0.0 and
  // 0.25.
  step(0.25f);
  Music::play("Sound/Bg1", true, 0.5f);
  Music::play("Sound/Nothing");  // missing: nothing started
  s.clip = "Sound/Nothing";
  s.Play();
  ASSERT_EQ(silent().played().size(), 2u);
  EXPECT_EQ(silent().played()[0].clip, "Sound/Short");
  // The failed Play just above did not change the source's voice number, so it still matches the
  // first record.
  EXPECT_EQ(silent().played()[0].voice, s.voice());
  EXPECT_EQ(silent().played()[1].voice, HeadlessAudio::kMusic);
  EXPECT_NEAR(silent().played()[1].at, 0.25, 1e-6);

  // Clearing prints nothing itself, so the output is the full list followed by an empty one.
  std::istringstream in("played\nplayed clear\nplayed\n");
  std::ostringstream out, err;
  EXPECT_EQ(engine::Console(e, out, err).run_script(in), 0) << err.str();
  EXPECT_EQ(out.str(), "[{\"voice\": " + std::to_string(s.voice()) +
                           ", \"clip\": \"Sound/Short\", \"loop\": false, \"volume\": 1.0, \"at\": 0.0}, "
                           "{\"voice\": 0, \"clip\": \"Sound/Bg1\", \"loop\": true, \"volume\": 0.5, \"at\": 0.25}]\n"
                           "[]\n");
}

TEST(AudioOfAnEngine, ANewEngineStartsSilentInTheForeground) {
  {
    // The inner scope destroys this engine before the next is built. Audio and Music are reached
    // through static calls, so what is set here could otherwise carry over into the second engine.
    engine::Engine first;
    Audio::install(std::make_unique<HeadlessAudio>());
    Audio::set_background(true);
    Music::set_volume(0.2f);
  }
  engine::Engine second;
  EXPECT_FALSE(Audio::background());
  EXPECT_FLOAT_EQ(Music::volume(), 1.0f);
  EXPECT_EQ(Music::current(), "");
  EXPECT_TRUE(dynamic_cast<HeadlessAudio&>(Audio::backend()).played().empty());
}

}  // namespace
