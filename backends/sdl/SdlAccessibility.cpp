#include "SdlAccessibility.h"

#include <dlfcn.h>

#include <cstdlib>

#include <vector>

#include "PosixShell.h"
#include "Windows1252.h"

namespace {

int ToModuleRole(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::Link:
      return TAVRINOR_ATSPI_LINK;
    case TAccessibleRole::PushButton:
      return TAVRINOR_ATSPI_PUSH_BUTTON;
    default:
      return TAVRINOR_ATSPI_LABEL;
  }
}

}  // namespace

TSdlAccessibility::~TSdlAccessibility() {
  if (handle_ != nullptr) api_->stop(handle_);
}

std::string TSdlAccessibility::ModulePath() {
  return TPosixShell::BesideProgram("tavrinor-atspi.so");
}

bool TSdlAccessibility::Load(const std::string& applicationName) {
  tried_ = true;
  // Without a session bus, or with the bridge switched off, the module would only load GLib,
  // ATK and the bridge for nothing.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* noBridge = std::getenv("NO_AT_BRIDGE");
  if (bus == nullptr || *bus == '\0' || (noBridge != nullptr && std::string(noBridge) == "1"))
    return false;
  const std::string path = ModulePath();
  if (path.empty()) return false;
  // Never unloaded: GLib's types cannot be taken out of a running process.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) return false;
  const auto entry = reinterpret_cast<TavrinorAtspiEntry>(dlsym(module, TAVRINOR_ATSPI_ENTRY));
  const TavrinorAtspiApi* api = entry != nullptr ? entry(TAVRINOR_ATSPI_VERSION) : nullptr;
  if (api == nullptr || api->version != TAVRINOR_ATSPI_VERSION) return false;
  host_ = {this, Press};
  handle_ = api->start(&host_, TWindows1252::ToUtf8(applicationName).c_str());
  if (handle_ == nullptr) return false;
  api_ = api;
  return true;
}

void TSdlAccessibility::Publish(Uint32 windowId, const std::string& applicationName,
                                const TAccessibleTree& tree, const SDL_Rect& window, int scale) {
  if (!tried_) Load(applicationName);
  if (handle_ == nullptr) return;
  windowId_ = windowId;
  std::vector<std::string> names;
  names.reserve(tree.Nodes.size());
  std::vector<TavrinorAtspiNode> nodes;
  nodes.reserve(tree.Nodes.size());
  for (const TAccessibleNode& node : tree.Nodes) {
    names.push_back(TWindows1252::ToUtf8(node.Name));
    TavrinorAtspiNode out{};
    out.role = ToModuleRole(node.Role);
    out.x = window.x + node.Bounds.Left * scale;
    out.y = window.y + node.Bounds.Top * scale;
    out.width = node.Bounds.Width() * scale;
    out.height = node.Bounds.Height() * scale;
    out.enabled = node.Enabled ? 1 : 0;
    out.has_action = node.HasDefaultAction ? 1 : 0;
    nodes.push_back(out);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].name = names[i].c_str();
  api_->publish(handle_, TWindows1252::ToUtf8(tree.WindowName).c_str(), nodes.data(),
                static_cast<int>(nodes.size()), window.x, window.y, window.w, window.h);
}

void TSdlAccessibility::Press(void* context, int index) {
  // On the module's thread: SDL's queue takes events from any thread.
  const auto& self = *static_cast<TSdlAccessibility*>(context);
  SDL_Event event{};
  event.type = self.eventType_;
  event.user.windowID = self.windowId_;
  event.user.code = self.requestCode_;
  event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(index));
  SDL_PushEvent(&event);
}
