#!/usr/bin/env python3
"""End-to-end tests of the Windows program under Wine on a virtual display.

Starts Xvfb and a fresh Wine prefix of its own (in a temporary folder), copies kelvaro.exe and
an exchange file into a new folder per case, drives the real dialog with the mouse and the
keyboard (xdotool), waits for the program to end and compares the answer file and the
settings file byte for byte. Control positions come from a small helper Windows program
(probe.exe) that asks Windows itself. Every wait is a poll with a time limit.

Needs the packages of scripts/setup-wine.sh. Standard library only.

    run_wine_tests.py --exe kelvaro.exe --probe probe.exe [--faults-exe kelvaro_faults.exe]
                      --artifacts DIR [--case NAME ...] [--large] [--huge-cells N]

The cases out_of_memory_* need --faults-exe; huge_mesh runs only when named.
"""
import argparse
import collections
import itertools
import os
import pathlib
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
from fractions import Fraction

# ---------------------------------------------------------------------------------------------
# Inputs and the answers expected for them, worked out by hand.

CRLF = b"\r\n"


def lines(*items):
    return b"".join(item + CRLF for item in items)


# Two separate triangles. The first is drawn counter-clockwise and stays as found; the second
# is drawn clockwise (10.5,0) -> (10.5,3) -> (14,0), so its second and third vertices are
# exchanged. Each triangle starts at the start point of its lowest-numbered line.
TWO_TRIANGLES = lines(b"0 0 4 0", b"4 0 0 3", b"0 3 0 0",
                      b"10.5 0 10.5 3", b"10.5 3 14 0", b"14 0 10.5 0")
SOLIDS = [b"sl 0 0 4 0 0 3", b"sl 10.5 0 14 0 10.5 3"]

SELECT_MESSAGE = b"h#" + "三角形を選択して下さい。".encode("cp932")
ESCAPE_MESSAGE = b"h#" + "[ESC]キーを押しましたので中断します。".encode("cp932")


def settings(left, top, index, use_arbitrary, colour, curve, regions=False):
    """The settings file: six lines, and a seventh "1" only while closed regions are filled."""
    values = (left, top, index, use_arbitrary, colour, curve) + ((1,) if regions else ())
    return lines(*(str(value).encode() for value in values))


def rgb(red, green, blue):
    return red + 256 * green + 65536 * blue


SEED_COLOUR = rgb(16, 32, 48)       # 3153936
PICKED_COLOUR = rgb(200, 32, 48)    # the seed with red typed as 200
RESTORED_COLOUR = rgb(32, 96, 160)  # 10510368

# ---------------------------------------------------------------------------------------------
# Dialog facts: control id -> (left, top, width, height in client pixels, caption, tab stop).

LABEL1, COMBOBOX1, CHECKBOX1, CHECKBOX2, BUTTON1, BUTTON2, SPEEDBUTTON1, CHECKBOX3 = range(101, 109)
LAYOUT = {
    LABEL1: (8, 12, 26, 13, "線色", False),
    COMBOBOX1: (48, 8, 153, 21, None, True),  # its text is the selected item
    CHECKBOX1: (48, 36, 65, 17, "任意色", True),
    CHECKBOX2: (8, 64, 177, 17, "曲線属性化する", True),
    CHECKBOX3: (8, 88, 177, 17, "閉じた領域を塗る", True),
    BUTTON1: (8, 120, 73, 25, "ＯＫ(&Y)", True),
    BUTTON2: (88, 120, 113, 25, "キャンセル(&N)", True),
    SPEEDBUTTON1: (128, 32, 72, 22, "任意色■", False),
}
WS_TABSTOP, WS_MAXIMIZEBOX, WS_MINIMIZEBOX, WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZE = (
    0x10000, 0x10000, 0x20000, 0x40000, 0x80000, 0x20000000)
BS_PUSHBUTTON = 0
# Colour picker controls.
PICKER_OK, PICKER_CANCEL, PICKER_RED, PICKER_DEFINE_CUSTOM = 1, 2, 706, 719

WAIT_START = 60.0  # the first start in a new prefix is slow
WAIT_STEP = 15.0
WAIT_EXIT = 20.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=WAIT_STEP, interval=0.1):
    """Polls probe() until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# The machine: virtual display, locales, Wine prefixes.

class Machine:
    def __init__(self, temp, artifacts):
        self.temp = temp
        self.artifacts = artifacts
        self.xvfb = None
        self.display = None
        self.locpath = None
        self.prefix = None
        self.prefix_locale = None

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            check(time.monotonic() < deadline and self.xvfb.poll() is None, "Xvfb did not start")
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb did not report its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def ensure_japanese_locale(self):
        available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
        if "ja_jp.utf8" in available or "ja_jp.utf-8" in available:
            return
        self.locpath = self.temp / "locale"
        self.locpath.mkdir()
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", str(self.locpath / "ja_JP.UTF-8")],
                       check=True, capture_output=True)

    def environment(self, locale, prefix):
        env = dict(os.environ)
        env.update(DISPLAY=self.display, WINEPREFIX=str(prefix), LC_ALL=locale,
                   WINEDEBUG="-all,err+module", WINEDLLOVERRIDES="mscoree,mshtml=")
        env.pop("LANG", None)
        env.pop("LANGUAGE", None)
        if self.locpath:
            env["LOCPATH"] = str(self.locpath)
        return env

    def prepare_prefix(self, locale):
        """A new prefix made under this locale (its system fonts follow the locale), which draws
        its own window frames and has the fonts the dialog asks for. One prefix at a time: a
        second Wine on the same display starts very slowly while the first one still runs."""
        self.end_prefix()
        prefix = self.temp / ("prefix-" + locale.split(".")[0].lower())
        self.prefix, self.prefix_locale = prefix, locale
        with open(self.artifacts / f"wineboot-{prefix.name}.log", "wb") as log:
            self.configure_prefix(prefix, self.environment(locale, prefix), log)

    def configure_prefix(self, prefix, env, log):
        subprocess.run(["wineboot", "-i"], env=env, stdout=log, stderr=log, timeout=180, check=True)
        registry = self.temp / "setup.reg"
        text = ("Windows Registry Editor Version 5.00\r\n\r\n"
                "[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n\"Managed\"=\"N\"\r\n\r\n"
                "[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n\"ShowCrashDialog\"=dword:00000000\r\n\r\n"
                "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"
                "\"ＭＳ ゴシック\"=\"IPAGothic\"\r\n")
        registry.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
        subprocess.run(["wine", "regedit", "/S", str(registry)], env=env, stdout=log, stderr=log,
                       timeout=120, check=True)
        fonts = prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        shutil.copy("/usr/share/wine/fonts/marlett.ttf", fonts)

    def end_prefix(self):
        """Ends every Wine process of the current prefix, and its server."""
        if self.prefix:
            env = self.environment(self.prefix_locale, self.prefix)
            subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            self.prefix = None
        self.prefix_locale = None

    def stop(self):
        self.end_prefix()
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()


# ---------------------------------------------------------------------------------------------
# One run of the program.

class Run:
    def __init__(self, machine, locale, folder, probe_exe, log):
        self.machine = machine
        self.env = machine.environment(locale, machine.prefix)
        self.locale = locale
        self.folder = folder
        self.probe_exe = probe_exe
        self.log = log
        self.process = None
        self.escape_down = False
        self.lockers = []
        self.exit_timeout = WAIT_EXIT
        self.ok_pressed = None  # monotonic time of OK, for cases that time the search
        self.notes = []  # outcomes worth printing with the verdict
        self.exit_code = 0  # the exit code the case expects
        self.after = []  # checks of the folder once the program has ended
        self.peak_kib = 0  # the program's peak resident memory, when watched

    def start(self):
        self.process = subprocess.Popen(["wine", str(self.folder / "kelvaro.exe")], env=self.env,
                                        cwd=self.machine.temp, stdout=self.log, stderr=self.log)

    def probe(self, what="dialog"):
        """What Windows knows of this run's dialog or picker: the probe looks only at the windows
        of the process that runs this run's kelvaro.exe."""
        # The output goes to a file, not a pipe: a Wine process that the probe happens to start
        # (the desktop process, when the probe is the first window user of the prefix) inherits
        # it and lives on, and reading a pipe to its end would wait for that process.
        with tempfile.TemporaryFile() as output:
            probe = subprocess.Popen(["wine", str(self.probe_exe), what, windows_path(self.folder / "kelvaro.exe")],
                                     env=self.env, stdout=output, stderr=subprocess.DEVNULL)
            try:
                code = probe.wait(timeout=WAIT_START)  # a busy program answers once its file is read
            except subprocess.TimeoutExpired:
                probe.kill()
                probe.wait(timeout=10)
                raise Failure(f"the probe did not end: {what}") from None
            output.seek(0)
            text = output.read().decode("utf-8", "replace")
        return parse_probe(text) if code == 0 else None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=15)

    def probe_file(self, command, path):
        """Runs a file command of the probe (readonly, attributes) on a file of this run."""
        return subprocess.run(["wine", str(self.probe_exe), command, windows_path(path)], env=self.env,
                              capture_output=True, text=True, timeout=30)

    def lock(self, path):
        """Holds the file open with no sharing in a second Windows process of the same prefix
        until the run ends: the program can neither open, replace nor delete it meanwhile."""
        locker = subprocess.Popen(["wine", str(self.probe_exe), "lock", windows_path(path)], env=self.env,
                                  stdout=subprocess.PIPE, stderr=self.log)
        self.lockers.append(locker)
        ready, _, _ = select.select([locker.stdout], [], [], WAIT_START)
        said = os.read(locker.stdout.fileno(), 64) if ready else b""  # one short line, then it sleeps
        check(said.rstrip() == b"locked", f"the probe could not lock {path.name}: {said!r}")

    def wait_dialog(self, timeout=WAIT_START):
        """Until the dialog is on screen, active, with the focus on a control."""
        def ready():
            check(self.process.poll() is None, "the program ended before its dialog showed")
            facts = self.probe()
            if facts and facts["window"]["visible"] and facts["active"] == "dialog" and facts["focus"]:
                return facts
            return None
        facts = wait_for("the dialog", ready, timeout=timeout, interval=0.2)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelvaro$"], env=self.env,
                               capture_output=True, text=True)
        check(found.returncode == 0, "no X window named Kelvaro")
        return facts

    def click(self, rect, clicks=1):
        left, top, right, bottom = rect
        self.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2),
                     "click", "--repeat", str(clicks), "1")

    def click_control(self, facts, control_id):
        self.click(facts["controls"][control_id]["rect"])

    def key(self, *keys):
        self.xdotool("key", *keys)

    def hold_escape(self):
        self.escape_down = True
        self.xdotool("keydown", "Escape")

    def release_escape(self):
        if self.escape_down:
            self.escape_down = False
            subprocess.run(["xdotool", "keyup", "Escape"], env=self.env, timeout=15)

    def wait_check(self, control_id, state):
        return wait_for(f"control {control_id} checked={state}",
                        lambda: (f := self.probe()) and f["checks"].get(control_id) == state and f)

    def wait_exit(self):
        try:
            return self.process.wait(timeout=self.exit_timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def wait_exit_watching_memory(self):
        """Waits for the end of the program while reading the peak resident memory (VmHWM)
        of its Wine process, the one whose first argument is this run's kelvaro.exe."""
        exe = str(self.folder / "kelvaro.exe").encode()
        deadline = time.monotonic() + self.exit_timeout
        while self.process.poll() is None:
            check(time.monotonic() < deadline, "the program did not end")
            self.peak_kib = max(self.peak_kib, peak_resident_kib(exe))
            time.sleep(0.1)
        return self.process.returncode

    def end(self):
        self.release_escape()
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        for locker in self.lockers:  # ending the process releases its lock
            if locker.poll() is None:
                locker.kill()
            locker.wait(timeout=10)
            locker.stdout.close()


def peak_resident_kib(exe):
    """The largest VmHWM among the processes started as exe (Wine keeps the Unix path)."""
    peak = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0] != exe:
                continue
            for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
                if line.startswith("VmHWM:"):
                    peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
    return peak


def windows_path(path):
    """The path as the Windows programs see it: Wine's drive Z: is the Unix root."""
    return "Z:" + str(path).replace("/", "\\")


def parse_probe(text):
    facts = {"controls": {}, "checks": {}, "items": {}, "focus": 0, "active": ""}
    for line in text.splitlines():
        head, _, rest = line.partition(" ")
        if head in ("window", "owner", "control"):
            fields = rest.split(" ", 8)
            entry = {"id": int(fields[0]), "rect": tuple(int(v) for v in fields[1:5])}
            for field in fields[5:8]:
                key, _, value = field.partition("=")
                entry[key] = int(value, 16) if key == "style" else int(value)
            entry["text"] = fields[8].partition("=")[2] if len(fields) > 8 else ""
            if head == "control":
                facts["controls"][entry["id"]] = entry
            else:
                facts[head] = entry
        elif head == "client":
            facts["client"] = tuple(int(v) for v in rest.split())
        elif head == "check":
            control_id, state = rest.split()
            facts["checks"][int(control_id)] = int(state)
        elif head == "combo":
            for field in rest.split():
                key, _, value = field.partition("=")
                facts[key] = int(value)
        elif head == "item":
            number, _, item = rest.partition(" ")
            facts["items"][int(number)] = item
        elif head == "codepage":
            facts["codepage"] = int(rest)
        elif head == "focus":
            facts["focus"] = int(rest)
        elif head == "active":
            facts["active"] = rest
    return facts


# ---------------------------------------------------------------------------------------------
# Checks on what the dialog shows.

def check_layout(facts):
    window = facts["window"]
    style = window["style"]
    check(style & WS_SYSMENU and style & WS_MINIMIZEBOX, "system menu and minimise box expected")
    check(not style & WS_MAXIMIZEBOX and not style & WS_THICKFRAME, "no maximise box, no sizing border")
    check(window["text"] == "Kelvaro", f"caption {window['text']!r}")
    check(facts["owner"]["text"] == "q391－Kelvaro", f"application title {facts['owner']['text']!r}")
    client_x, client_y, client_width, client_height = facts["client"]
    check((client_width, client_height) == (208, 154), f"client area {client_width} x {client_height}")
    for control_id, (left, top, width, height, caption, tab_stop) in LAYOUT.items():
        control = facts["controls"][control_id]
        x1, y1, x2, y2 = control["rect"]
        placed = (x1 - client_x, y1 - client_y, x2 - x1, y2 - y1)
        check(placed == (left, top, width, height), f"control {control_id} at {placed}")
        check(caption is None or control["text"] == caption, f"control {control_id} caption {control['text']!r}")
        check(bool(control["style"] & WS_TABSTOP) == tab_stop, f"control {control_id} tab stop")
    for button in (BUTTON1, BUTTON2):  # neither is the default button that Enter would press
        check(facts["controls"][button]["style"] & 0xF == BS_PUSHBUTTON, f"button {button} style")
    tab_order = [c for c in facts["controls"] if facts["controls"][c]["style"] & WS_TABSTOP]
    check(tab_order == [COMBOBOX1, CHECKBOX1, CHECKBOX2, CHECKBOX3, BUTTON1, BUTTON2], f"tab order {tab_order}")
    items = facts["items"]
    check(facts["count"] == 266, f"{facts['count']} colour items")
    expected_items = {0: "現在線色", 1: "線色1", 9: "線色9", 10: "SXF-1", 265: "SXF-256"}
    for index, text in expected_items.items():
        check(items.get(index) == text, f"item {index} is {items.get(index)!r}")


def check_restored(facts, left, top, index, arbitrary, curve, regions=0):
    check(facts["window"]["rect"][:2] == (left, top), f"dialog at {facts['window']['rect'][:2]}")
    check(facts["selected"] == index, f"selected item {facts['selected']}")
    check(facts["checks"][CHECKBOX1] == arbitrary, "arbitrary-colour box")
    check(facts["checks"][CHECKBOX2] == curve, "curve box")
    check(facts["checks"][CHECKBOX3] == regions, "region box")


def screenshot(run, facts, name):
    left, top, right, bottom = facts["window"]["rect"]
    target = run.machine.artifacts / name
    subprocess.run(["import", "-window", "root", "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                    str(target)], env=run.env, check=True, timeout=30)
    return target


def pixels_of_colour(shot, facts, control_id, colour):
    """How many pixels of the control show exactly this colour (red + 256 green + 65536 blue)
    in the screenshot of the dialog."""
    left, top, right, bottom = facts["controls"][control_id]["rect"]
    x, y = facts["window"]["rect"][:2]
    dump = subprocess.run(["convert", str(shot), "+repage", "-crop",
                           f"{right - left}x{bottom - top}+{left - x}+{top - y}", "txt:-"],
                          capture_output=True, text=True, check=True, timeout=30)
    wanted = "#%02X%02X%02X" % (colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF)
    return sum(1 for line in dump.stdout.splitlines() if wanted in line.upper())


# ---------------------------------------------------------------------------------------------
# The cases. Each drives one run; the expected files are checked after the program ended.

def ok_with_layout(run, shot_name):
    facts = run.wait_dialog()
    japanese = run.locale == JAPANESE
    check((facts["codepage"] == 932) == japanese, f"ANSI code page {facts['codepage']} under {run.locale}")
    check_layout(facts)
    check_restored(facts, 5, 7, 3, 0, 1)
    check(facts["focus"] == COMBOBOX1, "the colour list has the first focus")
    screenshot(run, facts, shot_name)
    run.key("alt+y")


def cancel_ignores_escape_and_enter(run):
    run.wait_dialog()
    run.key("Escape")
    run.key("Return")
    run.key("Tab", "Tab")  # from the colour list past the arbitrary-colour box to the curve box
    wait_for("the focus on the curve box", lambda: (f := run.probe()) and f["focus"] == CHECKBOX2)
    run.key("space")
    facts = run.wait_check(CHECKBOX2, 1)  # the dialog still works after Escape and Enter
    run.click_control(facts, BUTTON2)


def list_change_then_close_box(run):
    facts = run.wait_dialog()
    run.key("Down")
    wait_for("the next list item", lambda: (f := run.probe()) and f["selected"] == 6)
    click_caption_button(run, facts["window"], CLOSE_BOX)


# Caption buttons that Wine draws itself, from the right edge of the window: close, then
# maximise, then minimise (restore while minimised).
def click_caption_button(run, window, from_right):
    left, top, right, bottom = window["rect"]
    run.xdotool("mousemove", str(right - from_right), str(top + 12), "click", "1")


CLOSE_BOX, MINIMISE_BOX = 14, 46


def minimise(run):
    facts = run.wait_dialog()
    click_caption_button(run, facts["window"], MINIMISE_BOX)
    return wait_for("the application to be minimised", lambda: (f := run.probe()) and not f["window"]["visible"]
                    and f["owner"]["style"] & WS_MINIMIZE and f)


def minimise_and_restore(run):
    facts = minimise(run)
    click_caption_button(run, facts["owner"], MINIMISE_BOX)  # the restore button now
    wait_for("the dialog again", lambda: (f := run.probe()) and f["window"]["visible"] and f["active"] == "dialog")
    run.key("alt+n")


def close_while_minimised(run):
    facts = minimise(run)
    click_caption_button(run, facts["owner"], CLOSE_BOX)


def escape_held_during_ok(run):
    facts = run.wait_dialog()
    run.hold_escape()
    run.click_control(facts, BUTTON1)


def cancel_by_accelerator(run):
    run.wait_dialog()
    run.key("alt+n")


def ok_by_accelerator(run):
    run.wait_dialog()
    run.key("alt+y")


def restored_settings_then_ok(run):
    facts = run.wait_dialog()
    check_restored(facts, 100, 200, 12, 1, 1)
    shot = screenshot(run, facts, "dialog-restored.png")
    shown = pixels_of_colour(shot, facts, SPEEDBUTTON1, RESTORED_COLOUR)
    check(shown >= 20, f"the colour button shows its colour in {shown} pixels only")
    run.key("alt+y")


def expect_position(left, top):
    def steps(run):
        facts = run.wait_dialog()
        check(facts["window"]["rect"][:2] == (left, top), f"dialog at {facts['window']['rect'][:2]}")
        run.key("alt+n")
    return steps


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def open_picker(run, facts):
    run.click_control(facts, SPEEDBUTTON1)
    return wait_for("the colour picker", lambda: run.probe("picker"))


def close_picker(run, picker, button):
    run.click_control(picker, button)
    wait_for("the colour picker to close", lambda: run.probe("picker") is None)
    facts = wait_for("the dialog to be active again", lambda: (f := run.probe()) and f["active"] == "dialog" and f)
    check(facts["focus"] != SPEEDBUTTON1, "the colour button took the focus")
    return facts


def pick_red_200(run, then):
    facts = run.wait_dialog()
    picker = open_picker(run, facts)
    run.click_control(picker, PICKER_DEFINE_CUSTOM)
    picker = wait_for("the colour fields", lambda: (p := run.probe("picker")) and inside(
        p["controls"][PICKER_RED]["rect"], p["window"]["rect"]) and p)
    red = picker["controls"][PICKER_RED]["text"]
    check(red == "16", f"the picker shows red {red!r}, not the button's colour")
    run.click_control(picker, PICKER_RED)
    run.key("End", "BackSpace", "BackSpace", "BackSpace")
    run.xdotool("type", "200")
    picker = wait_for("red 200", lambda: (p := run.probe("picker")) and
                      p["controls"][PICKER_RED]["text"] == "200" and p)
    close_picker(run, picker, PICKER_OK)
    run.key(then)


def picker_cancelled_then_ok(run):
    facts = run.wait_dialog()
    picker = open_picker(run, facts)
    close_picker(run, picker, PICKER_CANCEL)
    run.key("alt+y")


# ---------------------------------------------------------------------------------------------
# Files that Windows will not let the program touch. A second Windows process locks a file
# with no sharing (or the read-only attribute is set) before the program starts.

def lock_file(name):
    return lambda run, folder: run.lock(folder / name)


FILE_ATTRIBUTE_READONLY = 0x1


def attributes(run, path):
    said = run.probe_file("attributes", path).stdout.split()
    return int(said[1], 16) if said[:1] == ["attributes"] else None


def set_read_only(name):
    def prepare(run, folder):
        run.probe_file("readonly", folder / name)
        check((attributes(run, folder / name) or 0) & FILE_ATTRIBUTE_READONLY, f"{name} not read-only")
    return prepare


def block_temporary_file(name):
    """A folder of the user's at the name that the program's temporary file once had; it must
    still be there, untouched, after the run."""
    def prepare(run, folder):
        path = folder / (name + ".tmp")
        path.mkdir()
        (path / "inside.txt").write_bytes(b"keep")
        run.after.append(lambda: check((path / "inside.txt").read_bytes() == b"keep", f"{path.name} changed"))
    return prepare


def foreign_file(name):
    """A file of the user's at a name the program might use; it must stay as it is."""
    def prepare(run, folder):
        (folder / name).write_bytes(b"a file of the user's")
        run.after.append(lambda: check((folder / name).read_bytes() == b"a file of the user's", f"{name} changed"))
    return prepare


def stays_read_only(name):
    def prepare(run, folder):
        run.after.append(lambda: check((attributes(run, folder / name) or 0) & FILE_ATTRIBUTE_READONLY,
                                       f"{name} is no longer read-only"))
    return prepare


def pick_list_item_then_ok(run, index):
    """Chooses another colour list item with the keyboard (Home: the first) and presses OK."""
    facts = run.wait_dialog()
    check(facts["focus"] == COMBOBOX1, "the colour list has the focus")
    run.key("Home")
    wait_for(f"item {index} selected", lambda: (f := run.probe()) and f["selected"] == index)
    run.key("alt+y")


def ok_at_default_position(run):
    """OK in a dialog that shows the defaults: proof that the settings file was not read."""
    facts = run.wait_dialog()
    check_restored(facts, 0, 0, 0, 0, 0)
    run.key("alt+y")


# ---------------------------------------------------------------------------------------------
# A large triangulated mesh: square cells, each with its bottom and left edge and the diagonal
# from its bottom-left to its top-right corner; the top and right borders close the mesh.
# The lines come in a shuffled order and half of them reversed, so the search meets every
# orientation. A few lines far away, each alone, bring the count to a round figure.

MESH_CELLS = 577  # 3 n² + 2 n = 999,941 lines of the mesh
MESH_LINES = 1_000_000
MESH_WAIT_EXIT = 120.0
# The largest selection the 32-bit program is known to answer in full: 3 n² + 2 n =
# 10,006,480 lines with n = 1826, and 2 n² = 6,668,552 triangles.
HUGE_MESH_CELLS = 1826
HUGE_MESH_WAIT_EXIT = 900.0


def mesh_file(cells, total_lines):
    """The mesh's lines, shuffled, half of them reversed, as exchange-file bytes. A line is an
    integer while it is shuffled (cell index * 3 + kind), so ten million lines fit in memory."""
    columns = cells + 1
    mesh_count = 3 * cells * cells + 2 * cells
    ids = [i for i in range(3 * columns * columns)
           if not (i % 3 == 0 and i // 3 % columns == cells) and not (i % 3 == 1 and i // 3 // columns == cells)
           and not (i % 3 == 2 and (i // 3 % columns == cells or i // 3 // columns == cells))]
    check(len(ids) == mesh_count, "mesh line count")
    ids += range(-1, -(total_lines - mesh_count) - 1, -1)  # lone lines far away
    shuffle = random.Random(391)
    shuffle.shuffle(ids)
    out = []
    for i in ids:
        if i < 0:
            x1, y1, x2, y2 = 10 * i, -10, 10 * i - 1, -10
        else:
            column, row, kind = i // 3 % columns, i // 3 // columns, i % 3
            x1, y1 = column, row
            x2, y2 = (column + 1, row) if kind == 0 else (column, row + 1) if kind == 1 else (column + 1, row + 1)
        if shuffle.random() < 0.5:
            x1, y1, x2, y2 = x2, y2, x1, y1
        out.append(b"%d %d %d %d\r\n" % (x1, y1, x2, y2))
    return b"".join(out)


def large_mesh():
    return mesh_file(MESH_CELLS, MESH_LINES)


def huge_mesh():
    cells = HUGE_MESH_CELLS
    return mesh_file(cells, 3 * cells * cells + 2 * cells)


def huge_mesh_case(cells):
    """The huge mesh case on a mesh of cells × cells squares (3 n² + 2 n lines)."""
    global HUGE_MESH_CELLS
    HUGE_MESH_CELLS = cells
    return ("huge_mesh", JAPANESE, "run", huge_mesh, None,
            ok_then_watch_a_huge_search, mesh_answer_checker(cells), settings(0, 0, 0, 0, 0, 0))


def mesh_answer_checker(cells):
    """The colour, then one solid per half cell: each once, counter-clockwise, CR LF ends.
    Each half cell is one bit, so the check needs little memory for millions of solids."""
    def check_answer(answer):
        check(answer.endswith(CRLF), "the answer does not end with CR LF")
        check(b"\n" not in answer.replace(CRLF, b""), "a line end other than CR LF")
        records = answer[:-2].split(CRLF)
        check(records[0] == b"lc1", f"first line {records[0]!r}")
        seen = bytearray(2 * cells * cells)
        for record in records[1:]:
            fields = record.split(b" ")
            check(fields[0] == b"sl" and len(fields) == 7, f"not a solid: {record!r}")
            x1, y1, x2, y2, x3, y3 = (int(field) for field in fields[1:])
            check((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) > 0, f"not counter-clockwise: {record!r}")
            xs, ys = (x1, x2, x3), (y1, y2, y3)
            left, bottom = min(xs), min(ys)
            corners = {(x - left, y - bottom) for x, y in zip(xs, ys)}
            check(max(xs) - left == 1 and max(ys) - bottom == 1 and 0 <= left < cells and 0 <= bottom < cells
                  and corners in ({(0, 0), (1, 0), (1, 1)}, {(0, 0), (0, 1), (1, 1)}), f"not a half cell: {record!r}")
            half = 2 * (bottom * cells + left) + (0 if (1, 0) in corners else 1)
            check(not seen[half], f"twice: {record!r}")
            seen[half] = 1
        missing = len(seen) - sum(seen)
        check(missing == 0, f"{missing} half cells missing")
    return check_answer


check_mesh_answer = mesh_answer_checker(MESH_CELLS)


# ---------------------------------------------------------------------------------------------
# Nearly flat triangles: segments split at their decimal midpoint, or a few units of the
# fifteenth digit off it, the three lines in all eight direction mixes and six orders, at
# scales from a thousandth to ten million. Every triangle of non-zero area must come back once
# and counter-clockwise, by exact rational arithmetic. The coordinates have at most fifteen
# digits, so the answer's numbers are the program's own doubles.

# unit exponent, origin, spread (both in units), units off the midpoint
FLAT_SCALES = [(-9, 0, 10**6, 0), (-6, 0, 10**6, 0), (-3, 0, 10**6, 0), (-2, 10**9, 10**6, 0),
               (-17, 0, 10**14, 1), (-14, 0, 10**14, -2), (-11, 0, 10**14, 3), (-7, 0, 10**14, -4)]
FLAT_SHAPES_PER_VARIANT = 2


def flat_shapes():
    pick = random.Random(1212)
    shapes = []
    for exponent, origin, spread, off in FLAT_SCALES:
        for _ in range(FLAT_SHAPES_PER_VARIANT * 48):
            a = [origin + pick.randint(-spread, spread) for _ in range(2)]
            b = [origin + pick.randint(-spread, spread) for _ in range(2)]
            b = [value + (value + other) % 2 for value, other in zip(b, a)]
            m = [(a[0] + b[0]) // 2 + off, (a[1] + b[1]) // 2]
            shapes.append([tuple(f"{value}e{exponent}" for value in point) for point in (a, b, m)])
    return shapes


def flat_drawing():
    records = []
    for n, (a, b, m) in enumerate(flat_shapes()):
        sides = [[a, m], [m, b], [b, a]]
        for side in range(3):
            if (n >> side) & 1:
                sides[side].reverse()
        order = list(itertools.permutations(range(3)))[n // 8 % 6]
        records += [sides[side] for side in order]
    random.Random(1213).shuffle(records)
    return b"".join(f"{p[0]} {p[1]} {q[0]} {q[1]}\r\n".encode() for p, q in records)


def exact_orientation(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = ((Fraction(x), Fraction(y)) for x, y in (a, b, c))
    value = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    return (value > 0) - (value < 0)


def check_flat_answer(answer):
    solids = []
    for record in answer.split(CRLF):
        fields = record.split(b" ")
        if fields[0] == b"sl":
            values = [float(field) for field in fields[1:]]
            solids.append(tuple(zip(values[0::2], values[1::2])))
    with_area = 0
    for a, b, m in flat_shapes():
        corners = {tuple(float(value) for value in point) for point in (a, b, m)}
        found = [solid for solid in solids if set(solid) == corners]
        if exact_orientation(*corners) == 0:
            check(found, f"flat triangle {corners} missing")
            continue
        with_area += 1
        check(len(found) == 1, f"triangle {corners} answered {len(found)} times")
        check(exact_orientation(*found[0]) == 1, f"triangle {found[0]} is not counter-clockwise")
    check(with_area > 0, "no triangle of non-zero area in the drawing")


def ok_then_time_the_search(run):
    run.wait_dialog()
    run.exit_timeout = MESH_WAIT_EXIT
    run.ok_pressed = time.monotonic()
    run.key("alt+y")


def ok_then_watch_a_huge_search(run):
    run.wait_dialog(timeout=HUGE_MESH_WAIT_EXIT)  # reading ten million lines takes a while
    run.exit_timeout = HUGE_MESH_WAIT_EXIT
    run.ok_pressed = time.monotonic()
    run.key("alt+y")


def end_the_program_during_the_search(run):
    """OK, then the program is ended from outside while it searches (as the task manager
    ends a program that does not respond): the selection was read, so "hq" must stand there."""
    run.wait_dialog()
    check((run.folder / "JWC_TEMP.TXT").read_bytes() == lines(b"hq"), "hq not in place before the search")
    run.key("alt+y")
    time.sleep(0.5)  # the search of a million lines takes longer than this
    check(run.process.poll() is None, "the search ended before the program could be ended")
    ended = subprocess.run(["wine", str(run.probe_exe), "end", windows_path(run.folder / "kelvaro.exe")],
                           env=run.env, capture_output=True, timeout=60)
    check(ended.returncode == 0, "the probe could not end the program")
    run.exit_code = None  # Wine does not always pass the ended program's code on


FAULTS_EXE = None  # the test build whose allocations can be made to fail, from --faults-exe


def fail_allocation(stage):
    """Runs the test build of the program, with one allocation of the stage failing."""
    def prepare(run, folder):
        shutil.copy(FAULTS_EXE, folder / "kelvaro.exe")
        run.env["KELVARO_FAIL_ALLOCATION"] = stage
    return prepare


TOO_LARGE_MESSAGE = b"h#" + "選択範囲が大きすぎるため、このコマンドでは処理できません。".encode("cp932")

JAPANESE = "ja_JP.UTF-8"
WESTERN = "C.UTF-8"
TWO_SOLIDS_LC3_CURVE = lines(b"lc3", b"pl", *SOLIDS, b"#")

CASES = [
    # name, locale, folder, input, settings in, steps, answer, settings out
    ("ok_two_triangles", JAPANESE, "run", TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
     lambda run: ok_with_layout(run, "dialog-ja.png"), TWO_SOLIDS_LC3_CURVE, settings(5, 7, 3, 0, 0, 1)),
    ("cancel_button", JAPANESE, "run", TWO_TRIANGLES, None,
     cancel_ignores_escape_and_enter, lines(b"hq"), settings(0, 0, 0, 0, 0, 1)),
    ("close_box", JAPANESE, "run", TWO_TRIANGLES, settings(40, 30, 5, 0, 0, 0),
     list_change_then_close_box, lines(b"hq"), settings(40, 30, 5, 0, 0, 0)),
    ("escape_held", JAPANESE, "run", TWO_TRIANGLES, None,
     escape_held_during_ok, lines(ESCAPE_MESSAGE), settings(0, 0, 0, 0, 0, 0)),
    ("bz_cancel", JAPANESE, "run", lines(b"bz") + TWO_TRIANGLES, None,
     cancel_by_accelerator, lines(b"bz"), settings(0, 0, 0, 0, 0, 0)),
    ("no_exchange_file", JAPANESE, "run", None, None,
     ok_by_accelerator, lines(SELECT_MESSAGE), settings(0, 0, 0, 0, 0, 0)),
    ("settings_restored", JAPANESE, "run", TWO_TRIANGLES, settings(100, 200, 12, 1, RESTORED_COLOUR, 1),
     restored_settings_then_ok, lines(b"lc10 %d" % RESTORED_COLOUR, b"pl", *SOLIDS, b"#"),
     settings(100, 200, 12, 1, RESTORED_COLOUR, 1)),
    ("position_off_every_monitor", JAPANESE, "run", TWO_TRIANGLES, settings(-5000, -5000, 0, 0, 0, 0),
     expect_position(0, 0), lines(b"hq"), settings(0, 0, 0, 0, 0, 0)),
    ("position_partly_off_screen", JAPANESE, "run", TWO_TRIANGLES, settings(-50, 700, 0, 0, 0, 0),
     expect_position(-50, 700), lines(b"hq"), settings(-50, 700, 0, 0, 0, 0)),
    ("picker_confirmed_then_ok", JAPANESE, "run", TWO_TRIANGLES, settings(0, 0, 0, 1, SEED_COLOUR, 0),
     lambda run: pick_red_200(run, "alt+y"), lines(b"lc10 %d" % PICKED_COLOUR, *SOLIDS),
     settings(0, 0, 0, 1, PICKED_COLOUR, 0)),
    ("picker_confirmed_then_cancel", JAPANESE, "run", TWO_TRIANGLES, settings(0, 0, 0, 1, SEED_COLOUR, 0),
     lambda run: pick_red_200(run, "alt+n"), lines(b"hq"), settings(0, 0, 0, 1, SEED_COLOUR, 0)),
    ("picker_cancelled_then_ok", JAPANESE, "run", TWO_TRIANGLES, settings(0, 0, 0, 1, SEED_COLOUR, 0),
     picker_cancelled_then_ok, lines(b"lc10 %d" % SEED_COLOUR, *SOLIDS), settings(0, 0, 0, 1, SEED_COLOUR, 0)),
    ("minimise_and_restore", JAPANESE, "run", TWO_TRIANGLES, settings(300, 200, 0, 0, 0, 0),
     minimise_and_restore, lines(b"hq"), settings(300, 200, 0, 0, 0, 0)),
    ("close_while_minimised", JAPANESE, "run", TWO_TRIANGLES, settings(300, 200, 0, 0, 0, 0),
     close_while_minimised, lines(b"hq"), settings(300, 200, 0, 0, 0, 0)),
    ("non_ascii_folder", JAPANESE, "図面 フォルダ", TWO_TRIANGLES, None,
     ok_by_accelerator, lines(b"lc1", *SOLIDS), settings(0, 0, 0, 0, 0, 0)),
    ("western_code_page", WESTERN, "図面", TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
     lambda run: ok_with_layout(run, "dialog-c.png"), TWO_SOLIDS_LC3_CURVE, settings(5, 7, 3, 0, 0, 1)),
    # The read is refused, so the drawing is empty and OK asks for triangles. The answer cannot
    # replace the locked file, nor can the file be deleted: the host's own bytes stay there.
    # Nothing can be done about a file that another program holds without sharing; what counts
    # is that the program neither crashes nor hangs and leaves no temporary file behind.
    ("nearly_flat_triangles", JAPANESE, "run", flat_drawing, None,
     ok_by_accelerator, check_flat_answer, settings(0, 0, 0, 0, 0, 0)),
    ("exchange_file_locked", JAPANESE, "run", TWO_TRIANGLES, None,
     ok_by_accelerator, TWO_TRIANGLES, settings(0, 0, 0, 0, 0, 0), lock_file("JWC_TEMP.TXT")),
    # The settings cannot be read (the dialog shows the defaults) nor replaced (the old bytes
    # stay), and the answer is written all the same.
    ("settings_file_locked", JAPANESE, "run", TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
     ok_at_default_position, lines(b"lc1", *SOLIDS), settings(5, 7, 3, 0, 0, 1), lock_file("kelvaro.dat")),
    # A read-only exchange file is read, and the answer replaces it as any other: the host
    # would else take its own lines back as the answer and draw them twice.
    ("exchange_file_read_only", JAPANESE, "run", TWO_TRIANGLES, None,
     ok_by_accelerator, lines(b"lc1", *SOLIDS), settings(0, 0, 0, 0, 0, 0), set_read_only("JWC_TEMP.TXT")),
    # Files and folders of others at the names a temporary file once had: left as they are.
    ("foreign_temporary_names", JAPANESE, "run", TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
     ok_by_accelerator, TWO_SOLIDS_LC3_CURVE, settings(5, 7, 3, 0, 0, 1),
     block_temporary_file("JWC_TEMP.TXT"), foreign_file("kelvaro.dat.tmp")),
    # A settings file the user marked read-only keeps its choices; the answer is written.
    ("settings_file_read_only", JAPANESE, "run", TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
     lambda run: pick_list_item_then_ok(run, 0), lines(b"lc1", b"pl", *SOLIDS, b"#"), settings(5, 7, 3, 0, 0, 1),
     set_read_only("kelvaro.dat"), stays_read_only("kelvaro.dat")),
    # Memory running out in each stage of the run: one message, the choices saved, a normal end.
    # When the very first allocation of the reading fails, the "bz" record was never seen.
    *[(f"out_of_memory_{stage}", JAPANESE, "run", lines(b"bz") + TWO_TRIANGLES, settings(5, 7, 3, 0, 0, 1),
       ok_by_accelerator, lines(*answer, TOO_LARGE_MESSAGE), settings(5, 7, 3, 0, 0, 1), fail_allocation(stage))
      for stage, answer in (("reading", []), ("dialog", [b"bz"]), ("search", [b"bz"]), ("queueing", [b"bz"]),
                            ("settings", [b"bz"]), ("answer", [b"bz"]))],
    # The program ended from outside during a search: "hq", never the selection.
    ("ended_during_search", JAPANESE, "run", large_mesh, None,
     end_the_program_during_the_search, lines(b"hq"), None),
]

# Cases that take long; run with --large, or name them with --case.
LARGE_CASES = [
    ("large_mesh", JAPANESE, "run", large_mesh, None,
     ok_then_time_the_search, check_mesh_answer, settings(0, 0, 0, 0, 0, 0)),
    huge_mesh_case(HUGE_MESH_CELLS),
]
# Cases that run only when named with --case.
NAMED_ONLY = {"huge_mesh"}


# ---------------------------------------------------------------------------------------------
# The dialog as a Windows user expects it: the arrow keys move the focus, Alt+F4 closes from
# any control, a saved place that hides the caption is brought back on screen.

def wait_focus(run, control_id):
    return wait_for(f"the focus on control {control_id}",
                    lambda: (f := run.probe()) and f["focus"] == control_id and f)


# Key, then where the focus must be. The six controls that take the focus form one group:
# Down and Right go forward, Up and Left back, round the group; the list keeps the arrows for
# its items, so Tab and Shift+Tab leave it.
ARROW_STEPS = [("Tab", CHECKBOX1), ("Down", CHECKBOX2), ("Down", CHECKBOX3), ("Right", BUTTON1),
               ("Down", BUTTON2), ("Down", COMBOBOX1), ("shift+Tab", BUTTON2), ("Up", BUTTON1),
               ("Left", CHECKBOX3), ("Up", CHECKBOX2), ("Up", CHECKBOX1), ("Up", COMBOBOX1)]


def arrows_move_the_focus(run):
    facts = run.wait_dialog()
    check(facts["focus"] == COMBOBOX1, "the colour list has the first focus")
    for key, control_id in ARROW_STEPS:
        run.key(key)
        facts = wait_focus(run, control_id)
    check(facts["selected"] == 5, f"moving the focus changed the list to {facts['selected']}")
    check(not any(facts["checks"][box] for box in (CHECKBOX1, CHECKBOX2, CHECKBOX3)), "moving the focus checked a box")
    run.key("alt+n")


def alt_f4_on_the_list(dropped):
    def steps(run):
        facts = run.wait_dialog()
        check(facts["focus"] == COMBOBOX1, "the colour list has the first focus")
        if dropped:
            run.key("alt+Down")
            wait_for("the list to drop down", lambda: (f := run.probe()) and f["dropped"] == 1)
        run.key("alt+F4")
    return steps


DIALOG_KEY_CASES = [
    ("arrow_keys", JAPANESE, "run", TWO_TRIANGLES, settings(40, 30, 5, 0, 0, 0),
     arrows_move_the_focus, lines(b"hq"), settings(40, 30, 5, 0, 0, 0)),
    ("alt_f4_list_focused", JAPANESE, "run", TWO_TRIANGLES, settings(40, 30, 5, 0, 0, 1),
     alt_f4_on_the_list(dropped=False), lines(b"hq"), settings(40, 30, 5, 0, 0, 1)),
    ("alt_f4_list_dropped", JAPANESE, "run", lines(b"bz") + TWO_TRIANGLES, settings(40, 30, 5, 0, 0, 0),
     alt_f4_on_the_list(dropped=True), lines(b"bz"), settings(40, 30, 5, 0, 0, 0)),
    # One pixel column of the dialog on screen: it comes back whole at the left edge, and that
    # place is saved.
    ("caption_one_pixel_on_screen", JAPANESE, "run", TWO_TRIANGLES, settings(-213, 100, 0, 0, 0, 0),
     expect_position(0, 100), lines(b"hq"), settings(0, 100, 0, 0, 0, 0)),
    # The caption's top rows above the screen: the dialog moves down to the top edge.
    ("caption_cut_by_the_top_edge", JAPANESE, "run", TWO_TRIANGLES, settings(300, -10, 0, 0, 0, 0),
     expect_position(300, 0), lines(b"hq"), settings(300, 0, 0, 0, 0, 0)),
]


def minimise_with_the_picker_open(run):
    """Minimised from the taskbar while the colour picker is open: the picker hides with the
    dialog; restored, both come back with the picker active, and Escape closes it."""
    facts = run.wait_dialog()
    open_picker(run, facts)
    check(run.probe("minimise") is not None, "could not minimise the program")
    facts = wait_for("the application to be minimised", lambda: (f := run.probe()) and not f["window"]["visible"]
                     and f["owner"]["style"] & WS_MINIMIZE and f)
    picker = run.probe("picker")
    check(picker and not picker["window"]["visible"], "the colour picker stayed on screen")
    click_caption_button(run, facts["owner"], MINIMISE_BOX)  # the restore button now
    wait_for("the picker active again", lambda: (p := run.probe("picker")) and p["window"]["visible"]
             and p["active"] == "picker")
    check(run.probe()["window"]["visible"], "the dialog did not come back")
    run.key("Escape")
    wait_for("the colour picker to close", lambda: run.probe("picker") is None)
    wait_for("the dialog to be active again", lambda: (f := run.probe()) and f["active"] == "dialog")
    run.key("alt+n")


DIALOG_KEY_CASES.append(
    ("minimise_with_picker_open", JAPANESE, "run", TWO_TRIANGLES, settings(300, 200, 0, 1, SEED_COLOUR, 0),
     minimise_with_the_picker_open, lines(b"hq"), settings(300, 200, 0, 1, SEED_COLOUR, 0)))


# A search that takes a few seconds: the caption shows its progress and that Escape stops it,
# and the cursor is another one (the wait cursor), although the program takes no messages
# meanwhile; when the search ends the caption shows "Kelvaro" again and the cursor is the one
# before.
LONG_SEARCH_CELLS = 700  # 1,471,400 lines, 980,000 triangles: a search of a second or two
SEARCHING = re.compile(r"探索中 (\d+)% Escで中断")


def long_search_drawing():
    cells = LONG_SEARCH_CELLS
    return mesh_file(cells, 3 * cells * cells + 2 * cells)


def check_long_search_answer(answer):
    records = answer.split(CRLF)
    check(records[0] == b"lc1", f"first line {records[0]!r}")
    solids = sum(1 for record in records if record.startswith(b"sl "))
    check(solids == 2 * LONG_SEARCH_CELLS ** 2, f"{solids} solids")


def caption_pixels(shot, facts):
    """The colours of the caption bar's pixels in a screenshot of the dialog, row by row."""
    window_x, window_y, window_right = facts["window"]["rect"][:3]
    height = facts["client"][1] - window_y
    dump = subprocess.run(["convert", str(shot), "+repage", "-crop", f"{window_right - window_x}x{height}+0+0",
                           "txt:-"], capture_output=True, text=True, check=True, timeout=30)
    return re.findall(r"#[0-9A-Fa-f]{6}", dump.stdout)


def check_caption_repainted(before, during):
    """The caption bar shows other text, on the bar's own colour: a screenshot taken after the
    window had gone, or with the old caption, fails."""
    bar_colour = collections.Counter(before).most_common(1)[0]
    check(during != before, "the screen still shows the old caption during the search")
    check(during.count(bar_colour[0]) > bar_colour[1] // 2, "no caption bar on the screen during the search")


def ok_then_watch_the_caption(run):
    facts = run.wait_dialog()
    before = caption_pixels(screenshot(run, facts, "long-search-before.png"), facts)
    watch = subprocess.Popen(["wine", str(run.probe_exe), "watch", windows_path(run.folder / "kelvaro.exe")],
                             env=run.env, stdout=subprocess.PIPE, stderr=run.log, text=True, encoding="utf-8")
    try:
        first = watch.stdout.readline().rstrip("\n").split(" ", 3)
        check(first[0] == "seen" and first[3] == "Kelvaro", f"the watch began with {first}")
        cursor_before = first[2]
        run.key("alt+y")
        captions, times, cursors, shot = [], [], [], None
        for line in watch.stdout:
            head, milliseconds, cursor, text = (line.rstrip("\n").split(" ", 3) + ["", "", ""])[:4]
            if head != "seen":
                break
            captions.append(text)
            times.append(int(milliseconds))
            cursors.append(cursor)
            if shot is None and SEARCHING.fullmatch(text):
                shot = screenshot(run, facts, "long-search-caption.png")
        watch.wait(timeout=WAIT_EXIT)
    finally:
        if watch.poll() is None:
            watch.kill()
            watch.wait(timeout=10)
        watch.stdout.close()
    percents = [int(m.group(1)) for m in map(SEARCHING.fullmatch, captions) if m]
    check(percents, f"no progress in the caption: {captions}")
    check(percents == sorted(percents) and percents[-1] < 100, f"progress {percents}")
    check(captions[-1] == "Kelvaro", f"the caption ended as {captions[-1]!r}")
    check(all(text == "Kelvaro" or SEARCHING.fullmatch(text) for text in captions), f"captions {captions}")
    waiting = {cursor for cursor, text in zip(cursors, captions) if SEARCHING.fullmatch(text)}
    check(len(waiting) == 1 and cursor_before not in waiting, f"cursor {cursor_before}, then {waiting}")
    check(cursors[-1] == cursor_before, f"the cursor ended as {cursors[-1]}, not {cursor_before}")
    check_caption_repainted(before, caption_pixels(shot, facts))
    searching = [moment for moment, text in zip(times, captions) if SEARCHING.fullmatch(text)]
    run.notes.append(f"progress shown {percents[0]}% to {percents[-1]}% in {len(percents)} steps "
                     f"over {(searching[-1] - searching[0]) / 1000:.1f} s")


DIALOG_KEY_CASES.append(
    ("long_search_progress", JAPANESE, "run", long_search_drawing, None,
     ok_then_watch_the_caption, check_long_search_answer, settings(0, 0, 0, 0, 0, 0)))
CASES += DIALOG_KEY_CASES


# ---------------------------------------------------------------------------------------------
# The fill of every closed region, chosen with the third check box and kept as the seventh
# line of the settings file.

# A dart whose barbs end on its shaft, so that only T-junctions close it, and a triangle apart.
DART_AND_TRIANGLE = lines(b"0 2 10 2", b"5 0 8 2", b"8 2 5 4", b"5 0 6 2", b"5 4 6 2",
                          b"20 0 24 0", b"24 0 20 3", b"20 3 20 0")


def check_region_answer(answer):
    """The colour, then the dart in two counter-clockwise halves (the shaft runs from its notch
    to its tip), then the triangle exactly as the triangle search gives it."""
    check(answer.endswith(CRLF), "the answer does not end with CR LF")
    records = answer[:-2].split(CRLF)
    check(records[0] == b"lc3", f"first line {records[0]!r}")
    solids = records[1:]
    check(len(solids) == 3 and solids[-1] == b"sl 20 0 24 0 20 3", f"solids {solids!r}")
    for record in solids[:2]:
        fields = record.split(b" ")
        check(fields[0] == b"sl" and len(fields) == 7, f"not a solid: {record!r}")
        x1, y1, x2, y2, x3, y3 = (int(field) for field in fields[1:])
        check((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) > 0, f"not counter-clockwise: {record!r}")
        check({(x1, y1), (x2, y2), (x3, y3)} <= {(5, 0), (8, 2), (5, 4), (6, 2)}, f"not the dart: {record!r}")


def region_box_restored_then_ok(run):
    facts = run.wait_dialog()
    check_restored(facts, 0, 0, 3, 0, 0, regions=1)
    run.key("alt+y")


def toggle_region_box_then(key, checked):
    """Tab to the region box, press Space, and leave with the key (OK or Cancel)."""
    def steps(run):
        run.wait_dialog()
        run.key("Tab", "Tab", "Tab")
        wait_for("the focus on the region box", lambda: (f := run.probe()) and f["focus"] == CHECKBOX3)
        run.key("space")
        run.wait_check(CHECKBOX3, checked)
        run.key(key)
    return steps


# Escape during a fill of several seconds (the long search's mesh, 1,471,400 lines, which the
# fill takes about nine seconds for here): the fill stops within a short time of the key, the
# answer is the Escape message alone, and the program ends with the box remembered.
ESCAPE_AFTER_SECONDS = 1.0
ESCAPE_TO_EXIT_SECONDS = 2.0


def escape_during_the_fill(run):
    run.wait_dialog()
    run.exit_timeout = MESH_WAIT_EXIT
    run.key("alt+y")
    time.sleep(ESCAPE_AFTER_SECONDS)
    check(run.process.poll() is None, "the fill ended before Escape was pressed")
    run.hold_escape()
    pressed = time.monotonic()
    run.wait_exit()
    took = time.monotonic() - pressed
    run.notes.append(f"Escape to exit {took:.2f} s")
    check(took < ESCAPE_TO_EXIT_SECONDS, f"the program ended {took:.1f} s after Escape")


CASES += [
    ("region_fill", JAPANESE, "run", DART_AND_TRIANGLE, settings(0, 0, 3, 0, 0, 0, regions=True),
     region_box_restored_then_ok, check_region_answer, settings(0, 0, 3, 0, 0, 0, regions=True)),
    # Lone triangles come out as the triangle search gives them; the box is remembered.
    ("region_box_checked", JAPANESE, "run", TWO_TRIANGLES, settings(0, 0, 0, 0, 0, 0),
     toggle_region_box_then("alt+y", 1), lines(b"lc1", *SOLIDS), settings(0, 0, 0, 0, 0, 0, regions=True)),
    # Unchecked, even by Cancel, the file is six lines again.
    ("region_box_unchecked", JAPANESE, "run", TWO_TRIANGLES, settings(0, 0, 0, 0, 0, 0, regions=True),
     toggle_region_box_then("alt+n", 0), lines(b"hq"), settings(0, 0, 0, 0, 0, 0)),
    ("escape_during_region_fill", JAPANESE, "run", long_search_drawing, settings(0, 0, 0, 0, 0, 0, regions=True),
     escape_during_the_fill, lines(ESCAPE_MESSAGE), settings(0, 0, 0, 0, 0, 0, regions=True)),
]

def run_case(machine, probe_exe, exe, case):
    """Runs one case; gives the notes of the run. The input may be bytes or a function that
    makes them, the expected answer bytes or a function that checks them. An optional last
    item prepares the folder's files through Windows before the program starts."""
    name, locale, folder_name, exchange, settings_in, steps, answer, settings_out, *prepare = case
    folder = machine.temp / name / folder_name
    folder.mkdir(parents=True)
    shutil.copy(exe, folder / "kelvaro.exe")
    if exchange is not None:
        (folder / "JWC_TEMP.TXT").write_bytes(exchange() if callable(exchange) else exchange)
    if settings_in is not None:
        (folder / "kelvaro.dat").write_bytes(settings_in)
    with open(machine.artifacts / f"{name}.log", "wb") as log:
        run = Run(machine, locale, folder, probe_exe, log)
        try:
            for step in prepare:
                step(run, folder)
            run.start()
            steps(run)
            code = run.wait_exit_watching_memory() if run.ok_pressed is not None else run.wait_exit()
            if run.ok_pressed is not None:
                run.notes.append(f"OK to exit {time.monotonic() - run.ok_pressed:.1f} s")
                run.notes.append(f"peak resident {run.peak_kib / 1024:.0f} MB")
        finally:
            run.end()
    check(run.exit_code is None or code == run.exit_code, f"exit code {code}, expected {run.exit_code}")
    left_over = sorted(path.name for path in folder.iterdir()
                       if ".kelvaro-" in path.name and path.name.lower().endswith(".tmp"))
    check(not left_over, f"temporary files left behind: {left_over}")
    got = (folder / "JWC_TEMP.TXT").read_bytes() if (folder / "JWC_TEMP.TXT").exists() else None
    if callable(answer):
        check(got is not None, "no answer file")
        answer(got)
    else:
        check(got == answer, f"answer {got!r}, expected {answer!r}")
    got = (folder / "kelvaro.dat").read_bytes() if (folder / "kelvaro.dat").exists() else None
    check(got == settings_out, f"settings {got!r}, expected {settings_out!r}")
    for after in run.after:
        after()
    return run.notes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, type=pathlib.Path)
    parser.add_argument("--probe", required=True, type=pathlib.Path)
    parser.add_argument("--faults-exe", type=pathlib.Path, help="the test build with failing allocations")
    parser.add_argument("--artifacts", required=True, type=pathlib.Path)
    parser.add_argument("--case", action="append", help="run only these cases")
    parser.add_argument("--large", action="store_true", help="also run the long cases")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--huge-cells", type=int, help="run huge_mesh on this many cells a side (to find limits)")
    options = parser.parse_args()
    for tool in ("wine", "wineboot", "wineserver", "Xvfb", "xdotool", "import", "convert", "localedef"):
        if not shutil.which(tool):
            print(f"missing {tool}: run scripts/setup-wine.sh", file=sys.stderr)
            return 1
    if options.huge_cells:
        LARGE_CASES[-1] = huge_mesh_case(options.huge_cells)
    known = CASES + LARGE_CASES
    cases = [case for case in known if case[0] in options.case] if options.case else \
        CASES + ([case for case in LARGE_CASES if case[0] not in NAMED_ONLY] if options.large else [])
    unknown = set(options.case or ()) - {case[0] for case in known}
    if unknown:
        print(f"unknown cases: {sorted(unknown)}", file=sys.stderr)
        return 1
    global FAULTS_EXE
    FAULTS_EXE = options.faults_exe.resolve() if options.faults_exe else None
    if FAULTS_EXE is None:
        cases = [case for case in cases if not case[0].startswith("out_of_memory_")]
    options.artifacts.mkdir(parents=True, exist_ok=True)
    temp = pathlib.Path(tempfile.mkdtemp(prefix="kelvaro-wine-"))
    machine = Machine(temp, options.artifacts.resolve())
    failures = []
    try:
        machine.start_display()
        machine.ensure_japanese_locale()
        for case in sorted(cases, key=lambda case: case[1] != JAPANESE):
            if case[1] != machine.prefix_locale:
                machine.prepare_prefix(case[1])
            started = time.monotonic()
            try:
                notes = run_case(machine, options.probe.resolve(), options.exe.resolve(), case)
                print(f"PASS {case[0]} ({'; '.join([f'{time.monotonic() - started:.1f} s', *notes])})",
                      flush=True)
            except Exception as error:
                failures.append(case[0])
                print(f"FAIL {case[0]}: {error}", flush=True)
                if not isinstance(error, Failure):
                    traceback.print_exc()
    finally:
        machine.stop()
        if options.keep:
            print(f"kept {temp}")
        else:
            shutil.rmtree(temp, ignore_errors=True)
    print(f"{len(cases) - len(failures)} of {len(cases)} cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
