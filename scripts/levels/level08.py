"""Level 8, temperate: the orchard gate. An enemy jumps the player in the gap of the orchard wall
(the group's melee fight); past the gate, walking up through the orchard raises the alarm at the
sandbagged post behind it: four men to kill, the apple trees and a cart to move up behind."""
from level_kit import SANDBAG, STONE, WOOD, HEDGE, Script

GATE_Z = 4.5  # the group's melee trigger stands across the gap, 4 m ahead of the start


def build(lv):
    men = [lv.enemy("Post Rifleman Left", -2.5, 27.5), lv.enemy("Post Rifleman Right", 2.5, 28),
           lv.enemy("Orchard Rifleman", 9, 23.5), lv.enemy("Post Corporal", -0.5, 33)]
    # Hidden until the alarm: the post must not fight before the melee at the gate is over.
    post = lv.kill_all(men, name="Post")
    post["active"] = False
    alarm = {"id": lv.id(), "name": "Post Alarm", "layer": 2, "position": lv.at(0, 10, 1),
             "rotation": [0, lv.turn(0), 0],
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [34, 4, 2]}},
                            {"type": "OnTrigger_ShowingNextObj", "id": lv.id(),
                             "fields": {"ShowingNextObj": {"ref": post["id"]}}}]}
    cover = lv.group_of("Cover", [
        # The orchard wall: its only gap is the melee trigger's width, so the fight comes first.
        lv.solid("Orchard Wall West", "Concrete", -12.5, GATE_Z, (13, 1.8, 0.5), STONE),
        lv.solid("Orchard Wall East", "Concrete", 12.5, GATE_Z, (13, 1.8, 0.5), STONE),
        lv.solid("Gate Post West", "Concrete", -6.2, GATE_Z, (0.6, 2.2, 0.6), STONE),
        lv.solid("Gate Post East", "Concrete", 6.2, GATE_Z, (0.6, 2.2, 0.6), STONE),
        lv.solid("Apple Tree 1", "Wood", -4, 14, (0.7, 2.6, 0.7), WOOD),
        lv.solid("Apple Tree 2", "Wood", 4.5, 16, (0.7, 2.6, 0.7), WOOD),
        lv.solid("Apple Tree 3", "Wood", -7, 19.5, (0.7, 2.6, 0.7), WOOD),
        lv.solid("Apple Crates", "Wood", 1, 12.5, (1.8, 0.9, 0.9), WOOD, local_yaw=10),
        lv.solid("Farm Cart", "Wood", 8, 19, (1.6, 1.2, 3), WOOD, local_yaw=-15),
        lv.solid("Post Sandbags", "Dirt", 0, 25.5, (7, 1, 0.8), SANDBAG),
        lv.solid("Post Sandbags Left", "Dirt", -4.2, 28, (0.8, 1, 4), SANDBAG, local_yaw=-10),
        lv.solid("Post Hedge", "Wood", 0, 36, (12, 1.8, 1.2), HEDGE),
        lv.cover_marker("Cover 1", -2.5, 26.4), lv.cover_marker("Cover 2", 2.5, 26.4),
        lv.cover_marker("Cover 3", 8.6, 20.8)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 2.5, 7.5),
                                      lv.pickup("Health", "Health Kit", -5, 12.5)])
    return [post, alarm, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    s.expect(10.5, "Level_8/Post", active=False)
    # Into the gate: the grappler jumps the player; one tap wins the fight.
    s.walk(11.0, 0.6)
    s.expect(14.97, "Level_8/Melee Fight/Tap Canvas/TapPrompt/TapButton", active=True)
    s.add(15.47, click="Level_8/Melee Fight/Tap Canvas/TapPrompt/TapButton")
    s.expect(19.97, "Level_8/Melee Fight", field="MeleeCombatTimelineControl.EnemyKilled", equals=True)
    s.expect(23.97, "SoldierPlayer", active=True)
    s.expect(23.97, "Level_8/Melee Fight", active=False)
    s.expect(23.97, "Level_8/Post", active=False)
    # Up through the orchard: the alarm wakes the post.
    s.aim_at(24.5, "Level_8/Post Alarm")
    s.walk(24.7, 1.6)
    s.expect(26.5, "Level_8/Post", active=True)
    s.expect_count(26.5, "Level_8/Post", 4)
    s.aim_at(26.6, "Level_8/Cover/Apple Crates")
    s.walk(26.8, 0.8)
    t = s.shoot_nearest(28.0, "Level_8/Post", 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, "Level_8/Post", 8)
    s.expect_count(t + 2, "Level_8/Post", 0)
    return s.won(t + 2).steps
