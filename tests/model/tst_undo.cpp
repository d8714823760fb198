/*
 * Runs a small value-swapping command through PvUndoManager and checks the box value, the step
 * count and the undo and redo texts it leaves behind. A command built while a macro is open
 * becomes that macro's child through the static PvCommand::openMacro. It takes effect when the
 * outermost macro closes, and the whole macro then counts as one step. A command pushed with no
 * macro open takes effect at once. The manager and the static have to agree on which macro is
 * open.
 */
#include "PvTest.h"

#include "PvCommand.h"
#include "PvOpenMacroScope.h"
#include "PvRegisteredObject.h"
#include "PvUndoManager.h"

#include <QUndoStack>

#include <stdexcept>

namespace {

// A registered object with one value, standing in for an item or a layer.
class Box : public PvRegisteredObject
{
public:
    int value = 0;
};

// Exchanges the box's value with the stored one. "Delayed" commands store the value from before
// an interactive change and do nothing at their first redo; the others carry the new value.
class SetValueCommand : public PvCommand
{
public:
    // Holds the box by id instead of by pointer: restore and hasEffect look it up anew and cope
    // with a null result.
    SetValueCommand(Box *box, int value, int commandId, bool delayed = false)
        : m_boxId(box->id()), m_value(value), m_id(commandId), m_delayed(delayed)
    {
        // The base constructor has already run, so macro() tells whether this command became a
        // macro's child.
        if (!macro())
            setText(QStringLiteral("Wert ändern"));
    }
    // QUndoStack never merges commands with id -1, so the tests pass -1 for changes that must stay
    // apart and 1 for moves.
    int id() const override { return m_id; }
    // Nothing is taken over from the other command. With moves from 10 to 11 to 12 this one stores
    // 10, the newer one 11, and the box already holds 12; the swap on undo puts 10 into the box
    // and keeps 12 here for redo.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *command = dynamic_cast<const SetValueCommand *>(other);
        return command && command->id() == id() && command->macroNumber() == macroNumber()
               && command->m_boxId == m_boxId;
    }
    // The stored value is the target of a plain command but the starting value of a delayed one,
    // where equality means that the change has been taken back.
    bool hasEffect() const override
    {
        const auto *box = static_cast<Box *>(PvRegisteredObject::object(m_boxId));
        return box && box->value != m_value;
    }
    // A swap is its own inverse, so undo and redo share it: 0 in the box and 5 in here become 5
    // and 0, and the next call turns them round again.
    void restore() override
    {
        if (auto *box = static_cast<Box *>(PvRegisteredObject::object(m_boxId)))
            std::swap(box->value, m_value);
    }
    void undo() override { restore(); }
    void redo() override
    {
        // QUndoStack calls redo when a command is pushed. The box has its new value by then, and a
        // swap would put the old one back.
        if (m_delayed && !m_done) {
            m_done = true;
            return;
        }
        restore();
    }

private:
    int m_boxId;
    int m_value;
    int m_id;
    bool m_delayed;
    bool m_done = false;
};

// An interactive move: the box is changed first, then the command with the old value is pushed.
void move(PvUndoManager &manager, Box &box, int to, bool checkEffect = true)
{
    // The old value has to be read before the next line overwrites it.
    auto *command = new SetValueCommand(&box, box.value, 1, true);
    box.value = to;
    manager.push(command, checkEffect);
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void emptyMacroLeavesNoStep();
    void macroIsOneStepInReverseOrder();
    void newStateCommandAppliesWhenMacroCloses();
    void movesOutsideMacrosMerge();
    void moveBackToStartIsDroppedSilently();
    void repeatedMergeableActionMerges();
    void otherActionBetweenStopsMerging();
    void nestedMacroStaysInParent();
    void macroLeftOpenByUndoIsDropped();
    void undoWithoutStackDoesNothing();
    void undoLimit();
    void openMacroScopeRestoresOnEveryExit();
};

void TestUndo::emptyMacroLeavesNoStep()
{
    PvUndoManager manager;
    manager.beginMacro(nullptr, QStringLiteral("Nichts"), false);
    manager.endMacro();
    QCOMPARE(manager.stack()->count(), 0);
    QVERIFY(manager.undoText().isEmpty());
    QCOMPARE(PvCommand::openMacro, nullptr);
}

// Closing the macro takes the box from 0 to 5 to 7, leaving 0 stored in the first command and 5 in
// the second. Undo has to start with the second: in push order the box would end at 5 instead of
// 0.
void TestUndo::macroIsOneStepInReverseOrder()
{
    PvUndoManager manager;
    Box box;
    manager.beginMacro(nullptr, QStringLiteral("Zweimal"), false);
    auto *first = new SetValueCommand(&box, 5, -1);
    auto *second = new SetValueCommand(&box, 7, -1);
    QVERIFY(first->text().isEmpty()); // inside a macro the macro's text names the action
    QVERIFY(manager.push(first));
    QVERIFY(manager.push(second));
    QCOMPARE(box.value, 0);
    manager.endMacro();
    QCOMPARE(box.value, 7);
    QCOMPARE(manager.stack()->count(), 1);
    QCOMPARE(manager.undoText(), QStringLiteral("Zweimal"));
    QVERIFY(manager.undo());
    QCOMPARE(box.value, 0);
    QVERIFY(manager.redo());
    QCOMPARE(box.value, 7);
}

void TestUndo::newStateCommandAppliesWhenMacroCloses()
{
    PvUndoManager manager;
    Box box;
    manager.push(new SetValueCommand(&box, 3, -1));
    QCOMPARE(box.value, 3);
    QCOMPARE(manager.undoText(), QStringLiteral("Wert ändern"));
    manager.beginMacro(nullptr, QStringLiteral("Füllung ändern"), false);
    manager.push(new SetValueCommand(&box, 4, -1));
    QCOMPARE(box.value, 3);
    manager.endMacro();
    QCOMPARE(box.value, 4);
}

void TestUndo::movesOutsideMacrosMerge()
{
    PvUndoManager manager;
    Box box;
    box.value = 10;
    move(manager, box, 11);
    move(manager, box, 12);
    QCOMPARE(manager.stack()->count(), 1);
    manager.undo();
    QCOMPARE(box.value, 10);
    manager.redo();
    QCOMPARE(box.value, 12);
}

// The second move merges into the first, which stores 0 while the box is back at 0, so hasEffect
// turns false.
void TestUndo::moveBackToStartIsDroppedSilently()
{
    PvUndoManager manager;
    Box box;
    move(manager, box, 1);
    move(manager, box, 0);
    QCOMPARE(box.value, 0);
    QVERIFY(manager.silentUndo());
    QCOMPARE(manager.stack()->index(), 0);
    QVERIFY(manager.redoText().isEmpty());
    QVERIFY(manager.undoText().isEmpty());
}

// The merged step keeps the starting values of the first macro, so one undo leads back to 0 and 0,
// not to 2 and 20.
void TestUndo::repeatedMergeableActionMerges()
{
    PvUndoManager manager;
    Box a;
    Box b;
    for (int step = 1; step <= 3; ++step) {
        manager.beginMacro(nullptr, QStringLiteral("Position ändern"), true);
        move(manager, a, step, false);
        move(manager, b, 10 * step, false);
        manager.endMacro();
    }
    QCOMPARE(manager.stack()->count(), 1);
    QCOMPARE(a.value, 3);
    QCOMPARE(b.value, 30);
    manager.undo();
    QCOMPARE(a.value, 0);
    QCOMPARE(b.value, 0);
}

// The third macro has the text and flag of the first, but another step lies between them. Its move
// stored 2, which is where undo leads.
void TestUndo::otherActionBetweenStopsMerging()
{
    PvUndoManager manager;
    Box box;
    manager.beginMacro(nullptr, QStringLiteral("Position ändern"), true);
    move(manager, box, 1, false);
    manager.endMacro();
    manager.beginMacro(nullptr, QStringLiteral("Linie ändern"), false);
    manager.push(new SetValueCommand(&box, 2, -1));
    manager.endMacro();
    manager.beginMacro(nullptr, QStringLiteral("Position ändern"), true);
    move(manager, box, 3, false);
    manager.endMacro();
    QCOMPARE(manager.stack()->count(), 3);
    manager.undo();
    QCOMPARE(box.value, 2);
}

void TestUndo::nestedMacroStaysInParent()
{
    PvUndoManager manager;
    Box box;
    manager.beginMacro(nullptr, QStringLiteral("Außen"), false);
    PvCommand *outer = manager.currentMacro();
    manager.beginMacro(nullptr, QStringLiteral("Innen"), false);
    manager.push(new SetValueCommand(&box, 9, -1));
    manager.endMacro();
    // The static decides the parent of the next command, so closing the inner macro has to set it
    // back along with the manager's own pointer.
    QCOMPARE(manager.currentMacro(), outer);
    QCOMPARE(PvCommand::openMacro, outer);
    manager.endMacro();
    QCOMPARE(manager.stack()->count(), 1);
    QCOMPARE(manager.undoText(), QStringLiteral("Außen"));
    QCOMPARE(box.value, 9);
}

void TestUndo::macroLeftOpenByUndoIsDropped()
{
    PvUndoManager manager;
    Box box;
    manager.push(new SetValueCommand(&box, 1, -1));
    manager.beginMacro(nullptr, QStringLiteral("Offen"), false);
    // Needs no push to join the open macro. It is dropped with the macro before it ever ran, so
    // undo only takes back the 1 pushed earlier.
    new SetValueCommand(&box, 2, -1);
    manager.undo(); // orphans the open macro
    QCOMPARE(PvCommand::openMacro, nullptr);
    QCOMPARE(box.value, 0);
    manager.beginMacro(nullptr, QStringLiteral("Neu"), false);
    manager.push(new SetValueCommand(&box, 3, -1));
    manager.endMacro();
    QCOMPARE(box.value, 3);
    QCOMPARE(manager.undoText(), QStringLiteral("Neu"));
}

void TestUndo::undoWithoutStackDoesNothing()
{
    PvUndoManager manager;
    QVERIFY(!manager.undo());
    QVERIFY(!manager.redo());
    QVERIFY(manager.undoText().isEmpty());
    QVERIFY(manager.redoText().isEmpty());
}

void TestUndo::undoLimit()
{
    PvUndoManager manager;
    Box box;
    for (int i = 1; i <= 1005; ++i)
        manager.push(new SetValueCommand(&box, i, -1));
    // The oldest five commands are gone; undoing all the rest would end at 5, the value stored by
    // the sixth.
    QCOMPARE(manager.stack()->count(), 1000);
    QCOMPARE(manager.stack()->undoLimit(), 1000);
}

// A hand-written save and restore of the open macro stayed set when building a child threw.
void TestUndo::openMacroScopeRestoresOnEveryExit()
{
    // Both are built while openMacro is null. With outer already open, inner would become its
    // child, and QUndoCommand deletes its children.
    PvCommand outer;
    PvCommand inner;
    PvCommand::openMacro = &outer;
    try {
        const PvOpenMacroScope scope(&inner);
        QCOMPARE(PvCommand::openMacro, &inner);
        {
            // A null scope suspends the parent, and leaving it brings back inner, the value before
            // it, not outer.
            const PvOpenMacroScope nested(nullptr);
            QCOMPARE(PvCommand::openMacro, nullptr);
        }
        QCOMPARE(PvCommand::openMacro, &inner);
        auto *child = new PvCommand;
        QCOMPARE(child->macro(), &inner);
        throw std::runtime_error("child failed");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(PvCommand::openMacro, &outer);
    QCOMPARE(inner.childCount(), 1);
    QCOMPARE(outer.childCount(), 0);
    // The static must not keep pointing at a local object once the test returns.
    PvCommand::openMacro = nullptr;
}

PV_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
