// The group-code reader: lines, group codes, the value store, header variables and numbers.
#include "DxfEngine.h"

#include "DxfCreationInterface.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pairs the name that follows a group code 0 with the entity kind it selects; kindOf searches a
// table of these.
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

// Comparing the first character passes over most entries without a strcmp. The match is exact, so
// "Line" in mixed case gives NoKind like any unlisted name, and endItem dispatches nothing for
// that kind.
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

// Most numbers of a file are plain decimals, "-12.375": with at most 15 digits the digits are
// exact as an integer and so is the power of ten, and their one division rounds as correctly
// as from_chars does. Anything else is left to from_chars.
bool plainDecimal(const char *begin, const char *end, double *value)
{
    // The fraction digits are part of count, which may not pass 15, so the index used below stays
    // within these sixteen entries.
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MaxDigits = 15;
    const char *c = begin;
    const bool negative = c < end && *c == '-';
    if (negative)
        ++c;
    const char *const integerStart = c;
    unsigned long long digits = 0;
    int count = 0;
    while (c < end && *c >= '0' && *c <= '9') {
        if (++count > MaxDigits)
            return false;
        digits = digits * 10 + static_cast<unsigned long long>(*c - '0');
        ++c;
    }
    // A text without a digit before the point, such as ".5", is left to from_chars, as is an empty
    // one.
    if (c == integerStart)
        return false;
    int fraction = 0;
    if (c < end && *c == '.') {
        ++c;
        while (c < end && *c >= '0' && *c <= '9') {
            if (++count > MaxDigits)
                return false;
            digits = digits * 10 + static_cast<unsigned long long>(*c - '0');
            ++fraction;
            ++c;
        }
    }
    if (c != end)
        return false;
    // For "-12.375" digits is 12375 and fraction 3: 12375 / 1000 is 12.375, and the sign is
    // applied last.
    const double magnitude = static_cast<double>(digits) / powers[fraction];
    *value = negative ? -magnitude : magnitude;
    return true;
}

// Where a number's text begins for from_chars: after leading white space and a plus sign, which
// from_chars does not take, unless a second sign follows it.
const char *numberStart(const char *text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    // "+5" starts at the 5, while "+-5" keeps its plus, so that from_chars finds no number there
    // instead of reading -5.
    if (*text == '+' && text[1] != '-' && text[1] != '+')
        ++text;
    return text;
}

// The locale is created at the first call and kept until the program ends; realValue needs it only
// for numbers outside the range of a double.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

long long DxfEngine::s_lineCounter = 1;

// One block holds all slots, each with a byte more than LineLength for the terminator that store
// writes.
DxfEngine::DxfEngine() : m_slots(new char[SlotCount * (LineLength + 1)])
{
}

DxfEngine::~DxfEngine() = default;

// Reads through a duplicate, so the caller's descriptor stays open, but both share one file
// position, which the reading moves. False means that reading never began: no receiver, or a
// descriptor that cannot be duplicated or read from. Malformed groups are counted and reported,
// and the result is still true.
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
    // Only a regular file has a size known beforehand; for a pipe m_streamSize stays -1. The start
    // is the current position, which is not 0 if the caller has read from the descriptor already.
    if (::fstat(copy, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t position = ::lseek(copy, 0, SEEK_CUR);
        m_streamSize = status.st_size;
        m_streamStart = position < 0 ? 0 : position;
    }
    // A descriptor open for writing only gives no stream to read.
    const int access = ::fcntl(copy, F_GETFL);
    // F_GETFL returns other flags along with the access mode, hence the mask.
    if (access < 0 || (access & O_ACCMODE) == O_WRONLY) {
        ::close(copy);
        return false;
    }
    m_input = copy;
    if (!m_inputBuffer)
        m_inputBuffer.reset(new char[InputSize]);
    m_inputPos = 0;
    m_inputEnd = 0;
    m_nulPos = NoNul;
    m_inputDrained = false;
    m_atEnd = false;

    // A record is dispatched by the 0 or 9 group that follows it; the end of the loop dispatches
    // nothing by itself.
    while (readGroupPair(receiver)) {
    }
    ::close(copy);
    m_input = -1;

    if (m_errorCount > 0) {
        std::fprintf(stderr, "DXF Filter: There have been %lld errors. The drawing might be incomplete / incorrect.\n",
                     m_errorCount);
    }
    return true;
}

// Reads a code line and a value line and passes them on as one group. When the code is no number,
// one more line is dropped to get back in step: after a stray "junk" before 8, "Walls", 10, "2.5",
// the pair "junk" and 8 is refused, "Walls" is dropped, and the next pair is 10 and "2.5".
bool DxfEngine::readGroupPair(DxfCreationInterface *receiver)
{
    std::size_t codeLength = 0;
    // When the input ends right after a group, the code's readLine still returns true and only
    // marks the end; the value's readLine then returns false, so no group is made of it.
    if (readLine(m_codeLine, &m_code, &codeLength) && readLine(m_valueLine, &m_value, &m_valueLength)) {
        bool ok = false;
        const int code = parseGroupCode(m_code, &ok);
        if (ok) {
            receiver->handleGroup(code, m_value);
            s_lineCounter += 2;
            ++m_groupsRead;
            readGroup(receiver, code, m_value);
        } else {
            std::fprintf(stderr, "DXF read error: Line: %lld\n", s_lineCounter);
            ++m_errorCount;
            std::fputs("DXF read error: trying to fix..\n", stderr);
            readLine(m_valueLine, &m_value, &m_valueLength);
        }
    }
    // A last value without a line feed sets m_atEnd as well, but its group has been handled by
    // now.
    return !m_atEnd;
}

// m_code and m_value may point into the input buffer. Before its bytes move, such lines are copied
// to their own arrays and the pointers follow; otherwise a refill for the value line would change
// the code line just read.
void DxfEngine::keepLines()
{
    const char *begin = m_inputBuffer.get();
    auto keep = [begin](const char *&line, char *array) {
        if (begin && line >= begin && line < begin + InputSize) {
            std::memmove(array, line, std::strlen(line) + 1);
            line = array;
        }
    };
    keep(m_code, m_codeLine);
    keep(m_value, m_valueLine);
}

bool DxfEngine::fillInput()
{
    // This must come before the memmove below, which overwrites the bytes the lines point to.
    keepLines();
    // What is left moves to the front, so that a line never straddles the buffer's end.
    const std::size_t rest = m_inputEnd - m_inputPos;
    if (rest > 0 && m_inputPos > 0)
        std::memmove(m_inputBuffer.get(), m_inputBuffer.get() + m_inputPos, rest);
    m_inputPos = 0;
    m_inputEnd = rest;
    while (!m_inputDrained && m_inputEnd < InputSize) {
        const ssize_t n = ::read(m_input, m_inputBuffer.get() + m_inputEnd, InputSize - m_inputEnd);
        if (n > 0) {
            m_inputEnd += std::size_t(n);
            // One full line's worth is enough for nextPiece, so a slow pipe is not waited on until
            // the whole buffer is full.
            if (m_inputEnd - m_inputPos >= std::size_t(LineLength))
                break;
        } else if (n < 0 && errno == EINTR) {
            // A signal interrupted the read, which is not the end of the input.
            continue;
        } else {
            // A read error ends the input as its end does, so that a descriptor that cannot be
            // read (a folder, a broken device) never keeps the reader in its loop.
            m_inputDrained = true;
        }
    }
    // Files hold no NUL bytes but by damage: one look at the whole block spares every line its own.
    const void *nul = std::memchr(m_inputBuffer.get(), '\0', m_inputEnd);
    // The position counts from the start of the buffer, so it is found anew after each move of the
    // contents.
    m_nulPos = nul ? std::size_t(static_cast<const char *>(nul) - m_inputBuffer.get()) : NoNul;
    return m_inputEnd > m_inputPos;
}

// Returns the next line with its line feed, cut like fgets at LineLength - 1 bytes; the rest of a
// longer line comes out as the next piece. The pointer leads into the input buffer and holds only
// until the next fillInput.
inline char *DxfEngine::nextPiece(std::size_t *size)
{
    const std::size_t most = LineLength - 1;
    if (m_inputEnd - m_inputPos < most && !m_inputDrained)
        fillInput();
    const std::size_t available = m_inputEnd - m_inputPos;
    if (available == 0) {
        m_atEnd = true;
        return nullptr;
    }
    char *piece = m_inputBuffer.get() + m_inputPos;
    const std::size_t span = available < most ? available : most;
    const void *feed = std::memchr(piece, '\n', span);
    const std::size_t taken = feed ? std::size_t(static_cast<const char *>(feed) - piece) + 1 : span;
    m_inputPos += taken;
    // Short of a line feed and of the piece's length, fgets would have met the end.
    if (!feed && taken < most)
        m_atEnd = true;
    *size = taken;
    return piece;
}

// Gives one line, zero-terminated, without its line end or the blanks on either side. Where
// possible the line stays in the input buffer and is terminated in place; buffer is used only when
// it has to be copied. "  10" followed by a blank, CR and LF is 7 bytes: end falls to 4, start
// rises to 2, and the line is "10" with length 2.
bool DxfEngine::readLine(char *buffer, const char **line, std::size_t *length)
{
    if (m_atEnd) {
        buffer[0] = '\0';
        *line = buffer;
        *length = 0;
        return false;
    }
    std::size_t size = 0;
    if (char *piece = nextPiece(&size)) {
        // A NUL ends the line as it ends a C string.
        const std::size_t at = std::size_t(piece - m_inputBuffer.get());
        std::size_t end = size;
        // m_nulPos is the first NUL not yet passed, so one comparison tells whether this piece
        // holds it. With a piece of 20 bytes at 100 and a NUL at 107 the line ends after 7 bytes,
        // and the search goes on behind the piece.
        if (m_nulPos < at + size) {
            end = m_nulPos - at;
            const void *next = std::memchr(piece + size, '\0', m_inputEnd - (at + size));
            m_nulPos = next ? std::size_t(static_cast<const char *>(next) - m_inputBuffer.get()) : NoNul;
        }
        // Counted before the trimming, so that blanks and line ends are included.
        m_bytesRead += static_cast<long long>(end);
        while (end > 0 && (piece[end - 1] == '\n' || piece[end - 1] == '\r' || isBlank(piece[end - 1])))
            --end;
        std::size_t start = 0;
        while (start < end && isBlank(piece[start]))
            ++start;
        // The piece's bytes after the line are read already; a piece without any (cut at the
        // line length, or the file's last line without its line feed) is copied.
        if (end < size) {
            piece[end] = '\0';
            *line = piece + start;
        } else {
            std::memcpy(buffer, piece + start, end - start);
            buffer[end - start] = '\0';
            *line = buffer;
        }
        *length = end - start;
    }
    return true;
}

// Accepts digits with at most one point; those after the point are checked but do not count, so
// "70.5" is 70. A sign or letter refuses the line, and an empty line is code 0. The result is
// never negative, which readGroup relies on when it uses the code as a slot index.
int DxfEngine::parseGroupCode(const char *text, bool *ok)
{
    // Nearly every code is one to three plain digits.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(text[0])) {
        int quick = text[0] - '0';
        int i = 1;
        while (i < 3 && digit(text[i]))
            quick = quick * 10 + (text[i++] - '0');
        // A longer code such as "1001" stops here at its fourth digit and is read again from the
        // start below.
        if (text[i] == '\0') {
            *ok = true;
            return quick;
        }
    }
    long long value = 0;
    bool leadingDigits = true;
    bool point = false;
    for (const char *c = text; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            // Once past INT_MAX the value no longer grows, so no number of digits can overflow it.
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

// Collects the groups of a record in the store until a 0 or 9 group ends it. Comments go straight
// to the receiver and leave the record being collected as it is.
void DxfEngine::readGroup(DxfCreationInterface *receiver, int code, const char *value)
{
    if (m_firstGroup) {
        // Values left over from the last record of a file read earlier would otherwise count for
        // the first record of this one.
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
        // Codes without a slot are dropped here; the receiver has seen them in handleGroup.
        if (code >= SlotCount)
            return;
        // These entities repeat group codes, and the store keeps only the last value of each.
        // Their handlers therefore get the group first; true means it is used up and must not be
        // stored.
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
        // readLine has measured the current line already; any other text is measured here.
        store(code, value, value == m_value ? m_valueLength : std::strlen(value));
        return;
    }

    endItem(receiver, value);
}

// Finishes the record collected so far and starts the one that value names. The order matters:
// attributes and extrusion are set before the dispatch because the receiver reads them inside its
// add operations, and the store is cleared only afterwards because the dispatch still reads from
// it.
void DxfEngine::endItem(DxfCreationInterface *receiver, const char *value)
{
    DxfAttributes attributes;
    attributes.setLayer(slot(8));
    // Group 39 counts only where 370 is absent: 39 with 50 alone gives width 50, both together
    // give the value of 370, and neither gives -1, by layer.
    if (isSet(39) && !isSet(370))
        attributes.setWidth(integer(39, 0));
    else
        attributes.setWidth(integer(370, -1));
    attributes.setColor(integer(62, 256));
    attributes.setColor24(integer(420, -1));
    attributes.setLineType(isSet(6) ? slot(6) : "BYLAYER");
    receiver->setAttributes(std::move(attributes));
    // Without groups 210 to 230 the direction is (0, 0, 1); group 30 is passed as the elevation.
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
    // Groups 0 and 9 both arrive here, and the dollar sign tells a header variable from an entity
    // name.
    if (value[0] == '$') {
        m_entityKind = SettingKind;
        std::strncpy(m_settingName, value, LineLength);
        // strncpy writes no terminator when the name fills the whole length.
        m_settingName[LineLength] = '\0';
    } else {
        m_entityKind = kindOf(value);
    }
    // The vertices of an old-style polyline end where the first other entity begins.
    if (previousKind == VertexKind && m_entityKind != VertexKind)
        receiver->endEntity();
}

// The lowest code stored for the variable chooses the receiver's operation: 10, 20 and 30 together
// make a vector, 40 a double, 70 an integer and 2 a string. The codes are listed in order of
// arrival, so all of them are looked at. Without a code up to 380 the receiver is not called.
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
    // Codes from 100 up are taken here as strings, which leaves 60 to 99 for the integer branch.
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

// Expects a code from 0 to below SlotCount, which readGroup ensures. A repeated code replaces the
// earlier value but is listed once, so the list never needs more than one entry per slot. Text
// beyond LineLength is cut to fit.
void DxfEngine::store(int code, const char *value, std::size_t length)
{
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

// Visits only the codes the record used, not every slot. The old text stays in place; the zero
// length marks it as gone.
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
    return realValue(text, std::strlen(text), defaultValue);
}

// The text must be zero-terminated at length, since numberStart and strtod_l look for the
// terminator. Only an empty text gives the default; one that holds no number, such as "abc", gives
// 0.0.
double DxfEngine::realValue(const char *text, std::size_t length, double defaultValue)
{
    if (length == 0)
        return defaultValue;
    {
        const char *begin = numberStart(text);
        // A comma stops a plain decimal, so a text with one takes the way below.
        double value = 0.0;
        if (plainDecimal(begin, text + length, &value))
            return value;
    }
    // A decimal comma counts as a point.
    char copy[LineLength + 1];
    if (std::memchr(text, ',', length)) {
        if (length > std::size_t(LineLength))
            length = LineLength;
        // "1,5" becomes "1.5" in the copy; the caller's text is not changed.
        for (std::size_t i = 0; i < length; ++i)
            copy[i] = text[i] == ',' ? '.' : text[i];
        copy[length] = '\0';
        text = copy;
    }
    const char *const end = text + length;
    // Independent of the locale: a program under a German locale would otherwise read "1.5" as 1.
    const char *begin = numberStart(text);
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec == std::errc())
        return value;
    // from_chars leaves value untouched here, so strtod_l supplies the limit: infinity for
    // "1e999".
    if (result.ec == std::errc::result_out_of_range)
        return strtod_l(text, nullptr, cLocale());
    return 0.0;
}

// Reads the digits after white space and one sign and stops at the first other character: "12.7"
// gives 12 and "abc" gives 0. Only a null or empty text gives the default.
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
    // The wider type lets -2147483648 through exactly; only numbers below it are raised to
    // INT_MIN.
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
        // Unsigned, because a first part of 128 or more, shifted by 24, would not fit an int.
        return static_cast<unsigned int>(intValue(digits, 0));
    };
    const unsigned int version = (part(text, first) << 24) + (part(first + 1, second) << 16)
                               + (part(second + 1, third) << 8) + part(third + 1, nullptr);
    return static_cast<int>(version);
}
