/*
 * Parses one tab-separated line of the picture table. The line is split, its numbers are checked
 * against their limits, and only then is the output reset and filled, so a refused line leaves the
 * caller's entry as it was.
 */
#include "libs/image/PictureTable.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace image {
namespace {

// A number of at most ten digits within the limit; false for anything else.
bool ParseTableNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    // Ten digits hold 4294967295 and can't overflow the 64-bit result; the digit check also stops
    // signs and spaces, which strtoull would accept.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return value <= limit;
}

std::string UnescapeCaption(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash before any other character, or at the end of the field, is copied as it is.
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

bool ParsePictureTableLine(std::string line, PictureTableLine& out) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return false;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    // getline gives no field after a final tab, so a line ending in a tab after its path has five
    // fields, not six.
    while (std::getline(split, field, '\t'))
        fields.push_back(field);
    unsigned long long id = 0, width = 0, height = 0, captionSize = 0;
    // The lower bound of 4 is tested only when a seventh field exists; otherwise captionSize keeps
    // its 0.
    if (fields.size() < 5 || fields.size() > 7 ||
        (fields.size() == 7 && (!ParseTableNumber(fields[6], 256, captionSize) || captionSize < 4)) ||
        !ParseTableNumber(fields[0], 0xFFFFFFFFull, id) || !ParseTableNumber(fields[2], 65535, width) ||
        !ParseTableNumber(fields[3], 65535, height) || fields[4].empty())
        return false;
    // Clears a caption left from an earlier line when the caller reuses one entry.
    out = PictureTableLine();
    out.Id = static_cast<std::uint32_t>(id);
    out.Module = fields[1];
    out.Width = static_cast<std::uint32_t>(width);
    out.Height = static_cast<std::uint32_t>(height);
    out.Path = fields[4];
    if (fields.size() >= 6)
        out.Caption = UnescapeCaption(fields[5]);
    out.CaptionSize = static_cast<int>(captionSize);
    return true;
}

} // namespace image
