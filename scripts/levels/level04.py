"""Level 4, desert: a caravan halt by a well. Four riflemen hold the halt among its tents
and camel packs; a clock counts down to their relief, three riflemen who come in over the dunes
on the right flank. The kill-all counter counts all seven. The last word is the second clock's:
once it has run out and no enemy is left standing, the level is won."""
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

RELIEF_AFTER = 32  # seconds from the level's set-up (the briefing takes about ten of them)
LAST_WORD = 4      # seconds the second clock waits after the relief is up


def clock_hud(lv):
    text = lv.id()
    hud = {"id": lv.id(), "name": "Clock HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Clock Panel", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                 "anchoredPosition": [0, -40], "sizeDelta": [200, 70],
                                                 "pivot": [0.5, 1]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}], "children": [
            {"id": text, "name": "Time", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
                {"type": "Text", "fields": {"text": "", "fontSize": 44}}]}]}]}
    return hud, text


def relief_signal(lv, relief_ids):
    """Switched on by the first clock at zero: brings each relief soldier in, then starts the second
    clock (a child, so it starts with the signal)."""
    own = lv.id()
    comps = [{"type": "CanvasGroup", "fields": {"alpha": 0}}]
    comps += [{"type": "GunRestAnimation", "fields": {"CanvasObj": {"ref": own}, "EnableObj": {"ref": r},
                                                       "DisableObjs": []}} for r in relief_ids]
    return {"id": own, "name": "Relief Arrives", "active": False, "components": comps}


def build(lv):
    first = [lv.enemy("Well Rifleman", -3, 15), lv.enemy("Saddle Rifleman", 5.5, 18),
             lv.enemy("Pack Rifleman", -8, 21), lv.enemy("Halt Lookout", 2, 26)]
    # The relief comes in on the right flank, over the dunes, close enough to see the halt.
    relief = [lv.enemy("Relief Rifleman 1", 12, 10, active=False), lv.enemy("Relief Rifleman 2", 15, 13, active=False),
              lv.enemy("Relief Rifleman 3", 11, 15, active=False)]
    # A marker that never comes on: the counter ticks the objective at zero but leaves the end to
    # the second clock. It stands beside the group, as the counter counts its children.
    never = {"id": lv.id(), "name": "Clock Decides", "active": False}
    enemies = lv.kill_all(first + relief, extra_fields={"AllObjectivesCompletes": [{"ref": never["id"]}]})

    hud, text = clock_hud(lv)
    signal = relief_signal(lv, [m["id"] for m in relief])
    last_word = {"id": lv.id(), "name": "Last Word Clock", "components": [
        {"type": "TimerClass", "fields": {"time": LAST_WORD, "txt": {"ref": text}, "PointForEnemies2": True}}]}
    signal["children"] = [last_word]
    relief_clock = {"id": lv.id(), "name": "Relief Clock", "components": [
        {"type": "TimerClass", "fields": {"time": RELIEF_AFTER, "txt": {"ref": text},
                                          "ObjInstantiateZombiesForKillingFriendlyPlayer": {"ref": signal["id"]}}}]}

    cover = lv.group_of("Cover", [
        lv.solid("Start Wall", "Stone", 0.5, 5, (3.5, 1.0, 0.7), PLASTER),
        lv.solid("Well", "Stone", -3, 13.4, (2.2, 1.0, 2.2), SANDSTONE),
        lv.solid("Saddle Bags", "Sand", 5.5, 16.8, (2.4, 0.9, 0.9), SANDBAG, local_yaw=-10),
        lv.solid("Tent", "Wood", 7.5, 21.5, (3.5, 2.2, 3), PLASTER, local_yaw=10),
        lv.solid("Camel Packs", "Wood", -8, 19.6, (2.6, 1.1, 1.2), WOOD, local_yaw=-20),
        lv.solid("Water Troughs", "Stone", 2, 24.6, (3, 0.8, 0.9), SANDSTONE),
        lv.solid("Palm Trunk 1", "Wood", -6, 9, (0.6, 3.5, 0.6), WOOD),
        lv.solid("Palm Trunk 2", "Wood", 4, 10, (0.6, 3.5, 0.6), WOOD),
        lv.solid("Dune Crest", "Dirt", -11, 7, (4, 1.1, 1.2), SANDSTONE, local_yaw=-60),
        lv.solid("Relief Rocks", "Rock", 11.5, 12.3, (2.5, 1.1, 1.5), SANDSTONE, local_yaw=30),
        lv.cover_marker("Cover 1", -3, 14.8), lv.cover_marker("Cover 2", -8, 20.6),
        lv.cover_marker("Cover 3", 2, 25.6), lv.cover_marker("Cover 4", 5.5, 17.8),
        lv.cover_marker("Cover Rocks", 12.3, 13.5)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -1, 3.5), lv.pickup("Health", "Health Kit", -9, 5),
                                      lv.pickup("Ammo", "Ammo Box 2", 6, 7)])
    return [enemies, never, hud, relief_clock, signal, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_4/Enemies"
    s.expect_count(10.6, g, 7)
    # the relief is armed: out of sight until its clock runs out
    s.expect(10.6, f"{g}/Relief Rifleman 1", active=False)
    s.expect(10.6, "Level_4/Relief Clock", field="TimerClass.time", above=15)
    t = s.shoot_nearest(11.0, g, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, g, 6)
    s.expect_count(t, g, 3)
    s.expect(t, "Level_4/Relief Arrives", active=False)
    # wait out the clock behind the start wall, then meet the relief
    t = RELIEF_AFTER + 1.0
    s.expect(t, f"{g}/Relief Rifleman 1", active=True)
    s.expect(t, "Level_4/Relief Clock", active=False)
    s.expect(t, "Level_4/Relief Arrives/Last Word Clock", field="TimerClass.PointForEnemies2", equals=True)
    t = s.shoot_nearest(t + 0.5, g, 4)
    # the rocks hide the relief from the start: round the start wall's right end to the palm for an
    # angle behind them, then further right should one still keep behind the rocks or the bags
    palm = "Level_4/Cover/Palm Trunk 2"
    t = s.walk_to(t + 0.1, palm, 0.3, offset=s.local_offset(-1.0, -6.4, -1.75))
    t = s.walk_to(t + 0.1, palm, 0.6, offset=s.local_offset(0.5, -1.5, -1.75))
    t = s.shoot_nearest(t + 0.3, g, 6)
    s.reload(t)
    t = s.walk_to(t + 0.2, palm, 0.7, offset=s.local_offset(5.5, -2.0, -1.75))
    t = s.shoot_nearest_reloading(t + 0.3, g, 12, clip=10)
    s.expect_count(t, g, 0)
    return s.won(t + 1.5).steps
