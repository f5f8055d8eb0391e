"""Walks every window and dialog of the real editor as a screen reader reads it, through AT-SPI,
and lists what a blind user would stumble on: a focusable control with neither a name nor a
label, a top-level window that is a filler, two siblings with the same name and role.

Usage: screen_reader_walk.py EDITOR WORK_FOLDER
Run inside an X display, a D-Bus session and the accessibility bus (xvfb_screen_reader_test).
"""
import os
import pathlib
import re
import signal
import subprocess
import sys
import time

import pyatspi

# A table where uniforms 1 and 2 look alike, and two mods that change uniform 0's body each
# their own way, so that the merge has a conflict.
ROW = "0x000000, 0x{body}, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
TABLE = "".join(ROW.format(body=body) for body in ("000000", "0A0000", "0B0000", "00000A"))
MODS = {"mod-a.txt": "1F0000", "mod-b.txt": "001F00"}

# Children of these hold data, named by their contents, where repeats are no fault.
DATA_ROLES = {pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE_ROW, pyatspi.ROLE_LIST_ITEM}


MENU_ROLES = {pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU,
              pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM}


class Walk:
    def __init__(self, editor, folder):
        self.editor = editor
        self.folder = pathlib.Path(folder)
        self.offenders = []
        self.walked = []
        self.process = None

    # The editor and its windows.

    def start(self, *arguments):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                           QT_QPA_PLATFORM="xcb", LANGUAGE="en", LC_ALL="C.UTF-8")
        log = open(self.folder / "editor.log", "ab")
        self.process = subprocess.Popen([self.editor, *arguments], env=environment,
                                        stdout=log, stderr=log)
        self.application = self.wait(self.find_application, "the editor on the AT-SPI bus")

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            try:
                if application is not None and application.get_process_id() == self.process.pid:
                    return application
            except Exception:
                continue
        return None

    @staticmethod
    def wait(find, what, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = find()
            if found:
                return found
            time.sleep(0.1)
        raise RuntimeError(f"gave up waiting for {what}")

    def windows(self):
        return [self.application.getChildAtIndex(n) for n in range(self.application.childCount)]

    def window(self, title):
        pattern = re.compile(title)

        def find():
            for window in self.windows():
                if window is not None and pattern.search(window.name or "") and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
            return None
        return self.wait(find, f"a window titled {title!r}")

    def keys(self, title, *keys):
        """Keys to the X window of that title, as a user types them."""
        def find():
            return subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                   str(self.process.pid), "--name", title],
                                  capture_output=True, text=True).stdout.split()
        found = self.wait(find, f"an X window titled {title!r} for the keys {keys}", 10)
        subprocess.run(["xdotool", "windowactivate", "--sync", found[-1]], timeout=10,
                       stderr=subprocess.DEVNULL)
        time.sleep(0.2)
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)
        time.sleep(0.3)

    def type_path(self, title, path):
        self.keys(title, "ctrl+a")
        subprocess.run(["xdotool", "type", "--delay", "5", path], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    # The checks.

    def check(self, what, title):
        window = self.window(title)
        self.walked.append(what)
        if window.getRole() == pyatspi.ROLE_FILLER:
            self.offenders.append(f"{what}: the window is a filler")
        self.check_children(what, window, 0)

    def check_children(self, what, node, depth):
        if depth > 30:
            return
        seen = {}
        container = node.getRole() in DATA_ROLES
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is None:
                continue
            role = child.getRole()
            name = child.name or ""
            state = child.getState()
            where = f"{what}: {self.path(child)}"
            # A closed menu is not showing, yet a screen reader lists its items.
            in_menu = role in MENU_ROLES
            shown = state.contains(pyatspi.STATE_VISIBLE) or in_menu
            chosen = state.contains(pyatspi.STATE_FOCUSABLE) or (
                in_menu and role != pyatspi.ROLE_POPUP_MENU)
            if shown and chosen and not name.strip():
                labels = [r for r in child.getRelationSet()
                          if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
                if not labels:
                    self.offenders.append(f"{where}: a {child.getRoleName()} without a name")
            if shown and name and not container and role != pyatspi.ROLE_SEPARATOR:
                key = (name, role)
                if key in seen:
                    self.offenders.append(f"{where}: two {child.getRoleName()}s named {name!r}")
                seen[key] = True
            if shown:
                self.check_children(what, child, depth + 1)

    @staticmethod
    def path(node):
        steps = []
        while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
            steps.append(f"{node.getRoleName()} {node.name!r}" if node.name else node.getRoleName())
            node = node.parent
        return " > ".join(reversed(steps[:-1])) or "the window"

    def labelled_by(self, title):
        """The name of the label of the window's first combo box."""
        window = self.window(title)
        found = pyatspi.findDescendant(window, lambda node: node.getRole() == pyatspi.ROLE_COMBO_BOX)
        if found is None:
            return None
        for relation in found.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
        return None

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def main(editor, folder):
    folder = pathlib.Path(folder)
    table = folder / "table.txt"
    table.write_bytes(TABLE.encode())
    for name, body in MODS.items():
        (folder / name).write_bytes(TABLE.replace("0x000000, 0x000000", f"0x000000, 0x{body}", 1)
                                    .encode())
    walk = Walk(editor, folder)
    main_title = "Uniform Color Editor"
    try:
        walk.start(str(table))
        walk.check("main window", main_title)
        label = walk.labelled_by(main_title)
        if not label or not label.startswith("Uni Index"):
            walk.offenders.append(f"main window: the uniform list is labelled by {label!r}")

        walk.keys(main_title, "alt+v", "o")
        walk.check("Overview, Uniforms", "^Uniforms$")
        walk.keys("^Uniforms$", "alt+l")
        walk.check("Overview, Look-alikes", "^Uniforms$")
        walk.keys("^Uniforms$", "alt+s")
        walk.check("Separate All", "^Separate All$")
        walk.keys("^Separate All$", "Escape")

        walk.keys(main_title, "alt+v", "f")
        walk.check("Figure", "^Figure$")
        walk.keys("^Figure$", "alt+v")
        walk.check("Figure, Compare Visions", "^Figure$")

        walk.keys(main_title, "alt+f", "w")
        walk.type_path("^Compare With", str(table))
        walk.check("Overview, compared", "^Uniforms compared with")

        walk.keys(main_title, "alt+f", "m")
        walk.type_path("^Merge: Choose the Base", str(table))
        walk.type_path("^Merge: Choose the Mods",
                       " ".join(f'"{folder / name}"' for name in MODS))
        walk.check("Merge Conflicts", "^Merge Conflicts$")

        walk.keys(main_title, "alt+h", "a")
        walk.check("About", "^About")
        walk.keys("^About", "Escape")

        # An edit left by a crash brings the recovery question at the next start.
        walk.keys(main_title, "alt+n", "ctrl+a", "9", "Tab")
        data = pathlib.Path(os.environ["XDG_DATA_HOME"])
        walk.wait(lambda: list(data.rglob("*.recovery")), "the recovery file of the edit")
        walk.process.send_signal(signal.SIGKILL)
        walk.process.wait()
        walk.start(str(table))
        walk.check("recovery question", "^vantrel$")
    except Exception as error:
        walk.offenders.append(f"after {', '.join(walk.walked) or 'nothing'}: {error}")
    finally:
        walk.stop()
    if walk.offenders:
        print("A screen reader meets these:\n  " + "\n  ".join(walk.offenders))
        return 1
    print("Walked " + ", ".join(walk.walked))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
