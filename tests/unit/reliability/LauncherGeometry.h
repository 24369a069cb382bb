#pragma once
// Where the launcher window's controls lie, in its client coordinates, written down from the
// window's description rather than read from its layout: points well inside each control.

#include <string>

#include "Types.h"

// The two command buttons, 150 x 20 each: "Installation starten" at (259, 294), "Beenden"
// below it at (259, 318).
constexpr TPoint kInstallationStarten{259 + 75, 294 + 10};
constexpr TPoint kBeenden{259 + 75, 318 + 10};
// Link labels along the bottom, stored at y 390; a point just right of and below each
// label's top-left corner.
constexpr TPoint kLinkDirectX1{70 + 4, 390 + 5};   // "\system\dx80a.exe"
constexpr TPoint kLinkDirectX3{177 + 4, 390 + 5};  // "\system\dx81nt.exe"
// Right of where "Schriftarten" (at x 296) ends in the test glyphs, x 357.
constexpr TPoint kLinkIE{350 + 22, 390 + 5};  // "\system\ie\ie5setup.exe"

constexpr int kWindowWidth = 447;
constexpr int kWindowHeight = 410;
