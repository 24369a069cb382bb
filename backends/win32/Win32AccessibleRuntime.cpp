#include "Win32AccessibleRuntime.h"

namespace {

template <class TFunction>
TFunction Find(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// 0x80 to 0x9F of Windows-1252; the rest of the code page is Latin-1.
const wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

const IID kIidIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIidIDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIidIAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

wchar_t Cp1252ToUtf16(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : static_cast<wchar_t>(byte);
}

std::wstring Cp1252ToUtf16(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char c : text) wide.push_back(Cp1252ToUtf16(static_cast<unsigned char>(c)));
  return wide;
}

TWin32AccessibleRuntime::TWin32AccessibleRuntime() {
  ole32_ = LoadLibraryA("ole32.dll");
  oleaut32_ = LoadLibraryA("oleaut32.dll");
  oleacc_ = LoadLibraryA("oleacc.dll");
  lresultFromObject_ = Find<LresultFromObjectFn>(oleacc_, "LresultFromObject");
  createStdAccessibleObject_ =
      Find<CreateStdAccessibleObjectFn>(oleacc_, "CreateStdAccessibleObject");
  const auto coInitialize = Find<CoInitializeFn>(ole32_, "CoInitialize");
  coUninitialize_ = Find<CoUninitializeFn>(ole32_, "CoUninitialize");
  coDisconnectObject_ = Find<CoDisconnectObjectFn>(ole32_, "CoDisconnectObject");
  sysAllocStringLen_ = Find<SysAllocStringLenFn>(oleaut32_, "SysAllocStringLen");
  notifyWinEvent_ = Find<NotifyWinEventFn>(GetModuleHandleA("user32.dll"), "NotifyWinEvent");
  if (lresultFromObject_ == nullptr || createStdAccessibleObject_ == nullptr ||
      coInitialize == nullptr || coUninitialize_ == nullptr || sysAllocStringLen_ == nullptr)
    return;
  // S_FALSE (already initialised on this thread) is balanced as well; a thread in another
  // apartment mode keeps it, and objects are still served there.
  const HRESULT result = coInitialize(nullptr);
  comInitialized_ = SUCCEEDED(result);
  available_ = comInitialized_ || result == RPC_E_CHANGED_MODE;
}

TWin32AccessibleRuntime::~TWin32AccessibleRuntime() {
  if (comInitialized_) coUninitialize_();
  if (oleacc_ != nullptr) FreeLibrary(oleacc_);
  if (oleaut32_ != nullptr) FreeLibrary(oleaut32_);
  if (ole32_ != nullptr) FreeLibrary(ole32_);
}

IAccessible* TWin32AccessibleRuntime::CreateStdClient(HWND window) const {
  void* object = nullptr;
  if (FAILED(createStdAccessibleObject_(window, OBJID_CLIENT, kIidIAccessible, &object)))
    return nullptr;
  return static_cast<IAccessible*>(object);
}

BSTR TWin32AccessibleRuntime::AllocString(const std::string& text) const {
  const std::wstring wide = Cp1252ToUtf16(text);
  return sysAllocStringLen_(wide.data(), static_cast<UINT>(wide.size()));
}
