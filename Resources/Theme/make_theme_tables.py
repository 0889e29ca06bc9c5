#!/usr/bin/env python3
"""Writes the light and dark theme tables of the bundle from theme-keys.txt.

Every key gets an entry whose kind follows from its name ("_font", "_color", "_gradual"); the
values come from one palette per appearance, so both tables always hold the same keys.
Run: python3 Resources/Theme/make_theme_tables.py
"""
import os
import plistlib

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.join(HERE, "..", "Bundle")
REGULAR, BOLD = "DejaVu Sans", "DejaVu Sans-Bold"

PALETTES = {
    "Light": {
        "page": (246, 248, 250), "surface": (255, 255, 255), "sunken": (236, 240, 244),
        "text": (33, 41, 52), "secondary": (98, 110, 125), "muted": (140, 150, 162),
        "accent": (22, 138, 160), "accent_top": (52, 190, 200), "accent_bottom": (20, 118, 158),
        "on_accent": (255, 255, 255), "line": (214, 220, 227), "shadow": ((0, 0, 0), 0.16),
        "select": ((22, 138, 160), 0.16), "warning": (214, 92, 64),
        "tint_top": (216, 239, 243), "tint_bottom": (198, 230, 237),
    },
    "Dark": {
        "page": (28, 32, 38), "surface": (40, 45, 54), "sunken": (22, 25, 30),
        "text": (230, 234, 239), "secondary": (164, 174, 186), "muted": (120, 130, 142),
        "accent": (64, 196, 210), "accent_top": (80, 210, 214), "accent_bottom": (30, 132, 170),
        "on_accent": (16, 22, 28), "line": (60, 67, 78), "shadow": ((0, 0, 0), 0.55),
        "select": ((64, 196, 210), 0.28), "warning": (240, 122, 94),
        "tint_top": (40, 76, 86), "tint_bottom": (32, 62, 72),
    },
}

# Chart series, the same hues in both appearances: fill and a darker stroke.
SERIES = [(22, 138, 160), (245, 166, 35), (126, 87, 194), (76, 175, 80), (233, 84, 110), (96, 125, 139),
          (3, 169, 244), (255, 112, 67)]
CHART_KEYS = {
    "cpu": ["user", "system", "nice", "idle"],
    "memory": ["wired", "active", "compressed", "inactive", "free"],
    "disk": ["apps", "document", "backup", "other", "available"],
    "battery": ["charged", "empty"],
}


def rgb(color, alpha=1.0):
    red, green, blue = color
    return {"red": red, "green": green, "blue": blue, "alpha": alpha}


def stops(*colors):
    return {"colors": [{"red": c[0], "green": c[1], "blue": c[2], "alpha": 1} for c in colors]}


def chart_color(key):
    if key.startswith("charts-color-"):
        index = key.rsplit("-", 1)[1]
        return SERIES[int(index) % len(SERIES)] if index.isdigit() else (160, 170, 182)
    area, part = key.split("_")[0], key.split("_")[1]
    return SERIES[CHART_KEYS[area].index(part) % len(SERIES)]


def is_chart(key):
    parts = key.split("_")
    return key.startswith("charts-color-") or (
        len(parts) == 4 and parts[0] in CHART_KEYS and parts[1] in CHART_KEYS[parts[0]])


def gradual(key, p):
    if "unselect" in key or "free_bg" in key:
        return stops(p["surface"], p["sunken"])
    if any(part in key for part in ("select", "btnbg", "ycle", "percentView", "use_bg", "circle", "row")):
        return stops(p["accent_top"], p["accent_bottom"])
    if "stop" in key:
        return stops(p["warning"], p["warning"])
    return stops(p["surface"], p["page"])


def color(key, p):
    if is_chart(key):
        fill = chart_color(key)
        if "stroke" in key:
            return rgb(tuple(int(c * 0.75) for c in fill))
        return rgb(fill)
    if "shadow" in key:
        return rgb(*p["shadow"])
    if "select" in key and "unselect" not in key:
        return rgb(*p["select"])
    if any(part in key for part in ("line", "border", "board")):
        return rgb(p["line"])
    if any(part in key for part in ("fieldtext", "entertextfield", "seachfield", "search")):
        return rgb(p["sunken"])
    if any(part in key for part in ("table", "Custom", "drop", "speedview", "subwindow", "top_view", "transit")):
        return rgb(p["surface"])
    if "bg" in key or key.endswith("_btn_color"):
        return rgb(p["page"])
    return rgb(p["accent"])


def font(key, p):
    if "button" in key or "btn" in key:
        entry = {"name": BOLD, "size": 13, "weight": 700, **rgb(p["on_accent"] if "button" in key else p["text"])}
        if "button" in key:
            entry.update({"bred": p["accent"][0], "bgreen": p["accent"][1], "bblue": p["accent"][2], "balpha": 1.0})
        return entry
    if key.startswith("bottom_selectbotton"):
        return {"name": BOLD, "size": 14, "weight": 700, **rgb(p["on_accent"])}
    if key.startswith("bottom_unselectbotton"):
        return {"name": REGULAR, "size": 14, "weight": 400, **rgb(p["text"])}
    if "fail" in key:
        return {"name": REGULAR, "size": 12, "weight": 400, **rgb(p["warning"])}
    if "percent" in key or "size" in key:
        return {"name": BOLD, "size": 13, "weight": 700, **rgb(p["accent"])}
    if "title" in key or "header" in key or "productname" in key:
        return {"name": BOLD, "size": 16, "weight": 700, **rgb(p["text"])}
    if any(part in key for part in ("desc", "path", "date", "info", "filenumber")):
        return {"name": REGULAR, "size": 12, "weight": 400, **rgb(p["secondary"])}
    if "unselect" in key:
        return {"name": REGULAR, "size": 13, "weight": 400, **rgb(p["muted"])}
    return {"name": REGULAR, "size": 13, "weight": 400, **rgb(p["text"])}


# The status charts: white cards, a neutral ring under the coloured segments, a light badge,
# legend captions no larger than their values, and the battery gauge's label over its water.
STATUS = {
    "status_bg_gradual": lambda p: stops(p["surface"], p["surface"]),
    "status_circle_color": lambda p: rgb(p["line"]),
    "status_circle_label_gradual": lambda p: stops(p["surface"], p["surface"], p["sunken"]),
    "dashboard_graphic_info_title_font": lambda p: {"name": REGULAR, "size": 12, "weight": 400, **rgb(p["text"])},
    "status_tableview_title_font": lambda p: {"name": BOLD, "size": 13, "weight": 700, **rgb(p["text"])},
    # The battery gauge's label over its pale water, the same dark ink in both looks.
    "status_wave_title_font": lambda p: {"name": BOLD, "size": 12, "weight": 700, **rgb(PALETTES["Light"]["text"])},
}


# A ticked file row: a pale tint of the accent, so its accent-coloured date and size stay readable.
# The settings windows' entry field and pop-up: a plain surface under text in the text colour.
LISTS = {
    "detail_detail_select_row_gradual": lambda p: stops(p["tint_top"], p["tint_bottom"]),
    "similar_configure_sort_color": lambda p: rgb(p["surface"]),
    # The grid of the similar pictures' block style: the surface of the pane it fills.
    "main_detail_color_color": lambda p: rgb(p["surface"]),
    # A grid item's name and size under its thumbnail: small enough for a 145-point item.
    # The tint over a hovered thumbnail: the picture stays visible under the magnifier.
    "similar_watch_image_color": lambda p: rgb(p["accent"], 0.45),
    "similar_detail_detail_title_font": lambda p: {"name": REGULAR, "size": 12, "weight": 400, **rgb(p["text"])},
    "configure_value_font": lambda p: {"name": REGULAR, "size": 14, "weight": 400, **rgb(p["text"])},
    # The bullets of a scan page's categories, on the page's pale background.
    "clean_scan_feature_table_color": lambda p: rgb(p["accent"]),
}


# The archive page's output path: a sunken field under text in the secondary colour.
ARCHIVE = {
    "unarchive_view_path_color": lambda p: rgb(p["sunken"]),
}


# The round Scan and View buttons of the alternate skin's scan screens, on the page colour. The
# keep-awake pane's Sleep button is an accent one too; its Stop button is white in either look.
ALTERNATE = {
    "clean_main_btn_color": lambda p: rgb(p["accent"]),
    "clean_main_btn_color_2": lambda p: rgb(p["accent_bottom"]),
    "maintancence_sleep_btn_font": lambda p: {"name": BOLD, "size": 13, "weight": 700, **rgb(p["on_accent"])},
    "maintancence_sleep_btn_nosleep_font": lambda p: {"name": BOLD, "size": 13, "weight": 700,
                                                      **rgb(PALETTES["Light"]["text"])},
}


def entry(key, p):
    if key in ARCHIVE:
        return ARCHIVE[key](p)
    if key in STATUS:
        return STATUS[key](p)
    if key in ALTERNATE:
        return ALTERNATE[key](p)
    if key in LISTS:
        return LISTS[key](p)
    if "gradual" in key:
        return gradual(key, p)
    if "font" in key:
        return font(key, p)
    return color(key, p)


def main():
    with open(os.path.join(HERE, "theme-keys.txt"), encoding="utf-8") as listing:
        keys = [line.strip() for line in listing if line.strip()]
    for model, palette in PALETTES.items():
        table = {key: entry(key, palette) for key in keys}
        with open(os.path.join(BUNDLE, f"Sweepora{model}UI.plist"), "wb") as out:
            plistlib.dump(table, out, sort_keys=True)


if __name__ == "__main__":
    main()
