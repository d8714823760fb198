/*
 * Models a guide line as a point and an angle, turns it into a long segment for use as geometry,
 * and reads and writes it as XML. Both constructors start from the default properties; the reading
 * one then overwrites what the element supplies. Angles set through setAngle or read from a file
 * pass through normalizedAngle, which line and isHorizontal rely on when they compare with right
 * angles. The command factories copy the properties at the moment of the call, so a move or
 * properties command has to be made before the line is changed.
 */
#include "PvGuideLine.h"

#include "PvCommandIds.h"
#include "PvGeometry.h"
#include "PvGuideLineDeleteCommand.h"
#include "PvGuideLinePropertiesCommand.h"
#include "PvGuideLines.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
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

// Attributes absent from the element keep their defaults, so the defaults have to be in place
// before readAttributes runs.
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

// The argument is ignored: each command kind relates to the owner of the container. The result is
// null when the line has no container or the owner is of another type.
PvRegisteredObject *PvGuideLine::relatedObject(int)
{
    PvObjects *lines = container();
    return lines ? qobject_cast<PvRegisteredObject *>(lines->parent()) : nullptr;
}

// Each coordinate is limited on its own: (9000, 100) becomes (8000, 100).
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
    // fmod keeps the sign of its argument, so negative angles need one turn added: -30.04 becomes
    // 329.96 and is rounded to 330.0.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle such as -1e-20 reaches exactly 360.0 through the addition and is
    // brought back to 0 here.
    if (a >= 360.0)
        a -= 360.0;
    // Just below 360 rounds to 360.0, which stays.
    return qRound(a * 10.0) / 10.0;
}

void PvGuideLine::setAngle(double degrees)
{
    m_properties.angle = normalizedAngle(degrees);
}

PvGuideLineCreateCommand *PvGuideLine::createCommand()
{
    return new PvGuideLineCreateCommand(this, tr("Hilfslinie erzeugen"));
}

PvGuideLineDeleteCommand *PvGuideLine::deleteCommand()
{
    // "Hilfsline" as the program has always spelt it here.
    return new PvGuideLineDeleteCommand(this, tr("Hilfsline löschen"));
}

PvGuideLinePropertiesCommand *PvGuideLine::moveCommand()
{
    return new PvGuideLinePropertiesCommand(this, Pv::GuideLineMoveCommandId, tr("Hilfsline verschieben"));
}

PvGuideLinePropertiesCommand *PvGuideLine::propertiesCommand()
{
    return new PvGuideLinePropertiesCommand(this, Pv::GuideLinePropertiesCommandId,
                                            tr("Eigenschaften von Hilfslinie"));
}

// Both directions count, since 90 and 270 describe the same horizontal line.
bool PvGuideLine::isHorizontal() const
{
    return qFuzzyCompare(m_properties.angle, 90.0) || qFuzzyCompare(m_properties.angle, 270.0);
}

QLineF PvGuideLine::line() const
{
    const double a = m_properties.angle;
    const double x = m_properties.position.x();
    const double y = m_properties.position.y();
    const double r = Reach;
    // The multiples of 90 degrees are handled apart to give exact ends; near 90 and 270 the
    // tangent would be huge. Zero needs an absolute test because qFuzzyCompare is relative and
    // does not work against 0.
    if (qAbs(a) <= 1e-12 || qFuzzyCompare(a, 360.0))
        return QLineF(x, -r, x, r);
    if (qFuzzyCompare(a, 90.0))
        return QLineF(r, y, -r, y);
    if (qFuzzyCompare(a, 180.0))
        return QLineF(x, r, x, -r);
    if (qFuzzyCompare(a, 270.0))
        return QLineF(-r, y, r, y);
    // Takes the points where the line meets y = -r and y = r. Through the origin at 45 degrees, t
    // is 1 and the ends are (r, -r) and (-r, r), leaning right at the top because y grows
    // downwards.
    const double t = std::tan(a * M_PI / 180.0);
    QPointF p1(x + (y + r) * t, -r);
    QPointF p2(x - (r - y) * t, r);
    // Flat lines leave the square far to the side: at 89.9 degrees through the origin, p1.x is
    // about 45.8 million. Clipping brings the ends back to within Reach.
    PvGeometry::clipLine(QRectF(-r, -r, 2 * r, 2 * r), &p1, &p2);
    return QLineF(p1, p2);
}

void PvGuideLine::readAttributes(PvXmlStreamReader &reader)
{
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef value = attribute.value();
            switch (Pv::xmlKeywords.token(attribute.name())) {
            // Positions from a file are taken as they stand; only interactive ones are limited.
            case PvXmlKeywords::X: m_properties.position.setX(reader.toLength(value)); break;
            case PvXmlKeywords::Y: m_properties.position.setY(reader.toLength(value)); break;
            case PvXmlKeywords::Color: m_properties.color = reader.toColor(value); break;
            // Goes through setAngle, so -90 in a file is stored as 270 and a value that is not
            // finite as 0.
            case PvXmlKeywords::Alpha: setAngle(reader.toDouble(value)); break;
            case PvXmlKeywords::OnTop: m_properties.onTop = reader.toInt(value) != 0; break;
            case PvXmlKeywords::Fixed: m_properties.fixed = reader.toInt(value) != 0; break;
            default: break;
            }
        }
    }
    // Moves to the end of this element, so that the loop in PvGuideLines::readXml goes on with the
    // next one.
    reader.skipCurrentElement();
}

void PvGuideLine::writeXml(PvXmlStreamWriter &writer) const
{
    writer.writeStartElement(PvXmlKeywords::GuideLine);
    writer.writeLengthAttribute(PvXmlKeywords::X, m_properties.position.x());
    writer.writeLengthAttribute(PvXmlKeywords::Y, m_properties.position.y());
    writer.writeDoubleAttribute(PvXmlKeywords::Alpha, m_properties.angle);
    writer.writeColorAttribute(PvXmlKeywords::Color, m_properties.color);
    writer.writeBoolAttribute(PvXmlKeywords::OnTop, m_properties.onTop);
    writer.writeBoolAttribute(PvXmlKeywords::Fixed, m_properties.fixed);
    writer.writeEndElement();
}
