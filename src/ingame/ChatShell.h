#pragma once
// The one-line chat box of a network round, at the bottom left: a list of who receives the line
// (everybody, the own team in team games, or one remote human) and a field to type it in. Enter
// sends the line through the engine and closes the box, Escape closes it; Up and Down step
// through the recipients. The recipient chosen is remembered for the next opening.
#include <string>
#include <vector>

#include "shell/GameScreen.h"

class CEditTextShell;
class ComboBoxShell;
class ShowAnimate;

class ChatShell : public CGameScreen {
public:
    static constexpr int RecipientListCommand = 99;
    static constexpr DWORD BackgroundPicture = 11149;
    static constexpr DWORD EverybodyText = 24099;
    static constexpr DWORD TeamText = 24104;
    static constexpr int EverybodyValue = -1;
    static constexpr int TeamValue = -2;
    // The longest line a chat message carries (its NUL aside).
    static constexpr int MaxChatLength = 255;

    enum RecipientMode : int { Mode_Everybody = 0, Mode_Team = 1, Mode_Player = 2 };

    struct Recipient {
        std::string Text;
        int Value = 0;
    };

    // The box for the golfers of the game.
    explicit ChatShell(CShell* owner, int game = 0);
    ~ChatShell() override;
    ChatShell(const ChatShell&) = delete;
    ChatShell& operator=(const ChatShell&) = delete;

    void Enter() override;
    bool OnKey(KeyboardInput* input) override;
    unsigned Process() override;
    // Sends the typed line, then closes.
    bool OnAccept() override;

    // The level presets the recipient before it opens the box: 0 everybody, 1 the own team.
    static void SetDefaultRecipient(int mode);
    static int GetRecipientMode();
    static int GetRecipientRow();
    // Back to everybody, row 0 (a new program run).
    static void ResetRecipient();

    // The rows of the recipient list for the game's golfers.
    static std::vector<Recipient> RecipientRows(int game);
    // The network ids a team or one-player message goes to, in game order, each once.
    std::vector<int> CollectTeamTargets();
    void FillRecipients();
    void SelectRecipient(int row);
    void SendChatText();

    ComboBoxShell* GetRecipientList() const { return m_Recipients; }
    CEditTextShell* GetTextField() const { return m_TextField; }
    int GetSelectedRow() const;
    CPoint GetBoxOrigin() const { return m_BoxOrigin; }

private:
    int SelectedValue() const;
    // The line just sent, shown on this machine too, through the session as a received one.
    static void ShowOwnLine(int self, const std::string& text);
    // A text message's text starts this far into its payload.
    static constexpr std::size_t ChatEchoTextOffset = 8;

    int m_Game;
    CPoint m_BoxOrigin;
    ShowAnimate* m_Background = nullptr; // owned
    CEditTextShell* m_TextField = nullptr;
    ComboBoxShell* m_Recipients = nullptr;
    std::vector<Recipient> m_Rows;
};
