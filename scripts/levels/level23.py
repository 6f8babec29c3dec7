"""Level 23, temperate: the radio dugout. Two guards hold a dugout in the field ahead; kill them,
hack the radio terminal inside to call for extraction, then hold the dugout while four men come
back across the field from the woods, and three more round the hedge on the left. When the truck
is due (45 s after the hack) the extraction point on the road behind the start opens; reaching it
ends the level.

The downloaded terminal model (the bundle's "1_level23_objective") lands where the terminal's
logic stands here; the logic carries its own stand-in box, so the level plays without it."""
import json
from pathlib import Path

from level_kit import HEDGE, SANDBAG, STONE, WOOD, Script

TERMINAL = (2.0, 20.0)        # the terminal, its screen towards the start
TERMINAL_YAW = 180
HOLD_SECONDS = 45
BUNDLE_MODEL = Path(__file__).resolve().parents[2] / "content" / "bundle" / "1_level23_objective.prefab.json"
HINT_PANEL = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [760, 70],
              "pivot": [0.5, 1]}
LINE_TEXT = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [460, 60],
             "pivot": [0.5, 1]}


def text(lv, name, key, rect, active=True):
    o = {"id": lv.id(), "name": name,
         "components": [{"type": "RectTransform", "fields": dict(rect)}, {"type": "Text", "fields": {"text": "", "fontSize": 32}},
                        {"type": "Localize", "fields": {"localizationKey": key}}]}
    if not active:
        o["active"] = False
    return o


def hint(lv, key):
    """The line at the top of the screen while its objective is shown."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [{"type": "RectTransform", "fields": dict(HINT_PANEL)},
                                                         {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
         "children": [text(lv, "Text", key, {**LINE_TEXT, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "anchoredPosition": [0, 0], "sizeDelta": [740, 60], "pivot": [0.5, 0.5]})]}]}


def objective_entry(lv, name, key):
    """A line of the objectives panel: child 0 when it ends the level, child 1 when the chain goes on."""
    return {"id": lv.id(), "name": name, "children": [text(lv, "Done", key, LINE_TEXT, False),
                                                      text(lv, "Go On", key, LINE_TEXT, False)]}


def mission_canvas(lv, entries):
    return {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Objective Panel", "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [40, -120],
                                                 "sizeDelta": [480, 80], "pivot": [0, 1]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": list(entries)}]}]}


def check_bundle_model(lv, path, at, yaw, what):
    """The downloaded model at `path` keeps its own world place: it must be `what`'s, at `at` turned
    by `yaw` in the start's frame."""
    model = json.loads(path.read_text(encoding="utf-8"))
    want = {"position": lv.at(*at), "rotation": [0, lv.turn(yaw), 0]}
    got = {k: model.get(k) for k in want}
    if got != want:
        raise SystemExit(f"level {lv.n}: {path.name} stands at {got}, {what} at {want}")


def build(lv):
    check_bundle_model(lv, BUNDLE_MODEL, TERMINAL, TERMINAL_YAW, "the terminal")
    terminal_line = objective_entry(lv, "Terminal", "obj11_terminal_done")
    extraction_line = objective_entry(lv, "Extraction", "obj11_extraction_done")

    screen_id = lv.id()
    radio_post = {"id": lv.id(), "name": "Radio Post", "children": [
        # The chain's own point: the terminal hands its completion to it.
        {"id": lv.id(), "name": "Zone", "components": [
            {"type": "PointCollision", "id": lv.id(), "fields": {"Objective_Which_Is_Completed": {"ref": terminal_line["id"]}}}],
         "children": [hint(lv, "obj11_hack_terminal")]},
        {"id": lv.id(), "name": "Terminal", "tag": "Usable", "position": lv.at(*TERMINAL, 0.55),
         "rotation": [0, lv.turn(TERMINAL_YAW), 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.1, 0.8]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.33, 0.32, 0.26, 1]}},
                        {"type": "HackSystem", "id": lv.id(), "fields": {
                            "Objective_Which_Is_Completed": {"ref": terminal_line["id"]},
                            "SystemOff": {"ref": screen_id}, "speed": 0.5}}],
         "children": [{"id": screen_id, "name": "Screen", "layer": 2, "position": [0, 0.3, 0.42],
                       "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.5, 0.3, 0.05]}},
                                      {"type": "MeshRenderer", "fields": {"color": [0.3, 0.9, 0.4, 1]}}]}]}]}

    counterattack = lv.group_of("Counterattack", [
        lv.enemy("Woods Rifleman 1", -9, 44, face=TERMINAL), lv.enemy("Woods Rifleman 2", -3, 47, face=TERMINAL),
        lv.enemy("Woods Rifleman 3", 5, 46, face=TERMINAL), lv.enemy("Woods Rifleman 4", 11, 42, face=TERMINAL)])
    # Eighteen seconds into the hold a second squad comes round the hedge on the left.
    second_wave = lv.group_of("Second Wave", [
        lv.enemy("Hedge Rifleman 1", -22, 30, face=TERMINAL), lv.enemy("Hedge Rifleman 2", -24, 25, face=TERMINAL),
        lv.enemy("Hedge Rifleman 3", -20, 36, face=TERMINAL)])
    second_wave["active"] = False
    zone_id = lv.id()
    timer = {"id": lv.id(), "name": "Truck Due", "components": [
        {"type": "PlayableDirector", "id": lv.id(), "fields": {
            "playableAsset": {"asset": "timelines/RadioDugoutHold"}, "playOnAwake": True, "extrapolationMode": 2,
            "bindings": [{"ref": second_wave["id"]}]}},
        {"type": "Timeline_Complete", "id": lv.id(), "fields": {"ObjectsYouWantToEnable": [{"ref": zone_id}]}}]}
    timer["components"][1]["fields"]["director"] = {"ref": timer["components"][0]["id"]}
    extraction = {"id": lv.id(), "name": "Extraction", "active": False, "children": [
        counterattack, second_wave, timer,
        {"id": zone_id, "name": "Zone", "layer": 2, "active": False, "position": lv.at(-3, -5, 1.5),
         "rotation": [0, lv.turn(0), 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [5, 3, 5], "isTrigger": True}},
                        {"type": "MeshRenderer", "fields": {"color": [0.2, 0.5, 0.9, 0.35]}},
                        {"type": "PointCollision", "id": lv.id(), "fields": {
                            "Objective_Which_Is_Completed": {"ref": extraction_line["id"]}}}],
         "children": [hint(lv, "obj11_reach_extraction")]}]}
    chain = {"id": lv.id(), "name": "Objective Chain",
             "components": [{"type": "PointsCollection", "id": lv.id(),
                             "fields": {"Points": [{"ref": radio_post["id"]}, {"ref": extraction["id"]}]}}],
             "children": [radio_post, extraction]}

    guards = lv.group_of("Guards", [lv.enemy("Dugout Guard Left", -3, 17.5), lv.enemy("Dugout Guard Right", 7, 18)])
    cover = lv.group_of("Cover", [
        lv.solid("Dugout Log Parapet", "Wood", 2, 23, (6.5, 1.1, 0.6), WOOD),
        lv.solid("Dugout Side West", "Wood", -1.2, 21, (0.5, 1.5, 4), WOOD),
        lv.solid("Dugout Side East", "Wood", 5.2, 21, (0.5, 1.5, 4), WOOD),
        lv.solid("Parapet West", "Dirt", -3, 24.5, (3.5, 1, 0.8), SANDBAG, local_yaw=-20),
        lv.solid("Parapet East", "Dirt", 7, 24.5, (3.5, 1, 0.8), SANDBAG, local_yaw=20),
        lv.solid("Roadside Wall", "Concrete", -4, 4, (4, 0.9, 0.5), STONE),
        lv.solid("Field Boulder", "Concrete", 5, 11, (1.6, 1.2, 1.4), STONE, local_yaw=30),
        lv.solid("Fallen Log", "Wood", -6, 36, (4, 0.8, 0.8), WOOD, local_yaw=15),
        lv.solid("Field Wall", "Concrete", 5, 35, (5, 1, 0.5), STONE, local_yaw=-10),
        lv.solid("Left Hedge", "Wood", -18, 30, (1.2, 1.8, 12), HEDGE),
        lv.solid("Sandbags West", "Dirt", -3, 15.8, (2.6, 1, 0.8), SANDBAG),
        lv.solid("Sandbags East", "Dirt", 7, 16.3, (2.6, 1, 0.8), SANDBAG, local_yaw=-10),
        lv.cover_marker("Cover 1", -3, 16.8), lv.cover_marker("Cover 2", 7, 17.3),
        lv.cover_marker("Cover 3", -6, 36.8, face=TERMINAL), lv.cover_marker("Cover 4", 5, 35.8, face=TERMINAL)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 4, 22), lv.pickup("Health", "Health Kit", 0, 21.8)])
    return [chain, guards, cover, pickups, mission_canvas(lv, [terminal_line, extraction_line])]


def script(lv):
    g = "Level_23/Objective Chain"
    s = Script(lv).briefing()
    s.expect(10.6, f"{g}/Radio Post/Zone/Hint", active=True)
    s.expect(10.6, f"{g}/Extraction", active=False)
    t = s.shoot_nearest(11.0, "Level_23/Guards", 6)
    # Up to the dugout; the terminal works while the player looks at it from arm's length.
    # The guards charge and fall anywhere between the start and the dugout: out to the right first,
    # clear of them, up past the far side of the field boulder, then on to the terminal.
    term = f"{g}/Radio Post/Terminal"
    for x, z, seconds in ((3.5, 0.0, 0.6), (6.8, 6.0, 1.0), (6.6, 13.0, 1.0)):
        t = s.walk_to(t + 0.1, term, seconds, offset=s.local_offset(x - TERMINAL[0], z - TERMINAL[1], -0.55))
    s.aim_at(t, term)
    t = s.walk(t, 1.6)
    s.aim_at(t + 0.2, f"{g}/Radio Post/Terminal")
    s.expect(t + 1.2, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    t += 3.0
    s.expect(t, f"{g}/Radio Post/Terminal", field="HackSystem.SystemHacked", equals=True)
    s.expect(t, f"{g}/Extraction", active=True)
    s.expect(t, f"{g}/Extraction/Zone", active=False)
    # The hold: the counterattack comes over the field; the truck is not there before its time.
    hack = t
    t = s.shoot_nearest(t + 1, f"{g}/Extraction/Counterattack", 14, every=1.2)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, f"{g}/Extraction/Counterattack", 10, every=1.2)
    s.expect(hack + 17, f"{g}/Extraction/Second Wave", active=False)
    s.expect(hack + 19, f"{g}/Extraction/Second Wave", active=True)
    t = s.shoot_nearest(max(t, hack + 20), f"{g}/Extraction/Second Wave", 14, every=1.2)
    s.expect(hack + HOLD_SECONDS - 2, f"{g}/Extraction/Zone", active=False)
    s.expect(hack + HOLD_SECONDS - 2, "FPS Player", field="FPSPlayer.hitPoints", above=50)
    s.expect(hack + HOLD_SECONDS + 1, f"{g}/Extraction/Zone", active=True)
    t = max(t, hack + HOLD_SECONDS + 1.2)
    s.aim_at(t, f"{g}/Extraction/Zone")
    t = s.walk(t + 0.2, 6)
    s.expect(t + 0.5, f"{g}/Extraction/Zone", active=False)
    return s.won(t + 4).steps
