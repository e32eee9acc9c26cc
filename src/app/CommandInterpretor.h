#pragma once
// The developer console's command parser: a line of the console selects a script of the
// engine's script system, fires its responses, repeats the last line or toggles the golfers'
// motions. The first rule whose letter occurs anywhere in the line wins:
//   s<n>  the script id becomes n
//   r<n>  the response index becomes n, and the response fires
//   !     the last line runs again
//   m     GM_DEBUGTOGGLE is offered to the root shell
//   n     the next response fires
// Numbers are read as decimal after the letter's first occurrence (0 when none) and held within
// the int range.
#include <cstdint>
#include <string>

#include "shell/GolfShell.h"

class CommandInterpretor : public CGolfShell {
public:
    CommandInterpretor();

    void Execute(const std::string& line);

    int GetScriptId() const { return m_ScriptId; }
    int GetResponseIndex() const { return m_ResponseIndex; }

    // The last line run, program-wide; a "!" line is never stored, so a repeat never repeats
    // itself.
    static const std::string& GetLastLine();
    static void ClearLastLine();
    // The number after the first occurrence of the letter: optional blanks and sign, then
    // decimal digits, held within the int range; 0 when the letter is absent or no digit follows.
    static int NumberAfter(const std::string& line, char letter);

private:
    // Runs the line's rule; false for a repeat ("!"), which is not stored as the last line.
    bool Run(const std::string& line);
    void FireResponse();

    std::int32_t m_ScriptId = 2;
    std::int32_t m_ResponseIndex = 0;
};
