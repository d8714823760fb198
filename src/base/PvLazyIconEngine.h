#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>

// An icon whose pictures are made the first time anything asks for them (its sizes, a pixmap, a
// paint). The window makes far more icons at start-up than its first paint shows: menu entries,
// buttons of hidden bars and popup rows make theirs when they are first drawn. Whether the icon
// is null is answered from what the maker of the icon knew beforehand, because Qt asks that of
// every icon a box or button is given. Copies of the QIcon share one engine, so the pictures are
// made once for all of them. GUI thread only.
class PvLazyIconEngine : public QIconEngine
{
public:
    using Maker = std::function<QIcon()>;

    // hasPictures: whether the maker gives an icon with pictures.
    PvLazyIconEngine(Maker maker, bool hasPictures);

    // A QIcon that owns a new engine with this maker.
    static QIcon icon(Maker maker, bool hasPictures = true);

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
    PvLazyIconEngine(const PvLazyIconEngine &other) = default;
    QIcon &made() const;

    mutable Maker m_maker;
    mutable QIcon m_icon;
    mutable bool m_made = false;
    bool m_hasPictures;
};
