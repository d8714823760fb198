#!/usr/bin/env python3
"""Writes DXF files for the reader's tests through ezdxf, used as a black-box writer. The import's
fixtures (dxf_import_samples.py) start from the same drawings.

Usage: dxf_samples.py OUTPUT_FOLDER

For each version (R12 and R2000) it writes <version>.dxf and <version>.kinds, the DXF entity
names that were written, one a line, so that the test checks exactly what the writer managed.
"""
import os
import sys

import ezdxf


def add(kinds, name, make):
    try:
        make()
        kinds.append(name)
    except Exception as error:  # a kind this version of the writer cannot make
        sys.stderr.write("skipped %s: %s\n" % (name, error))


def place_text(text, point):
    if hasattr(text, "set_placement"):
        text.set_placement(point)
    else:
        text.set_pos(point)
    return text


def common(doc, kinds):
    msp = doc.modelspace()
    doc.layers.new("Rohre", dxfattribs={"color": 3})
    kinds.append("LAYER")
    add(kinds, "LINE", lambda: msp.add_line((1, 2), (3, 4), dxfattribs={"layer": "Rohre"}))
    add(kinds, "POINT", lambda: msp.add_point((5, 6)))
    add(kinds, "CIRCLE", lambda: msp.add_circle((7, 8), radius=2.5))
    add(kinds, "ARC", lambda: msp.add_arc((9, 10), radius=1.5, start_angle=30, end_angle=120))
    add(kinds, "TEXT", lambda: place_text(msp.add_text("Pumpe P1", dxfattribs={"height": 3.5, "rotation": 90}),
                                          (11, 12)))
    add(kinds, "SOLID", lambda: msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)]))
    add(kinds, "TRACE", lambda: msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)]))
    add(kinds, "3DFACE", lambda: msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]))
    add(kinds, "POLYLINE", lambda: msp.add_polyline2d([(0, 0), (10, 0), (10, 10)]))

    def block():
        ventil = doc.blocks.new("Ventil")
        ventil.add_line((0, 0), (1, 1))
        ventil.add_attdef("TAG", (0, 0), dxfattribs={"height": 2})
        insert = msp.add_blockref("Ventil", (20, 30))
        insert.add_attrib("TAG", "V-101", (20, 30))

    add(kinds, "INSERT", block)
    for name in ("BLOCK", "ATTDEF", "ATTRIB"):
        if "INSERT" in kinds:
            kinds.append(name)
    return msp


def build_r12():
    doc = ezdxf.new("R12")
    kinds = []
    common(doc, kinds)
    return doc, kinds


def r12(folder):
    doc, kinds = build_r12()
    doc.saveas(os.path.join(folder, "r12.dxf"))
    return kinds


def build_r2000():
    doc = ezdxf.new("R2000", setup=True)
    kinds = []
    msp = common(doc, kinds)
    add(kinds, "LWPOLYLINE", lambda: msp.add_lwpolyline([(0, 0, 0, 0, 0), (10, 0, 0, 0, 0.5), (10, 10, 0, 0, 0)],
                                                         format="xyseb"))
    add(kinds, "ELLIPSE", lambda: msp.add_ellipse((0, 0), major_axis=(5, 0), ratio=0.5))
    add(kinds, "SPLINE", lambda: msp.add_open_spline([(0, 0), (5, 5), (10, 0), (15, 5)], degree=3))
    add(kinds, "MTEXT", lambda: msp.add_mtext("Zeile " * 100, dxfattribs={"char_height": 2.5}))

    def hatch():
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
        edges = h.paths.add_edge_path()
        edges.add_line((20, 0), (30, 0))
        edges.add_arc((30, 5), radius=5, start_angle=270, end_angle=90)
        edges.add_line((30, 10), (20, 0))

    add(kinds, "HATCH", hatch)
    add(kinds, "LEADER", lambda: msp.add_leader([(0, 0), (10, 10), (20, 10)]))

    def image():
        definition = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 480))
        msp.add_image(definition, insert=(0, 0), size_in_units=(6.4, 4.8))

    add(kinds, "IMAGE", image)
    if "IMAGE" in kinds:
        kinds.append("IMAGEDEF")
    add(kinds, "DIMENSION", lambda: msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render())
    return doc, kinds


def r2000(folder):
    doc, kinds = build_r2000()
    doc.saveas(os.path.join(folder, "r2000.dxf"))
    return kinds


def main():
    folder = sys.argv[1]
    for name, write in (("r12", r12), ("r2000", r2000)):
        kinds = write(folder)
        with open(os.path.join(folder, name + ".kinds"), "w") as out:
            out.write("\n".join(kinds) + "\n")


if __name__ == "__main__":
    main()
