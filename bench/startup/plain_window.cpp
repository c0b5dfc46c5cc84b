// The reference of the start-up benchmark: the toolkit alone. A plain window of the program's size
// at the program's place, white, with a few lines of text where the program's first sheet shows its
// act's heading, started and painted.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Page : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    QFont font("Liberation Sans", 14, QFont::Bold);
    painter.setFont(font);
    const char* const lines[] = {"Dz.U. z 1998 r. Nr 12, poz. 34", "USTAWA", "z dnia 14 stycznia 1998 r.",
                                 "o bibliotekach gminnych i czytelniach"};
    int y = 90;
    for (const char* line : lines) {
      painter.drawText(QRect(300, y, 460, 24), Qt::AlignHCenter, QString::fromUtf8(line));
      y += 24;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Page page;
  page.setGeometry(32, 32, 768, 575);
  page.show();
  return application.exec();
}
