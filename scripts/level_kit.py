"""Building blocks of the soldier levels kept as modules in scripts/levels/ (levelNN.py).

A level module holds one level: `build(lv)` returns the children of its group "Level_NN" (ids from
`lv.id()`), `script(lv)` returns its campaign script's steps. scripts/soldier_levels.py writes the
groups of scene "1" and every module's campaign script; scripts/menu_scenes.py writes the groups of
scenes "2" and "3". Layouts are given in the player's own frame (x right, z ahead of the start) and
turned by the level's start heading, so each fight stands in front of where its level starts.
Standard library only.
"""
import importlib.util
import math
from pathlib import Path

LEVELS = Path(__file__).resolve().parent / "levels"

# The start heading of each soldier level (the rig's yaw after the set-up), levels 1-36.
START_YAW = [20.627, 265.91, 89.246, 283.5, -0.103, 144.729, 182.548, -69.9, 49.888, -147.456, 4.745, -171.36,
             -301.039, -69.9, -29.737, -29.461, -39.982, -322.013, -276.359, 133.384, -233.767, -246.106, 13.855,
             -68.031, -343.942, -52.04, -439.72, -420.848, -157.85, -164.908, 10, -147.456, -164.908, -28.462,
             -343.942, 198.13]

# The ground every soldier scene shares: a 90 m square around (0, 20); things stay 2 m inside it.
GROUND_X = (-43.0, 43.0)
GROUND_Z = (-23.0, 63.0)

# Scene objects the levels point at (the same ids in scenes "1", "2" and "3").
HUD_ENEMY_LEFT = 52
HUD_KILL_ALL_OBJECTIVE = 55
PLAYER_SPEAKER = 97

STONE = (0.55, 0.53, 0.5, 1)
CONCRETE = (0.6, 0.6, 0.58, 1)
WOOD = (0.5, 0.36, 0.2, 1)
SANDBAG = (0.62, 0.56, 0.4, 1)
SNOWBANK = (0.9, 0.92, 0.95, 1)
SANDSTONE = (0.78, 0.66, 0.46, 1)
METAL = (0.36, 0.4, 0.3, 1)
HEDGE = (0.2, 0.36, 0.16, 1)
PLASTER = (0.72, 0.68, 0.6, 1)


def soldier_scene(level):
    """The scene a soldier level plays in: "1" temperate, "2" snow, "3" desert."""
    if level == 1:
        return "1"
    if level == 2:
        return "3"
    if level <= 30:
        return {0: "2", 1: "3", 2: "1"}[level % 3]
    return ["1", "3", "2", "1", "3", "2"][level - 31]


class Level:
    """One level's frame and id range: ids 1,000,000 + level * 10,000 upwards."""

    def __init__(self, n):
        self.n = n
        self.scene = soldier_scene(n)
        self.group = f"Level_{n}"
        self.yaw = START_YAW[n - 1]
        self.first_id = 1_000_000 + n * 10_000
        self.last_id = self.first_id + 9_999
        self._next = self.first_id

    def id(self):
        if self._next > self.last_id:
            raise SystemExit(f"level {self.n}: more than 10,000 ids")
        self._next += 1
        return self._next - 1

    def at(self, x, z, y=0.0):
        """World position of (x right, z ahead) in the start's frame; fails off the ground."""
        a = math.radians(self.yaw)
        wx = x * math.cos(a) + z * math.sin(a)
        wz = -x * math.sin(a) + z * math.cos(a)
        if not (GROUND_X[0] <= wx <= GROUND_X[1] and GROUND_Z[0] <= wz <= GROUND_Z[1]):
            raise SystemExit(f"level {self.n}: ({x}, {z}) lands at ({wx:.1f}, {wz:.1f}), off the ground")
        return [round(wx, 3), round(y, 3), round(wz, 3)]

    def turn(self, local_yaw):
        """World yaw of a heading given in the start's frame (0 faces ahead, 180 faces the start)."""
        return round((self.yaw + local_yaw) % 360, 3)

    def facing(self, frm, to):
        """World yaw of something at local `frm` looking at local `to`."""
        return self.turn(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])))

    # ------------------------------------------------------------ objects

    def solid(self, name, tag, x, z, size, colour, local_yaw=0.0, y=None, layer=None, components=()):
        """A box the player, the soldiers and the shots meet; `y` is its centre (half its height by default)."""
        o = {"id": self.id(), "name": name, "tag": tag,
             "position": self.at(x, z, size[1] / 2 if y is None else y),
             "rotation": [0, self.turn(local_yaw), 0],
             "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                            {"type": "MeshRenderer", "fields": {"color": list(colour)}}, *components]}
        if layer is not None:
            o["layer"] = layer
        return o

    def cover_marker(self, name, x, z, face=(0, 0)):
        """Where a soldier takes cover, looking towards local `face` (the start by default)."""
        return {"id": self.id(), "prefab": "cover/CoverMarker", "name": name, "position": self.at(x, z),
                "rotation": [0, self.facing((x, z), face), 0]}

    def enemy(self, name, x, z, face=(0, 0), active=True, prefab="soldiers/EnemySoldier"):
        o = {"id": self.id(), "prefab": prefab, "name": name, "position": self.at(x, z),
             "rotation": [0, self.facing((x, z), face), 0]}
        if not active:
            o["active"] = False
        return o

    def ally(self, name, x, z, face=(0, 30)):
        return {"id": self.id(), "prefab": "soldiers/AllySoldier", "name": name, "position": self.at(x, z),
                "rotation": [0, self.facing((x, z), face), 0]}

    def pickup(self, kind, name, x, z):
        """kind: "Ammo" or "Health"."""
        return {"id": self.id(), "prefab": f"pickups/{kind}", "name": name, "position": self.at(x, z, 0.05)}

    def group_of(self, name, children, components=()):
        return {"id": self.id(), "name": name, "components": list(components), "children": list(children)}

    def kill_all(self, soldiers, name="Enemies", extra_fields=None):
        """The kill-all objective: an EnemyCount over one child per soldier; the level completes at 0."""
        fields = {"KillAllEnemies": True, "EnemyLeft": {"ref": HUD_ENEMY_LEFT},
                  "ObjectiveKillAllEnemies": {"ref": HUD_KILL_ALL_OBJECTIVE}, "AllObjectivesCompletes": []}
        fields.update(extra_fields or {})
        gid = self.id()
        return {"id": gid, "name": name, "components": [{"type": "EnemyCount", "id": self.id(), "fields": fields}],
                "children": list(soldiers)}


# ---------------------------------------------------------------- campaign scripts

LOOK = {"object": "SoldierPlayer/Look Pivot", "component": "SmoothMouseLook", "method": "ResetLook"}
BRIEFING_NEXT = "Briefing Canvas/Briefing/Dialogue/Dialogue Box/Next"


def default_weapons(n):
    """The weapons a player reaching soldier level n owns or can pay for on the way: the free rifle
    and pistol up to level 4 (level 2 follows level 1 without the menu, and the Thomson stays
    locked until level 4 is complete); from level 5 the Thomson (650 points) and the first pistol
    (200), which the wallet holds by then. Returns (primary index, its ownership key, pistol index,
    its ownership key); None: owned from the start."""
    if n <= 4:
        return 1, None, 1, None
    return 3, "W2", 2, "SW1"


class Script:
    """A level's campaign script: the keys stored on reaching the level from the menu, then steps."""

    def __init__(self, lv, weapon_index=None, weapon_key=None, extra_prefs=None):
        prefs = {"SoldierMode": 1, "SniperMode": 0, "TankMode": 0, "LevelSelected": lv.n, "LevelName": lv.scene}
        for k in range(1, lv.n):
            prefs[f"Level{k}Completed"] = 1
        if weapon_index is None:
            weapon_index, weapon_key, pistol_index, pistol_key = default_weapons(lv.n)
        else:
            pistol_index, pistol_key = 2, "SW1"
        prefs.update({"PlayerCanSpeak": 1, "Language": "English", "WeaponSelectedIndex": weapon_index,
                      "SWeaponSelectedIndex": pistol_index})
        for key in (weapon_key, pistol_key):
            if key:
                prefs[key] = 1
        prefs.update(extra_prefs or {})
        self.lv = lv
        self.steps = [{"at": 0, "setPrefs": prefs}]

    def add(self, at, **step):
        self.steps.append({"at": round(at, 3), **step})
        return self

    def briefing(self, clicks=(6.0, 9.5)):
        for t in clicks:
            self.add(t, click=BRIEFING_NEXT)
        return self

    def expect(self, at, path, **what):
        """what: field=..., and one of equals/above/below; or active=True/False."""
        return self.add(at, expect={"path": path, **what})

    def expect_count(self, at, path, count, component="EnemyCount.Counter"):
        return self.expect(at, path, field=component, equals=count)

    def aim_at(self, at, target, offset=(0, 0, 0)):
        """Turns the player's look to an object (a path) or a target query."""
        return self.add(at, aim={**LOOK, "offset": list(offset), "target": target})

    def aim_nearest_enemy(self, at, group, height=1.2):
        """The nearest living soldier of `group` in sight, else the nearest of all."""
        return self.aim_at(at, {"nearest": group, "field": "CharacterStats.KillOnce", "equals": True, "seen": True},
                           (0, height, 0))

    def tap(self, at, button="Fire", hold=0.1):
        self.add(at, button=button, down=True)
        return self.add(at + hold, button=button, down=False)

    def shoot_nearest(self, start, group, shots, every=0.7, height=1.2):
        """Aim at the nearest living soldier of `group` and fire, `shots` times; returns the end time."""
        t = start
        for _ in range(shots):
            self.aim_nearest_enemy(t, group, height)
            self.tap(t + 0.4)
            t += every
        return t

    def shoot_nearest_reloading(self, start, group, shots, clip, every=0.7, height=1.2, reload_time=2.5):
        """As shoot_nearest, with a reload after every `clip` shots, so no aimed shot meets an empty gun."""
        t = start
        left = shots
        while left > 0:
            n = min(clip, left)
            t = self.shoot_nearest(t, group, n, every, height)
            left -= n
            if left > 0:
                self.reload(t)
                t += reload_time
        return t

    def walk_to(self, at, target, seconds, every=0.3, offset=(0, 0, 0)):
        """Walks toward an object (a path or a target query) for `seconds`, turning to it again every
        `every` seconds, so a start pushed aside by a blast or a shove still ends at the target."""
        t = at
        self.aim_at(t, target, offset)
        self.add(t, axis="Joystick Move Y", value=1.0)
        while t + every < at + seconds:
            t += every
            self.aim_at(t, target, offset)
        self.add(at + seconds, axis="Joystick Move Y", value=0)
        return at + seconds

    def local_offset(self, dx, dz, dy=0.0):
        """A step of (dx right, dz ahead) in the level start's frame, in world metres (for aim offsets)."""
        a = math.radians(self.lv.yaw)
        return (round(dx * math.cos(a) + dz * math.sin(a), 3), dy, round(-dx * math.sin(a) + dz * math.cos(a), 3))

    def reload(self, at):
        return self.tap(at, "Reload")

    def walk(self, at, seconds, forward=1.0, right=0.0):
        """Holds the move stick for `seconds` (the look decides the direction); returns the end time."""
        if forward:
            self.add(at, axis="Joystick Move Y", value=forward)
        if right:
            self.add(at, axis="Joystick Move X", value=right)
        if forward:
            self.add(at + seconds, axis="Joystick Move Y", value=0)
        if right:
            self.add(at + seconds, axis="Joystick Move X", value=0)
        return at + seconds

    def won(self, at, key=None):
        """The end: complete screen on, game over off, the level's key stored; then quit."""
        self.expect(at, "End Screens/GameComplete", active=True)
        self.expect(at, "End Screens/GameOver", active=False)
        self.add(at, expect={"pref": key or f"Level{self.lv.n}Completed", "equals": 1})
        return self.add(at + 0.2, quit=True)


def render_script(steps):
    import json
    body = ",\n".join("  " + json.dumps(s) for s in steps)
    return "{ \"steps\": [\n" + body + "\n] }\n"


# ---------------------------------------------------------------- modules

def module(n):
    """The module of level n, or None."""
    path = LEVELS / f"level{n:02d}.py"
    if not path.exists():
        return None
    found = importlib.util.spec_from_file_location(f"levels.level{n:02d}", path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def level_children(n):
    """The children a level's module gives its group (fresh ids each call), or []."""
    mod = module(n)
    return mod.build(Level(n)) if mod else []


def level_script(n):
    """The campaign script text of a level's module, or None."""
    mod = module(n)
    if not mod or not hasattr(mod, "script"):
        return None
    lv = Level(n)
    mod.build(lv)  # the same ids the scene holds, should a step name one
    return render_script(mod.script(lv))
