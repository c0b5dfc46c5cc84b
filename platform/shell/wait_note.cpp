#include "platform/shell/wait_note.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/prompter.h"

namespace shell {
namespace {
QString wait_note_text(const CString& text) { return QString::fromStdString(base::cp1250::to_utf8(text.str())); }
}  // namespace

WaitNote::WaitNote(const CString& text) : box_(std::make_unique<QMessageBox>()) {
  const CString caption(AfxGetAppName());
  box_->setWindowTitle(wait_note_text(caption));
  box_->setText(wait_note_text(text));
  box_->setIcon(QMessageBox::Information);
  framework::PromptButton buttons[3];
  framework::message_box_buttons(MB_OKCANCEL, buttons);
  QPushButton* cancel = box_->addButton(wait_note_text(buttons[1].label), QMessageBox::RejectRole);
  box_->setDefaultButton(cancel);
  box_->setEscapeButton(cancel);
  QObject::connect(box_.get(), &QMessageBox::buttonClicked, [this](auto*) { cancelled_ = true; });
  QObject::connect(box_.get(), &QDialog::finished, [this](int) { cancelled_ = true; });
  auto* copy = new QShortcut(QKeySequence::Copy, box_.get());
  const CString copied = framework::message_box_copy_text(caption, text, std::span(&buttons[1], 1));
  QObject::connect(copy, &QShortcut::activated,
                   [copied] { QGuiApplication::clipboard()->setText(wait_note_text(copied)); });
  box_->setModal(false);
  box_->show();
  box_->raise();
  box_->activateWindow();
}

WaitNote::~WaitNote() = default;

void WaitNote::pump(int ms) {
  QElapsedTimer clock;
  clock.start();
  do QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  while (!cancelled_ && clock.elapsed() < ms);
}

}  // namespace shell
