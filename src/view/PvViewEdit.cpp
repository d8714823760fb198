#include "PvViewEdit.h"

PvViewEdit *PvViewEdit::s_currentEditView = nullptr;
QList<PvViewEdit *> PvViewEdit::s_editViewStack;

PvViewEdit::PvViewEdit(QWidget *parent)
    : PvView(parent)
{
}

PvViewEdit::~PvViewEdit()
{
    if (s_currentEditView == this)
        s_currentEditView = nullptr;
    for (PvViewEdit *&entry : s_editViewStack) {
        if (entry == this)
            entry = nullptr;
    }
}

void PvViewEdit::pushCurrentView()
{
    PvView::pushCurrentView();
    s_editViewStack.append(s_currentEditView);
    s_currentEditView = this;
}

void PvViewEdit::popCurrentView()
{
    PvView::popCurrentView();
    if (!s_editViewStack.isEmpty())
        s_currentEditView = s_editViewStack.takeLast();
}
