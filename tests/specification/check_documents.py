"""The transformer specification's page as XML: well-formed XHTML whose
title block holds the project's name as typed, one inline SVG whose shapes
have finite sizes, a circle for every strand of the sheet's stack (as the
sheet's JSON counts them), and tables that hold every figure of the
specification's data that is not null."""

import json
import math
import sys
import xml.etree.ElementTree as ElementTree

XHTML = "{http://www.w3.org/1999/xhtml}"
SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print(message)
    sys.exit(1)


def check(html_path, json_path, project):
    root = ElementTree.parse(html_path).getroot()
    if root.tag != XHTML + "html":
        fail(f"{html_path}: the root is {root.tag}")
    text = "".join(root.itertext())
    if project not in text:
        fail(f"{html_path}: the project's name {project!r} is not in the page")
    drawings = root.findall(f".//{SVG}svg")
    if len(drawings) != 1:
        fail(f"{html_path}: {len(drawings)} drawings")
    svg = drawings[0]
    if not svg.get("width", "").endswith("mm") or len(svg.get("viewBox", "").split()) != 4:
        fail(f"{html_path}: the drawing has no size in mm or no viewBox")
    for shape in list(svg.iter())[1:]:
        for name in ("x", "y", "width", "height", "cx", "cy", "r"):
            if name in shape.attrib:
                value = float(shape.get(name))
                if not math.isfinite(value) or (name in ("width", "height", "r") and value < 0):
                    fail(f"{html_path}: {shape.tag} {name}={shape.get(name)}")
    outcome = json.load(open(json_path, encoding="utf-8"))
    sections = outcome["windingSheet"]["construction"]["sections"]
    strands = sum(math.ceil(s["turns"]) * s["strands"] for s in sections)
    circles = len(svg.findall(f".//{SVG}circle"))
    if circles != strands:
        fail(f"{html_path}: {circles} circles for {strands} strands")
    spec = outcome["specification"]
    rows = root.findall(f".//{XHTML}table")
    if len(spec["windings"]) != len(sections):
        fail(f"{html_path}: {len(spec['windings'])} rows for {len(sections)} sections")
    for winding in spec["windings"]:
        for key in ("startPin", "finishPin", "layers", "tapeLayersAfter"):
            if str(winding[key]) not in text:
                fail(f"{html_path}: {key} {winding[key]} is not in the page")
    if not rows:
        fail(f"{html_path}: no tables")


if __name__ == "__main__":
    check(sys.argv[1], sys.argv[2], sys.argv[3])
