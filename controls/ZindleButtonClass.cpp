#include "ZindleButtonClass.h"

#include "ComponentClass.h"
#include "Exceptions.h"
#include "ImageList.h"
#include "PropertyReader.h"
#include "StandardClasses.h"
#include "ZindleButton.h"

namespace {

TZindleButton& Button(TComponent& component) {
  // The registry only hands this class's setters components of this class.
  return static_cast<TZindleButton&>(component);
}

}  // namespace

void RegisterZindleButton(TClassRegistry& registry) {
  TComponentClass& cls =
      registry.Register("TZindleButton", &GraphicControlClass(registry),
                        [](TComponent* owner) { return new TZindleButton(owner); });
  cls.Property("ImageList",
               [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                 // The list is usually read later than the button: it is set
                 // once the whole layout is known, and that is the button's
                 // first paint that draws.
                 TZindleButton& button = Button(c);
                 r.Reference(v, [&button](TComponent* target) {
                   auto* list = dynamic_cast<TImageList*>(target);
                   if (list == nullptr)
                     throw Exception("Komponente " + target->Name() + " ist keine Bilderliste");
                   button.SetImageList(list);
                 });
               })
      .Property("ImageIndex", [](TComponent& c, const TLayoutValue& v,
                                 TPropertyReader& r) { Button(c).SetImageIndex(r.Integer(v)); })
      .Property("OnClick", [](TComponent& c, const TLayoutValue& v,
                              TPropertyReader& r) { Button(c).OnClick = r.Method(v); })
      .Property("OnMouseDown", [](TComponent& c, const TLayoutValue& v,
                                  TPropertyReader& r) { Button(c).OnMouseDown = r.MouseMethod(v); })
      .Property("OnMouseUp", [](TComponent& c, const TLayoutValue& v,
                                TPropertyReader& r) { Button(c).OnMouseUp = r.MouseMethod(v); })
      .Property("Caption", [](TComponent& c, const TLayoutValue& v,
                              TPropertyReader& r) { Button(c).SetCaption(r.String(v)); })
      // The button's own flag; the base control's stays True so the mouse still
      // reaches it.
      .Property("Enabled", [](TComponent& c, const TLayoutValue& v,
                              TPropertyReader& r) { Button(c).SetButtonEnabled(r.Boolean(v)); })
      .Property("DisabledFontColor",
                [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                  Button(c).SetDisabledFontColor(r.Color(v));
                })
      .Property("RoundWidth", [](TComponent& c, const TLayoutValue& v,
                                 TPropertyReader& r) { Button(c).SetRoundWidth(r.Integer(v)); })
      .Property("TextDistance", [](TComponent& c, const TLayoutValue& v,
                                   TPropertyReader& r) { Button(c).SetTextDistance(r.Integer(v)); })
      .Property("Alignment", [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
        Button(c).SetAlignment(
            static_cast<TAlignment>(r.Enum(v, {{"taLeftJustify", taLeftJustify},
                                               {"taRightJustify", taRightJustify},
                                               {"taCenter", taCenter}})));
      });
}
