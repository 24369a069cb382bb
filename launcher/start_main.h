#pragma once
// The launcher window: the product's artwork, the row of golden links along the bottom and the
// two command buttons. Everything it shows comes from its stored layout; its handlers open the
// installers that lie on the medium beside the program.

#include "Form.h"

class TLabel;
class TImage;
class TImageList;
class TZindleButton;

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* AOwner);
  std::string ClassName() const override { return "TMainForm"; }

  // Components, filled from the stored layout; the table in start_main.cpp binds each by name.
  TLabel* Label1 = nullptr;
  TLabel* lDirectX2 = nullptr;
  TLabel* lDirectX3 = nullptr;
  TLabel* lIE = nullptr;
  TLabel* lFontsupdate = nullptr;
  TLabel* lDirectX1 = nullptr;
  TLabel* Label3 = nullptr;
  TImage* Image1 = nullptr;
  TImageList* ilButton = nullptr;
  TZindleButton* bBeenden = nullptr;
  TZindleButton* bInstallationStarten = nullptr;

  // Handlers, bound by name from the layout through the same table.
  void bBeendenClick(TObject* Sender);
  void bInstallationStartenClick(TObject* Sender);
  void lDirectX2Click(TObject* Sender);
  void lDirectX3Click(TObject* Sender);
  void lFontsupdateClick(TObject* Sender);
  void lIEClick(TObject* Sender);
  void FormCreate(TObject* Sender);
  void lDirectX1Click(TObject* Sender);

 protected:
  void LoadLayout() override;
};

extern TMainForm* MainForm;
