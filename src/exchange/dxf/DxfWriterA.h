#pragma once

#include "DxfWriter.h"

#include <cstdio>
#include <memory>

// The ASCII DXF writer: every line ends in CR LF, written explicitly, so that the file has the
// same bytes on every platform. The file is buffered and flushed once, when it is closed.
class DxfWriterA : public DxfWriter
{
public:
    // Opens the file for writing, replacing what was there; isOpen tells whether that worked.
    // The name is passed to the system unchanged (QFile::encodeName of a QString).
    explicit DxfWriterA(const char *fileName, int version = 3);
    ~DxfWriterA() override;

    bool isOpen() const { return m_stream != nullptr; }
    // Flushes and closes the file. False when any write before, the flush or the close failed;
    // the file is then incomplete. A second call returns the first one's result.
    bool close();

    void writeReal(int code, double value) override;
    void writeInt(int code, int value) override;
    void writeHex(int code, int value) override;
    void writeString(int code, const std::string &value) override;
    void writeString(int code, const char *value) override;

    // The text writeReal writes for a value: 16 decimals (the digits C's "%.16f" gives), a point
    // whatever the locale, trailing zeros cut down to one digit after the point.
    static std::string realText(double value);

private:
    void writeCode(int code);
    void writeLine(const char *text, std::size_t length);
    // Hands the collected lines to the stream.
    void drain();
    void put(const char *data, std::size_t length);

    std::FILE *m_stream = nullptr;
    // Lines are collected here and reach the stream in large pieces.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_closed = false;
    bool m_failed = false;
    bool m_closeResult = false;
};
