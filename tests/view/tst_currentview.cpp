#include "PvTest.h"

#include "PvViewEdit.h"

class TestCurrentView : public QObject
{
    Q_OBJECT
private slots:
    void nullWithoutPush();
    void nestedPushesRestoreInReverse();
    void deletedViewIsNeverCurrent();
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

PV_TEST_MAIN(TestCurrentView)
#include "tst_currentview.moc"
