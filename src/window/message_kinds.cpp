#include "window/message_kinds.h"

#include <algorithm>

#include "foundation/strings.h"

MessageKinds::MessageKinds() { Rebuild({}, {}); }

void MessageKinds::Rebuild(const std::vector<PluginTreeGroup>& groups,
                           const std::vector<PluginKind>& tabs) {
  const std::vector<PluginKind> oldKinds = std::exchange(pluginKinds_, {});
  const std::vector<bool> oldFlags = searchFlags_;
  searchFlags_.resize(kFirstPlugin);
  typeListA_ = ToTypeList(kTypeListA);
  typeListB_ = ToTypeList(kTypeListB);
  allKinds_ = ToTypeList(kStandardTypes);

  const auto add = [&](const PluginKind& kind) {
    const auto old = std::ranges::find(oldKinds, kind.msgType, &PluginKind::msgType);
    searchFlags_.push_back(old != oldKinds.end() &&
                           oldFlags[kFirstPlugin + (old - oldKinds.begin())]);
    pluginKinds_.push_back(kind);
    allKinds_.push_back(kind.msgType);
  };
  for (const PluginTreeGroup& group : groups) add({group.msgType, group.caption});
  for (const PluginKind& tab : tabs) {
    typeListA_.push_back(tab.msgType);
    typeListB_.push_back(tab.msgType);
    if (std::ranges::find(allKinds_, tab.msgType) == allKinds_.end()) add(tab);
  }

  // The only kind that was included may have gone with its plug-in.
  if (std::ranges::count(searchFlags_, true) == 0) searchFlags_[kChat] = true;
}

bool MessageKinds::IsEnabled(std::int64_t flag) const {
  return HasFlag(flag) && (!searchFlags_[flag] || std::ranges::count(searchFlags_, true) > 1);
}

void MessageKinds::Toggle(std::int64_t flag) {
  if (IsEnabled(flag)) searchFlags_[flag].flip();
}

std::int64_t KindFlagOfMenuItem(const CString& id) {
  static constexpr std::wstring_view kNames[MessageKinds::kFirstPlugin] = {
      L"INSTANTMSG", L"FILERECORD", L"MOBILE", L"TRIBE", L"MULTICHAT", L"SYSMSG", L"GARBAGEMSG"};

  if (StartsWithNoCase(id, kPluginKindItem)) {
    const std::int64_t number = _wtoi(id.c_str() + std::wcslen(kPluginKindItem));
    return number < 0 ? -1 : MessageKinds::kFirstPlugin + number - 1;
  }
  if (!StartsWithNoCase(id, kBuiltInKindItem)) return -1;
  const auto name = std::ranges::find(kNames, id.substr(std::wcslen(kBuiltInKindItem)));
  return name == std::end(kNames) ? -1 : name - kNames;
}
