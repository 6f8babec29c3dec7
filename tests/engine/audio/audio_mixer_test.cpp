/*
 * Checks a mixer built in code, with no file or world behind it. A parameter must be exposed with
 * a default before it can be set or read; setting overrides the default and clearing brings it
 * back. Groups are looked up by part of their name.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, ExposedParametersAreSetAndReadByNameWithTheFoundFlag) {
  AudioMixer mixer;
  mixer.ExposeParameter("MusicVol", -2);
  float v = 42;
  EXPECT_TRUE(mixer.GetFloat("MusicVol", v));
  EXPECT_FLOAT_EQ(v, -2);
  EXPECT_TRUE(mixer.SetFloat("MusicVol", -18));
  EXPECT_TRUE(mixer.GetFloat("MusicVol", v));
  EXPECT_FLOAT_EQ(v, -18);
  EXPECT_TRUE(mixer.ClearFloat("MusicVol"));
  EXPECT_TRUE(mixer.GetFloat("MusicVol", v));
  EXPECT_FLOAT_EQ(v, -2);

  // A sentinel value: a failed read must leave the output untouched.
  v = 42;
  EXPECT_FALSE(mixer.GetFloat("musicvol", v));  // names are exact
  EXPECT_FLOAT_EQ(v, 42);
  EXPECT_FALSE(mixer.SetFloat("Nope", 1));
  EXPECT_FALSE(mixer.GetFloat("Nope", v));
  EXPECT_FALSE(mixer.ClearFloat("Nope"));
}

TEST(AudioMixerTest, GroupsAreFoundBySubPath) {
  AudioMixer mixer;
  mixer.AddGroup("Master");
  auto* music = mixer.AddGroup("Music");
  mixer.AddGroup("MusicMenu");
  EXPECT_EQ(music->audioMixer(), &mixer);
  // "Music" matches both Music and MusicMenu, but not Master.
  EXPECT_EQ(mixer.FindMatchingGroups("Music").size(), 2u);
  EXPECT_TRUE(mixer.FindMatchingGroups("Tank").empty());
}

}  // namespace
