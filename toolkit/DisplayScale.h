#pragma once
// A display set to a larger scale shows each window at a whole-number factor: every pixel of the
// form's 1x frame becomes a factor x factor square on the screen, and pointer positions are
// divided back before the toolkit sees them. The toolkit itself only ever works in 1x pixels;
// these helpers are the backends' shared arithmetic for it.

#include <cstdint>

#include "Event.h"
#include "Types.h"

// The factor a display of `dpi` dots per inch asks for: dpi / 96 rounded half up (up to 143 dpi
// 1, 144 to 239 dpi 2, 240 and more 3), never above 3, at least 1.
int DpiScaleFactor(int dpi);

// DpiScaleFactor(dpi), lowered until a client area of clientWidth x clientHeight at that factor
// fits the monitor of screenWidth x screenHeight; at least 1.
int DisplayScaleFactor(int dpi, int screenWidth, int screenHeight, int clientWidth,
                       int clientHeight);

// A screen-pixel coordinate relative to the window's corner, in the form's pixels. Rounds
// toward minus infinity, so that a pointer just left of or above the window stays outside it.
int UnscaleCoordinate(int value, int factor);
TPoint UnscalePoint(const TPoint& point, int factor);

// The screen pixels that show `area` of the form: `area` times the factor.
TRect ScaleRect(const TRect& area, int factor);
// The form's pixels that cover `area` of the screen, partly covered ones included.
TRect UnscaleRect(const TRect& area, int factor);

// Nearest neighbour: the `count` pixels of `bytes` bytes each at `from` become `count` x factor
// pixels at `to`, each repeated factor times (one row; the caller repeats rows).
void ScaleRow(std::uint8_t* to, const std::uint8_t* from, int count, int bytes, int factor);

// A native event of a window that ScaleFactor() enlarges, in screen pixels, carried to the form's
// pixels: a mouse event's position, an exposed area. Every other event stays as it is.
void ToFormPixels(TEvent& event);
