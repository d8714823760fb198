#!/usr/bin/env python3
"""Writes a large DXF drawing through ezdxf, used as a black-box writer.

Usage: dxf_large_drawing.py FILE [COUNT]

The drawing holds COUNT (default 40000) each of LINE, CIRCLE, ARC, LWPOLYLINE of six vertices
and TEXT "Ventil <n> Ä" of height 2.5, in turn, each at a random place in 400 x 280 drawing
units (the same places for the same COUNT): the texts lie on one another many times over.
"""
import random
import sys

import ezdxf

WIDTH = 400.0
HEIGHT = 280.0


def main(path, count):
    rng = random.Random(7410)
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()

    def place(margin=0.0):
        return (rng.uniform(margin, WIDTH - margin), rng.uniform(margin, HEIGHT - margin))

    for i in range(count):
        x, y = place(10.0)
        msp.add_line((x, y), (x + rng.uniform(-10.0, 10.0), y + rng.uniform(-10.0, 10.0)))
        x, y = place(5.0)
        msp.add_circle((x, y), rng.uniform(0.5, 5.0))
        x, y = place(5.0)
        start = rng.uniform(0.0, 360.0)
        msp.add_arc((x, y), rng.uniform(0.5, 5.0), start, start + rng.uniform(10.0, 300.0))
        x, y = place(10.0)
        points = [(x + rng.uniform(-10.0, 10.0), y + rng.uniform(-10.0, 10.0)) for _ in range(6)]
        msp.add_lwpolyline(points, close=bool(i % 2))
        x, y = place(20.0)
        msp.add_text("Ventil %d Ä" % i, dxfattribs={"height": 2.5, "insert": (x, y)})
    doc.saveas(path, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 40000)
