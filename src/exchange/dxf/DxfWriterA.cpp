#include "DxfWriterA.h"

#include <cstring>

namespace {

constexpr std::size_t BufferSize = 1 << 16;

} // namespace

DxfWriterA::DxfWriterA(const char *fileName, int version) : DxfWriter(version)
{
    m_stream = std::fopen(fileName, "wb");
    if (m_stream) {
        m_buffer.reset(new char[BufferSize]);
        std::setvbuf(m_stream, m_buffer.get(), _IOFBF, BufferSize);
    }
}

DxfWriterA::~DxfWriterA()
{
    close();
}

bool DxfWriterA::close()
{
    if (m_closed || !m_stream)
        return m_closeResult;
    m_closed = true;
    bool ok = std::fflush(m_stream) == 0 && !std::ferror(m_stream);
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    m_closeResult = ok;
    return ok;
}

void DxfWriterA::writeLine(const char *text, std::size_t length)
{
    if (!m_stream)
        return;
    std::fwrite(text, 1, length, m_stream);
    std::fwrite("\r\n", 1, 2, m_stream);
}

void DxfWriterA::writeCode(int code)
{
    // Right-aligned in three columns.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%3d", code);
    writeLine(text, std::size_t(length));
}

std::string DxfWriterA::realText(double value)
{
    // The largest double has 309 digits before the point.
    char buffer[400];
    int length = std::snprintf(buffer, sizeof buffer, "%.16f", value);
    if (length < 0)
        return std::string();
    if (length >= int(sizeof buffer))
        length = int(sizeof buffer) - 1;
    std::string text(buffer, std::size_t(length));
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    std::size_t end = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            end = i + 2;
            afterPoint = true;
        } else if (afterPoint && text[i] != '0') {
            end = i + 1;
        }
    }
    if (end > 0 && end < text.size())
        text.resize(end);
    return text;
}

void DxfWriterA::writeReal(int code, double value)
{
    writeString(code, realText(value));
}

void DxfWriterA::writeInt(int code, int value)
{
    writeCode(code);
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    writeLine(text, std::size_t(length));
}

void DxfWriterA::writeHex(int code, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(value));
    writeString(code, text);
}

void DxfWriterA::writeString(int code, const std::string &value)
{
    writeCode(code);
    writeLine(value.data(), value.size());
}

void DxfWriterA::writeString(int code, const char *value)
{
    writeCode(code);
    writeLine(value, std::strlen(value));
}
