/*
 * Wraps labels and line edits as components whose Caption is the text they show, where the base
 * class would use the window title. Other properties and commands pass on to the base. An edit
 * also turns Qt's signals for text and focus into command events, and remembers the focus it last
 * reported, which decides where a new caption leaves the cursor.
 */
#include <QApplication>

#include "client/panelkit/controls.h"

namespace panelkit {
namespace {

class Label final : public Control<QLabel> {
 public:
  explicit Label(QLabel* label) : Control(label) { label->setTextFormat(Qt::PlainText); }

 private:
  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"Caption") return Control::OnGetProperty(name, value);
    value = ToCString(Typed().text());
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name != L"Caption") return Control::OnSetProperty(name, value);
    Typed().setText(TextOf(value));
    return S_OK;
  }
};

class Edit final : public Control<QLineEdit> {
 public:
  explicit Edit(QLineEdit* edit) : Control(edit) {
    QObject::connect(edit, &QLineEdit::textChanged,
                     [this] { RaiseCommand(CommandEvent::Code::kChange); });
    // The signal comes from the application, which outlives the edit. With `edit` as the context,
    // the connection ends when the edit is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, edit,
                     [this](QWidget*, QWidget* now) { OnFocusMoved(now); });
  }

 private:
  /// Only moves within the edit's window count. Were a message box to take the focus from the edit,
  /// one that answers the loss of the focus would open again and again.
  void OnFocusMoved(const QWidget* now) {
    // `now` is null when the whole application loses the focus.
    if (IsDestroyed() || !now || now->window() != Widget()->window()) return;
    const bool focused = now == Widget();
    // Stores the new state and compares the old one, so a move between two other controls (false
    // to false) raises nothing.
    if (std::exchange(focused_, focused) == focused) return;
    if (focused) {
      // An edit that loses the focus because it was hidden or disabled raises no event, though
      // `focused_` is already false by then.
      RaiseCommand(CommandEvent::Code::kSetFocus);
    } else if (Widget()->isVisible() && Widget()->isEnabled()) {
      RaiseCommand(CommandEvent::Code::kKillFocus);
    }
  }

  HRESULT OnCommand(UICommand command, IXParam& param) override {
    if (command == UICommand::kEditSetFocus) {
      Typed().setFocus();
    } else if (command == UICommand::kEditSetSel) {
      const int length = Typed().text().size();
      const int start = std::clamp(IntOf(param, L"StartChar"), 0, length);
      const int end = IntOf(param, L"EndChar");
      // Qt wants a length, not an end. In "hello", StartChar 1 and EndChar -1 select 5 - 1 = 4
      // characters, "ello".
      Typed().setSelection(start, (end < 0 ? length : end) - start);
    } else {
      return Control::OnCommand(command, param);
    }
    return S_OK;
  }

  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"Caption") return Control::OnGetProperty(name, value);
    value = ToCString(Typed().text());
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name != L"Caption") return Control::OnSetProperty(name, value);
    // Qt emits textChanged only for a text that differs, so the event for an equal one is raised
    // by hand.
    if (Typed().text() == TextOf(value)) {
      RaiseCommand(CommandEvent::Code::kChange);
    } else {
      Typed().setText(TextOf(value));
      // A text that is too long shows its beginning.
      if (!focused_) Typed().setCursorPosition(0);
    }
    return S_OK;
  }

  // The last state that OnFocusMoved accepted. It stays true while another window has the focus.
  bool focused_ = false;
};

}  // namespace

CComPtr<Component> MakeComponent(QLabel* label) { return MakeCom<Label>(label); }
CComPtr<Component> MakeComponent(QLineEdit* edit) { return MakeCom<Edit>(edit); }

}  // namespace panelkit
