/*
 * Runs a task on a worker thread while a modal window shows how far it is. Creating the window's
 * components starts the worker, whose callbacks move the bar and change the texts. When the task
 * ends, OnWorkerEnded settles the result on the UI thread and closes the window or offers OK.
 * Cancelling only sets an event that the task has to look at, so the window stays until the task
 * gives up.
 */
#include "tools/progress_window.h"

#include <utility>

#include "client/api/ui_page.h"
#include "foundation/errors.h"
#include "foundation/ui_helpers.h"

namespace {

constexpr wchar_t kLayout[] = L"common\\ProgressDialog.xml";
constexpr wchar_t kRootId[] = L"ID_PROGRESS_DLG";
constexpr wchar_t kOkId[] = L"ID_PROGRESS_DLG_OK_BUTTON";
constexpr wchar_t kCancelId[] = L"ID_PROGRESS_DLG_CANCEL_BUTTON";

// The worker hands its end to the UI thread, so the state changes on that thread alone and Cancel
// comes either wholly before the end or wholly after it.
class CProgressWindow : public CUIEventImpl {
 public:
  CProgressWindow(ProgressEnd end, ProgressTask task)
      : CUIEventImpl(kLayout, kRootId), end_(end), task_(std::move(task)) {}

  ProgressResult Run(const UIComponentPtr& parent) {
    CDialogHelper(parent, kLayout, kRootId).DoModal(this);
    // The loop can be ended from outside, as when the parent window is destroyed.
    if (running_) Cancel();
    // The worker uses this object and whatever the task borrows, so Run must not return before it
    // ends.
    worker_.Wait();
    return result_;
  }

 private:
  HRESULT OnComponentsCreated() override {
    return Guarded(windowLog, L"CProgressWindow::OnInitDialog", [&] { return OnInitDialog(); });
  }

  HRESULT OnInitDialog() {
    const UIComponentPtr root = GetUIComponent();
    bar_ = OptionalChild(root, L"ID_PROGRESS_DLG_PROGRESS");
    label_ = OptionalChild(root, L"ID_PROGRESS_DLG_LABEL");
    okButton_ = OptionalChild(root, kOkId);
    cancelButton_ = OptionalChild(root, kCancelId);
    // Returning before StartWorker leaves `result_` at kNoWindow.
    if (!bar_ || !label_) return E_FAIL;

    SendCommand(bar_, UICommand::kProgressSetPos, {{L"Pos", position_}});
    CUICallHelper(okButton_).put_Visible(false);
    CUICallHelper(cancelButton_).put_Visible(true);
    return StartWorker() ? S_OK : E_FAIL;
  }

  bool StartWorker() {
    // Even a task that ends at once cannot have its end overwritten here, because OnWorkerEnded
    // runs on this same thread, after the assignment.
    running_ = worker_.Start([this] { WorkerProc(); });
    if (running_) return true;
    result_ = ProgressResult::kNoThread;
    Close();
    return false;
  }

  bool OnEvent(const UIEvent& event) override {
    if (event.id == UIEventId::kClose) {
      if (running_) Cancel();
      // True while the task runs keeps the window open; OnWorkerEnded closes it later.
      return running_;
    }
    const auto* command = event.As<CommandEvent>();
    if (!command || !(command->id.EqualsNoCase(kOkId) || command->id.EqualsNoCase(kCancelId))) {
      return false;
    }
    running_ ? Cancel() : Close();
    return true;
  }

  void Cancel() {
    CUICallHelper(cancelButton_).put_Enable(false);
    cancel_.Set();
  }

  void Close() { PostClose(CUICallHelper(GetUIComponent()).get_Hwnd()); }

  void WorkerProc() {
    // Stays false if the task throws. The second guard is separate so that the end is reported
    // even then; otherwise `running_` would stay true.
    bool done = false;
    Guarded(windowLog, L"CProgressWindow::WorkerProc", [&] {
      done = task_(
          cancel_, [this](unsigned percentage) { SetProgress(percentage); },
          [this](const CString& title, const CString& text) { SetText(title, text); });
    });
    Guarded(windowLog, L"CProgressWindow::WorkerProc",
            [&] { CallOnUiThread([&] { OnWorkerEnded(done); }); });
  }

  void OnWorkerEnded(bool done) {
    running_ = false;
    // A cancel that comes after the task's last look at the event still gives kCancelled, even if
    // the work was completed.
    const bool cancelled = cancel_.IsSet();
    result_ = cancelled ? ProgressResult::kCancelled
              : done    ? ProgressResult::kDone
                        : ProgressResult::kFailed;
    if (cancelled || end_ == ProgressEnd::kClose) return Close();
    CUICallHelper(okButton_).put_Visible(true);
    SetFocus(CUICallHelper(okButton_).get_Hwnd());
    CUICallHelper(cancelButton_).put_Visible(false);
  }

  void SetProgress(unsigned percentage) {
    // With 1000 steps, about ten reports in a row carry the same percentage, and only the first
    // sends a command.
    if (std::exchange(position_, percentage) == percentage) return;
    SendCommand(bar_, UICommand::kProgressSetPos, {{L"Pos", percentage}});
  }

  void SetText(const CString& caption, const CString& label) {
    CallOnUiThread([&] {
      if (!label.empty()) CUICallHelper(label_).put_Caption(label);
      if (!caption.empty()) CUICallHelper(GetUIComponent()).put_Caption(caption);
    });
  }

  const ProgressEnd end_;
  const ProgressTask task_;
  UIComponentPtr label_;
  UIComponentPtr bar_;
  UIComponentPtr okButton_;
  UIComponentPtr cancelButton_;
  CEvent cancel_;
  CWorkerThread worker_;
  unsigned position_ = 0;  // the worker's, once that has started
  bool running_ = false;
  ProgressResult result_ = ProgressResult::kNoWindow;
};

CComPtr<CProgressWindow> CreateProgressWindow(ProgressEnd end, ProgressTask task) {
  return MakeCom<CProgressWindow>(end, std::move(task));
}

}  // namespace

unsigned Percentage(std::uint32_t done, std::uint32_t total) {
  // The first test also keeps a zero total from the division. The product needs 64 bits:
  // 50,000,000 * 100 exceeds 32, and of 80,000,000 it gives 62.
  return done >= total ? kComplete : unsigned(std::uint64_t(done) * kComplete / total);
}

ProgressResult RunProgressDialog(const UIComponentPtr& parent, ProgressEnd end, ProgressTask task) {
  return CreateProgressWindow(end, std::move(task))->Run(parent);
}
