#pragma once

#include <QHash>
#include <QToolBar>

class QTabWidget;

// A main-window tool bar. Widgets added to it are entered in a table of their actions, so that the
// refreshes can show and hide a widget by the widget alone; a bar may also hold pages of tabs.
class PvToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit PvToolBar(QWidget *parent = nullptr);

    // A separator framed by two small spacer labels, all three in one action group.
    QAction *addGroup();
    // A fixed size-by-size spacer label; it follows the visibility of the action before it.
    QAction *addLabel(int size);
    // Enters a widget and the action QToolBar::addWidget returned for it.
    void widgetActionHash(QWidget *widget, QAction *action);
    QAction *actionOfWidget(QWidget *widget) const { return m_widgetActions.value(widget); }

    // Shows or hides the action and the actions that are its children.
    static void setActionVisible(QAction *action, bool visible);
    // Nothing when the widget is not in the table.
    void setWidgetVisible(QWidget *widget, bool visible);

    // A new page of tabs; the first call creates the tab widget. The page is a bar of its own.
    PvToolBar *addTab(const QIcon &icon, const QString &text, const QString &toolTip);
    QTabWidget *tabWidget() const { return m_tabWidget; }
    // Set while the main window changes the current tab page itself.
    bool updating() const { return m_updating; }
    void setUpdating(bool on) { m_updating = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void currentChanged(int index);
    void doubleClicked();

private:
    QTabWidget *m_tabWidget = nullptr;
    QHash<QWidget *, QAction *> m_widgetActions;
    bool m_updating = false;
};
