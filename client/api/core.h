// The client's core runtime: the source of every service. All of it may be called on any thread.
//
// A service interface names its class in `kClsid` and itself in `kIid`.
#pragma once

#include "client/api/bus.h"
#include "client/api/xparam.h"
#include "platform/threads.h"
#include "platform/weak_ref.h"

struct ITextTable : virtual IUnknown {
  /// E_INVALIDARG for a key that the table lacks.
  virtual HRESULT GetText(const CString& key, CString& text) = 0;
};

struct IDuDezo : virtual IUnknown {
  /// A new object of the class; REGDB_E_CLASSNOTREG for a class that the client lacks.
  virtual HRESULT CreateInstance(const CLSID& clsid, const IID& iid, void** object) = 0;

  /// The shared instance of that name, made on first use. The empty name is the default instance.
  virtual HRESULT GetNamedInstance(const CLSID& clsid, const CString& name, const IID& iid,
                                   void** object) = 0;
  virtual HRESULT HasNamedInstance(const CLSID& clsid, const CString& name, bool& exists) = 0;
  /// Makes the core let go of the instance; S_FALSE when it holds none.
  virtual HRESULT ReleaseNamedInstance(const CLSID& clsid, const CString& name) = 0;

  virtual HRESULT GetDefaultBus(CComPtr<IMessageBus>& bus) = 0;
  /// The block that keeps a bus handler's count, through which the bus holds it weakly.
  virtual HRESULT CreateHandlerWeakRef(IUnknown* handler, CComPtr<CWeakRefBlock>& block) = 0;
  virtual HRESULT CreateParam(CComPtr<IXParam>& param) = 0;
  /// The empty name is the default table.
  virtual HRESULT GetTextTable(const CString& name, CComPtr<ITextTable>& table) = 0;
};

/// E_FAIL, and `core` unchanged, while no core runs.
HRESULT GetDuDezo(CComPtr<IDuDezo>& core);

/// Counts what the user does, in the profile.
struct IUserActionCounter : virtual IUnknown {
  virtual HRESULT Count(const CString& key, const CString& detail) = 0;
};

/// Null while no core runs.
CComPtr<IUserActionCounter> GetUACCore();

/// Runs `callback` once, after the delay, on the core's timer thread.
void queue_timer_task(Task callback, int milliseconds);

/// Dropping the last reference ends the task and destroys its callback.
using TimerTaskHandle = CComPtr<IUnknown>;

/// Runs `callback` at that interval, on the core's timer thread, while the handle is kept. Null,
/// and nothing runs, when the core has no timer to give.
[[nodiscard]] TimerTaskHandle queue_timerex_task(Task callback, int milliseconds);
