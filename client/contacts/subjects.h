// What the client's windows say about their subjects. UI thread.
#pragma once

#include <QString>
#include <vector>

#include "platform/cstring.h"

namespace client {

class Profile;

inline constexpr wchar_t kLogoPicture[] = L"logo\\tess_logo.png";

/// Every text is plain; what is empty is not shown.
struct Subject {
  struct Fact {
    QString label;
    QString value;
  };

  /// Of the window.
  QString title;
  CString picture;
  QString name;
  /// A line under the name.
  QString motto;
  std::vector<Fact> facts;
  /// A remark at the foot.
  QString note;
  /// The file of a picture that is played at its own size.
  QString animation;
};

/// Each describes a subject that the profile does not know, or cannot read, with a note that says
/// so.
Subject DescribeContact(Profile& profile, const CString& uid);
Subject DescribeTribe(Profile& profile, const CString& tribeId);
Subject DescribeEmotion(const CString& emotionId);
/// The newest contact requests for the page of those, and the newest notices for any other.
Subject DescribeMessageBox(int page);

/// The chat with `partner`, which says that nothing can be sent.
Subject AsChat(Subject partner);

}  // namespace client
