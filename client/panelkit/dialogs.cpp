// Modal dialogs and message boxes.
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "client/api/ui_framework.h"
#include "client/panelkit/controls.h"
#include "client/panelkit/disposal.h"
#include "client/panelkit/layouts.h"
#include "platform/threads.h"

namespace panelkit {
namespace {

constexpr QMargins kBoxMargins(8, 10, 8, 6);

class Dialog final : public QDialog {
 public:
  using QDialog::QDialog;

  /// The first code stands. It may come before the dialog is shown.
  void End(int code) {
    if (!code_) code_ = code;
    hide();
  }
  const std::optional<int>& Code() const { return code_; }

 private:
  /// Escape asks as the close box does, so that the page may refuse.
  void reject() override { close(); }

  std::optional<int> code_;
};

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
  const auto icon = flags & MB_ICONINFORMATION ? QMessageBox::Information
                    : flags & MB_ICONERROR     ? QMessageBox::Critical
                                               : QMessageBox::NoIcon;
  // On the heap, because it goes with its owner.
  const QPointer box = new QMessageBox(icon, caption, {}, QMessageBox::Ok, owner);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setContentsMargins(kBoxMargins);
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  ok->setProperty("role", "primary");
  ok->style()->polish(ok);  // the style sheet has seen it without its role
  if (flags & MB_OKCANCEL) {
    // What has to be confirmed cannot be undone, so a stray Enter declines.
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
  }
  const bool confirmed = box->exec() == QMessageBox::Ok;
  delete box;
  return confirmed ? IDOK : IDCANCEL;
}

}  // namespace

QWidget* NewDialog(QWidget* parent) { return new Dialog(parent ? parent->window() : nullptr); }

}  // namespace panelkit

int CDialogHelper::DoModal(IUIEventPoint* eventPoint) {
  using namespace panelkit;
  const CComPtr<IUIEventPoint> page(eventPoint);
  const HandlerScope scope;
  const auto root = LoadLayout(layoutPath_, rootId_, parent_.get(), eventPoint);
  if (!root) return 0;

  const QPointer dialog = dynamic_cast<Dialog*>(root->Widget());
  if (dialog && !dialog->Code() && !root->IsDestroyed()) dialog->exec();
  const int code = dialog ? dialog->Code().value_or(IDCANCEL) : 0;
  root->Destroy();
  return code;
}

HRESULT CDialogHelper::EndDialog(IUIComponent* component, int code) {
  HRESULT result = E_INVALIDARG;
  CallOnUiThread([&] {
    const QWidget* widget = panelkit::LiveWidget(component);
    if (auto* dialog = widget ? dynamic_cast<panelkit::Dialog*>(widget->window()) : nullptr) {
      dialog->End(code);
      result = S_OK;
    }
  });
  return result;
}

int CUICallHelper::UIMessageBox(HWND owner, const CString& text, const CString& caption,
                                unsigned flags) {
  int button = IDCANCEL;
  CallOnUiThread([&] {
    const panelkit::HandlerScope scope;
    button = panelkit::ShowMessageBox(WidgetOf(owner), ToQString(text), ToQString(caption), flags);
  });
  return button;
}
