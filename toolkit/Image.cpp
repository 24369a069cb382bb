#include "Image.h"

#include "Form.h"
#include "WinControl.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 105, 105);
}

void TImage::SetAlign(TAlign value) {
  align_ = value;
  ApplyAlign();
}

void TImage::ParentResized() {
  ApplyAlign();
}

void TImage::ApplyAlign() {
  if (align_ == alClient && Parent() != nullptr)
    SetBounds(0, 0, Parent()->Width(), Parent()->Height());
}

void TImage::SetAutoSize(bool value) {
  autoSize_ = value;
  if (value) PictureChanged();
}

void TImage::SetCenter(bool value) {
  center_ = value;
  Invalidate();
}

void TImage::PictureChanged() {
  paletteSent_ = false;
  // A client-aligned image keeps covering its parent whatever the picture's size.
  if (autoSize_ && picture_.Graphic() != nullptr && align_ != alClient)
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = picture_.Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  int x = 0;
  int y = 0;
  if (center_) {
    x = (Width() - graphic->Width()) / 2;
    y = (Height() - graphic->Height()) / 2;
  }
  graphic->Draw(Canvas(), x, y);
  // An 8-bit display shows the picture in the colours chosen for it.
  if (!paletteSent_) {
    paletteSent_ = true;
    std::vector<TColor> palette = graphic->Palette();
    if (!palette.empty())
      if (TForm* form = ParentForm()) form->SetPalette(std::move(palette));
  }
}
