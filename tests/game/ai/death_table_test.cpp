// Which death animation, sound and face each kind of death plays on the shipped soldier, and the
// two shared cycles that choose among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/KillContract.h"
#include "game/sniper/BulletTimeController.h"
#include "stats_rig.h"

namespace {

using ai_rig::Soldier;
using ai_rig::SoldierWorld;
using game::CharacterStats;

// The defaults describe an ordinary death. Each case must fill in state and sound, because both
// are compared as strings and a null cannot be; a null face means that none of the face flags may
// be set.
struct DeathCase {
  const char* label;
  // how the character dies
  bool blast = false, headShot = false, slowMotion = false, sequence2 = false;
  bool sniper = false, deathImpact = false;
  // Level 1 has its own outcome for a death impact, so the default stays off it.
  int level = 2;
  int bulletPick = 0;  // the bullet-time controller's death pick
  // Starting values for the two shared counters: the first cycles through 0, 1 and 2, while the
  // second keeps growing and its parity picks the blast animation.
  int randomAnim = 0, blastdeath = 0;
  // what it plays
  const char* state = nullptr;
  const char* sound = nullptr;
  bool delayed = false;  // the sound comes a hundredth of a second later
  const char* face = nullptr;
  bool rootMotion = false;
};

// Leaves every cause flag false, so the cycle alone decides and the sound is expected at once,
// without root motion.
DeathCase Ordinary(const char* label, int r, const char* state, const char* sound, const char* face) {
  DeathCase c{label};
  c.randomAnim = r;
  c.state = state;
  c.sound = sound;
  c.face = face;
  return c;
}

std::vector<DeathCase> Cases() {
  std::vector<DeathCase> out = {
      Ordinary("ordinary, cycle 0", 0, "death_from_back_headshot", "Die1", "Die1"),
      Ordinary("ordinary, cycle 1", 1, "death_from_front_headshot", "Die2", "Die2"),
      Ordinary("ordinary, cycle 2", 2, "death_from_the_back", "Die3", "Die3"),
  };
  // Takes the case by value, so c can be changed and added again without touching the rows already
  // stored.
  auto add = [&out](DeathCase c) { out.push_back(c); };
  DeathCase c{"blast, even count"};
  c.blast = true, c.state = "GrenadeDeath2", c.sound = "Die1", c.rootMotion = true;
  add(c);
  // The blast flag and root motion carry over from the row before, since c is not reset here.
  c.label = "blast, odd count", c.blastdeath = 1, c.state = "GrenadeDeath", c.sound = "Die3";
  add(c);
  c = DeathCase{"blast wins over a head shot"};
  // All three causes are set and the result is that of a plain blast with an even count, which
  // fixes the blast as the first choice.
  c.blast = c.headShot = true, c.slowMotion = true, c.state = "GrenadeDeath2", c.sound = "Die1", c.rootMotion = true;
  add(c);
  c = DeathCase{"head shot"};
  // Cycle 2 would give Die3 in an ordinary death. Expecting Die2 shows that a head shot does not
  // follow the cycle.
  c.headShot = true, c.randomAnim = 2, c.state = "headshot", c.sound = "Die2", c.face = "HeadShoot_Die2";
  c.rootMotion = true;
  add(c);
  for (int r = 0; r < 3; ++r) {
    const char* states[] = {"death_from_the_back", "death_from_front_headshot", "death_from_the_back"};
    const char* sounds[] = {"Die1", "Die2", "Die3"};
    // The label is a bare pointer that outlives the loop, so it has to be a literal; text built in
    // a temporary string would be gone by the time it is traced.
    c = DeathCase{r == 0 ? "slow motion around the hit, cycle 0"
                         : r == 1 ? "slow motion around the hit, cycle 1" : "slow motion around the hit, cycle 2"};
    // Sniper mode is on as well, to show that the second sequence goes first. At cycle 0 the
    // sniper pick of 0 would give death_from_front_headshot and Die2, but death_from_the_back and
    // Die1 are expected.
    c.slowMotion = c.sequence2 = true, c.sniper = true, c.randomAnim = r, c.state = states[r], c.sound = sounds[r];
    c.delayed = true, c.face = sounds[r];
    add(c);
  }
  c = DeathCase{"sniper slow motion, impact on level 1"};
  // Pick 1 would mean a head shot on another level. Here the impact overrides it, shows no face,
  // and leaves the pick where it was.
  c.slowMotion = c.sniper = c.deathImpact = true, c.level = 1, c.bulletPick = 1, c.state = "death_impact";
  c.sound = "Die3", c.delayed = true;
  add(c);
  c = DeathCase{"sniper slow motion, pick 0 with impact"};
  // Same animation and sound as on level 1, but on level 2 this comes from pick 0, adds a face and
  // root motion, and moves the pick on.
  c.slowMotion = c.sniper = c.deathImpact = true, c.state = "death_impact", c.sound = "Die3", c.delayed = true;
  c.face = "Die3", c.rootMotion = true;
  add(c);
  c = DeathCase{"sniper slow motion, pick 0 without impact"};
  c.slowMotion = c.sniper = true, c.state = "death_from_front_headshot", c.sound = "Die2", c.face = "Die2";
  add(c);
  c = DeathCase{"sniper slow motion, pick 1"};
  c.slowMotion = c.sniper = true, c.bulletPick = 1, c.state = "headshot", c.sound = "Die3", c.delayed = true;
  c.face = "HeadShoot_Die2";
  add(c);
  c = DeathCase{"sniper slow motion, pick 2"};
  // The impact flag is set to show that it does not alter pick 2, which ends like pick 0 without
  // impact.
  c.slowMotion = c.sniper = c.deathImpact = true, c.bulletPick = 2, c.state = "death_from_front_headshot";
  c.sound = "Die2", c.face = "Die2";
  add(c);
  c = DeathCase{"slow motion outside sniper mode"};
  // Cycle 1 would give death_from_front_headshot and Die2 in an ordinary death, so this outcome
  // does not come from the cycle.
  c.slowMotion = true, c.randomAnim = 1, c.state = "death_from_the_back", c.sound = "Die3", c.delayed = true;
  c.face = "Die3";
  add(c);
  return out;
}

// Both three-step cycles wrap this way: 0 to 1, 1 to 2, 2 back to 0.
int Next(int v) { return v + 1 >= 3 ? 0 : v + 1; }

TEST(DeathTable, EachKindOfDeathPlaysItsAnimationSoundAndFace) {
  for (const DeathCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    SoldierWorld rig{ai_rig::ShippedContent{}};
    engine::PlayerPrefs::SetInt("SniperMode", c.sniper ? 1 : 0);
    engine::PlayerPrefs::SetInt("LevelSelected", c.level);
    auto* bullets = engine::GameObject::Create("BulletTime")->AddComponent<game::BulletTimeController>();
    bullets->RandomRangeForDieAnimation = c.bulletPick;
    Soldier s = rig.Shipped("Enemy");
    s.stats->BlastDeath = c.blast;
    s.stats->KilledByHeadShoot = c.headShot;
    s.stats->SlowMooKill = c.slowMotion;
    s.stats->Enable_death_impact = c.deathImpact;
    s.brain->SlowMooSequence2 = c.sequence2;
    // These counters are static and shared by all characters, so each case sets its own starting
    // values.
    CharacterStats::randomAnim = c.randomAnim;
    CharacterStats::blastdeath = c.blastdeath;
    rig.w.StepFrames(1);

    s.stats->KillCharacter();
    // Taken before any frame runs. A delayed sound is still missing here and must have come after
    // the two frames below.
    const std::vector<std::string> atOnce = rig.Sounds();
    rig.w.StepFrames(2);

    EXPECT_EQ(SoldierWorld::State(s.anim), c.state);
    EXPECT_EQ(rig.Sounds(), std::vector<std::string>{c.sound});
    EXPECT_EQ(atOnce.empty(), c.delayed);
    // Goes through all four flags, so a second face set by mistake fails as well.
    for (const char* face : {"HeadShoot_Die2", "Die1", "Die2", "Die3"}) {
      EXPECT_EQ(s.face->GetBool(face), c.face && std::string(c.face) == face) << face;
    }
    EXPECT_EQ(s.anim->applyRootMotion, c.rootMotion);
    EXPECT_EQ(CharacterStats::randomAnim, Next(c.randomAnim)) << "the cycle advances on every death";
    EXPECT_EQ(CharacterStats::blastdeath, c.blastdeath + (c.blast ? 1 : 0));
    // The sniper pick moves on only when it chose the death. A blast, a head shot, the second
    // sequence or an impact on level 1 decides before it. Pick 2 thus wraps to 0, while the level
    // 1 row keeps its 1.
    const bool picksBySniperCycle = c.slowMotion && !c.blast && !c.headShot && !c.sequence2 && c.sniper &&
                                    !(c.deathImpact && c.level == 1);
    EXPECT_EQ(bullets->RandomRangeForDieAnimation, picksBySniperCycle ? Next(c.bulletPick) : c.bulletPick);
  }
}

TEST(DeathTable, TheCustomClipReplacesTheServiceSound) {
  SoldierWorld rig{ai_rig::ShippedContent{}};
  Soldier s = rig.Shipped("Enemy");
  auto* voice = s.root->AddComponent<engine::AudioSource>();
  engine::AudioClip scream("Scream", 1);
  s.stats->DieSound = voice;
  s.stats->CustomDieClip = &scream;
  rig.w.StepFrames(1);
  s.stats->KillCharacter();
  rig.w.StepFrames(2);
  // The rig's list has to stay empty: the clip goes through the soldier's own source instead, not
  // in addition.
  EXPECT_TRUE(rig.Sounds().empty());
  ASSERT_NE(voice->lastPlayed(), nullptr);
  EXPECT_EQ(voice->lastPlayed()->clip, "Scream");
}

// Deaths that show nothing still turn the animation cycle, whoever dies.
TEST(DeathTable, CyclesRunAcrossCharactersAndSilentDeaths) {
  SoldierWorld rig{ai_rig::ShippedContent{}};
  std::vector<Soldier> soldiers;
  // All seven share the static counters, so the order of the kills below decides what each one
  // shows.
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) soldiers.push_back(rig.Shipped(name));
  soldiers[1].stats->DogAttacking = true;
  soldiers[5].stats->BlastDeath = true;
  soldiers[6].stats->BlastDeath = true;
  rig.w.StepFrames(1);

  soldiers[0].stats->KillCharacter();                                                   // cycle 0
  soldiers[1].stats->KillCharacter();                                                   // bitten: 1, nothing shown
  soldiers[2].stats->KillCharacter();                                                   // cycle 2
  game::KillOptions despawn;
  despawn.despawn = true;
  game::KillSoldier(soldiers[3].stats, despawn);                                        // 0, silent
  soldiers[4].stats->KillCharacter();                                                   // cycle 1
  // Blasts turn the ordinary cycle too: this death moves it from 2 to 0 and the next from 0 to 1.
  // Seven deaths from 0 therefore end at 1.
  soldiers[5].stats->KillCharacter();
  soldiers[6].stats->KillCharacter();
  rig.w.StepFrames(1);

  const std::vector<std::string> expected = {"death_from_back_headshot", "Idle", "death_from_the_back", "Idle",
                                             "death_from_front_headshot", "GrenadeDeath2", "GrenadeDeath"};
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    EXPECT_EQ(SoldierWorld::State(soldiers[i].anim), expected[i]) << soldiers[i].root->GetName();
  }
  // In order of death. The bitten and the despawned soldier add nothing, and the last two come
  // from the blast count, even and then odd.
  EXPECT_EQ(rig.Sounds(), (std::vector<std::string>{"Die1", "Die3", "Die2", "Die1", "Die3"}));
  EXPECT_EQ(CharacterStats::randomAnim, 1);
  EXPECT_EQ(CharacterStats::blastdeath, 2);

  // The despawned soldier goes after a second, the others after their ten.
  engine::Ref<engine::GameObject> despawned = soldiers[3].root, shot = soldiers[0].root;
  // Past the despawned soldier's one second but well short of ten. The 9 s stepped afterwards make
  // 10.1 s and pass the limit for the others.
  rig.w.StepSeconds(1.1f);
  EXPECT_FALSE(despawned);
  EXPECT_TRUE(shot);
  rig.w.StepSeconds(9.0f);
  EXPECT_FALSE(shot);
}

TEST(DeathTable, StealthAndSilentDeathsPlayNothing) {
  struct Row {
    const char* label;
    bool dogBiting, noDeadSound, stealth, noAnimator;
  };
  const Row rows[] = {{"bitten by the dog", true, false, false, false},
                      {"despawned", false, true, false, false},
                      {"taken by stealth", false, false, true, false},
                      {"without an animator", false, false, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    SoldierWorld rig{ai_rig::ShippedContent{}};
    Soldier s = rig.Shipped("Enemy");
    s.stats->DogAttacking = r.dogBiting;
    s.stats->NoDeadSound = r.noDeadSound;
    rig.w.StepFrames(1);
    s.anim->SetBool("Stealth", r.stealth);
    // Comes after the Stealth flag, which needs the animator to be there. From here on it must not
    // be read, so the state check below is skipped for this row.
    if (r.noAnimator) engine::DestroyImmediate(s.anim);
    s.stats->KillCharacter();
    rig.w.StepFrames(2);
    if (!r.noAnimator) {
      EXPECT_EQ(SoldierWorld::State(s.anim), "Idle");
    }
    EXPECT_TRUE(rig.Sounds().empty());
    // Die1 is the face an ordinary death would show at cycle 0, where each row starts.
    EXPECT_FALSE(s.face->GetBool("Die1"));
    // One death turns the cycle from 0 to 1 even when nothing is shown. This relies on a new
    // SoldierWorld starting the static counter at 0; otherwise the second row would read 2.
    EXPECT_EQ(CharacterStats::randomAnim, 1);
    // False once the death has run, so the silence does not come from a kill that was skipped.
    EXPECT_FALSE(s.stats->KillOnce);
  }
}

}  // namespace
