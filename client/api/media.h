// Emotions, pictures and web addresses in messages. UI thread.
#pragma once

#include <memory>
#include <optional>

#include "platform/com.h"
#include "platform/cstring.h"

struct IEmotion : virtual IUnknown {
  /// What "pic:emotion|" is followed by.
  virtual HRESULT GetKey(CString& key) = 0;
  virtual HRESULT GetCaption(CString& caption) = 0;
  /// True for one that comes with the client, false for one that the user added.
  virtual HRESULT IsBuiltIn(bool& builtIn) = 0;
  virtual HRESULT GetFilePath(CString& path) = 0;
};

/// Every lookup fails with E_INVALIDARG when there is no such emotion.
struct IEmotionService : virtual IUnknown {
  static constexpr CLSID kClsid{"1EFECAB4-B880-41A5-9695-2AD628D576AD"};
  static constexpr IID kIid{"14460F25-B4BA-49EF-8917-5154C702FFF0"};

  /// Reads the emotions, the first time.
  virtual HRESULT Load() = 0;
  /// By the name in a picture address: a built-in key, or the file name of an added picture.
  virtual HRESULT FindByPictureName(const CString& name, CComPtr<IEmotion>& emotion) = 0;
  /// An added emotion, by its file name without the extension.
  virtual HRESULT FindCustom(const CString& baseName, CComPtr<IEmotion>& emotion) = 0;
  virtual HRESULT FindByShortcut(const CString& shortcut, CComPtr<IEmotion>& emotion) = 0;
  virtual HRESULT FindByKey(const CString& key, CComPtr<IEmotion>& emotion) = 0;
  /// Copies the picture into the user's own emotions.
  virtual HRESULT AddCustom(const CString& path, const CString& shortcut, const CString& name) = 0;
};

/// Made anew for each use.
struct IPictureNameService : virtual IUnknown {
  static constexpr CLSID kClsid{"AE3D1D7A-1741-4E50-9279-4ED7208DC6B1"};
  static constexpr IID kIid{"0AEC6A8C-3174-4CB8-A1F7-4C4902F93F68"};

  /// 32 hexadecimal digits that depend only on the bytes.
  virtual HRESULT GetName(std::string_view bytes, CString& name) = 0;
};

struct IPictureService : virtual IUnknown {
  static constexpr CLSID kClsid{"5101F3FA-2C31-44D9-85F5-FF73BDE36CB9"};
  static constexpr IID kIid{"01337921-0F3F-4A9B-BCC2-65C49AAC1C84"};

  /// The file of a stored picture; fails when there is none, or the name is not a plain file name.
  virtual HRESULT GetPicturePath(const CString& name, CString& path) = 0;
};

/// Made anew for each use.
struct IResourceObject : virtual IUnknown {
  static constexpr CLSID kClsid{"D9E238E3-B5C8-432A-BE66-62DA6B5F4EF9"};
  static constexpr IID kIid{"2C4EFB4C-7FB1-4C8F-B34D-EBCB232AB82D"};

  /// The file of a "kemres://" address; fails for one that leaves the client's resources.
  virtual HRESULT GetPath(const CString& url, CString& path) = 0;
};

struct IProfilePathService : virtual IUnknown {
  static constexpr CLSID kClsid{"9C315FDA-A748-4C85-87A1-67DC6E4EFB35"};
  static constexpr IID kIid{"ACCE8EDF-EE64-4058-B76D-A0EE6A019FD2"};

  /// The folder that holds "images" and "emotions". A profile has one user, so it is the profile's.
  virtual HRESULT GetUserFolder(const CString& userId, CString& folder) = 0;
};

/// Fetches the pictures that `kTopicDownloadRequest` asks for.
struct IDownloadService : virtual IUnknown {
  static constexpr CLSID kClsid{"6F2B8D14-3A75-4C09-B6E1-92D7C40A58F3"};
  static constexpr IID kIid{"C81E5A37-94D2-4B6F-A03C-7E15F9B2D648"};

  /// Whether a picture is on its way. Any thread.
  virtual bool IsBusy() = 0;
};

/// The page gives a link the class "FriendlyUrl", "UnsafeUrl" or "UnknownUrl" by this level.
enum class UrlSafety { kFriendly = 0, kUnsafe = 1, kUnknown = 2 };

struct IUrlSafetyService : virtual IUnknown {
  static constexpr CLSID kClsid{"F87B18CA-8633-4C9D-9390-F2DA80041900"};
  static constexpr IID kIid{"DD894F9F-EBCF-47B3-AD05-66C86BAFF286"};

  virtual HRESULT GetLevel(const CString& url, UrlSafety& level) = 0;
};

/// Finds web addresses in UTF-8 text.
class CPCREURLFormat {
 public:
  struct Range {
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  CPCREURLFormat();
  ~CPCREURLFormat();

  /// S_OK, or E_INVALIDARG for a pattern that cannot be used. `notAtEnd` holds the characters that
  /// are dropped from the end of a match.
  HRESULT Parse(const std::string& pattern, const std::string& notAtEnd);
  /// The first address at or after the byte `from`; never an empty range.
  std::optional<Range> Match(std::string_view text, std::size_t from) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};
