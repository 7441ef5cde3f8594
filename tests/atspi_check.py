# SPDX-License-Identifier: MIT
"""Reads zumat's window over AT-SPI: its frame, the names of its twelve fields, and the
text-changed events that a press of Calculate raises. Exits 1 on the first fault."""

import sys
import time

import pyatspi
from gi.repository import GLib

# The twelve fields and what Calculate writes into them on the empty window (/0).
FIELDS = {
    "IPアドレス 第1オクテット": "0",
    "IPアドレス 第2オクテット": "0",
    "IPアドレス 第3オクテット": "0",
    "IPアドレス 第4オクテット": "0",
    "ネットマスク 第1オクテット": "0",
    "ネットマスク 第2オクテット": "0",
    "ネットマスク 第3オクテット": "0",
    "ネットマスク 第4オクテット": "0",
    "マスク長": "0",
    "ホスト数": "4294967296",
    "ネットワークアドレス": "0.0.0.0",
    "ブロードキャストアドレス": "255.255.255.255",
}
TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def find_app(name, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    app = find_app("zumat")
    if app is None:
        fail("no application named zumat on the accessibility bus within 15 s")

    frames = [c for c in app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
    if [f.name for f in frames] != ["zumat"]:
        fail("expected one frame named zumat, found roles %s"
             % [(c.getRoleName(), c.name) for c in app])

    fields = [a for a in descendants(app) if a.getRole() in TEXT_ROLES and a.name]
    names = [f.name for f in fields]
    print("named fields:", names)
    missing = [n for n in FIELDS if n not in names]
    if missing:
        fail("fields not named on the bus: %s" % missing)
    repeated = sorted({n for n in names if names.count(n) > 1})
    if repeated:
        fail("names given to more than one field: %s" % repeated)

    calculate = [a for a in descendants(app)
                 if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "計算"]
    if len(calculate) != 1:
        fail("no push button named 計算")

    inserted = {}

    def on_insert(event):
        inserted.setdefault(event.source.name, []).append(event.any_data)
        if all(text in inserted.get(n, []) for n, text in FIELDS.items()):
            pyatspi.Registry.stop()

    def press():
        calculate[0].queryAction().doAction(0)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    # Qt learns of the new listener through the registry before it sends such events.
    GLib.timeout_add(1000, press)
    GLib.timeout_add(10000, give_up)
    pyatspi.Registry.start()

    print("text inserted:", inserted)
    silent = [n for n, text in FIELDS.items() if text not in inserted.get(n, [])]
    if silent:
        fail("Calculate wrote these fields without telling the bus: %s" % silent)
    print("ok: frame zumat, twelve distinct field names, twelve text-changed events")


main()
