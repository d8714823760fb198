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
class QFile;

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

signals:
    void undoRedoChanged();

private:
    bool m_modified = false;
    int m_modificationCount = 0;
    int m_saveCount = 0;
    QString m_creatorVersion;
    QString m_fileName;
    QString m_recoverySourceName;
    QDateTime m_recoverySourceTime;
    QString m_templateName;
    QString m_errorString;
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
