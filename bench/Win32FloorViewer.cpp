// The floor for the launcher's start-up on Windows: the least a Win32 program can do to show the
// same frame. The same picture, compiled in as the launcher's is, decoded once with libjpeg's
// defaults; the same borderless 447 x 410 popup centred on the primary screen; one copy of the
// pixels to the window on each paint, and otherwise nothing but the message loop.
//
//   win32_floor_viewer.exe

#include <windows.h>

#include "FloorPicture.h"

#include <vector>

namespace {

constexpr int kWidth = 447;
constexpr int kHeight = 410;
constexpr int kPictureResource = 1;

// The picture resource's bytes; they live as long as the program's image.
bool PictureBytes(const unsigned char*& data, unsigned long& size) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(kPictureResource), RT_RCDATA);
  HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
  data = loaded != nullptr ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
  size = found != nullptr ? SizeofResource(nullptr, found) : 0;
  return data != nullptr && size > 0;
}

const TFloorPicture* shown = nullptr;  // what WM_PAINT copies; set before the window exists

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      BITMAPINFO header{};
      header.bmiHeader.biSize = sizeof header.bmiHeader;
      header.bmiHeader.biWidth = shown->width;
      header.bmiHeader.biHeight = -shown->height;  // top-down
      header.bmiHeader.biPlanes = 1;
      header.bmiHeader.biBitCount = 24;
      header.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(
          dc, 0, 0, static_cast<DWORD>(shown->width), static_cast<DWORD>(shown->height), 0, 0, 0,
          static_cast<UINT>(shown->height), shown->pixels.data(), &header, DIB_RGB_COLORS);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The window and its class, gone together.
class FloorWindow {
 public:
  explicit FloorWindow(HINSTANCE instance) : instance_(instance) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = kClass;
    if (RegisterClassA(&cls) == 0) return;
    registered_ = true;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    handle_ = CreateWindowExA(0, kClass, "Tavrinor", WS_POPUP, x, y, kWidth, kHeight, nullptr,
                              nullptr, instance, nullptr);
  }
  ~FloorWindow() {
    if (handle_ != nullptr && IsWindow(handle_)) DestroyWindow(handle_);
    if (registered_) UnregisterClassA(kClass, instance_);
  }
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  HWND Handle() const { return handle_; }

 private:
  static constexpr const char* kClass = "TavrinorFloor";
  HINSTANCE instance_;
  bool registered_ = false;
  HWND handle_ = nullptr;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  TFloorPicture frame;
  // Rows as B, G, R padded to whole DWORDs, as a 24-bit DIB wants them.
  if (!PictureBytes(data, size) || !DecodeFloorPicture(data, size, JCS_EXT_BGR, 4, frame)) return 1;
  shown = &frame;
  FloorWindow window(instance);
  if (window.Handle() == nullptr) return 1;
  ShowWindow(window.Handle(), show);
  UpdateWindow(window.Handle());
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
