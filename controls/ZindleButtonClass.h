#pragma once
// Makes TZindleButton known to stored layouts, with its published properties in
// the order a layout applies them.

class TClassRegistry;

// Registers "TZindleButton" below TGraphicControl, which must be registered
// already.
void RegisterZindleButton(TClassRegistry& registry);
