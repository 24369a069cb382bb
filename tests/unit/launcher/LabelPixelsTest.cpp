// The labels' pixels in the shown window: see-through text in gold over the picture, the links
// underlined across their whole width, and nothing that changes while the pointer rests on one.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Form.h"
#include "LauncherDescription.h"
#include "LauncherRun.h"
#include "ReferenceGlyphs.h"
#include "ReferencePicture.h"
#include "start_main.h"

namespace {

const char* GlyphsName(TLauncherRun::TGlyphs glyphs) {
  return glyphs == TLauncherRun::TGlyphs::FreeType ? "FreeType" : "boxes";
}

// Where a window differs from another: how many pixels, and the first of them.
struct TDifference {
  int Count = 0;
  TPoint First;
};

TDifference Compare(const TBitmap& a, const TBitmap& b) {
  TDifference d;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y) && d.Count++ == 0) d.First = {x, y};
  return d;
}

bool RowIsGold(const TBitmap& screen, const TRect& box, int y) {
  for (int x = box.Left; x < box.Right; ++x)
    if (screen.Pixel(x, y) != kLabelColor) return false;
  return true;
}

}  // namespace

// Inside each label's box every pixel is the picture's or the label's gold: the label paints
// its glyphs and nothing around them (no background), and paints some. A link has a row in its
// box that is gold from its first column to its last, its underline; a heading has none.
TEST(LauncherLabels, GoldGlyphsOverThePictureAndTheLinksUnderlined) {
  const TReferencePicture picture;
  for (const auto glyphs : {TLauncherRun::TGlyphs::FreeType, TLauncherRun::TGlyphs::Boxes}) {
    SCOPED_TRACE(GlyphsName(glyphs));
    TLauncherRun run(glyphs);
    std::vector<TRect> boxes;
    run.Script().Call([&] {
      for (const TLabelSpec& label : kLabels) {
        const auto* control = dynamic_cast<TControl*>(MainForm->FindComponent(label.Name));
        ASSERT_NE(control, nullptr) << label.Name;
        boxes.push_back(control->BoundsRect());
      }
    });
    ASSERT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), std::size(kLabels));
    const TBitmap& screen = run.Window().Screen;
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
      const TLabelSpec& label = kLabels[i];
      SCOPED_TRACE(label.Name);
      // Box glyphs are wider than the desktop's: the last link then runs past the window.
      const TRect box = IntersectRect(boxes[i], screen.BoundsRect());
      ASSERT_FALSE(box.IsEmpty());
      int gold = 0;
      int foreign = 0;
      TPoint firstForeign;
      for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
          const TColor shown = screen.Pixel(x, y);
          if (shown == kLabelColor)
            ++gold;
          else if (shown != picture.Pixel(x, y) && foreign++ == 0)
            firstForeign = {x, y};
        }
      EXPECT_EQ(foreign, 0) << "first at (" << firstForeign.X << "," << firstForeign.Y << ")";
      EXPECT_GT(gold, 0);
      int goldRows = 0;
      for (int y = box.Top; y < box.Bottom; ++y)
        if (RowIsGold(screen, box, y)) ++goldRows;
      if (label.Link)
        EXPECT_GE(goldRows, 1) << "no underline across " << box.Width() << " columns";
      else
        EXPECT_EQ(goldRows, 0);
    }
  }
}

// The pointer on a link shows the hand and nothing else: no pixel of the window changes while
// it rests on a link, at each corner of its box and at its centre, nor when it leaves.
TEST(LauncherLabels, HoveringALinkChangesNoPixel) {
  TReferenceGlyphs engine;  // the boxes as FreeType measures the captions
  TLauncherRun run;
  TBitmap before;
  std::vector<std::string> changes;
  int hands = 0;
  int probes = 0;
  run.Script().MoveTo(200, 100);  // on the picture
  run.Script().Call([&] { before = run.Window().Screen; });
  const auto probe = [&](TPoint p, const std::string& where, bool onLink) {
    run.Script().MoveTo(p.X, p.Y);
    run.Script().Call([&, where, onLink] {
      const TDifference d = Compare(before, run.Window().Screen);
      if (d.Count != 0)
        changes.push_back(where + ": " + std::to_string(d.Count) + " pixels, first at (" +
                          std::to_string(d.First.X) + "," + std::to_string(d.First.Y) + ")");
      const std::vector<TCursor>& cursors = run.Window().Cursors;
      if (onLink && !cursors.empty() && cursors.back() == crHandPoint) ++hands;
    });
    ++probes;
  };
  int links = 0;
  for (const TLabelSpec& label : kLabels) {
    if (!label.Link) continue;
    ++links;
    const TRect r = LabelRect(label, engine);
    for (const TPoint p :
         {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top}, TPoint{r.Left, r.Bottom - 1},
          TPoint{r.Right - 1, r.Bottom - 1}, CentreOf(r)})
      probe(p, std::string("on ") + label.Name, true);
  }
  probe({200, 100}, "back on the picture", false);
  ASSERT_EQ(run.Run(), 0);
  ASSERT_EQ(probes, 5 * links + 1);
  EXPECT_TRUE(changes.empty()) << changes.size() << " probes changed pixels, " << changes.front();
  // The probes lay on the links: each showed the hand.
  EXPECT_EQ(hands, 5 * links);
}
