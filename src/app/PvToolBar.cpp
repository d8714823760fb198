/*
 * Builds, styles and paints the tool bars, both plain ones and those that hold tabs. The add
 * methods place the widgets, and m_widgetActions keeps the action of a widget placed through
 * addWidget() for the visibility methods to look up. With tabs, a bar contains a tab widget whose
 * pages are bars of this class again: restyle() therefore calls itself on the pages, while
 * paintEvent() climbs from a page to its owner. Buttons have to be in place before restyle() runs,
 * because it sizes only those it finds.
 */
#include "PvToolBar.h"

#include "PvToolBarTabWidget.h"
#include "PvToolButton.h"

#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolBar>
#include <QTabBar>

PvToolBar::PvToolBar(QWidget *parent)
    : QToolBar(parent)
{
}

// QToolBar::addWidget() is not virtual, so a call through a QToolBar pointer bypasses this method
// and leaves the table without an entry; widgetActionHash() can add it afterwards.
QAction *PvToolBar::addWidget(QWidget *widget)
{
    QAction *action = QToolBar::addWidget(widget);
    m_widgetActions.insert(widget, action);
    return action;
}

// The parent link is what ties the spacer: setActionVisible() finds it among the children of the
// preceding action, and Qt deletes it together with that action.
QAction *PvToolBar::addLabel(int size)
{
    // Taken before the label goes in; afterwards last() would be the label's own action.
    const QList<QAction *> before = actions();
    auto *label = new QLabel(this);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    QAction *action = addWidget(label);
    // On an empty bar there is nothing the spacer could follow.
    if (!before.isEmpty())
        action->setParent(before.last());
    return action;
}

QAction *PvToolBar::addGroup()
{
    auto *group = new QActionGroup(this);
    // A QActionGroup is exclusive by default. Here it only gathers the three actions, which a
    // caller can reach through the separator's actionGroup().
    group->setExclusive(false);
    QAction *separator = QToolBar::addSeparator();
    group->addAction(separator);
    auto *leading = new QLabel(this);
    leading->setMinimumSize(2, 2);
    leading->setMaximumSize(2, 2);
    leading->setAlignment(Qt::AlignCenter);
    // Inserted through QToolBar directly, so unlike the trailing label this one gets no entry in
    // the table.
    group->addAction(QToolBar::insertWidget(separator, leading));
    auto *trailing = new QLabel(this);
    trailing->setMinimumSize(1, 1);
    trailing->setMaximumSize(1, 1);
    trailing->setAlignment(Qt::AlignCenter);
    group->addAction(addWidget(trailing));
    return separator;
}

PvToolBar *PvToolBar::addTab(const QIcon &icon, const QString &text, const QString &toolTip)
{
    if (!m_tabWidget) {
        m_tabWidget = new PvToolBarTabWidget(this);
        connect(m_tabWidget, &QTabWidget::currentChanged, this, &PvToolBar::currentChanged);
        addWidget(m_tabWidget);
    }
    // The first page moves the current index from -1 to 0, which would emit currentChanged. The
    // earlier blocking state is put back afterwards, not simply cleared, so that a block set by
    // the caller stays in force.
    const bool blocked = m_tabWidget->blockSignals(true);
    auto *page = new PvToolBar(this);
    m_tabWidget->addTab(page, icon, text);
    m_tabWidget->setTabToolTip(m_tabWidget->count() - 1, toolTip);
    m_tabWidget->blockSignals(blocked);
    return page;
}

void PvToolBar::setWidgetVisible(QWidget *widget, bool visible)
{
    if (QAction *action = m_widgetActions.value(widget))
        setActionVisible(action, visible);
}

bool PvToolBar::isWidgetVisible(QWidget *widget) const
{
    // This is the action's own flag, not what is on screen: a widget on a page that is not current
    // can still count as visible.
    const QAction *action = m_widgetActions.value(widget);
    return action && action->isVisible();
}

void PvToolBar::setActionVisible(QAction *action, bool visible)
{
    if (!action)
        return;
    action->setVisible(visible);
    // Only direct children are visited. Of two labels added in a row the second is a child of the
    // first, so it is not reached from the action before them.
    for (QObject *child : action->children()) {
        if (auto *spacer = qobject_cast<QAction *>(child))
            spacer->setVisible(visible);
    }
}

bool PvToolBar::Style::operator==(const Style &other) const
{
    return iconSize == other.iconSize && showText == other.showText && smallText == other.smallText
           && orientation == other.orientation && font == other.font && buttons == other.buttons;
}

void PvToolBar::restyle(const QSize &iconSize, bool showText, bool smallText)
{
    // The buttons of the pages count, so that a button added since is styled as well.
    const Style wanted{iconSize, showText, smallText, orientation(), QApplication::font(),
                       int(findChildren<QToolButton *>().size())};
    // The stored button count starts at -1, which no real count equals, so the first call gets
    // through. The bar's actual icon size is compared too, since setIconSize() can change it
    // without touching m_style.
    if (wanted == m_style && this->iconSize() == iconSize)
        return;
    m_style = wanted;
    QToolBar::setIconSize(iconSize);
    if (QLayout *barLayout = layout()) {
        barLayout->setContentsMargins(0, 0, 0, 0);
        barLayout->setSpacing(0);
    }
    const bool horizontal = orientation() == Qt::Horizontal;
    if (m_tabWidget)
        setContentsMargins(0, 0, 0, 0);
    else if (horizontal)
        setContentsMargins(0, 0, 0, 1);
    else
        setContentsMargins(0, 0, 1, 0);
    const Qt::ToolButtonStyle style = showText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    setToolButtonStyle(style);

    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStretch(87);
    // Four fifths of the real pixel size, rounded up in integers: 13 gives 56 / 5 = 11, and 15
    // gives 64 / 5 = 12. QFontInfo supplies pixels even when the font was set in points.
    if (smallText)
        font.setPixelSize((4 * QFontInfo(font).pixelSize() + 4) / 5);

    const QObjectList kids = children();
    for (QObject *child : kids) {
        // The order of the casts matters: a child caught here does not reach the general
        // QToolButton branch, which sets no fixed width. With 24-pixel icons and no text the
        // minimum is 42 x 36.
        if (auto *button = qobject_cast<PvToolButton *>(child)) {
            button->setContentsMargins(0, 0, 0, 0);
            button->setToolButtonStyle(style);
            button->setFont(font);
            if (showText)
                button->setFixedWidth(smallText ? 40 : 50);
            else
                button->setMinimumWidth(iconSize.width() + 18);
            button->setMinimumHeight(iconSize.height() + 12);
        } else if (auto *button = qobject_cast<QToolButton *>(child)) {
            button->setContentsMargins(0, 0, 0, 0);
            button->setToolButtonStyle(style);
            button->setFont(font);
            if (!showText)
                button->setMinimumWidth(iconSize.width() + (horizontal ? 12 : 10));
            button->setMinimumHeight(iconSize.height() + 12);
        } else if (auto *tabs = qobject_cast<PvToolBarTabWidget *>(child)) {
            // Each page is laid out while it is current, so the pages are visited one by one
            // without telling the main window that the page changed.
            const bool blocked = tabs->blockSignals(true);
            tabs->tabBar()->setFont(font);
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (auto *page = qobject_cast<PvToolBar *>(tabs->widget(i))) {
                    tabs->setCurrentIndex(i);
                    page->restyle(iconSize, showText, smallText);
                }
            }
            // Must come before the signals are released, or going back to the user's page would be
            // reported as a change.
            tabs->setCurrentIndex(current);
            tabs->blockSignals(blocked);
        }
    }
    adjustSize();
}

void PvToolBar::paintEvent(QPaintEvent *)
{
    QStyleOptionToolBar option;
    initStyleOption(&option);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool horizontal = orientation() == Qt::Horizontal;

    // A page sits in the stack of a tab widget whose parent is the owning bar.
    QToolBar *owner = nullptr;
    if (QWidget *stack = parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            owner = qobject_cast<QToolBar *>(tabs->parentWidget());
    }
    const QList<QAction *> barActions = actions();
    // Only the first action is examined, so a bar is painted as one with tabs only if the tab
    // widget was placed before anything else.
    const bool hasTabs = !barActions.isEmpty() && qobject_cast<QTabWidget *>(widgetForAction(barActions.first()));

    // The extent in pixels under an object-bounding mode puts only the start of the ramp on the
    // bar, which leaves it almost flat in the window colour.
    QLinearGradient gradient(0, 0, horizontal ? 0 : w, horizontal ? h : 0);
    // In this mode the end point counts in multiples of the filled rectangle: for a horizontal bar
    // 30 pixels high the ramp is 900 pixels long, and the bar shows its first thirtieth.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    const QColor window = palette().color(QPalette::Window);
    gradient.setColorAt(0, window);
    gradient.setColorAt(0.5, window.darker(106));
    painter.fillRect(rect(), gradient);

    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, h - 1, w, h - 1);
    if (!hasTabs) {
        painter.drawLine(0, 0, 0, h - 1);
        painter.drawLine(0, h - 1, w, h - 1);
        if (owner && owner->isFloating())
            painter.drawLine(w - 1, 0, w - 1, h);
    } else if (isFloating()) {
        painter.drawLine(0, 0, 0, h);
        painter.drawLine(0, 0, w, 0);
        painter.drawLine(w - 1, 0, w - 1, h);
    }

    // QToolBar::paintEvent() is not called, so the handle has to be drawn here.
    if (style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).isValid())
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);

    if ((hasTabs && isMovable()) || (owner && owner->isMovable())) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(w - 1, 0, w - 1, h);
    }
}
