#pragma once

#include <QString>

// An R2000 file of mixed entities as a drawing program writes them (handles, subclass markers,
// right-aligned group codes): 40 % lines, 20 % closed polylines of eight vertices, circles, arcs,
// texts, inserts of one block and solid hatches with a line and an arc loop, laid out on a grid
// of 1000 columns. Shared by the benchmarks of the reader and of the import.
namespace PvBench {

constexpr int dxfEntityCount = 200000;

// The file's size in bytes, -1 when it could not be written. Without texts, a line stands in
// for each of them.
long long writeDxfFile(const QString &path, bool texts = true);

} // namespace PvBench
