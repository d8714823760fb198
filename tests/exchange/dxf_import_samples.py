#!/usr/bin/env python3
"""Writes DXF files for the import's tests through ezdxf, used as a black-box writer.

Usage: dxf_import_samples.py OUTPUT_FOLDER

Starts from the drawings of dxf_samples.py (every entity kind of R12 and of R2000) and adds
meshes, a pattern hatch, nested blocks, a block that inserts itself, two blocks that insert each
other, and layer, block and text names with umlauts. For each version it writes
import_<version>.dxf and import_<version>.kinds, the entity names the writer managed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dxf_samples  # noqa: E402


def extras(doc, kinds):
    add = dxf_samples.add
    msp = doc.modelspace()
    doc.layers.new("Größe", dxfattribs={"color": 1})

    def meshes():
        mesh = msp.add_polymesh(size=(2, 3))
        for m in range(2):
            for n in range(3):
                mesh.set_mesh_vertex((m, n), (100 + 5 * n, 10 + 5 * m, 0))
        face = msp.add_polyface()
        face.append_face([(120, 10, 0), (130, 10, 0), (130, 20, 0), (120, 20, 0)])
        face.append_face([(135, 10, 0), (145, 10, 0), (140, 18, 0)])

    add(kinds, "MESH", meshes)

    def blocks():
        pumpe = doc.blocks.new("Pumpe", base_point=(0, 0))
        pumpe.add_circle((0, 0), radius=4)
        pumpe.add_line((-4, 0), (4, 0))
        anlage = doc.blocks.new("Ventilblöcke", base_point=(0, 0))
        anlage.add_line((0, 0), (20, 0))
        anlage.add_blockref("Pumpe", (0, 0))
        anlage.add_blockref("Pumpe", (20, 0), dxfattribs={"rotation": 90, "xscale": 0.5, "yscale": 0.5})
        selbst = doc.blocks.new("Selbst")
        selbst.add_line((0, 0), (5, 5))
        selbst.add_blockref("Selbst", (5, 5))
        ping = doc.blocks.new("Ping")
        ping.add_line((0, 0), (3, 0))
        pong = doc.blocks.new("Pong")
        pong.add_line((0, 0), (0, 3))
        ping.add_blockref("Pong", (3, 0))
        pong.add_blockref("Ping", (0, 3))
        msp.add_blockref("Ventilblöcke", (150, 60), dxfattribs={"layer": "Größe"})
        msp.add_blockref("Selbst", (200, 60))
        msp.add_blockref("Ping", (230, 60))

    add(kinds, "NESTED", blocks)
    add(kinds, "UMLAUT", lambda: dxf_samples.place_text(
        msp.add_text("Größe Übergabe", dxfattribs={"layer": "Größe", "height": 5}), (150, 100)))


def pattern_hatch(doc, kinds):
    msp = doc.modelspace()

    def hatch():
        h = msp.add_hatch(color=5)
        h.set_pattern_fill("ANSI31", scale=1.0, angle=0)
        edges = h.paths.add_edge_path()
        edges.add_line((60, 60), (90, 60))
        edges.add_line((90, 60), (90, 80))
        edges.add_line((90, 80), (60, 80))
        edges.add_line((60, 80), (60, 60))

    dxf_samples.add(kinds, "PATTERN", hatch)
    dxf_samples.add(kinds, "FORMATTED", lambda: msp.add_mtext(
        "\\A1;Förder{\\H1.5x;band}\\PZeile 2", dxfattribs={"char_height": 4, "insert": (60, 100)}))


def main():
    folder = sys.argv[1]
    for name, build, more in (("r12", dxf_samples.build_r12, None), ("r2000", dxf_samples.build_r2000, pattern_hatch)):
        doc, kinds = build()
        extras(doc, kinds)
        if more:
            more(doc, kinds)
        doc.saveas(os.path.join(folder, "import_%s.dxf" % name))
        with open(os.path.join(folder, "import_%s.kinds" % name), "w") as out:
            out.write("\n".join(kinds) + "\n")


if __name__ == "__main__":
    main()
