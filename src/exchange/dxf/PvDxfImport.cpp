/*
 * Runs one DXF import in two passes: the engine reads the rewound file and hands its records to
 * the filter, which then converts them into a new page of the document. The outcome is kept as a
 * result code for errorString and, where the drawing came out empty or cut, a notice for the user.
 */
#include "PvDxfImport.h"

#include "DxfEngine.h"
#include "PvDxfFilter.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QtDebug>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

PvDxfImport::PvDxfImport(QFileDevice *file)
    : m_file(file)
    , m_filter(new PvDxfFilter)
    , m_dxf(new DxfEngine)
{
}

PvDxfImport::~PvDxfImport()
{
    delete m_dxf;
    delete m_filter;
}

bool PvDxfImport::read(PvDocument *document)
{
    // The reader reads the descriptor from where it stands, which a buffered QFile may have
    // left anywhere.
    const int descriptor = m_file ? m_file->handle() : -1;
    // A null file, or one not open (handle -1), stops here before any seek.
    bool rewound = descriptor >= 0 && m_file->seek(0);
#ifdef Q_OS_WIN
    rewound = rewound && ::_lseek(descriptor, 0, SEEK_SET) == 0;
#else
    rewound = rewound && ::lseek(descriptor, 0, SEEK_SET) == 0;
#endif
    if (!rewound || !m_dxf->readFile(descriptor, m_filter)) {
        // The document is still untouched here, since the filter adds its page only in importInto.
        m_result = 1;
        return false;
    }
    m_result = m_filter->importInto(document);
    const QString name = QFileInfo(m_file->fileName()).fileName();
    // Neither notice changes the return value: a file without any DXF content can still return
    // true.
    if (m_filter->nothingRecognised())
        m_notice = tr("Aus der Datei %1 konnte nichts gelesen werden: sie enthält keine DXF-Zeichnung.").arg(name);
    else if (m_filter->leftOut())
        m_notice = tr("Die Zeichnung %1 überschreitet die Grenzen des Imports. Gelesen wurden %2 Elemente, "
                      "der Rest wurde weggelassen.")
                       .arg(name, QString::number(m_filter->items()));
    if (!m_notice.isEmpty())
        qWarning().noquote() << "DXF import:" << m_notice;
    return m_result == 0;
}

QString PvDxfImport::errorString() const
{
    const QString name = m_file ? m_file->fileName() : QString();
    switch (m_result) {
    case 1: return tr("Datei %1 konnte nicht geöffnet werden!").arg(name);
    case 2: return tr("Fehler beim Lesen der Datei %1!").arg(name);
    default: return QString();
    }
}
