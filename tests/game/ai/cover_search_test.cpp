// The cover search: which marker and spot a soldier takes, how often it tries, and when it counts
// as arrived. No walkable mesh here, so nobody moves unless the test moves it.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "cover_rig.h"
#include "engine/scene/World.h"

namespace soldier_rig {
namespace {

using game::CoverBase;
using game::CoverPosition;

// Tests call Seeker for a fresh lane with its own player and soldier, and Another for more
// soldiers in that lane. Both start the soldier in the cover state with the player as its target,
// so the first frame stepped already runs a search.
class CoverSearchTest : public Battlefield {
 protected:
  // Counts up through a whole test, because table rows share one world: origins run x = 0, 200,
  // 400. Markers left by an earlier row are then far beyond the 10 m to the target and cannot be
  // picked.
  int lanes = 0;
  // A soldier seeking cover from the player 10 m ahead (+z); each call gets a lane 200 m from the last.
  Soldier Seeker(Vector3& origin, const std::string& name = "Soldier", Vector3 playerAt = {0, 0, 10}) {
    origin = {200.0f * static_cast<float>(lanes++), 0, 0};
    AddPlayer(origin + playerAt);
    Soldier s = AddSoldier({.name = name, .position = origin, .state = AIstates::cover});
    s.ai->target = playerStats;
    return s;
  }
  // Call Seeker first: this adds no player and opens no lane. It reuses playerStats, and the
  // origin is a world position, not an offset.
  Soldier Another(const Vector3& origin, const std::string& name) {
    Soldier s = AddSoldier({.name = name, .position = origin, .state = AIstates::cover});
    s.ai->target = playerStats;
    return s;
  }
};

enum class Side { Front, Back };

// Both numbers are indexes, the first into the row's markers and the second into the chosen side's
// spots. They are read with at(), so a wrong one throws instead of reading past the end.
struct Pick {
  int marker;
  Side side;
  int spot;
};

// The position in spec is relative to the lane's origin. The held lists run parallel to the
// marker's spots: a shorter list leaves the remaining spots as they were, and one longer than the
// spots would index past them.
struct SearchMarker {
  MarkerSpec spec;
  std::vector<bool> frontHeld{};
  std::vector<bool> backHeld{};
  bool ignored = false;
};

// An empty pick means the search must fail. Only then is ignoredAfter looked at, with -1 asking
// for an empty ignore list.
struct SearchRow {
  const char* label;
  std::vector<SearchMarker> markers;
  std::optional<Pick> pick;
  int ignoredAfter = -1;  // the marker put on the ignore list by a failed search
};

TEST_F(CoverSearchTest, OneSearchPicksTheNearestFreeMarkerAndItsLastFreeSpotOnTheTargetsSide) {
  // The player is 10 m from the soldier. A marker at (6, 0, 8) is sqrt(36 + 64) = 10 m away,
  // exactly as far, and is refused like the one at 10.5 m. Spots are taken from the end of the
  // list, so index 1 goes before index 0, but a held index 0 on either side rules out the whole
  // marker.
  const SearchRow rows[] = {
      {"the nearest of two markers", {{.spec = {.position = {0, 0, 6}}}, {.spec = {.position = {0, 0, 3}}}}, Pick{1, Side::Front, 1}},
      {"a marker just past the target, never", {{.spec = {.position = {0, 0, 10.5f}}}}, std::nullopt},
      {"a marker as far as the target, never", {{.spec = {.position = {6, 0, 8}}}}, std::nullopt},
      {"the spot listed last of two free ones", {{.spec = {.position = {0, 0, 3}}}}, Pick{0, Side::Front, 1}},
      {"the last spot held: the one before it",
       {{.spec = {.position = {0, 0, 3}}, .frontHeld = {false, true}}}, Pick{0, Side::Front, 0}},
      {"first front spot held: the marker is refused",
       {{.spec = {.position = {0, 0, 3}}, .frontHeld = {true, false}}, {.spec = {.position = {0, 0, 6}}}}, Pick{1, Side::Front, 1}},
      {"first back spot held: the marker is refused",
       {{.spec = {.position = {0, 0, 3}}, .backHeld = {true, false}}, {.spec = {.position = {0, 0, 6}}}}, Pick{1, Side::Front, 1}},
      {"target behind the marker: its back spots", {{.spec = {.position = {0, 0, 3}, .yaw = 180}}}, Pick{0, Side::Back, 1}},
      {"an ignored marker is passed over",
       {{.spec = {.position = {0, 0, 3}}, .ignored = true}, {.spec = {.position = {0, 0, 6}}}}, Pick{1, Side::Front, 1}},
      {"no spot on the target's side: the marker is ignored from now on",
       {{.spec = {.position = {0, 0, 3}, .front = {}}}}, std::nullopt, 0},
  };
  for (const SearchRow& row : rows) {
    SCOPED_TRACE(row.label);
    Vector3 origin;
    Soldier s = Seeker(origin);
    std::vector<CoverPosition*> markers;
    for (const SearchMarker& m : row.markers) {
      MarkerSpec spec = m.spec;
      spec.position += origin;
      CoverPosition* marker = AddMarker(w, spec);
      // Spots are marked held before any frame runs, so the search on the first frame already sees
      // them.
      for (size_t i = 0; i < m.frontHeld.size(); ++i) marker->FrontPositions[i].occupied = m.frontHeld[i];
      for (size_t i = 0; i < m.backHeld.size(); ++i) marker->BackPositions[i].occupied = m.backHeld[i];
      if (m.ignored) s.attack->ignorePositions.push_back(marker->transform());
      markers.push_back(marker);
    }
    // Set beforehand so that a failed search can be seen clearing it.
    s.body->SetBool("Cover", true);
    Frames(1);  // first frame: one search

    EXPECT_EQ(s.attack->_curTries, 1);
    // The state is the same either way: a soldier with a spot still has to reach it, and one
    // without may search again.
    EXPECT_EQ(s.ai->aiStates, AIstates::cover);
    if (row.pick) {
      CoverPosition* m = markers.at(static_cast<size_t>(row.pick->marker));
      // Both lists are lvalues of one type, so this binds to the element inside the marker itself.
      // A copy would have another address and the pointer comparison below would fail.
      CoverBase& spot = (row.pick->side == Side::Front ? m->FrontPositions : m->BackPositions).at(static_cast<size_t>(row.pick->spot));
      EXPECT_TRUE(s.attack->findCoverPositions);
      EXPECT_EQ(s.attack->currentCoverPosition, &spot);
      EXPECT_TRUE(spot.occupied);
    } else {
      EXPECT_FALSE(s.attack->findCoverPositions);
      EXPECT_EQ(s.attack->currentCoverPosition, nullptr);
      EXPECT_FALSE(s.body->GetBool("Cover"));
      // Being too far away does not put a marker on the ignore list; having no spot on the
      // target's side does.
      const size_t expectedIgnored = row.ignoredAfter >= 0 ? 1 : 0;
      // Must stop here on a mismatch, since element 0 is read next. It leaves the whole test, so
      // later rows do not run.
      ASSERT_EQ(s.attack->ignorePositions.size(), expectedIgnored);
      if (row.ignoredAfter >= 0) {
        EXPECT_EQ(s.attack->ignorePositions[0].get(), markers.at(static_cast<size_t>(row.ignoredAfter))->transform());
      }
    }
    StepByHand();
  }
}

TEST_F(CoverSearchTest, AfterFourFailedSearchesTheSoldierFightsInTheOpen) {
  Vector3 origin;
  Soldier s = Seeker(origin);
  // With no marker in the lane each frame is one failed search. The count goes from 1 to 4 while
  // the state stays at cover, and only the fifth frame gives up.
  for (int search = 1; search <= 4; ++search) {
    Frames(1);
    EXPECT_EQ(s.ai->aiStates, AIstates::cover) << "search " << search;
    EXPECT_EQ(s.attack->_curTries, search);
  }
  // Failed searches clear this flag, so it is raised again to show that giving up clears it too.
  s.body->SetBool("Cover", true);
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::attack);
  EXPECT_FALSE(s.body->GetBool("Cover"));
  // Arriving in cover also ends in the attack state; hasCover tells the two apart.
  EXPECT_FALSE(s.stats->hasCover);
}

// All three soldiers search within the same frame, and the expected spots depend on them doing so
// in the order they were added. The first takes index 1, the second index 0, and from then on the
// marker is closed to the third.
TEST_F(CoverSearchTest, HeldSpotsAreRefusedToTheNextSoldier) {
  struct Row {
    const char* label;
    bool secondMarker;
  };
  for (const Row& row : {Row{"another marker farther off", true}, Row{"no other marker", false}}) {
    SCOPED_TRACE(row.label);
    Vector3 origin;
    Soldier first = Seeker(origin, "First");
    Soldier second = Another(origin + Vector3{1, 0, 0}, "Second");
    Soldier third = Another(origin + Vector3{-1, 0, 0}, "Third");
    // The side soldiers stand 1 m off the line, so this marker is sqrt(10), about 3.2 m, from them
    // and the farther one sqrt(50), about 7.1 m. It is the nearest for all three.
    CoverPosition* near = AddMarker(w, {.position = origin + Vector3{0, 0, 3}});
    CoverPosition* far = row.secondMarker ? AddMarker(w, {.position = origin + Vector3{0, 0, 7}}) : nullptr;
    Frames(1);

    EXPECT_EQ(first.attack->currentCoverPosition, &near->FrontPositions[1]);
    EXPECT_EQ(second.attack->currentCoverPosition, &near->FrontPositions[0]);
    if (far) {
      EXPECT_EQ(third.attack->currentCoverPosition, &far->FrontPositions[1]);
    } else {
      EXPECT_EQ(third.attack->currentCoverPosition, nullptr);
      EXPECT_TRUE(third.attack->ignorePositions.empty()) << "a marker whose first spot is held is no candidate";
      // One search was spent on the frame above. Three more bring the count to 4, and the last of
      // these frames switches to attack without counting another.
      Frames(4);
      EXPECT_EQ(third.ai->aiStates, AIstates::attack);
      EXPECT_EQ(third.attack->_curTries, 4);
    }
    StepByHand();
  }
}

TEST_F(CoverSearchTest, ArrivalIsWithinEightTenthsOrHeldStillWithinOneAndAHalf) {
  struct Row {
    const char* label;
    float spotDistance;
    int arrivalStep;  // counted from the search; 0: never
  };
  // 0.7 m is inside the 0.8 m limit, so the step after the search arrives. 1.2 m lies between the
  // limits and needs one more step to count as held still. 2 m is outside both.
  const Row rows[] = {{"at 0.7 m", 0.7f, 2}, {"held at 1.2 m", 1.2f, 3}, {"held at 2 m", 2.0f, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Vector3 origin;
    Soldier s = Seeker(origin);
    // The front spot lies 1 m before the marker, so the marker goes 1 m beyond the wanted
    // distance: at 1.7 m for a spot at 0.7 m. A single spot makes index 0 the only possible pick.
    CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, row.spotDistance + 1}, .front = {{0, 0, -1}}});
    const Vector3 spot = origin + Vector3{0, 0, row.spotDistance};
    int arrived = 0;
    // Stops at the first step in the attack state. If that never comes, arrived keeps its 0, which
    // is what the last row expects.
    for (int step = 1; step <= 20 && !arrived; ++step) {
      Frames(1);
      if (s.ai->aiStates == AIstates::attack) arrived = step;
    }
    EXPECT_EQ(arrived, row.arrivalStep);
    EXPECT_EQ(s.attack->currentCoverPosition, &marker->FrontPositions[0]);
    if (row.arrivalStep) {
      EXPECT_TRUE(s.stats->hasCover);
      EXPECT_TRUE(s.body->GetBool("Cover"));
      // Nobody can walk here, so only the arrival itself can have closed the remaining 0.7 or 1.2
      // m.
      EXPECT_LT(engine::Distance(s.obj->transform()->position(), spot), 1e-4f) << "placed on the spot";
    } else {
      EXPECT_FALSE(s.stats->hasCover);
      EXPECT_TRUE(s.stats->run);
      EXPECT_TRUE(s.body->GetBool("Alert"));
    }
    EXPECT_EQ(manager->overrideUpdateOrder.back().get(), s.ai) << "stepped every cycle on its way";
    StepByHand();
  }
}

TEST_F(CoverSearchTest, AGivenCoverWithoutItsSpotSendsTheSoldierChasing) {
  Vector3 origin;
  Soldier s = Seeker(origin);
  CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, 3}});
  marker->FrontPositions[0].positionObject = nullptr;
  s.ai->aiStates = AIstates::specifiedcover;
  s.attack->currentCoverPosition = &marker->FrontPositions[0];
  // A successful search leaves this true, so together with the pointer above the soldier holds a
  // cover it never searched for.
  s.attack->findCoverPositions = true;
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::chase);
}

TEST_F(CoverSearchTest, AMarkerThatGoesTakesItsSoldiersClaimsWithIt) {
  Vector3 origin;
  Soldier s = Seeker(origin);
  CoverPosition* marker = AddMarker(w, {.position = origin + Vector3{0, 0, 3}});
  Frames(1);
  ASSERT_EQ(s.attack->currentCoverPosition, &marker->FrontPositions[1]);
  engine::DestroyImmediate(marker->gameObject());
  // The pointer leads into the marker's own list, so it would dangle if kept. No frame runs in
  // between, so the claim has to be dropped during the destruction.
  EXPECT_EQ(s.attack->currentCoverPosition, nullptr);
  Frames(1);
  EXPECT_EQ(s.ai->aiStates, AIstates::cover) << "the soldier looks for another";
  s.stats->health = 0;
  Frames(1);  // its death frees nothing that is gone
  EXPECT_TRUE(s.stats->dead);
}

TEST_F(CoverSearchTest, TheMarkerPrefabListsTwoSpotsASideTwoLevelsDown) {
  // Copies the shipped prefab into the test world, so the checks below follow the real content.
  // The lambda runs at once and reads the file to its end, whitespace included; a file that cannot
  // be opened gives an empty string.
  w.WritePrefab("cover/CoverMarker", [] {
    std::ifstream in(std::string(KESTREL_CONTENT_DIR) + "/prefabs/cover/CoverMarker.prefab.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  GameObject* original = w.world().LoadPrefab("cover/CoverMarker");
  ASSERT_NE(original, nullptr);
  EXPECT_TRUE(w.Errors().empty());
  GameObject* marker = engine::Instantiate(original, Vector3{0, 0, 3}, engine::kIdentity);
  Frames(1);
  auto* cover = marker->GetComponent<CoverPosition>();
  ASSERT_NE(cover, nullptr);
  ASSERT_EQ(cover->FrontPositions.size(), 2u);
  ASSERT_EQ(cover->BackPositions.size(), 2u);
  // Walks pointers to the two lists, not copies, so that comparing addresses below tells which
  // side a spot belongs to.
  for (const auto* side : {&cover->FrontPositions, &cover->BackPositions}) {
    for (const CoverBase& spot : *side) {
      ASSERT_TRUE(spot.positionObject);
      EXPECT_EQ(spot.positionObject->parent()->parent(), marker->transform());
      EXPECT_EQ(spot.backPos, side == &cover->BackPositions) << "marked on the marker's first frame";
      EXPECT_FALSE(spot.occupied);
    }
  }
  // Front spots shelter from a target in front: they stand on the marker's back face.
  EXPECT_LT(cover->FrontPositions[0].positionObject->position().z, 3);
  // The marker stands at z = 3 without rotation, so its front faces +z and the two sides fall on
  // either side of 3.
  EXPECT_GT(cover->BackPositions[0].positionObject->position().z, 3);
}

}  // namespace
}  // namespace soldier_rig
