// The language library's accelerator tables (keys to window commands), offered to the platform
// as resources of the library's module.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/Language.h"
#include "platform/Accelerators.h"
#include "platform/System.h"
#include "resources/ResourceFolder.h"

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string AccelUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The virtual key of a key name; 0 for a name we do not know.
WORD AccelKeyCode(const std::string& name) {
    const std::string key = AccelUpper(name);
    // The virtual key codes of letters and digits equal their upper-case ASCII codes, so the
    // character itself is the result.
    if (key.size() == 1 && (std::isupper(static_cast<unsigned char>(key[0])) || std::isdigit(static_cast<unsigned char>(key[0]))))
        return static_cast<WORD>(key[0]);
    // "F5" gives VK_F1 + 4. A lone F was already taken as a letter above, while F0 and F25 match
    // nothing and end at 0.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::atoi(key.c_str() + 1);
        if (n >= 1 && n <= 24)
            return static_cast<WORD>(VK_F1 + n - 1);
    }
    if (key == "ESC")
        return static_cast<WORD>(VK_ESCAPE);
    if (key == "ENTER")
        return static_cast<WORD>(VK_RETURN);
    if (key == "SPACE")
        return static_cast<WORD>(VK_SPACE);
    if (key == "TAB")
        return static_cast<WORD>(VK_TAB);
    return 0;
}

// Reads names joined by plus signs: the last part must be a key and the parts before it modifiers.
// "Ctrl+Shift+F5" adds FCONTROL and FSHIFT to FVIRTKEY and stores the code of F5. After false the
// entry may be partly filled, so it must not be used.
bool AccelParseKeys(const std::string& keys, ACCEL& entry) {
    entry.fVirt = FVIRTKEY;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = keys.find('+', start);
        const std::string part = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        // No plus is left, so this part is the key. An empty part, as after a trailing plus, has
        // code 0 and refuses the text.
        if (plus == std::string::npos) {
            entry.key = AccelKeyCode(part);
            return entry.key != 0;
        }
        const std::string modifier = AccelUpper(part);
        BYTE flag = 0;
        if (modifier == "CTRL")
            flag = FCONTROL;
        else if (modifier == "SHIFT")
            flag = FSHIFT;
        else if (modifier == "ALT")
            flag = FALT;
        // Refuses an unknown modifier and also a repeated one, as in "Ctrl+Ctrl+A".
        if (flag == 0 || (entry.fVirt & flag))
            return false;
        entry.fVirt |= flag;
        start = plus + 1;
    }
}

// Reads the file anew on each call and lets ParseAcceleratorTable pick out the one table. A
// refused table is reported as debug output and leaves no entries.
bool ReadAcceleratorResource(UINT tableId, std::vector<ACCEL>& entries) {
    const std::string path = GetResourceFolder() + "/Accelerators.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (ParseAcceleratorTable(text.str(), tableId, entries, error))
        return true;
    OutputDebugString(("Accelerators.txt: table " + std::to_string(tableId) + " refused: " + error + "\n").c_str());
    entries.clear();
    return false;
}

} // namespace

// All or nothing: a failure clears the entries and sets error, and a table without lines fails
// too. The shape of each line is checked up to the first error, but keys and command only where
// the table number matches, so an unknown key in another table does not stop this one.
bool ParseAcceleratorTable(const std::string& text, UINT tableId, std::vector<ACCEL>& entries, std::string& error) {
    entries.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the error gives the line's real place in the file.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab1 = line.find('\t');
        // The test for npos matters: npos + 1 wraps to 0 and would search from the start again.
        const std::size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
        const std::string table = line.substr(0, tab1);
        // Five digits at most keep atoi far from overflow.
        if (tab2 == std::string::npos || table.empty() || table.size() > 5 ||
            table.find_first_not_of("0123456789") != std::string::npos) {
            error = "line " + std::to_string(number) + " is not \"table<TAB>keys<TAB>command\"";
            entries.clear();
            return false;
        }
        if (static_cast<UINT>(std::atoi(table.c_str())) != tableId)
            continue;
        const std::string keys = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string command = line.substr(tab2 + 1);
        ACCEL entry;
        const bool numeric = !command.empty() && command.size() <= 5 &&
                             command.find_first_not_of("0123456789") == std::string::npos;
        // A command that is not a number becomes 0 and is refused below together with a real 0.
        // The upper limit is 0xFFFF because cmd is a 16-bit WORD.
        const long id = numeric ? std::atol(command.c_str()) : 0;
        if (!AccelParseKeys(keys, entry) || id <= 0 || id > 0xFFFF) {
            error = "line " + std::to_string(number) + " has a key or command we do not know";
            entries.clear();
            return false;
        }
        entry.cmd = static_cast<WORD>(id);
        entries.push_back(entry);
    }
    if (entries.empty()) {
        error = "no keys";
        return false;
    }
    return true;
}

// The module's tables are offered once its handle is first asked for.
void RegisterTxtAccelerators(HINSTANCE module) { platform::SetAcceleratorSource(module, &ReadAcceleratorResource); }
