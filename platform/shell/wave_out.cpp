/*
 * Implements the wave-output calls on Qt audio. A process-wide table maps each handle from
 * waveOutOpen to an Output. An Output queues caller-owned WAVEHDR buffers and plays only the front
 * one, through a QBuffer over its bytes and a fresh QAudioSink. When that sink goes idle or stops,
 * played() marks the header done, posts MM_WOM_DONE to the window given at open and starts the
 * next buffer. When silence is forced or no device takes the format, every buffer finishes at
 * once. The prepare, write, unprepare and close calls keep WHDR_PREPARED and WHDR_INQUEUE in step
 * with that queue.
 */
#include "platform/shell/wave_out.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <deque>
#include <map>
#include <memory>

#include "platform/win/message_queue.h"

namespace {

// The block alignment must equal the bytes of one frame: 2 channels of 16 bits give 2 * 16 / 8 =
// 4.
bool format_supported(const WAVEFORMATEX* f) {
  return f && f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) && f->nSamplesPerSec >= 8000 &&
         f->nSamplesPerSec <= 48000 && f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

// 8-bit samples are taken as unsigned and 16-bit samples as signed. nAvgBytesPerSec and
// nBlockAlign play no part here.
QAudioFormat qt_format(const WAVEFORMATEX& f) {
  QAudioFormat format;
  format.setSampleRate(int(f.nSamplesPerSec));
  format.setChannelCount(f.nChannels);
  format.setSampleFormat(f.wBitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  return format;
}

// A switch shared by opening, playing and wave_output_audible. It is read at every call, so a
// change applies from the next buffer started.
bool& silent_flag() {
  static bool silent = false;
  return silent;
}

// One open output: its format, the window told of finished buffers and the buffers queued.
class Output {
 public:
  Output(HWAVEOUT handle, const WAVEFORMATEX& format, HWND window)
      : handle_(handle), format_(format), window_(window) {}
  ~Output() { stop_sink(); }

  // Only a write into an empty queue starts playback. Later buffers wait until played() moves the
  // queue on to them.
  void write(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    queue_.push_back(header);
    if (queue_.size() == 1) start_next();
  }
  // The sink stops before the queue is emptied, so no state signal arrives for a buffer already
  // taken off. Every queued header is still marked done and posted.
  void reset() {
    stop_sink();
    while (!queue_.empty()) finish_front();
  }
  bool busy() const { return !queue_.empty(); }

 private:
  // Keeps going until one buffer really starts. A run of buffers that cannot play all finish
  // inside this call.
  void start_next() {
    while (!queue_.empty()) {
      if (start_sink(queue_.front())) return;
      // No sound: the buffer is done at once.
      finish_front();
    }
  }
  // The device is looked up again for each buffer. If the device has gone since the open, later
  // buffers finish silently instead of failing.
  bool start_sink(WAVEHDR* header) {
    if (silent_flag()) return false;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = qt_format(format_);
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    bytes_ = std::make_unique<QBuffer>();
    bytes_->setData(header->lpData, qsizetype(header->dwBufferLength));
    bytes_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) played();
    });
    sink_->start(bytes_.get());
    // A sink that reports an error on start counts as no sound, and start_next then finishes the
    // buffer at once.
    return sink_->error() == QAudio::NoError;
  }
  // Returns at once when there is no current sink or nothing is queued.
  void played() {
    if (!sink_ || queue_.empty()) return;
    // Called from the sink's own signal: let it go after the signal returns.
    QAudioSink* finished = sink_.release();
    // Disconnected so that no later state change of the finished sink reaches this Output again.
    finished->disconnect();
    finished->deleteLater();
    bytes_.release()->deleteLater();
    finish_front();
    start_next();
  }
  // Disconnecting before stop() keeps the StoppedState that stop emits from running played() and
  // moving the queue on.
  void stop_sink() {
    if (sink_) {
      sink_->disconnect();
      sink_->stop();
      sink_.reset();
    }
    bytes_.reset();
  }
  // The notice is posted, not sent. The window handles MM_WOM_DONE from its own loop after write
  // or reset has returned, and by then the header's flags are final.
  void finish_front() {
    WAVEHDR* header = queue_.front();
    queue_.pop_front();
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    if (window_) PostMessage(window_, MM_WOM_DONE, WPARAM(handle_), LPARAM(header));
  }

  HWAVEOUT handle_;
  WAVEFORMATEX format_;
  HWND window_;
  std::deque<WAVEHDR*> queue_;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QBuffer> bytes_;
};

// Owns every open Output until waveOutClose erases its entry. The function-local static exists
// from its first use.
std::map<HWAVEOUT, std::unique_ptr<Output>>& outputs() {
  static std::map<HWAVEOUT, std::unique_ptr<Output>> table;
  return table;
}

Output* output_of(HWAVEOUT h) {
  auto found = outputs().find(h);
  return found == outputs().end() ? nullptr : found->second.get();
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* out, UINT device, const WAVEFORMATEX* format, UINT_PTR callback,
                     UINT_PTR, DWORD flags) {
  // Only the default device exists: WAVE_MAPPER or device 0.
  if (device != WAVE_MAPPER && device != 0) return MMSYSERR_BADDEVICEID;
  if (!format_supported(format)) return WAVERR_BADFORMAT;
  // Unless silence is forced the sound goes to the audio device; without one there is no output
  // to open, and the caller learns it (and may beep instead).
  if (!silent_flag()) {
    const QAudioDevice audio = QMediaDevices::defaultAudioOutput();
    if (audio.isNull()) return MMSYSERR_NODRIVER;
    if (!audio.isFormatSupported(qt_format(*format))) return WAVERR_BADFORMAT;
  }
  // A query checks only the format and the device. It touches neither `out` nor the table.
  if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOERROR;
  if (!out) return MMSYSERR_INVALPARAM;
  // Handles are numbers that are never reused.
  static std::uintptr_t next = 0x5A00;
  HWAVEOUT handle = reinterpret_cast<HWAVEOUT>(++next);
  // Only a window callback is honoured. With any other flag the output reports finished buffers to
  // no one.
  HWND window = (flags & CALLBACK_WINDOW) ? reinterpret_cast<HWND>(callback) : nullptr;
  outputs()[handle] = std::make_unique<Output>(handle, *format, window);
  *out = handle;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT out, WAVEHDR* header, UINT size) {
  if (!output_of(out)) return MMSYSERR_INVALHANDLE;
  // A header may lack data only when its length is zero.
  if (!header || size < sizeof(WAVEHDR) || (!header->lpData && header->dwBufferLength))
    return MMSYSERR_INVALPARAM;
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT out, WAVEHDR* header, UINT size) {
  if (!output_of(out)) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  // A queued header stays prepared until it comes back done or is reset.
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT out, WAVEHDR* header, UINT size) {
  Output* o = output_of(out);
  if (!o) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  // A header already in the queue cannot be written again until it has been reported done.
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  o->write(header);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT out) {
  Output* o = output_of(out);
  if (!o) return MMSYSERR_INVALHANDLE;
  o->reset();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT out) {
  Output* o = output_of(out);
  if (!o) return MMSYSERR_INVALHANDLE;
  // waveOutReset empties the queue, so a close after it succeeds.
  if (o->busy()) return WAVERR_STILLPLAYING;
  outputs().erase(out);
  return MMSYSERR_NOERROR;
}

namespace shell {

void set_silent_wave_output(bool silent) { silent_flag() = silent; }

// Reports what opening would meet: forced silence, or no default output device.
bool wave_output_audible() {
  return !silent_flag() && !QMediaDevices::defaultAudioOutput().isNull();
}

}  // namespace shell
