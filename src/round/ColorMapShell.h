#pragma once
// The level of the colour-map tool: it plays no golf. From the round's hole to hole 18 it has
// the engine write each hole's colour map once the hole is loaded, then asks the program to
// close through the window's usual quit question.
#include "round/GameLevelShell.h"

class ColorMapShell : public GameLevelShell {
public:
    explicit ColorMapShell(SessionShell* owner);

    unsigned Process() override;

    bool IsDone() const { return m_Done; }

private:
    bool m_Done = false;
};
