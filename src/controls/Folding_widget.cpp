/*
 * Stacks a header above a content widget and folds the content away by hiding it and capping the
 * frame's height. The header alone holds the expanded state; its button and its change_visibilty
 * signal both lead to update_visibilty(), which reads that state afresh. The content may be null,
 * or may be deleted before the frame.
 */
#include "Folding_widget.h"

#include "Folding_widget_header.h"

#include <QToolButton>
#include <QVBoxLayout>

Folding_widget::Folding_widget(const QString &title, QWidget *content, QWidget *parent)
    : QFrame(parent), layout_box(new QVBoxLayout(this)), header_widget(new Folding_widget_header(title, this)),
      content_widget(content)
{
    layout_box->setSpacing(0);
    layout_box->addWidget(header_widget);
    if (content_widget) {
        // The layout makes the content a child of this frame, which then deletes it; the destroyed
        // signal covers a content deleted earlier.
        layout_box->addWidget(content_widget, 1);
        connect(content_widget, &QObject::destroyed, this, &Folding_widget::widget_deleted);
    }
    // The header turns its button first, so the frame follows the state the header has taken.
    connect(header_widget->button(), &QToolButton::clicked, this, &Folding_widget::update_visibilty);
    connect(header_widget, &Folding_widget_header::change_visibilty, this, &Folding_widget::update_visibilty);
    update_visibilty();
}

void Folding_widget::update_visibilty()
{
    if (header_widget->is_expanded()) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        if (content_widget)
            content_widget->show();
    } else {
        // Leaves room for the header and 2 pixels more: a header 20 high caps the frame at 22.
        setMaximumHeight(header_widget->height() + 2);
        if (content_widget)
            content_widget->hide();
    }
    if (content_widget)
        layout_box->setContentsMargins(0, 0, 0, 0);
}

void Folding_widget::set_title(QString title)
{
    header_widget->set_title(title);
}

void Folding_widget::widget_deleted()
{
    // Called from the content's destruction: the pointer is only compared, never used.
    layout_box->removeWidget(content_widget);
    // From here on the null tests in update_visibilty() skip the content, and the header goes on
    // folding an empty frame.
    content_widget = nullptr;
}
