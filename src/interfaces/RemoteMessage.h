#pragma once
// Short text notices the engine shows over a round. The program creates one with new and
// never deletes it: the engine's notice list owns it, shows it for its time and frees it, and
// Flush frees every notice at once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interfaces/EngineTypes.h"

class RemoteMessage {
public:
    // How long a notice stays on screen.
    static constexpr DWORD DisplayMilliseconds = 5000;

    // Queues the notice; the engine owns it from here on.
    RemoteMessage(const char* text, bool urgent, int player);
    virtual ~RemoteMessage();

    // Advances the notices: each one's time runs from when it is first shown (one at a time,
    // oldest first) and a notice whose time is up is freed.
    static void UpdateMessages(bool advance);
    // Frees every notice; true when there was one.
    static bool Flush(int reason);
    // The notices waiting or shown, oldest first (for the display and for tests).
    static std::size_t Count();
    static const RemoteMessage* Get(std::size_t index);

    AnimatedText* GetMessageA() const { return m_Text; }
    RotateScaleAnimate* GetBackground() const { return m_Background; }
    const std::string& GetText() const { return m_String; }
    bool IsShown() const { return m_Shown != 0; }

private:
    // The notice list owns every notice: a copy would be freed twice.
    RemoteMessage(const RemoteMessage&) = delete;
    RemoteMessage& operator=(const RemoteMessage&) = delete;

    AnimatedText* m_Text = nullptr;             // the text drawable (display library)
    RotateScaleAnimate* m_Background = nullptr; // the background drawable (display library)
    // The display timer: started when the notice is first shown.
    DWORD m_TimerStart = 0;
    DWORD m_TimerLength = DisplayMilliseconds;
    BYTE m_Shown = 0;
    DWORD m_Urgent = 0;
    std::int32_t m_Player = 0;
    DWORD m_Words[3] = {};
    std::string m_String;
};
