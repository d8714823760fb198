/*
 * Draws the tabs of the tab tool bars and trims their sizes, leaving everything else to the base
 * style. Qt calls the three overrides while it lays out and paints: sizeFromContents() and
 * subElementRect() adjust what the base style computed, whereas drawControl() replaces the base
 * drawing of the tab shape altogether. A shape is painted in layers, first the fill, then the
 * outline, then a faint inner highlight, each cut off at the foot by a clip. The style keeps no
 * state of its own, so what is drawn depends only on the option, the widget and the painter.
 */
#include "PvToolBarTabWidgetStyle.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

PvToolBarTabWidgetStyle::PvToolBarTabWidgetStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void PvToolBarTabWidgetStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (element != CE_TabBarTabShape) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    // The cast below relies on this test; without a proper tab option nothing is drawn. Each way
    // out from here on has to restore the painter saved above.
    if (!option || option->version < 3 || option->type != QStyleOption::SO_Tab) {
        painter->restore();
        return;
    }
    const auto *tab = static_cast<const QStyleOptionTab *>(option);

    const QColor outline = option->palette.color(QPalette::Window).darker(140);
    const bool rtlHorTabs = option->direction == Qt::RightToLeft
        && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth);
    const bool selected = option->state & State_Selected;
    // The tab at the right end has no neighbour to reach under. In a right-to-left row that is the
    // one at the Beginning, otherwise the one at the End. The others are widened to the right by
    // the overlap, for example from 40 to 41 pixels when it is 1.
    const bool lastTab = (!rtlHorTabs && tab->position == QStyleOptionTab::End)
        || (rtlHorTabs && tab->position == QStyleOptionTab::Beginning);
    const bool onlyOne = tab->position == QStyleOptionTab::OnlyOneTab;
    const int overlap = lastTab || onlyOne ? 0 : proxy()->pixelMetric(PM_TabBarTabOverlap, option, widget);
    QRect rect = option->rect.adjusted(0, 0, overlap, 0);

    painter->setPen(option->palette.color(QPalette::Window));
    painter->drawLine(0, 0, 0, 3);
    painter->setPen(QColor(255, 255, 255, 30));

    // Every shape is drawn as a tab on top, turned into place.
    QTransform turn;
    // PvToolBarTabWidget puts its tabs at the North, so they take the first case and are not
    // turned. For South the three steps amount to a vertical flip: in a rect of rows 0 to 19, row
    // 0 lands on 19 and row 19 on 0.
    switch (tab->shape) {
    case QTabBar::RoundedNorth:
        break;
    case QTabBar::RoundedSouth:
        turn.rotate(180);
        turn.translate(0, rect.top() - rect.bottom());
        turn.scale(-1, 1);
        painter->setTransform(turn, true);
        break;
    case QTabBar::RoundedWest:
        turn.rotate(270);
        turn.scale(-1, 1);
        painter->setTransform(turn, true);
        rect = rect.transposed();
        break;
    case QTabBar::RoundedEast:
        turn.rotate(90);
        turn.translate(0, rect.left() - rect.right());
        painter->setTransform(turn, true);
        rect = rect.transposed();
        break;
    default:
        // Restored first, so that the common style paints the triangular shapes without the pen
        // set here.
        painter->restore();
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }

    painter->setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing, a one-pixel line on whole coordinates would spread over two pixel rows;
    // the half pixel centres it on one.
    painter->translate(0.5, 0.5);
    const QColor frame = option->palette.color(QPalette::Window);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    QLinearGradient outlineGradient(rect.topLeft(), rect.bottomLeft());
    QPen outlinePen(outline.lighter(110), 1);
    if (selected) {
        fill.setColorAt(0, frame);
        fill.setColorAt(1, frame);
        outlineGradient.setColorAt(1, outline);
        outlinePen = QPen(QBrush(outlineGradient), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    } else {
        fill.setColorAt(0, frame.darker(106));
        fill.setColorAt(0.85, frame.darker(106));
        fill.setColorAt(1, frame.darker(122));
    }

    // An unselected tab starts two pixels lower than the selected one. The box reaches below the
    // rect so that the clip cuts off its lower rounded corners and leaves the foot open: for a
    // selected tab in rows 0 to 19 the box spans 1 to 21, while the fill clip ends at 18.
    const QRect drawRect = rect.adjusted(0, selected ? 1 : 3, 0, 3);
    painter->setPen(Qt::NoPen);
    painter->setClipRect(rect.adjusted(-1, -1, 1, selected ? -1 : -3));
    painter->setBrush(fill);
    painter->drawRoundedRect(drawRect.adjusted(0, 0, -1, -1), 2, 2);

    painter->setPen(outlinePen);
    painter->setBrush(Qt::NoBrush);
    // Replaces the clip of the fill; for the selected tab it ends one row higher.
    painter->setClipRect(rect.adjusted(-1, -1, 1, selected ? -2 : -3));
    painter->drawRoundedRect(drawRect.adjusted(0, 0, -1, -1), 2, 2);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QColor(255, 255, 255, 30));
    painter->drawRoundedRect(drawRect.adjusted(1, 1, -2, -2), 2, 2);

    if (selected) {
        const QColor shine(255, 255, 255, 30);
        painter->fillRect(rect.right() - 2, rect.bottom() - 1, 1, 1, shine);
        painter->fillRect(rect.left(), rect.bottom() - 1, 1, 1, shine);
        painter->fillRect(rect.right() - 1, rect.bottom() - 1, 1, 1, shine);
    }
    painter->setClipping(false);
    painter->restore();
}

// setTop() leaves the bottom edge where it was, so the corner area changes its height instead of
// moving.
QRect PvToolBarTabWidgetStyle::subElementRect(SubElement element, const QStyleOption *option,
                                              const QWidget *widget) const
{
    QRect result = QProxyStyle::subElementRect(element, option, widget);
    // The lock button in the corner lines up with the tabs' top edge.
    if (element == SE_TabWidgetRightCorner)
        result.setTop(-1);
    return result;
}

QSize PvToolBarTabWidgetStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                                const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab) {
        result.setHeight(result.height() - 3);
    } else if (type == CT_TabWidget) {
        // The floor of 50 applies after the cut: a height of 70 becomes 66, but 52 becomes 50 and
        // not 48.
        result.setWidth(result.width() - 4);
        result.setHeight(qMax(result.height() - 4, 50));
    }
    return result;
}
