#pragma once

#include "PvToolBarTabWidget.h"

#include <QFont>
#include <QHash>
#include <QToolBar>

// A main-window tool bar. Widgets placed through it are entered in a table of their actions, so
// that the refreshes can show and hide a widget by the widget alone, together with the spacer that
// follows it; a bar may also hold pages of tabs, each page a bar of its own.
class PvToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit PvToolBar(QWidget *parent = nullptr);

    // QToolBar::addWidget, and the widget's action goes into the table.
    QAction *addWidget(QWidget *widget);
    // A fixed size-by-size spacer label; it follows the visibility of the action before it.
    QAction *addLabel(int size);
    // A separator framed by a 2 x 2 and a 1 x 1 spacer label, all three in one action group;
    // returns the separator.
    QAction *addGroup();
    // A new page of tabs; the first call creates the tab widget. Adding a page emits nothing.
    PvToolBar *addTab(const QIcon &icon, const QString &text, const QString &toolTip);

    // Null for a widget that was not placed through the bar.
    QAction *actionForWidget(QWidget *widget) const { return m_widgetActions.value(widget); }
    // Nothing when the widget is not in the table.
    void setWidgetVisible(QWidget *widget, bool visible);
    // False when the widget is not in the table.
    bool isWidgetVisible(QWidget *widget) const;
    // Shows or hides the action and the actions that are its children (the spacers after it).
    static void setActionVisible(QAction *action, bool visible);

    // Icon size, buttons with or without text and the (compact) font, for the bar and its pages;
    // the current page stays and no currentChanged is emitted. Asked again for the style it
    // already has, the bar does nothing.
    void restyle(const QSize &iconSize, bool showText, bool smallText);

    PvToolBarTabWidget *tabWidget() const { return m_tabWidget; }
    // Set while the main window changes the current tab page itself.
    bool updating() const { return m_updating; }
    void setUpdating(bool on) { m_updating = on; }

    // Enters a widget placed by other means (QToolBar::insertWidget, a cast to QToolBar).
    void widgetActionHash(QWidget *widget, QAction *action) { m_widgetActions.insert(widget, action); }

signals:
    void currentChanged(int index);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PvToolBarTabWidget *m_tabWidget = nullptr;
    QHash<QWidget *, QAction *> m_widgetActions;
    bool m_updating = false;
    // What the last restyle applied: restyling a shown window lays out every button again.
    struct Style
    {
        QSize iconSize;
        bool showText = false;
        bool smallText = false;
        Qt::Orientation orientation = Qt::Horizontal;
        QFont font;
        int buttons = -1;
        bool operator==(const Style &other) const;
    };
    Style m_style;
};
