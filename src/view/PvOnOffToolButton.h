#pragma once

#include <QIcon>
#include <QToolButton>

// A tool button with an on and an off face (icon and text), such as the layer's locked,
// visible and printable buttons. A click turns the face over before the click's other
// receivers run; setOn shows a state without a signal. Until the first change the button shows
// neither icon nor text.
class PvOnOffToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit PvOnOffToolButton(QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);

    // Filled by the owner after construction.
    void setOnIcon(const QIcon &icon) { m_onIcon = icon; }
    void setOffIcon(const QIcon &icon) { m_offIcon = icon; }
    void setOnText(const QString &text) { m_onText = text; }
    void setOffText(const QString &text) { m_offText = text; }

public slots:
    void toggleOnOff();

private:
    void applyFace();

    bool m_on = false;
    QIcon m_onIcon;
    QIcon m_offIcon;
    QString m_onText;
    QString m_offText;
};
