/*
 * Weighs texts and pictures in units and admits them until one no longer fits; from then on
 * m_spent stays set and both kinds are just counted as left out, which notice reports.
 */
#include "PvLoadBudget.h"

#include <QtDebug>

#include <cmath>

PvLoadBudget::PvLoadBudget(double units)
    : m_units(units)
{
}

double PvLoadBudget::textCost(qint64 characters)
{
    // 500 characters cost 1000 + 2 * 500 = 2000 units; a negative count is weighed as 0.
    return TextCost + CharCost * double(qMax<qint64>(0, characters));
}

double PvLoadBudget::pictureCost(qint64 decodedBytes)
{
    return PictureCost + PictureByteCost * double(qMax<qint64>(0, decodedBytes));
}

bool PvLoadBudget::admit(Kind kind, double units)
{
    // An exact fit is admitted; a negative, infinite or NaN cost spends the budget.
    if (!m_spent && !(std::isfinite(units) && units >= 0.0 && m_used + units <= m_units)) {
        qWarning() << "Load: the drawing needs more than the reader's budget; its further texts and pictures are left out";
        m_spent = true;
    }
    if (m_spent) {
        ++m_leftOut[kind];
        return false;
    }
    m_used += units;
    ++m_kept[kind];
    return true;
}

bool PvLoadBudget::admitPicture(qint64 decodedBytes)
{
    const qint64 bytes = qMax<qint64>(0, decodedBytes);
    // Subtracting from the limit avoids the overflow that adding a huge size could cause.
    if (!m_spent && bytes > MaxPictureBytes - m_pictureBytes) {
        qWarning() << "Load: the drawing's pictures hold more than" << MaxPictureBytes
                   << "decoded bytes; its further texts and pictures are left out";
        m_spent = true;
    }
    // Also reached with the budget just spent above, so that admit counts the picture as left out.
    if (!admit(Picture, pictureCost(bytes)))
        return false;
    m_pictureBytes += bytes;
    return true;
}

QString PvLoadBudget::notice(const QString &fileName) const
{
    if (!anyLeftOut())
        return QString();
    return tr("Die Zeichnung %1 überschreitet die Grenzen des Ladens. Weggelassen wurden %2 Texte und %3 Bilder.")
        .arg(fileName)
        .arg(m_leftOut[Text])
        .arg(m_leftOut[Picture]);
}
