#pragma once

#include <vector>

#include "browsing/by_group_tab.h"

/// A kind of message that a plug-in has brought.
struct PluginKind {
  CString msgType;
  CString caption;
};

/// The kinds of message that the window knows, and which of them the simple search includes.
class MessageKinds {
 public:
  /// The places of the built-in kinds among the flags. Plug-in kind n follows at `kFirstPlugin` +
  /// n.
  enum Flag { kChat, kFiles, kMobile, kTribe, kMultiChat, kSystem, kGarbage, kFirstPlugin };

  MessageKinds();

  /// Takes the plug-ins' kinds as they are now. One that was known before keeps its flag; a new one
  /// is left out of the search.
  void Rebuild(const std::vector<PluginTreeGroup>& groups, const std::vector<PluginKind>& tabs);

  /// The kinds of the tree groups, then those of the tabs that have no group.
  const std::vector<PluginKind>& PluginKinds() const { return pluginKinds_; }
  const std::vector<CString>& TypeListA() const { return typeListA_; }
  const std::vector<CString>& TypeListB() const { return typeListB_; }
  const std::vector<CString>& AllKinds() const { return allKinds_; }

  /// One for each built-in kind and each of `PluginKinds`; true when the search includes it.
  const std::vector<bool>& SearchFlags() const { return searchFlags_; }
  bool HasFlag(std::int64_t flag) const { return flag >= 0 && flag < std::ssize(searchFlags_); }
  /// False for the only kind that is included, which must stay so, and for a flag that is unknown.
  bool IsEnabled(std::int64_t flag) const;
  /// Does nothing unless the flag is enabled.
  void Toggle(std::int64_t flag);

 private:
  std::vector<PluginKind> pluginKinds_;
  std::vector<CString> typeListA_;
  std::vector<CString> typeListB_;
  std::vector<CString> allKinds_;
  std::vector<bool> searchFlags_ = {true, true, true, true, false, false, false};
};

/// The built-in kinds' menu items are this and a name, such as "FILERECORD".
inline constexpr wchar_t kBuiltInKindItem[] = L"ID_ANNALEX_MENUITEM_";
/// The plug-in kinds' items are this and a number, from 1.
inline constexpr wchar_t kPluginKindItem[] = L"ID_ANNALEX_MSGTYPE_";

/// The flag that an item of the kind menu stands for, which need not exist; -1 for any other id.
std::int64_t KindFlagOfMenuItem(const CString& id);
