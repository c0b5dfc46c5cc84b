// The platform's wave output on the silent sink: formats, header states, completion messages,
// reset and close.
#include <gtest/gtest.h>

#include <vector>

#include <QCoreApplication>

#include "platform/shell/wave_out.h"
#include "platform/win/message_queue.h"
#include "tests/support/gui_fixture.h"

namespace {

// Shared by every test through a function-local static, so SetUp clears it; it holds the lParam of
// each MM_WOM_DONE, which the tests compare with header addresses.
std::vector<LPARAM>& done_log() {
  static std::vector<LPARAM> log;
  return log;
}

// Logs only MM_WOM_DONE and passes every message on to DefWindowProc, so the window otherwise
// behaves as a plain window.
LRESULT Recorder(HWND h, UINT message, WPARAM w, LPARAM l) {
  if (message == MM_WOM_DONE) done_log().push_back(l);
  return DefWindowProc(h, message, w, l);
}

WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
  // Integer division truncates: 2 channels of 16 bits give 4, while 1 channel of 12 bits gives 1,
  // which the query rejects anyway.
  WORD align = WORD(channels * bits / 8);
  return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

class WaveOutTest : public lumo::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Set before any open, so results do not depend on the machine's audio device; the two device
    // tests turn it off and set it back to true.
    shell::set_silent_wave_output(true);
    done_log().clear();
    // The zero-sized hidden pop-up only serves as the CALLBACK_WINDOW target for completion
    // messages.
    window = CreateWindowEx(0, lumo::test::test_window_class("WaveOutRecorder", Recorder), "", WS_POPUP,
                            0, 0, 0, 0, nullptr, nullptr, nullptr);
  }
  HWND window = nullptr;
};

}  // namespace

TEST_F(WaveOutTest, AcceptsOnlyPlayablePcmFormats) {
  struct Case {
    WAVEFORMATEX format;
    MMRESULT result;
  } cases[] = {
      {Pcm(1, 11025, 8), MMSYSERR_NOERROR},  {Pcm(2, 44100, 16), MMSYSERR_NOERROR},
      {Pcm(3, 11025, 8), WAVERR_BADFORMAT},  {Pcm(1, 11025, 12), WAVERR_BADFORMAT},
      {Pcm(1, 4000, 8), WAVERR_BADFORMAT},   {Pcm(1, 96000, 16), WAVERR_BADFORMAT},
  };
  // A query with a null handle only checks the format; here 3 channels, 12 bits, 4000 Hz and 96000
  // Hz are refused.
  for (const Case& c : cases) EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &c.format, 0, 0, WAVE_FORMAT_QUERY), c.result);
  WAVEFORMATEX compressed = Pcm(1, 11025, 8);
  compressed.wFormatTag = 2;
  EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &compressed, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
  WAVEFORMATEX misaligned = Pcm(2, 11025, 16);
  // Pcm gives 4 for 2 channels of 16 bits, so 3 no longer matches channels times bytes per sample.
  misaligned.nBlockAlign = 3;
  EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &misaligned, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
  // Device 7 instead of WAVE_MAPPER is refused as a bad device, although the format itself is
  // accepted.
  EXPECT_EQ(waveOutOpen(nullptr, 7, &cases[0].format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_BADDEVICEID);
}

TEST_F(WaveOutTest, BuffersFinishInOrderAndAreReported) {
  WAVEFORMATEX format = Pcm(1, 11025, 8);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, UINT_PTR(window), 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  std::vector<char> bytes(64, char(0x80));
  // second copies first, so both headers share one buffer; dwFlags starts at 0, so neither is
  // prepared yet.
  WAVEHDR first{bytes.data(), 64, 0, 0, 0, 0, nullptr, 0}, second = first;
  EXPECT_EQ(waveOutWrite(out, &first, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
  ASSERT_EQ(waveOutPrepareHeader(out, &first, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutPrepareHeader(out, &second, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutWrite(out, &first, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutWrite(out, &second, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  // On the silent sink the buffer is done as soon as the write returns, but its message waits in
  // the queue until pump.
  EXPECT_TRUE(first.dwFlags & WHDR_DONE);
  pump();
  // Messages arrive in write order, each carrying its header's address.
  EXPECT_EQ(done_log(), (std::vector<LPARAM>{LPARAM(&first), LPARAM(&second)}));
  EXPECT_EQ(waveOutUnprepareHeader(out, &first, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  EXPECT_FALSE(first.dwFlags & WHDR_PREPARED);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
  // Once closed, the handle is refused by close, write and reset alike.
  EXPECT_EQ(waveOutClose(out), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutWrite(out, &second, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutReset(out), MMSYSERR_INVALHANDLE);
}

TEST_F(WaveOutTest, WithoutAnAudioDeviceNoOutputOpens) {
  shell::set_silent_wave_output(false);
  if (shell::wave_output_audible()) GTEST_SKIP() << "this machine has an audio device";
  // Nothing would sound: the caller is told, so that it can beep instead.
  WAVEFORMATEX format = Pcm(1, 11025, 8);
  HWAVEOUT out = nullptr;
  EXPECT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, UINT_PTR(window), 0, CALLBACK_WINDOW), MMSYSERR_NODRIVER);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NODRIVER);
  shell::set_silent_wave_output(true);
}

TEST_F(WaveOutTest, WithoutForcedSilenceABufferStillFinishes) {
  // Plays through the audio device when there is one (a few silent samples).
  shell::set_silent_wave_output(false);
  if (!shell::wave_output_audible()) GTEST_SKIP() << "no audio device on this machine";
  WAVEFORMATEX format = Pcm(1, 11025, 8);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, UINT_PTR(window), 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  // 110 one-byte mono samples at 11025 Hz last about a hundredth of a second; 0x80 is the midpoint
  // of unsigned 8-bit PCM, so they are silent.
  std::vector<char> bytes(110, char(0x80));
  WAVEHDR header{bytes.data(), 110, 0, 0, 0, 0, nullptr, 0};
  ASSERT_EQ(waveOutPrepareHeader(out, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutWrite(out, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  // At most 500 passes of about 10 ms each, so the wait lasts about five seconds and ends at the
  // first completion.
  for (int i = 0; i < 500 && done_log().empty(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    pump();
  }
  EXPECT_EQ(done_log(), (std::vector<LPARAM>{LPARAM(&header)}));
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
  shell::set_silent_wave_output(true);
}
