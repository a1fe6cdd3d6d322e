// Synchronous calls into a page that answers asynchronously. UI thread.
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QWebEnginePage>
#include <memory>

#include <boost/function.hpp>

#include "platform/cstring.h"
#include "platform/result.h"

namespace client {

/// Loads the history page and carries calls to its functions, in order and in batches.
///
/// When the renderer dies, every call fails until the operation at hand has returned to the event
/// loop, so that nobody goes on filling a page that has lost its first half. The page is then
/// loaded again. A link may outlive its page; its calls then fail with E_UNEXPECTED.
class PageLink : public QObject, public std::enable_shared_from_this<PageLink> {
  Q_OBJECT

 public:
  explicit PageLink(QWebEnginePage* page);

  /// Sends the call with the next batch: at the latest when the event loop runs and the page is
  /// loaded. The page keeps the element that the function returns under `resultHandle`.
  HRESULT Queue(const QString& function, const QJsonArray& args = {},
                const QString& resultHandle = {});

  /// Waits for the function's answer, holding back input and the UI thread's queue meanwhile.
  /// Never to be called from a signal of the engine, which would then never answer.
  HRESULT Ask(const QString& function, const QJsonArray& args, QJsonValue& answer);

  /// The same for an answer that is a text of any length.
  HRESULT AskText(const QString& function, const QJsonArray& args, QString& text);

  /// An argument for the next call that stands for a text of any length.
  QJsonValue LongText(std::wstring_view text);

  /// Sends what is queued, and lets the page show what it has been building.
  void Present();

  /// Says that the page is being filled anew, which lasts until it is presented.
  void BeginRebuild() { rebuilding_ = true; }
  bool IsRebuilding() const { return rebuilding_; }

  /// A handle that no element has had.
  QString NewHandle();

  /// S_OK while calls can be made.
  HRESULT Status() const;

 Q_SIGNALS:
  /// From inside the engine, each time the page has been loaded.
  void Loaded();
  /// Something has happened that a wait may be waiting for.
  void Progressed();

 private:
  enum class State { kLoading, kReady, kLost };

  void Load();
  void OnLoadFinished(bool succeeded);
  void OnRendererGone();
  void PresentSoon();
  /// The script that runs the queued calls; they are no longer queued afterwards.
  QString TakeBatch(bool awaited, bool more);
  /// Until `done` or the loss of the page.
  HRESULT WaitUntil(const boost::function<bool()>& done);

  QPointer<QWebEnginePage> page_;
  State state_ = State::kLoading;
  QJsonArray calls_;
  bool presentPosted_ = false;
  bool rebuilding_ = false;
  bool interrupted_ = false;
  int lossesSinceLoad_ = 0;
  std::uint64_t handleCount_ = 0;
};

}  // namespace client
