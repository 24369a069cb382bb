#include "Win32Accessible.h"

#include <algorithm>
#include <cstring>

namespace {

// The verbs a German Windows gives its own push buttons and links.
const char kPress[] = "Dr\374cken";
const char kJump[] = "Springen";

bool SameIid(REFIID a, const IID& b) {
  return std::memcmp(&a, &b, sizeof(IID)) == 0;
}

LONG RoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::Link:
      return ROLE_SYSTEM_LINK;
    default:
      return ROLE_SYSTEM_STATICTEXT;
  }
}

// No control takes the keyboard focus (the program binds no key), so none is focusable.
LONG StateOf(const TAccessibleNode& node) {
  LONG state = 0;
  if (node.Role == TAccessibleRole::Link) state |= STATE_SYSTEM_LINKED;
  if (node.Role == TAccessibleRole::StaticText) state |= STATE_SYSTEM_READONLY;
  if (!node.Enabled) state |= STATE_SYSTEM_UNAVAILABLE;
  return state;
}

void SetChild(VARIANT* out, LONG child) {
  out->vt = VT_I4;
  out->lVal = child;
}

}  // namespace

TWin32Accessible::TWin32Accessible(const TWin32AccessibleRuntime& runtime, HWND window,
                                   TPress press, int scale)
    : runtime_(runtime),
      window_(window),
      press_(std::move(press)),
      scale_(std::max(1, scale)),
      client_(runtime.CreateStdClient(window)) {}

TWin32Accessible::~TWin32Accessible() {
  if (client_ != nullptr) client_->Release();
}

void TWin32Accessible::SetTree(const TAccessibleTree& tree) {
  if (window_ == nullptr) return;
  const TAccessibleTree old = std::move(tree_);
  tree_ = tree;
  if (old.Nodes.size() != tree.Nodes.size()) {
    runtime_.Notify(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  for (std::size_t i = 0; i < tree.Nodes.size(); ++i) {
    const TAccessibleNode& was = old.Nodes[i];
    const TAccessibleNode& now = tree.Nodes[i];
    const LONG child = static_cast<LONG>(i + 1);
    if (was.Role != now.Role) {
      runtime_.Notify(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
      return;
    }
    if (was.Name != now.Name)
      runtime_.Notify(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, child);
    if (was.Enabled != now.Enabled)
      runtime_.Notify(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, child);
    if (was.Bounds != now.Bounds)
      runtime_.Notify(EVENT_OBJECT_LOCATIONCHANGE, window_, OBJID_CLIENT, child);
  }
}

void TWin32Accessible::Disconnect() {
  if (window_ == nullptr) return;
  window_ = nullptr;
  press_ = nullptr;
  tree_ = TAccessibleTree();
  if (client_ != nullptr) {
    client_->Release();
    client_ = nullptr;
  }
  // Clients in other processes let go of their proxies; calls made through this process's
  // pointers answer CO_E_OBJNOTCONNECTED.
  runtime_.Disconnect(static_cast<IAccessible*>(this));
}

HRESULT TWin32Accessible::Resolve(const VARIANT& child, int& index) const {
  if (window_ == nullptr || client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (child.vt != VT_I4) return E_INVALIDARG;
  if (child.lVal == CHILDID_SELF) {
    index = -1;
    return S_OK;
  }
  if (child.lVal < 1 || child.lVal > static_cast<LONG>(tree_.Nodes.size())) return E_INVALIDARG;
  index = static_cast<int>(child.lVal - 1);
  return S_OK;
}

RECT TWin32Accessible::ToScreen(const TRect& bounds) const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  return RECT{origin.x + bounds.Left * scale_, origin.y + bounds.Top * scale_,
              origin.x + bounds.Right * scale_, origin.y + bounds.Bottom * scale_};
}

HRESULT TWin32Accessible::String(const std::string& text, BSTR* out) const {
  *out = runtime_.AllocString(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT TWin32Accessible::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (SameIid(iid, kIidIUnknown) || SameIid(iid, kIidIDispatch) || SameIid(iid, kIidIAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TWin32Accessible::AddRef() {
  return ++references_;
}

ULONG TWin32Accessible::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT TWin32Accessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TWin32Accessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT TWin32Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT TWin32Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
  return E_NOTIMPL;
}

HRESULT TWin32Accessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  return client_->get_accParent(parent);
}

HRESULT TWin32Accessible::get_accChildCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  *count = static_cast<LONG>(tree_.Nodes.size());
  return S_OK;
}

HRESULT TWin32Accessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  // The children are simple elements, answered by this object with their child ids.
  return index < 0 ? E_INVALIDARG : S_FALSE;
}

HRESULT TWin32Accessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->get_accName(child, name);
  return String(tree_.Nodes[static_cast<std::size_t>(index)].Name, name);
}

HRESULT TWin32Accessible::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  return index < 0 ? client_->get_accValue(child, value) : DISP_E_MEMBERNOTFOUND;
}

HRESULT TWin32Accessible::get_accDescription(VARIANT child, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  return index < 0 ? client_->get_accDescription(child, description) : S_FALSE;
}

HRESULT TWin32Accessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  role->vt = VT_EMPTY;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->get_accRole(child, role);
  SetChild(role, RoleOf(tree_.Nodes[static_cast<std::size_t>(index)].Role));
  return S_OK;
}

HRESULT TWin32Accessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  state->vt = VT_EMPTY;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->get_accState(child, state);
  SetChild(state, StateOf(tree_.Nodes[static_cast<std::size_t>(index)]));
  return S_OK;
}

HRESULT TWin32Accessible::get_accHelp(VARIANT child, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  return index < 0 ? client_->get_accHelp(child, help) : S_FALSE;
}

HRESULT TWin32Accessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  if (file == nullptr || topic == nullptr) return E_POINTER;
  *file = nullptr;
  *topic = 0;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  return index < 0 ? client_->get_accHelpTopic(file, child, topic) : S_FALSE;
}

HRESULT TWin32Accessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  // No key is bound to any control.
  return index < 0 ? client_->get_accKeyboardShortcut(child, shortcut) : S_FALSE;
}

HRESULT TWin32Accessible::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  focus->vt = VT_EMPTY;
  if (client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  // Only the window itself can have the focus.
  return client_->get_accFocus(focus);
}

HRESULT TWin32Accessible::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  selection->vt = VT_EMPTY;
  if (client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  return client_->get_accSelection(selection);
}

HRESULT TWin32Accessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->get_accDefaultAction(child, action);
  const TAccessibleNode& node = tree_.Nodes[static_cast<std::size_t>(index)];
  if (!node.HasDefaultAction) return DISP_E_MEMBERNOTFOUND;
  return String(node.Role == TAccessibleRole::Link ? kJump : kPress, action);
}

HRESULT TWin32Accessible::accSelect(LONG flags, VARIANT child) {
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  // The controls can be neither selected nor focused.
  return index < 0 ? client_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
}

HRESULT TWin32Accessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->accLocation(left, top, width, height, child);
  const RECT r = ToScreen(tree_.Nodes[static_cast<std::size_t>(index)].Bounds);
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT TWin32Accessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  end->vt = VT_EMPTY;
  int index = 0;
  const HRESULT valid = Resolve(start, index);
  if (FAILED(valid)) return valid;
  const LONG count = static_cast<LONG>(tree_.Nodes.size());
  if (index < 0) {
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (count == 0) return S_FALSE;
      SetChild(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
      return S_OK;
    }
    // Siblings of the client area are the system's to find.
    return client_->accNavigate(direction, start, end);
  }
  const LONG child = start.lVal;
  switch (direction) {
    case NAVDIR_NEXT:
      if (child >= count) return S_FALSE;
      SetChild(end, child + 1);
      return S_OK;
    case NAVDIR_PREVIOUS:
      if (child <= 1) return S_FALSE;
      SetChild(end, child - 1);
      return S_OK;
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
      return S_FALSE;  // a simple element has no children
    case NAVDIR_UP:
    case NAVDIR_DOWN:
    case NAVDIR_LEFT:
    case NAVDIR_RIGHT:
      break;
    default:
      return E_INVALIDARG;
  }
  // The nearest control wholly on that side; on a tie the first in reading order.
  const TRect from = tree_.Nodes[static_cast<std::size_t>(index)].Bounds;
  LONG best = 0;
  long bestDistance = 0;
  for (LONG i = 0; i < count; ++i) {
    const TRect r = tree_.Nodes[static_cast<std::size_t>(i)].Bounds;
    long gap = -1;
    long across = 0;
    if (direction == NAVDIR_UP && r.Bottom <= from.Top) gap = from.Top - r.Bottom;
    if (direction == NAVDIR_DOWN && r.Top >= from.Bottom) gap = r.Top - from.Bottom;
    if (direction == NAVDIR_LEFT && r.Right <= from.Left) gap = from.Left - r.Right;
    if (direction == NAVDIR_RIGHT && r.Left >= from.Right) gap = r.Left - from.Right;
    if (gap < 0) continue;
    if (direction == NAVDIR_UP || direction == NAVDIR_DOWN)
      across = (r.Right <= from.Left) ? from.Left - r.Right
                                      : (r.Left >= from.Right ? r.Left - from.Right : 0);
    else
      across = (r.Bottom <= from.Top) ? from.Top - r.Bottom
                                      : (r.Top >= from.Bottom ? r.Top - from.Bottom : 0);
    const long distance = gap + across;
    if (best == 0 || distance < bestDistance) {
      best = i + 1;
      bestDistance = distance;
    }
  }
  if (best == 0) return S_FALSE;
  SetChild(end, best);
  return S_OK;
}

HRESULT TWin32Accessible::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  child->vt = VT_EMPTY;
  if (window_ == nullptr || client_ == nullptr) return CO_E_OBJNOTCONNECTED;
  POINT p{x, y};
  ScreenToClient(window_, &p);
  RECT client;
  GetClientRect(window_, &client);
  if (PtInRect(&client, p) == FALSE) return S_FALSE;
  const TPoint form{static_cast<int>(p.x / scale_), static_cast<int>(p.y / scale_)};
  for (std::size_t i = 0; i < tree_.Nodes.size(); ++i) {
    if (tree_.Nodes[i].Bounds.Contains(form)) {
      SetChild(child, static_cast<LONG>(i + 1));
      return S_OK;
    }
  }
  SetChild(child, CHILDID_SELF);
  return S_OK;
}

HRESULT TWin32Accessible::accDoDefaultAction(VARIANT child) {
  int index = 0;
  const HRESULT valid = Resolve(child, index);
  if (FAILED(valid)) return valid;
  if (index < 0) return client_->accDoDefaultAction(child);
  const TAccessibleNode& node = tree_.Nodes[static_cast<std::size_t>(index)];
  if (!node.HasDefaultAction) return DISP_E_MEMBERNOTFOUND;
  if (!node.Enabled) return E_FAIL;
  press_(index);
  return S_OK;
}

HRESULT TWin32Accessible::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}

HRESULT TWin32Accessible::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}
