#include "PvGuideLine.h"

#include "PvGuideLines.h"
#include "PvProcessValues.h"

#include <QtMath>

#include <cmath>

namespace {

PvGuideLineProperties defaultProperties()
{
    PvGuideLineProperties properties;
    properties.colorName = Pv::language == QLatin1String("de") ? QStringLiteral("Blau") : QStringLiteral("Blue");
    return properties;
}

} // namespace

PvGuideLine::PvGuideLine(PvGuideLines *lines, int id)
    : PvObject(lines, id)
    , m_properties(defaultProperties())
{
    makeUniqueName();
}

PvGuideLine::PvGuideLine(PvGuideLines *lines, PvXmlStreamReader &reader)
    : PvObject(lines, 0)
    , m_properties(defaultProperties())
{
    makeUniqueName();
    readAttributes(reader);
}

QString PvGuideLine::typeName() const
{
    return tr("Hilfslinie");
}

PvRegisteredObject *PvGuideLine::relatedObject(int)
{
    PvObjects *lines = container();
    return lines ? qobject_cast<PvRegisteredObject *>(lines->parent()) : nullptr;
}

void PvGuideLine::setPosition(const QPointF &position)
{
    m_properties.position = QPointF(qBound(-PositionLimit, position.x(), PositionLimit),
                                    qBound(-PositionLimit, position.y(), PositionLimit));
}

double PvGuideLine::normalizedAngle(double degrees)
{
    // fmod instead of repeated steps: a huge value from a file must not loop for ever.
    if (!std::isfinite(degrees))
        return 0.0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (a >= 360.0)
        a -= 360.0;
    // Just below 360 rounds to 360.0, which stays.
    return qRound(a * 10.0) / 10.0;
}

void PvGuideLine::setAngle(double degrees)
{
    m_properties.angle = normalizedAngle(degrees);
}

bool PvGuideLine::isHorizontal() const
{
    return qFuzzyCompare(m_properties.angle, 90.0) || qFuzzyCompare(m_properties.angle, 270.0);
}

void PvGuideLine::readAttributes(PvXmlStreamReader &) {}
void PvGuideLine::writeXml(PvXmlStreamWriter &) const {}
