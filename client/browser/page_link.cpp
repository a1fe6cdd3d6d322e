/*
 * Gathers calls into JSON batches, runs them in the web page as script and turns asynchronous
 * replies into blocking ones. Queue() adds a call and posts a task that will send it; Ask() puts
 * its own call behind those and waits on Progressed for the reply or the loss of the page. The
 * load and renderer signals drive the state, which decides whether calls are held, sent or
 * refused.
 */
#include "client/browser/page_link.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "client/browser/schemes.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/threads.h"

namespace client {
namespace {

/// A batch of this many calls is sent without waiting, so that the page works while more are made.
constexpr qsizetype kBatchCalls = 256;
/// The engine limits the size of a message.
constexpr std::size_t kPieceLength = 4 << 20;
/// A renderer that dies this often without having loaded the page will not do better.
constexpr int kMostLosses = 3;

}  // namespace

PageLink::PageLink(QWebEnginePage* page) : page_(page) {
  connect(page, &QWebEnginePage::loadFinished, this, &PageLink::OnLoadFinished);
  connect(page, &QWebEnginePage::renderProcessTerminated, this, &PageLink::OnRendererGone);
  // This wakes a wait when the page is destroyed; page_ is null by then, so Status() ends it.
  connect(page, &QObject::destroyed, this, &PageLink::Progressed);
  Load();
}

HRESULT PageLink::Status() const {
  if (!page_) return E_UNEXPECTED;
  // Loading counts as good, so calls can be queued before the page is ready.
  return state_ == State::kLost ? E_FAIL : S_OK;
}

// The count runs on through clears and reloads, so a stale handle cannot name a new element.
QString PageLink::NewHandle() { return QString::number(++handleCount_); }

HRESULT PageLink::Queue(const QString& function, const QJsonArray& args,
                        const QString& resultHandle) {
  if (FAILED(Status())) return Status();
  calls_.append(QJsonArray{function, args, resultHandle});
  PresentSoon();
  if (state_ == State::kReady && calls_.size() >= kBatchCalls) {
    page_->runJavaScript(TakeBatch(false, true));
  }
  return S_OK;
}

HRESULT PageLink::Ask(const QString& function, const QJsonArray& args, QJsonValue& answer) {
  // The wait may run code that drops the last owner, so the link holds on to itself. It must
  // therefore be owned by a shared_ptr.
  const auto self = shared_from_this();
  if (FAILED(WaitUntil([&] { return state_ == State::kReady; }))) return Status();

  calls_.append(QJsonArray{function, args});
  PresentSoon();
  // The engine may answer after this wait has failed.
  const auto reply = std::make_shared<std::optional<QString>>();
  page_->runJavaScript(TakeBatch(true, true), [reply, link = QPointer(this)](const QVariant& json) {
    *reply = json.toString();
    if (link) Q_EMIT link->Progressed();
  });
  if (FAILED(WaitUntil([&] { return reply->has_value(); }))) return Status();

  // The reply wraps the answer: {"value":null} succeeds with null, while a reply without "value",
  // or one that is no JSON object, is a failure.
  answer = QJsonDocument::fromJson((*reply)->toUtf8()).object().value("value");
  return answer.isUndefined() ? E_FAIL : S_OK;
}

HRESULT PageLink::AskText(const QString& function, const QJsonArray& args, QString& text) {
  QJsonArray call = args;
  call.prepend(function);
  text.clear();
  QJsonValue answer;
  HRESULT result = Ask("FirstPiece", call, answer);
  // An answer pairs a text with whether more follows: ["abc",true] and then ["de",false] give
  // "abcde".
  for (; SUCCEEDED(result); result = Ask("NextPiece", {}, answer)) {
    text += answer[0].toString();
    if (!answer[1].toBool()) break;
  }
  return result;
}

QJsonValue PageLink::LongText(std::wstring_view text) {
  // Ten million characters make three pieces, two of 4194304 and one of 1611392. Once the page is
  // ready, a piece is sent as soon as it is queued, so that no two share a message. An empty text
  // queues none.
  for (std::size_t start = 0; start < text.size(); start += kPieceLength) {
    const std::wstring_view piece = text.substr(start, kPieceLength);
    Queue("AddPiece", {QString::fromWCharArray(piece.data(), qsizetype(piece.size()))});
    if (Status() == S_OK && state_ == State::kReady) page_->runJavaScript(TakeBatch(false, true));
  }
  return QJsonObject{{"pieces", true}};
}

void PageLink::Present() {
  rebuilding_ = false;
  // An empty batch is sent too, because its last argument tells the page that no more follows for
  // now.
  if (page_ && state_ == State::kReady) page_->runJavaScript(TakeBatch(false, false));
}

void PageLink::PresentSoon() {
  if (std::exchange(presentPosted_, true)) return;
  // The queue is held while a call waits, so this runs only after the operation at hand.
  PostToUiThread([link = QPointer(this)] {
    if (!link) return;
    // Reset before presenting, so that a call queued later posts a new task.
    link->presentPosted_ = false;
    link->Present();
  });
}

// Taking the batch empties the queue, so the script must be run or its calls are lost. A lone
// Ask() for BodyElement gives RunCalls([["BodyElement",[]]],true,true).
QString PageLink::TakeBatch(bool awaited, bool more) {
  const QByteArray calls = QJsonDocument(std::exchange(calls_, {})).toJson(QJsonDocument::Compact);
  return "RunCalls(" + QString::fromUtf8(calls) + (awaited ? ",true" : ",false") +
         (more ? ",true)" : ",false)");
}

HRESULT PageLink::WaitUntil(const boost::function<bool()>& done) {
  // The status decides the result, so a reply followed by the loss of the page still counts as a
  // failure.
  WaitHoldingInput(this, &PageLink::Progressed, [&] { return FAILED(Status()) || done(); });
  return Status();
}

void PageLink::Load() {
  state_ = State::kLoading;
  page_->load(HistoryPageUrl());
}

void PageLink::OnLoadFinished(bool succeeded) {
  // A load signal that arrives after the renderer died must not make the page ready again.
  if (state_ != State::kLoading) return;
  state_ = succeeded ? State::kReady : State::kLost;
  if (succeeded) {
    lossesSinceLoad_ = 0;
    if (std::exchange(interrupted_, false)) Queue("ShowInterruption");
    PresentSoon();
    Q_EMIT Loaded();
  }
  Q_EMIT Progressed();
}

void PageLink::OnRendererGone() {
  state_ = State::kLost;
  calls_ = {};
  interrupted_ = true;
  Q_EMIT Progressed();
  // The first three losses without a successful load between them lead to a reload; the fourth
  // leaves the page lost.
  if (++lossesSinceLoad_ > kMostLosses) return;
  PostToUiThread([link = QPointer(this)] {
    if (link && link->page_) link->Load();
  });
}

}  // namespace client
