#include "FreeTypeLibrary.h"

#include FT_DRIVER_H
#include FT_MODULE_H

#include <string>

#include "Exceptions.h"

TFreeTypeLibrary::TFreeTypeLibrary() {
  const FT_Error error = FT_Init_FreeType(&library_);
  if (error != 0) {
    throw Exception("FreeType l\344sst sich nicht starten (Fehler " + std::to_string(error) + ")");
  }
  FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
  if (FT_Property_Set(library_, "truetype", "interpreter-version", &interpreter) != 0) {
    FT_Done_FreeType(library_);
    throw Exception("FreeType bietet den TrueType-Interpreter 35 nicht an");
  }
}

TFreeTypeLibrary::~TFreeTypeLibrary() {
  FT_Done_FreeType(library_);
}
