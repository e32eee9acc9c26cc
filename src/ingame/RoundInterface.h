#pragma once
// The running round's HUD, as every screen over the round finds it: the in-round pop-ups, the
// results screens and the root's end of the round.
class InterfaceControlShell;

// The HUD below the root's session shell; null without a round or before its HUD exists.
InterfaceControlShell* FindRoundInterface();
