"""Level 33, snow: the crossroads. The player holds the corner of a snowbound crossroads behind
low walls; once the briefing is over the enemy comes along its roads in four waves, 20 s apart
whether the last is down or not: three men along the west road, four along the east road, four
up the south road behind him, then six along all three at once. Each man runs to his mark by the crossroads and fights from
there. Kill all seventeen."""
from level_kit import SNOWBANK, STONE, WOOD, Script

CROSS = (0, 8)
ROAD = (0.74, 0.76, 0.78, 1)  # packed snow
# Each wave: seconds after the hand-over, then (start, mark) for every man, in the order they come.
WAVES = [
    (1, [((-36, 7), (-10, 6)), ((-39, 10), (-12, 10)), ((-34, 11), (-9, 12))]),
    (21, [((36, 9), (10, 9)), ((39, 6), (12, 6)), ((34, 5), (9, 4)), ((38, 12), (11, 12))]),
    (41, [((-2, -42), (-3, -10)), ((2, -45), (3, -11)), ((0, -48), (0, -13)), ((-3, -50), (-4, -14))]),
    (61, [((-37, 8), (-11, 8)), ((37, 8), (11, 8)), ((1, -44), (2, -12)),
          ((-40, 11), (-13, 11)), ((40, 5), (13, 5)), ((-1, -49), (-2, -14))]),
]
STAGGER = 1.2  # seconds between two men of one wave


def road_of(start):
    x, z = start
    if z < -20:
        return "South"
    return "West" if x < 0 else "East"


def shape(lv, name, x, z, size, colour, local_yaw=0.0, y=0.02):
    """A look with no collider (road surface)."""
    return {"id": lv.id(), "name": name, "position": lv.at(x, z, y), "rotation": [0, lv.turn(local_yaw), 0],
            "scale": list(size), "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                                 {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}


def build(lv):
    men, marks, timers = [], [], []
    for w, (at, wave) in enumerate(WAVES):
        for i, (start, mark) in enumerate(wave):
            m = {"id": lv.id(), "name": f"Wave {w + 1} Mark {i + 1}", "position": lv.at(*mark),
                 "rotation": [0, lv.facing(mark, (0, 0)), 0]}
            marks.append(m)
            man = lv.enemy(f"Wave {w + 1} {road_of(start)} Rifleman {i + 1}", *start, face=mark, active=False)
            man["overrides"] = [
                {"path": "", "component": "CharacterStats", "fields": {"run": True}},
                {"path": "", "component": "CommonBehavior", "fields": {"waypoints": [
                    {"targetDestination": {"ref": m["id"]}, "stopList": True}]}}]
            men.append(man)
            timers.append({"id": lv.id(), "name": f"Wave {w + 1} Call {i + 1}", "components": [
                {"type": "EnablePlaneObj", "fields": {"planeObj": {"ref": man["id"]},
                                                      "time": round(at + i * STAGGER, 2)}}]})
    # The timers start with the fight, not while the briefing is still being read.
    calls = {"id": lv.id(), "name": "Wave Calls", "active": False, "children": timers}
    hand_over = {"id": lv.id(), "name": "Hand Over", "components": [{"type": "BriefingHandOver", "fields": {
        "PlayerControl": [], "MachineGunnerControl": [{"ref": calls["id"]}]}}]}

    cx, cz = CROSS
    roads = lv.group_of("Roads", [
        shape(lv, "West Road", -21, cz, (38, 0.04, 5), ROAD),
        shape(lv, "East Road", 21, cz, (38, 0.04, 5), ROAD),
        shape(lv, "South Road", cx, -21, (5, 0.04, 54), ROAD),
        shape(lv, "North Road", cx, 16, (5, 0.04, 12), ROAD)])
    cover = lv.group_of("Cover", [
        lv.solid("West Wall", "Stone", -4, 2, (0.6, 1.1, 4.5), STONE),
        lv.solid("East Wall", "Stone", 4, 3, (0.6, 1.1, 3.5), STONE, local_yaw=10),
        lv.solid("South Drift", "Dirt", 0.5, -4, (4, 0.9, 0.8), SNOWBANK),
        lv.solid("Woodpile", "Wood", 6, -3, (2.2, 1.0, 1.2), WOOD),
        lv.solid("Signpost", "Wood", cx + 3.2, cz + 3.2, (0.25, 2.6, 0.25), WOOD),
        lv.solid("Wayside Shrine", "Stone", cx - 4.5, cz + 4, (1.4, 2.0, 1.2), STONE),
        lv.solid("Farm Cart", "Wood", 16, 12, (3.2, 1.2, 1.6), WOOD, local_yaw=10),
        lv.solid("Roadside Bank West", "Dirt", -18, 4.5, (5, 0.9, 1), SNOWBANK),
        lv.solid("Roadside Bank East", "Dirt", 20, 4.5, (5, 0.9, 1), SNOWBANK),
        lv.solid("Roadside Bank South", "Dirt", -4, -20, (1, 0.9, 5), SNOWBANK),
        lv.solid("Fir Stump", "Wood", 5, -18, (0.9, 1.4, 0.9), WOOD),
        lv.cover_marker("Cover 1", -18, 5.3), lv.cover_marker("Cover 2", 16, 11),
        lv.cover_marker("Cover 3", 20, 5.3), lv.cover_marker("Cover 4", -4.8, -20)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1, 2.5), lv.pickup("Ammo", "Ammo Crate", -4, 3),
                                      lv.pickup("Health", "Health Kit", 5, 2)])
    return [lv.kill_all(men), lv.group_of("Marks", marks), calls, hand_over, roads, cover, pickups]


class Clip:
    """Fires at the nearest living man, reloading the ten-round clip when it runs dry."""

    def __init__(self, s, group, rounds=10):
        self.s, self.group, self.size, self.left, self.t = s, group, rounds, rounds, 0.0

    def fire(self, start, shots):
        t = start
        while shots > 0:
            if self.left == 0:
                self.s.reload(t)
                t += 2.8
                self.left = self.size
            n = min(shots, self.left)
            t = self.s.shoot_nearest(t, self.group, n)
            self.left -= n
            shots -= n
        self.t = t
        return t


def script(lv):
    s = Script(lv).briefing()
    total = sum(len(w) for _, w in WAVES)
    s.expect_count(10.6, "Level_33/Enemies", total)
    s.expect(10.6, "Level_33/Enemies/Wave 2 East Rifleman 1", active=False)
    s.expect(10.6, "Level_33/Wave Calls", active=True)
    group = "Level_33/Enemies"
    gun = Clip(s, group)
    for w, (at, wave) in enumerate(WAVES):
        # Each wave is met once its men have stopped to fight, from the hand-over (about 9.6 s) on.
        come = 9.6 + at
        s.expect(come + 0.5, f"{group}/Wave {w + 1} {road_of(wave[0][0])} Rifleman 1", active=True)
        t = gun.fire(max(come + 7.0, gun.t), 3 * len(wave))
    t = gun.fire(t + 1.0, 35)  # the rest of the rounds on whoever still stands
    # One may still crouch behind the east road's bank, out of sight from the crossroads: up the
    # north road a few steps, from where the bank no longer hides him.
    t = s.walk_to(t + 0.3, "Level_33/Cover/Farm Cart", 1.2, offset=s.local_offset(-8, -3, -0.6))
    t = gun.fire(t + 0.3, 12)
    s.expect_count(t + 2, group, 0)
    return s.won(t + 2).steps
