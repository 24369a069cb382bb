#pragma once
// Registers the toolkit's own component classes and their published properties for stored
// layouts: TForm, TLabel, TImage, TImageList (and the abstract TControl and TGraphicControl
// whose properties they share). Other libraries register their classes the same way.

class TClassRegistry;
class TComponentClass;

void RegisterStandardClasses(TClassRegistry& registry);

// The classes others derive from, for registering a class of their own.
const TComponentClass& ControlClass(const TClassRegistry& registry);
const TComponentClass& GraphicControlClass(const TClassRegistry& registry);
