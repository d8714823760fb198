#pragma once

#include <QFrame>

class Folding_widget_header;
class QVBoxLayout;

// A titled frame whose content folds away under its header's button; folded, only the header
// shows. The content is a child of the frame; it may be deleted at any time.
class Folding_widget : public QFrame
{
    Q_OBJECT
public:
    Folding_widget(const QString &title, QWidget *content, QWidget *parent = nullptr);

    Folding_widget_header *header() const { return header_widget; }
    QWidget *content() const { return content_widget; }

public slots:
    void update_visibilty();
    void set_title(QString title);
    void widget_deleted();

private:
    QVBoxLayout *layout_box;
    Folding_widget_header *header_widget;
    QWidget *content_widget;
};
