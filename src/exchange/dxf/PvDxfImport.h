#pragma once

#include <QCoreApplication>
#include <QString>

class DxfEngine;
class PvDocument;
class PvDxfFilter;
class QFileDevice;

// One import of a DXF file into a document: the reader feeds the filter, which then makes one
// new page of what it collected. The driver keeps the result and its message.
class PvDxfImport
{
    Q_DECLARE_TR_FUNCTIONS(PvDxfImport)
public:
    // The file is open for reading and stays the caller's.
    explicit PvDxfImport(QFileDevice *file);
    ~PvDxfImport();
    PvDxfImport(const PvDxfImport &) = delete;
    PvDxfImport &operator=(const PvDxfImport &) = delete;

    // Reads the whole file, from its start, into one new page of the document.
    bool read(PvDocument *document);
    // 0 success, 1 the reader could not read the file, 2 the conversion into items failed.
    int result() const { return m_result; }
    // Empty for result 0.
    QString errorString() const;
    // After a successful read, what the user is told of a drawing that did not come in whole:
    // nothing could be read from the file, or how much was read and that the rest was left out.
    // Empty when the drawing came in whole.
    QString notice() const { return m_notice; }

private:
    QFileDevice *m_file;
    int m_result = 0;
    QString m_notice;
    PvDxfFilter *m_filter;
    DxfEngine *m_dxf;
};
