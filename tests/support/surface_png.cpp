/*
 * Turns a window's surface picture into PNG files or single pixel values, taking a fresh picture
 * on every call.
 */
#include "tests/support/surface_png.h"

#include <cstdlib>

#include "platform/base/temp_folder.h"
#include "platform/win/window_surface.h"

namespace lumo::test {

std::string png_path(const std::string& name) {
  const char* dir = std::getenv("LUMO_PNG_DIR");
  // With LUMO_PNG_DIR unset, the platform's temporary folder is used; "strip.png" then goes
  // straight under it.
  return (dir ? std::string(dir) : base::temp_folder()) + "/" + name;
}

bool save_surface_png(HWND h, const std::string& path, bool whole_window) {
  QImage image = win::window_surface(h, whole_window);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

bool save_window_png(HWND h, const std::string& path, bool whole_window) {
  QImage image = win::window_picture(h, whole_window);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

DWORD surface_pixel(HWND h, int x, int y, bool whole_window) {
  QImage image = win::window_surface(h, whole_window);
  // All ones cannot come from a real pixel, because the conversion below always leaves the top
  // byte zero.
  if (image.isNull() || !image.rect().contains(x, y)) return 0xFFFFFFFF;
  QRgb c = image.pixel(x, y);
  // Qt's red, green and blue go to the low, middle and high bytes: opaque red, 0xFFFF0000 in Qt,
  // becomes 0x000000FF.
  return DWORD(qRed(c)) | (DWORD(qGreen(c)) << 8) | (DWORD(qBlue(c)) << 16);
}

}  // namespace lumo::test
