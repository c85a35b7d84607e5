// Music and effects at the saved volumes, one effect source per object, caches emptied at game over.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/audio/audio.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/world/SoundManager.h"

namespace {

class Sounds : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    // Taken after the load, since the home scene brings the manager.
    sm = SoundManager::instance;
    ASSERT_NE(sm, nullptr);
  }
  // Casting to a reference throws std::bad_cast if the backend is not the headless one, so a wrong
  // setup stops the test at once. The headless backend's played() lists the started sounds in
  // order, music and effects together.
  engine::HeadlessAudio& audio() { return dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend()); }
  SoundManager* sm = nullptr;
};

TEST_F(Sounds, ANewRecordGivesFullVolumesAndMusicLoops) {
  EXPECT_FLOAT_EQ(sm->GetBgVlu(), 1);
  EXPECT_FLOAT_EQ(sm->GetEffectVlu(), 1);
  sm->PlayBGaudio("Bg1");
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played()[0].voice, engine::HeadlessAudio::kMusic);
  EXPECT_EQ(audio().played()[0].clip, "Sound/Bg1");
  EXPECT_TRUE(audio().played()[0].loop);
  EXPECT_TRUE(engine::Music::playing());
  sm->PauseBgSound();
  EXPECT_TRUE(engine::Music::paused());
}

TEST_F(Sounds, MusicWithoutAClipStopsWhatPlayed) {
  sm->PlayBGaudio("Bg1");
  // A missing clip still ends the music before it, but adds nothing to played(), which keeps its
  // single entry.
  sm->PlayBGaudio("NoSuchMusic");
  EXPECT_FALSE(engine::Music::playing());
  EXPECT_FALSE(audio().music().running);
  EXPECT_EQ(engine::Music::current(), "");
  EXPECT_EQ(audio().played().size(), 1u) << "only Bg1 ever sounded";
}

TEST_F(Sounds, ASecondEffectOnAnObjectReplacesTheFirst) {
  auto& enemy = e.create_object("enemy");
  sm->PlayAudioEffect(enemy.ref(), "Hit1");
  sm->PlayAudioEffect(enemy.ref(), "Attack2");
  // Children are searched too, so a second source hung below the object would be counted.
  auto sources = enemy.get_all_in_children<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 1u) << "one source per object";
  auto voice = audio().voice(sources[0]->voice());
  ASSERT_TRUE(voice.has_value());
  EXPECT_EQ(voice->clip, "Sound/Attack2");
  EXPECT_FALSE(voice->loop);
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_EQ(audio().played()[0].clip, "Sound/Hit1");
  EXPECT_EQ(audio().played()[1].voice, sources[0]->voice()) << "the same source both times";
}

TEST_F(Sounds, ChangingTheEffectVolumeReachesSoundsAlreadyPlayingAndTheRecord) {
  auto& a = e.create_object("a");
  sm->PlayAudioEffect(a.ref(), "Bg1");
  sm->SetEffectVlu(0.25f);
  auto* source = a.get<engine::AudioSource>();
  EXPECT_FLOAT_EQ(audio().voice(source->voice())->volume, 0.25f);
  EXPECT_FLOAT_EQ(DataManager::instance->GetData().EffectVlu, 0.25f);
  // The music gets a different value from the effects, 0.5 against 0.25, so swapped volumes or
  // record fields would show.
  sm->SetBgVlu(0.5f);
  EXPECT_FLOAT_EQ(engine::Music::volume(), 0.5f);
  EXPECT_FLOAT_EQ(DataManager::instance->GetData().BgVlu, 0.5f);
}

TEST_F(Sounds, AfterGameOverASurvivingObjectGetsAFreshSource) {
  auto& keeper = e.create_object("keeper");
  e.dont_destroy_on_load(keeper);
  sm->PlayAudioEffect(keeper.ref(), "Hit2");
  // Game over empties SoundDic, but the keeper survives with its old source attached. The next
  // play finds no entry and adds another source, which makes two; the sound must come from the
  // newer, sources[1].
  EventManager::DispatchEvent(Events::GameOver);
  EXPECT_TRUE(sm->SoundDic.empty());
  sm->PlayAudioEffect(keeper.ref(), "Hit2");
  auto sources = keeper.get_all_in_children<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_EQ(audio().played()[1].voice, sources[1]->voice()) << "the second play is on the fresh source";
}

TEST_F(Sounds, AMissingClipPlaysNothing) {
  auto& a = e.create_object("a");
  sm->PlayAudioEffect(a.ref(), "NoSuchSound");
  // The source is created even though the clip is missing; otherwise this get would return null.
  EXPECT_FALSE(a.get<engine::AudioSource>()->isPlaying());
  EXPECT_TRUE(audio().played().empty());
}

}  // namespace
