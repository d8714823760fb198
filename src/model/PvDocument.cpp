#include "PvDocument.h"

#include "PvPage.h"
#include "PvPagesOrderCommand.h"
#include "PvProcessValues.h"
#include "PvUndoManager.h"
#include "PvUserOptions.h"

#include <QFile>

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
