#pragma once

#include <QAction>
#include <QString>

// A main-window command. It keeps its normal status tip beside a tip for its disabled state, so
// that the refreshes can explain why a command is unavailable and bring the normal tip back when
// it is enabled again.
class PvAction : public QAction
{
    Q_OBJECT
public:
    // A QActionGroup parent adds the action to that group, as for QAction.
    explicit PvAction(QObject *parent);
    PvAction(const QString &text, QObject *parent);

    void setStatusTip(const QString &tip);
    void setDisabledStatusTip(const QString &tip);
    void setEnabled(bool on);

    QString normalStatusTip() const { return m_statusTip; }
    QString disabledStatusTip() const { return m_disabledStatusTip; }
    int minimumWidth() const { return m_minimumWidth; }
    void setMinimumWidth(int width) { m_minimumWidth = width; }

private:
    bool m_enabledFlag = false;
    QString m_statusTip;
    QString m_disabledStatusTip;
    int m_minimumWidth = 0;
};
