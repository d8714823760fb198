/*
 * Checks the library dock: loading and restoring files, choosing chapters, zooming, the open menu,
 * tool tips and dragging symbols out. Before each test init() writes a sample library into a fresh
 * temporary folder and points the program-wide Pv::libraryDirOption at it; cleanup() takes both
 * back. The tests load that file into a PvLibrary of their own and look at its document, view and
 * page box. Drags are not run for real: the mime data from createDragData() is read back as XML or
 * sent to the viewport in hand-made drag events. A ModalWatcher answers the message boxes and file
 * dialogs that would otherwise block a test.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvEditedDocument.h"
#include "PvEncryption.h"
#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvItemRoundRect.h"
#include "PvLibrary.h"
#include "PvModalAnswer.h"
#include "PvPage.h"
#include "PvUserOptions.h"
#include "PvViewLibrary.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

// The mime type under which createDragData() stores its fragment. It has to agree with the view's,
// or the drag tests find no data.
const QString fragmentType = QStringLiteral("text/plen-vo");

// Answers every box of the program's title and every library chooser that appears while the
// watcher lives, and keeps what they said. A window of another title is left alone unless it
// holds the event loop for the whole time-out: then the test fails and it is closed.
class ModalWatcher
{
public:
    ModalWatcher()
    {
        // With an interval of 0 the timer fires whenever an event loop is idle. That includes the
        // nested loop of a modal window, which is how the watcher can answer a box while the test
        // is still stuck in the call that opened it.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                // Forgets the window watched so far, so that its time-out starts afresh should it
                // come up again.
                m_other = nullptr;
                return;
            }
            auto *box = qobject_cast<QMessageBox *>(modal);
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (box && box->windowTitle() == QLatin1String("Plenvo")) {
                m_other = nullptr;
                boxes.append(box->text());
                // Ends the box as a click on OK would, so the call that opened it goes on.
                box->done(QMessageBox::Ok);
            } else if (dialog && dialog->windowTitle() == QStringLiteral("Bibliothek öffnen")) {
                m_other = nullptr;
                dialogs.append(dialog->windowTitle());
                dialogFolders.append(dialog->directory().absolutePath());
                // Cancels the chooser, so a test sees what the dock does when the user picks
                // nothing.
                dialog->reject();
            } else {
                // The clock starts when a foreign window is first seen and runs on while the same
                // one stays on top; another window starts it again.
                if (modal != m_other) {
                    m_other = modal;
                    m_since.setRemainingTime(PvTest::modalTimeoutMs);
                }
                if (m_since.hasExpired()) {
                    // Called directly, because the QFAIL macro would return from the lambda before
                    // the window is closed, and the test would go on hanging.
                    QTest::qFail(qPrintable("\"" + modal->windowTitle() + "\" held the event loop"), __FILE__, __LINE__);
                    m_other = nullptr;
                    modal->close();
                }
            }
        });
        m_timer.start();
    }
    QStringList boxes;
    QStringList dialogs;
    QStringList dialogFolders;

private:
    QTimer m_timer;
    // Becomes null when the window is destroyed, so a later window at the same address isn't taken
    // for the old one.
    QPointer<QWidget> m_other;
    // Has a meaning only while m_other is set: the moment at which that window's time is up.
    QDeadlineTimer m_since;
};

// Adds a rectangle with the given library flags and description to the page. Flags of 0 give a
// plain item that can be seen but not dragged out.
PvItemRoundRect *symbol(PvPage *page, const QPointF &pos, const QSizeF &size, int flags, const QString &info)
{
    auto *item = new PvItemRoundRect(QPointF(size.width(), size.height()), 0.0);
    item->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::black, Pv::noColor));
    item->setBrush(PvBrush(QColor(250, 200, 60)));
    item->setPos(pos);
    item->setLibraryFlags(flags);
    item->setInfo(info);
    // The number of items already there serves as the stacking value, so the first symbol gets 0,
    // the second 1, and later ones lie above earlier ones.
    double z = page->topLevelItems().size();
    page->addItem(item, nullptr, z, nullptr);
    return item;
}

// A library of two chapters: "Pumpen" with a library element, a plain item and a library group
// of two members, "Armaturen" with one element that is the page's icon.
bool writeLibrary(const QString &path, bool viewProtected = false)
{
    // Built in memory with the program's own classes and saved by them, so the sample always has
    // the file format that the dock reads.
    PvDocument document;
    document.setCount(2);
    PvPage *pumps = document.pageAt(0);
    pumps->setName(QStringLiteral("Pumpen"));
    symbol(pumps, QPointF(0, 0), QSizeF(100, 60), PvItem::LibraryElement, QStringLiteral("Kreiselpumpe"));
    symbol(pumps, QPointF(200, 0), QSizeF(60, 60), 0, QStringLiteral("Rahmen"));
    auto *group = new PvItemGroup;
    auto *a = new PvItemRoundRect(QPointF(40, 40), 0.0);
    auto *b = new PvItemRoundRect(QPointF(40, 40), 0.0);
    // The members cover x 0 to 40 and 50 to 90, which leaves a gap of 10 in the middle of the
    // group.
    a->setPos(0, 200);
    b->setPos(50, 200);
    a->setBrush(PvBrush(QColor(60, 120, 200)));
    b->setBrush(PvBrush(QColor(60, 120, 200)));
    group->addItems({a, b});
    // Above the two symbols, which got 0 and 1.
    double z = 10;
    if (!pumps->addItem(group, nullptr, z, nullptr))
        return false;
    group->setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);
    PvPage *valves = document.pageAt(1);
    valves->setName(QStringLiteral("Armaturen"));
    // Has no description, but the page icon flag, from which the page box gets the icon of its
    // second entry.
    symbol(valves, QPointF(0, 0), QSizeF(80, 40), PvItem::LibraryElement | PvItem::PageIcon, QString());
    if (viewProtected) {
        // Forbids viewing as well as editing. Loading the file still succeeds, but the dock shows
        // a notice in place of the symbols.
        document.encryption().setEncrypted(true);
        document.encryption().setPassword(QStringLiteral("geheim"));
        document.encryption().setProhibit(PvEncryption::Edit | PvEncryption::View);
    }
    return document.saveAs(path);
}

// The viewport point over the centre of an item.
QPoint pointOver(PvViewLibrary *view, const QGraphicsItem *item)
{
    // Depends on the view's current scale and scroll position, so take the point after the library
    // is shown and don't keep it across a zoom or resize.
    return view->mapFromScene(item->sceneBoundingRect().center());
}

// Shows the dock at a size that fits the sample symbols and loads the library into it.
bool showLibrary(PvLibrary &library, const QString &path)
{
    library.resize(400, 500);
    library.show();
    // The order counts: the dock is on the screen at its final size before the load fits the page
    // into it. If it is never exposed, nothing is loaded and the result is false.
    return QTest::qWaitForWindowExposed(&library) && library.loadLibrary(path);
}

// Returns the first match among the top-level items, or null. Members of groups are not searched,
// and the group itself has no description to be found by.
PvItem *itemWithInfo(PvPage *page, const QString &info)
{
    for (PvItem *item : page->topLevelItems()) {
        if (item->description() == info)
            return item;
    }
    return nullptr;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadShowsFirstPageAndChapters();
    void emptyNameIsRefusedSilently();
    void missingFileKeepsTheOldLibrary();
    void viewProtectedLibraryShowsTheNotice();
    void setPageRange_data();
    void setPageRange();
    void setPageOfTheShownPageKeepsTheZoom();
    void restoreFallsBackToTheDefaultFile();
    void restoreUsesTheFolderChosenSinceTheDockWasMade();
    void openMenuListsTenAndMore();
    void emptyFolderGoesToTheFileDialog();
    void onlyLibraryElementsAreDragged();
    void dragIntoTheEditView();
    void dragOverTheLibraryShowsAPreview();
    void brokenFragmentIsReported();
    void toolTipShowsTheDescription();
    void resizeFitsTheSymbolsAgain();
    void screenshot();

private:
    // Held by pointer so that each test gets a new folder: deleting the object removes the folder
    // with all files in it.
    QTemporaryDir *m_dir = nullptr;
    // Path of the sample library, the file that restoreLibrary() is also expected to fall back to.
    QString m_path;
};

void TestLibrary::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QDir(m_dir->path()).mkdir(QStringLiteral("library"));
    Pv::libraryDirOption = m_dir->filePath(QStringLiteral("library"));
    // The base name matters: it is the default that restoreLibrary() looks for, and it appears in
    // window titles and menu texts further down.
    m_path = m_dir->filePath(QStringLiteral("library/Grundsymbole.plv"));
    QVERIFY(writeLibrary(m_path));
}

void TestLibrary::cleanup()
{
    // Cleared first, so the option never names a folder that is already gone.
    Pv::libraryDirOption.clear();
    delete m_dir;
    m_dir = nullptr;
}

void TestLibrary::loadShowsFirstPageAndChapters()
{
    PvLibrary library;
    library.resize(400, 500);
    QCOMPARE(library.windowTitle(), QStringLiteral("Bibliothek"));
    QVERIFY(library.loadLibrary(m_path));
    // The title takes the file's base name, without folder and suffix.
    QCOMPARE(library.windowTitle(), QStringLiteral("Bibliothek: Grundsymbole"));
    QCOMPARE(library.fileName(), m_path);
    QCOMPARE(library.document()->count(), 2);
    QCOMPARE(library.view()->page(), library.document()->pageAt(0));
    QComboBox *pages = library.pageComboBox();
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->itemText(0), QStringLiteral("Pumpen"));
    QCOMPARE(pages->itemText(1), QStringLiteral("Armaturen"));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->toolTip(), QStringLiteral("Pumpen"));
    QVERIFY(!pages->itemIcon(1).isNull());
    QVERIFY(library.zoomPageAction()->isChecked());

    // The page box drives the page; the zoom mode goes along.
    pages->setCurrentIndex(1);
    QCOMPARE(library.view()->page(), library.document()->pageAt(1));
    QCOMPARE(library.pageIndex(), 1);
    // Mode 2 is the fit to the page that a load switches on; changing the chapter must not reset
    // it.
    QCOMPARE(library.view()->zoomMode(), 2);
    library.setZoomMode(0);
    QVERIFY(library.zoom1_1Action()->isChecked());
    // 101.6 dpi are 4 pixels a millimetre (101.6 / 25.4), the scale for 1:1.
    QCOMPARE(library.view()->dpi(), 101.6);
    pages->setCurrentIndex(0);
    QCOMPARE(library.view()->zoomMode(), 0);
    QCOMPARE(library.view()->dpi(), 101.6);
}

void TestLibrary::emptyNameIsRefusedSilently()
{
    PvLibrary library;
    ModalWatcher watcher;
    PvDocument *before = library.document();
    QVERIFY(!library.loadLibrary(QString()));
    // Gives the watcher's timer a turn, so that a box opened without a loop of its own would be
    // noticed too.
    QCoreApplication::processEvents();
    QCOMPARE(library.document(), before);
    QVERIFY(watcher.boxes.isEmpty());
}

void TestLibrary::missingFileKeepsTheOldLibrary()
{
    PvLibrary library;
    QVERIFY(library.loadLibrary(m_path));
    PvDocument *before = library.document();
    // Made after the good load and before the failing one, so the one box it counts belongs to the
    // missing file.
    ModalWatcher watcher;
    const QString missing = m_dir->filePath(QStringLiteral("library/Fehlt.plv"));
    QVERIFY(!library.loadLibrary(missing));
    QCOMPARE(watcher.boxes.size(), 1);
    QVERIFY2(watcher.boxes.first().contains(QStringLiteral("Fehlt.plv")), qPrintable(watcher.boxes.first()));
    // The same object as before: a failed load must not replace or empty the document, and page,
    // title and page box have to stay with it.
    QCOMPARE(library.document(), before);
    QCOMPARE(library.view()->page(), before->pageAt(0));
    QCOMPARE(library.windowTitle(), QStringLiteral("Bibliothek: Grundsymbole"));
    QCOMPARE(library.pageComboBox()->count(), 2);
}

void TestLibrary::viewProtectedLibraryShowsTheNotice()
{
    // Lies beside the library folder, not in it; loadLibrary() takes any path.
    const QString secret = m_dir->filePath(QStringLiteral("Geheim.plv"));
    QVERIFY(writeLibrary(secret, true));
    PvLibrary library;
    library.resize(600, 300);
    library.show();
    QVERIFY(QTest::qWaitForWindowExposed(&library));
    QVERIFY(library.loadLibrary(secret));
    QCOMPARE(library.document()->count(), 2);
    // The load succeeds and the page count is known, but the viewport is hidden. The notice is
    // painted on the view itself, so the view is grabbed below and not its viewport.
    QVERIFY(library.view()->viewport()->isHidden());
    // The notice is drawn in red on the view.
    const QImage shot = library.view()->grab().toImage();
    // Counts clearly red pixels in the top 30 rows. The loose limits allow for smoothed letters
    // and different fonts, as the exact picture doesn't matter.
    int red = 0;
    for (int y = 0; y < qMin(shot.height(), 30); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY(red > 20);

    // A readable library afterwards is shown again.
    QVERIFY(library.loadLibrary(m_path));
    QVERIFY(!library.view()->viewport()->isHidden());
}

void TestLibrary::setPageRange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shown");
    QTest::newRow("below the first") << -1 << 0;
    // The pages are 0 and 1, so index 2 is the first one past the end. It leads to the first page,
    // just as -1 does.
    QTest::newRow("the count") << 2 << 0;
    QTest::newRow("the second") << 1 << 1;
}

void TestLibrary::setPageRange()
{
    QFETCH(int, index);
    QFETCH(int, shown);
    PvLibrary library;
    QVERIFY(library.loadLibrary(m_path));
    // Starts from the second page, so that landing on page 0 is a real change and not the state
    // left by the load.
    library.setPage(1);
    library.setPage(index);
    QCOMPARE(library.view()->page(), library.document()->pageAt(shown));
    QCOMPARE(library.pageIndex(), shown);
}

void TestLibrary::setPageOfTheShownPageKeepsTheZoom()
{
    PvLibrary library;
    QVERIFY(library.loadLibrary(m_path));
    // Twice the 1:1 scale, set by hand. Fitting the page again would overwrite it, so the check
    // after setPage(0) shows that choosing the current page does nothing.
    library.view()->setDpi(203.2);
    library.setPage(0);
    QCOMPARE(library.view()->dpi(), 203.2);
}

void TestLibrary::restoreFallsBackToTheDefaultFile()
{
    PvLibrary library;
    ModalWatcher watcher;
    // Names a file that doesn't exist. Restoring passes over it without a box, whereas
    // loadLibrary() reports a missing file.
    library.setFileName(m_dir->filePath(QStringLiteral("Weg.plv")));
    library.restoreLibrary();
    QCOMPARE(library.fileName(), m_path);
    QCOMPARE(library.document()->count(), 2);
    QVERIFY(watcher.boxes.isEmpty());

    // Without any usable file the dock stays as it is, silently.
    PvLibrary empty;
    QFile::remove(m_path);
    empty.setFileName(QString());
    empty.restoreLibrary();
    // A dock that has loaded nothing still has a document, with one page.
    QCOMPARE(empty.document()->count(), 1);
    QCOMPARE(empty.windowTitle(), QStringLiteral("Bibliothek"));
    QCoreApplication::processEvents();
    QVERIFY(watcher.boxes.isEmpty());
}

void TestLibrary::restoreUsesTheFolderChosenSinceTheDockWasMade()
{
    // The settings name the library folder only after the window has made its dock.
    Pv::libraryDirOption = m_dir->filePath(QStringLiteral("elsewhere"));
    // Made while the option names a folder that doesn't exist. If the dock kept the folder from
    // its construction, the restore below would find no file.
    PvLibrary library;
    Pv::libraryDirOption = m_dir->filePath(QStringLiteral("library"));
    ModalWatcher watcher;
    library.restoreLibrary();
    QCOMPARE(library.fileName(), m_path);
    QVERIFY(watcher.boxes.isEmpty());
}

void TestLibrary::openMenuListsTenAndMore()
{
    // Eleven copies, Teil00 to Teil10, make twelve files with the sample. The two-digit numbers
    // keep the order by name equal to the order by number.
    for (int i = 0; i < 11; ++i)
        QVERIFY(QFile::copy(m_path, m_dir->filePath(QStringLiteral("library/Teil%1.plv").arg(i, 2, 10, QLatin1Char('0')))));
    PvLibrary library;
    library.show();
    QVERIFY(QTest::qWaitForWindowExposed(&library));
    QVERIFY(library.loadLibrary(m_path));
    QStringList texts;
    QStringList checked;
    QStringList tips;
    // The dock hands its menu out by signal, so the test can read it without a popup that waits
    // for a click. The texts are copied at once because the menu is lent for the duration of the
    // signal.
    connect(&library, &PvLibrary::showContextMenu, this, [&](QMenu &menu, QPoint) {
        for (QAction *action : menu.actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
            if (action->isChecked())
                checked.append(action->text());
            // Appended for separators too, so tips and texts keep the same indexes.
            tips.append(action->statusTip());
        }
    });
    library.open();
    // Ten files, a separator and the entry for more. Grundsymbole and Teil00 to Teil08 fill the
    // ten places, so Teil09 and Teil10 have to be reached through the last entry.
    QCOMPARE(texts.size(), 12);
    QCOMPARE(texts.first(), QStringLiteral("Grundsymbole"));
    QCOMPARE(texts.at(9), QStringLiteral("Teil08"));
    QCOMPARE(texts.at(10), QStringLiteral("|"));
    QCOMPARE(texts.at(11), QStringLiteral("&Mehr Bibliotheken..."));
    // The check mark stands at the library that is loaded.
    QCOMPARE(checked, QStringList{QStringLiteral("Grundsymbole")});
    QCOMPARE(tips.first(), QStringLiteral("Bibliothek 'Grundsymbole' laden"));
    QCOMPARE(tips.last(), QStringLiteral("Nach Bibliotheken suchen"));
}

void TestLibrary::emptyFolderGoesToTheFileDialog()
{
    QFile::remove(m_path);
    PvLibrary library;
    bool menuShown = false;
    connect(&library, &PvLibrary::showContextMenu, this, [&] { menuShown = true; });
    // Has to live before open() is called, since the file dialog blocks until the watcher rejects
    // it.
    ModalWatcher watcher;
    PvDocument *before = library.document();
    library.open();
    QVERIFY(!menuShown);
    QCOMPARE(watcher.dialogs, QStringList{QStringLiteral("Bibliothek öffnen")});
    // Compared as QDir, so a different spelling of the same folder doesn't matter.
    QCOMPARE(QDir(watcher.dialogFolders.first()), QDir(Pv::libraryDirOption));
    // Cancelled: nothing changes.
    QCOMPARE(library.document(), before);
}

void TestLibrary::onlyLibraryElementsAreDragged()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    PvPage *page = library.document()->pageAt(0);
    PvItem *pump = itemWithInfo(page, QStringLiteral("Kreiselpumpe"));
    PvItem *frame = itemWithInfo(page, QStringLiteral("Rahmen"));
    QVERIFY(pump && frame);
    QCOMPARE(view->draggableItemAt(pointOver(view, pump)), pump);
    // QCOMPARE wants both sides of the same type, hence the cast of the null pointer.
    QCOMPARE(view->draggableItemAt(pointOver(view, frame)), static_cast<PvItem *>(nullptr));

    // A library group travels as one item with its members.
    PvItem *group = nullptr;
    for (PvItem *item : page->topLevelItems()) {
        if (item->type() == PvItem::GroupKind)
            group = item;
    }
    QVERIFY(group);
    // The middle of the group falls into the gap between its members, where no shape lies, so the
    // point is taken over the first member.
    const QPoint overGroup = view->mapFromScene(group->childItems().first()->sceneBoundingRect().center());
    // The hit is on a member, but the answer has to be the group that carries the library flag.
    QCOMPARE(view->draggableItemAt(overGroup), group);
    // The caller owns the mime data; a real drag would take it over.
    std::unique_ptr<QMimeData> data(view->createDragData(group));
    const QByteArray xml = data->data(fragmentType);
    // Counts opening tags, as the closing ones begin with a slash: one group with its two
    // rectangles, none of them written twice.
    QCOMPARE(xml.count("<group"), 1);
    QCOMPARE(xml.count("<rectangle"), 2);
}

void TestLibrary::dragIntoTheEditView()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    PvItem *pump = itemWithInfo(library.document()->pageAt(0), QStringLiteral("Kreiselpumpe"));
    QVERIFY(pump);

    // The press point picks the symbol and becomes the fragment's selection position.
    const QPoint press = pointOver(view, pump);
    // A real press is needed because the view remembers its position for createDragData(). The
    // release follows without a move, so no drag starts.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    std::unique_ptr<QMimeData> data(view->createDragData(view->draggableItemAt(press)));
    QVERIFY(data->hasFormat(fragmentType));

    // The edit view reads the fragment the way it reads the clipboard's.
    PvTest::EditedDocument edited;
    QByteArray bytes = data->data(fragmentType);
    // The buffer works on the byte array itself and doesn't copy it, so the array has to outlive
    // the reader.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    PvXmlStreamReader reader(&buffer, QString());
    QVERIFY(reader.readHeader(false));
    // The reader goes forward only, so the parts must be asked for in the order of the fragment:
    // header, selection position, items.
    QVERIFY(reader.readStartElement(PvXmlKeywords::SelectionPos));
    const QPointF selectionPos = reader.readPoint();
    QVERIFY(reader.readStartElement(PvXmlKeywords::Items));
    QList<PvItem *> created;
    const QPointF offset(300, 300);
    // Creates the items in the scene of the edited document and lists them in created. The offset
    // changes where they lie, so the checks below compare the size and not the position.
    PvPage::readItems(reader, edited.page->scene(), nullptr, &offset, &created, 1.0);
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first()->description(), QStringLiteral("Kreiselpumpe"));
    QCOMPARE(created.first()->libraryFlags(), int(PvItem::LibraryElement));
    QCOMPARE(created.first()->sceneBoundingRect().size(), pump->sceneBoundingRect().size());
    // A small tolerance, as the coordinates have been through text on their way.
    QVERIFY(qAbs(selectionPos.x() - view->mapToScene(press).x()) < 0.01);
    QVERIFY(qAbs(selectionPos.y() - view->mapToScene(press).y()) < 0.01);
    // The library itself is unchanged.
    QCOMPARE(library.document()->pageAt(0)->topLevelItems().size(), 3);
}

void TestLibrary::dragOverTheLibraryShowsAPreview()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    PvPage *page = library.document()->pageAt(0);
    PvItem *pump = itemWithInfo(page, QStringLiteral("Kreiselpumpe"));
    const QPoint press = pointOver(view, pump);
    // Left without a release, as the button stays down during a drag.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    std::unique_ptr<QMimeData> data(view->createDragData(pump));

    // Sent straight to the viewport, since a real QDrag would run its own loop and wait for the
    // mouse. The events don't own the mime data, so data has to outlive all three.
    QDragEnterEvent enter(press, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(view->previewItem());
    // The three items of the page and the preview, which is a temporary item on the same page.
    QCOMPARE(page->topLevelItems().size(), 4);
    const QPointF start = view->previewItem()->pos();
    QDragMoveEvent move(press + QPoint(20, 0), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // The preview is asked for again after the move instead of keeping a pointer to it.
    QVERIFY(view->previewItem()->pos().x() > start.x());
    QDropEvent drop(press + QPoint(20, 0), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // The drop has to take the preview away again, or the symbol would stay in the library as a
    // copy.
    QVERIFY(!view->previewItem());
    // Nothing was added to the library.
    QCOMPARE(page->topLevelItems().size(), 3);
}

void TestLibrary::brokenFragmentIsReported()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    QMimeData data;
    // Well-formed XML with a foreign root element, so the refusal comes from the content and not
    // from a syntax error.
    data.setData(fragmentType, QByteArray("<?xml version=\"1.0\"?><fremd/>"));
    // The box opens while the drag event is being handled, so the watcher must exist before the
    // event is sent.
    ModalWatcher watcher;
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QCOMPARE(watcher.boxes.size(), 1);
    QVERIFY(watcher.boxes.first().startsWith(QStringLiteral("Fehler beim Zugriff auf die Bibliothek:")));
    // A refused fragment must leave neither a preview nor a half-read item behind.
    QVERIFY(!view->previewItem());
    QCOMPARE(library.document()->pageAt(0)->topLevelItems().size(), 3);
}

void TestLibrary::toolTipShowsTheDescription()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    PvPage *page = library.document()->pageAt(0);
    PvItem *pump = itemWithInfo(page, QStringLiteral("Kreiselpumpe"));
    const QPoint over = pointOver(view, pump);
    // Help events carry the point twice, in the viewport for finding the item and on the screen
    // for placing the tip.
    QHelpEvent tip(QEvent::ToolTip, over, view->viewport()->mapToGlobal(over));
    QApplication::sendEvent(view->viewport(), &tip);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Kreiselpumpe"));

    // Bit 2: the description stands under the item, so no tool tip.
    pump->setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);
    QHelpEvent again(QEvent::ToolTip, over, view->viewport()->mapToGlobal(over));
    QApplication::sendEvent(view->viewport(), &again);
    // Polled, because QToolTip hides with a short delay.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestLibrary::resizeFitsTheSymbolsAgain()
{
    PvLibrary library;
    QVERIFY(showLibrary(library, m_path));
    PvViewLibrary *view = library.view();
    // In scene units, which don't change with the zoom, so one rectangle serves for both sizes.
    const QRectF items = library.document()->pageAt(0)->itemsOutlineRect();
    // One size below and one above the 400 by 500 of showLibrary(), so the fit has to shrink as
    // well as grow.
    for (const QSize &size : {QSize(250, 300), QSize(700, 600)}) {
        library.resize(size);
        // Polled, as the window system may apply a new size later than the call.
        QTRY_COMPARE(library.size(), size);
        QCoreApplication::processEvents();
        const QRect shown = view->mapFromScene(items).boundingRect();
        // The pixel of margin allows for the rounding when scene points are mapped to whole
        // pixels.
        QVERIFY2(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(shown),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }
    // In 1:1 the scale stays.
    library.setZoomMode(0);
    library.resize(300, 300);
    QCoreApplication::processEvents();
    QCOMPARE(library.view()->dpi(), 101.6);
}

void TestLibrary::screenshot()
{
    // Look at the dock by eye: PV_SCREENSHOT_DIR=folder under xvfb-run.
    const QString dir = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    // Skipped in normal runs; the pictures are for looking at and nothing compares them.
    if (dir.isEmpty())
        QSKIP("no screenshot folder given");
    PvLibrary library;
    library.resize(420, 520);
    library.show();
    QVERIFY(QTest::qWaitForWindowExposed(&library));
    QVERIFY(library.loadLibrary(m_path));
    QTest::qWait(100);
    QVERIFY(library.grab().save(dir + QStringLiteral("/library.png")));
    library.pageComboBox()->showPopup();
    QTest::qWait(100);
    // The list of a combo box opens in a window of its own, which a grab of the dock would not
    // contain.
    QVERIFY(library.pageComboBox()->view()->window()->grab().save(dir + QStringLiteral("/library-pages.png")));
    // Closed before the next load, which fills the page box anew.
    library.pageComboBox()->hidePopup();
    const QString secret = m_dir->filePath(QStringLiteral("Geheim.plv"));
    QVERIFY(writeLibrary(secret, true));
    QVERIFY(library.loadLibrary(secret));
    QTest::qWait(100);
    QVERIFY(library.grab().save(dir + QStringLiteral("/library-protected.png")));
}

PV_TEST_MAIN(TestLibrary)
#include "tst_library.moc"
