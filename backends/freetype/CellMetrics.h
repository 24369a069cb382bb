#pragma once
// The vertical metrics of one face at one size, in whole pixels, as Windows reports them.

struct TCellMetrics {
  int Ascent = 0;   // rows above the baseline; the baseline is Ascent rows below the cell's top
  int Descent = 0;  // rows from the baseline down to the cell's bottom
  // Underline and strikeout as the face gives them: distance above the baseline (negative:
  // below) and thickness. A line covers the rows from baseline - position - thickness / 2 on.
  int UnderlinePosition = 0;
  int UnderlineThickness = 1;
  int StrikeoutPosition = 0;
  int StrikeoutThickness = 1;

  int CellHeight() const { return Ascent + Descent; }
};
