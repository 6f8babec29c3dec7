"""The advert manager object of the menu scene, written into MainMenu by menu_scenes.main_menu().

Scene "1" keeps its own copy by hand with the same settings, so a level started on its own has one.
The unit identifiers are the simulated network's; a release build sets its own here.
"""

# The order of the first loads: the rewarded advert first, as the refill and points offers ask
# for it soonest; then the interstitial of the level ends, the menus' medium rectangle, the
# app-open advert and the small banner (2 s apart).
LOAD_ORDER = [4, 3, 2, 0, 1]


def manager_fields():
    return {
        "BannerID": ["banner-main"], "MRecID": ["mrec-main"], "InterstitialID": ["interstitial-main"],
        "RewardedID": ["rewarded-main"], "AppOpenID": ["appopen-main"],
        "isBanner": True, "isMRec": True, "isInterstitial": True, "isRewarded": True, "isAppOpen": True,
        "isAutoInitilize": True, "adLoadPriority": LOAD_ORDER, "isAutoReload": True,
        "isInterstitialReloadAfterShow": True, "isRewardedReloadAfterShow": True,
        "isAppOpenReloadAfterShow": True, "isDebugLog": False, "isBannerBG": True,
        # The available-memory gate reads the host's memory text: off, so runs do not depend on it.
        "isMemoryThreshold": False,
    }


def advert_manager(obj, comp, rt, label, name="Adverts"):
    """The advert manager's object: the manager, the supervisor hook and the banners' backgrounds.
    The menu's stays for the run beside each level scene's own "Adverts", so it has a name of its
    own (scripts tell the two apart by it)."""
    def background(name, size):
        # Hidden until an advert of its kind shows; the manager lays it out per position.
        return obj(name, [rt((0, 0), size, (0, 1), (0.5, 1)), comp("Image", {"color": [0.1, 0.1, 0.12, 0.85]})],
                   [label("AdTxt", "Ad", (0, 0), (60, 28), 20, color=[1, 1, 0.6, 1])], active=False)

    bg_parent = obj("BannerBGParent", [comp("Canvas")],
                    [background("BannerBG", (300, 60)), background("MRecBG", (300, 250))])
    return obj(name, [comp("AdsManager_Mediation", manager_fields()), comp("ANR_Handler_Code")], [bg_parent])
