#include "platform/shell/media_stream.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QThread>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include "platform/gdi/core/bitmap_api.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_api.h"

namespace shell {
namespace {

constexpr int kLoadWaitMs = 5000;
constexpr unsigned long kLoadPollMs = 2;

// A frame as a picture: packed RGB frames are read straight from their bytes; other formats
// (planar YUV) through Qt's conversion.
QImage PictureOf(QVideoFrame frame) {
  const QImage::Format packed = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
  if (packed != QImage::Format_Invalid && frame.map(QVideoFrame::ReadOnly)) {
    QImage picture = QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), packed)
                         .convertToFormat(QImage::Format_RGB32);
    frame.unmap();
    return picture;
  }
  return frame.toImage().convertToFormat(QImage::Format_RGB32);
}

class QtMediaStream : public MediaStream {
 public:
  QtMediaStream() {
    player_.setAudioOutput(&audio_);
    player_.setVideoSink(&sink_);
    // Frames may come from the decoder's thread: the sink itself is the context, so the picture is
    // taken and its window invalidated on the user-interface thread.
    QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
      if (!frame.isValid()) return;
      picture_ = PictureOf(frame);
      if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, FALSE);
    });
    QObject::connect(&player_, &QMediaPlayer::positionChanged, [this](qint64 position) {
      if (notify_ && position >= to_) finish(done_);
    });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
      if (notify_ && status == QMediaPlayer::EndOfMedia) finish(done_);
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error, const QString&) {
      if (notify_) finish(failed_);
    });
  }

  bool load(const std::string& path, OpenError& error) {
    // The player reads the file through an open file of its own: a file name handed over as a URL
    // reaches the decoders percent-encoded, and a name with a blank in it would not open.
    file_.setFileName(QString::fromUtf8(path.c_str()));
    if (!file_.open(QIODevice::ReadOnly)) {
      error = OpenError::not_found;
      return false;
    }
    player_.setSourceDevice(&file_, QUrl::fromLocalFile(file_.fileName()));
    // The player reports the loaded file through calls queued to itself; those alone are
    // delivered while waiting, never the program's input or window messages.
    QElapsedTimer waited;
    waited.start();
    while (player_.mediaStatus() == QMediaPlayer::LoadingMedia && player_.error() == QMediaPlayer::NoError &&
           waited.elapsed() < kLoadWaitMs) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
      if (player_.mediaStatus() == QMediaPlayer::LoadingMedia) QThread::msleep(kLoadPollMs);
    }
    if (player_.mediaStatus() != QMediaPlayer::LoadedMedia) {
      error = player_.error() == QMediaPlayer::FormatError ? OpenError::unsupported : OpenError::invalid;
      return false;
    }
    return true;
  }

  bool has_video() const override { return player_.hasVideo(); }
  bool has_audio() const override { return player_.hasAudio(); }
  int64_t duration_ms() const override { return player_.duration(); }
  int64_t position_ms() const override { return player_.position(); }
  SIZE video_size() const override {
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    return {size.width(), size.height()};
  }
  bool playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }

  void play(int64_t from, int64_t to, HWND notify, UINT message, WPARAM done, WPARAM failed, LPARAM lparam) override {
    notify_ = notify;
    message_ = message;
    done_ = done;
    failed_ = failed;
    lparam_ = lparam;
    to_ = to;
    if (player_.position() != from) player_.setPosition(from);
    player_.play();
  }
  void pause() override {
    notify_ = nullptr;
    player_.pause();
  }
  void stop() override {
    notify_ = nullptr;
    player_.pause();
  }
  void seek(int64_t ms) override { player_.setPosition(ms); }
  void set_muted(bool muted) override { audio_.setMuted(muted); }
  void set_picture_window(HWND window) override { window_ = window; }
  void draw(HDC dc, const RECT& area) override {
    if (picture_.isNull()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture_.width();
    info.bmiHeader.biHeight = -picture_.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, picture_.width(),
                  picture_.height(), picture_.constBits(), &info, DIB_RGB_COLORS, SRCCOPY);
  }

 private:
  void finish(WPARAM code) {
    HWND notify = notify_;
    notify_ = nullptr;
    player_.pause();
    PostMessage(notify, message_, code, lparam_);
  }

  QFile file_;  // before the player, which reads it until it goes
  QMediaPlayer player_;
  QAudioOutput audio_;
  QVideoSink sink_;
  QImage picture_;
  HWND window_ = nullptr;  // shows the pictures
  HWND notify_ = nullptr;
  UINT message_ = 0;
  WPARAM done_ = 0, failed_ = 0;
  LPARAM lparam_ = 0;
  int64_t to_ = 0;
};

}  // namespace

std::unique_ptr<MediaStream> MediaStream::open(const std::string& path, OpenError& error) {
  error = OpenError::none;
  // The media back end is chosen when the first player is made: the one built on the program's
  // own decoders, unless the user chose another (the other one needs a full set of system
  // plug-ins, which a desktop may lack).
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  if (!QFileInfo(QString::fromUtf8(path.c_str())).isFile()) {
    error = OpenError::not_found;
    return nullptr;
  }
  auto stream = std::make_unique<QtMediaStream>();
  if (!stream->load(path, error)) return nullptr;
  return stream;
}

}  // namespace shell
