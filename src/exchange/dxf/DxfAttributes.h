#pragma once

#include <string>

// Layer, colour, line weight and line type that travel beside every DXF entity. Strings are the
// file's bytes, never converted to another code page.
class DxfAttributes
{
public:
    DxfAttributes() = default;
    DxfAttributes(const std::string &layer, int color, int width, const std::string &lineType)
        : m_layer(layer), m_color(color), m_width(width), m_lineType(lineType)
    {
    }
    DxfAttributes(const std::string &layer, int color, int color24, int width, const std::string &lineType)
        : m_layer(layer), m_color(color), m_color24(color24), m_width(width), m_lineType(lineType)
    {
    }

    const std::string &layer() const { return m_layer; }
    void setLayer(const std::string &layer) { m_layer = layer; }
    void setLayer(const char *layer) { m_layer.assign(layer); }

    // 1-255 a colour index, 256 by layer, 0 by block.
    int color() const { return m_color; }
    void setColor(int color) { m_color = color; }

    // 0xRRGGBB, or -1 when the entity has no true colour.
    int color24() const { return m_color24; }
    void setColor24(int color24) { m_color24 = color24; }

    // Hundredths of a millimetre; -1 by layer, other negative values as the file has them.
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }

    // An empty name means the layer's line type.
    std::string lineType() const { return m_lineType.empty() ? std::string("BYLAYER") : m_lineType; }
    // The name as set, empty included; a layer entry writes its own default for it.
    const std::string &storedLineType() const { return m_lineType; }
    void setLineType(const std::string &lineType) { m_lineType = lineType; }
    void setLineType(const char *lineType) { m_lineType.assign(lineType); }

    bool operator==(const DxfAttributes &other) const
    {
        return m_color == other.m_color && m_color24 == other.m_color24 && m_width == other.m_width
               && m_layer == other.m_layer && m_lineType == other.m_lineType;
    }
    bool operator!=(const DxfAttributes &other) const { return !(*this == other); }

private:
    std::string m_layer;
    int m_color = 0;
    int m_color24 = -1;
    int m_width = 0;
    std::string m_lineType = "BYLAYER";
};
