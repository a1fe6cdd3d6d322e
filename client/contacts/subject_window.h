// The one small window in which the client shows a contact, a tribe or anything else.
#pragma once

#include <QFrame>
#include <QPointer>
#include <map>
#include <memory>

#include "client/contacts/subjects.h"

namespace client {

/// It has the id "ID_SUBJECT_WINDOW", or "ID_SUBJECT_CARD". Closing it destroys it, and it never
/// keeps the program running.
class SubjectWindow final : public QFrame {
 public:
  /// A card has no frame, never takes the focus, and leaves its size to its owner.
  enum class Form { kWindow, kCard };

  explicit SubjectWindow(Form form);

  void SetSubject(const Subject& subject);
  /// The height that the subject needs in a window of that width.
  int HeightAt(int width) const;
  /// Shows the window in front of the others; one that has no place yet opens over the active one.
  void Present();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Form form_;
  QWidget* content_ = nullptr;
};

/// The open windows of one core, by their keys. They go with this object.
class SubjectWindows {
 public:
  explicit SubjectWindows(std::shared_ptr<Profile> profile) : profile_(std::move(profile)) {}
  ~SubjectWindows();

  Profile& GetProfile() const { return *profile_; }
  /// The window of that key, which now has `subject`; a new one is still hidden.
  SubjectWindow& Prepare(const CString& key, const Subject& subject,
                         SubjectWindow::Form form = SubjectWindow::Form::kWindow);

 private:
  std::shared_ptr<Profile> profile_;
  std::map<CString, QPointer<SubjectWindow>> windows_;
};

}  // namespace client
