/*
 * Fills a class registry with the toolkit's component classes and, for each, a table from property
 * names in a layout to setters. A setter converts the layout value through the property reader,
 * which throws on a mismatch, and passes the result to the component. Plain properties use the
 * templates of PublishedProperty.h; those with name tables, font parts or binary data have their
 * own functions here. RegisterStandardClasses ties it together and has to run before ControlClass
 * or GraphicControlClass can find anything.
 */
#include "StandardClasses.h"

#include "Application.h"
#include "ComponentClass.h"
#include "Exceptions.h"
#include "Form.h"
#include "Image.h"
#include "ImageList.h"
#include "ImageListData.h"
#include "JPEGImage.h"
#include "Label.h"
#include "PropertyReader.h"
#include "PublishedProperty.h"

namespace {

template <class T>
T& As(TComponent& component) {
  // The registry only hands a class's setters components of that class.
  return static_cast<T&>(component);
}

// A font sub-property: change a copy and set it, so the control stops following its parent.
using TFontChange = void (*)(TFont& font, const TLayoutValue& value, TPropertyReader& reader);
// Wraps one font change as a complete property setter. `Change` is a template argument, so every
// instantiation is a plain function with nothing to capture and can be registered like any other
// setter.
template <TFontChange Change>
void SetFontProperty(TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
  TControl& control = As<TControl>(c);
  // Starting from the current font lets sub-properties add up: Font.Style read after Font.Name
  // keeps the name. If `Change` throws, only this copy was touched and the control keeps its font.
  TFont font = control.Font();
  Change(font, v, r);
  control.SetFont(font);
}

// Layouts may give the charset as a number or as a name. Only two names are known, so other
// charsets have to be written as numbers.
void FontCharset(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Charset = static_cast<TFontCharset>(
      v.Type == TLayoutValue::Kind::Integer
          ? r.Integer(v)
          : r.Enum(v, {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}}));
}
void FontColor(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Color = r.Color(v);
}
void FontHeight(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Height = r.Integer(v);
}
void FontSize(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  // Goes through SetSize, whereas Font.Height writes its field directly.
  f.SetSize(r.Integer(v));
}
void FontName(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Name = r.String(v);
}
// Replaces the whole style instead of adding to it: a set holding only fsBold clears an italic set
// earlier, and an empty set clears all styles. The fs constants must be separate bits, as Set ORs
// them.
void FontStyle(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Style = r.Set(v, {{"fsBold", fsBold},
                      {"fsItalic", fsItalic},
                      {"fsUnderline", fsUnderline},
                      {"fsStrikeOut", fsStrikeOut}});
}
void FontPitch(TFont& f, const TLayoutValue& v, TPropertyReader& r) {
  f.Pitch = static_cast<TFontPitch>(
      r.Enum(v, {{"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}}));
}

// Properties common to all controls, registered once on TControl for the classes derived from it.
// Caption and Color are not among them; the form and the label each register their own. A new
// entry here becomes part of what every control class accepts from a layout.
void RegisterControl(TComponentClass& cls) {
  cls.Property("Tag", IntegerProperty<&TComponent::SetTag>)
      .Property("Left", IntegerProperty<&TControl::SetLeft>)
      .Property("Top", IntegerProperty<&TControl::SetTop>)
      .Property("Width", IntegerProperty<&TControl::SetWidth>)
      .Property("Height", IntegerProperty<&TControl::SetHeight>)
      .Property("Cursor",
                [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                  // A number is passed on after the 32-bit range check alone, so cursors without a
                  // name in this table can still be given by number.
                  As<TControl>(c).SetCursor(v.Type == TLayoutValue::Kind::Integer
                                                ? r.Integer(v)
                                                : r.Enum(v, {{"crDefault", crDefault},
                                                             {"crArrow", crArrow},
                                                             {"crHandPoint", crHandPoint}}));
                })
      .Property("Hint",
                [](TComponent&, const TLayoutValue& v, TPropertyReader& r) {
                  // No control of this toolkit shows hints; the text is checked and dropped.
                  r.String(v);
                })
      .Property("Visible", BooleanProperty<&TControl::SetVisible>)
      .Property("Enabled", BooleanProperty<&TControl::SetEnabled>)
      .Property("Font.Charset", SetFontProperty<FontCharset>)
      .Property("Font.Color", SetFontProperty<FontColor>)
      .Property("Font.Height", SetFontProperty<FontHeight>)
      .Property("Font.Size", SetFontProperty<FontSize>)
      .Property("Font.Name", SetFontProperty<FontName>)
      .Property("Font.Style", SetFontProperty<FontStyle>)
      .Property("Font.Pitch", SetFontProperty<FontPitch>)
      .Property("ParentFont", BooleanProperty<&TControl::SetParentFont>)
      .Property("OnClick", MethodProperty<&TControl::OnClick>)
      .Property("OnDblClick", MethodProperty<&TControl::OnDblClick>)
      .Property("OnMouseDown", MouseMethodProperty<&TControl::OnMouseDown>)
      .Property("OnMouseUp", MouseMethodProperty<&TControl::OnMouseUp>);
}

// Properties of the form itself, on top of those of TControl. The enumerated ones accept names
// only; a number in the layout is rejected by the reader's kind check.
void RegisterForm(TComponentClass& cls) {
  cls.Property("BorderStyle",
               [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                 // The cast is sound because Enum returns nothing but numbers from this table. A
                 // new border style needs an entry here before a layout can use it.
                 As<TForm>(c).SetBorderStyle(
                     static_cast<TFormBorderStyle>(r.Enum(v, {{"bsNone", bsNone},
                                                              {"bsSingle", bsSingle},
                                                              {"bsSizeable", bsSizeable},
                                                              {"bsDialog", bsDialog},
                                                              {"bsToolWindow", bsToolWindow},
                                                              {"bsSizeToolWin", bsSizeToolWin}})));
               })
      .Property("Caption", StringProperty<&TForm::SetCaption>)
      .Property("ClientWidth", IntegerProperty<&TForm::SetClientWidth>)
      .Property("ClientHeight", IntegerProperty<&TForm::SetClientHeight>)
      .Property("Color", ColorProperty<&TForm::SetColor>)
      .Property("OldCreateOrder", BooleanProperty<&TForm::SetOldCreateOrder>)
      .Property("Position",
                [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                  // A position name missing from this table makes the reader throw; there is no
                  // fallback to poDesigned.
                  As<TForm>(c).SetPosition(
                      static_cast<TPosition>(r.Enum(v, {{"poDesigned", poDesigned},
                                                        {"poDefault", poDefault},
                                                        {"poScreenCenter", poScreenCenter}})));
                })
      .Property("Scaled", BooleanProperty<&TForm::SetScaled>)
      .Property("PixelsPerInch", IntegerProperty<&TForm::SetPixelsPerInch>)
      .Property("TextHeight", IntegerProperty<&TForm::SetTextHeight>)
      .Property("WindowState",
                [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                  As<TForm>(c).SetWindowState(
                      static_cast<TWindowState>(r.Enum(v, {{"wsNormal", wsNormal},
                                                           {"wsMinimized", wsMinimized},
                                                           {"wsMaximized", wsMaximized}})));
                })
      .Property("OnCreate", MethodProperty<&TForm::OnCreate>);
}

void RegisterLabel(TComponentClass& cls) {
  cls.Property("Caption", StringProperty<&TLabel::SetCaption>)
      .Property("AutoSize", BooleanProperty<&TLabel::SetAutoSize>)
      .Property("Transparent", BooleanProperty<&TLabel::SetTransparent>)
      .Property("Color", ColorProperty<&TLabel::SetColor>);
}

// The image's own properties. Picture.Data is the only one that does more than convert and set: it
// loads the graphic, adjusts it and then notifies the image.
void RegisterImage(TComponentClass& cls) {
  cls.Property("Align",
               [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                 As<TImage>(c).SetAlign(static_cast<TAlign>(r.Enum(v, {{"alNone", alNone},
                                                                       {"alTop", alTop},
                                                                       {"alBottom", alBottom},
                                                                       {"alLeft", alLeft},
                                                                       {"alRight", alRight},
                                                                       {"alClient", alClient}})));
               })
      .Property("AutoSize", BooleanProperty<&TImage::SetAutoSize>)
      .Property("Center", BooleanProperty<&TImage::SetCenter>)
      .Property("Transparent", BooleanProperty<&TImage::SetTransparent>)
      .Property("Picture.Data", [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
        // The format is compared with itself, so Binary checks only the kind here, and does so
        // before LoadFromData is entered. An unsuitable value therefore leaves the picture
        // untouched.
        TImage& image = As<TImage>(c);
        // The payload's format names the picture class, which must be registered by now.
        image.Picture().LoadFromData(v.Text, r.Binary(v, v.Text), r.Pictures());
        // The cast gives null for a picture of another class, which then skips this step. Without
        // an application object a JPEG is set to 24 bits.
        if (auto* jpeg = dynamic_cast<TJPEGImage*>(image.Picture().Graphic()))
          jpeg->SetPixelFormat(Application != nullptr && Application->DisplayIs8Bit() ? jf8Bit
                                                                                      : jf24Bit);
        // Comes last, so that the image reacts to a graphic whose pixel format is already chosen.
        image.PictureChanged();
      });
}

// The list is no control and is registered without a parent class, so it gets none of the TControl
// properties. That is why Width, Height, Left and Top appear here again; the last two are checked
// as numbers and then dropped.
void RegisterImageList(TComponentClass& cls) {
  cls.Property("BkColor", ColorProperty<&TImageList::SetBkColor>)
      .Property("Width", IntegerProperty<&TImageList::SetWidth>)
      .Property("Height", IntegerProperty<&TImageList::SetHeight>)
      .Property("Masked", BooleanProperty<&TImageList::SetMasked>)
      // Where the list sat on the design surface; it has no place on the running form.
      .Property("Left",
                [](TComponent&, const TLayoutValue& v, TPropertyReader& r) { r.Integer(v); })
      .Property("Top", [](TComponent&, const TLayoutValue& v, TPropertyReader& r) { r.Integer(v); })
      .Property("Bitmap", [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
        // Unlike Picture.Data, exactly one format is accepted; a payload labelled otherwise is
        // rejected before the list is touched.
        LoadImageListData(As<TImageList>(c), r.Binary(v, "TImageListData"));
      });
}

}  // namespace

// A parent must be registered before its children, because they take its address. `control` is
// used again after TGraphicControl has been added, so this relies on references from Register
// staying valid as the registry grows. Classes passed a null third argument have no creation
// function; TForm is one of them, besides the two abstract classes.
void RegisterStandardClasses(TClassRegistry& registry) {
  TComponentClass& control = registry.Register("TControl", nullptr, nullptr);
  RegisterControl(control);
  TComponentClass& graphic = registry.Register("TGraphicControl", &control, nullptr);
  RegisterForm(registry.Register("TForm", &control, nullptr));
  RegisterLabel(
      registry.Register("TLabel", &graphic, [](TComponent* owner) { return new TLabel(owner); }));
  RegisterImage(
      registry.Register("TImage", &graphic, [](TComponent* owner) { return new TImage(owner); }));
  TComponentClass& list = registry.Register(
      "TImageList", nullptr, [](TComponent* owner) { return new TImageList(owner); });
  RegisterImageList(list);
}

// Needs RegisterStandardClasses to have run on this registry; otherwise it throws instead of
// returning a null parent. The same holds for GraphicControlClass.
const TComponentClass& ControlClass(const TClassRegistry& registry) {
  const TComponentClass* cls = registry.Find("TControl");
  if (cls == nullptr) throw Exception("Klasse TControl nicht registriert");
  return *cls;
}

const TComponentClass& GraphicControlClass(const TClassRegistry& registry) {
  const TComponentClass* cls = registry.Find("TGraphicControl");
  if (cls == nullptr) throw Exception("Klasse TGraphicControl nicht registriert");
  return *cls;
}
