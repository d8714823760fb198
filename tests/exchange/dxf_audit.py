#!/usr/bin/env python3
"""Reads DXF files with ezdxf, used as an outside reader, and audits them.

Usage: dxf_audit.py FILE...

Prints one line per file: the file name, the number of audit errors, the number of fixes
with their codes, and the model-space entity counts by type, for example
  a.dxf errors=0 fixes=13:202x13 HATCH=1 LWPOLYLINE=1
A file that ezdxf cannot read prints "unreadable" with the reason and makes the exit code 1.
"""
import collections
import sys

import ezdxf


def main(paths):
    status = 0
    for path in paths:
        try:
            doc = ezdxf.readfile(path)
        except Exception as error:  # any failure to read is the finding
            print("%s unreadable %s" % (path, str(error).replace("\n", " ")))
            status = 1
            continue
        auditor = doc.audit()
        fixes = collections.Counter(int(entry.code) for entry in auditor.fixes)
        counts = collections.Counter(entity.dxftype() for entity in doc.modelspace())
        print("%s errors=%d fixes=%d:%s %s" % (
            path, len(auditor.errors), len(auditor.fixes),
            ",".join("%dx%d" % (code, n) for code, n in sorted(fixes.items())),
            " ".join("%s=%d" % (name, n) for name, n in sorted(counts.items()))))
        for entry in auditor.errors:
            print("  error %d %s" % (int(entry.code), entry.message))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
