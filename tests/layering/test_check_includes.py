#!/usr/bin/env python3
"""The include checker on small made-up trees: each case plants one include in one file
and says whether the checker must report it. The real tree is checked by the
layering_includes test; this one shows the checker can fail at all."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

FOLDERS = ("platform", "common", "media", "trackinfo", "playlist", "skin", "shell",
           "video", "core", "mpris", "app")

# (file that includes, the include line, a forbidden include?, is the file widget-free)
CASES = [
    # platform: nothing of src/ but itself.
    ("platform/Files.cpp", '#include "platform/Ini.h"', False, False),
    ("platform/Files.cpp", '#include "common/Globals.h"', True, False),
    ("platform/Files.cpp", '#include "core/Player.h"', True, False),
    ("platform/Files.cpp", '#include "../common/Globals.h"', True, False),
    ("platform/Files.cpp", "#include <gst/gst.h>", False, False),
    ("platform/Files.cpp", "#include <QString>", False, False),
    # media: no window, no playlist.
    ("media/ModuleMCI.cpp", '#include "platform/Mci.h"', False, False),
    ("media/ModuleMCI.cpp", '#include "core/Form1.h"', True, False),
    ("media/ModuleMCI.cpp", '#include "shell/Form5.h"', True, False),
    ("media/ModuleMCI.cpp", '#include "video/Form6.h"', True, False),
    ("media/ModuleMCI.cpp", '#include "playlist/PlaylistStore.h"', True, False),
    ("media/ModuleMCI.cpp", '#include "trackinfo/Form4.h"', True, False),
    ("media/ModuleMCI.h", '  #  include "playlist/Form2.h"', True, False),
    # trackinfo and common: no skin, no window of another folder.
    ("trackinfo/Form4.cpp", '#include "trackinfo/Form4.h"', False, False),
    ("trackinfo/Form4.cpp", '#include "common/MessageBox.h"', False, False),
    ("trackinfo/ID3Tag.cpp", '#include "skin/SkinColor.h"', True, False),
    ("trackinfo/ID3Tag.cpp", '#include "playlist/Form2Geometry.h"', True, False),
    ("trackinfo/ID3Tag.cpp", '#include "playlist/PlaylistStore.h"', False, False),
    ("common/Globals.cpp", '#include "skin/SkinFolder.h"', True, False),
    ("common/Globals.cpp", '#include "shell/ShellDialogs.h"', True, False),
    ("common/Globals.cpp", '#include "platform/Ini.h"', False, False),
    # the files the command-line tool links: no widget of any kind.
    ("playlist/PlaylistStore.cpp", "#include <QAbstractListModel>", False, True),
    ("playlist/PlaylistStore.cpp", '#include "trackinfo/ID3Tag.h"', False, True),
    ("playlist/PlaylistStore.cpp", "#include <QWidget>", True, True),
    ("playlist/PlaylistStore.cpp", "#include <QtWidgets/QLabel>", True, True),
    ("playlist/PlaylistStore.cpp", '#include "skin/SkinColor.h"', True, True),
    ("playlist/PlaylistStore.cpp", '#include "playlist/Form2.h"', True, True),
    ("playlist/PlaylistStore.cpp", '#include "Form2Grip.h"', True, True),
    ("playlist/PlaylistStore.cpp", '#include "common/MessageBox.h"', True, True),
    ("playlist/PlaylistStore.cpp", '#include "trackinfo/Form4.h"', True, True),
    ("trackinfo/ID3Tag.h", "#include <QDialog>", True, True),
    # the same includes in the window, which may use widgets.
    ("playlist/Form2.cpp", "#include <QWidget>", False, False),
    ("playlist/Form2.cpp", '#include "skin/SkinButton.h"', False, False),
    # folders with no rule of their own.
    ("core/Form1.cpp", '#include "shell/Form5.h"', False, False),
    ("shell/Form5.cpp", '#include "skin/SkinLabel.h"', False, False),
]


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        for f in FOLDERS:
            os.makedirs(os.path.join(self.src, f))
        self.widgets = os.path.join(self.tmp.name, "QtWidgets")
        os.makedirs(self.widgets)
        for name in ("QWidget", "QLabel", "QDialog", "qwidget.h"):
            open(os.path.join(self.widgets, name), "w").close()

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.src, rel)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_each_planted_include(self):
        for source, line, forbidden, widget_free in CASES:
            with self.subTest(source=source, include=line):
                path = self.write(source, "// a file\n#pragma once\n%s\n" % line)
                found = check_includes.violations(
                    self.src, self.widgets, [path] if widget_free else [])
                os.remove(path)
                if forbidden:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith("src/%s:3: " % source), found)
                else:
                    self.assertEqual(found, [])

    def test_every_bad_line_is_told_and_the_exit_code_says_so(self):
        self.write("platform/Ini.cpp", '#include "platform/Ini.h"\n')
        self.assertEqual(check_includes.main(["--src", self.src]), 0)
        self.write("media/Mci.cpp",
                   '#include "platform/Ini.h"\n#include "core/Player.h"\n'
                   '#include "playlist/ListFiles.h"\n')
        found = check_includes.violations(self.src)
        self.assertEqual([f.split(": ")[0] for f in found],
                         ["src/media/Mci.cpp:2", "src/media/Mci.cpp:3"])
        self.assertEqual(check_includes.main(["--src", self.src]), 1)

    def test_a_wrong_qt_folder_is_an_error_not_a_pass(self):
        self.assertEqual(check_includes.main(
            ["--src", self.src, "--qt-widgets-dir", os.path.join(self.tmp.name, "none")]), 2)
        self.assertEqual(check_includes.main(
            ["--src", self.src, "--widget-free", os.path.join(self.src, "nofile.cpp")]), 2)


if __name__ == "__main__":
    unittest.main()
