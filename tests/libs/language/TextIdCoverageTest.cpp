// Every text id written in the program's sources has a line in the texts table, so no screen
// shows "#id" where a word belongs. The sources are read as text (comments and string literals
// blanked) and the ids are found where the code writes them:
//  - literal arguments of the calls that take a text id (lookups, message boxes, text drawables,
//    tool bar buttons, whose command is their label);
//  - named constants and constant tables whose names say they hold texts (Text_..., ...Titles);
//  - the id tables of the text id lookups (shell/TextIdLookup*.cpp).
// A constant's name passed to one of those calls is resolved through its definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/Language.h"

#ifndef VX_SOURCE_TREE
#error "the build passes the source tree's src folder"
#endif

namespace textcoverage {

namespace fs = std::filesystem;

// Ids the program asks for but shows nothing for on purpose.
struct AllowedGap {
    unsigned id;
    const char* why;
};
const AllowedGap AllowedGaps[] = {
    {0, "no text: the lookups give 0 for a value without one (a calm wind, no special ability)"},
};

// Ids the code computes from a base (base + index), which the scan cannot see written out.
struct ComputedRange {
    unsigned first;
    unsigned last;
    const char* where;
};
const ComputedRange ComputedRanges[] = {
    {28264, 28284, "round/PracticeLevelShell: the practice hole buttons"},
    {29915, 29922, "shell/TextIdLookup: the scorecard's rough and wind wording (+168, +167)"},
    {25000, 25007, "ingame/ShotSetupIndicatorShell: the shot type buttons"},
    {24153, 24160, "round/CameraEditShell: the editor's labels"},
    {25185, 25187, "ingame/CourseNotesShell: the grid's row labels"},
    {20013, 20016, "setup/StandardSettingsTab: the lists' help texts"},
    {29330, 29350, "ingame/ClubIndicatorShell: the club names"},
    {29630, 29632, "ingame/MiniScoreShell: the practice holes 19 to 21"},
    {31547, 31565, "records/TrophyDetailShells: the trophy balls' names"},
    {20270, 20288, "records/TrophyDetailShells: the trophy balls' tasks"},
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source with comments, string and character literals blanked (line breaks kept).
std::string StripSource(const std::string& in) {
    std::string out(in.size(), ' ');
    std::size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            i += 2;
            while (i + 1 < in.size() && !(in[i] == '*' && in[i + 1] == '/')) {
                if (in[i] == '\n')
                    out[i] = '\n';
                ++i;
            }
            i += 2;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            out[i] = c;
            ++i;
            while (i < in.size() && in[i] != c && in[i] != '\n') {
                if (in[i] == '\\')
                    ++i;
                ++i;
            }
            if (i < in.size())
                out[i] = c;
            ++i;
        } else {
            out[i] = c;
            ++i;
        }
    }
    return out;
}

struct SourceFile {
    std::string path;
    std::string text;
};

struct Use {
    unsigned id;
    std::string where;
};

// A token of the stripped source: a name, a number or one punctuation character.
struct Token {
    enum Kind { Name, Number, Punct } kind;
    std::string text;
    std::size_t offset;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<Token> Tokenize(const std::string& text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < text.size() && (IsNameChar(text[i]) || text[i] == '.' || text[i] == '\''))
                ++i;
            tokens.push_back({Token::Number, text.substr(start, i - start), start});
        } else if (IsNameChar(c)) {
            const std::size_t start = i;
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            tokens.push_back({Token::Name, text.substr(start, i - start), start});
        } else {
            tokens.push_back({Token::Punct, std::string(1, c), i});
            ++i;
        }
    }
    return tokens;
}

// A plain decimal literal (an optional u suffix), no more than six digits.
bool IsDecimal(const Token& token, unsigned& value) {
    if (token.kind != Token::Number)
        return false;
    std::string digits = token.text;
    if (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
        digits.pop_back();
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0') ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = static_cast<unsigned>(std::stoul(digits));
    return true;
}

bool Is(const Token& token, const char* text) { return token.text == text; }

int LineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// A name that says it holds texts: Text_Title, NotesTitleText, MiniTitles, HolesLineTexts... but
// not the ids of screens, pictures or commands, nor a size (MaxText).
bool IsTextName(const std::string& name) {
    for (const char* other : {"Screen_", "Bitmap_", "Picture_", "Cmd_", "Max"})
        if (name.rfind(other, 0) == 0)
            return false;
    static const std::set<std::string> words = {"Text",    "Texts",   "Title",  "Titles", "Label",
                                                "Labels",  "Heading", "Header", "Headers", "Caption"};
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('_', start), name.size());
        if (words.count(name.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    for (const char* tail : {"Text", "Texts", "TextId", "TextIds", "Titles", "Labels", "Headers"}) {
        const std::string t = tail;
        if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0 &&
            std::islower(static_cast<unsigned char>(name[name.size() - t.size() - 1])))
            return true;
    }
    return false;
}

// The index of the token closing the bracket opened at open; tokens.size() when none does.
std::size_t Closing(const std::vector<Token>& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        if (tokens[i].kind != Token::Punct)
            continue;
        if (t == "(" || t == "[" || t == "{")
            ++depth;
        else if ((t == ")" || t == "]" || t == "}") && --depth == 0)
            return i;
    }
    return tokens.size();
}

using Span = std::pair<std::size_t, std::size_t>; // [first, last) of tokens

// The top-level arguments of the call whose '(' is the token at open.
std::vector<Span> Arguments(const std::vector<Token>& tokens, std::size_t open) {
    const std::size_t close = Closing(tokens, open);
    std::vector<Span> args;
    if (close == tokens.size())
        return args;
    std::size_t first = open + 1;
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        const std::string& t = tokens[i].text;
        if (tokens[i].kind != Token::Punct)
            continue;
        if (t == "(" || t == "[" || t == "{")
            ++depth;
        else if (t == ")" || t == "]" || t == "}")
            --depth;
        else if (t == "," && depth == 0) {
            args.push_back({first, i});
            first = i + 1;
        }
    }
    if (first < close)
        args.push_back({first, close});
    return args;
}

struct Scan {
    std::vector<SourceFile> files;
    std::map<std::string, std::set<unsigned>> constants; // name -> every value it is given
    std::vector<Use> uses;

    void Add(unsigned id, const SourceFile& file, std::size_t offset) {
        uses.push_back({id, file.path + ":" + std::to_string(LineOf(file.text, offset))});
    }

    // An argument that is a literal, a constant's name, static_cast of one, or a choice
    // "condition ? a : b" between them.
    void AddArgument(const std::vector<Token>& tokens, Span arg, const SourceFile& file) {
        if (arg.first >= arg.second)
            return;
        int depth = 0;
        for (std::size_t i = arg.first; i < arg.second; ++i) {
            const std::string& t = tokens[i].text;
            if (t == "(" || t == "[" || t == "{")
                ++depth;
            else if (t == ")" || t == "]" || t == "}")
                --depth;
            else if (t == "?" && depth == 0) {
                int inner = 0;
                for (std::size_t j = i + 1; j < arg.second; ++j) {
                    const std::string& u = tokens[j].text;
                    if (u == "(" || u == "[" || u == "{")
                        ++inner;
                    else if (u == ")" || u == "]" || u == "}")
                        --inner;
                    else if (u == ":" && inner == 0 && !(j + 1 < arg.second && tokens[j + 1].text == ":") &&
                             tokens[j - 1].text != ":") {
                        AddArgument(tokens, {i + 1, j}, file);
                        AddArgument(tokens, {j + 1, arg.second}, file);
                        return;
                    }
                }
                return;
            }
        }
        if (tokens[arg.first].text == "static_cast" && arg.second - arg.first > 4) {
            for (std::size_t i = arg.first; i < arg.second; ++i)
                if (tokens[i].text == "(") {
                    AddArgument(tokens, {i + 1, arg.second - 1}, file);
                    return;
                }
        }
        if (arg.second - arg.first == 3 && tokens[arg.first].text == "(" && tokens[arg.first + 2].text == ")") {
            AddArgument(tokens, {arg.first + 1, arg.first + 2}, file);
            return;
        }
        // A lone token, or a qualified name (Shell::Name).
        std::size_t last = arg.second - 1;
        bool qualified = true;
        for (std::size_t i = arg.first; i < last; ++i)
            qualified = qualified && (tokens[i].kind == Token::Name || tokens[i].text == ":");
        if (!qualified)
            return;
        unsigned id = 0;
        if (IsDecimal(tokens[last], id)) {
            if (last == arg.first)
                Add(id, file, tokens[last].offset);
        } else if (tokens[last].kind == Token::Name) {
            const auto found = constants.find(tokens[last].text);
            if (found != constants.end() && found->second.size() == 1)
                Add(*found->second.begin(), file, tokens[last].offset);
        }
    }
};

// Calls that take a text id, and which of their arguments are ids (-1: every literal argument of
// four or five digits, for the drawables whose id sits among coordinates and sizes).
struct TextCall {
    const char* name;
    std::vector<int> arguments;
};
const TextCall TextCalls[] = {
    {"GetString", {0}},      {"CatString", {0}},       {"TextOfId", {0}},        {"HasString", {0}},
    {"FormatTextId", {1}},   {"MB", {0, 1}},           {"SetText", {0}},         {"AddString", {0}},
    {"AddStringId", {0}},    {"SetTextId", {0}},       {"SetHelpTextId", {0}},   {"SetStateTextId", {0}},
    {"SetDescription", {0}}, {"SetMessage", {0}},      {"ShowNotice", {0}},      {"BeginWithMessage", {0}},
    {"OpenBox", {0}},        {"Show", {0, 1}},         {"ShowBig", {0, 1}},      {"ShowBlocked", {0, 1}},
    {"ShowError", {0, 1}},   {"ReallyDo", {0, 1}},     {"ShowBox", {0, 1}},      {"AddButton", {0}},
    {"MakeText", {-1}},      {"ShowText", {1}},        {"PleaseWaitShell", {1}}, {"BuildTitle", {0}},
    {"SetTextIds", {0, 1}},  {"TextDisplayShell", {1, 2, 3}},
};

Scan ScanSources(const fs::path& root) {
    Scan scan;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        scan.files.push_back({fs::relative(entry.path(), root).string(), StripSource(ReadFile(entry.path()))});
    }
    std::sort(scan.files.begin(), scan.files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    std::vector<std::vector<Token>> tokenized;
    for (const SourceFile& file : scan.files)
        tokenized.push_back(Tokenize(file.text));

    // Named constants ("Name = 123;", enumerators "Name = 123,") and constant tables of texts.
    for (std::size_t f = 0; f < scan.files.size(); ++f) {
        const SourceFile& file = scan.files[f];
        const std::vector<Token>& tokens = tokenized[f];
        const bool lookups = file.path.find("TextIdLookup") != std::string::npos;
        for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
            unsigned value = 0;
            if (tokens[i].kind == Token::Name && Is(tokens[i + 1], "=") && IsDecimal(tokens[i + 2], value) &&
                i + 3 < tokens.size() && (Is(tokens[i + 3], ";") || Is(tokens[i + 3], ",") || Is(tokens[i + 3], "}"))) {
                scan.constants[tokens[i].text].insert(value);
                if (value >= 100 && IsTextName(tokens[i].text))
                    scan.Add(value, file, tokens[i + 2].offset);
            }
            // name [ ... ] = { ... }: every id of four or more digits in the table.
            if (tokens[i].kind == Token::Name && Is(tokens[i + 1], "[") && (lookups || IsTextName(tokens[i].text))) {
                const std::size_t close = Closing(tokens, i + 1);
                if (close + 2 < tokens.size() && Is(tokens[close + 1], "=") && Is(tokens[close + 2], "{")) {
                    const std::size_t end = Closing(tokens, close + 2);
                    for (std::size_t j = close + 3; j < end; ++j)
                        if (IsDecimal(tokens[j], value) && value >= 1000)
                            scan.Add(value, file, tokens[j].offset);
                }
            }
            // The lookups return their ids.
            if (lookups && Is(tokens[i], "return"))
                for (std::size_t j = i + 1; j < tokens.size() && !Is(tokens[j], ";"); ++j)
                    if (IsDecimal(tokens[j], value) && value >= 1000)
                        scan.Add(value, file, tokens[j].offset);
        }
    }
    for (std::size_t f = 0; f < scan.files.size(); ++f) {
        const SourceFile& file = scan.files[f];
        const std::vector<Token>& tokens = tokenized[f];
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (tokens[i].kind != Token::Name || !Is(tokens[i + 1], "("))
                continue;
            for (const TextCall& call : TextCalls) {
                if (tokens[i].text != call.name)
                    continue;
                const std::vector<Span> args = Arguments(tokens, i + 1);
                const bool every = call.arguments.size() == 1 && call.arguments[0] == -1;
                for (std::size_t a = 0; a < args.size(); ++a) {
                    unsigned id = 0;
                    if (every) {
                        if (args[a].second - args[a].first == 1 && IsDecimal(tokens[args[a].first], id) && id >= 1000)
                            scan.Add(id, file, tokens[args[a].first].offset);
                    } else if (std::find(call.arguments.begin(), call.arguments.end(), static_cast<int>(a)) !=
                               call.arguments.end()) {
                        scan.AddArgument(tokens, args[a], file);
                    }
                }
            }
        }
    }
    return scan;
}

} // namespace textcoverage

TEST(TextIdCoverage, EveryTextIdInTheSourcesHasAText) {
    using namespace textcoverage;
    const Scan scan = ScanSources(fs::path(VX_SOURCE_TREE));
    ASSERT_GT(scan.files.size(), 100u) << "the source tree was not found at " << VX_SOURCE_TREE;

    std::set<unsigned> allowed;
    for (const AllowedGap& gap : AllowedGaps)
        allowed.insert(gap.id);
    std::map<unsigned, std::vector<std::string>> missing;
    std::set<unsigned> found;
    for (const Use& use : scan.uses) {
        found.insert(use.id);
        if (!allowed.count(use.id) && !HasString(use.id))
            missing[use.id].push_back(use.where);
    }
    // The scan sees the ids it must: a tool bar button, a lookup table, a named constant, a call.
    for (const unsigned id : {28263u, 29912u, 40004u, 24000u})
        EXPECT_TRUE(found.count(id)) << id << " was not found by the scan";

    for (const ComputedRange& range : ComputedRanges)
        for (unsigned id = range.first; id <= range.last; ++id)
            if (!HasString(id))
                missing[id].push_back(range.where);

    std::ostringstream report;
    for (const auto& [id, where] : missing) {
        report << id << ":";
        for (std::size_t i = 0; i < where.size() && i < 3; ++i)
            report << " " << where[i];
        report << "\n";
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " text ids have no text:\n" << report.str();
}
