"""Level 21, snow: a radio post in a log stockade on the far side of a snowfield. Six riflemen hold
it: a forward sentry, two at the gate behind snowbanks, one on the wooded ridge to the left, one by
the stone hut on the right and one beside the terminal. Get to the terminal and hack it: a few seconds
standing in the mouth of the stockade, in the open, so the guards are best cleared first.

The terminal's model comes with the content bundle into the group's child "Objective"; the site
moves that holder onto the terminal, whose collider and hack logic stand here with or without it."""
import sys
from pathlib import Path

from level_kit import SNOWBANK, STONE, WOOD, Script

if str(Path(__file__).resolve().parent) not in sys.path:
    sys.path.append(str(Path(__file__).resolve().parent))  # the site parts beside this module
from site_parts import hint, line, mission_canvas, objective_holder  # noqa: E402

SITE = (-5.0, 27.0)  # the terminal, in the start's frame
HACK_SPEED = 0.3  # bar fill per second: a little over three seconds at the terminal


def build(lv):
    site_yaw = lv.facing(SITE, (0, 0))
    line_id = lv.id()
    screen_id = lv.id()
    terminal_point_id = lv.id()

    mover = {"id": lv.id(), "name": "Objective Site", "components": [
        {"type": "ChangePositionAndRotationOfObj", "fields": {
            "Obj": {"ref": objective_holder(lv)}, "PositionOfObj": lv.at(*SITE),
            "RotationOfObj": [0, site_yaw, 0]}}]}

    terminal = {"id": lv.id(), "name": "Terminal", "tag": "Usable", "position": lv.at(*SITE, 0.55),
                "rotation": [0, site_yaw, 0],
                "components": [{"type": "BoxCollider", "fields": {"size": [1.1, 1.1, 0.7]}},
                               {"type": "MeshRenderer", "fields": {"color": [0.32, 0.33, 0.3, 1]}},
                               {"type": "HackSystem", "id": lv.id(), "fields": {
                                   "Objective_Which_Is_Completed": {"ref": line_id},
                                   "SystemOff": {"ref": screen_id}, "speed": HACK_SPEED}}],
                "children": [{"id": screen_id, "name": "Screen", "layer": 2, "position": [0, 0.3, 0.36],
                              "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.35, 0.04],
                                                                                  "isTrigger": True}},
                                             {"type": "MeshRenderer", "fields": {"color": [0.3, 0.9, 0.4, 1]}}],
                              # under the screen, so the hint goes out with the hacked system
                              "children": [hint(lv, "obj11_hack_terminal")]}]}
    chain = {"id": lv.id(), "name": "Objective Chain", "components": [
        {"type": "PointsCollection", "fields": {"Points": [{"ref": terminal_point_id}]}}], "children": [
        {"id": terminal_point_id, "name": "Radio Post", "children": [
            {"id": lv.id(), "name": "Zone", "components": [
                {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": line_id}}}]},
            terminal]}]}

    canvas = mission_canvas(lv, lambda: [line(lv, line_id, "Terminal", "obj11_terminal_done")])

    sx, sz = SITE
    guards = lv.group_of("Guards", [
        lv.enemy("Forward Sentry", 1, 15), lv.enemy("Gate Rifleman Left", -10.5, 21.5),
        lv.enemy("Gate Rifleman Right", 0.5, 22), lv.enemy("Ridge Rifleman", -18, 28),
        lv.enemy("Hut Rifleman", 3, 23.5), lv.enemy("Terminal Guard", sx + 2.5, sz + 0.5)])
    stockade = lv.group_of("Stockade", [
        lv.solid("Back Wall", "Wood", sx, sz + 3, (8, 2.2, 0.5), WOOD),
        lv.solid("Left Wall", "Wood", sx - 4, sz, (0.5, 2.2, 6), WOOD),
        lv.solid("Right Wall", "Wood", sx + 4, sz, (0.5, 2.2, 6), WOOD),
        lv.solid("Gate Post Left", "Wood", sx - 2.6, sz - 3, (2.2, 2.2, 0.5), WOOD),
        lv.solid("Gate Post Right", "Wood", sx + 2.6, sz - 3, (2.2, 2.2, 0.5), WOOD)])
    cover = lv.group_of("Cover", [
        lv.solid("Start Snowbank", "Dirt", 1.8, 5, (3.5, 1, 0.8), SNOWBANK),
        lv.solid("Sentry Snowbank", "Dirt", 1, 13.5, (2.5, 0.9, 0.7), SNOWBANK, local_yaw=6),
        lv.solid("Gate Snowbank Left", "Dirt", -10.5, 20, (3, 0.9, 0.7), SNOWBANK, local_yaw=-10),
        lv.solid("Gate Snowbank Right", "Dirt", 0.5, 20.5, (3, 0.9, 0.7), SNOWBANK, local_yaw=12),
        lv.solid("Ridge Log Pile", "Wood", -18, 26.5, (3, 1.1, 1.2), WOOD, local_yaw=20),
        lv.solid("Stone Hut", "Concrete", 4.5, 26, (3.5, 2.6, 3), STONE),
        lv.solid("Fir Stump 1", "Wood", -13, 9, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Fir Stump 2", "Wood", -15, 16, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Fir Stump 3", "Wood", 6, 11, (0.9, 1.4, 0.9), WOOD),
        lv.cover_marker("Cover 1", 1, 14.3), lv.cover_marker("Cover 2", -10.5, 20.8),
        lv.cover_marker("Cover 3", 0.5, 21.3), lv.cover_marker("Cover 4", -18, 27.6),
        lv.cover_marker("Cover 5", 3, 24.2)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -1.5, 3.5),
                                      lv.pickup("Health", "Health Kit", -14, 12.5),
                                      lv.pickup("Ammo", "Gate Ammo", 5, 15)])
    return [mover, chain, canvas, guards, stockade, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_21/Guards"
    s.expect(10.6, "Level_21/Objective Chain/Radio Post/Terminal/Screen/Hint/Panel/Text", field="Text.text",
             equals="Hack the radio terminal")
    s.expect(10.6, "Level_21/Objective Chain/Radio Post/Terminal", field="HackSystem.SystemHacked", equals=False)
    t = s.shoot_nearest(11.0, g, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, g, 8)
    site = "Level_21/Objective Chain/Radio Post/Terminal"
    s.expect(t, "FPS Player", field="FPSPlayer.hitPoints", above=60)
    t += 15.5  # the fallen lie for 15 s, some of them across the way in
    for k in range(6):
        s.aim_at(t + k * 0.8, site)
    s.walk(t + 0.2, 4.6)
    t += 5.2
    s.aim_at(t, site)
    s.expect(t + 1.5, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.1)
    s.expect(t + 1.5, site, field="HackSystem.SystemHacked", equals=False)
    s.expect(t + 1.5, site + "/Screen", active=True)
    s.expect(t + 2.9, site, field="HackSystem.SystemHacked", equals=True)
    s.expect(t + 2.9, site + "/Screen", active=False)
    s.expect(t + 2.9, site + "/Screen/Hint", active=False)
    s.expect(t + 2.9, "Level_21/Mission Canvas/Objective Panel/Lines/Terminal/Done", field="Text.text",
             equals="Radio terminal hacked")
    s.expect(t + 2.9, "End Screens/GameComplete", active=False)
    return s.won(t + 8).steps
