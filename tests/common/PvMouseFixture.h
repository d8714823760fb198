#pragma once

#include "PvEditedDocument.h"
#include "PvItemRoundRect.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QtTest>

namespace PvTest {

// An edited document shown at 100 % in a visible view, with the page's snapping off so that
// points only round to the pixel raster, and gestures sent to the viewport at scene points. The
// pointer follows every event, as the view reads it for autoscrolling.
struct MouseFixture : EditedDocument
{
    MouseFixture()
    {
        view.resize(800, 600);
        view.show();
        exposed = QTest::qWaitForWindowExposed(&view);
        view.setDpi(101.6);
        page->settings().snapEnabled = false;
        view.centerOn(200.0, 150.0);
        QCursor::setPos(view.viewport()->mapToGlobal(QPoint(400, 300)));
    }

    // A filled rectangle of the given size with its top-left corner at the scene point.
    PvItemRoundRect *addRect(const QPointF &topLeft, const QSizeF &size)
    {
        auto *rect = new PvItemRoundRect(QPointF(size.width(), size.height()), 0.0);
        rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        rect->setBrush(PvBrush(Qt::yellow));
        view.insertItem(rect, topLeft);
        return rect;
    }

    bool exposed = false;

    QPoint at(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }

    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QWidget *viewport = view.viewport();
        QCursor::setPos(viewport->mapToGlobal(pos));
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }
    void hover(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, modifiers);
    }
    void press(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, pos, button, button, modifiers);
    }
    void moveTo(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void release(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
    }
    // Hover, press, two moves and release, as a hand makes them.
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        hover(from, modifiers);
        press(from, modifiers);
        moveTo((from + to) / 2, modifiers);
        moveTo(to, modifiers);
        release(to, modifiers);
    }
    void click(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        hover(pos, modifiers);
        press(pos, modifiers);
        release(pos, modifiers);
    }
    QString lastStepText() const { return steps() ? step(steps() - 1)->text() : QString(); }
};

// The geometric rectangle of an item in the scene, as the user sees its outline.
inline QRectF sceneBox(const PvItem *item)
{
    return item->mapToScene(item->geometryRect()).boundingRect();
}

} // namespace PvTest
