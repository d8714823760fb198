/*
 * Tests a line edit for choosing a folder, with a warning icon and buttons to choose and reset.
 * init() builds a temporary folder holding a subfolder and a file, so that existing, missing and
 * wrong-type paths are at hand, and cleanup() deletes it. The tests drive the widget by text,
 * keys, clicks and events. They then compare its validity, icon and margins, and often the
 * signals, which record() writes to m_signals in the order they arrive.
 */
#include "PvTest.h"

#include "Path_selection_widget.h"
#include "PvModalAnswer.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

// A new folder and an empty signal log per run are the only shared state; the widgets are local to
// the tests.
class TestPathSelectionWidget : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() before and cleanup() after each test function, and for data-driven tests
    // around each row. They are not tests themselves.
    void init();
    void cleanup();

    void typedInput_data();
    void typedInput();
    void childrenAndTips();
    void layout_data();
    void layout();
    void resetRestoresTheDefault();
    void emptyDefaultIsReported();
    void focusLossChecksAgain();
    void chooser_data();
    void chooser();
    void contextMenu_data();
    void contextMenu();
    void fallbackFolder_data();
    void fallbackFolder();

private:
    // Builds a path inside the temporary folder, or gives the folder itself when no name is
    // passed. Nothing is created or checked, so it also serves for missing paths.
    QString folder(const QString &name = QString()) const
    {
        return name.isEmpty() ? m_dir->path() : m_dir->path() + QLatin1Char('/') + name;
    }
    // The widget's signals in the order they came, as "valid 1", "selected 0", "cleared".
    void record(Abstract_selection_widget *widget)
    {
        // Logging starts with this call. Tests make it after their preparation so that signals
        // from an earlier setText() stay out of the log.
        connect(widget, &Abstract_selection_widget::path_valid, this,
                [this](bool valid) { m_signals.append(QStringLiteral("valid %1").arg(int(valid))); });
        connect(widget, &Abstract_selection_widget::file_selected, this,
                [this](bool valid) { m_signals.append(QStringLiteral("selected %1").arg(int(valid))); });
        connect(widget, &Abstract_selection_widget::cleared, this,
                [this] { m_signals.append(QStringLiteral("cleared")); });
    }
    // Children are found by object name, so the names in the widget are part of what these tests
    // depend on. The result is null when no child has the name.
    static QLabel *icon(QWidget *widget) { return widget->findChild<QLabel *>(QStringLiteral("icon_label")); }
    static QToolButton *button(QWidget *widget, const char *name)
    {
        return widget->findChild<QToolButton *>(QLatin1String(name));
    }

    // Deleting the QTemporaryDir removes the folder with its content from the disk.
    QScopedPointer<QTemporaryDir> m_dir;
    QStringList m_signals;
};

void TestPathSelectionWidget::init()
{
    // Each run gets its own folder, because some tests change it: focusLossChecksAgain() removes
    // "sub".
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("sub")));
    // Opening for writing creates the empty file, and the destructor closes it at the end of
    // init().
    QFile file(folder(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    m_signals.clear();
}

void TestPathSelectionWidget::cleanup()
{
    m_dir.reset();
}

// "%T" stands for the temporary folder; "\b" in the typed text is a backspace.
void TestPathSelectionWidget::typedInput_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    // One letter per path_valid signal, T for valid and F for not, in the order of the keys.
    QTest::addColumn<QString>("checks");
    QTest::addColumn<bool>("valid");

    // "s" and "su" do not exist and "sub" does, which gives F, F, T.
    QTest::newRow("folder letter by letter") << "%T/" << "sub" << "FFT" << true;
    // Eight letters, eight times F: the complete name exists as well, but a file does not count as
    // a folder.
    QTest::newRow("existing file is no folder") << "%T/" << "file.txt" << "FFFFFFFF" << false;
    // Starting from "su", the b completes the folder, the x breaks it, and the backspace makes it
    // valid again.
    QTest::newRow("past the folder and back") << "%T/su" << "bx\b" << "TFT" << true;
    QTest::newRow("trailing blank is kept") << "%T/sub" << " " << "F" << false;
    // Seven backspaces but six signals: the last one empties the field, which is valid without a
    // report.
    QTest::newRow("emptied field is valid, silently") << "nowhere" << "\b\b\b\b\b\b\b" << "FFFFFF" << true;
}

void TestPathSelectionWidget::typedInput()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, checks);
    QFETCH(bool, valid);

    Path_selection_widget widget(nullptr, folder());
    widget.show();
    // The check on the icon below uses isVisible(), which is true only when the window is shown
    // too.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setText(QString(start).replace(QLatin1String("%T"), folder()));
    widget.setFocus();
    // Puts the cursor at the end without marking anything, so the keys add to the start text
    // instead of replacing a selection made on focus.
    widget.end(false);
    // Created after setText(), whose own check would otherwise add a letter to the sequence.
    QSignalSpy spy(&widget, &Abstract_selection_widget::path_valid);
    QTest::keyClicks(&widget, typed);

    QString seen;
    for (const QList<QVariant> &arguments : spy)
        seen += arguments.at(0).toBool() ? QLatin1Char('T') : QLatin1Char('F');
    QCOMPARE(seen, checks);
    QCOMPARE(widget.is_valid(), valid);
    QCOMPARE(widget.path(), widget.text());
    QCOMPARE(icon(&widget)->isVisible(), !valid);
    // The left margin equals the width of the icon and is there only while the icon is, so the
    // text does not run beneath it.
    QCOMPARE(widget.textMargins(), valid ? QMargins() : QMargins(16, 0, 0, 0));
}

// Looks at the widget before it is shown or checked.
void TestPathSelectionWidget::childrenAndTips()
{
    Path_selection_widget widget(nullptr, folder());
    QCOMPARE(button(&widget, "choose_button")->text(), QStringLiteral(" ... "));
    QVERIFY(button(&widget, "choose_button")->icon().isNull());
    QCOMPARE(button(&widget, "choose_button")->toolTip(), QStringLiteral("Verzeichnis auswählen"));
    QCOMPARE(button(&widget, "reset_button")->toolTip(), QStringLiteral("Auf den Standardpfad zurücksetzen"));
    // isHidden() tells whether a child was hidden explicitly. isVisible() would be false for all
    // children here, as the window was never shown.
    QVERIFY(!button(&widget, "reset_button")->isHidden());
    QVERIFY(!button(&widget, "reset_button")->icon().isNull());
    QCOMPARE(button(&widget, "clear_button")->toolTip(), QStringLiteral("Inhalt löschen"));
    // The clear button exists but stays hidden in this widget, while the reset button is on offer.
    QVERIFY(button(&widget, "clear_button")->isHidden());
    QCOMPARE(icon(&widget)->toolTip(),
             QStringLiteral("Der ausgewählte Pfad existiert nicht. Bitte wählen Sie einen anderen."));
    QCOMPARE(icon(&widget)->size(), QSize(16, 16));
    QVERIFY(!icon(&widget)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(icon(&widget)->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    // Nothing is checked before the owner asks.
    QVERIFY(!widget.is_valid());
    QVERIFY(icon(&widget)->isHidden());
    // The path is shown with the separators of the platform, and the tooltip repeats it in full
    // for fields too narrow for the text.
    QCOMPARE(widget.text(), QDir::toNativeSeparators(folder()));
    QCOMPARE(widget.toolTip(), QDir::toNativeSeparators(folder()));
}

// Buttons are squares with a side of the height minus 4, and the reset button ends one pixel
// before the right edge: 277 + 22 = 299 of 300. The choose button lies to its left and overlaps it
// by one pixel, as 256 + 22 = 278. The icon is centred by integer division: (26 - 16) / 2 = 5, and
// (21 - 16) / 2 = 2.
void TestPathSelectionWidget::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("iconRect");
    QTest::addColumn<QRect>("resetRect");
    QTest::addColumn<QRect>("chooseRect");
    QTest::newRow("300 x 26") << QSize(300, 26) << QRect(2, 5, 16, 16) << QRect(277, 2, 22, 22)
                              << QRect(256, 2, 22, 22);
    QTest::newRow("151 x 21, odd halves") << QSize(151, 21) << QRect(2, 2, 16, 16) << QRect(133, 2, 17, 17)
                                          << QRect(117, 2, 17, 17);
}

void TestPathSelectionWidget::layout()
{
    QFETCH(QSize, size);
    QFETCH(QRect, iconRect);
    QFETCH(QRect, resetRect);
    QFETCH(QRect, chooseRect);
    Path_selection_widget widget(nullptr, folder());
    // A fixed size keeps a window manager from changing the geometry that the table is based on.
    widget.setFixedSize(size);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(icon(&widget)->geometry(), iconRect);
    QCOMPARE(button(&widget, "reset_button")->geometry(), resetRect);
    QCOMPARE(button(&widget, "choose_button")->geometry(), chooseRect);
}

// Resetting writes the default path, checks it and then reports it as a selection.
void TestPathSelectionWidget::resetRestoresTheDefault()
{
    const QString defaultPath = folder(QStringLiteral("sub"));
    Path_selection_widget widget(nullptr, defaultPath);
    widget.setText(QStringLiteral("nowhere"));
    QVERIFY(!widget.is_valid());
    // Recording begins after the invalid text, so the log holds what the reset button causes and
    // nothing else.
    record(&widget);
    button(&widget, "reset_button")->click();
    QCOMPARE(widget.text(), QDir::toNativeSeparators(defaultPath));
    QCOMPARE(widget.path(), QDir::toNativeSeparators(defaultPath));
    QVERIFY(widget.is_valid());
    QVERIFY(icon(&widget)->isHidden());
    // The order matters to listeners: the validity is known before the selection is announced, and
    // cleared comes last.
    QCOMPARE(m_signals, QStringList({"valid 1", "selected 1", "cleared"}));
}

void TestPathSelectionWidget::emptyDefaultIsReported()
{
    // Has to be registered before the constructor, which prints the warning. The text must match
    // letter for letter, spelling included, and the test fails if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, "Reset Button initalized, but default value is empty.");
    Path_selection_widget widget(nullptr, QString());
    widget.setText(folder());
    record(&widget);
    button(&widget, "reset_button")->click();
    QVERIFY(widget.text().isEmpty());
    QVERIFY(widget.is_valid());
    // There is no path_valid entry, in line with the rule that an empty field is valid without a
    // report.
    QCOMPARE(m_signals, QStringList({"selected 1", "cleared"}));
}

// A folder that went away while the field held it is caught when the field loses the focus.
void TestPathSelectionWidget::focusLossChecksAgain()
{
    Path_selection_widget widget(nullptr, folder(QStringLiteral("sub")));
    // Establishes the valid state first, as nothing has been checked yet after construction.
    widget.verify_path();
    QVERIFY(widget.is_valid());
    // The folder disappears behind the widget's back: its text does not change, so no check has
    // taken place yet.
    QVERIFY(QDir(folder()).rmdir(QStringLiteral("sub")));
    record(&widget);
    // Sent directly to the widget, so neither a shown window nor real focus is needed. sendEvent()
    // returns once the event is handled, and the result can be read at once.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&widget, &out);
    // Losing the focus only checks again; it does not announce a selection.
    QCOMPARE(m_signals, QStringList({"valid 0"}));
    QVERIFY(!widget.is_valid());
    QVERIFY(!icon(&widget)->isHidden());
}

// An empty "chosen" means that the dialog is cancelled. In that case text and validity stay as
// they were and no signal comes.
void TestPathSelectionWidget::chooser_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("signalsSeen");
    // The icon goes while the chooser is up and stays away until the next check.
    QTest::newRow("cancelled") << QString() << "nowhere" << false << QStringList();
    // The path is reported valid both before and after the selection, so listeners to path_valid
    // must cope with a repeated value.
    QTest::newRow("folder chosen") << "sub" << "%T/sub" << true
                                   << QStringList({"valid 1", "selected 1", "valid 1"});
}

void TestPathSelectionWidget::chooser()
{
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QStringList, signalsSeen);

    Path_selection_widget widget(nullptr, folder());
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Starts from an invalid path with the icon showing, which makes its disappearance below a
    // real change.
    widget.setText(QStringLiteral("nowhere"));
    QVERIFY(!icon(&widget)->isHidden());
    record(&widget);

    // The properties of the dialog are copied into these variables while it is open, since it may
    // be gone when click() returns.
    bool showDirsOnly = false;
    QWidget *parent = nullptr;
    // Qt's own title of a folder chooser that was given none.
    PvTest::ModalAnswer<QFileDialog> answer(QStringLiteral("Find Directory"), [&](QFileDialog *dialog) {
        showDirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        parent = dialog->parentWidget();
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder(chosen));
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The call comes back only after the dialog is closed. The answer therefore has to be prepared
    // beforehand.
    button(&widget, "choose_button")->click();

    // Proves that a dialog with the expected title appeared; without it, the cancelled row could
    // pass with no dialog at all.
    QVERIFY(answer.taken());
    QVERIFY(showDirsOnly);
    QCOMPARE(parent, &widget);
    QCOMPARE(widget.text(), QDir::toNativeSeparators(QString(text).replace(QLatin1String("%T"), folder())));
    QCOMPARE(widget.is_valid(), valid);
    // Holds for the cancelled row too, where the path is still invalid. Icon and validity are out
    // of step there, and the margin goes with the icon.
    QVERIFY(icon(&widget)->isHidden());
    QCOMPARE(widget.textMargins(), QMargins());
    QCOMPARE(m_signals, signalsSeen);
}

// The text area offers the menu of the line edit, while a right click over one of the buttons must
// not open it.
void TestPathSelectionWidget::contextMenu_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("menu");
    QTest::newRow("choose button") << "choose_button" << false;
    QTest::newRow("reset button") << "reset_button" << false;
    QTest::newRow("text") << QString() << true;
}

void TestPathSelectionWidget::contextMenu()
{
    QFETCH(QString, where);
    QFETCH(bool, menu);
    Path_selection_widget widget(nullptr, folder());
    // At this width the buttons begin at x = 256 and the icon ends before x = 18, so the point
    // (40, 13) lies over the text.
    widget.resize(300, 26);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QPoint pos = where.isEmpty() ? QPoint(40, 13)
                                       : button(&widget, where.toLatin1().constData())->geometry().center();
    // The event goes to the widget itself even for a position over a button, so the widget has to
    // compare the position with the button areas.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
    auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // The menu has to be open when sendEvent() returns; a menu that blocked until closed would
    // stop the test before this line.
    QCOMPARE(shown != nullptr, menu);
    if (shown)
        shown->close();
}

// The folder in effect while nothing is set need not exist: shown, it is valid; any other missing
// folder is not. "%T" stands for the temporary folder; the fallback is "%T/missing".
void TestPathSelectionWidget::fallbackFolder_data()
{
    // "fallback" is the expected shows_fallback(), "valid" the expected is_valid(). They are
    // separate because a path can be valid without being the fallback.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("valid");
    QTest::newRow("fallback shown") << "%T/missing" << true << true;
    // A closing slash names the same folder, while the trailing blank two rows below makes it a
    // different name.
    QTest::newRow("fallback with a closing slash") << "%T/missing/" << true << true;
    QTest::newRow("another missing folder") << "%T/other" << false << false;
    QTest::newRow("fallback with a trailing blank") << "%T/missing " << false << false;
    QTest::newRow("existing folder") << "%T/sub" << false << true;
    // An empty field counts as valid but not as showing the fallback.
    QTest::newRow("emptied") << "" << false << true;
}

void TestPathSelectionWidget::fallbackFolder()
{
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    QFETCH(bool, valid);
    const QString missing = folder(QStringLiteral("missing"));
    Path_selection_widget widget(nullptr, missing);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The first check runs without a fallback, so the same missing folder is invalid here. This
    // shows that the later change comes from set_fallback_path().
    widget.verify_path();
    QVERIFY(!widget.is_valid());
    widget.set_fallback_path(missing);
    // Setting the fallback has to judge the present text again at once; no other check is
    // requested in between.
    QVERIFY(widget.is_valid());
    QVERIFY(!icon(&widget)->isVisible());
    widget.setText(QString(text).replace(QLatin1String("%T"), folder()));
    QCOMPARE(widget.shows_fallback(), fallback);
    QCOMPARE(widget.is_valid(), valid);
    // The window is on screen, so isVisible() gives the true state of the icon, which must be the
    // opposite of the validity.
    QCOMPARE(icon(&widget)->isVisible(), !valid);
}

PV_TEST_MAIN(TestPathSelectionWidget)
#include "tst_pathselectionwidget.moc"
