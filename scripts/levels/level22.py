"""Level 22, desert: a radio post in a walled yard. The terminal stands in the yard inside a sandbag
ring, three riflemen round it and two more by the far wall and the shed. Hack the terminal (walk up
to it and hold your look on it): its last call brings a runner to the back gate, and the level is
won when he and the rest are dead. Killing them all first does not do: the runner comes only with
the hack. The terminal's model comes with the content bundle and lands where the terminal stands;
without the bundle the terminal's own boxes show it."""
import sys
from pathlib import Path

from level_kit import PLASTER, SANDBAG, SANDSTONE, Script

if str(Path(__file__).resolve().parent) not in sys.path:
    sys.path.append(str(Path(__file__).resolve().parent))  # the chain parts beside this module
from chain_parts import hint, hunt, mission_canvas, objective_line  # noqa: E402

TERMINAL = (-6.0, 24.0)
RUNNER = (-6.0, 42.0)  # beyond the yard's back gate


def terminal_boxes(lv):
    """The terminal's look when the bundle brings none: its base, frame and screen."""
    def part(name, pos, size, colour, components=()):
        return {"id": lv.id(), "name": name, "position": list(pos), "layer": 2,
                "components": [{"type": "BoxCollider", "fields": {"size": list(size), "isTrigger": True}},
                               {"type": "MeshRenderer", "fields": {"color": list(colour)}}, *components]}
    return [part("Base", (0, 0.25, 0), (1.2, 0.5, 0.8), (0.3, 0.3, 0.28, 1)),
            part("Frame", (0, 0.8, 0), (0.8, 0.6, 0.6), (0.35, 0.33, 0.25, 1))]


# ------------------------------------------------------------ level

def build(lv):
    done_terminal = objective_line(lv, "Terminal", "obj11_terminal_done")

    radio = {"id": lv.id(), "name": "Radio Post", "position": lv.at(*TERMINAL),
             "rotation": [0, lv.facing(TERMINAL, (0, 0)), 0], "children": []}
    # No trigger: the hack moves the chain on. OnlyOnce off, or the chain's tick would show the
    # point (and its hint) again once the hack has hidden it, there being no next point to take over.
    zone = {"id": lv.id(), "name": "Zone",
            "components": [{"type": "PointCollision", "id": lv.id(),
                            "fields": {"Objective_Which_Is_Completed": {"ref": done_terminal["id"]},
                                       "OnlyOnce": False}}],
            "children": [hint(lv, "obj11_hack_terminal")]}
    screen_id = lv.id()
    terminal = {"id": lv.id(), "name": "Terminal", "tag": "Usable",
                "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.6, 0.8], "center": [0, 0.8, 0]}},
                               {"type": "HackSystem", "id": lv.id(),
                                "fields": {"Objective_Which_Is_Completed": {"ref": done_terminal["id"]},
                                           "SystemOff": {"ref": screen_id}, "speed": 0.5}}],
                "children": terminal_boxes(lv) + [
                    {"id": screen_id, "name": "Screen", "position": [0, 0.9, 0.31], "layer": 2,
                     "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 0.25, 0.02], "isTrigger": True}},
                                    {"type": "MeshRenderer", "fields": {"color": [0.3, 0.9, 0.4, 1]}}]}]}
    radio["children"] = [zone, terminal]

    men = [lv.enemy("Gate Rifleman", 2, 19), lv.enemy("Ring Rifleman Left", -10, 23),
           lv.enemy("Ring Rifleman Right", -2, 26), lv.enemy("Far Wall Rifleman", -9, 33),
           lv.enemy("Roof Lookout", 3, 34)]
    # The chain's next point after the hack: the runner, counted with the guards, so the count can
    # reach nothing only after the hack.
    runner = lv.enemy("Radio Runner", *RUNNER, face=TERMINAL, active=False)
    guards = lv.kill_all(men + [runner], "Guards")
    mast = lv.solid("Radio Mast", "Wood", TERMINAL[0] - 1.0, TERMINAL[1] + 1.2, (0.15, 5, 0.15), (0.3, 0.28, 0.25, 1))
    chain = {"id": lv.id(), "name": "Objective Chain",
             "components": [{"type": "PointsCollection", "id": lv.id(),
                             "fields": {"Points": [{"ref": radio["id"]}, {"ref": runner["id"]}]}}],
             "children": [radio, mast]}

    cover = lv.group_of("Cover", [
        lv.solid("Start Sandbags", "Dirt", 0.5, 6, (3, 1, 0.8), SANDBAG),
        lv.solid("Wash Bank", "Dirt", -9, 10, (4, 1.1, 1), SANDSTONE, local_yaw=20),
        lv.solid("Yard Wall Near", "Concrete", 4, 16, (6, 1.4, 0.5), PLASTER),
        lv.solid("Yard Wall Left", "Concrete", -12, 25, (0.5, 1.4, 9), PLASTER),
        lv.solid("Yard Wall Far Left", "Concrete", -8.75, 36, (2.5, 1.6, 0.5), PLASTER),
        lv.solid("Yard Wall Far Right", "Concrete", -1.25, 36, (6.5, 1.6, 0.5), PLASTER),
        {"id": lv.id(), "name": "Back Gate", "position": lv.at(-6, 36)},
        lv.solid("Sandbag Ring Left", "Dirt", -9, 24.5, (0.7, 0.9, 3), SANDBAG),
        lv.solid("Sandbag Ring Right", "Dirt", -2.6, 24.5, (0.7, 0.9, 3), SANDBAG),
        lv.solid("Radio Shed", "Concrete", 2, 30, (4, 2.6, 3.5), PLASTER),
        lv.cover_marker("Cover Ring", -8.2, 25), lv.cover_marker("Cover Wall", 3, 16.8),
        lv.cover_marker("Cover Far Wall", -2, 35.2), lv.cover_marker("Cover Left", -11.2, 22)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -8, 8), lv.pickup("Health", "Health Kit", 5, 14)])
    return [chain, guards, cover, pickups, mission_canvas(lv, [done_terminal])]


def script(lv):
    g = "Level_22/Guards"
    post = "Level_22/Objective Chain/Radio Post"
    s = Script(lv).briefing()
    s.expect_count(10.6, g, 6)
    s.expect(10.6, f"{post}/Zone/Hint/Panel/Text", field="Text.text", equals="Hack the radio terminal")
    s.expect(10.6, f"{g}/Radio Runner", active=False)
    t = s.shoot_nearest(11.0, g, 8)
    s.expect(t, "FPS Player", field="FPSPlayer.hitPoints", above=0)
    s.aim_at(t, f"{post}/Terminal/Frame")
    t = s.walk(t + 0.2, 4.6)
    s.aim_at(t + 0.2, f"{post}/Terminal/Frame")
    s.expect(t + 1.5, "Level HUD/Progress Bar", active=True)
    s.expect(t + 3.5, f"{post}/Terminal", field="HackSystem.SystemHacked", equals=True)
    s.expect(t + 3.5, f"{post}/Terminal/Screen", active=False)
    s.expect(t + 3.5, f"{g}/Radio Runner", active=True)
    s.expect(t + 3.5, f"{post}/Zone", active=False)
    s.expect(t + 8.0, f"{post}/Zone", active=False)
    s.expect(t + 3.5, "Level_22/Mission Canvas/Objective Panel/Lines/Terminal/Go On", field="Text.text",
             equals="Radio terminal hacked")
    t = s.shoot_nearest(t + 3.6, g, 8)
    s.reload(t)
    # The runner waits behind the far wall: through the back gate after him.
    s.reload(t)
    s.aim_at(t + 0.2, "Level_22/Cover/Back Gate", (0, 1.2, 0))
    t = s.walk(t + 0.4, 0.4, forward=0, right=1)  # round the terminal
    s.aim_at(t + 0.1, "Level_22/Cover/Back Gate", (0, 1.2, 0))
    t = s.walk(t + 0.2, 2.6)
    t = s.shoot_nearest(t + 0.2, g, 6, height=0.9)
    # Whoever is left: back in through the gate (the wall's end stops a walk at them from outside),
    # then after them, a few steps at a time.
    t = s.walk_to(t, "Level_22/Cover/Back Gate", 0.6)
    t = hunt(s, t, g, 10)
    # A lookout who dropped down behind the near yard wall is out of sight from the yard: back out
    # past its end to the start's sandbags, from where he is in the open.
    s.reload(t)
    sandbags = "Level_22/Cover/Start Sandbags"
    t = s.walk_to(t + 0.2, sandbags, 0.4, offset=s.local_offset(-4.3, 19.0, -0.5))  # clear of the terminal
    t = s.walk_to(t, sandbags, 3.0, offset=s.local_offset(0, 2.2, -0.5))
    t = s.shoot_nearest(t + 0.3, g, 8, height=0.9)
    s.expect_count(t + 1, g, 0)  # the runner among them (his body is gone by now)
    return s.won(t + 3).steps
