#include "SdlBackend.h"
#include "ToolkitProbeBackend.h"

std::unique_ptr<TBackend> CreateToolkitProbeBackend() {
  return CreateSdlBackend();
}
