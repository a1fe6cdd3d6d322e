#include "client/media/downloads.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

#include "media_test.h"
#include "tests/support/ui/controls.h"

namespace {

QByteArray Picture() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QBuffer buffer;
  image.save(&buffer, "PNG");
  return buffer.data();
}

QByteArray Answer(const QByteArray& status, const QByteArray& body, int missingBytes = 0) {
  return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
         QByteArray::number(body.size() + missingBytes) + "\r\n\r\n" + body;
}

// Gives every request the same answer; without one it keeps the caller waiting.
class Server : public QTcpServer {
 public:
  Server() {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, [this, socket] {
        requests += socket->readAll().count("GET ");
        if (answer.isEmpty()) return;
        socket->write(answer);
        socket->disconnectFromHost();
      });
    });
  }

  CString Host() const { return Format(L"127.0.0.1:%d", serverPort()); }
  CString Url() const { return L"http://" + Host() + L"/orbiskimage/a.jpg"; }

  QByteArray answer = Answer("200 OK", Picture());
  int requests = 0;
};

class Downloads : public MediaTest {
 protected:
  Downloads() { IMCU_SetConfig(kImageServerSetting, server.Host()); }

  void Limit(client::DownloadLimits limits) {
    core.Register(IDownloadService::kClsid,
                  [service = CreateDownloadService(client::PictureFolder(folder.Path()), limits)] {
                    return service;
                  });
  }

  static void Request(const CString& url, const CString& name = L"abc.jpg") {
    const auto request = CreateXParam();
    request->PutProperty(kDownloadRequestId, L"LinkToImage." + name);
    request->PutProperty(kDownloadUrl, url);
    CComPtr<IDuDezo> runtime;
    CComPtr<IMessageBus> bus;
    GetDuDezo(runtime);
    runtime->GetDefaultBus(bus);
    bus->Send(kTopicDownloadRequest, request.get());
  }

  static bool IsTransferring() {
    bool transferring = false;
    client::CoreService<ISessionService>()->IsTransferringImages(transferring);
    return transferring;
  }

  static bool Ends() {
    return ui_test::WaitFor([] { return !IsTransferring(); });
  }

  bool NothingIsKept() const { return !std::filesystem::exists(folder.Path() / "images"); }

  Server server;
  Server elsewhere;
};

TEST_F(Downloads, FetchesAPictureOnceAndSaysSoMeanwhile) {
  Request(server.Url());
  Request(server.Url());
  EXPECT_TRUE(IsTransferring());
  ASSERT_TRUE(Ends());
  EXPECT_EQ(QImage(ToNativePath(PicturePath(L"abc.jpg")).c_str()).width(), 8);

  Request(server.Url());
  EXPECT_FALSE(IsTransferring());
  EXPECT_EQ(server.requests, 1);
}

TEST_F(Downloads, RefusesOtherHostsAndNamesThatLeaveTheFolder) {
  Request(elsewhere.Url());
  Request(L"http://" + server.Host() + L'@' + elsewhere.Host() + L"/a.jpg");
  Request(L"file://" + server.Host() + L"/etc/passwd");
  Request(server.Url(), L"../settings.jpg");
  IMCU_SetConfig(kImageServerSetting, L"");
  Request(server.Url());
  Request(L"http:///a.jpg");
  EXPECT_FALSE(IsTransferring());
}

TEST_F(Downloads, KeepsNothingOfABadAnswer) {
  Limit({.bytes = 1000});
  const QByteArray answers[] = {
      Answer("404 Not Found", Picture()), Answer("200 OK", "<html>Please sign in</html>"),
      Answer("200 OK", Picture(), 10), Answer("200 OK", Picture() + QByteArray(1000, ' ')),
      Answer("302 Found\r\nLocation: " + QByteArray::fromStdString(elsewhere.Url().Utf8()), {})};
  for (const QByteArray& answer : answers) {
    server.answer = answer;
    server.requests = 0;
    Request(server.Url());
    ASSERT_TRUE(Ends());
    EXPECT_GE(server.requests, 1);
    EXPECT_TRUE(NothingIsKept()) << answer.left(60).toStdString();
  }
  EXPECT_EQ(elsewhere.requests, 0);
}

TEST_F(Downloads, GivesUpOnASilentServerAndStopsWithTheService) {
  server.answer.clear();
  Request(server.Url());
  ASSERT_TRUE(ui_test::WaitFor([&] { return server.requests == 1; }));
  Limit({.time = std::chrono::milliseconds(20)});
  Request(server.Url());
  EXPECT_TRUE(IsTransferring());
  EXPECT_TRUE(Ends());
  EXPECT_TRUE(NothingIsKept());
}

}  // namespace
