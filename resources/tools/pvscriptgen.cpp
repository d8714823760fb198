// Writes the character map's script table: one script code for every code point of the Basic
// Multilingual Plane, as the Unicode 5.0 script assignment gives it, in two stages.
//
//   pvscriptgen Scripts.txt DerivedAge.txt output.inc
//
// The Unicode data of the build machine is newer than 5.0: a code point that DerivedAge.txt dates
// after 5.0 counts as unassigned (code 0, Common), so that the characters offered do not depend
// on the installed data. A handful of ranges keep the codes the program has always given them,
// where later Unicode versions moved characters between scripts or the table was made per block.
//
// Layout: 512 first-stage entries, one per block of 128 code points. An entry below 67 is the
// code of the whole block; an entry of 67 or more names second-stage block (entry - 67), whose
// 128 codes follow the first stage, indexed by the low seven bits of the code point.
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PlaneSize = 0x10000;
constexpr int BlockSize = 128;
constexpr int FirstStage = PlaneSize / BlockSize;
constexpr int BlockBase = 67;

// The program's script codes. 0 to 29 are the ones its filter knows by name; the rest follow in
// the order in which Unicode added the scripts, up to 5.0.
const char *const ScriptNames[] = {
    "Common", "Greek", "Cyrillic", "Armenian", "Hebrew", "Arabic", "Syriac", "Thaana", "Devanagari",
    "Bengali", "Gurmukhi", "Gujarati", "Oriya", "Tamil", "Telugu", "Kannada", "Malayalam", "Sinhala",
    "Thai", "Lao", "Tibetan", "Myanmar", "Georgian", "Hangul", "Ogham", "Runic", "Khmer", "Nko",
    "Inherited", "Latin",
    // 30
    "Ethiopic", "Cherokee", "Canadian_Aboriginal", "Mongolian", "Hiragana", "Katakana", "Bopomofo",
    "Han", "Yi", "Old_Italic", "Gothic", "Deseret", "Tagalog", "Hanunoo", "Buhid", "Tagbanwa",
    "Limbu", "Tai_Le", "Linear_B", "Ugaritic", "Shavian", "Osmanya", "Cypriot", "Braille",
    "Buginese", "Coptic", "New_Tai_Lue", "Glagolitic", "Tifinagh", "Syloti_Nagri", "Old_Persian",
    "Kharoshthi", "Balinese", "Cuneiform", "Phoenician", "Phags_Pa",
};
constexpr int ScriptCount = int(sizeof(ScriptNames) / sizeof(ScriptNames[0]));
static_assert(ScriptCount == 66, "the codes up to 65 are scripts, 66 is the private-use block");

struct Range
{
    int first;
    int last;
    int code;
    const char *why;
};

// Applied after the Unicode data, in this order.
const Range Kept[] = {
    {0x0000, 0x00FF, 0, "Basic Latin and Latin-1 count as Common, letters included"},
    {0x0100, 0x02FF, 29, "Latin Extended, IPA and the spacing modifiers count as Latin"},
    {0x0485, 0x0486, 2, "Cyrillic in 5.0; later versions moved them to Inherited"},
    {0x0589, 0x0589, 0, "Common in 5.0; later versions gave it to Armenian"},
    {0x1400, 0x147F, 0, "the first block of the Canadian syllabics counts as Common"},
    {0x2C00, 0x2C7F, 57, "Glagolitic and Latin Extended-C share one block code"},
    {0xE800, 0xE87F, 66, "a private-use block of its own"},
};

bool parseRange(const std::string &field, int &first, int &last)
{
    std::string text;
    for (char c : field)
        if (c != ' ' && c != '\t')
            text += c;
    if (text.empty())
        return false;
    const std::size_t dots = text.find("..");
    try {
        first = std::stoi(text.substr(0, dots), nullptr, 16);
        last = dots == std::string::npos ? first : std::stoi(text.substr(dots + 2), nullptr, 16);
    } catch (...) {
        return false;
    }
    return first <= last;
}

std::string trimmed(const std::string &s)
{
    const std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    const std::size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Calls f(first, last, value) for every data line "range ; value # comment".
template<typename F>
bool readRanges(const char *path, F f)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "pvscriptgen: cannot read %s\n", path);
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string data = line.substr(0, line.find('#'));
        const std::size_t semicolon = data.find(';');
        if (trimmed(data).empty())
            continue;
        int first = 0;
        int last = 0;
        if (semicolon == std::string::npos || !parseRange(data.substr(0, semicolon), first, last)) {
            std::fprintf(stderr, "pvscriptgen: %s:%d: not a range line\n", path, lineNumber);
            return false;
        }
        if (!f(first, last, trimmed(data.substr(semicolon + 1)))) {
            std::fprintf(stderr, "pvscriptgen: %s:%d: unexpected value\n", path, lineNumber);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pvscriptgen Scripts.txt DerivedAge.txt output.inc\n");
        return 2;
    }

    // Code points that Unicode 5.0 had assigned.
    std::vector<bool> assigned(PlaneSize, false);
    const bool agesRead = readRanges(argv[2], [&](int first, int last, const std::string &age) {
        const std::size_t dot = age.find('.');
        if (dot == std::string::npos)
            return false;
        const int major = std::stoi(age.substr(0, dot));
        const int minor = std::stoi(age.substr(dot + 1));
        if (major < 5 || (major == 5 && minor == 0))
            for (int cp = first; cp <= last && cp < PlaneSize; ++cp)
                assigned[cp] = true;
        return true;
    });
    if (!agesRead)
        return 1;

    std::map<std::string, int> codes;
    for (int i = 0; i < ScriptCount; ++i)
        codes[ScriptNames[i]] = i;

    std::vector<unsigned char> script(PlaneSize, 0);
    const bool scriptsRead = readRanges(argv[1], [&](int first, int last, const std::string &name) {
        const auto known = codes.find(name);
        for (int cp = first; cp <= last && cp < PlaneSize; ++cp) {
            if (!assigned[cp])
                continue;
            // A script that 5.0 did not have cannot hold a character that 5.0 had.
            if (known == codes.end()) {
                std::fprintf(stderr, "pvscriptgen: U+%04X of 5.0 is in the unknown script %s\n", cp,
                             name.c_str());
                return false;
            }
            script[cp] = static_cast<unsigned char>(known->second);
        }
        return true;
    });
    if (!scriptsRead)
        return 1;

    for (const Range &range : Kept)
        for (int cp = range.first; cp <= range.last; ++cp)
            script[cp] = static_cast<unsigned char>(range.code);

    std::array<int, FirstStage> first{};
    std::vector<std::vector<unsigned char>> blocks;
    for (int b = 0; b < FirstStage; ++b) {
        const std::vector<unsigned char> block(script.begin() + b * BlockSize,
                                               script.begin() + (b + 1) * BlockSize);
        bool uniform = true;
        for (unsigned char c : block)
            uniform = uniform && c == block.front();
        if (uniform && block.front() < BlockBase) {
            first[b] = block.front();
            continue;
        }
        std::size_t index = 0;
        while (index < blocks.size() && blocks[index] != block)
            ++index;
        if (index == blocks.size())
            blocks.push_back(block);
        first[b] = BlockBase + int(index);
    }
    if (BlockBase + blocks.size() > 256) {
        std::fprintf(stderr, "pvscriptgen: %zu second-stage blocks do not fit a byte\n", blocks.size());
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by pvscriptgen from Scripts.txt and DerivedAge.txt; do not edit.\n";
    out << "static constexpr int ScriptSecondStageBlocks = " << blocks.size() << ";\n";
    out << "static const unsigned char ScriptTable[" << FirstStage + blocks.size() * BlockSize << "] = {\n";
    int column = 0;
    const auto put = [&](int value) {
        out << (column == 0 ? "    " : " ") << value << ',';
        if (++column == 16) {
            out << '\n';
            column = 0;
        }
    };
    for (int value : first)
        put(value);
    for (const auto &block : blocks)
        for (unsigned char value : block)
            put(value);
    out << "};\n";

    std::ofstream file(argv[3], std::ios::trunc);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "pvscriptgen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
