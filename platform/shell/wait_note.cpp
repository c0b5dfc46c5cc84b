/*
 * Shows a non-modal box for as long as a wait lasts. The constructor builds it with the program's
 * name as title and a single button that has the Cancel role and the label the message boxes use.
 * A click, the box finishing or Escape all lead to cancel(), which calls the caller back only
 * once. The destructor cuts every connection first, so the box going away with the object never
 * counts as the user giving up.
 */
#include "platform/shell/wait_note.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/prompter.h"

namespace shell {
namespace {
// Texts stay CP1250 in this class and are converted to UTF-8 only when handed to Qt.
QString wait_note_text(const CString& text) { return QString::fromStdString(base::cp1250::to_utf8(text.str())); }
}  // namespace

WaitNote::WaitNote(const CString& text, std::function<void()> on_cancel)
    : box_(std::make_unique<QMessageBox>()), caption_(AfxGetAppName()), on_cancel_(std::move(on_cancel)) {
  box_->setWindowTitle(wait_note_text(caption_));
  box_->setIcon(QMessageBox::Information);
  framework::PromptButton buttons[3];
  // buttons[1] is the cancel entry of the OK/Cancel set. Only that one is added to the box, and
  // the copy shortcut lists only it.
  framework::message_box_buttons(MB_OKCANCEL, buttons);
  QPushButton* cancel = box_->addButton(wait_note_text(buttons[1].label), QMessageBox::RejectRole);
  box_->setDefaultButton(cancel);
  box_->setEscapeButton(cancel);
  QObject::connect(box_.get(), &QMessageBox::buttonClicked, [this](auto*) { this->cancel(); });
  // A click also finishes the dialog, so cancel() can be reached twice for one action. Its flag
  // makes the second call do nothing.
  QObject::connect(box_.get(), &QDialog::finished, [this](int) { this->cancel(); });
  auto* copy = new QShortcut(QKeySequence::Copy, box_.get());
  QObject::connect(copy, &QShortcut::activated, [this, shown = buttons[1]] {
    const CString copied = framework::message_box_copy_text(caption_, text_, std::span(&shown, 1));
    QGuiApplication::clipboard()->setText(wait_note_text(copied));
  });
  set_text(text);
  box_->setModal(false);
  box_->show();
  box_->raise();
  box_->activateWindow();
}

WaitNote::~WaitNote() {
  // The note goes without the user: that is no giving up.
  QObject::disconnect(box_.get(), nullptr, nullptr, nullptr);
}

void WaitNote::set_text(const CString& text) {
  // An empty text is always applied, so the constructor's first call sets the box even when the
  // text is empty.
  if (text == text_ && !text_.IsEmpty()) return;
  text_ = text;
  box_->setText(wait_note_text(text_));
}

void WaitNote::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  if (on_cancel_) on_cancel_();
}

}  // namespace shell
