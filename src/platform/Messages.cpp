/*
 * Keeps the main thread's message queue in one static QueueState and runs the loop around it.
 * Posted and input messages go into a deque, while a quit request is only a flag and timers are
 * asked for when needed. PeekMessage and GetMessage first pump outside input and run due time
 * events, then let Take pick one message, update the last time and position, and call the hook
 * chain. The program then passes the message to TranslateMessage, which may queue a character, and
 * to DispatchMessage, which calls the window procedure. An activity counter tells the blocking get
 * that something happened while it waited.
 */
#include "platform/Messages.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/QueueInternal.h"
#include "platform/Strings.h"

namespace {

// A queue entry. The fields after msg matter only for messages from PostInputMessage: they travel
// with the message and reach OnInputTaken when it is removed, so a peek without removal leaves the
// input state alone.
struct QueuedMessage {
    MSG msg;
    bool input = false;
    int stateVk = 0;
    bool stateDown = false;
    bool repeat = false;
};

struct Hook {
    HHOOK handle = nullptr;
    HOOKPROC proc = nullptr;
};

struct QueueState {
    std::deque<QueuedMessage> queue;
    bool quitPending = false;
    int quitCode = 0;
    LONG lastTime = 0;
    DWORD lastPos = 0;
    // Goes up with each post, send and quit request. GetMessage compares it before and after a
    // wait, so only a change counts, not the value.
    std::uint64_t activity = 0;
    std::vector<Hook> hooks; // the most recently installed first
    // Handles step by 0x10 and are not reused, even after ResetMessageQueue, so an old handle
    // cannot match a newer hook.
    std::uintptr_t nextHook = 0x5000;
    std::vector<std::string> atoms; // registered names; index i is number 0xC000 + i
};

QueueState& Q() {
    static QueueState state;
    return state;
}

// The queue belongs to the process's main thread, whose kernel thread id is the process id.
bool OnQueueThread() {
    if (::gettid() == ::getpid())
        return true;
    static std::atomic<bool> warned{false};
    // The exchange lets just the first refused call print, whichever thread makes it.
    if (!warned.exchange(true))
        platform::internal::Warn("the message queue was used from a thread other than the main thread; refused");
    return false;
}

DWORD MainThreadId() { return static_cast<DWORD>(::getpid()); }

// A blocking GetMessage on the virtual clock gives up after this much virtual time without a message.
constexpr std::uint64_t kMaxVirtualWaitMs = 10 * 60 * 1000;

POINT CursorNow() {
    POINT p;
    GetCursorPos(&p);
    return p;
}

// Stamps the tick count and cursor position at the moment of queuing, not of taking;
// GetMessageTime and GetMessagePos later report these values.
MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = CursorNow();
    return m;
}

// Packs the position into two 16-bit halves: x 300 and y 200 give 0x00C8012C.
void NoteTaken(const MSG& m) {
    QueueState& q = Q();
    q.lastTime = static_cast<LONG>(m.time);
    q.lastPos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}

// Calls only the newest hook; older ones run if it passes the call on with CallNextHookEx. The
// hook gets the caller's own MSG, so its changes are what the caller sees.
void CallHooks(MSG* msg, bool remove) {
    QueueState& q = Q();
    if (q.hooks.empty())
        return;
    HOOKPROC first = q.hooks.front().proc;
    first(HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(msg));
}

// One pass over the sources in Windows' order: queued messages, WM_QUIT, due timers.
bool Take(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    QueueState& q = Q();
    for (auto it = q.queue.begin(); it != q.queue.end(); ++it) {
        if (!platform::internal::PassesFilter(it->msg, hwnd, filterMin, filterMax))
            continue;
        // A copy is needed because erasing destroys the entry, and the input fields are still read
        // afterwards.
        const QueuedMessage taken = *it;
        *out = taken.msg;
        if (remove) {
            // The entry leaves the queue before any window procedure runs below, so a procedure
            // that pumps messages itself does not get it a second time.
            q.queue.erase(it);
            NoteTaken(*out);
            if (taken.input) {
                platform::internal::OnInputTaken(taken.stateVk, taken.stateDown, taken.repeat);
                // The system asks the window under the cursor for its cursor shape as it
                // hands out a mouse message.
                const UINT m = taken.msg.message;
                // The range stops short of WM_MOUSEWHEEL, so the wheel asks for no cursor, nor
                // does any mouse message while a window holds the capture.
                if (m >= WM_MOUSEFIRST && m <= WM_MBUTTONDBLCLK && !GetCapture() && IsWindow(taken.msg.hwnd))
                    SendMessage(taken.msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(taken.msg.hwnd),
                                MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(m)));
            }
        }
        CallHooks(out, remove);
        return true;
    }
    // Reached only when no queued message passed the filter. A peek without removal leaves the
    // request pending.
    if (q.quitPending) {
        *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(q.quitCode)), 0);
        if (remove) {
            q.quitPending = false;
            NoteTaken(*out);
        }
        CallHooks(out, remove);
        return true;
    }
    if (auto timer = platform::internal::TakeDueTimer(hwnd, filterMin, filterMax, remove)) {
        *out = *timer;
        if (remove)
            NoteTaken(*out);
        CallHooks(out, remove);
        return true;
    }
    return false;
}

// The character a US keyboard types for a key, or -1.
int CharacterOf(int vk, bool shift, bool caps, bool ctrl) {
    // Control is checked first, so shift and caps lock have no effect with it: Ctrl+C gives 'C' -
    // 'A' + 1 = 3.
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        switch (vk) {
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        case VK_BACK: return 0x7F;
        case VK_RETURN: return 0x0A;
        case VK_ESCAPE: return 0x1B;
        case VK_SPACE: return ' ';
        default: return -1;
        }
    }
    // Shift and caps lock cancel each other: with both on, the A key types 'a'.
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? vk : vk - 'A' + 'a';
    // The string is indexed by digit: shift with '2' picks entry 2, '@'.
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    struct Oem {
        int vk;
        char plain;
        char shifted;
    };
    static constexpr Oem oem[] = {
        {VK_OEM_1, ';', ':'},  {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
        {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
        {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'},      {VK_OEM_7, '\'', '"'},
    };
    for (const Oem& o : oem)
        if (o.vk == vk)
            return shift ? o.shifted : o.plain;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return -1;
    }
}

// Fills the message directly instead of through Take, so no hook sees it and the last message time
// and position stay as they were.
void GiveUp(MSG* msg) {
    platform::internal::Warn("GetMessage: no message can arrive any more; returning as if WM_QUIT");
    *msg = MakeMsg(nullptr, WM_QUIT, 0, 0);
}

} // namespace

namespace platform::internal {

std::uint64_t ActivityCount() { return Q().activity; }

void NoteActivity() { ++Q().activity; }

// Queues input together with the key or button change it stands for. A mouse move replaces the
// last entry if that is also a move for the same window, so moves do not pile up. Only the last
// entry is looked at, so move, click, move stays three messages in order.
void PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int stateVk, bool stateDown,
                      bool repeat) {
    if (!OnQueueThread())
        return;
    QueueState& q = Q();
    QueuedMessage m;
    m.msg = MakeMsg(hwnd, message, wParam, lParam);
    m.input = true;
    m.stateVk = stateVk;
    m.stateDown = stateDown;
    m.repeat = repeat;
    if (message == WM_MOUSEMOVE && !q.queue.empty()) {
        QueuedMessage& last = q.queue.back();
        if (last.input && last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == hwnd) {
            last = m;
            NoteActivity();
            return;
        }
    }
    q.queue.push_back(m);
    NoteActivity();
}

// A null window is refused because thread messages carry a null hwnd and would all be removed.
void RemoveMessagesFor(HWND hwnd) {
    if (!hwnd)
        return;
    auto& queue = Q().queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(), [hwnd](const QueuedMessage& m) { return m.msg.hwnd == hwnd; }),
                queue.end());
}

// Both tests must pass: the window first, then the inclusive number range. For example, 0x0100 to
// 0x0108 lets key and character messages through.
bool PassesFilter(const MSG& msg, HWND hwndFilter, UINT filterMin, UINT filterMax) {
    if (hwndFilter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) {
        if (msg.hwnd)
            return false;
    } else if (hwndFilter) {
        if (msg.hwnd != hwndFilter && !IsChild(hwndFilter, msg.hwnd))
            return false;
    }
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

void Warn(const char* text) { std::fprintf(stderr, "verdanix platform: %s\n", text); }

} // namespace platform::internal

namespace platform {

DWORD QueueThreadId() { return MainThreadId(); }

// The activity count and the next hook handle also carry on, as they need only differ from earlier
// values.
void ResetMessageQueue() {
    QueueState& q = Q();
    q.queue.clear();
    q.quitPending = false;
    q.quitCode = 0;
    q.lastTime = 0;
    q.lastPos = 0;
    q.hooks.clear();
}

} // namespace platform

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg || !OnQueueThread())
        return FALSE;
    // Pumping and time events come before Take, so that whatever they post can be returned by this
    // same call.
    platform::internal::PumpOutsideInput(false, hwnd, filterMin, filterMax);
    platform::internal::RunDueTimeEvents();
    return Take(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Each round pumps, tries Take, and if nothing passed waits for outside input or the next timer.
// It ends with a message, or with GiveUp when no further wait can help.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg || !OnQueueThread())
        return -1;
    if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)) && !IsWindow(hwnd))
        return -1;
    const std::uint64_t startMs = platform::internal::NowMs();
    for (;;) {
        platform::internal::PumpOutsideInput(true, hwnd, filterMin, filterMax);
        platform::internal::RunDueTimeEvents();
        // The number is read after the hooks have run, so a hook that changes the message also
        // decides the return value.
        if (Take(msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? 0 : 1;

        const bool isVirtual = platform::IsVirtualClock();
        const std::uint64_t now = platform::internal::NowMs();
        const auto due = platform::internal::NextTimerDue(hwnd, filterMin, filterMax);
        DWORD timeout = INFINITE;
        // The wait lasts until the next due timer: due at 1250 with now at 1000 gives 250 ms, and
        // an overdue timer gives 0. The cap keeps a very long wait from being cut short by the
        // cast or taken for INFINITE.
        if (due)
            timeout = *due > now ? static_cast<DWORD>(std::min<std::uint64_t>(*due - now, 0x7FFFFFFF)) : 0;
        const std::uint64_t before = platform::internal::ActivityCount();
        // On the virtual clock the backend is only polled, since time is moved by AdvanceClock
        // below and not by waiting.
        const bool waited = platform::internal::WaitForOutsideInput(isVirtual ? 0 : timeout);
        // The count was read just before the wait, so a change means something was posted or sent
        // during it and the queue must be tried again before any sleep or clock jump.
        if (platform::internal::ActivityCount() != before)
            continue;
        // Bounds a loop in which timers keep coming due but none yields a message that passes the
        // filter.
        if (isVirtual && platform::internal::NowMs() - startMs >= kMaxVirtualWaitMs) {
            GiveUp(msg);
            return 0;
        }
        if (due) {
            if (*due > now) {
                if (isVirtual)
                    platform::AdvanceClock(*due - now);
                else if (!waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(*due - now));
            }
            continue;
        }
        // No timer is due to come and nothing happened. On the virtual clock, or with a backend
        // that cannot wait, another round would find the same.
        if (!waited || isVirtual) {
            GiveUp(msg);
            return 0;
        }
        // A backend that waited without limit woke without news: wait again.
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP)
        return FALSE;
    // A key release still counts as a key message, so the result is TRUE, but it makes no
    // character.
    if (m == WM_KEYUP || m == WM_SYSKEYUP || !OnQueueThread())
        return TRUE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int ch = CharacterOf(static_cast<int>(msg->wParam), shift, caps, ctrl);
    if (ch < 0)
        return TRUE;
    // The input mark stays false, so taking the character does not apply a key change a second
    // time.
    QueuedMessage q;
    q.msg = MakeMsg(msg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam);
    // With the presses of A and B queued, A's character is thus taken before B's key message.
    Q().queue.push_front(q);
    platform::internal::NoteActivity();
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !OnQueueThread())
        return 0;
    // A WM_TIMER without a callback in lParam falls through to the window procedure like other
    // messages.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only the TIMERPROC of a live timer is called: a posted WM_TIMER cannot name code to run.
        if (platform::internal::IsLiveTimerProc(msg->hwnd, msg->wParam, msg->lParam))
            reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    WNDPROC proc = platform::internal::WindowProcOf(msg->hwnd);
    if (!proc)
        return 0;
    return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnQueueThread())
        return FALSE;
    if (hwnd && !IsWindow(hwnd))
        return FALSE;
    QueuedMessage q;
    q.msg = MakeMsg(hwnd, message, wParam, lParam);
    Q().queue.push_back(q);
    platform::internal::NoteActivity();
    return TRUE;
}

// The thread id must be the main thread's; the message is then queued with a null window.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnQueueThread() || threadId != MainThreadId())
        return FALSE;
    return PostMessage(nullptr, message, wParam, lParam);
}

// Bypasses the queue and the hooks, and the procedure runs inside this call. It counts as
// activity, so a send during GetMessage's wait makes it look at the queue again.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnQueueThread())
        return 0;
    WNDPROC proc = platform::internal::WindowProcOf(hwnd);
    if (!proc)
        return 0;
    platform::internal::NoteActivity();
    return proc(hwnd, message, wParam, lParam);
}

// Sets a flag instead of queuing an entry, so repeated calls before it is taken yield one WM_QUIT
// with the latest code.
void PostQuitMessage(int exitCode) {
    if (!OnQueueThread())
        return;
    QueueState& q = Q();
    q.quitPending = true;
    q.quitCode = exitCode;
    platform::internal::NoteActivity();
}

// A name's number is 0xC000 plus its index, so the fourth name gets 0xC003. The limit of 0x4000
// names keeps the last at 0xFFFF, and since names are not removed the numbers stay valid.
UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name)
        return 0;
    auto& atoms = Q().atoms;
    for (std::size_t i = 0; i < atoms.size(); ++i)
        if (CompareNoCase(atoms[i], name) == 0)
            return static_cast<UINT>(0xC000 + i);
    if (atoms.size() >= 0x4000)
        return 0;
    atoms.emplace_back(name);
    return static_cast<UINT>(0xC000 + atoms.size() - 1);
}

UINT RegisterClipboardFormat(LPCSTR name) { return RegisterWindowMessage(name); }

LONG GetMessageTime() { return Q().lastTime; }

DWORD GetMessagePos() { return Q().lastPos; }

// Accepts only the get-message hook for the main thread, with thread id 0 taken as the same; the
// module is ignored. The new hook goes to the front and so is called first.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (idHook != WH_GETMESSAGE || !proc || !OnQueueThread())
        return nullptr;
    if (threadId != 0 && threadId != MainThreadId())
        return nullptr;
    QueueState& q = Q();
    Hook h;
    h.handle = reinterpret_cast<HHOOK>(q.nextHook);
    q.nextHook += 0x10;
    h.proc = proc;
    q.hooks.insert(q.hooks.begin(), h);
    return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Q().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

// Finds the calling hook by its handle and runs the one installed before it. The chain ends with 0
// after the oldest hook, or when the handle is unknown, as after a hook has removed itself.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const auto& hooks = Q().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end() || ++it == hooks.end())
        return 0;
    return it->proc(code, wParam, lParam);
}
