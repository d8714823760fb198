/*
 * Collects record types with their fields in file order and remembers the framing of the current
 * record.
 */
#include "PvQmrDirectory.h"

void PvQmrDirectory::appendType(quint16 typeId, int fieldCount)
{
    PvQmrRecordType type;
    type.typeId = typeId;
    type.declaredFieldCount = fieldCount;
    m_types.append(type);
}

void PvQmrDirectory::appendField(const PvQmrField &field)
{
    // A field belongs to the type appended last; one that arrives before any type is dropped.
    if (!m_types.isEmpty())
        m_types.last().fields.append(field);
}

void PvQmrDirectory::clear()
{
    m_types.clear();
    m_typeIndex = -1;
    m_length = 0;
    m_dataStart = 0;
    m_fieldCursor = 1;
}

void PvQmrDirectory::enterRecord(qint64 typeIndex, qint64 length, qint64 dataStart)
{
    // Stored unchecked; currentType() tests the range.
    m_typeIndex = typeIndex;
    m_length = length;
    m_dataStart = dataStart;
    m_fieldCursor = 1;
}

const PvQmrRecordType *PvQmrDirectory::currentType() const
{
    if (m_typeIndex < 0 || m_typeIndex >= m_types.size())
        return nullptr;
    // Narrowing to int loses nothing, as the index is below size() here.
    return &m_types.at(int(m_typeIndex));
}

int PvQmrDirectory::currentTypeId() const
{
    const PvQmrRecordType *type = currentType();
    return type ? type->typeId : NoType;
}
