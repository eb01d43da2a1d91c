#include "platform/winsys/WinSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace plat;
using namespace plat::winsys;

namespace {

// A window stand-in whose receiver writes "<name>:<msg>" into a shared log
// and may run an extra action on a message.
struct Window {
  std::string name;
  std::vector<std::string>* log;
  std::function<void(const Message&)> onMessage;
  // Initialised before the constructor body, so the handle exists when the receiver is set.
  HWND h = AllocateHandle();

  Window(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {
    // The receiver keeps this address as its context, so a Window must stay where it was built.
    SetReceiver(h, &Window::Proc, this);
  }
  // Once the handle is released, no message can reach the destroyed object.
  ~Window() { ReleaseHandle(h); }

  static LRESULT Proc(void* context, const Message& m) {
    auto* self = static_cast<Window*>(context);
    self->log->push_back(self->name + ":" + std::to_string(m.message));
    if (self->onMessage) self->onMessage(m);
    // Ten times wParam lets a sender see that the answer came from here.
    return static_cast<LRESULT>(m.wParam) * 10;
  }
};

// Handles live in one table for the whole process: each test releases what
// it allocates.
class MessageQueueTest : public ::testing::Test {
 protected:
  // The windows are locals of the test bodies, so the log they point to outlives them.
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(MessageQueueTest, DeliversToReceiversOldestFirst) {
  Window a("a", &log_), b("b", &log_);
  EXPECT_TRUE(PostMessage(a.h, 1));
  EXPECT_TRUE(PostMessage(b.h, 2));
  EXPECT_TRUE(PostMessage(a.h, 3, 4, -5));
  EXPECT_EQ(ProcessMessages(), 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:1", "b:2", "a:3"}));
  EXPECT_EQ(ProcessMessages(), 0);
}

TEST_F(MessageQueueTest, MessagesWithoutReceiverStayQueuedForTheHost) {
  Window form("form", &log_);
  // No receiver is set for this handle, so pumping leaves its messages in the queue.
  const HWND host = AllocateHandle();  // the host reads its own messages
  PostMessage(host, 1027, 7);
  PostMessage(form.h, 1912);
  PostMessage(host, 1027, 8, 9);
  // Only the form's message counts as delivered; the host's two stay, in their order.
  EXPECT_EQ(ProcessMessages(), 1);
  EXPECT_EQ(log_, std::vector<std::string>{"form:1912"});

  const std::vector<Message> expected = {{host, 1027, 7, 0}, {host, 1027, 8, 9}};
  // Peeking leaves the messages in place, so taking them next gives the same list and empties it.
  EXPECT_EQ(PeekMessages(host), expected);
  EXPECT_EQ(TakeMessages(host), expected);
  EXPECT_TRUE(PeekMessages(host).empty());
  EXPECT_TRUE(TakeMessages(host).empty());
  ReleaseHandle(host);
}

TEST_F(MessageQueueTest, ReceiverMayPostAndPumpAgainWithoutBreakingTheOrder) {
  Window a("a", &log_), b("b", &log_);
  // The outer pump delivers 1, whose action queues 4 behind 2 and 3. The nested pump then delivers
  // 2, 3 and 4, and the outer one finds nothing left. Without the check for message 1, message 3
  // would post and pump again.
  a.onMessage = [&](const Message& m) {
    if (m.message != 1) return;
    PostMessage(b.h, 4);  // behind everything already queued
    ProcessMessages();    // a nested pump, as a modal window runs one
  };
  PostMessage(a.h, 1);
  PostMessage(b.h, 2);
  PostMessage(a.h, 3);
  ProcessMessages();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:1", "b:2", "a:3", "b:4"}));
  EXPECT_EQ(PendingMessageCount(), 0u);
}

TEST_F(MessageQueueTest, MessagesPostedDuringDeliveryAreDeliveredInTheSameRun) {
  Window a("a", &log_);
  a.onMessage = [&](const Message& m) {
    // 1 posts 2 and 2 posts 3, where the chain ends; one run therefore counts three deliveries.
    if (m.message < 3) PostMessage(a.h, m.message + 1);
  };
  PostMessage(a.h, 1);
  EXPECT_EQ(ProcessMessages(), 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:1", "a:2", "a:3"}));
}

TEST_F(MessageQueueTest, ReleasedWindowGetsNothingMoreEvenWhenReleasedDuringDelivery) {
  Window a("a", &log_);
  auto b = std::make_unique<Window>("b", &log_);
  // Kept apart because the object that holds the handle is destroyed during the delivery.
  const HWND bh = b->h;
  a.onMessage = [&](const Message&) { b.reset(); };  // a closes b; b's object is gone
  PostMessage(a.h, 1);
  PostMessage(bh, 2);
  ProcessMessages();
  // Message 2 was already queued for b, yet it is dropped with the handle.
  EXPECT_EQ(log_, std::vector<std::string>{"a:1"});
  EXPECT_FALSE(IsWindow(bh));
  EXPECT_FALSE(PostMessage(bh, 3));
  EXPECT_EQ(SendMessage(bh, 4), 0);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_TRUE(PeekMessages(bh).empty());
  EXPECT_FALSE(SetReceiver(bh, &Window::Proc, &a));
}

TEST_F(MessageQueueTest, HandleZeroIsNeverAWindow) {
  EXPECT_FALSE(IsWindow(0));
  EXPECT_FALSE(PostMessage(0, 1027));
  EXPECT_FALSE(ReserveHandle(0));
  EXPECT_FALSE(SetReceiver(0, &Window::Proc, this));
  EXPECT_EQ(SendMessage(0, 1), 0);
  EXPECT_TRUE(PeekMessages(0).empty());
}

TEST_F(MessageQueueTest, SendMessageCallsTheReceiverAtOnce) {
  Window a("a", &log_);
  PostMessage(a.h, 1);
  // The sent message overtakes the one posted before it and returns 4 * 10 = 40; the posted one is
  // still waiting.
  EXPECT_EQ(SendMessage(a.h, 2026, 4), 40);
  EXPECT_EQ(log_, std::vector<std::string>{"a:2026"});
  EXPECT_EQ(PeekMessages(a.h).size(), 1u);
  const HWND silent = AllocateHandle();
  // Without a receiver the answer is 0.
  EXPECT_EQ(SendMessage(silent, 2026, 4), 0);
  ReleaseHandle(silent);
  ProcessMessages();
}

TEST_F(MessageQueueTest, AWindowPictureSaysHowMuchItAsksForAndCollectsWhatTheWindowWrites) {
  Window a("a", &log_);
  a.onMessage = [](const Message& m) {
    // lParam carries the address of the sink that collects the text, and wParam says how much is
    // wanted.
    const auto* sink = reinterpret_cast<const TextSink*>(m.lParam);
    const std::u16string text = m.wParam == PICTURE_FULL ? u"every component\n" : u"what is seen\n";
    // Writing in two pieces, 5 characters and then the rest, shows that the sink appends and does
    // not replace.
    sink->append(sink->context, text.data(), 5);
    sink->append(sink->context, text.data() + 5, text.size() - 5);
  };
  // Without a second argument the picture is the compact one.
  EXPECT_EQ(WindowPicture(a.h), u"what is seen\n");
  EXPECT_EQ(WindowPicture(a.h, PICTURE_COMPACT), u"what is seen\n");
  EXPECT_EQ(WindowPicture(a.h, PICTURE_FULL), u"every component\n");
  EXPECT_EQ(log_, std::vector<std::string>(3, "a:" + std::to_string(WM_PICTURE)));
  // Nobody draws for a handle without a window.
  EXPECT_EQ(WindowPicture(0, PICTURE_FULL), u"");
}

TEST_F(MessageQueueTest, RemovedReceiverLeavesMessagesQueued) {
  Window a("a", &log_);
  // A null receiver detaches the window but leaves its handle valid, so messages can still be
  // posted and wait for the next receiver.
  EXPECT_TRUE(SetReceiver(a.h, nullptr, nullptr));
  PostMessage(a.h, 5);
  EXPECT_EQ(ProcessMessages(), 0);
  EXPECT_TRUE(SetReceiver(a.h, &Window::Proc, &a));
  EXPECT_EQ(ProcessMessages(), 1);
  EXPECT_EQ(log_, std::vector<std::string>{"a:5"});
}

TEST(WindowHandles, AllocatedHandlesAreDistinctAndNeverReused) {
  std::vector<HWND> handles;
  for (int i = 0; i < 50; ++i) handles.push_back(AllocateHandle());
  for (HWND h : handles) {
    EXPECT_NE(h, 0);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(std::count(handles.begin(), handles.end(), h), 1);
    ReleaseHandle(h);
    EXPECT_FALSE(IsWindow(h));
  }
  const HWND next = AllocateHandle();
  // All 50 handles have been released by now, and the new one still matches none of them.
  EXPECT_EQ(std::count(handles.begin(), handles.end(), next), 0);
  ReleaseHandle(next);
}

TEST(WindowHandles, HostReservesItsMainWindowOnce) {
  const HWND mine = 424242;
  // The test needs a number that is not in use yet, otherwise the reservation below would fail.
  ASSERT_FALSE(IsWindow(mine));
  EXPECT_TRUE(ReserveHandle(mine));
  EXPECT_TRUE(IsWindow(mine));
  EXPECT_FALSE(ReserveHandle(mine));
  ReleaseHandle(mine);
  EXPECT_FALSE(IsWindow(mine));
}

TEST(Factories, ProgIdsCompareWithoutRegardToCaseAndCanBeReplacedOrRemoved) {
  int which = 0;
  // The factory captures a local by reference, so it must be replaced or removed before the test
  // ends.
  RegisterFactory(u"KVUtils.Class1", [&which] {
    which = 1;
    return DispatchPtr();
  });
  ASSERT_TRUE(FindFactory(u"kvutils.CLASS1"));
  FindFactory(u"KVUTILS.class1")();
  EXPECT_EQ(which, 1);

  RegisterFactory(u"kvutils.class1", [&which] {
    which = 2;
    return DispatchPtr();
  });
  // Registering the same ProgID in another case replaces the factory, so which becomes 2.
  FindFactory(u"KVUtils.Class1")();
  EXPECT_EQ(which, 2);

  EXPECT_TRUE(UnregisterFactory(u"KVUTILS.CLASS1"));
  EXPECT_FALSE(FindFactory(u"KVUtils.Class1"));
  // Nothing is left to remove, so the second call answers false.
  EXPECT_FALSE(UnregisterFactory(u"KVUtils.Class1"));

  RegisterFactory(u"Other.Class1", [] { return DispatchPtr(); });
  RegisterFactory(u"Other.Class1", DispatchFactory());  // an empty function removes
  EXPECT_FALSE(FindFactory(u"Other.Class1"));
}

TEST(ShellRecorder, RecordsEveryRequestInOrderAndAnswersTheSetOutcome) {
  ClearShellOpened();
  EXPECT_TRUE(ShellExecute(77, u"Open", u"C:\\ERP\\C_zqbin\\Brevil.exe", u"VORI06", u"", SW_SHOWNORMAL));
  ShellExecuteInfo props;
  props.verb = u"properties";
  props.mask = SEE_MASK_INVOKEIDLIST;
  props.fileName = u"/opt/erp/vori06c.so";
  EXPECT_TRUE(ShellExecuteEx(props));
  // The outcome changes only the answer: the refused request is still recorded as the third.
  SetShellExecuteResult(false);
  EXPECT_FALSE(ShellExecute(0, u"open", u"https://example.test/faq", u"", u"", SW_SHOWNORMAL));
  // The outcome stays set for the process, so it is put back for later tests.
  SetShellExecuteResult(true);

  const std::vector<ShellExecuteInfo> opened = ShellOpened();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0],
            (ShellExecuteInfo{77, 0, u"Open", u"C:\\ERP\\C_zqbin\\Brevil.exe", u"VORI06", u"", SW_SHOWNORMAL}));
  EXPECT_EQ(opened[1], props);
  EXPECT_EQ(opened[2].fileName, u"https://example.test/faq");
  ClearShellOpened();
  EXPECT_TRUE(ShellOpened().empty());
}

TEST(BeepRecorder, CountsBeepsWithTheirKinds) {
  ClearBeeps();
  Beep();
  Beep();
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(BeepCount(), 3);
  // A plain beep is recorded as MB_OK.
  EXPECT_EQ(Beeps(), (std::vector<unsigned>{MB_OK, MB_OK, MB_ICONEXCLAMATION}));
  ClearBeeps();
  EXPECT_EQ(BeepCount(), 0);
}
