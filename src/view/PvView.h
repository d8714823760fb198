#pragma once

#include <QGraphicsView>
#include <QList>

// Base of every view that shows one page. While a view paints, handles an event or edits on its
// behalf it is the program-wide current view, which items and page painting read for zoom,
// alignment and snapping. Pushes and pops always pair up; nested pushes restore in reverse order.
class PvView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PvView(QWidget *parent = nullptr);
    ~PvView() override;

    virtual void pushCurrentView();
    virtual void popCurrentView();

    // The view that is painting or hit-testing; null when no view is pushed.
    static PvView *currentView() { return s_currentView; }

    // Device pixels per scene unit; 1.0 is 101.6 dpi.
    double scale() const { return m_scale; }

protected:
    double m_dpi = 96.0;
    double m_scale = 96.0 / 101.6;

private:
    static PvView *s_currentView;
    static QList<PvView *> s_viewStack;
};
