#pragma once

#include <QtGlobal>

// One field declaration of a first-generation record type: its name as the directory gives it
// (at most 14 bytes kept, zero-terminated) and its size in bytes, or VariableSize for a field
// whose records store their own size in front of the data.
struct PvQmrField
{
    static constexpr qint32 VariableSize = qint32(0x80000000u);
    // Names longer than this are cut; the 15th byte of a name of 15 is not compared.
    static constexpr int KeptNameLength = 14;

    char name[16] = {};
    qint32 size = 0;

    bool isVariable() const { return size == VariableSize; }
};
