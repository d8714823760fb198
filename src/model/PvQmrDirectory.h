#pragma once

#include "PvQmrRecordType.h"

#include <QVector>
#include <QtGlobal>

// The record types of a first-generation file and the framing of the record just entered:
// which type it is, where its data starts, how long it is and which field a lookup reads next.
class PvQmrDirectory
{
public:
    // The type id of a record whose type index addresses no entry.
    static constexpr int NoType = 0xFFFF;

    int typeCount() const { return m_types.size(); }
    const PvQmrRecordType &typeAt(int index) const { return m_types.at(index); }
    // Room for fieldCount fields is made as they arrive, so that a count the file cannot back
    // with data costs nothing.
    void appendType(quint16 typeId, int fieldCount);
    void appendField(const PvQmrField &field);
    void clear();

    // The record just entered.
    void enterRecord(qint64 typeIndex, qint64 length, qint64 dataStart);
    // Null when the type index addresses no entry.
    const PvQmrRecordType *currentType() const;
    int currentTypeId() const;
    qint64 typeIndex() const { return m_typeIndex; }
    qint64 length() const { return m_length; }
    qint64 dataStart() const { return m_dataStart; }
    qint64 dataEnd() const { return m_dataStart + m_length; }
    // 1-based number of the next field in declared order.
    int fieldCursor() const { return m_fieldCursor; }
    void setFieldCursor(int cursor) { m_fieldCursor = cursor; }

private:
    QVector<PvQmrRecordType> m_types;
    qint64 m_typeIndex = -1;
    qint64 m_length = 0;
    qint64 m_dataStart = 0;
    int m_fieldCursor = 1;
};
