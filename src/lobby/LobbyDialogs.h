#pragma once
// The lobby's dialogs: the room password, the user search, its results and the contacts.
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "shell/DialogScreen.h"

class AnimatedText;
class CEditPasswordShell;
class CEditTextShell;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;
struct SearchResultRecord;

constexpr int LobbyDialogCmd_Ok = 32069;
constexpr int LobbyDialogCmd_Cancel = 32070;
constexpr int LobbyDialogCmd_Close = 32073;
constexpr int LobbyDialogCmd_ResultList = 32074;
constexpr int LobbyDialogCmd_GoToRoom = 32097;
constexpr int LobbyDialogCmd_ContactGoToRoom = 32071;
constexpr int LobbyDialogCmd_Delete = 32072;

// Asks for a room's password; run modally by the lobby, which reads the password after it.
// With a heading (the internet login's account password) a panel above the field says what
// is asked.
class RoomPasswordShell : public CDialogScreen {
public:
    explicit RoomPasswordShell(CShell* owner, std::string heading = std::string());
    // The internet login: the account's name (filled in with the one given) above its password.
    RoomPasswordShell(CShell* owner, std::string heading, std::string name);
    ~RoomPasswordShell() override;

    void Enter() override;
    // The dialog leaves the screen as it leaves the tree, though it is deleted only later (a
    // box its caller opens next stands alone).
    int Exit() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    unsigned GetLayer() override { return 1; }

    // Runs frames and messages until the dialog ends; 1 OK, 0 cancelled.
    int RunModal();
    std::string GetPassword() const;
    // The account name typed, white space trimmed (the login's dialog only).
    std::string GetName() const;
    CEditTextShell* GetNameField() const { return m_NameField; }
    // The typed password wiped from the field.
    void WipePassword();
    int GetResult() const { return m_Result; }
    // OK: the login's dialog needs a name; then the dialog ends with 1.
    void Accept();
    CEditPasswordShell* GetField() const { return m_Field; }

    // Runs once per pass of every modal loop (tests answer the dialog there).
    using PassHook = boost::function<void(RoomPasswordShell&)>;
    static void SetPassHook(const PassHook& hook);

private:
    int m_Result = 0;
    std::string m_Heading;
    AnimatedText* m_Label = nullptr;
    AnimatedText* m_HeadingText = nullptr;
    CEditPasswordShell* m_Field = nullptr;
    ShowAnimate* m_Panel = nullptr;
    bool m_AsksName = false;
    std::string m_Name;
    AnimatedText* m_NameLabel = nullptr;
    CEditTextShell* m_NameField = nullptr;
    ShowAnimate* m_NamePanel = nullptr;
};

// Asks the player for his online account's name (filled in with the one given, else with the
// one typed at the last login of this run) and its password in a masked field over the current
// screen; false when he cancels. An empty name is refused with a box and the dialog stays. The
// typed password is wiped from the field.
bool AskAccountPassword(std::string& name, std::string& password);

class CSearchShell : public CDialogScreen {
public:
    explicit CSearchShell(CShell* owner);
    ~CSearchShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    unsigned GetLayer() override { return 1; }

    void StartSearch();
    CEditTextShell* GetField() const { return m_Field; }

private:
    AnimatedText* m_Label = nullptr;
    CEditTextShell* m_Field = nullptr;
    ShowAnimate* m_Panel = nullptr;
};

class SearchResultsShell : public CDialogScreen {
public:
    explicit SearchResultsShell(CShell* owner);
    ~SearchResultsShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    unsigned GetLayer() override { return 1; }
    virtual bool OnSearchResult(MessageInput* input);

    void GoToRoom();
    const std::vector<std::string>& GetLines() const { return m_Lines; }
    CListBoxShell* GetList() const { return m_List; }
    // The hub found nobody of the name: the list says so.
    bool IsNobodyFound() const { return m_NobodyFound; }

protected:
    void BuildLayout(bool contacts);
    void ShowLines();
    // The message's search result; false when it holds none.
    static bool ReadResult(const MessageInput* input, SearchResultRecord& record);

    AnimatedText* m_Header = nullptr;
    CPushButtonShell* m_GoToRoom = nullptr;
    CPushButtonShell* m_Close = nullptr;
    CListBoxShell* m_List = nullptr;
    ShowAnimate* m_Panel = nullptr;
    std::vector<std::string> m_Lines;
    bool m_NobodyFound = false;
};

class BuddiesShell : public SearchResultsShell {
public:
    explicit BuddiesShell(CShell* owner);

    void Enter() override;
    unsigned Process() override;
    bool OnSearchResult(MessageInput* input) override;

    void RefreshContacts();
    void DeleteContact();
    const std::vector<std::string>& GetContacts() const { return m_Contacts; }

private:
    CPushButtonShell* m_Delete = nullptr;
    std::vector<std::string> m_Contacts;
};
