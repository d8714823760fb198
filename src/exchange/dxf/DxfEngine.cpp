// The group-code reader: lines, group codes, the value store, header variables and numbers.
#include "DxfEngine.h"

#include "DxfCreationInterface.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool atEnd(std::FILE *stream)
{
    // A read error ends the stream as its end does, so that a descriptor that cannot be read
    // (a folder, a broken device) never keeps the reader in its loop.
    return std::feof(stream) || std::ferror(stream);
}

struct KindName
{
    const char *name;
    int kind;
};

const KindName kindNames[] = {
    {"LAYER", DxfEngine::LayerKind},        {"BLOCK", DxfEngine::BlockKind},
    {"ENDBLK", DxfEngine::EndBlockKind},    {"APPID", DxfEngine::AppIdKind},
    {"POINT", DxfEngine::PointKind},        {"LINE", DxfEngine::LineKind},
    {"POLYLINE", DxfEngine::PolylineKind},  {"LWPOLYLINE", DxfEngine::LwPolylineKind},
    {"VERTEX", DxfEngine::VertexKind},      {"SPLINE", DxfEngine::SplineKind},
    {"ARC", DxfEngine::ArcKind},            {"CIRCLE", DxfEngine::CircleKind},
    {"ELLIPSE", DxfEngine::EllipseKind},    {"INSERT", DxfEngine::InsertKind},
    {"TEXT", DxfEngine::TextKind},          {"MTEXT", DxfEngine::MTextKind},
    {"DIMENSION", DxfEngine::DimensionKind}, {"LEADER", DxfEngine::LeaderKind},
    {"HATCH", DxfEngine::HatchKind},        {"ATTRIB", DxfEngine::AttribKind},
    {"IMAGE", DxfEngine::ImageKind},        {"IMAGEDEF", DxfEngine::ImageDefKind},
    {"TRACE", DxfEngine::TraceKind},        {"SOLID", DxfEngine::SolidKind},
    {"3DFACE", DxfEngine::Face3dKind},      {"SEQEND", DxfEngine::SeqEndKind},
    {"ATTDEF", DxfEngine::AttDefKind},      {"VIEWPORT", DxfEngine::ViewPortKind},
    {"OLE2FRAME", DxfEngine::Ole2FrameKind},
};

int kindOf(const char *value)
{
    for (const KindName &entry : kindNames) {
        if (entry.name[0] == value[0] && std::strcmp(entry.name, value) == 0)
            return entry.kind;
    }
    return DxfEngine::NoKind;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

long long DxfEngine::s_lineCounter = 1;

DxfEngine::DxfEngine() : m_slots(new char[SlotCount * (LineLength + 1)])
{
}

DxfEngine::~DxfEngine() = default;

bool DxfEngine::readFile(int fileDescriptor, DxfCreationInterface *receiver)
{
    if (!receiver)
        return false;
    m_firstGroup = true;
    m_entityKind = NoKind;
    m_errorCount = 0;
    m_entityRefused = false;
    m_hasLoopCount = false;
    m_hasLeaderCount = false;

    const int copy = ::dup(fileDescriptor);
    if (copy < 0)
        return false;
    m_streamSize = -1;
    m_streamStart = 0;
    m_bytesRead = 0;
    struct stat status;
    if (::fstat(copy, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t position = ::lseek(copy, 0, SEEK_CUR);
        m_streamSize = status.st_size;
        m_streamStart = position < 0 ? 0 : position;
    }
    std::FILE *stream = ::fdopen(copy, "r");
    if (!stream) {
        ::close(copy);
        return false;
    }

    while (readGroupPair(stream, receiver)) {
    }
    std::fclose(stream);

    if (m_errorCount > 0) {
        std::fprintf(stderr, "DXF Filter: There have been %lld errors. The drawing might be incomplete / incorrect.\n",
                     m_errorCount);
    }
    return true;
}

bool DxfEngine::readGroupPair(std::FILE *stream, DxfCreationInterface *receiver)
{
    if (readLine(m_codeLine, stream) && readLine(m_valueLine, stream)) {
        bool ok = false;
        const int code = parseGroupCode(m_codeLine, &ok);
        if (ok) {
            receiver->handleGroup(code, m_valueLine);
            s_lineCounter += 2;
            ++m_groupsRead;
            readGroup(receiver, code, m_valueLine);
        } else {
            std::fprintf(stderr, "DXF read error: Line: %lld\n", s_lineCounter);
            ++m_errorCount;
            std::fputs("DXF read error: trying to fix..\n", stderr);
            readLine(m_valueLine, stream);
        }
    }
    return !atEnd(stream);
}

bool DxfEngine::readLine(char *buffer, std::FILE *stream)
{
    if (atEnd(stream)) {
        buffer[0] = '\0';
        return false;
    }
    // At the end of the file nothing is read and the buffer keeps what it held.
    // The stream is the reader's own, so it reads without taking the stream's lock per line.
    if (::fgets_unlocked(m_piece, LineLength, stream)) {
        std::size_t end = std::strlen(m_piece);
        m_bytesRead += static_cast<long long>(end);
        while (end > 0 && (m_piece[end - 1] == '\n' || m_piece[end - 1] == '\r' || isBlank(m_piece[end - 1])))
            --end;
        std::size_t start = 0;
        while (start < end && isBlank(m_piece[start]))
            ++start;
        std::memcpy(buffer, m_piece + start, end - start);
        buffer[end - start] = '\0';
    }
    return true;
}

int DxfEngine::parseGroupCode(const char *text, bool *ok)
{
    long long value = 0;
    bool leadingDigits = true;
    bool point = false;
    for (const char *c = text; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            if (leadingDigits && value <= INT_MAX)
                value = value * 10 + (*c - '0');
        } else if (*c == '.' && !point) {
            point = true;
            leadingDigits = false;
        } else {
            *ok = false;
            return 0;
        }
    }
    *ok = true;
    // A code beyond every real one stays beyond them.
    return value > INT_MAX ? INT_MAX : int(value);
}

void DxfEngine::readGroup(DxfCreationInterface *receiver, int code, const char *value)
{
    if (m_firstGroup) {
        clearStore();
        m_firstGroup = false;
    }

    if (code == 999) {
        static const char tag[] = "dxfeng";
        if (std::strncmp(value, tag, sizeof tag - 1) == 0)
            m_libVersion = getLibVersion(std::strlen(value) > 7 ? value + 7 : "");
        receiver->addComment(value);
        return;
    }

    if (code != 0 && code != 9) {
        if (code >= SlotCount)
            return;
        switch (m_entityKind) {
        case LwPolylineKind:
            if (lwPolylineGroup(code, value))
                return;
            break;
        case SplineKind:
            if (splineGroup(code, value))
                return;
            break;
        case LeaderKind:
            if (leaderGroup(code, value))
                return;
            break;
        case HatchKind:
            if (hatchGroup(code, value))
                return;
            break;
        case MTextKind:
            if (code == 3) {
                receiver->addMTextPart(value);
                return;
            }
            break;
        case Ole2FrameKind:
            if (code == 310) {
                receiver->addOle2FrameData(value);
                return;
            }
            break;
        default:
            break;
        }
        // The version counts wherever it stands, not only after "$ACADVER".
        if (code == 1 && std::strncmp(value, "AC10", 4) == 0) {
            if (std::strcmp(value, "AC1009") == 0)
                m_version = 0;
            else if (std::strcmp(value, "AC1012") == 0)
                m_version = 1;
            else if (std::strcmp(value, "AC1014") == 0)
                m_version = 2;
            else if (std::strcmp(value, "AC1015") == 0)
                m_version = 3;
        }
        store(code, value);
        return;
    }

    endItem(receiver, value);
}

void DxfEngine::endItem(DxfCreationInterface *receiver, const char *value)
{
    DxfAttributes attributes;
    attributes.setLayer(slot(8));
    if (isSet(39) && !isSet(370))
        attributes.setWidth(integer(39, 0));
    else
        attributes.setWidth(integer(370, -1));
    attributes.setColor(integer(62, 256));
    attributes.setColor24(integer(420, -1));
    attributes.setLineType(isSet(6) ? slot(6) : "BYLAYER");
    receiver->setAttributes(attributes);
    receiver->setExtrusion(real(210, 0.0), real(220, 0.0), real(230, 1.0), real(30, 0.0));

    if (!m_entityRefused) {
        if (m_entityKind == SettingKind)
            dispatchSetting(receiver);
        else if (m_entityKind != NoKind)
            dispatchEntity(receiver, m_entityKind);
    }

    clearStore();
    m_settingName[0] = '\0';
    m_entityRefused = false;
    m_hasLoopCount = false;
    m_hasLeaderCount = false;

    const int previousKind = m_entityKind;
    if (value[0] == '$') {
        m_entityKind = SettingKind;
        std::strncpy(m_settingName, value, LineLength);
        m_settingName[LineLength] = '\0';
    } else {
        m_entityKind = kindOf(value);
    }
    // The vertices of an old-style polyline end where the first other entity begins.
    if (previousKind == VertexKind && m_entityKind != VertexKind)
        receiver->endEntity();
}

void DxfEngine::dispatchSetting(DxfCreationInterface *receiver)
{
    int first = INT_MAX;
    for (int i = 0; i < m_setSlotCount; ++i) {
        const int code = m_setSlots[i];
        if (code <= 380 && code < first && isSet(code))
            first = code;
    }
    if (first == INT_MAX)
        return;
    const int c = first;
    if (c <= 9 || c >= 100)
        receiver->setVariableString(m_settingName, slot(c), c);
    else if (c == 10)
        receiver->setVariableVector(m_settingName, real(10, 0.0), real(20, 0.0), real(30, 0.0), 10);
    else if (c >= 40 && c <= 59)
        receiver->setVariableDouble(m_settingName, real(c, 0.0), c);
    else if (c >= 60)
        receiver->setVariableInt(m_settingName, integer(c, 0), c);
    // 11-39: a variable of that kind has no receiver operation.
}

void DxfEngine::store(int code, const char *value)
{
    std::size_t length = std::strlen(value);
    if (length > std::size_t(LineLength))
        length = LineLength;
    std::memcpy(slotText(code), value, length);
    slotText(code)[length] = '\0';
    m_slotLength[code] = static_cast<unsigned short>(length);
    if (!m_slotListed[code]) {
        m_slotListed[code] = true;
        m_setSlots[m_setSlotCount++] = static_cast<unsigned short>(code);
    }
}

void DxfEngine::clearStore()
{
    for (int i = 0; i < m_setSlotCount; ++i) {
        m_slotLength[m_setSlots[i]] = 0;
        m_slotListed[m_setSlots[i]] = false;
    }
    m_setSlotCount = 0;
}

double DxfEngine::realValue(const char *text, double defaultValue)
{
    if (!text || !*text)
        return defaultValue;
    // A decimal comma counts as a point.
    char copy[LineLength + 1];
    if (std::strchr(text, ',')) {
        std::size_t length = std::strlen(text);
        if (length > std::size_t(LineLength))
            length = LineLength;
        for (std::size_t i = 0; i < length; ++i)
            copy[i] = text[i] == ',' ? '.' : text[i];
        copy[length] = '\0';
        text = copy;
    }
    // Independent of the locale: a program under a German locale would otherwise read "1.5" as 1.
    const char *begin = text;
    while (*begin == ' ' || (*begin >= '\t' && *begin <= '\r'))
        ++begin;
    if (*begin == '+' && begin[1] != '-' && begin[1] != '+')
        ++begin;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, begin + std::strlen(begin), value);
    if (result.ec == std::errc())
        return value;
    if (result.ec == std::errc::result_out_of_range)
        return strtod_l(text, nullptr, cLocale());
    return 0.0;
}

int DxfEngine::intValue(const char *text, int defaultValue)
{
    if (!text || !*text)
        return defaultValue;
    const char *c = text;
    while (*c == ' ' || (*c >= '\t' && *c <= '\r'))
        ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') {
        negative = *c == '-';
        ++c;
    }
    long long value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (value <= INT_MAX)
            value = value * 10 + (*c - '0');
    }
    if (negative)
        value = -value;
    // Out-of-range numbers stop at the ends of the range.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

int DxfEngine::getLibVersion(const char *text)
{
    const char *first = std::strchr(text, '.');
    const char *second = first ? std::strchr(first + 1, '.') : nullptr;
    const char *third = second ? std::strchr(second + 1, '.') : nullptr;
    if (!third) {
        std::fprintf(stderr, "DxfEngine::getLibVersion: invalid version number: %s\n", text);
        return 0;
    }
    // Each part is read from at most four characters.
    auto part = [](const char *begin, const char *end) {
        char digits[5];
        std::size_t length = end ? std::size_t(end - begin) : std::strlen(begin);
        if (length > 4)
            length = 4;
        std::memcpy(digits, begin, length);
        digits[length] = '\0';
        return static_cast<unsigned int>(intValue(digits, 0));
    };
    const unsigned int version = (part(text, first) << 24) + (part(first + 1, second) << 16)
                               + (part(second + 1, third) << 8) + part(third + 1, nullptr);
    return static_cast<int>(version);
}
