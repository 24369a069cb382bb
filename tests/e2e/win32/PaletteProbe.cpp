// win32_palette_probe: the least a Win32 program does to show an 8-bit picture with a palette of
// its own on a display of 256 colours, apart from the toolkit and its backend. It reads an 8-bit
// BMP file (djpeg -colors 236 -bmp writes one), makes a logical palette of the picture's colour
// table, selects and realises it in the foreground whenever Windows asks (WM_QUERYNEWPALETTE,
// WM_PALETTECHANGED) and before each paint, and paints the picture at its size with
// SetDIBitsToDevice, the colour table given the way the mode says:
//   dib       the picture's colours (DIB_RGB_COLORS): GDI matches each to the system palette
//   indices   indices into the realised logical palette (DIB_PAL_COLORS): no matching at all
// It reports on standard output:
//   screen BITS RASTERCAPS-PALETTE SIZEPALETTE NUMRESERVED   what the display says of itself
//   realized N          entries RealizePalette mapped anew (first realisation)
//   system N OF         how many of the picture's OF colours the system palette then holds
//   painted             once the first paint is done
// and ends when its window is closed. Usage: win32_palette_probe dib|indices PICTURE.bmp
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum class Mode { Dib, Indices };

// The picture: its header, colour table and rows, as the file holds them.
struct Picture {
  std::vector<BYTE> info;  // BITMAPINFOHEADER and 256 table entries
  std::vector<BYTE> bits;
  int width = 0;
  int height = 0;
  int colours = 0;
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};

Mode g_mode = Mode::Dib;
Picture g_picture;
HPALETTE g_palette = nullptr;
bool g_painted = false;

bool Load(const char* path, Picture& picture) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::vector<BYTE> data;
  BYTE chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
    data.insert(data.end(), chunk, chunk + n);
  std::fclose(file);
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER header;
  if (data.size() < sizeof(fileHeader) + sizeof(header)) return false;
  std::memcpy(&fileHeader, data.data(), sizeof(fileHeader));
  std::memcpy(&header, data.data() + sizeof(fileHeader), sizeof(header));
  if (fileHeader.bfType != 0x4D42 || header.biSize < sizeof(header) || header.biBitCount != 8 ||
      header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0)
    return false;
  picture.width = header.biWidth;
  picture.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  picture.colours = header.biClrUsed != 0 ? static_cast<int>(header.biClrUsed) : 256;
  if (picture.colours > 256) return false;
  const std::size_t table = sizeof(fileHeader) + header.biSize;
  const std::size_t stride = (static_cast<std::size_t>(picture.width) + 3) & ~std::size_t{3};
  if (data.size() < table + picture.colours * sizeof(RGBQUAD) ||
      data.size() < fileHeader.bfOffBits + stride * picture.height)
    return false;
  picture.info.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biClrUsed = static_cast<DWORD>(picture.colours);
  std::memcpy(picture.info.data(), &header, sizeof(header));
  std::memcpy(picture.Info()->bmiColors, data.data() + table, picture.colours * sizeof(RGBQUAD));
  picture.bits.assign(data.begin() + fileHeader.bfOffBits,
                      data.begin() + fileHeader.bfOffBits + stride * picture.height);
  return true;
}

HPALETTE MakePalette(Picture& picture) {
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(picture.colours);
  for (int i = 0; i < picture.colours; ++i) {
    const RGBQUAD c = picture.Info()->bmiColors[i];
    logical->palPalEntry[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
  }
  return CreatePalette(logical);
}

UINT Realise(HWND window) {
  const HDC dc = GetDC(window);
  SelectPalette(dc, g_palette, FALSE);
  const UINT changed = RealizePalette(dc);
  ReleaseDC(window, dc);
  return changed;
}

int ColoursInSystemPalette() {
  const HDC screen = GetDC(nullptr);
  PALETTEENTRY system[256] = {};
  const UINT n = GetSystemPaletteEntries(screen, 0, 256, system);
  ReleaseDC(nullptr, screen);
  int found = 0;
  for (int i = 0; i < g_picture.colours; ++i) {
    const RGBQUAD want = g_picture.Info()->bmiColors[i];
    for (UINT j = 0; j < n; ++j)
      if (system[j].peRed == want.rgbRed && system[j].peGreen == want.rgbGreen &&
          system[j].peBlue == want.rgbBlue) {
        ++found;
        break;
      }
  }
  return found;
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(window, &ps);
  SelectPalette(dc, g_palette, FALSE);
  RealizePalette(dc);
  // A copy of the header: with DIB_PAL_COLORS the table holds indices instead of colours.
  std::vector<BYTE> info = g_picture.info;
  auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
  if (g_mode == Mode::Indices)
    for (int i = 0; i < g_picture.colours; ++i)
      reinterpret_cast<WORD*>(header->bmiColors)[i] = static_cast<WORD>(i);
  SetDIBitsToDevice(dc, 0, 0, g_picture.width, g_picture.height, 0, 0, 0, g_picture.height,
                    g_picture.bits.data(), header,
                    g_mode == Mode::Indices ? DIB_PAL_COLORS : DIB_RGB_COLORS);
  EndPaint(window, &ps);
  if (!g_painted) {
    g_painted = true;
    std::printf("system %d %d\npainted\n", ColoursInSystemPalette(), g_picture.colours);
    std::fflush(stdout);
  }
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_QUERYNEWPALETTE:
      if (Realise(window) > 0) InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) != window && Realise(window) > 0)
        InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "dib") != 0 && std::strcmp(argv[1], "indices") != 0)) {
    std::fprintf(stderr, "usage: %s dib|indices PICTURE.bmp\n", argv[0]);
    return 2;
  }
  g_mode = std::strcmp(argv[1], "indices") == 0 ? Mode::Indices : Mode::Dib;
  if (!Load(argv[2], g_picture)) {
    std::fprintf(stderr, "%s is no 8-bit BMP file\n", argv[2]);
    return 2;
  }

  const HDC screen = GetDC(nullptr);
  std::printf("screen %d %d %d %d\n",
              GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES),
              (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0 ? 1 : 0,
              GetDeviceCaps(screen, SIZEPALETTE), GetDeviceCaps(screen, NUMRESERVED));
  ReleaseDC(nullptr, screen);

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "PaletteProbe";
  RegisterClassA(&windowClass);
  g_palette = MakePalette(g_picture);
  // Centred, as the launcher's window is, so both can be compared at one place.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - g_picture.width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - g_picture.height) / 2;
  const HWND window =
      CreateWindowExA(0, "PaletteProbe", "Palette probe", WS_POPUP, x < 0 ? 0 : x, y < 0 ? 0 : y,
                      g_picture.width, g_picture.height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr || g_palette == nullptr) return 1;
  std::printf("realized %u\n", Realise(window));
  std::fflush(stdout);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DeleteObject(g_palette);
  return 0;
}
