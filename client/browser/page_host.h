#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <memory>
#include <utility>
#include <vector>

#include "client/api/ui_events.h"
#include "client/browser/page_link.h"
#include "platform/threads.h"

namespace client {

/// What the page's script reaches through the web channel. Its slots are called from inside the
/// engine, where nothing may wait for the page, so each only posts its work to the UI thread's
/// queue.
class PageHost : public QObject {
  Q_OBJECT

 public:
  using Listener = boost::function<void(NotifyEvent::Code code, CComPtr<IBrowserEvent> event)>;

  /// Notifications wait until somebody listens.
  PageHost(std::shared_ptr<PageLink> link, QObject* parent);

  /// Hears every notification from now on, and those that came before.
  void Listen(Listener listener);

  /// The object whose "JS_" methods the page calls.
  void SetExternal(CComPtr<IDispatch> external) { external_ = std::move(external); }

 public Q_SLOTS:
  /// The answer goes to the page's "AnswerCall", after every call that the method made itself.
  void Call(int number, const QString& method, const QJsonArray& args);
  /// `element` is empty when the notification is about none.
  void Notify(int code, const QJsonObject& element);

 private:
  /// Runs `task` outside the engine, unless this object has gone by then.
  void Post(Task task);

  std::shared_ptr<PageLink> link_;
  Listener listener_;
  std::vector<std::pair<NotifyEvent::Code, CComPtr<IBrowserEvent>>> unheard_;
  CComPtr<IDispatch> external_;
};

}  // namespace client
