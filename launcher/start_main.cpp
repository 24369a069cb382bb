#include "start_main.h"

#include "Exceptions.h"
#include "Image.h"
#include "ImageList.h"
#include "Label.h"
#include "LaunchRelative.h"
#include "ZindleButton.h"

TMainForm* MainForm = nullptr;

namespace {

template <class Field>
struct TFieldType;
template <class T>
struct TFieldType<T * TMainForm::*> {
  using Type = T;
};

// Fills `Field` with the layout's component `name`, which must exist and be of the field's type.
template <auto Field>
void BindField(TMainForm& form, const char* name) {
  using T = typename TFieldType<decltype(Field)>::Type;
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (component == nullptr) throw Exception(std::string("Komponente ") + name + " fehlt im Layout");
  form.*Field = component;
}

using TBindField = void (*)(TMainForm&, const char*);
using THandler = void (TMainForm::*)(TObject*);

// One row per component of the layout: its name, the field it fills, and the click handler
// the layout binds by name, if any. A row without a name holds a handler of the form itself.
struct TPart {
  const char* Name;
  TBindField Bind;
  const char* HandlerName;
  THandler Handler;
};

constexpr TPart kParts[] = {
    {nullptr, nullptr, "FormCreate", &TMainForm::FormCreate},
    {"Label1", BindField<&TMainForm::Label1>, nullptr, nullptr},
    {"lDirectX2", BindField<&TMainForm::lDirectX2>, "lDirectX2Click", &TMainForm::lDirectX2Click},
    {"lDirectX3", BindField<&TMainForm::lDirectX3>, "lDirectX3Click", &TMainForm::lDirectX3Click},
    {"lIE", BindField<&TMainForm::lIE>, "lIEClick", &TMainForm::lIEClick},
    {"lFontsupdate", BindField<&TMainForm::lFontsupdate>, "lFontsupdateClick",
     &TMainForm::lFontsupdateClick},
    {"lDirectX1", BindField<&TMainForm::lDirectX1>, "lDirectX1Click", &TMainForm::lDirectX1Click},
    {"Label3", BindField<&TMainForm::Label3>, nullptr, nullptr},
    {"Image1", BindField<&TMainForm::Image1>, nullptr, nullptr},
    {"ilButton", BindField<&TMainForm::ilButton>, nullptr, nullptr},
    {"bBeenden", BindField<&TMainForm::bBeenden>, "bBeendenClick", &TMainForm::bBeendenClick},
    {"bInstallationStarten", BindField<&TMainForm::bInstallationStarten>,
     "bInstallationStartenClick", &TMainForm::bInstallationStartenClick},
};

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  for (const TPart& part : kParts) {
    if (part.Handler == nullptr) continue;
    const THandler handler = part.Handler;
    RegisterMethod(part.HandlerName, [this, handler](TObject* s) { (this->*handler)(s); });
  }
}

void TMainForm::LoadLayout() {
  TForm::LoadLayout();
  for (const TPart& part : kParts)
    if (part.Bind != nullptr) part.Bind(*this, part.Name);
}

void TMainForm::bBeendenClick(TObject*) {
  Close();
}
void TMainForm::bInstallationStartenClick(TObject*) {
  LaunchRelative("\\setup.exe");
}
void TMainForm::lDirectX2Click(TObject*) {
  LaunchRelative("\\system\\dx81.exe");
}
void TMainForm::lDirectX3Click(TObject*) {
  LaunchRelative("\\system\\dx81nt.exe");
}
void TMainForm::lFontsupdateClick(TObject*) {
  LaunchRelative("\\system\\offttupd.exe");
}
void TMainForm::lIEClick(TObject*) {
  LaunchRelative("\\system\\ie\\ie5setup.exe");
}
void TMainForm::FormCreate(TObject*) {}
void TMainForm::lDirectX1Click(TObject*) {
  LaunchRelative("\\system\\dx80a.exe");
}
