#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "BoxFontEngine.h"
#include "ComponentClass.h"
#include "GraphicControl.h"
#include "HeadlessBackend.h"
#include "HeadlessRun.h"
#include "Image.h"
#include "ImageList.h"
#include "JPEGImage.h"
#include "Label.h"
#include "LayoutParser.h"
#include "PropertyReader.h"
#include "StandardClasses.h"

namespace {

std::vector<std::string>* g_log = nullptr;  // what the probes saw, in order

void Log(const std::string& line) {
  g_log->push_back(line);
}

std::string Loading(const TComponent& c) {
  return (c.ComponentState() & csLoading) != 0 ? "loading" : "loaded";
}

// A control that writes down every property it is given and when loading ends.
class TProbe : public TGraphicControl {
 public:
  explicit TProbe(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TProbe"; }
  void Loaded() override {
    TGraphicControl::Loaded();
    Log(Name() + " Loaded");
  }
  TProbe* Partner = nullptr;
};

class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {
    RegisterMethod("ProbeClick", [this](TObject* sender) {
      Log("ProbeClick from " + static_cast<TComponent*>(sender)->Name());
      (void)this;
    });
    RegisterMethod("ProbeDown", &TProbeForm::LogMouse<'v'>);
    RegisterMethod("ProbeUp", &TProbeForm::LogMouse<'^'>);
  }
  // "A v 0 8 5 6": sender, press (v) or release (^), button, shift, position.
  template <char Edge>
  static void LogMouse(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Log(static_cast<TComponent*>(sender)->Name() + " " + Edge + " " + std::to_string(button) + " " +
        std::to_string(shift) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  std::string ClassName() const override { return "TProbeForm"; }
};

void RegisterProbe(TClassRegistry& classes) {
  classes
      .Register("TProbe", &GraphicControlClass(classes),
                [](TComponent* o) { return new TProbe(o); })
      .Property("Alpha",
                [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
                  Log(c.Name() + ".Alpha=" + std::to_string(r.Integer(v)));
                })
      .Property("Partner", [](TComponent& c, const TLayoutValue& v, TPropertyReader& r) {
        Log(c.Name() + ".Partner noted");
        r.Reference(v, [&c](TComponent* target) {
          static_cast<TProbe&>(c).Partner = static_cast<TProbe*>(target);
          Log(c.Name() + ".Partner=" + target->Name() + " while " + Loading(c));
        });
      });
}

struct Built {
  std::unique_ptr<TApplication> app;
  THeadlessBackend* backend = nullptr;
  TProbeForm* form = nullptr;
};

class LayoutReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override {
    built.app.reset();
    g_log = nullptr;
  }

  // Builds a TProbeForm from `layout` (when given) on a fresh headless application.
  void Build(const std::string* layout) {
    layoutText = layout != nullptr ? *layout : std::string();
    std::vector<TResource> entries;
    if (layout != nullptr)
      entries.push_back({"TProbeForm", "LAYOUT",
                         reinterpret_cast<const std::uint8_t*>(layoutText.data()),
                         layoutText.size()});
    auto backend =
        std::make_unique<THeadlessBackend>([] { return std::make_unique<TBoxFontEngine>(); });
    built.backend = backend.get();
    built.app = std::make_unique<TApplication>(std::move(backend), TResourceTable(entries));
    RegisterProbe(built.app->Classes());
    built.app->CreateForm(built.form);
  }

  std::string BuildFailure(const std::string& layout) {
    try {
      Build(&layout);
    } catch (const std::exception& e) {
      EXPECT_EQ(built.form, nullptr);
      return e.what();
    }
    ADD_FAILURE() << "no fault for:\n" << layout;
    return {};
  }

  std::vector<std::string> log;
  std::string layoutText;
  Built built;
};

const char kProbes[] = R"(object ProbeForm: TProbeForm
  Font.Height = -20
  Font.Name = 'Form Face'
  object A: TProbe
    Alpha = 1
    Partner = B
    Alpha = 2
    OnClick = ProbeClick
    OnMouseDown = ProbeDown
    OnMouseUp = ProbeUp
    Left = 10
    Top = 10
    Width = 20
    Height = 20
  end
  object B: TProbe
    Font.Height = -7
    Partner = A
    Alpha = 3
  end
  object C: TProbe
    Partner = A
  end
end
)";

// A tiny baseline JPEG of one colour, made with libjpeg itself.
std::vector<std::uint8_t> SmallJpeg(int width, int height) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 128);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  return EncodeBase64(bytes.data(), bytes.size(), 64, "      ");
}

// The form compiled layouts carry (rescomp): the bytes as they are, counted.
std::string Counted(const std::vector<std::uint8_t>& bytes) {
  return " *" + std::to_string(bytes.size()) + ":" + std::string(bytes.begin(), bytes.end()) + " ";
}

}  // namespace

TEST_F(LayoutReaderTest, AppliesPropertiesInStoredOrderAndResolvesReferencesAtTheEnd) {
  const std::string layout = kProbes;
  Build(&layout);
  const std::vector<std::string> expected = {
      "A.Alpha=1",
      "A.Partner noted",
      "A.Alpha=2",
      "B.Partner noted",
      "B.Alpha=3",
      "C.Partner noted",
      // References wait for the whole layout and resolve in reading order, still loading.
      "A.Partner=B while loading",
      "B.Partner=A while loading",
      "C.Partner=A while loading",
      "A Loaded",
      "B Loaded",
      "C Loaded",
  };
  EXPECT_EQ(log, expected);
  auto* a = static_cast<TProbe*>(built.form->FindComponent("A"));
  auto* b = static_cast<TProbe*>(built.form->FindComponent("B"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Partner, b);
  EXPECT_EQ(a->Parent(), built.form);
  EXPECT_EQ(a->Owner(), built.form);
  EXPECT_EQ(a->ComponentState() & csLoading, 0u);
  EXPECT_EQ(built.form->ComponentState() & csLoading, 0u);
  // A follows the form's font; B set its own and keeps it.
  EXPECT_TRUE(a->ParentFont());
  EXPECT_EQ(a->Font().Height, -20);
  EXPECT_EQ(a->Font().Name, "Form Face");
  EXPECT_FALSE(b->ParentFont());
  EXPECT_EQ(b->Font().Height, -7);
  EXPECT_EQ(b->Font().Name, "Form Face");  // the rest of the font came from the parent
}

TEST_F(LayoutReaderTest, EventsAreBoundToTheFormsMethodsByName) {
  const std::string layout = kProbes;
  Build(&layout);
  log.clear();
  built.backend->SetScreen(built.form->Width(), built.form->Height());
  built.form->SetBounds(0, 0, 100, 100);
  built.form->Show();
  built.backend->ClickAt(15, 16);
  built.backend->MoveTo(40, 40);
  built.backend->Press(mbRight, ssShift);
  built.backend->Release(mbRight);
  built.backend->Call([this] { built.app->Terminate(); });
  RunHeadless(*built.app, *built.backend->Journal());
  // The click comes before the release's handler; presses elsewhere reach no probe's handlers.
  EXPECT_EQ(log, (std::vector<std::string>{"A v 0 8 5 6", "ProbeClick from A", "A ^ 0 0 5 6"}));
}

// Each property that goes straight to one setter or event field lands in its own: every value
// differs from the default and from the other properties of its type.
TEST_F(LayoutReaderTest, EachPlainPropertyReachesItsOwnSetter) {
  const std::string layout = R"(object ProbeForm: TProbeForm
  Caption = 'Probe'
  ClientWidth = 321
  ClientHeight = 123
  Color = $00112233
  OldCreateOrder = True
  Scaled = False
  PixelsPerInch = 120
  TextHeight = 16
  OnCreate = ProbeClick
  object P: TProbe
    Tag = 7
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    Visible = False
    Enabled = False
    ParentFont = False
    OnDblClick = ProbeClick
  end
  object L: TLabel
    AutoSize = False
    Transparent = True
    Color = $00445566
    Caption = 'Text'
  end
  object I: TImage
    AutoSize = True
    Center = True
    Transparent = True
  end
  object List: TImageList
    BkColor = $00778899
    Masked = False
    Width = 5
    Height = 6
  end
end
)";
  Build(&layout);
  TForm& form = *built.form;
  EXPECT_EQ(form.Caption(), "Probe");
  EXPECT_EQ(form.ClientWidth(), 321);
  EXPECT_EQ(form.ClientHeight(), 123);
  EXPECT_EQ(form.Color(), static_cast<TColor>(0x112233));
  EXPECT_TRUE(form.OldCreateOrder());
  EXPECT_FALSE(form.Scaled());
  EXPECT_EQ(form.PixelsPerInch(), 120);
  EXPECT_EQ(form.TextHeight(), 16);
  EXPECT_EQ(log, (std::vector<std::string>{"P Loaded", "ProbeClick from ProbeForm"}));

  auto* probe = dynamic_cast<TProbe*>(form.FindComponent("P"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Tag(), 7);
  EXPECT_EQ(probe->BoundsRect(), Rect(1, 2, 4, 6));
  EXPECT_FALSE(probe->Visible());
  EXPECT_FALSE(probe->Enabled());
  EXPECT_FALSE(probe->ParentFont());
  ASSERT_TRUE(probe->OnDblClick);
  probe->OnDblClick(probe);
  EXPECT_EQ(log.back(), "ProbeClick from P");

  auto* label = dynamic_cast<TLabel*>(form.FindComponent("L"));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->AutoSize());
  EXPECT_TRUE(label->Transparent());
  EXPECT_EQ(label->Color(), static_cast<TColor>(0x445566));
  EXPECT_EQ(label->Caption(), "Text");

  auto* image = dynamic_cast<TImage*>(form.FindComponent("I"));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->AutoSize());
  EXPECT_TRUE(image->Center());
  EXPECT_TRUE(image->Transparent());

  auto* list = dynamic_cast<TImageList*>(form.FindComponent("List"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->BkColor(), static_cast<TColor>(0x778899));
  EXPECT_FALSE(list->Masked());
  EXPECT_EQ(list->Width(), 5);
  EXPECT_EQ(list->Height(), 6);
}

TEST_F(LayoutReaderTest, FaultsNameTheLineAndTheProperty) {
  struct Case {
    std::string layout;
    std::string expected;
  };
  const std::string head = "object ProbeForm: TProbeForm\n";
  const Case cases[] = {
      {head + "  object A: TNoSuchClass\n  end\nend\n",
       "Zeile 2: Klasse TNoSuchClass nicht gefunden"},
      {head + "  object A: TProbe\n    Beta = 1\n  end\nend\n",
       "Zeile 3, Eigenschaft Beta: unbekannte Eigenschaft von TProbe"},
      {head + "  object A: TProbe\n    OnClick = Nowhere\n  end\nend\n",
       "Zeile 3, Eigenschaft OnClick: Methode Nowhere nicht gefunden"},
      {head + "  object A: TProbe\n    OnMouseUp = Nowhere\n  end\nend\n",
       "Zeile 3, Eigenschaft OnMouseUp: Methode Nowhere nicht gefunden"},
      {head + "  object A: TProbe\n    OnMouseDown = ProbeClick\n  end\nend\n",
       "Zeile 3, Eigenschaft OnMouseDown: Methode ProbeClick passt nicht zu diesem Ereignis"},
      {head + "  object A: TProbe\n    OnClick = ProbeDown\n  end\nend\n",
       "Zeile 3, Eigenschaft OnClick: Methode ProbeDown passt nicht zu diesem Ereignis"},
      {head + "  object A: TProbe\n    Partner = Ghost\n  end\nend\n",
       "Zeile 3, Eigenschaft Partner: Komponente Ghost nicht gefunden"},
      {head + "  object A: TProbe\n    Alpha = 4x\n  end\nend\n",
       "Zeile 3, Eigenschaft Alpha: ung\374ltige Zahl"},
      {head + "  object A: TProbe\n    Alpha = 'four'\n  end\nend\n",
       "Zeile 3, Eigenschaft Alpha: Zahl erwartet"},
      {head + "  object A: TProbe\n    Alpha = 4294967296\n  end\nend\n",
       "Zeile 3, Eigenschaft Alpha: Zahl au\337erhalb"},
      {head + "  object A: TProbe\n    Visible = Maybe\n  end\nend\n",
       "Zeile 3, Eigenschaft Visible: unbekannter Wert Maybe"},
      {head + "  object A: TProbe\n    Font.Style = [fsBold, fsShiny]\n  end\nend\n",
       "Zeile 3, Eigenschaft Font.Style: unbekanntes Mengenelement fsShiny"},
      {head + "  object A: TProbe\n  end\n  object A: TProbe\n  end\nend\n", "Zeile 4"},
      {head +
           "  object I: TImage\n    Picture.Data = TJPEGImage {\n      AAEC\n    }\n  end\nend\n",
       "Zeile 3, Eigenschaft Picture.Data"},
      {head + "  object I: TImage\n    Picture.Data = TGIFImage {\n      AAEC\n    }\n  end\nend\n",
       "Eigenschaft Picture.Data: unbekanntes Bildformat TGIFImage"},
      {head + "  object L: TImageList\n    Bitmap = TImageListData {\n      SUwBAQABAAEA\n    }\n  "
              "end\nend\n",
       "Zeile 3, Eigenschaft Bitmap: Bilddaten der Bildliste sind abgeschnitten"},
      {head + "  object L: TImageList\n    Bitmap = TJPEGImage {\n      AAEC\n    }\n  end\nend\n",
       "Eigenschaft Bitmap: Bin\344rdaten im Format TImageListData erwartet"},
      {"object Other: TOtherForm\nend\n", "Zeile 1: das Layout geh\366rt zu TOtherForm"},
  };
  for (const Case& c : cases) {
    const std::string message = BuildFailure(c.layout);
    EXPECT_NE(message.find(c.expected), std::string::npos)
        << "message: " << message << "\nexpected part: " << c.expected;
    EXPECT_NE(message.find("Layout TProbeForm"), std::string::npos) << message;
    built.app.reset();
  }
}

TEST_F(LayoutReaderTest, AMissingLayoutNamesTheFormClass) {
  try {
    Build(nullptr);
    FAIL() << "a form without its layout was built";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Ressource TProbeForm nicht gefunden");
  }
  EXPECT_EQ(built.form, nullptr);
}

TEST_F(LayoutReaderTest, LabelsSizeThemselvesOnceLoadedAndPicturesLoadTheirHeaderOnly) {
  const std::string layout =
      std::string("object ProbeForm: TProbeForm\n") +
      "  object Image1: TImage\n    Align = alClient\n    AutoSize = True\n" +
      "    Picture.Data = TJPEGImage {\n" + Base64(SmallJpeg(37, 21)) + "    }\n  end\n" +
      "  object L: TLabel\n    Left = 14\n    Top = 388\n    Width = 51\n" +
      "    Height = 13\n    Caption = 'f'#252'r Win95'\n    Font.Height = -9\n" +
      "    Transparent = True\n  end\n" +
      "  object T: TLabel\n    Left = 5\n    Top = 6\n    Caption = 'Win'#9'95'\n" +
      "    Font.Height = -9\n    Font.Color = clWhite\n    Transparent = True\n  end\n" +
      "  object List: TImageList\n    Height = 2\n    Width = 3\n" +
      "    Bitmap = TImageListData {\n" +
      Base64({'I', 'L', 1, 3, 0, 2, 0, 1, 0,
              // two rows of three B, G, R pixels
              1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
              // mask rows: first pixel see-through, then the last
              0x80, 0x20}) +
      "    }\n  end\nend\n";
  Build(&layout);
  auto* label = static_cast<TLabel*>(built.form->FindComponent("L"));
  TFont font;
  font.Height = -9;
  EXPECT_EQ(label->Left(), 14);
  EXPECT_EQ(label->Top(), 388);
  EXPECT_EQ(label->Width(), TBoxFontEngine::Width(font, "f\374r Win95"));
  EXPECT_EQ(label->Height(), TBoxFontEngine::CellHeight(font));
  // Tabs expanded: a stop every 8 average widths of the font (em 9: 8 * 5), measured and drawn.
  auto* tabbed = static_cast<TLabel*>(built.form->FindComponent("T"));
  EXPECT_EQ(tabbed->Width(), 40 + TBoxFontEngine::Width(font, "95"));
  EXPECT_EQ(tabbed->Height(), TBoxFontEngine::CellHeight(font));

  auto* image = static_cast<TImage*>(built.form->FindComponent("Image1"));
  auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->Width(), 37);
  EXPECT_EQ(jpeg->Height(), 21);
  EXPECT_FALSE(jpeg->Decoded());  // nothing is decoded before the first paint
  // Client-aligned: it covers the form, and follows it.
  EXPECT_EQ(image->BoundsRect(), built.form->ClientRect());
  built.form->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 300, 200));

  auto* list = static_cast<TImageList*>(built.form->FindComponent("List"));
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Width(), 3);
  EXPECT_EQ(list->Height(), 2);
  TBitmap target(3, 2);
  target.Canvas().Brush.Color = clBlack;
  target.Canvas().FillRect(Rect(0, 0, 3, 2));
  list->Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(target.Pixel(0, 0), clBlack);  // see-through
  EXPECT_EQ(target.Pixel(1, 0), RGB(6, 5, 4));
  EXPECT_EQ(target.Pixel(2, 1), clBlack);  // see-through
  EXPECT_EQ(target.Pixel(0, 1), RGB(12, 11, 10));

  // The tabbed label draws its runs at their stops.
  const TRect area = tabbed->BoundsRect();
  built.form->Invalidate();
  built.form->PaintInvalid();
  const auto inked = [&](int x) {
    for (int y = area.Top; y < area.Bottom; ++y)
      if (built.form->BackBuffer().Pixel(x, y) == clWhite) return true;
    return false;
  };
  const int win = TBoxFontEngine::Width(font, "Win");
  for (int x = area.Left; x < area.Right; ++x) {
    const int cx = x - area.Left;
    const bool glyphColumn = (cx < win - 1) || (cx >= 40 && cx < area.Width() - 1);
    if (!glyphColumn) {
      EXPECT_FALSE(inked(x)) << "column " << cx;
    }
  }
  EXPECT_TRUE(inked(area.Left));       // "W"
  EXPECT_TRUE(inked(area.Left + 40));  // the "9" starts at the stop
}

// A compiled layout's pictures and image lists, given as counted bytes, read as the same
// pictures: the bytes may hold braces and line breaks of their own.
TEST_F(LayoutReaderTest, CountedPayloadsLoadAsTheirBase64TwinsDo) {
  const std::vector<std::uint8_t> jpeg = SmallJpeg(37, 21);
  const std::vector<std::uint8_t> strip = {'I', 'L', 1,    2,   0,    1,    0,    1,
                                           0,   '}', '\n', '{', 0x7D, 0x0A, 0x7B, 0x40};
  const std::string layout = std::string("object ProbeForm: TProbeForm\n") +
                             "  object Image1: TImage\n    Picture.Data = TJPEGImage {" +
                             Counted(jpeg) + "}\n  end\n" +
                             "  object List: TImageList\n    Height = 1\n    Width = 2\n" +
                             "    Bitmap = TImageListData {" + Counted(strip) + "}\n  end\nend\n";
  Build(&layout);
  auto* image = static_cast<TImage*>(built.form->FindComponent("Image1"));
  auto* picture = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 37);
  EXPECT_EQ(picture->Height(), 21);
  auto* list = static_cast<TImageList*>(built.form->FindComponent("List"));
  ASSERT_EQ(list->Count(), 1);
  TBitmap target(2, 1);
  target.Canvas().Brush.Color = clBlack;
  target.Canvas().FillRect(Rect(0, 0, 2, 1));
  list->Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(target.Pixel(0, 0), RGB('{', '\n', '}'));
  EXPECT_EQ(target.Pixel(1, 0), clBlack);  // see-through: mask 0x40
}
