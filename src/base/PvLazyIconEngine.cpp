#include "PvLazyIconEngine.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <utility>

namespace {

int area(const QSize &size)
{
    return size.width() * size.height();
}

} // namespace

QIcon PvLazyIconEngine::icon(Maker maker, bool hasPictures)
{
    auto *engine = new PvLazyIconEngine;
    engine->m_maker = std::move(maker);
    engine->m_hasPictures = hasPictures;
    return QIcon(engine);
}

QIcon PvLazyIconEngine::icon(QVector<Picture> pictures)
{
    auto *engine = new PvLazyIconEngine;
    engine->m_hasPictures = !pictures.isEmpty();
    engine->m_madePictures.resize(pictures.size());
    engine->m_pictures = std::move(pictures);
    return QIcon(engine);
}

int PvLazyIconEngine::bestPicture(const QSize &size) const
{
    // QPixmapIconEngine folds its pictures in order, keeping of two the smaller when both are at
    // least as large as asked and the larger otherwise; a tie goes to the later picture.
    const int wanted = area(size);
    int best = -1;
    for (int i = 0; i < m_pictures.size(); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const int a = area(m_pictures.at(i).size);
        const int b = area(m_pictures.at(best).size);
        const int kept = qMin(a, b) >= wanted ? qMin(a, b) : qMax(a, b);
        if (kept == a)
            best = i;
    }
    return best;
}

QIcon &PvLazyIconEngine::madeWhole() const
{
    if (m_whole)
        return m_icon;
    m_whole = true;
    if (m_maker) {
        m_icon = m_maker();
        // What the maker captured is not needed any more.
        m_maker = nullptr;
        return m_icon;
    }
    // Added in their listed order, so that the icon lists its sizes as the pictures were given.
    QIcon whole;
    for (int i = 0; i < m_pictures.size(); ++i) {
        const QPixmap picture = m_madePictures.at(i).isNull() ? m_pictures.at(i).make() : m_madePictures.at(i);
        if (!picture.isNull())
            whole.addPixmap(picture, QIcon::Normal, QIcon::Off);
    }
    m_icon = whole;
    m_pictures.clear();
    m_madePictures.clear();
    return m_icon;
}

QIcon &PvLazyIconEngine::made(const QSize &size) const
{
    if (m_whole || m_maker)
        return madeWhole();
    const int best = bestPicture(size);
    if (best >= 0 && m_madePictures.at(best).isNull()) {
        // The best of all pictures is also the best of those made so far, so the icon of the
        // made ones answers as the whole icon would. A picture that is missing or not of its
        // listed size leaves that to the whole icon.
        const QPixmap picture = m_pictures.at(best).make();
        if (picture.isNull() || picture.size() != m_pictures.at(best).size)
            return madeWhole();
        m_madePictures[best] = picture;
        m_icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    }
    return m_icon;
}

void PvLazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The pixmap icon engine paints the picture for the rectangle in device pixels.
    const qreal ratio = qApp && qApp->testAttribute(Qt::AA_UseHighDpiPixmaps) && painter->device()
                            ? painter->device()->devicePixelRatioF()
                            : qreal(1.0);
    const QSize size = rect.size() * ratio;
    // QIcon::paint has already fitted the rectangle to the picture: fitting it once more would
    // round a side whose scale does not divide evenly down by another pixel.
    painter->drawPixmap(rect, made(size).pixmap(size, mode, state));
}

QSize PvLazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return made(size).actualSize(size, mode, state);
}

QPixmap PvLazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return made(size).pixmap(size, mode, state);
}

void PvLazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    madeWhole().addPixmap(pixmap, mode, state);
}

void PvLazyIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    madeWhole().addFile(fileName, size, mode, state);
}

QList<QSize> PvLazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    if (m_whole || m_maker)
        return madeWhole().availableSizes(mode, state);
    // Every picture is a normal, off one, which the pixmap engine lists for those only.
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off) {
        for (const Picture &picture : qAsConst(m_pictures))
            sizes.append(picture.size);
    }
    return sizes;
}

QString PvLazyIconEngine::key() const
{
    return QStringLiteral("PvLazyIconEngine");
}

QIconEngine *PvLazyIconEngine::clone() const
{
    return new PvLazyIconEngine(*this);
}

void PvLazyIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case QIconEngine::IsNullHook:
        *static_cast<bool *>(data) = m_whole ? m_icon.isNull() : !m_hasPictures;
        return;
    default:
        QIconEngine::virtual_hook(id, data);
    }
}
