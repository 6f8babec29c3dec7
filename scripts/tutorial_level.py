"""Writes the tutorial of soldier level 1 into the group Level_1 of scene "1" (ids 20000-20999)."""
import json

PATH = 'content/scenes/1.scene.json'
TUTORIAL_ID = 20000


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def image(color):
    return {"type": "Image", "fields": {"color": list(color)}}


def text(t, size=32, color=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": list(color)}}


def label(oid, t, size=30):
    return {"id": oid, "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}, text(t, size)]}


HAND = {"type": "Animator", "fields": {"controller": {"asset": "anim/TutorialHand"}}}
POINTER_COLOUR = (1, 1, 1, 0.85)
RIGHT_BOTTOM, RIGHT_TOP = (1, 0), (1, 1)

# The HUD spots the tutorial points at (anchor, centre); the grenade and dog spots sit on the rig's buttons.
SPOTS = {
    "fire": (RIGHT_BOTTOM, (-70, 250)),
    "zoom": (RIGHT_BOTTOM, (-70, 370)),
    "jump": (RIGHT_BOTTOM, (-70, 490)),
    "run": (RIGHT_BOTTOM, (-190, 490)),
    "weapon": (RIGHT_TOP, (-70, -270)),
    "settings": (RIGHT_TOP, (-70, -150)),
    "knob": (RIGHT_TOP, (-300, -210)),
    "grenade": (RIGHT_BOTTOM, (-395, 135)),
    "dog": (RIGHT_BOTTOM, (-575, 135)),
}


def pointer(oid, name, spot, caption, extra=(), children=(), active=True, size=(100, 100), colour=POINTER_COLOUR):
    anchor, pos = SPOTS[spot]
    comps = [rect(anchor, pos, size), image(colour), *extra, HAND]
    kids = list(children) + ([label(oid + 1, caption, 20)] if caption else [])
    o = {"id": oid, "name": name, "components": comps, "children": kids}
    if not active:
        o["active"] = False
    return o


def sprites(oid):
    return {"type": "TouchButtonSprites", "id": oid}


def build():
    t = TUTORIAL_ID
    ptr = [
        {"id": t + 20, "name": "Joystick Hand", "active": False,
         "components": [rect((0, 0), (260, 240), (130, 130)), image((1, 0.85, 0.3, 1)), HAND],
         "children": [label(t + 21, "MOVE")]},
        {"id": t + 22, "name": "Look Hand", "active": False,
         "components": [rect((1, 0.5), (-480, -40), (130, 130)), image((1, 0.85, 0.3, 1)), HAND],
         "children": [label(t + 23, "LOOK")]},
        pointer(t + 24, "Fire Pointer", "fire", "FIRE", [sprites(t + 26)]),
        pointer(t + 27, "Zoom Pointer", "zoom", "ZOOM", [sprites(t + 29)]),
        pointer(t + 30, "Change Gun Pointer", "weapon", "WEAPON", [sprites(t + 32)]),
        pointer(t + 33, "Setting Pointer", "settings", "SETTINGS"),
        pointer(t + 35, "Sensitivity Pointer", "knob", "AIM"),
        pointer(t + 37, "Again Setting Pointer", "settings", None, children=[
            {"id": t + 38, "name": "Ring", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
                                                     "pivot": [0.5, 0.5]}}, image((1, 1, 1, 0.5))]}],
                active=False),
        pointer(t + 40, "Jump Pointer", "jump", "JUMP", [{"type": "Button"}]),
        {"id": t + 42, "name": "Spare Pointer", "active": False},
        pointer(t + 43, "Grenade Pointer", "grenade", None, [{"type": "Button", "fields": {"interactable": False}},
                                                             sprites(t + 45)], size=(170, 170), colour=(1, 1, 1, 0.25)),
        pointer(t + 46, "Dog Attack Tutorial Button", "dog", "DOG", size=(150, 150), extra= [{"type": "Button", "fields": {
            "onClick": [{"target": {"ref": t}, "method": "TimeLine_DogAttackButtonFunc"}]}}], active=False),
        {"id": t + 48, "name": "Dog Attack Hint", "active": False, "components": [
            rect((0.5, 0.5), (0, -220), (900, 70)), text("", 36, (1, 0.9, 0.4, 1))]},
    ]
    big = {"grenade": (190, 190), "dog": (190, 190)}
    hands, by_spot = [], {}
    for i, spot in enumerate(["fire", "zoom", "weapon", "settings", "knob", "grenade", "jump", "run", "dog"]):
        hand = {"id": t + 80 + i, "name": f"Hand {spot.title()}", "active": False,
                "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                                   "anchoredPosition": [-50, 0], "sizeDelta": [60, 60],
                                                                   "pivot": [0.5, 0.5]}},
                               image((1, 0.95, 0.8, 1)), HAND],
                "children": [label(t + 100 + i, "\u25b6", 40)]}
        hands.append(hand)
        by_spot[spot] = hand
    highlights = []
    for i, spot in enumerate(["fire", "zoom", "weapon", "settings", "grenade", "jump", "run", "dog"]):
        anchor, pos = SPOTS[spot]
        highlights.append({"id": t + 60 + i, "name": f"Highlight {spot.title()}", "active": False,
                           "components": [rect(anchor, pos, big.get(spot, (124, 124))), image((1, 0.85, 0.2, 0.45))],
                           "children": [by_spot[spot]]})
    knob_anchor, knob_pos = SPOTS["knob"]
    knob_hand = by_spot["knob"]
    knob_hand["components"][0] = rect(knob_anchor, (knob_pos[0] - 80, knob_pos[1]), (60, 60))
    canvas = {"id": t + 10, "name": "Tutorial Canvas", "active": False,
              "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
              "children": [
                  {"id": t + 11, "name": "Instruction Panel", "components": [
                      rect((0.5, 1), (0, -20), (900, 90), (0.5, 1)), image((0, 0, 0, 0.6))],
                   "children": [{"id": t + 12, "name": "Instruction", "components": [
                       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                            "anchoredPosition": [0, 0], "sizeDelta": [-40, -20],
                                                            "pivot": [0.5, 0.5]}},
                       text("", 30), {"type": "TypeWriterEffect", "id": t + 13, "fields": {"delay": 0.03}}]}]},
                  {"id": t + 14, "name": "Skip", "active": False, "components": [
                      rect((1, 1), (-40, -40), (180, 70), (1, 1)), image((0, 0, 0, 0.5))],
                   "children": [label(t + 15, "SKIP")]},
                  {"id": t + 16, "name": "Pointers", "children": ptr},
                  {"id": t + 17, "name": "Highlights", "children": highlights},
                  {"id": t + 18, "name": "Hands", "children": [knob_hand]},
              ]}
    world = {"id": t + 200, "name": "Tutorial World", "children": [
        {"id": t + 201, "prefab": "soldiers/EnemySoldier", "name": "Dog Target", "position": [3, 0, 20],
         "rotation": [0, 160, 0],
         # A lesson target: he stands still and does not shoot back.
         "overrides": [{"component": "EnemyAI", "fields": {"RunUpdate": False}}]},
        {"id": t + 202, "name": "Dog Target Marker", "active": False, "layer": 2, "position": [3, 2.4, 20],
         "scale": [0.3, 0.3, 0.3], "components": [{"type": "MeshRenderer", "fields": {"color": [0.9, 0.15, 0.1, 1]}}]},
        {"id": t + 203, "name": "Watch Spot", "position": [1, 0, 12], "rotation": [0, 14, 0]},
        {"id": t + 204, "name": "Dog Spot", "position": [-1, 0, 11]},
        # A short side shot of the dog's run while the player is taken to the watching spot.
        {"id": t + 205, "name": "Dog Attack Timeline", "active": False, "components": [
            {"type": "PlayableDirector", "id": t + 206, "fields": {
                "playableAsset": {"asset": "timelines/TutorialDogAttack"}, "playOnAwake": True,
                "bindings": [{"ref": t + 208}]}}],
         "children": [{"id": t + 208, "name": "Dog Attack Camera", "active": False, "position": [7, 1.8, 14],
                       "rotation": [6.3, -33.7, 0],
                       "components": [{"type": "Camera", "fields": {"depth": 6}}]}]},
    ]}
    clips = [{"asset": f"audio/voice/tutorial_{i}_en"} for i in range(14)]
    zh = [{"asset": f"audio/voice/tutorial_{i}_zh"} for i in range(11)]
    tutorial = {"id": t, "name": "Tutorial", "components": [
        {"type": "Text", "fields": {"text": ""}},
        {"type": "Localize", "id": t + 1, "fields": {"localizationKey": "movethejoystick"}},
        {"type": "TutorialHandling", "id": t + 2, "fields": {
            "ParentTutorialObj": {"ref": t + 10},
            "TextObj": {"ref": t + 12},
            "TutorialObjs": [{"ref": o["id"]} for o in ptr],
            "Text": [""] * 14,
            "Clips": clips,
            "ChineseClips": zh,
            "EnemyForDogAttack": {"ref": t + 201},
            "PointerForDogAttack": {"ref": t + 202},
            "FPSCam": {"ref": 10, "path": "Look Pivot"},
            "DisablingObjs": [],
            "DogIsInGame": True,
            "AllButtons": [{"ref": o["id"]} for o in highlights],
            "AllHands": [{"ref": o["id"]} for o in hands],
            "Timeline_For_DogAttack": {"ref": t + 205},
            "DogObj": {"ref": 15, "path": "Dog Model"},
            "DogPositionAfterEnemyAttack": {"ref": t + 204},
            "MoveBirdsObj": {"ref": 437},
            "ScareBirdsObj": {"ref": 436},
            "TutorialSkipButtonObj": {"ref": t + 14},
            "PlayerPos": {"ref": t + 203},
        }}]}
    return [tutorial, canvas, world]


def main():
    doc = json.load(open(PATH, encoding='utf-8'))
    level1 = next(o for o in doc['objects'] if o.get('name') == 'Level_1')
    kids = [c for c in level1.get('children', []) if not (TUTORIAL_ID <= c.get('id', 0) < TUTORIAL_ID + 1000)]
    level1['children'] = kids + build()
    with open(PATH, 'w', encoding='utf-8') as f:
        f.write(json.dumps(doc, indent=1) + "\n")


if __name__ == '__main__':
    main()
