// Tank levels: which player tank model is shown and what follows it (the enemies' aim point, the
// orbit camera), the start markers, and the two objective counters that end a tank level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/missions/GameOverAndCompleteHandler.h"
#include "game/missions/TempGameManager.h"
#include "game/story/PlayerCharacterSpeak.h"
#include "game/vehicles/DestroyTank1.h"
#include "game/vehicles/EnemyTankCount1.h"
#include "game/vehicles/KrellCamera.h"
#include "game/vehicles/ObjCount.h"
#include "game/vehicles/TankPositionAndRotationSet.h"
#include "game/vehicles/TanksManager.h"
#include "support/ObjectBuilder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using testing_support::Obj;

// Builds small tank levels in a test world and checks two groups of game code. The first part
// switches tank models through TanksManager and start markers and looks at what the orbit camera
// and the aim point then follow. The second part lowers the static counts of EnemyTankCount1 and
// ObjCount, calls their update methods as a reporter would, and steps time until the level's end
// shows in the log. Components that read their fields on being enabled get them while their object
// is still inactive.
constexpr float kTankEnglishLine = 4.0f;
// Differs from the English length and from the 3 s wait without a line, so the measured delay
// tells which of the three was used.
constexpr float kTankChineseLine = 6.0f;

// Compares by distance, so it also serves for Euler angles in degrees, but without wrapping:
// 359.9995 and 0 would count as far apart.
bool TankNear(const Vector3& a, const Vector3& b) { return engine::Distance(a, b) < 1e-3f; }

// The orbit camera rig: its camera a child, as in the tank scene.
KrellCamera* TankOrbitCamera(GameObject** cameraOut = nullptr) {
  // Starts inactive so that CameraObj is set before the component is enabled by SetActive below.
  GameObject* rig = Obj("Tank Camera Rig").Inactive().Build();
  GameObject* camera = Obj("Main Camera").Build(rig->transform());
  auto* orbit = rig->AddComponent<KrellCamera>();
  orbit->CameraObj = camera;
  rig->SetActive(true);
  if (cameraOut) *cameraOut = camera;
  return orbit;
}

// Three turned models spread over the ground, the aim point loose in the scene, the orbit camera.
struct TankGarage {
  // Declared first, because the initialisers of the members below already build objects in this
  // world; members are set up in order of declaration.
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Has to stand before orbit: TankOrbitCamera writes through &camera, and a later nullptr
  // initialiser would wipe that out.
  GameObject* camera = nullptr;
  KrellCamera* orbit = TankOrbitCamera(&camera);
  GameObject* russian = Model("T-34", {10, 0, 0}, 30);
  GameObject* russian2 = Model("KV-1", {20, 0, 0}, 60);
  GameObject* american2 = Model("Sherman", {30, 0, 0}, 90);
  GameObject* target = Obj("Enemy Target").At({5, 5, 5}).Build();
  TanksManager* tanks = nullptr;

  TankGarage() {
    // A tilted start, so that the upright check after a chooser has run cannot pass by itself.
    target->transform()->SetRotation(engine::Euler(10, 20, 30));
    tanks = Obj("Tanks").With<TanksManager>([&](TanksManager& t) {
              t.RussianTank = russian;
              t.RussianTank2 = russian2;
              t.AmericanTank2 = american2;
              t.EnemyTarget = target;
              t.CameraObj = camera;
            }).Build()->GetComponent<TanksManager>();
    TanksManager::Instance = tanks;
  }

  // Gives each model its own yaw, so an aim point that merely took over its parent's rotation
  // would not end up upright.
  static GameObject* Model(const std::string& name, const Vector3& at, float yaw) {
    GameObject* m = Obj(name).At(at).Build();
    m->transform()->SetRotation(engine::Euler(0, yaw, 0));
    return m;
  }
  // Lists the active models in a fixed order; a fresh garage yields all three, so a chooser has to
  // hide the other two to leave one.
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> on;
    for (GameObject* m : {russian, russian2, american2}) {
      if (m->activeSelf()) on.push_back(m);
    }
    return on;
  }
  int LogsStartingWith(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(), [&](const testing_support::LogLine& l) {
      return l.text.rfind(prefix, 0) == 0;
    }));
  }
};

// For each chooser, another model is shown first and then the one under test, so both the showing
// and the hiding are exercised.
TEST(TankModels, EachChooserShowsOneModelAndHangsTheAimPointAndTheCameraOnIt) {
  struct Case {
    const char* name;
    void (TanksManager::*choose)();
    void (TanksManager::*before)();  // a model shown earlier, to be hidden again
    // A pointer to member, since each case builds its own garage and the model does not exist yet
    // when the table is written.
    GameObject* TankGarage::*model;
    float aimHeight;
    bool logsName;
  };
  const Case cases[] = {
      {"first Russian", &TanksManager::RussianTank_Active, &TanksManager::AmericanTank2_Active, &TankGarage::russian, 1.44f,
       false},
      {"second Russian", &TanksManager::RussianTank2_Active, &TanksManager::RussianTank_Active, &TankGarage::russian2,
       1.44f, true},
      {"American", &TanksManager::AmericanTank2_Active, &TanksManager::RussianTank2_Active, &TankGarage::american2, 0.97f,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankGarage g;
    (g.tanks->*c.before)();
    // Drops what the earlier chooser logged, so the count below covers the chooser under test
    // alone.
    g.w.ClearLogs();
    (g.tanks->*c.choose)();
    GameObject* model = g.*c.model;
    EXPECT_EQ(g.Shown(), std::vector<GameObject*>{model});
    EXPECT_EQ(g.tanks->PlayerTank.get(), model);
    EXPECT_EQ(g.target->transform()->parent(), model->transform());
    // The height is local to the model: 1.44 above the Russian tanks' origin, 0.97 above the
    // American one's.
    EXPECT_TRUE(TankNear(g.target->transform()->localPosition(), {0, c.aimHeight, 0}));
    EXPECT_LT(engine::Angle(g.target->transform()->rotation(), engine::kIdentity), 0.01f) << "upright in the world";
    EXPECT_EQ(g.orbit->tank.get(), model->transform()) << "found from the camera up to its rig";
    EXPECT_EQ(g.LogsStartingWith("1Player Tank is " + model->GetName()), c.logsName ? 1 : 0);
    EXPECT_TRUE(g.w.Errors().empty()) << g.w.Errors().front();
  }
}

TEST(TankModels, TheOrbitCameraMayCarryTheCameraFieldItself) {
  TankGarage g;
  // Here the field holds the rig itself and not its child camera, so the search for the orbit
  // camera must include the object it starts from.
  g.tanks->CameraObj = g.orbit->gameObject();
  g.tanks->AmericanTank2_Active();
  EXPECT_EQ(g.orbit->tank.get(), g.american2->transform());
}

// Fixes the order inside the chooser: the model and PlayerTank are set before the camera is looked
// up, so both stay changed when the lookup throws.
TEST(TankModels, AChooserWithoutItsCameraStopsThereWithTheModelAlreadyShown) {
  TankGarage g;
  g.tanks->CameraObj = g.target;  // no orbit camera above it
  EXPECT_THROW(g.tanks->RussianTank_Active(), engine::MissingReference);
  EXPECT_EQ(g.Shown(), std::vector<GameObject*>{g.russian});
  EXPECT_EQ(g.tanks->PlayerTank.get(), g.russian);
  // The camera was not reached, so it still follows nothing.
  EXPECT_EQ(g.orbit->tank.get(), nullptr);
}

TEST(TankModels, TheCutsceneChooserPlacesTheSecondRussianAtTheFirstStart) {
  TankGarage g;
  // The manager's object stays inactive, so Instance is assigned by hand on the next line.
  GameObject* level = Obj("Level").Inactive().With<TempGameManager>().Build();
  TempGameManager::Instance = level->GetComponent<TempGameManager>();
  // Two different starts, so that taking the wrong entry would put the tank at {1, 1, 1} and be
  // noticed.
  TempGameManager::Instance->Player_Positions_AcordToLevel = {{-40, 2, 7}, {1, 1, 1}};
  g.tanks->RussianTank_Active_CUTSCENE();
  EXPECT_EQ(g.Shown(), std::vector<GameObject*>{g.russian2});
  EXPECT_EQ(g.tanks->PlayerTank.get(), g.russian2);
  EXPECT_TRUE(TankNear(g.russian2->transform()->position(), {-40, 2, 7}));
  // The angles read back lie between 0 and 360, so slight negative tilts appear as 359.244 and
  // 359.993.
  EXPECT_TRUE(TankNear(g.russian2->transform()->localEulerAngles(), {359.244f, 344.5f, 359.993f}));
  EXPECT_EQ(g.orbit->tank.get(), g.russian2->transform());
}

TEST(TankModels, TheSceneOnlyChoosersChangeNothingButTheStoredTank) {
  TankGarage g;
  // Starts from 2, so the 3 read below must have been written by one of the two calls.
  PlayerPrefs::SetInt("Tank", 2);
  g.tanks->ActiveTank();
  g.tanks->AmericanTank_Active();
  EXPECT_EQ(PlayerPrefs::GetInt("Tank"), 3);
  // All three models are active from the start, and still being so shows that neither call hid
  // one.
  EXPECT_EQ(g.Shown().size(), 3u);
  EXPECT_EQ(g.tanks->PlayerTank.get(), nullptr);
  EXPECT_EQ(g.orbit->tank.get(), nullptr);
}

TEST(TankStartMarker, EveryEnableMovesTheTankOntoTheMarkerAndTurnsTheCamera) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  KrellCamera* orbit = TankOrbitCamera();
  GameObject* tank = Obj("Tank").At({1, 2, 3}).Build();
  // This is the link through which the test names the tank to be moved; no TanksManager is built
  // here.
  orbit->tank = tank->transform();
  // Inactive until xvalue and yvalue are set, because the marker does its work on being enabled.
  GameObject* marker = Obj("Start").Inactive().At({50, 1, -20}).Build();
  marker->transform()->SetRotation(engine::Euler(0, 135, 0));
  auto* set = marker->AddComponent<TankPositionAndRotationSet>();
  set->xvalue = 12;
  set->yvalue = 200;
  marker->SetActive(true);
  EXPECT_TRUE(TankNear(tank->transform()->position(), {50, 1, -20}));
  EXPECT_LT(engine::Angle(tank->transform()->rotation(), engine::Euler(0, 135, 0)), 0.01f);
  // The names cross over: xvalue goes to the camera's y, which is the pitch, and yvalue to its x,
  // the yaw.
  EXPECT_FLOAT_EQ(orbit->y, 12) << "pitch";
  EXPECT_FLOAT_EQ(orbit->x, 200) << "yaw";

  // Marker, tank and camera are all changed while the marker is off, so the values checked
  // afterwards can only come from the second enable.
  marker->SetActive(false);
  marker->transform()->SetPosition({-5, 0, 5});
  tank->transform()->SetPosition({0, 0, 0});
  orbit->x = orbit->y = 0;
  marker->SetActive(true);
  EXPECT_TRUE(TankNear(tank->transform()->position(), {-5, 0, 5}));
  EXPECT_FLOAT_EQ(orbit->x, 200);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The scene names the fields and binds the choosers by name.
TEST(TankModels, ASceneFileWiresTheManagerAndItsMarkersByName) {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // Each ref gives the id of an object in the same file: CameraObj points to 3, the child of the
  // rig, and the search goes up from there. The marker is saved inactive, so loading alone does
  // not move a tank.
  w.WriteScene("Tank Yard", R"({ "name": "Tank Yard", "objects": [
    { "id": 1, "name": "Camera Rig", "components": [
        { "type": "KrellCamera", "id": 2, "fields": { "CameraObj": { "ref": 3 } } } ],
      "children": [ { "id": 3, "name": "Main Camera" } ] },
    { "id": 10, "name": "T-34" }, { "id": 11, "name": "KV-1" }, { "id": 12, "name": "Sherman" },
    { "id": 13, "name": "Enemy Target" },
    { "id": 20, "name": "Tanks", "components": [ { "type": "TanksManager", "id": 21, "fields": {
        "RussianTank": { "ref": 10 }, "RussianTank2": { "ref": 11 }, "AmericanTank2": { "ref": 12 },
        "EnemyTarget": { "ref": 13 }, "CameraObj": { "ref": 3 } } } ] },
    { "id": 30, "name": "Start", "active": false, "position": [7, 0, 9], "rotation": [0, 45, 0], "components": [
        { "type": "TankPositionAndRotationSet", "id": 31, "fields": { "xvalue": 5, "yvalue": 120 } } ] } ] })");
  w.world().LoadSceneNow("Tank Yard");
  w.StepFrames(1);
  ASSERT_TRUE(w.Errors().empty()) << w.Errors().front();
  // Calls the chooser by its name as text, so a renamed or unbound method would show up here.
  GameObject::Find("Tanks")->SendMessage("AmericanTank2_Active");
  GameObject* sherman = GameObject::Find("Sherman");
  // Find passes over inactive objects, so an empty result means that the T-34 was hidden.
  EXPECT_FALSE(GameObject::Find("T-34"));
  EXPECT_TRUE(sherman->activeSelf());
  EXPECT_EQ(GameObject::Find("Enemy Target")->transform()->parent(), sherman->transform());
  EXPECT_EQ(KrellCamera::Instance->tank.get(), sherman->transform());

  // The argument true includes inactive objects; the marker is still switched off and would
  // otherwise not be listed.
  auto markers = engine::FindObjectsOfType<TankPositionAndRotationSet>(true);
  ASSERT_EQ(markers.size(), 1u);
  // The chooser has to run before this, since the marker moves the tank that is current when it is
  // enabled.
  markers[0]->gameObject()->SetActive(true);
  EXPECT_TRUE(TankNear(sherman->transform()->position(), {7, 0, 9}));
  EXPECT_FLOAT_EQ(KrellCamera::Instance->y, 5);
  EXPECT_FLOAT_EQ(KrellCamera::Instance->x, 120);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// ---- the counters ----

// A tank level ready to end: the orbit camera, the end screens and an asleep level manager.
struct TankObjLevel {
  testing_support::TestWorld w;
  testing_support::MemoryPrefs prefs;
  // The second argument is the clip's length in seconds, which the counters use as their waiting
  // time.
  engine::AudioClip english{"closing line", kTankEnglishLine};
  engine::AudioClip chinese{"closing line zh", kTankChineseLine};
  KrellCamera* orbit = TankOrbitCamera();

  TankObjLevel() {
    // Gives the level code an Instance to find while the object itself stays inactive.
    TempGameManager::Instance = Obj("Level").Inactive().With<TempGameManager>().Build()->GetComponent<TempGameManager>();
    Obj("End Screens").With<GameOverAndCompleteHandler>().Build();
    // Lets the end screens go through their first frame before a counter reports.
    w.StepFrames(1);
  }

  // The log is not cleared, so this is a running total since the level was built.
  int Completions() const {
    return static_cast<int>(std::count_if(w.logs().begin(), w.logs().end(),
                                          [](const testing_support::LogLine& l) { return l.text == "Level complete"; }));
  }
  GameObject* Line() {
    // Inactive at first, so that activeSelf later tells whether a counter switched the line on.
    GameObject* line = Obj("Closing Line").Inactive().With<PlayerCharacterSpeak>().Build();
    auto* speak = line->GetComponent<PlayerCharacterSpeak>();
    // The line only points to the clips, which belong to this level, so it must not be used after
    // the level is gone.
    speak->TextToSpeak_AudioClip = &english;
    speak->Chinese_TextToSpeak_AudioClip = &chinese;
    return line;
  }
  // The completions seen just before and just after `at` seconds from now.
  std::pair<int, int> CompletionsAround(float at) {
    // The wait is measured from here, so call this straight after the report, with no frame in
    // between. For at = 3 the two readings fall at about 2.97 s and 3.03 s, and {0, 1} means that
    // the end came between them. Frames must be shorter than the 0.03 s margin, or the first loop
    // could already step past the end.
    const float start = engine::Time::time;
    while (engine::Time::time < start + at - 0.03f) w.StepFrames(1);
    const int before = Completions();
    while (engine::Time::time < start + at + 0.03f) w.StepFrames(1);
    return {before, Completions()};
  }

  // The tanks-left counter under a level group and its holder, one child per enemy tank.
  EnemyTankCount1* Tanks(int tanks, engine::Text** text = nullptr, bool groupActive = true) {
    // Off at first, because the counter itself has to switch the text on when it counts.
    GameObject* textObj = Obj("Tanks Left Text").Inactive().With<engine::Text>().Build();
    if (text) *text = textObj->GetComponent<engine::Text>();
    std::vector<Obj> kids;
    for (int i = 0; i < tanks; ++i) kids.push_back(Obj("Enemy Tank " + std::to_string(i + 1)));
    // Inactive so that the component can be added and given its TextObj before SetActive makes it
    // count the children.
    Obj counter = Obj("Tanks Left").Inactive().Children(kids);
    GameObject* group = Obj("Level_3").Children({Obj("Objectives").Children({counter})}).Build();
    // With the group off, the later SetActive on the counter sets only its own flag; it stays
    // inactive in the hierarchy and does not count.
    if (!groupActive) group->SetActive(false);
    GameObject* counterObj = group->transform()->Find("Objectives/Tanks Left")->gameObject();
    auto* count = counterObj->AddComponent<EnemyTankCount1>();
    count->TextObj = textObj;
    counterObj->SetActive(true);
    return count;
  }
  // Unlike Tanks, the count is not ready on return: ObjCount counts on its first frame, so step
  // one before reading or lowering objCount.
  ObjCount* Objects(int objects) {
    std::vector<Obj> kids;
    for (int i = 0; i < objects; ++i) kids.push_back(Obj("Depot " + std::to_string(i + 1)));
    return Obj("Objects Left").Children(kids).With<ObjCount>().Build()->GetComponent<ObjCount>();
  }
};

void TankVoice(bool on, const std::string& language) {
  PlayerPrefs::SetInt("PlayerCanSpeak", on ? 1 : 0);
  PlayerPrefs::SetString("Language", language);
}

TEST(TankCounters, TheTanksLeftCounterCountsItsChildrenOnlyInALiveBranch) {
  {
    SCOPED_TRACE("level group on");
    TankObjLevel l;
    engine::Text* text = nullptr;
    EnemyTankCount1* count = l.Tanks(3, &text);
    EXPECT_EQ(EnemyTankCount1::Instance.get(), count);
    EXPECT_EQ(EnemyTankCount1::TankCount, 3);
    EXPECT_EQ(count->HowManyTank, 3);
    EXPECT_TRUE(count->TextObj->activeSelf());
    EXPECT_EQ(text->text, " 3 / 3");
  }
  {
    SCOPED_TRACE("level group off: the count from before stays");
    TankObjLevel l;
    // A value that differs from the 5 children below, so that a recount could not go unnoticed.
    EnemyTankCount1::TankCount = 2;
    engine::Text* text = nullptr;
    EnemyTankCount1* count = l.Tanks(5, &text, false);
    EXPECT_NE(EnemyTankCount1::Instance.get(), count);
    EXPECT_EQ(EnemyTankCount1::TankCount, 2);
    EXPECT_FALSE(count->TextObj->activeSelf());
    EXPECT_EQ(text->text, "");
  }
  {
    SCOPED_TRACE("hung straight under the root");
    TankObjLevel l;
    // With no holder and group above it, the counter still becomes the Instance but leaves the
    // count alone: 2 stays, although it has 1 child.
    EnemyTankCount1::TankCount = 2;
    auto* count = Obj("Tanks Left").Children({Obj("Enemy Tank")}).With<EnemyTankCount1>().Build()
                      ->GetComponent<EnemyTankCount1>();
    EXPECT_EQ(EnemyTankCount1::Instance.get(), count);
    EXPECT_EQ(EnemyTankCount1::TankCount, 2);
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

TEST(TankCounters, TheObjectsLeftCounterCountsOnItsFirstFrame) {
  TankObjLevel l;
  // A leftover that matches neither the 4 depots nor the 1 bunker, so each change of the count can
  // be told apart.
  ObjCount::objCount = 7;
  ObjCount* count = l.Objects(4);
  EXPECT_EQ(ObjCount::objCount, 7) << "not before its first frame";
  l.w.StepFrames(1);
  EXPECT_EQ(ObjCount::Instance.get(), count);
  EXPECT_EQ(ObjCount::objCount, 4);
  EXPECT_EQ(count->HowManyObj, 4);

  // Two frames pass while this second counter is inactive, and only switching it on lets it take
  // over both Instance and count.
  GameObject* later = Obj("Objects Left 2").Inactive().Children({Obj("Bunker")}).With<ObjCount>().Build();
  l.w.StepFrames(2);
  EXPECT_EQ(ObjCount::objCount, 4) << "an inactive counter counts nothing";
  EXPECT_EQ(ObjCount::Instance.get(), count);
  later->SetActive(true);
  l.w.StepFrames(1);
  EXPECT_EQ(ObjCount::Instance.get(), later->GetComponent<ObjCount>());
  EXPECT_EQ(ObjCount::objCount, 1);
}

// When the last tank or objective goes: the closing line (if voices are on) and the level's end
// after it, or after 3 s without one.
TEST(TankCounters, TheLevelEndsAfterTheClosingLineOrThreeSeconds) {
  enum class Kind { Tanks, Objects };
  struct Case {
    const char* name;
    Kind kind;
    bool voice;
    const char* language;
    bool line;    // a closing line is set
    float delay;  // seconds from the last report to the end
  };
  const Case cases[] = {
      {"tanks, voices off", Kind::Tanks, false, "English", true, 3},
      {"tanks, English line", Kind::Tanks, true, "English", true, kTankEnglishLine},
      {"tanks, Chinese still waits the English line", Kind::Tanks, true, "ChineseSimplified", true, kTankEnglishLine},
      {"tanks, voices on without a line", Kind::Tanks, true, "English", false, 3},
      {"objects, voices off", Kind::Objects, false, "ChineseTraditional", true, 3},
      {"objects, English line", Kind::Objects, true, "English", true, kTankEnglishLine},
      {"objects, a language without voices of its own", Kind::Objects, true, "German", true, kTankEnglishLine},
      {"objects, simplified Chinese line", Kind::Objects, true, "ChineseSimplified", true, kTankChineseLine},
      {"objects, traditional Chinese line", Kind::Objects, true, "ChineseTraditional", true, kTankChineseLine},
      {"objects, voices on without a line", Kind::Objects, true, "English", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankObjLevel l;
    TankVoice(c.voice, c.language);
    // Without a line the field stays null, and the delay is then 3 s even with voices on.
    GameObject* line = c.line ? l.Line() : nullptr;
    if (c.kind == Kind::Tanks) {
      EnemyTankCount1* count = l.Tanks(1);
      count->PlayerCharacterSpeakObj = line;
      // A reporter lowers the static count itself and then calls the update, which shows and
      // judges the new value.
      EnemyTankCount1::TankCount -= 1;
      count->UpdateTankCount();
    } else {
      ObjCount* count = l.Objects(1);
      count->PlayerCharacterSpeakObj = line;
      // The frame must come before the report: the first frame sets objCount to 1, and a report
      // made earlier would be overwritten by it.
      l.w.StepFrames(1);
      ObjCount::objCount -= 1;
      count->UpdateObjCount();
    }
    if (line) {
      // The line is switched on at once by the report, and only when voices are on; the wait comes
      // after that.
      EXPECT_EQ(line->activeSelf(), c.voice);
    }
    EXPECT_FALSE(l.orbit->Destroyed);
    EXPECT_EQ(l.CompletionsAround(c.delay), std::make_pair(0, 1));
    EXPECT_TRUE(l.orbit->Destroyed) << "the camera circles the winner";
    EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
  }
}

// Starting from 2, the three reports give 1, 0 and -1. The first one starts no wait, while the
// second and third each start their own.
TEST(TankCounters, TanksLeftShowsEachReportAndEveryReportAtOrBelowZeroEndsTheLevelAgain) {
  TankObjLevel l;
  engine::Text* text = nullptr;
  EnemyTankCount1* count = l.Tanks(2, &text);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    EnemyTankCount1::TankCount -= 1;
    count->UpdateTankCount();
    shown.push_back(text->text);
    if (i == 0) {
      // Longer than the 3 s wait, so an end started by the first report would have shown by now.
      l.w.StepSeconds(4);
      EXPECT_EQ(l.Completions(), 0) << "tanks are left";
    }
  }
  // The number is shown as it is, without stopping at 0.
  EXPECT_EQ(shown, (std::vector<std::string>{" 1 / 2", " 0 / 2", " -1 / 2"}));
  l.w.StepSeconds(3.1f);
  // One completion for the report at 0 and one for the report at -1; neither cancels the other.
  EXPECT_EQ(l.Completions(), 2);
  // Called directly, it ends the level at once, with no step of time before the third completion
  // is counted.
  count->AllTankDestroyed();
  EXPECT_EQ(l.Completions(), 3);
}

TEST(TankCounters, ObjectsLeftEndsTheLevelOnlyAtOrBelowZeroAndAgainBelow) {
  TankObjLevel l;
  ObjCount* count = l.Objects(2);
  // Lets the counter take its 2 children first; the reports then lead to 1, 0 and -1.
  l.w.StepFrames(1);
  ObjCount::objCount -= 1;
  count->UpdateObjCount();
  l.w.StepSeconds(4);
  EXPECT_EQ(l.Completions(), 0);
  // Both reports fall in the same frame, so both waits are over within the 3.1 s below.
  for (int i = 0; i < 2; ++i) {
    ObjCount::objCount -= 1;
    count->UpdateObjCount();
  }
  l.w.StepSeconds(3.1f);
  EXPECT_EQ(l.Completions(), 2);
  count->AllTankDestroyed();
  EXPECT_EQ(l.Completions(), 3);
}

// A slow-motion kill's line waits for the hit camera: the wreck hands it to the counter, which
// voices it 2 s later.
TEST(TankCounters, ASlowMotionKillIsVoicedTwoSecondsLater) {
  TankObjLevel l;
  PlayerPrefs::SetInt("PlayerCanSpeak", 1);
  // The result is not needed: the wreck is not a child of this counter and reaches it through
  // Instance.
  l.Tanks(2);
  GameObject* killLine = Obj("Kill Line").Inactive().Build();
  auto* wreck = Obj("Enemy Tank").With<DestroyTank1>([&](DestroyTank1& d) {
                  d.PlayerSpeak = killLine;
                  d.SlowMooDestroy = true;
                }).Build()->GetComponent<DestroyTank1>();
  wreck->DestroyedTank();
  EXPECT_EQ(EnemyTankCount1::Instance->PlayerSpeakQueue.get(), killLine);
  // 1.9 s and then 0.2 s more put the 2 s delay between the two checks.
  l.w.StepSeconds(1.9f);
  EXPECT_FALSE(killLine->activeSelf());
  l.w.StepSeconds(0.2f);
  EXPECT_TRUE(killLine->activeSelf());
  EXPECT_TRUE(l.w.Errors().empty()) << l.w.Errors().front();
}

// Statics outlive a scene: the next level's reporters find no counter.
TEST(TankCounters, ACounterOfAnUnloadedSceneIsNoLongerTheInstance) {
  TankObjLevel l;
  l.Tanks(2);
  l.Objects(2);
  // ObjCount becomes the Instance on its first frame, so without this step the second check below
  // would fail.
  l.w.StepFrames(1);
  // Both must be set before the load, or the empty references at the end would show nothing.
  ASSERT_TRUE(EnemyTankCount1::Instance);
  ASSERT_TRUE(ObjCount::Instance);
  l.w.WriteScene("Empty", R"({ "name": "Empty", "objects": [] })");
  l.w.world().LoadSceneNow("Empty");
  l.w.StepFrames(1);
  // The static reference itself remains, but it tests false once the counter was destroyed with
  // its scene.
  EXPECT_FALSE(EnemyTankCount1::Instance);
  EXPECT_FALSE(ObjCount::Instance);
}

}  // namespace
}  // namespace game
