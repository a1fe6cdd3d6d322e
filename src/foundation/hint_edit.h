#pragma once

#include <memory>

#include "client/api/ui_component.h"

/// An edit that shows a grey hint while it is empty and lacks the focus; what is typed is shown in
/// the text colour. Escape empties it.
class CHintEdit {
 public:
  CHintEdit();

  /// Before `Attach`. Red is the low byte.
  void SetHintColor(std::uint32_t color);
  HRESULT Attach(const UIComponentPtr& edit, const CString& hint);

  /// Empty while the hint shows, and without an edit.
  CString GetText() const;
  /// To be given every command of the edit.
  HRESULT OnEditNotify(CommandEvent::Code code);

 private:
  struct State;
  std::shared_ptr<State> state_;  // the edit's key hook may outlive this object
};
