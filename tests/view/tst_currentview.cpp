/*
 * Checks which view the static lookups PvView::currentView() and PvViewEdit::currentEditView()
 * report while views are pushed, popped and deleted. The first tests push and pop by hand or not
 * at all; the later ones add deletion and PvCurrentViewScope, which makes a view current for its
 * own lifetime. The lookups are static, so a test that left a view pushed would disturb the ones
 * after it.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvViewEdit.h"

#include <stdexcept>

class TestCurrentView : public QObject
{
    Q_OBJECT
private slots:
    void nullWithoutPush();
    void nestedPushesRestoreInReverse();
    void deletedViewIsNeverCurrent();
    void scopeRestoresOnEveryExit();
    void viewDeletedInsideItsScope();
    void viewDeletedByItsOwnEvent();
};

void TestCurrentView::nullWithoutPush()
{
    QCOMPARE(PvView::currentView(), nullptr);
    QCOMPARE(PvViewEdit::currentEditView(), nullptr);
}

void TestCurrentView::nestedPushesRestoreInReverse()
{
    PvViewEdit edit;
    PvView preview;
    edit.pushCurrentView();
    QCOMPARE(PvView::currentView(), &edit);
    QCOMPARE(PvViewEdit::currentEditView(), &edit);
    // A preview view paints inside an edit: it becomes current, the edit view stays the edit view.
    preview.pushCurrentView();
    QCOMPARE(PvView::currentView(), &preview);
    QCOMPARE(PvViewEdit::currentEditView(), &edit);
    preview.popCurrentView();
    QCOMPARE(PvView::currentView(), &edit);
    edit.popCurrentView();
    QCOMPARE(PvView::currentView(), nullptr);
    QCOMPARE(PvViewEdit::currentEditView(), nullptr);
}

void TestCurrentView::deletedViewIsNeverCurrent()
{
    auto *edit = new PvViewEdit;
    edit->pushCurrentView();
    delete edit;
    QCOMPARE(PvView::currentView(), nullptr);
    QCOMPARE(PvViewEdit::currentEditView(), nullptr);
}

void TestCurrentView::scopeRestoresOnEveryExit()
{
    PvViewEdit edit;
    PvView preview;
    {
        PvCurrentViewScope outer(&edit);
        // The exception leaves the block before its closing brace, so the restore has to come from
        // the destructor of inner during unwinding.
        try {
            PvCurrentViewScope inner(&preview);
            QCOMPARE(PvView::currentView(), &preview);
            QCOMPARE(PvViewEdit::currentEditView(), &edit);
            throw std::runtime_error("unwinding");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(PvView::currentView(), &edit);
        // A null view changes nothing, now or at its end.
        {
            PvCurrentViewScope none(nullptr);
            QCOMPARE(PvView::currentView(), &edit);
        }
        QCOMPARE(PvViewEdit::currentEditView(), &edit);
    }
    QCOMPARE(PvView::currentView(), nullptr);
    QCOMPARE(PvViewEdit::currentEditView(), nullptr);
}

void TestCurrentView::viewDeletedInsideItsScope()
{
    PvViewEdit edit;
    // Declared after edit, so it is destroyed first and ends while its view still exists.
    PvCurrentViewScope outer(&edit);
    {
        auto *other = new PvViewEdit;
        PvCurrentViewScope inner(other);
        delete other;
        // While inner is still open the lookup gives null and does not fall back to edit; that
        // view returns when inner ends.
        QCOMPARE(PvViewEdit::currentEditView(), nullptr);
    }
    // The views current before the deleted one are back.
    QCOMPARE(PvView::currentView(), &edit);
    QCOMPARE(PvViewEdit::currentEditView(), &edit);
}

// Regression: a view deleted by its own deferred-delete event was popped afterwards, a call
// into the freed view.
void TestCurrentView::viewDeletedByItsOwnEvent()
{
    PvViewEdit edit;
    PvCurrentViewScope outer(&edit);
    QPointer<PvViewEdit> other = new PvViewEdit;
    other->deleteLater();
    // deleteLater() just posts an event and no event loop runs here, so the event is delivered by
    // hand. The QPointer turns null once the view is gone.
    QCoreApplication::sendPostedEvents(other, QEvent::DeferredDelete);
    QVERIFY(other.isNull());
    QCOMPARE(PvView::currentView(), &edit);
    QCOMPARE(PvViewEdit::currentEditView(), &edit);
}

PV_TEST_MAIN(TestCurrentView)
#include "tst_currentview.moc"
