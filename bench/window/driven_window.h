#pragma once

#include <QPointer>
#include <QWebEngineView>

#include "client/app/host.h"

namespace bench {

/// The real window on a profile, worked as fast as it answers. Whatever goes wrong throws.
class DrivenWindow {
 public:
  /// Returns when the contact's newest page has been drawn.
  DrivenWindow(const std::filesystem::path& profile, const CString& contact);

  /// The shown one, where pages have controls of the same id.
  template <class Widget>
  Widget& Control(const char* id) const {
    Widget* control = nullptr;
    for (Widget* found : window_->findChildren<Widget*>(id)) {
      if (!control || found->isVisible()) control = found;
    }
    if (!control) throw std::runtime_error(std::string("The window has no ") + id + ".");
    return *control;
  }

  /// These two return when the chat view has laid out what it was given.
  void Select(const CString& contact);
  void Press(const char* buttonId);

  /// Runs a script in the chat view, and waits for its value.
  QVariant Evaluate(const QString& script);
  void AwaitLayout() { Evaluate("document.body.offsetHeight"); }
  /// Waits until the chat view has drawn its entries, so that this falls into no measurement.
  void AwaitDrawing();

  /// Backs the selected node up to `file`: the milliseconds from the choice of the file to the end
  /// of the task.
  double TimeBackup(const std::filesystem::path& file);

 private:
  client::Host host_;
  QPointer<QWidget> window_;
  QPointer<QWebEngineView> view_;
};

}  // namespace bench
