/*
 * Shows a library document in a dock with a tool bar for zoom, file and page. A file name from the
 * folder menu, the file dialog or restoreLibrary ends up in loadLibrary, which opens a second
 * document and swaps it in only on success. Page changes from the combo box and from loading both
 * go through setPage, which keeps the view, m_pageIndex and the zoom in step. The view points into
 * the document, so it has to let go of its page before the document is replaced.
 */
#include "PvLibrary.h"

#include "KvMessageBox.h"
#include "PvDocument.h"
#include "PvEncryption.h"
#include "PvFileDialog.h"
#include "PvFolders.h"
#include "PvIconMenuStyle.h"
#include "PvIcons.h"
#include "PvLibraryWidget.h"
#include "PvPage.h"
#include "PvViewLibrary.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList libraryFilter{QStringLiteral("*.plv")};

} // namespace

PvLibrary::PvLibrary(QWidget *parent)
    : QDockWidget(tr("Bibliothek"), parent)
    , m_document(new PvDocument(this))
{
    // The static runs the registration once per process, however many docks are made.
    static const int registered = qRegisterMetaType<QAction *>("QAction*");
    Q_UNUSED(registered)

    auto *content = new PvLibraryWidget(this);
    m_toolBar = new QToolBar(content);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    m_view = new PvViewLibrary(content);
    m_view->setPage(m_document->pageAt(0));
    // The library view is shown with pixel hinting on and outline mode off, whatever flags it
    // starts with. It is invalidated only when a flag really changes.
    if (!m_view->testStateFlag(PvView::PixelHinting)) {
        m_view->setStateFlag(PvView::PixelHinting, true);
        m_view->invalidate();
    }
    if (m_view->testStateFlag(PvView::OutlineMode)) {
        m_view->setStateFlag(PvView::OutlineMode, false);
        m_view->invalidate();
    }

    auto *zoomGroup = new QActionGroup(this);
    zoomGroup->setExclusive(true);
    m_zoomPageAction = new QAction(Pv::icon(QStringLiteral("zoomPage")),
                                   tr("Alle Bibliotheksobjekte der ausgewählten Seite darstellen"), zoomGroup);
    m_zoomPageAction->setCheckable(true);
    connect(m_zoomPageAction, &QAction::triggered, m_view, &PvView::zoomPage);
    m_zoom1_1Action = new QAction(Pv::icon(QStringLiteral("zoomOriginal")),
                                  tr("Bibliotheksobjekte im Maßstab 1:1 darstellen"), zoomGroup);
    m_zoom1_1Action->setCheckable(true);
    connect(m_zoom1_1Action, &QAction::triggered, m_view, &PvView::zoom1_1);
    m_toolBar->addAction(m_zoomPageAction);
    m_toolBar->addAction(m_zoom1_1Action);
    m_toolBar->addSeparator();
    m_openAction = new QAction(Pv::icon(QStringLiteral("viewLibrary")), tr("Bibliothek öffnen"), this);
    connect(m_openAction, &QAction::triggered, this, &PvLibrary::open);
    m_toolBar->addAction(m_openAction);

    // The property combo box base is not in the program yet; a plain combo box takes its place.
    m_pageComboBox = new QComboBox(content);
    m_pageComboBox->setIconSize(QSize(32, 32));
    m_pageComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pageComboBox->setFixedHeight(40);
    m_pageComboBox->setToolTip(tr("Seite in Bibliothek auswählen"));
    m_pageComboBox->setMaxVisibleItems(50);
    m_pageComboBox->setContentsMargins(0, 0, 0, 0);
    // This signal also fires when code changes the index, which is why fillPageComboBox blocks it.
    connect(m_pageComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PvLibrary::setPage);
    m_toolBar->addWidget(m_pageComboBox);

    m_fileList.load(Pv::libraryDir(false), libraryFilter);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view);
    setWidget(content);
    (m_view->zoomMode() == 2 ? m_zoomPageAction : m_zoom1_1Action)->setChecked(true);
}

QString PvLibrary::fileName() const
{
    return m_document->fileName();
}

void PvLibrary::setFileName(const QString &fileName)
{
    m_document->setFileName(fileName);
}

void PvLibrary::setZoomMode(int mode)
{
    // Checking an action does not emit triggered, so the buttons follow the mode without zooming a
    // second time. The exclusive group unchecks the other one.
    if (mode == 2) {
        m_view->zoomPage();
        m_zoomPageAction->setChecked(true);
    } else {
        m_view->zoom1_1();
        m_zoom1_1Action->setChecked(true);
    }
}

bool PvLibrary::loadLibrary(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // Opened beside the current document, so that a failure costs only the new object and the
    // shown library stays untouched.
    auto *document = new PvDocument(this);
    if (!document->openFile(fileName, false, m_view, 0)) {
        KvMessageBox::warning(this, QCoreApplication::applicationName(), document->errorString(),
                              QMessageBox::Ok, QMessageBox::Ok);
        delete document;
        return false;
    }
    // The old page is released and taken from the view before its document is deleted; otherwise
    // the view could be left with a page of a deleted document. The scroll position is saved while
    // the page is still set.
    if (PvPage *shown = m_view->page()) {
        shown->releaseItems();
        m_view->saveScrollPosition();
        m_view->resetView();
        m_view->setPage(nullptr);
    }
    delete m_document;
    m_document = document;
    const PvEncryption &encryption = m_document->encryption();
    // Content is hidden only if the file is both encrypted and prohibits viewing. The library
    // counts as loaded even then.
    m_view->setWidgetsVisible(!(encryption.isEncrypted() && (encryption.prohibit() & PvEncryption::View)));
    // Takes over the page number in use before, or the one set through setPageIndex. The view has
    // no page now, so setPage cannot return early on an equal number. It runs before the combo box
    // is filled, which selects the page the view shows.
    setPage(m_pageIndex);
    fillPageComboBox();
    setWindowTitle(tr("Bibliothek: %1").arg(QFileInfo(fileName).baseName()));
    return true;
}

void PvLibrary::fillPageComboBox()
{
    // Clearing and filling move the current index, and each move would reach setPage and switch
    // the page.
    const QSignalBlocker blocker(m_pageComboBox);
    m_pageComboBox->clear();
    const QFontMetrics metrics(m_pageComboBox->font());
    int widest = 0;
    for (int i = 0; i < m_document->count(); ++i) {
        PvPage *page = m_document->pageAt(i);
        page->updateItemsRect();
        m_pageComboBox->addItem(page->pageIcon(), page->name());
        widest = qMax(widest, metrics.horizontalAdvance(page->name()));
    }
    // Box and popup list share one width, taken from the longest name: 120 pixels of text give
    // 258.
    m_pageComboBox->setMaximumWidth(widest + 138);
    m_pageComboBox->view()->setFixedWidth(widest + 138);
    m_pageComboBox->setCurrentIndex(m_view->page() ? m_view->page()->index() : 0);
}

void PvLibrary::setPage(int index)
{
    // Ends the call when the page is already shown, such as after choosing the same entry.
    if (m_view->page() && m_view->page()->index() == index)
        return;
    // Read before the page changes and applied again afterwards, so that a fitted view is fitted
    // to the new page.
    const int zoomMode = m_view->zoomMode();
    if (index < 0 || index >= m_document->count())
        index = 0;
    PvPage *page = m_document->pageAt(index);
    m_view->setPage(page);
    // Records the page really shown, not the number asked for: index 7 in a library of 3 pages is
    // stored as 0.
    m_pageIndex = page ? page->index() : 0;
    if (page)
        m_pageComboBox->setToolTip(page->name());
    setZoomMode(zoomMode);
}

void PvLibrary::restoreLibrary()
{
    const QString current = fileName();
    if (current.isEmpty() || !QFileInfo::exists(current)) {
        // The library folder may have been chosen in the options since the dock was made.
        m_fileList.load(Pv::libraryDir(false), libraryFilter);
        const QString fallback = m_fileList.defaultFileName();
        if (fallback.isEmpty() || !QFileInfo::exists(fallback))
            return;
        // Only hands the name to the loading call below; a successful load replaces this document.
        setFileName(fallback);
    }
    loadLibrary(fileName());
    setZoomMode(m_view->zoomMode());
}

void PvLibrary::open()
{
    m_fileList.load(Pv::libraryDir(false), libraryFilter);
    if (m_fileList.count() == 0) {
        openMore();
        return;
    }
    QMenu menu;
    menu.setStyle(PvIconMenuStyle::instance());
    connect(&menu, &QMenu::hovered, this, &PvLibrary::showContextMenuMessage);
    // At most ten files are listed; the last entry opens the file dialog for the rest.
    const int shown = qMin(m_fileList.count(), 10);
    for (int i = 0; i < shown; ++i) {
        const QString name = m_fileList.displayName(i);
        QAction *action = menu.addAction(m_fileList.icon(i), name, this, &PvLibrary::openLibrary);
        action->setCheckable(true);
        action->setChecked(m_fileList.fileName(i) == fileName());
        // openLibrary reads the full file name from here, as the visible text is only a display
        // name.
        action->setData(m_fileList.fileName(i));
        action->setStatusTip(tr("Bibliothek '%1' laden").arg(name));
    }
    menu.addSeparator();
    QAction *more = menu.addAction(Pv::icon(QStringLiteral("folder16")), tr("&Mehr Bibliotheken..."), this,
                                   &PvLibrary::openMore);
    more->setStatusTip(tr("Nach Bibliotheken suchen"));

    auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_openAction));
    // Without its button the menu has no place to open at, so the file dialog takes over.
    if (!button) {
        openMore();
        return;
    }
    button->setDown(true);
    // The menu is a local object, so the receiver must finish with it before the signal returns.
    // The button looks pressed for that time.
    emit showContextMenu(menu, button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)));
    button->setDown(false);
}

void PvLibrary::openLibrary()
{
    // Null when the slot is called directly instead of by a menu action; then nothing is loaded.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    loadLibrary(action->data().toString());
}

void PvLibrary::openMore()
{
    QString dir = Pv::libraryDir(false);
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        // If the library folder does not exist the dialog starts beside the loaded file, and
        // failing that in the home folder.
        dir = QFileInfo(fileName()).dir().absolutePath();
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            dir = QDir::homePath();
    }
    const QString chosen = PvFileDialog::getOpenFileName(
        this, tr("Bibliothek öffnen"), dir,
        QStringLiteral("Plenvo 2 (*.plv)") + QStringLiteral(";;") + QStringLiteral("Plenvo 1 (*.qmr)"),
        QFileDialog::Options(), 0x2F);
    // Cancelling gives an empty name and keeps the current library.
    if (!chosen.isEmpty())
        loadLibrary(chosen);
}
