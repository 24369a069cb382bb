// The client area's IAccessible against a window of known place and a tree of known nodes:
// names converted exactly from Windows-1252, child ids checked, places on the screen, hit
// tests, navigation, presses handed on only for nodes that have a default action, and the
// object cut off once its window is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32Accessible.h"
#include "Win32AccessibleRuntime.h"

namespace {

// Windows-1252 bytes and their UTF-16 code units, written out from the code page's table.
TEST(Cp1252ToUtf16, ConvertsEveryRangeOfTheCodePage) {
  const struct {
    unsigned char Byte;
    wchar_t Unit;
  } cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
      {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned>(Cp1252ToUtf16(c.Byte)), static_cast<unsigned>(c.Unit))
        << "byte " << static_cast<unsigned>(c.Byte);
  EXPECT_EQ(Cp1252ToUtf16(std::string("f\374r \200 \237")),
            std::wstring(L"f\u00fcr \u20ac \u0178"));
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

class Win32Accessible : public ::testing::Test {
 protected:
  static constexpr int kLeft = 100;
  static constexpr int kTop = 50;

  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Win32AccessibleTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "Win32AccessibleTest", "Probe", WS_POPUP, kLeft, kTop, 200, 100,
                              HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(runtime_.Available());
    object_ = new TWin32Accessible(
        runtime_, window_, [this](int index) { presses_.push_back(index); }, 1);
    TAccessibleTree tree;
    tree.WindowName = "Probe";
    tree.Nodes = {
        {"Weiter \273", TAccessibleRole::PushButton, Rect(10, 10, 60, 30), true, true},
        {"\204Hinweis\223", TAccessibleRole::StaticText, Rect(70, 10, 130, 23), true, false},
        {"f\374r \200", TAccessibleRole::Link, Rect(10, 60, 50, 72), true, true},
        {"Gesperrt", TAccessibleRole::Link, Rect(70, 60, 120, 72), false, true},
    };
    object_->SetTree(tree);
  }

  void TearDown() override {
    if (object_ != nullptr) object_->Release();
    if (window_ != nullptr) DestroyWindow(window_);
  }

  std::wstring Name(LONG id, HRESULT* result = nullptr) {
    BSTR name = nullptr;
    const HRESULT r = object_->get_accName(Child(id), &name);
    if (result != nullptr) *result = r;
    std::wstring text = name != nullptr ? std::wstring(name, SysStringLen(name)) : L"";
    SysFreeString(name);
    return text;
  }

  TWin32AccessibleRuntime runtime_;
  HWND window_ = nullptr;
  TWin32Accessible* object_ = nullptr;
  std::vector<int> presses_;
};

TEST_F(Win32Accessible, ChildrenHaveNameRoleAndStateOfTheirNode) {
  LONG count = 0;
  ASSERT_EQ(object_->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  const struct {
    LONG Id;
    const wchar_t* Name;
    LONG Role;
    LONG State;
  } cases[] = {
      {1, L"Weiter \u00bb", ROLE_SYSTEM_PUSHBUTTON, 0},
      {2, L"\u201eHinweis\u201c", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
      {3, L"f\u00fcr \u20ac", ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED},
      {4, L"Gesperrt", ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED | STATE_SYSTEM_UNAVAILABLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Id);
    EXPECT_EQ(Name(c.Id), c.Name);
    VARIANT role;
    VARIANT state;
    ASSERT_EQ(object_->get_accRole(Child(c.Id), &role), S_OK);
    ASSERT_EQ(object_->get_accState(Child(c.Id), &state), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, c.Role);
    EXPECT_EQ(state.lVal, c.State);
  }
}

TEST_F(Win32Accessible, ChildIdsOutsideTheTreeAreRefused) {
  for (const LONG id : {5L, -1L, 1000L}) {
    HRESULT result = S_OK;
    Name(id, &result);
    EXPECT_EQ(result, E_INVALIDARG) << id;
    EXPECT_EQ(object_->accDoDefaultAction(Child(id)), E_INVALIDARG) << id;
  }
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = nullptr;
  BSTR name = nullptr;
  EXPECT_EQ(object_->get_accName(text, &name), E_INVALIDARG);
  // The client area itself is the system's object, named after its window.
  EXPECT_EQ(Name(CHILDID_SELF), L"Probe");
  EXPECT_TRUE(presses_.empty());
}

TEST_F(Win32Accessible, LocationsAndHitTestsAreOnTheScreen) {
  LONG x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(object_->accLocation(&x, &y, &w, &h, Child(3)), S_OK);
  EXPECT_EQ(x, kLeft + 10);
  EXPECT_EQ(y, kTop + 60);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 12);
  const struct {
    LONG X, Y;
    HRESULT Result;
    VARTYPE Type;
    LONG Id;
  } cases[] = {
      {kLeft + 35, kTop + 20, S_OK, VT_I4, 1},
      {kLeft + 129, kTop + 22, S_OK, VT_I4, 2},
      {kLeft + 130, kTop + 22, S_OK, VT_I4, CHILDID_SELF},  // right of the text
      {kLeft + 10, kTop + 60, S_OK, VT_I4, 3},
      {kLeft + 199, kTop + 99, S_OK, VT_I4, CHILDID_SELF},
      {kLeft + 200, kTop + 50, S_FALSE, VT_EMPTY, 0},  // beside the window
      {kLeft - 1, kTop + 20, S_FALSE, VT_EMPTY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    VARIANT hit;
    EXPECT_EQ(object_->accHitTest(c.X, c.Y, &hit), c.Result);
    EXPECT_EQ(hit.vt, c.Type);
    if (c.Type == VT_I4) {
      EXPECT_EQ(hit.lVal, c.Id);
    }
  }
}

// On a display at twice the usual scale the window shows each form pixel as a 2 x 2 square:
// places are told doubled, and a point asked about is halved before it meets the controls.
TEST_F(Win32Accessible, LocationsAndHitTestsFollowTheWindowsScale) {
  HWND doubled = CreateWindowExA(0, "Win32AccessibleTest", "Probe", WS_POPUP, kLeft, kTop, 400, 200,
                                 HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(doubled, nullptr);
  auto* object = new TWin32Accessible(
      runtime_, doubled, [](int) {}, 2);
  TAccessibleTree tree;
  tree.Nodes = {{"Weiter", TAccessibleRole::PushButton, Rect(10, 10, 60, 30), true, true},
                {"Hinweis", TAccessibleRole::StaticText, Rect(70, 10, 130, 23), true, false}};
  object->SetTree(tree);
  LONG x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(object->accLocation(&x, &y, &w, &h, Child(2)), S_OK);
  EXPECT_EQ(x, kLeft + 140);
  EXPECT_EQ(y, kTop + 20);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 26);
  const struct {
    LONG X, Y, Id;
  } cases[] = {
      {kLeft + 20, kTop + 20, 1},   // the button's first pixel
      {kLeft + 119, kTop + 59, 1},  // its last
      {kLeft + 120, kTop + 59, CHILDID_SELF},
      {kLeft + 259, kTop + 45, 2},  // form pixel (129, 22)
      {kLeft + 260, kTop + 45, CHILDID_SELF},
      {kLeft + 399, kTop + 199, CHILDID_SELF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    VARIANT hit;
    EXPECT_EQ(object->accHitTest(c.X, c.Y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    if (hit.vt == VT_I4) {
      EXPECT_EQ(hit.lVal, c.Id);
    }
  }
  object->Release();
  DestroyWindow(doubled);
}

TEST_F(Win32Accessible, NavigationFollowsReadingOrderAndPlaces) {
  const struct {
    LONG From, Direction;
    HRESULT Result;
    LONG To;
  } cases[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, S_OK, 1},
      {CHILDID_SELF, NAVDIR_LASTCHILD, S_OK, 4},
      {1, NAVDIR_NEXT, S_OK, 2},
      {4, NAVDIR_NEXT, S_FALSE, 0},
      {1, NAVDIR_PREVIOUS, S_FALSE, 0},
      {3, NAVDIR_PREVIOUS, S_OK, 2},
      {1, NAVDIR_RIGHT, S_OK, 2},
      {1, NAVDIR_DOWN, S_OK, 3},
      {4, NAVDIR_UP, S_OK, 2},
      {4, NAVDIR_LEFT, S_OK, 3},
      {3, NAVDIR_LEFT, S_FALSE, 0},
      {1, NAVDIR_FIRSTCHILD, S_FALSE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " dir " << c.Direction);
    VARIANT end;
    EXPECT_EQ(object_->accNavigate(c.Direction, Child(c.From), &end), c.Result);
    if (c.Result == S_OK) {
      EXPECT_EQ(end.vt, VT_I4);
      EXPECT_EQ(end.lVal, c.To);
    } else {
      EXPECT_EQ(end.vt, VT_EMPTY);
    }
  }
}

TEST_F(Win32Accessible, OnlyEnabledNodesWithADefaultActionArePressed) {
  const struct {
    LONG Id;
    HRESULT Result;
    const wchar_t* Action;
  } cases[] = {
      {1, S_OK, L"Dr\u00fccken"},
      {2, DISP_E_MEMBERNOTFOUND, nullptr},
      {3, S_OK, L"Springen"},
      {4, E_FAIL, L"Springen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Id);
    BSTR action = nullptr;
    if (c.Action != nullptr) {
      ASSERT_EQ(object_->get_accDefaultAction(Child(c.Id), &action), S_OK);
      EXPECT_EQ(std::wstring(action, SysStringLen(action)), c.Action);
      SysFreeString(action);
    } else {
      EXPECT_EQ(object_->get_accDefaultAction(Child(c.Id), &action), DISP_E_MEMBERNOTFOUND);
      EXPECT_EQ(action, nullptr);
    }
    EXPECT_EQ(object_->accDoDefaultAction(Child(c.Id)), c.Result);
  }
  // Child ids count from 1, the indices handed on from 0.
  EXPECT_EQ(presses_, (std::vector<int>{0, 2}));
}

TEST_F(Win32Accessible, ADisconnectedObjectAnswersWithoutItsWindow) {
  object_->AddRef();  // a client's reference outlives the window
  object_->Disconnect();
  DestroyWindow(window_);
  window_ = nullptr;
  HRESULT result = S_OK;
  Name(1, &result);
  EXPECT_EQ(result, CO_E_OBJNOTCONNECTED);
  LONG count = 7;
  EXPECT_EQ(object_->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object_->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
  VARIANT hit;
  EXPECT_EQ(object_->accHitTest(kLeft + 35, kTop + 20, &hit), CO_E_OBJNOTCONNECTED);
  LONG x, y, w, h;
  EXPECT_EQ(object_->accLocation(&x, &y, &w, &h, Child(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
  EXPECT_TRUE(presses_.empty());
  EXPECT_EQ(object_->Release(), 1u);
}

}  // namespace
