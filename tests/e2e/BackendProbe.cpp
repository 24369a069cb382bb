#include "BackendProbe.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Canvas.h"

namespace {
const TRect kRedField = Rect(100, 100, 200, 150);
}  // namespace

TBackendProbe::TBackendProbe(TBackend& backend) : backend_(backend), picture_(Width, Height) {
  TCanvas& canvas = picture_.Canvas();
  canvas.Brush.Color = RGB(20, 30, 90);
  canvas.FillRect(picture_.BoundsRect());
  canvas.Brush.Color = RGB(220, 40, 40);
  canvas.FillRect(kRedField);
  canvas.Brush.Color = RGB(30, 200, 60);
  canvas.FillRect(Rect(300, 300, 400, 350));
}

int TBackendProbe::Run(const TResourceTable& resources) {
  backend_.CreateApplicationWindow("Tavrinor f\374r Tests", resources);
  TWindowParams params;
  params.Caption = "Hauptfenster";
  params.ClientWidth = Width;
  params.ClientHeight = Height;
  window_ = backend_.CreateWindow(params);
  const TScreenInfo screen = backend_.Screen();
  Say("screen %d %d %d", screen.Width, screen.Height, screen.BitsPerPixel);
  window_->SetBounds(Bounds(screen.Left + std::max(0, (screen.Width - Width) / 2),
                            screen.Top + std::max(0, (screen.Height - Height) / 2), Width, Height));
  BeforeShow(*window_);
  window_->Show(wsNormal);
  AfterShow();
  for (;;) {
    TEvent event;
    if (backend_.PeekEvent(event)) {
      if (!Handle(event)) return 0;
      Handled(event);
    } else {
      Idle();
      backend_.WaitEvent();
    }
  }
}

void TBackendProbe::Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

bool TBackendProbe::Handle(const TEvent& event) {
  switch (event.Kind) {
    case TEventKind::Expose:
      window_->Present(picture_, event.Area);
      if (!painted_) Say("painted");
      painted_ = true;
      break;
    case TEventKind::MouseMove:
      window_->SetCursor(kRedField.Contains({event.X, event.Y}) ? crHandPoint : crDefault);
      break;
    case TEventKind::MouseDown:
      if (event.Button == mbLeft) window_->SetCapture();
      Say("down %d %d %d %d %u", event.Button, event.X, event.Y, event.Double ? 1 : 0, event.Shift);
      break;
    case TEventKind::MouseUp:
      if (event.Button == mbLeft) window_->ReleaseCapture();
      Say("up %d %d %d %d %u", event.Button, event.X, event.Y, event.Double ? 1 : 0, event.Shift);
      break;
    case TEventKind::CancelMode:
      window_->ReleaseCapture();
      Say("cancelmode");
      break;
    case TEventKind::CloseRequest:
      Say("close");
      backend_.PostQuit();
      break;
    case TEventKind::Quit:
      Say("quit");
      return false;
    case TEventKind::EndSession:
      Say("endsession");
      return false;
    default:
      break;
  }
  return true;
}

void TBackendProbe::Idle() {
  TPoint client;
  const bool inside = backend_.WindowUnderPointer(client) == window_.get();
  if (inside == wasInside_ && (!inside || client == lastClient_)) return;
  wasInside_ = inside;
  lastClient_ = client;
  if (inside)
    Say("under %d %d", client.X, client.Y);
  else
    Say("under none");
}
