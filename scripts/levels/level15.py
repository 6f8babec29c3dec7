"""Level 15, snow: a flak battery dug in on the ridge ahead. Two flak guns stand 30-40 m out, each
with a fuel drum beside it, and a fuel tanker waits behind them; two sentries hold the snowbanks in
front. The left gun's drum is in plain view; the right gun's stands behind it and its snow wall, so
it takes the fir stumps on the right to see it. Each target brought down calls up a relief soldier;
the level is won when the guns, the tanker and every soldier are down. Two allies come along."""
from level_kit import HUD_ENEMY_LEFT, HUD_KILL_ALL_OBJECTIVE, PLAYER_SPEAKER, METAL, SNOWBANK, STONE, WOOD, Script

WRECK = (0.14, 0.13, 0.12, 1)
FIRE = {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                             "emission": {"rateOverTime": {"constant": 40}}}}


def part(lv, name, pos, size, colour, layer=None, tag=None, trigger=False, rotation=None, active=True, children=()):
    o = {"id": lv.id(), "name": name, "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"size": list(size), **({"isTrigger": True} if trigger else {})}},
        {"type": "MeshRenderer", "fields": {"color": list(colour)}}], "children": list(children)}
    for k, v in (("layer", layer), ("tag", tag), ("rotation", rotation)):
        if v is not None:
            o[k] = v
    if not active:
        o["active"] = False
    return o


def tick(lv, name, y, hidden_by_alpha):
    """A green tick in front of a target's line: shown by its canvas group's alpha, or by switching on."""
    o = {"id": lv.id(), "name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [14, y - 6],
                                             "sizeDelta": [34, 34], "pivot": [0, 1]}},
        {"type": "Image", "fields": {"color": [0.3, 0.9, 0.3, 1]}}]}
    if hidden_by_alpha:
        o["components"].append({"type": "CanvasGroup", "fields": {"alpha": 0}})
    else:
        o["active"] = False
    return o


def target_line(lv, name, y, key, text, hidden_by_alpha=True):
    label = {"id": lv.id(), "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [60, y],
                                             "sizeDelta": [490, 50], "pivot": [0, 1]}},
        {"type": "Text", "fields": {"text": text, "fontSize": 34}},
        {"type": "Localize", "fields": {"localizationKey": key}}]}
    mark = tick(lv, "Tick", y, hidden_by_alpha)
    return {"id": lv.id(), "name": name, "children": [label, mark]}, mark


def speech(lv, name, key, clip, x, z):
    return {"id": lv.id(), "name": name, "position": lv.at(x, z, 1), "active": False, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "PlayerCharacterSpeak", "fields": {
            "CharacterTextToSpeak": {"ref": PLAYER_SPEAKER}, "TextToShow": key,
            "TextToSpeak_AudioClip": {"asset": f"audio/voice/{clip}_en"},
            "Chinese_TextToSpeak_AudioClip": {"asset": f"audio/voice/{clip}_zh"}, "OnStart_TextToSpeak": True,
            "DelayOnStart_TextToSpeak": 0.3}}]}


def flak_gun(lv, name, x, z, gun_down, line):
    """A flak gun in the snow: a fuel drum's blast beside it wrecks it (the intact gun goes, hull
    and barrel wrecks and a fire stay) and its sweep takes the crew near it."""
    intact = part(lv, "Intact Gun", [0, 0.8, 0], (1.8, 1.6, 3.8), METAL, layer=18, tag="Metal", trigger=True, children=[
        part(lv, "Barrel", [0, 0.9, 2.2], (0.25, 0.25, 3.4), (0.3, 0.33, 0.26, 1), layer=18, tag="Metal", trigger=True,
             rotation=[-35, 0, 0])])
    hull = part(lv, "Hull Wreck", [0, 0.35, 0], (2.0, 0.7, 3.6), WRECK, tag="Metal", active=False)
    barrel = part(lv, "Turret Wreck", [1.4, 0.3, 1.2], (0.3, 0.3, 3.0), WRECK, tag="Metal", rotation=[0, 35, 70],
                  active=False)
    fire = {"id": lv.id(), "name": "Fire", "position": [0, 1.2, 0], "active": False, "components": [FIRE]}
    net = part(lv, "Snow Net", [0, 2.5, 0], (3.2, 0.08, 4.8), (0.85, 0.87, 0.9, 1), layer=2, trigger=True)
    arrow = part(lv, "Arrow", [0, 3.6, 0], (0.5, 0.5, 0.5), (0.9, 0.15, 0.1, 1), layer=2, trigger=True)
    gun = {"id": lv.id(), "name": name, "tag": "Flak88", "layer": 18, "position": lv.at(x, z),
           "rotation": [0, lv.facing((x, z), (0, 0)), 0], "components": [
               {"type": "BoxCollider", "fields": {"size": [2.2, 2.0, 4.2], "center": [0, 1.0, 0]}}],
           "children": [net, intact, hull, barrel, fire, arrow]}
    gun["components"].append({"type": "DestroyTank", "fields": {
        "DestroyBody": {"ref": hull["id"]}, "DestroyedTurret": {"ref": barrel["id"]}, "Fire": {"ref": fire["id"]},
        "ArrowObj": {"ref": arrow["id"]}, "BlastForce": False, "EnablePoint": {"ref": gun_down["id"]},
        "PlayerSpeakOnDestroy": True, "PlayerSpeak": {"ref": line["id"]}, "DestroyObj": {"ref": intact["id"]}}})
    return gun


def build(lv):
    relief = [lv.enemy("Left Gun Relief", -16, 40, active=False), lv.enemy("Right Gun Relief", 17, 44, active=False),
              lv.enemy("Tanker Relief", 6, 52, active=False)]
    men = [lv.enemy("Sentry Left", -5, 17), lv.enemy("Sentry Right", 7, 19),
           lv.enemy("Left Gun Crew 1", -10, 33.5), lv.enemy("Left Gun Crew 2", -14, 31),
           lv.enemy("Right Gun Crew 1", 11, 37), lv.enemy("Right Gun Crew 2", 15, 38),
           lv.enemy("Tanker Guard", 0, 44)] + relief
    flak_line = speech(lv, "speech_level14_flak", "speech_level14_flak", "level14_flak", 0, 30)
    speech_group = lv.group_of("Speech", [flak_line])

    left_line, left_tick = target_line(lv, "Left Gun Line", -12, "level14_objective_flak", "Destroy the flak gun")
    right_line, right_tick = target_line(lv, "Right Gun Line", -70, "level14_objective_flak", "Destroy the flak gun")
    tanker_line, tanker_tick = target_line(lv, "Tanker Line", -128, "level14_objective_tanker",
                                           "Blow up the fuel tanker", hidden_by_alpha=False)
    hud = {"id": lv.id(), "name": "Targets HUD", "components": [{"type": "Canvas"}, {"type": "CanvasGroup",
                                                                                  "fields": {"alpha": 1}}],
           "children": [{"id": lv.id(), "name": "Targets", "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                    "anchoredPosition": [40, -360], "sizeDelta": [560, 190],
                                                    "pivot": [0, 1]}},
               {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
               "children": [left_line, right_line, tanker_line]}]}

    def gun_down(name, mark, soldier):
        return {"id": lv.id(), "name": name, "active": False, "components": [
            {"type": "GunRestAnimation", "fields": {"CanvasObj": {"ref": mark["id"]}, "EnableObj": {"ref": soldier["id"]},
                                                    "DisableObjs": []}}]}
    left_down = gun_down("Left Gun Down", left_tick, relief[0])
    right_down = gun_down("Right Gun Down", right_tick, relief[1])
    guns = lv.group_of("Battery", [
        flak_gun(lv, "Left Flak Gun", -12, 31, left_down, flak_line),
        flak_gun(lv, "Right Flak Gun", 13, 36, right_down, flak_line), left_down, right_down])
    drums = lv.group_of("Fuel Drums", [
        {"id": lv.id(), "prefab": "props/OilDrum", "name": "Left Drum", "position": lv.at(-9.5, 30, 0.5)},
        # behind its gun and wall: only the right flank sees it
        {"id": lv.id(), "prefab": "props/OilDrum", "name": "Right Drum", "position": lv.at(15.2, 38.2, 0.5)}])

    tanker_wreck = part(lv, "Tanker Wreck", [0, -0.6, 0], (2.4, 1.0, 5.2), WRECK, tag="Metal", active=False)
    tanker_fire = {"id": lv.id(), "name": "Fire", "position": [0, 0.4, 0], "active": False, "components": [FIRE]}
    tanker = {"id": lv.id(), "name": "Fuel Tanker", "tag": "Metal", "layer": 18, "position": lv.at(3, 47, 1.1),
              "rotation": [0, lv.turn(75), 0], "components": [
                  {"type": "BoxCollider", "fields": {"size": [2.2, 2.2, 5.5]}},
                  {"type": "MeshRenderer", "fields": {"color": [0.42, 0.45, 0.4, 1]}},
                  {"type": "ModelDestroy", "fields": {"DestroyBody": {"ref": tanker_wreck["id"]},
                                                      "Fire": {"ref": tanker_fire["id"]}, "Tanker": True,
                                                      "EnablePoint": {"ref": relief[2]["id"]},
                                                      "DisablePoint": {"ref": tanker_tick["id"]}}}],
              "children": [tanker_wreck, tanker_fire]}

    cover = lv.group_of("Cover", [
        lv.solid("Bank Left", "Dirt", -5, 15.5, (3.5, 1.0, 0.9), SNOWBANK, local_yaw=8),
        lv.solid("Bank Right", "Dirt", 7, 17.5, (3.2, 1.0, 0.9), SNOWBANK, local_yaw=-6),
        lv.solid("Left Gun Wall", "Dirt", -12, 27.5, (4.5, 0.9, 1.0), SNOWBANK, local_yaw=10),
        lv.solid("Right Gun Wall", "Dirt", 13, 32.5, (5, 1.3, 1.0), SNOWBANK, local_yaw=-5),
        lv.solid("Ammo Crates", "Wood", 5, 41, (2.0, 1.1, 1.2), WOOD, local_yaw=20),
        lv.solid("Start Rock", "Stone", 2, 6, (2.2, 1.1, 1.4), STONE),
        lv.solid("Fir Stump 1", "Wood", 17, 12, (1, 1.5, 1), WOOD),
        lv.solid("Fir Stump 2", "Wood", 21, 19, (1, 1.5, 1), WOOD),
        lv.solid("Fir Stump 3", "Wood", 24, 26, (1, 1.5, 1), WOOD),
        lv.cover_marker("Cover Bank Left", -5, 16.5), lv.cover_marker("Cover Bank Right", 7, 18.5),
        lv.cover_marker("Cover Left Gun", -12, 28.6), lv.cover_marker("Cover Right Gun", 13, 33.6),
        lv.cover_marker("Cover Crates", 5, 42.2)])
    flank = {"id": lv.id(), "name": "Flank Spot", "position": lv.at(23, 24)}
    allies = lv.group_of("Allies", [lv.ally("Gunner Scout 1", -3, -1.5), lv.ally("Gunner Scout 2", 3.5, -2)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 3.5, 4.8), lv.pickup("Health", "Health Kit", 22, 17)])
    enemies = lv.kill_all(men)
    return [enemies, guns, drums, tanker, cover, flank, allies, pickups, speech_group, hud]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_15/Enemies"
    hud = "Level_15/Targets HUD/Targets"
    s.expect_count(10.6, g, 10)
    s.expect(10.6, f"{hud}/Left Gun Line/Tick", field="CanvasGroup.alpha", equals=0)
    s.expect(10.6, f"{hud}/Right Gun Line/Tick", field="CanvasGroup.alpha", equals=0)
    s.expect(10.6, f"{hud}/Tanker Line/Tick", active=False)
    for name in ("Left Gun Relief", "Right Gun Relief", "Tanker Relief"):
        s.expect(10.6, f"{g}/{name}", active=False)
    # the sentries in front first
    t = s.shoot_nearest(11.0, g, 6)
    # the left gun by its drum
    s.aim_at(t, "Level_15/Fuel Drums/Left Drum")
    s.tap(t + 0.4)
    t += 2.0
    s.expect(t, "Level_15/Battery/Left Flak Gun", field="DestroyTank.Destroyed", equals=True)
    s.expect(t, f"{hud}/Left Gun Line/Tick", field="CanvasGroup.alpha", equals=1)
    s.expect(t, f"{g}/Left Gun Relief", active=True)
    s.expect(t, "Level_15/Battery/Right Flak Gun", field="DestroyTank.Destroyed", equals=False)
    # the tanker: one shot
    s.aim_at(t, "Level_15/Fuel Tanker")
    s.tap(t + 0.4)
    t += 1.0
    s.expect(t, "Level_15/Fuel Tanker", active=False)
    s.expect(t, f"{hud}/Tanker Line/Tick", active=True)
    s.expect(t, f"{g}/Tanker Relief", active=True)
    t = s.shoot_nearest(t, g, 8)
    s.reload(t)
    t += 2.8
    # round by the fir stumps until the right gun's drum shows behind it
    s.aim_at(t, "Level_15/Flank Spot")
    t = s.walk(t + 0.2, 3.0)
    s.aim_at(t + 0.2, "Level_15/Fuel Drums/Right Drum")
    s.tap(t + 0.6)
    s.aim_at(t + 1.0, "Level_15/Fuel Drums/Right Drum")
    s.tap(t + 1.4)
    t += 3.0
    s.expect(t, "Level_15/Battery/Right Flak Gun", field="DestroyTank.Destroyed", equals=True)
    s.expect(t, f"{hud}/Right Gun Line/Tick", field="CanvasGroup.alpha", equals=1)
    s.expect(t, f"{g}/Right Gun Relief", active=True)
    for burst in range(3):
        t = s.shoot_nearest(t, g, 10)
        s.reload(t)
        t += 2.8
    s.expect_count(t, g, 0)
    return s.won(t).steps
