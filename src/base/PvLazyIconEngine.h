#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QVector>

#include <functional>

// An icon whose pictures are made the first time anything needs them. The window makes far more
// icons at start-up than its first paint shows: menu entries, buttons of hidden bars and popup
// rows make theirs when they are first drawn. An icon of pictures whose sizes are known in
// advance makes only the picture a size asks for, chosen as Qt's pixmap icons choose (the
// smallest at least as large as asked, else the largest); an icon of unknown sizes is made whole
// at the first question about it. Whether the icon is null is answered from what its maker knew,
// because Qt asks that of every icon a box or a button is given. Copies of the QIcon share one
// engine, so every picture is made once for all of them. GUI thread only.
class PvLazyIconEngine : public QIconEngine
{
public:
    using Maker = std::function<QIcon()>;
    struct Picture
    {
        QSize size;
        std::function<QPixmap()> make;
    };

    // The whole icon from maker; hasPictures tells whether it will have any.
    static QIcon icon(Maker maker, bool hasPictures = true);
    // An icon of these pictures, listed in this order, each made on demand.
    static QIcon icon(QVector<Picture> pictures);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    QString key() const override;
    QIconEngine *clone() const override;
    void virtual_hook(int id, void *data) override;

private:
    PvLazyIconEngine() = default;
    PvLazyIconEngine(const PvLazyIconEngine &other) = default;
    // The icon with everything made that a request for size uses; all of it when the request
    // depends on more than sizes.
    QIcon &made(const QSize &size) const;
    QIcon &madeWhole() const;
    int bestPicture(const QSize &size) const;

    mutable Maker m_maker;
    mutable QVector<Picture> m_pictures;
    // The pictures made so far, null for those not made.
    mutable QVector<QPixmap> m_madePictures;
    mutable QIcon m_icon;
    // Whole: nothing is left to make, and the engine answers as the icon it made.
    mutable bool m_whole = false;
    bool m_hasPictures = true;
};
