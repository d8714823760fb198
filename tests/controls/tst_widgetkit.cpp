/*
 * Drives a group of small Qt widgets through clicks, key events and direct calls, and compares
 * what they show afterwards. A test slot builds its own widgets, so no state passes from one slot
 * to the next. Slots ending in _data fill a table; QtTest then runs the slot of the same name once
 * per row, and its QFETCH names and types must match the columns. Icons are compared pixel by
 * pixel through the pictureOf helpers, and hidden states through isHidden(), which works without
 * showing a window.
 */
#include "PvTest.h"

#include "Aspect_ratio_pixmap_label.h"
#include "Checkable_combobox.h"
#include "Folding_widget.h"
#include "Folding_widget_header.h"
#include "Icon_button.h"
#include "K_dock_widget.h"
#include "K_tab_widget.h"
#include "Kv_statusbar.h"
#include "Popup_toolbutton.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

class TestWidgetKit : public QObject
{
    Q_OBJECT
private slots:
    void comboboxShowsCheckedEntries_data();
    void comboboxShowsCheckedEntries();
    void statusbarTimeouts_data();
    void statusbarTimeouts();
    void statusbarIconMessages();
    void tabWidgetEmitsButtonNumber();
    void foldingHeaderStates_data();
    void foldingHeaderStates();
    void foldingWidgetHidesContent();
    void dockWidgetWidths();
    void iconButtonFollowsAction();
    void popupToolbarFollowsParentBar();
    void pixmapLabelIgnoresNullPixmap();
};

namespace {

// QImage also compares size and, in general, format. Both overloads therefore convert to ARGB32,
// and a resource compared with an icon must come out at the same size as the 16 by 16 rendering.
QImage pictureOf(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A resource that can't be loaded gives a null image, also after the conversion. Two null images
// compare equal, so callers check isNull() before they trust a match.
QImage pictureOf(const QString &resource)
{
    return QImage(resource).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestWidgetKit::comboboxShowsCheckedEntries_data()
{
    QTest::addColumn<QList<int>>("checkedRows");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("none checked") << QList<int>() << 400 << "Keine Auswahl" << "";
    // Row 2 is checked before row 0, yet "Pumpe" (row 0) is expected first: the text follows the
    // rows, not the order of checking.
    QTest::newRow("model order, the current entry checked last")
        << QList<int>{2, 0} << 400 << "Pumpe , Behälter" << "Pumpe\nBehälter";
    // Three names don't fit into 60 pixels, so the line edit gives their number, while the tool
    // tip still lists the names one per line.
    QTest::newRow("wider than the box") << QList<int>{0, 1, 2} << 60 << "3 Elemente ausgewählt"
                                        << "Pumpe\nVentil\nBehälter";
}

void TestWidgetKit::comboboxShowsCheckedEntries()
{
    QFETCH(QList<int>, checkedRows);
    QFETCH(int, width);
    QFETCH(QString, shown);
    QFETCH(QString, toolTip);
    Checkable_combobox box;
    // The width decides between names and count, so it is fixed before anything is checked.
    box.setFixedWidth(width);
    for (const QString &entry : {QStringLiteral("Pumpe"), QStringLiteral("Ventil"), QStringLiteral("Behälter")}) {
        box.lineEdit()->setText(entry);
        // Return turns the typed text into a new unchecked row. The row numbers in the data table
        // rest on this order: 0 is Pumpe, 1 Ventil, 2 Behälter.
        QTest::keyClick(&box, Qt::Key_Return);
    }
    QStandardItemModel *model = box.item_model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->item(2)->text(), QStringLiteral("Behälter"));
    // An exact comparison: an extra flag such as ItemIsSelectable fails here just like a missing
    // one.
    QCOMPARE(model->item(2)->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QCOMPARE(model->item(2)->checkState(), Qt::Unchecked);
    // The items are changed in the model and the text is read without a turn of the event loop, so
    // the box has to update itself directly on the change.
    for (int row : checkedRows)
        model->item(row)->setCheckState(Qt::Checked);
    QCOMPARE(box.lineEdit()->text(), shown);
    QCOMPARE(box.toolTip(), toolTip);
}

void TestWidgetKit::statusbarTimeouts_data()
{
    // A second time-out of -1: no second message.
    QTest::addColumn<int>("firstTimeout");
    QTest::addColumn<int>("secondTimeout");
    QTest::addColumn<QString>("left");
    QTest::newRow("cleared after its time-out") << 30 << -1 << "";
    QTest::newRow("kept with 0") << 0 << -1 << "Gespeichert: plan.plv";
    // "Neu" has no time limit, but the 30 ms of the first message are still running when it
    // arrives. If they were not dropped, they would clear "Neu" during the wait.
    QTest::newRow("old time-out dropped by a kept message") << 30 << 0 << "Neu";
    // 600000 ms are ten minutes, far beyond the wait, so an empty bar can only come from the 30 ms
    // of the second message.
    QTest::newRow("old time-out replaced by a shorter one") << 600000 << 30 << "";
}

void TestWidgetKit::statusbarTimeouts()
{
    QFETCH(int, firstTimeout);
    QFETCH(int, secondTimeout);
    QFETCH(QString, left);
    Kv_statusbar bar;
    // The line break in the text is expected back as a blank, which keeps the message on one line.
    bar.showMessage(QStringLiteral("Gespeichert:\nplan.plv"), firstTimeout);
    QCOMPARE(bar.message(), QStringLiteral("Gespeichert: plan.plv"));
    if (secondTimeout >= 0)
        bar.showMessage(QStringLiteral("Neu"), secondTimeout);
    // QTRY_COMPARE alone would pass at once in the rows where the text must stay. Waiting 150 ms
    // first gives a wrong 30 ms time-out the chance to strike.
    QTest::qWait(150);
    QTRY_COMPARE(bar.message(), left);
}

void TestWidgetKit::statusbarIconMessages()
{
    Kv_statusbar bar;
    auto *pageLabel = new QLabel(QStringLiteral("Seite 1"));
    bar.addWidget(pageLabel);
    // The label is looked up by its object name, so renaming it in the status bar breaks this test
    // at the QVERIFY below.
    auto *icon = bar.findChild<QLabel *>(QStringLiteral("icon_label"));
    QVERIFY(icon);

    QVERIFY(!pictureOf(QStringLiteral(":/icons/resources/warning16.png")).isNull());
    QVERIFY(!pictureOf(QStringLiteral(":/icons/resources/information.png")).isNull());
    bar.show_warning_message(QStringLiteral("Achtung"));
    QVERIFY(!icon->isHidden());
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             pictureOf(QStringLiteral(":/icons/resources/warning16.png")));
    // Icon messages leave widgets added to the bar in view, whereas the plain showMessage()
    // further down hides them.
    QVERIFY(!pageLabel->isHidden());

    bar.show_info_message(QStringLiteral("Hinweis"));
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             pictureOf(QStringLiteral(":/icons/resources/information.png")));

    bar.showMessage(QStringLiteral("Text"));
    QVERIFY(icon->isHidden());
    QVERIFY(pageLabel->isHidden());
    QCOMPARE(bar.message(), QStringLiteral("Text"));

    // Shown again so that clearMessage() has both an icon and a text to remove.
    bar.show_info_message(QStringLiteral("Hinweis"));
    bar.clearMessage();
    QVERIFY(icon->isHidden());
    QCOMPARE(bar.message(), QString());
}

void TestWidgetKit::tabWidgetEmitsButtonNumber()
{
    K_tab_widget tabs;
    QSignalSpy spy(&tabs, &K_tab_widget::tab_is_about_to_close);
    QPushButton button(QStringLiteral("12"));
    connect(&button, &QPushButton::clicked, &tabs, &K_tab_widget::emit_close_tab_signal);
    QAction action(QStringLiteral("3"));
    connect(&action, &QAction::triggered, &tabs, &K_tab_widget::emit_close_tab_signal);

    // Just the button counts: its text "12" becomes the signal's argument. The action with "3" and
    // the direct call, which has no sender, must emit nothing, hence one signal after three
    // attempts.
    button.click();
    action.trigger();
    tabs.emit_close_tab_signal();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 12);
}

void TestWidgetKit::foldingHeaderStates_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bottomMargin");
    const QString minimise = QStringLiteral(":/icons/icons/MIN Norm.png");
    const QString expand = QStringLiteral(":/icons/icons/EXP Norm.png");
    // The heights differ by the bottom margin: 32 with a margin of 1 when expanded, 31 with 0 when
    // collapsed.
    QTest::newRow("expanded at start") << 0 << true << minimise << "Minimierte Ansicht" << 32 << 1;
    QTest::newRow("collapsed by a click") << 1 << false << expand << "Erweiterte Ansicht" << 31 << 0;
    QTest::newRow("expanded by the next") << 2 << true << minimise << "Minimierte Ansicht" << 32 << 1;
}

void TestWidgetKit::foldingHeaderStates()
{
    QFETCH(int, clicks);
    QFETCH(bool, expanded);
    QFETCH(QString, icon);
    QFETCH(QString, toolTip);
    QFETCH(int, height);
    QFETCH(int, bottomMargin);
    Folding_widget_header header(QStringLiteral("Eigenschaften"));
    QSignalSpy spy(&header, &Folding_widget_header::change_visibilty);
    for (int i = 0; i < clicks; ++i)
        header.button()->click();
    QCOMPARE(header.is_expanded(), expanded);
    QVERIFY(!pictureOf(icon).isNull());
    QCOMPARE(pictureOf(header.button()->icon()), pictureOf(icon));
    QCOMPARE(header.button()->toolTip(), toolTip);
    QCOMPARE(header.minimumHeight(), height);
    QCOMPARE(header.maximumHeight(), height);
    QCOMPARE(header.contentsMargins(), QMargins(0, 0, 0, bottomMargin));
    // Clicks on the button change the header's state without emitting this signal, so the count
    // stays 0 in the rows with one and two clicks too.
    QCOMPARE(spy.count(), 0);
}

void TestWidgetKit::foldingWidgetHidesContent()
{
    // QPointer turns null when the label is destroyed, whoever deletes it.
    QPointer<QLabel> content = new QLabel(QStringLiteral("Inhalt"));
    Folding_widget folding(QStringLiteral("Eigenschaften"), content);
    QToolButton *button = folding.header()->button();
    QVERIFY(!pictureOf(QStringLiteral(":/icons/icons/EXP Norm.png")).isNull());
    // If both pictures were the same, the icon comparison in foldingHeaderStates could not tell
    // the two states apart.
    QVERIFY(pictureOf(QStringLiteral(":/icons/icons/EXP Norm.png"))
            != pictureOf(QStringLiteral(":/icons/icons/MIN Norm.png")));

    button->click();
    QVERIFY(content->isHidden());
    // 31 is the height of the collapsed header, as in foldingHeaderStates; the frame adds 2.
    QCOMPARE(folding.maximumHeight(), 31 + 2);
    QCOMPARE(folding.layout()->contentsMargins(), QMargins());
    button->click();
    QVERIFY(!content->isHidden());
    QCOMPARE(folding.maximumHeight(), QWIDGETSIZE_MAX);

    folding.set_title(QStringLiteral("Ansicht"));
    QCOMPARE(folding.header()->findChild<QLabel *>()->text(), QStringLiteral("Ansicht"));

    // The content may go away under the frame; folding then only changes the height.
    delete content;
    QCOMPARE(folding.content(), nullptr);
    button->click();
    QCOMPARE(folding.maximumHeight(), 31 + 2);
}

void TestWidgetKit::dockWidgetWidths()
{
    QMainWindow window;
    auto *dock = new K_dock_widget(QStringLiteral("Bibliothek"), &window, 200);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    QCOMPARE(dock->maximumWidth(), 200);

    dock->change_floating_state();
    QVERIFY(dock->isFloating());
    QCOMPARE(dock->maximumWidth(), QWIDGETSIZE_MAX);
    QVERIFY(dock->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Qt hides a window when its flags change, so the dock has to be shown again after it gets the
    // maximise button.
    QVERIFY(dock->isVisible());

    dock->change_floating_state();
    QVERIFY(!dock->isFloating());
    QCOMPARE(dock->maximumWidth(), 200);

    // Called directly while the dock is docked, so the width limit is seen to follow the argument:
    // true lifts it, false brings back the 200 from the constructor.
    dock->onTopLevelChanged(true);
    QCOMPARE(dock->maximumWidth(), QWIDGETSIZE_MAX);
    dock->onTopLevelChanged(false);
    QCOMPARE(dock->maximumWidth(), 200);

    dock->showMaximized();
    QVERIFY(dock->isFloating());
}

void TestWidgetKit::iconButtonFollowsAction()
{
    QWidget window;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QAction action(QIcon(red), QStringLiteral("Speichern"));
    action.setToolTip(QStringLiteral("Zeichnung speichern"));
    // Declared after the action and its parent window, the button is destroyed before both, so the
    // window doesn't try to delete an object on the stack.
    Icon_button button(&action, &window);
    QCOMPARE(button.toolTip(), QStringLiteral("Zeichnung speichern"));
    // QIcon has no equality operator; equal cache keys show that button and action share the same
    // icon.
    QCOMPARE(button.icon().cacheKey(), action.icon().cacheKey());

    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    action.setIcon(QIcon(blue));
    action.setToolTip(QStringLiteral("Speichern unter"));
    action.setEnabled(false);
    action.setVisible(false);
    QCOMPARE(button.icon().cacheKey(), action.icon().cacheKey());
    QCOMPARE(button.toolTip(), QStringLiteral("Speichern unter"));
    QVERIFY(!button.isEnabled());
    QVERIFY(button.isHidden());

    // A disabled button ignores click(), so the action must be enabled again before the click
    // below can trigger it.
    action.setEnabled(true);
    action.setVisible(true);
    QVERIFY(button.isEnabled());
    QVERIFY(!button.isHidden());
    QSignalSpy triggered(&action, &QAction::triggered);
    button.click();
    QCOMPARE(triggered.count(), 1);
}

void TestWidgetKit::popupToolbarFollowsParentBar()
{
    QToolBar parentBar;
    parentBar.setOrientation(Qt::Vertical);
    QAction first(QStringLiteral("Links")), second(QStringLiteral("Rechts"));
    Popup_toolbutton button({&first, &second}, &parentBar);
    button.update_orientation(true);
    // Rebuilt, not added to: one tool bar in the menu.
    QCOMPARE(button.popup()->actions().size(), 1);
    // A menu holds a widget through a QWidgetAction, so the tool bar is reached in two steps, each
    // cast checked before use.
    auto *item = qobject_cast<QWidgetAction *>(button.popup()->actions().at(0));
    QVERIFY(item);
    auto *bar = qobject_cast<QToolBar *>(item->defaultWidget());
    QVERIFY(bar);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(bar->actions(), (QList<QAction *>{&first, &second}));
}

void TestWidgetKit::pixmapLabelIgnoresNullPixmap()
{
    Aspect_ratio_pixmap_label label;
    label.resize(100, 50);
    QPixmap square(40, 40);
    square.fill(Qt::green);
    label.setPixmap(square);
    // The picture grows to fit and keeps its shape: 100/40 is 2.5 and 50/40 is 1.25, the smaller
    // factor wins, and 40 by 40 becomes 50 by 50.
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(50, 50));
    label.setPixmap(QPixmap());
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(50, 50));
}

PV_TEST_MAIN(TestWidgetKit)
#include "tst_widgetkit.moc"
