#include "Form.h"

#include "LayoutReader.h"

#include <algorithm>

#include "Application.h"
#include "Canvas.h"
#include "Exceptions.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  // A form is created hidden; Show or the application's Run makes it visible.
  TControl::SetVisible(false);
  if (Application != nullptr) Application->AddForm(this);
}

TForm::~TForm() {
  // Children paint on our back buffer and capture through our window: they go first, while
  // both are still here.
  BeginTeardown();
  DestroyControls();
  SetCaptureControl(nullptr);
  if (Application != nullptr) Application->RemoveForm(this);
}

void TForm::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  Invalidate();
}

void TForm::SetWindowState(TWindowState value) {
  if (value == windowState_) return;
  windowState_ = value;
  if (nativeShown_) ApplyWindowState();
}

void TForm::LoadLayout() {
  // A form of the toolkit's own class is built in code; every derived class has a layout.
  if (ClassName() == "TForm") return;
  const TResource* layout =
      Application != nullptr ? Application->Resources().Find(ClassName(), "LAYOUT") : nullptr;
  if (layout == nullptr) throw Exception("Ressource " + ClassName() + " nicht gefunden");
  TLayoutReader(*this, Application->Classes(), Application->PictureFormats())
      .Read(std::string_view(reinterpret_cast<const char*>(layout->Data), layout->Size),
            ClassName());
}

void TForm::Build() {
  LoadLayout();
  DoCreate();
}

void TForm::DoCreate() {
  const TNotifyEvent handler = OnCreate;
  if (!handler) return;
  try {
    handler(this);
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
}

void TForm::RegisterMethod(const std::string& name, TNotifyEvent method) {
  AddMethod(name, std::move(method));
}

void TForm::RegisterMethod(const std::string& name, TMouseEvent method) {
  AddMethod(name, std::move(method));
}

void TForm::AddMethod(const std::string& name, TMethod method) {
  for (auto& entry : methods_) {
    if (SameText(entry.first, name)) {
      entry.second = std::move(method);
      return;
    }
  }
  methods_.emplace_back(name, std::move(method));
}

const TForm::TMethod* TForm::Method(std::string_view name) const {
  for (const auto& entry : methods_)
    if (SameText(entry.first, name)) return &entry.second;
  return nullptr;
}

const TNotifyEvent* TForm::FindMethod(std::string_view name) const {
  const TMethod* method = Method(name);
  return method != nullptr ? std::get_if<TNotifyEvent>(method) : nullptr;
}

const TMouseEvent* TForm::FindMouseMethod(std::string_view name) const {
  const TMethod* method = Method(name);
  return method != nullptr ? std::get_if<TMouseEvent>(method) : nullptr;
}

bool TForm::HasMethod(std::string_view name) const {
  return Method(name) != nullptr;
}

void TForm::SetVisible(bool value) {
  if (value) {
    TControl::SetVisible(true);
    ShowWindowNow();
    return;
  }
  TControl::SetVisible(false);
  HideNativeWindow();
}

void TForm::ShowWindowNow() {
  HandleNeeded();
  if (!placed_) {
    placed_ = true;
    PlaceOnScreen();
  }
  ApplyWindowState();
  nativeShown_ = true;
  Invalidate();
}

void TForm::PlaceOnScreen() {
  if (position_ != poScreenCenter || Application == nullptr) return;
  const TScreenInfo screen = Application->Backend().Screen();
  // Centred as large as the screen shows it.
  const int factor = window_ != nullptr ? window_->ScaleFactor() : 1;
  const int x = screen.Left + std::max(0, (screen.Width - Width() * factor) / 2);
  const int y = screen.Top + std::max(0, (screen.Height - Height() * factor) / 2);
  SetBounds(x, y, Width(), Height());
}

void TForm::ApplyWindowState() {
  if (windowState_ == wsMaximized) {
    if (!hasNormalBounds_) {
      normalBounds_ = BoundsRect();
      hasNormalBounds_ = true;
    }
    if (Application != nullptr) {
      const TScreenInfo screen = Application->Backend().Screen();
      const int factor = window_ != nullptr ? window_->ScaleFactor() : 1;
      SetBounds(screen.Left, screen.Top, screen.Width / factor, screen.Height / factor);
    }
  } else if (hasNormalBounds_) {
    hasNormalBounds_ = false;
    SetBoundsRect(normalBounds_);
  }
  if (window_ != nullptr) window_->Show(windowState_);
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool resized = AWidth != Width() || AHeight != Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) {
    backBuffer_.SetSize(std::max(0, Width()), std::max(0, Height()));
    Invalidate();
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ParentResized();
  }
  if (window_ != nullptr) window_->SetBounds(BoundsRect());
}

bool TForm::Showing() const {
  return Visible() && window_ != nullptr && nativeShown_ && windowState_ != wsMinimized;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (const TCloseEvent handler = OnClose) handler(this, action);
  if (action == caNone) return;
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Release();
      break;
    case caNone:
      break;
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (const TCloseQueryEvent handler = OnCloseQuery) handler(this, canClose);
  return canClose;
}

void TForm::Release() {
  if (Application != nullptr)
    Application->ReleaseForm(this);
  else
    Free();
}

void TForm::HandleNeeded() {
  if (window_ != nullptr) return;
  if (Application == nullptr) throw Exception("Ein Fenster braucht ein Anwendungsobjekt");
  TWindowParams params;
  params.Caption = caption_;
  params.ClientWidth = Width();
  params.ClientHeight = Height();
  params.Borderless = borderStyle_ == bsNone;
  params.Color = ColorToRGB(color_);
  window_ = Application->Backend().CreateWindow(params);
  window_->SetBounds(BoundsRect());
  if (!palette_.empty()) window_->SetPalette(palette_);
  cursorKnown_ = false;
}

void TForm::HideNativeWindow() {
  SetCaptureControl(nullptr);
  if (window_ != nullptr && nativeShown_) window_->Hide();
  nativeShown_ = false;
}

void TForm::DestroyHandle() {
  SetCaptureControl(nullptr);
  window_.reset();
  nativeShown_ = false;
  accessiblePublished_ = false;
}

void TForm::InvalidateRect(const TRect& rect) {
  if ((ComponentState() & csDestroying) != 0) return;
  invalid_ = UnionRect(invalid_, IntersectRect(rect, ClientRect()));
}

void TForm::Invalidate() {
  InvalidateRect(ClientRect());
}

void TForm::PaintInvalid() {
  const TRect region = IntersectRect(invalid_, ClientRect());
  invalid_ = TRect{};
  if (region.IsEmpty()) return;
  TWatched<TForm> self(this);
  inPaint_ = true;
  paintRegion_ = region;
  try {
    PaintChildren(region);
  } catch (...) {
    if (self) FinishPaint(region);
    throw;
  }
  if (self) FinishPaint(region);
}

void TForm::PaintChildren(const TRect& region) {
  TCanvas background(backBuffer_, TPoint{}, region);
  background.Brush.Color = color_;
  background.FillRect(region);
  // Handlers may free children while we paint; walk a watched copy of the z-order.
  std::vector<TWatched<TControl>> children;
  children.reserve(static_cast<std::size_t>(ControlCount()));
  for (int i = 0; i < ControlCount(); ++i) children.emplace_back(Controls(i));
  TWatched<TForm> self(this);
  for (const TWatched<TControl>& child : children) {
    if (!self) return;
    TControl* c = child.Get();
    if (c == nullptr || c->Parent() != this || !c->Visible()) continue;
    const TRect area = IntersectRect(c->BoundsRect(), region);
    if (!area.IsEmpty()) c->PaintControl(area);
  }
}

void TForm::FinishPaint(const TRect& region) {
  inPaint_ = false;
  paintRegion_ = TRect{};
  if (Showing()) window_->Present(backBuffer_, region);
}

void TForm::PresentArea(const TRect& area) {
  if (inPaint_ || !Showing()) return;
  const TRect clipped = IntersectRect(area, ClientRect());
  if (!clipped.IsEmpty()) window_->Present(backBuffer_, clipped);
}

TControl* TForm::MouseTarget(TPoint point) {
  if (TControl* holder = capture_.Get()) return holder;
  if (TControl* child = ControlAtPos(point, false)) return child;
  return this;
}

void TForm::DispatchMouse(const TEvent& event) {
  const TPoint point{event.X, event.Y};
  switch (event.Kind) {
    case TEventKind::MouseMove: {
      pointerKnown_ = true;
      lastPointer_ = point;
      TWatched<TForm> self(this);
      // The system asks for the cursor before it reports the move.
      UpdateCursor(point);
      if (!self) return;
      TControl* target = MouseTarget(point);
      const TPoint origin = target->OriginInForm();
      target->PerformMouseMove(event.Shift, point.X - origin.X, point.Y - origin.Y);
      return;
    }
    case TEventKind::MouseDown: {
      TControl* target = MouseTarget(point);
      const TPoint origin = target->OriginInForm();
      target->PerformMouseDown(event.Button, event.Shift, event.Double, point.X - origin.X,
                               point.Y - origin.Y);
      return;
    }
    case TEventKind::MouseUp: {
      TControl* target = MouseTarget(point);
      const TPoint origin = target->OriginInForm();
      target->PerformMouseUp(event.Button, event.Shift, point.X - origin.X, point.Y - origin.Y);
      return;
    }
    case TEventKind::CancelMode:
      CancelMode();
      return;
    default:
      return;
  }
}

void TForm::CancelMode() {
  if (TControl* holder = capture_.Get()) holder->PerformCancelMode();
}

void TForm::SetCaptureControl(TControl* control) {
  TControl* const previous = capture_.Get();
  if (control == previous) return;
  capture_ = control;
  if (control != nullptr && Application != nullptr) Application->CaptureMovedTo(this);
  if (window_ == nullptr) return;
  if (control != nullptr && previous == nullptr)
    window_->SetCapture();
  else if (control == nullptr && previous != nullptr)
    window_->ReleaseCapture();
}

TCursor TForm::CursorAt(TPoint point) const {
  const TControl* child = ControlAtPos(point, false);
  if (child != nullptr && child->Cursor() != crDefault) return child->Cursor();
  return Cursor();
}

void TForm::UpdateCursor(TPoint point) {
  if (window_ == nullptr || capture_) return;
  const TCursor cursor = CursorAt(point);
  if (cursorKnown_ && cursor == shownCursor_) return;
  cursorKnown_ = true;
  shownCursor_ = cursor;
  window_->SetCursor(cursor);
}

void TForm::RefreshCursor() {
  if (pointerKnown_) UpdateCursor(lastPointer_);
}

void TForm::SetPalette(std::vector<TColor> palette) {
  palette_ = std::move(palette);
  RealizePalette();
}

void TForm::RealizePalette() {
  if (window_ != nullptr && !palette_.empty()) window_->SetPalette(palette_);
}

namespace {

// Adds the accessible descendants of `parent` to `out`.
void CollectAccessible(const TWinControl& parent, std::vector<TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (!control->Visible()) continue;
    if (control->AccessibleRole() != TAccessibleRole::Ignored) out.push_back(control);
    if (const auto* inner = dynamic_cast<const TWinControl*>(control))
      CollectAccessible(*inner, out);
  }
}

}  // namespace

std::vector<TControl*> TForm::AccessibleControls() const {
  struct Placed {
    TControl* Control;
    TRect Box;
  };
  std::vector<TControl*> found;
  CollectAccessible(*this, found);
  std::vector<Placed> placed;
  placed.reserve(found.size());
  for (TControl* control : found) {
    const TPoint origin = control->OriginInForm();
    placed.push_back({control, Bounds(origin.X, origin.Y, control->Width(), control->Height())});
  }
  // Stable, so that controls at the same place keep their z-order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.Box.Top < b.Box.Top; });
  std::vector<TControl*> ordered;
  ordered.reserve(placed.size());
  auto lineStart = placed.begin();
  while (lineStart != placed.end()) {
    int lineBottom = lineStart->Box.Bottom;
    auto lineEnd = lineStart + 1;
    while (lineEnd != placed.end() && lineEnd->Box.Top < lineBottom) {
      lineBottom = std::max(lineBottom, lineEnd->Box.Bottom);
      ++lineEnd;
    }
    std::stable_sort(lineStart, lineEnd,
                     [](const Placed& a, const Placed& b) { return a.Box.Left < b.Box.Left; });
    for (auto it = lineStart; it != lineEnd; ++it) ordered.push_back(it->Control);
    lineStart = lineEnd;
  }
  return ordered;
}

TAccessibleTree TForm::AccessibleTree() const {
  TAccessibleTree tree;
  tree.WindowName = caption_;
  for (const TControl* control : AccessibleControls()) {
    TAccessibleNode node;
    node.Name = control->AccessibleName();
    node.Role = control->AccessibleRole();
    const TPoint origin = control->OriginInForm();
    node.Bounds = Bounds(origin.X, origin.Y, control->Width(), control->Height());
    node.Enabled = control->AccessibleEnabled();
    node.HasDefaultAction = control->HasDefaultAction();
    tree.Nodes.push_back(std::move(node));
  }
  return tree;
}

void TForm::PublishAccessibleTree() {
  if (window_ == nullptr) return;
  TAccessibleTree tree = AccessibleTree();
  if (accessiblePublished_ && tree == publishedTree_) return;
  window_->SetAccessibleTree(tree);
  publishedTree_ = std::move(tree);
  accessiblePublished_ = true;
}

void TForm::PerformAccessibleAction(int index) {
  const std::vector<TControl*> controls = AccessibleControls();
  if (index < 0 || index >= static_cast<int>(controls.size())) return;
  const auto at = static_cast<std::size_t>(index);
  TControl* control = controls[at];
  if (!control->HasDefaultAction()) return;
  // The press was asked for on the tree as published; a control that has since taken that
  // place is not the one the user chose.
  if (accessiblePublished_ && (at >= publishedTree_.Nodes.size() ||
                               publishedTree_.Nodes[at].Name != control->AccessibleName() ||
                               publishedTree_.Nodes[at].Role != control->AccessibleRole()))
    return;
  control->PerformDefaultAction();
}
