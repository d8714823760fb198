#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The preview panel at the right of the program's file dialog: the first page of a document
// (from the preview cache) or a picture file itself, scaled into the panel, with the file's name
// below it. A file that gives no picture leaves the frame alone.
class PvFilePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PvFilePreview(QWidget *parent = nullptr);
    ~PvFilePreview() override;

    QSize sizeHint() const override;

    QString path() const { return m_path; }
    QPixmap picture() const { return m_picture; }

public slots:
    // Shows the file; the file already shown is not read again.
    void updatePreview(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QPixmap m_picture;
};
