/*
 * Drives the file dialog as a user would and checks its preview panel, remembered geometry,
 * sidebar places and results. The static calls block until the dialog closes, so a test first
 * hands whenShown a handler, which copies the dialog's state into locals and closes it; the checks
 * follow once the call has returned. The tests share a temporary folder, the remembered geometry
 * and the options in Pv. cleanup() resets some of these but not the geometry or the preview
 * option, so the geometry test runs first and tests that need the panel switch it on themselves.
 */
#include "PvTest.h"

#include "PvAnswers.h"
#include "PvDocumentPreviewCache.h"
#include "PvFileDialog.h"
#include "PvFileIconProvider.h"
#include "PvFilePreview.h"
#include "PvFolders.h"
#include "PvIconMenuStyle.h"
#include "PvIcons.h"
#include "PvModalAnswer.h"
#include "PvTestPictures.h"
#include "PvUserOptions.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// The answer of the test under way; cleanup() drops one that was not taken.
std::unique_ptr<PvTest::ModalAnswer<QFileDialog>> fileAnswer;

// Runs `handle` on the file dialog of that title as soon as it waits modally.
void whenShown(const QString &title, const std::function<void(QFileDialog *)> &handle)
{
    // Has to run before the blocking call, because nothing else would close the dialog. A new
    // answer replaces the one before it.
    fileAnswer.reset(new PvTest::ModalAnswer<QFileDialog>(title, handle));
}

// Types a name into the dialog's name field as a user would: QFileDialog::selectFile leaves the
// field alone once it has the focus, which a busy machine may give it before the answer runs.
void typeName(QFileDialog *dialog, const QString &name)
{
    // The field is found by the object name Qt gives it inside its own dialog, so this works only
    // with the widget-based dialog.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // A failed check returns from this helper only; the calling handler still goes on to close the
    // dialog.
    QVERIFY(edit);
    edit->setText(name);
}

// The label shown for a place travels in the user-info part of the file URL, next to the path.
// named("/lib/demos", "PV - Demos") therefore differs from a plain URL for /lib/demos, and a
// comparison covers both folder and label.
QUrl named(const QString &folder, const QString &name)
{
    QUrl url = QUrl::fromLocalFile(folder);
    url.setUserInfo(name);
    return url;
}

QString standard(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

// Images in different formats do not compare equal even when they look the same, so both sides of
// a comparison are brought to one format first.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the panel shows of a dialog: whether it is there and visible, and the button's state.
struct PanelState
{
    bool button = false;
    bool checked = false;
    bool visible = false;
    QPoint pos;
    QSize size;
};

// A dialog without a preview has neither button nor panel. The fields then keep their false
// defaults instead of a null pointer being followed.
PanelState panelState(QFileDialog *dialog)
{
    PanelState state;
    auto *button = dialog->findChild<QToolButton *>(QStringLiteral("previewButton"));
    auto *panel = dialog->findChild<PvFilePreview *>(QStringLiteral("filePreview"));
    state.button = button != nullptr;
    state.checked = button && button->isChecked();
    state.visible = panel && panel->isVisible();
    state.pos = dialog->pos();
    state.size = dialog->size();
    return state;
}

// Makes the file of that name current in the dialog's list, as a click on it does; false while
// the listing has not come in.
bool makeCurrent(QFileDialog *dialog, const QString &name)
{
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!list || !list->model())
        return false;
    // The model covers the file system, and the list shows just the children of this index, so the
    // rows are counted below it.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
        const QModelIndex index = list->model()->index(row, 0, root);
        if (index.data().toString() == name) {
            // Changing the current index sets off the same signal as a click, which is what the
            // panel listens to.
            list->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

} // namespace

// The slots run in this order and share state, so moving one can change what a later one finds.
class TestFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    // First: it starts from the run's initial geometry.
    void previewGeometryCarriesOver();
    void previewButtonJoinsQtsNavigationButtons();
    void panelFollowsTheLastOfQuickMoves();
    void panelShows_data();
    void panelShows();
    void folderChooser();
    void iconProvider();
    void iconMenuStyle();
    void cancelledGivesNothing();
    void chosenFileGivesItsAbsolutePath();
    void nativeOptionHandsOverToQt();
    void saveDialog_data();
    void saveDialog();
    void responderAnswersInsteadOfTheUser();
    void places_data();
    void places();
    void sidebarIsInstalled();

private:
    // Holds an empty bild.png and the folder ordner at first. panelShows adds files and overwrites
    // bild.png, and iconProvider creates a folder inside ordner. Everything is removed together
    // with the test object.
    QTemporaryDir m_dir;
};

void TestFileDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile file(m_dir.filePath("bild.png"));
    // Opening for writing creates the file. It stays empty, which is enough for tests that only
    // need it to exist.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("ordner")));
}

// Follows the geometry through three dialogs in a row: the first is moved and resized, the second
// starts there and loses its panel, the third starts narrow and gets the panel back. The handlers
// only record, and the checks come after each dialog has closed.
void TestFileDialog::previewGeometryCarriesOver()
{
    QCOMPARE(PvFileDialog::rememberedPosition(), QPoint(0, 0));
    // This is an invalid size, so no dialog has left one behind yet.
    QCOMPARE(PvFileDialog::rememberedSize(), QSize(-1, -1));
    Pv::filePreviewVisibleOption = true;
    int plainWidth = 0;
    {
        // Measures the width without a panel as the base for the first dialog. The inner block
        // destroys this dialog before the next one opens.
        PvFileDialog plain(nullptr, 239, false);
        QVERIFY(!plain.previewPanel());
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        plain.hide();
        plainWidth = plain.width();
    }

    PanelState first;
    whenShown(QStringLiteral("Öffnen"), [&](QFileDialog *dialog) {
        first = panelState(dialog);
        dialog->move(120, 80);
        // The dialog is cancelled right after this, so the checks below also show that a cancelled
        // dialog leaves its geometry behind.
        dialog->resize(1100, 700);
        dialog->reject();
    });
    PvFileDialog::getOpenFileName(nullptr, "Öffnen", m_dir.path(), "Alle Dateien (*)", {}, 239);
    QVERIFY(first.button);
    QVERIFY(first.checked);
    QVERIFY(first.visible);
    QCOMPARE(first.size.width(), plainWidth + PvFileDialog::previewWidth);
    QCOMPARE(PvFileDialog::rememberedPosition(), QPoint(120, 80));
    QCOMPARE(PvFileDialog::rememberedSize(), QSize(1100, 700));

    // The next dialog with a panel opens there; switching the panel off narrows it.
    PanelState second;
    PanelState switchedOff;
    whenShown(QStringLiteral("Speichern unter"), [&](QFileDialog *dialog) {
        second = panelState(dialog);
        // click() toggles the button as a user would, and the state is read straight afterwards,
        // so the panel has to react at once.
        dialog->findChild<QToolButton *>(QStringLiteral("previewButton"))->click();
        switchedOff = panelState(dialog);
        dialog->reject();
    });
    // A save dialog follows an open dialog here, which shows that both share one remembered
    // geometry.
    PvFileDialog::getSaveFileName(nullptr, "Speichern unter", m_dir.path() + "/", nullptr, {});
    QCOMPARE(second.pos, QPoint(120, 80));
    QCOMPARE(second.size, QSize(1100, 700));
    QVERIFY(second.visible);
    QVERIFY(!switchedOff.checked);
    QVERIFY(!switchedOff.visible);
    // Only the width gives way, by exactly the panel's share; the height stays at 700.
    QCOMPARE(switchedOff.size, QSize(1100 - PvFileDialog::previewWidth, 700));
    // The click has to write the option too, because the next dialog reads it to decide whether it
    // starts with the panel.
    QVERIFY(!Pv::filePreviewVisibleOption);

    // Closed with the panel off, the next one starts without it; on again gives the width back.
    PanelState third;
    PanelState switchedOn;
    whenShown(QStringLiteral("Öffnen"), [&](QFileDialog *dialog) {
        third = panelState(dialog);
        dialog->findChild<QToolButton *>(QStringLiteral("previewButton"))->click();
        switchedOn = panelState(dialog);
        dialog->reject();
    });
    PvFileDialog::getOpenFileName(nullptr, "Öffnen", m_dir.path(), "Alle Dateien (*)", {}, 239);
    QVERIFY(!third.checked);
    QVERIFY(!third.visible);
    // The narrowed width was remembered, not the width with the panel, so nothing may be
    // subtracted a second time.
    QCOMPARE(third.size, QSize(1100 - PvFileDialog::previewWidth, 700));
    QVERIFY(switchedOn.visible);
    QCOMPARE(switchedOn.size, QSize(1100, 700));
    QVERIFY(Pv::filePreviewVisibleOption);
}

void TestFileDialog::previewButtonJoinsQtsNavigationButtons()
{
    PvFileDialog dialog(nullptr, 239, true);
    QToolButton *button = dialog.previewButton();
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Vorschau anzeigen/verbergen"));
    QVERIFY(button->isCheckable());
    auto *last = dialog.findChild<QToolButton *>(QStringLiteral("detailModeButton"));
    QVERIFY(last);
    // The button takes the size hint of its Qt neighbour, so it lines up in the row whatever the
    // style.
    QCOMPARE(button->size(), last->sizeHint());

    // Right after Qt's last navigation button, in the same row.
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    QBoxLayout *row = nullptr;
    // The row has no name to look up, so the outer grid's items are searched for the box layout
    // that holds the button. For an item that is not a layout, layout() is null and the cast gives
    // null too.
    for (int i = 0; i < grid->count() && !row; ++i) {
        auto *inner = qobject_cast<QBoxLayout *>(grid->itemAt(i)->layout());
        if (inner && inner->indexOf(button) >= 0)
            row = inner;
    }
    QVERIFY(row);
    // Directly after the last button, with no spacer or other item in between.
    QCOMPARE(row->indexOf(button), row->indexOf(last) + 1);

    // The panel in the row of the file list, right of it.
    int listRow, listColumn, rowSpan, columnSpan;
    // The splitter holds the sidebar and the file list. Its position and span are read from the
    // grid, so no column number has to be fixed here.
    grid->getItemPosition(grid->indexOf(dialog.findChild<QWidget *>(QStringLiteral("splitter"))), &listRow,
                          &listColumn, &rowSpan, &columnSpan);
    int panelRow, panelColumn, panelRowSpan, panelColumnSpan;
    grid->getItemPosition(grid->indexOf(dialog.previewPanel()), &panelRow, &panelColumn, &panelRowSpan,
                          &panelColumnSpan);
    QCOMPARE(panelRow, listRow);
    // The first column past the splitter: if that starts in column 0 and spans 3, the panel has to
    // be in column 3.
    QCOMPARE(panelColumn, listColumn + columnSpan);
    QCOMPARE(panelColumnSpan, 1);
    QCOMPARE(dialog.previewPanel()->sizeHint(), QSize(264, 1000));
    // With a fixed horizontal policy the panel keeps its width, and any extra width of the dialog
    // goes to the file list.
    QCOMPARE(dialog.previewPanel()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // Without a preview there is neither.
    PvFileDialog plain(nullptr, 239, false);
    QVERIFY(!plain.previewButton());
    QVERIFY(!plain.findChild<PvFilePreview *>());
}

void TestFileDialog::panelFollowsTheLastOfQuickMoves()
{
    Pv::filePreviewVisibleOption = true;
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        names.append(QStringLiteral("plan%1.plv").arg(i));
        // Ten copies of one document give ten different paths, so the panel's path tells which
        // file it shows.
        QVERIFY(QFile::copy(QStringLiteral(PV_TEST_DATA_DIR "/documents/two_pages.plv"), folder.filePath(names.last())));
    }
    // The counter keeps running across tests, so only the difference from this value counts.
    const int reads = PvDocumentPreviewCache::documentReads();
    QString shown;
    QString shownEarly;
    bool listed = false;
    whenShown(QStringLiteral("Öffnen"), [&](QFileDialog *dialog) {
        // The listing comes in asynchronously. Waiting until the first name can be made current
        // ensures that the quick moves below find their rows.
        listed = QTest::qWaitFor([&] { return makeCurrent(dialog, names.first()); }, 5000);
        // Moves far quicker than the delay: only events run between them.
        for (const QString &name : names) {
            makeCurrent(dialog, name);
            // Delivers the pending events of each move, so the panel has really been told about
            // all ten files and not just about the last.
            QCoreApplication::processEvents();
        }
        auto *panel = dialog->findChild<PvFilePreview *>(QStringLiteral("filePreview"));
        // Read right after the last move, before the delay has run out, so the panel must not show
        // any file yet.
        shownEarly = panel->path();
        (void)QTest::qWaitFor([panel] { return !panel->path().isEmpty(); }, 20000);
        shown = panel->path();
        dialog->reject();
    });
    PvFileDialog::getOpenFileName(nullptr, "Öffnen", folder.path(), "Zeichnungen (*.plv)", {}, 239);
    QVERIFY(listed);
    QVERIFY(shownEarly.isEmpty());
    QCOMPARE(QFileInfo(shown).fileName(), names.last());
    // Ten moves may cost one read. Without the delay, passing over a file would already load it.
    QCOMPARE(PvDocumentPreviewCache::documentReads(), reads + 1);
}

void TestFileDialog::panelShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("pictureSize");
    // Twice as wide as high, so the width limits the scaling: 260 / 1000 = 0.26, and 500 * 0.26 =
    // 130.
    QImage wide(1000, 500, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    // A minimal drawing with a single line from (0, 0) to (200, 100) on layer 0.
    const QByteArray dxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n200\n21\n100\n"
                         "0\nENDSEC\n0\nEOF\n");
    QTest::newRow("a DXF drawing shows its first page") << "plan.dxf" << dxf << QSize(256, 256);
    QTest::newRow("a picture is scaled into the panel") << "bild.png" << png << QSize(260, 130);
    // When only the frame is shown the panel has no picture, and a null pixmap has the size 0 by
    // 0.
    QTest::newRow("a text file shows the frame") << "liesmich.txt" << QByteArray("Hallo\n") << QSize(0, 0);
    // 8000 x 8000 would decode in a moment to a quarter of a gigabyte: refused by its header.
    QTest::newRow("a picture beyond the limit shows the frame")
        << "riesig.png" << PvTestPictures::monoPng(8000, 8000, 8000) << QSize(0, 0);
}

void TestFileDialog::panelShows()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, pictureSize);
    // The file goes into the shared folder, so the row for bild.png replaces the empty file made
    // at the start.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered content before the dialog reads the file.
    file.close();
    Pv::filePreviewVisibleOption = true;

    QPixmap picture;
    QPixmap grabbed;
    QString shown;
    whenShown(QStringLiteral("Öffnen"), [&](QFileDialog *dialog) {
        auto *panel = dialog->findChild<PvFilePreview *>(QStringLiteral("filePreview"));
        // Waits for the listing first and then for the panel. A timeout is not reported here: the
        // handler must still close the dialog, and the comparison of the path afterwards fails
        // instead.
        if (QTest::qWaitFor([&] { return makeCurrent(dialog, name); }, 5000))
            (void)QTest::qWaitFor([&] { return panel->path() == path; }, 2000);
        shown = panel->path();
        picture = panel->picture();
        grabbed = dialog->grab();
        const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            grabbed.save(QDir(folder).filePath(QStringLiteral("filedialog-%1.png").arg(QFileInfo(name).baseName())));
        dialog->reject();
    });
    PvFileDialog::getOpenFileName(nullptr, "Öffnen", m_dir.path(), "Alle Dateien (*)", {}, 239);
    QCOMPARE(shown, path);
    QCOMPARE(picture.size(), pictureSize);
    // Ties the panel to the preview cache: for a drawing it has to show exactly the picture the
    // cache gives for that path and the argument 1.
    if (name.endsWith(".dxf"))
        QCOMPARE(imageOf(picture), imageOf(PvDocumentPreviewCache::preview(path, 1)));
    QVERIFY(!grabbed.isNull());
}

void TestFileDialog::folderChooser()
{
    // The folder chooser shares neither geometry nor preview state with the file dialogs. These
    // values are kept to show that the move to (5, 5) below leaves no trace.
    const QPoint position = PvFileDialog::rememberedPosition();
    const QSize size = PvFileDialog::rememberedSize();
    const bool previewShown = Pv::filePreviewVisibleOption;
    // The start values are the opposite of what is expected, so a handler that never ran makes the
    // checks fail.
    bool button = true;
    bool ours = false;
    bool dirsOnly = false;
    bool keepsLinks = false;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    QList<QUrl> places;
    whenShown(QStringLiteral("Exportverzeichnis"), [&](QFileDialog *dialog) {
        ours = qobject_cast<PvFileDialog *>(dialog);
        button = dialog->findChild<QToolButton *>(QStringLiteral("previewButton"));
        dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        keepsLinks = dialog->testOption(QFileDialog::DontResolveSymlinks);
        mode = dialog->fileMode();
        places = dialog->sidebarUrls();
        dialog->move(5, 5);
        dialog->setDirectory(m_dir.filePath(QStringLiteral("ordner")));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast still reaches the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = PvFileDialog::getExistingDirectory(nullptr, "Exportverzeichnis", m_dir.path());
    QVERIFY(ours);
    QVERIFY(!button);
    QVERIFY(dirsOnly);
    QVERIFY(keepsLinks);
    QCOMPARE(mode, QFileDialog::Directory);
    // 15 is the set of places the chooser uses when the caller names none, so a dialog built with
    // it must have the same sidebar.
    QCOMPARE(places, PvFileDialog(nullptr, 15).sidebarUrls());
    QCOMPARE(chosen, QDir(m_dir.path()).absoluteFilePath(QStringLiteral("ordner")));
    QCOMPARE(PvFileDialog::rememberedPosition(), position);
    QCOMPARE(PvFileDialog::rememberedSize(), size);
    QCOMPARE(Pv::filePreviewVisibleOption, previewShown);

    whenShown(QStringLiteral("Exportverzeichnis"), [](QFileDialog *dialog) { dialog->reject(); });
    // Cancelled, the chooser returns an empty string and not the start folder.
    QVERIFY(PvFileDialog::getExistingDirectory(nullptr, "Exportverzeichnis", m_dir.path()).isEmpty());
}

void TestFileDialog::iconProvider()
{
    // Set before the provider is asked, because this option decides which folder gets the library
    // icon.
    Pv::libraryDirOption = m_dir.filePath(QStringLiteral("ordner"));
    const PvFileIconProvider provider;
    auto sizes = [](const QIcon &icon) { return icon.availableSizes(); };
    // The product icon, as the dialog's window has it.
    const QIcon drawing = provider.icon(QFileInfo(m_dir.filePath("a.PLV")));
    // The file does not exist and its suffix is in capitals: the icon goes by the name alone and
    // ignores case.
    QVERIFY(sizes(drawing).contains(QSize(16, 16)));
    QVERIFY(sizes(drawing).contains(QSize(32, 32)));
    QCOMPARE(sizes(drawing), sizes(PvFileDialog(nullptr, 0).windowIcon()));
    QCOMPARE(imageOf(drawing.pixmap(32, 32)), imageOf(QPixmap(Pv::iconsPrefix() + "/Plenvo32.png")));
    QCOMPARE(imageOf(provider.icon(QFileInfo(m_dir.filePath("a.qmr"))).pixmap(16, 16)),
             imageOf(Pv::icon(QStringLiteral("PV-Editor16")).pixmap(16, 16)));
    const QIcon library = provider.icon(QFileInfo(Pv::libraryDirOption));
    QCOMPARE(sizes(library), QList<QSize>({{16, 16}, {32, 32}}));
    QCOMPARE(imageOf(library.pixmap(32, 32)), imageOf(QPixmap(Pv::iconsPrefix() + "/PV-Library1.png")));
    // Other folders, the library's sub-folders among them, look as Qt draws them.
    QVERIFY(QDir(Pv::libraryDirOption).mkdir(QStringLiteral("pumpen")));
    const QFileInfo sub(Pv::libraryDirOption + QStringLiteral("/pumpen"));
    // Compared with Qt's stock provider. The library icon belongs to the folder itself and is not
    // passed down to what it contains.
    QCOMPARE(imageOf(provider.icon(sub).pixmap(16, 16)), imageOf(QFileIconProvider().icon(sub).pixmap(16, 16)));
}

void TestFileDialog::iconMenuStyle()
{
    PvIconMenuStyle *style = PvIconMenuStyle::instance();
    QCOMPARE(PvIconMenuStyle::instance(), style);
    // Only the small icon size is overridden. The next check shows another metric still coming
    // from the application's style.
    QCOMPARE(style->pixelMetric(QStyle::PM_SmallIconSize), 98);
    QCOMPARE(style->pixelMetric(QStyle::PM_ToolBarIconSize), QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize));
}

// Qt Test calls this after each test function and each data row, also after a failure, so an
// option changed by one test does not reach the next.
void TestFileDialog::cleanup()
{
    fileAnswer.reset();
    Pv::useNativeFileDialog = false;
    Pv::libraryDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::demoDirOption.clear();
}

void TestFileDialog::cancelledGivesNothing()
{
    bool shown = false;
    whenShown(QStringLiteral("Bild öffnen"), [&](QFileDialog *dialog) {
        shown = true;
        dialog->reject();
    });
    const QString chosen = PvFileDialog::getOpenFileName(nullptr, "Bild öffnen", m_dir.path(),
                                                         "Bilder (*.png)", {}, 31);
    // Proves that the dialog really appeared; otherwise an empty result could also mean that it
    // never opened.
    QVERIFY(shown);
    QVERIFY(chosen.isEmpty());
}

void TestFileDialog::chosenFileGivesItsAbsolutePath()
{
    QString title;
    QString folder;
    QStringList filters;
    // These start values differ from the expected ones as well, so the checks depend on the
    // handler having run.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    bool readOnly = false;
    bool ours = false;
    whenShown(QStringLiteral("Bild öffnen"), [&](QFileDialog *dialog) {
        ours = qobject_cast<PvFileDialog *>(dialog);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        acceptMode = dialog->acceptMode();
        readOnly = dialog->testOption(QFileDialog::ReadOnly);
        // The full path is typed, so the choice does not depend on the folder listing having
        // arrived.
        typeName(dialog, m_dir.filePath("bild.png"));
        static_cast<QDialog *>(dialog)->accept(); // the file dialog checks the choice
    });
    const QString chosen = PvFileDialog::getOpenFileName(
            nullptr, "Bild öffnen", m_dir.path(), "Bilder (*.png *.jpg);;Alle Dateien (*)",
            QFileDialog::ReadOnly, 31);
    QVERIFY(ours);
    QCOMPARE(chosen, QFileInfo(m_dir.filePath("bild.png")).absoluteFilePath());
    QCOMPARE(title, QStringLiteral("Bild öffnen"));
    QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
    // The double semicolon separates the entries of the filter string, and their order is kept.
    QCOMPARE(filters, QStringList({"Bilder (*.png *.jpg)", "Alle Dateien (*)"}));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(acceptMode, QFileDialog::AcceptOpen);
    QVERIFY(readOnly);
}

void TestFileDialog::nativeOptionHandsOverToQt()
{
    // Without a platform dialog Qt shows its own plain QFileDialog: not ours, no places.
    Pv::useNativeFileDialog = true;
    const QMetaObject *shown = nullptr;
    QString title;
    whenShown(QStringLiteral("Bild öffnen"), [&](QFileDialog *dialog) {
        shown = dialog->metaObject();
        title = dialog->windowTitle();
        dialog->reject();
    });
    const QString chosen = PvFileDialog::getOpenFileName(nullptr, "Bild öffnen", m_dir.path(),
                                                         "Bilder (*.png)", {}, 31);
    // Comparing the meta object asks for the exact class. A qobject_cast to QFileDialog would also
    // accept a derived dialog.
    QCOMPARE(shown, &QFileDialog::staticMetaObject);
    QCOMPARE(title, QStringLiteral("Bild öffnen"));
    QVERIFY(chosen.isEmpty());
}

void TestFileDialog::saveDialog_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("name");
    QTest::newRow("a file") << "plan.plv" << "plan.plv";
    // Joined to the folder and its separator this gives a path ending in a slash, so it names no
    // file and the name field has to start empty.
    QTest::newRow("a folder alone") << "/" << "";
}

void TestFileDialog::saveDialog()
{
    QFETCH(QString, proposed);
    QFETCH(QString, name);
    QString title;
    QString shownFolder;
    QString typed;
    QStringList filters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QList<QUrl> places;
    whenShown(QStringLiteral("Speichern unter"), [&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        acceptMode = dialog->acceptMode();
        places = dialog->sidebarUrls();
        // Read before typeName overwrites the field, to capture the name that was proposed.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            typed = edit->text();
        typeName(dialog, QStringLiteral("neu"));
        static_cast<QDialog *>(dialog)->accept();
    });
    // The filter is passed as null, and the dialog then has to offer the native file type, as the
    // check on the filters shows.
    const QString chosen = PvFileDialog::getSaveFileName(nullptr, QStringLiteral("Speichern unter"),
                                                         m_dir.path() + QLatin1Char('/') + proposed, nullptr, {});
    QCOMPARE(title, QStringLiteral("Speichern unter"));
    QCOMPARE(acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(filters, QStringList(QStringLiteral("Plenvo 2 (*.plv)")));
    QCOMPARE(places, PvFileDialog(nullptr, 239).sidebarUrls());
    QCOMPARE(shownFolder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(typed, name);
    // A name typed without suffix gets the native one.
    QCOMPARE(chosen, QDir(m_dir.path()).absoluteFilePath(QStringLiteral("neu.plv")));
}

void TestFileDialog::responderAnswersInsteadOfTheUser()
{
    {
        // The inner block ends the life of these answers before the test installs a responder of
        // its own.
        PvTest::Answers answers;
        answers.file(QStringLiteral("/daten/export"));
        QCOMPARE(PvFileDialog::getExistingDirectory(nullptr, "Exportverzeichnis", "/daten"),
                 QStringLiteral("/daten/export"));
        // An answer left over would mean that the call never asked for it.
        QVERIFY(answers.allTaken());
        QCOMPARE(answers.dialogs.size(), 1);
        QCOMPARE(answers.dialogs.at(0).fileMode, QFileDialog::Directory);
        QCOMPARE(answers.dialogs.at(0).places, 15);
        QCOMPARE(answers.dialogs.at(0).caption, QStringLiteral("Exportverzeichnis"));
    }
    QList<PvFileDialog::Request> asked;
    // While a responder is set, the static calls return its answer instead of opening a dialog, so
    // no whenShown is needed. Each request is recorded for the checks below.
    PvFileDialog::setResponder([&](const PvFileDialog::Request &request) {
        asked.append(request);
        return QStringLiteral("/plan.plv");
    });
    const QString opened = PvFileDialog::getOpenFileName(nullptr, "Öffnen", "/daten", "Bilder (*.png)", {}, 31);
    const QString saved = PvFileDialog::getSaveFileName(nullptr, "Speichern unter", "/daten/a.plv", nullptr, {});
    // An empty responder restores the normal dialogs. Left in place, the lambda would answer later
    // tests through a reference to a list that no longer exists.
    PvFileDialog::setResponder(PvFileDialog::Responder());
    QCOMPARE(opened, QStringLiteral("/plan.plv"));
    QCOMPARE(saved, QStringLiteral("/plan.plv"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).mode, QFileDialog::AcceptOpen);
    QCOMPARE(asked.at(0).path, QStringLiteral("/daten"));
    QCOMPARE(asked.at(0).places, 31);
    QCOMPARE(asked.at(1).mode, QFileDialog::AcceptSave);
    // The null filter has already been replaced by the native one when the responder sees the
    // request.
    QCOMPARE(asked.at(1).filter, QStringLiteral("Plenvo 2 (*.plv)"));
    QCOMPARE(asked.at(1).places, 239);
    QCOMPARE(asked.at(0).fileMode, QFileDialog::ExistingFile);
    QCOMPARE(asked.at(1).fileMode, QFileDialog::AnyFile);
}

// The number is a set of bits, and the places come in a fixed order whatever the combination. 31
// is 15 + 16 and ends with the pictures folder, 47 is 15 + 32 and has the library folder in its
// place, 224 is 32 + 64 + 128 for the three product folders, and 239 is 15 + 224.
void TestFileDialog::places_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QList<QUrl>>("urls");
    const QString home = standard(QStandardPaths::HomeLocation);
    const QString documents = standard(QStandardPaths::DocumentsLocation);
    const QString desktop = standard(QStandardPaths::DesktopLocation);
    const QString pictures = standard(QStandardPaths::PicturesLocation);
    const QUrl computer(QStringLiteral("file:"));
    QTest::newRow("none") << 0 << QList<QUrl>();
    QTest::newRow("picture dialog") << 31
                                    << QList<QUrl>({computer, QUrl::fromLocalFile(home),
                                                    named(documents, "Dokumente"),
                                                    named(desktop, "Desktop"),
                                                    named(pictures, "Bilder")});
    QTest::newRow("library dock") << 47
                                  << QList<QUrl>({computer, QUrl::fromLocalFile(home),
                                                  named(documents, "Dokumente"),
                                                  named(desktop, "Desktop"),
                                                  named("/lib/symbole", "PV - Bibliotheken")});
    QTest::newRow("product folders") << 224
                                     << QList<QUrl>({named("/lib/symbole", "PV - Bibliotheken"),
                                                     named("/lib/vorlagen", "PV - Vorlagen"),
                                                     named("/lib/demos", "PV - Demos")});
    QTest::newRow("open and save dialogs") << 239
                                           << QList<QUrl>({computer, QUrl::fromLocalFile(home),
                                                           named(documents, "Dokumente"), named(desktop, "Desktop"),
                                                           named("/lib/symbole", "PV - Bibliotheken"),
                                                           named("/lib/vorlagen", "PV - Vorlagen"),
                                                           named("/lib/demos", "PV - Demos")});
    // 256 and 512 stand for no place and add nothing, so only the bit 2 for the home folder
    // remains.
    QTest::newRow("high bits ignored") << (256 | 512 | 2) << QList<QUrl>({QUrl::fromLocalFile(home)});
}

void TestFileDialog::places()
{
    QFETCH(int, places);
    QFETCH(QList<QUrl>, urls);
    // The three folders are read from the options during the call, so they have to be set first.
    // cleanup() clears them again.
    Pv::libraryDirOption = "/lib/symbole";
    Pv::templateDirOption = "/lib/vorlagen";
    Pv::demoDirOption = "/lib/demos";
    QCOMPARE(PvFileDialog::placeUrls(places), urls);
}

void TestFileDialog::sidebarIsInstalled()
{
    // With no places asked for, the sidebar has to be empty and must not fall back to Qt's default
    // entries.
    QCOMPARE(PvFileDialog(nullptr, 0).sidebarUrls(), QList<QUrl>());
    // Qt's sidebar keeps the folders; it has no use for the names.
    const QList<QUrl> urls = PvFileDialog(nullptr, 3).sidebarUrls();
    // 3 is 1 + 2, the computer and the home folder. Neither carries a label, so the URLs can be
    // compared as they are.
    QCOMPARE(urls, QList<QUrl>({QUrl(QStringLiteral("file:")),
                                QUrl::fromLocalFile(standard(QStandardPaths::HomeLocation))}));
}

PV_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
