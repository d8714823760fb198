#pragma once

#include "PvView.h"

#include <QPointer>

// Makes a view the current view (an edit view also the current edit view) for the lifetime of
// the scope, so that no early return or exception leaves it current. A null view changes
// nothing. Should the view be deleted inside the scope, the views current before it still come
// back at its end.
class PvCurrentViewScope
{
public:
    explicit PvCurrentViewScope(PvView *view)
        : m_view(view)
        , m_pushed(view != nullptr)
    {
        if (m_pushed)
            view->pushCurrentView();
    }
    ~PvCurrentViewScope()
    {
        if (!m_pushed)
            return;
        if (m_view)
            m_view->popCurrentView();
        else
            PvView::restoreCurrentViews();
    }
    Q_DISABLE_COPY(PvCurrentViewScope)

private:
    QPointer<PvView> m_view;
    bool m_pushed;
};
