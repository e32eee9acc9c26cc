#pragma once
// The multiplayer screens: the network login (196), the create-game page (175), the connection
// status of an internet game (185, variant 1) and the LAN and direct-IP lobbies of the sessions.
class CScreenFactory;

void AddLobbyScreens(CScreenFactory& factory);
