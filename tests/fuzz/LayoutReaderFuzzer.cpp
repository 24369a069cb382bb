// Any text as the stored layout of a form: a fresh headless application builds a probe form
// from it with the toolkit's classes and the skinned button, then shows the form and paints
// it whole. A fault of the toolkit (Exception, which names the layout line for a bad layout)
// is the expected answer to bad text and leaves no form behind; a crash, a leak, a sanitizer
// report, a hang or any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Application.h"
#include "BoxFontEngine.h"
#include "Exceptions.h"
#include "Form.h"
#include "FuzzExpect.h"
#include "HeadlessBackend.h"
#include "ZindleButtonClass.h"

namespace {

// Stands in for the launcher window: its class name and its handler names, so that the stored
// launcher layout, the richest seed, reads whole. The handlers do nothing.
class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {
    for (const char* name :
         {"FormCreate", "bBeendenClick", "bInstallationStartenClick", "lDirectX1Click",
          "lDirectX2Click", "lDirectX3Click", "lFontsupdateClick", "lIEClick"})
      RegisterMethod(name, [](TObject*) {});
  }
  std::string ClassName() const override { return "TMainForm"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto backend =
      std::make_unique<THeadlessBackend>([] { return std::make_unique<TBoxFontEngine>(); });
  TApplication app(std::move(backend), TResourceTable({{"TMainForm", "LAYOUT", data, size}}));
  RegisterZindleButton(app.Classes());
  TProbeForm* form = nullptr;
  try {
    app.CreateForm(form);
  } catch (const Exception&) {
    FUZZ_EXPECT(form == nullptr);
    return 0;
  }
  FUZZ_EXPECT(form != nullptr && app.MainForm() == form);
  try {
    form->Show();
    form->Invalidate();
    form->PaintInvalid();
  } catch (const Exception&) {
    // A picture that turns out damaged only when drawn; the form stays.
  }
  return 0;
}
