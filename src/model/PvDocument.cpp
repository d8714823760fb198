#include "PvDocument.h"

#include "PvApplication.h"
#include "PvCurrentViewScope.h"
#include "PvDxfImport.h"
#include "PvEncryptedContainer.h"
#include "PvFolders.h"
#include "PvLoadBudget.h"
#include "PvPage.h"
#include "PvPagesOrderCommand.h"
#include "PvProcessValues.h"
#include "PvQmrReader.h"
#include "PvTextDocument.h"
#include "PvTextSettings.h"
#include "PvUndoManager.h"
#include "PvUserOptions.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The source name a recovery copy of an untitled document records.
const QString noName = QStringLiteral("NONAME");

// A file held read-write is the holder's alone: another instance (or another hold in this one)
// gets no read-write hold of it while the lock lives. The lock goes with the file's last close.
bool lockHeld(QFile *file)
{
#ifdef Q_OS_UNIX
    int result;
    do {
        result = ::flock(file->handle(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
#else
    Q_UNUSED(file)
    return true;
#endif
}

// The view given to a load or save is the current view meanwhile, under the wait cursor.
class BusyScope
{
public:
    explicit BusyScope(PvView *view)
        : m_waitCursor(view != nullptr)
        , m_current(view)
    {
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    // Built first and gone last, so that the cursor spans the view's time as current view.
    struct WaitCursor
    {
        explicit WaitCursor(bool on) : m_on(on) { if (m_on) PvApplication::beginWaitCursor(); }
        ~WaitCursor() { if (m_on) PvApplication::endWaitCursor(); }
        bool m_on;
    } m_waitCursor;
    PvCurrentViewScope m_current;
};

bool sameFileName(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), cs) == 0;
}

// Flushes Qt's buffer and the system's, so that a copy counts as written only once it is on
// the disk.
bool syncToDisk(QFileDevice &file, QString &error)
{
    if (!file.flush()) {
        error = Pv::writeErrorString(&file);
        return false;
    }
#ifdef Q_OS_WIN
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())))) {
        error = qt_error_string(int(GetLastError()));
        return false;
    }
#else
    if (::fsync(file.handle()) != 0) {
        error = qt_error_string(errno);
        return false;
    }
#endif
    return true;
}

} // namespace

PvDocument::PvDocument(QObject *parent)
    : PvObjects(parent)
{
    createObject(0);
    setCurrentIndex(0);
}

PvDocument::~PvDocument()
{
    delete m_heldFile;
    m_heldFile = nullptr;
    delete m_heldRecoveryFile;
    m_heldRecoveryFile = nullptr;
    // The commands go before the pages they name; they hold ids only, so the order is free.
    delete m_undoManager;
    m_undoManager = nullptr;
}

PvObject *PvDocument::createObject(int id)
{
    return new PvPage(this, id);
}

PvPage *PvDocument::pageAt(int index) const
{
    return qobject_cast<PvPage *>(objectAt(index));
}

PvPage *PvDocument::currentPage() const
{
    return qobject_cast<PvPage *>(currentObject());
}

void PvDocument::setHeldFile(QFile *file)
{
    if (file == m_heldFile)
        return;
    delete m_heldFile;
    m_heldFile = file;
}

void PvDocument::setHeldRecoveryFile(QFile *file)
{
    if (file == m_heldRecoveryFile)
        return;
    delete m_heldRecoveryFile;
    m_heldRecoveryFile = file;
}

bool PvDocument::isEditable() const
{
    if (Pv::hostProcessId == 0 && !m_heldFile && !m_fileName.isEmpty())
        return false;
    if (m_encryption.isEncrypted() && (m_encryption.prohibit() & (PvEncryption::Edit | PvEncryption::View)))
        return false;
    return true;
}

void PvDocument::applyUserData()
{
    m_properties.setAuthor(Pv::userName);
    m_properties.setInitials(Pv::userInitials);
    m_properties.setAddress(Pv::userAddress);
    m_properties.setEMail(Pv::userEMail);
    m_properties.setCompany(Pv::userCompany);
}

PvPagesOrderCommand *PvDocument::pagesOrderCommand()
{
    return new PvPagesOrderCommand(this, tr("Seitenreihenfolge ändern"));
}

PvUndoManager *PvDocument::ensureUndoManager()
{
    if (!m_undoManager)
        m_undoManager = new PvUndoManager;
    return m_undoManager;
}

void PvDocument::undo()
{
    if (!m_undoManager || !m_undoManager->stack())
        return;
    m_undoManager->undo();
    emit undoRedoChanged();
}

void PvDocument::redo()
{
    if (!m_undoManager || !m_undoManager->stack())
        return;
    m_undoManager->redo();
    emit undoRedoChanged();
}

QString PvDocument::undoText() const
{
    return m_undoManager ? m_undoManager->undoText() : QString();
}

QString PvDocument::redoText() const
{
    return m_undoManager ? m_undoManager->redoText() : QString();
}

bool PvDocument::holdFile(QFile **slot, const QString &name, bool writable)
{
    if (!slot || name.isEmpty())
        return false;
    const QIODevice::OpenMode mode = writable ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    QFile *file = *slot;
    if (file && file->isOpen() && file->fileName() == name && file->openMode() == mode)
        return file->seek(0);
    if (file) {
        file->close();
        file->setFileName(name);
    } else {
        file = new QFile(name);
        *slot = file;
    }
    if (file->open(mode)) {
        if (!writable || lockHeld(file))
            return true;
        m_errorDetails = tr("Die Datei wird von einer anderen Instanz bearbeitet.");
        file->close();
    } else {
        m_errorDetails = file->errorString();
    }
    delete file;
    *slot = nullptr;
    return false;
}

bool PvDocument::releaseFile()
{
    if (!m_heldFile)
        return false;
    delete m_heldFile;
    m_heldFile = nullptr;
    return true;
}

void PvDocument::finishError()
{
    if (m_errorString.isEmpty())
        m_errorString = tr("Unbekannter Fehler.");
    else if (!m_errorString.endsWith(QLatin1Char('.')))
        m_errorString += QLatin1Char('.');
}

bool PvDocument::writeXml(PvXmlStreamWriter &writer) const
{
    writer.writeHeader();
    writer.writeRecovery(m_recoverySourceName, m_recoverySourceTime);
    writer.writeDocumentElement(m_saveCount, m_templateName);
    Pv::writeTextSettings(writer);
    m_properties.write(writer);
    m_encryption.write(writer);
    m_header.writeXml(writer);
    m_footer.writeXml(writer);
    for (int i = 0; i < count(); ++i) {
        if (const PvPage *page = pageAt(i))
            page->writeXml(writer);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

bool PvDocument::writeFileContent(QFileDevice &file)
{
    if (!m_encryption.hasPassword()) {
        file.setTextModeEnabled(true);
        PvXmlStreamWriter writer(&file);
        const bool ok = writeXml(writer);
        file.setTextModeEnabled(false);
        if (!ok) {
            m_errorDetails = writer.errorString();
            if (m_errorDetails.isEmpty())
                m_errorDetails = Pv::writeErrorString(&file);
        }
        return ok;
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        PvXmlStreamWriter writer(&buffer);
        if (!writeXml(writer)) {
            m_errorDetails = writer.errorString();
            return false;
        }
    }
    if (buffer.size() > Pv::containerMaxDocumentBytes) {
        m_errorDetails = tr("Das Dokument ist zu groß für eine geschützte Datei.");
        return false;
    }
    const QByteArray container = Pv::encodeContainer(buffer.data());
    if (container.isEmpty()) {
        m_errorDetails = tr("Komprimierung fehlgeschlagen.");
        return false;
    }
    if (file.write(container) != container.size()) {
        m_errorDetails = Pv::writeErrorString(&file);
        return false;
    }
    return true;
}

bool PvDocument::writeFile(QFile **slot)
{
    QFile *held = slot ? *slot : nullptr;
    if (!held)
        return false;
    const QString target = held->fileName();
    const QIODevice::OpenMode mode = held->openMode();

    // QSaveFile writes a new file of a unique name beside the target (beside the file a
    // symbolic link points to) and renames it over the target only on commit, so a crash at any
    // moment leaves the old or the new drawing, and no file of the user's is ever touched but
    // the target.
    QSaveFile temp(target);
    if (!temp.open(QIODevice::WriteOnly)) {
        m_errorDetails = temp.errorString();
        return false;
    }
    bool written = false;
    try {
        written = writeFileContent(temp) && syncToDisk(temp, m_errorDetails);
    } catch (...) {
        // Whatever was written so far is incomplete.
        m_errorDetails = QStringLiteral("Exception");
        written = false;
    }
    if (written && temp.error() != QFileDevice::NoError) {
        m_errorDetails = Pv::writeErrorString(&temp);
        written = false;
    }
    if (!written) {
        temp.cancelWriting();
        return false;
    }

    // The copy takes the place of the target, so it takes its permissions too.
    if (QFileInfo::exists(target))
        temp.setPermissions(QFile::permissions(target));
#ifdef Q_OS_WIN
    // A file held open cannot be replaced there.
    held->close();
#endif
    if (!temp.commit()) {
        m_errorDetails = tr("Zugriff verweigert");
#ifdef Q_OS_WIN
        if (mode != QIODevice::NotOpen)
            held->open(mode);
#endif
        return false;
    }

    auto *file = new QFile(target);
    m_errorDetails.clear();
    // The lock stayed with the replaced file: the new one is locked afresh.
    if (mode != QIODevice::NotOpen
        && (!file->open(mode) || ((mode & QIODevice::WriteOnly) && !lockHeld(file)))) {
        // The document is on the disk; only holding it again failed.
        m_errorDetails = file->errorString();
        delete file;
        file = nullptr;
    }
    delete *slot;
    *slot = file;
    return true;
}

bool PvDocument::saveAs(const QString &fileName, PvView *view)
{
    BusyScope busy(view);
    ++m_saveCount;
    m_errorString.clear();

    bool ok = false;
    if (m_heldFile && m_heldFile->isOpen() && m_heldFile->openMode() == QIODevice::ReadWrite
        && sameFileName(m_heldFile->fileName(), fileName)) {
        ok = holdFile(&m_heldFile, m_heldFile->fileName(), true) && writeFile(&m_heldFile);
    } else {
        // The new file is opened beside the held one, which the document keeps until the new
        // one is written.
        const bool existed = QFileInfo::exists(fileName);
        QFile *target = nullptr;
        ok = holdFile(&target, fileName, true) && writeFile(&target);
        if (ok) {
            setHeldFile(target);
        } else {
            delete target;
            if (!existed)
                QFile::remove(fileName);
        }
    }

    if (!ok) {
        --m_saveCount;
        m_errorString = tr("<p>Beim Speichern der Datei<br/><br/><b>%1</b><br/><br/>ist ein Fehler "
                           "aufgetreten.<br/><br/><b>Für mehr Informationen siehe Details.</b></p>")
                            .arg(fileName.toHtmlEscaped());
    }
    return ok;
}

bool PvDocument::saveToDevice(QIODevice *device)
{
    m_errorString.clear();
    m_errorDetails.clear();
    if (!device)
        return false;
    if (!device->isWritable()) {
        if (device->isOpen())
            device->close();
        if (!device->open(QIODevice::WriteOnly)) {
            m_errorDetails = device->errorString();
            return false;
        }
    }
    bool ok = false;
    try {
        PvXmlStreamWriter writer(device);
        ok = writeXml(writer);
        if (!ok)
            m_errorDetails = writer.errorString();
    } catch (...) {
        m_errorDetails = QStringLiteral("Exception");
        ok = false;
    }
    if (ok)
        m_modified = false;
    return ok;
}

void PvDocument::readXml(PvXmlStreamReader &reader, int stopAfterPage)
{
    if (!reader.readHeader(true))
        return;
    m_creatorVersion = reader.creatorVersion();
    // A document has one protection record; a clear password costs a key derivation, so a
    // file repeating the element must not repeat that cost.
    bool protectionRead = false;
    try {
        while (reader.readNextToken()) {
            switch (reader.token()) {
            case PvXmlKeywords::Document:
                reader.readDocumentElement(m_saveCount, m_templateName);
                break;
            case PvXmlKeywords::Page: {
                if (count() >= MaxPages) {
                    reader.raiseError(tr("Das Dokument hat zu viele Seiten."));
                    return;
                }
                auto *page = static_cast<PvPage *>(createObject(0));
                page->readXml(reader);
                if (stopAfterPage > 0 && count() == stopAfterPage)
                    return;
                break;
            }
            case PvXmlKeywords::Properties: m_properties.read(reader); break;
            case PvXmlKeywords::Encrypted:
                if (protectionRead) {
                    reader.skipCurrentElement();
                } else {
                    m_encryption.read(reader);
                    protectionRead = true;
                }
                break;
            case PvXmlKeywords::Recovery:
                reader.readRecovery(m_recoverySourceName, m_recoverySourceTime);
                checkBackup(reader);
                break;
            case PvXmlKeywords::Header: m_header.readXml(reader); break;
            case PvXmlKeywords::Footer: m_footer.readXml(reader); break;
            default:
                if (!Pv::readTextSettings(reader))
                    reader.skipCurrentElement();
                break;
            }
        }
    } catch (...) {
        reader.raiseError(tr("Exception"));
    }
}

void PvDocument::checkBackup(PvXmlStreamReader &reader)
{
    const bool inBackupDir = !reader.fileName().isEmpty()
        && QFileInfo(reader.fileName()).absolutePath() == QDir::cleanPath(Pv::backupDir());
    if (!inBackupDir) {
        // Only a copy in the backup folder stands for another file.
        m_recoverySourceName.clear();
        m_recoverySourceTime = QDateTime();
        return;
    }
    if (m_recoverySourceName == noName)
        return;
    // A source saved after the copy was made is newer than the copy. A source that is gone
    // has no time and lets the copy pass.
    const QDateTime sourceTime = QFileInfo(m_recoverySourceName).lastModified();
    if (sourceTime.isValid() && m_recoverySourceTime.isValid()
        && qAbs(sourceTime.secsTo(m_recoverySourceTime)) > 1)
        reader.raiseError(tr("Invalid Backup file"));
}

bool PvDocument::readNative(QFile *file, int stopAfterPage)
{
    try {
        file->seek(0);
        QByteArray data = file->readAll();
        if (file->error() != QFileDevice::NoError) {
            m_errorString = file->errorString();
            return false;
        }
        bool atEnd = false;
        if (Pv::isEncryptedContainer(data)) {
            QByteArray xml;
            switch (Pv::decodeContainer(data, xml)) {
            case Pv::ContainerResult::Decoded: data.swap(xml); break;
            // Handed on as it is, the reader reports the missing document.
            case Pv::ContainerResult::NoMarker: atEnd = true; break;
            case Pv::ContainerResult::Invalid: m_errorString = tr("Ungültige Datei"); return false;
            case Pv::ContainerResult::DecompressFailed:
                m_errorString = tr("Entpacken fehlgeschlagen.");
                return false;
            }
        }
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        if (atEnd)
            buffer.seek(buffer.size());
        PvXmlStreamReader reader(&buffer, file->fileName());
        // Texts and pictures beyond what opens in a few seconds are left out, and the user
        // is told; the drawing is then opened read-only, so that saving cannot lose them.
        PvLoadBudget budget;
        reader.setLoadBudget(&budget);
        readXml(reader, stopAfterPage);
        if (reader.hasError()) {
            m_errorString = reader.errorMessage();
            return false;
        }
        if (count() == 0) {
            m_errorString = tr("Ungültige Datei");
            return false;
        }
        m_loadNotice = budget.notice(QFileInfo(file->fileName()).fileName());
        m_loadCut = budget.anyLeftOut();
        return true;
    } catch (...) {
        m_errorString = tr("Exception");
        return false;
    }
}

bool PvDocument::readFirstGeneration(QIODevice *device)
{
    if (!device->seek(0)) {
        m_errorString = device->errorString();
        return false;
    }
    PvQmrReader reader(device);
    reader.read(this);
    auto *file = qobject_cast<QFileDevice *>(device);
    if (reader.hasError()) {
        m_errorString = reader.errorString();
    } else if (file && file->error() != QFileDevice::NoError) {
        m_errorString = file->errorString();
    } else if (count() == 0) {
        m_errorString = tr("Ungültige Datei");
    } else {
        // What the reader's budget left out is said once the drawing is open.
        m_loadNotice = reader.budget().notice(file ? QFileInfo(file->fileName()).fileName() : QString());
        return true;
    }
    return false;
}

void PvDocument::finishLoad(bool ok)
{
    if (ok) {
        m_errorString.clear();
        m_modified = false;
    } else {
        // Nothing of a failed read stays: one new empty page.
        setCount(0);
        setCount(1);
    }
    setCurrentIndex(0);
}

bool PvDocument::load(PvView *view, int stopAfterPage)
{
    BusyScope busy(view);
    setCount(0);
    m_loadNotice.clear();
    // Only what this file's texts lose is told.
    PvTextDocument::takeCutNotice();
    m_loadCut = false;
    bool ok = false;
    if (m_heldFile) {
        const QString name = m_heldFile->fileName();
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("plv")) {
            ok = readNative(m_heldFile, stopAfterPage);
        } else if (suffix == QLatin1String("qmr")) {
            ok = readFirstGeneration(m_heldFile);
        } else if (suffix == QLatin1String("dxf")) {
            PvDxfImport import(m_heldFile);
            if (!import.read(this))
                m_errorString = import.errorString();
            else if (count() == 0)
                m_errorString = tr("Ungültige Datei");
            else
                ok = true;
            if (ok)
                m_loadNotice = import.notice();
        }
        const QString textCuts = PvTextDocument::takeCutNotice();
        if (ok && !textCuts.isEmpty())
            m_loadNotice += (m_loadNotice.isEmpty() ? QString() : QStringLiteral("\n\n")) + textCuts;
        if (ok)
            m_fileName = name;
    }
    finishLoad(ok);
    return ok;
}

bool PvDocument::loadFromBuffer(QBuffer *buffer)
{
    setCount(0);
    bool ok = false;
    if (buffer) {
        if (buffer->data().startsWith("SVGF")) {
            if (buffer->isOpen())
                buffer->close();
            buffer->open(QIODevice::ReadOnly);
            ok = readFirstGeneration(buffer);
        } else {
            if (buffer->isOpen())
                buffer->close();
            buffer->open(QIODevice::ReadOnly | QIODevice::Text);
            try {
                PvXmlStreamReader reader(buffer, QString());
                readXml(reader, 0);
                if (reader.hasError())
                    m_errorString = reader.errorMessage();
                else if (count() == 0)
                    m_errorString = tr("Ungültige Datei");
                else
                    ok = true;
            } catch (...) {
                m_errorString = tr("Exception");
            }
        }
    }
    if (ok)
        m_fileName.clear();
    finishLoad(ok);
    return ok;
}

bool PvDocument::openFile(const QString &fileName, bool editable, PvView *view, int stopAfterPage)
{
    // Markup: the file names and the reasons (plain texts of the readers and the system, some of
    // them quoting the file) go in escaped, as the texts they are.
    const QString markup = tr("<p>Beim Laden der Datei<br/><br/><b>%1</b><br/><br/>ist ein Fehler "
                              "aufgetreten:<br/><br/><b>%2</b></p>");
    const auto message = [&markup](const QString &name, const QString &reason) {
        return markup.arg(name.toHtmlEscaped(), reason.toHtmlEscaped());
    };
    m_errorString.clear();
    if (editable && !QFileInfo::exists(fileName)) {
        m_errorString = message(fileName, tr("Datei nicht gefunden."));
        return false;
    }

    // A write-protected file asked for editable is held read-only instead.
    auto hold = [&](const QString &name) {
        if (holdFile(&m_heldFile, name, editable))
            return true;
        if (!editable)
            return false;
        editable = false;
        return holdFile(&m_heldFile, name, false);
    };

    QString name = fileName;
    if (!hold(name)) {
        finishError();
        m_errorString = message(name, m_errorString);
        return false;
    }
    bool ok = load(view, stopAfterPage);

    if (!ok && !m_recoverySourceName.isEmpty()) {
        // A recovery copy that cannot be used gives way to its source file. The copy goes only
        // once the source has loaded: until then it may be all that is left of the drawing.
        const QString copy = name;
        finishError();
        const QString copyError = message(copy, m_errorString);
        const QString source = m_recoverySourceName;
        m_recoverySourceName.clear();
        m_recoverySourceTime = QDateTime();
        m_errorString.clear();
        if (source != noName) {
            if (!QFileInfo::exists(source))
                m_errorString = tr("Datei nicht gefunden.");
            else if (hold(source))
                ok = load(view, stopAfterPage);
        }
        if (!ok) {
            if (source != noName) {
                finishError();
                m_errorString = copyError + message(source, m_errorString);
            } else {
                m_errorString = copyError;
            }
            if (m_heldFile && !m_heldFile->isWritable())
                releaseFile();
            return false;
        }
        name = source;
        QFile::remove(copy);
    }

    if (!ok) {
        finishError();
        m_errorString = message(name, m_errorString);
        if (m_heldFile && !m_heldFile->isWritable())
            releaseFile();
        return false;
    }

    m_errorString.clear();
    if (m_loadCut) {
        // What was left out would be lost by saving over the file.
        releaseFile();
    } else if (editable && !m_recoverySourceName.isEmpty()) {
        setHeldRecoveryFile(m_heldFile);
        m_heldFile = nullptr;
        m_fileName = m_recoverySourceName == noName ? QString() : m_recoverySourceName;
        ++m_modificationCount;
        m_modified = true;
        holdFile(&m_heldFile, m_fileName, editable);
    } else if (!editable) {
        releaseFile();
    }
    return true;
}

QString PvDocument::recoveryFileName(const QString &fileName)
{
    if (fileName.isEmpty()) {
        const uint key = qHash(QDateTime::currentMSecsSinceEpoch(), 0);
        return Pv::backupDir() + QStringLiteral("/Recovery_%1_NONAME.plv").arg(key);
    }
    // Folders that differ in case are one folder only where the file system ignores case.
    const QFileInfo info(fileName);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const QString folder = info.absolutePath().toLower();
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const QString folder = info.absolutePath();
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (info.suffix().compare(QLatin1String("plv"), cs) == 0) {
        // The name copies on disk were made under.
        return Pv::backupDir()
            + QStringLiteral("/Recovery_%1_%2.plv").arg(QString::number(qHash(folder, 0)), info.completeBaseName());
    }
    // Saving a first-generation drawing puts "plan.plv" beside "plan.qmr": the copy of any other
    // suffix keeps the suffix in its name and takes its number from the whole path, so that it
    // never meets the copy of a native file, not even of one named "plan.qmr.plv".
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const QString path = folder + QLatin1Char('/') + info.fileName().toLower();
#else
    const QString path = folder + QLatin1Char('/') + info.fileName();
#endif
    return Pv::backupDir()
        + QStringLiteral("/Recovery_%1_%2.plv").arg(QString::number(qHash(path, 0)), info.fileName());
}

QString PvDocument::currentRecoveryFileName() const
{
    // An untitled document would get a new time-based name each time.
    if (m_fileName.isEmpty() && m_heldRecoveryFile)
        return m_heldRecoveryFile->fileName();
    return recoveryFileName(m_fileName);
}

void PvDocument::setRecoverySource(bool on)
{
    if (!on) {
        m_recoverySourceName.clear();
        m_recoverySourceTime = QDateTime();
    } else if (m_fileName.isEmpty()) {
        m_recoverySourceName = noName;
        m_recoverySourceTime = QDateTime();
    } else {
        m_recoverySourceName = m_fileName;
        m_recoverySourceTime = QFileInfo(m_fileName).lastModified();
    }
}

bool PvDocument::saveCopy()
{
    m_errorString.clear();
    setRecoverySource(true);
    const QString name = currentRecoveryFileName();
    const bool existed = QFileInfo::exists(name);
    bool ok = holdFile(&m_heldRecoveryFile, name, true);
    if (ok) {
        // The copy is as private as its drawing (an untitled one is the user's alone), and stays
        // writable by its owner for the next copy. The write below keeps these permissions.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName))
            permissions |= QFile::permissions(m_fileName);
        m_heldRecoveryFile->setPermissions(permissions);
    }
    if (ok && !writeFile(&m_heldRecoveryFile)) {
        ok = false;
        // An empty copy would only stand in the way of the next start.
        if (!existed) {
            delete m_heldRecoveryFile;
            m_heldRecoveryFile = nullptr;
            QFile::remove(name);
        }
    }
    setRecoverySource(false);
    return ok;
}

bool PvDocument::removeRecoveryFile()
{
    setRecoverySource(false);
    if (m_heldRecoveryFile) {
        const QString name = m_heldRecoveryFile->fileName();
        const bool removed = m_heldRecoveryFile->remove();
        delete m_heldRecoveryFile;
        m_heldRecoveryFile = nullptr;
        return removed || !QFileInfo::exists(name);
    }
    return QFile::remove(currentRecoveryFileName());
}

bool PvDocument::canHold(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && lockHeld(&file);
}

bool PvDocument::readRecoverySource(const QString &copy, QString &sourceName)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly) || file.size() > Pv::containerMaxDocumentBytes)
        return false;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (Pv::isEncryptedContainer(data)) {
        QByteArray xml;
        if (Pv::decodeContainer(data, xml) != Pv::ContainerResult::Decoded)
            return false;
        data.swap(xml);
    }
    // Only the root's children are looked at; the copy records its source before the pages.
    QXmlStreamReader reader(data);
    if (!reader.readNextStartElement())
        return false;
    while (reader.readNextStartElement()) {
        if (Pv::xmlKeywords.token(reader.name()) != PvXmlKeywords::Recovery) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attrs = reader.attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            if (Pv::xmlKeywords.token(attr.name()) == PvXmlKeywords::FileName) {
                sourceName = attr.value().toString();
                return !sourceName.isEmpty();
            }
        }
        return false;
    }
    return false;
}
