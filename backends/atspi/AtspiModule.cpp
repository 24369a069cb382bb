// Publishes one window's controls to AT-SPI through ATK and the AT-SPI bridge, without a GUI
// toolkit. Everything ATK and the bridge own lives on the module's own thread, which runs GLib's
// default main context: the bridge attaches its D-Bus connection there. The program never
// touches GLib; it hands trees over under a mutex and hears of presses through a callback.

#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AtspiModule.h"

namespace {

struct Node {
  std::string name;
  int role = TAVRINOR_ATSPI_LABEL;
  int x = 0, y = 0, width = 0, height = 0;
  bool enabled = true;
  bool hasAction = false;
};

struct Tree {
  std::string windowName;
  std::vector<Node> nodes;
  int x = 0, y = 0, width = 0, height = 0;
};

struct Publisher;

// The one publisher of the process: ATK asks for its root through a class function without a
// user pointer.
Publisher* thePublisher = nullptr;

}  // namespace

// GObject types, in the C style GObject wants. Only the module's thread touches them.
extern "C" {

struct TavAccessible {
  AtkObject parent;
  int index;  // -1 for the frame, -2 for the application
};
struct TavAccessibleClass {
  AtkObjectClass parent;
};

static void tav_component_init(AtkComponentIface* iface);
static void tav_action_init(AtkActionIface* iface);
static void tav_window_init(AtkWindowIface* /*iface*/) {}

G_DEFINE_TYPE_WITH_CODE(TavAccessible, tav_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, tav_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, tav_action_init)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, tav_window_init))

}  // extern "C"

namespace {

struct Publisher {
  TavrinorAtspiHost host;
  std::string applicationName;
  std::string sessionBus;  // DBUS_SESSION_BUS_ADDRESS as the program started
  std::thread thread;
  GMainLoop* loop = nullptr;  // made before the thread starts, run on it

  // Handed over by the GUI thread.
  std::mutex mutex;
  Tree pending;
  bool hasPending = false;
  bool scheduled = false;
  bool stopping = false;

  // The module's thread's own.
  Tree shown;
  bool everShown = false;
  AtkObject* application = nullptr;
  AtkObject* frame = nullptr;
  std::vector<AtkObject*> children;
};

TavAccessible* NewAccessible(int index, AtkRole role, AtkObject* parent) {
  auto* object = static_cast<TavAccessible*>(g_object_new(tav_accessible_get_type(), nullptr));
  object->index = index;
  atk_object_initialize(ATK_OBJECT(object), nullptr);
  atk_object_set_role(ATK_OBJECT(object), role);
  if (parent != nullptr) atk_object_set_parent(ATK_OBJECT(object), parent);
  return object;
}

AtkRole ToAtkRole(int role) {
  switch (role) {
    case TAVRINOR_ATSPI_LINK:
      return ATK_ROLE_LINK;
    case TAVRINOR_ATSPI_PUSH_BUTTON:
      return ATK_ROLE_PUSH_BUTTON;
    default:
      return ATK_ROLE_LABEL;
  }
}

const Node* NodeOf(const TavAccessible* object) {
  if (thePublisher == nullptr || object->index < 0) return nullptr;
  const auto at = static_cast<std::size_t>(object->index);
  return at < thePublisher->shown.nodes.size() ? &thePublisher->shown.nodes[at] : nullptr;
}

// Replaces the children when the controls changed, renames them otherwise, and tells the bridge.
void Apply(Publisher& p, Tree tree) {
  bool sameShape = tree.nodes.size() == p.shown.nodes.size();
  for (std::size_t i = 0; sameShape && i < tree.nodes.size(); ++i)
    sameShape = tree.nodes[i].role == p.shown.nodes[i].role;
  const Tree old = std::move(p.shown);
  p.shown = std::move(tree);
  const bool first = !p.everShown;
  p.everShown = true;
  if (old.windowName != p.shown.windowName)
    atk_object_set_name(p.frame, p.shown.windowName.c_str());
  if (sameShape) {
    for (std::size_t i = 0; i < p.children.size(); ++i)
      if (old.nodes[i].name != p.shown.nodes[i].name)
        atk_object_set_name(p.children[i], p.shown.nodes[i].name.c_str());
  } else {
    for (std::size_t i = p.children.size(); i-- > 0;) {
      g_signal_emit_by_name(p.frame, "children-changed::remove", static_cast<guint>(i),
                            p.children[i]);
      g_object_unref(p.children[i]);
    }
    p.children.clear();
    for (std::size_t i = 0; i < p.shown.nodes.size(); ++i) {
      TavAccessible* child =
          NewAccessible(static_cast<int>(i), ToAtkRole(p.shown.nodes[i].role), p.frame);
      atk_object_set_name(ATK_OBJECT(child), p.shown.nodes[i].name.c_str());
      p.children.push_back(ATK_OBJECT(child));
      g_signal_emit_by_name(p.frame, "children-changed::add", static_cast<guint>(i), child);
    }
  }
  if (old.x != p.shown.x || old.y != p.shown.y || old.width != p.shown.width ||
      old.height != p.shown.height) {
    AtkRectangle bounds{p.shown.x, p.shown.y, p.shown.width, p.shown.height};
    g_signal_emit_by_name(p.frame, "bounds-changed", &bounds);
  }
  // The program publishes a window once it shows, and it comes up active.
  if (first) g_signal_emit_by_name(p.frame, "activate");
}

gboolean ApplyPending(gpointer data) {
  auto& p = *static_cast<Publisher*>(data);
  Tree tree;
  {
    const std::lock_guard<std::mutex> lock(p.mutex);
    p.scheduled = false;
    if (!p.hasPending) return G_SOURCE_REMOVE;
    tree = std::move(p.pending);
    p.hasPending = false;
  }
  Apply(p, std::move(tree));
  return G_SOURCE_REMOVE;
}

gboolean Quit(gpointer data) {
  g_main_loop_quit(static_cast<Publisher*>(data)->loop);
  return G_SOURCE_REMOVE;
}

// A source on the module's context, run by its thread: the only way in from the GUI thread.
void Schedule(Publisher& p, GSourceFunc function) {
  GSource* source = g_idle_source_new();
  g_source_set_callback(source, function, &p, nullptr);
  g_source_attach(source, g_main_loop_get_context(p.loop));
  g_source_unref(source);
}

AtkObject* GetRoot() {
  return thePublisher != nullptr ? thePublisher->application : nullptr;
}
const gchar* GetToolkitName() {
  return "Tavrinor";
}
const gchar* GetToolkitVersion() {
  return "1";
}

// The accessibility bus's address, asked of the session bus over a connection of our own.
std::string AccessibilityBusAddress(const std::string& sessionBus) {
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      sessionBus.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return {};
  }
  std::string address;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
      G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (reply != nullptr) {
    const gchar* text = nullptr;
    g_variant_get(reply, "(&s)", &text);
    if (text != nullptr) address = text;
    g_variant_unref(reply);
  }
  g_clear_error(&error);
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return address;
}

// The bridge finds the accessibility bus through libdbus's session bus, whose address libdbus
// reads once per process; the SDL backend has it switched off by then, so that SDL does not
// reach for the bus. The bridge's own variable for the address goes round that, for the
// duration of the call only: the programs the launcher starts inherit its environment as it was.
bool StartBridge(const std::string& sessionBus) {
  // Without a session bus there is no accessibility bus either; GIO would try to start one.
  if (sessionBus.empty()) return false;
  const char* given = std::getenv("AT_SPI_BUS_ADDRESS");
  if (given != nullptr && *given != '\0') return atk_bridge_adaptor_init(nullptr, nullptr) == 0;
  const char* disabled = std::getenv("NO_AT_BRIDGE");
  if (disabled != nullptr && std::string(disabled) == "1") return false;
  const std::string address = AccessibilityBusAddress(sessionBus);
  if (address.empty()) return false;
  g_setenv("AT_SPI_BUS_ADDRESS", address.c_str(), TRUE);
  const bool started = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
  g_unsetenv("AT_SPI_BUS_ADDRESS");
  return started;
}

void Run(Publisher& p) {
  GMainContext* context = g_main_loop_get_context(p.loop);
  g_main_context_push_thread_default(context);
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = GetRoot;
  util->get_toolkit_name = GetToolkitName;
  util->get_toolkit_version = GetToolkitVersion;
  p.application = ATK_OBJECT(NewAccessible(-2, ATK_ROLE_APPLICATION, nullptr));
  atk_object_set_name(p.application, p.applicationName.c_str());
  p.frame = ATK_OBJECT(NewAccessible(-1, ATK_ROLE_FRAME, p.application));
  // Without the bridge the thread just ends, and nothing polls.
  if (StartBridge(p.sessionBus)) {
    g_main_loop_run(p.loop);
    atk_bridge_adaptor_cleanup();
  }
  g_main_context_pop_thread_default(context);
}

// AtkObject, AtkComponent, AtkAction for the application, the frame and the nodes.

gint GetNChildren(AtkObject* object) {
  const int index = reinterpret_cast<TavAccessible*>(object)->index;
  if (thePublisher == nullptr) return 0;
  if (index == -2) return 1;
  if (index == -1) return static_cast<gint>(thePublisher->children.size());
  return 0;
}

AtkObject* RefChild(AtkObject* object, gint i) {
  const int index = reinterpret_cast<TavAccessible*>(object)->index;
  if (thePublisher == nullptr || i < 0) return nullptr;
  AtkObject* child = nullptr;
  if (index == -2 && i == 0) child = thePublisher->frame;
  if (index == -1 && static_cast<std::size_t>(i) < thePublisher->children.size())
    child = thePublisher->children[static_cast<std::size_t>(i)];
  return child != nullptr ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object) {
  const int index = reinterpret_cast<TavAccessible*>(object)->index;
  if (index == -2) return -1;
  return index == -1 ? 0 : index;
}

AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* states = ATK_OBJECT_CLASS(tav_accessible_parent_class)->ref_state_set(object);
  const auto* self = reinterpret_cast<TavAccessible*>(object);
  if (self->index == -2) return states;
  atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  atk_state_set_add_state(states, ATK_STATE_SHOWING);
  if (self->index == -1) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    return states;
  }
  if (const Node* node = NodeOf(self)) {
    if (node->enabled) {
      atk_state_set_add_state(states, ATK_STATE_ENABLED);
      atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (node->role != TAVRINOR_ATSPI_LABEL) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  }
  return states;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coordType) {
  const auto* self = reinterpret_cast<TavAccessible*>(component);
  *x = *y = *width = *height = 0;
  if (thePublisher == nullptr) return;
  const Tree& tree = thePublisher->shown;
  if (self->index == -1) {
    *x = coordType == ATK_XY_SCREEN ? tree.x : 0;
    *y = coordType == ATK_XY_SCREEN ? tree.y : 0;
    *width = tree.width;
    *height = tree.height;
    return;
  }
  const Node* node = NodeOf(self);
  if (node == nullptr) return;
  // Nodes carry screen coordinates; the frame is their parent and the window.
  *x = coordType == ATK_XY_SCREEN ? node->x : node->x - tree.x;
  *y = coordType == ATK_XY_SCREEN ? node->y : node->y - tree.y;
  *width = node->width;
  *height = node->height;
}

gint GetNActions(AtkAction* action) {
  const Node* node = NodeOf(reinterpret_cast<TavAccessible*>(action));
  return node != nullptr && node->hasAction ? 1 : 0;
}

gboolean DoAction(AtkAction* action, gint i) {
  const auto* self = reinterpret_cast<TavAccessible*>(action);
  const Node* node = NodeOf(self);
  if (node == nullptr || !node->hasAction || !node->enabled || i != 0) return FALSE;
  thePublisher->host.press(thePublisher->host.context, self->index);
  return TRUE;
}

const gchar* GetActionName(AtkAction* action, gint i) {
  return i == 0 && GetNActions(action) == 1 ? "click" : nullptr;
}

}  // namespace

extern "C" {

static void tav_accessible_init(TavAccessible* self) {
  self->index = -2;
}

static void tav_accessible_class_init(TavAccessibleClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_n_children = GetNChildren;
  object->ref_child = RefChild;
  object->get_index_in_parent = GetIndexInParent;
  object->ref_state_set = RefStateSet;
}

static void tav_component_init(AtkComponentIface* iface) {
  iface->get_extents = GetExtents;
}

static void tav_action_init(AtkActionIface* iface) {
  iface->get_n_actions = GetNActions;
  iface->do_action = DoAction;
  iface->get_name = GetActionName;
}

}  // extern "C"

namespace {

void* Start(const TavrinorAtspiHost* host, const char* applicationName) {
  if (thePublisher != nullptr || host == nullptr || host->press == nullptr) return nullptr;
  auto* p = new Publisher;
  p->host = *host;
  p->applicationName = applicationName != nullptr ? applicationName : "";
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) p->sessionBus = bus;
  // The bridge attaches its D-Bus connection to GLib's default context, so the thread owns that.
  p->loop = g_main_loop_new(g_main_context_default(), FALSE);
  thePublisher = p;
  p->thread = std::thread([p] {
    g_main_context_acquire(g_main_loop_get_context(p->loop));
    Run(*p);
    g_main_context_release(g_main_loop_get_context(p->loop));
  });
  return p;
}

void Publish(void* handle, const char* windowName, const TavrinorAtspiNode* nodes, int count,
             int windowX, int windowY, int windowWidth, int windowHeight) {
  auto& p = *static_cast<Publisher*>(handle);
  Tree tree;
  tree.windowName = windowName != nullptr ? windowName : "";
  tree.x = windowX;
  tree.y = windowY;
  tree.width = windowWidth;
  tree.height = windowHeight;
  for (int i = 0; i < count; ++i) {
    Node node;
    node.name = nodes[i].name != nullptr ? nodes[i].name : "";
    node.role = nodes[i].role;
    node.x = nodes[i].x;
    node.y = nodes[i].y;
    node.width = nodes[i].width;
    node.height = nodes[i].height;
    node.enabled = nodes[i].enabled != 0;
    node.hasAction = nodes[i].has_action != 0;
    tree.nodes.push_back(std::move(node));
  }
  const std::lock_guard<std::mutex> lock(p.mutex);
  p.pending = std::move(tree);
  p.hasPending = true;
  if (p.scheduled || p.stopping) return;
  p.scheduled = true;
  Schedule(p, ApplyPending);
}

void Stop(void* handle) {
  auto* p = static_cast<Publisher*>(handle);
  {
    const std::lock_guard<std::mutex> lock(p->mutex);
    p->stopping = true;
  }
  Schedule(*p, Quit);
  p->thread.join();
  for (AtkObject* child : p->children) g_object_unref(child);
  if (p->frame != nullptr) g_object_unref(p->frame);
  if (p->application != nullptr) g_object_unref(p->application);
  thePublisher = nullptr;
  g_main_loop_unref(p->loop);
  delete p;
}

const TavrinorAtspiApi api = {TAVRINOR_ATSPI_VERSION, Start, Publish, Stop};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TavrinorAtspiApi* tavrinor_atspi_api(
    int version) {
  return version == TAVRINOR_ATSPI_VERSION ? &api : nullptr;
}
