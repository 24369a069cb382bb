#pragma once
// What a form tells assistive technology (screen readers) about its controls, free of any
// platform: each backend publishes it in its platform's own form. Controls drawn by the form
// have no window of their own, so without this a screen reader sees one nameless area.

#include <string>
#include <vector>

#include "Types.h"

enum class TAccessibleRole {
  Ignored,     // decoration (a picture, the form's background): not in the tree
  StaticText,  // text that does nothing when clicked
  Link,        // text that starts something when clicked
  PushButton,
};

// One control as assistive technology sees it.
struct TAccessibleNode {
  std::string Name;  // as the user reads it, in the program's 8-bit code page
  TAccessibleRole Role = TAccessibleRole::StaticText;
  TRect Bounds;  // client coordinates of the form, unscaled
  bool Enabled = true;
  // Pressing it does what a click does (TEvent::AccessibleAction with its index).
  bool HasDefaultAction = false;

  bool operator==(const TAccessibleNode& other) const {
    return Name == other.Name && Role == other.Role && Bounds == other.Bounds &&
           Enabled == other.Enabled && HasDefaultAction == other.HasDefaultAction;
  }
  bool operator!=(const TAccessibleNode& other) const { return !(*this == other); }
};

// A form's controls in reading order (lines top to bottom, each line left to right), with the
// form's own caption as the window's name.
struct TAccessibleTree {
  std::string WindowName;
  std::vector<TAccessibleNode> Nodes;

  bool operator==(const TAccessibleTree& other) const {
    return WindowName == other.WindowName && Nodes == other.Nodes;
  }
  bool operator!=(const TAccessibleTree& other) const { return !(*this == other); }
};
