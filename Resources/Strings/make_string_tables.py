#!/usr/bin/env python3
"""Writes the string table "English" of every language folder from texts.tsv (one column per
language code, the English text as the key). Run: python3 Resources/Strings/make_string_tables.py
"""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.join(HERE, "..", "Bundle")

# Keys the code looks up whose English wording is not the key itself. A key naming a system
# version of another platform is shown as what it means here.
ENGLISH_WORDING = {
    "Mac Address": "MAC Address",
    "This feature cannot be used above macOS 10.14": "This feature cannot be used on this system.",
}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    with open(os.path.join(HERE, "texts.tsv"), encoding="utf-8", newline="") as source:
        rows = list(csv.DictReader(source, delimiter="\t", quoting=csv.QUOTE_NONE))
    for code in rows[0].keys():
        folder = os.path.join(BUNDLE, code + ".lproj")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "English.strings"), "w", encoding="utf-8") as out:
            for row in rows:
                text = ENGLISH_WORDING.get(row["en"], row["en"]) if code == "en" else row[code]
                out.write(f"{quoted(row['en'])} = {quoted(text)};\n")


if __name__ == "__main__":
    main()
