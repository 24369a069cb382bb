// win32_accessible_client: what a screen reader finds in the launcher's window, asked as one
// asks: AccessibleObjectFromWindow(OBJID_CLIENT) on the window of class "TavrinorWindow".
//   list
//       one line per child: "ID ROLE STATE LEFT TOP WIDTH HEIGHT HIT ACTION|NAME", the name and
//       the default action in UTF-8 ("-" for none), HIT the child accHitTest finds at the
//       child's centre; first a line "children N", and one "bad HRESULT" per child id out of
//       range (0 and N + 1 must give E_INVALIDARG)
//   press ID
//       accDoDefaultAction on child ID; prints "pressed HRESULT"
// Exit code 2 for a usage error, 1 when the window or its object cannot be had.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const IID kIidIAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

std::string Utf8(BSTR text) {
  if (text == nullptr) return "-";
  const int length = SysStringLen(text);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], size, nullptr, nullptr);
  SysFreeString(text);
  return out;
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

int List(IAccessible* object) {
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count))) return 1;
  std::printf("children %ld\n", count);
  for (LONG id = 1; id <= count; ++id) {
    VARIANT role;
    VARIANT state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr;
    BSTR action = nullptr;
    LONG x = 0, y = 0, w = 0, h = 0;
    object->get_accRole(Child(id), &role);
    object->get_accState(Child(id), &state);
    object->get_accName(Child(id), &name);
    const HRESULT hasAction = object->get_accDefaultAction(Child(id), &action);
    if (hasAction != S_OK) action = nullptr;
    object->accLocation(&x, &y, &w, &h, Child(id));
    VARIANT hit;
    VariantInit(&hit);
    LONG hitId = -1;
    if (object->accHitTest(x + w / 2, y + h / 2, &hit) == S_OK && hit.vt == VT_I4) hitId = hit.lVal;
    VariantClear(&hit);
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %s|%s\n", id, role.vt == VT_I4 ? role.lVal : -1L,
                state.vt == VT_I4 ? state.lVal : -1L, x, y, w, h, hitId, Utf8(action).c_str(),
                Utf8(name).c_str());
  }
  for (const LONG bad : {count + 1, -5L}) {
    BSTR name = nullptr;
    std::printf("bad 0x%08lx\n",
                static_cast<unsigned long>(object->get_accName(Child(bad), &name)));
    if (name != nullptr) SysFreeString(name);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command != "list" && !(command == "press" && argc == 3)) return 2;
  CoInitialize(nullptr);
  int result = 1;
  const HWND window = FindWindowA("TavrinorWindow", nullptr);
  IAccessible* object = nullptr;
  if (window != nullptr &&
      SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                           kIidIAccessible, reinterpret_cast<void**>(&object))) &&
      object != nullptr) {
    if (command == "list") {
      result = List(object);
    } else {
      const HRESULT pressed = object->accDoDefaultAction(Child(std::atol(argv[2])));
      std::printf("pressed 0x%08lx\n", static_cast<unsigned long>(pressed));
      result = 0;
    }
    object->Release();
  }
  std::fflush(stdout);
  CoUninitialize();
  return result;
}
