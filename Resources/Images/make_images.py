#!/usr/bin/env python3
"""Writes the bundle's SVG images: check-box states, back and home buttons with their hover forms,
the status-bar image, one icon per feature with its hover form ("c" + name) and its forms on the
scan ring, Light ("r" + name) and Dark ("rd" + name), and the file hider's switch, drop area, type
and label icons, and the privacy cleaner's browsers and trace kinds.
The alternate skin's sidebar has an icon per module ("<module>_icon", current "c<module>_icon").
Run: python3 Resources/Images/make_images.py
"""
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Bundle")
ACCENT, ACCENT_DARK, INK, PAPER = "#168AA0", "#14769E", "#5E6B7A", "#FFFFFF"
# What the Dark look writes on its accent colour (the scan button's title).
ON_DARK_ACCENT = "#10161C"


def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def write(name, text):
    with open(os.path.join(BUNDLE, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def check_boxes():
    frame = '<rect x="1.5" y="1.5" width="15" height="15" rx="3.5" {}/>'
    write("Off", svg(18, frame.format(f'fill="{PAPER}" stroke="{INK}" stroke-width="1.5"')))
    write("On", svg(18, frame.format(f'fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1.5"')
                    + f'<path d="M5 9.2 L8 12 L13.2 6.2" fill="none" stroke="{PAPER}" stroke-width="2" '
                      'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("Mix", svg(18, frame.format(f'fill="{ACCENT}" stroke="{ACCENT_DARK}" stroke-width="1.5"')
                     + f'<path d="M5 9 H13" stroke="{PAPER}" stroke-width="2" stroke-linecap="round"/>'))


def round_button(name, glyph):
    def face(fill, ink):
        return svg(32, f'<circle cx="16" cy="16" r="14.5" fill="{fill}" stroke="{ACCENT}" stroke-width="1.5"/>'
                   f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="2.2" '
                   'stroke-linecap="round" stroke-linejoin="round"/>')
    write(name, face("none", ACCENT))
    write("c" + name, face(ACCENT, PAPER))


# Simple line glyphs on a 72-point grid, one per feature image of the feature table.
FEATURES = {
    "system_junk": "M24 28 H48 L45 52 H27 Z M21 28 H51 M32 28 V23 H40 V28",
    "iphoto_junk": "M20 26 H52 V50 H20 Z M26 44 L34 35 L40 41 L44 37 L48 44 M42 31 A2 2 0 1 0 42.1 31",
    "email_junk": "M18 26 H54 V48 H18 Z M18 26 L36 39 L54 26",
    "similar_photo": "M18 30 H42 V50 H18 Z M28 22 H52 V42",
    "itunes_junk": "M30 46 V24 L48 20 V42 M30 46 A5 4 0 1 1 29.9 46 M48 42 A5 4 0 1 1 47.9 42",
    "trash_bins": "M24 28 H48 L45 52 H27 Z M21 28 H51 M32 28 V23 H40 V28 M32 34 V46 M40 34 V46",
    "large_old_files": "M26 18 H42 L50 26 V54 H26 Z M42 18 V26 H50 M32 40 H44 M32 46 H40",
    "duplicate_finder": "M22 22 H40 V44 H22 Z M32 30 H50 V52 H32 Z",
    "uninstaller": "M22 22 H50 V50 H22 Z M30 30 L42 42 M42 30 L30 42",
    "maintenance": "M44 20 A10 10 0 0 0 36 34 L22 48 L26 52 L40 38 A10 10 0 0 0 54 28 L48 32 L42 26 Z",
    "privacy": "M36 18 L52 24 V36 C52 45 45 51 36 54 C27 51 20 45 20 36 V24 Z M30 36 L35 41 L43 31",
    "ntfs": "M22 26 H50 V46 H22 Z M26 52 H46 M30 32 H42 M30 38 H38",
    "file_manager": "M18 26 H32 L36 30 H54 V50 H18 Z",
    "hide": "M26 34 V28 A10 10 0 0 1 46 28 V34 M22 34 H50 V52 H22 Z M36 41 V45",
    "unarchiver": "M22 22 H50 V52 H22 Z M36 22 V34 M33 26 H39 M33 30 H39 M32 34 H40 V40 H32 Z",
    "wifi": "M18 32 A26 26 0 0 1 54 32 M24 38 A18 18 0 0 1 48 38 M30 44 A9 9 0 0 1 42 44 M36 50 A1 1 0 1 0 36.1 50",
}


def feature_icons():
    for name, glyph in FEATURES.items():
        def face(fill, ink):
            return svg(72, f'<rect x="4" y="4" width="64" height="64" rx="16" fill="{fill}"/>'
                       f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="3" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        # The resting face draws its glyph only: a pale tile would show as a light square in Dark.
        write(name, face("none", ACCENT))
        write("c" + name, face(ACCENT, PAPER))
        # In the middle of the scan ring, whose disc is the accent colour: ink as on the scan button.
        write("r" + name, face("none", PAPER))
        write("rd" + name, face("none", ON_DARK_ACCENT))


# The junk categories' tiles on the alternate skin's scan screen, on a 30-point grid; "Cleanup"
# stands in for a category without a picture of its own.
CATEGORIES = {
    "Cleanup": "M9 21 L21 9 M17 7 L23 13 M7 23 H15 M9 17 L13 21",
    "cache_files": "M8 8 H22 V22 H8 Z M8 13 H22 M8 18 H22",
    "log_files": "M9 5 H18 L22 9 V25 H9 Z M12 13 H19 M12 17 H19 M12 21 H16",
    "temporary_files": "M15 6 A9 9 0 1 0 15.1 6 M15 10 V15 L18.5 18",
    "crash_reports": "M15 5 L26 24 H4 Z M15 12 V17 M15 20.5 V21",
    "language_packs": "M15 5 A10 10 0 1 0 15.1 5 M5 15 H25 M15 5 C10 10 10 20 15 25 M15 5 C20 10 20 20 15 25",
    "photo_caches": "M6 9 H24 V22 H6 Z M9 19 L13 14 L16 17 L19 14 L22 19",
    "mail_attachments": "M19 9 L11 17 A2.5 2.5 0 0 0 14.5 20.5 L22 13 A4.5 4.5 0 0 0 15.5 6.5 L8 14",
    "mail_caches": "M5 9 H25 V22 H5 Z M5 9 L15 16 L25 9",
    "ios_backups": "M10 5 H20 V25 H10 Z M14 22 H16 M12 8 H18",
    "maintenance_0": "M15 6 A4.5 4.5 0 1 0 15.1 6 M7 25 C7 18 23 18 23 25",
    "maintenance_1": "M5 6 H25 V19 H5 Z M11 25 H19 M15 19 V25",
    "battery": "M5 10 H23 V20 H5 Z M23 13 H26 V17 H23 M8 13 V17 M12 13 V17",
    "sleep": "M18 5 A10 10 0 1 0 25 19 A8 8 0 0 1 18 5 Z",
    "dns": "M12 4 H18 V10 H12 Z M15 10 V14 M8 14 H22 M8 14 V18 M22 14 V18 M5 18 H11 V24 H5 Z M19 18 H25 V24 H19 Z",
}


def category_icons():
    # The standard skin's category list shows a selected row's icon in its "c" form.
    for name, glyph in CATEGORIES.items():
        for prefix, ink in (("", ACCENT), ("c", ACCENT_DARK)):
            write(prefix + name, svg(30, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="1.8" '
                                         'stroke-linecap="round" stroke-linejoin="round"/>'))


# The alternate skin's sidebar icons of the three modules, on a 32-point grid.
MODULES = {
    "status": "M6 22 L11 15 L15 18 L21 9 L26 13 M6 26 H26",
    "clean": "M9 11 H23 L21 27 H11 Z M7 11 H25 M13 11 V7 H19 V11",
    "toolkit": "M6 12 H26 V26 H6 Z M12 12 V8 H20 V12 M6 18 H26",
}


def module_icons():
    for name, glyph in MODULES.items():
        def icon(ink):
            return svg(32, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="2.2" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        write(name + "_icon", icon(INK))
        write("c" + name + "_icon", icon(ACCENT))


def status_item():
    write("Status", svg(18, f'<circle cx="9" cy="9" r="7" fill="none" stroke="#000000" stroke-width="1.6"/>'
                        '<path d="M9 9 L9 4 M9 9 L12.5 11" stroke="#000000" stroke-width="1.6" '
                        'stroke-linecap="round"/>'))


def status_pictures():
    # The dashboard's computer and its battery levels.
    write("Mac", svg(72, f'<rect x="8" y="12" width="56" height="38" rx="4" fill="#E3F3F6" stroke="{ACCENT}" '
                     'stroke-width="3"/><path d="M28 58 H44 M36 50 V58" stroke="' + ACCENT + '" stroke-width="3" '
                     'stroke-linecap="round"/>'))
    for level in range(1, 6):
        fill = "#D65C40" if level == 1 else ACCENT
        bars = "".join(f'<rect x="{5 + 8 * i}" y="5" width="6" height="14" rx="1" fill="{fill}"/>' for i in range(level))
        write(f"Battery-{level}", f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="24" viewBox="0 0 48 24">'
              f'<rect x="1.5" y="1.5" width="42" height="21" rx="4" fill="none" stroke="{INK}" stroke-width="2"/>'
              f'<rect x="44" y="8" width="3" height="8" rx="1" fill="{INK}"/>{bars}</svg>\n')


# The file hider's type icons: unselected, and selected ("c" + name).
HIDE_TYPES = {
    "Hide_File": "M8 4 H16 L20 8 V20 H8 Z M16 4 V8 H20",
    "Hide_Music": "M11 17 V7 L19 5 V15 M11 17 A2.2 1.8 0 1 1 10.9 17 M19 15 A2.2 1.8 0 1 1 18.9 15",
    "Hide_Video": "M5 7 H16 V17 H5 Z M16 10 L21 7 V17 L16 14",
}


def hide_images():
    for name, glyph in HIDE_TYPES.items():
        def icon(ink):
            return svg(24, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="1.6" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        write(name, icon(INK))
        write("c" + name, icon(ACCENT))
    write("File", svg(24, f'<path d="{HIDE_TYPES["Hide_File"]}" fill="none" stroke="{ACCENT}" stroke-width="1.6" '
                      'stroke-linejoin="round"/>'))
    write("Hide_Label", svg(24, f'<path d="M4 6 H14 L20 12 L14 18 H4 Z" fill="none" stroke="{ACCENT}" '
                            'stroke-width="1.6" stroke-linejoin="round"/><circle cx="8" cy="12" r="1.5" '
                            f'fill="{ACCENT}"/>'))
    # The row switch: on while the file is hidden or encrypted.
    row_switch("HideSelect", "HideUnSelect")
    write("Eye", svg(24, f'<path d="M2.5 12 C6 6 18 6 21.5 12 C18 18 6 18 2.5 12 Z" fill="none" stroke="{INK}" '
                     f'stroke-width="1.6" stroke-linejoin="round"/><circle cx="12" cy="12" r="3" fill="{INK}"/>'))
    write("DropFile", svg(48, f'<rect x="4" y="4" width="40" height="40" rx="8" fill="none" stroke="{ACCENT}" '
                          'stroke-width="2" stroke-dasharray="5 4"/><path d="M24 14 V32 M16 24 L24 32 L32 24" '
                          f'fill="none" stroke="{ACCENT}" stroke-width="2.4" stroke-linecap="round" '
                          'stroke-linejoin="round"/>'))


# The privacy cleaner's browsers (a globe each, in its own colour), its trace kinds and the button
# that shows a trace's page or file.
BROWSERS = {"chrome": "#3C8D5A", "firefox": "#D9792B", "safari": "#2E7CC4"}
TRACE_KINDS = {
    "Visit History": "M12 4 A8 8 0 1 0 12.1 4 M12 8 V12 L15 14",
    "Downloads History": "M6 5 H18 M6 9 H18 M6 13 H13 M16 12 V19 M13 16 L16 19 L19 16",
    "Downloaded Files": "M8 4 H15 L19 8 V20 H8 Z M13.5 10 V16 M11 13.5 L13.5 16 L16 13.5",
    "Search History": "M10.5 5 A5.5 5.5 0 1 0 10.6 5 M14.5 14.5 L20 20",
    "Cookies": "M12 4 A8 8 0 1 0 20 12 A3 3 0 0 1 16 8 A3 3 0 0 1 12 4 M9 10 H9.1 M10 15 H10.1 M14.5 14 H14.6",
    "Login History": "M9 11 V8 A3 3 0 0 1 15 8 V11 M7 11 H17 V20 H7 Z M12 14.5 V16.5",
    "Auto Fill History": "M4 8 H20 V16 H4 Z M7 12 H13 M16 10 V14",
    "HTML5 Local Storage": "M5 6 C5 3 19 3 19 6 V18 C19 21 5 21 5 18 Z M5 6 C5 9 19 9 19 6 M5 12 C5 15 19 15 19 12",
}


def privacy_images():
    for name, colour in BROWSERS.items():
        def globe(fill, ink):
            return svg(48, f'<circle cx="24" cy="24" r="19" fill="{fill}" stroke="{colour}" stroke-width="3"/>'
                       f'<path d="M5 24 H43 M24 5 C14 14 14 34 24 43 M24 5 C34 14 34 34 24 43" fill="none" '
                       f'stroke="{ink}" stroke-width="2.4"/>')
        write(name, globe(PAPER, colour))
        write("c" + name, globe(colour, PAPER))
    for kind, glyph in TRACE_KINDS.items():
        write("Private_" + kind, svg(24, f'<path d="{glyph}" fill="none" stroke="{ACCENT}" stroke-width="1.6" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("SearchPath", svg(24, f'<path d="M13 5 H19 V11 M19 5 L11 13 M17 14 V19 H5 V7 H10" fill="none" '
                            f'stroke="{ACCENT}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'))


def similar_images():
    # The magnifier over a hovered thumbnail, and the picture shown until a thumbnail is decoded
    # (or instead of one that cannot be).
    write("SimilaWatch", svg(36, f'<circle cx="15" cy="15" r="9" fill="none" stroke="{PAPER}" stroke-width="3"/>'
                             f'<path d="M22 22 L31 31" stroke="{PAPER}" stroke-width="3.5" stroke-linecap="round"/>'))
    write("SearchButtonIconActive", svg(22, f'<circle cx="9.5" cy="9.5" r="5.5" fill="none" stroke="{ACCENT}" '
                                        'stroke-width="2"/><path d="M14 14 L19 19" '
                                        f'stroke="{ACCENT}" stroke-width="2.4" stroke-linecap="round"/>'))
    write("Picture", svg(48, f'<rect x="5" y="9" width="38" height="30" rx="4" fill="none" stroke="{INK}" '
                         'stroke-width="2"/><circle cx="16" cy="19" r="3.5" fill="none" '
                         f'stroke="{INK}" stroke-width="2"/><path d="M8 35 L19 25 L26 31 L32 26 L40 34" fill="none" '
                         f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'))
    write("List", svg(20, f'<path d="M3 5 H17 M3 10 H17 M3 15 H17" stroke="{ACCENT}" stroke-width="2" '
                      'stroke-linecap="round"/>'))
    write("Block", svg(20, f'<rect x="3" y="3" width="6" height="6" rx="1" fill="{ACCENT}"/><rect x="11" y="3" '
                       f'width="6" height="6" rx="1" fill="{ACCENT}"/><rect x="3" y="11" width="6" height="6" rx="1" '
                       f'fill="{ACCENT}"/><rect x="11" y="11" width="6" height="6" rx="1" fill="{ACCENT}"/>'))


def row_switch(on, off):
    track = '<rect x="1" y="3" width="34" height="16" rx="8" fill="{}"/>'
    write(on, f'<svg xmlns="http://www.w3.org/2000/svg" width="36" height="22" viewBox="0 0 36 22">'
          + track.format(ACCENT) + f'<circle cx="27" cy="11" r="6" fill="{PAPER}"/></svg>\n')
    write(off, f'<svg xmlns="http://www.w3.org/2000/svg" width="36" height="22" viewBox="0 0 36 22">'
          + track.format("#B8C2CC") + f'<circle cx="9" cy="11" r="6" fill="{PAPER}"/></svg>\n')


def disk_images():
    # The NTFS disk rows: a drive, drawn in ink and in the accent when its row is chosen.
    glyph = "M4 7 H20 V17 H4 Z M7 13.5 H7.1 M11 13.5 H17"
    for name, ink in (("SD", INK), ("cSD", ACCENT)):
        write(name, svg(24, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="1.6" '
                        'stroke-linecap="round" stroke-linejoin="round"/>'))


# The WiFi categories' icons (selected: "c" + name) and the known-network rows' update button.
WIFI_CATEGORIES = {
    "wifi_speed": "M5 16 A8 8 0 0 1 19 16 M12 16 L16 10",
    "wifi_sweep": "M12 12 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0 M12 12 L18 7 M12 12 m-3 0 a3 3 0 1 0 6 0",
}


def wifi_images():
    for name, glyph in WIFI_CATEGORIES.items():
        def icon(ink):
            return svg(24, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="1.6" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        write(name, icon(INK))
        write("c" + name, icon(ACCENT))
    # The speed test's illustration: a gauge under the WiFi arcs.
    write("WiFi_Speed", svg(120, f'<path d="M20 92 A44 44 0 0 1 100 92" fill="none" stroke="{INK}" stroke-width="6" '
                            'stroke-linecap="round"/><path d="M60 92 L84 58" stroke="' + ACCENT + '" stroke-width="6" '
                            f'stroke-linecap="round"/><circle cx="60" cy="92" r="7" fill="{ACCENT}"/>'
                            f'<path d="M44 30 A24 24 0 0 1 76 30 M50 38 A14 14 0 0 1 70 38" fill="none" '
                            f'stroke="{ACCENT}" stroke-width="4" stroke-linecap="round"/>'))
    write("UpdatePassword", svg(24, f'<path d="M18.5 12 A6.5 6.5 0 1 1 16.6 7.4 M17 3.5 V7.6 H12.9" fill="none" '
                                f'stroke="{ACCENT}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'))


def extension_images():
    # The earlier extensions list: its move switch (its reveal button is the similar pictures').
    row_switch("ExtensionSelect", "ExtensionUnSelect")


def result_row_images():
    # The alternate skin's file rows: reveal in the file manager, preview, and a folder's icon.
    write("open", svg(22, f'<path d="M3 7 H9 L11 9 H19 V17 H3 Z" fill="none" stroke="{ACCENT}" stroke-width="1.8" '
                      'stroke-linejoin="round"/><path d="M12 13 H17 M15 11 L17 13 L15 15" fill="none" '
                      f'stroke="{ACCENT}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>'))
    write("view", svg(22, f'<path d="M2 11 C5 6 17 6 20 11 C17 16 5 16 2 11 Z" fill="none" stroke="{ACCENT}" '
                      f'stroke-width="1.8" stroke-linejoin="round"/><circle cx="11" cy="11" r="2.6" fill="{ACCENT}"/>'))
    write("Folder", svg(28, f'<path d="M3 8 H11 L14 11 H25 V23 H3 Z" fill="{ACCENT}" fill-opacity="0.18" '
                        f'stroke="{ACCENT}" stroke-width="1.8" stroke-linejoin="round"/>'))


if __name__ == "__main__":
    result_row_images()
    similar_images()
    check_boxes()
    round_button("Home", "M9 16 L16 9.5 L23 16 M11.5 14 V23 H20.5 V14")
    round_button("Back", "M18.5 9.5 L12 16 L18.5 22.5")
    feature_icons()
    category_icons()
    module_icons()
    status_item()
    status_pictures()
    hide_images()
    privacy_images()
    extension_images()
    disk_images()
    wifi_images()
