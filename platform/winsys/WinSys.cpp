/*
 * Keeps one heap-allocated state for the process and simulates the window services on it: handles,
 * a message queue, the cursor, metrics, factories, and records of shell requests and beeps. A
 * window first gets a handle, then a receiver; posted messages wait in the queue until
 * ProcessMessages finds a receiver for them, while SendMessage calls the receiver directly. One
 * non-recursive mutex guards the state, so receivers and the cursor watcher are copied out under
 * the lock and called after it is let go.
 */
#include "platform/winsys/WinSys.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace plat::winsys {
namespace {

struct Receiver {
  MessageProc proc = nullptr;
  void* context = nullptr;
};

// Every field is read and written under the mutex, which is not recursive: a function holding it
// must not call another one here that locks.
struct State {
  std::mutex mutex;
  HWND nextHandle = 0x00010000;
  std::set<HWND> windows;
  // Handles that were windows once. AllocateHandle skips them and PostMessage refuses them, so a
  // late message cannot reach a newer window by way of a reused number.
  std::set<HWND> released;
  std::unordered_map<HWND, Receiver> receivers;
  std::deque<Message> queue;
  void* uiDriver = nullptr;
  // The screen is 1920 x 1080 and the session local unless a test or the
  // host says otherwise.
  std::map<int, int> metrics{{SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_REMOTESESSION, 0}};
  std::map<WideString, DispatchFactory> factories;
  std::vector<ShellExecuteInfo> shellOpened;
  bool shellSucceeds = true;
  std::vector<unsigned> beeps;
  WideString clipboard;
  int cursor = 0;
  CursorWatcher cursorWatcher = nullptr;
  void* cursorContext = nullptr;
};

// Never destroyed: module libraries may still call in while the process
// winds down, after this library's own static destructors would have run.
State& S() {
  static State* state = new State;
  return *state;
}

// ProgIDs are ASCII by contract; anything else compares exactly.
WideString FoldKey(WideView s) {
  // Both registration and lookup fold the key, so "My.Server" and "MY.SERVER" meet at "my.server".
  WideString out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

}  // namespace

// ---- Window handles -------------------------------------------------------

HWND AllocateHandle() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  HWND h;
  do {
    h = s.nextHandle;
    // Starts over at 0x00010000 instead of overflowing the signed handle. The loop passes over
    // numbers in use or released: with 0x00010000 already reserved, the first call gives
    // 0x00010001.
    s.nextHandle = h == INT32_MAX ? 0x00010000 : h + 1;
  } while (h == 0 || s.windows.count(h) || s.released.count(h));
  s.windows.insert(h);
  return h;
}

bool ReserveHandle(HWND h) {
  if (h == 0) return false;
  State& s = S();
  std::lock_guard lock(s.mutex);
  // An insert that adds nothing means the handle is already a window. A released handle may be
  // reserved again, and leaving the released set is what lets messages be posted to it once more.
  if (!s.windows.insert(h).second) return false;
  s.released.erase(h);
  return true;
}

void ReleaseHandle(HWND h) {
  if (h == 0) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  // A number that is no window is not marked as released, so messages can still be posted to it
  // and it can still be allocated.
  if (s.windows.erase(h) == 0) return;
  s.released.insert(h);
  // The receiver's context is the window itself, which is going away.
  s.receivers.erase(h);
  // Left in the queue, these messages would be delivered to whatever window later reserved the
  // same number.
  std::erase_if(s.queue, [h](const Message& m) { return m.hwnd == h; });
}

bool IsWindow(HWND h) {
  if (h == 0) return false;
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.windows.count(h) != 0;
}

// ---- Posted messages ------------------------------------------------------

bool PostMessage(HWND h, unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (h == 0) return false;
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Only released handles are refused. A number that is not yet a window is accepted, and its
  // messages wait until a receiver is set for it.
  if (s.released.count(h)) return false;
  s.queue.push_back(Message{h, msg, wParam, lParam});
  return true;
}

LRESULT SendMessage(HWND h, unsigned msg, WPARAM wParam, LPARAM lParam) {
  // The receiver is copied under the lock and called after it, because a window procedure that
  // posts or sends in turn would otherwise block on the mutex its own thread holds.
  Receiver r;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.receivers.find(h);
    if (it == s.receivers.end()) return 0;
    r = it->second;
  }
  return r.proc(r.context, Message{h, msg, wParam, lParam});
}

bool SetReceiver(HWND h, MessageProc proc, void* context) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (h == 0 || !s.windows.count(h)) return false;
  // Setting a receiver again replaces the former one; removing it leaves the queued messages in
  // place.
  if (proc)
    s.receivers[h] = Receiver{proc, context};
  else
    s.receivers.erase(h);
  return true;
}

int ProcessMessages() {
  State& s = S();
  int delivered = 0;
  for (;;) {
    Message m;
    Receiver r;
    {
      std::lock_guard lock(s.mutex);
      auto it = s.queue.begin();
      // Looks for the oldest message that has a receiver, from the front on every round because
      // the last call may have changed the queue. With messages for A, B, A queued and a receiver
      // for B only, B's is delivered and both of A's stay, in order.
      for (; it != s.queue.end(); ++it) {
        auto rec = s.receivers.find(it->hwnd);
        if (rec != s.receivers.end()) {
          r = rec->second;
          break;
        }
      }
      // Counts this call's own deliveries; a receiver that pumps gets the count of the inner run
      // itself.
      if (it == s.queue.end()) return delivered;
      m = *it;
      // Removed before the call, so a receiver that pumps again does not get the same message
      // twice.
      s.queue.erase(it);
    }
    // Unlocked: the receiver may post, send, pump or release windows.
    r.proc(r.context, m);
    ++delivered;
  }
}

std::vector<Message> TakeMessages(HWND h) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<Message> out;
  for (const Message& m : s.queue)
    if (m.hwnd == h) out.push_back(m);
  std::erase_if(s.queue, [h](const Message& m) { return m.hwnd == h; });
  return out;
}

std::vector<Message> PeekMessages(HWND h) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<Message> out;
  for (const Message& m : s.queue)
    if (m.hwnd == h) out.push_back(m);
  return out;
}

std::size_t PendingMessageCount() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

// ---- The current UI driver ------------------------------------------------

void SetUiDriverSlot(void* driver) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.uiDriver = driver;
}

void* UiDriverSlot() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.uiDriver;
}

// ---- The screen's mouse cursor ---------------------------------------------

void SetScreenCursor(int cursor) {
  State& s = S();
  CursorWatcher watcher = nullptr;
  void* context = nullptr;
  {
    std::lock_guard lock(s.mutex);
    // The new value is stored before the watcher is told, so a watcher that sets the same cursor
    // again stops here instead of recursing.
    if (s.cursor == cursor) return;
    s.cursor = cursor;
    watcher = s.cursorWatcher;
    context = s.cursorContext;
  }
  // Outside the lock: the watcher may read the cursor again.
  if (watcher) watcher(context, cursor);
}

int ScreenCursor() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.cursor;
}

void SetScreenCursorWatcher(CursorWatcher watcher, void* context) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.cursorWatcher = watcher;
  s.cursorContext = watcher ? context : nullptr;
}

// ---- System metrics -------------------------------------------------------

int GetSystemMetrics(int index) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.metrics.find(index);
  // Looks up with find, so that asking for an unknown metric does not add an entry.
  return it == s.metrics.end() ? 0 : it->second;
}

void SetSystemMetric(int index, int value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.metrics[index] = value;
}

// ---- In-process automation factories --------------------------------------

void RegisterFactory(WideView progId, DispatchFactory factory) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // An empty function removes the registration, so the map holds only factories that can be
  // called.
  if (factory)
    s.factories[FoldKey(progId)] = std::move(factory);
  else
    s.factories.erase(FoldKey(progId));
}

bool UnregisterFactory(WideView progId) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.factories.erase(FoldKey(progId)) != 0;
}

DispatchFactory FindFactory(WideView progId) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.factories.find(FoldKey(progId));
  // Returns a copy, so the caller runs the factory without the lock and a later unregistration
  // does not affect it.
  return it == s.factories.end() ? DispatchFactory() : it->second;
}

// ---- Programs and documents opened through the shell ----------------------

bool ShellExecuteEx(const ShellExecuteInfo& info) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // The request is recorded even when the outcome is set to failure.
  s.shellOpened.push_back(info);
  return s.shellSucceeds;
}

bool ShellExecute(HWND owner, WideView verb, WideView fileName, WideView parameters, WideView directory, int showCmd) {
  ShellExecuteInfo info;
  info.owner = owner;
  info.verb = WideString(verb);
  info.fileName = WideString(fileName);
  info.parameters = WideString(parameters);
  info.directory = WideString(directory);
  info.showCmd = showCmd;
  // The mask stays 0 here; a caller who needs one fills in the structure and calls ShellExecuteEx.
  return ShellExecuteEx(info);
}

std::vector<ShellExecuteInfo> ShellOpened() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.shellOpened;
}

void ClearShellOpened() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.shellOpened.clear();
}

void SetClipboardText(WideView text) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.clipboard = WideString(text);
}

WideString ClipboardText() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.clipboard;
}

void SetShellExecuteResult(bool succeeds) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.shellSucceeds = succeeds;
}

// ---- Beeps ----------------------------------------------------------------

void MessageBeep(unsigned kind) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.beeps.push_back(kind);
}

void Beep() { MessageBeep(MB_OK); }

int BeepCount() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.beeps.size());
}

std::vector<unsigned> Beeps() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.beeps;
}

void ClearBeeps() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.beeps.clear();
}

namespace {

TextSink SinkInto(std::u16string& out) {
  // A lambda without captures converts to the plain function pointer that TextSink needs; the
  // string travels as the context. The sink only points to the string, which must outlive it.
  return TextSink{[](void* ctx, const char16_t* text, std::size_t length) {
                    static_cast<std::u16string*>(ctx)->append(text, length);
                  },
                  &out};
}

}  // namespace

std::u16string WindowPicture(HWND h, WPARAM detail) {
  std::u16string out;
  TextSink sink = SinkInto(out);
  // The sink lives on this stack frame. That works because SendMessage returns only after the
  // receiver has run; a posted message would find the pointer dangling. Without a receiver nothing
  // is appended and the picture is empty.
  SendMessage(h, WM_PICTURE, detail, reinterpret_cast<LPARAM>(&sink));
  return out;
}

LRESULT SendTextRequest(HWND h, unsigned msg, std::u16string_view text, std::u16string& reply) {
  // The text is passed as pointer and length and need not end in a zero. The answer is appended,
  // so whatever reply already holds stays in front of it.
  TextRequest request{text.data(), text.size(), SinkInto(reply)};
  return SendMessage(h, msg, 0, reinterpret_cast<LPARAM>(&request));
}

}  // namespace plat::winsys
