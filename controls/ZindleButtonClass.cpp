#include "ZindleButtonClass.h"

#include "ComponentClass.h"
#include "Exceptions.h"
#include "ImageList.h"
#include "PropertyReader.h"
#include "PublishedProperty.h"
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
      .Property("ImageIndex", IntegerProperty<&TZindleButton::SetImageIndex>)
      .Property("Caption", StringProperty<&TZindleButton::SetCaption>)
      // The button's own flag; the base control's stays True so the mouse still
      // reaches it.
      .Property("Enabled", BooleanProperty<&TZindleButton::SetButtonEnabled>)
      .Property("DisabledFontColor", ColorProperty<&TZindleButton::SetDisabledFontColor>)
      .Property("RoundWidth", IntegerProperty<&TZindleButton::SetRoundWidth>)
      .Property("TextDistance", IntegerProperty<&TZindleButton::SetTextDistance>)
      .Property("Alignment", [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
        Button(c).SetAlignment(
            static_cast<TAlignment>(r.Enum(v, {{"taLeftJustify", taLeftJustify},
                                               {"taRightJustify", taRightJustify},
                                               {"taCenter", taCenter}})));
      });
}
