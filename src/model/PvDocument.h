#pragma once

#include "PvDocumentProperties.h"
#include "PvEncryption.h"
#include "PvHeaderFooter.h"
#include "PvObjects.h"

#include <QDateTime>
#include <QString>

class PvPage;
class PvPagesOrderCommand;
class PvUndoManager;
class PvView;
class PvXmlStreamReader;
class PvXmlStreamWriter;
class QBuffer;
class QFile;
class QFileDevice;
class QIODevice;

// The drawing: its pages in page order (the current page is the container's current object)
// and what belongs to the drawing as a whole: file name and held files, modified state, the
// recovery source, the template, descriptive properties, protection, the header and footer of
// every page and the undo manager.
class PvDocument : public PvObjects
{
    Q_OBJECT
public:
    // A new document holds one empty page, which is current.
    explicit PvDocument(QObject *parent = nullptr);
    // A file with more pages is refused: far beyond any drawing, and every page costs a scene.
    static constexpr int MaxPages = 5000;
    ~PvDocument() override;

    PvObject *createObject(int id) override;

    PvPage *pageAt(int index) const;
    PvPage *currentPage() const;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString creatorVersion() const { return m_creatorVersion; }
    void setCreatorVersion(const QString &version) { m_creatorVersion = version; }
    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString &name) { m_templateName = name; }
    QString recoverySourceName() const { return m_recoverySourceName; }
    void setRecoverySourceName(const QString &name) { m_recoverySourceName = name; }
    QDateTime recoverySourceTime() const { return m_recoverySourceTime; }
    void setRecoverySourceTime(const QDateTime &time) { m_recoverySourceTime = time; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    int modificationCount() const { return m_modificationCount; }
    void setModificationCount(int count) { m_modificationCount = count; }
    // The "version" attribute of the file's "document" element.
    int saveCount() const { return m_saveCount; }
    void setSaveCount(int count) { m_saveCount = count; }
    // Bit 0: the pages' zoom and scroll positions are written to files.
    int viewOptions() const { return m_viewOptions; }
    void setViewOptions(int options) { m_viewOptions = options; }

    QString errorString() const { return m_errorString; }
    void setErrorString(const QString &text) { m_errorString = text; }
    QString errorDetails() const { return m_errorDetails; }
    // Of the last successful load: what the user is to be told of a drawing that did not come in
    // whole (an import that read nothing, or one cut at its caps); empty otherwise.
    QString loadNotice() const { return m_loadNotice; }
    void setErrorDetails(const QString &text) { m_errorDetails = text; }

    PvDocumentProperties &properties() { return m_properties; }
    const PvDocumentProperties &properties() const { return m_properties; }
    PvEncryption &encryption() { return m_encryption; }
    const PvEncryption &encryption() const { return m_encryption; }
    PvHeaderFooter &header() { return m_header; }
    const PvHeaderFooter &header() const { return m_header; }
    PvHeaderFooter &footer() { return m_footer; }
    const PvHeaderFooter &footer() const { return m_footer; }

    // The document's own file and its recovery copy while the document holds them open. The
    // document owns both and closes them when it goes; setting one deletes the one before.
    QFile *heldFile() const { return m_heldFile; }
    void setHeldFile(QFile *file);
    QFile *heldRecoveryFile() const { return m_heldRecoveryFile; }
    void setHeldRecoveryFile(QFile *file);

    // A document with a file name but no held file was opened read-only; protection may forbid
    // editing as well. In host-linked mode every document is open for editing.
    bool isEditable() const;
    // Copies the user's data of the options into the author, initials, address, e-mail and
    // company of the properties.
    void applyUserData();

    // The caller reorders the pages, then pushes the command.
    PvPagesOrderCommand *pagesOrderCommand();

    // Made on first use; null before.
    PvUndoManager *undoManager() const { return m_undoManager; }
    PvUndoManager *ensureUndoManager();
    // Nothing happens, and nothing is emitted, before the first command was recorded.
    void undo();
    void redo();
    QString undoText() const;
    QString redoText() const;

    // Files. Every operation reports failure by its result: errorString() holds the message
    // for the user, errorDetails() the device's or writer's own text. A given view is the
    // current view meanwhile, under the wait cursor.

    // Keeps the named file open in the slot (heldFile or heldRecoveryFile), read-write when
    // writable (a missing file is then created), else read-only. A file already open there
    // under that name and mode is rewound. On failure the slot is emptied.
    bool holdFile(QFile **slot, const QString &name, bool writable);
    // False when no file was held.
    bool releaseFile();
    // Holds and loads a file, editable or read-only; a write-protected file asked for editable
    // is held read-only. A recovery copy becomes the document it stands for: the document takes
    // its source's name, counts as modified and holds the copy as its recovery file. A copy
    // that cannot be used gives way to its source file; the copy is deleted only once the
    // source has loaded, else it stays and the message names both files.
    bool openFile(const QString &fileName, bool editable, PvView *view = nullptr, int stopAfterPage = 0);
    // Reads the held file, by its suffix; on failure the document keeps one empty page.
    bool load(PvView *view = nullptr, int stopAfterPage = 0);
    // A document handed over in memory: native XML, or first-generation data.
    bool loadFromBuffer(QBuffer *buffer);
    // Reads the children of the root; the reader holds any error. A stop page of n > 0 ends the
    // reading after the n-th page.
    void readXml(PvXmlStreamReader &reader, int stopAfterPage = 0);

    // Writes the document to the named file, which the document then holds. The target is
    // replaced only by a complete, flushed copy; on failure it keeps its content and the
    // document keeps the file it held. The save count goes up by one on success only. The file
    // name, the modified flag and the recovery copy are the caller's business.
    bool saveAs(const QString &fileName, PvView *view = nullptr);
    // Writes the recovery copy and keeps it open; file name, modified flag and save count stay.
    bool saveCopy();
    // Plain XML onto the device (opened write-only when it is not open for writing); the
    // modified flag is cleared when the write worked.
    bool saveToDevice(QIODevice *device);
    // Header, the document's children in their order, end of the root and of the document;
    // true when the writer recorded no error.
    bool writeXml(PvXmlStreamWriter &writer) const;
    // Writes the document into the file held in the slot, plain or in the encrypted container
    // as the protection demands. It goes to a new, uniquely named file beside the target, which
    // takes the target's place (and permissions) in one step once it is complete and on the
    // disk; a target that is a symbolic link is written through, the link stays.
    bool writeFile(QFile **slot);
    // An empty errorString becomes "Unbekannter Fehler.", any other ends with a full stop.
    void finishError();

    // The recovery copy for a document file in the backup folder; a new, time-based name for
    // an empty file name.
    static QString recoveryFileName(const QString &fileName);
    // The name of the copy an untitled document holds, else the one of its file name.
    QString currentRecoveryFileName() const;
    // On: the source name and time that the next write records in the "recovery" element.
    void setRecoverySource(bool on);
    // Forgets the recovery source and deletes the copy from disk.
    bool removeRecoveryFile();
    // True when the existing file can be held read-write now: no one else holds it.
    static bool canHold(const QString &name);
    // The file name a recovery copy records as its source; false when the copy cannot be read
    // so far or records none.
    static bool readRecoverySource(const QString &copy, QString &sourceName);

signals:
    void undoRedoChanged();

private:
    bool writeFileContent(QFileDevice &file);
    bool readNative(QFile *file, int stopAfterPage);
    // A first-generation drawing, read from the start of the device.
    bool readFirstGeneration(QIODevice *device);
    void checkBackup(PvXmlStreamReader &reader);
    void finishLoad(bool ok);

    bool m_modified = false;
    int m_modificationCount = 0;
    int m_saveCount = 0;
    QString m_creatorVersion;
    QString m_fileName;
    QString m_recoverySourceName;
    QDateTime m_recoverySourceTime;
    QString m_templateName;
    QString m_errorString;
    QString m_loadNotice;
    // The last load left out what its budget could not take.
    bool m_loadCut = false;
    QString m_errorDetails;
    int m_viewOptions = 0;
    PvDocumentProperties m_properties;
    PvEncryption m_encryption;
    PvUndoManager *m_undoManager = nullptr;
    QFile *m_heldFile = nullptr;
    QFile *m_heldRecoveryFile = nullptr;
    PvHeaderFooter m_header{PvHeaderFooter::Header};
    PvHeaderFooter m_footer{PvHeaderFooter::Footer};
};
