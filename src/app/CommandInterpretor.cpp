/*
 * Runs console lines against the engine's scripts. Execute hands a line to Run, which picks one
 * rule by letter and keeps the chosen script and response in the object, so later lines build on
 * earlier ones. The last line is shared by the whole program and is stored only after the run, so
 * a repeat still finds the line before it.
 */
#include "app/CommandInterpretor.h"

#include <climits>

#include "interfaces/ScriptCommand.h"
#include "shell/ShellInput.h"

namespace {

// A local static is built at its first use, so the line exists however early it is asked for.
std::string& ConsoleLastLine() {
    static std::string line;
    return line;
}

bool IsConsoleBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

CommandInterpretor::CommandInterpretor() {}

const std::string& CommandInterpretor::GetLastLine() { return ConsoleLastLine(); }
void CommandInterpretor::ClearLastLine() { ConsoleLastLine().clear(); }

int CommandInterpretor::NumberAfter(const std::string& line, char letter) {
    const std::size_t at = line.find(letter);
    if (at == std::string::npos)
        return 0;
    std::size_t i = at + 1;
    while (i < line.size() && IsConsoleBlank(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulated in 64 bits and held at the int limits, so no digit count can overflow.
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    // The cap is one above INT_MAX so that INT_MIN stays reachable: "s-99999999999" gives
    // -2147483648, and "s99999999999" is cut to 2147483647 below.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

void CommandInterpretor::Execute(const std::string& line) {
    if (Run(line))
        ConsoleLastLine() = line;
}

bool CommandInterpretor::Run(const std::string& line) {
    // The order of the tests matters: "r3 s7" only selects script 7 and fires nothing.
    if (line.find('s') != std::string::npos) {
        m_ScriptId = NumberAfter(line, 's');
    } else if (line.find('r') != std::string::npos) {
        m_ResponseIndex = NumberAfter(line, 'r');
        FireResponse();
    } else if (line.find('!') != std::string::npos) {
        // The stored line is never a repeat itself, so this runs once.
        const std::string last = ConsoleLastLine();
        if (!last.empty())
            Run(last);
        return false;
    } else if (line.find('m') != std::string::npos) {
        if (CShell* root = GetRootShell()) {
            MessageInput message;
            message.Code = GM_DEBUGTOGGLE;
            root->OnMessage(&message);
        }
    } else if (line.find('n') != std::string::npos) {
        // At INT_MAX the index stays put, and the same response fires again.
        if (m_ResponseIndex < INT_MAX)
            ++m_ResponseIndex;
        FireResponse();
    }
    // A line that matches no rule, even an empty one, also counts as run and is stored.
    return true;
}

void CommandInterpretor::FireResponse() {
    ScriptCommand script;
    script.Select(m_ScriptId);
    script.SelectResponse(m_ResponseIndex);
    script.ResponseInvoke();
}
