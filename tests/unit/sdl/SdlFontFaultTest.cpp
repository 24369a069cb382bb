// A font engine fault as the user reads it on Linux: the engine's message is Windows-1252 like
// every text of the program, and the SDL backend's report of it must come out as UTF-8.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Exceptions.h"
#include "FaceSizer.h"
#include "ScopedEnvironmentVariable.h"
#include "SdlBackend.h"

namespace {

// The engine's own message for a face FreeType refuses to size.
std::string SizingFault() {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "no FreeType";
  std::string message = "no fault";
  if (FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) == 0) {
    // Without an active size object FreeType refuses every size request.
    const FT_Size size = face->size;
    face->size = nullptr;
    try {
      TFaceSizer::Apply(face, -13);
    } catch (const Exception& fault) {
      message = fault.what();
    }
    face->size = size;
    FT_Done_Face(face);
  } else {
    message = "DejaVuSans.ttf missing";
  }
  FT_Done_FreeType(library);
  return message;
}

TEST(SdlFontFault, TheSizingFaultReadsAsUtf8) {
  const std::string message = SizingFault();
  // No display reachable, so no box can open: the report goes to stderr with the box's text.
  const TScopedEnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
  const TScopedEnvironmentVariable display("DISPLAY", "");
  const TScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", "");
  TSdlBackend backend([] { return std::unique_ptr<TFontEngine>(); });
  ::testing::internal::CaptureStderr();
  backend.ShowMessage("Tavrinor", message, TMessageBoxKind::Error);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  // o with diaeresis is C3 B6 in UTF-8, sharp s C3 9F.
  EXPECT_EQ(shown, "Tavrinor: Schriftgr\303\266\303\237e nicht einstellbar: DejaVu Sans\n");
}

}  // namespace
