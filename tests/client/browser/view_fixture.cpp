#include "view_fixture.h"

#include <QImage>
#include <QTest>

#include <unistd.h>

#include "client/browser/browser.h"
#include "client/media/media.h"
#include "platform/com_server.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "tests/support/ui/test_main.h"

const ui_test::BeforeApplication kEngine(client::PrepareBrowserEngine);

void Listener::incomingConnection(qintptr socket) {
  ++connections;
  ::close(int(socket));
}

HRESULT Window::GetIDsOfNames(const CString& name, DISPID& id) {
  id = DISPID(names_.size());
  names_ << ToQString(name);
  return S_OK;
}

HRESULT Window::Invoke(DISPID id, std::span<const VARIANT> args, VARIANT* result) {
  const CString argument = args.empty() ? CString() : *args[0].ToString();
  const QString call = names_[id] + '(' + ToQString(argument) + ')';
  calls << call;
  return onCall ? onCall(call, *result) : S_OK;
}

bool Window::OnEvent(const UIEvent& event) {
  if (const auto* notification = event.As<NotifyEvent>()) notifications.push_back(*notification);
  return false;
}

QVariant Evaluate(QWebEnginePage& page, const QString& expression, quint32 world) {
  ui_test::Settle();
  const auto value = std::make_shared<std::optional<QVariant>>();
  page.runJavaScript(expression, world, [value](const QVariant& answer) { *value = answer; });
  EXPECT_TRUE(ui_test::WaitFor([&] { return value->has_value(); }));
  return value->value_or(QVariant());
}

ViewTest::ViewTest() {
  client::RegisterMediaServices(core_, client::Profile::Open(folder_.Path()));
  client::RegisterBrowserView();
  window_->LoadUIComponent(nullptr);
  view_ = window_->GetUIComponent();
  QWidget* widget = WidgetOf(view_->GetHwnd());
  engineView_ = widget->findChild<QWebEngineView*>();
  widget->resize(700, 500);
  widget->show();

  Command(UICommand::kBrowserSetExternal, {{L"pExternal", window_}});
  const auto param = CreateXParam();
  view_->Command(UICommand::kBrowserGetDocument, param.get());
  document_ = param->GetProperty(L"pDoc").ToObject<IHTMLDocument2>();
  document_->get_Script(script_);
}

ViewTest::~ViewTest() {
  view_->Destroy();
  ui_test::Settle();
}

HRESULT ViewTest::Call(const CString& function, std::vector<VARIANT> args, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = script_->GetIDsOfNames(function, id);
  return FAILED(found) ? found : script_->Invoke(id, args, result);
}

VARIANT ViewTest::Ask(const CString& function, std::vector<VARIANT> args) {
  VARIANT answer;
  EXPECT_EQ(Call(function, std::move(args), &answer), S_OK) << function.Utf8();
  return answer;
}

HRESULT ViewTest::Command(UICommand command, std::vector<std::pair<CString, VARIANT>> properties) {
  const auto param = CreateXParam();
  for (const auto& [key, value] : properties) param->PutProperty(key, value);
  return view_->Command(command, param.get());
}

CComPtr<IHTMLElement> ViewTest::Append(const Message& message) {
  return Ask(L"AppendMsg", {message.id, L"uid", message.name, L"", L"12:00:00",
                            int{message.fromPartner}, message.html, true, 0, message.title})
      .ToObject<IHTMLElement>();
}

CComPtr<IHTMLElement> ViewTest::AppendFile(const CString& id, const CString& path) {
  return Ask(L"AppendFileTransfers", {id, L"uid", L"Ann", L"12:00:00", false, L"\\home", path,
                                      L"1.00KB", L"00:00:02", true, 0, L"", false})
      .ToObject<IHTMLElement>();
}

void ViewTest::Show(const std::vector<Message>& messages, int headType) {
  Call(L"ClearContent");
  Call(L"AddHeadInfoByType", {L"HISMSG", L"", headType, false});
  CUICallHelper(view_).put_Visible(false);
  for (const Message& message : messages) Append(message);
  CUICallHelper(view_).put_Visible(true);
}

HRESULT ViewTest::Save(const CString& path) {
  CComPtr<IUnknown> object;
  CoCreateInstance(CLSID_HTMLDocument, object);
  const auto copy = object.As<IHTMLDocument2>();
  CComPtr<IHTMLElement> root, liveBody, copyBody;
  CString snapshot, whole, bare;
  document_->get_documentElement(root);
  root->get_outerHTML(snapshot);
  copy->write(snapshot);

  Call(L"RemoveCheckboxAndLink");
  document_->get_body(liveBody);
  copy->get_body(copyBody);
  liveBody->get_innerHTML(bare);
  copyBody->get_innerHTML(whole);
  liveBody->put_innerHTML(whole);
  copyBody->put_innerHTML(bare);
  return Command(UICommand::kBrowserSaveAs, {{L"pHtmlDoc", copy}, {L"bstrFileName", path}});
}

QVariant ViewTest::Evaluate(const QString& expression) {
  // This waits until the page is loaded.
  Ask(L"IsContentEmpty");
  return ::Evaluate(*engineView_->page(), expression, QWebEngineScript::MainWorld);
}

QStringList ViewTest::Each(const QString& selector, const QString& expression) {
  return Evaluate("[...document.querySelectorAll(`" + selector + "`)].map((e) => `${" + expression +
                  "}`)")
      .toStringList();
}

bool ViewTest::WaitForPage(const QString& condition) {
  return ui_test::WaitFor([&] { return Evaluate(condition).toBool(); });
}

void ViewTest::Click(const QString& selector, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers) {
  // The engine drops input until it has drawn a frame.
  Evaluate(R"(window.drawn = window.pressed = false;
      addEventListener('mouseup', () => setTimeout(() => pressed = true), {once: true});
      requestAnimationFrame(() => requestAnimationFrame(() => drawn = true)))");
  ASSERT_TRUE(WaitForPage("drawn"));
  const QVariantList spot = Evaluate(
                                "(({x, y, width, height}) => [x + width / 2, y + height / 2])("
                                "document.querySelector(`" +
                                selector + "`).getBoundingClientRect())")
                                .toList();
  ASSERT_EQ(spot.size(), 2) << selector.toStdString();
  QTest::mouseClick(engineView_->focusProxy(), button, modifiers,
                    {spot[0].toInt(), spot[1].toInt()});
  ASSERT_TRUE(WaitForPage("pressed"));
}

void ViewTest::Act(const QString& action) {
  Click("[data-action=" + action + "]");
  ASSERT_TRUE(WaitForPage("!acting"));
}

CString ViewTest::WritePicture(const std::filesystem::path& path, int width) {
  std::filesystem::create_directories(path.parent_path());
  QImage image(width, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  EXPECT_TRUE(image.save(path.c_str(), "PNG"));
  return FromNativePath(path);
}
