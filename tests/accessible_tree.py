#!/usr/bin/python3
"""Reads the tree of one window of the program through AT-SPI, as a screen reader
does, and fails on a control that takes the keyboard but has no name, and on a
window that is not exposed as a window or a dialog.
Usage: accessible_tree.py TITLE [SECONDS]"""
import sys
import time

import pyatspi

WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW}


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def labelled(node):
    """Whether a label names the node (Qt's buddy)."""
    return any(relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
               for relation in node.getRelationSet())


def value(node):
    """The text a combo box shows."""
    for child in node:
        if child is not None and child.getRole() == pyatspi.ROLE_TEXT:
            text = child.queryText()
            return text.getText(0, text.characterCount)
    return node.name


def walk(node, path, problems, counts):
    try:
        role = node.getRole()
        name = node.name
        states = node.getState()
    except Exception:  # a node that went away while it was read
        return
    here = f"{path}/{node.getRoleName()}"
    if name:
        here += f"[{name}]"
    if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING):
        counts["focusable"] += 1
        if not name.strip():
            problems.append(f"a focusable {node.getRoleName()} without a name: {here}")
        elif role == pyatspi.ROLE_COMBO_BOX and not labelled(node) and name == value(node):
            problems.append(f"a combo box named only by its value: {here}")
    # The entries of a list or a table are named by their text.
    if role in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE):
        return
    for child in node:
        if child is not None:
            walk(child, here, problems, counts)


def main():
    title = sys.argv[1]
    patience = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    deadline = time.monotonic() + patience
    window = find_window(title)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.2)
        window = find_window(title)
    if window is None:
        print(f"no window titled '{title}' on the accessibility bus", file=sys.stderr)
        return 1
    problems = []
    if window.getRole() not in WINDOW_ROLES:
        problems.append(f"the window '{title}' is a {window.getRoleName()}, not a window or a dialog")
    counts = {"focusable": 0}
    walk(window, "", problems, counts)
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"'{title}': a {window.getRoleName()}, {counts['focusable']} focusable controls, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
