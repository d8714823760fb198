#pragma once

// Extrusion direction and elevation of the DXF entity being dispatched. The direction defines
// the entity's object coordinate system; (0, 0, 1) is the plain drawing plane.
class DxfExtrusion
{
public:
    DxfExtrusion() = default;

    double directionX() const { return m_direction[0]; }
    double directionY() const { return m_direction[1]; }
    double directionZ() const { return m_direction[2]; }
    const double *direction() const { return m_direction; }
    void setDirection(double dx, double dy, double dz)
    {
        m_direction[0] = dx;
        m_direction[1] = dy;
        m_direction[2] = dz;
    }

    double elevation() const { return m_elevation; }
    void setElevation(double elevation) { m_elevation = elevation; }

private:
    double m_direction[3] = {0.0, 0.0, 1.0};
    double m_elevation = 0.0;
};
