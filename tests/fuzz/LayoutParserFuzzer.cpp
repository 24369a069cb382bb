// Any text through the layout parser. A layout fault (ELayoutError) is the expected answer to
// bad text; any other exception, a crash, a sanitizer report or a hang is a finding. Binary
// payloads that were read must survive a round trip through the base64 writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzExpect.h"
#include "LayoutParser.h"

namespace {

void CheckPayloads(const TLayoutObject& object, int lastLine) {
  FUZZ_EXPECT(object.Line >= 1 && object.Line <= lastLine);
  for (const TLayoutProperty& property : object.Properties) {
    FUZZ_EXPECT(property.Line >= object.Line && property.Line <= lastLine);
    if (property.Value.Type != TLayoutValue::Kind::Binary) continue;
    const std::vector<std::uint8_t>& bytes = property.Value.Bytes;
    FUZZ_EXPECT(DecodeBase64(EncodeBase64(bytes.data(), bytes.size(), 76, "  ")) == bytes);
  }
  for (const TLayoutObject& child : object.Children) CheckPayloads(child, lastLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lastLine = 1;
  for (const char c : text) lastLine += c == '\n';
  try {
    CheckPayloads(TLayoutParser(text, "Fuzz").Parse(), lastLine);
  } catch (const ELayoutError&) {
  }
  return 0;
}
