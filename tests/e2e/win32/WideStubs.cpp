// Windows 9x's wide-character KERNEL32 functions, as a program that imports them finds them
// there: exported, so the loader is content, but stubs that fail with
// ERROR_CALL_NOT_IMPLEMENTED. Linked into a test program, these import pointers take the place
// of the real ones, so every call the runtime makes through them fails as on Windows 95, 98 and
// Me. Each call is noted on stderr ("wide stub NAME"), so a test can tell that the runtime did
// call it and lived on.
#include <cstdio>

#include "Win32Api.h"

namespace {

void Note(const char* name) {
  std::fprintf(stderr, "wide stub %s\n", name);
  std::fflush(stderr);
}

HANDLE WINAPI FailCreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR) {
  Note("CreateSemaphoreW");
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

HMODULE WINAPI FailGetModuleHandleW(LPCWSTR) {
  Note("GetModuleHandleW");
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

HMODULE WINAPI FailLoadLibraryW(LPCWSTR) {
  Note("LoadLibraryW");
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return nullptr;
}

}  // namespace

// The import pointers by their linker names: stdcall names carry the argument bytes on 32 bits.
#if defined(_WIN64)
#define TAVRINOR_IMPORT(name, bytes) "__imp_" #name
#else
#define TAVRINOR_IMPORT(name, bytes) "__imp__" #name "@" #bytes
#endif

extern "C" {
extern decltype(&FailCreateSemaphoreW)
    const stubCreateSemaphoreW __asm__(TAVRINOR_IMPORT(CreateSemaphoreW, 16));
extern decltype(&FailGetModuleHandleW)
    const stubGetModuleHandleW __asm__(TAVRINOR_IMPORT(GetModuleHandleW, 4));
extern decltype(&FailLoadLibraryW) const stubLoadLibraryW __asm__(TAVRINOR_IMPORT(LoadLibraryW, 4));

decltype(&FailCreateSemaphoreW) const stubCreateSemaphoreW = &FailCreateSemaphoreW;
decltype(&FailGetModuleHandleW) const stubGetModuleHandleW = &FailGetModuleHandleW;
decltype(&FailLoadLibraryW) const stubLoadLibraryW = &FailLoadLibraryW;
}
