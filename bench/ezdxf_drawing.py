#!/usr/bin/env python3
"""Writes a DXF drawing with ezdxf, as a drawing made by another program.

Usage: ezdxf_drawing.py FILE [ENTITIES]

The drawing holds ENTITIES (default 200000) model-space entities in turn: lines,
light-weight polylines, circles, arcs and texts, each one different from every other
(own place, own size, a text of its own), laid out on a grid of 500 columns.
"""
import sys

import ezdxf


def main(path, count):
    doc = ezdxf.new("R2010")
    for name in ("Rohre", "Armaturen", "Text"):
        doc.layers.add(name)
    msp = doc.modelspace()
    for i in range(count):
        x = (i % 500) * 8.0 + (i % 7) * 0.01
        y = (i // 500) * 8.0 + (i % 11) * 0.01
        kind = i % 5
        if kind == 0:
            msp.add_line((x, y), (x + 3.0 + (i % 13) * 0.1, y + 1.25), dxfattribs={"layer": "Rohre"})
        elif kind == 1:
            points = [(x + v * 0.5, y + (v % 2) * (0.5 + (i % 17) * 0.01)) for v in range(6)]
            msp.add_lwpolyline(points, close=bool(i % 2), dxfattribs={"layer": "Rohre"})
        elif kind == 2:
            msp.add_circle((x, y), 1.0 + (i % 19) * 0.05, dxfattribs={"layer": "Armaturen"})
        elif kind == 3:
            msp.add_arc((x, y), 1.5 + (i % 23) * 0.05, 10 + i % 90, 200 + i % 120, dxfattribs={"layer": "Armaturen"})
        else:
            msp.add_text("P-%d Pumpe %d" % (i, i * 7 % 1000),
                         dxfattribs={"layer": "Text", "height": 1.5 + (i // 5 % 3) * 0.5, "insert": (x, y)})
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 200000)
