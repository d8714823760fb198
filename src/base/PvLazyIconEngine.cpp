#include "PvLazyIconEngine.h"

#include <utility>

PvLazyIconEngine::PvLazyIconEngine(Maker maker, bool hasPictures)
    : m_maker(std::move(maker)), m_hasPictures(hasPictures)
{
}

QIcon PvLazyIconEngine::icon(Maker maker, bool hasPictures)
{
    return QIcon(new PvLazyIconEngine(std::move(maker), hasPictures));
}

QIcon &PvLazyIconEngine::made() const
{
    if (!m_made) {
        m_made = true;
        if (m_maker)
            m_icon = m_maker();
        // What the maker captured is not needed any more.
        m_maker = nullptr;
    }
    return m_icon;
}

void PvLazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // QIcon::paint has already fitted the rectangle to the actual size, so centring it again
    // leaves it where it is.
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize PvLazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QPixmap PvLazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, mode, state);
}

void PvLazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    made().addPixmap(pixmap, mode, state);
}

void PvLazyIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    made().addFile(fileName, size, mode, state);
}

QList<QSize> PvLazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    return made().availableSizes(mode, state);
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
        *static_cast<bool *>(data) = m_made ? m_icon.isNull() : !m_hasPictures;
        return;
    case QIconEngine::IconNameHook:
        *static_cast<QString *>(data) = made().name();
        return;
    default:
        QIconEngine::virtual_hook(id, data);
    }
}
