#include "DisplayScale.h"

#include <cstring>

#include "Backend.h"

namespace {

constexpr int kBaseDpi = 96;
// Beyond this even a 4K monitor could not show the form larger.
constexpr int kMaxFactor = 3;

int FloorDiv(int value, int factor) {
  const int q = value / factor;
  return (value % factor != 0 && value < 0) ? q - 1 : q;
}

int CeilDiv(int value, int factor) {
  return -FloorDiv(-value, factor);
}

template <int Bytes>
void ScaleRowOf(std::uint8_t* to, const std::uint8_t* from, int count, int factor) {
  for (int i = 0; i < count; ++i, from += Bytes)
    for (int k = 0; k < factor; ++k, to += Bytes) std::memcpy(to, from, Bytes);
}

}  // namespace

int DpiScaleFactor(int dpi) {
  if (dpi <= 0) return 1;
  const int factor = (dpi + kBaseDpi / 2) / kBaseDpi;
  return factor < 1 ? 1 : (factor > kMaxFactor ? kMaxFactor : factor);
}

int DisplayScaleFactor(int dpi, int screenWidth, int screenHeight, int clientWidth,
                       int clientHeight) {
  int factor = DpiScaleFactor(dpi);
  while (factor > 1 && (clientWidth * factor > screenWidth || clientHeight * factor > screenHeight))
    --factor;
  return factor;
}

int UnscaleCoordinate(int value, int factor) {
  return factor <= 1 ? value : FloorDiv(value, factor);
}

TPoint UnscalePoint(const TPoint& point, int factor) {
  return {UnscaleCoordinate(point.X, factor), UnscaleCoordinate(point.Y, factor)};
}

TRect ScaleRect(const TRect& area, int factor) {
  return Rect(area.Left * factor, area.Top * factor, area.Right * factor, area.Bottom * factor);
}

TRect UnscaleRect(const TRect& area, int factor) {
  if (factor <= 1) return area;
  return Rect(FloorDiv(area.Left, factor), FloorDiv(area.Top, factor), CeilDiv(area.Right, factor),
              CeilDiv(area.Bottom, factor));
}

void ScaleRow(std::uint8_t* to, const std::uint8_t* from, int count, int bytes, int factor) {
  if (factor <= 1) {
    std::memcpy(to, from, static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes));
    return;
  }
  switch (bytes) {
    case 1:
      for (int i = 0; i < count; ++i, to += factor)
        std::memset(to, from[i], static_cast<std::size_t>(factor));
      return;
    case 3:
      ScaleRowOf<3>(to, from, count, factor);
      return;
    case 4:
      ScaleRowOf<4>(to, from, count, factor);
      return;
    default:
      for (int i = 0; i < count; ++i, from += bytes)
        for (int k = 0; k < factor; ++k, to += bytes)
          std::memcpy(to, from, static_cast<std::size_t>(bytes));
  }
}

void ToFormPixels(TEvent& event) {
  if (event.Window == nullptr) return;
  const int factor = event.Window->ScaleFactor();
  if (factor <= 1) return;
  switch (event.Kind) {
    case TEventKind::MouseMove:
    case TEventKind::MouseDown:
    case TEventKind::MouseUp: {
      const TPoint p = UnscalePoint({event.X, event.Y}, factor);
      event.X = p.X;
      event.Y = p.Y;
      return;
    }
    case TEventKind::Expose:
      event.Area = UnscaleRect(event.Area, factor);
      return;
    default:
      return;
  }
}
