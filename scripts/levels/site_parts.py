"""The pieces the snow sites of levels 21 and 27 share: the holder the downloaded objective lands
in, the text blocks and top-of-screen hint of their objectives, and the panel of their lines."""


def objective_holder(lv):
    """The id of the group's child 1, where the set-up puts the downloaded objective."""
    return 10000 + lv.n * 10 + 2


def text_block(lv, name, key, pos, size, anchor, font=32, active=True):
    o = {"id": lv.id(), "name": name,
         "components": [{"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                             "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                             "pivot": [0.5, 1]}},
                        {"type": "Text", "fields": {"text": "", "fontSize": font}},
                        {"type": "Localize", "fields": {"localizationKey": key}}]}
    if not active:
        o["active"] = False
    return o


def hint(lv, key):
    """The banner at the top of the screen while a point is shown."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel",
         "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                             "anchoredPosition": [0, -40], "sizeDelta": [760, 70],
                                                             "pivot": [0.5, 1]}},
                        {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
         "children": [text_block(lv, "Text", key, (0, 0), (740, 60), (0.5, 0.5))]}]}


def mission_canvas(lv, lines):
    """The objective panel at the top left; `lines` gives its lines once the panel's ids are taken."""
    canvas_id, panel_id, lines_id = lv.id(), lv.id(), lv.id()
    return {"id": canvas_id, "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": panel_id, "name": "Objective Panel", "active": False,
         "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                             "anchoredPosition": [40, -120], "sizeDelta": [480, 80],
                                                             "pivot": [0, 1]}},
                        {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lines_id, "name": "Lines", "children": lines()}]}]}


def line(lv, line_id, name, key):
    """An objective's line of the panel: its done text and its go-on text, both hidden at first."""
    return {"id": line_id, "name": name, "children": [
        text_block(lv, "Done", key, (0, -10), (460, 60), (0.5, 1), active=False),
        text_block(lv, "Go On", key, (0, -10), (460, 60), (0.5, 1), active=False)]}
