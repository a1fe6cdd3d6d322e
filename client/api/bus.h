// The client's message bus.
#pragma once

#include <map>

#include <boost/function.hpp>

#include "client/api/xparam.h"
#include "platform/weak_ref.h"

struct IMsgHandler : virtual ISupportWeakRef {
  /// Called on the UI thread. `param` may be null.
  virtual HRESULT OnMsg(const CString& topic, IXParam* param, bool& handled) = 0;
};

/// Any thread may send, post and subscribe; handlers always run on the UI thread.
struct IMessageBus : virtual IUnknown {
  static constexpr CLSID kClsid{"790C2DCA-7C2F-4054-9888-48A18BEDB017"};
  static constexpr IID kIid{"AD977E50-7269-4CE0-BA69-54E1E397E038"};

  /// Returns when every handler of the topic has run.
  virtual HRESULT Send(const CString& topic, IXParam* param) = 0;
  /// Returns at once; those who are subscribed when its turn comes get the message.
  virtual HRESULT Post(const CString& topic, IXParam* param) = 0;

  /// The bus holds the handler weakly. Subscribing twice to one topic changes nothing.
  virtual HRESULT Subscribe(const CString& topic, IMsgHandler* handler) = 0;
  /// From every topic.
  virtual HRESULT Unsubscribe(IMsgHandler* handler) = 0;
};

/// Routes the default bus's messages to one function a topic. UI thread.
class CBusMsgHandlerBase {
 public:
  using Handler = boost::function<void(IXParam* param)>;

  HRESULT AddRegisterMessage(const CString& topic, Handler handler);
  void RemoveAllRegisteredMessage();
  /// Runs the topic's function, when there is one.
  HRESULT OnMsg(const CString& topic, IXParam* param, bool& handled);

 protected:
  virtual ~CBusMsgHandlerBase() = default;
  /// The object that the bus is to call.
  virtual CComPtr<IMsgHandler> GetMsgHandler() = 0;

 private:
  std::map<CString, Handler> handlers_;
};

/// Asks the client to fetch a picture into the profile. Its parameter object has the two text
/// properties below; the request id is "LinkToImage." followed by the picture's file name.
inline constexpr wchar_t kTopicDownloadRequest[] = L"im.service.http.download.req";
inline constexpr wchar_t kDownloadRequestId[] = L"RequestId";
inline constexpr wchar_t kDownloadUrl[] = L"Url";
