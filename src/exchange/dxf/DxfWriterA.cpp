/*
 * Turns each group into a code line and a value line and gathers them in a buffer, which goes to
 * the stream when the next line would not fit. Numbers are formatted first and then pass through
 * writeLine as strings do. A short write raises a flag that stops further output and shows only in
 * the result of close, so that is where callers learn of it.
 */
#include "DxfWriterA.h"

#include <charconv>
#include <cstring>

namespace {

constexpr std::size_t BufferSize = 1 << 16;
// The longest line that goes through the buffer in one piece; longer ones are written directly.
constexpr std::size_t LineLimit = 1024;

} // namespace

DxfWriterA::DxfWriterA(const char *fileName, int version) : DxfWriter(version)
{
    // Binary mode keeps the C library from translating the line ends. Without a stream there is no
    // buffer either, and writeLine drops every line.
    m_stream = std::fopen(fileName, "wb");
    if (m_stream)
        m_buffer.reset(new char[BufferSize]);
}

DxfWriterA::~DxfWriterA()
{
    close();
}

bool DxfWriterA::close()
{
    // A file that never opened gives false here, the initial result.
    if (m_closed || !m_stream)
        return m_closeResult;
    m_closed = true;
    drain();
    bool ok = !m_failed && std::fflush(m_stream) == 0 && !std::ferror(m_stream);
    // fclose stands on the left of && so that the stream is closed even after a failure.
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    m_closeResult = ok;
    return ok;
}

void DxfWriterA::drain()
{
    if (m_stream && m_used > 0)
        put(m_buffer.get(), m_used);
    m_used = 0;
}

void DxfWriterA::put(const char *data, std::size_t length)
{
    // Once a write fell short the file has a gap: nothing after it is worth writing.
    if (!m_failed && std::fwrite(data, 1, length, m_stream) != length)
        m_failed = true;
}

void DxfWriterA::writeLine(const char *text, std::size_t length)
{
    if (!m_stream || m_closed)
        return;
    // Draining first also keeps a long line behind the shorter ones already collected. The 2 is
    // for CR LF: with 65000 bytes used, a line of 600 needs 65602 and drains the buffer.
    if (m_used + length + 2 > BufferSize || length > LineLimit)
        drain();
    if (length > LineLimit) {
        put(text, length);
        put("\r\n", 2);
        return;
    }
    char *out = m_buffer.get() + m_used;
    std::memcpy(out, text, length);
    out[length] = '\r';
    out[length + 1] = '\n';
    m_used += length + 2;
}

void DxfWriterA::writeCode(int code)
{
    // Right-aligned in three columns.
    char text[16] = {' ', ' ', ' '};
    char *end = std::to_chars(text + 3, text + sizeof text, code).ptr;
    const std::size_t digits = std::size_t(end - (text + 3));
    // Code 5 has one digit, so two of the blanks before it are taken along; 100 takes none.
    const std::size_t pad = digits < 3 ? 3 - digits : 0;
    writeLine(text + 3 - pad, digits + pad);
}

std::string DxfWriterA::realText(double value)
{
    // Exactly the digits of "%.16f", without the locale's decimal comma. The largest double has
    // 309 digits before the point.
    char buffer[400];
    const std::to_chars_result converted =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16);
    if (converted.ec != std::errc())
        return std::string();
    std::string text(buffer, converted.ptr);
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    std::size_t end = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            // Keeps the point and one digit, so 3 ends as 3.0; a later nonzero digit moves the end
            // on, so 0.25 keeps both decimals. Text without a point, such as inf, leaves end at 0
            // and stays whole.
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
    const char *end = std::to_chars(text, text + sizeof text, value).ptr;
    writeLine(text, std::size_t(end - text));
}

void DxfWriterA::writeHex(int code, int value)
{
    char text[16];
    // A negative value comes out as its unsigned pattern: -1 gives FFFFFFFF.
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
    // The value must be a terminated string, not null.
    writeLine(value, std::strlen(value));
}
