#pragma once
// Named system colours: clSystemColor | n stands for the Windows display element n (the
// COLOR_ index: 5 window background, 8 window text, 15 button face). They resolve through the
// platform of the running application (TBackend::SystemColor), so a caption in clWindowText
// follows the user's colour scheme; without an application they take the classic scheme.

#include "Types.h"

// The classic Windows scheme's value of display element `index`, for the elements the
// toolkit names (clWindow, clWindowText, clBtnFace); black for any other.
TColor ClassicSystemColor(int index);
