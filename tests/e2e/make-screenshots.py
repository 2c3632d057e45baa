#!/usr/bin/python3
"""Makes the README's screenshots: the player with each shipped skin, the playlist
docked under the main window, a track loaded and playing, on a private desktop
(harness.Desktop), cropped to the two windows.

usage: make-screenshots.py --app BUILD/app [--out docs] [--skins default slate]
Writes OUT/skin-NAME.png for every skin.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# A small playlist of made-up tracks (tones, tagged with made-up names).
TRACKS = [
    ("Slow Orbit", "Kestrel", "Low Sun", 440),
    ("Harbour Lights", "Nordvik Quartet", "Tidewater", 392),
    ("Paper Lanterns", "The Saltmarsh", "Night Market", 494),
    ("Glass Coast", "Nordvik Quartet", "Tidewater", 523),
    ("Kite Season", "Ada Ferrow", "Open Fields", 587),
    ("Midnight Ferry", "The Saltmarsh", "Night Market", 659),
    ("Copper Rain", "Kestrel", "Low Sun", 698),
    ("Last Tram Home", "Ada Ferrow", "Open Fields", 784),
]
LEFT, TOP = 24, 24             # pixels
LIST_HEIGHT = 186              # pixels


def shoot(app, skin, out):
    with harness.Desktop(app, screen="800x600x24") as d:
        entries = []
        for n, (title, artist, album, hz) in enumerate(TRACKS, 1):
            path = harness.make_tone_mp3(os.path.join(d.media, f"{n:02} {title}.mp3"), hz,
                                         200 + 17 * n, title=title, artist=artist,
                                         album=album, track=n)
            entries.append((f"{artist} - {title}", path))
        d.write_list(entries)
        d.write_data_dat({1: 0, 2: 0, 3: 1, 5: -1})   # elapsed, no tray, keep playing, list shown
        settings = {"Top": TOP * 15, "Left": LEFT * 15, "List.Height": LIST_HEIGHT * 15,
                    "List.State": "Normal"}
        if skin != "default":
            settings["Skin Name"] = os.path.join(d.app, "skin", skin)
        d.write_settings(settings)
        # A quiet desktop behind the windows.
        proc = d.start_player()
        win = d.main_window(proc.pid, 15)
        if win is None:
            raise RuntimeError("the main window was never mapped")
        _, wx, wy = win
        pictures = harness.SkinPictures(os.path.join(d.app, "skin", skin))
        bx, by = pictures.button_centre(1)
        d.click(wx + bx, wy + by)                      # play
        if d.monitor.wait_tone(10) is None:
            raise RuntimeError("nothing plays after a click on play")
        d.xdotool("mousemove", wx + 150, wy + 40)      # off the buttons: no hover face
        time.sleep(5.3)                                # a few seconds into the track
        boxes = [d.x.geometry(w) for w in d.x.windows_of(proc.pid)]
        boxes = [b for b in boxes if b and b[2] > 50 and b[3] > 10]
        x0 = min(b[0] for b in boxes)
        y0 = min(b[1] for b in boxes)
        x1 = max(b[0] + b[2] for b in boxes)
        y1 = max(b[1] + b[3] for b in boxes)
        d.screenshot(out, x0, y0, x1 - x0, y1 - y0)
        print(f"{out}: {x1 - x0} x {y1 - y0} from {len(boxes)} windows")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--app", required=True)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "docs"))
    ap.add_argument("--skins", nargs="*", default=["default", "slate"])
    a = ap.parse_args()
    for skin in a.skins:
        shoot(os.path.abspath(a.app), skin, os.path.join(os.path.abspath(a.out),
                                                          f"skin-{skin}.png"))


main()
