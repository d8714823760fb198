#pragma once

#include "PvObject.h"

#include <QColor>
#include <QLineF>
#include <QPointF>

class PvGuideLineCreateCommand;
class PvGuideLineDeleteCommand;
class PvGuideLinePropertiesCommand;
class PvGuideLines;
class PvXmlStreamReader;
class PvXmlStreamWriter;

// What the guide-line commands copy of a line.
struct PvGuideLineProperties
{
    QPointF position;
    double angle = 0.0;
    QColor color{Qt::blue};
    QString colorName;
    bool onTop = false;
    bool fixed = false;
};

// An endless construction line of a page: a point it passes through and an angle in degrees,
// clockwise on screen from the vertical (0 vertical, 90 horizontal), kept in [0, 360] in steps of
// 0.1 degree so that two lines typed with the same value compare equal.
class PvGuideLine : public PvObject
{
    Q_OBJECT
public:
    // Interactive positions stay within 2 m either side of the paper origin.
    static constexpr double PositionLimit = 8000.0;
    // Half the length of the segment that stands for the endless line.
    static constexpr double Reach = 80000.0;

    explicit PvGuideLine(PvGuideLines *lines, int id = 0);
    PvGuideLine(PvGuideLines *lines, PvXmlStreamReader &reader);

    QString typeName() const override;
    PvRegisteredObject *relatedObject(int kind) override;

    QPointF position() const { return m_properties.position; }
    void setPosition(const QPointF &position);
    double angle() const { return m_properties.angle; }
    void setAngle(double degrees);
    QColor color() const { return m_properties.color; }
    void setColor(const QColor &color) { m_properties.color = color; }
    QString colorName() const { return m_properties.colorName; }
    void setColorName(const QString &name) { m_properties.colorName = name; }
    bool onTop() const { return m_properties.onTop; }
    void setOnTop(bool on) { m_properties.onTop = on; }
    bool isFixed() const { return m_properties.fixed; }
    void setFixed(bool on) { m_properties.fixed = on; }

    const PvGuideLineProperties &properties() const { return m_properties; }
    void setProperties(const PvGuideLineProperties &properties) { m_properties = properties; }

    // Command factories; nothing is pushed. Each records the line as it is now.
    PvGuideLineCreateCommand *createCommand();
    PvGuideLineDeleteCommand *deleteCommand();
    PvGuideLinePropertiesCommand *moveCommand();
    PvGuideLinePropertiesCommand *propertiesCommand();

    bool isHorizontal() const;
    QLineF line() const;

    void writeXml(PvXmlStreamWriter &writer) const;

    static double normalizedAngle(double degrees);

private:
    void readAttributes(PvXmlStreamReader &reader);

    PvGuideLineProperties m_properties;
};
