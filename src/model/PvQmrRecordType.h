#pragma once

#include "PvQmrField.h"

#include <QVector>
#include <QtGlobal>

// One entry of the directory of a first-generation file: the record type id and its fields in
// the order in which every record of the type stores them.
struct PvQmrRecordType
{
    quint16 typeId = 0;
    int declaredFieldCount = 0;
    QVector<PvQmrField> fields;
};
