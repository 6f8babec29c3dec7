"""Parts the desert levels share: the hint line shown while a point of an objective chain is up,
the objective panel's lines (texts from existing localisation keys), the extraction point, the
switch that hides the content bundle's model with its target, and the end of a fight in a script."""


def rect(anchor, pos, size, pivot):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                "pivot": list(pivot)}}


def text(key):
    return [{"type": "Text", "fields": {"text": "", "fontSize": 32}},
            {"type": "Localize", "fields": {"localizationKey": key}}]


def hint(lv, key):
    """The line at the top of the screen while a point of the chain is shown."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [rect((0.5, 1), (0, -40), (760, 70), (0.5, 1)),
                                                       {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
         "children": [{"id": lv.id(), "name": "Text",
                       "components": [rect((0.5, 0.5), (0, 0), (740, 60), (0.5, 0.5)), *text(key)]}]}]}


def objective_line(lv, name, key):
    """A line of the objective panel: child 0 shows when it ends the level, child 1 when the chain goes on."""
    line = {"id": lv.id(), "name": name, "children": []}
    for child in ("Done", "Go On"):
        line["children"].append({"id": lv.id(), "name": child, "active": False,
                                 "components": [rect((0.5, 1), (0, -10), (460, 60), (0.5, 1)), *text(key)]})
    return line


def mission_canvas(lv, lines):
    return {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Objective Panel", "active": False,
         "components": [rect((0, 1), (40, -120), (480, 80), (0, 1)),
                        {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": list(lines)}]}]}


def extraction_point(lv, at, line):
    """An extraction zone, hidden until the chain reaches it; entering it is the chain's last step."""
    return {"id": lv.id(), "name": "Extraction", "active": False, "position": lv.at(*at), "children": [
        {"id": lv.id(), "name": "Zone", "position": [0, 1.5, 0], "layer": 2,
         "components": [{"type": "BoxCollider", "fields": {"size": [4, 3, 4], "isTrigger": True}},
                        {"type": "MeshRenderer", "fields": {"color": [0.2, 0.5, 0.9, 0.35]}},
                        {"type": "PointCollision", "id": lv.id(),
                         "fields": {"Objective_Which_Is_Completed": {"ref": line["id"]}}}],
         "children": [hint(lv, "obj11_reach_extraction")]}]}


def objective_holder(lv):
    """The group's child 1, where the set-up puts the content bundle's objective (ids as
    scripts/menu_scenes.py gives them)."""
    return {"ref": 10000 + lv.n * 10 + 2}


def on_target_down(lv, name, enable, hide):
    """Switched on when a target goes: shows `enable` and hides the `hide` refs (the bundle's model
    goes with the target it stands on)."""
    mark_id = lv.id()
    return {"id": lv.id(), "name": name, "active": False,
            "components": [{"type": "GunRestAnimation",
                            "fields": {"CanvasObj": {"ref": mark_id}, "EnableObj": enable or {"ref": mark_id}, "DisableObjs": list(hide)}}],
            "children": [{"id": mark_id, "name": "Mark", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}]}]}


def hunt(s, t, group, rounds, height=0.9):
    """The end of a fight the way a player finishes it: reload, turn to the nearest one left, a few
    steps towards him, four shots; `rounds` times (rounds with nobody left change nothing).
    Returns the end time."""
    for _ in range(rounds):
        s.reload(t)
        s.aim_nearest_enemy(t + 2.0, group)
        t = s.walk(t + 2.2, 0.8)
        t = s.shoot_nearest(t + 0.2, group, 4, height=height)
    return t
