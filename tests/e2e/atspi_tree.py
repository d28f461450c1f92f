"""Prints the accessibility tree of the running program as a screen reader
reads it over at-spi: one line a node, indented by its depth, with its role,
its name in quotes and, where it has one, its value after "=": a number, a
field's text in quotes, a check box's state.

    atspi_tree.py WINDOW-NAME

prints the tree of the program's window of that name; it waits up to ten
seconds for the window to appear on the accessibility bus."""
import sys
import time

import pyatspi


def lines(node, depth, out):
    value = ""
    try:
        value = " =%g" % node.queryValue().currentValue
    except NotImplementedError:
        pass
    role = node.getRoleName()
    if role in ("text", "password text"):
        text = node.queryText()
        value = " =\"%s\"" % text.getText(0, text.characterCount)
    elif role == "check box":
        value = " =checked" if node.getState().contains(pyatspi.STATE_CHECKED) else " =unchecked"
    out.append("%s%s \"%s\"%s" % ("  " * depth, role, node.name or "", value))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            lines(child, depth + 1, out)


def window(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Vandorel":
            continue
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == name:
                return child
    return None


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + 10
    while (found := window(name)) is None:
        if time.monotonic() > deadline:
            sys.exit("no window \"%s\" on the accessibility bus" % name)
        time.sleep(0.2)
    out = []
    lines(found, 0, out)
    print("\n".join(out))


main()
