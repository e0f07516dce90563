#!/usr/bin/python3
"""Reads the running program's window as a screen reader does, over AT-SPI.

read_window.py dump            one line per object: role|name|x,y,width,height (screen coordinates)
read_window.py values          a line "values:", then one line per object:
                               value|role|name|description|text or number|checked,showing,enabled
read_window.py press NAME...   performs the default action of the first object named NAME that has
                               one, in turn; an object on screen goes before one that is not
read_window.py focus ROLE NAME gives the keyboard focus to the first ROLE object named NAME and
                               waits until it has it
read_window.py wait ROLE NAME [CONDITION...]
                               waits until an object named NAME, of ROLE unless ROLE is "", is
                               there and meets every CONDITION: a state (showing, checked, focused,
                               active, enabled), one with "!" before it that it must not have, or
                               value=TEXT for its text or number as "values" prints it
read_window.py gone ROLE NAME  waits until no object named NAME of ROLE ("": any) is on screen
read_window.py active PATTERN  waits until the window whose title matches PATTERN (a regular
                               expression, as xdotool's --name takes it) is the program's active one

Every wait, also that of press and focus for their object (a window opening, say), looks again
every fifth of a second and gives up after $WAIT_LIMIT seconds (60 unless set): it prints
"timed out: WHAT" on standard output, which the tests fail on, and exits with status 1.
"""
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT = float(os.environ.get("WAIT_LIMIT", "60"))
STATES = {"active": pyatspi.STATE_ACTIVE, "checked": pyatspi.STATE_CHECKED, "enabled": pyatspi.STATE_ENABLED,
          "focused": pyatspi.STATE_FOCUSED, "showing": pyatspi.STATE_SHOWING}


def look(find):
    try:
        return find()
    except GLib.Error:  # an object went away while it was read: a window closing, say
        return None


def poll(find, what):
    """What `find` returns once that is not None; gives up, saying `what` did not come, when the
    limit passes first. (An object without children counts as false, hence no "or".)"""
    end = time.monotonic() + LIMIT
    while (found := look(find)) is None:
        if time.monotonic() > end:
            print(f"timed out: {what}", flush=True)
            sys.exit(1)
        time.sleep(0.2)
    return found


def application():
    def find():
        return next((app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == "vantorel"), None)
    return poll(find, "no application named vantorel on the accessibility bus")


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def extents(node):
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return f"{e.x},{e.y},{e.width},{e.height}"
    except NotImplementedError:
        return ""


def has_action(node):
    try:
        return node.queryAction().nActions > 0
    except NotImplementedError:
        return False


def value(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    try:
        return f"{node.queryValue().currentValue:g}"
    except NotImplementedError:
        return ""


def flags(node):
    state = node.getState()
    named = ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_ENABLED, "enabled"))
    return ",".join(word for flag, word in named if state.contains(flag))


def has_state(node, state):
    # Read afresh: a state the program changed since the last look may still be cached here.
    node.clearCache()
    return node.getState().contains(state)


def meets(node, condition):
    if condition.startswith("value="):
        return value(node) == condition[len("value="):]
    return has_state(node, STATES[condition.lstrip("!")]) != condition.startswith("!")


def named(role, name):
    return lambda n: (not role or n.getRoleName() == role) and n.name == name


def wanted(app, test, what):
    """The first object that passes `test`, one on screen before any other: a dialog's "OK" rather
    than that of a window behind it, while menu items, which are off screen until their menu opens,
    are still found."""
    def find():
        found = [n for n, _ in walk(app) if test(n)]
        return next((n for n in found if has_state(n, pyatspi.STATE_SHOWING)), found[0] if found else None)
    return poll(find, what)


def main():
    app = application()
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "dump":
        for node, depth in walk(app):
            print(f"{node.getRoleName()}|{node.name}|{extents(node)}")
    elif command == "values":
        print("values:")
        for node, depth in walk(app):
            print(f"value|{node.getRoleName()}|{node.name}|{node.description}|{value(node)}|{flags(node)}")
    elif command == "focus":
        role, name = arguments
        target = wanted(app, named(role, name), f"no {role} named {name!r} to focus")

        def focused():
            if has_state(target, pyatspi.STATE_FOCUSED):
                return True
            target.queryComponent().grabFocus()
            return None
        poll(focused, f"the {role} named {name!r} did not take the focus")
    elif command == "wait":
        role, name, conditions = arguments[0], arguments[1], arguments[2:]
        test = named(role, name)
        poll(lambda: next((True for n, _ in walk(app) if test(n) and all(meets(n, c) for c in conditions)), None),
             f"no {role or 'object'} named {name!r} {' '.join(conditions)}".rstrip())
    elif command == "gone":
        role, name = arguments
        test = named(role, name)
        shown = lambda: any(test(n) and has_state(n, pyatspi.STATE_SHOWING) for n, _ in walk(app))
        poll(lambda: None if shown() else True, f"still shown: {role or 'object'} named {name!r}")
    elif command == "active":
        title = re.compile(arguments[0])
        windows = lambda: (app.getChildAtIndex(i) for i in range(app.childCount))
        poll(lambda: next((True for w in windows() if w is not None and title.search(w.name) and
                           has_state(w, pyatspi.STATE_ACTIVE)), None),
             f"the program's active window is not {arguments[0]}")
    elif command == "press":
        for name in arguments:
            target = wanted(app, lambda n: n.name == name and has_action(n), f"nothing named {name!r} to press")
            target.queryAction().doAction(0)
    else:
        sys.exit(f"unknown command {command!r}")


main()
