#pragma once

#include "tools/date_kind_dialog.h"

/// Asks for a keyword, days and kinds of messages to search. It proposes the last 30 days, and
/// cannot be confirmed without a keyword.
class AdvSearchDialog : public DateKindDialog {
 public:
  explicit AdvSearchDialog(std::vector<PluginKind> pluginKinds);

  /// Before `Run`: the keyword to propose.
  void SetKeyword(CString keyword) { keyword_ = std::move(keyword); }
  /// As the user left it.
  const CString& GetKeyword() const { return keyword_; }

 private:
  static const Description kDescription;

  void OnInitPage() override;
  bool OnEvent(const UIEvent& event) override;
  void OnKeywordChange();

  UIComponentPtr keywordEdit_;
  UIComponentPtr okButton_;
  CString keyword_;
};

inline CComPtr<AdvSearchDialog> CreateAdvSearchDialog(std::vector<PluginKind> pluginKinds) {
  return MakeCom<AdvSearchDialog>(std::move(pluginKinds));
}
