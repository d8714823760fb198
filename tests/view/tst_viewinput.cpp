/*
 * Sends mouse, key and context menu events to a PvViewEdit and checks what comes of them: the
 * tool, the open group, the edited text or the menu asked for. A test makes its own Input, puts
 * items on the page, turns scene points into view positions with at() and then reads the view or a
 * signal spy. Tool changes make a round trip: the view emits toolChanged, Input connects that to
 * setTool(), and the test reads tool(). The text tests need the active scene that Input sets up,
 * because typed characters go through the scene to the item with focus.
 */
#include "PvTest.h"

#include "PvGraphicsScene.h"
#include "PvHeaderFooter.h"
#include "PvItemGroup.h"
#include "PvItemText.h"
#include "PvMouseFixture.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

// Lets a QVariant carry the enum, so that value<Pv::PageArea>() can read the arguments the spies
// recorded. The macro specialises a Qt template and therefore stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Pv::PageArea)

namespace {

// The mouse fixture whose tool requests are granted at once, as the main window does.
struct Input : PvTest::MouseFixture
{
    Input()
    {
        // Sender and receiver live in the same thread, so the slot runs inside the emit and tool()
        // is already up to date when the event call returns.
        QObject::connect(&view, &PvViewEdit::toolChanged, &view, &PvViewEdit::setTool);
        // Keyboard focus reaches items only in an active scene.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page->scene(), &activate);
    }
    // Follows the order in which Qt delivers a double click: press, release, double click in place
    // of the second press, release. The view thus handles a complete single click before the
    // double click arrives.
    void doubleClick(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(pos, modifiers);
        release(pos, modifiers);
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, modifiers);
        release(pos, modifiers);
    }
    // Moves the pointer to the place first and then sends only the context menu event, with no
    // press or release of the right button.
    void contextMenu(const QPoint &pos)
    {
        hover(pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view.viewport(), &event);
    }
    PvItemText *addText(const QString &plain, const QPointF &at)
    {
        // Qt ignores setSelected() on an item without the selectable flag, so the flag is set
        // before the item is handed on.
        auto *text = new PvItemText(plain);
        text->setFlag(QGraphicsItem::ItemIsSelectable, true);
        view.insertItem(text, at);
        return text;
    }
    void type(const QString &keys)
    {
        for (const QChar ch : keys) {
            // The key code is 0, so only the text of the event says what was typed. The scene
            // passes it to its focus item, which means a text must already be in editing.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(page->scene(), &press);
        }
    }
    // A scene point of the page area, searched down the middle of the sheet.
    QPointF pointIn(Pv::PageArea area) const
    {
        // Walks down in steps of one unit and returns the first hit. Without a hit the result is
        // (-1, -1), which callers recognise by the negative x.
        const double x = page->settings().paperWidth / 2;
        for (double y = 0; y < page->settings().paperHeight; y += 1.0) {
            if (page->regionAt(QPointF(x, y)) == area)
                return QPointF(x, y);
        }
        return QPointF(-1, -1);
    }
};

} // namespace

class TestViewInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<Pv::PageArea>(); }
    void doubleClickOpensAndClosesGroups();
    void doubleClickOnTheHeader();
    void doubleClickSwitchesTools();
    void contextMenus();
    void rightClickEndsTheCurve();
    void textUndoFirst();
    void escapeEndsTextEditing();
    void copyWhileEditingCopiesTheText();
    void curCharWithoutEditing();
};

void TestViewInput::doubleClickOpensAndClosesGroups()
{
    Input f;
    PvItemRoundRect *a = f.addRect(QPointF(100, 100), QSizeF(40, 40));
    PvItemRoundRect *b = f.addRect(QPointF(160, 100), QSizeF(40, 40));
    a->setFlag(QGraphicsItem::ItemIsSelectable, true);
    b->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The items are selected directly, so updateSelection() has to bring the view up to date
    // before groupCreate() works on the selection.
    a->setSelected(true);
    b->setSelected(true);
    f.view.updateSelection(3, true);
    f.view.groupCreate();
    auto *group = dynamic_cast<PvItemGroup *>(f.page->topLevelItems().first());
    QVERIFY(group);
    f.doubleClick(f.at(QPointF(120, 120)));
    QCOMPARE(f.view.openGroup(), group);
    f.view.clearSelection(true);
    // The group spans about 100 to 200 across and 100 to 140 down, so (400, 300) is clear of it
    // and the double click closes it.
    f.doubleClick(f.at(QPointF(400, 300)));
    QVERIFY(!f.view.openGroup());
}

void TestViewInput::doubleClickOnTheHeader()
{
    Input f;
    f.page->settings().frame.type = 2;
    f.document.header().center = FieldPage;
    const QPointF header = f.pointIn(Pv::AreaHeader);
    QVERIFY(header.x() >= 0);
    // Scrolls the header into the viewport, since at() has to give a position the view can really
    // be clicked at.
    f.view.centerOn(header);
    QSignalSpy edit(&f.view, &PvViewEdit::editPageProperties);
    f.doubleClick(f.at(header));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.first().first().value<Pv::PageArea>(), Pv::AreaHeader);
}

void TestViewInput::doubleClickSwitchesTools()
{
    Input f;
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 40));
    rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
    f.doubleClick(f.at(QPointF(120, 120)));
    QCOMPARE(f.view.tool(), Pv::ToolNode);
    // The same double click goes both ways: the first leads to ToolNode, the second back to
    // ToolTransform.
    f.doubleClick(f.at(QPointF(120, 120)));
    QCOMPARE(f.view.tool(), Pv::ToolTransform);

    PvItemText *text = f.addText(QStringLiteral("Pumpe"), QPointF(300, 100));
    // Three units in from the text's own origin, so the point falls on the item wherever it was
    // inserted.
    const QPoint onText = f.at(text->mapToScene(QPointF(3, 3)));
    f.doubleClick(onText);
    QCOMPARE(f.view.tool(), Pv::ToolEdit);
    f.doubleClick(onText, Qt::ControlModifier);
    QCOMPARE(f.view.tool(), Pv::ToolTransform);
}

void TestViewInput::contextMenus()
{
    Input f;
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 40));
    rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
    QSignalSpy item(&f.view, &PvViewEdit::showContextItemMenu);
    QSignalSpy node(&f.view, &PvViewEdit::showContextNodeMenu);
    QSignalSpy fallback(&f.view, &PvViewEdit::showContextDefaultMenu);
    f.contextMenu(f.at(QPointF(120, 120)));
    QCOMPARE(item.count(), 1);
    f.contextMenu(f.at(QPointF(400, 300)));
    QCOMPARE(fallback.count(), 1);
    // The expected area is asked of the page instead of being written down, so the test doesn't
    // depend on the page layout.
    QCOMPARE(fallback.first().first().value<Pv::PageArea>(), f.page->regionAt(QPointF(400, 300)));
    // The text tools ask for the edit menu only while a text is being edited.
    f.view.setTool(Pv::ToolEdit);
    // The same point gave the item menu before. Now the default menu count goes from 1 to 2 and
    // the item count stays at 1.
    f.contextMenu(f.at(QPointF(120, 120)));
    QCOMPARE(fallback.count(), 2);
    QCOMPARE(item.count(), 1);
    QCOMPARE(node.count(), 0);
}

void TestViewInput::rightClickEndsTheCurve()
{
    Input f;
    f.view.setTool(Pv::ToolCurve);
    QSignalSpy fallback(&f.view, &PvViewEdit::showContextDefaultMenu);
    // With the curve tool the right click is used up by ending the curve: the tool becomes
    // ToolNode and no default menu is asked for.
    f.contextMenu(f.at(QPointF(400, 300)));
    QCOMPARE(f.view.tool(), Pv::ToolNode);
    QCOMPARE(fallback.count(), 0);
}

void TestViewInput::textUndoFirst()
{
    Input f;
    PvItemText *text = f.addText(QStringLiteral("ab"), QPointF(100, 50));
    f.addRect(QPointF(300, 300), QSizeF(10, 10));
    // One document step to keep apart from the text's own.
    f.view.selectItem(text);
    // Moves the selected text and so puts one step on the document's stack. Its index must stay at
    // 1 through the text undo and redo below.
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(f.steps(), 1);
    f.view.selectItem(text);
    f.view.setTool(Pv::ToolEdit);
    QCOMPARE(f.view.textEditItem(), text);
    f.type(QStringLiteral("cd"));
    QVERIFY(text->canUndo());
    f.view.undo();
    QCOMPARE(f.view.textEditItem(), text);
    QCOMPARE(f.stack()->index(), 1);
    // How much one text undo takes back is left open; it only has to change the typed text. The
    // redo must then restore all of "abcd".
    QVERIFY(text->textDocument()->toPlainText() != QStringLiteral("abcd"));
    f.view.redo();
    QCOMPARE(text->textDocument()->toPlainText(), QStringLiteral("abcd"));
    QCOMPARE(f.stack()->index(), 1);
}

void TestViewInput::escapeEndsTextEditing()
{
    Input f;
    PvItemText *text = f.addText(QStringLiteral("ab"), QPointF(100, 50));
    f.view.selectItem(text);
    f.view.setTool(Pv::ToolEdit);
    QCOMPARE(f.view.textEditItem(), text);
    // One Escape has to end three things: the editor, the item in progress and the selection.
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QVERIFY(!f.view.textEditItem());
    QVERIFY(!f.view.itemInProgress());
    QVERIFY(f.view.selectedItems().isEmpty());
}

void TestViewInput::copyWhileEditingCopiesTheText()
{
    Input f;
    PvItemText *text = f.addText(QStringLiteral("Pumpe P-101"), QPointF(100, 50));
    f.view.selectItem(text);
    f.view.setTool(Pv::ToolEdit);
    QVERIFY(f.view.textEditItem());
    // textCursor() returns a copy, so the selection takes effect only once the cursor is set back.
    // Positions 0 to 5 cover "Pumpe" and leave out " P-101".
    QTextCursor cursor = text->textControl()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    text->textControl()->setTextCursor(cursor);
    QVERIFY(f.view.copySelection());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Pumpe"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/plen-vo")));
}

void TestViewInput::curCharWithoutEditing()
{
    Input f;
    // With no text in editing the answer is the null character.
    QCOMPARE(f.view.curChar(), QChar(0));
}

PV_TEST_MAIN(TestViewInput)
#include "tst_viewinput.moc"
