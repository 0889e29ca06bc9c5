#!/usr/bin/env python3
"""Writes the bundle's SVG images: check-box states, back and home buttons with their hover forms,
the status-bar image, one icon per feature with its hover form ("c" + name), and the file hider's
switch, drop area, type and label icons.
Run: python3 Resources/Images/make_images.py
"""
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Bundle")
ACCENT, ACCENT_DARK, INK, PAPER = "#168AA0", "#14769E", "#5E6B7A", "#FFFFFF"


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
        write(name, face("#E3F3F6", ACCENT))
        write("c" + name, face(ACCENT, PAPER))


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


def row_switch(on, off):
    track = '<rect x="1" y="3" width="34" height="16" rx="8" fill="{}"/>'
    write(on, f'<svg xmlns="http://www.w3.org/2000/svg" width="36" height="22" viewBox="0 0 36 22">'
          + track.format(ACCENT) + f'<circle cx="27" cy="11" r="6" fill="{PAPER}"/></svg>\n')
    write(off, f'<svg xmlns="http://www.w3.org/2000/svg" width="36" height="22" viewBox="0 0 36 22">'
          + track.format("#B8C2CC") + f'<circle cx="9" cy="11" r="6" fill="{PAPER}"/></svg>\n')


def extension_images():
    # The earlier extensions list: its move switch and its reveal button.
    row_switch("ExtensionSelect", "ExtensionUnSelect")
    write("SearchButtonIconActive", svg(22, f'<circle cx="9.5" cy="9.5" r="6" fill="none" stroke="{ACCENT}" '
                                        'stroke-width="2"/><path d="M14 14 L19.5 19.5" stroke="{ACCENT}" '
                                        'stroke-width="2.2" stroke-linecap="round"/>'.replace("{ACCENT}", ACCENT)))


if __name__ == "__main__":
    check_boxes()
    round_button("Home", "M9 16 L16 9.5 L23 16 M11.5 14 V23 H20.5 V14")
    round_button("Back", "M18.5 9.5 L12 16 L18.5 22.5")
    feature_icons()
    status_item()
    status_pictures()
    hide_images()
    extension_images()
