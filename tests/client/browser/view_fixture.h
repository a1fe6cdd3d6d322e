// A browser view in the real engine, on an empty profile, with a recorder in the window's place.
#pragma once

#include <QTcpServer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <vector>

#include <gmock/gmock.h>

#include "client/api/ui_page.h"
#include "client/core/core.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/ui/controls.h"

/// Counts the connections that are made to it.
class Listener : public QTcpServer {
 public:
  Listener() { listen(QHostAddress::LocalHost); }

  QString Address() const { return QString("http://127.0.0.1:%1").arg(serverPort()); }
  int connections = 0;

 private:
  void incomingConnection(qintptr socket) override;
};

/// The view's event point and its external object.
class Window : public CUIEventImpl, public IDispatch {
 public:
  Window() : CUIEventImpl(L"MsgHistory\\LonelyPage.xml", L"ID_ANNALEX_LONELYPAGE_BROWSER") {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return QueryAmong<IDispatch>(this, iid, object);
  }
  HRESULT GetIDsOfNames(const CString& name, DISPID& id) override;
  HRESULT Invoke(DISPID id, std::span<const VARIANT> args, VARIANT* result) override;

  /// Such as "JS_DeleteMsg(m1)"; a true flag reads "-1".
  QStringList calls;
  /// Answers a call, which is given as in `calls`.
  boost::function<HRESULT(const QString& call, VARIANT& answer)> onCall;
  std::vector<NotifyEvent> notifications;

 private:
  bool OnEvent(const UIEvent& event) override;

  QStringList names_;
};

struct Message {
  CString id;
  CString html = L"text";
  CString name = L"Ann";
  bool fromPartner = true;
  CString title;
};

/// The value of a script expression in `page`, once that has run what it was sent.
QVariant Evaluate(QWebEnginePage& page, const QString& expression, quint32 world);

class ViewTest : public testing::Test {
 protected:
  ViewTest();
  ~ViewTest() override;

  HRESULT Call(const CString& function, std::vector<VARIANT> args = {}, VARIANT* result = nullptr);
  VARIANT Ask(const CString& function, std::vector<VARIANT> args = {});
  HRESULT Command(UICommand command, std::vector<std::pair<CString, VARIANT>> properties = {});

  CComPtr<IHTMLElement> Append(const Message& message);
  CComPtr<IHTMLElement> AppendFile(const CString& id, const CString& path);
  /// Rebuilds the page as the component does.
  void Show(const std::vector<Message>& messages, int headType = 1);
  /// Saves a copy as the component does.
  HRESULT Save(const CString& path);

  QVariant Evaluate(const QString& expression);
  /// An expression of `e` for each element that the selector finds.
  QStringList Each(const QString& selector, const QString& expression = "e.textContent");
  [[nodiscard]] bool WaitForPage(const QString& condition);
  /// With the mouse, on the first element that the selector finds.
  void Click(const QString& selector, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
  /// Clicks a button and waits until its action has ended.
  void Act(const QString& action);

  /// Writes a picture of that width, and the folders above it; gives the component's kind of path.
  static CString WritePicture(const std::filesystem::path& path, int width);

  TempFolder folder_;
  client::Core core_{folder_.Path()};
  CComPtr<Window> window_ = MakeCom<Window>();
  UIComponentPtr view_;
  QWebEngineView* engineView_ = nullptr;
  CComPtr<IHTMLDocument2> document_;
  CComPtr<IDispatch> script_;
};
