/*
 * Looks up emotions in two sources: a built-in list, read from the resource index and then kept,
 * and the user's own, read from the profile at each search that gets that far. The public lookups
 * differ in their predicate and share `Find`, which tries the built-in list first. Results are
 * copies wrapped in `Emotion` objects, so they don't depend on the lists they came from.
 */
#include "client/media/emotions.h"

#include <algorithm>

#include "client/api/ui_framework.h"
#include "client/media/picture_folder.h"
#include "platform/files.h"
#include "platform/properties.h"

namespace client {
namespace {

struct EmotionData {
  /// For an added emotion, its file name.
  CString key;
  // For a built-in emotion, the index text up to its first space.
  CString shortcut;
  CString caption;
  CString path;
  bool builtIn = false;
};

class Emotion final : public ComObject<IEmotion> {
 public:
  explicit Emotion(EmotionData data) : data_(std::move(data)) {}

  HRESULT GetKey(CString& key) override { return Give(data_.key, key); }
  HRESULT GetCaption(CString& caption) override { return Give(data_.caption, caption); }
  HRESULT IsBuiltIn(bool& builtIn) override { return Give(data_.builtIn, builtIn); }
  HRESULT GetFilePath(CString& path) override { return Give(data_.path, path); }

 private:
  template <class T>
  static HRESULT Give(const T& value, T& out) {
    out = value;
    return S_OK;
  }

  EmotionData data_;
};

class EmotionService final : public ComObject<IEmotionService> {
 public:
  EmotionService(std::shared_ptr<Profile> profile, CString customFolder)
      : profile_(std::move(profile)), customFolder_(std::move(customFolder)) {}

  HRESULT Load() override {
    // An index that couldn't be read leaves the list empty, so the next call tries again.
    if (!builtIn_.empty()) return S_OK;
    const auto index = ReadProperties(ToNativePath(MakeAbsoluteResPath(L"emotions\\index.txt")));
    if (!index) return E_FAIL;
    for (const auto& [key, text] : *index) {
      // A value of "/wx Big smile" gives the shortcut "/wx" and the caption "Big smile". Without a
      // space, the whole value is the shortcut and the caption is empty.
      const CString shortcut = text.substr(0, text.find(L' '));
      builtIn_.push_back({key, shortcut, CString(text.substr(shortcut.size())).Trimmed(),
                          MakeAbsoluteResPath(L"emotions\\" + key + L".png"), true});
    }
    return S_OK;
  }

  HRESULT FindByPictureName(const CString& name, CComPtr<IEmotion>& emotion) override {
    return FindByKey(name, emotion);
  }

  HRESULT FindCustom(const CString& baseName, CComPtr<IEmotion>& emotion) override {
    return Find(emotion, [&](const EmotionData& data) {
      // Compares without the extension and ignoring case, so "Cat" finds "cat.gif". A key without
      // a dot is compared whole.
      return !data.builtIn && baseName.EqualsNoCase(data.key.substr(0, data.key.rfind(L'.')));
    });
  }

  HRESULT FindByShortcut(const CString& shortcut, CComPtr<IEmotion>& emotion) override {
    // An emotion may have no shortcut, and an empty one would match the first of these. Unlike
    // keys, shortcuts are compared with their case.
    if (shortcut.empty()) return E_INVALIDARG;
    return Find(emotion, [&](const EmotionData& data) { return data.shortcut == shortcut; });
  }

  HRESULT FindByKey(const CString& key, CComPtr<IEmotion>& emotion) override {
    return Find(emotion, [&](const EmotionData& data) { return data.key.EqualsNoCase(key); });
  }

  HRESULT AddCustom(const CString& path, const CString& shortcut, const CString& name) override {
    // Takes what follows the last separator of either kind. Without a separator, `npos` plus 1
    // wraps to 0 and the whole path is the name.
    const CString fileName = path.substr(path.find_last_of(L"\\/") + 1);
    if (!IsPlainFileName(fileName)) return E_INVALIDARG;
    // The file is copied before the profile learns of it, so a failed copy leaves no entry without
    // a picture. If the profile then fails, the copied file stays behind. `customFolder_` ends in
    // a separator, which lets names be appended directly.
    if (!SHCreateDirectoryEx(customFolder_) || !CopyFile(path, customFolder_ + fileName)) {
      return E_FAIL;
    }
    try {
      profile_->AddEmotion({fileName, shortcut, name});
    } catch (const StoreError&) {
      return E_FAIL;
    }
    return S_OK;
  }

 private:
  // Read each time, because a restore may bring more.
  std::vector<EmotionData> Added() {
    std::vector<EmotionData> added;
    for (const EmotionEntry& entry : profile_->Emotions()) {
      // The name is about to be joined to the folder, and entries that came with a restore haven't
      // passed the check in `AddCustom`.
      if (!IsPlainFileName(entry.fileName)) continue;
      added.push_back({entry.fileName, entry.shortcut, entry.name, customFolder_ + entry.fileName});
    }
    return added;
  }

  template <class Predicate>
  HRESULT Find(CComPtr<IEmotion>& emotion, Predicate matches) {
    const auto findIn = [&](const std::vector<EmotionData>& emotions) {
      const auto found = std::ranges::find_if(emotions, matches);
      // Copies the data, because the list from `Added` is gone when the search ends.
      if (found != emotions.end()) emotion = MakeCom<Emotion>(*found);
      return found != emotions.end();
    };
    // The result is ignored on purpose of the search: without an index, the added emotions can
    // still be found.
    Load();
    try {
      // The profile isn't read when a built-in emotion matches, so a built-in one also wins over
      // an added one with the same key or shortcut. No match gives E_INVALIDARG, while a profile
      // that can't be read gives E_FAIL; in both cases `emotion` is left as it was.
      return findIn(builtIn_) || findIn(Added()) ? S_OK : E_INVALIDARG;
    } catch (const StoreError&) {
      return E_FAIL;
    }
  }

  std::shared_ptr<Profile> profile_;
  CString customFolder_;
  std::vector<EmotionData> builtIn_;
};

}  // namespace

CComPtr<IEmotionService> CreateEmotionService(std::shared_ptr<Profile> profile,
                                              const std::filesystem::path& profileFolder) {
  return MakeCom<EmotionService>(std::move(profile),
                                 FromNativePath(profileFolder) + L"\\emotions\\DefCusEmotions\\");
}

}  // namespace client
