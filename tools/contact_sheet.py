#!/usr/bin/env python3
"""Renders contact sheets of the game, headless: every screen a player meets, and every item of every group on
each doll that wears it, framed by that group's camera preset. Look at the sheets before and after a change to
the art, the layout or the framing.

    python3 tools/contact_sheet.py [--game build/atelier-duo] [--out build/sheets] [--lang en|ru]

Writes <out>/<lang>/screens.png and <out>/<lang>/<doll>.png (the single frames are kept beside them). Needs
ImageMagick's montage."""
import argparse
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SEL = "Canvas/PanelDollSelection"
GROUPS = "Canvas/ScrollRectItemGroups/PanelItemGroups"
ITEMS = "Canvas/ScrollRectItems/PanelItems"
# Groups whose items replace something the doll always wears: after the sheet the first item goes back on.
KEEP_ONE = ("Hair", "Brows", "Eyes", "Lips")


def start_couple(girl, city="Paris"):
    return [f"tap {SEL}/GirlsList/ScrollGirls/Content/Girl{girl}", "frames 2",
            f"tap {SEL}/WinPreview/Window/BtnYes", "frames 2", f"tap {SEL}/BtnGo", "frames 2",
            f"tap {SEL}/PanelEnumCityes/Window/BtnCity{city}", "frames 2",
            f"tap {SEL}/PanelEnumCityes/Window/BtnOkCity", "wait 0.5"]


def click(path):
    return f"call {path} Button Click"


def group_shots(prefix, groups):
    """Every item of each group in turn, each in its group's framing."""
    lines = []
    for gi, (name, count) in enumerate(groups):
        lines += [click(f"{GROUPS}/BtnItemGroup{gi}"), "wait 0.5"]
        for k in range(count):
            lines += [click(f"{ITEMS}/BtnItem{k}"), "wait 0.3", f"screenshot {prefix}_{gi:02d}_{name}_{k}.png"]
        # Off again, so the next group is seen on a doll that is not wearing everything at once.
        last = f"{ITEMS}/BtnItem{count - 1}"
        lines += [click(f"{ITEMS}/BtnItem0") if name.split("_")[0] in KEEP_ONE else click(last), "frames 2"]
    return lines


def screens_script():
    s = ["wait 1", "screenshot s01_preloader.png", "wait 4.5", "screenshot s02_girl_list.png",
         f"tap {SEL}/GirlsList/ScrollGirls/Content/Girl2", "wait 0.5", "screenshot s03_preview.png",
         f"tap {SEL}/WinPreview/Window/BtnYes", "wait 0.3", "screenshot s04_girl_chosen.png",
         f"tap {SEL}/BtnGo", "wait 0.5", "screenshot s05_cities.png",
         f"tap {SEL}/PanelEnumCityes/Window/BtnCityParis", "wait 0.3", "screenshot s06_city_chosen.png",
         f"tap {SEL}/PanelEnumCityes/Window/BtnOkCity", "wait 1", "screenshot s07_dressing.png",
         click("Canvas/TopBar/BtnGirl"), "wait 0.5", "screenshot s08_full_view.png",
         click("Canvas/TopBar/BtnBoy"), "wait 0.5", "screenshot s09_boy_tabs.png",
         click("Canvas/TopBar/BtnGirl"), "wait 0.5",
         # A complete outfit: a top, trousers, shoes; the rate button shows.
         click(f"{GROUPS}/BtnItemGroup6"), "wait 0.4", click(f"{ITEMS}/BtnItem2"),
         click(f"{GROUPS}/BtnItemGroup10"), "wait 0.4", click(f"{ITEMS}/BtnItem1"),
         click(f"{GROUPS}/BtnItemGroup11"), "wait 0.4", click(f"{ITEMS}/BtnItem1"), "wait 0.5",
         "screenshot s10_rate_offered.png",
         click("Canvas/TopBar/BtnGirl"), "wait 0.5", "screenshot s11_full_dressed.png",
         click("Canvas/TopBar/BtnInfo"), "wait 0.3", "screenshot s12_info.png",
         click("Canvas/PanelInfo/Window/BtnClose"), "wait 0.3",
         "tap Canvas/BtnRate", "wait 4", "screenshot s13_rating.png",
         "tap Canvas/PanelRate/Window/BtnCouples", "wait 3", "screenshot s14_couples_one.png",
         f"tap {SEL}/CouplesList/ScrollCouples/Content/Plus", "wait 0.3", "screenshot s15_new_couple.png"]
    s += start_couple(3, "London")[:-1] + ["wait 1", 'call "Main Camera" GameDressUp BtnEndOfRate', "wait 1.5",
                                           "screenshot s16_couples_two.png",
                                           f"hold {SEL}/CouplesList/ScrollCouples/Content/Podium0/BtnCouple 0.7", "wait 0.2",
                                           "screenshot s17_trash.png",
                                           f"tap {SEL}/CouplesList/ScrollCouples/Content/Podium0/BtnDelete", "wait 0.3",
                                           "screenshot s18_delete_dialog.png",
                                           f"tap {SEL}/DialogDeleteCouple/Window/BtnNo", "wait 0.3",
                                           "screenshot s19_after_keep.png"]
    s += [f"tap {SEL}/BtnAwards", "wait 1", "screenshot s20_rewards.png", click("Canvas/PanelBGRewards/BtnClose"), "wait 0.5",
          f"tap {SEL}/CouplesList/ScrollCouples/Content/Podium0/BtnCouple", "wait 0.5", "screenshot s20_city_saved_couple.png",
          f"tap {SEL}/PanelEnumCityes/Window/BtnCityParis", "wait 0.2",
          f"tap {SEL}/PanelEnumCityes/Window/BtnOkCity", "wait 0.8",
          click("Canvas/TopBar/BtnHome"), "wait 1.5", "screenshot s21_start.png", "quit"]
    return s


def doll_script(girl, groups, boy_groups):
    s = ["wait 5.3"] + start_couple(girl) + group_shots(f"girl{girl}", groups)
    if boy_groups:
        s += [click("Canvas/TopBar/BtnBoy"), "wait 0.5"] + group_shots("boy", boy_groups)
    return s + ["quit"]


def run(game, lang, work, name, lines):
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, name + ".script")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    data = os.path.join(work, "data-" + name)
    shutil.rmtree(data, ignore_errors=True)
    r = subprocess.run([game, "--headless", "--fresh", "--data-dir", data, "--pictures-dir", os.path.join(work, "pictures"),
                        "--lang", lang, "--seed", "7", "--script", script], cwd=work, capture_output=True, text=True)
    if r.returncode != 0:
        sys.stderr.write(r.stdout[-2000:] + r.stderr[-2000:])
        raise SystemExit(f"{name}: the game exited with {r.returncode}")


def montage(work, pattern_prefix, out, columns):
    shots = sorted(f for f in os.listdir(work) if f.startswith(pattern_prefix) and f.endswith(".png"))
    if not shots:
        return
    subprocess.run(["montage", "-font", "DejaVu-Sans", "-pointsize", "11", "-label", "%t"] + [os.path.join(work, f) for f in shots] +
                   ["-tile", f"{columns}x", "-geometry", "180x320+4+4", "-background", "#303030", "-fill", "white", out], check=True)
    print(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "atelier-duo"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "sheets"))
    ap.add_argument("--lang", default="en")
    ap.add_argument("--only", choices=["screens", "dolls"])
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    with open(os.path.join(ROOT, "data", "art", "items", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    girl_groups = [(g["name"], len(g["items"])) for g in manifest["groups"] if g.get("doll", "girl") == "girl"]
    boy_groups = [(g["name"], len(g["items"])) for g in manifest["groups"] if g.get("doll") == "boy"]
    girls = [d for d in manifest["dolls"] if d["kind"] == "girl"]
    work = os.path.join(os.path.abspath(a.out), a.lang)
    if os.path.isdir(work):
        for f in os.listdir(work):
            if f.endswith(".png"):
                os.remove(os.path.join(work, f))
    if a.only in (None, "screens"):
        run(game, a.lang, work, "screens", screens_script())
        montage(work, "s", os.path.join(work, "screens.png"), 7)
    if a.only in (None, "dolls"):
        for i in range(1, len(girls) + 1):
            run(game, a.lang, work, f"girl{i}", doll_script(i, girl_groups, boy_groups if i == 1 else []))
            montage(work, f"girl{i}_", os.path.join(work, f"sheet_girl{i}.png"), 12)
        montage(work, "boy_", os.path.join(work, "sheet_boy.png"), 10)


if __name__ == "__main__":
    main()
