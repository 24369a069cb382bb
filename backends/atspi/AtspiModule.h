#pragma once
/* The plain-C interface between the SDL backend and the module that publishes a window to
   AT-SPI (tavrinor-atspi.so, beside the program). The program loads the module with dlopen, so
   that it never links GLib, ATK or the AT-SPI bridge itself and starts where they are missing.
   Every text is UTF-8. Raise TAVRINOR_ATSPI_VERSION whenever a struct or a signature changes. */

#ifdef __cplusplus
extern "C" {
#endif

#define TAVRINOR_ATSPI_VERSION 1
#define TAVRINOR_ATSPI_ENTRY "tavrinor_atspi_api"

enum TavrinorAtspiRole {
  TAVRINOR_ATSPI_LABEL = 1,
  TAVRINOR_ATSPI_LINK = 2,
  TAVRINOR_ATSPI_PUSH_BUTTON = 3
};

struct TavrinorAtspiNode {
  const char* name;
  int role; /* TavrinorAtspiRole */
  /* Screen coordinates; meaningless where the window's position is unknown (Wayland). */
  int x, y, width, height;
  int enabled;
  int has_action;
};

/* The program's side. `press` is called on the module's own thread when assistive technology
   presses a node; it must only hand the press over to the GUI thread. */
struct TavrinorAtspiHost {
  void* context;
  void (*press)(void* context, int index);
};

struct TavrinorAtspiApi {
  int version;
  /* Starts the publishing thread and returns at once (D-Bus is reached on that thread). NULL
     when it cannot start. The host must outlive the handle. */
  void* (*start)(const struct TavrinorAtspiHost* host, const char* application_name);
  /* Copies the window's tree to the module's thread. */
  void (*publish)(void* handle, const char* window_name, const struct TavrinorAtspiNode* nodes,
                  int count, int window_x, int window_y, int window_width, int window_height);
  /* Ends the thread and frees the handle. */
  void (*stop)(void* handle);
};

typedef const struct TavrinorAtspiApi* (*TavrinorAtspiEntry)(int version);

#ifdef __cplusplus
}
#endif
