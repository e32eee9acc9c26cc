// The sponsor-name text: the one lookup helper that asks the engine, kept in its own unit so
// that the pure lookups link without the engine's sponsor table.
#include <cstring>
#include <string>

#include "interfaces/Language.h"
#include "shell/TextIdLookup.h"

namespace {

// The broken bar stands for the trademark sign in sponsor names.
constexpr char BrokenBar[] = "\xC2\xA6";
constexpr char TrademarkSign[] = "\xE2\x84\xA2";

// Cuts text to at most max bytes and drops a character left incomplete at its end (by this cut
// or by the engine's own).
void CutToWholeCharacters(std::string& text, std::size_t max) {
    if (text.size() > max)
        text.resize(max);
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return;
    const std::size_t lead = start - 1;
    const unsigned char byte = static_cast<unsigned char>(text[lead]);
    const std::size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
    if (text.size() - lead < length)
        text.resize(lead);
}

} // namespace

char* SponsorNameText(short id, char* buffer, int size) {
    if (!buffer || size <= 0)
        return buffer;
    std::string name;
    if (id == 11 || id < 0 || id > 23) {
        GetString(24090, name);
    } else {
        buffer[0] = '\0';
        GetSponsorName(id, buffer, size);
        buffer[size - 1] = '\0';
        name = buffer;
    }
    const std::size_t bar = name.find(BrokenBar);
    if (bar != std::string::npos)
        name.replace(bar, sizeof(BrokenBar) - 1, TrademarkSign);
    CutToWholeCharacters(name, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    return buffer;
}
