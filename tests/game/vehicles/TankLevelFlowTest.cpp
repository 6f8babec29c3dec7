// The self-contained tank scene's flow: its set-up always plays the first level, its end screens
// silence the scene and store the completed level, its sound service doubles effects with music
// on, and its loading hints.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicles/TanksManager.h"
#include "game/vehicles/standalone/GameManager1.h"
#include "game/vehicles/standalone/GameOverAndCompleteHandler2.h"
#include "game/vehicles/standalone/RandomTextAtLoading2.h"
#include "game/vehicles/standalone/SoundEffectsHelper2.h"
#include "support/ObjectBuilder.h"
#include "support/SeededRandom.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace tank_level_flow {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using testing_support::Obj;

// Finds a method by its reflected name and calls it with no arguments, the way scene events reach
// it. The ASSERT returns from this helper alone: a missing method marks the test as failed, but
// the caller carries on.
void CallByName(engine::Component* c, const std::string& method) {
  const engine::MethodInfo* m = c->typeInfo()->FindMethod(method);
  ASSERT_NE(m, nullptr) << method;
  m->call(c, {});
}

// ---- set-up ----

struct SetUpScene {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* tank = nullptr;
  std::vector<GameObject*> groups;
  GameObject* env[3] = {nullptr, nullptr, nullptr};
  engine::Material skies[3] = {engine::Material("Sky A"), engine::Material("Sky B"), engine::Material("Sky C")};
  game::GameManager1* manager = nullptr;

  // Wires a complete set-up scene but does not start it, so a test can still write the chosen
  // level before calling Run. Passing false for `withTanks` leaves TanksManager::Instance
  // unassigned, while the tank object itself is there either way.
  explicit SetUpScene(bool withTanks) {
    w.world().CreateScene("Tank Stand-alone");
    tank = Obj("Player Tank").At({1, 1, 1}).Build();
    if (withTanks) {
      GameObject* t = tank;
      game::TanksManager::Instance = Obj("Tanks").With<game::TanksManager>([t](game::TanksManager& m) {
        m.PlayerTank = t;
      }).Build()->GetComponent<game::TanksManager>();
    }
    // Every group starts shown and every environment hidden, so the set-up's choices show.
    for (int i = 1; i <= 10; ++i) groups.push_back(Obj("Level " + std::to_string(i)).Build());
    for (int i = 0; i < 3; ++i) env[i] = Obj("Env" + std::to_string(i + 1)).Inactive().Build();
    GameObject* go = GameObject::Create("Game Manager");
    // Switched off before the component is added, so the manager's start-up waits until Run
    // activates the object.
    go->SetActive(false);
    manager = go->AddComponent<game::GameManager1>();
    // Pointers to ten separately named fields let one loop fill them. The order has to follow the
    // groups: slots[0] is Level_1 and receives "Level 1".
    engine::Ref<GameObject>* slots[] = {&manager->Level_1, &manager->Level_2, &manager->Level_3, &manager->Level_4,
                                        &manager->Level_5, &manager->Level_6, &manager->Level_7, &manager->Level_8,
                                        &manager->Level_9, &manager->Level_10};
    for (size_t i = 0; i < groups.size(); ++i) *slots[i] = groups[i];
    // Level n gets the place (10n, 0, 5), so level 1 is at x 10 and level 5 at x 50. The tank's
    // position alone then tells which level was played.
    for (int i = 0; i < 10; ++i) manager->Player_Positions_AcordToLevel.push_back({10.0f * (i + 1), 0, 5});
    for (auto& sky : skies) manager->Skybox_According_To_Level.push_back(&sky);
    manager->Env1 = env[0];
    manager->Env2 = env[1];
    manager->Env3 = env[2];
    // Starts as true so that a test can see the set-up turn it off.
    manager->WheelDust = true;
  }
  // Call once, after the preferences are written: activating the object starts the manager, and
  // the frame lets the set-up finish.
  void Run() {
    manager->gameObject()->SetActive(true);
    w.StepFrames(1);
  }
};

// The cases cover a missing key, both ends of the valid range, a level in the middle and 12, for
// which no group exists. The missing key appears as -1 in the trace.
TEST(TankLevelFlowSetUp, AnyChosenLevelPlaysLevelOneAndTheStoredLevelReadsOneAfterwards) {
  for (std::optional<int> chosen : {std::optional<int>{}, std::optional<int>{1}, std::optional<int>{5},
                                    std::optional<int>{10}, std::optional<int>{12}}) {
    SCOPED_TRACE(chosen.value_or(-1));
    SetUpScene s(true);
    if (chosen) PlayerPrefs::SetInt("LevelSelected", *chosen);
    s.Run();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 1);
    EXPECT_EQ(game::GameManager1::Instance.get(), s.manager);
    // The place of level 1. If the stored 5 had been followed, the tank would stand at x 50.
    EXPECT_EQ(s.tank->transform()->position(), Vector3(10, 0, 5));
    for (size_t i = 0; i < s.groups.size(); ++i) EXPECT_EQ(s.groups[i]->activeSelf(), i == 0) << "group " << i + 1;
    // Compares addresses, so it has to be the first sky in the list itself and not one that looks
    // the same.
    EXPECT_EQ(engine::RenderSettings::skybox.get(), &s.skies[0]);
    EXPECT_TRUE(s.env[0]->activeSelf());
    EXPECT_FALSE(s.env[1]->activeSelf());
    EXPECT_FALSE(s.env[2]->activeSelf());
    EXPECT_FALSE(s.manager->WheelDust);
  }
}

// Without the tank models the set-up stops where the tank would be placed; the key is still
// rewritten.
TEST(TankLevelFlowSetUp, WithoutTheTankModelsTheLevelStaysUnshown) {
  SetUpScene s(false);
  PlayerPrefs::SetInt("LevelSelected", 4);
  s.Run();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelSelected"), 1);
  EXPECT_EQ(game::GameManager1::Instance.get(), s.manager);
  // Where the constructor put the tank, so no level's position has been applied.
  EXPECT_EQ(s.tank->transform()->position(), Vector3(1, 1, 1));
  // The groups start out shown, so a visible second group means that the hiding of the other
  // levels was not reached.
  EXPECT_TRUE(s.groups[1]->activeSelf());
  EXPECT_FALSE(s.env[0]->activeSelf());
  EXPECT_EQ(engine::RenderSettings::skybox.get(), nullptr);
}

// ---- end screens ----

struct EndScreens {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  GameObject* overHolder = nullptr;
  GameObject* completeHolder = nullptr;
  GameObject* over = nullptr;
  GameObject* complete = nullptr;
  GameObject* hud = nullptr;
  GameObject* joystick = nullptr;
  game::GameOverAndCompleteHandler2* handler = nullptr;

  EndScreens() {
    w.world().CreateScene("Tank Stand-alone");
    // Makes a hidden panel with an image and two children. Their order counts: child 0 is the
    // backdrop and child 1 the content that the end of the opening animation must show.
    const auto panel = [](const std::string& name) {
      return Obj(name).Inactive().With<engine::Image>().Children({Obj(name + " Backdrop"), Obj(name + " Content").Inactive()});
    };
    // The holder and the panel inside it are both hidden, so opening an end screen means switching
    // on two levels of the tree.
    overHolder = Obj("Over Holder").Inactive().Children({panel("Game Over")}).Build();
    completeHolder = Obj("Complete Holder").Inactive().Children({panel("Game Complete")}).Build();
    over = overHolder->transform()->GetChild(0)->gameObject();
    complete = completeHolder->transform()->GetChild(0)->gameObject();
    hud = Obj("HUD").Build();
    joystick = Obj("Joystick").Build();
    handler = Obj("End Screens").With<game::GameOverAndCompleteHandler2>().Build()->GetComponent<game::GameOverAndCompleteHandler2>();
    handler->GameOver = over;
    handler->GameComplete = complete;
    // The null in the middle is deliberate: the handler must step over it and still reach the
    // joystick.
    handler->ScenenodesWhichYouWantTo_Disable = {hud, nullptr, joystick};
    w.StepFrames(1);
    // The listener's volume is static and may still be 0 from an earlier test. Setting it to 1
    // makes a later 0 the handler's doing.
    engine::AudioListener::volume = 1;
  }
  // Looks at levels 0 to 12, wider than the valid 1 to 10, so a key written for an invalid level
  // would be caught. The stored value is part of each string and is compared too.
  std::vector<std::string> CompletionKeys() const {
    std::vector<std::string> keys;
    for (int n = 0; n <= 12; ++n) {
      const std::string key = "Level" + std::to_string(n) + "Completed";
      if (PlayerPrefs::HasKey(key)) keys.push_back(key + "=" + std::to_string(PlayerPrefs::GetInt(key)));
    }
    return keys;
  }
};

TEST(TankLevelFlowEnd, LevelCompleteStoresLevelsOneToTenOnlyAndAlwaysOpensItsPanelInSilence) {
  struct Case {
    std::optional<int> stored;
    std::vector<std::string> keys;
  };
  // Both ends of the range, 1 and 10, store a key. Level 0, levels 11 and 12 and a missing setting
  // store none, yet the checks on silence and the panel are the same for all of them.
  const Case cases[] = {
      {1, {"Level1Completed=1"}}, {7, {"Level7Completed=1"}}, {10, {"Level10Completed=1"}},
      {0, {}},  {11, {}},  {12, {}},  {std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    EndScreens e;
    EXPECT_EQ(game::GameOverAndCompleteHandler2::Instance.get(), e.handler);
    if (c.stored) PlayerPrefs::SetInt("LevelSelected", *c.stored);
    e.handler->GameCompleteFunc();
    EXPECT_EQ(e.CompletionKeys(), c.keys);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(e.hud->activeSelf());
    EXPECT_FALSE(e.joystick->activeSelf());
    // True only if the holder above the panel is on as well, which activeSelf would not show.
    EXPECT_TRUE(e.complete->activeInHierarchy());
    EXPECT_FALSE(e.overHolder->activeSelf());
  }
}

TEST(TankLevelFlowEnd, GameOverOpensItsPanelInSilenceAndStoresNothing) {
  EndScreens e;
  // A level that would be stored on completion, so the empty list of keys is down to the game over
  // and not to an invalid number.
  PlayerPrefs::SetInt("LevelSelected", 3);
  e.handler->GameOverFunc();
  EXPECT_TRUE(e.CompletionKeys().empty());
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_FALSE(e.hud->activeSelf());
  EXPECT_FALSE(e.joystick->activeSelf());
  EXPECT_TRUE(e.over->activeInHierarchy());
  EXPECT_FALSE(e.completeHolder->activeSelf());
  // Nothing here gives the sound back, not even a later frame.
  e.w.StepFrames(3);
  EXPECT_EQ(engine::AudioListener::volume, 0);
}

// The panels' opening animations end by dropping the backdrop image and showing child 1.
TEST(TankLevelFlowEnd, APanelsOpeningEndsWithItsImageGoneAndItsContentShown) {
  for (const char* method : {"OverPanel", "CompletePanel"}) {
    SCOPED_TRACE(method);
    EndScreens e;
    // Wrapped in std::string because comparing two character pointers would compare addresses and
    // not text.
    GameObject* panel = std::string(method) == "OverPanel" ? e.over : e.complete;
    GameObject* other = panel == e.over ? e.complete : e.over;
    CallByName(e.handler, method);
    // A destroyed component goes at the end of the frame, so the image can be found until one has
    // passed.
    e.w.StepFrames(1);
    EXPECT_EQ(panel->GetComponent<engine::Image>(), nullptr);
    EXPECT_TRUE(panel->transform()->GetChild(1)->gameObject()->activeSelf());
    // The other panel must be left alone: its image is still there and its content still hidden.
    EXPECT_NE(other->GetComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(other->transform()->GetChild(1)->gameObject()->activeSelf());
  }
}

// ---- sound service ----

const char* const kClips[] = {"Alright", "AsYouWish", "YesSir", "Affirmative", "Attack", "EnemySpotted",
                              "ArrowRelease", "Dead", "Victory", "GameOver", "No", "ClickSound", "ActionSound",
                              "EnemySound_What", "ButtonClick", "RPGBlast", "CarIn", "CarOut", "HeadShoot",
                              "Excelent", "Nice", "PlayerDieSound"};

// The sound service with one audio source and a separate clip for each name in kClips, so the name
// of a played clip tells which field the service used.
struct SoundScene {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioSource* source = nullptr;
  game::SoundEffectsHelper2* helper = nullptr;

  SoundScene() {
    w.world().CreateScene("Tank Stand-alone");
    // Placed away from the origin, so that a sound played at the service's position can be told
    // from one played at (0, 0, 0).
    GameObject* go = Obj("Sounds").At({3, 0, 4}).With<engine::AudioSource>().Build();
    source = go->GetComponent<engine::AudioSource>();
    helper = go->AddComponent<game::SoundEffectsHelper2>();
    helper->audioSource = source;
    const engine::TypeInfo* type = helper->typeInfo();
    for (const char* name : kClips) {
      clips[name] = std::make_unique<engine::AudioClip>(name, 0.5f);
      // Wired by field name, as the scene file does.
      const engine::FieldInfo* f = type->FindField(name);
      // An EXPECT with its own null check, because gtest's ASSERT macros return from the function
      // and cannot be used in a constructor.
      EXPECT_NE(f, nullptr) << name;
      // At gives the untyped address of the field inside the helper. The cast is right only as
      // long as the named fields are declared as Ref<AudioClip>.
      if (f) *static_cast<engine::Ref<engine::AudioClip>*>(f->At(static_cast<void*>(helper))) = clips[name].get();
    }
  }
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const auto& h : engine::AudioSystem::Get()->heard()) out.push_back(h.clip);
    return out;
  }
};

TEST(TankLevelFlowSound, EachEffectPlaysItsClipFlatAndWithMusicOnAlsoAtTheService) {
  // The method names follow no single pattern: NiceEffect plays "Nice", ButtonClickSoundEffect
  // plays "ButtonClick" and DeadSound plays "Dead". The pairs are therefore written out.
  const std::pair<const char*, const char*> effects[] = {
      {"HeadShootEffect", "HeadShoot"}, {"ExcelentEffect", "Excelent"}, {"NiceEffect", "Nice"},
      {"CarInEffect", "CarIn"}, {"CarOutEffect", "CarOut"}, {"RPGBlastEffect", "RPGBlast"},
      {"ButtonClickSoundEffect", "ButtonClick"}, {"DeadSound", "Dead"}, {"ArrowReleaseSound", "ArrowRelease"},
      {"VictorySound", "Victory"}, {"GameOverSound", "GameOver"}, {"NoSound", "No"},
      {"ClickSoundEffect", "ClickSound"}, {"ActionSoundEffect", "ActionSound"},
      {"EnemySound_WhatEffect", "EnemySound_What"}, {"PlayerDieSoundEffect", "PlayerDieSound"},
  };
  struct Music {
    std::optional<int> setting;
    bool positional;
  };
  // Only the value 1 counts as music on. A missing key, 0 and 2 must all leave out the second,
  // positional sound.
  for (Music m : {Music{std::nullopt, false}, Music{2, false}, Music{0, false}, Music{1, true}}) {
    SCOPED_TRACE(m.setting.value_or(-1));
    SoundScene s;
    EXPECT_EQ(game::SoundEffectsHelper2::Instance.get(), s.helper);
    if (m.setting) PlayerPrefs::SetInt("Music", *m.setting);
    // Far from 1, so the two plays can be told apart: the flat one ignores this volume and stays
    // at 1, the positional one uses it.
    game::SoundEffectsHelper2::Volume = 0.3f;
    for (const auto& [method, clip] : effects) {
      SCOPED_TRACE(method);
      // Both records are emptied before each call, so the sizes checked below belong to one
      // effect.
      engine::AudioSystem::Get()->ClearHeard();
      s.source->ClearPlayed();
      CallByName(s.helper, method);
      ASSERT_EQ(s.source->played().size(), 1u);
      EXPECT_EQ(s.source->played().front().clip, clip);
      EXPECT_EQ(s.source->played().front().kind, engine::PlayKind::OneShot);
      EXPECT_FLOAT_EQ(s.source->played().front().volume, 1);
      const auto& heard = engine::AudioSystem::Get()->heard();
      // The audio system hears the flat play as well, so the count is 1 without music and 2 with
      // it. The positional play comes last, which is why back() is examined.
      ASSERT_EQ(heard.size(), m.positional ? 2u : 1u);
      if (m.positional) {
        EXPECT_EQ(heard.back().clip, clip);
        EXPECT_EQ(heard.back().kind, engine::PlayKind::AtPoint);
        EXPECT_FLOAT_EQ(heard.back().volume, 0.3f);
        EXPECT_EQ(heard.back().position, Vector3(3, 0, 4));
      }
    }
  }
}

TEST(TankLevelFlowSound, TheVoicePicksDrawTheirClipsAtTheirOdds) {
  SoundScene s;
  // Seeded so that the 600 draws, and with them the counts, come out the same on each run.
  testing_support::SeededRandom seeded(11);
  struct Pick {
    const char* method;
    std::map<std::string, std::pair<int, int>> bounds;  // clip -> [min, max] of 600 calls
  };
  // Four movement clips at equal odds give about 150 of 600 each, and the limits allow 40 either
  // way. The attack limits centre on 200 and 400, so EnemySpotted should come up about twice as
  // often as Attack.
  const Pick picks[] = {
      {"PlayerMovementSounds",
       {{"Alright", {110, 190}}, {"AsYouWish", {110, 190}}, {"YesSir", {110, 190}}, {"Affirmative", {110, 190}}}},
      {"PlayerAttackSounds", {{"Attack", {150, 250}}, {"EnemySpotted", {350, 450}}}},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.method);
    std::map<std::string, int> counts;
    for (int i = 0; i < 600; ++i) {
      s.source->ClearPlayed();
      CallByName(s.helper, p.method);
      ASSERT_EQ(s.source->played().size(), 1u);
      ++counts[s.source->played().front().clip];
    }
    // Shows that no clip outside the table was played. It must come before the loop below, where
    // counts[clip] would add an entry for a name that was not drawn.
    EXPECT_EQ(counts.size(), p.bounds.size());
    for (const auto& [clip, range] : p.bounds) {
      EXPECT_GE(counts[clip], range.first) << clip;
      EXPECT_LE(counts[clip], range.second) << clip;
    }
  }
}

// ---- loading hints ----

TEST(TankLevelFlowHints, EveryTwoSecondsADrawShowsOneOfThreeHintsOrKeepsTheLine) {
  const std::string hints[] = {"Hint : Use Map for finding Enemies Tanks.", "Hint : Use Aim View for precise target.",
                               "Hint : Eliminate all Enemies Tanks."};
  constexpr int kSeed = 5;
  constexpr int kCalls = 30;
  // The texts the draws should give, replayed from the same seed.
  std::vector<std::string> expected;
  bool kept = false;
  {
    // The inner block ends the replay before the real run starts. The service under test then
    // draws from a fresh generator with the same seed.
    testing_support::SeededRandom replay(kSeed);
    std::string line = "Loading...";
    for (int i = 0; i < kCalls; ++i) {
      // The upper bound of an integer range is excluded, so draws run from 0 to 4: 0, 1 and 2 pick
      // a hint, 3 and 4 keep the line that is showing.
      const int draw = engine::Random::Range(0, 5);
      // Keeping the line on the first draw would merely leave "Loading...", so `kept` counts from
      // the second draw on.
      if (draw < 3) line = hints[draw];
      else kept = kept || i > 0;
      expected.push_back(line);
    }
  }
  // Guards the test itself: with a seed that picks a hint on each later draw, the rule of keeping
  // the line would go untested.
  ASSERT_TRUE(kept) << "pick a seed whose draws also keep the line";

  testing_support::TestWorld w(0.05f);
  testing_support::SeededRandom seeded(kSeed);
  w.world().CreateScene("Loading");
  engine::Text* text = Obj("Hint").With<engine::Text>([](engine::Text& t) { t.text = "Loading..."; }).Build()->GetComponent<engine::Text>();
  text->gameObject()->AddComponent<game::RandomTextAtLoading2>();
  // Sampled mid-way between draws: the first comes at once, then one every 2 s.
  w.StepSeconds(1);
  // With draws near 0, 2, 4 s and so on, the samples fall at 1, 3, 5 s up to 59 s for the
  // thirtieth, about a second from the draws on either side.
  std::vector<std::string> seen{text->text};
  for (int i = 1; i < kCalls; ++i) {
    w.StepSeconds(2);
    seen.push_back(text->text);
  }
  // Compares the whole sequence, so an extra, missing or late draw shows up as well as a wrong
  // text.
  EXPECT_EQ(seen, expected);
}

// ---- as a scene file wires them ----

// Every field and bound method is found by name: the set-up runs from the file's data, a button
// ends the level and a panel animation ends its opening.
TEST(TankLevelFlowScene, TheFlowLoadsFromASceneFileAndRunsByName) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  w.WriteFile("materials/sky/Green.material.json", R"({"colors": {"_Tint": [0.5, 0.7, 0.9, 1]}})");
  w.WriteFile("audio/click.clip.json", R"({"length": 0.2})");
  std::string levels;
  // Each piece begins with a comma because it is appended after an existing entry. The references
  // run from 101 to 110, clear of the ids written out in the scene, where the next one is 111.
  for (int i = 1; i <= 10; ++i) levels += ", \"Level_" + std::to_string(i) + "\": { \"ref\": " + std::to_string(100 + i) + " }";
  std::string groups;
  for (int i = 1; i <= 10; ++i) groups += ", { \"id\": " + std::to_string(100 + i) + ", \"name\": \"Level " + std::to_string(i) + "\" }";
  // Two positions and one sky are enough, since the set-up uses the first of each whatever level
  // is chosen.
  w.WriteScene("Tank Stand-alone", R"({ "objects": [
    { "id": 1, "name": "Tanks", "components": [{ "type": "TanksManager", "fields": { "PlayerTank": { "ref": 2 } } }] },
    { "id": 2, "name": "Player Tank" },
    { "id": 3, "name": "Game Manager", "components": [{ "type": "GameManager1", "fields": {
        "Player_Positions_AcordToLevel": [[4, 0, 6], [8, 0, 9]],
        "Skybox_According_To_Level": [{ "asset": "materials/sky/Green" }],
        "Env1": { "ref": 4 }, "Env2": { "ref": 5 }, "Env3": { "ref": 6 }, "WheelDust": true)" + levels + R"( } }] },
    { "id": 4, "name": "Env1", "active": false }, { "id": 5, "name": "Env2", "active": false },
    { "id": 6, "name": "Env3", "active": false },
    { "id": 7, "name": "End Screens", "components": [{ "type": "GameOverAndCompleteHandler2", "fields": {
        "GameOver": { "ref": 9 }, "GameComplete": { "ref": 11 }, "RateUsPanel": { "ref": 8 },
        "ScenenodesWhichYouWantTo_Disable": [{ "ref": 14 }] } }] },
    { "id": 8, "name": "Over Holder", "active": false, "children": [
        { "id": 9, "name": "Game Over", "active": false, "components": [{ "type": "Image" }],
          "children": [{ "id": 91, "name": "Backdrop" }, { "id": 92, "name": "Content", "active": false }] } ] },
    { "id": 10, "name": "Complete Holder", "active": false, "children": [
        { "id": 11, "name": "Game Complete", "active": false, "components": [{ "type": "Image" }],
          "children": [{ "id": 111, "name": "Backdrop" }, { "id": 112, "name": "Content", "active": false }] } ] },
    { "id": 12, "name": "Sounds", "components": [{ "type": "AudioSource", "id": 13 },
        { "type": "SoundEffectsHelper2", "fields": { "ButtonClick": { "asset": "audio/click" },
          "audioSource": { "ref": 13 } } }] },
    { "id": 14, "name": "HUD" },
    { "id": 15, "name": "Hint", "components": [{ "type": "Text", "fields": { "text": "Loading" } },
        { "type": "RandomTextAtLoading2" }] } )" + groups + R"( ] })");
  w.world().LoadSceneNow("Tank Stand-alone");
  // Assigned by hand before any frame is stepped: a set-up that finds no tank models stops before
  // it places the tank.
  game::TanksManager::Instance = engine::FindObjectOfType<game::TanksManager>();
  // A level other than 1, so the checks on the first group and the first position show that the
  // choice is overruled here too.
  PlayerPrefs::SetInt("LevelSelected", 6);
  w.StepFrames(2);
  // The tank models' own set-up is not this scene's concern; nothing else may complain.
  std::vector<std::string> errors;
  // Messages that mention TanksManager are left out; any other error fails the test and is
  // printed.
  for (const std::string& e : w.Errors())
    if (e.find("TanksManager") == std::string::npos) errors.push_back(e);
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
  ASSERT_TRUE(game::GameManager1::Instance);
  EXPECT_EQ(engine::GameObject::Find("Player Tank")->transform()->position(), Vector3(4, 0, 6));
  // Find by name sees active objects only, so a result means shown and null means hidden. Env1 is
  // inactive in the scene data, so finding it proves that the set-up switched it on.
  EXPECT_NE(engine::GameObject::Find("Level 1"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Level 6"), nullptr);
  EXPECT_EQ(engine::RenderSettings::skybox->GetName(), "Green");
  EXPECT_NE(engine::GameObject::Find("Env1"), nullptr);
  EXPECT_FALSE(game::GameManager1::Instance->WheelDust);

  CallByName(game::SoundEffectsHelper2::Instance.get(), "ButtonClickSoundEffect");
  // The preferences hold no "Music" value here, so the click is heard once, without the positional
  // second play.
  EXPECT_EQ(engine::AudioSystem::Get()->HeardCount("click"), 1);
  ASSERT_TRUE(game::GameOverAndCompleteHandler2::Instance);
  // The set-up has already rewritten the stored level to 1, so completion is recorded under
  // Level1Completed although 6 was chosen.
  CallByName(game::GameOverAndCompleteHandler2::Instance.get(), "GameCompleteFunc");
  CallByName(game::GameOverAndCompleteHandler2::Instance.get(), "CompletePanel");
  // Lets the destruction of the panel's image take effect before it is looked for.
  w.StepFrames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Level1Completed"), 1);
  EXPECT_EQ(engine::GameObject::Find("HUD"), nullptr);
  // Can be found only if the holder, the panel and its content are all active: GameCompleteFunc
  // opens the first two and CompletePanel the last.
  EXPECT_NE(engine::GameObject::Find("Complete Holder/Game Complete/Content"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Game Complete")->GetComponent<engine::Image>(), nullptr);
}

}  // namespace
}  // namespace tank_level_flow
