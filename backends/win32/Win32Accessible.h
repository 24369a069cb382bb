#pragma once
// What a screen reader finds in a window of the program: the client area's IAccessible, whose
// simple children (child ids 1..n) are the form's controls in reading order. The client area
// itself (its role, name, place and parent) is the system's own object, to which this defers.
//
// Plain COM, reference counted; it lives as long as any client holds it. When its window goes,
// Disconnect() cuts it off: from then on every call answers CO_E_OBJNOTCONNECTED.
//
// A press (accDoDefaultAction) is handed on to `press` with the node's index and returns at
// once; the window queues it for the GUI thread's loop, which runs it as a click.

#include <functional>

#include "Accessible.h"
#include "Win32AccessibleRuntime.h"

class TWin32Accessible final : public IAccessible {
 public:
  using TPress = std::function<void(int index)>;

  // Starts with one reference, the caller's. Needs an available runtime.
  // `scale`: the window shows each of the form's pixels as a scale x scale square.
  TWin32Accessible(const TWin32AccessibleRuntime& runtime, HWND window, TPress press, int scale);
  TWin32Accessible(const TWin32Accessible&) = delete;
  TWin32Accessible& operator=(const TWin32Accessible&) = delete;

  // Takes the form's new tree and tells listening clients what changed.
  void SetTree(const TAccessibleTree& tree);
  void Disconnect();
  // False when the system gave no object for the client area: nothing can be answered then.
  bool Connected() const { return client_ != nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: no type information; clients call the IAccessible methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~TWin32Accessible();
  // The node `child` names: S_OK with its index, or with -1 for the client itself
  // (CHILDID_SELF); E_INVALIDARG for anything else; CO_E_OBJNOTCONNECTED once disconnected.
  HRESULT Resolve(const VARIANT& child, int& index) const;
  // `bounds` of the form in screen coordinates.
  RECT ToScreen(const TRect& bounds) const;
  HRESULT String(const std::string& text, BSTR* out) const;

  const TWin32AccessibleRuntime& runtime_;
  HWND window_;
  TPress press_;
  LONG scale_;           // every place a client is told or asks about goes through it
  IAccessible* client_;  // the system's object for the client area; nullptr once disconnected
  TAccessibleTree tree_;
  ULONG references_ = 1;
};
