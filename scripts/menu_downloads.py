"""The main menu's content-bundle objects, for scripts/menu_scenes.py: the loader, the two
download-panel holders, the download indicator, the weapons' download and acquire buttons, the
weapon and level download prompts with their progress and not-connected panels, and the hand
anchors the downloaded arm models go to.

add_downloads(scope, helpers) takes main_menu()'s locals and menu_scenes' globals (its builders and
id counter), puts the panels into the menu's tree and returns the root objects to add to the scene."""

# Download name, the object names' prefix, and the showcase entry its acquire button shows
# (primary list button or pistol list button).
WEAPONS = [("PPSH", "PPSH", False, 5), ("Shootgun", "ShootGun", False, 6), ("Sten", "Sten", False, 7),
           ("Stg", "Stg", False, 8), ("Bar", "Bar", False, 9), ("Fg42", "FG42", False, 10),
           ("Mg42", "MG42", False, 11), ("Luger", "Luger", True, 3), ("Dualcolt", "DualColt", True, 2)]
LABELS = {"PPSH": "PPSH", "Shootgun": "Trench Gun", "Sten": "Sten", "Stg": "STG 44", "Bar": "Bar", "Fg42": "FG 42",
          "Mg42": "MG 42", "Luger": "Luger", "Dualcolt": "Dual Colts"}


def add_downloads(scope, helpers):
    obj, comp, ref, label, button, rt, rt_full, call, find_comp = (
        helpers[n] for n in ("obj", "comp", "ref", "label", "button", "rt", "rt_full", "call", "find_comp"))

    def plain_panel(name, children, size=(1000, 520)):
        return obj(name, [rt((0, 0), size), comp("Image", {"color": [0.08, 0.1, 0.09, 0.98]}),
                          comp("CanvasGroup", {"alpha": 1, "interactable": True}), comp("GraphicRaycaster")],
                   children, active=False)

    def bar(name, width):
        fill = comp("Image", {"color": [0.85, 0.62, 0.16, 1], "fillAmount": 0})
        return obj(name, [rt((0, 0), (0, 0), (0, 0), (0, 0.5), (1, 1)), fill]), fill

    def progress_panel(name, text_key):
        b, fill = bar("Bar", 700)
        frame = obj("Bar Frame", [rt((0, -40), (700, 36)), comp("Image", {"color": [0.2, 0.2, 0.2, 1]})], [b])
        text = label("Progress", "0", (0, 60), (700, 80), 48)
        p = plain_panel(name, [label("Title", "Downloading new weapons and levels", (0, 180), (900, 90), 56, text_key), frame, text],
                        (1000, 460))
        return p, fill, find_comp(text, "Text")

    holder = obj("Download Holder", [])         # the menu holder: this scene's references
    panels_holder = obj("Download Panels", [])  # the persistent holder: copies them on creation
    loader = obj("Bundle Loader", [])

    # the main menu's download indicator, with the automatic download's own bar
    indicator_bar, indicator_fill = bar("Bar", 400)
    indicator = obj("DownloadingMainMenuObj", [rt((560, -470), (620, 80)), comp("Image", {"color": [0, 0, 0, 0.6]})], [
        label("Text", "Downloading new weapons and levels", (0, 14), (600, 40), 28, "downloading"),
        obj("Bar Frame", [rt((0, -22), (400, 14)), comp("Image", {"color": [0.2, 0.2, 0.2, 1]})], [indicator_bar])])
    scope["main_menu_panel"].setdefault("children", []).append(indicator)

    # the weapon download prompt, its progress and the not-connected and memory panels
    yes = button("Yes", "Yes", (-200, -150), (300, 100), [call(holder, "YesButtonFunc")], "yes")
    no = button("No", "No", (200, -150), (300, 100), [call(holder, "NoButton")], "no")
    prompt = plain_panel("DownloadThisWeapon_Panel", [
        label("Title", "Download this weapon?", (0, 120), (900, 90), 56, "downloadweapon"), yes, no])
    progress, progress_fill, progress_text = progress_panel("ProgressBar_Panel", "downloading")
    offline = plain_panel("NotConnectedToTheInternet", [
        label("Title", "No internet connection", (0, 120), (900, 90), 56, "nointernet"),
        button("Close", "Close", (0, -150), (300, 100), [call(holder, "CloseButtonForInternetCheckPanel")], "close")])
    memory = plain_panel("NotEnoughMemoryInMobile", [
        label("Title", "Not enough free memory", (0, 120), (900, 90), 56, "nomemory"),
        button("Close", "Close", (0, -150), (300, 100), [call(panels_holder, "CloseButtonForFreeUpMemoryCheckPanel")],
               "close")])

    # a column of the downloadable weapons on each weapon page, under the stat panel and clear of
    # the weapon list: download, or (once here) acquire
    primary_show, pistol_show = scope["primary_show"], scope["pistol_show"]
    weapon_buttons = {}
    columns = {False: [], True: []}
    for name, prefix, pistol, entry in WEAPONS:
        y = 175 - 25 * len(columns[pistol])
        show = pistol_show if pistol else primary_show
        method = "WeaponActive2" if pistol else "WeaponActive"
        download = button(f"{prefix}_DownloadButton", f"{LABELS[name]}: download", (0, y), (330, 46),
                          [call(holder, "WeaponDownloadButton", name)], None, 20, color=(0.3, 0.22, 0.1, 0.95))
        acquire = button(f"{prefix}_AcquireButton", LABELS[name], (0, y), (330, 46), [call(show, method, entry)],
                         None, 20, active=False)
        columns[pistol] += [download, acquire]
        weapon_buttons[prefix] = (download, acquire)
    for pistol, page in ((False, scope["primary_page"]), (True, scope["pistol_page"])):
        page.setdefault("children", []).append(obj("Downloads", [rt((720, -372), (340, 360))], columns[pistol]))
    scope["weapon_selection"].setdefault("children", []).extend([prompt, progress, offline, memory])

    # the level download: a button on the soldier list, its prompt, progress and not-connected panels
    soldier_list = scope["soldier_list"]
    level_buttons = [ref(e) for e in scope["soldier_items"]]
    level_prompt = plain_panel("DownloadLevels_Panel", [
        label("Title", "Download levels 22 to 36?", (0, 120), (900, 90), 56, "downloadlevels"),
        button("Yes", "Yes", (-200, -150), (300, 100), [call(holder, "YesLevelButtonFunc")], "yes"),
        button("No", "No", (200, -150), (300, 100), [
            {"target": {"ref": 0}, "method": "SetActive", "arg": False},
            call(holder, "AcitiveAllButtons_InLevelSelectionPanel")], "no")])
    find_comp(level_prompt["children"][2], "Button")["fields"]["onClick"][0]["target"] = ref(level_prompt)
    level_progress, level_fill, level_text = progress_panel("ProgressBar_Panel2", "downloading")
    level_offline = plain_panel("NotConnectedToTheInternet2", [
        label("Title", "No internet connection", (0, 120), (900, 90), 56, "nointernet"),
        button("Close", "Close", (0, -150), (300, 100), [call(holder, "AcitiveAllButtons_InLevelSelectionPanel")],
               "close")])
    close = find_comp(level_offline["children"][1], "Button")["fields"]["onClick"]
    close.insert(0, {"target": ref(level_offline), "method": "SetActive", "arg": False})
    level_download = button("DownloadingLevelButton", "Download levels 22-36", (600, -340), (460, 100), [
        {"target": ref(level_prompt), "method": "SetActive", "arg": True},
        call(holder, "DeacitiveAllButtons_InLevelSelectionPanel")], "downloadlevelsbutton",
        color=(0.3, 0.22, 0.1, 0.95))
    soldier_list["children"] += [level_download, level_prompt, level_progress, level_offline]

    # the downloaded arm models go into the hands of the weapon pages' soldier, beside the weapons
    # he already holds
    def find_named(o, name):
        if o.get("name") == name:
            return o
        for c in o.get("children", []):
            found = find_named(c, name)
            if found:
                return found
        return None
    # The arm models' placements are made for a hand five times this soldier's size, held about
    # (1.3, -1.9, 0) and (-0.2, 0.7, 0.2) off the anchor: each hand gets an anchor of that scale
    # that brings them to the grip.
    hand_primary = obj("Downloaded Arms", [], position=[-0.26, 0.38, 0], scale=[0.2, 0.2, 0.2])
    hand_secondary = obj("Downloaded Arms", [], position=[0.04, -0.14, -0.05], scale=[0.2, 0.2, 0.2])
    for hand, anchor in (("Hand_PrimaryWeapon", hand_primary), ("Hand_SecondaryWeapon", hand_secondary)):
        find_named(scope["kennel_world"], hand).setdefault("children", []).append(anchor)

    fields = {"ProgressText": {"ref": progress_text["id"]}, "ProgressBar": {"ref": progress_fill["id"]}}
    for prefix in ("PPSH", "ShootGun", "Sten", "Stg", "Bar", "FG42", "MG42", "Luger", "DualColt"):
        fields[f"{prefix}_DownloadButton"] = ref(weapon_buttons[prefix][0])
    for prefix in ("PPSH", "ShootGun", "Sten", "Stg", "Bar", "FG42", "MG42", "Luger", "DualColt"):
        fields[f"{prefix}_AcquireButton"] = ref(weapon_buttons[prefix][1])
    weapon_page_buttons = [find_child_button(scope["primary_show"], "Select"),
                           find_child_button(scope["pistol_show"], "Select")]
    fields.update({
        "DownloadThisWeapon_Panel": ref(prompt), "ProgressBar_Panel": ref(progress), "YesButton": ref(yes),
        "Hand_PrimaryWeapon": ref(hand_primary), "Hand_SecondaryWeapon": ref(hand_secondary),
        "NotConnectedToTheInternet": ref(offline), "NotEnoughMemoryInMobile": ref(memory),
        "ProgressText2": {"ref": level_text["id"]}, "ProgressBar2": {"ref": level_fill["id"]},
        "NotConnectedToTheInternet2": ref(level_offline), "DownloadLevels_Panel": ref(level_prompt),
        "ProgressBar_Panel2": ref(level_progress),
        "PrimaryWeapon_SelectButtonScript": ref(primary_show), "SecondaryWeapon_SelectButtonScript": ref(pistol_show),
        "WeaponPanelButtons": [ref(b) for b in weapon_page_buttons if b],
        "DownloadingLevelButton": ref(level_download), "LevelSelectionButton": level_buttons,
        "SoldierModelParts": [ref(scope["soldier_model"])], "DownloadingMainMenuObj": ref(indicator)})
    holder["components"].append(comp("LoadAddressables_Ref", fields))
    panels_holder["components"].append(comp("LoadAddressables"))
    loader["components"].append(comp("AssetBundleSceneLoader", {"progressbar": {"ref": indicator_fill["id"]}}))
    # The menu holder first, so the persistent holder's creation finds this scene's references.
    return [holder, panels_holder, loader]


def find_child_button(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    return None
