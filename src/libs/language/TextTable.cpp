/*
 * Keeps the table of display texts by id and fills printf-style formats with checked arguments.
 * The first lookup reads Texts.txt from the resource folder into one shared table, unless
 * LoadTextTable has filled it before. FormatTextArgs splits a format into literals and
 * conversions, compares them with the arguments and only then calls snprintf, so a wrong format
 * can't make it read an argument of another type. GetTxtInstance supplies the module handle and
 * registers the accelerator tables on its first call.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

#include "interfaces/Language.h"
#include "resources/ResourceFolder.h"

namespace {

struct TextTable {
    bool Loaded = false;
    // Stays empty until a file has been read, which GetTextTablePath passes on.
    std::string Path;
    std::unordered_map<DWORD, std::string> Texts;
};

TextTable& Table() {
    static TextTable table;
    return table;
}

// "\n", "\t" and "\\" stand for a line break, a tab and a backslash; any other backslash stays.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                // Both characters are used up together, so two backslashes and an n in the file
                // give a backslash and an n, not a line break.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Reads "id<TAB>text" lines; comments, blank and malformed lines are skipped, and the first
// text of an id wins.
bool ReadTable(const std::string& path, std::unordered_map<DWORD, std::string>& texts) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        // The id needs one to ten digits, enough for 4294967295; the range is checked after the
        // conversion.
        if (tab == std::string::npos || tab == 0 || tab > 10)
            continue;
        const std::string number = line.substr(0, tab);
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const unsigned long long id = std::strtoull(number.c_str(), nullptr, 10);
        if (id > 0xFFFFFFFFull)
            continue;
        // The text runs to the end of the line, so further tabs belong to it.
        texts.emplace(static_cast<DWORD>(id), Unescape(line.substr(tab + 1)));
    }
    return true;
}

const TextTable& LoadedTable() {
    TextTable& table = Table();
    if (!table.Loaded) {
        // Set before the read, so a missing file is not tried again and lookups give their
        // substitute text.
        table.Loaded = true;
        const std::string path = GetResourceFolder() + "/Texts.txt";
        if (ReadTable(path, table.Texts))
            table.Path = path;
    }
    return table;
}

// Widest field and longest precision a text's conversion may ask for.
constexpr std::size_t MaxFormatWidth = 256;

// A conversion of a format: its text and the kind of argument it takes.
struct Conversion {
    std::string Spec; // flags, width and precision, without length modifiers
    char Letter = 0;
    TextArg::Kind Kind = TextArg::Integer;
};

// Splits a printf format into literal text and conversions; false for anything that could
// read an argument that was not passed ('*', n, p, unknown letters, a lone '%').
bool ParseFormat(const std::string& format, std::vector<std::string>& literals, std::vector<Conversion>& conversions) {
    // On success there is one literal more than there are conversions, empty where nothing stands
    // between: "%d ft" gives "" and " ft" around one conversion. FormatTextArgs relies on this.
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            literal += '%';
            ++i;
            continue;
        }
        Conversion c;
        c.Spec = "%";
        std::size_t j = i + 1;
        while (j < format.size() && std::string("-+ #0").find(format[j]) != std::string::npos)
            c.Spec += format[j++];
        // Width and precision are bounded: a text never pads or extends a value further.
        std::size_t width = 0, precision = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            // Stopping at 257 keeps a long row of digits from overflowing and still marks it as
            // too wide.
            width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(format[j] - '0'), MaxFormatWidth + 1);
            c.Spec += format[j++];
        }
        if (j < format.size() && format[j] == '.') {
            c.Spec += format[j++];
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                precision = std::min<std::size_t>(precision * 10 + static_cast<std::size_t>(format[j] - '0'),
                                                  MaxFormatWidth + 1);
                c.Spec += format[j++];
            }
        }
        if (width > MaxFormatWidth || precision > MaxFormatWidth)
            return false;
        // They are left out of Spec because FormatOne adds its own, so "%hd" and "%ld" act like
        // "%d".
        while (j < format.size() && std::string("hlLqjzt").find(format[j]) != std::string::npos)
            ++j; // length modifiers: the argument's own type decides
        // The format ended within a conversion, as with a lone '%' at its end.
        if (j >= format.size())
            return false;
        c.Letter = format[j];
        if (std::string("diouxXc").find(c.Letter) != std::string::npos)
            c.Kind = TextArg::Integer;
        else if (std::string("fFeEgGaA").find(c.Letter) != std::string::npos)
            c.Kind = TextArg::Float;
        else if (c.Letter == 's')
            c.Kind = TextArg::String;
        else
            return false;
        // Limits repeated flags and leading zeros, which the width check does not notice.
        if (c.Spec.size() > 32)
            return false;
        literals.push_back(literal);
        literal.clear();
        conversions.push_back(c);
        // Leaves i on the conversion letter; the loop's own step moves past it.
        i = j;
    }
    literals.push_back(literal);
    return true;
}

// Rebuilds a format with a single conversion and the length modifier that fits the stored value:
// "%+5" with letter d becomes "%+5lld". The kinds must have been compared before.
std::string FormatOne(const Conversion& c, const TextArg& arg) {
    char buffer[512];
    std::string spec = c.Spec;
    int written = 0;
    switch (c.Kind) {
    case TextArg::Integer:
        // %c reads an int, so it gets no "ll" and the value is narrowed.
        if (c.Letter == 'c') {
            spec += 'c';
            written = std::snprintf(buffer, sizeof(buffer), spec.c_str(), static_cast<int>(arg.GetInteger()));
        } else {
            spec += "ll";
            spec += c.Letter;
            written = std::snprintf(buffer, sizeof(buffer), spec.c_str(), arg.GetInteger());
        }
        break;
    case TextArg::Float:
        spec += c.Letter;
        written = std::snprintf(buffer, sizeof(buffer), spec.c_str(), arg.GetFloat());
        break;
    case TextArg::String: {
        spec += 's';
        // A text may be longer than the buffer, so the first call only measures it. The extra byte
        // is for the terminator and is cut off again.
        const int needed = std::snprintf(nullptr, 0, spec.c_str(), arg.GetText().c_str());
        if (needed < 0)
            return std::string();
        std::string out(static_cast<std::size_t>(needed) + 1, '\0');
        std::snprintf(out.data(), out.size(), spec.c_str(), arg.GetText().c_str());
        out.resize(static_cast<std::size_t>(needed));
        return out;
    }
    }
    if (written < 0)
        return std::string();
    // snprintf returns the full length even when it had to cut: 1e300 under "%.256f" needs 558
    // characters, of which 511 are kept.
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof(buffer) - 1));
}

} // namespace

void RegisterTxtAccelerators(HINSTANCE module);

HINSTANCE GetTxtInstance() {
    static HINSTANCE__ module{};
    // A static initialiser runs once, so the tables are registered on the first call only. It must
    // follow module, whose address it hands over.
    static const bool accelerators = (RegisterTxtAccelerators(&module), true);
    (void)accelerators;
    return &module;
}

bool GetString(DWORD id, std::string& text) {
    const TextTable& table = LoadedTable();
    const auto it = table.Texts.find(id);
    if (it == table.Texts.end()) {
        // The text is set even on failure, so a caller that ignores the result shows the id, such
        // as #40100.
        text = "#" + std::to_string(id);
        return false;
    }
    text = it->second;
    return true;
}

// An unknown id appends its "#" text as well; only the result tells the difference.
bool CatString(DWORD id, std::string& text) {
    std::string more;
    const bool found = GetString(id, more);
    text += more;
    return found;
}

bool HasString(DWORD id) {
    const TextTable& table = LoadedTable();
    return table.Texts.count(id) != 0;
}

bool LoadTextTable(const char* path) {
    if (!path)
        return false;
    // Read aside first, so a file that can't be opened leaves the present texts and path alone.
    std::unordered_map<DWORD, std::string> texts;
    if (!ReadTable(path, texts))
        return false;
    TextTable& table = Table();
    table.Loaded = true;
    table.Path = path;
    table.Texts.swap(texts);
    return true;
}

std::string GetTextTablePath() { return LoadedTable().Path; }

// Needs exactly as many arguments as conversions, each of the same kind in the same order;
// integers are not turned into floats or back.
bool FormatTextArgs(std::string& out, const std::string& format, const std::vector<TextArg>& args) {
    std::vector<std::string> literals;
    std::vector<Conversion> conversions;
    bool ok = ParseFormat(format, literals, conversions) && conversions.size() == args.size();
    for (std::size_t i = 0; ok && i < args.size(); ++i)
        ok = conversions[i].Kind == args[i].GetKind();
    if (!ok) {
        // A mismatch hands back the raw format, conversions included, so out is never left with an
        // older text.
        out = format;
        return false;
    }
    std::string result = literals[0];
    for (std::size_t i = 0; i < args.size(); ++i) {
        result += FormatOne(conversions[i], args[i]);
        result += literals[i + 1];
    }
    // Assigned at the end, so format may be the same string as out.
    out = result;
    return true;
}
