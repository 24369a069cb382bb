#pragma once
// What the launcher window is meant to hold, written down from its description rather than
// read from the stored layout: the children in stored order (the z-order, bottom first), the
// label fonts, the buttons and the files each control opens.

#include <string>
#include <vector>

#include "Font.h"
#include "FontEngine.h"
#include "Types.h"

struct TLabelSpec {
  const char* Name;
  int Left;
  int Top;
  const char* Caption;  // Windows-1252: \374 is the u with diaeresis
  bool Link;
  const char* Target;  // relative path a link opens; nullptr for the headings
};

// Stored order between Image1 (below) and the buttons (above).
inline const TLabelSpec kLabels[] = {
    {"Label1", 14, 388, "DirectX:", false, nullptr},
    {"lDirectX2", 116, 390, "f\374r Win98/Me", true, "\\system\\dx81.exe"},
    {"lDirectX3", 177, 390, "f\374r Win2000", true, "\\system\\dx81nt.exe"},
    {"lIE", 350, 390, "InternetExplorer 5.5", true, "\\system\\ie\\ie5setup.exe"},
    {"lFontsupdate", 296, 390, "Schriftarten", true, "\\system\\offttupd.exe"},
    {"lDirectX1", 70, 390, "f\374r Win95", true, "\\system\\dx80a.exe"},
    {"Label3", 236, 388, "Updates:", false, nullptr},
};

struct TButtonSpec {
  const char* Name;
  int Left;
  int Top;
  const char* Caption;
  const char* Target;  // nullptr: closes the launcher
};

constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 20;

// Stored order: bBeenden first, so bInstallationStarten lies on top.
inline const TButtonSpec kButtons[] = {
    {"bBeenden", 259, 318, "Beenden", nullptr},
    {"bInstallationStarten", 259, 294, "Installation starten", "\\setup.exe"},
};
inline const TButtonSpec& kBeenden = kButtons[0];
inline const TButtonSpec& kInstallationStarten = kButtons[1];

constexpr int kWindowWidth = 447;
constexpr int kWindowHeight = 410;
// Golden label text, RGB 255, 211, 80.
constexpr TColor kLabelColor = 5297151;

inline TFont HeadingFont() {
  TFont font;
  font.Name = "Verdana";
  font.Height = -11;
  font.Style = fsBold;
  font.Charset = ANSI_CHARSET;
  font.Color = kLabelColor;
  return font;
}

inline TFont LinkFont() {
  TFont font;
  font.Name = "Arial";
  font.Height = -9;
  font.Style = fsUnderline;
  font.Charset = ANSI_CHARSET;
  font.Color = kLabelColor;
  return font;
}

// clWindowText in the standard Windows colours, in which the buttons' captions show.
constexpr TColor kWindowTextRgb = RGB(0, 0, 0);

// The window's font, which the buttons follow.
inline TFont WindowFont() {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -11;
  font.Charset = DEFAULT_CHARSET;
  font.Color = clWindowText;
  return font;
}

inline TFont LabelFont(const TLabelSpec& label) {
  return label.Link ? LinkFont() : HeadingFont();
}

// An auto-sized label: its stored corner and its caption's extent in its font.
inline TRect LabelRect(const TLabelSpec& label, TFontEngine& engine) {
  const TTextExtent extent = engine.Measure(LabelFont(label), label.Caption);
  return Bounds(label.Left, label.Top, extent.Width, extent.Height);
}

inline TRect ButtonRect(const TButtonSpec& button) {
  return Bounds(button.Left, button.Top, kButtonWidth, kButtonHeight);
}

inline TPoint CentreOf(const TRect& r) {
  return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
}

// The name of the topmost child whose whole rectangle holds `point`: "Image1" where no label
// or button lies.
inline std::string ChildAt(TPoint point, TFontEngine& engine) {
  std::string found = "Image1";
  for (const TLabelSpec& label : kLabels)
    if (LabelRect(label, engine).Contains(point)) found = label.Name;
  for (const TButtonSpec& button : kButtons)
    if (ButtonRect(button).Contains(point)) found = button.Name;
  return found;
}

inline bool IsLink(const std::string& name) {
  for (const TLabelSpec& label : kLabels)
    if (label.Link && name == label.Name) return true;
  return false;
}
