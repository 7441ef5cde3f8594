# SPDX-License-Identifier: MIT
"""Reads zumat's window over AT-SPI: its frame, the names of its twelve fields, and the
text-changed events that a press of Calculate raises; then writes into the fields as an
assistive technology may (EditableText) and reads back that only what the field's own
change takes got in. Exits 1 on the first fault."""

import subprocess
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
    pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")

    print("text inserted:", inserted)
    silent = [n for n, text in FIELDS.items() if text not in inserted.get(n, [])]
    if silent:
        fail("Calculate wrote these fields without telling the bus: %s" % silent)
    print("ok: frame zumat, twelve distinct field names, twelve text-changed events")
    write_through_the_fields(app, {f.name: f for f in fields})


def text_of(field):
    return field.queryText().getText(0, -1)


def write_through_the_fields(app, fields):
    """Every write is a change of the field's own, as a paste of the same text: nothing in
    a read-only field; in an editable one the first line, within the maximum length, then
    the window's change rule; a caret only between whole characters."""
    network = fields["ネットワークアドレス"]
    count = fields["ホスト数"]
    first = fields["IPアドレス 第1オクテット"]
    second = fields["IPアドレス 第2オクテット"]

    def row(what, act, field, expected):
        start = time.monotonic()
        act()
        got = text_of(field)
        elapsed = (time.monotonic() - start) * 1000
        print("%-55s %6.1f ms  %r" % (what, elapsed, got))
        if got != expected:
            fail("%s: the field holds %r, expected %r" % (what, got, expected))

    row("read-only network_addr: set text 1\\n2",
        lambda: network.queryEditableText().setTextContents("1\n2"), network, "0.0.0.0")
    row("read-only network_addr: insert 991\\n2",
        lambda: network.queryEditableText().insertText(0, "991\n2", 5), network, "0.0.0.0")
    row("read-only network_addr: cut",
        lambda: network.queryEditableText().cutText(0, 3), network, "0.0.0.0")
    row("read-only nhosts: set text 65536",
        lambda: count.queryEditableText().setTextContents("65536"), count, "4294967296")
    row("ipaddr1: set text 7\\n8",
        lambda: first.queryEditableText().setTextContents("7\n8"), first, "7")
    row("ipaddr1: set text 300",
        lambda: first.queryEditableText().setTextContents("300"), first, "255")
    row("ipaddr2: delete its text",
        lambda: second.queryEditableText().deleteText(0, 1), second, "")

    # The clipboard's owner is another program (xclip), which stays to serve the text.
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write("12\n34".encode())
    owner.stdin.close()
    try:
        end = time.monotonic() + 10
        while subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                             timeout=5).stdout != b"12\n34":
            if time.monotonic() > end:
                fail("xclip did not take the clipboard")
            time.sleep(0.1)
        row("ipaddr2: paste 12\\n34",
            lambda: second.queryEditableText().pasteText(0), second, "12")
    finally:
        owner.kill()
        owner.wait()

    count_mode = [a for a in descendants(app)
                  if a.getRole() == pyatspi.ROLE_RADIO_BUTTON and a.name == "ホスト数"]
    if len(count_mode) != 1:
        fail("no radio button named ホスト数")
    count_mode[0].queryAction().doAction(0)
    emoji = "\U0001F600"
    row("count mode, nhosts: set text to an emoji",
        lambda: count.queryEditableText().setTextContents(emoji), count, emoji)
    start = time.monotonic()
    count.queryText().setCaretOffset(1)
    caret = count.queryText().caretOffset
    print("%-55s %6.1f ms  caret %d" % ("nhosts: caret to offset 1, in the emoji",
                                         (time.monotonic() - start) * 1000, caret))
    if caret not in (0, 2):
        fail("the caret stands at %d, inside the emoji" % caret)
    count.queryComponent().grabFocus()
    # The keyboard's focus on the window (there is no window manager to give it), then a 5.
    subprocess.run(["xdotool", "search", "--name", "^zumat$", "windowfocus", "--sync"],
                   check=True)
    subprocess.run(["xdotool", "key", "5"], check=True)
    end = time.monotonic() + 5
    while text_of(count) == emoji and time.monotonic() < end:
        time.sleep(0.05)
    typed = text_of(count)
    print("nhosts after a typed 5: %r" % typed)
    if typed not in ("5" + emoji, emoji + "5"):
        fail("a 5 typed after the caret was set gave %r" % typed)
    print("ok: every write went through the field's own change")


main()
