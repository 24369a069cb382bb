#pragma once
// The backend without a display, for tests and for driving the program from a script.
//
// Screen, start-up show command, program path, code page and system colours are set by the
// test. Input comes from a script that the test queues before or while the program runs;
// PeekEvent hands the steps out one by one, in order.
//
// Timing: a user is slow next to the program, so each step arrives only after the program has
// run out of work, painted and gone idle (WaitEvent). Steps queued between BeginBurst() and
// EndBurst() arrive together instead: the first after the program went idle, the others
// straight behind it, as when input piles up while the program is busy.
//
// Steps:
//   - positions are client coordinates, in screen pixels, of the topmost window on the screen at
//   the moment the
//     step is taken (screen coordinates while no window shows);
//   - a move over the window reaches it as MouseMove; a move elsewhere reaches it only while
//     it holds the mouse capture, as Windows does; MoveOutside puts the pointer over another
//     program, 10 pixels left of and above the window;
//   - presses and releases go to the window holding the capture, else to the window under the
//     pointer, else nowhere (the press landed on another program); Shift carries the given
//     modifiers plus the mouse buttons held after the step;
//   - Call runs test code at that point of the queue;
//   - PostQuit puts the quit request behind the steps that have arrived (the rest of the
//     current burst), ahead of the steps still to come.
// WaitEvent with an empty queue means the script is exhausted: it posts the quit request, so
// Run returns instead of waiting forever. A program that quits earlier leaves steps unplayed;
// the journal counts them (StepsToPlay), so that a test can tell. Everything the program asks of
// the platform is recorded in the journal (see HeadlessJournal.h).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "HeadlessJournal.h"

class THeadlessWindow;

class THeadlessBackend : public TBackend {
 public:
  using FontEngineFactory = std::function<std::unique_ptr<TFontEngine>()>;

  // Without a factory the backend offers no font engine.
  explicit THeadlessBackend(FontEngineFactory fontEngines = nullptr);
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  // --- Set-up (defaults: 1024 x 768 x 24, SW_SHOWDEFAULT, "E:\launcher.exe", delimiters
  // "\:", no lead bytes) ---
  void SetScreen(int width, int height, int bitsPerPixel = 24);
  // Where the primary monitor starts on the screen (default (0, 0)); kept by SetScreen.
  void SetScreenOrigin(int left, int top);
  // The display's dots per inch (default 96), which decides the factor at which windows made
  // from then on show the form (DisplayScale.h).
  void SetDpi(int dpi) { dpi_ = dpi; }
  void SetShowCommand(int command) { showCommand_ = command; }
  void SetExeName(std::string path) { exeName_ = std::move(path); }
  void SetPathDelimiters(std::string delimiters) { delimiters_ = std::move(delimiters); }
  void SetLeadByteTest(std::function<bool(unsigned char)> test) { leadByte_ = std::move(test); }
  // The user's colour of display element `index` (as GetSysColor reports it); the others keep
  // the classic scheme's.
  void SetSystemColor(int index, TColor rgb) { systemColors_[index] = rgb; }

  // --- The script ---
  // `modifiers`: the modifier keys held as the pointer moves.
  void MoveTo(int x, int y, TShiftState modifiers = 0);
  void MoveOutside();
  void Press(TMouseButton button = mbLeft, TShiftState modifiers = 0);
  void Release(TMouseButton button = mbLeft, TShiftState modifiers = 0);
  // The second press of a double click.
  void DoublePress(TMouseButton button = mbLeft, TShiftState modifiers = 0);
  // MoveTo, Press and Release of the left button.
  void ClickAt(int x, int y);
  // The system cancels the mouse mode of the window holding the capture (else the topmost).
  void CancelMode();
  // The window manager asks the topmost window to close; with no window on the screen the
  // request goes to the taskbar presence.
  void CloseRequest();
  void EndSession();
  void Key(int code);
  void Expose(const TRect& area);
  void Activate();
  // The user restores the minimised program from its taskbar entry.
  void Restore();
  // Assistive technology presses node `index` of the topmost window's accessible tree.
  void AccessibleAction(int index);
  // Test code, run when the script reaches it.
  void Call(std::function<void()> step);
  void BeginBurst();
  void EndBurst();
  bool ScriptEmpty() const { return script_.empty(); }

  // --- Records ---
  std::shared_ptr<THeadlessJournal> Journal() const { return journal_; }
  // The window records in creation order; the last created window's record.
  THeadlessWindowRecord& WindowRecord(int index) const;
  THeadlessWindowRecord& LastWindow() const;
  // The pointer's position in screen coordinates, as the steps taken so far left it.
  TPoint Pointer() const { return pointer_; }

  // --- TBackend ---
  TScreenInfo Screen() override { return screen_; }
  int StartupShowCommand() override { return showCommand_; }
  std::string ExeName() override { return exeName_; }
  bool IsLeadByte(unsigned char byte) override { return leadByte_ && leadByte_(byte); }
  std::string PathDelimiters() override { return delimiters_; }
  void CreateApplicationWindow(const std::string& title, const TResourceTable& resources) override;
  void SetApplicationTitle(const std::string& title) override;
  void MinimizeApplication() override;
  std::unique_ptr<TNativeWindow> CreateWindow(const TWindowParams& params) override;
  bool PeekEvent(TEvent& event) override;
  void WaitEvent() override;
  void PostQuit() override;
  TNativeWindow* WindowUnderPointer(TPoint& client) override;
  void ShowMessage(const std::string& caption, const std::string& text,
                   TMessageBoxKind kind) override;
  void ShellOpen(const std::string& path) override;
  std::unique_ptr<TFontEngine> CreateFontEngine() override;
  TColor SystemColor(int index) override;

 private:
  friend class THeadlessWindow;

  struct Step {
    enum class Kind {
      Move,
      Outside,
      Press,
      Release,
      CancelMode,
      Close,
      EndSession,
      Key,
      Expose,
      Activate,
      Restore,
      AccessibleAction,
      Call,
      Quit
    };
    Kind What = Kind::Move;
    bool AfterIdle = true;
    int X = 0;
    int Y = 0;
    TMouseButton Button = mbLeft;
    TShiftState Modifiers = 0;
    bool Double = false;
    TRect Area;
    std::function<void()> Run;
  };

  void Queue(Step step);
  void Queue(Step::Kind what);
  void QueueButton(Step::Kind what, TMouseButton button, TShiftState modifiers, bool doubleClick);
  // Turns one step into an event; false when the step yields none.
  bool Take(Step& step, TEvent& event);
  THeadlessWindow* TopWindow() const;
  THeadlessWindow* WindowAtPointer() const;
  THeadlessWindow* CaptureWindow() const;
  TPoint ToClient(const THeadlessWindow* window) const;
  // The pointer after a Move or Outside step.
  void MovePointer(const Step& step);
  // Where mouse input goes: the window holding the capture, else the one under the pointer.
  THeadlessWindow* PointerTarget() const;
  // `made` becomes the event when it has a window to go to.
  static bool Deliver(const THeadlessWindow* window, const TEvent& made, TEvent& event);

  void WindowDestroyed(THeadlessWindow* window);
  void WindowShown(THeadlessWindow* window);
  void CaptureTakenBy(THeadlessWindow* window);

  std::shared_ptr<THeadlessJournal> journal_ = std::make_shared<THeadlessJournal>();
  FontEngineFactory fontEngines_;
  TScreenInfo screen_{1024, 768, 24};
  int dpi_ = 96;
  int showCommand_ = SW_SHOWDEFAULT;
  std::string exeName_ = "E:\\launcher.exe";
  std::string delimiters_ = "\\:";
  std::function<bool(unsigned char)> leadByte_;
  std::map<int, TColor> systemColors_;

  std::deque<Step> script_;
  std::vector<THeadlessWindow*> windows_;  // live windows, bottom to top
  TPoint pointer_{-10000, -10000};
  bool overOtherProgram_ = true;
  TShiftState heldButtons_ = 0;
  bool idled_ = false;  // the program has waited since the last step arrived
  bool inBurst_ = false;
  bool burstStarted_ = false;  // the current burst has its first step
};
