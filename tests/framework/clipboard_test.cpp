// Clipboard round trips of text, RTF, a program format and a bitmap; drag and drop between two
// windows of the program.
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <cstring>

#include "platform/base/cp1250.h"

#include "platform/shell/clipboard.h"
#include "platform/shell/drag_drop.h"
#include "platform/win/virtual_keys.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/synthetic_input.h"

namespace lumo::test {
namespace {

// Tests the shell's clipboard and drag-and-drop layer through its Windows-style calls and check
// what reaches the Qt system clipboard. Each clipboard test opens the clipboard, empties it, sets
// formats and closes it before reading back, because writing while closed fails and a second open
// fails. The program's text is code page 1250 with CR LF line ends, while the system clipboard
// holds UTF-8 with LF. bytes_of copies a string's bytes without a terminating zero, so tests add
// the zero where text reads return one. Drag and drop runs over real child windows driven by
// synthetic mouse input, and RecordingTarget logs each drop callback in order.
std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Adds nothing to FrameworkTest; it only groups the clipboard tests under one name.
class ClipboardTest : public FrameworkTest {};

TEST_F(ClipboardTest, RegisteredFormatsHaveStableNumbers) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  UINT topic = RegisterClipboardFormat("Topic Info");
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_GE(topic, 0xC000u);
  EXPECT_NE(rtf, topic);
  // Names match regardless of case, so a differently cased name gets the same number.
  EXPECT_EQ(RegisterClipboardFormat("rich text FORMAT"), rtf);
  // An empty name registers nothing and yields 0.
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  char name[32];
  // The result is the name's length without the terminating zero: "Topic Info" has 10 characters.
  EXPECT_EQ(GetClipboardFormatName(topic, name, sizeof name), 10);
  EXPECT_STREQ(name, "Topic Info");
  EXPECT_EQ(shell::mime_type_of(rtf), "text/rtf");
  EXPECT_EQ(shell::mime_type_of(CF_TEXT), "text/plain");
}

TEST_F(ClipboardTest, TextRtfAndProgramFormatsRoundTrip) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  UINT topic = RegisterClipboardFormat("Topic Info");
  std::string text = base::cp1250::from_utf8("Dz.U. z 2001 r. — zażółć");
  std::string rich = "{\\rtf1\\ansi Art. 1}";
  // The zero and 0xFF bytes show that a program format carries arbitrary binary data and is not
  // cut at a zero.
  std::vector<uint8_t> info = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x10};
  // The clipboard is not open yet, so the write fails and stores nothing.
  EXPECT_FALSE(SetClipboardData(CF_TEXT, bytes_of(text)));  // not open
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard is already open, so a second open fails.
  EXPECT_FALSE(OpenClipboard(nullptr));
  EmptyClipboard();
  // CF_TEXT is stored with an explicit zero terminator, and the read keeps exactly one zero at the
  // end.
  std::vector<uint8_t> with_zero = bytes_of(text);
  with_zero.push_back(0);
  EXPECT_TRUE(SetClipboardData(CF_TEXT, with_zero));
  EXPECT_TRUE(SetClipboardData(rtf, bytes_of(rich)));
  EXPECT_TRUE(SetClipboardData(topic, info));
  ASSERT_TRUE(CloseClipboard());

  std::vector<uint8_t> got = GetClipboardData(CF_TEXT);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), 0);
  EXPECT_EQ(std::string(got.begin(), got.end() - 1), text);
  EXPECT_EQ(GetClipboardData(rtf), bytes_of(rich));
  EXPECT_EQ(GetClipboardData(topic), info);
  EXPECT_TRUE(IsClipboardFormatAvailable(topic));
  // The system clipboard sees the text as UTF-8 and the RTF under its MIME type.
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The system clipboard holds the UTF-8 form of the code page 1250 bytes.
  EXPECT_EQ(mime->text().toStdString(), base::cp1250::to_utf8(text));
  EXPECT_EQ(mime->data("text/rtf").toStdString(), rich);

  // Emptying takes every format away.
  OpenClipboard(nullptr);
  EmptyClipboard();
  // After EmptyClipboard only "x" is set, so the RTF and topic data written earlier must be gone.
  SetClipboardData(CF_TEXT, bytes_of("x"));
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(topic));
  EXPECT_TRUE(GetClipboardData(rtf).empty());
}

TEST_F(ClipboardTest, Utf8TextTravelsBesideTheProgramsText) {
  const std::string utf8 = "Ustawa z dnia 5 marca 2001 r. — zażółć gęślą jaźń";
  // The Polish letters and the dash make the code page 1250 bytes differ from the UTF-8 bytes.
  const std::string cp1250 = base::cp1250::from_utf8(utf8);
  std::vector<uint8_t> utf8_with_zero = bytes_of(utf8);
  utf8_with_zero.push_back(0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, bytes_of(cp1250));
  // Here CF_UNICODETEXT carries UTF-8 bytes, not two-byte characters.
  SetClipboardData(CF_UNICODETEXT, utf8_with_zero);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), utf8_with_zero);
  const std::vector<uint8_t> text = GetClipboardData(CF_TEXT);
  ASSERT_FALSE(text.empty());
  // CF_TEXT was stored without a zero but is read back with one, so the slice drops the last byte.
  EXPECT_EQ(std::string(text.begin(), text.end() - 1), cp1250);
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // Both the charset-tagged MIME entry and plain text carry the UTF-8 form.
  EXPECT_EQ(mime->data("text/plain;charset=utf-8").toStdString(), utf8);
  EXPECT_EQ(mime->text().toStdString(), utf8);

  // UTF-8 text alone is also the program's text; the program's text alone is read as UTF-8.
  OpenClipboard(nullptr);
  EmptyClipboard();
  // Only UTF-8 is set, without a zero; CF_TEXT is produced by converting it to code page 1250 and
  // ends with a zero.
  SetClipboardData(CF_UNICODETEXT, bytes_of(utf8));
  CloseClipboard();
  const std::vector<uint8_t> converted = GetClipboardData(CF_TEXT);
  ASSERT_FALSE(converted.empty());
  EXPECT_EQ(std::string(converted.begin(), converted.end() - 1), cp1250);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_TEXT, bytes_of(cp1250));
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // The reverse conversion also ends with a zero, so the result equals utf8_with_zero.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), utf8_with_zero);
}

// The program's texts end their lines with CR LF; on the system clipboard lines end with LF alone,
// and text from there comes back with CR LF.
TEST_F(ClipboardTest, LinesEndWithALineFeedOnTheSystemClipboard) {
  // The two CR LF pairs in a row make an empty line, which appears as "\n\n" on the system
  // clipboard.
  const std::string lines = base::cp1250::from_utf8("Art. 1.\r\nUstawa określa\r\n\r\nArt. 2.");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, bytes_of(lines));
  CloseClipboard();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text().toStdString(), "Art. 1.\nUstawa określa\n\nArt. 2.");
  std::vector<uint8_t> back = bytes_of(lines);
  back.push_back(0);
  // The program reads back its own CR LF bytes plus a zero, not the LF form.
  EXPECT_EQ(GetClipboardData(CF_TEXT), back);

  // setMimeData hands ownership of this object to the Qt clipboard.
  auto* other = new QMimeData;
  other->setText(QString::fromUtf8("pierwszy\ndrugi\r\ntrzeci"));
  QApplication::clipboard()->setMimeData(other);
  const std::vector<uint8_t> read = GetClipboardData(CF_TEXT);
  ASSERT_FALSE(read.empty());
  // The bare LF becomes CR LF, and the existing CR LF after "drugi" is not doubled.
  EXPECT_EQ(std::string(read.begin(), read.end() - 1), "pierwszy\r\ndrugi\r\ntrzeci");
  const std::vector<uint8_t> wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_FALSE(wide.empty());
  // The CF_UNICODETEXT read gets the same CR LF form; the text is all ASCII, so its bytes match.
  EXPECT_EQ(std::string(wide.begin(), wide.end() - 1), "pierwszy\r\ndrugi\r\ntrzeci");
}

TEST_F(ClipboardTest, DeviceIndependentBitmapRoundTrips) {
  // A 2 x 1 picture of 24 bits: header, then one row of 6 bytes padded to 8.
  std::vector<uint8_t> dib(40 + 8, 0);
  // Writes a 32-bit value at a byte offset into the header.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&dib[at], &v, 4); };
  // Header size 40, width 2 and height 1 go at offsets 0, 4 and 8.
  put32(0, 40);
  put32(4, 2);
  put32(8, 1);
  // Offset 12 is the plane count and offset 14 the bits per pixel; the remaining zeros mean no
  // compression.
  dib[12] = 1;
  dib[14] = 24;
  const uint8_t row[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, green (blue-green-red order)
  std::memcpy(&dib[40], row, 8);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_DIB, dib);
  CloseClipboard();
  // The DIB bytes come back unchanged.
  EXPECT_EQ(GetClipboardData(CF_DIB), dib);
  QImage image;
  // The system clipboard offers the picture as a BMP file under image/bmp.
  ASSERT_TRUE(image.loadFromData(QApplication::clipboard()->mimeData()->data("image/bmp"), "BMP"));
  // Pixel 0 is stored as 0, 0, 255 in blue-green-red order, which is red.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 255, 0));
}

// A window that starts a drag of a topic reference when pressed.
class DragSource : public CWnd {
 public:
  // Holds the effect returned by DoDragDrop; it stays DROPEFFECT_NONE until a drag has ended.
  DROPEFFECT result = DROPEFFECT_NONE;
  afx_msg void OnLButtonDown(UINT, CPoint) {
    COleDataSource source;
    std::vector<uint8_t> info = {1, 2, 3};
    source.CacheData(RegisterClipboardFormat("Topic Info"), info);
    // Offers both copy and move; the target's answer decides which one is returned.
    result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
  }
  DECLARE_MESSAGE_MAP()
};

// Routes WM_LBUTTONDOWN to OnLButtonDown.
BEGIN_MESSAGE_MAP(DragSource, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class RecordingTarget : public COleDropTarget {
 public:
  // Records callback names in order, so the test can check that the first is "enter" and the last
  // is "drop copy".
  std::vector<std::string> events;
  std::vector<uint8_t> dropped;
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint) override {
    events.push_back("over");
    // Refuses the drop when the topic format is absent.
    if (!data->IsDataAvailable(RegisterClipboardFormat("Topic Info"))) return DROPEFFECT_NONE;
    // Ctrl chooses copy; otherwise the effect is move.
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  // Logs "enter" and then delegates, so the effect is chosen as in OnDragOver, which adds "over"
  // to the log.
  DROPEFFECT OnDragEnter(CWnd* w, COleDataObject* data, DWORD keys, CPoint p) override {
    events.push_back("enter");
    return OnDragOver(w, data, keys, p);
  }
  void OnDragLeave(CWnd*) override { events.push_back("leave"); }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    events.push_back(effect == DROPEFFECT_COPY ? "drop copy" : "drop move");
    dropped = data->GetData(RegisterClipboardFormat("Topic Info"));
    // The point is in the sink's client coordinates and matches the release position.
    EXPECT_TRUE(point == CPoint(20, 15)) << point.x << "," << point.y;
    return TRUE;
  }
};

TEST_F(ClipboardTest, DragAndDropBetweenWindowsOfTheProgram) {
  CWnd top;
  // The popup hosts both children: the source at x 0 to 100 and the sink at x 200 to 300.
  ASSERT_TRUE(top.CreateEx(0, nullptr, "Okno", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
  DragSource source;
  ASSERT_TRUE(source.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
  CWnd sink;
  ASSERT_TRUE(sink.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 300, 100), &top, 2));
  RecordingTarget target;
  // Registering makes the sink a drop target.
  ASSERT_TRUE(target.Register(&sink));
  // Lets the creation messages be handled before input arrives.
  pump();
  // Press on the source, move over the sink and release there with Ctrl held: a copy.
  mouse_down(screen_point(source.m_hWnd, POINT{10, 10}));
  when_captured([&] {
    mouse_move(screen_point(source.m_hWnd, POINT{50, 10}));
    mouse_move(screen_point(sink.m_hWnd, POINT{10, 10}));
    // Ctrl is held on the last move and on the release, so OnDragOver answers copy.
    mouse_move(screen_point(sink.m_hWnd, POINT{20, 15}), win::KeyModifiers{.control = true});
    mouse_up(screen_point(sink.m_hWnd, POINT{20, 15}), win::MouseButton::left, win::KeyModifiers{.control = true});
  });
  pump();
  EXPECT_EQ(source.result, DROPEFFECT_COPY);
  EXPECT_EQ(target.dropped, (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_FALSE(target.events.empty());
  EXPECT_EQ(target.events.front(), "enter");
  EXPECT_EQ(target.events.back(), "drop copy");
  // After the drop, no window keeps mouse capture.
  EXPECT_EQ(GetCapture(), nullptr);
  // Unregisters the target before the sink and target are destroyed at the end of scope.
  target.Revoke();
}

TEST(DropEffect, KeysChooseAmongTheAllowedEffects) {
  // With no keys and both effects allowed, move is chosen.
  EXPECT_EQ(shell::effect_for_keys(0, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
  // Only copy is allowed, so copy is used even without Ctrl.
  EXPECT_EQ(shell::effect_for_keys(0, DROPEFFECT_COPY), DROPEFFECT_COPY);
  EXPECT_EQ(shell::effect_for_keys(MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
  // Shift alone asks for move, which is not allowed, so the result is none.
  EXPECT_EQ(shell::effect_for_keys(MK_SHIFT, DROPEFFECT_COPY), DROPEFFECT_NONE);
  // Ctrl with Shift asks for link, which is allowed.
  EXPECT_EQ(shell::effect_for_keys(MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK | DROPEFFECT_COPY), DROPEFFECT_LINK);
}

}  // namespace
}  // namespace lumo::test
