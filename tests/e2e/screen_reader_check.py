#!/usr/bin/python3
"""The real program as a screen reader meets it: through AT-SPI, on an X server of its own.

Every control a person can reach in the main window and the setup dialog has a name, the setup
dialog is announced as a dialog by its title, a mark in the schedule grid is heard with its
cell, and a choice made through AT-SPI's own action is the one the board gets. Run under dbus-run-session; exits 77 (skipped) when AT-SPI is missing.

usage: screen_reader_check.py VUDIZODA VIRTUAL_BOARD
"""
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("python3-pyatspi is not installed (scripts/install-deps installs it)")
    sys.exit(77)

# The roles of controls a person works or reads; each must have a name.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_IMAGE,
}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def start_display(folder):
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(folder, "xvfb.err"), "w"))
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        if not select.select([read_fd], [], [], 15)[0]:
            raise RuntimeError("Xvfb did not start")
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    return server, ":" + number.decode().strip()


def wait_for(find, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    raise RuntimeError("not found in time: " + what)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def unnamed_controls(window):
    return ["%s (%s)" % (n.getRoleName(), n.description or "no description")
            for n in descendants(window)
            if n.getRole() in NAMED_ROLES and showing(n) and not n.name.strip()]


def by_name(window, role, name):
    for n in descendants(window):
        if n.getRole() == role and n.name == name and showing(n):
            return n
    return None


def do_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if wanted not in names:
        raise RuntimeError("%s offers %s, not %s" % (node.name, names, wanted))
    action.doAction(names.index(wanted))


class Board:
    def __init__(self, binary, ports, folder):
        self.process = subprocess.Popen(
            [binary, "--json", "--ports-dir", ports, "--port", "3"], stdout=subprocess.PIPE,
            stderr=open(os.path.join(folder, "board.err"), "w"))
        self.buffer = b""
        check(self.line(5, "ready") is not None, "the virtual board came up")

    def line(self, seconds, wanted):
        deadline = time.time() + seconds
        while time.time() < deadline:
            while b"\n" in self.buffer:
                raw, self.buffer = self.buffer.split(b"\n", 1)
                event = json.loads(raw)
                if event.get("event") == wanted or event.get("hex") == wanted:
                    return event
            if select.select([self.process.stdout], [], [], 0.2)[0]:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    return None
                self.buffer += chunk
        return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, board_binary = sys.argv[1:]
    for tool in ("Xvfb",):
        if shutil.which(tool) is None:
            print(tool, "is not installed")
            return 77
    folder = tempfile.mkdtemp(prefix="vudizoda-screen-reader-")
    children = []
    try:
        server, display = start_display(folder)
        children.append(server)
        root = os.path.join(folder, "program")
        ports = os.path.join(folder, "ports")
        os.makedirs(root)
        os.makedirs(ports)
        shutil.copy(program, os.path.join(root, "vudizoda"))
        # The schedule on (dog.ini's record 10), a 1-minute interval (record 1), and one
        # restart today at 23:59: the first run marks it as the next restart.
        while time.localtime().tm_hour == 23 and time.localtime().tm_min >= 58:
            time.sleep(5)  # too close to the entry: it would be due, not next
        today = time.localtime().tm_wday  # Monday 0; the schedule's days start on Sunday, 1
        day = (today + 1) % 7 + 1
        day_name = ["周日", "周1", "周2", "周3", "周4", "周5", "周6"][day - 1]
        settings = bytearray(10 * 256)
        settings[0:2] = (60).to_bytes(2, "little")
        settings[9 * 256:9 * 256 + 2] = (1).to_bytes(2, "little")
        with open(os.path.join(root, "dog.ini"), "wb") as f:
            f.write(settings)
        with open(os.path.join(root, "task.txt"), "wb") as f:
            f.write(('%d,1,"23:59-重启"\r\n' % day).encode("gbk"))
        board = Board(board_binary, ports, folder)
        children.append(board.process)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", VUDIZODA_PORTS_DIR=ports,
                   COMPUTERNAME="E2E", LC_ALL="C.UTF-8")
        supervisor = subprocess.Popen([os.path.join(root, "vudizoda")], cwd=root, env=env,
                                      stderr=open(os.path.join(folder, "supervisor.err"), "w"))
        children.append(supervisor)
        check(board.line(20, "30") is not None, "the start-up feed reached the board")

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "vudizoda":
                    return app
            return None

        app = wait_for(application, 20, "the program on the AT-SPI bus")
        main_window = wait_for(
            lambda: next((w for w in descendants(app) if w.getRole() == pyatspi.ROLE_FRAME),
                         None), 10, "the main window")
        check(not unnamed_controls(main_window),
              "main window: unnamed controls %s" % unnamed_controls(main_window))
        # The port box is called by its label (AT-SPI names a combo box by its value).
        def labels(node):
            return [r.getTarget(i).name for r in node.getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    for i in range(r.getNTargets())]
        combos = [n for n in descendants(main_window)
                  if n.getRole() == pyatspi.ROLE_COMBO_BOX and showing(n)]
        check([labels(n) for n in combos] == [["COM:"]],
              "the port box is labelled COM: %r" % [labels(n) for n in combos])

        # The schedule's mark is heard with the cell, under the cell's day.
        def marked_cell():
            table = next((n for n in descendants(main_window)
                          if n.getRole() == pyatspi.ROLE_TABLE and showing(n)), None)
            if table is None:
                return None
            cell = table.queryTable().getAccessibleAt(1, day)
            return (table, cell) if cell is not None and cell.name.endswith("restart") else None
        table, cell = wait_for(marked_cell, 20, "the marked schedule cell")
        check(cell.name == "23:59-重启, next restart", "the mark is heard: %r" % cell.name)
        header = table.queryTable().getColumnHeader(day)
        check(header is not None and header.name == day_name,
              "the marked cell's day: %r" % (header.name if header else None))

        # 5秒 chosen the way a screen reader chooses: the board is then fed every 5 s (plus
        # the 2 s of each send).
        do_action(by_name(main_window, pyatspi.ROLE_RADIO_BUTTON, "5秒"), "Toggle")
        first = board.line(12, "30")
        second = board.line(12, "30")
        check(first is not None and second is not None,
              "feeds every 5 s after 5秒 was chosen through AT-SPI")

        def opened_dialog(button, title, what):
            """The dialog a button opens, announced as a dialog by its title, every control
            named."""
            do_action(by_name(main_window, pyatspi.ROLE_PUSH_BUTTON, button), "Press")
            dialog = wait_for(
                lambda: next((w for w in descendants(app)
                              if w.getRole() == pyatspi.ROLE_DIALOG and w.name == title), None),
                10, "the %s announced as a dialog by its title" % what)
            check(not unnamed_controls(dialog),
                  "%s: unnamed controls %s" % (what, unnamed_controls(dialog)))
            return dialog

        opened_dialog("看门狗设置", "看门狗设置器", "setup dialog")

        # More settings, at 1-minute feeding: every box named by its label, a value set through
        # AT-SPI is the one saved, and a command limit the board's reset time leaves no room
        # for is refused with what fits.
        do_action(by_name(main_window, pyatspi.ROLE_RADIO_BUTTON, "1分钟"), "Toggle")
        conf = opened_dialog("更多设置", "更多设置", "settings dialog")
        conf_file = os.path.join(root, "vudizoda.conf")

        def save_with_limit(seconds):
            by_name(conf, pyatspi.ROLE_TEXT, "自定义检查命令").queryEditableText() \
                .setTextContents("true")
            by_name(conf, pyatspi.ROLE_TEXT, "命令时限(秒)").queryEditableText() \
                .setTextContents(seconds)
            do_action(by_name(conf, pyatspi.ROLE_PUSH_BUTTON, "保存"), "Press")

        save_with_limit("58")
        box = wait_for(
            lambda: next((w for w in descendants(app)
                          if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                          and any("at most 52 s fits" in n.name for n in descendants(w))),
                         None), 10, "the refusal naming the limit that fits")
        check(not os.path.exists(conf_file), "a refused limit wrote vudizoda.conf")
        do_action(next(n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                  "Press")
        save_with_limit("30")
        wait_for(lambda: os.path.exists(conf_file) and "check_timeout = 30\n" in
                 open(conf_file, encoding="utf-8").read() or None, 10,
                 "the limit set through AT-SPI saved")
    except RuntimeError as e:
        check(False, str(e))
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
        if failures:
            print("kept for a look:", folder)
        else:
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
