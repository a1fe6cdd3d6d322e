/*
 * Turns download requests from the bus into files in the picture folder. A request passes checks
 * on its id, address and file name, then `Fetch` starts a network reply whose signals lead to
 * `Finish`, which stores the bytes or drops them. `pending_` holds the names under way, which bars
 * duplicates and limits the number at once. Apart from the atomic busy flag, the state has no lock
 * and relies on staying on one thread.
 */
#include "client/media/downloads.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <set>

#include "client/api/bus.h"
#include "client/api/settings.h"
#include "client/api/ui_page.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

constexpr std::wstring_view kRequestIdPrefix = L"LinkToImage.";
constexpr int kHttpOk = 200;

bool IsOnImageServer(const QUrl& url) {
  // Read at each request, so a changed setting applies to the next one. An empty setting refuses
  // every address. The comparison is with the whole authority, so a port in the address must
  // appear in the setting too.
  const CString host = IMCU_GetConfig(kImageServerSetting).Trimmed();
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !host.empty() &&
         host.EqualsNoCase(ToCString(url.authority()));
}

// A page of excuses that was kept as the picture would never be asked for again.
bool IsPicture(QByteArray bytes) {
  QBuffer buffer(&bytes);
  // Without a format given, the reader detects it from the content, so neither the file name nor
  // the declared content type matters.
  const QByteArray format = QImageReader(&buffer).format();
  return format == "jpeg" || format == "png" || format == "gif";
}

class DownloadService final : public CUIObjectImpl,
                              public IDownloadService,
                              public IMsgHandler,
                              CBusMsgHandlerBase {
 public:
  DownloadService(PictureFolder folder, DownloadLimits limits)
      : folder_(std::move(folder)), limits_(limits) {}
  ~DownloadService() override {
    if (!network_) return;
    // The handlers capture `this`, and destroying the manager destroys its replies. Disconnecting
    // them first keeps a late signal from calling `Finish` on an object that is being torn down.
    for (auto* reply : network_->findChildren<QNetworkReply*>()) reply->disconnect(network_.get());
  }

  // Kept out of the constructor so that registration happens when `MakeCom` has returned the
  // finished object.
  void Subscribe() {
    AddRegisterMessage(kTopicDownloadRequest, [this](IXParam* param) { OnRequest(param); });
  }

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return QueryAmong<IDownloadService>(this, iid, object);
  }
  HRESULT OnMsg(const CString& topic, IXParam* param, bool& handled) override {
    return CBusMsgHandlerBase::OnMsg(topic, param, handled);
  }
  bool IsBusy() override { return busy_; }

 private:
  CComPtr<IMsgHandler> GetMsgHandler() override { return this; }

  void OnRequest(IXParam* param) {
    if (!param || !QCoreApplication::instance()) return;
    const CString id = param->GetProperty(kDownloadRequestId).ToString().value_or(L"");
    const QUrl url(ToQString(param->GetProperty(kDownloadUrl).ToString().value_or(L"")));
    if (!id.starts_with(kRequestIdPrefix) || !IsOnImageServer(url)) return;

    // The rest of the id is the file name: "LinkToImage.ab12.png" gives "ab12.png".
    const CString name = id.substr(kRequestIdPrefix.size());
    if (!IsPlainFileName(name) || !folder_.Find(name).empty()) return;
    // The limit is tested before the insertion, because a name inserted without a fetch would stay
    // pending for good. A name already under way isn't inserted again, so its second request is
    // dropped.
    if (pending_.size() < limits_.atOnce && pending_.insert(name).second) Fetch(url, name);
  }

  void Fetch(const QUrl& url, const CString& name) {
    // Made at the first accepted request, by which time an application object is known to exist.
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // What arrives packed could unpack to any size before it is counted.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = network_->get(request);
    busy_ = true;

    // With the reply as context, the timer does nothing once the reply is deleted. An abort also
    // emits `finished`, so cleaning up stays in `Finish`.
    QTimer::singleShot(limits_.time, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, network_.get(), [this, reply] {
      // Nothing is read before `Finish`, so the bytes available are the whole body so far. With
      // the default limit, 8388608 bytes pass and one more aborts.
      if (reply->bytesAvailable() > limits_.bytes) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, network_.get(),
                     [this, reply, name] { Finish(*reply, name); });
  }

  void Finish(QNetworkReply& reply, const CString& name) {
    // The size is tested again, so the limit doesn't depend on a last `readyRead` having been
    // handled.
    if (reply.error() == QNetworkReply::NoError && reply.bytesAvailable() <= limits_.bytes &&
        reply.attribute(QNetworkRequest::HttpStatusCodeAttribute) == kHttpOk) {
      const QByteArray bytes = reply.readAll();
      if (IsPicture(bytes)) folder_.Store(name, std::string_view(bytes.data(), bytes.size()));
    }
    // Deletion waits for the event loop, since this runs inside a signal of the reply itself.
    reply.deleteLater();
    // Done after failures as well, so the picture can be requested again.
    pending_.erase(name);
    busy_ = !pending_.empty();
  }

  PictureFolder folder_;
  DownloadLimits limits_;
  std::set<CString> pending_;
  std::atomic<bool> busy_ = false;
  std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace

CComPtr<IDownloadService> CreateDownloadService(PictureFolder folder, DownloadLimits limits) {
  const auto service = MakeCom<DownloadService>(std::move(folder), limits);
  service->Subscribe();
  return service;
}

}  // namespace client
