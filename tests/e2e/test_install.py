#!/usr/bin/python3
"""End-to-end tests of an installed copy: `cmake --install` into a temporary prefix
owned by root, then the installed program run by an ordinary user (setpriv), as a
menu entry would start it. The install files themselves are checked with the
desktop's own validators. With --deb, the same tests run against the Debian package:
its files as `cmake --install` makes them, and the package installed with apt (and
purged again) for the player run by an ordinary user.

Run (as root): test_install.py --build BUILD [--deb PACKAGE.deb] [unittest arguments]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_player  # noqa: E402

BUILD = ""
DEB = ""                # the Debian package (--deb), for the Package* tests
PACKAGE = "tindrel"
USER = 65534            # nobody / nogroup
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def install(prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    run = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], env=env,
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"cmake --install failed:\n{run.stdout}\n{run.stderr}")


def desktop_value(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith(key + "="):
                return line[len(key) + 1:]
    return None


class InstallFilesTest(unittest.TestCase):
    """The installed tree, into a plain prefix and staged under DESTDIR."""

    def setUp(self):
        if not BUILD:
            self.skipTest("no build folder given (--build)")
        self.root = tempfile.mkdtemp(prefix="tindrel-install-")
        self.addCleanup(shutil.rmtree, self.root, True)

    def check_tree(self, staged):
        lib = os.path.join(staged, "lib", "tindrel")
        for name in ("tindrel", "tindrel-player", "tindrel-info"):
            path = os.path.join(lib, name)
            self.assertTrue(os.access(path, os.X_OK), f"{path} is not an installed program")
        self.assertTrue(os.path.isfile(os.path.join(lib, "tindrel-engine.so")),
                        "the playback engine beside the player")
        self.assertTrue(os.path.isfile(os.path.join(lib, "skin", "default", "main.bmp")))
        link = os.path.join(staged, "bin", "tindrel")
        self.assertTrue(os.path.islink(link), f"{link} is no link")
        self.assertEqual(os.path.realpath(link), os.path.realpath(os.path.join(lib, "tindrel")))

        entry = os.path.join(staged, "share", "applications", "tindrel.desktop")
        checked = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout.strip(), "", "desktop-file-validate's remarks")
        self.assertTrue(desktop_value(entry, "Name[el]"))
        self.assertTrue(desktop_value(entry, "Comment[el]"))
        mime = desktop_value(entry, "MimeType").split(";")
        for wanted in ("audio/mpeg", "audio/midi", "audio/x-ms-wma", "audio/x-wav", "audio/flac",
                       "audio/ogg", "audio/x-opus+ogg", "audio/mp4"):
            self.assertIn(wanted, mime)
        for size in ICON_SIZES:
            icon = os.path.join(staged, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                "tindrel.png")
            self.assertTrue(os.path.isfile(icon), icon)
            w, h, _ = harness.read_image(icon)
            self.assertEqual((w, h), (size, size), icon)
        metainfo = os.path.join(staged, "share", "metainfo", "org.tindrel.tindrel.metainfo.xml")
        checked = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                 capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        checked = subprocess.run(["appstreamcli", "validate-tree", "--no-net", staged],
                                 capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        return entry

    def test_prefix_given_at_install_time(self):
        prefix = os.path.join(self.root, "usr")
        install(prefix)
        entry = self.check_tree(prefix)
        self.assertEqual(desktop_value(entry, "Exec"), os.path.join(prefix, "bin", "tindrel") + " %F")

    def test_staged_under_destdir_with_blanks_in_the_prefix(self):
        stage = os.path.join(self.root, "stage")
        prefix = "/opt/tindrel test $HOME"
        install(prefix, destdir=stage)
        self.assertFalse(os.path.exists(prefix), "installed outside DESTDIR")
        entry = self.check_tree(stage + prefix)
        # One quoted argument, $ escaped: a desktop starts exactly that file.
        self.assertEqual(desktop_value(entry, "Exec"),
                         '"/opt/tindrel test \\\\$HOME/bin/tindrel" %F')


class InstalledPlayerTest(test_player.PlayerTest):
    """The installed program started by an ordinary user from a root-owned prefix."""

    def setUp(self):
        if not BUILD:
            self.skipTest("no build folder given (--build)")
        if os.geteuid() != 0:
            self.skipTest("installing into a root-owned prefix and running the program as "
                          "another user needs root (run this test as root)")
        self.desk = harness.Desktop(None)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        d = self.desk
        self.prefix = self.install_copy(os.path.join(d.root, "prefix"))
        self.program = os.path.join(self.prefix, "bin", "tindrel")
        self.lib = os.path.join(self.prefix, "lib", "tindrel")
        self.skin = harness.SkinPictures(os.path.join(self.lib, "skin", "default"))
        self.a, self.b = test_player.make_media(d)

        # The user's own world: a home with its data and config folders, the media
        # readable, the desktop's sockets reachable.
        self.home = os.path.join(d.root, "user")
        for sub in ("", "runtime", "config", "data"):
            os.makedirs(os.path.join(self.home, sub), mode=0o700, exist_ok=True)
        for dirpath, dirnames, filenames in os.walk(self.home):
            os.chown(dirpath, USER, USER)
        for path in (d.root, d.media, os.path.join(d.root, "pulse")):
            os.chmod(path, 0o755)
        for name in os.listdir(d.media):
            os.chmod(os.path.join(d.media, name), 0o644)
        registry = d.env.get("GST_REGISTRY")
        self.user_env = dict(d.env)
        self.user_env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "GST_REGISTRY": os.path.join(self.home, "gst-registry.bin"),
        })
        if registry and os.path.exists(registry):
            shutil.copy(registry, self.user_env["GST_REGISTRY"])
            os.chown(self.user_env["GST_REGISTRY"], USER, USER)
        self.state = os.path.join(self.home, "data", "tindrel")
        self.lib_files = sorted(os.listdir(self.lib))

    def install_copy(self, prefix):
        """Installs the program; returns the prefix it is installed under."""
        install(prefix)
        return prefix

    def run_as_user(self, *args, env=None):
        e = dict(self.user_env)
        e.update(env or {})
        return self.desk.spawn(["setpriv", f"--reuid={USER}", f"--regid={USER}",
                                "--clear-groups", "--", self.program, *args],
                               env=e, stderr=None)

    def start_as_user(self, *args, env=None):
        proc = self.run_as_user(*args, env=env)
        win = self.desk.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(win, "the installed player's main window was never mapped")
        return proc, win

    def main_windows(self):
        return [w for w in self.desk.x.clients()
                if self.desk.x.viewable(w) and (self.desk.x.geometry(w) or (0,) * 4)[2:] == (300, 150)]

    def test_plays_hands_over_and_keeps_the_list_per_user(self):
        d = self.desk
        first, win = self.start_as_user(self.a)
        self.assert_plays(test_player.TONE_A, 10, what="from the installed player")
        self.assertTrue(os.path.exists(os.path.join(self.state, "tindrel.lock")),
                        "no lock in the user's state folder")

        # A second start hands its file over: the running copy plays it, one window.
        t0 = time.monotonic()
        second = self.run_as_user(self.b)
        try:
            rc = second.wait(5)
        except subprocess.TimeoutExpired:
            self.fail("the second start did not end: it runs a second player")
        self.assertEqual(rc, 0, "the second start's exit status")
        self.assert_plays(test_player.TONE_B, 3, since=t0, what="after the second start")
        d.watch.poll()
        strangers = [p for t, _, _, p in d.watch.mapped if t >= t0 and p != first.pid]
        self.assertEqual(strangers, [], "windows of other processes after the second start")
        self.assertEqual(len(self.main_windows()), 1, "main windows on the screen")

        # Exit saves the list in the user's folder, nothing in the program's.
        self.close(first, win)
        with open(os.path.join(self.state, "Default.list"), "rb") as f:
            lines = f.read().decode("utf-8").split("\r\n")
        self.assertEqual(lines[0], "#EXTM2U")
        self.assertEqual(lines[2], self.b)
        self.assertTrue(os.path.exists(os.path.join(self.state, "Data.dat")))
        self.assertTrue(os.path.isdir(os.path.join(self.state, "Lists")))
        self.assertEqual(sorted(os.listdir(self.lib)), self.lib_files,
                         "files made in the installed folder")

        # The next start comes back with that list: play plays its entry.
        proc, win = self.start_as_user()
        time.sleep(0.5)
        self.press(win, *self.skin.button_centre(1))
        self.assert_plays(test_player.TONE_B, 5, what="after play: the kept list's entry")
        self.close(proc, win)

    def test_an_engine_is_never_taken_from_the_build_folder(self):
        # The build folder this copy was made from is still on the machine, with its
        # engine; the installed copy has lost its own. It must say so and stay silent,
        # not load code from a build folder (anyone's, on another machine).
        d = self.desk
        os.remove(os.path.join(self.lib, "tindrel-engine.so"))
        told = os.path.join(d.root, "stderr.txt")
        with open(told, "wb") as err:
            proc = d.spawn(["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups",
                            "--", self.program, self.a], env=self.user_env, stderr=err)
        self.assertIsNotNone(d.main_window(proc.pid, timeout=15), "the player did not start")

        def message():
            with open(told, "rb") as f:
                return b"the playback engine cannot be loaded" in f.read()
        deadline = time.monotonic() + 15
        while not message() and time.monotonic() < deadline:
            time.sleep(0.1)
        with open(told, "rb") as f:
            self.assertTrue(message(), "no word of the missing engine on standard error: "
                            + f.read().decode(errors="replace"))
        self.assert_silent(1.0, "without an engine of its own")
        self.assertIsNone(proc.poll(), "the player ended")

    def test_a_lock_that_can_be_taken_nowhere_is_told(self):
        d = self.desk
        # The per-user folder cannot be made: its parent belongs to root.
        locked = os.path.join(d.root, "not-yours")
        os.makedirs(locked, mode=0o755)
        proc = self.run_as_user(self.a, env={"XDG_DATA_HOME": locked})
        win = d.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(win, "the player did not start")
        self.assert_plays(test_player.TONE_A, 10, what="with no lock")

        def message():
            return [w for w in d.x.windows_of(proc.pid)
                    if (d.x.geometry(w) or (0,) * 4)[2:] != (300, 150)]
        deadline = time.monotonic() + 5
        while not message() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(message(), "no message told the user that the lock could not be taken")
        self.assertIsNone(proc.poll(), "the player ended")


def package_installed():
    run = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                         capture_output=True, text=True)
    return run.returncode == 0 and "ok installed" in run.stdout


def purge_package():
    run = subprocess.run(["dpkg", "--purge", PACKAGE], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"dpkg --purge {PACKAGE} failed:\n{run.stdout}\n{run.stderr}")


class PackageFilesTest(InstallFilesTest):
    """The package's files: the tree `cmake --install` makes under /usr, the desktop's
    validators content with them, and nothing else but the package's own documents."""

    test_prefix_given_at_install_time = None
    test_staged_under_destdir_with_blanks_in_the_prefix = None

    def setUp(self):
        if not DEB:
            self.skipTest("no package given (--deb)")
        super().setUp()

    @staticmethod
    def files_under(top):
        found = set()
        for dirpath, dirnames, filenames in os.walk(top):
            for name in filenames + [d for d in dirnames
                                     if os.path.islink(os.path.join(dirpath, d))]:
                found.add(os.path.relpath(os.path.join(dirpath, name), top))
        return found

    def test_the_package_holds_what_cmake_installs(self):
        unpacked = os.path.join(self.root, "deb")
        run = subprocess.run(["dpkg-deb", "-x", DEB, unpacked], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        entry = self.check_tree(os.path.join(unpacked, "usr"))
        # The menu entry starts /usr/bin/tindrel with the template's arguments.
        template = desktop_value(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "..", "..", "resources", "tindrel.desktop.in"),
                                 "Exec")
        self.assertEqual(desktop_value(entry, "Exec"),
                         template.replace("@TINDREL_EXEC@", "/usr/bin/tindrel"))

        stage = os.path.join(self.root, "stage")
        install("/usr", destdir=stage)
        packaged = self.files_under(unpacked)
        documents = {p for p in packaged if p.startswith("usr/share/doc/tindrel/")}
        self.assertIn("usr/share/doc/tindrel/copyright", documents)
        self.assertEqual(sorted(packaged - documents), sorted(self.files_under(stage)),
                         "the package's files beside those of cmake --install")
        for path in packaged - documents:
            if os.path.islink(os.path.join(unpacked, path)):
                self.assertEqual(os.readlink(os.path.join(unpacked, path)),
                                 os.readlink(os.path.join(stage, path)), path)
            else:
                mode = os.stat(os.path.join(unpacked, path)).st_mode & 0o777
                wanted = os.stat(os.path.join(stage, path)).st_mode & 0o777
                self.assertEqual(oct(mode), oct(wanted), f"the mode of {path}")


class PackagedPlayerTest(InstalledPlayerTest):
    """The package installed with apt, the program /usr/bin/tindrel started by an
    ordinary user; the package is purged again at the end of each test."""

    def setUp(self):
        if not DEB:
            self.skipTest("no package given (--deb)")
        # Registered first, so it runs last: after the desktop and its player stopped.
        self.installed = False
        self.addCleanup(self.purge_if_installed)
        super().setUp()

    def purge_if_installed(self):
        if self.installed:
            purge_package()
            self.assertFalse(package_installed(), "the package is still installed")

    def install_copy(self, prefix):
        if os.geteuid() != 0:
            self.skipTest("installing the package needs root (run this test as root)")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        self.installed = True
        # As a user installs a downloaded package: apt resolves its dependencies.
        run = subprocess.run(["apt-get", "install", "-y", "-q", os.path.abspath(DEB)],
                             env=env, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, f"apt-get install:\n{run.stdout}\n{run.stderr}")
        self.assertTrue(package_installed(), "apt did not install the package")
        return "/usr"


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--build":
        BUILD = os.path.abspath(args[1])
        args = args[2:]
    if len(args) >= 2 and args[0] == "--deb":
        DEB = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
