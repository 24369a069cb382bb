#pragma once
// windows.h as the Win32 backend includes it. Some of its macros would rewrite names that the
// toolkit declares itself (TBackend::CreateWindow, TCanvas::TextOut and TabbedTextOut, RGB, the
// SW_ show commands, the charsets), so they are taken away again; the toolkit's constants carry
// the same values. The backend calls the ANSI functions by their own names (TextOutA).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#undef CreateWindow
#undef TextOut
#undef TabbedTextOut
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef SW_SHOWNORMAL
#undef SW_SHOWMAXIMIZED
#undef SW_SHOWMINNOACTIVE
#undef SW_SHOWDEFAULT
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET

#include "Font.h"
#include "Types.h"
