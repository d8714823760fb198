/*
 * Builds the row of title label and tool button. A click flips the expanded flag, and show_state()
 * then derives icon, tool tip, height and margins from that flag alone.
 */
#include "Folding_widget_header.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

Folding_widget_header::Folding_widget_header(const QString &title, QWidget *parent)
    : QFrame(parent), title_label(new QLabel(title, this)), tool_button(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    // The stretch of 1 gives the label all spare width and keeps the button at the row's end.
    row->addWidget(title_label, 1);
    row->addWidget(tool_button);
    tool_button->setAutoRaise(true);
    connect(tool_button, &QToolButton::clicked, this, &Folding_widget_header::button_pressed);
    show_state();
}

void Folding_widget_header::set_title(const QString &title)
{
    title_label->setText(title);
}

void Folding_widget_header::button_pressed()
{
    expanded = !expanded;
    show_state();
}

// The button offers the other state: expanding while folded, minimising while expanded.
void Folding_widget_header::show_state()
{
    if (expanded) {
        tool_button->setIcon(QIcon(QStringLiteral(":/icons/icons/MIN Norm.png")));
        tool_button->setToolTip(tr("Minimierte Ansicht"));
        // One pixel more than folded, taken up by the bottom margin: 32 - 1 leaves the same 31
        // pixels for the row's contents.
        setFixedHeight(32);
        setContentsMargins(0, 0, 0, 1);
    } else {
        tool_button->setIcon(QIcon(QStringLiteral(":/icons/icons/EXP Norm.png")));
        tool_button->setToolTip(tr("Erweiterte Ansicht"));
        setFixedHeight(31);
        setContentsMargins(0, 0, 0, 0);
    }
}
