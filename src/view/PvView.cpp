#include "PvView.h"

PvView *PvView::s_currentView = nullptr;
QList<PvView *> PvView::s_viewStack;

PvView::PvView(QWidget *parent)
    : QGraphicsView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFrameStyle(QFrame::Box);
}

PvView::~PvView()
{
    // A view must never stay current after it is gone.
    if (s_currentView == this)
        s_currentView = nullptr;
    for (PvView *&entry : s_viewStack) {
        if (entry == this)
            entry = nullptr;
    }
}

void PvView::pushCurrentView()
{
    s_viewStack.append(s_currentView);
    s_currentView = this;
}

void PvView::popCurrentView()
{
    if (!s_viewStack.isEmpty())
        s_currentView = s_viewStack.takeLast();
}
