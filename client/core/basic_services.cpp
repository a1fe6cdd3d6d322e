/*
 * Implements small services on top of a shared `Settings` object or a map in memory, and finds the
 * resource folder. The configuration, parameter and counter services share whatever `Settings`
 * they are given, so a value stored through one can be read through another. The parameter service
 * also keeps registered defaults, which apply where nothing is stored. Callers see only the
 * interfaces, through the functions at the end.
 */
#include "client/core/basic_services.h"

#include <stdexcept>

#include "platform/files.h"
#include "platform/properties.h"

namespace client {
namespace {

class TextTable final : public ComObject<ITextTable> {
 public:
  explicit TextTable(Properties texts) : texts_(std::move(texts)) {}

  // An unknown key leaves `text` as it was.
  HRESULT GetText(const CString& key, CString& text) override {
    const auto found = texts_.find(key);
    if (found == texts_.end()) return E_INVALIDARG;
    text = found->second;
    return S_OK;
  }

 private:
  const Properties texts_;
};

// Without a setting the caller's value stays, so it can serve as a default: 5 passed in remains 5.
// The result is then S_FALSE, which still counts as success for `SUCCEEDED`.
HRESULT AssignIfSet(std::optional<int> setting, int& value) {
  value = setting.value_or(value);
  return setting ? S_OK : S_FALSE;
}

class ConfigService final : public ComObject<IConfigService> {
 public:
  explicit ConfigService(std::shared_ptr<Settings> settings) : settings_(std::move(settings)) {}

  HRESULT GetInt(const CString& name, int& value) override {
    return AssignIfSet(settings_->GetInt(name), value);
  }

 private:
  std::shared_ptr<Settings> settings_;
};

class ParamService final : public ComObject<IParamService> {
 public:
  explicit ParamService(std::shared_ptr<Settings> settings) : settings_(std::move(settings)) {}

  // Registering a key again replaces its default; a stored value is not touched.
  HRESULT RegisterInt(const CString& key, int defaultValue) override {
    const std::lock_guard lock(mutex_);
    defaults_[key] = defaultValue;
    return S_OK;
  }

  // Writes the default only where nothing is stored yet, so a value already there is not
  // overwritten. A key that was not registered is refused even if it has a stored value.
  HRESULT Persist(const CString& key) override {
    const auto value = DefaultOf(key);
    if (!value) return E_INVALIDARG;
    // The default holds all the same in a profile that cannot be written.
    return settings_->Get(key) || settings_->Set(key, std::to_wstring(*value)) ? S_OK : S_FALSE;
  }

  HRESULT GetInt(const CString& key, int& value) override {
    const auto stored = settings_->GetInt(key);
    // With a default of 3 and 8 stored, the result is 8; with nothing stored, 3; with neither,
    // `value` stays and S_FALSE is returned.
    return AssignIfSet(stored ? stored : DefaultOf(key), value);
  }

 private:
  // Takes the lock itself, so it must not be called with `mutex_` held. It returns a copy, which
  // leaves the lock free while the settings are read or written.
  std::optional<int> DefaultOf(const CString& key) {
    const std::lock_guard lock(mutex_);
    const auto found = defaults_.find(key);
    return found == defaults_.end() ? std::nullopt : std::optional(found->second);
  }

  std::shared_ptr<Settings> settings_;
  std::mutex mutex_;
  std::map<CString, int> defaults_;
};

class UserActionCounter final : public ComObject<IUserActionCounter> {
 public:
  explicit UserActionCounter(std::shared_ptr<Settings> settings) : settings_(std::move(settings)) {}

  HRESULT Count(const CString& key, const CString& detail) override {
    // The key "send" with the detail "image" is kept as "count.send.image", without a detail as
    // "count.send". A name not stored yet starts from 0 and becomes 1.
    const CString name = L"count." + key + (detail.empty() ? L"" : L"." + detail);
    const std::int64_t count = settings_->GetInt(name).value_or(0);
    return settings_->Set(name, std::to_wstring(count + 1)) ? S_OK : E_ACCESSDENIED;
  }

 private:
  std::shared_ptr<Settings> settings_;
};

class UIService final : public ComObject<IUIService> {
 public:
  HRESULT RegisterAdapter(IUIAdapter* adapter, CString& name) override {
    if (!adapter) return E_POINTER;
    // Numbers are not given out again: after adapter1 and adapter2, with adapter1 removed, the
    // next is adapter3. An old name therefore does not reach a newer adapter. The same adapter
    // registered twice gets two names.
    name = Format(L"adapter%d", ++lastNumber_);
    adapters_[name] = adapter;
    return S_OK;
  }

  HRESULT UnregisterAdapter(const CString& name) override {
    // Taken out first, as the adapter may go with its entry, and `name` with the adapter.
    return adapters_.extract(name) ? S_OK : E_INVALIDARG;
  }

 private:
  std::map<CString, CComPtr<IUIAdapter>> adapters_;
  int lastNumber_ = 0;
};

}  // namespace

CComPtr<ITextTable> LoadTextTable(const std::string& nativePath) {
  auto texts = ReadProperties(nativePath);
  if (!texts) throw std::runtime_error("The text table " + nativePath + " cannot be read.");
  return MakeCom<TextTable>(std::move(*texts));
}

CComPtr<IConfigService> CreateConfigService(std::shared_ptr<Settings> settings) {
  return MakeCom<ConfigService>(std::move(settings));
}

CComPtr<IParamService> CreateParamService(std::shared_ptr<Settings> settings) {
  return MakeCom<ParamService>(std::move(settings));
}

CComPtr<IUserActionCounter> CreateUserActionCounter(std::shared_ptr<Settings> settings) {
  return MakeCom<UserActionCounter>(std::move(settings));
}

CComPtr<IUIService> CreateUIService() { return MakeCom<UIService>(); }

}  // namespace client

CString MakeAbsoluteResPath(const CString& relativePath) {
  // Worked out once, on the first call. A program at C:\App\client.exe gives C:\App\resources\,
  // and both "texts.txt" and "\texts.txt" lead to C:\App\resources\texts.txt, as one leading
  // backslash is dropped.
  static const CString folder = [] {
    const CString program = GetModuleFileName();
    return program.substr(0, program.rfind(L'\\') + 1) + L"resources\\";
  }();
  return folder + relativePath.substr(relativePath.starts_with(L'\\') ? 1 : 0);
}
