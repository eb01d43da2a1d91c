#pragma once
// The process-wide parts of the operating system: window handles, the
// posted-message queue, the current UI driver, the in-process automation
// factories, and recorders for programs opened through the shell and for
// beeps. The host and every module library it loads each carry their own
// static copy of the platform, so whatever must be one instance per process
// lives in this one shared library.
//
// Everything runs on the user-interface thread; the state is still guarded so
// that a stray call from another thread cannot corrupt it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// Modules are built with hidden visibility; these declarations must still
// bind to the one shared copy.
#pragma GCC visibility push(default)

namespace plat::winsys {

// ---- Window handles -------------------------------------------------------

using HWND = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr unsigned WM_USER = 0x0400;

// Asks a window for a text picture of its state (the host stand-in prints
// it). WParam says how much: PICTURE_COMPACT, what a person sees of the
// window, or PICTURE_FULL, every component it holds. LParam points to a
// TextSink; a plain function crosses the boundary because the window's code
// lives in another module.
constexpr unsigned WM_PICTURE = 0x8000 + 0x0150;
constexpr WPARAM PICTURE_COMPACT = 0;
constexpr WPARAM PICTURE_FULL = 1;
struct TextSink {
  void (*append)(void* context, const char16_t* text, std::size_t length);
  void* context;
};
// The picture of a window, or empty when it draws none.
std::u16string WindowPicture(HWND h, WPARAM detail = PICTURE_COMPACT);

// Asks a window to do one step of a person's work, written as text ("click
// btnAdd", "type edName=abc"). LParam points to a TextRequest; the window
// answers 1 with what it did, or -1 with why it could not.
constexpr unsigned WM_UI_STEP = 0x8000 + 0x0151;
struct TextRequest {
  const char16_t* text;
  std::size_t length;
  TextSink reply;
};
// Sends a text request; the window's reply text lands in reply.
LRESULT SendTextRequest(HWND h, unsigned msg, std::u16string_view text, std::u16string& reply);

// A fresh handle, never 0 and never one handed out or reserved before.
HWND AllocateHandle();
// Makes a handle of the caller's choosing a window (the host's main window);
// false for 0 or a handle that is already a window.
bool ReserveHandle(HWND h);
// The handle stops being a window: its receiver is dropped together with the
// messages still queued for it.
void ReleaseHandle(HWND h);
bool IsWindow(HWND h);

// ---- Posted messages ------------------------------------------------------

struct Message {
  HWND hwnd = 0;
  unsigned message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  friend bool operator==(const Message&, const Message&) = default;
};

// A window's message procedure. The window's code lives in some module, so a
// plain function and a context pointer cross the boundary, nothing else.
using MessageProc = LRESULT (*)(void* context, const Message& msg);

// Queues a message; false for handle 0 and for a handle that was released.
// Any other handle is accepted: one without a receiver keeps its messages
// queued for the host to read.
bool PostMessage(HWND h, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Calls the receiver at once and gives its answer; 0 when there is none.
LRESULT SendMessage(HWND h, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Registers (or, with a null proc, removes) a window's receiver; false when
// the handle is no window.
bool SetReceiver(HWND h, MessageProc proc, void* context);
// Delivers queued messages, oldest first, until none is left that has a
// receiver; messages posted meanwhile are delivered in the same run. A
// receiver may post, send or pump again. Returns the number delivered.
int ProcessMessages();
// The messages queued for one window, oldest first; Take removes them.
std::vector<Message> TakeMessages(HWND h);
std::vector<Message> PeekMessages(HWND h);
std::size_t PendingMessageCount();

// ---- The current UI driver ------------------------------------------------

// The process-wide slot of whoever decides what a person would; the ui layer
// gives it its type (plat::ui::SetUiDriver).
void SetUiDriverSlot(void* driver);
void* UiDriverSlot();

// ---- The screen's mouse cursor ---------------------------------------------

// The cursor the whole screen shows (0 the default, -11 the hourglass, -17
// the database wait), one for the process: a window of a module library sets
// it around long work and the host's renderer shows it. The watcher hears
// every change at once, in the middle of the work (a plain function crosses
// the boundary); setting the cursor it already has tells nobody.
using CursorWatcher = void (*)(void* context, int cursor);
void SetScreenCursor(int cursor);
int ScreenCursor();
// One watcher; a null function removes it.
void SetScreenCursorWatcher(CursorWatcher watcher, void* context);

// ---- System metrics -------------------------------------------------------

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_REMOTESESSION = 0x1000;

// The screen is 1920 x 1080 and the session local unless a test or the host
// says otherwise. Unknown metrics are 0.
int GetSystemMetrics(int index);
void SetSystemMetric(int index, int value);

// ---- In-process automation factories --------------------------------------

using DispatchFactory = std::function<plat::DispatchPtr()>;

// ProgIDs compare without regard to case; registering again replaces.
void RegisterFactory(WideView progId, DispatchFactory factory);
bool UnregisterFactory(WideView progId);
// An empty function when none is registered.
DispatchFactory FindFactory(WideView progId);

// ---- Programs and documents opened through the shell ----------------------

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr unsigned SEE_MASK_INVOKEIDLIST = 0x0000000C;

struct ShellExecuteInfo {
  HWND owner = 0;
  unsigned mask = 0;
  WideString verb;
  WideString fileName;
  WideString parameters;
  WideString directory;
  int showCmd = SW_SHOWNORMAL;
  friend bool operator==(const ShellExecuteInfo&, const ShellExecuteInfo&) = default;
};

// Nothing is started on this machine: the request is recorded and answered
// with the current outcome (true unless SetShellExecuteResult said otherwise).
bool ShellExecuteEx(const ShellExecuteInfo& info);
bool ShellExecute(HWND owner, WideView verb, WideView fileName, WideView parameters, WideView directory, int showCmd);
std::vector<ShellExecuteInfo> ShellOpened();
void ClearShellOpened();
void SetShellExecuteResult(bool succeeds);

// ---- Clipboard ------------------------------------------------------------

// One text clipboard for the process; nothing reaches another program.
void SetClipboardText(WideView text);
WideString ClipboardText();

// ---- Beeps ----------------------------------------------------------------

constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_ICONHAND = 0x00000010;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned MB_ICONASTERISK = 0x00000040;

void MessageBeep(unsigned kind);
// The default system beep (MessageBeep(MB_OK)).
void Beep();
int BeepCount();
std::vector<unsigned> Beeps();
void ClearBeeps();

}  // namespace plat::winsys

#pragma GCC visibility pop
