// How the buttons come to life while the window is read from its stored layout: the real
// layout and window class, with a button class that notes every paint it is asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "ComponentClass.h"
#include "ExpectedButton.h"
#include "FreeTypeFontEngine.h"
#include "LauncherDescription.h"
#include "ReferenceGlyphs.h"
#include "RunProgram.h"
#include "ShellHookBackend.h"
#include "StandardClasses.h"
#include "ZindleButton.h"
#include "ZindleButtonClass.h"
#include "start_main.h"

TResourceTable LauncherResources();  // the launcher's compiled layout and artwork

namespace {

struct TPaintNote {
  std::string Button;
  bool HasList = false;
  bool Loading = false;
  bool WindowShown = false;
  int PresentsSoFar = 0;
  TRect BoundsBefore;
  TRect BoundsAfter;
  TBitmap Before;  // the button's area of the window's back buffer around the paint
  TBitmap After;
};

TBitmap CopyArea(const TBitmap& from, const TRect& area) {
  TBitmap copy(area.Width(), area.Height(), pf24bit);
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x)
      copy.SetPixel(x, y, from.Pixel(area.Left + x, area.Top + y));
  return copy;
}

class TPaintProbe : public TZindleButton {
 public:
  TPaintProbe(TComponent* owner, std::vector<TPaintNote>* notes, THeadlessJournal* journal)
      : TZindleButton(owner), notes_(notes), journal_(journal) {}

  void Paint() override {
    TPaintNote note;
    note.Button = Name();
    note.HasList = ImageList() != nullptr;
    note.Loading = (ComponentState() & csLoading) != 0;
    note.WindowShown = !journal_->Windows.empty() && journal_->Windows.front()->Shown;
    note.PresentsSoFar = journal_->Windows.empty() ? 0 : journal_->Windows.front()->PresentCount;
    note.BoundsBefore = BoundsRect();
    const TForm* form = ParentForm();
    if (form != nullptr) note.Before = CopyArea(form->BackBuffer(), BoundsRect());
    TZindleButton::Paint();
    note.BoundsAfter = BoundsRect();
    if (form != nullptr) note.After = CopyArea(form->BackBuffer(), note.BoundsBefore);
    notes_->push_back(std::move(note));
  }

 private:
  std::vector<TPaintNote>* notes_;
  THeadlessJournal* journal_;
};

}  // namespace

TEST(LauncherLoadOrder, ButtonsPaintFirstWhenTheirListResolvesWhileTheWindowIsHidden) {
  std::vector<TPaintNote> notes;
  auto platform =
      std::make_unique<TShellHookBackend>([] { return std::make_unique<TFreeTypeFontEngine>(); });
  const std::shared_ptr<THeadlessJournal> journal = platform->Journal();
  // The button's published properties, with the probe as the class a layout's
  // "TZindleButton" creates.
  TClassRegistry published;
  RegisterStandardClasses(published);
  RegisterZindleButton(published);

  std::size_t paintsWhenBuilt = 0;
  bool shownWhenBuilt = true;
  std::vector<TButtonVisualState> statesWhenBuilt;
  const int exitCode = RunProgram(
      std::move(platform), LauncherResources(),
      [&](TApplication& application) {
        application.Classes().Register(
            "TZindleButton", published.Find("TZindleButton"),
            [&](TComponent* owner) { return new TPaintProbe(owner, &notes, journal.get()); });
      },
      [&] {
        Application->Initialize();
        Application->SetTitle("Tavrinor");
        Application->CreateForm(MainForm);
        paintsWhenBuilt = notes.size();
        shownWhenBuilt = journal->Windows.at(0)->Shown;
        statesWhenBuilt = {MainForm->bBeenden->State(), MainForm->bInstallationStarten->State()};
        Application->Run();
      });
  MainForm = nullptr;
  ASSERT_EQ(exitCode, 0);
  EXPECT_FALSE(shownWhenBuilt);
  EXPECT_EQ(statesWhenBuilt, (std::vector<TButtonVisualState>{vsNormal, vsNormal}));

  // While the layout is read: five repainting setters per button (ImageIndex, Caption, Enabled,
  // TextDistance, Alignment) find no list, bBeenden first as stored; then the references
  // resolve in reading order and each button paints with its list.
  std::vector<std::string> order;
  for (std::size_t i = 0; i < paintsWhenBuilt; ++i)
    order.push_back(notes[i].Button + (notes[i].HasList ? " with list" : ""));
  std::vector<std::string> expected(5, "bBeenden");
  expected.insert(expected.end(), 5, "bInstallationStarten");
  expected.push_back("bBeenden with list");
  expected.push_back("bInstallationStarten with list");
  EXPECT_EQ(order, expected);

  TReferenceGlyphs engine;  // the caption's glyphs from FreeType itself
  const TSkinStrip strip;
  for (std::size_t i = 0; i < paintsWhenBuilt; ++i) {
    const TPaintNote& note = notes[i];
    SCOPED_TRACE(testing::Message() << "paint " << i + 1 << " of " << note.Button);
    const TButtonSpec& spec = note.Button == "bBeenden" ? kBeenden : kInstallationStarten;
    EXPECT_TRUE(note.Loading);
    EXPECT_FALSE(note.WindowShown);
    EXPECT_EQ(note.PresentsSoFar, 0);
    // The stored height and the band height agree: nothing moves or changes size.
    EXPECT_EQ(note.BoundsBefore, ButtonRect(spec));
    EXPECT_EQ(note.BoundsAfter, ButtonRect(spec));
    if (!note.HasList) {
      EXPECT_EQ(CompareArea(note.After, {0, 0}, note.Before), "") << "drew without a list";
      continue;
    }
    const TBitmap band0 = ExpectedButton(
        strip, [&](int x, int y) { return note.Before.Pixel(x, y); }, engine, spec.Caption,
        vsNormal);
    EXPECT_EQ(CompareArea(note.After, {0, 0}, band0), "");
  }
}
