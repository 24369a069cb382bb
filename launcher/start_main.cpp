#include "start_main.h"

#include "Exceptions.h"
#include "Image.h"
#include "ImageList.h"
#include "Label.h"
#include "LaunchRelative.h"
#include "ZindleButton.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  RegisterMethod("bBeendenClick", [this](TObject* s) { bBeendenClick(s); });
  RegisterMethod("bInstallationStartenClick", [this](TObject* s) { bInstallationStartenClick(s); });
  RegisterMethod("lDirectX2Click", [this](TObject* s) { lDirectX2Click(s); });
  RegisterMethod("lDirectX3Click", [this](TObject* s) { lDirectX3Click(s); });
  RegisterMethod("lFontsupdateClick", [this](TObject* s) { lFontsupdateClick(s); });
  RegisterMethod("lIEClick", [this](TObject* s) { lIEClick(s); });
  RegisterMethod("FormCreate", [this](TObject* s) { FormCreate(s); });
  RegisterMethod("lDirectX1Click", [this](TObject* s) { lDirectX1Click(s); });
}

template <class T>
void TMainForm::Bind(T*& field, const char* name) {
  field = dynamic_cast<T*>(FindComponent(name));
  if (field == nullptr) throw Exception(std::string("Komponente ") + name + " fehlt im Layout");
}

void TMainForm::LoadLayout() {
  TForm::LoadLayout();
  Bind(Label1, "Label1");
  Bind(lDirectX2, "lDirectX2");
  Bind(lDirectX3, "lDirectX3");
  Bind(lIE, "lIE");
  Bind(lFontsupdate, "lFontsupdate");
  Bind(lDirectX1, "lDirectX1");
  Bind(Label3, "Label3");
  Bind(Image1, "Image1");
  Bind(ilButton, "ilButton");
  Bind(bBeenden, "bBeenden");
  Bind(bInstallationStarten, "bInstallationStarten");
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
