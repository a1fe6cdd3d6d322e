#include "client/browser/page_host.h"

#include "client/browser/page_element.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

class BrowserEvent : public ComObject<IBrowserEvent> {
 public:
  explicit BrowserEvent(CComPtr<IHTMLElement> element) : element_(std::move(element)) {}

  CComPtr<IHTMLElement> GetElement() override { return element_; }
  // The view follows no link and has no menu of its own, so a result has nothing to prevent.
  void SetResult(const VARIANT&) override {}

 private:
  CComPtr<IHTMLElement> element_;
};

HRESULT CallByName(CComPtr<IDispatch> object, const QString& method, std::span<const VARIANT> args,
                   VARIANT& answer) {
  if (!object) return E_POINTER;
  // The object's other methods are for the client.
  if (!method.startsWith("JS_")) return E_ACCESSDENIED;
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = object->GetIDsOfNames(ToCString(method), id);
  return FAILED(result) ? result : object->Invoke(id, args, &answer);
}

}  // namespace

PageHost::PageHost(std::shared_ptr<PageLink> link, QObject* parent)
    : QObject(parent), link_(std::move(link)) {
  connect(link_.get(), &PageLink::Loaded, this,
          [this] { Notify(int(NotifyEvent::Code::kBrowserReady), {}); });
}

void PageHost::Listen(Listener listener) {
  listener_ = std::move(listener);
  for (auto& [code, event] : std::exchange(unheard_, {})) {
    Post([this, code, event] { listener_(code, event); });
  }
}

void PageHost::Post(Task task) {
  PostToUiThread([host = QPointer(this), task = std::move(task)] {
    if (host) task();
  });
}

void PageHost::Call(int number, const QString& method, const QJsonArray& args) {
  // The method may run a modal box during which the view, and this object, is destroyed.
  Post([this, link = link_, number, method, args] {
    std::vector<VARIANT> values;
    for (const QJsonValue& arg : args) values.push_back(FromPageValue(link, arg));
    VARIANT answer;
    const HRESULT result = CallByName(external_, method, values, answer);
    link->Queue("AnswerCall",
                {number, SUCCEEDED(result), ToPageValue(*link, answer).value_or(QJsonValue())});
  });
}

void PageHost::Notify(int code, const QJsonObject& element) {
  CComPtr<IBrowserEvent> event;
  if (!element.isEmpty()) event = MakeCom<BrowserEvent>(MakeCom<PageElement>(link_, element));
  Post([this, code = NotifyEvent::Code(code), event] {
    if (listener_) {
      listener_(code, event);
    } else {
      unheard_.emplace_back(code, event);
    }
  });
}

}  // namespace client
