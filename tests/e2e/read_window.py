#!/usr/bin/python3
"""Reads the running program's window as a screen reader does, over AT-SPI.

read_window.py dump            one line per object: role|name|x,y,width,height (screen coordinates)
read_window.py values          a line "values:", then one line per object:
                               value|role|name|description|text or number|checked,showing,enabled
read_window.py press NAME...   performs the default action of the first object named NAME that has
                               one, in turn; an object on screen goes before one that is not
read_window.py focus ROLE NAME gives the keyboard focus to the first ROLE object named NAME
read_window.py wait ROLE NAME [SECONDS]
                               waits (30 s by default) until an object named NAME appears, of ROLE
                               unless ROLE is ""; fails when none does
press and focus wait up to 10 seconds for their object to appear (a window opening, say).
"""
import sys
import time

import pyatspi


def application(timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "vantorel":
                return app
        time.sleep(0.2)
    sys.exit("no application named vantorel on the accessibility bus")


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


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wanted(app, test, timeout=10):
    """The first object that passes `test`, one on screen before any other: a dialog's "OK" rather
    than that of a window behind it, while menu items, which are off screen until their menu opens,
    are still found."""
    end = time.time() + timeout
    while True:
        found = [n for n, _ in walk(app) if test(n)]
        target = next((n for n in found if showing(n)), found[0] if found else None)
        if target is not None or time.time() > end:
            return target
        time.sleep(0.2)


def main():
    app = application()
    if sys.argv[1] == "dump":
        for node, depth in walk(app):
            print(f"{node.getRoleName()}|{node.name}|{extents(node)}")
    elif sys.argv[1] == "values":
        print("values:")
        for node, depth in walk(app):
            print(f"value|{node.getRoleName()}|{node.name}|{node.description}|{value(node)}|{flags(node)}")
    elif sys.argv[1] == "focus":
        role, name = sys.argv[2:4]
        target = wanted(app, lambda n: n.getRoleName() == role and n.name == name)
        if target is None:
            sys.exit(f"no {role} named {name!r}")
        target.queryComponent().grabFocus()
        time.sleep(0.3)
    elif sys.argv[1] == "wait":
        role, name = sys.argv[2:4]
        seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 30
        if wanted(app, lambda n: (not role or n.getRoleName() == role) and n.name == name, seconds) is None:
            sys.exit(f"no {role or 'object'} named {name!r} within {seconds} s")
    elif sys.argv[1] == "press":
        for name in sys.argv[2:]:
            target = wanted(app, lambda n: n.name == name and has_action(n))
            if target is None:
                sys.exit(f"nothing named {name!r}")
            target.queryAction().doAction(0)
            time.sleep(0.3)


main()
