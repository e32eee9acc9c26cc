#pragma once
// The Win32-style platform layer in one include.
#include "platform/WinTypes.h"
#include "platform/Strings.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "platform/Input.h"
#include "platform/Backend.h"
