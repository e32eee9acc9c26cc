/*
 * Turns calls from a page into changes on the first selected golfer and reads two of his settings
 * back. The object keeps no state of its own: each setter and getter looks the golfer up anew, so
 * a change of the selection between two calls is followed. Setters check the page's value before
 * they touch the engine, and getters check the output pointer before the lookup.
 */
#include "app/AutomationPlayerSettings.h"

#include <string>

#include "app/AutomationChecks.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerReference.h"

namespace {

// The page's name for the 4096 swing.
constexpr LONG PageSwing4096 = 128;

// The engine objects every member needs: the game settings and the first selected golfer
// (with a course manager in the kernel). False when any is missing.
bool FindLocalGolfer(CGameSettings*& settings, PlayerReference*& handle, CPlayer*& golfer) {
    // The three outputs may be used only after a true answer; on an early false some of them are
    // still unset.
    CSystemCommand system;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    settings = system.GetGameSettings();
    if (!settings || !kernel || !kernel->CourseManager())
        return false;
    // Only the first entry counts, and an empty list is caught before front() is called on it.
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    if (selected->empty() || !selected->front())
        return false;
    handle = selected->front();
    golfer = handle->GetPlayer();
    return golfer != nullptr;
}

} // namespace

HRESULT KZPlayerSettings::CreateInstance(KZPlayerSettings** object) {
    if (!object)
        return E_POINTER;
    *object = new KZPlayerSettings();
    (*object)->AddRef();
    return S_OK;
}

HRESULT KZPlayerSettings::SetGroupOrder(LONG orderNum) {
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    // The lookup stands first, so the range check and the lines below run only with a golfer in
    // hand.
    if (!FindLocalGolfer(settings, handle, golfer) || !automation::GroupOrders.Holds(orderNum))
        return E_FAIL;
    golfer->Pairing(orderNum);
    return S_OK;
}

HRESULT KZPlayerSettings::SetSwing(LONG type) {
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    if (!FindLocalGolfer(settings, handle, golfer) || !automation::IsPageSwing(type))
        return E_FAIL;
    // The page's 128 becomes ControlMethod4096, while an accepted value other than 128 is passed
    // on unchanged as the engine's own method bit.
    const DWORD method = type == PageSwing4096 ? static_cast<DWORD>(ControlMethod4096) : static_cast<DWORD>(type);
    // The current method is tested as a set of bits, so one shared bit is enough to count as the
    // same swing.
    const DWORD current = golfer->GetControlMethod(false);
    // A golfer who already swings this way keeps his method.
    if ((current & method) != 0 || ((current & ControlMethod4096) && (method & PageSwing4096)))
        return S_OK;
    golfer->SetControlMethod(method);
    return S_OK;
}

HRESULT KZPlayerSettings::SetAbility(LONG type) {
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    if (!FindLocalGolfer(settings, handle, golfer) || !automation::Abilities.Holds(type))
        return E_FAIL;
    golfer->SetDifficultyLevel(static_cast<DifficultyLevel>(type));
    return S_OK;
}

HRESULT KZPlayerSettings::SetPlayerName(BSTR playerName) {
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    std::string name;
    if (!FindLocalGolfer(settings, handle, golfer) ||
        !automation::PageText(playerName, automation::MaxNameBytes, name))
        return E_FAIL;
    // A refused name ends the call here, before the golfer is changed or the login is made.
    if (!settings->SetOnlinePlayer(name.c_str()))
        return E_FAIL;
    // The online golfer is played by the user, never by the computer. The list is read again:
    // the engine may have set the golfers up anew.
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    // The change to a human is made only when exactly one golfer is selected; with two or more the
    // list stays as it is.
    if (selected->size() == 1 && selected->front() && selected->front()->GetPlayer() &&
        selected->front()->GetPlayer()->IsAIGolfer())
        selected->front()->ChangeToHuman();
    settings->Login(name);
    return S_OK;
}

HRESULT KZPlayerSettings::GetSwing(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    // When the lookup fails, the caller's variable keeps its old value.
    if (!FindLocalGolfer(settings, handle, golfer))
        return E_FAIL;
    *pVal = static_cast<LONG>(golfer->GetControlMethod(false));
    return S_OK;
}

HRESULT KZPlayerSettings::GetAbility(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    CGameSettings* settings;
    PlayerReference* handle;
    CPlayer* golfer;
    if (!FindLocalGolfer(settings, handle, golfer))
        return E_FAIL;
    *pVal = static_cast<LONG>(golfer->GetDifficultyLevel(true));
    return S_OK;
}
